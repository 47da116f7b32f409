#include "qwosku/deviceLoader.h"

#include <map>
#include <mutex>

#include "qwosku/types.h"

namespace nQWOSK100 {
namespace {

tDeviceLibraryEntry entry(tLibraryHandle library, const char* name, std::int32_t* status) {
  return reinterpret_cast<tDeviceLibraryEntry>(libGetSymbol(library, name, status));
}

/// How many loads of each started library are outstanding: a library starts at its first load and stops
/// at its last unload, whoever loaded it.
struct tStartedLibraries {
  std::mutex lock;
  std::map<tLibraryHandle, std::uint32_t> loads;
};

tStartedLibraries& started() {
  // Never destroyed: the library's unload runs after the process's static objects have gone.
  static tStartedLibraries& libraries = *new tStartedLibraries;
  return libraries;
}

}  // namespace

tLibraryHandle loadDeviceLibrary(const char* name, std::int32_t* status) {
  if (*status < 0) return nullptr;
  tLibraryHandle library = libLoad(name, status);
  if (!library) return nullptr;
  std::lock_guard guard(started().lock);
  std::uint32_t& loads = started().loads[library];
  if (loads == 0) {
    std::int32_t starting = 0;
    tDeviceLibraryEntry start = entry(library, "qwDeviceLibraryStart", &starting);
    if (start && entry(library, "qwDeviceLibraryStop", &starting)) start(&starting);
    if (starting < 0) {
      started().loads.erase(library);
      std::int32_t unloading = 0;
      libUnload(library, &unloading);
      mergeCode(*status, starting);
      return nullptr;
    }
    mergeCode(*status, starting);
  }
  ++loads;
  return library;
}

void unloadDeviceLibrary(tLibraryHandle library, std::int32_t* status) {
  if (!library) return;
  std::int32_t stopping = 0;
  {
    std::lock_guard guard(started().lock);
    auto found = started().loads.find(library);
    if (found != started().loads.end() && --found->second == 0) {
      started().loads.erase(found);
      if (tDeviceLibraryEntry stop = entry(library, "qwDeviceLibraryStop", &stopping)) stop(&stopping);
    }
  }
  std::int32_t unloading = 0;
  libUnload(library, &unloading);
  if (status) mergeCode(*status, stopping < 0 ? stopping : unloading);
}

}  // namespace nQWOSK100
