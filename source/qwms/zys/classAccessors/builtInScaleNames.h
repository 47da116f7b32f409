#pragma once

/// The reserved scale names (beginning with "_") that belong to a channel type and a measurement type: one
/// family for scales from a sensor's data sheet, one for custom scales. An empty text means that there is
/// no such name. With an error in the status on entry each gives an empty text.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The sensor scale name of a measurement type; empty for a type without one.
tCaseInsensitiveWString getTEDSScaleNameForMeasurementType(std::int32_t measurementType, tStatus2& status);
/// The sensor scale name of a channel: "_TEDS" for an analog input whose channel-level flag is exactly 1.
/// -200077 naming attribute 6271 for a value that is no channel type.
tCaseInsensitiveWString checkTEDSScaleForMeasurementType(std::int32_t channelType,
                                                         std::int32_t measurementType,
                                                         std::uint32_t channelTEDS, tStatus2& status);
/// The custom scale name of a channel; -200077 as above.
tCaseInsensitiveWString checkCustomScaleForMeasurementType(std::int32_t channelType,
                                                           std::int32_t measurementType, tStatus2& status);

}  // namespace nQWMS100
