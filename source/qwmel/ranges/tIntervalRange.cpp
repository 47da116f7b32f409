/*
 * Accepts multiples of a step inside a span and moves other values to a neighbouring multiple when
 * the coercion mode allows it. The span is tested first, and a value outside it is left to the
 * boundary rule alone. Inside it, doubles and integers each compute the multiple below and the one
 * above the value and note which of them the span allows. A common last part then picks one of the
 * two by the coercion mode. The value is written only once a result is accepted, so a refusal
 * leaves it as it came.
 */
#include "qwmel/ranges/tIntervalRange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "qwmel/ranges/refusalDescriptions.h"

namespace nQWMEL200 {
namespace {

template <class T>
constinit tIntervalRange<T> shared{};

/// Integer multiples are computed wide enough that neither they nor their neighbours overflow.
using tWide = __int128;

}  // namespace

template <class T>
iRange<T>* tIntervalRange<T>::getInstancePtr(tStatus2&) {
  return &shared<T>;
}

template <class T>
std::uint32_t tIntervalRange<T>::_coerce(T& value, const void* flyweight, tStatus2& status) const {
  if (status.isFatal()) return 0;
  const auto& range = *static_cast<const tIntervalRangeFlyweight<T>*>(flyweight);
  const std::uint32_t digits = range.digits;

  // The two multiples between which the value lies, and whether each is allowed: inside the span and,
  // for integers, representable in T.
  T lower{};
  T upper{};
  bool lowerAllowed = false;
  bool upperAllowed = false;

  if constexpr (std::is_floating_point_v<T>) {
    // NaN would fail both span tests below, so it is refused before it reaches the boundary rule.
    if (std::isnan(value)) return 0;
    if (!isGreaterOrEqualWithinDigits(value, digits, range.minimum) ||
        !isLessOrEqualWithinDigits(value, digits, range.maximum)) {
      return pullOntoBoundary(range.boundaryCoercion, isLessThanWithinDigits(value, digits, range.minimum),
                              isGreaterThanWithinDigits(value, digits, range.maximum), value, range.minimum,
                              range.maximum);
    }
    // Without a step the value is accepted exactly as passed, and the division below cannot meet a
    // zero.
    if (range.interval == 0) return 1;
    double whole = 0.0;
    const double fraction = std::modf(value / range.interval, &whole);
    // The sign is kept apart from the count because the whole part may be zero: -3 with a step of
    // 5 gives -0.6, whose whole part does not compare below zero. The fraction supplies the sign,
    // and the neighbours become 0 and -5 instead of 0 and 5.
    const bool isNegative = whole < 0 || (whole == 0 && fraction < 0);
    const double count = std::fabs(whole);
    const auto multiple = [&](double times) {
      const double product = times * range.interval;
      return isNegative ? -product : product;
    };
    // Only the fraction's distance from zero makes the value a multiple; near the next multiple, the
    // neighbour test below snaps it.
    if (fraction == 0 || (digits > 0 && toleranceOfDigits(digits) > std::fabs(fraction))) {
      // A quotient too large for a double becomes infinite, and multiplying it back would replace
      // the value by infinity, so the value is kept. It is also kept when the count is zero.
      if (count != 0 && std::isfinite(count)) value = multiple(count);
      return 1;
    }
    const double nearer = multiple(count);
    const double farther = multiple(count + 1);
    lower = std::min(nearer, farther);
    upper = std::max(nearer, farther);
    const auto isAllowed = [&](double multiple) {
      return isGreaterOrEqualWithinDigits(multiple, digits, range.minimum) &&
             isLessOrEqualWithinDigits(multiple, digits, range.maximum);
    };
    lowerAllowed = isAllowed(lower);
    upperAllowed = isAllowed(upper);
  } else {
    if (value < range.minimum || range.maximum < value) {
      return pullOntoBoundary(range.boundaryCoercion, value<range.minimum, value> range.maximum, value,
                              range.minimum, range.maximum);
    }
    if (range.interval == 0) return 1;
    // In 128 bits the remainder, the negated step and the next multiple all fit, even at the
    // limits of the 64-bit types.
    const tWide wide = value;
    const tWide step = range.interval;
    if (wide % step == 0) return 1;
    // Division truncates towards zero, so this multiple is the one nearer to zero and the other
    // lies one step further out. With a step of 5, 7 gives 5 and 10, while -7 gives -5 and -10.
    const tWide nearer = wide / step * step;
    const tWide magnitude = step < 0 ? -step : step;
    const tWide farther = wide > 0 ? nearer + magnitude : nearer - magnitude;
    const tWide wideLower = std::min(nearer, farther);
    const tWide wideUpper = std::max(nearer, farther);
    constexpr tWide smallest = std::numeric_limits<T>::min();
    constexpr tWide largest = std::numeric_limits<T>::max();
    const auto isAllowed = [&](tWide multiple) {
      return multiple >= std::max<tWide>(smallest, range.minimum) &&
             multiple <= std::min<tWide>(largest, range.maximum);
    };
    lowerAllowed = isAllowed(wideLower);
    upperAllowed = isAllowed(wideUpper);
    const bool isKnownMode = range.coercionMode <= kCoerceNearest;
    if (isKnownMode && (wideLower < smallest || wideUpper > largest)) {
      // One neighbour lies beyond T: only a mode that may take the other one accepts.
      const bool towardsLower = wideUpper > largest;
      // For a signed 32-bit 2147483647 and a step of 10 the neighbours are 2147483640 and
      // 2147483650. The upper one does not fit, so kCoerceDown and kCoerceNearest take 2147483640
      // if the span allows it, and the other two modes refuse.
      const std::uint32_t towards = towardsLower ? kCoerceDown : kCoerceUp;
      if (range.coercionMode != towards && range.coercionMode != kCoerceNearest) return 0;
      if (!(towardsLower ? lowerAllowed : upperAllowed)) return 0;
      value = static_cast<T>(towardsLower ? wideLower : wideUpper);
      return 1;
    }
    // For the known coercion modes both neighbours fit T by now, so these casts keep their
    // numbers.
    lower = static_cast<T>(wideLower);
    upper = static_cast<T>(wideUpper);
  }

  // Coercion works on a copy, because the chosen multiple may still turn out to lie outside the
  // span.
  T candidate = value;
  bool isAccepted = false;
  const bool isKnownMode = range.coercionMode <= kCoerceNearest;
  // A double that equals a neighbour within the tolerance snaps to it in every known mode,
  // kCoerceExact included. This catches values just short of the next multiple, whose fraction is
  // close to one and not to zero.
  if (std::is_floating_point_v<T> && isKnownMode && isEqualWithinDigits(value, digits, lower)) {
    candidate = lower;
    isAccepted = true;
  } else if (std::is_floating_point_v<T> && isKnownMode && isEqualWithinDigits(value, digits, upper)) {
    candidate = upper;
    isAccepted = true;
  } else {
    isAccepted = this->_coerceBetween(range.coercionMode, digits, candidate, lower, upper, status) != 0;
  }
  if (!isAccepted) return 0;
  const bool tookLower = candidate == lower;
  if (tookLower ? lowerAllowed : upperAllowed) {
    value = candidate;
    return 1;
  }
  // The nearest allowed multiple is the other one, when that is inside.
  if (range.coercionMode == kCoerceNearest && (tookLower ? upperAllowed : lowerAllowed)) {
    // With a span of 0 to 11 and a step of 4, the value 11 lies between 8 and 12. kCoerceNearest
    // first picks 12, which is outside, and then settles for 8; kCoerceUp refuses instead.
    value = tookLower ? upper : lower;
    return 1;
  }
  return 0;
}

template <class T>
nQWSDX100::iStatus2Description* tIntervalRange<T>::_createErrorDescription(const T& value,
                                                                           const void* flyweight,
                                                                           tAttributeID id,
                                                                           tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const auto& range = *static_cast<const tIntervalRangeFlyweight<T>*>(flyweight);
  // The step is reported along with the limits, since a value inside the span can be refused for
  // not being a multiple.
  const nQWKVRF100::nQWMARLET_1_0::tIntervalRangeErrorDescription<T> built(
      value, id, range.minimum, range.maximum, range.interval, status);
  return copyOfDescription(built, status);
}

// Only numbers are instantiated, as the arithmetic above needs division and ordering.
template class tIntervalRange<std::int32_t>;
template class tIntervalRange<std::uint32_t>;
template class tIntervalRange<std::int64_t>;
template class tIntervalRange<std::uint64_t>;
template class tIntervalRange<double>;

}  // namespace nQWMEL200
