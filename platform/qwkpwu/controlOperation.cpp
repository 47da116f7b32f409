#include "qwkpwu/controlOperation.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwosku/types.h"

namespace nQWHXT100 {

tEnvironmentID::tEnvironmentID(std::uint32_t kind, std::int32_t*) : _kind(kind) {}

tEnvironmentID::tEnvironmentID(std::uint32_t kind, const char* hostName, std::int32_t* status) : _kind(kind) {
  setHostname(hostName, status);
}

void tEnvironmentID::setHostname(const char* hostName, std::int32_t* status) {
  if (*status < 0) return;
  try {
    _hostName = hostName ? hostName : "";
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

}  // namespace nQWHXT100
