/*
 * Adds channels to a task, checks lists of names against what the task holds, reads channel types,
 * and resets or tests a device. Each task function first takes a tTaskUse and stops when it is not
 * granted, then does its work inside guardClientCall, with the caller's status captured by
 * reference. The name checks parse or receive a list, ask the task for its own names, and raise an
 * error for what does not match. The device functions need no task: they hand a step to
 * onDeviceClient, which finds the driver client and runs the step on it.
 */
#include "qwmsai/tasks/taskChannels.h"

#include <algorithm>
#include <string>

#include "qwdcl/tDriverClientWrapper.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/nString.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

// Null comes back for a status that is already fatal as well as for a null task, so callers test
// the pointer before using it.
nQWMAS100::iChannelManager* channelManager(tTask* task, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!task) {
    raise(status, kErrorTaskNotRegistered);
    return nullptr;
  }
  return queryTaskInterface<nQWMAS100::iChannelManager>(*task, status, kErrorTaskInterfaceMissing);
}

/// Runs the step of the device's driver client; -229823 naming the device when it has none.
template <class tStep>
void onDeviceClient(const tCaseInsensitiveWString& device, const tCaseInsensitiveWString& storageURL,
                    tStatus2& status, tStep step) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    nQWKVRF100::nQWAOSK000::tStatusRecord record;
    std::string url;
    nQWKVRF100::nQWMARLET_1_0::nString::toNarrow(storageURL.view(), url, record);
    // The conversion reports into its own record type, so the record has to be carried over to the
    // status before the test below can see a failure.
    nQWKVRF100::convertStatusRecordToStatus2(record, status);
    if (status.isFatal()) return;
    nQWDCL100::tDriverClientWrapper wrapper(device, url, status);
    if (status.isFatal()) return;
    // The look-up gets a status of its own: only the null pointer decides, and the caller sees the
    // one error that names the device.
    tStatus2 asking;
    nQWDCL100::iDeviceClient* client = wrapper.getDeviceClient(asking);
    // A device whose driver offers no device-level operations is not reset or tested: saying that it was
    // would report what did not happen.
    if (!client) return raise(status, kErrorNoDriverClient, {{kUsageDevice, device.view()}});
    // The step runs while the wrapper is still in scope and must not keep the reference.
    step(*client);
  });
}

}  // namespace

void MAPIAddChannelsToTask(tTask* task, const tCaseInsensitiveWString& channels, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  // Tested ahead of the guarded part because the task is dereferenced after it too, whether or not
  // the adding worked.
  if (!task) return raise(status, kErrorTaskNotRegistered);
  guardClientCall(status, [&] {
    tNameList names;
    parseColonSyntaxStringToListW(channels, names, status);
    task->addChannels(names, status);
  });
  // A channel that the task cannot take is reported with the task it was to join.
  nameTaskOfRefusal(*task, status);
}

void MAPIVerifyChannelsInTask(tTask* task, const tCaseInsensitiveWString& channels, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tNameList listed;
    parseColonSyntaxStringToListW(channels, listed, status);
    nQWMAS100::iChannelManager* manager = channelManager(task, status);
    tNameList held;
    if (manager) manager->getChannelNames(held, status);
    // Must come before the comparison: after a failed look-up the held names may be incomplete,
    // and listed names would wrongly count as missing.
    if (status.isFatal()) return;
    // Each held channel strikes out at most one equal entry, so duplicates are counted. Listed a,
    // a, b against held a, b leaves one a, which is refused.
    for (const tCaseInsensitiveWString& channel : held)
      if (auto found = std::ranges::find(listed, channel); found != listed.end()) listed.erase(found);
    if (listed.empty()) return;
    // All leftover names are joined into one text, so a single error reports them together.
    tCaseInsensitiveWString missing;
    cpListToStringW(listed, missing, status);
    raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, missing.view()}});
  });
}

void MAPIVerifyVirtualOrPhysicalChannelsInTask(tTask* task, const tCaseInsensitiveWString& channels,
                                               tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    nQWMAS100::iChannelManager* manager = channelManager(task, status);
    tNameList listed;
    parseColonSyntaxStringToListW(channels, listed, status);
    // A manager exists only for a non-null task, so this return also protects the dereference of
    // the task below.
    if (!manager) return;
    tNameList& one = task->getScratchNames();
    for (const tCaseInsensitiveWString& channel : listed) {
      if (status.isFatal()) return;
      // Replaces whatever the task's scratch list held, so that each look-up asks for exactly one
      // name and a failure belongs to that name.
      one.assign(1, channel);
      nQWMEL200::tAttributeList types;
      // Fresh for each name, so an ignored failure does not affect the next look-up.
      tStatus2 resolving;
      manager->getChannelAttributes(one, kAttrChannelType, types, resolving);
      // Only a name that resolves to no channel counts; what else the look-up meets is not this check's.
      if (resolving.code == kErrorSettingNamesForeignChannel) merge(status, resolving);
    }
  });
}

void MAPIValidateTimingContextString(tTask* task, const tNameList& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tNameList contexts;
    get230E(task, contexts, status);
    for (const tCaseInsensitiveWString& name : names) {
      // Ends the loop after a failed context look-up or the first refused name: with contexts A
      // and names B, C, only B is reported.
      if (status.isFatal()) return;
      if (std::ranges::find(contexts, name) == contexts.end())
        raise(status, kErrorTimingContextInvalid, {{kUsageDevice, name.view()}});
    }
  });
}

void MAPIGetChannelTypes(tTask* task, const tNameList& channels, std::vector<nQWKVRA100::tChannelType>& types,
                         tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  guardClientCall(status, [&] {
    nQWMEL200::tAttributeList attributes;
    getChannelAttributeList(*task, kAttrChannelType, channels, attributes, status);
    if (status.isFatal()) return;
    // Cleared only after the look-up has succeeded, so a failure up to here leaves the caller's
    // vector as it was.
    types.clear();
    types.reserve(attributes.size());
    for (nQWMEL200::iAttribute* attribute : attributes) {
      auto* type = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attribute);
      // The types already appended stay in the vector, so its content is complete only when the
      // status is not fatal.
      if (!type) return raise(status, kErrorWrongClass);
      types.push_back(type->getUserDesiredValue());
    }
  });
}

void MAPIDeviceReset(const tCaseInsensitiveWString& device, tStatus2& status) {
  onDeviceClient(device, tCaseInsensitiveWString(), status,
                 [&](nQWDCL100::iDeviceClient& client) { client.reset(status); });
}

void MAPIDeviceSelfTest(const tCaseInsensitiveWString& device, tStatus2& status) {
  MAPIDeviceSelfTest(device, tCaseInsensitiveWString(), status);
}

void MAPIDeviceSelfTest(const tCaseInsensitiveWString& device, const tCaseInsensitiveWString& storageURL,
                        tStatus2& status) {
  // The step writes straight into the caller's status, so an error from the self test arrives
  // there unchanged by the client look-up.
  onDeviceClient(device, storageURL, status,
                 [&](nQWDCL100::iDeviceClient& client) { client.selfTest(status); });
}

}  // namespace nQWMSAI100
