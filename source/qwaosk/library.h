#pragma once

/// Loading libraries into a plain status record.

#include "os/loader.h"
#include "qwaosk/tStatusRecord.h"

namespace nQWKVRF100::nQWAOSK000 {

struct tLibraryRecord {
  nOS::tLibrary handle = nullptr;
  bool loaded = false;
};

/// Loads `fileName` into `library`; -52005 when it cannot be. Nothing when the status holds an error.
void loadLibraryIntoStatus(const char* fileName, tLibraryRecord& library, tStatusRecord& status);
/// The address of `name` in a loaded library, or null: -52005 when it is missing or nothing is loaded.
void* getLibrarySymbolIntoStatus(const tLibraryRecord& library, const char* name, tStatusRecord& status);
/// Gives the library back and clears the record.
void unloadLibrary(tLibraryRecord& library);

}  // namespace nQWKVRF100::nQWAOSK000
