#pragma once

/// The device libraries that drive the devices of the hardware configuration. A library is loaded through
/// the device loader when a task first asks for the experts of one of its devices, and stays loaded until
/// unloadDeviceLibraries. Thread-safe.

#include <string>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {

using nQWSDX100::tStatus2;

/// Loads and starts the library of that name unless this process already did so here; the loader's
/// error otherwise.
void useDeviceLibrary(const std::string& name, tStatus2& status);
/// Loads and starts the library that the catalogue names for the class or its nearest base, so that the
/// classes it registers with the object broker can be found by name; nothing for a class without one.
void useDeviceLibraryOfClass(const tSSGUID& classID, tStatus2& status);
/// Nothing is loaded before a task asks; the start-up list's row needs a start.
inline void startDeviceLibraries() {}
/// Stops and unloads every library that useDeviceLibrary loaded, the last loaded first. The library's
/// start-up list runs it before any component of the library stops, as the device libraries use them.
void unloadDeviceLibraries();

}  // namespace nQWTVC100
