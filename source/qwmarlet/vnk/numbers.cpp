/*
 * Parses wide text into 32-bit integers, and builds wide texts in malloc memory with sizes checked
 * against overflow. parseInteger runs StringToInteger over a buffer, which classifies characters
 * by a facet of one process-wide locale, and then applies the sign. toWideVector sizes its block
 * through the three checked helpers before it allocates, and freeTaskMemory gives the block back.
 * Bad input and overflow are thrown as exceptions with an error code, exhausted memory as a
 * std::bad_alloc.
 */
#include "qwmarlet/vnk/numbers.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "qwkvra/status/numbers.h"

namespace {

constexpr std::uint32_t kLowestBase = 2;
constexpr std::uint32_t kHighestBase = 36;
constexpr std::uint32_t kDecimal = 10;
constexpr std::uint32_t kHexadecimal = 16;
/// A letter's digit value is its upper-case code less this, so that "A" is 10.
constexpr std::uint32_t kLetterDigitOffset = 55;
constexpr std::int32_t kUnspecifiedErrorCode = -1;

std::locale buildGlobalLocale() {
  try {
    return std::locale("");
  } catch (...) {
    return std::locale::classic();
  }
}

/// Task memory that cannot be had; the standard allocation failure with its own text.
class tTaskMemoryExhausted : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace

const char* qw::vnk::exception::Exception::what() const noexcept { return "unspecified exception"; }
std::int32_t qw::vnk::exception::Exception::errorCode() const noexcept { return kUnspecifiedErrorCode; }
const char* qw::vnk::exception::UnableToConvert::what() const noexcept { return "Unable to convert."; }
std::int32_t qw::vnk::exception::UnableToConvert::errorCode() const noexcept { return kErrorUnableToConvert; }
const char* qw::vnk::exception::OutOfRange::what() const noexcept { return "Out of range"; }
std::int32_t qw::vnk::exception::OutOfRange::errorCode() const noexcept { return kErrorNumberOutOfRange; }

std::locale qw::vnk::getGlobalLocale() {
  static const std::locale global = buildGlobalLocale();
  return global;
}

// The flag negative is only ever set to true, so the caller must start it as false. Empty or blank
// text gives 0, and so does text without a leading digit.
std::uint32_t qw::vnk::StringToInteger(const char16_t* text, std::size_t count, std::uint32_t base,
                                       bool& negative) {
  if (base < kLowestBase || base > kHighestBase) throw exception::UnableToConvert();
  // The standard library classifies characters only through wchar_t facets.
  std::locale locale = getGlobalLocale();
  // The facet lives as long as a locale that holds it, which the local copy ensures.
  const auto& classes = std::use_facet<std::ctype<wchar_t>>(locale);
  auto is = [&](std::ctype_base::mask mask, char16_t c) { return classes.is(mask, static_cast<wchar_t>(c)); };
  const char16_t* at = text;
  const char16_t* end = text + count;
  while (at != end && is(std::ctype_base::space, *at)) ++at;
  if (at == end) return 0;
  if (*at == u'-') negative = true;
  if (*at == u'-' || *at == u'+') ++at;
  // The prefix is skipped only with something after it; a bare "0x" reads the 0, stops at the x
  // and gives 0.
  if (base == kHexadecimal && end - at >= 3 && at[0] == u'0' && (at[1] == u'x' || at[1] == u'X')) at += 2;
  std::uint64_t value = 0;
  for (; at != end && is(std::ctype_base::alnum, *at); ++at) {
    std::uint32_t digit =
        is(std::ctype_base::digit, *at)
            ? static_cast<std::uint32_t>(*at - u'0')
            : static_cast<std::uint32_t>(classes.toupper(static_cast<wchar_t>(*at))) - kLetterDigitOffset;
    // In base 16 "f" gives 70 - 55 = 15 and counts, while "g" gives 16 and ends the number.
    if (digit >= base) break;
    value = value * base + digit;
    // Tested at each digit, so value is at most 0xFFFFFFFF before the next step and 64 bits cannot
    // overflow even in base 36.
    if (value > 0xFFFFFFFFu) throw exception::UnableToConvert();
  }
  return static_cast<std::uint32_t>(value);
}

std::int32_t qw::vnk::parseInteger(const tTaskMemoryWideBuffer& buffer, std::uint32_t base) {
  bool negative = false;
  std::uint32_t value =
      StringToInteger(buffer.begin, static_cast<std::size_t>(buffer.end - buffer.begin), base, negative);
  // In base 10 "-5" gives 0 - 5 = 0xFFFFFFFB, which is -5; in base 16 "-5" gives 5 and "FFFFFFFF"
  // gives -1.
  return negative && base == kDecimal ? static_cast<std::int32_t>(0u - value)
                                      : static_cast<std::int32_t>(value);
}

void qw::vnk::toWideVector(tTaskMemoryWideBuffer& buffer, const char16_t* text) {
  std::size_t length = text ? std::char_traits<char16_t>::length(text) : 0;
  // For "abc" this comes to 4 units and 8 bytes. The checks and the allocation precede the writes
  // to the buffer, so a throw leaves it as it was; a block that it already held is not freed here.
  std::uint32_t units = checkedAdd(checkedCast(length), 1);
  std::uint32_t bytes = checkedDouble(units);
  auto* memory = static_cast<char16_t*>(std::malloc(bytes));
  if (!memory) throw tTaskMemoryExhausted();
  if (length) std::memcpy(memory, text, length * sizeof(char16_t));
  memory[length] = u'\0';
  buffer.begin = memory;
  buffer.end = buffer.capacityEnd = memory + length;
}

void qw::vnk::freeTaskMemory(tTaskMemoryWideBuffer& buffer) noexcept {
  std::free(buffer.begin);
  // As free accepts null, a second call does nothing.
  buffer.begin = nullptr;
}

std::uint32_t qw::vnk::checkedAdd(std::uint32_t a, std::uint32_t b, std::source_location where) {
  // Compared by subtraction, as a + b would already have wrapped. The default of where is the
  // caller's position, so the exception names the line that asked for the sum.
  if (a > 0xFFFFFFFFu - b) throw exception::OutOfRange(where);
  return a + b;
}

std::uint32_t qw::vnk::checkedDouble(std::uint32_t value, std::source_location where) {
  if (value & 0x80000000u) throw exception::OutOfRange(where);
  return value * 2;
}

std::uint32_t qw::vnk::checkedCast(std::uint64_t value, std::source_location where) {
  if (value > 0xFFFFFFFFu) throw exception::OutOfRange(where);
  return static_cast<std::uint32_t>(value);
}
