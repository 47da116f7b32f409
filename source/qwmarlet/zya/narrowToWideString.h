#pragma once

/// Narrow text of the device layer to wide text.

#include <string>
#include <string_view>

#include "qwsdxu/tStatus2.h"

namespace nQWDCL100 {

/// Decodes `narrow` in the active code page into `wide`. A failure enters `status` by the merge rule, with
/// the component, file and line of the conversion that failed; nothing happens when it holds an error.
void narrowToWideString(std::string_view narrow, std::u16string& wide, nQWSDX100::tStatus2& status);

}  // namespace nQWDCL100
