#pragma once

/// Raising on the plain status record, as raise() does on a tStatus2.

#include <source_location>

#include "qwkvra/rows.h"
#include "qwmarlet/tStatusRecord.h"

namespace nQWKVRF100::nQWAOSK000 {

inline bool isFatal(const tStatusRecord& record) { return record.code < 0; }

/// Raises `code` by the merge rule with the component "qwkvrfu" and the raising file and line.
void raise(tStatusRecord& record, tStatusCode code,
           std::source_location where = std::source_location::current());

}  // namespace nQWKVRF100::nQWAOSK000
