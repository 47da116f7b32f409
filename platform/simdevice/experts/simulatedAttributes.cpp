#include "simdevice/experts/simulatedAttributes.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <variant>

#include "qwkvra/status/general.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/ranges/tContinuousRange.h"

namespace nQWSIMDEV100 {

using nQWMEL200::iAttribute;
using nQWMEL200::tAttributeObservable;
using nQWMEL200::tContinuousRangeFlyweight;

namespace {

constexpr double kTimebaseHertz = 20'000'000.0;

/// A number attribute whose value the device may replace by what it really runs with.
template <class T>
class tDeviceAttribute final : public tAttributeObservable<T> {
 public:
  using tAttributeObservable<T>::tAttributeObservable;
  void takeDeviceValue(const T& value) { this->_coerced = value; }
};

}  // namespace

double actualSampleRate(double requested) {
  if (!(requested > 0)) return requested;
  const double divisor = std::max(1.0, std::round(kTimebaseHertz / requested));
  return kTimebaseHertz / divisor;
}

struct tAttributeStore::tEntry {
  const tAttributeRow* row = nullptr;
  std::unique_ptr<iAttribute> attribute;
  std::variant<std::monostate, tContinuousRangeFlyweight<std::int32_t>,
               tContinuousRangeFlyweight<std::uint32_t>, tContinuousRangeFlyweight<std::uint64_t>,
               tContinuousRangeFlyweight<double>>
      range;
};

namespace {

template <class T>
iAttribute* makeNumber(tAttributeStore& store, const tAttributeRow& row, tContinuousRangeFlyweight<T>& range,
                       nQWMEL200::iTaskFacade* owner, tStatus2& status) {
  range.minimum = static_cast<T>(row.minimum);
  range.maximum = static_cast<T>(row.maximum);
  auto* attribute = nQWMEL200::createAttribute<tDeviceAttribute<T>>(row.id, owner,
                                                                    static_cast<T>(row.defaultValue), status);
  if (!attribute) return nullptr;
  tStatus2 unused;
  attribute->setRange(nQWMEL200::tContinuousRange<T>::getInstancePtr(unused), &range);
  attribute->setObserver(&store);
  if (row.live) {
    attribute->setCommittalStrategy(&store);
    attribute->setRetrievalStrategy(&store);
  }
  return attribute;
}

/// A text or list attribute: observable, without a span.
template <class T, class S = nQWMEL200::tAttributeSerializationStrategy>
iAttribute* makeObservable(tAttributeStore& store, const tAttributeRow& row, const T& initial,
                           nQWMEL200::iTaskFacade* owner, tStatus2& status) {
  auto* attribute = nQWMEL200::createAttribute<tAttributeObservable<T, S>>(row.id, owner, initial, status);
  if (attribute) attribute->setObserver(&store);
  return attribute;
}

constexpr double kU32Maximum = 4294967295.0;

// clang-format off
/// The device's triggers: none, analog edge, analog window and digital edge (the kinds from 10099 to
/// 10230); edges, slopes, conditions and polarities are 0 or 1; analog levels lie in the input range.
constexpr tAttributeRow kTimingAndTriggerRows[] = {
    {kAttrChangeDetectRisingLines,           tValueKind::kTextVector},
    {kAttrChangeDetectFallingLines,          tValueKind::kTextVector},
    {kAttrBurstHandshakingSetting4966,       tValueKind::kI32, kBurstHandshakingSetting10152, kBurstHandshakingSetting10152, kBurstHandshakingSetting10152},
    {kAttrBurstHandshakingLevel,             tValueKind::kI32, 0, 0, 1},
    {kAttrSampleClockExportTerminals,        tValueKind::kTextVector},
    {kAttrSampleClockExportPolarity,         tValueKind::kI32, 0, 0, 1},
    {kAttrBurstHandshakingPolarity,          tValueKind::kI32, 0, 0, 1},

    {kAttrStartTriggerKind,                  tValueKind::kI32, kTriggerNone, kTriggerAnalogEdge, kTriggerNone},
    {kAttrDigitalEdgeStartTriggerSource,     tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalEdgeStartTriggerEdge,       tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeStartTriggerSource,      tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogEdgeStartTriggerSlope,       tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeStartTriggerLevel,       tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogMultiEdgeStartTriggerSources, tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogMultiEdgeStartTriggerSlopes, tValueKind::kI32Vector},
    {kAttrAnalogMultiEdgeStartTriggerLevels, tValueKind::kF64Vector},
    {kAttrAnalogWindowStartTriggerSource,    tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogWindowStartTriggerFirstLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowStartTriggerSecondLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowStartTriggerCondition, tValueKind::kI32, 0, 0, 1},
    {kAttrTimeStartTriggerTime,              tValueKind::kTime},
    {kAttrTimeStartTriggerTimescale,         tValueKind::kI32, 0, 0, 1},
    {kAttrDigitalPatternStartTriggerLines,   tValueKind::kTextVector},
    {kAttrDigitalPatternStartTriggerPattern, tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalPatternStartTriggerCondition, tValueKind::kI32, 0, 0, 1},

    {kAttrReferenceTriggerKind,              tValueKind::kI32, kTriggerNone, kTriggerAnalogEdge, kTriggerNone},
    {kAttrPretriggerSamples,                 tValueKind::kU32, 2, 2, kU32Maximum},
    {kAttrDigitalEdgeReferenceTriggerSource, tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalEdgeReferenceTriggerEdge,   tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeReferenceTriggerSource,  tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogEdgeReferenceTriggerSlope,   tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeReferenceTriggerLevel,   tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogMultiEdgeReferenceTriggerSources, tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogMultiEdgeReferenceTriggerSlopes, tValueKind::kI32Vector},
    {kAttrAnalogMultiEdgeReferenceTriggerLevels, tValueKind::kF64Vector},
    {kAttrAnalogWindowReferenceTriggerSource, tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogWindowReferenceTriggerFirstLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowReferenceTriggerSecondLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowReferenceTriggerCondition, tValueKind::kI32, 0, 0, 1},
    {kAttrDigitalPatternReferenceTriggerLines, tValueKind::kTextVector},
    {kAttrDigitalPatternReferenceTriggerPattern, tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalPatternReferenceTriggerCondition, tValueKind::kI32, 0, 0, 1},

    // The software trigger that the device answers; its code is the task's software event for it.
    {kAttrSoftwareTriggerCode6426,           tValueKind::kU32, 0, 0, kU32Maximum},
    // The signals that the device exports, beside its sample clock.
    {kAttrExportTerminals5767,               tValueKind::kTextVector},
    {kAttrExportTerminals5719,               tValueKind::kTextVector},
    {kAttrExportTerminals5701,               tValueKind::kTextVector},
    {kAttrExportTerminals5653,               tValueKind::kTextVector},
    {kAttrExportTerminals1424,               tValueKind::kTextVector},
    {kAttrExportTerminals1412,               tValueKind::kTextVector},
    {kAttrBufferSetting8970,                 tValueKind::kU64, 0, 0, kU32Maximum},
    {kAttrBufferSetting8971,                 tValueKind::kU64, 0, 0, kU32Maximum},
    // One read and one write condition, which the device never reports.
    {kAttrReadCondition8564,                 tValueKind::kU32, 0, 0, kU32Maximum},
    {kAttrReadConditionNames8565,            tValueKind::kTextVector},
    {kAttrWriteCondition10728,               tValueKind::kU32, 0, 0, kU32Maximum},
    {kAttrWriteConditionNames10729,          tValueKind::kTextVector},
};
// clang-format on

}  // namespace

std::span<const tAttributeRow> timingAndTriggerRows() { return kTimingAndTriggerRows; }

tAttributeStore::tAttributeStore(std::function<void(tAttributeID)> changed) : _changed(std::move(changed)) {}

tAttributeStore::~tAttributeStore() = default;

void tAttributeStore::create(std::span<const tAttributeRow> rows, nQWMEL200::iTaskFacade* owner,
                             tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _entries.reserve(_entries.size() + rows.size());
    for (const tAttributeRow& row : rows) {
      auto entry = std::make_unique<tEntry>();
      entry->row = &row;
      iAttribute* made = nullptr;
      switch (row.kind) {
        case tValueKind::kI32:
          made = makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<std::int32_t>>(),
                            owner, status);
          break;
        case tValueKind::kU32:
          made = makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<std::uint32_t>>(),
                            owner, status);
          break;
        case tValueKind::kU64:
          made = makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<std::uint64_t>>(),
                            owner, status);
          break;
        case tValueKind::kF64:
          made = makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<double>>(), owner,
                            status);
          break;
        case tValueKind::kText:
          made =
              makeObservable(*this, row, tCaseInsensitiveWString(row.text ? row.text : u""), owner, status);
          break;
        case tValueKind::kChannelName:
          made =
              makeObservable<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy>(
                  *this, row, tCaseInsensitiveWString(row.text ? row.text : u""), owner, status);
          break;
        case tValueKind::kI32Vector:
          made = makeObservable(*this, row, std::vector<std::int32_t>(), owner, status);
          break;
        case tValueKind::kF64Vector:
          made = makeObservable(*this, row, std::vector<double>(), owner, status);
          break;
        case tValueKind::kTextVector:
          made = makeObservable(*this, row, std::vector<tCaseInsensitiveWString>(), owner, status);
          break;
        case tValueKind::kTime:
          made = nQWMEL200::createAttribute<nQWMEL200::tAttribute<tSSTimeAbsolute>>(row.id, owner, status);
          break;
      }
      if (!made) return;
      entry->attribute.reset(made);
      _entries.push_back(std::move(entry));
    }
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

iAttribute* tAttributeStore::find(tAttributeID id) const {
  for (const auto& entry : _entries)
    if (entry->row->id == id) return entry->attribute.get();
  return nullptr;
}

bool tAttributeStore::isUserSet(tAttributeID id) const {
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttributeBase>(find(id));
  return attribute && attribute->getValueState() == nQWMEL200::kValueStateUserDesired;
}

void tAttributeStore::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) const {
  for (const auto& entry : _entries) entry->attribute->exportUserDesiredValue(writer, status);
}

void tAttributeStore::notify(const iAttribute&, iAttribute& attribute, tStatus2& status) {
  if (_changed) _changed(attribute.getID(status));
}

std::uint32_t tAttributeStore::commit(iAttribute&, tStatus2&) {
  // The device takes the value as it is set; `retrieve` shows what it runs with.
  return 0;
}

void tAttributeStore::retrieve(iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return;
  if (auto* rate = dynamic_cast<tDeviceAttribute<double>*>(&attribute))
    rate->takeDeviceValue(actualSampleRate(rate->getUserDesiredValue()));
}

}  // namespace nQWSIMDEV100
