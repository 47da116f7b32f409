/*
 * Hands the code to setStatus with the component name and the caller's position.
 */
#include "qwmarlet/raiseRecord.h"

#include "qwmarlet/raise.h"

void nQWKVRF100::nQWAOSK000::raise(tStatusRecord& record, tStatusCode code, std::source_location where) {
  setStatus(record, code, kComponentName, where.file_name(), where.line());
}
