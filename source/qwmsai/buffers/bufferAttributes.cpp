#include "qwmsai/buffers/bufferAttributes.h"

#include "qwkvra/status/attributeAccess.h"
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
  nQWOBK100::tLongStatus ignored = 0;
  if (!task.queryInterface(nQWMAS100::iDevicePathManager::staticGetClass(ignored), asking)) return;
  nQWKVRF100::clearStatus(status);
  raise(status, kErrorTaskInterfaceMissing, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
}

void setBufferAttributeU64(tAttributeID id, iTask& task, std::uint64_t value, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tAttributeVector attributes;
  getBufferAttributeList(id, task, attributes, status);
  bool changed = false;
  for (nQWMEL200::iAttribute* attribute : attributes) {
    if (status.isFatal()) break;
    changed |= nAttributeAccess::setUserValue<std::uint64_t, tAttributeSerializationStrategy,
                                              tAttributeClass::kPlain>(attribute, value, status);
  }
  nAttributeAccess::markChanged(task, changed, status);
  nameTaskOfRefusal(task, status);
}

void getBufferAttributeU64(tAttributeID id, iTask& task, std::uint64_t& value, tStatus2& status) {
  verifyAttributes(task, status);
  nQWMAS100::tAttributeVector attributes;
  getBufferAttributeList(id, task, attributes, status);
  if (attributes.empty() || status.isFatal()) return;
  nAttributeAccess::readAgreedValue<std::uint64_t, tAttributeSerializationStrategy>(
      attributes, id, kErrorMasterDevicesDisagree, value, status);
}

namespace {

/// A running task keeps the buffers that it was started with: putting the default back into an attribute
/// that holds another value and cannot commit it is refused, as setting that value would be.
void refuseResetWhileRunning(const tU64Attribute& attribute, tStatus2& status) {
  nQWMEL200::iTaskFacade* owner = attribute.getOwner();
  if (!owner || !owner->isRuntimeRunning() || attribute.getCommittalStrategy()) return;
  if (attribute.getValueState() == nQWMEL200::kValueStateDefault ||
      attribute.getUserDesiredValue() == attribute.getDefaultValue())
    return;
  nQWMEL200::nAttributeValues::refuseWhileRunning(attribute.getID(), attribute.getDefaultValue(), status);
}

}  // namespace

void resetBufferAttribute(tAttributeID id, iTask& task, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tAttributeVector attributes;
  getBufferAttributeList(id, task, attributes, status);
  if (status.isFatal()) return nameTaskOfRefusal(task, status);
  // Every device is asked first, so that a refusal leaves all of them as they were.
  for (nQWMEL200::iAttribute* attribute : attributes) {
    if (auto* typed = nAttributeAccess::cast<tU64Attribute>(attribute, status))
      refuseResetWhileRunning(*typed, status);
    if (status.isFatal()) return nameTaskOfRefusal(task, status);
  }
  bool changed = false;
  for (nQWMEL200::iAttribute* attribute : attributes) {
    if (status.isFatal()) break;
    changed |= nQWOBK100::classCast<tU64Attribute>(attribute)->revertToDefault(status) != 0;
  }
  nAttributeAccess::markChanged(task, changed, status);
  nameTaskOfRefusal(task, status);
}

namespace {

// Each holds a use of the handle for the call: a destroyed or never issued one gives -200088. A refusal
// names the task, as a refused timing setting does.
void getBuffer(tTask* task, tAttributeID id, std::uint64_t& value, tStatus2& status) {
  if (status.isFatal()) return;
  tTaskUse use(task, status);
  if (!use) return;
  getBufferAttributeU64(id, *task, value, status);
  nameTaskOfRefusal(*task, status);
}

void setBuffer(tTask* task, tAttributeID id, std::uint64_t value, tStatus2& status) {
  if (status.isFatal()) return;
  tTaskUse use(task, status);
  if (!use) return;
  setBufferAttributeU64(id, *task, value, status);
  nameTaskOfRefusal(*task, status);
}

void resetBuffer(tTask* task, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return;
  tTaskUse use(task, status);
  if (!use) return;
  resetBufferAttribute(id, *task, status);
  nameTaskOfRefusal(*task, status);
}

}  // namespace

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
