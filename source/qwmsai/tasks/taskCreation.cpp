#include "qwmsai/tasks/taskCreation.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/usages/classReaders.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/measurementTasks.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/files/tHumanReadableConfiguration.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMSAI100 {

using nQWKVRA100::tStorageClass;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWMAS100::tTaskFactory;
using nQWMS100::tURL;

namespace {

constexpr std::u16string_view kUnnamedImportedTask = u"<unnamedTask>";

/// True when a task of that name is stored on the storage. The reader's lock is held only for the
/// look-up.
bool isTaskStored(const tCaseInsensitiveWString& name, const tURL& storage, tStatus2& status) {
  if (status.isFatal()) return false;
  tSmartStorageSessionWithDelay session(storage, status);
  nQWMS100::tStorageSessionSpecReaderWithLock reader(session.get(), status);
  nQWMS100::tChannelTaskSpecification task;
  return reader.getTaskSpecification(name, task, status) == 1 && status.isNotFatal();
}

/// True when a new task may take the name: a stored task's name is -200089. An empty name becomes the
/// default name.
bool isNewTaskName(tCaseInsensitiveWString& name, const tURL& storage, tStatus2& status) {
  if (status.isFatal()) return false;
  if (name.empty())
    tTask::makeDefaultName(name, status);
  else if (isTaskStored(name, storage, status))
    raise(status, kErrorTaskNameTaken, {{kUsageTaskName, name}});
  return status.isNotFatal();
}

/// Names the stored task that a new task was to copy in the error that the copy left.
void nameMissingSavedTask(const tCaseInsensitiveWString& savedTask, tStatus2& status) {
  if (status.isNotFatal()) return;
  tStatus2 adding;
  nQWSDX100::iStatus2Description* held = status.editDescription();
  auto* description =
      held ? nQWOBK100::classCast<nQWSDX100::tStatus2Description>(static_cast<nQWOBK100::tObject*>(held))
           : nullptr;
  if (description) return nQWKVRF100::tReportValue(savedTask).addTo(*description, kUsageMissingTask, adding);
  nQWSDX100::tStatus2Description fresh(adding);
  nQWKVRF100::tReportValue(savedTask).addTo(fresh, kUsageMissingTask, adding);
  if (adding.isNotFatal()) status.setDescription(&fresh);
}

bool nameBreaksRules(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (!name.empty()) nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(name.view(), 1, status);
  return status.isFatal();
}

/// Registers a new handle: a name that a live task holds is -200089 on the same storage and
/// `otherStorageCode` on another. The handle goes to `out`, or is deleted after any error.
void registerNewHandle(tTask** out, tTask* handle, iTaskRegistrar* registrar, std::int32_t otherStorageCode,
                       tStatus2& status) {
  if (!handle && status.isNotFatal()) raise(status, kErrorOutOfMemory);
  bool sameStorage = true;
  const auto [taken, registered] = tTaskSyncManager::getInstance()->registerTask(
      handle, handle ? handle->getName() : tCaseInsensitiveWString(), tTask::getLockObject(handle), registrar,
      status, &sameStorage);
  if (taken)
    raise(status, sameStorage ? kErrorTaskNameTaken : otherStorageCode,
          {{kUsageTaskName, handle ? handle->getName() : tCaseInsensitiveWString()}});
  if (status.isFatal()) {
    delete handle;
    handle = nullptr;
  }
  *out = handle;
}

/// The common road of the creating functions: checks, makes the handle with `make` and registers it.
template <class tMake>
void createTask(tTask** out, const tCaseInsensitiveWString& name, iTaskRegistrar* registrar,
                std::int32_t otherStorageCode, tStatus2& status, tMake make) {
  if (status.isFatal()) return;
  if (!out) return raise(status, kErrorNullPointer);
  *out = nullptr;
  guardClientCall(status, [&] {
    if (nameBreaksRules(name, status)) return;
    registerNewHandle(out, make(), registrar, otherStorageCode, status);
  });
}

/// A store of the call's own for an imported task, and the session that keeps it while the task is made.
/// The session is the store's alone: the copied objects are checked against each other, so that a name
/// saved in this machine's store does not refuse them. The task made from it has this machine's store
/// behind it for the devices and global channels that it names.
struct tImportStore {
  explicit tImportStore(tStatus2& status)
      : url(tSSGUID::generateGUID(), u"127.0.0.1", status), session(url, status) {}
  nQWMS100::tInMemoryStorageURL url;
  nQWMS100::tStorageSessionPtr session;
};

/// What an imported text must hold: one task (of the required name, when one is given), channels of
/// that task only and, where allowed, scales of those channels only. Fills `task` and the lists of the
/// objects to copy.
struct tImportContents {
  tSSGUID task{};
  std::vector<tSSGUID> channels;
  std::vector<tSSGUID> scales;
};

/// Whether one of the channels reads through the scale of that name.
bool isNamedByAChannel(const nQWMS100::tStorageSessionReaderWithLock& text,
                       const std::vector<tSSGUID>& channels, const tCaseInsensitiveWString& scale) {
  return std::ranges::any_of(channels, [&](const tSSGUID& channel) {
    tStatus2 reading;
    tCaseInsensitiveWString named;
    nQWMS100::nReaderSupport::getCustomScaleName(text, channel, named, reading);
    return reading.isNotFatal() && !named.empty() && named == scale;
  });
}

void checkImportedText(const nQWMS100::tStorageSessionReaderWithLock& text, bool scalesAllowed,
                       std::u16string_view requiredName, tImportContents& contents, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tStorageClass> classes;
  text.getSupportedStorageClasses(classes, status);
  std::vector<tSSGUID> tasks;
  // The kinds of object found that the text may not hold, and the first object of the first of them.
  std::u16string otherKinds;
  std::optional<std::pair<tStorageClass, tSSGUID>> firstOther;
  for (tStorageClass kind : classes) {
    std::vector<tSSGUID> objects;
    text.appendObjectsForStorageClass(kind, objects, status);
    if (status.isFatal()) return;
    if (kind == tStorageClass::Task) {
      tasks = std::move(objects);
    } else if (kind == tStorageClass::Channel) {
      contents.channels = std::move(objects);
    } else if (kind == tStorageClass::Scale && scalesAllowed) {
      contents.scales = std::move(objects);
    } else if (!objects.empty()) {
      const tCaseInsensitiveWString word =
          nQWMS100::nStorageClassStaticQueries::storageClassWordForReport(kind);
      otherKinds += (otherKinds.empty() ? u"" : u", ") + word.str();
      if (!firstOther) firstOther.emplace(kind, objects.front());
    }
  }
  // A refused text says what it holds; the object named leads to its place in the text.
  const auto nameObject = [&](tStorageClass kind, const tSSGUID& object) {
    tStatus2 naming;
    tCaseInsensitiveWString named;
    text.getName(object, named, naming);
    if (naming.isNotFatal() && !named.empty())
      nQWKVRF100::addObjectOfClassNameReportItem(status, kind, named.str());
  };
  if (firstOther) {
    raise(status, kErrorImportHoldsOtherObjects, {{kUsageClassText, tCaseInsensitiveWString(otherKinds)}});
    return nameObject(firstOther->first, firstOther->second);
  }
  if (tasks.size() != 1) {
    raise(status, kErrorImportTaskCount, {{kUsageTasksInText, static_cast<std::uint32_t>(tasks.size())}});
    if (tasks.size() > 1) nameObject(tStorageClass::Task, tasks[1]);
    return;
  }
  contents.task = tasks.front();
  if (!requiredName.empty()) {
    tCaseInsensitiveWString imported;
    text.getName(contents.task, imported, status);
    if (status.isFatal()) return;
    if (imported != tCaseInsensitiveWString(requiredName)) return raise(status, kErrorImportTaskNotUnnamed);
  }
  for (const tSSGUID& channel : contents.channels) {
    tSSGUID parent{};
    text.getParent(channel, parent, status);
    if (status.isFatal()) return;
    if (parent == contents.task) continue;
    tCaseInsensitiveWString named;
    text.getName(channel, named, status);
    return raise(status, kErrorChannelTaskMissing, {{kUsageChannelName, named.view()}});
  }
  for (const tSSGUID& scale : contents.scales) {
    tSSGUID parent{};
    text.getParent(scale, parent, status);
    if (status.isFatal()) return;
    if (std::ranges::find(contents.channels, parent) != contents.channels.end()) continue;
    tCaseInsensitiveWString named;
    text.getName(scale, named, status);
    if (status.isFatal()) return;
    // A stored scale, which the save of a task writes with the task for a channel that reads through it.
    if (parent.isNull() && isNamedByAChannel(text, contents.channels, named)) continue;
    return raise(status, kErrorUnsupported, {{kUsageScaleName, named.view()}});
  }
}

/// Copies the checked objects into the import store, the task first, and gives the copied task the name
/// `rename` when it is not empty. Returns the task's name in the store.
tCaseInsensitiveWString copyImportedObjects(const nQWMS100::tStorageSessionReaderWithLock& text,
                                            const tImportContents& contents, nQWMS100::iStorageSession* store,
                                            const tCaseInsensitiveWString& rename, tStatus2& status) {
  tCaseInsensitiveWString taskName;
  if (status.isFatal()) return taskName;
  nQWMS100::tStorageSessionWriterWithLock writer(store, 0, 1, status);
  auto copy = [&](tStorageClass kind, const tSSGUID& object) {
    nQWMS100::tPropertyBag properties;
    text.getProperties(object, properties, status);
    return writer.addObject(kind, properties, status);
  };
  const tSSGUID task = copy(tStorageClass::Task, contents.task);
  for (const tSSGUID& channel : contents.channels) copy(tStorageClass::Channel, channel);
  for (const tSSGUID& scale : contents.scales) copy(tStorageClass::Scale, scale);
  if (!rename.empty()) writer.setName(task, rename, 1, status);
  writer.getName(task, taskName, status);
  writer.save(status);
  return taskName;
}

}  // namespace

// A failed handle keeps the name it was asked for: the registry reports it by that name.
tTask::tTask(tCaseInsensitiveWString& name, std::uint32_t createWhenMissing,
             const tCaseInsensitiveWString& storageURL, tStatus2& status)
    : _name(name), _storageURL(storageURL) {
  if (status.isFatal()) return;
  const tURL storage(storageURL.view(), status);
  if (status.isFatal()) return;
  if (name.empty()) {
    makeDefaultName(name, status);
    _name = name;
    _task.reset(tTaskFactory::createChannelTask(storage, status));
  } else if (isTaskStored(name, storage, status)) {
    _task.reset(tTaskFactory::loadChannelTask(name, storage, status));
    // A stored setting or channel that cannot be loaded is reported with the task that holds it.
    if (status.isFatal()) nQWKVRF100::addTaskNameReportItem(status, name.str());
  } else if (status.isNotFatal()) {
    if (!createWhenMissing) {
      raise(status, kErrorTaskNotRegistered, {{kUsageMissingTask, name.view()}});
      return;
    }
    _task.reset(tTaskFactory::createChannelTask(storage, status));
    // The name may be a list of stored global channels.
    tStatus2 adding = status;
    tNameList channels;
    parseColonSyntaxStringToListW(name, channels, adding);
    addChannels(channels, adding);
    if (channels.size() == 1 && adding.code == kErrorStoredChannelMissing)
      raise(status, kErrorNeitherTaskNorChannel, {{kUsageNameLookedUp, name}});
    else
      merge(status, adding);
  }
  if (status.isFatal()) return;
  setTaskName(_name, status);
  cacheExpertInterfaces(status);
  cacheBufferPositions(status);
}

tTask::tTask(tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
             const tCaseInsensitiveWString& channels, const tCaseInsensitiveWString& storageURL,
             tStatus2& status)
    : _storageURL(storageURL) {
  const tURL storage(storageURL.view(), status);
  if (!isNewTaskName(name, storage, status)) return;
  _name = name;
  if (savedTask.empty()) {
    _task.reset(tTaskFactory::createChannelTask(storage, status));
  } else {
    _task.reset(tTaskFactory::loadChannelTask(savedTask, storage, status));
    nameMissingSavedTask(savedTask, status);
  }
  if (status.isFatal()) return;
  setTaskName(_name, status);
  tNameList listed;
  parseColonSyntaxStringToListW(channels, listed, status);
  addChannels(listed, status);
  cacheExpertInterfaces(status);
  cacheBufferPositions(status);
}

tTask::tTask(tAssistantTaskKind, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
             const tCaseInsensitiveWString& storageURL, tStatus2& status)
    : _storageURL(storageURL) {
  const tURL storage(storageURL.view(), status);
  if (!isNewTaskName(name, storage, status)) return;
  _name = name;
  _task.reset(tTaskFactory::createAssistantChannelTask(savedTask, storage, status));
  if (status.isFatal()) return;
  setTaskName(_name, status);
  cacheExpertInterfaces(status);
  cacheBufferPositions(status);
}

tTask::tTask(tCaseInsensitiveWString& name, const std::vector<nQWMAS100::tDevicePathSpecification>& devices,
             const tCaseInsensitiveWString& storageURL, tStatus2& status)
    : _storageURL(storageURL) {
  if (status.isFatal()) return;
  if (name.empty()) makeDefaultName(name, status);
  if (status.isFatal()) return;
  _name = name;
  _task.reset(tTaskFactory::createDeviceTask(storageURL, status));
  if (status.isFatal()) return;
  setTaskName(_name, status);
  auto* paths = queryTaskInterface<nQWMAS100::iDevicePathManager>(*this, status, kErrorWrongClass);
  for (const nQWMAS100::tDevicePathSpecification& device : devices) {
    if (!paths || status.isFatal()) break;
    paths->addDevicePath(device, status);
  }
  // A device task has no reader or writer: only its state is cached.
  tStatus2 lookUp;
  _stateAccessor = queryTaskInterface<nQWMAS100::iStateAccessor>(*this, lookUp);
}

void MAPICreateTask(tTask** out, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
                    const tCaseInsensitiveWString& channels, iTaskRegistrar* registrar,
                    const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  createTask(out, name, registrar, kErrorTaskNameTakenOnOtherStorage, status,
             [&] { return new tTask(name, savedTask, channels, storageURL, status); });
}

void MAPICreateTask(tTask** out, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
                    const tCaseInsensitiveWString& channels, iTaskRegistrar* registrar, tStatus2& status) {
  MAPICreateTask(out, name, savedTask, channels, registrar, tCaseInsensitiveWString(), status);
}

void MAPICreateDummyTask(tTask** out, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
                         const tCaseInsensitiveWString& channels, iTaskRegistrar* registrar,
                         const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  MAPICreateTask(out, name, savedTask, channels, registrar, storageURL, status);
  if (status.isNotFatal() && out && *out) (*out)->markDummy();
}

void MAPIAutoCreateTask(tTask** out, tCaseInsensitiveWString& name, std::uint32_t allowEmptyName,
                        const tStatus2& prior, iTaskRegistrar* registrar,
                        const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  if (!out) {
    if (status.isNotFatal()) raise(status, kErrorNullPointer);
    return;
  }
  if (name.empty() && !allowEmptyName) {
    if (status.isNotFatal()) raise(status, kErrorAutoCreateNameMissing);
    return;
  }
  merge(status, prior);
  // From here on a handle comes back whatever happens.
  guardClientCall(status, [&] {
    tTask* handle = new tTask(name, 1, storageURL, status);
    *out = handle;
    if (!handle) return raise(status, kErrorOutOfMemory);
    if (status.isNotFatal()) {
      bool sameStorage = true;
      const auto [taken, registered] = tTaskSyncManager::getInstance()->registerTask(
          handle, handle->getName(), tTask::getLockObject(handle), registrar, status, &sameStorage);
      if (taken && sameStorage && registered) {
        *out = registered;
        delete handle;
        return;
      }
      if (taken) raise(status, kErrorTaskNameTakenOnOtherStorage, {{kUsageTaskName, handle->getName()}});
    }
    if (status.isFatal()) tTaskSyncManager::getInstance()->registerFailedTask(handle, status);
  });
}

void MAPILoadTask(tTask** out, const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (!out) return raise(status, kErrorNullPointer);
  *out = nullptr;
  if (name.empty()) return raise(status, kErrorTaskNotRegistered);
  guardClientCall(status, [&] {
    tCaseInsensitiveWString loaded = name;
    registerNewHandle(out, new tTask(loaded, 0, tCaseInsensitiveWString(), status), nullptr,
                      kErrorTaskNameTakenOnOtherStorage, status);
  });
}

void MAPICreateAssistantTask(tTask** out, tCaseInsensitiveWString& name,
                             const tCaseInsensitiveWString& savedTask, iTaskRegistrar* registrar,
                             const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  createTask(out, name, registrar, kErrorTaskNameTakenOnOtherStorage, status,
             [&] { return new tTask(tAssistantTaskKind{}, name, savedTask, storageURL, status); });
}

void MAPICreateDeviceTask(tTask** out, tCaseInsensitiveWString& name,
                          const std::vector<nQWMAS100::tDevicePathSpecification>& devices,
                          iTaskRegistrar* registrar, tStatus2& status) {
  createTask(out, name, registrar, kErrorTaskNameTaken, status,
             [&] { return new tTask(name, devices, tCaseInsensitiveWString(), status); });
}

void MAPICreateTaskFromString(tTask** out, const tCaseInsensitiveWString& name,
                              nQWMS100::tURL::tFileFormat format, const std::u16string& text,
                              iTaskRegistrar* registrar, tStatus2& status) {
  if (status.isFatal()) return;
  if (!out) return raise(status, kErrorNullPointer);
  *out = nullptr;
  guardClientCall(status, [&] {
    if (nameBreaksRules(name, status)) return;
    tImportStore store(status);
    tCaseInsensitiveWString taskName;
    {
      std::u16string contents = text;
      const nQWMS100::tStringStorageURL textURL(contents, format, status);
      nQWMS100::tStorageSessionPtr textSession(textURL, status);
      const nQWMS100::tStorageSessionReaderWithLock reader(textSession.get(), status);
      tImportContents checked;
      checkImportedText(reader, true, {}, checked, status);
      taskName = copyImportedObjects(reader, checked, store.session.get(), name, status);
      nQWMS100::tHumanReadableConfiguration::placeRefusal(textURL, status);
    }
    if (status.isFatal()) return;
    const tCaseInsensitiveWString storeText(store.url.getAsString(status));
    registerNewHandle(out, new tTask(taskName, 1, storeText, status), registrar,
                      kErrorTaskNameTakenOnOtherStorage, status);
  });
}

void MAPICreateTaskFromINI(tTask** out, const tCaseInsensitiveWString& name, iTaskRegistrar* registrar,
                           const std::u16string& text, tStatus2& status) {
  if (status.isFatal()) return;
  if (!out) return raise(status, kErrorNullPointer);
  *out = nullptr;
  if (name.empty()) return raise(status, kErrorNameEmpty);
  tCaseInsensitiveWString numbered;
  tCaseInsensitiveWString storeText;
  guardClientCall(status, [&] {
    if (nameBreaksRules(name, status)) return;
    const std::uint64_t number = tTaskSyncManager::getInstance()->getNextTaskNumber(status);
    const std::string digits = std::to_string(number);
    numbered = name;
    numbered.append(std::u16string(digits.begin(), digits.end()));
    tImportStore store(status);
    {
      std::u16string contents = text;
      const nQWMS100::tStringStorageURL textURL(contents, tURL::kIni, status);
      nQWMS100::tStorageSessionPtr textSession(textURL, status);
      const nQWMS100::tStorageSessionReaderWithLock reader(textSession.get(), status);
      tImportContents checked;
      checkImportedText(reader, false, kUnnamedImportedTask, checked, status);
      copyImportedObjects(reader, checked, store.session.get(), numbered, status);
      nQWMS100::tHumanReadableConfiguration::placeRefusal(textURL, status);
    }
    storeText = tCaseInsensitiveWString(store.url.getAsString(status));
    // A failure so far gives a failed handle. The handle takes its own reference to the store before
    // this one goes.
    tStatus2 creating = status;
    MAPIAutoCreateTask(out, numbered, 0, creating, nullptr, storeText, status);
  });
  if (!registrar || !*out) return;
  tStatus2 registering;
  registrar->registerTask(numbered, *out, registering);
}

}  // namespace nQWMSAI100
