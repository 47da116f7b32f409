#pragma once

// The catalogue's simulated multifunction device for tests that drive real tasks: stored in the local
// store of the test's $QWKVRF_HOME, where it is "Dev1", with its driver library loaded. A program that uses
// it links qwtvcu and qwosku.

#include "qwosku/deviceLoader.h"
#include "qwsdxu/tStatus2.h"

namespace nTest {

/// Stores the device and loads its driver library; null, with the failure in `status`, when either fails.
/// The caller gives the library back with nQWOSK100::unloadDeviceLibrary.
nQWOSK100::tLibraryHandle addSimulatedDevice(nQWSDX100::tStatus2& status);

}  // namespace nTest
