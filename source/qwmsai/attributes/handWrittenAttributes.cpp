#include "qwmsai/attributes/handWrittenAttributes.h"

#include <algorithm>
#include <new>

#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/attributes.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/classReaders.h"
#include "qwkvra/usages/general.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/utilities/storageNames.h"
#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"

#include "qwmel/devices/deviceNames.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

/// Copies `source` into `target`; -50352 when it cannot be stored.
template <class T>
void store(T& target, const T& source, tStatus2& status) {
  try {
    target = source;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

/// The count errors, and a task without channels, name the physical-channel attribute, whichever accessor
/// raises them.
void raiseChannelCount(tStatusCode code, tStatus2& status) {
  raise(status, code, {{kUsageAttribute, tPropertyID{kAttrPhysicalChannels}}});
}

}  // namespace

// ---- the task

void get1276(tTask* task, tCaseInsensitiveWString& name, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (isUsableTask(task, status)) store(name, task->getName(), status);
}

void get1273(tTask* task, tNameList& channels, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  channels.clear();
  if (auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status))
    manager->getChannelNames(channels, status);
}

void get2181(tTask* task, std::uint32_t& count, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  count = 0;
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status);
  if (!manager) return;
  tNameList& names = task->getChannelListCache().getChannelListForInitialization();
  manager->getChannelNames(names, status);
  if (status.isNotFatal()) count = static_cast<std::uint32_t>(names.size());
}

void get230E(tTask* task, tNameList& devices, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  devices.clear();
  if (auto* accessor = queryTaskInterface<nQWMAS100::iDeviceNamesAccessor>(*task, status))
    accessor->getDeviceNames(devices, status);
}

void get29BA(tTask* task, std::uint32_t& count, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  count = 0;
  tNameList devices;
  get230E(task, devices, status);
  if (status.isNotFatal()) count = static_cast<std::uint32_t>(devices.size());
}

void get1274(tTask* task, std::uint32_t& done, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  if (auto* accessor = queryTaskInterface<nQWMAS100::iTaskDoneAccessor>(*task, status, kErrorWrongClass))
    done = accessor->isTaskDone(status);
}

namespace {

/// The device of a channel: the assistant's, when it names the task's devices, else the configured name of
/// the channel's device.
void deviceOfChannel(tTask& task, const tCaseInsensitiveWString& channel, const nQWOBK100::tGUID& device,
                     tCaseInsensitiveWString& name, tStatus2& status) {
  tStatus2 asking;
  auto* assistant = queryTaskInterface<nQWMAS100::iAssistantTaskAccessor>(task, asking);
  const std::uint32_t answer = assistant ? assistant->isAssistantTask(status) : 0;
  if (answer == 1) {
    std::u16string identifier;
    assistant->getEndpointDeviceIdentifier(channel, identifier, status);
    name = tCaseInsensitiveWString(std::move(identifier));
  } else if (answer == 0) {
    queryDeviceNameByDeviceGUID(device.value, name, status);
  }
}

tSensorUnitsReader sensorUnitsReader = nullptr;

}  // namespace

void get18F5(tTask* task, const tNameList& channels, tCaseInsensitiveWString& physicalChannels,
             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  guardClientCall(status, [&] {
    auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status);
    if (!manager) {
      if (status.isNotFatal()) raiseChannelCount(kErrorAttributeNotSupported, status);
      return;
    }
    tNameList named = channels;
    if (named.empty()) {
      manager->getChannelNames(named, status);
      if (status.isNotFatal() && named.size() != 1)
        return raiseChannelCount(kErrorTaskNotSingleChannel, status);
    } else if (named.size() > 1) {
      return raiseChannelCount(kErrorSeveralChannelsNamed, status);
    }
    if (status.isFatal()) return;
    // An analog input holds its physical channels itself.
    std::vector<nQWKVRA100::tChannelType> types;
    MAPIGetChannelTypes(task, named, types, status);
    if (!types.empty() && types.front() == kChannelTypeAnalogInput) {
      tStatus2 own;
      tCaseInsensitiveWString held;
      getChannelAttributeString(*task, named, kAttrPhysicalChannels, held, own);
      if (own.code != kErrorAttributeNotSupported) {
        nQWKVRF100::merge(status, own);
        if (own.isNotFatal()) physicalChannels = held;
        return;
      }
    }
    if (status.isFatal()) return;
    nQWMEL200::tPhysicalChannelConfigurationList records;
    manager->getPhysicalChannelConfigurations(named, records, status);
    if (status.isFatal() || records.empty()) return;
    const nQWMEL200::tPhysicalChannelConfiguration& record = records.front();
    tCaseInsensitiveWString device;
    deviceOfChannel(*task, named.front(), record.getComponentGUIDRef(status), device, status);
    if (status.isFatal()) return;
    std::u16string text;
    for (const tCaseInsensitiveWString& physical : record.getPhysicalChannelNameVtrRef(status)) {
      if (!text.empty()) text.append(u", ");
      text.append(device.view()).append(u"/").append(physical.view());
    }
    physicalChannels = tCaseInsensitiveWString(std::move(text));
  });
}

void setSensorUnitsReader(tSensorUnitsReader reader) { sensorUnitsReader = reader; }

void get21E0(tTask* task, const tCaseInsensitiveWString& channel, tCaseInsensitiveWString& units,
             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  guardClientCall(status, [&] {
    tNameList named;
    parseColonSyntaxStringToListW(channel, named, status);
    tCaseInsensitiveWString physical;
    get18F5(task, named, physical, status);
    auto* remote = queryTaskInterface<nQWMAS100::iRemoteTargetAccessor>(*task, status, kErrorWrongClass);
    if (!remote) return;
    std::u16string host;
    if (remote->isRemote()) remote->getRemoteHost(host, status);
    if (status.isFatal()) return;
    if (!sensorUnitsReader)
      return raise(status, kErrorChannelHasNoDataSheet, {{kUsagePhysicalChannel, physical}});
    sensorUnitsReader(host, physical, units, status);
  });
}

void set18F5(tTask* task, const tNameList& channels, const tCaseInsensitiveWString& physicalChannels,
             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  // A handle without a state accessor counts as not committed.
  nQWMAS100::iStateAccessor* state = task->getStateAccessor();
  const nQWMAS100::tTaskStateID now = state ? state->getTaskState(status) : nQWMAS100::kTaskNotVerified;
  if (status.isFatal()) return;
  if (now == nQWMAS100::kTaskRunning)
    return raise(status, kErrorAttributeChangedWhileRunning,
                 {{kUsageAttribute, tPropertyID{kAttrPhysicalChannels}}});
  if (now != nQWMAS100::kTaskCommitted)
    return raise(status, kErrorPhysicalChannelsNotCommitted,
                 {{kUsageAttribute, tPropertyID{kAttrPhysicalChannels}}});
  setChannelAttributeString(*task, channels, kAttrPhysicalChannels, physicalChannels, status);
}

void get2304(tTask* task, const tNameList& channels, std::uint32_t& value, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status);
  if (!manager) return;
  if (channels.size() > 1) return raiseChannelCount(kErrorSeveralChannelsNamed, status);
  tNameList names;
  if (channels.empty()) {
    manager->getChannelNames(names, status);
    if (status.isFatal()) return;
    if (names.size() != 1) return raiseChannelCount(kErrorTaskNotSingleChannel, status);
  }
  const tCaseInsensitiveWString& channel = channels.empty() ? names.front() : channels.front();
  const std::uint32_t global = manager->isChannelGlobal(channel, status);
  if (status.isNotFatal()) value = global;
}

// ---- saved tasks and global channels

namespace {

/// Hands the stored task or global channel of a qualified name to `read`, under a reader with lock on
/// the session of its store; `missing` with the name when the store does not hold it.
template <class tSpecification, class F>
void readStored(const tCaseInsensitiveWString& qualified, tStatusCode missing, tUsage nameUsage,
                tStatus2& status, F&& read) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    nQWMS100::tURL url;
    tCaseInsensitiveWString name;
    getStorageURLForQualifiedName(qualified, url, name, status);
    nQWMS100::tStorageSessionPtr session(url, status);
    if (status.isFatal()) return;
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session.get(), status);
    tSpecification specification;
    std::uint32_t found = 0;
    if constexpr (std::is_same_v<tSpecification, nQWMS100::tChannelTaskSpecification>)
      found = reader.getTaskSpecification(name, specification, status);
    else
      found = reader.getChannelSpecification(name, specification, status);
    if (status.isFatal()) return;
    if (!found) return raise(status, missing, {{nameUsage, name}});
    read(specification);
  });
}

template <class F>
void readStoredTask(const tCaseInsensitiveWString& name, tStatus2& status, F&& read) {
  readStored<nQWMS100::tChannelTaskSpecification>(name, kErrorStoredTaskNotFound, kUsageMissingTask, status,
                                                  std::forward<F>(read));
}

template <class F>
void readStoredChannel(const tCaseInsensitiveWString& name, tStatus2& status, F&& read) {
  readStored<nQWMS100::tChannelSpecification>(name, kErrorGlobalChannelUnknown, kUsageChannelName, status,
                                              std::forward<F>(read));
}

}  // namespace

void get22CC(const tCaseInsensitiveWString& taskName, tCaseInsensitiveWString& author, tStatus2& status) {
  readStoredTask(taskName, status,
                 [&](const auto& task) { store(author, task.getAuthorRef(status), status); });
}

void get22CD(const tCaseInsensitiveWString& taskName, std::uint32_t& unlocked, tStatus2& status) {
  readStoredTask(taskName, status, [&](const auto& task) { unlocked = task.isLockedInPrx(status) == 0; });
}

void get22CE(const tCaseInsensitiveWString& taskName, std::uint32_t& deletable, tStatus2& status) {
  readStoredTask(taskName, status,
                 [&](const auto& task) { deletable = task.isDeletionFromPrxProhibited(status) == 0; });
}

void get2307(const tCaseInsensitiveWString& taskName, std::uint32_t& savedFromInterface, tStatus2& status) {
  readStoredTask(taskName, status,
                 [&](const auto& task) { savedFromInterface = task.wasSavedFromAPI(status); });
}

void get22D0(const tCaseInsensitiveWString& channelName, tCaseInsensitiveWString& author, tStatus2& status) {
  readStoredChannel(channelName, status,
                    [&](const auto& channel) { store(author, channel.getAuthorRef(status), status); });
}

void get22D1(const tCaseInsensitiveWString& channelName, std::uint32_t& unlocked, tStatus2& status) {
  readStoredChannel(channelName, status,
                    [&](const auto& channel) { unlocked = channel.isLockedInPrx(status) == 0; });
}

void get22D2(const tCaseInsensitiveWString& channelName, std::uint32_t& deletable, tStatus2& status) {
  readStoredChannel(channelName, status, [&](const auto& channel) {
    deletable = channel.isDeletionFromPrxProhibited(status) == 0;
  });
}

void get2308(const tCaseInsensitiveWString& channelName, std::uint32_t& savedFromInterface,
             tStatus2& status) {
  readStoredChannel(channelName, status,
                    [&](const auto& channel) { savedFromInterface = channel.wasSavedFromAPI(status); });
}

namespace {

/// The answer of the configuration store that holds the session's objects: its primary store, else its
/// secondary one; 0 when neither is a configuration store.
void readAssistantRecord(const tCaseInsensitiveWString& qualifiedName, nQWKVRA100::tStorageClass storageClass,
                         std::uint32_t& present, tStatus2& status) {
  if (status.isFatal()) return;
  present = 0;
  tCaseInsensitiveWString hostOrURL, name;
  parseCompositeDeviceName(qualifiedName, hostOrURL, name, status);
  tSmartStorageSessionWithDelay holder(hostOrURL, 0, 0, status);
  if (status.isFatal() || !holder.get()) return;
  nQWMS100::tStorageSessionReaderWithLock reader(holder.get(), status);
  auto* session = dynamic_cast<nQWMS100::tStorageSession*>(holder.get());
  if (!session || status.isFatal()) return;
  auto* store = dynamic_cast<nQWMS100::tStorageAccessorZYS*>(session->getPrimaryAccessor(status));
  if (!store) store = dynamic_cast<nQWMS100::tStorageAccessorZYS*>(session->getSecondaryAccessor(status));
  if (store && status.isNotFatal()) present = store->isAssistantBlobPresent(storageClass, name, status);
}

}  // namespace

void persistedTaskAssistantBLObPresent(const tCaseInsensitiveWString& qualifiedName, std::uint32_t& present,
                                       tStatus2& status) {
  readAssistantRecord(qualifiedName, nQWKVRA100::tStorageClass::Task, present, status);
}

void persistedChannelAssistantBLObPresent(const tCaseInsensitiveWString& qualifiedName,
                                          std::uint32_t& present, tStatus2& status) {
  readAssistantRecord(qualifiedName, nQWKVRA100::tStorageClass::Channel, present, status);
}

// ---- shared with the device and physical-channel attributes

void getRuntimeChangeableAttributeList(std::list<std::int32_t>& ids, tStatus2& status) {
  if (status.isFatal()) return;
  ids.clear();
  try {
    ids.assign(std::begin(kRuntimeChangeableAttributes), std::end(kRuntimeChangeableAttributes));
  } catch (const std::bad_alloc&) {
    ids.clear();
    raise(status, kErrorOutOfMemory);
  }
}

void parseHostQualifiedDeviceName(const tCaseInsensitiveWString& qualified, tCaseInsensitiveWString& host,
                                  tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    std::size_t at = qualified.find(kHostnameMarker);
    if (at != tCaseInsensitiveWString::npos) {
      host = qualified.substr(at + kHostnameMarker.size());
    } else {
      host.clear();
      at = qualified.find(kURLMarker);
    }
    name = at == tCaseInsensitiveWString::npos ? qualified : qualified.substr(0, at);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void rebaseEnumValueList(std::vector<std::int32_t>& values, std::int32_t offset, tStatus2& status) {
  if (status.isFatal()) return;
  constexpr std::int64_t kLast = 99998;
  std::vector<std::int32_t> kept;
  for (std::int32_t value : values) {
    const std::int64_t rebased = static_cast<std::int64_t>(value) - offset;
    if (rebased >= 1 && rebased <= kLast) kept.push_back(static_cast<std::int32_t>(rebased));
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  values = std::move(kept);
}

void removeReservedMeasurementTypes(std::vector<std::int32_t>& types) {
  std::erase_if(types, [](std::int32_t type) {
    return type == kMeasurementReserved16028 || type == kMeasurementReserved16029 ||
           type == kMeasurementReserved16030 || type == kMeasurementReserved16031 ||
           type == kMeasurementReserved16032;
  });
}

std::int32_t mapDeviceCategory(std::int32_t code) {
  for (const tDeviceCategoryRow& row : kDeviceCategories)
    if (row.code == code) return row.category;
  return kDeviceCategoryOther;
}

}  // namespace nQWMSAI100
