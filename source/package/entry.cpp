#include "package/entry.h"

#include <dlfcn.h>

#include <cstdio>

#include "package/hostEntry.h"
#include "package/startUp.h"
#include "package/version.h"

namespace nQWKVRF100 {
namespace {

constexpr const char* kModuleFileName = "libqwkvrfu.so";
constexpr const char* kModuleEntryName = "qwkvrfu package";
constexpr const char* kLogSource = "package framework";
constexpr std::int32_t kFailureSeverity = 10;
constexpr std::size_t kModulePathSize = 260;
#ifdef NDEBUG
constexpr const char* kFlavour = "release";
#else
constexpr const char* kFlavour = "debug";
#endif

const char* buildStamp() {
  static char stamp[96] = {};
  if (!stamp[0]) {
    std::snprintf(stamp, sizeof stamp, "%s %s %s %s", kCurrentVersion.toString().c_str(), __DATE__, __TIME__,
                  kFlavour);
  }
  return stamp;
}

void logPackageEvent(std::int32_t event, nQWOSK100::tPackageEventHandler handler) {
  pkgModulePackageEventLog(event, kModuleFileName, buildStamp(), kModuleEntryName, handler);
}

/// The path of the library's own file, cut to the 260 characters of the failure message, or "Unknown".
void fillModulePath(char (&path)[kModulePathSize]) {
  Dl_info info{};
  const bool known =
      dladdr(reinterpret_cast<const void*>(&handlePackageEvent), &info) && info.dli_fname && *info.dli_fname;
  std::snprintf(path, sizeof path, "%s", known ? info.dli_fname : "Unknown");
}

void logFailure(const char* what, std::int32_t status, int line) {
  char location[64];
  std::snprintf(location, sizeof location, "package/entry.cpp(%d)", line);
  char modulePath[kModulePathSize];
  fillModulePath(modulePath);
  _oskLogEvent(kLogSource, location, kFailureSeverity, "", "DllMain(%s) of %s failed with status %d\n", what,
               modulePath, status);
}

}  // namespace

std::int32_t handlePackageEvent(std::int32_t) { return 0; }

bool tPackageEntry::processAttach(nQWOSK100::tPackageEventHandler handler) {
  _loaded = 0;
  _initialized = 0;
  logPackageEvent(nQWOSK100::kPackageEventLoad, handler);
  std::int32_t status = handler(nQWOSK100::kPackageEventLoad);
  if (status >= 0) {
    _loaded = 1;
    logPackageEvent(nQWOSK100::kPackageEventInitialize, handler);
    status = handler(nQWOSK100::kPackageEventInitialize);
  }
  if (status < 0) {
    logFailure("DLL_PROCESS_ATTACH", status, __LINE__);
    return false;
  }
  _initialized = 1;
  return true;
}

void tPackageEntry::processDetach(nQWOSK100::tPackageEventHandler handler) {
  if (_initialized) {
    handler(nQWOSK100::kPackageEventFinalize);
    logPackageEvent(nQWOSK100::kPackageEventFinalize, handler);
    _initialized = 0;
  }
  if (_loaded) {
    handler(nQWOSK100::kPackageEventUnload);
    logPackageEvent(nQWOSK100::kPackageEventUnload, handler);
    _loaded = 0;
  }
}

bool tPackageEntry::threadAttach(nQWOSK100::tPackageEventHandler handler) {
  std::int32_t status = handler(nQWOSK100::kPackageEventThreadAttach);
  if (status >= 0) return true;
  logFailure("DLL_THREAD_ATTACH", status, __LINE__);
  return false;
}

void tPackageEntry::threadDetach(nQWOSK100::tPackageEventHandler handler) {
  handler(nQWOSK100::kPackageEventThreadDetach);
}

tPackageEntry& packageEntry() {
  static constinit tPackageEntry entry;
  return entry;
}

namespace {

// The load hook: the only code of the library that runs while it is being loaded or unloaded.
// A failed attach is in the event log; the library stays loaded, as a shared object cannot refuse.
__attribute__((constructor)) void load() {
  startComponents();
  packageEntry().processAttach(handlePackageEvent);
}

__attribute__((destructor)) void unload() {
  // A host that unloads without cleaning up must not leave connections served by code that goes.
  qwkvrfCleanup();
  packageEntry().processDetach(handlePackageEvent);
  stopComponents();
}

}  // namespace
}  // namespace nQWKVRF100
