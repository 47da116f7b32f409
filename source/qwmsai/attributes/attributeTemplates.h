#pragma once

/// The typed reads and writes of attributes by ID, over the attribute objects that attributeFrame.h finds:
/// set on channels (inside the channels' transactions), the agreement read over channels, the agreement
/// read over clock- or trigger-master devices, set on timing attributes and set on device
/// multi-attributes. Each is one template over the value type T, the serialisation strategy S of the
/// attribute class cast to, and the class choice C; the named instances below are the ones the measurement
/// API uses, instantiated once in attributeTemplates.cpp.
///
/// A set stores the value as user-desired, coerced by the attribute's range and committed by its
/// committal strategy; it skips an object whose user-desired value already equals the value, unless the
/// object is set through its observable class or commits. Reads verify the task first and return coerced
/// values. No lock is taken; every function does nothing when the status already holds an error.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/reportItems.h"
#include "qwmel/attributes/tAttributeObservable.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/tConstCache.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWMEL200::tAttributeSerializationStrategy;
using nQWMEL200::tChannelNameAttributeSerializationStrategy;
using tNameVector = std::vector<tCaseInsensitiveWString>;

/// The attribute class that a set casts the objects to.
enum class tAttributeClass {
  kPlain,            ///< tAttribute<T, S>
  kObservableFirst,  ///< tAttributeObservable<T, S> when the object is one, else tAttribute<T, S>
  kObservableOnly,   ///< tAttributeObservable<T, S>
};

namespace nAttributeAccess {

/// -89000 for a missing object, or for one of another class (an attribute of another value type than the
/// call's), naming the attribute.
void raiseWrongClass(const nQWMEL200::iAttribute* object, tStatus2& status);

template <class A>
A* cast(nQWMEL200::iAttribute* object, tStatus2& status) {
  A* typed = nQWOBK100::classCast<A>(object);
  if (!typed) raiseWrongClass(object, status);
  return typed;
}

/// Sets `value` as the user-desired value of one object; true when the task must be verified again. An
/// object set through its observable class is always set, so that its observer hears of it.
template <class T, class S, tAttributeClass C>
bool setUserValue(nQWMEL200::iAttribute* object, const T& value, tStatus2& status) {
  if constexpr (C != tAttributeClass::kPlain) {
    if (auto* observable = nQWOBK100::classCast<nQWMEL200::tAttributeObservable<T, S>>(object))
      return observable->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status) != 0;
    if constexpr (C == tAttributeClass::kObservableOnly) {
      raiseWrongClass(object, status);
      return false;
    }
  }
  auto* plain = cast<nQWMEL200::tAttribute<T, S>>(object, status);
  if (!plain) return false;
  if (plain->getValueState() == nQWMEL200::kValueStateUserDesired && plain->getUserDesiredValue() == value &&
      !plain->getCommittalStrategy())
    return false;
  return plain->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status) != 0;
}

/// The coerced value of one object, refreshed first when it has a retrieval strategy; null on failure.
template <class T, class S>
const T* readCoercedValue(nQWMEL200::iAttribute* object, tStatus2& status) {
  auto* typed = cast<nQWMEL200::tAttribute<T, S>>(object, status);
  if (!typed) return nullptr;
  if (typed->getRetrievalStrategy()) typed->_invokeRetrievalStrategy(status);
  return status.isNotFatal() ? &typed->getCoercedValue() : nullptr;
}

/// The value that every object agrees on, into `value`; `disagree` raised (with the ID) at the first
/// difference. No objects: -200452. An object that cannot be read is named through `context` (its index).
template <class T, class S, class F = void (*)(std::uint32_t)>
void readAgreedValue(
    const tAttributeList& attributes, tAttributeID id, tStatusCode disagree, T& value, tStatus2& status,
    F&& context = [](std::uint32_t) {}) {
  if (status.isFatal()) return;
  if (attributes.empty())
    return nQWKVRF100::raise(status, kErrorAttributeNotSupported,
                             {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
  const T* reference = readCoercedValue<T, S>(attributes.front(), status);
  if (!reference) return context(0);
  for (auto other = attributes.begin() + 1; other != attributes.end(); ++other) {
    const T* next = readCoercedValue<T, S>(*other, status);
    if (!next) return context(static_cast<std::uint32_t>(other - attributes.begin()));
    if (!(*next == *reference))
      return nQWKVRF100::raise(status, disagree, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
  }
  try {
    value = *reference;
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

/// Names the channel or device of the failing object in the status's description (usage 0), unless it
/// names one already. The look-up runs under a status of its own.
template <class F>
void addFailureContext(tStatus2& status, F&& findName) {
  nQWSDX100::iStatus2Description* description = status.editDescription();
  if (!description) return;
  tStatus2 own;
  tCaseInsensitiveWString name;
  findName(name, own);
  if (own.isNotFatal()) nQWKVRF100::addChannelNameReportItem(description, name.str());
}

/// Sets the value on each object until the first error, naming the failing object's owner through
/// `context`; true when any object asked for a new verification.
template <class T, class S, tAttributeClass C, class F>
bool setEach(const tAttributeList& attributes, const T& value, tStatus2& status, F&& context) {
  bool changed = false;
  for (std::uint32_t index = 0; index < attributes.size() && status.isNotFatal(); ++index) {
    changed |= setUserValue<T, S, C>(attributes[index], value, status);
    if (status.isFatal()) context(index);
  }
  return changed;
}

/// A changed value must be verified again even when a later object failed: the attributes are marked
/// not verified under a status of their own, and the first error stands.
inline void markChanged(iTask& task, bool changed, tStatus2& status) {
  if (!changed) return;
  tStatus2 own;
  setAttributeStateNotVerified(task, own);
  nQWKVRF100::merge(status, own);
}

}  // namespace nAttributeAccess

// ---- the five templates

/// Sets the value on the attribute objects of the ID on the listed channels (all for an empty list),
/// between the begin and the end of the channels' transactions. Stops at the first error and names its
/// channel (unless NamesChannel is false), and the task when it runs; the transactions are ended all the
/// same, unless begin failed.
template <class T, class S = tAttributeSerializationStrategy, tAttributeClass C = tAttributeClass::kPlain,
          bool NamesChannel = true>
void setChannelAttribute(iTask& task, const tNameList& channels, tAttributeID id, const T& value,
                         tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tAttributeList attributes;
    tAttributeTransactionList transactions;
    getChannelAttributeList(task, id, channels, attributes, transactions, status);
    // A task without channels has nothing that could take the value, which is no success.
    if (status.isNotFatal() && attributes.empty())
      nQWKVRF100::raise(status, kErrorTaskHasNoChannels, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
    beginAttributeTransaction(transactions, id, status);
    tStatus2 ending;
    if (status.code != 0) ending = status;
    bool changed = false;
    if (status.isNotFatal())
      changed = nAttributeAccess::setEach<T, S, C>(attributes, value, status, [&](std::uint32_t index) {
        if constexpr (NamesChannel)
          nAttributeAccess::addFailureContext(status, [&](tCaseInsensitiveWString& name, tStatus2& own) {
            getChannelAttributeErrorContext(task, id, channels, index, name, own);
          });
      });
    nAttributeAccess::markChanged(task, changed, status);
    if (ending.isNotFatal()) endAttributeTransaction(transactions, id, ending);
    nQWKVRF100::merge(status, ending);
  });
  // A setting that the running task cannot take names the task, as a refused timing setting does.
  if (status.code == kErrorAttributeChangedWhileRunning || status.code == kErrorTaskHasNoChannels)
    nameTaskOfRefusal(task, status);
}

/// The value that the listed channels (all for an empty list) agree on, after the task's attributes are
/// verified: -200658 (all channels), -200659 (one channel with several objects) or -200657 (several
/// channels) when they differ. `value` is written only on success.
template <class T, class S = tAttributeSerializationStrategy>
void getChannelAttribute(iTask& task, const tNameList& channels, tAttributeID id, T& value,
                         tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    verifyAttributes(task, status);
    tAttributeList attributes;
    getChannelAttributeList(task, id, channels, attributes, status);
    const tStatusCode disagree = channels.empty()       ? kErrorTaskChannelsDisagree
                                 : channels.size() == 1 ? kErrorChannelPartsDisagree
                                                        : kErrorNamedChannelsDisagree;
    nAttributeAccess::readAgreedValue<T, S>(
        attributes, id, disagree, value, status, [&](std::uint32_t index) {
          nAttributeAccess::addFailureContext(status, [&](tCaseInsensitiveWString& name, tStatus2& own) {
            getChannelAttributeErrorContext(task, id, channels, index, name, own);
          });
        });
  });
}

/// The value that the clock-master devices (or the trigger-master devices, for the IDs that they serve)
/// agree on, after verification; -200708 when they differ. An empty list means the task's master.
template <class T, class S = tAttributeSerializationStrategy>
void getMasterTimingAttribute(iTask& task, const tNameList& devices, tAttributeID id, T& value,
                              tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    verifyAttributes(task, status);
    tAttributeList attributes;
    if (isTriggerMasterTimingAttribute(id))
      getTriggerMasterTimingAttributePtrList(task, devices, id, attributes, status);
    else
      getClockMasterTimingAttributePtrList(task, devices, id, attributes, status);
    nAttributeAccess::readAgreedValue<T, S>(attributes, id, kErrorMasterDevicesDisagree, value, status);
  });
}

/// Sets the value on every timing attribute object of the ID on the listed devices (all for the empty
/// list); each change marks the task's attributes not verified at once. No transaction; a refusal names
/// the task.
template <class T, class S = tAttributeSerializationStrategy, tAttributeClass C = tAttributeClass::kPlain>
void setTimingAttribute(iTask& task, tAttributeID id, const T& value, tStatus2& status,
                        const tNameList& devices = tConstCache::emptyListW) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tAttributeList attributes;
    getTimingAttributePtrList(task, devices, id, attributes, status);
    for (nQWMEL200::iAttribute* attribute : attributes) {
      if (status.isFatal()) return;
      if (nAttributeAccess::setUserValue<T, S, C>(attribute, value, status) && status.isNotFatal())
        setAttributeStateNotVerified(task, status);
    }
  });
  nameTaskOfRefusal(task, status);
}

/// Sets the value on the multi-attribute objects of the ID on the listed devices (all for an empty list);
/// stops at the first error and names its device.
template <class T, class S = tAttributeSerializationStrategy, tAttributeClass C = tAttributeClass::kPlain>
void setDeviceMultiAttribute(iTask& task, const tNameList& devices, tAttributeID id, const T& value,
                             tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tAttributeList attributes;
    getDeviceMultiAttributeList(task, id, devices, attributes, status);
    const bool changed =
        nAttributeAccess::setEach<T, S, C>(attributes, value, status, [&](std::uint32_t index) {
          nAttributeAccess::addFailureContext(status, [&](tCaseInsensitiveWString& name, tStatus2& own) {
            getDeviceMultiAttributeErrorContext(task, id, devices, index, name, own);
          });
        });
    nAttributeAccess::markChanged(task, changed, status);
  });
}

// ---- the instances that the named functions below use, built once in attributeTemplates.cpp

extern template void
setChannelAttribute<std::uint32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const std::uint32_t& value, tStatus2& status);
extern template void
setChannelAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const std::int32_t& value, tStatus2& status);
extern template void setChannelAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain,
                                         true>(iTask& task, const tNameList& channels, tAttributeID id,
                                               const double& value, tStatus2& status);
extern template void
setChannelAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const std::int32_t& value, tStatus2& status);
extern template void
setChannelAttribute<std::vector<double>, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const std::vector<double>& value,
    tStatus2& status);
extern template void
setChannelAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const tCaseInsensitiveWString& value,
    tStatus2& status);
extern template void setChannelAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy,
                                         tAttributeClass::kObservableFirst, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const tCaseInsensitiveWString& value,
    tStatus2& status);
extern template void
setChannelAttribute<tNameVector, tAttributeSerializationStrategy, tAttributeClass::kObservableOnly, false>(
    iTask& task, const tNameList& channels, tAttributeID id, const tNameVector& value, tStatus2& status);
extern template void getChannelAttribute<std::int32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, std::int32_t& value, tStatus2& status);
extern template void getChannelAttribute<std::uint32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, std::uint32_t& value, tStatus2& status);
extern template void getChannelAttribute<double, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, double& value, tStatus2& status);
extern template void getChannelAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, tCaseInsensitiveWString& value,
    tStatus2& status);
extern template void getChannelAttribute<std::vector<double>, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, std::vector<double>& value, tStatus2& status);
extern template void getMasterTimingAttribute<double, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, double& value, tStatus2& status);
extern template void getMasterTimingAttribute<std::uint32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, std::uint32_t& value, tStatus2& status);
extern template void getMasterTimingAttribute<std::uint64_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, std::uint64_t& value, tStatus2& status);
extern template void getMasterTimingAttribute<std::int32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, std::int32_t& value, tStatus2& status);
extern template void getMasterTimingAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, tCaseInsensitiveWString& value, tStatus2& status);
extern template void getMasterTimingAttribute<tNameVector, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, tNameVector& value, tStatus2& status);
extern template void setTimingAttribute<std::int32_t, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const std::int32_t& value, tStatus2& status,
                                                                 const tNameList& devices);
extern template void setTimingAttribute<std::uint32_t, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const std::uint32_t& value, tStatus2& status,
                                                                 const tNameList& devices);
extern template void setTimingAttribute<std::uint64_t, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const std::uint64_t& value, tStatus2& status,
                                                                 const tNameList& devices);
extern template void setTimingAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, tAttributeID id, const double& value, tStatus2& status, const tNameList& devices);
extern template void
setTimingAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst>(
    iTask& task, tAttributeID id, const std::int32_t& value, tStatus2& status, const tNameList& devices);
extern template void
setTimingAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst>(
    iTask& task, tAttributeID id, const double& value, tStatus2& status, const tNameList& devices);
extern template void setTimingAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const tCaseInsensitiveWString& value,
                                                                 tStatus2& status, const tNameList& devices);
extern template void setTimingAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy,
                                        tAttributeClass::kObservableFirst>(
    iTask& task, tAttributeID id, const tCaseInsensitiveWString& value, tStatus2& status,
    const tNameList& devices);
extern template void setTimingAttribute<std::vector<std::int32_t>, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const std::vector<std::int32_t>& value,
                                                                 tStatus2& status, const tNameList& devices);
extern template void setTimingAttribute<std::vector<double>, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const std::vector<double>& value,
                                                                 tStatus2& status, const tNameList& devices);
extern template void setTimingAttribute<tNameVector, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const tNameVector& value, tStatus2& status,
                                                                 const tNameList& devices);
extern template void setTimingAttribute<tSSTimeAbsolute, tAttributeSerializationStrategy,
                                        tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                                 const tSSTimeAbsolute& value,
                                                                 tStatus2& status, const tNameList& devices);
extern template void
setDeviceMultiAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, const tNameList& devices, tAttributeID id, const std::int32_t& value, tStatus2& status);
extern template void setDeviceMultiAttribute<double, tAttributeSerializationStrategy,
                                             tAttributeClass::kPlain>(iTask& task, const tNameList& devices,
                                                                      tAttributeID id, const double& value,
                                                                      tStatus2& status);

// ---- the named instances

void setChannelAttributeU32(iTask& task, const tNameList& channels, tAttributeID id, std::uint32_t value,
                            tStatus2& status);
void setChannelAttributeI32(iTask& task, const tNameList& channels, tAttributeID id, std::int32_t value,
                            tStatus2& status);
void setChannelAttributeF64(iTask& task, const tNameList& channels, tAttributeID id, double value,
                            tStatus2& status);
void setChannelAttributeObservableI32(iTask& task, const tNameList& channels, tAttributeID id,
                                      std::int32_t value, tStatus2& status);
void setChannelAttributeF64Vector(iTask& task, const tNameList& channels, tAttributeID id,
                                  const std::vector<double>& value, tStatus2& status);
void setChannelAttributeString(iTask& task, const tNameList& channels, tAttributeID id,
                               const tCaseInsensitiveWString& value, tStatus2& status);
/// A text of channel names, set through the observable class first.
void setChannelAttributeChannelName(iTask& task, const tNameList& channels, tAttributeID id,
                                    const tCaseInsensitiveWString& value, tStatus2& status);
/// Through the observable class only; a failure names no channel.
void setChannelAttributeStringVector(iTask& task, const tNameList& channels, tAttributeID id,
                                     const tNameVector& value, tStatus2& status);

void getChannelAttributeI32(iTask& task, const tNameList& channels, tAttributeID id, std::int32_t& value,
                            tStatus2& status);
void getChannelAttributeU32(iTask& task, const tNameList& channels, tAttributeID id, std::uint32_t& value,
                            tStatus2& status);
void getChannelAttributeF64(iTask& task, const tNameList& channels, tAttributeID id, double& value,
                            tStatus2& status);
/// Compared without regard to case.
void getChannelAttributeString(iTask& task, const tNameList& channels, tAttributeID id,
                               tCaseInsensitiveWString& value, tStatus2& status);
void getChannelAttributeF64Vector(iTask& task, const tNameList& channels, tAttributeID id,
                                  std::vector<double>& value, tStatus2& status);

void getMasterTimingAttributeF64(iTask& task, const tNameList& devices, tAttributeID id, double& value,
                                 tStatus2& status);
void getMasterTimingAttributeU32(iTask& task, const tNameList& devices, tAttributeID id, std::uint32_t& value,
                                 tStatus2& status);
void getMasterTimingAttributeU64(iTask& task, const tNameList& devices, tAttributeID id, std::uint64_t& value,
                                 tStatus2& status);
void getMasterTimingAttributeI32(iTask& task, const tNameList& devices, tAttributeID id, std::int32_t& value,
                                 tStatus2& status);
void getMasterTimingAttributeString(iTask& task, const tNameList& devices, tAttributeID id,
                                    tCaseInsensitiveWString& value, tStatus2& status);
void getMasterTimingAttributeStringVector(iTask& task, const tNameList& devices, tAttributeID id,
                                          tNameVector& value, tStatus2& status);

/// The timing setters write every device of the task unless devices are listed.
void setTimingAttributeI32(iTask& task, tAttributeID id, std::int32_t value, tStatus2& status,
                           const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeU32(iTask& task, tAttributeID id, std::uint32_t value, tStatus2& status,
                           const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeU64(iTask& task, tAttributeID id, std::uint64_t value, tStatus2& status,
                           const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeF64(iTask& task, tAttributeID id, double value, tStatus2& status,
                           const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeObservableI32(iTask& task, tAttributeID id, std::int32_t value, tStatus2& status,
                                     const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeObservableF64(iTask& task, tAttributeID id, double value, tStatus2& status,
                                     const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeString(iTask& task, tAttributeID id, const tCaseInsensitiveWString& value,
                              tStatus2& status, const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeChannelName(iTask& task, tAttributeID id, const tCaseInsensitiveWString& value,
                                   tStatus2& status, const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeI32Vector(iTask& task, tAttributeID id, const std::vector<std::int32_t>& value,
                                 tStatus2& status, const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeF64Vector(iTask& task, tAttributeID id, const std::vector<double>& value,
                                 tStatus2& status, const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeStringVector(iTask& task, tAttributeID id, const tNameVector& value, tStatus2& status,
                                    const tNameList& devices = tConstCache::emptyListW);
void setTimingAttributeTime(iTask& task, tAttributeID id, const tSSTimeAbsolute& value, tStatus2& status,
                            const tNameList& devices = tConstCache::emptyListW);

void setDeviceMultiAttributeI32(iTask& task, const tNameList& devices, tAttributeID id, std::int32_t value,
                                tStatus2& status);
void setDeviceMultiAttributeF64(iTask& task, const tNameList& devices, tAttributeID id, double value,
                                tStatus2& status);

}  // namespace nQWMSAI100
