#pragma once

/// Reporting helpers of the grammar: items for a status that already holds its code, and raises into
/// the plain status record.

#include <initializer_list>
#include <source_location>

#include "qwkvra/rows.h"
#include "qwmarlet/tStatusRecord.h"

#include "qwmarlet/reportValue.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities {

/// The description is built on a status of its own; when that fails, `status` keeps its code alone.
void describeStatus(nQWSDX100::tStatus2& status, std::initializer_list<tReportItem> items);

/// Records `code` in the record by its merge rule, with the component "qwkvrfu" and the raising line.
void recordError(nQWAOSK000::tStatusRecord& record, tStatusCode code,
                 std::source_location where = std::source_location::current());

}  // namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities
