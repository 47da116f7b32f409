#pragma once

/// How a channel made from a sensor's data sheet is scaled: the data sheet that the channel's physical
/// channel has (pending or saved, as every reader of it sees it) gives a line from the sensor's electrical
/// value to its physical one, and the physical unit. A data sheet whose first template is 30 (a sensor with
/// a voltage output) holds its physical range as two 32-bit floats at 14 and 46 bits after the template
/// ID, and, when bit 19 after the selector that follows them is set, its electrical range as two more
/// floats 20 and 52 bits after that selector; without one the electrical range is the physical range. Any
/// other data sheet scales 1:1.

#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"

namespace nQWSIMDEV100 {

struct tDataSheetScaling {
  /// physical = slope × electrical + offset.
  double slope = 1, offset = 0;
  /// Empty when the data sheet names no unit, or the channel has none.
  std::u16string unit;
  /// Whether the channel has a data sheet at all.
  bool present = false;
};

/// The scaling of the data sheet of "device/channel" on this machine; 1:1 without a unit when the channel
/// has no data sheet.
tDataSheetScaling readDataSheetScaling(const nQWKVRS100::tCaseInsensitiveWString& physicalChannel);

}  // namespace nQWSIMDEV100
