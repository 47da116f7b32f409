/*
 * Reads, sets and resets unsigned 64-bit buffer attributes on all devices of a task. Each public
 * function fixes an attribute ID and passes through a small helper that holds a use of the handle,
 * down to a worker that collects the attribute objects with getBufferAttributeList. Setting and
 * resetting note whether any object changed and report that through markChanged, while reading
 * verifies the task first and then needs the devices to agree.
 */
#include "qwmsai/buffers/bufferAttributes.h"

#include <vector>

#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/attributes.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using tU64Attribute = nQWMEL200::tAttribute<std::uint64_t>;

void getBufferAttributeList(tAttributeID id, iTask& task, nQWMAS100::tAttributeVector& attributes,
                            tStatus2& status) {
  auto* accessor =
      queryTaskInterface<nQWMAS100::iMultiDeviceBufferAttributeAccessor>(task, status, kErrorWrongClass);
  if (!accessor) return;
  accessor->getBufferAttributes(id, tConstCache::emptyStrW, attributes, status);
  if (status.isNotFatal()) return;
  // A device task has no buffers of its own.
  tStatus2 asking;
  // Only fills the out parameter of staticGetClass; its value is not looked at.
  nQWOBK100::tLongStatus ignored = 0;
  // The question needs a status of its own because the caller's already holds the accessor's
  // error. For a task without this interface, that error stays.
  if (!task.queryInterface(nQWMAS100::iDevicePathManager::staticGetClass(ignored), asking)) return;
  nQWKVRF100::clearStatus(status);
  raise(status, kErrorTaskInterfaceMissing, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
}

void setBufferAttributeU64(tAttributeID id, iTask& task, std::uint64_t value, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tAttributeVector attributes;
  getBufferAttributeList(id, task, attributes, status);
  // Collects over all devices whether at least one took a new value.
  bool changed = false;
  for (nQWMEL200::iAttribute* attribute : attributes) {
    // The first failure ends the loop, but devices already visited keep the new value. That is why
    // markChanged is still called after the loop.
    if (status.isFatal()) break;
    changed |= nAttributeAccess::setUserValue<std::uint64_t, tAttributeSerializationStrategy,
                                              tAttributeClass::kPlain>(attribute, value, status);
  }
  nAttributeAccess::markChanged(task, changed, status);
  // Only this refusal gets the task's name added; other errors go back as they are.
  if (status.code == kErrorAttributeChangedWhileRunning) nameTaskOfRefusal(task, status);
}

void getBufferAttributeU64(tAttributeID id, iTask& task, std::uint64_t& value, tStatus2& status) {
  verifyAttributes(task, status);
  nQWMAS100::tAttributeVector attributes;
  getBufferAttributeList(id, task, attributes, status);
  // Without attribute objects there is nothing to compare, so value keeps what the caller put in.
  if (attributes.empty() || status.isFatal()) return;
  // Two devices that both hold 1000 give 1000; with 1000 and 2000 the call raises
  // kErrorMasterDevicesDisagree.
  nAttributeAccess::readAgreedValue<std::uint64_t, tAttributeSerializationStrategy>(
      attributes, id, kErrorMasterDevicesDisagree, value, status);
}

void resetBufferAttribute(tAttributeID id, iTask& task, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tAttributeVector attributes;
  getBufferAttributeList(id, task, attributes, status);
  // The work is split into passes: cast all, check all, then revert. An object of the wrong class
  // is found before any device has been changed.
  std::vector<tU64Attribute*> typed;
  for (nQWMEL200::iAttribute* attribute : attributes) {
    if (status.isFatal()) return;
    typed.push_back(nAttributeAccess::cast<tU64Attribute>(attribute, status));
  }
  if (status.isFatal()) return;
  // A reset is a new value too: a running task that cannot take one keeps its buffer as it is.
  for (tU64Attribute* attribute : typed) {
    // Checked for every device before the first one is reverted. If the second of two devices
    // refuses, the first keeps its value too. An attribute without an owner does not count as
    // running, and one with a committal strategy may change during a run.
    nQWMEL200::iTaskFacade* owner = attribute->getOwner();
    if (owner && owner->isRuntimeRunning() && !attribute->getCommittalStrategy()) {
      raise(status, kErrorAttributeChangedWhileRunning, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
      return nameTaskOfRefusal(task, status);
    }
  }
  bool changed = false;
  for (tU64Attribute* attribute : typed) {
    if (status.isFatal()) break;
    // The call stands on the right of the operator, so it runs for each device even when changed
    // is already true.
    changed |= attribute->revertToDefault(status) != 0;
  }
  nAttributeAccess::markChanged(task, changed, status);
}

namespace {

// Each holds a use of the handle for the call: a destroyed or never issued one gives -200088.
void getBuffer(tTask* task, tAttributeID id, std::uint64_t& value, tStatus2& status) {
  // A variable declared in the if statement lives to its end, so the use covers the whole call.
  if (tTaskUse use(task, status); use) getBufferAttributeU64(id, *task, value, status);
}

void setBuffer(tTask* task, tAttributeID id, std::uint64_t value, tStatus2& status) {
  if (tTaskUse use(task, status); use) setBufferAttributeU64(id, *task, value, status);
}

void resetBuffer(tTask* task, tAttributeID id, tStatus2& status) {
  if (tTaskUse use(task, status); use) resetBufferAttribute(id, *task, status);
}

}  // namespace

// Shares its path with set186C, which calls it; 0x186C is 6252.
void MAPIInputBufferConfig(tTask* task, std::uint64_t size, tStatus2& status) {
  setBuffer(task, kAttrInputBufferSize, size, status);
}

void MAPIOutputBufferConfig(tTask* task, std::uint64_t size, const tCaseInsensitiveWString&,
                            tStatus2& status) {
  setBuffer(task, kAttrBufferSizeInSamples, size, status);
}

void get186C(tTask* task, std::uint64_t& value, tStatus2& status) {
  getBuffer(task, kAttrInputBufferSize, value, status);
}
void set186C(tTask* task, std::uint64_t value, tStatus2& status) {
  MAPIInputBufferConfig(task, value, status);
}
void reset186C(tTask* task, tStatus2& status) { resetBuffer(task, kAttrInputBufferSize, status); }
void get186D(tTask* task, std::uint64_t& value, tStatus2& status) {
  getBuffer(task, kAttrBufferSizeInSamples, value, status);
}
void set186D(tTask* task, std::uint64_t value, tStatus2& status) {
  setBuffer(task, kAttrBufferSizeInSamples, value, status);
}
void reset186D(tTask* task, tStatus2& status) { resetBuffer(task, kAttrBufferSizeInSamples, status); }
// This attribute has a getter only, while 0x230B can also be set and reset.
void get230A(tTask* task, std::uint64_t& value, tStatus2& status) {
  getBuffer(task, kAttrBufferSetting8970, value, status);
}
void get230B(tTask* task, std::uint64_t& value, tStatus2& status) {
  getBuffer(task, kAttrBufferSetting8971, value, status);
}
void set230B(tTask* task, std::uint64_t value, tStatus2& status) {
  setBuffer(task, kAttrBufferSetting8971, value, status);
}
void reset230B(tTask* task, tStatus2& status) { resetBuffer(task, kAttrBufferSetting8971, status); }

}  // namespace nQWMSAI100
