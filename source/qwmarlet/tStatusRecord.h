#pragma once

/// The plain status record through which the support layer and the utility functions report.

#include <cstdint>
#include <source_location>

#include "qwkvra/rows.h"

namespace nQWKVRF100::nQWAOSK000 {

/// Fixed-size status: code, component, file and line. A size below kFullSize carries only the code.
struct tStatusRecord {
  static constexpr std::uint32_t kFullSize = 208;

  std::uint32_t size = kFullSize;
  std::int32_t code = 0;
  char component[10] = {};
  char file[101] = {};
  std::uint32_t line = 0;
  std::uintptr_t extension[10] = {};

  bool isFatal() const { return code < 0; }
};

/// Takes the code by the merge rule, with its texts when the record is full. True when it took it.
bool setStatus(tStatusRecord& record, std::int32_t code, const char* component, const char* file,
               std::uint32_t line);

/// Sets `destination` from `source` by the same rule, and copies the extension words of full records.
bool copyStatus(tStatusRecord& destination, const tStatusRecord& source);

/// Raises `code` on the record with the component "qwkvrfu" and the raising line.
void raise(tStatusRecord& record, tStatusCode code,
           std::source_location where = std::source_location::current());

}  // namespace nQWKVRF100::nQWAOSK000
