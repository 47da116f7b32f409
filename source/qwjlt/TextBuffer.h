#pragma once

/// The narrow text buffer of the message translator and the support layer, with its UTF-8 helpers. Every
/// operation takes an error-text record last, does nothing when the record holds an error, reports a
/// failed allocation as -52000 in it and then leaves the buffer as it was.

#include <cstddef>
#include <cstdint>
#include <source_location>

#include "qwjlt/tErrorTextRecord.h"

namespace nQWKVRF100::qwxlator {

using nQWJLT100::tErrorTextRecord;

/// NUL-terminated text on the runtime heap, owned; `data` is null until the first reservation.
struct TextBuffer {
  char* data = nullptr;
  std::size_t capacity = 0;  ///< bytes for characters, not counting the NUL
  std::size_t length = 0;

  TextBuffer() = default;
  TextBuffer(TextBuffer&& other) noexcept;
  TextBuffer& operator=(TextBuffer&& other) noexcept;
  ~TextBuffer();

  /// The text, or "" before the first reservation.
  const char* c_str() const noexcept { return data ? data : ""; }
};

/// Raises -52000 with only the leading members of an error text.
void setMemoryFullError(tErrorTextRecord& record,
                        std::source_location where = std::source_location::current());
/// Allocates on the runtime heap (a size of 0 asks for one byte); null after setMemoryFullError.
void* allocateOrFail(std::size_t size, tErrorTextRecord& record,
                     std::source_location where = std::source_location::current());

/// Room for at least `count` characters: at least 127, growing by half.
bool reserveText(TextBuffer& text, std::size_t count, tErrorTextRecord& record);
bool assignText(TextBuffer& text, const char* characters, std::size_t count, tErrorTextRecord& record);
/// The source may lie inside the same buffer.
bool appendText(TextBuffer& text, const char* first, const char* last, tErrorTextRecord& record);
bool appendByte(TextBuffer& text, char byte, tErrorTextRecord& record);
void eraseText(TextBuffer& text, std::size_t first, std::size_t last, tErrorTextRecord& record);
void eraseTextCount(TextBuffer& text, std::size_t position, std::size_t count, tErrorTextRecord& record);
/// Index of the last character that is neither CR nor LF, -1 when there is none.
std::int64_t findLastNotLineBreak(const TextBuffer& text) noexcept;

/// One to four UTF-8 bytes.
bool appendCodePointAsUTF8(std::uint32_t codePoint, TextBuffer& text, tErrorTextRecord& record);
/// A high surrogate followed by a low one becomes one code point; a surrogate without its partner becomes
/// U+FFFD. Nothing past `last` is read.
bool appendUTF16AsUTF8(const char16_t* first, const char16_t* last, TextBuffer& text,
                       tErrorTextRecord& record);
/// Removes leading white space, and trailing white space, NUL bytes and backslashes.
void trimText(TextBuffer& text, tErrorTextRecord& record);

}  // namespace nQWKVRF100::qwxlator
