#pragma once

/// The formats of the sensor stages: doubles, which they convert, and the raw integer formats, which they
/// hand on as their input delivered them.

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/iScaler.h"

namespace nQWKVRF100::nQWSMCU100 {

inline bool isSensorFormat(nQWMSRL100::tScaledDataFormat format) {
  using namespace nQWMSRL100;
  return format == kFormatF64 || format == kFormatRawI16 || format == kFormatRawU16 ||
         format == kFormatRawI32 || format == kFormatRawU32;
}

/// The width of a sensor format; any other raises -50150 and gives 0.
inline std::uint32_t sensorFormatWidth(nQWMSRL100::tScaledDataFormat format, nQWSDX100::tStatus2& status) {
  if (isSensorFormat(format)) return nQWMSRL100::analogFormatWidth(format);
  raise(status, kErrorInvalidArgument);
  return 0;
}

}  // namespace nQWKVRF100::nQWSMCU100
