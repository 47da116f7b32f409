#pragma once

/// Device-level questions answered through a device's client, and the string conversions of the
/// device-client layer. Every function opens what it needs for the call and releases it before returning;
/// none keeps state. Runs on the caller's thread.

#include <cstdint>
#include <string>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwmarlet/zya/narrowToWideString.h"

namespace nQWDCL100 {

/// One character per wide character, its low 8 bits; no code page is involved.
void wideToNarrowString(std::u16string_view wide, std::string& narrow, tStatus2& status);

namespace nDeviceAccessor {

/// Reads an unsigned attribute of the device through the client's attribute interface (empty qualifier).
/// -50004 without a session, and for a null client. A warning of the device reaches the caller only when
/// the caller's status was clear; on an error the value is left as it was.
void getDeviceU32Attribute(nQWMS100::iStorageSession* session, iDeviceClient* client, const tSSGUID& device,
                           tAttributeID attribute, std::uint32_t& value, tStatus2& status);

}  // namespace nDeviceAccessor
}  // namespace nQWDCL100
