/*
 * Keeps task-wide attribute copies in five maps, one per value type, and routes the attribute
 * queries of a multi-device task to them or to the root devices. initialize comes first: it stores
 * the facade that leads to the devices and fills the maps from the kShadowed table.
 * getTimingAttributes and the master timing queries try the maps through getAttribute, then fall
 * back to getTimingAttributeAt with a device index or a master index. Buffer and device queries
 * skip the maps. Number copies point into _numberLimits, so both must be cleared together.
 */
#include "qwmas/sync/multiDevice/tShadowedTimingAttributes.h"

#include <algorithm>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/triggerMasterAttributes.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/synchronization.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwmas/sync/controlOperations.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/tOBKReflectionAdapter.h"
#include "qwmel/ranges/tContinuousRange.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tShadowedTimingAttributes);

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iAttribute;

namespace {

using tStringList = std::vector<tCaseInsensitiveWString>;

// Selects the value type of a copy and with it the map that holds it. A new type needs its own
// map, a case in initialize, a branch in _copies, and a line in getAttribute, reset, hasCopies and
// saveState.
enum class tCopyType { kString, kStringList, kI32, kU32, kDouble };

/// The shadowed settings, in the order their copies are made.
struct tShadowedRow {
  tAttributeID id;
  tCopyType type;
};
// The type in a row must be that of the device's attribute. For the number types _addCopy checks
// this with a class cast, and a mismatch fails the whole initialisation with kErrorWrongClass. For
// texts and lists no cast is made, so a wrong row would go unnoticed here.
constexpr tShadowedRow kShadowed[] = {
    {kAttrSampleClockExportTerminals, tCopyType::kStringList},
    {kAttrExportTerminals6393, tCopyType::kStringList},
    {kAttrExportTerminals8764, tCopyType::kStringList},
    {kAttrExportTerminals8609, tCopyType::kStringList},
    {kAttrStartTriggerExportTerminals, tCopyType::kStringList},
    {kAttrReferenceTriggerExportTerminals, tCopyType::kStringList},
    {kAttrExportTerminals5719, tCopyType::kStringList},
    {kAttrExportTerminals8814, tCopyType::kStringList},
    {kAttrExportTerminals5767, tCopyType::kStringList},
    {kAttrSyncDuration6230, tCopyType::kDouble},
    {kAttrSyncDurationUnits6344, tCopyType::kI32},
    {kAttrStartTriggerTerminalInUse, tCopyType::kString},
    {kAttrReferenceTriggerTerminalInUse, tCopyType::kString},
    {kAttrTimingString12165, tCopyType::kString},
    {kAttrSignalEventObserver, tCopyType::kU32},
    {kAttrPretriggerSamples, tCopyType::kU32},
    {kAttrTimingSourceSignal, tCopyType::kI32},
    {kAttrTimingSetting8766, tCopyType::kDouble},
    {kAttrTimingSetting8767, tCopyType::kDouble},
};

// Returns null so that a caller can raise the error and leave in one return expression.
iAttribute* raiseMissing(tAttributeID id, tStatus2& status) {
  raise(status, kErrorAttributeNotSupported, {{kUsageAttribute, tPropertyID{id}}});
  return nullptr;
}

// Makes room for `count` more entries up front, so that the push_back calls that follow need no
// allocation and can stand outside a try block. Running out of memory becomes a status error here
// instead of an exception.
void reserveFor(tAttributeVector& attributes, std::size_t count, tStatus2& status) {
  try {
    attributes.reserve(attributes.size() + count);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

template <class T>
T* queryAs(nQWMEL200::iDeviceExpertAccessor& device, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<T>(device.queryInterface(T::staticGetClass(ignored), status));
}

}  // namespace

// Uses a status of its own because reset does nothing when handed a fatal one. The facade and the
// master indices are not owned and are left alone.
tShadowedTimingAttributes::~tShadowedTimingAttributes() {
  tStatus2 discarded;
  reset(discarded);
}

bool tShadowedTimingAttributes::isReferenceTriggerAttribute(tAttributeID id) {
  return inAttributeRanges(kReferenceTriggerMasterAttributes, id);
}

// Creates the copy of one ID in four steps: find the first timing expert that has the attribute,
// take its default if it is a number, create the copy for the task facade as owner, and give it
// the device's limits where there are any. Only then does the copy enter its map, so a failure on
// the way leaves no half-made entry.
template <class T>
void tShadowedTimingAttributes::_addCopy(tCopies<T>& copies, tAttributeID id, nQWMEL200::iTaskFacade* owner,
                                         const tTimingExpertVector& timingExperts, tStatus2& status) {
  if (status.isFatal()) return;
  iAttribute* source = nullptr;
  // The order of the experts matters: the first one that has the ID supplies both the default and
  // the limits, and later ones are not asked. With experts A, B and C where only B and C have it,
  // B decides.
  for (nQWMEL200::iTimingExpert* expert : timingExperts)
    if ((source = expert->getAttribute(id, status)) || status.isFatal()) break;
  // No device has it: the ID is not shadowed, and its queries reach the devices.
  if (!source || status.isFatal()) return;
  // Value-initialised, so texts and lists, which skip the branch below, start out empty.
  T initial{};
  if constexpr (std::is_arithmetic_v<T>) {
    auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(source);
    if (!typed) return raise(status, kErrorWrongClass);
    initial = typed->getDefaultValue();
  }
  std::unique_ptr<nQWMEL200::tAttribute<T>> copy(
      nQWMEL200::createAttribute<nQWMEL200::tAttribute<T>>(id, owner, initial, status));
  if (!copy) return;
  try {
    // The devices run with the task's value: the copy takes what the device takes, so that a value that no
    // device can run with is refused when it is set. The copy keeps the limits of its own.
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::uint32_t>) {
      // This cast repeats the one above, which has already returned on a mismatch, so the result
      // needs no null check. Signed integers are left out of this branch and keep the range that
      // createAttribute gave them.
      auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(source);
      tStatus2 unused;
      // Only the shared continuous range is recognised, by comparing its instance pointer. A
      // device attribute with another kind of range, or without range data, leaves the copy's
      // range as created.
      const nQWMEL200::iRange<T>* continuous = nQWMEL200::tContinuousRange<T>::getInstancePtr(unused);
      if (typed->getRange() == continuous && typed->getRangeData()) {
        using tLimits = nQWMEL200::tContinuousRangeFlyweight<T>;
        // The limits are copied into the map because the copy of the attribute holds only a
        // pointer to its range data. A std::map never moves its nodes, so that pointer stays valid
        // while limits of other IDs are added, and until reset clears the map. A container that
        // relocates its elements would leave it dangling.
        auto& kept = std::get<std::map<tAttributeID, tLimits>>(_numberLimits);
        const tLimits& limits = *static_cast<const tLimits*>(typed->getRangeData());
        copy->setRange(continuous, &kept.insert_or_assign(id, limits).first->second);
      }
    }
    // emplace keeps an entry that already exists under the ID, so the maps are expected to be
    // empty when initialize runs.
    copies.emplace(id, std::move(copy));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tShadowedTimingAttributes::initialize(iSyncStrategyTaskFacade* facade,
                                           const tMasterIndices* masterIndices,
                                           const tTimingExpertVector& timingExperts, tStatus2& status) {
  if (status.isFatal()) return;
  if (timingExperts.empty()) return raise(status, kErrorTaskHasNoDevice);
  // A task with one device has nothing to shadow: its strategy answers with the device's settings.
  if (timingExperts.size() == 1) return raise(status, kErrorUnsupported);
  // Stored before the copies are made, since every later device query goes through these two
  // pointers. Both objects must outlive their use here.
  _facade = facade;
  _masterIndices = masterIndices;
  nQWOBK100::tLongStatus ignored = 0;
  using tAdapter = nQWMUCK100::tOBKReflectionAdapter<nQWMEL200::iTaskFacade>;
  // The copies need an iTaskFacade as their owner, which the strategy's facade supplies through a
  // reflection adapter. A null facade ends in the same kErrorWrongClass as one without the
  // adapter.
  auto* adapter =
      facade
          ? nQWOBK100::classCast<tAdapter>(facade->queryInterface(tAdapter::staticGetClass(ignored), status))
          : nullptr;
  if (status.isFatal()) return;
  if (!adapter) return raise(status, kErrorWrongClass);
  nQWOBK100::tLongStatus casting = 0;
  nQWMEL200::iTaskFacade* owner = adapter->getAdaptedInterface(casting);
  if (!owner) return raise(status, kErrorMissingObject);
  // After a fatal error the remaining rows pass through quickly, because _addCopy returns at once
  // on a fatal status.
  for (const tShadowedRow& row : kShadowed) {
    switch (row.type) {
      case tCopyType::kString:
        _addCopy(_stringAttributes, row.id, owner, timingExperts, status);
        break;
      case tCopyType::kStringList:
        _addCopy(_stringListAttributes, row.id, owner, timingExperts, status);
        break;
      case tCopyType::kI32:
        _addCopy(_i32Attributes, row.id, owner, timingExperts, status);
        break;
      case tCopyType::kU32:
        _addCopy(_u32Attributes, row.id, owner, timingExperts, status);
        break;
      case tCopyType::kDouble:
        _addCopy(_doubleAttributes, row.id, owner, timingExperts, status);
        break;
    }
  }
  // Copies made before the failing row are removed again, so the object holds either the complete
  // set or none. The separate status is needed because reset ignores a call with a fatal one, and
  // it keeps the original error for the caller.
  if (status.isFatal()) {
    tStatus2 discarded;
    reset(discarded);
  }
}

// Leaves the facade and the master indices in place, so that queries can still reach the devices
// once the copies are gone.
void tShadowedTimingAttributes::reset(tStatus2& status) {
  if (status.isFatal()) return;
  _stringAttributes.clear();
  _stringListAttributes.clear();
  _i32Attributes.clear();
  _u32Attributes.clear();
  _doubleAttributes.clear();
  // The limits go after the copies whose ranges point to them; the other order would leave live
  // attributes with dangling range data for a moment.
  std::get<0>(_numberLimits).clear();
  std::get<1>(_numberLimits).clear();
}

bool tShadowedTimingAttributes::hasCopies() const {
  return !_stringAttributes.empty() || !_stringListAttributes.empty() || !_i32Attributes.empty() ||
         !_u32Attributes.empty() || !_doubleAttributes.empty();
}

void tShadowedTimingAttributes::saveState(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  // A generic lambda, because the five maps have different types. The sequence of the calls below
  // fixes the order of the records in the writer.
  const auto save = [&](const auto& copies) {
    for (const auto& [id, copy] : copies) copy->exportUserDesiredValue(writer, status);
  };
  save(_stringAttributes);
  save(_stringListAttributes);
  save(_i32Attributes);
  save(_u32Attributes);
  save(_doubleAttributes);
}

// Tries the maps one after another. An ID has one row in kShadowed and so sits in at most one map,
// which makes the order of the tries irrelevant. Null without an error means that the ID is not
// shadowed, and callers use it as the signal to ask the devices.
iAttribute* tShadowedTimingAttributes::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (iAttribute* copy = getCopy<tCaseInsensitiveWString>(id)) return copy;
  if (iAttribute* copy = getCopy<tStringList>(id)) return copy;
  if (iAttribute* copy = getCopy<std::int32_t>(id)) return copy;
  if (iAttribute* copy = getCopy<std::uint32_t>(id)) return copy;
  return getCopy<double>(id);
}

// The copies belong to the whole task, so no name can select one.
iAttribute* tShadowedTimingAttributes::getNamedAttribute(tAttributeID, const nQWMEL200::tNameList&,
                                                         tStatus2&) {
  return nullptr;
}

std::vector<nQWMEL200::iDeviceExpertAccessor*> tShadowedTimingAttributes::_rootDevices(
    tStatus2& status) const {
  std::vector<nQWMEL200::iDeviceExpertAccessor*> devices;
  if (_facade && status.isNotFatal()) _facade->getRootDeviceExpertAccessors(devices, status);
  return devices;
}

tTimingExpertVector tShadowedTimingAttributes::_timingExperts(tStatus2& status) const {
  tTimingExpertVector experts;
  if (_facade && status.isNotFatal()) _facade->getRootTimingExperts(experts, status);
  return experts;
}

std::uint32_t tShadowedTimingAttributes::_masterIndex(std::size_t which) const {
  return _masterIndices ? (*_masterIndices)[which] : kNoIndex;
}

// Looks up one device's timing attribute by its position among the root timing experts. Unlike
// getAttribute it does not return null quietly: an index past the end raises
// kErrorInvalidArgument, and an attribute that the device lacks raises
// kErrorAttributeNotSupported.
iAttribute* tShadowedTimingAttributes::getTimingAttributeAt(tAttributeID id,
                                                            const tCaseInsensitiveWString& qualifier,
                                                            std::uint32_t index, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const tTimingExpertVector experts = _timingExperts(status);
  if (status.isFatal()) return nullptr;
  // The master indices name no device until the strategy's first verification.
  if (index >= experts.size()) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  iAttribute* attribute = qualifier.empty() ? experts[index]->getAttribute(id, status)
                                            : experts[index]->getNamedAttribute(id, {qualifier}, status);
  return attribute || status.isFatal() ? attribute : raiseMissing(id, status);
}

iAttribute* tShadowedTimingAttributes::getBufferAttributeAt(tAttributeID id,
                                                            const tCaseInsensitiveWString& qualifier,
                                                            std::uint32_t index, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::vector<nQWMEL200::iDeviceExpertAccessor*> devices = _rootDevices(status);
  if (status.isFatal()) return nullptr;
  if (index >= devices.size()) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  return findBufferAttribute(*devices[index], id, qualifier, status);
}

iAttribute* tShadowedTimingAttributes::getBufferAttribute(tAttributeID, const tCaseInsensitiveWString&,
                                                          tStatus2& status) {
  if (status.isFatal() || !_facade) return nullptr;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
  // Each root device adds one device entry to the description, so the error lists them all.
  for (const nQWOBK100::tGUID& guid : _facade->getRootDeviceGUIDs())
    nQWKVRF100::tReportValue(guid.value).addTo(description, kUsageDevice, description.buildStatus());
  raise(status, kErrorTaskHasSeveralDevices, description);
  return nullptr;
}

void tShadowedTimingAttributes::getBufferAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                                    tAttributeVector& attributes, tStatus2& status) {
  if (status.isFatal()) return;
  attributes.clear();
  // The count is 0 when the devices could not be fetched, so the loop is skipped and the error
  // stays in the status.
  const std::size_t count = _rootDevices(status).size();
  reserveFor(attributes, count, status);
  for (std::uint32_t index = 0; index < count && status.isNotFatal(); ++index)
    if (iAttribute* attribute = getBufferAttributeAt(id, qualifier, index, status))
      attributes.push_back(attribute);
  // The result is all or nothing: one failing device discards the attributes already gathered from
  // the others.
  if (status.isFatal()) attributes.clear();
}

iAttribute* tShadowedTimingAttributes::getMasterBufferAttribute(tAttributeID id,
                                                                const tCaseInsensitiveWString& qualifier,
                                                                tStatus2& status) {
  return getBufferAttributeAt(id, qualifier, _masterIndex(0), status);
}

// Walks the root devices in order and appends what they answer; a null qualifier asks for the
// plain attribute, otherwise for the named one. Take three devices of which the second lacks the
// ID: with `required` the walk ends there with an error, without it the first and the third
// attribute are returned.
void tShadowedTimingAttributes::_deviceAttributes(tAttributeID id, const tCaseInsensitiveWString* qualifier,
                                                  bool required, tAttributeVector& attributes,
                                                  tStatus2& status) const {
  if (status.isFatal()) return;
  const std::vector<nQWMEL200::iDeviceExpertAccessor*> devices = _rootDevices(status);
  reserveFor(attributes, devices.size(), status);
  bool answered = false;
  for (nQWMEL200::iDeviceExpertAccessor* device : devices) {
    if (status.isFatal()) break;
    iAttribute* attribute =
        qualifier ? device->getNamedAttribute(id, {*qualifier}, status) : device->getAttribute(id, status);
    if (status.isFatal()) break;
    if (!attribute) {
      if (!required) continue;
      raiseMissing(id, status);
      break;
    }
    answered = true;
    attributes.push_back(attribute);
  }
  // In the lenient mode a single answer is enough, but none at all is an error. That includes a
  // task facade that reports no devices.
  if (!required && !answered && status.isNotFatal()) raiseMissing(id, status);
}

void tShadowedTimingAttributes::getNamedDeviceAttributes(tAttributeID id,
                                                         const tCaseInsensitiveWString& qualifier,
                                                         tAttributeVector& attributes, tStatus2& status) {
  _deviceAttributes(id, &qualifier, true, attributes, status);
  if (status.isFatal()) attributes.clear();
}

void tShadowedTimingAttributes::getDeviceAttributes(tAttributeID id, tAttributeVector& attributes,
                                                    tStatus2& status) {
  _deviceAttributes(id, nullptr, true, attributes, status);
  if (status.isFatal()) attributes.clear();
}

void tShadowedTimingAttributes::getAvailableDeviceAttributes(tAttributeID id, tAttributeVector& attributes,
                                                             tStatus2& status) {
  _deviceAttributes(id, nullptr, false, attributes, status);
}

void tShadowedTimingAttributes::getTimingAttributes(tAttributeID id, tAttributeVector& attributes,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  // The copy stands for all devices, so the result has one entry whatever their number. It is
  // appended without a reserve, hence the try block.
  if (iAttribute* copy = getAttribute(id, status)) {
    try {
      attributes.push_back(copy);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
    return;
  }
  const std::size_t count = _timingExperts(status).size();
  reserveFor(attributes, count, status);
  for (std::uint32_t index = 0; index < count && status.isNotFatal(); ++index)
    if (iAttribute* attribute = getTimingAttributeAt(id, {}, index, status)) attributes.push_back(attribute);
  if (status.isFatal()) attributes.clear();
}

void tShadowedTimingAttributes::getNamedTimingAttributes(tAttributeID id,
                                                         const tCaseInsensitiveWString& qualifier,
                                                         tAttributeVector& attributes, tStatus2& status) {
  if (status.isFatal()) return;
  // Every timing setting of such a task is the whole task's, shadowed or not.
  if (!qualifier.empty()) {
    attributes.clear();
    return raise(status, kErrorTimingSettingForOneDevice, {{kUsageAttribute, tPropertyID{id}}});
  }
  // With an empty qualifier the devices are asked directly, without a look at the copies.
  const std::size_t count = _timingExperts(status).size();
  reserveFor(attributes, count, status);
  for (std::uint32_t index = 0; index < count && status.isNotFatal(); ++index)
    if (iAttribute* attribute = getTimingAttributeAt(id, qualifier, index, status))
      attributes.push_back(attribute);
  if (status.isFatal()) attributes.clear();
}

iAttribute* tShadowedTimingAttributes::getClockMasterTimingAttribute(tAttributeID id, tStatus2& status) {
  if (iAttribute* copy = getAttribute(id, status)) return copy;
  return getTimingAttributeAt(id, {}, _masterIndex(0), status);
}

// For a shadowed ID the qualifier has no effect, as the copy is returned before it is used.
iAttribute* tShadowedTimingAttributes::getNamedClockMasterTimingAttribute(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tStatus2& status) {
  if (iAttribute* copy = getAttribute(id, status)) return copy;
  return getTimingAttributeAt(id, qualifier, _masterIndex(0), status);
}

iAttribute* tShadowedTimingAttributes::getTriggerMasterTimingAttribute(tAttributeID id, tStatus2& status) {
  return getNamedTriggerMasterTimingAttribute(id, {}, status);
}

iAttribute* tShadowedTimingAttributes::getNamedTriggerMasterTimingAttribute(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tStatus2& status) {
  if (iAttribute* copy = getAttribute(id, status)) return copy;
  // Position 2 of the master indices is the reference trigger's master and position 1 the start
  // trigger's, so an ID outside the reference-trigger ranges goes to the start-trigger master.
  return getTimingAttributeAt(id, qualifier, _masterIndex(isReferenceTriggerAttribute(id) ? 2 : 1), status);
}

}  // namespace nQWMAS100
