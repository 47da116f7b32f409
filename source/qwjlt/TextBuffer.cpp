#include "qwjlt/TextBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "qwkvra/status/errorText.h"

namespace nQWKVRF100::qwxlator {

namespace {

constexpr std::size_t kSmallestReservation = 127;
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

bool isWhiteSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      capacity(std::exchange(other.capacity, 0)),
      length(std::exchange(other.length, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this != &other) {
    std::free(data);
    data = std::exchange(other.data, nullptr);
    capacity = std::exchange(other.capacity, 0);
    length = std::exchange(other.length, 0);
  }
  return *this;
}

TextBuffer::~TextBuffer() { std::free(data); }

void setMemoryFullError(tErrorTextRecord& record, std::source_location where) {
  nQWJLT100::jsonRaiseError(record, kErrorMemoryFull, nullptr, where);
}

void* allocateOrFail(std::size_t size, tErrorTextRecord& record, std::source_location where) {
  void* block = std::malloc(size ? size : 1);
  if (!block) setMemoryFullError(record, where);
  return block;
}

bool reserveText(TextBuffer& text, std::size_t count, tErrorTextRecord& record) {
  if (record.code < 0) return false;
  if (count <= text.capacity && text.capacity != 0) return true;
  std::size_t capacity = count > kSmallestReservation ? count : kSmallestReservation;
  if (text.capacity / 2 <= std::numeric_limits<std::size_t>::max() - text.capacity &&
      text.capacity + text.capacity / 2 > capacity)
    capacity = text.capacity + text.capacity / 2;
  if (capacity == std::numeric_limits<std::size_t>::max()) {
    setMemoryFullError(record);
    return false;
  }
  char* data = static_cast<char*>(allocateOrFail(capacity + 1, record));
  if (!data) return false;
  if (text.data) std::memcpy(data, text.data, text.length);
  data[text.length] = 0;
  std::free(text.data);
  text.data = data;
  text.capacity = capacity;
  return true;
}

bool assignText(TextBuffer& text, const char* characters, std::size_t count, tErrorTextRecord& record) {
  if (record.code < 0) return false;
  if (text.data && characters >= text.data && characters <= text.data + text.length) {
    // A part of the text itself.
    std::memmove(text.data, characters, count);
  } else {
    if (!reserveText(text, count, record)) return false;
    std::memcpy(text.data, characters, count);
  }
  text.length = count;
  text.data[count] = 0;
  return true;
}

bool appendText(TextBuffer& text, const char* first, const char* last, tErrorTextRecord& record) {
  if (record.code < 0) return false;
  const auto count = static_cast<std::size_t>(last - first);
  if (count > std::numeric_limits<std::size_t>::max() - 1 - text.length) {
    setMemoryFullError(record);
    return false;
  }
  // Reserving may move the buffer under a source that lies inside it.
  const bool inside = text.data && first >= text.data && first <= text.data + text.length;
  const std::size_t offset = inside ? static_cast<std::size_t>(first - text.data) : 0;
  if (!reserveText(text, text.length + count, record)) return false;
  std::memmove(text.data + text.length, inside ? text.data + offset : first, count);
  text.length += count;
  text.data[text.length] = 0;
  return true;
}

bool appendByte(TextBuffer& text, char byte, tErrorTextRecord& record) {
  return appendText(text, &byte, &byte + 1, record);
}

void eraseText(TextBuffer& text, std::size_t first, std::size_t last, tErrorTextRecord& record) {
  if (record.code < 0 || !text.data) return;
  if (last > text.length) last = text.length;
  if (first >= last) return;
  std::memmove(text.data + first, text.data + last, text.length - last + 1);
  text.length -= last - first;
}

void eraseTextCount(TextBuffer& text, std::size_t position, std::size_t count, tErrorTextRecord& record) {
  if (position >= text.length) return;
  eraseText(text, position, position + std::min(count, text.length - position), record);
}

std::int64_t findLastNotLineBreak(const TextBuffer& text) noexcept {
  for (std::size_t index = text.length; index > 0; --index)
    if (text.data[index - 1] != '\r' && text.data[index - 1] != '\n')
      return static_cast<std::int64_t>(index - 1);
  return -1;
}

bool appendCodePointAsUTF8(std::uint32_t codePoint, TextBuffer& text, tErrorTextRecord& record) {
  char bytes[4];
  std::size_t count = 0;
  if (codePoint < 0x80) {
    bytes[count++] = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    bytes[count++] = static_cast<char>(0xC0 | (codePoint >> 6));
    bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    bytes[count++] = static_cast<char>(0xE0 | (codePoint >> 12));
    bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    bytes[count++] = static_cast<char>(0xF0 | ((codePoint >> 18) & 0x07));
    bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return appendText(text, bytes, bytes + count, record);
}

bool appendUTF16AsUTF8(const char16_t* first, const char16_t* last, TextBuffer& text,
                       tErrorTextRecord& record) {
  if (record.code < 0) return false;
  // A failure cuts the text back to what it was.
  const std::size_t length = text.length;
  for (const char16_t* at = first; at != last; ++at) {
    std::uint32_t codePoint = *at;
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF && at + 1 != last && at[1] >= 0xDC00 && at[1] <= 0xDFFF) {
      codePoint = (codePoint - 0xD800) * 1024 + (at[1] - 0xDC00) + 0x10000;
      ++at;
    } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
      // A surrogate without its partner stands for no character.
      codePoint = kReplacementCharacter;
    }
    if (!appendCodePointAsUTF8(codePoint, text, record)) {
      if (text.data) text.data[text.length = length] = 0;
      return false;
    }
  }
  return true;
}

void trimText(TextBuffer& text, tErrorTextRecord& record) {
  if (record.code < 0 || !text.data) return;
  std::size_t end = text.length;
  while (end > 0 &&
         (isWhiteSpace(text.data[end - 1]) || text.data[end - 1] == 0 || text.data[end - 1] == '\\'))
    --end;
  std::size_t begin = 0;
  while (begin < end && isWhiteSpace(text.data[begin])) ++begin;
  std::memmove(text.data, text.data + begin, end - begin);
  text.length = end - begin;
  text.data[text.length] = 0;
}

}  // namespace nQWKVRF100::qwxlator
