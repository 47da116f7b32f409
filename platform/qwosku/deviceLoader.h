#pragma once

/// The device loader: loads a device library by name and starts it, so that its driver registers its
/// classes and devices; stopping it withdraws them before the library goes. A device library exports
/// `qwDeviceLibraryStart` and `qwDeviceLibraryStop`, each taking a long status by pointer. Several users
/// may load one library: it starts at the first load and stops at the last unload. Thread-safe.

#include <cstdint>

#include "qwosku/library.h"

namespace nQWOSK100 {

using tDeviceLibraryEntry = void (*)(std::int32_t* status);

/// The started library; null with -50251 when it cannot be loaded or lacks an entry point, or with the
/// library's own error when it fails to start (it is then unloaded again).
tLibraryHandle loadDeviceLibrary(const char* name, std::int32_t* status);
/// Stops the library and unloads it; a stop failure is reported and the library unloaded regardless.
void unloadDeviceLibrary(tLibraryHandle library, std::int32_t* status);

}  // namespace nQWOSK100
