#include "package/version.h"

#include "qwkvra/status/version.h"
#include "qwosku/types.h"

namespace nQWKVRF100 {
namespace {

std::int32_t verdict(const tSSVersion& upper, const tSSVersion& lower) {
  if (upper < lower) return kErrorVersionRangeEmpty;
  if (upper < kOldestCompatibleVersion) return kErrorVersionTooOld;
  if (lower > kCurrentVersion) return kErrorVersionTooNew;
  return 0;
}

}  // namespace

tSSVersion getCurrentVersion(std::int32_t&) { return kCurrentVersion; }
tSSVersion getOldestCompatibleVersion(std::int32_t&) { return kOldestCompatibleVersion; }

void compareVersion(const tSSVersion& upper, const tSSVersion& lower, std::int32_t& status,
                    const char* component) {
  if (status < 0) return;
  mergeCode(status, verdict(upper, lower));
  if (status >= 0) return;
  (void)component;
}

}  // namespace nQWKVRF100
