#include "package/version.h"

#include <source_location>
#include <string>

#include "qwkvra/status/version.h"
#include "qwosku/types.h"
#include "qwsdxu/checks.h"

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
  if (!nQWSDX100::checksEnabled()) return;
  nQWSDX100::evalCheck(false, "CHECK(oskStatusIsNonfatal(status))");
  std::string wanted[] = {lower.toString(), upper.toString()};
  std::string installed[] = {kOldestCompatibleVersion.toString(), kCurrentVersion.toString()};
  std::source_location where = std::source_location::current();
  nQWSDX100::tTrace& trace = nQWSDX100::tTrace::getInstance().putPrefix(where.file_name(), where.line());
  if (component) {
    trace.putf(
        "version check failed with status = %d. Component '%s' desires the range %s - %s however the "
        "installed range is %s - %s",
        status, component, wanted[0].c_str(), wanted[1].c_str(), installed[0].c_str(), installed[1].c_str());
  } else {
    trace.putf(
        "version check failed with status = %d. The calling component desires the range %s - %s however "
        "the installed range is %s - %s",
        status, wanted[0].c_str(), wanted[1].c_str(), installed[0].c_str(), installed[1].c_str());
  }
  trace.endl();
}

}  // namespace nQWKVRF100
