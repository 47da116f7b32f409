#include "qwdynlib/qwdynlib.h"

#include <string>

#include "os/loader.h"
#include "qwkvra/status/errorText.h"

namespace {

using nQWJLT100::tErrorTextRecord;

/// Raises -52005 with the loader's reason, then the debug object that `describe` fills.
template <class Describe>
void raiseLoadFailure(tErrorTextRecord& record, const std::string& reason, Describe describe,
                      std::source_location where = std::source_location::current()) {
  nQWJLT100::tJSONGrowContext grow = nQWJLT100::jsonGrowContext(record);
  char* at = nQWJLT100::jsonRaiseError(record, kErrorInvalidParameter, "qwaoskerr_invalidParameter", where);
  if (!at) return;
  if (char* debug = nQWJLT100::jsonAppendObjectGrowing(at, "qwdynlib_debug", grow)) {
    debug = describe(debug, grow);
    at = debug ? debug + 1 : nullptr;
  }
  // The system loader gives a reason but no error number.
  nQWJLT100::jsonAppendInternalError(at, "loader", std::nullopt, reason.c_str(), grow);
}

}  // namespace

void* qwdynlib_load(const char* path, std::uint32_t, tErrorTextRecord* record) {
  if (record && record->code < 0) return nullptr;
  std::string reason;
  void* library = path ? nOS::loadLibrary(path, reason) : nullptr;
  if (!library && record)
    raiseLoadFailure(*record, reason, [&](char* at, const nQWJLT100::tJSONGrowContext& grow) {
      at = nQWJLT100::jsonAppendStringGrowing(at, "debug", "failed to qwdynlib_load library", grow);
      return nQWJLT100::jsonAppendStringGrowing(at, "path", path ? path : "", grow);
    });
  return library;
}

void* qwdynlib_symbol(void* library, const char* name, tErrorTextRecord* record) {
  if (record && record->code < 0) return nullptr;
  std::string reason;
  void* address = nOS::findSymbol(library, name, reason);
  if (!address && record)
    raiseLoadFailure(*record, reason, [&](char* at, const nQWJLT100::tJSONGrowContext& grow) {
      return nQWJLT100::jsonAppendStringGrowing(at, "qwdynlib_symbol", name ? name : "", grow);
    });
  return address;
}
