#pragma once

// Reading the report items of a calibration error.

#include <cstdint>
#include <vector>

#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"

namespace nTest {

/// The item of the usage as the reportable type; null when there is none.
template <class T>
const T* reportedItem(const nQWSDX100::tStatus2& status, std::int32_t usage) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  for (std::uint32_t index = 0; description && index < description->getNumberOfReportItems(); ++index)
    if (description->getUsageTypeAtIndex(index) == usage) return description->getReportableAtIndex<T>(index);
  return nullptr;
}

inline std::int32_t reportedAttribute(const nQWSDX100::tStatus2& status) {
  const auto* item = reportedItem<nQWSDX100::tPropertyIDReportable>(status, 43);
  return item ? item->attributeID : 0;
}

}  // namespace nTest
