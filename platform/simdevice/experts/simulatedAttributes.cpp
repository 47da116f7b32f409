#include "simdevice/experts/simulatedAttributes.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <variant>

#include "qwkvra/status/general.h"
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
  void takeDefault(const T& value) { this->_default = value; }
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

}  // namespace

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
        case tValueKind::kText: {
          auto* text = nQWMEL200::createAttribute<tAttributeObservable<nQWMEL200::tCaseInsensitiveWString>>(
              row.id, owner, nQWMEL200::tCaseInsensitiveWString(row.text ? row.text : u""), status);
          if (text) text->setObserver(this);
          made = text;
          break;
        }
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

void tAttributeStore::setDeviceDefault(tAttributeID id, std::uint64_t value, tStatus2& status) {
  auto* size = dynamic_cast<tDeviceAttribute<std::uint64_t>*>(find(id));
  if (!size || status.isFatal() || size->getDefaultValue() == value) return;
  if (size->getValueState() == nQWMEL200::kValueStateDefault)
    size->setDefaultValue(value, status);
  else
    size->takeDefault(value);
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
