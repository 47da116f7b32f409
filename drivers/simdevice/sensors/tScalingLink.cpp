#include "simdevice/sensors/tScalingLink.h"

#include <cmath>

namespace nQWSNSE100 {

tScalingLink::tScalingLink(nQWMEL200::iChannelExpert& parent)
    : _below(dynamic_cast<nQWSIMDEV100::iSimulatedScaling*>(&parent)) {}

bool tScalingLink::_range(double& minimum, double& maximum) const {
  if (!_taken) return _ownRange(minimum, maximum);
  minimum = _minimum;
  maximum = _maximum;
  return true;
}

void tScalingLink::takeRange(double minimum, double maximum, tStatus2& status) {
  if (status.isFatal()) return;
  _taken = true;
  _minimum = minimum;
  _maximum = maximum;
  passRangeDown(status);
}

void tScalingLink::dropRange() {
  _taken = false;
  if (!_below) return;
  // Only the range from above goes: an expert with a range of its own passes that down again, so that the
  // experts below keep measuring over what the channel reads.
  double minimum = 0, maximum = 0;
  tStatus2 passing;
  if (_ownRange(minimum, maximum)) passRangeDown(passing);
  if (!_ownRange(minimum, maximum) || passing.isFatal()) _below->dropRange();
}

void tScalingLink::passRangeDown(tStatus2& status) {
  double minimum = 0, maximum = 0;
  if (status.isFatal() || !_below) return;
  _checkSettings(status);
  if (status.isFatal()) return;
  if (!_range(minimum, maximum)) return _below->dropRange();
  // A range of the expert's own must span something; one passed down from above was checked there.
  if (!_taken && !(maximum > minimum)) return _refuseOwnRange(minimum, maximum, status);
  const double low = _toParent(minimum), high = _toParent(maximum);
  _below->takeRange(std::fmin(low, high), std::fmax(low, high), status);
  if (status.isFatal()) _nameInRefusedRange(status);
}

double tScalingLink::toCode(double value) const { return _below ? _below->toCode(_toParent(value)) : 0.0; }

double tScalingLink::convertValue(double value, std::uint32_t direction, std::uint32_t first,
                                  std::uint32_t second, std::uint32_t* flags, tStatus2& status) {
  if (status.isFatal()) return 0;
  double minimum = 0, maximum = 0;
  if (!_range(minimum, maximum)) {
    // Without a range of its own the values are those below, whose expert holds the range.
    auto* below = dynamic_cast<nQWMEL200::iChannelExpertScaler*>(_below);
    return below ? below->convertValue(_toParent(value), direction, first, second, flags, status) : 0.0;
  }
  passRangeDown(status);
  return nQWSIMDEV100::rawLimit(*this, value, direction, minimum, maximum, flags);
}

}  // namespace nQWSNSE100
