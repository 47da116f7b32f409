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

/// Reads a count checked against the data, then calls `readOne` for each element until an element
/// fails or the data end. `minimumSize` is the fewest bytes an element takes. The end of the data shows
/// as 88800 even when the status already holds a warning; elements read whole are kept by `readOne`.
template <class ReadOne>
void readList(nQWOBK100::iDataReader& reader, nQWOBK100::tLongStatus& status, std::uint32_t minimumSize,
              ReadOne readOne) {
  if (status < 0) return;
  nQWOBK100::tLongStatus reading = 0;
  const std::uint32_t count = reader.readCount(minimumSize, reading);
  for (std::uint32_t each = 0; each < count && reading == 0; ++each) readOne(reading);
  nQWOSK100::mergeCode(status, reading);
}

}  // namespace nQWSDX100::nInternal
