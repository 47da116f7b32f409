#pragma once

/// Number texts of the utility library. They ignore the locale.

#include <cstdint>
#include <string>

namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities {

/// The decimal digits of the value, no sign, no leading zeros.
std::string formatUnsigned(std::uint32_t value);

/// "NaN", "Inf", "-Inf", or a sign character (a space unless the value is below zero) and the magnitude in
/// engineering notation: a mantissa from 1 to below 1000 with `decimals` decimals (1 when it is whole),
/// then "e" and the exponent when that is not 0. Zero is " 0.0".
std::string formatDouble(double value, std::uint32_t decimals);

}  // namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities
