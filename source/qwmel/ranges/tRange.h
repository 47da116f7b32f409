#pragma once

/// The body that every range kind shares: the public operations, coercion between two neighbouring
/// allowed values, the rounding and distances of values, and the tolerant comparison of doubles. A kind
/// supplies only its test (`_coerce`) and the description of a refusal (`_createErrorDescription`).
/// Instantiated for i32, u32, i64, u64, double and tCaseInsensitiveWString.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/ranges/iRange.h"

namespace nQWSDX100 {
class iStatus2Description;
class tStatus2Description;
}  // namespace nQWSDX100

namespace nQWMEL200 {

using nQWKVRS100::tCaseInsensitiveWString;

// Comparisons of doubles within `digits` decimal digits: a and b are equal when they are equal, or when
// they differ by less than 10^-digits less the double epsilon. With digits 0 they are the plain
// comparisons. A NaN is equal, less or greater than nothing.
bool isEqualWithinDigits(double a, std::uint32_t digits, double b);
bool isLessThanWithinDigits(double a, std::uint32_t digits, double b);
bool isLessOrEqualWithinDigits(double a, std::uint32_t digits, double b);
bool isGreaterThanWithinDigits(double a, std::uint32_t digits, double b);
bool isGreaterOrEqualWithinDigits(double a, std::uint32_t digits, double b);
/// The tolerance itself; 0 for digits 0.
double toleranceOfDigits(std::uint32_t digits);

/// The step that every kind takes for a value outside its span: below the lower end it becomes that end,
/// or above the upper end that end, when `boundaryCoercion` allows. Returns 1 when the value was moved.
template <class T>
std::uint32_t pullOntoBoundary(std::uint32_t boundaryCoercion, bool isBelow, bool isAbove, T& value,
                               const T& lower, const T& upper) {
  const bool toLower = boundaryCoercion == kBoundaryToMinimum || boundaryCoercion == kBoundaryToBoth;
  const bool toUpper = boundaryCoercion == kBoundaryToMaximum || boundaryCoercion == kBoundaryToBoth;
  if (isBelow && toLower) {
    value = lower;
    return 1;
  }
  if (isAbove && toUpper) {
    value = upper;
    return 1;
  }
  return 0;
}

template <class T>
class tRange : public iRange2<T> {
 public:
  constexpr tRange() = default;

  void coerce(T& value, tAttributeID id, const void* flyweight, tStatus2& status) const final;
  void coerceVector(std::vector<T>& values, tAttributeID id, const void* flyweight,
                    tStatus2& status) const final;
  void raiseRangeError(tAttributeID id, const void* flyweight, tStatus2& error, tStatus2& status) const final;

  /// Rounds a double to `digits` decimal digits, halves away from zero; returns 1 when the value changed.
  /// Other types, digits 0, and values whose scaled form is not finite stay as they are.
  virtual std::uint32_t _roundToResolution(std::uint32_t digits, T& value, tStatus2& status) const;
  /// a - b, wrapping for integers; a copy of a for names.
  virtual T _distance(const T& a, const T& b, tStatus2& status) const;

 protected:
  /// Nonzero when the value is accepted, possibly replaced by an allowed one.
  virtual std::uint32_t _coerce(T& value, const void* flyweight, tStatus2& status) const = 0;
  /// The description of the refusal of `value`, owned by the caller, or null.
  virtual nQWSDX100::iStatus2Description* _createErrorDescription(const T& value, const void* flyweight,
                                                                  tAttributeID id,
                                                                  tStatus2& status) const = 0;
  /// Coerces a value by `mode` (tCoercionMode) between the neighbouring allowed values `lower` and
  /// `upper`; nonzero when accepted. Doubles compare within `digits`. An unknown mode is -229650.
  virtual std::uint32_t _coerceBetween(std::uint32_t mode, std::uint32_t digits, T& value, const T& lower,
                                       const T& upper, tStatus2& status) const;
};

/// The copy of a built description that a refusal raises: a plain status description with the same items,
/// owned by the caller. Null when the status holds an error, or when the copy fails (its error, else
/// -89000, lands in the status).
nQWSDX100::iStatus2Description* copyOfDescription(const nQWSDX100::tStatus2Description& built,
                                                  tStatus2& status);

extern template class tRange<std::int32_t>;
extern template class tRange<std::uint32_t>;
extern template class tRange<std::int64_t>;
extern template class tRange<std::uint64_t>;
extern template class tRange<double>;
extern template class tRange<tCaseInsensitiveWString>;

}  // namespace nQWMEL200
