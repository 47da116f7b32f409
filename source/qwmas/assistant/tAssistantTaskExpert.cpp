#include "qwmas/assistant/tAssistantTaskExpert.h"

#include <limits>
#include <new>
#include <vector>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/channelTypes.h"
#include "qwmarlet/raise.h"
#include "qwmas/assistant/attributeKindTable.h"
#include "qwmel/attributes/createAttribute.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tAssistantTaskExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWMEL200::tAttributeObservable;

namespace {

/// The classes and defaults of the assistant's attributes: the largest values of 32-bit fields, zero or
/// empty.
enum class tKind : std::uint8_t {
  kSigned,
  kDouble,
  kText,
  kUnsignedZero,
  kUnsignedMaximum,
  kDoubleList,
  kObservableDouble,
  kObservableChannelName,
  kObservableSigned,
  kTextList,
  kScaleName,
  kUnsigned64,
  kTime,
};

constexpr tAttributeKindGroup<tKind> kGroups[] = {
    {kAssistantSignedAttributes, tKind::kSigned},
    {kAssistantDoubleAttributes, tKind::kDouble},
    {kAssistantTextAttributes, tKind::kText},
    {kAssistantUnsignedZeroAttributes, tKind::kUnsignedZero},
    {kAssistantUnsignedMaximumAttributes, tKind::kUnsignedMaximum},
    {kAssistantDoubleListAttributes, tKind::kDoubleList},
    {kAssistantObservableDoubleAttributes, tKind::kObservableDouble},
    {kAssistantObservableChannelNameAttributes, tKind::kObservableChannelName},
    {kAssistantObservableSignedAttributes, tKind::kObservableSigned},
    {kAssistantTextListAttributes, tKind::kTextList},
    {kAssistantScaleNameAttributes, tKind::kScaleName},
    {kAssistantUnsigned64Attributes, tKind::kUnsigned64},
    {kAssistantTimeAttributes, tKind::kTime},
};

constexpr tAttributeKindTable<tKind, countRanges<tKind>(kGroups)> kTable{kGroups};

constexpr std::int32_t kLargestSigned = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kLargestUnsigned = std::numeric_limits<std::uint32_t>::max();
constexpr double kLargestUnsignedAsDouble = 4294967295.0;

template <class A>
iAttribute* make(tAttributeID id, nQWMEL200::iTaskFacade* owner, const typename A::tValueType& value,
                 tStatus2& status) {
  return nQWMEL200::createAttribute<A>(id, owner, value, status);
}

using tChannelNameStrategy = nQWMEL200::tChannelNameAttributeSerializationStrategy;
using tScaleNameStrategy = nQWMEL200::tScaleNameAttributeSerializationStrategy;

}  // namespace

iAttribute* tAssistantTaskExpert::createAttribute(tAttributeID id, tStatus2& status) {
  const std::optional<tKind> kind = kTable.find(id);
  if (!kind || status.isFatal()) return nullptr;
  nQWMEL200::iTaskFacade* owner = getOwner();
  switch (*kind) {
    case tKind::kSigned:
      return make<tAttribute<std::int32_t>>(id, owner, kLargestSigned, status);
    case tKind::kDouble:
      return make<tAttribute<double>>(id, owner, kLargestUnsignedAsDouble, status);
    case tKind::kText:
      return make<tAttribute<tCaseInsensitiveWString>>(id, owner, {}, status);
    case tKind::kUnsignedZero:
      return make<tAttribute<std::uint32_t>>(id, owner, 0, status);
    case tKind::kUnsignedMaximum:
      return make<tAttribute<std::uint32_t>>(id, owner, kLargestUnsigned, status);
    case tKind::kDoubleList:
      return make<tAttribute<std::vector<double>>>(id, owner, {}, status);
    case tKind::kObservableDouble:
      return make<tAttributeObservable<double>>(id, owner, kLargestUnsignedAsDouble, status);
    case tKind::kObservableChannelName:
      return make<tAttributeObservable<tCaseInsensitiveWString, tChannelNameStrategy>>(id, owner, {}, status);
    case tKind::kObservableSigned:
      return make<tAttributeObservable<std::int32_t>>(id, owner, kLargestSigned, status);
    case tKind::kTextList:
      return make<tAttribute<std::vector<tCaseInsensitiveWString>>>(id, owner, {}, status);
    case tKind::kScaleName:
      return make<tAttribute<tCaseInsensitiveWString, tScaleNameStrategy>>(id, owner, {}, status);
    // The largest 32-bit value, also in a 64-bit field.
    case tKind::kUnsigned64:
      return make<tAttribute<std::uint64_t>>(id, owner, kLargestUnsigned, status);
    case tKind::kTime:
      return make<tAttribute<tSSTimeAbsolute>>(id, owner, tSSTimeAbsolute{}, status);
  }
  return nullptr;
}

void tAssistantTaskExpert::getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString&,
                                              nQWMEL200::tAttributeList& attributes, tStatus2& status) {
  if (status.isFatal()) return;
  iAttribute* attribute = nullptr;
  try {
    iAttribute*& entry = _multiDeviceAttributes[id];
    if (!entry) entry = createAttribute(id, status);
    attribute = entry;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  try {
    attributes.push_back(attribute);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tAssistantTaskExpert::getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes,
                                         tStatus2& status) {
  getNamedAttributes(id, tCaseInsensitiveWString(), attributes, status);
}

void tAssistantTaskExpert::getNamedAttributeOwnerNames(tAttributeID, const tCaseInsensitiveWString&,
                                                       nQWMEL200::tNameList&, tStatus2&) {}

void tAssistantTaskExpert::getAttributeOwnerNames(tAttributeID, nQWMEL200::tNameList&, tStatus2&) {}

void tAssistantTaskExpert::_exportChannelAttributes(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  auto exportOne = [&](tAttributeID id) {
    auto found = _channelAttributes.find(id);
    if (found == _channelAttributes.end() || !found->second || status.isFatal()) return;
    auto* base = nQWOBK100::classCast<nQWMEL200::tAttributeBase>(found->second);
    if (!base) return raise(status, kErrorWrongClass);
    base->exportUserDesiredValue(writer, status);
  };
  std::int32_t channelType = 0;
  if (auto found = _channelAttributes.find(kAttrChannelType); found != _channelAttributes.end()) {
    exportOne(kAttrChannelType);
    if (auto* type = nQWOBK100::classCast<tAttribute<std::int32_t>>(found->second)) {
      if (type->getRetrievalStrategy() && status.isNotFatal()) type->_invokeRetrievalStrategy(status);
      channelType = type->getCoercedValue();
    }
  }
  if (status.isFatal()) return;
  const tAttributeID measurement =
      nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(static_cast<std::uint32_t>(channelType), status);
  if (measurement != 0) exportOne(measurement);
  exportOne(kAttrPhysicalChannelObject8808);
  for (const auto& [id, attribute] : _channelAttributes) {
    if (status.isFatal()) return;
    if (id == kAttrChannelType || id == kAttrPhysicalChannelObject8808 ||
        (measurement != 0 && id == measurement))
      continue;
    exportOne(id);
  }
}

}  // namespace nQWMAS100
