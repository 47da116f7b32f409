#pragma once

/// The route control library "qwrtxapi.dll", loaded by file name for each use and bound into a table of
/// its fifty entries on the caller's stack, and released again; nothing is kept between calls. Errors
/// cross the boundary as error records: a code and a JSON text with "file", "line" and "component".
///
/// Every function that takes a status does nothing when it already holds an error.

#include <array>
#include <cstdint>
#include <vector>

#include "qwaosk/library.h"
#include "qwjlt/tErrorTextRecord.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsai/routing/routeControl.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

namespace nRouteLibrary {

using nQWJLT100::tErrorTextRecord;

/// The library and its entries in binding order; all zero when the binding failed.
struct tRouteLibraryTable {
  nQWKVRF100::nQWAOSK000::tLibraryRecord library;
  std::array<void*, nQWRTXAPI100::kAllEntries> entries{};

  /// The entry of that name, as its type.
  template <class tEntry>
  tEntry entry(std::size_t index) const {
    return reinterpret_cast<tEntry>(entries[index]);
  }
};

/// Binds all fifty entries, or leaves the table cleared with the loader's code (and the text "{}") in the
/// record. The level reached: 2 with all fifty, 1 with the first 43, else 0. Nothing when the record holds
/// an error.
std::uint32_t bindRouteLibrary(tRouteLibraryTable& table, tErrorTextRecord& record);
/// Frees the library of a bound table and clears it.
void releaseRouteLibrary(tRouteLibraryTable& table);

/// Takes the code by the merge rule and writes "file", "line" and, when given, "component"; false when the
/// code was not taken.
bool beginErrorDocument(tErrorTextRecord& record, std::int32_t code, const char* component, const char* file,
                        std::uint32_t line);
/// A copy of the string member of that key, which the caller frees with std::free; null without one.
char* readErrorDocumentText(const char* text, const char* key);
/// The unsigned member "line", or 0.
std::uint32_t readErrorDocumentLine(const char* text);
void statusToErrorDocument(const tStatus2& status, tErrorTextRecord& record);
/// Merges the record's code, with its component, file and line, into the status by the merge rule.
void errorDocumentToStatus(const tErrorTextRecord& record, tStatus2& status);

/// Walks the container: the public terminals, then the advanced ones, as the flags ask.
void collectTerminalNamesByVisibility(const tRouteLibraryTable& table,
                                      nQWRTXAPI100::tTerminalContainer container, std::uint32_t wantPublic,
                                      std::uint32_t wantAdvanced, std::vector<tCaseInsensitiveWString>& names,
                                      tStatus2& status);
/// Every name becomes "/" device "/" name.
void qualifyTerminalNames(const tCaseInsensitiveWString& device, std::vector<tCaseInsensitiveWString>& names,
                          tStatus2& status);

}  // namespace nRouteLibrary

/// The fully qualified names of the device's public and advanced terminals, public first, as the route
/// library lists them. -200090 naming "qwrtxapi" when the library cannot be loaded or bound. The storage
/// URL is not used: the route library knows this machine's devices.
void queryRouteLibraryTerminalVisibility(const std::u16string& storageURL, const std::u16string& device,
                                         std::uint32_t wantPublic, std::uint32_t wantAdvanced,
                                         std::vector<tCaseInsensitiveWString>& names, tStatus2& status);

}  // namespace nQWMSAI100
