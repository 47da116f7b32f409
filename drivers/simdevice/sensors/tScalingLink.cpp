#include "simdevice/sensors/tScalingLink.h"

#include <algorithm>
#include <cmath>

#include "qwkvra/status/ranges.h"
#include "qwmarlet/raise.h"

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
  tStatus2 below;
  _below->takeRange(std::fmin(low, high), std::fmax(low, high), below);
  if (below.isNotFatal()) return nQWKVRF100::merge(status, below);
  // The experts below speak in their own units, which the client never set: a range that they cannot
  // take is refused in this expert's, with the end that is out of reach and what is allowed.
  if (below.code != kErrorValueOutOfRange || !_refuseInOwnUnits(minimum, maximum, status))
    nQWKVRF100::merge(status, below);
  _nameInRefusedRange(status);
}

namespace {

constexpr double kClose = 1e-12;

/// `value`, or a round value beside it where that converts as near to `target`: arithmetic leaves a
/// bound a step beside the round number that it is.
template <class tConversion>
double roundedWhereAsNear(double value, double target, tConversion convert) {
  constexpr int kDigits = 11;
  const auto asNear = [&](double x) {
    return std::fabs(convert(x) - target) <= kClose * std::fmax(1, std::fabs(target));
  };
  if (value == 0 || asNear(0)) return 0;
  const double step = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - kDigits);
  const double rounded = std::round(value / step) * step;
  return asNear(rounded) ? rounded : value;
}

}  // namespace

bool tScalingLink::_fromParent(double below, double& value) const {
  constexpr int kWidenings = 64, kHalvings = 200;
  const auto convert = [this](double x) { return _toParent(x); };
  double a = 0, b = 0;
  if (!_range(a, b) || !(b > a)) a = -1, b = 1;
  double fa = _toParent(a), fb = _toParent(b);
  if (!std::isfinite(below) || !std::isfinite(fa) || !std::isfinite(fb)) return false;
  // A line is met at once through the two ends; anything else is bracketed, widening the range, and
  // then halved.
  if (fb != fa) {
    const double guess = a + (below - fa) * (b - a) / (fb - fa);
    if (std::isfinite(guess) &&
        std::fabs(_toParent(guess) - below) <= kClose * std::fmax(1, std::fabs(below)))
      return value = roundedWhereAsNear(guess, below, convert), true;
  }
  const auto between = [&] { return std::fmin(fa, fb) <= below && below <= std::fmax(fa, fb); };
  for (int step = 0; step < kWidenings && !between(); ++step) {
    const double width = b - a;
    a -= width, b += width;
    fa = _toParent(a), fb = _toParent(b);
    if (!std::isfinite(fa) || !std::isfinite(fb)) return false;
  }
  if (!between() || fa == fb) return false;
  const bool rising = fb > fa;
  for (int step = 0; step < kHalvings; ++step) {
    const double middle = a + (b - a) / 2;
    if ((_toParent(middle) < below) == rising) {
      a = middle;
    } else {
      b = middle;
    }
  }
  // The end that converts nearer to the value, so that a bound that a value meets exactly reads as it.
  value = std::fabs(_toParent(a) - below) < std::fabs(_toParent(b) - below) ? a : b;
  if (!std::isfinite(value)) return false;
  value = roundedWhereAsNear(value, below, convert);
  return true;
}

bool tScalingLink::widestRange(double& minimum, double& maximum) const {
  double low = 0, high = 0, first = 0, second = 0;
  if (!_below || !_below->widestRange(low, high)) return false;
  if (!_fromParent(low, first) || !_fromParent(high, second)) return false;
  minimum = std::fmin(first, second);
  maximum = std::fmax(first, second);
  return true;
}

bool tScalingLink::_isOutOfReach(double value) const {
  double low = 0, high = 0;
  if (!_below || !_below->widestRange(low, high)) return false;
  // Judged below, where the device judges it.
  const double below = _toParent(value);
  return !(below >= low && below <= high);
}

void tScalingLink::_refuseOutOfReach(bool maximum, double value, tStatus2& status) const {
  // What is allowed is given in this expert's units only where each bound has a value of them, as a
  // scale that cannot be inverted there has none.
  nQWSIMDEV100::tAllowedSpan allowed;
  if (double lowest = 0, highest = 0; widestRange(lowest, highest)) allowed = {lowest, highest};
  _refuseRangeEnd(maximum, value, allowed, status);
}

bool tScalingLink::_refuseInOwnUnits(double minimum, double maximum, tStatus2& status) const {
  double low = 0, high = 0;
  if (!_below->widestRange(low, high)) return false;
  const bool maximumOutside = _isOutOfReach(maximum);
  if (!maximumOutside && !_isOutOfReach(minimum)) return false;
  _refuseOutOfReach(maximumOutside, maximumOutside ? maximum : minimum, status);
  return true;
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
