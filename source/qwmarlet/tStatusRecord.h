#pragma once

/// The conversions between the support layer's plain status record and tStatus2.

#include "qwaosk/tStatusRecord.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100 {

/// The code, component, file and line of `status` into `record` by the record's set rule; the
/// description stays behind. Returns what the set returned.
bool convertStatus2ToStatusRecord(const nQWSDX100::tStatus2& status, nQWAOSK000::tStatusRecord& record);
/// Merges the record into `status` without a description; a record smaller than a full one brings
/// empty texts and line 0. Returns the code that `status` then holds.
std::int32_t convertStatusRecordToStatus2(const nQWAOSK000::tStatusRecord& record,
                                          nQWSDX100::tStatus2& status);

}  // namespace nQWKVRF100
