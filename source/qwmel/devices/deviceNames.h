#pragma once

/// The configured name of a device, by its GUID, from the driver services' device identifiers. Error
/// reports use it to name the device of a GUID, so it lives below them.

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

/// Replaces `deviceName` with the name of the device with `guid`; the driver services' code (-88720 for an
/// unknown GUID) otherwise, and the name stays. Nothing happens when the status holds an error.
void queryDeviceNameByDeviceGUID(const tSSGUID& guid, nQWKVRS100::tCaseInsensitiveWString& deviceName,
                                 nQWSDX100::tStatus2& status);

}  // namespace nQWMSAI100
