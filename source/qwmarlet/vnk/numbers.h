#pragma once

/// Wide text to integers through the character classes of the process-wide locale, checked unsigned
/// arithmetic, and a wide text in task memory. Failures are thrown; callers catch them at their edge.

#include <cstdint>
#include <exception>
#include <locale>
#include <source_location>

namespace qw::vnk {

namespace exception {

/// Records the source file and line of the check that threw it.
class Exception : public std::exception {
 public:
  explicit Exception(std::source_location where = std::source_location::current()) noexcept
      : _file(where.file_name()), _line(where.line()) {}
  ~Exception() override = default;
  const char* what() const noexcept override;
  virtual std::int32_t errorCode() const noexcept;

  const char* file() const noexcept { return _file; }
  std::uint32_t line() const noexcept { return _line; }

 private:
  const char* _file;
  std::uint32_t _line;
};

class UnableToConvert : public Exception {
 public:
  explicit UnableToConvert(std::source_location where = std::source_location::current()) noexcept
      : Exception(where) {}
  const char* what() const noexcept override;
  std::int32_t errorCode() const noexcept override;
};

class OutOfRange : public Exception {
 public:
  explicit OutOfRange(std::source_location where = std::source_location::current()) noexcept
      : Exception(where) {}
  const char* what() const noexcept override;
  std::int32_t errorCode() const noexcept override;
};

}  // namespace exception

/// A zero-terminated UTF-16 text in task memory: `end` and `capacityEnd` point at its terminator.
struct tTaskMemoryWideBuffer {
  char16_t* begin = nullptr;
  char16_t* end = nullptr;
  char16_t* capacityEnd = nullptr;
};

/// The locale of the user's default, over all categories, or "C" when it cannot be built. Built once.
std::locale getGlobalLocale();

/// The digits of `base` (2 to 36) after white space and a sign; stops at the first other character.
/// Throws UnableToConvert for a bad base or a value beyond 32 bits.
std::uint32_t StringToInteger(const char16_t* text, std::size_t count, std::uint32_t base, bool& negative);
/// Negated for a "-" in base 10 only.
std::int32_t parseInteger(const tTaskMemoryWideBuffer& buffer, std::uint32_t base);

/// Fills `buffer` with a copy of `text` (null is empty). Throws OutOfRange or std::bad_alloc.
void toWideVector(tTaskMemoryWideBuffer& buffer, const char16_t* text);
/// Releases the buffer's memory and clears its begin.
void freeTaskMemory(tTaskMemoryWideBuffer& buffer) noexcept;

/// These throw OutOfRange when the result does not fit in 32 bits.
std::uint32_t checkedAdd(std::uint32_t a, std::uint32_t b,
                         std::source_location where = std::source_location::current());
std::uint32_t checkedDouble(std::uint32_t value,
                            std::source_location where = std::source_location::current());
std::uint32_t checkedCast(std::uint64_t value, std::source_location where = std::source_location::current());

}  // namespace qw::vnk
