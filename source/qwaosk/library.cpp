#include "qwaosk/library.h"

#include <string>

#include "qwkvra/status/errorText.h"

namespace nQWKVRF100::nQWAOSK000 {

void loadLibraryIntoStatus(const char* fileName, tLibraryRecord& library, tStatusRecord& status) {
  if (status.isFatal()) return;
  std::string error;
  library.handle = fileName ? nOS::loadLibrary(fileName, error) : nullptr;
  if (!library.handle) raise(status, kErrorInvalidParameter);
  library.loaded = !status.isFatal();
}

void* getLibrarySymbolIntoStatus(const tLibraryRecord& library, const char* name, tStatusRecord& status) {
  if (status.isFatal()) return nullptr;
  std::string error;
  void* address = library.loaded ? nOS::findSymbol(library.handle, name, error) : nullptr;
  if (!address) raise(status, kErrorInvalidParameter);
  return address;
}

void unloadLibrary(tLibraryRecord& library) {
  if (library.handle) nOS::unloadLibrary(library.handle);
  library = {};
}

}  // namespace nQWKVRF100::nQWAOSK000
