/*
 * Finds the attribute objects of a task by asking the task for an interface by class and then
 * asking that interface for the objects of an attribute ID. Where a lookup takes a list of names,
 * an empty list means the whole task and a filled one is served in its own order. The
 * single-object lookups build on those lists and insist on one entry. The error-context functions
 * rebuild the same order as names, so that an index into the objects leads back to a channel or
 * device. Errors travel in the status from step to step, and allocation failures caught here are
 * turned into status errors too.
 */
#include "qwmsai/attributes/attributeFrame.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>

#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/triggerMasterAttributes.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/reportItems.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsel/experts/iReaderExpert.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iAttribute;

namespace {

/// Appends, or raises -50352 when the list cannot grow.
void append(tAttributeList& attributes, iAttribute* attribute, tStatus2& status) {
  // Callers report through the status, so the allocation exception is converted here. A push that
  // fails leaves the list as it was, with the earlier entries still in it.
  try {
    attributes.push_back(attribute);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void appendAll(tAttributeList& attributes, const nQWMAS100::tAttributeVector& found, tStatus2& status) {
  try {
    attributes.insert(attributes.end(), found.begin(), found.end());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

/// The name at `index` of an expanded name list, copied into `name`; nothing past the end.
void copyNameAt(const tNameList& names, std::uint32_t index, tCaseInsensitiveWString& name,
                tStatus2& status) {
  // The bound check also covers an empty list, where index 0 is already past the end. With the
  // names ai0 and ai1, index 1 copies ai1 and index 2 leaves `name` untouched.
  if (status.isFatal() || index >= names.size()) return;
  try {
    // The names are a linked list without random access, so this walks `index` nodes from the
    // front.
    name = *std::next(names.begin(), index);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

/// The task's part that implements T for a request about attribute `id`: `absent` when the task has none,
/// `otherClass` when its part is of another class, both naming the attribute.
template <class T>
T* partFor(iTask& task, tAttributeID id, tStatus2& status, tStatusCode absent = kErrorAttributeNotSupported,
           tStatusCode otherClass = kErrorWrongClass) {
  if (status.isFatal()) return nullptr;
  // The class lookup wants a status of its own kind; its result is dropped, and a failed query
  // shows in `status` instead.
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* found = task.queryInterface(T::staticGetClass(ignored), status);
  if (status.isFatal()) return nullptr;
  auto* part = nQWOBK100::classCast<T>(found);
  // A null `part` alone does not tell an absent part from one of another class, so `found` chooses
  // the code. With the defaults, nothing found gives -200452 and a part of another class gives
  // -89000.
  if (!part) raise(status, found ? otherClass : absent, {{kUsageAttribute, tPropertyID{id}}});
  return part;
}

/// The task's multi-device timing expert; -200452 naming the attribute when it has none of that class.
nQWMAS100::iMultiDeviceTimingExpert* timingExpertOf(iTask& task, tAttributeID id, tStatus2& status) {
  // Both codes are passed alike because the default for a part of another class would report
  // -89000 instead.
  return partFor<nQWMAS100::iMultiDeviceTimingExpert>(task, id, status, kErrorAttributeNotSupported,
                                                      kErrorAttributeNotSupported);
}

using tMasterOperation = iAttribute* (nQWMAS100::iMultiDeviceTimingExpert::*)(tAttributeID, tStatus2&);
using tNamedMasterOperation = iAttribute* (
    nQWMAS100::iMultiDeviceTimingExpert::*)(tAttributeID, const tCaseInsensitiveWString&, tStatus2&);

// Shared walk for clock and trigger masters: the two member pointers say which operation of the
// timing expert supplies the object, one for the request without names and one for each named
// device.
void getMasterTimingAttributePtrList(iTask& task, const tNameList& devices, tAttributeID id,
                                     tAttributeList& attributes, tMasterOperation master,
                                     tNamedMasterOperation namedMaster, tStatus2& status) {
  auto* timing = timingExpertOf(task, id, status);
  if (!timing) return;
  if (devices.empty()) {
    iAttribute* attribute = (timing->*master)(id, status);
    // Appended only after a good call, so the result of a failed one does not reach the caller's
    // list.
    if (status.isNotFatal()) append(attributes, attribute, status);
    return;
  }
  for (const tCaseInsensitiveWString& device : devices) {
    iAttribute* attribute = (timing->*namedMaster)(id, device, status);
    // Stops at the first device that fails. Objects of the devices before it stay in the list:
    // with Dev1 good and Dev2 refused, the list has gained Dev1's object and the error names Dev2,
    // so callers must look at the status before using the list.
    if (status.isFatal()) return nQWKVRF100::addDeviceNameReportItem(status, device.str());
    append(attributes, attribute, status);
  }
}

}  // namespace

// An error already held wins over the null test, so a null handle then adds no second error.
bool isUsableTask(const tTask* task, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!task) raise(status, kErrorTaskNotRegistered);
  return task != nullptr;
}

// ---- transactions and verification state

void beginAttributeTransaction(const tAttributeTransactionList& transactions, tAttributeID id,
                               tStatus2& status) {
  if (status.isFatal()) return;
  // The loop keeps its iterator because the rollback starts from it. With A, B and C where C
  // fails, the reverse iterator made from C points at B, so B and then A are ended; if A fails it
  // equals rend() and nothing is ended. After an error the caller therefore has no transaction of
  // this list left to end.
  for (auto begun = transactions.begin(); begun != transactions.end(); ++begun) {
    (*begun)->beginTransaction(id, status);
    if (status.isNotFatal()) continue;
    // The failing one did not begin; those before it are ended, newest first.
    for (auto undo = std::make_reverse_iterator(begun); undo != transactions.rend(); ++undo) {
      // A fresh status for each end: the caller's already holds the begin error, which must
      // neither hold up the end nor be replaced by its outcome.
      tStatus2 discarded;
      (*undo)->endTransaction(id, discarded);
    }
    return;
  }
}

// Deliberately has no early return on an error, since the transactions must also be closed after a
// write that failed.
void endAttributeTransaction(const tAttributeTransactionList& transactions, tAttributeID id,
                             tStatus2& status) {
  for (nQWMEL200::iAttributeTransaction* transaction : transactions) {
    // Declared inside the loop so that one failing end does not carry over into the next
    // transaction's call.
    tStatus2 ended;
    transaction->endTransaction(id, ended);
    nQWKVRF100::merge(status, ended);
  }
}

void setAttributeStateNotVerified(iTask& task, tStatus2& status) {
  auto* facade = queryTaskInterface<nQWMAS100::iAttributeStateFacade>(task, status, kErrorWrongClass);
  // A null facade means that the query has already left its error in the status, so nothing is
  // added here.
  if (facade) facade->setNotVerified(status);
}

void verifyAttributes(iTask& task, tStatus2& status) {
  auto* facade = queryTaskInterface<nQWMAS100::iAttributeStateFacade>(task, status, kErrorWrongClass);
  if (facade) facade->verifyIfNeeded(status);
  // A read of a task without channels names the task that has none.
  if (status.code == kErrorTaskHasNoChannels) nameTaskOfRefusal(task, status);
}

// ---- channels

void getChannelAttributeList(iTask& task, tAttributeID id, const tNameList& channels,
                             tAttributeList& attributes, tStatus2& status) {
  // Without names the manager is asked for its whole set; otherwise the names are passed on as one
  // list, so their expansion and order are the manager's work.
  auto* manager = partFor<nQWMAS100::iChannelManager>(task, id, status);
  if (!manager) return;
  if (channels.empty())
    manager->getChannelAttributes(id, attributes, status);
  else
    manager->getChannelAttributes(channels, id, attributes, status);
  // A channel that the task lacks is refused by the manager, which does not know what was asked of it.
  if (status.isFatal()) nQWKVRF100::addAttributeReportItem(status, id);
}

// Collects objects and transactions in one request, so both lists come from the same set of
// channels. The transactions are only gathered: beginning and ending them is left to
// beginAttributeTransaction and endAttributeTransaction.
void getChannelAttributeList(iTask& task, tAttributeID id, const tNameList& channels,
                             tAttributeList& attributes, tAttributeTransactionList& transactions,
                             tStatus2& status) {
  auto* manager = partFor<nQWMAS100::iChannelManager>(task, id, status);
  if (!manager) return;
  if (channels.empty())
    manager->getChannelAttributesAndTransactions(id, attributes, transactions, status);
  else
    manager->getChannelAttributesAndTransactions(channels, id, attributes, transactions, status);
  if (status.isFatal()) nQWKVRF100::addAttributeReportItem(status, id);
}

iAttribute* getChannelAttributePtr(tTask& task, tNameList channels, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Several names are refused before the task is asked at all, even if only one of them would have
  // had an object.
  if (channels.size() > 1) {
    raise(status, kErrorSeveralChannelsForOneAttribute, {{kUsageAttribute, tPropertyID{id}}});
    return nullptr;
  }
  tAttributeList attributes;
  getChannelAttributeList(task, id, channels, attributes, status);
  // The count of objects is checked separately from the count of names. One name with two objects,
  // or with none, gives -200643; no name on a task with three objects gives -200642; no name on a
  // task with one object succeeds.
  if (status.isNotFatal() && attributes.size() != 1)
    raise(status, channels.empty() ? kErrorNoSingleChannelAttribute : kErrorSeveralChannelsForOneAttribute,
          {{kUsageAttribute, tPropertyID{id}}});
  // A status without an error means exactly one entry at this point, so front() has something to
  // return.
  return status.isNotFatal() ? attributes.front() : nullptr;
}

void getChannelAttributeErrorContext(iTask& task, tAttributeID id, const tNameList& channels,
                                     std::uint32_t index, tCaseInsensitiveWString& name, tStatus2& status) {
  // The expander gives one name per attribute object, in the order of the attribute list.
  auto* expander =
      queryTaskInterface<nQWMAS100::iChannelContextExpander>(task, status, kErrorAttributeNotSupported);
  if (!expander) return;
  tNameList expanded;
  try {
    if (channels.empty())
      expander->expandChannelContext(id, expanded, status);
    else
      expander->expandChannelContext(id, channels, expanded, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // Does nothing when the expansion failed, so `name` keeps the caller's value in that case as
  // well.
  copyNameAt(expanded, index, name, status);
}

// ---- timing, clock and trigger masters

void getTimingAttributePtrList(iTask& task, const tNameList& devices, tAttributeID id,
                               tAttributeList& attributes, tStatus2& status) {
  auto* timing = timingExpertOf(task, id, status);
  if (!timing) return;
  nQWMAS100::tAttributeVector found;
  try {
    if (devices.empty()) {
      timing->getTimingAttributes(id, found, status);
      // The objects pass through `found` because the expert fills a vector of its own type; a
      // failed request adds nothing to the caller's list.
      if (status.isNotFatal()) appendAll(attributes, found, status);
      return;
    }
    for (const tCaseInsensitiveWString& device : devices) {
      // The vector is reused and appended whole on each round, so the previous device's objects
      // must be gone or they would enter the list twice.
      found.clear();
      timing->getNamedTimingAttributes(id, device, found, status);
      if (status.isFatal()) return nQWKVRF100::addDeviceNameReportItem(status, device.str());
      appendAll(attributes, found, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void getClockMasterTimingAttributePtrList(iTask& task, const tNameList& devices, tAttributeID id,
                                          tAttributeList& attributes, tStatus2& status) {
  getMasterTimingAttributePtrList(
      task, devices, id, attributes, &nQWMAS100::iMultiDeviceTimingExpert::getClockMasterTimingAttribute,
      &nQWMAS100::iMultiDeviceTimingExpert::getNamedClockMasterTimingAttribute, status);
}

void getTriggerMasterTimingAttributePtrList(iTask& task, const tNameList& devices, tAttributeID id,
                                            tAttributeList& attributes, tStatus2& status) {
  getMasterTimingAttributePtrList(
      task, devices, id, attributes, &nQWMAS100::iMultiDeviceTimingExpert::getTriggerMasterTimingAttribute,
      &nQWMAS100::iMultiDeviceTimingExpert::getNamedTriggerMasterTimingAttribute, status);
}

// Decided by ID ranges alone, without looking at a task. An ID outside the ranges gives false,
// whether or not it is a timing attribute.
bool isTriggerMasterTimingAttribute(tAttributeID id) {
  return inAttributeRanges(kTriggerMasterAttributes, id);
}

// ---- reader, writer and devices

namespace {

// Common part of the reader and writer lookups. No expert gives -200092, while an expert that
// returns null without an error gives -200452.
template <class T>
iAttribute* getExpertAttributePtr(T* expert, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!expert) {
    raise(status, kErrorTaskInterfaceMissing, {{kUsageAttribute, tPropertyID{id}}});
    return nullptr;
  }
  iAttribute* attribute = expert->getAttribute(id, status);
  if (!attribute && status.isNotFatal())
    raise(status, kErrorAttributeNotSupported, {{kUsageAttribute, tPropertyID{id}}});
  return status.isNotFatal() ? attribute : nullptr;
}

}  // namespace

// The handle's cached experts; a missing one is reported here, with the attribute.
iAttribute* getReadAttributePtr(tTask& task, tAttributeID id, tStatus2& status) {
  // The use lasts until this function returns and does not cover the pointer handed back, so the
  // caller must itself keep others off the task while working with the object.
  tTaskUse use(&task, status);
  if (!use) return nullptr;
  // The expert lookup gets a throwaway status. If its error went into `status`,
  // getExpertAttributePtr would return at once and the report would lack the attribute.
  tStatus2 cached;
  return getExpertAttributePtr(task.getReaderExpert(cached), id, status);
}

iAttribute* getWriteAttributePtr(tTask& task, tAttributeID id, tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return nullptr;
  tStatus2 cached;
  return getExpertAttributePtr(task.getWriterExpert(cached), id, status);
}

void getDeviceMultiAttributeList(iTask& task, tAttributeID id, const tNameList& devices,
                                 tAttributeList& attributes, tStatus2& status) {
  auto* accessor = partFor<nQWMEL200::iDeviceExpertMultiAttributeAccessor>(task, id, status);
  if (!accessor) return;
  if (devices.empty()) return accessor->getAttributes(id, attributes, status);
  // Each device's objects go directly into the caller's list, without a vector in between; those
  // of earlier devices remain when a later one fails.
  for (const tCaseInsensitiveWString& device : devices) {
    accessor->getNamedAttributes(id, device, attributes, status);
    if (status.isFatal()) return nQWKVRF100::addDeviceNameReportItem(status, device.str());
  }
}

iAttribute* getDeviceMultiAttributePtr(tTask& task, const tNameList& devices, tAttributeID id,
                                       tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (devices.size() > 1) {
    raise(status, kErrorSeveralDevicesForOneAttribute, {{kUsageAttribute, tPropertyID{id}}});
    return nullptr;
  }
  tAttributeList attributes;
  getDeviceMultiAttributeList(task, id, devices, attributes, status);
  // Same rule as for channels: a named device with no object gives -200625, and no name on a task
  // with two objects gives -200624.
  if (status.isNotFatal() && attributes.size() != 1)
    raise(status, devices.empty() ? kErrorNoSingleDeviceAttribute : kErrorSeveralDevicesForOneAttribute,
          {{kUsageAttribute, tPropertyID{id}}});
  return status.isNotFatal() ? attributes.front() : nullptr;
}

void getDeviceMultiAttributeErrorContext(iTask& task, tAttributeID id, const tNameList& devices,
                                         std::uint32_t index, tCaseInsensitiveWString& name,
                                         tStatus2& status) {
  auto* accessor = queryTaskInterface<nQWMEL200::iDeviceExpertMultiAttributeAccessor>(
      task, status, kErrorAttributeNotSupported);
  if (!accessor) return;
  tNameList expanded;
  try {
    // The devices are walked in the same order as in getDeviceMultiAttributeList, which is what
    // makes `index` meaningful. If Dev1 owns two objects and Dev2 one, the names are Dev1, Dev1,
    // Dev2 and index 2 gives Dev2.
    if (devices.empty())
      accessor->getAttributeOwnerNames(id, expanded, status);
    else
      for (const tCaseInsensitiveWString& device : devices) {
        accessor->getNamedAttributeOwnerNames(id, device, expanded, status);
        if (status.isFatal()) return;
      }
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  copyNameAt(expanded, index, name, status);
}

void getDeviceAttributePtrVtr(iTask& task, tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                              tStatus2& status) {
  // The absent code is overridden, so a missing accessor and one of another class both end as
  // -89000.
  auto* accessor =
      partFor<nQWMAS100::iMultiDeviceDeviceAttributeAccessor>(task, id, status, kErrorWrongClass);
  if (accessor) accessor->getDeviceAttributes(id, attributes, status);
}

void getDeviceAttributePtrVtr(iTask& task, tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                              const tCaseInsensitiveWString& device, tStatus2& status) {
  auto* accessor =
      partFor<nQWMAS100::iMultiDeviceDeviceAttributeAccessor>(task, id, status, kErrorWrongClass);
  if (accessor) accessor->getNamedDeviceAttributes(id, device, attributes, status);
}

// ---- casts

namespace {

// The status pointer may be null, in which case a null result is the only sign of a mismatch. Only
// negative values count as errors on entry: a positive warning lets the cast run, and is
// overwritten if the cast fails.
template <class T>
nQWMEL200::tAttribute<T>* castAttribute(iAttribute* attribute, nQWOBK100::tLongStatus* status) {
  if (status && *status < 0) return nullptr;
  auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute);
  if (!typed && status) *status = kErrorWrongClass;
  return typed;
}

}  // namespace

nQWMEL200::tAttribute<double>* castToF64Attribute(iAttribute* attribute, nQWOBK100::tLongStatus* status) {
  return castAttribute<double>(attribute, status);
}

nQWMEL200::tAttribute<std::int32_t>* castToI32Attribute(iAttribute* attribute,
                                                        nQWOBK100::tLongStatus* status) {
  return castAttribute<std::int32_t>(attribute, status);
}

}  // namespace nQWMSAI100
