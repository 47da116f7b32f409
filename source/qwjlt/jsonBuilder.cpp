#include <charconv>
#include <cstring>

#include "qwjlt/json.h"

namespace nQWJLT100 {

namespace {

bool isWhiteSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isOpening(char c) noexcept { return c == '{' || c == '['; }
bool isClosing(char c) noexcept { return c == '}' || c == ']'; }

/// The bytes strictly between the text's NUL and the sentinel.
std::size_t freeRoom(const char* nul) noexcept {
  const char* end = nul + 1;
  while (*end == 0) ++end;
  return static_cast<std::size_t>(end - nul - 1);
}

/// The escape of one byte, or null when the byte is copied as it is.
const char* shortEscape(unsigned char c) noexcept {
  switch (c) {
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    default:
      return nullptr;
  }
}

bool needsUnicodeEscape(unsigned char c) noexcept { return (c >= 0x01 && c <= 0x1F) || c == 0x7F; }

std::size_t keyLength(const char* key) noexcept { return key ? jsonEscapedLength(key) + 3 : 0; }

char* writeKey(char* at, const char* key) noexcept {
  if (!key) return at;
  *at++ = '"';
  at = jsonEscapeInto(at, key);
  *at++ = '"';
  *at++ = ':';
  return at;
}

/// Writes a key and a value of `valueLength` bytes produced by `writeValue`.
template <class Writer>
char* appendMember(char* position, const char* key, std::size_t valueLength, Writer writeValue) noexcept {
  if (!position) return nullptr;
  const std::size_t count = keyLength(key) + valueLength;
  char* at = jsonMakeRoom(position, count);
  if (!at) return nullptr;
  char* end = writeValue(writeKey(at, key));
  return end;
}

template <class Append>
char* appendGrowing(char* position, const tJSONGrowContext& grow, Append append) {
  if (!position) return nullptr;
  char* result = append(position);
  while (!result && grow.function) {
    position = grow.function(position, grow.context);
    if (!position) return nullptr;
    result = append(position);
  }
  return result;
}

template <class Integer>
char* appendInteger(char* position, const char* key, Integer value) noexcept {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = static_cast<std::size_t>(end - digits);
  return appendMember(position, key, length, [&](char* at) {
    std::memcpy(at, digits, length);
    return at + length;
  });
}

}  // namespace

char* jsonCopyText(char* buffer, std::size_t size, const char* text) noexcept {
  const std::size_t length = std::strlen(text ? text : buffer);
  if (size < length + 2) return nullptr;
  if (text) std::memmove(buffer, text, length);
  std::memset(buffer + length, 0, size - length - 1);
  buffer[size - 1] = kBufferSentinel;
  return length ? buffer + length - 1 : buffer;
}

bool jsonIsEmptyContainer(const char* position) noexcept {
  if (isClosing(*position)) {
    const char opening = *position == '}' ? '{' : '[';
    const char* at = position - 1;
    while (isWhiteSpace(*at)) --at;
    return *at == opening;
  }
  if (isOpening(*position)) {
    const char closing = *position == '{' ? '}' : ']';
    const char* at = position + 1;
    while (isWhiteSpace(*at)) ++at;
    return *at == closing;
  }
  return false;
}

char* jsonMakeRoom(char* position, std::size_t count) noexcept {
  const bool prepending = isOpening(*position);
  char* insertion = prepending ? position + 1 : position;
  const bool comma = *insertion != 0 && !jsonIsEmptyContainer(position);
  const std::size_t needed = count + (comma ? 1 : 0);
  char* nul = insertion + std::strlen(insertion);
  if (freeRoom(nul) < needed) return nullptr;
  std::memmove(insertion + needed, insertion, static_cast<std::size_t>(nul - insertion) + 1);
  if (!comma) return insertion;
  if (prepending) {
    insertion[count] = ',';
    return insertion;
  }
  *insertion = ',';
  return insertion + 1;
}

std::size_t jsonEscapedLength(const char* text) noexcept {
  std::size_t length = 0;
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at; ++at) {
    if (const char* escape = shortEscape(*at))
      length += std::strlen(escape);
    else
      length += needsUnicodeEscape(*at) ? 6 : 1;
  }
  return length;
}

char* jsonEscapeInto(char* destination, const char* text) noexcept {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at; ++at) {
    if (const char* escape = shortEscape(*at)) {
      while (*escape) *destination++ = *escape++;
    } else if (needsUnicodeEscape(*at)) {
      const char unicode[] = {'\\', 'u', '0', '0', kHex[*at >> 4], kHex[*at & 15]};
      std::memcpy(destination, unicode, sizeof unicode);
      destination += sizeof unicode;
    } else {
      *destination++ = static_cast<char>(*at);
    }
  }
  return destination;
}

char* jsonAppendString(char* position, const char* key, const char* value) noexcept {
  return appendMember(position, key, jsonEscapedLength(value) + 2, [&](char* at) {
    *at++ = '"';
    at = jsonEscapeInto(at, value);
    *at++ = '"';
    return at;
  });
}

char* jsonAppendInt(char* position, const char* key, std::int32_t value) noexcept {
  return appendInteger(position, key, value);
}

char* jsonAppendUInt(char* position, const char* key, std::uint32_t value) noexcept {
  return appendInteger(position, key, value);
}

char* jsonAppendRaw(char* position, const char* key, const char* json) noexcept {
  const std::size_t length = std::strlen(json);
  return appendMember(position, key, length, [&](char* at) {
    std::memcpy(at, json, length);
    return at + length;
  });
}

char* jsonAppendObject(char* position, const char* key) noexcept {
  return jsonAppendRaw(position, key, "{}");
}
char* jsonAppendArray(char* position, const char* key) noexcept { return jsonAppendRaw(position, key, "[]"); }

char* jsonAppendStringGrowing(char* position, const char* key, const char* value,
                              const tJSONGrowContext& grow) {
  return appendGrowing(position, grow, [&](char* at) { return jsonAppendString(at, key, value); });
}

char* jsonAppendIntGrowing(char* position, const char* key, std::int32_t value,
                           const tJSONGrowContext& grow) {
  return appendGrowing(position, grow, [&](char* at) { return jsonAppendInt(at, key, value); });
}

char* jsonAppendUIntGrowing(char* position, const char* key, std::uint32_t value,
                            const tJSONGrowContext& grow) {
  return appendGrowing(position, grow, [&](char* at) { return jsonAppendUInt(at, key, value); });
}

char* jsonAppendRawGrowing(char* position, const char* key, const char* json, const tJSONGrowContext& grow) {
  return appendGrowing(position, grow, [&](char* at) { return jsonAppendRaw(at, key, json); });
}

char* jsonAppendObjectGrowing(char* position, const char* key, const tJSONGrowContext& grow) {
  char* behind = appendGrowing(position, grow, [&](char* at) { return jsonAppendObject(at, key); });
  return behind ? behind - 1 : nullptr;
}

char* jsonAppendArrayGrowing(char* position, const char* key, const tJSONGrowContext& grow) {
  char* behind = appendGrowing(position, grow, [&](char* at) { return jsonAppendArray(at, key); });
  return behind ? behind - 1 : nullptr;
}

}  // namespace nQWJLT100
