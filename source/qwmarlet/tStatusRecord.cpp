/*
 * Carries a status between tStatus2 and the plain record. Both ways hand the fields to a set
 * function instead of assigning them, so that function decides what the target ends up holding.
 */
#include "qwmarlet/tStatusRecord.h"

#include <cstring>

#include "qwmarlet/raise.h"

namespace nQWKVRF100 {

bool convertStatus2ToStatusRecord(const nQWSDX100::tStatus2& status, nQWAOSK000::tStatusRecord& record) {
  return nQWAOSK000::setStatus(record, status.code, status.getComponent(), status.getFile(),
                               status.getLine());
}

std::int32_t convertStatusRecordToStatus2(const nQWAOSK000::tStatusRecord& record,
                                          nQWSDX100::tStatus2& status) {
  const bool full = record.isFull();
  // The fields are terminated by the set rule, but a record filled elsewhere may not be.
  char component[nQWAOSK000::tStatusRecord::kComponentSize] = {};
  char file[nQWAOSK000::tStatusRecord::kFileSize] = {};
  if (full) {
    // One byte less than the array is copied, so the zero that the initialiser put last stays as
    // terminator.
    std::memcpy(component, record.component, sizeof component - 1);
    std::memcpy(file, record.file, sizeof file - 1);
  }
  setStatusCode(status, record.code, nullptr, component, file, full ? record.line : 0);
  return status.code;
}

}  // namespace nQWKVRF100
