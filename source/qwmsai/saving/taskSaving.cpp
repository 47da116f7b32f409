#include "qwmsai/saving/taskSaving.h"

#include <algorithm>
#include <set>
#include <vector>

#include "qwkvra/attributes/logging.h"
#include "qwkvra/attributes/streamExperts.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/logging.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/streamExperts.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/usages/classReaders.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/channels/physicalChannelUtilities.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/names/nameQueries.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsel/logging/logFileChecks.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

using nQWKVRA100::tStorageClass;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindChannel;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindTask;

namespace {

constexpr std::u16string_view kStringAuthor = u"movra";

/// Whether the device of the hardware configuration has every channel of `wanted`, by its name or an
/// alias. A device whose channels the configuration cannot list is taken to have them: nothing is known
/// to refuse the copy by.
bool deviceHoldsChannels(nQWTVC100::tTVCConfiguration& hardware, const tCaseInsensitiveWString& device,
                         nQWMEL200::tPhysicalChannelConfiguration& wanted, tStatus2& status) {
  tStatus2 listing;
  const tSSGUID guid = hardware.getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, listing);
  std::vector<nQWTVC100::tPhysicalChannelInfo> channels;
  hardware.getCapabilityAccess().getDevicePhysicalChannels(guid, channels, listing);
  if (listing.isFatal() || channels.empty()) return true;
  for (const tCaseInsensitiveWString& name : wanted.getPhysicalChannelNameVtrRef(status))
    if (std::none_of(channels.begin(), channels.end(),
                     [&](const nQWTVC100::tPhysicalChannelInfo& each) { return each.isCalled(name); }))
      return false;
  return true;
}

/// The task's manager of saving; a task that has none, or one of another class, is -200092 alone.
template <class T>
T* savingInterface(tTask* task, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!task) {
    raise(status, kErrorTaskNotRegistered);
    return nullptr;
  }
  tStatus2 lookUp;
  T* found = queryTaskInterface<T>(*task, lookUp);
  if (!found) {
    nQWKVRF100::clearStatus(status);
    raise(status, kErrorTaskInterfaceMissing);
  }
  return found;
}

/// The name to save under: `saveAs`, or else `fallback`, checked against the naming rules of its kind.
tCaseInsensitiveWString savedName(const tCaseInsensitiveWString& saveAs,
                                  const tCaseInsensitiveWString& fallback, std::int32_t kind,
                                  tStatus2& status) {
  tCaseInsensitiveWString name = saveAs.empty() ? fallback : saveAs;
  checkName(name.view(), kind, status);
  return name;
}

/// Sets a user value on an attribute of the task's reader expert (-200092 without one, -200452 naming the
/// ID without the attribute, -89000 for another class); a set that asks for verification marks the task's
/// attributes not verified.
template <class T>
void setLoggingAttribute(tTask& task, tAttributeID id, const T& value, tStatus2& status) {
  nQWMEL200::iAttribute* attribute = getReadAttributePtr(task, id, status);
  if (!attribute) return;
  using namespace nAttributeAccess;
  if (setUserValue<T, tAttributeSerializationStrategy, tAttributeClass::kPlain>(attribute, value, status) &&
      status.isNotFatal())
    setAttributeStateNotVerified(task, status);
}

/// The task's logging file operation (attribute 11975), by which its next file is opened.
std::int32_t loggingOperationOf(tTask& task, tStatus2& status) {
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(
      getReadAttributePtr(task, kAttrLoggingFileOperation, status));
  if (!attribute) return kLoggingOperationOpen;
  if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
  return attribute->getCoercedValue();
}

/// The samples per log file (attribute 12260) last set for the task: 0 when it does not span its files.
std::uint64_t samplesPerFileOf(tTask& task, tStatus2& status) {
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
      getReadAttributePtr(task, kAttrLoggingSamplesPerFile, status));
  return attribute ? attribute->getUserDesiredValue() : 0;
}

/// The logging mode (attribute 11973) last set for the task.
std::int32_t loggingModeOf(tTask& task, tStatus2& status) {
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(
      getReadAttributePtr(task, kAttrLoggingMode, status));
  return attribute ? attribute->getUserDesiredValue() : kLoggingModeOff;
}

void setLoggingStringAttribute(tTask& task, tAttributeID id, const tCaseInsensitiveWString& value,
                               tStatus2& status) {
  setLoggingAttribute(task, id, value, status);
}

void setLoggingI32Attribute(tTask& task, tAttributeID id, std::int32_t value, tStatus2& status) {
  setLoggingAttribute(task, id, value, status);
}

/// What one logging setting of the task held before a call, so that a refused call can put it back. Only
/// for settings without a committal step: putting one back reaches nothing but the setting.
template <class T>
class tLoggingSettingBefore {
 public:
  tLoggingSettingBefore(tTask& task, tAttributeID id, tStatus2& status)
      : _attribute(nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(getReadAttributePtr(task, id, status))) {
    if (!_attribute || status.isFatal()) return;
    _state = _attribute->getValueState();
    _verified = _attribute->isVerified();
    _desired = _attribute->getUserDesiredValue();
    _coerced = _attribute->getCoercedValue();
  }

  /// Puts back what the setting held, when the call changed it.
  void restore() {
    if (!_attribute || _attribute->getCommittalStrategy()) return;
    if (_attribute->getValueState() == _state && _attribute->getUserDesiredValue() == _desired &&
        _attribute->getCoercedValue() == _coerced)
      return _attribute->setVerified(_verified);
    tStatus2 restoring;
    if (_state == nQWMEL200::kValueStateUserDesired)
      _attribute->setValue(_state, _desired, restoring);
    else
      _attribute->revertToDefault(restoring);
    _attribute->setCoercedValue(_coerced, restoring);
    _attribute->setVerified(_verified);
  }

 private:
  nQWMEL200::tAttribute<T>* _attribute;
  std::uint32_t _state = nQWMEL200::kValueStateNoValue;
  std::uint32_t _verified = 0;
  T _desired{};
  T _coerced{};
};

/// The names of the tasks stored on the storage, of every kind that the name queries know.
std::set<tCaseInsensitiveWString> storedTaskNames(const tCaseInsensitiveWString& storageURL,
                                                  tStatus2& status) {
  std::vector<tCaseInsensitiveWString> listed;
  GetTaskNames(storageURL, 1, 1, 1, listed, status);
  return {listed.begin(), listed.end()};
}

}  // namespace

void MAPISaveTask(tTask* task, const tCaseInsensitiveWString& saveAs, const tCaseInsensitiveWString& author,
                  std::uint32_t overwrite, std::uint32_t allowEditing, std::uint32_t allowDeletion,
                  std::uint32_t savedFromInterface, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  auto* manager = savingInterface<nQWMAS100::iTaskManager>(task, status);
  if (!manager) return;
  guardClientCall(status, [&] {
    const tCaseInsensitiveWString name = savedName(saveAs, task->getName(), kNameKindTask, status);
    if (status.isFatal()) return;
    manager->saveTask(name, author, allowEditing == 0, allowDeletion == 0, savedFromInterface, status,
                      overwrite, 1);
  });
}

void MAPISaveChannel(tTask* task, const tCaseInsensitiveWString& channel,
                     const tCaseInsensitiveWString& saveAs, const tCaseInsensitiveWString& author,
                     std::uint32_t overwrite, std::uint32_t allowEditing, std::uint32_t allowDeletion,
                     std::uint32_t savedFromInterface, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  auto* manager = savingInterface<nQWMAS100::iChannelManager>(task, status);
  if (!manager) return;
  guardClientCall(status, [&] {
    const tCaseInsensitiveWString name = savedName(saveAs, channel, kNameKindChannel, status);
    if (status.isFatal()) return;
    manager->saveChannel(channel, name, author, allowEditing == 0, allowDeletion == 0, savedFromInterface,
                         status, overwrite, 1);
  });
}

void MAPISaveTaskToString(const nQWMS100::tURL& scales, tTask* task, const tCaseInsensitiveWString& saveAs,
                          nQWMS100::tURL::tFileFormat format, std::u16string& text, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // Refused before anything is saved: the caller's text stays as it was.
  if (!nQWMS100::tURL::checkStringStorageFormat(format, status)) return;
  auto* manager = savingInterface<nQWMAS100::iTaskManager>(task, status);
  if (!manager) return;
  guardClientCall(status, [&] {
    const tCaseInsensitiveWString name = savedName(saveAs, task->getName(), kNameKindTask, status);
    if (status.isFatal()) return;
    manager->saveTaskToString(scales, name, tCaseInsensitiveWString(kStringAuthor), 0, format, text, status);
  });
}

void MAPISaveTaskToUTF8INIString(const nQWMS100::tURL& scales, tTask* task,
                                 const tCaseInsensitiveWString& saveAs, nQWMS100::tURL::tFileFormat format,
                                 std::u16string& text, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  MAPISaveTaskToString(scales, task, saveAs, format, text, status);
}

void MAPIDeleteTaskConfig(const tCaseInsensitiveWString& tasks, tStatus2& status) {
  MAPIDeleteTaskConfig(tasks, tCaseInsensitiveWString(), status);
}

void MAPIDeleteTaskConfig(const tCaseInsensitiveWString& tasks, const tCaseInsensitiveWString& storageURL,
                          tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tNameList names;
    parseColonSyntaxStringToListW(tasks, names, status);
    const std::set<tCaseInsensitiveWString> stored = storedTaskNames(storageURL, status);
    if (status.isFatal()) return;
    for (const tCaseInsensitiveWString& name : names)
      if (!stored.contains(name))
        return raise(status, kErrorTaskNotRegistered, {{kUsageMissingTask, name.view()}});
    tSmartStorageSessionWithDelay session(storageURL, 1, 1, status);
    nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
    for (const tCaseInsensitiveWString& name : names) {
      if (status.isFatal()) return;
      nQWMS100::tNameList channels;
      writer.appendLocalChannelNames(name, channels, status);
      for (const tCaseInsensitiveWString& channel : channels) writer.deleteChannel(channel, status);
      writer.deleteTask(name, status);
    }
    writer.save(status);
  });
}

void MAPIDeleteChannelConfig(const tCaseInsensitiveWString& unused, const tCaseInsensitiveWString& channels,
                             tStatus2& status) {
  MAPIDeleteChannelConfig(unused, channels, tCaseInsensitiveWString(), status);
}

void MAPIDeleteChannelConfig(const tCaseInsensitiveWString&, const tCaseInsensitiveWString& channels,
                             const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tSmartStorageSessionWithDelay session(storageURL, 0, 0, status);
    nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
    tNameList names;
    parseColonSyntaxStringToListW(channels, names, status);
    for (const tCaseInsensitiveWString& name : names) {
      if (status.isFatal()) return;
      // A name with a '/' is a task's own channel, which goes only with its task: the task would keep it in
      // its list and no longer load.
      if (name.find(u'/') != tCaseInsensitiveWString::npos)
        return raise(status, kErrorGlobalChannelUnknown, {{kUsageChannelName, name.view()}});
      tStatus2 deleting;
      writer.deleteChannel(name, deleting);
      if (deleting.code == kErrorStoreObjectMissing)
        raise(status, kErrorGlobalChannelUnknown, {{kUsageChannelName, name.view()}});
      else
        merge(status, deleting);
    }
    writer.save(status);
  });
}

void MAPICloneGlobalChannel(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& newNames,
                            const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tSmartStorageSessionWithDelay session(storageURL, 0, 0, status);
    tNameList names, physical;
    parseColonSyntaxStringToListW(newNames, names, status);
    parseColonSyntaxStringToListW(physicalChannels, physical, status);
    // A copy on a device that the store lacks, or on a channel that its device does not have, could never
    // run. Both are looked up before the channels are written, and such a copy is refused in its turn
    // below.
    std::set<tCaseInsensitiveWString> missingDevices, missingChannels;
    if (status.isNotFatal()) {
      nQWTVC100::tTVCConfiguration* hardware =
          nQWMS100::getHardwareConfigurationOfSession(session.get(), status);
      nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
      auto channel = physical.begin();
      for (auto name = names.begin(); name != names.end() && channel != physical.end() && status.isNotFatal();
           ++name, ++channel) {
        tNameList devices;
        std::vector<nQWMEL200::tPhysicalChannelConfiguration> expanded;
        tStatus2 expanding;
        nQWMUCK100::expandPhysicalChannels(tNameList{*channel}, devices, expanded, expanding);
        if (expanding.isFatal() || devices.empty()) continue;
        tSSGUID device{};
        tStatus2 lookUp;
        nQWMS100::nStorageSessionMultiClass::getObjectGUIDFromNameInNamespace(
            reader, tStorageClass::Device, devices.front(), device, lookUp);
        if (lookUp.code == kErrorDeviceNotFound) {
          missingDevices.insert(devices.front());
          continue;
        }
        nQWKVRF100::merge(status, lookUp);
        if (status.isNotFatal() && hardware && !expanded.empty() &&
            !deviceHoldsChannels(*hardware, devices.front(), expanded.front(), status))
          missingChannels.insert(*channel);
      }
    }
    nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
    nQWMS100::tChannelSpecification original;
    // A missing source would be copied as an empty channel: it is refused instead.
    if (status.isNotFatal() && !writer.getChannelSpecification(source, original, status) &&
        status.isNotFatal())
      return raise(status, kErrorGlobalChannelUnknown, {{kUsageChannelName, source.view()}});
    auto channel = physical.begin();
    for (auto name = names.begin(); name != names.end() && channel != physical.end(); ++name, ++channel) {
      if (status.isFatal()) return;
      if (*name == source)
        return raise(status, kErrorGlobalChannelUnknown, {{kUsageChannelName, name->view()}});
      checkName(name->view(), kNameKindChannel, status);
      // A copy would replace the stored channel of its name, or an earlier copy of this call.
      nQWMS100::tChannelSpecification taken;
      if (status.isNotFatal() && writer.getChannelSpecification(*name, taken, status) != 0)
        return raise(status, kErrorNameInUse, {{kUsageChannelName, name->view()}});
      tNameList devices;
      std::vector<nQWMEL200::tPhysicalChannelConfiguration> expanded;
      nQWMUCK100::expandPhysicalChannels(tNameList{*channel}, devices, expanded, status);
      if (status.isFatal()) return;
      if (!devices.empty() && missingDevices.contains(devices.front()))
        return raise(status, kErrorDeviceNotFound,
                     {{kUsageChannelName, name->view()},
                      {kUsagePhysicalChannel, channel->view()},
                      {kUsageNameLookedUp, devices.front().view()}});
      if (missingChannels.contains(*channel))
        return raise(status, kErrorPhysicalChannelNotOnDevice,
                     {{kUsageChannelName, name->view()},
                      {kUsagePhysicalChannel, channel->view()},
                      {kUsageDevice, devices.front().view()}});
      nQWMS100::tChannelSpecification copy(original);
      copy.setName(*name, status);
      if (!devices.empty()) copy.setEndpointDeviceIdentifier(devices.front(), status);
      nQWMS100::tNameList& copied = copy.getPhysicalChannelNameVtrRef(status);
      copied.clear();
      if (!expanded.empty())
        for (const tCaseInsensitiveWString& part : expanded.front().getPhysicalChannelNameVtrRef(status))
          copied.push_back(part);
      copy.setSavedFromAPI(0, status);
      writer.addChannel(copy, status);
    }
    writer.save(status);
  });
}

void MAPIConfigureLogging(tTask* task, const tCaseInsensitiveWString& filePath, std::int32_t mode,
                          const tCaseInsensitiveWString& groupName, std::int32_t operation,
                          tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  tTaskLock lock(task, status);
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    // A refused call changes no setting: the mode, group name and operation set before a refused one, or
    // before a refused path, are put back. The path puts itself back when its running logger refuses it.
    tLoggingSettingBefore<std::int32_t> modeBefore(*task, kAttrLoggingMode, status);
    tLoggingSettingBefore<tCaseInsensitiveWString> groupBefore(*task, kAttrLoggingGroupName, status);
    tLoggingSettingBefore<std::int32_t> operationBefore(*task, kAttrLoggingFileOperation, status);
    if (status.isFatal()) return;
    setLoggingAttribute(*task, kAttrLoggingMode, mode, status);
    tCaseInsensitiveWString group = groupName;
    if (group.empty())
      if (auto* names = queryTaskInterface<nQWMAS100::iTaskNameAccessor>(*task, status, kErrorWrongClass))
        names->getName(group, status);
    setLoggingStringAttribute(*task, kAttrLoggingGroupName, group, status);
    setLoggingI32Attribute(*task, kAttrLoggingFileOperation, operation, status);
    // The path goes last: a running logger takes a new path at once and logs no further block until a new
    // file is asked for, so a refused setting must not have sent it.
    setLoggingStringAttribute(*task, kAttrLoggingFilePath, filePath, status);
    if (status.isNotFatal()) return;
    operationBefore.restore();
    groupBefore.restore();
    modeBefore.restore();
    nQWKVRF100::addTaskNameReportItem(status, task->getName().str());
  });
}

void MAPIStartNewFile(tTask* task, const tCaseInsensitiveWString& filePath, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  tTaskLock lock(task, status);
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    // A task that does not log makes no file: the request is refused before the path changes. Its logging
    // mode cannot change while it runs, so the mode set is the one that a running task has.
    nQWMSEL200::checkNewFileIsLogged(loggingModeOf(*task, status), status);
    // A file that could not be opened or made is refused now, not at the read that would reach it. A path
    // that ends with a slash names the folder of the next spanned files, and no file of a task that does
    // not span its files.
    const std::u16string_view path = filePath.view();
    const std::int32_t operation = loggingOperationOf(*task, status);
    if (path.empty() || path.back() != u'/' || samplesPerFileOf(*task, status) == 0)
      nQWMSEL200::checkLogFileCanOpen(std::u16string(path), operation, status);
    else
      nQWMSEL200::checkLogFolderCanHoldFiles(std::u16string(path), status);
    // A running logger refuses a path that leads to a file of its run, which holds what it logged so far,
    // or to a file that another logger holds open.
    setLoggingStringAttribute(*task, kAttrLoggingFilePath, filePath, status);
    setLoggingAttribute(*task, kAttrLoggingStartNewFile, std::uint32_t{1}, status);
  });
  // Every refusal names the task whose new file it refused.
  if (status.isFatal()) nQWKVRF100::addTaskNameReportItem(status, task->getName().str());
}

}  // namespace nQWMSAI100
