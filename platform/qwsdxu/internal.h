#pragma once

/// What the status library's own sources share: raising from inside the library and reading lists whose
/// length comes from the data.

#include <cstdint>
#include <source_location>

#include "qwkvra/status/general.h"
#include "qwobku/streams.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSDX100::nInternal {

inline void raise(tStatus2& status, std::int32_t code,
                  std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwkvrfu", where.file_name(), where.line(), nullptr);
}

/// Reads a count, then calls `readOne` for each element while the data lasts. `minimumSize` is the
/// fewest bytes an element takes; an element that cannot be there ends the list with 88800, whatever
/// warning the status already holds. Elements read whole are kept.
template <class ReadOne>
void readList(nQWOBK100::iDataReader& reader, nQWOBK100::tLongStatus& status, std::uint64_t minimumSize,
              ReadOne readOne) {
  if (status < 0) return;
  nQWOBK100::tLongStatus reading = 0;
  const std::uint32_t count = reader.readU32(reading);
  for (std::uint32_t each = 0; each < count && reading == 0; ++each) {
    if (reader.remaining() < minimumSize) {
      reading = kWarningEndOfData;
      break;
    }
    readOne(reading);
  }
  nQWOSK100::mergeCode(status, reading);
}

}  // namespace nQWSDX100::nInternal
