#pragma once

/// The plain status record of the support layer and the utility functions, which report without
/// tStatus2. The record's owner sets `size` to the size that it provides; a record smaller than a full one
/// carries only the code.

#include <cstddef>
#include <cstdint>
#include <source_location>

#include "qwkvra/rows.h"

namespace nQWKVRF100 {
/// The component that every status raised by this library names.
inline constexpr const char* kComponentName = "qwkvrfu";
}  // namespace nQWKVRF100

namespace nQWKVRF100::nQWAOSK000 {

struct tStatusRecord {
  static constexpr std::uint32_t kFullSize = 208;
  static constexpr std::size_t kComponentSize = 10;  ///< 9 characters and the terminator
  static constexpr std::size_t kFileSize = 101;      ///< 100 characters and the terminator
  static constexpr std::size_t kExtensionCount = 10;

  std::uint32_t size = kFullSize;
  std::int32_t code = 0;
  char component[kComponentSize] = {};
  char file[kFileSize] = {};
  std::uint32_t line = 0;
  /// A zero-ended list of words that this library only clears and copies.
  std::uintptr_t extension[kExtensionCount] = {};

  bool isFull() const { return size >= kFullSize; }
  bool isFatal() const { return code < 0; }
};

static_assert(sizeof(tStatusRecord) == tStatusRecord::kFullSize);

/// Takes the code by the merge rule; a full record also takes the component (its first 9 characters),
/// the file (a name longer than 100 characters keeps its first and last 49 around "..") and the line.
/// Returns whether the record took the code.
bool setStatus(tStatusRecord& record, std::int32_t code, const char* component, const char* file,
               std::uint32_t line);
/// Sets `destination` from `source` by the same rule; full records also copy the extension words.
bool copyStatus(tStatusRecord& destination, const tStatusRecord& source);

/// Raises `code` on the record with the component "qwkvrfu" and the raising line.
void raise(tStatusRecord& record, tStatusCode code,
           std::source_location where = std::source_location::current());

/// Writes `value` in decimal and a terminator into `buffer`, which holds 21 bytes at least; returns the
/// position of the terminator. The base is ignored.
char* formatDecimal(char* buffer, std::uint64_t value, std::uint32_t base = 10);

}  // namespace nQWKVRF100::nQWAOSK000
