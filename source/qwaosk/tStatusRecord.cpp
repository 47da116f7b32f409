#include "qwaosk/tStatusRecord.h"

#include <charconv>
#include <cstring>

#include "qwosku/types.h"

namespace nQWKVRF100::nQWAOSK000 {
namespace {

/// Copies at most `size - 1` characters and fills the rest of the field with zeros.
void copyField(char* field, std::size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text) std::strncpy(field, text, size - 1);
}

}  // namespace

bool setStatus(tStatusRecord& record, std::int32_t code, const char* component, const char* file,
               std::uint32_t line) {
  if (!nQWOSK100::supersedes(code, record.code)) return false;
  record.code = code;
  if (!record.isFull()) return true;
  copyField(record.component, tStatusRecord::kComponentSize, component);
  copyField(record.file, tStatusRecord::kFileSize, file);
  constexpr std::size_t kKept = 49;
  const std::size_t length = file ? std::strlen(file) : 0;
  if (length > tStatusRecord::kFileSize - 1) {
    std::memcpy(record.file + kKept, "..", 2);
    std::memcpy(record.file + kKept + 2, file + length - kKept, kKept);
  }
  record.line = line;
  record.extension[0] = 0;
  return true;
}

bool copyStatus(tStatusRecord& destination, const tStatusRecord& source) {
  const bool full = source.isFull();
  if (!setStatus(destination, source.code, full ? source.component : "", full ? source.file : "",
                 full ? source.line : 0))
    return false;
  if (full && destination.isFull()) {
    for (std::size_t each = 0; each < tStatusRecord::kExtensionCount; ++each) {
      destination.extension[each] = source.extension[each];
      if (!source.extension[each]) break;
    }
  }
  return true;
}

void raise(tStatusRecord& record, tStatusCode code, std::source_location where) {
  setStatus(record, code, kComponentName, where.file_name(), where.line());
}

char* formatDecimal(char* buffer, std::uint64_t value, std::uint32_t) {
  char* end = std::to_chars(buffer, buffer + 20, value).ptr;
  *end = '\0';
  return end;
}

}  // namespace nQWKVRF100::nQWAOSK000
