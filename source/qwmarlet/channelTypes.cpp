/*
 * Answers which attribute holds a channel type's measurement or output type, and which holds its
 * custom scale's name, from one constant table. Both public functions use the same search, so they
 * accept the same types and raise the same error for the others.
 */
#include "qwmarlet/channelTypes.h"

#include "qwkvra/attributes/all.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"

inline namespace nQWKVRA100 {
namespace nUtilities {

namespace {

// An attribute of 0 means the type has none: a counter output has an output type but no scale
// name.
struct tChannelTypeRow {
  std::int32_t channelType;
  tAttributeID measurementType, customScaleName;
};

constexpr tChannelTypeRow kChannelTypes[] = {
    {kChannelTypeAnalogInput, kAttrMeasurementType1685, kAttrCustomScaleName6112},
    {kChannelTypeAnalogOutput, kAttrOutputType4360, kAttrCustomScaleName4488},
    {kChannelTypeCounterInput, kAttrMeasurementType6304, kAttrCustomScaleName6302},
    {kChannelTypeCounterOutput, kAttrOutputType6325, 0},
    {kChannelTypePulseInput, kAttrMeasurementType12349, kAttrCustomScaleName12348},
    {kChannelTypeDigitalInput, 0, 0},
    {kChannelTypeDigitalOutput, 0, 0},
};

// Null means a fatal status on entry or an unknown type. The callers turn it into 0, so only the
// status tells it from a known type without the attribute.
const tChannelTypeRow* findChannelType(std::uint32_t channelType, nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const auto type = static_cast<std::int32_t>(channelType);
  for (const tChannelTypeRow& row : kChannelTypes)
    if (row.channelType == type) return &row;
  nQWKVRF100::raise(status, kErrorValueOutOfRange,
                    {{kUsageAttribute, nQWKVRF100::tEnumProperty{kAttrChannelType, type}}});
  return nullptr;
}

}  // namespace

tAttributeID getMeasurementTypeAttributeID(std::uint32_t channelType, nQWSDX100::tStatus2& status) {
  const tChannelTypeRow* row = findChannelType(channelType, status);
  return row ? row->measurementType : 0;
}

tAttributeID getCustomScaleNameAttributeID(std::uint32_t channelType, nQWSDX100::tStatus2& status) {
  const tChannelTypeRow* row = findChannelType(channelType, status);
  return row ? row->customScaleName : 0;
}

}  // namespace nUtilities
}  // namespace nQWKVRA100
