#pragma once

/// The attribute that holds a channel's measurement or output type, for each channel type.

#include <cstdint>

#include "qwkvra/rows.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRA100::nUtilities {

/// 0 for a channel type without such an attribute; 0 and -200077 for an unknown channel type.
tAttributeID getMeasurementTypeAttributeID(std::uint32_t channelType, nQWSDX100::tStatus2& status);

}  // namespace nQWKVRA100::nUtilities
