#pragma once

// Reading the report items of a status's description.

#include <cstdint>
#include <string>

#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"

namespace nTest {

/// The text of the first report item of `usage` in the status's description, or an empty text.
inline std::u16string reportedText(const nQWSDX100::tStatus2& status, std::int32_t usage) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  for (std::uint32_t index = 0; description && index < description->getNumberOfReportItems(); ++index) {
    if (description->getUsageTypeAtIndex(index) != usage) continue;
    using tText = nQWSDX100::tIntrinsicTypeReportable<std::u16string>;
    if (const auto* item = description->getReportableAtIndex<tText>(index); item && !item->values.empty())
      return item->values.front();
  }
  return {};
}

/// The attribute ID of the first report item of `usage` that names an attribute, or -1.
inline std::int32_t reportedAttribute(const nQWSDX100::tStatus2& status, std::int32_t usage) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  for (std::uint32_t index = 0; description && index < description->getNumberOfReportItems(); ++index)
    if (description->getUsageTypeAtIndex(index) == usage)
      if (const auto* id = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(index))
        return id->attributeID;
  return -1;
}

}  // namespace nTest
