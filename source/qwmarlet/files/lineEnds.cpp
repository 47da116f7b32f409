/*
 * Lets callers with a tStatus2 use the line-end rewriters, which report through a status record,
 * by converting the status on the way in and back out.
 */
#include "qwmarlet/files/lineEnds.h"

#include "qwmarlet/files/nFilesystem.h"

namespace nQWKVRF100::nQWMARLET_1_0::nString {

namespace {

// The rewriter is a template argument, so both directions share one conversion sequence. The
// incoming status must be copied first, because the rewriter checks it before it writes.
template <auto Rewrite>
void rewriteWithStatus(std::string_view input, std::string& output, nQWSDX100::tStatus2& status) {
  tStatusRecord record;
  convertStatus2ToStatusRecord(status, record);
  Rewrite(input, output, record);
  convertStatusRecordToStatus2(record, status);
}

}  // namespace

void toCrLfWithStatus(std::string_view input, std::string& output, nQWSDX100::tStatus2& status) {
  rewriteWithStatus<&toCrLf>(input, output, status);
}

void toLfWithStatus(std::string_view input, std::string& output, nQWSDX100::tStatus2& status) {
  rewriteWithStatus<&toLf>(input, output, status);
}

}  // namespace nQWKVRF100::nQWMARLET_1_0::nString
