#pragma once

/// Signal-conditioning chassis and their modules added to and removed from this machine's hardware
/// configuration by name. Each is a plain sequence of hardware-configuration calls on the caller's status:
/// the first error stops the effect of every later call, and nothing done before it is undone.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

void MAPIHardwareInvokeAddLMBRChassis(const tCaseInsensitiveWString& chassisType,
                                      const tCaseInsensitiveWString& chassisName, std::uint32_t chassisNumber,
                                      const tCaseInsensitiveWString& communicatingDevice,
                                      std::int32_t communicationMode, tStatus2& status);
void MAPIHardwareInvokeDeleteLMBRChassis(const tCaseInsensitiveWString& chassisName, tStatus2& status);
/// The accessory, named by its product's display name, is connected to the new module; an empty name
/// connects none.
void MAPIHardwareInvokeAddLMBRModule(const tCaseInsensitiveWString& moduleType,
                                     const tCaseInsensitiveWString& chassisName, std::uint32_t slot,
                                     const tCaseInsensitiveWString& moduleName,
                                     const tCaseInsensitiveWString& cabledDevice,
                                     std::int32_t digitizationMode, tCaseInsensitiveWString accessoryProduct,
                                     tStatus2& status);
void MAPIHardwareInvokeDeleteLMBRModule(const tCaseInsensitiveWString& chassisName, std::uint32_t slot,
                                        tStatus2& status);

}  // namespace nQWMSAI100
