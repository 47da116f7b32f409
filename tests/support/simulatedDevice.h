#pragma once

// The catalogue's simulated multifunction device for tests that drive real tasks: stored in the local
// store of the test's $QWKVRF_HOME, where it is "Dev1", with its driver library loaded. A program that uses
// it links qwtvcu and qwosku.

#include "qwosku/deviceLoader.h"
#include "qwsdxu/tStatus2.h"

#include <initializer_list>

#include "qwosku/types.h"

namespace nTest {

/// Products of the catalogue that tests store: the simulated multifunction device, the same device with a
/// faster timebase, and a device with sensors on its TEDS channels that the simulated device library
/// drives when it is present.
inline constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
inline constexpr tSSGUID kSecondMultifunctionProduct{
    0x6E1F4B27, 0x8C3A, 0x5D92, {0xB4, 0xE0, 0x17, 0xA9, 0xC2, 0xD6, 0x3F, 0x58}};
inline constexpr tSSGUID kSensorCarrierProduct{
    0x3D7A51C2, 0x8E04, 0x5B19, {0xA6, 0xF3, 0x0C, 0x92, 0xE4, 0x7B, 0x1D, 0x58}};

struct tStoredDevice {
  tSSGUID product;
  /// 1: simulated by the configuration; 0: present.
  std::uint32_t simulated;
};

/// Stores one device of each entry in this machine's store, named Dev1, Dev2 ... in order, and saves it.
void storeDevices(std::initializer_list<tStoredDevice> devices, nQWSDX100::tStatus2& status);
/// The simulated device library, loaded as the device loader loads it; null with the loader's code.
nQWOSK100::tLibraryHandle loadSimulatedDeviceLibrary(nQWSDX100::tStatus2& status);

/// Stores the device and loads its driver library; null, with the failure in `status`, when either fails.
/// The caller gives the library back with nQWOSK100::unloadDeviceLibrary.
nQWOSK100::tLibraryHandle addSimulatedDevice(nQWSDX100::tStatus2& status);

}  // namespace nTest
