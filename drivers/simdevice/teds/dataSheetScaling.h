#pragma once

/// How a channel made from a sensor's data sheet is scaled: the data sheet that the channel's physical
/// channel has (pending or saved, as every reader of it sees it) gives a line from the sensor's electrical
/// value to its physical one, and the physical unit. A data sheet whose first template is 30 (a sensor with
/// a voltage output) holds its physical range as two 32-bit floats at 14 and 46 bits after the template
/// ID, and, when bit 19 after the selector that follows them is set, its electrical range as two more
/// floats 20 and 52 bits after that selector; without one the electrical range is the physical range. Any
/// other data sheet scales 1:1. A data sheet of template 30 describes a sensor that puts out a voltage, so
/// only a voltage measurement is made from it.

#include <cstdint>
#include <string>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvrs/tCaseInsensitiveWString.h"

namespace nQWSIMDEV100 {

struct tDataSheetScaling {
  /// physical = slope × electrical + offset.
  double slope = 1, offset = 0;
  /// Empty when the data sheet names no unit, or the channel has none.
  std::u16string unit;
  /// Whether the channel has a data sheet at all.
  bool present = false;
  /// The ID of the data sheet's first template; 0 when it has none.
  std::uint32_t firstTemplate = 0;
};

/// The data sheet's first template: a sensor with a voltage output, and the measurements made from it.
constexpr std::uint32_t kVoltageOutputTemplate = 30;
constexpr std::int32_t kVoltageOutputMeasurements[] = {kMeasurementVoltage, kMeasurementCustomVoltage};

/// Whether a channel of the measurement type can be made from a data sheet whose first template is the one
/// given.
bool measuresSensorOfTemplate(std::int32_t measurementType, std::uint32_t firstTemplate);

/// The scaling of the data sheet of "device/channel" on this machine; 1:1 without a unit when the channel
/// has no data sheet.
tDataSheetScaling readDataSheetScaling(const nQWKVRS100::tCaseInsensitiveWString& physicalChannel);

}  // namespace nQWSIMDEV100
