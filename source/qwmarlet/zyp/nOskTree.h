#pragma once

/// The GUID attribute of devices in the platform's device tree: reading, writing, and finding the device
/// that has a given GUID. Raises through tStatus2; the platform calls merge into the status's code.

#include <cstdint>

#include "qwosku/deviceTree.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0::nOskTree {

using nQWOSK100::iDevice;
using nQWSDX100::tStatus2;

/// The 16 bytes of the device's attribute block under `selector` into `guid`: -50004 for a null device,
/// -50104 when the device has no such block or one of fewer than 16 bytes, and `guid` is then unchanged.
void getDeviceGUID(const iDevice* device, std::uint32_t selector, tSSGUID& guid, tStatus2& status);

/// Gives the device the GUID under `selector`, in a block with the caller's flags word; -50004 for a null
/// device.
void setDeviceGUID(iDevice* device, std::uint32_t selector, const tSSGUID& guid, std::uint32_t flags,
                   tStatus2& status);

/// The first device of an accepted kind (" olv", "movx", "user") whose GUID under `selector` is `guid`, or
/// null; failures of single devices are dropped. Nothing found is the warning 50002 when the status held
/// nothing. The device is neither locked nor counted: callers that use it afterwards hold the device-tree
/// lock helper around the search and the use.
void findDeviceByGUID(const tSSGUID& guid, std::uint32_t selector, iDevice*& device, tStatus2& status);

}  // namespace nQWKVRF100::nQWMARLET_1_0::nOskTree
