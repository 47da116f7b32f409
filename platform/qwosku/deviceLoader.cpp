#include "qwosku/deviceLoader.h"

#include "qwosku/types.h"

namespace nQWOSK100 {
namespace {

tDeviceLibraryEntry entry(tLibraryHandle library, const char* name, std::int32_t* status) {
  return reinterpret_cast<tDeviceLibraryEntry>(libGetSymbol(library, name, status));
}

}  // namespace

tLibraryHandle loadDeviceLibrary(const char* name, std::int32_t* status) {
  if (*status < 0) return nullptr;
  tLibraryHandle library = libLoad(name, status);
  if (!library) return nullptr;
  std::int32_t starting = 0;
  tDeviceLibraryEntry start = entry(library, "qwDeviceLibraryStart", &starting);
  if (start && entry(library, "qwDeviceLibraryStop", &starting)) start(&starting);
  if (starting < 0) {
    std::int32_t unloading = 0;
    libUnload(library, &unloading);
    mergeCode(*status, starting);
    return nullptr;
  }
  mergeCode(*status, starting);
  return library;
}

void unloadDeviceLibrary(tLibraryHandle library, std::int32_t* status) {
  if (!library) return;
  std::int32_t stopping = 0;
  if (tDeviceLibraryEntry stop = entry(library, "qwDeviceLibraryStop", &stopping)) stop(&stopping);
  std::int32_t unloading = 0;
  libUnload(library, &unloading);
  if (status) mergeCode(*status, stopping < 0 ? stopping : unloading);
}

}  // namespace nQWOSK100
