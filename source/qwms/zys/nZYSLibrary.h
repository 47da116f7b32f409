#pragma once

/// The configuration store's two libraries, found through the registry and loaded by name once per
/// process; they stay loaded until the process ends. Any thread may call these.

#include <cstdint>
#include <string>

#include "zys/interfaces.h"

namespace nQWMS100::nZYSLibrary {

/// The first call loads the libraries and returns what the store's initialisation returns (0 when the
/// store has none); every later call returns 0 and does nothing.
nZYS::tResult initialize();

/// The configuration of `machine` (null: this machine), with one reference for the caller, or null.
/// `result` (may be null) receives the store's code, or E_FAIL when the store is missing or gave nothing.
nZYS::IzysConfiguration* getConfiguration(std::uint32_t flags, const char16_t* machine,
                                          nZYS::tResult* result);
/// As getConfiguration, from a request record; a null record is E_POINTER and loads nothing.
nZYS::IzysConfiguration* getConfigurationEx(const nZYS::tRequest* request, nZYS::tResult* result);

/// The repository of that GUID on this machine, with one reference for the caller, or null. `result` (may
/// be null) receives the store's code, or E_FAIL when the store is missing.
nZYS::IzypcRepository* openRepository(const tSSGUID& repository, nZYS::tResult* result);

/// Makes this machine's stores reachable by far hosts through the store library's listener of the
/// remote-call server, loading the libraries when needed, and withdraws them again (which ends the far
/// clients' storages). Without the store library nothing is offered, and that is no failure: a far client
/// then finds no store here.
nZYS::tResult offerStoresToFarHosts();
void withdrawStoresFromFarHosts();

/// The file of the store that a location names (null or empty: this machine's); empty when the library
/// did not load or the location names no store file.
std::u16string storeFilePath(const char16_t* location);

/// The helpers of "zysutils.dll"; null when it did not load.
nZYS::tFree freeFunction();

/// The registry values read, for diagnostics and tests: the folder that was (or would be) loaded.
std::u16string loadedFolder();

void start();
void stop();

}  // namespace nQWMS100::nZYSLibrary
