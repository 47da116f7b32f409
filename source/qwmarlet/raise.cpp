#include "qwmarlet/raise.h"

namespace nQWKVRF100 {

std::int32_t setStatusCode(tStatus2& status, std::int32_t code, const nQWSDX100::iStatus2Description* description,
                           const char* component, const char* file, std::uint32_t line) {
  if (!supersedes(code, status.code)) return 0;
  return status._allocateImplementationObject(code, component, file, line, description);
}

void clearStatus(tStatus2& status) noexcept { status.clear(); }

void raise(tStatus2& status, tStatusCode code, std::source_location where) {
  setStatusCode(status, code, nullptr, kComponentName, where.file_name(), where.line());
}

void raise(tStatus2& status, tStatusCode code, const nQWSDX100::iStatus2Description& description,
           std::source_location where) {
  setStatusCode(status, code, &description, kComponentName, where.file_name(), where.line());
}

void merge(tStatus2& status, const tStatus2& other) noexcept {
  if (supersedes(other.code, status.code)) status._assign(other);
}

}  // namespace nQWKVRF100
