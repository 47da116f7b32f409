#pragma once

/// The two pairs of limits of an output channel: a value beyond the coerced limits is moved onto the
/// nearer of them, and a value that is also beyond the scaled limits is an error (-200561). Each limit is
/// widened by 1e-9, so a value that far beyond a limit passes unchanged. A NaN is an error and is not
/// written.

#include <cmath>

#include "qwkvra/status/scalers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

class tOutputLimits {
 public:
  static constexpr double kWidening = 1e-9;

  void setScaledLimits(double minimum, double maximum) {
    _scaledMinimum = minimum;
    _scaledMaximum = maximum;
    _widenedScaledMinimum = minimum - kWidening;
    _widenedScaledMaximum = maximum + kWidening;
  }
  void setCoercedLimits(double minimum, double maximum) {
    _coercedMinimum = minimum;
    _coercedMaximum = maximum;
    _widenedCoercedMinimum = minimum - kWidening;
    _widenedCoercedMaximum = maximum + kWidening;
  }

  /// Whether `x` passes unchanged: within the widened coerced limits.
  bool passes(double x) const {
    return nKernels::isWithinLimits(x, _widenedCoercedMinimum, _widenedCoercedMaximum);
  }
  /// Whether all `count` values pass.
  bool allPass(const double* values, std::size_t count) const {
    return nKernels::allWithinLimits(values, count, _widenedCoercedMinimum, _widenedCoercedMaximum);
  }
  /// Runs `pass(values, rounded, count, m, b, low, high)` with the widened coerced limits.
  template <class Pass>
  bool linearRoundsWithin(const double* values, std::int32_t* rounded, std::size_t count, double m, double b,
                          Pass&& pass) const {
    return pass(values, rounded, count, m, b, _widenedCoercedMinimum, _widenedCoercedMaximum);
  }
  /// The index of the first of `count` values that does not pass, else `count`.
  std::size_t firstNotPassing(const double* values, std::size_t count) const {
    return nKernels::firstOutsideLimits(values, count, _widenedCoercedMinimum, _widenedCoercedMaximum);
  }

  /// The value to write for `x`, after raising the limit error for a value beyond a scaled limit. False
  /// for a NaN, which must not be written.
  bool check(double& x, tStatus2& status) const {
    if (passes(x)) return true;
    if (std::isnan(x)) {
      _raise(x, status);
      return false;
    }
    if (x < _widenedCoercedMinimum) {
      if (x < _widenedScaledMinimum) _raise(x, status);
      x = _coercedMinimum;
    } else {
      if (x > _widenedScaledMaximum) _raise(x, status);
      x = _coercedMaximum;
    }
    return true;
  }

 private:
  void _raise(double x, tStatus2& status) const {
    raise(
        status, kErrorValueOutsideScaledLimits,
        {{kUsageOffendingValue, x}, {kUsageLowerLimit, _scaledMinimum}, {kUsageUpperLimit, _scaledMaximum}});
  }

  double _scaledMinimum = 0.0;
  double _scaledMaximum = 0.0;
  double _widenedScaledMinimum = 0.0;
  double _widenedScaledMaximum = 0.0;
  double _coercedMinimum = 0.0;
  double _coercedMaximum = 0.0;
  double _widenedCoercedMinimum = 0.0;
  double _widenedCoercedMaximum = 0.0;
};

/// After a stage handed `block` down and a stage below refused one of its values with -200561, names the
/// value that the stage was given for it, as the requested value (usage 36): the refused value in the
/// caller's own units once every stage above has named its own. `values` are the `n` values the stage
/// converted into `block`, `stride` bytes apart. Nothing for another status or a value not in the block.
void nameRequestedValueOfRefusal(const std::uint8_t* values, std::uint32_t stride, const double* block,
                                 std::uint64_t n, tStatus2& status);

}  // namespace nQWKVRF100::nQWSMCU100
