#pragma once

/// The error-text record: how procedural code (folder, registry and loading functions, the message
/// translator) reports a failure: a status code and a JSON text that names it. Every operation that takes
/// a record does nothing when it already holds an error, and raises by the merge rule.
///
/// The record crosses library boundaries: its layout is an interface, and the buffer is always grown and
/// freed by its owner's `grow`.

#include <cstdint>
#include <optional>
#include <source_location>

#include "qwjlt/json.h"
#include "qwkvra/rows.h"

namespace nQWJLT100 {

struct tErrorTextRecord;

/// Makes the buffer at least `capacity` bytes, keeping the text; 0 frees it.
using tErrorTextGrow = bool (*)(tErrorTextRecord* record, std::uint32_t capacity);

/// The standard `grow` over the runtime heap: 512 bytes at least, then powers of two; an empty buffer
/// starts as "{}". Fails above 0x7FFFFFFF bytes or when memory runs out, leaving the record as it was.
bool jsonGrowBuffer(tErrorTextRecord* record, std::uint32_t capacity) noexcept;

struct tErrorTextRecord {
  std::int32_t code = 0;       ///< negative: error; positive: warning
  std::uint32_t capacity = 0;  ///< bytes of `text`, 0 without a buffer
  tErrorTextGrow grow = jsonGrowBuffer;
  char* text = nullptr;  ///< the JSON text, or null
};

/// A record that frees its buffer when it goes.
struct tOwnedErrorTextRecord : tErrorTextRecord {
  tOwnedErrorTextRecord() = default;
  tOwnedErrorTextRecord(const tOwnedErrorTextRecord&) = delete;
  tOwnedErrorTextRecord& operator=(const tOwnedErrorTextRecord&) = delete;
  ~tOwnedErrorTextRecord() {
    if (grow) grow(this, 0);
  }
};

/// Takes the code by the merge rule; the text then becomes "{}" when there is a buffer. Returns whether the
/// code was taken.
bool jsonSetErrorCode(tErrorTextRecord& record, std::int32_t code) noexcept;
/// Puts the text ("{}" for null) into the buffer, growing it as needed; returns the text's last
/// character, or null when it does not fit.
char* jsonSetText(tErrorTextRecord& record, const char* text) noexcept;
/// Takes the source's code by the merge rule and, when taken, its text.
bool jsonMergeErrorRecord(tErrorTextRecord& destination, const tErrorTextRecord& source) noexcept;
/// The grow function of a record's tJSONGrowContext (the context is the record): doubles the buffer and
/// returns the same offset in it; null when it cannot grow or the text is no longer a whole container.
char* jsonGrowAndRelocate(char* position, void* record) noexcept;
inline tJSONGrowContext jsonGrowContext(tErrorTextRecord& record) noexcept {
  return {jsonGrowAndRelocate, &record};
}

/// The error constant that a record's text names for `code`; null for codes that have none.
const char* jsonErrorConstant(tStatusCode code) noexcept;

/// Raises `code` into the record and writes the leading members of its text: "error_constant" (given,
/// or the one of the code), "file", "line" and "component". Returns the root's closing brace, where the
/// raiser appends its details with jsonGrowContext(record); null when the record kept what it held or
/// its text cannot grow (the code is then set without a text).
char* jsonRaiseError(tErrorTextRecord& record, tStatusCode code, const char* errorConstant = nullptr,
                     std::source_location where = std::source_location::current()) noexcept;

/// Appends "internal_error": {"api": `api`, "code": `code` when given, "string": `text` when not empty}, the
/// system's own account of a failure, and returns the position behind it (null when it does not fit).
char* jsonAppendInternalError(char* position, const char* api, std::optional<std::uint32_t> code,
                              const char* text, const tJSONGrowContext& grow);

}  // namespace nQWJLT100
