#include "qwjlt/tErrorTextRecord.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "qwkvra/status/errorText.h"
#include "qwosku/types.h"

namespace nQWJLT100 {

namespace {

constexpr std::uint32_t kSmallestBuffer = 512;
constexpr std::uint32_t kLargestBuffer = 0x7FFFFFFF;
constexpr std::uint32_t kLargestText = 0x7FFFFFFD;
constexpr std::uint32_t kEmptyTextSize = 4;  // "{}", its NUL and the sentinel
constexpr const char* kComponent = "qwkvrfu";

bool growTo(tErrorTextRecord& record, std::uint32_t capacity) noexcept {
  return record.capacity >= capacity || (record.grow && record.grow(&record, capacity));
}

}  // namespace

bool jsonGrowBuffer(tErrorTextRecord* record, std::uint32_t capacity) noexcept {
  if (capacity == 0) {
    std::free(record->text);
    record->text = nullptr;
    record->capacity = 0;
    return true;
  }
  if (capacity <= record->capacity && record->text) return true;
  if (capacity > kLargestBuffer) return false;
  const std::uint32_t size = capacity <= kSmallestBuffer ? kSmallestBuffer : std::bit_ceil(capacity);
  char* buffer = static_cast<char*>(std::malloc(size));
  if (!buffer) return false;
  jsonCopyText(buffer, size, record->text ? record->text : "{}");
  std::free(record->text);
  record->text = buffer;
  record->capacity = size;
  return true;
}

bool jsonSetErrorCode(tErrorTextRecord& record, std::int32_t code) noexcept {
  if (!nQWOSK100::supersedes(code, record.code)) return false;
  record.code = code;
  if (record.text && growTo(record, kEmptyTextSize)) jsonCopyText(record.text, record.capacity, "{}");
  return true;
}

char* jsonSetText(tErrorTextRecord& record, const char* text) noexcept {
  if (!text) text = "{}";
  const std::size_t length = std::strlen(text);
  if (length > kLargestText) return nullptr;
  if (!growTo(record, static_cast<std::uint32_t>(length + 2)) || !record.text) return nullptr;
  return jsonCopyText(record.text, record.capacity, text);
}

bool jsonMergeErrorRecord(tErrorTextRecord& destination, const tErrorTextRecord& source) noexcept {
  if (!jsonSetErrorCode(destination, source.code)) return false;
  if (source.text) jsonSetText(destination, source.text);
  return true;
}

char* jsonGrowAndRelocate(char* position, void* context) noexcept {
  auto& record = *static_cast<tErrorTextRecord*>(context);
  if (!record.text || !position) return nullptr;
  if (static_cast<std::uint32_t>(2 * record.capacity - 4) > kLargestText) return nullptr;
  const std::uint32_t wanted = 2 * record.capacity - 2;
  // A buffer too small to double would make the growing appends retry for ever.
  if (wanted <= record.capacity) return nullptr;
  const std::ptrdiff_t offset = position - record.text;
  if (!record.grow || !record.grow(&record, wanted)) return nullptr;
  if (!jsonFindEnd(record.text)) return nullptr;
  return record.text + offset;
}

const char* jsonErrorConstant(tStatusCode code) noexcept {
  switch (code) {
    case kErrorMemoryFull:
      return "qwaoskerr_memoryFull";
    case kErrorInvalidParameter:
      return "qwaoskerr_invalidParameter";
    case kErrorResourceNotFound:
      return "qwaoskerr_resourceNotFound";
    case kErrorUnsupportedFormat:
      return "qwaoskerr_unsupportedFormat";
    default:
      return nullptr;
  }
}

char* jsonRaiseError(tErrorTextRecord& record, tStatusCode code, const char* errorConstant,
                     std::source_location where) noexcept {
  if (record.code < 0 || !jsonSetErrorCode(record, code)) return nullptr;
  if (!growTo(record, kEmptyTextSize) || !record.text) return nullptr;
  if (!errorConstant) errorConstant = jsonErrorConstant(code);
  const tJSONGrowContext grow = jsonGrowContext(record);
  char* position = jsonFindEnd(record.text);
  if (errorConstant) position = jsonAppendStringGrowing(position, "error_constant", errorConstant, grow);
  position = jsonAppendStringGrowing(position, "file", where.file_name(), grow);
  position = jsonAppendUIntGrowing(position, "line", where.line(), grow);
  return jsonAppendStringGrowing(position, "component", kComponent, grow);
}

char* jsonAppendInternalError(char* position, const char* api, std::optional<std::uint32_t> code,
                              const char* text, const tJSONGrowContext& grow) {
  char* inner = jsonAppendObjectGrowing(position, "internal_error", grow);
  inner = jsonAppendStringGrowing(inner, "api", api, grow);
  if (code) inner = jsonAppendUIntGrowing(inner, "code", *code, grow);
  if (text && *text) inner = jsonAppendStringGrowing(inner, "string", text, grow);
  return inner ? inner + 1 : nullptr;
}

}  // namespace nQWJLT100
