#pragma once

/// How a channel's values come from the device's codes. The device's own analog-input channel expert
/// turns codes into volts over its electrical range; a sensor or custom-scale expert above it turns the
/// value of the expert below into its own units. Each of them converts a value of its units back to a
/// code, so that the raw range of a channel, and with it the simulated signal, spans the channel's own
/// range. The range of the expert that the task sees is passed down, converted at each step, and the
/// device's channel measures over what reaches it. Used by the task's one caller thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "qwmel/interfaces/capabilities.h"
#include "qwmsel/expressions/iExpression.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

class iSimulatedScaling {
 public:
  virtual ~iSimulatedScaling() = default;
  /// The range that the expert above needs of this one, in this one's units. The device's channel
  /// refuses a range that it cannot measure with -200077 naming its range attribute.
  virtual void takeRange(double minimum, double maximum, tStatus2& status) = 0;
  /// The expert above has no range to pass down any more: this one goes back to its own.
  virtual void dropRange() = 0;
  /// The code, unrounded, of a value in this expert's units.
  virtual double toCode(double value) const = 0;
  /// The widest range that takeRange accepts, in this expert's units; false when it knows no bounds.
  virtual bool widestRange(double& minimum, double& maximum) const = 0;
};

/// A sensor's values as another channel of the device needs them: a channel derived from a rosette's
/// gages combines the gages' strains.
class iSensorValues {
 public:
  virtual ~iSensorValues() = default;
  /// A tree of its own of the channel's values in the sensor's units, from the channel's sample; its nodes
  /// are appended to `nodes`, and the channel's own tree and its record of changes are left as they are.
  /// Null when the channel reads no codes.
  virtual const nQWMSEL200::iInputExpression* buildSensorTree(
      std::vector<std::unique_ptr<nQWMSEL200::iInputExpression>>& nodes, tStatus2& status) = 0;
};

/// The lowest and highest code of a 16-bit analog sample.
inline constexpr double kLowestCode = -32768.0;
inline constexpr double kHighestCode = 32767.0;

/// The raw limit of `value`, one end of the range from `minimum` to `maximum` in the units of `scaling`:
/// the nearest code inside the range, within the 16-bit codes. Direction 2 asks for the maximum's code
/// and 0 for the minimum's; `flags` is set when codes fall as values rise, so that the caller swaps them.
double rawLimit(const iSimulatedScaling& scaling, double value, std::uint32_t direction, double minimum,
                double maximum, std::uint32_t* flags);

}  // namespace nQWSIMDEV100
