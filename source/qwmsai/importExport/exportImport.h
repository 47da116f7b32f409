#pragma once

/// Copies the saved tasks, global channels and custom scales of one store into another, one side being a
/// configuration file (INI, tab-delimited or JSON). Nothing else is copied: no devices, chassis, modules
/// or accessories. The destination changes only at the final save, all at once, so a copy that fails
/// leaves it as it was. Every function takes the status last and does nothing when it already holds an
/// error. Runs on the caller's thread; the stores' own locks serialise it with other writers.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/iStorageSession.h"
#include "qwms/session/tURL.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The copy mode that deletes the destination's tasks, global channels and scales first; every other
/// value adds the copies beside the destination's own objects.
inline constexpr std::uint32_t kCopyReplaces = 1;

/// From the store of `sourceURL` (empty: this machine's configuration store) into the file. -229751 for
/// a format other than INI, tab-delimited and JSON; in merge mode -201028 when a copied name is taken.
void exportTasksChannelsScalesToFile(const tCaseInsensitiveWString& sourceURL,
                                     const tCaseInsensitiveWString& filePath,
                                     nQWMS100::tURL::tFileFormat format, std::uint32_t copyMode,
                                     tStatus2& status);
/// From the file into the store of `destinationURL`.
void importTasksChannelsScalesFromFile(const tCaseInsensitiveWString& filePath,
                                       nQWMS100::tURL::tFileFormat format,
                                       const tCaseInsensitiveWString& destinationURL, std::uint32_t copyMode,
                                       tStatus2& status);
/// The common body: every task, then every global channel, then every scale of the source, each added to
/// the destination with its properties and a GUID of its own. The source is read first and its locks let
/// go before the destination is written, so a source and destination that are one store do not wait on
/// each other.
void copyTasksChannelsScales(nQWMS100::iStorageSession* source, nQWMS100::iStorageSession* destination,
                             std::uint32_t copyMode, tStatus2& status);

/// Appends the device attributes that the device filter preferences ask for, in their fixed order; the
/// caller sorts them and removes repeats. -50352 when the list cannot grow, the later IDs still appended.
void getFilterDeviceAttributeIDs(std::vector<std::int32_t>& ids, tStatus2& status);

}  // namespace nQWMSAI100
