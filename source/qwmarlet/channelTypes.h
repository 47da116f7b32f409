#pragma once

/// What each channel type keeps in which attribute: its measurement or output type, and its custom scale's
/// name. One table for the whole library.

#include <cstdint>

#include "qwkvra/rows.h"
#include "qwsdxu/tStatus2.h"

inline namespace nQWKVRA100 {
namespace nUtilities {

/// 0 for a channel type without such an attribute; 0 and -200077 naming the type for an unknown type.
tAttributeID getMeasurementTypeAttributeID(std::uint32_t channelType, nQWSDX100::tStatus2& status);
/// The same for the attribute that holds the name of a channel's custom scale.
tAttributeID getCustomScaleNameAttributeID(std::uint32_t channelType, nQWSDX100::tStatus2& status);

}  // namespace nUtilities
}  // namespace nQWKVRA100
