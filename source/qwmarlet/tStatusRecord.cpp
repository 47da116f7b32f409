#include "qwmarlet/tStatusRecord.h"

#include <algorithm>
#include <cstring>

#include "qwosku/types.h"

namespace {

/// Copies `text` into a zero-filled field of N positions, of which the last stays zero.
template <std::size_t N>
void copyField(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text) std::strncpy(field, text, N - 1);
}

}  // namespace

bool nQWKVRF100::nQWAOSK000::setStatus(tStatusRecord& record, std::int32_t code, const char* component,
                                       const char* file, std::uint32_t line) {
  if (!nQWOSK100::supersedes(code, record.code)) return false;
  record.code = code;
  if (record.size < tStatusRecord::kFullSize) return true;
  copyField(record.component, component);
  copyField(record.file, file);
  if (file && std::strlen(file) > 100) {
    // Keep both ends of a long name: the first and the last 49 characters around "..".
    std::size_t length = std::strlen(file);
    std::memcpy(record.file, file, 49);
    std::memcpy(record.file + 49, "..", 2);
    std::memcpy(record.file + 51, file + length - 49, 49);
    record.file[100] = '\0';
  }
  record.line = line;
  record.extension[0] = 0;
  return true;
}

bool nQWKVRF100::nQWAOSK000::copyStatus(tStatusRecord& destination, const tStatusRecord& source) {
  bool full = source.size >= tStatusRecord::kFullSize;
  if (!setStatus(destination, source.code, full ? source.component : "", full ? source.file : "",
                 full ? source.line : 0))
    return false;
  if (full && destination.size >= tStatusRecord::kFullSize)
    for (std::size_t i = 0; i < 10; ++i)
      if ((destination.extension[i] = source.extension[i]) == 0) break;
  return true;
}

void nQWKVRF100::nQWAOSK000::raise(tStatusRecord& record, tStatusCode code, std::source_location where) {
  setStatus(record, code, "qwkvrfu", where.file_name(), where.line());
}
