#pragma once

/// Configuration-interface sessions through the configuration client interface, and name checks.
///
/// A client opens an editing session over a source store and holds it by a 32-bit token. Every function
/// but the release returns 0 at once while the status holds an error and gives -50020 for an unknown token.
/// A call that found its session keeps it alive until it returns, so a release from another thread frees
/// the session only then. The functions that work on the copy give -50004 for a session opened without one.

#include <cstdint>

#include "qwdpai/configurationSessions.h"
#include "qwkvra/storageClasses.h"

namespace nQWDPAI100 {

/// The kind of name that checkName checks.
enum class tUsageType : std::uint32_t { Kind0 = 0, Kind1 = 1, Kind2 = 2 };

/// The session's token; 0 when the session could not be opened, 0xCFFFFFFF when it could not be
/// registered. `makeCopy` 1 builds the in-memory copy at once.
std::uint32_t getConfigUISession(const char16_t* url, std::uint32_t makeCopy, tStatus2& status);
/// Removes the token and frees its session; never reports, whatever the status holds.
void releaseConfigUISession(std::uint32_t token, tStatus2& status);
/// The token of the session's source store, of the storage session token manager.
std::uint32_t getConfigUISourceStorageSessionToken(std::uint32_t token, tStatus2& status);
/// A product of the class in the copy, or a module product in `slot` of the parent; `simulated` goes to
/// product creation. `object` is written whenever the session was found.
void createNewObjectForInMemoryStorageSession(std::uint32_t token, const tSSRawGUID& classID,
                                              const tSSRawGUID& parent,
                                              nQWKVRA100::tStorageClass storageClass, std::uint32_t simulated,
                                              std::uint32_t slot, tSSRawGUID& object, tStatus2& status);
void getMatchingGUIDFromInMemoryStorage(std::uint32_t token, const tSSRawGUID& source, tSSRawGUID& copy,
                                        tStatus2& status);
void deleteObjectFromSourceStorage(std::uint32_t token, const tSSRawGUID& source, tStatus2& status);
void renameObjectInSourceStorage(std::uint32_t token, const tSSRawGUID& source, const char16_t* name,
                                 tStatus2& status);
/// Writes the copy object back to the source; `source` is written only on success.
void saveObjectInSourceStorage(std::uint32_t token, const tSSRawGUID& copy, tSSRawGUID& source,
                               tStatus2& status);
void setInMemoryStorageAttributeU32(std::uint32_t token, const tSSRawGUID& copy,
                                    nQWKVRA100::tAttributeID attribute, std::uint32_t value,
                                    tStatus2& status);
/// Names the copy object "PXI<chassis>Slot<slot>".
void setDefaultNameForPXIDevice(std::uint32_t token, const tSSRawGUID& copy, std::int32_t chassis,
                                std::int32_t slot, tStatus2& status);

/// Checks the name under the rules of its usage: 0 and any unknown value as names of kind 0, 1 as kind 1,
/// 2 as kind 5.
void checkName(const char16_t* name, tUsageType usage, tStatus2& status);

}  // namespace nQWDPAI100
