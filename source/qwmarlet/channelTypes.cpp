#include "qwmarlet/channelTypes.h"

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"

namespace nQWKVRA100::nUtilities {

namespace {

struct tChannelTypeRow {
  std::uint32_t channelType;
  tAttributeID typeAttribute;
};

constexpr tChannelTypeRow kChannelTypes[] = {
    {10100, 0x0695}, {10102, 0x1108}, {10131, 0x18A0}, {10132, 0x18B5},
    {15985, 0x303D}, {10151, 0},      {10153, 0},
};

}  // namespace

tAttributeID getMeasurementTypeAttributeID(std::uint32_t channelType, nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  for (const tChannelTypeRow& row : kChannelTypes)
    if (row.channelType == channelType) return row.typeAttribute;
  nQWKVRF100::raise(status, kErrorValueOutOfRange,
                    {{kUsageAttribute,
                      nQWKVRF100::tEnumProperty{kAttrChannelType, static_cast<std::int32_t>(channelType)}}});
  return 0;
}

}  // namespace nQWKVRA100::nUtilities
