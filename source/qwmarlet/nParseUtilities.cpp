#include "qwmarlet/nParseUtilities.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities {

namespace {

constexpr int kEngineeringStep = 3;
constexpr double kEngineeringFactor = 1000;

// Beyond this many decimals a double's fixed text has only zeros to add.
constexpr std::uint32_t kMostDecimals = 1100;

template <class Integer>
void appendInteger(std::string& text, Integer value) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, end);
}

void appendFixed(std::string& text, double value, std::uint32_t decimals) {
  if (decimals > kMostDecimals) decimals = kMostDecimals;
  // The mantissa is below 1000: at most four characters before the decimals.
  std::vector<char> digits(8 + decimals);
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                          std::chars_format::fixed, static_cast<int>(decimals));
  text.append(digits.data(), end);
}

}  // namespace

std::string formatUnsigned(std::uint32_t value) {
  std::string text;
  appendInteger(text, value);
  return text;
}

std::string formatDouble(double value, std::uint32_t decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  std::string text(1, value < 0 ? '-' : ' ');
  double mantissa = std::fabs(value);
  if (mantissa == 0) return text + "0.0";
  int exponent = 0;
  while (mantissa <= 1) {
    mantissa *= kEngineeringFactor;
    exponent -= kEngineeringStep;
  }
  while (mantissa >= kEngineeringFactor) {
    mantissa /= kEngineeringFactor;
    exponent += kEngineeringStep;
  }
  if (mantissa == std::trunc(mantissa)) decimals = 1;
  appendFixed(text, mantissa, decimals);
  if (exponent != 0) {
    text += 'e';
    appendInteger(text, exponent);
  }
  return text;
}

}  // namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities
