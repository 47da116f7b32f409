#include <charconv>
#include <cmath>
#include <cstring>

#include "qwjlt/json.h"

namespace nQWJLT100 {

namespace {

bool isWhiteSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

const char* skipWhiteSpace(const char* at) noexcept {
  while (isWhiteSpace(*at)) ++at;
  return at;
}

int hexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The value of \uXXXX at `at` (the backslash), or -1; `bad` is where the escape goes wrong.
long unicodeEscape(const char* at, const char* end, const char** bad) noexcept {
  if (end - at < 2 || at[0] != '\\' || at[1] != 'u') {
    *bad = at;
    return -1;
  }
  long value = 0;
  for (int index = 2; index < 6; ++index) {
    const int digit = at + index < end ? hexDigit(at[index]) : -1;
    if (digit < 0) {
      *bad = at + index;
      return -1;
    }
    value = value * 16 + digit;
  }
  return value;
}

bool isHighSurrogate(long unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(long unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// Checks one escape at `at` (a backslash) inside a string that ends before `end`; returns the byte behind
/// it, or null with `bad` set. A high surrogate must be followed by a low one; a low one alone is invalid.
const char* scanEscape(const char* at, const char* end, const char** bad) noexcept {
  const char kind = at + 1 < end ? at[1] : 0;
  if (kind != 0 && std::strchr("\"/\\bfnrt", kind)) return at + 2;
  if (kind != 'u') {
    *bad = at + 1;
    return nullptr;
  }
  const long unit = unicodeEscape(at, end, bad);
  if (unit < 0) return nullptr;
  if (isLowSurrogate(unit)) {
    *bad = at;
    return nullptr;
  }
  if (!isHighSurrogate(unit)) return at + 6;
  const long low = unicodeEscape(at + 6, end, bad);
  if (low < 0 || !isLowSurrogate(low)) {
    *bad = at + 6;
    return nullptr;
  }
  return at + 12;
}

/// One parse: a value's end, or null with either a failure or nothing (the parser declined).
struct tParse {
  tJSONParseResult* result;
  std::size_t depth;

  const char* fail(std::uint32_t error, const char* at) const noexcept {
    if (result) *result = {kJSONError, at, error, 0};
    return nullptr;
  }
  const char* succeed(std::uint32_t kind, const char* at, std::uint64_t length, const char* end,
                      std::uint8_t isReal = 0) const noexcept {
    if (result) *result = {kind, at, length, isReal};
    return end;
  }
  const char* decline() const noexcept {
    if (result) *result = {};
    return nullptr;
  }

  const char* string(const char* text) const noexcept;
  const char* number(const char* text) const noexcept;
  const char* container(const char* text, bool object) const noexcept;
  const char* literal(const char* text, const char* word, std::uint32_t kind,
                      const char* value) const noexcept;
  const char* value(const char* text) const noexcept;
};

const char* tParse::string(const char* text) const noexcept {
  if (*text != '"') return fail(kJSONExpectedString, text);
  const char* at = text + 1;
  for (;;) {
    const unsigned char c = static_cast<unsigned char>(*at);
    if (c < 0x20) return fail(kJSONExpectedString, at);
    if (c == '"') break;
    if (c != '\\') {
      ++at;
      continue;
    }
    // An escape is at most twelve bytes; the NUL ends it, and no hexadecimal digit is a quote.
    const char* end = at + strnlen(at, 12);
    const char* bad = nullptr;
    const char* next = scanEscape(at, end, &bad);
    if (!next) return fail(kJSONInvalidEscape, bad);
    at = next;
  }
  return succeed(kJSONString, text + 1, static_cast<std::uint64_t>(at - text - 1), at + 1);
}

const char* tParse::number(const char* text) const noexcept {
  const char* at = text;
  if (*at == '-')
    ++at;
  else if (!isDigit(*at))
    return decline();
  while (isDigit(*at)) ++at;
  std::uint8_t isReal = 0;
  if (*at == '.') {
    isReal = 1;
    ++at;
    while (isDigit(*at)) ++at;
  }
  if (*at == 'e' || *at == 'E') {
    ++at;
    if (*at != '+' && *at != '-' && !isDigit(*at)) return decline();
    isReal = 1;
    ++at;
    while (isDigit(*at)) ++at;
  }
  return succeed(kJSONNumber, text, static_cast<std::uint64_t>(at - text), at, isReal);
}

const char* tParse::container(const char* text, bool object) const noexcept {
  const char opening = object ? '{' : '[';
  const char closing = object ? '}' : ']';
  const std::uint32_t error = object ? kJSONExpectedObject : kJSONExpectedArray;
  if (*text != opening || depth >= kMaxNestingDepth) return fail(error, text);
  const tParse inner{result, depth + 1};
  const char* at = skipWhiteSpace(text + 1);
  if (*at == 0) return fail(error, at);
  if (*at != closing) {
    for (;;) {
      if (object) {
        at = inner.string(at);
        if (!at) return nullptr;
        at = skipWhiteSpace(at);
        if (*at != ':') return fail(kJSONExpectedColon, at);
        at = skipWhiteSpace(at + 1);
      }
      at = inner.value(at);
      if (!at) return nullptr;
      at = skipWhiteSpace(at);
      if (*at == ',') {
        at = skipWhiteSpace(at + 1);
        if (*at == closing) return fail(kJSONTrailingComma, at);
        continue;
      }
      if (*at == closing) break;
      return fail(*at == 0 ? error : kJSONExpectedSeparator, at);
    }
  }
  return succeed(object ? kJSONObject : kJSONArray, text, static_cast<std::uint64_t>(at + 1 - text), at + 1);
}

const char* tParse::literal(const char* text, const char* word, std::uint32_t kind,
                            const char* value) const noexcept {
  const std::size_t length = std::strlen(word);
  if (std::strncmp(text, word, length) != 0) return decline();
  return succeed(kind, value, 0, text + length);
}

const char* tParse::value(const char* text) const noexcept {
  // Only a container can start with a bracket; going straight there keeps the error of a text nested too
  // deeply from being taken for a missing string.
  if (*text == '{' || *text == '[') return container(text, *text == '{');
  tJSONParseResult attempt;
  tJSONParseResult failure;
  bool failed = false;
  const tParse trial{&attempt, depth};
  auto consider = [&](const char* end) {
    if (end) return true;
    if (attempt.kind == kJSONError && attempt.at && (!failed || attempt.at > failure.at)) {
      failure = attempt;
      failed = true;
    }
    return false;
  };
  const char* end = nullptr;
  if (consider(end = trial.string(text)) || consider(end = trial.number(text)) ||
      consider(end = trial.container(text, true)) || consider(end = trial.container(text, false)) ||
      consider(end = trial.literal(text, "true", kJSONBoolean, reinterpret_cast<const char*>(1))) ||
      consider(end = trial.literal(text, "false", kJSONBoolean, nullptr)) ||
      consider(end = trial.literal(text, "null", kJSONNull, nullptr))) {
    if (result) *result = attempt;
    return end;
  }
  if (result) *result = failure;
  return nullptr;
}

/// Yields the bytes of a raw string token one at a time, escapes resolved.
class tUnescaper {
 public:
  static constexpr int kEnd = -1;
  static constexpr int kInvalid = -2;

  tUnescaper(const char* token, std::size_t length) noexcept : _at(token), _end(token + length) {}

  /// The next byte, kEnd at the end of the token, or kInvalid.
  int jsonNextUnescapedByte() noexcept {
    if (_pending < _count) return _bytes[_pending++];
    if (_at == _end) return kEnd;
    if (*_at != '\\') return static_cast<unsigned char>(*_at++);
    const char* bad = nullptr;
    const char* next = scanEscape(_at, _end, &bad);
    if (!next) return kInvalid;
    const char kind = _at[1];
    const char* escape = _at;
    _at = next;
    switch (kind) {
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'u':
        break;
      default:
        return kind;
    }
    long codePoint = unicodeEscape(escape, _end, &bad);
    if (isHighSurrogate(codePoint))
      codePoint = (codePoint - 0xD800) * 1024 + (unicodeEscape(escape + 6, _end, &bad) - 0xDC00) + 0x10000;
    if (codePoint == 0) return kInvalid;
    encode(static_cast<std::uint32_t>(codePoint));
    return _bytes[_pending++];
  }

 private:
  void encode(std::uint32_t codePoint) noexcept {
    _pending = 0;
    if (codePoint < 0x80) {
      _bytes[0] = static_cast<unsigned char>(codePoint);
      _count = 1;
    } else if (codePoint < 0x800) {
      _bytes[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
      _bytes[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
      _count = 2;
    } else if (codePoint < 0x10000) {
      _bytes[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
      _bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
      _bytes[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
      _count = 3;
    } else {
      _bytes[0] = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
      _bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
      _bytes[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
      _bytes[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
      _count = 4;
    }
  }

  const char* _at;
  const char* _end;
  unsigned char _bytes[4] = {};
  int _count = 0;
  int _pending = 0;
};

/// Whether the token's bytes, escapes resolved, are exactly `key`.
bool tokenEquals(const char* token, std::size_t length, const char* key) noexcept {
  tUnescaper bytes(token, length);
  for (;; ++key) {
    const int byte = bytes.jsonNextUnescapedByte();
    if (byte == tUnescaper::kEnd) return *key == 0;
    if (byte == tUnescaper::kInvalid || *key == 0 || byte != static_cast<unsigned char>(*key)) return false;
  }
}

/// The token of a number as a narrow string; false when it is too long to be a number that fits.
bool copyToken(const tJSONParseResult& number, char (&copy)[64]) noexcept {
  if (number.kind != kJSONNumber || !number.at || number.length == 0 || number.length >= sizeof copy)
    return false;
  std::memcpy(copy, number.at, number.length);
  copy[number.length] = 0;
  return true;
}

/// The integer form of a number without fraction or exponent: an optional minus, then decimal digits, or
/// octal ones after a leading 0. Its magnitude, false when that exceeds 32 bits or there are no digits.
bool readMagnitude(const char* text, bool& negative, std::uint64_t& magnitude) noexcept {
  negative = *text == '-';
  if (negative) ++text;
  if (!isDigit(*text)) return false;
  const int base = *text == '0' ? 8 : 10;
  magnitude = 0;
  for (; isDigit(*text) && *text - '0' < base; ++text) {
    magnitude = magnitude * base + static_cast<std::uint64_t>(*text - '0');
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  return true;
}

bool readReal(const char* text, double& value) noexcept {
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
  if (error != std::errc()) return false;
  value = std::trunc(value);
  return std::isfinite(value);
}

}  // namespace

const char* jsonParseValue(const char* text, tJSONParseResult* result) noexcept {
  return tParse{result, 0}.value(text);
}
const char* jsonParseString(const char* text, tJSONParseResult* result) noexcept {
  return tParse{result, 0}.string(text);
}
const char* jsonParseNumber(const char* text, tJSONParseResult* result) noexcept {
  return tParse{result, 0}.number(text);
}
const char* jsonParseObject(const char* text, tJSONParseResult* result) noexcept {
  return tParse{result, 0}.container(text, true);
}
const char* jsonParseArray(const char* text, tJSONParseResult* result) noexcept {
  return tParse{result, 0}.container(text, false);
}
const char* jsonParseBoolean(const char* text, tJSONParseResult* result) noexcept {
  const tParse parse{result, 0};
  if (const char* end = parse.literal(text, "true", kJSONBoolean, reinterpret_cast<const char*>(1)))
    return end;
  return parse.literal(text, "false", kJSONBoolean, nullptr);
}
const char* jsonParseNull(const char* text, tJSONParseResult* result) noexcept {
  return tParse{result, 0}.literal(text, "null", kJSONNull, nullptr);
}

const char* jsonParseKey(const char* text, tJSONParseResult* result) noexcept {
  const tParse parse{result, 0};
  const char* at = parse.string(text);
  if (!at) return nullptr;
  at = skipWhiteSpace(at);
  if (*at != ':') return parse.fail(kJSONExpectedColon, at);
  return skipWhiteSpace(at + 1);
}

const char* jsonFindMember(const char* object, const char* key) noexcept {
  const char* at = skipWhiteSpace(object);
  if (*at != '{') return nullptr;
  at = skipWhiteSpace(at + 1);
  if (*at == '}') return nullptr;
  for (;;) {
    tJSONParseResult name;
    const char* value = jsonParseKey(at, &name);
    if (!value) return nullptr;
    if (tokenEquals(name.at, name.length, key)) return value;
    at = jsonParseValue(value, nullptr);
    if (!at) return nullptr;
    at = skipWhiteSpace(at);
    if (*at != ',') return nullptr;
    at = skipWhiteSpace(at + 1);
  }
}

char* jsonUnescapeString(const char* token, std::size_t length, char* destination) noexcept {
  tUnescaper bytes(token, length);
  for (;;) {
    const int byte = bytes.jsonNextUnescapedByte();
    if (byte == tUnescaper::kEnd) break;
    if (byte == tUnescaper::kInvalid) return nullptr;
    *destination++ = static_cast<char>(byte);
  }
  *destination = 0;
  return destination;
}

const char* jsonGetStringToken(const char* text, const char* fallback, std::size_t* length) noexcept {
  tJSONParseResult token;
  if (jsonParseString(skipWhiteSpace(text), &token)) {
    if (length) *length = token.length;
    return token.at;
  }
  if (length) *length = fallback ? std::strlen(fallback) : 0;
  return fallback;
}

std::int32_t jsonGetInt(const char* text) noexcept {
  tJSONParseResult number;
  std::int32_t value = 0;
  if (!jsonParseNumber(skipWhiteSpace(text), &number) || !parseLong(number, value)) return 0;
  return value;
}

bool parseLong(const tJSONParseResult& number, std::int32_t& value) noexcept {
  char copy[64];
  if (!copyToken(number, copy)) return false;
  if (number.isReal) {
    double real = 0;
    if (!readReal(copy, real) || real < -2147483648.0 || real > 2147483647.0) return false;
    value = static_cast<std::int32_t>(real);
    return true;
  }
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!readMagnitude(copy, negative, magnitude) || magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull))
    return false;
  value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                             : static_cast<std::int64_t>(magnitude));
  return true;
}

bool parseUnsignedLong(const tJSONParseResult& number, std::uint32_t& value) noexcept {
  char copy[64];
  if (!copyToken(number, copy)) return false;
  if (number.isReal) {
    // Truncated to 64 bits, of which the low 32 are kept.
    double real = 0;
    if (!readReal(copy, real) || real < -9223372036854775808.0 || real >= 18446744073709551616.0)
      return false;
    value = real < 0 ? static_cast<std::uint32_t>(static_cast<std::int64_t>(real))
                     : static_cast<std::uint32_t>(static_cast<std::uint64_t>(real));
    return true;
  }
  // A minus wraps the magnitude, as an unsigned conversion does.
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!readMagnitude(copy, negative, magnitude)) return false;
  value = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

const char* jsonFindEnd(const char* text) noexcept {
  if (*text != '{' && *text != '[') return nullptr;
  const char* end = jsonParseValue(text, nullptr);
  return end ? end - 1 : nullptr;
}

}  // namespace nQWJLT100
