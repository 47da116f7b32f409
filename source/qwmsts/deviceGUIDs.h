#pragma once

/// The GUIDs of platform devices: conversions between the GUID types, finding a device by its GUID, reading
/// and writing a device's GUID, and setting its serial numbers. Each does nothing when the status holds an
/// error on entry, except that getOskDeviceFromGuid still empties its output.

#include <cstdint>

#include "qwobku/tGUID.h"
#include "qwosku/deviceTree.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

/// The system's GUID: 16 bytes, the first word and the two half words in the machine's byte order.
struct _GUID {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
};

namespace nQWMSTS100 {

using nQWOSK100::iDevice;
using nQWSDX100::tStatus2;
/// The device attribute that holds the GUID.
using tGuidSelector = std::uint32_t;

void convertGUIDToSSGUID(const _GUID& guid, tSSGUID& converted, tStatus2& status);
void convertSSGUIDToGUID(const tSSGUID& guid, _GUID& converted, tStatus2& status);

/// The first device of an accepted kind whose GUID under the selector is `guid`, or null; the warning
/// 50002 when none has it.
void getOskDeviceFromGuid(const tSSGUID& guid, tGuidSelector selector, iDevice*& device, tStatus2& status);
void getOskDeviceFromGuid(const nQWOBK100::tGUID& guid, tGuidSelector selector, iDevice*& device,
                          tStatus2& status);

/// The device's GUID under the selector: -50004 for a null device, -50104 when it has none; the output is
/// then unchanged.
void getGuidFromOskDevice(const iDevice* device, tGuidSelector selector, tSSGUID& guid, tStatus2& status);
void getGuidFromOskDevice(const iDevice* device, tGuidSelector selector, nQWOBK100::tGUID& guid,
                          tStatus2& status);

/// Gives the device the GUID under the selector, in an attribute block with the flags word.
void setGuidForDevice(iDevice* device, tGuidSelector selector, const tSSGUID& guid, std::uint32_t flags,
                      tStatus2& status);
void setGuidForDevice(iDevice* device, tGuidSelector selector, const nQWOBK100::tGUID& guid,
                      std::uint32_t flags, tStatus2& status);

/// Sets the two serial-number attributes of the device whose GUID attribute is `guid`. The device cannot go
/// while they are written: a removal waits until this returns.
void setSerialsForDeviceWithGUID(const _GUID& guid, std::uint32_t firstSerial, std::uint32_t secondSerial,
                                 tStatus2& status);

}  // namespace nQWMSTS100
