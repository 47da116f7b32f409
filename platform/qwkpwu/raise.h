#pragma once

/// Raising on a status from the runtime library, with the raising line.

#include <cstdint>
#include <source_location>

#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {

inline void raiseCode(nQWSDX100::tStatus2& status, std::int32_t code,
                      std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwkpwu", where.file_name(), where.line(), nullptr);
}

/// Merges a whole other status by the merge rule.
inline void mergeStatus(nQWSDX100::tStatus2& status, const nQWSDX100::tStatus2& other) {
  bool wins = other.code != 0 && (status.code == 0 || (status.code > 0 && other.code < 0));
  if (wins) status = other;
}

}  // namespace nQWHXT100
