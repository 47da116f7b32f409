#pragma once

// The report items of a status: their usages and values.

#include <cstdint>
#include <vector>

#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"

namespace nLogTest {

inline const nQWSDX100::tStatus2Description* descriptionOf(const nQWSDX100::tStatus2& status) {
  return dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
}

/// The usages of the status's report items, in order.
inline std::vector<std::int32_t> usagesOf(const nQWSDX100::tStatus2& status) {
  std::vector<std::int32_t> usages;
  if (const auto* description = descriptionOf(status))
    for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index)
      usages.push_back(description->getUsageTypeAtIndex(index));
  return usages;
}

/// The values of the report item at `index`, when they are of type `T`.
template <class T>
std::vector<T> itemValues(const nQWSDX100::tStatus2& status, std::uint32_t index) {
  const auto* description = descriptionOf(status);
  const auto* item = description
                         ? description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<T>>(index)
                         : nullptr;
  return item ? item->values : std::vector<T>{};
}

}  // namespace nLogTest
