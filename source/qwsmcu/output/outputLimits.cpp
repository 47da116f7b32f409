#include "qwsmcu/output/outputLimits.h"

#include <cmath>
#include <cstring>

#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWKVRF100::nQWSMCU100 {
namespace {

using nQWSDX100::tIntrinsicTypeReportable;
using nQWSDX100::tStatus2Description;

/// The single number of the description's first item of `usage`, if it has one.
const double* numberOf(const tStatus2Description& description, tUsage usage, std::uint32_t& index) {
  tStatus2 ignored;
  if (!description.findMatchingUsageType(usage, index, ignored)) return nullptr;
  const auto* item = description.getReportableAtIndex<tIntrinsicTypeReportable<double>>(index);
  return item && item->values.size() == 1 ? item->values.data() : nullptr;
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void nameRequestedValueOfRefusal(const std::uint8_t* values, std::uint32_t stride, const double* block,
                                 std::uint64_t n, tStatus2& status) {
  if (status.code != kErrorValueOutsideScaledLimits) return;
  auto* description =
      nQWOBK100::classCast<tStatus2Description>(static_cast<nQWOBK100::tObject*>(status.editDescription()));
  if (!description) return;
  // The stage below named the value that it was handed, which this stage made from its own.
  std::uint32_t requestedAt = 0, offendingAt = 0;
  const double* requested = numberOf(*description, kUsageRequestedValue, requestedAt);
  const double* refused = requested ? requested : numberOf(*description, kUsageOffendingValue, offendingAt);
  if (!refused) return;
  std::uint64_t j = 0;
  while (j < n && !same(block[j], *refused)) ++j;
  if (j == n) return;
  double given = 0;
  std::memcpy(&given, values + j * stride, sizeof given);
  // Failures to build leave the refusal as it was.
  tStatus2 building;
  const tIntrinsicTypeReportable<double> item(given, building);
  if (!requested) return description->addReportItem(kUsageRequestedValue, item, building);
  // A stage below named what it was given: that value came from this stage, which names its own.
  tStatus2Description renamed;
  for (std::uint32_t k = 0; k < description->getNumberOfReportItems(); ++k) {
    if (k == requestedAt)
      renamed.addReportItem(kUsageRequestedValue, item, building);
    else if (const auto* kept = description->getReportablePtrAtIndex(k))
      renamed.addReportItem(description->getUsageTypeAtIndex(k), *kept, building);
  }
  if (building.isNotFatal()) *description = renamed;
}

}  // namespace nQWKVRF100::nQWSMCU100
