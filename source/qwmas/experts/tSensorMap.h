#pragma once

/// The process-wide table that turns a channel's scale name (a sensor, custom-scale, system-calibration
/// or dummy-data stage) into the class name of the sensor expert that the channel's expert path ends
/// with. Filled by the component's start-up from one fixed list and emptied at its shut-down; between the
/// two it is only read, and lookups take no lock.

#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tSensorMap {
 public:
  /// Makes the table available: every sensor of the fixed list is registered, in its order, before the
  /// first lookup or addition. `shutDown` empties the table again.
  static void startUp();
  static void shutDown();

  /// Enters the pair unless the sensor name is registered already (the first registration of a name
  /// wins). A pair that cannot be stored is simply absent.
  static void addSensorExpert(const char16_t* sensorName, const char* expertClassName);

  /// The expert class registered for the scale name, ignoring case; an empty name, and -50256 for a name
  /// that is not registered. Nothing when the status already holds an error.
  static const std::string& getSensorExpertClassName(const tCaseInsensitiveWString& sensorName,
                                                     tStatus2& status);
};

}  // namespace nQWMAS100
