#pragma once

/// The one reader of counted lists from a data stream. The count in the data is only a claim: the list
/// grows as elements arrive, and reading stops at the first error or at the end of the data, so a short
/// stream that claims four billion elements costs no more memory than the bytes it really holds.

#include <cstdint>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwobku/streams.h"
#include "qwosku/types.h"

namespace nQWAVL100 {

/// True when a read under `code` must not go on: an error, or the end of the data.
constexpr bool endsReading(nQWOBK100::tLongStatus code) { return code < 0 || code == kWarningEndOfData; }

/// Reads an unsigned 32-bit count and then up to that many elements with `readOne(reader, element,
/// status)`, replacing what `list` held. Only elements read whole are kept. Each element is read under a
/// fresh code, and the reader is asked whether it has ended, so the end of the data is seen even when
/// `status` already holds a warning; what the reads
/// report is merged into `status`. Does nothing when `status` holds an error on entry.
template <class T, class ReadOne>
void readList(nQWOBK100::iDataReader& reader, std::vector<T>& list, ReadOne&& readOne,
              nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  nQWOBK100::tLongStatus code = 0;
  const std::uint32_t count = reader.readU32(code);
  mergeCode(status, code);
  list.clear();
  if (endsReading(code) || reader.hasEnded()) return;
  for (std::uint32_t index = 0; index < count; ++index) {
    T element{};
    code = 0;
    readOne(reader, element, code);
    mergeCode(status, code);
    if (endsReading(code) || reader.hasEnded()) return;
    list.push_back(std::move(element));
  }
}

}  // namespace nQWAVL100
