/*
 * Runs each check as one fixed sequence: the public operations hand the value to the kind's
 * `_coerce` and, when it refuses, let `_createErrorDescription` build a description that
 * `raiseRefusal` raises and deletes. `_coerceBetween`, `_roundToResolution` and `_distance` are
 * the shared arithmetic for a kind's own test. The public operations do nothing once their status
 * is fatal, and a refused number or vector goes back to the caller as it was passed in.
 */
#include "qwmel/ranges/tRange.h"

#include <cmath>
#include <limits>
#include <source_location>
#include <type_traits>

#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwmarlet/raise.h"
#include "qwmuck/newInstanceOf.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMEL200 {
namespace {

using nQWKVRF100::raise;

/// Raises the refusal with `description` into `target`, then deletes the description through its class.
void raiseRefusal(nQWSDX100::iStatus2Description* description, tStatus2& target,
                  std::source_location where = std::source_location::current()) {
  if (!description) return;
  // An error that the target already holds, such as an unknown coercion mode raised during the
  // test, is kept rather than overwritten by the refusal.
  if (target.isNotFatal()) raise(target, kErrorValueOutOfRange, *description, where);
  // The target is fatal once the refusal is in it, so the deletion gets a status of its own. It
  // must follow the raise, which still reads the description.
  tStatus2 deletion;
  nQWMAS100::deleteObjectThroughClass(description, deletion);
}

template <class T>
constexpr bool kIsInteger = std::is_integral_v<T>;

}  // namespace

// For 2 digits this is 0.01 less about 2.2e-16. From 16 digits on the epsilon outweighs the power
// of ten and the result is negative, so only exactly equal values still compare as equal.
double toleranceOfDigits(std::uint32_t digits) {
  if (digits == 0) return 0.0;
  return 1.0 / std::pow(10.0, static_cast<double>(digits)) - std::numeric_limits<double>::epsilon();
}

bool isEqualWithinDigits(double a, std::uint32_t digits, double b) {
  // Tested first because the difference of two equal infinities is NaN, which would fail the
  // tolerance test below.
  if (a == b) return true;
  if (digits == 0) return false;
  return toleranceOfDigits(digits) > std::fabs(a - b);
}
// The strict comparisons exclude the tolerance band and the inclusive ones include it: with 2
// digits, 1.0 is not less than 1.005, but it is less than 1.02.
bool isLessThanWithinDigits(double a, std::uint32_t digits, double b) {
  return b > a && !isEqualWithinDigits(a, digits, b);
}
bool isLessOrEqualWithinDigits(double a, std::uint32_t digits, double b) {
  return b > a || isEqualWithinDigits(a, digits, b);
}
bool isGreaterThanWithinDigits(double a, std::uint32_t digits, double b) {
  return a > b && !isEqualWithinDigits(a, digits, b);
}
bool isGreaterOrEqualWithinDigits(double a, std::uint32_t digits, double b) {
  return a > b || isEqualWithinDigits(a, digits, b);
}

nQWSDX100::iStatus2Description* copyOfDescription(const nQWSDX100::tStatus2Description& built,
                                                  tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus cloning = 0;
  nQWOBK100::iCloneable* copy = built.clone(cloning);
  auto* description = nQWOBK100::classCast<nQWSDX100::iStatus2Description>(copy);
  // A clone of another class is still owned here and has to be deleted before the error is
  // reported.
  if (!description) {
    if (copy) {
      tStatus2 deletion;
      nQWMAS100::deleteObjectThroughClass(copy, deletion);
    }
    raise(status, cloning < 0 ? cloning : kErrorWrongClass);
  }
  return description;
}

template <class T>
void tRange<T>::coerce(T& value, tAttributeID id, const void* flyweight, tStatus2& status) const {
  if (status.isFatal()) return;
  if constexpr (std::is_arithmetic_v<T>) {
    // `_coerce` gets the caller's variable and may write to it even when it ends in a refusal, so
    // the old value is kept for the error text and the caller.
    const T passed = value;
    if (_coerce(value, flyweight, status)) return;
    value = passed;
  } else {
    // Names are only ever accepted as they are, never rewritten.
    if (_coerce(value, flyweight, status)) return;
  }
  raiseRefusal(_createErrorDescription(value, flyweight, id, status), status);
}

template <class T>
void tRange<T>::coerceVector(std::vector<T>& values, tAttributeID id, const void* flyweight,
                             tStatus2& status) const {
  if (status.isFatal()) return;
  std::vector<T> passed = values;
  for (std::size_t index = 0; index < values.size(); ++index) {
    if (_coerce(values[index], flyweight, status)) continue;
    // One refused element undoes the whole vector, including earlier elements already coerced.
    // Restoring first also makes the description show the element as it was passed.
    values = std::move(passed);
    return raiseRefusal(_createErrorDescription(values[index], flyweight, id, status), status);
  }
}

template <class T>
void tRange<T>::raiseRangeError(tAttributeID id, const void* flyweight, tStatus2& error,
                                tStatus2& status) const {
  if (status.isFatal()) return;
  // No offending value is at hand, so a default-constructed one is described. Trouble in building
  // the description goes to `status`, the refusal itself to `error`.
  raiseRefusal(_createErrorDescription(T(), flyweight, id, status), error);
}

template <class T>
std::uint32_t tRange<T>::_roundToResolution(std::uint32_t digits, T& value, tStatus2& status) const {
  if constexpr (std::is_floating_point_v<T>) {
    if (status.isFatal() || digits == 0) return 0;
    const double scale = std::pow(10.0, static_cast<double>(digits));
    const double scaled = scale * value;
    // A value too large to scale has no digits below the resolution anyway.
    if (!std::isfinite(scale) || !std::isfinite(scaled)) return 0;
    double whole = 0.0;
    // The fraction carries the sign of the value, hence the two tests: with 2 digits, 2.346 scales
    // to 234.6 and becomes 2.35, and -2.346 becomes -2.35.
    const double fraction = std::modf(scaled, &whole);
    if (fraction >= 0.5) whole += 1.0;
    if (fraction <= -0.5) whole -= 1.0;
    const double rounded = whole / scale;
    if (rounded == value) return 0;
    value = rounded;
    return 1;
  } else {
    return 0;
  }
}

template <class T>
T tRange<T>::_distance(const T& a, const T& b, tStatus2&) const {
  if constexpr (kIsInteger<T>) {
    using tUnsigned = std::make_unsigned_t<T>;
    // Subtracting as unsigned avoids signed overflow. For i32, 2000000000 less -2000000000 comes
    // back as -294967296, which `_coerceBetween` casts back to the true 4000000000.
    return static_cast<T>(static_cast<tUnsigned>(a) - static_cast<tUnsigned>(b));
  } else if constexpr (std::is_floating_point_v<T>) {
    return a - b;
  } else {
    return a;
  }
}

template <class T>
std::uint32_t tRange<T>::_coerceBetween(std::uint32_t mode, std::uint32_t digits, T& value, const T& lower,
                                        const T& upper, tStatus2& status) const {
  if (status.isFatal()) return 0;
  const auto take = [&value](const T& allowed) -> std::uint32_t {
    value = allowed;
    return 1;
  };
  if constexpr (std::is_floating_point_v<T>) {
    switch (mode) {
      case kCoerceExact:
        if (isEqualWithinDigits(value, digits, lower)) return take(lower);
        if (isEqualWithinDigits(value, digits, upper)) return take(upper);
        return 0;
      case kCoerceDown:
        // The upper neighbour itself is refused here, as is the lower one in the upward mode;
        // within the tolerance a value counts as being that neighbour.
        if (isGreaterOrEqualWithinDigits(value, digits, lower) &&
            isLessThanWithinDigits(value, digits, upper))
          return take(lower);
        return 0;
      case kCoerceUp:
        if (isGreaterThanWithinDigits(value, digits, lower) &&
            isLessOrEqualWithinDigits(value, digits, upper))
          return take(upper);
        return 0;
      case kCoerceNearest:
        if (!isGreaterOrEqualWithinDigits(value, digits, lower) ||
            !isLessOrEqualWithinDigits(value, digits, upper))
          return 0;
        // A tie goes to the lower neighbour: between 10 and 20, 15 becomes 10 and 16 becomes 20.
        return take(upper - value < value - lower ? upper : lower);
      default:
        break;
    }
  } else if constexpr (kIsInteger<T>) {
    switch (mode) {
      case kCoerceExact:
        return value == lower || value == upper ? 1 : 0;
      case kCoerceDown:
        return lower <= value && value < upper ? take(lower) : 0;
      case kCoerceUp:
        return lower < value && value <= upper ? take(upper) : 0;
      case kCoerceNearest: {
        if (value < lower || upper < value) return 0;
        // Between the neighbours both distances are non-negative; unsigned, they cannot overflow.
        using tUnsigned = std::make_unsigned_t<T>;
        const auto fromLower = static_cast<tUnsigned>(_distance(value, lower, status));
        const auto toUpper = static_cast<tUnsigned>(_distance(upper, value, status));
        return take(fromLower > toUpper ? upper : lower);
      }
      default:
        break;
    }
  } else {
    // Names have no order in which to coerce; only equality counts.
    if (mode <= kCoerceNearest) return value == lower || value == upper ? 1 : 0;
  }
  // Reached only with a mode that no branch above knows; the value is still unchanged.
  raise(status, kErrorUnknownCoercionMode);
  return 0;
}

// The member templates are defined only in this source, so a further value type needs a line here
// as well as its extern declaration in the header.
template class tRange<std::int32_t>;
template class tRange<std::uint32_t>;
template class tRange<std::int64_t>;
template class tRange<std::uint64_t>;
template class tRange<double>;
template class tRange<tCaseInsensitiveWString>;

}  // namespace nQWMEL200
