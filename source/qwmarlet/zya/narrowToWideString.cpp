#include "qwmarlet/zya/narrowToWideString.h"

#include "qwmarlet/zya/nString.h"

void nQWDCL100::narrowToWideString(std::string_view narrow, std::u16string& wide,
                                   nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  nQWKVRF100::nQWMARLET_1_0::nString::toWide(
      narrow, wide, nQWKVRF100::nQWMARLET_1_0::nString::kLanguageSystemDefault, record);
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
}
