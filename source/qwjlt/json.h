#pragma once

/// A small JSON text library: a builder that writes members in place into a fixed buffer and grows it on
/// demand, and a reader that scans values without allocating.
///
/// Buffer layout: the text ends with a NUL byte; every byte after it is 0 except the buffer's last byte,
/// the sentinel 'J'. The builder finds the end of the buffer by the sentinel, so a buffer of S bytes holds
/// at most S - 2 characters. A position is where the next member goes: the closing bracket of a container
/// (appended last), its opening bracket (prepended first), or the text's NUL (the text is extended).
///
/// Nothing here locks, throws or depends on the locale.

#include <cstddef>
#include <cstdint>

namespace nQWJLT100 {

inline constexpr char kBufferSentinel = 'J';
/// Containers nested deeper than this fail to parse.
inline constexpr std::size_t kMaxNestingDepth = 256;

/// Called by the growing appends when the buffer is full: returns `position` in a grown buffer, or null.
struct tJSONGrowContext {
  char* (*function)(char* position, void* context) = nullptr;
  void* context = nullptr;
};

enum tJSONKind : std::uint32_t {
  kJSONError = 0,
  kJSONNull = 1,
  kJSONBoolean = 2,
  kJSONNumber = 3,
  kJSONString = 4,
  kJSONArray = 5,
  kJSONObject = 6,
};

/// Why a parse failed; `at` of the result says where.
enum tJSONParseError : std::uint32_t {
  kJSONExpectedString = 2,  ///< no opening quote, or the text ends or a control byte occurs inside
  kJSONExpectedObject = 3,  ///< no opening brace, the text ends inside, or the nesting is too deep
  kJSONExpectedArray = 4,   ///< no opening bracket, the text ends inside, or the nesting is too deep
  kJSONExpectedColon = 5,
  kJSONExpectedSeparator = 6,  ///< neither a comma nor the closing bracket after a member or element
  kJSONInvalidEscape = 7,
  kJSONTrailingComma = 8,
};

struct tJSONParseResult {
  std::uint32_t kind = kJSONError;
  /// Strings: the first byte after the quote; numbers: the first byte; containers: the opening bracket;
  /// booleans: 1 for true, 0 for false; errors: where the error is.
  const char* at = nullptr;
  /// Strings: the raw length between the quotes; numbers: the token's length; containers: the length up to
  /// and including the closing bracket; errors: the tJSONParseError.
  std::uint64_t length = 0;
  std::uint8_t isReal = 0;  ///< numbers: 1 with a fraction or an exponent

  bool boolean() const noexcept { return at != nullptr; }
  std::uint32_t error() const noexcept { return kind == kJSONError ? static_cast<std::uint32_t>(length) : 0; }
};

// Builder. Every operation returns a position; null means the buffer is full and nothing changed.

/// Copies `text` (or keeps the buffer's own text when null), zero-fills the rest and sets the sentinel.
/// Needs size >= length + 2. Returns the position of the text's last character.
char* jsonCopyText(char* buffer, std::size_t size, const char* text) noexcept;
/// Opens `count` bytes at the position, plus a comma when the container already has members; returns
/// where the caller writes its bytes.
char* jsonMakeRoom(char* position, std::size_t count) noexcept;
/// Whether the bracket at the position and its partner enclose nothing but white space.
bool jsonIsEmptyContainer(const char* position) noexcept;
std::size_t jsonEscapedLength(const char* text) noexcept;
/// Writes the escaped form of `text` and returns the end of what it wrote (no NUL is written).
char* jsonEscapeInto(char* destination, const char* text) noexcept;

/// Each writes "key":value (only the value when the key is null, as for array elements) and returns the
/// position just behind it.
char* jsonAppendString(char* position, const char* key, const char* value) noexcept;
char* jsonAppendInt(char* position, const char* key, std::int32_t value) noexcept;
char* jsonAppendUInt(char* position, const char* key, std::uint32_t value) noexcept;
char* jsonAppendObject(char* position, const char* key) noexcept;
char* jsonAppendArray(char* position, const char* key) noexcept;
/// Copies `json` unescaped as the value.
char* jsonAppendRaw(char* position, const char* key, const char* json) noexcept;

/// The same, growing through the context while the buffer is full. A null position gives null. The object
/// and array forms return the new container's closing bracket, so that what follows fills it; the caller
/// steps out by moving one character on.
char* jsonAppendStringGrowing(char* position, const char* key, const char* value,
                              const tJSONGrowContext& grow);
char* jsonAppendIntGrowing(char* position, const char* key, std::int32_t value, const tJSONGrowContext& grow);
char* jsonAppendUIntGrowing(char* position, const char* key, std::uint32_t value,
                            const tJSONGrowContext& grow);
char* jsonAppendObjectGrowing(char* position, const char* key, const tJSONGrowContext& grow);
char* jsonAppendArrayGrowing(char* position, const char* key, const tJSONGrowContext& grow);
char* jsonAppendRawGrowing(char* position, const char* key, const char* json, const tJSONGrowContext& grow);

// Reader. Texts are NUL-terminated; white space is space, tab, carriage return and line feed. Each parser
// returns the end of its value, or null with a kind-0 result; `result` may be null.

/// Tries string, number, object, array, boolean and null in this order; on failure reports the error that
/// lies furthest into the text. Does not skip leading white space.
const char* jsonParseValue(const char* text, tJSONParseResult* result) noexcept;
const char* jsonParseString(const char* text, tJSONParseResult* result) noexcept;
/// Declines (null, no error) what does not start like a number.
const char* jsonParseNumber(const char* text, tJSONParseResult* result) noexcept;
const char* jsonParseObject(const char* text, tJSONParseResult* result) noexcept;
const char* jsonParseArray(const char* text, tJSONParseResult* result) noexcept;
const char* jsonParseBoolean(const char* text, tJSONParseResult* result) noexcept;
const char* jsonParseNull(const char* text, tJSONParseResult* result) noexcept;
/// A key string, a colon and the white space around it; returns the position of the member's value.
const char* jsonParseKey(const char* text, tJSONParseResult* result) noexcept;

/// The value of the first top-level member whose key, escapes resolved, equals `key`; null otherwise.
const char* jsonFindMember(const char* object, const char* key) noexcept;
/// Resolves the escapes of a raw string token into `destination` (length + 1 bytes) and returns its NUL;
/// null for an invalid escape, a lone or misordered surrogate, or an escape that decodes to 0.
char* jsonUnescapeString(const char* token, std::size_t length, char* destination) noexcept;
/// The raw token of a string (after leading white space), or `fallback` and its length.
const char* jsonGetStringToken(const char* text, const char* fallback, std::size_t* length) noexcept;
/// The number that the text holds after leading white space, or 0.
std::int32_t jsonGetInt(const char* text) noexcept;
/// Convert a number's token; false when there is none or it does not fit.
bool parseLong(const tJSONParseResult& number, std::int32_t& value) noexcept;
bool parseUnsignedLong(const tJSONParseResult& number, std::uint32_t& value) noexcept;
/// The closing bracket of the object or array at the start of the text, after checking its whole syntax.
const char* jsonFindEnd(const char* text) noexcept;
inline char* jsonFindEnd(char* text) noexcept {
  return const_cast<char*>(jsonFindEnd(const_cast<const char*>(text)));
}

}  // namespace nQWJLT100
