#pragma once

/// The parameter records that an attribute pairs with a shared range. Whoever builds the attribute owns
/// the record; it must outlive every call that passes it. `digits` is, for doubles, the number of decimal
/// digits of the comparison tolerance (0: exact); integer ranges ignore it. `coercionMode` takes the values
/// of tCoercionMode, `boundaryCoercion` those of tBoundaryCoercion (iRange.h).

#include <cstdint>

namespace nQWMEL200 {

/// Every value from `minimum` to `maximum`, both included.
template <class T>
struct tContinuousRangeFlyweight {
  T minimum{};
  T maximum{};
  std::uint32_t digits = 0;  ///< also the resolution to which accepted doubles are rounded
  std::uint32_t boundaryCoercion = 0;
};

/// The multiples of `interval`, counted from zero, from `minimum` to `maximum`.
template <class T>
struct tIntervalRangeFlyweight {
  T minimum{};
  T maximum{};
  T interval{};  ///< zero allows every value of the span
  std::uint32_t digits = 0;
  std::uint32_t coercionMode = 0;
  std::uint32_t boundaryCoercion = 0;
};

/// The `count` values at `values`, expected in ascending order; the range neither sorts nor checks them.
/// For names, E is a pointer to a zero-terminated UTF-16 text and the range is over
/// tCaseInsensitiveWString.
template <class E>
struct tDiscreteRangeFlyweight {
  const E* values = nullptr;
  std::uint32_t count = 0;
  std::uint32_t digits = 0;
  std::uint32_t coercionMode = 0;
  std::uint32_t boundaryCoercion = 0;
};

/// The record of names over texts that the caller may change; read as the record over constant texts.
template <>
struct tDiscreteRangeFlyweight<char16_t*> : tDiscreteRangeFlyweight<const char16_t*> {};

/// An empty range allows no value and reads nothing.
template <class E>
struct tEmptyRangeFlyweight {};

}  // namespace nQWMEL200
