#pragma once

/// The process-wide table that turns a channel's scale name (a sensor, custom-scale, system-calibration
/// or dummy-data stage) into the class name of the sensor expert that the channel's expert path ends
/// with. Built from one fixed list on first use and only read afterwards; lookups take no lock.

#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tSensorMap {
 public:
  /// The expert class registered for the scale name, ignoring case; an empty name, and -50256 for a name
  /// that is not registered. Nothing when the status already holds an error.
  static const std::string& getSensorExpertClassName(const tCaseInsensitiveWString& sensorName,
                                                     tStatus2& status);
};

}  // namespace nQWMAS100
