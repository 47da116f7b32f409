// Saving a channel task's channels and the task itself into a storage or the text of a string storage.

#include <algorithm>

#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/classReaders.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/experts/channelSpecificationLoaders.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/scales/tScaleManager.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tURL.h"
#include "qwms/specifications/tSpecificationAccessor.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsel/experts/iStreamExpert.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using nQWMS100::tChannelSpecification;
using nQWMS100::tChannelTaskSpecification;
using nQWMS100::tScaleSpecification;
using tBroker = nQWMS100::tStorageSessionBuilderAndBroker;

namespace {

// The author entered by the shorter saveTaskToString, whose caller gives none.
const tCaseInsensitiveWString kDefaultAuthor(u"movra");

// A slash marks a scale as local to a channel, which decides whether a save can accept it. An
// empty name has none.
bool hasSlash(const tCaseInsensitiveWString& name) {
  return std::find(name.data(), name.data() + name.size(), u'/') != name.data() + name.size();
}

/// A scale local to a task's channel is named "task/channel/scale", one local to a global channel
/// "channel/scale"; a name without '/' is a shared scale.
bool scaleNamesItsOwner(const tChannelSpecification& channel, tStatus2& status) {
  const tCaseInsensitiveWString& scale = channel.getCustomScaleName(status);
  // Shared scales and channels without a scale have no owner to compare.
  if (!hasSlash(scale)) return true;
  const std::u16string_view name(scale.data(), scale.size());
  // Cut at the last slash: "T/C/S" gives the owner "T/C", and "C/S" gives "C".
  const std::u16string_view owner = name.substr(0, name.rfind(u'/'));
  const tCaseInsensitiveWString& channelName = channel.getNameRef(status);
  if (channel.isGlobal(status)) return tCaseInsensitiveWString(std::u16string(owner)) == channelName;
  const std::size_t slash = owner.find(u'/');
  // A channel of a task needs both a task and a channel in the owner; with a single part, as in
  // "C/S", the scale cannot be its own.
  if (slash == std::u16string_view::npos) return false;
  // For the owner "T/C", "T" must be the parent task and "C" the channel. Both parts are turned
  // back into the name type, so they compare by the same rule as other names.
  return tCaseInsensitiveWString(std::u16string(owner.substr(0, slash))) ==
             channel.getParentTaskName(status) &&
         tCaseInsensitiveWString(std::u16string(owner.substr(slash + 1))) == channelName;
}

/// Releases a broker session with a status of its own, merged afterwards.
void release(nQWMS100::iStorageSession*& session, tStatus2& status) {
  // Takes the pointer by reference and sets it to null, so a second call does nothing. The
  // separate status lets the release run even when the caller's is already fatal.
  if (!session) return;
  tStatus2 own;
  tBroker::releaseSession(session, own);
  session = nullptr;
  nQWKVRF100::merge(status, own);
}

}  // namespace

// The result is stored as the verified flag: 1 only for a task that is not an assistant task and
// whose verification did not fail. With report at zero a failed verification does not stop the
// save, it only gives 0.
std::uint32_t tChannelTaskExpertData::_verifyForSave(std::uint32_t report, tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 verification;
  verifyIfNeeded(verification);
  if (report) nQWKVRF100::merge(status, verification);
  return (!tTaskExpertData::isAssistantTask() && verification.isNotFatal()) ? 1 : 0;
}

// The session is opened on first use and kept in a member, one for the system storage and one for
// the task's, so later saves of the same kind reuse it.
nQWMS100::iStorageSession* tChannelTaskExpertData::_saveSession(std::uint32_t savedFromInterface,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // A reference to the member, so that a session opened below is stored there and not just
  // returned.
  nQWMS100::iStorageSession*& session = savedFromInterface ? _systemStorageSession : _taskStorageSession;
  if (session) return session;
  if (savedFromInterface) {
    nQWMS100::tLocalZYSGlobalSystemStorageURL url(status);
    session = tBroker::getSession(url, status);
  } else if (getStorageSession()) {
    // A task's save works on a clone of the task's session; without a session to clone there is
    // nowhere to save, and the call fails.
    session = tBroker::cloneSession(getStorageSession(), status);
  } else {
    raise(status, kErrorMissingObject);
  }
  return status.isFatal() ? nullptr : session;
}

// Turns the task's present state into a task specification, plus the channel and scale
// specifications that go with it. The caller sets the name, the verified flag and the API flag
// first, because each channel copies them from the task.
void tChannelTaskExpertData::buildTaskSpecification(nQWMS100::iStorageSession* session,
                                                    tChannelTaskSpecification& task,
                                                    std::vector<tChannelSpecification>& channels,
                                                    std::vector<tScaleSpecification>& scales,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  nQWKVRF100::merge(status, task.getStatus());
  if (status.isFatal()) return;
  // Lets code reached during the export find the task being saved. It is cleared on the way out,
  // since the object belongs to the caller.
  _taskSpecificationBeingSaved = &task;
  std::unique_ptr<nQWMS100::tScaleManager> scaleManager;
  std::vector<tCaseInsensitiveWString> scaleNames;
  try {
    // Without a session no scale definitions are collected, and channels carry their scales by
    // name only. saveTask works that way, while saveTaskToString passes a session.
    if (session) scaleManager = std::make_unique<nQWMS100::tScaleManager>(session, status);
    tChannelTaskSpecification::tChannelDataList& list = task.getChannelDataListRef(status);
    for (const tChannelInstanceData* record : _channels) {
      if (status.isFatal()) break;
      // Unlisted channels are left out entirely, and a global one is entered by name without its
      // definition. With A local, G global and U unlisted, the list holds A and G and the channels
      // hold only A.
      if (!record->isListed) continue;
      list.push_back({record->name, record->isExplicit});
      if (record->isGlobal) continue;
      tChannelSpecification channel(status);
      saveChannelSpecification(channel, *record, status);
      channel.setVerified(task.wasVerified(status), status);
      channel.setParentTaskName(task.getNameRef(status), status);
      channel.setSavedFromAPI(task.wasSavedFromAPI(status), status);
      const tCaseInsensitiveWString scale = channel.getCustomScaleName(status);
      channels.push_back(channel);
      // Channels that share a scale carry it once.
      if (!scaleManager || scale.empty() ||
          std::find(scaleNames.begin(), scaleNames.end(), scale) != scaleNames.end())
        continue;
      tScaleSpecification found;
      // Only a scale that was found is remembered, so another channel naming a scale that was not
      // found asks for it again.
      if (scaleManager->getScale(scale, found, status)) {
        scales.push_back(found);
        scaleNames.push_back(scale);
      }
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  // The specification carries a status of its own, which is merged in again before each block so
  // that a failure recorded there is not missed.
  nQWKVRF100::merge(status, task.getStatus());
  getCoordinator().saveDeviceExpertState(task.getDeviceAttributeDataBlockRef(status), status);
  nQWKVRF100::merge(status, task.getStatus());
  getCoordinator().saveSyncStrategyState(task.getTimingAttributeDataBlockRef(status), status);
  // The read and write blocks are filled only where a stream expert exists, matching the restore.
  if (_streamExpert && status.isNotFatal()) {
    _streamExpert->saveReaderState(task.getReadAttributeDataBlockRef(status), status);
    _streamExpert->saveWriterState(task.getWriteAttributeDataBlockRef(status), status);
  }
  _taskSpecificationBeingSaved = nullptr;
}

// Stores one channel of the task as a global channel, possibly under another name. The
// specification is built under the present name and then changed; the task's own channel is not
// renamed.
void tChannelTaskExpertData::saveChannel(const tCaseInsensitiveWString& channelName,
                                         const tCaseInsensitiveWString& saveAs,
                                         const tCaseInsensitiveWString& author, std::uint32_t locked,
                                         std::uint32_t deletionProhibited, std::uint32_t savedFromInterface,
                                         tStatus2& status, std::uint32_t overwrite,
                                         std::uint32_t reportVerificationErrors) {
  const std::uint32_t verified = _verifyForSave(reportVerificationErrors, status);
  tChannelInstanceData* record = _require(channelName, status);
  if (!record) return;
  tChannelSpecification channel(status);
  // Needed for a channel that is local to the task: saveChannelAttributes sets this pointer itself
  // only for a global one.
  _channelSpecificationBeingSaved = &channel;
  saveChannelSpecification(channel, *record, status);
  _channelSpecificationBeingSaved = nullptr;
  nQWKVRF100::merge(status, channel.getStatus());
  // Must come after saveChannelSpecification, which finds the record by the name in the
  // specification. With the new name set earlier, the lookup would go to the wrong channel or to
  // none.
  channel.setName(saveAs, status);
  channel.setGlobal(1, status);
  channel.setVerified(verified, status);
  channel.setAuthor(author, status);
  channel.setPrxLockStatus(locked, status);
  channel.setPrxDeleteStatus(deletionProhibited, status);
  channel.setSavedFromAPI(savedFromInterface, status);
  if (status.isFatal()) return;
  // A local scale belongs to an owner and would not be stored along with the channel, so the save
  // is refused before a session is opened.
  if (hasSlash(channel.getCustomScaleName(status))) return raise(status, kErrorUnsupported);
  nQWMS100::iStorageSession* session = _saveSession(savedFromInterface, status);
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionSpecWriterWithLock writer(session, status);
  if (status.isFatal()) return;
  tChannelSpecification stored;
  // A name already stored is replaced when overwrite is set and refused otherwise; a free name is
  // added.
  if (writer.getChannelSpecification(saveAs, stored, status)) {
    if (!overwrite) return raise(status, kErrorStoredChannelNameInUse, {{kUsageChannelName, saveAs}});
    writer.setChannelSpecification(channel, status);
  } else {
    writer.addChannel(channel, status);
  }
  writer.save(status);
}

void tChannelTaskExpertData::saveChannel(const tCaseInsensitiveWString& channelName,
                                         const tCaseInsensitiveWString& saveAs, tStatus2& status,
                                         std::uint32_t overwrite, std::uint32_t reportVerificationErrors) {
  // No author, no lock, no ban on deletion, and the last zero selects the task's own storage
  // instead of the system one.
  saveChannel(channelName, saveAs, tCaseInsensitiveWString(), 0, 0, 0, status, overwrite,
              reportVerificationErrors);
}

// Replaces or adds the task and then its local channels, followed by one save for all of it.
// Global channels are only named in the task, so their stored definitions are not touched.
void tChannelTaskExpertData::saveTask(const tCaseInsensitiveWString& taskName,
                                      const tCaseInsensitiveWString& author, std::uint32_t locked,
                                      std::uint32_t deletionProhibited, std::uint32_t savedFromInterface,
                                      tStatus2& status, std::uint32_t overwrite,
                                      std::uint32_t reportVerificationErrors) {
  const std::uint32_t verified = _verifyForSave(reportVerificationErrors, status);
  initializeRemoteDevices(status);
  if (status.isFatal()) return;
  tChannelTaskSpecification task(status);
  task.setName(taskName, status);
  task.setAuthor(author, status);
  task.setTaskDescription(_taskDescription, status);
  task.setVerified(verified, status);
  task.setPrxLockStatus(locked, status);
  task.setPrxDeleteStatus(deletionProhibited, status);
  task.setSavedFromAPI(savedFromInterface, status);
  std::vector<tChannelSpecification> channels;
  std::vector<tScaleSpecification> scales;
  // With a null session the scale list stays empty: shared scales are referred to by name, and
  // local ones are refused further down.
  buildTaskSpecification(nullptr, task, channels, scales, status);
  nQWMS100::iStorageSession* session = _saveSession(savedFromInterface, status);
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionSpecWriterWithLock writer(session, status);
  if (status.isFatal()) return;
  // A lookup status of its own keeps apart the three outcomes handled below: found, not found
  // without an error, and failed.
  tStatus2 lookup;
  tChannelTaskSpecification stored;
  if (writer.getTaskSpecification(taskName, stored, lookup)) {
    if (!overwrite) return raise(status, kErrorStoredTaskNameInUse, {{kUsageMissingTask, taskName}});
    tNameList unused;
    nQWMS100::tNameList local;
    // The stored task's local channels go first, so that none the task no longer has stays behind.
    // If A and B were stored and the task now has A and C, both old ones are deleted, then A and C
    // are added.
    writer.appendLocalChannelNames(taskName, local, status);
    for (const tCaseInsensitiveWString& name : local) writer.deleteChannel(name, status);
    writer.setTaskSpecification(task, status);
  } else if (lookup.isNotFatal()) {
    writer.addTask(task, status);
  } else {
    nQWKVRF100::merge(status, lookup);
  }
  for (const tChannelSpecification& channel : channels) {
    if (status.isFatal()) break;
    nQWKVRF100::merge(status, channel.getStatus());
    // The check comes before the channel is added, so a task with a local scale ends in an error.
    if (status.isNotFatal() && hasSlash(channel.getCustomScaleName(status))) raise(status, kErrorUnsupported);
    writer.addChannel(channel, status);
  }
  writer.save(status);
}

void tChannelTaskExpertData::saveTask(const tCaseInsensitiveWString& taskName, tStatus2& status,
                                      std::uint32_t overwrite, std::uint32_t reportVerificationErrors) {
  // The same defaults as the shorter saveChannel: no author, no protection, the task's own
  // storage.
  saveTask(taskName, tCaseInsensitiveWString(), 0, 0, 0, status, overwrite, reportVerificationErrors);
}

void tChannelTaskExpertData::saveTaskToString(const nQWMS100::tURL& scales,
                                              const tCaseInsensitiveWString& taskName, std::uint32_t format,
                                              std::u16string& text, tStatus2& status) {
  // Fills in the default author and asks for verification errors to be reported, so a failed
  // verification stops this save.
  saveTaskToString(scales, taskName, kDefaultAuthor, 1, format, text, status);
}

// Writes the task, its channels and their scales into a string storage over the text, renames the
// task there in a second step, and releases both sessions. The text is replaced only if all of
// this succeeds.
void tChannelTaskExpertData::saveTaskToString(const nQWMS100::tURL& scaleURL,
                                              const tCaseInsensitiveWString& taskName,
                                              const tCaseInsensitiveWString& author,
                                              std::uint32_t reportVerificationErrors, std::uint32_t format,
                                              std::u16string& text, tStatus2& status) {
  const std::uint32_t verified = _verifyForSave(reportVerificationErrors, status);
  initializeRemoteDevices(status);
  if (status.isFatal()) return;
  // Written under the task's current name, so that its channels and the scales local to them name
  // their owner as the task does, then renamed with every reference to it.
  tCaseInsensitiveWString currentName;
  getName(currentName, status);
  tChannelTaskSpecification task(status);
  task.setName(currentName, status);
  task.setAuthor(author, status);
  task.setTaskDescription(_taskDescription, status);
  task.setVerified(verified, status);
  // Unlike in saveTask, the lock, the ban on deletion and the API flag are not the caller's choice
  // here.
  task.setPrxLockStatus(1, status);
  task.setPrxDeleteStatus(1, status);
  task.setSavedFromAPI(1, status);
  // From here to the end there must be no early return: the sessions are released and the text is
  // put back in the last lines, whatever the status.
  nQWMS100::iStorageSession* source = tBroker::getSession(scaleURL, status);
  std::vector<tChannelSpecification> channels;
  std::vector<tScaleSpecification> scales;
  buildTaskSpecification(source, task, channels, scales, status);
  nQWMS100::iStorageSession* target = nullptr;
  // What the text held before; a save that fails puts it back, so that a refused task leaves no text.
  std::u16string earlier;
  // Tells whether the text has been moved away. If a failure comes before the swap, the text still
  // holds its old content, and swapping it with the empty string would erase it.
  bool emptied = false;
  if (status.isNotFatal()) {
    earlier.swap(text);
    emptied = true;
    // The storage writes through this pointer, so the caller's string has to stay in place until
    // the target session is released.
    const nQWMS100::tURL url = nQWMS100::tURL::buildStringStorageURL(
        static_cast<nQWMS100::tURL::tFileFormat>(format), &text, status);
    if (status.isNotFatal()) target = tBroker::getSession(url, status);
  }
  if (status.isNotFatal()) {
    // The block ends this writer, and with it its lock, before the second one is opened on the
    // same session.
    nQWMS100::tStorageSessionSpecWriterWithLock writer(target, status);
    writer.addTask(task, status);
    for (const tChannelSpecification& channel : channels) {
      if (status.isFatal()) break;
      // A local scale is accepted here, unlike in saveTask, provided its name points to this very
      // channel, because its definition is written along with it.
      if (!scaleNamesItsOwner(channel, status)) raise(status, kErrorUnsupported);
      writer.addChannel(channel, status);
    }
    for (const tScaleSpecification& scale : scales) writer.addScale(scale, status);
    writer.save(status);
  }
  if (status.isNotFatal()) {
    // A task "A" with the scale "A/C/S" is stored under "A", where the owner check holds, and
    // becomes "B" only here. The object is looked up by its current name and renamed through its
    // GUID.
    nQWMS100::tStorageSessionWriterWithLock writer(target, status);
    tSSGUID stored{};
    writer.getObjectGUIDFromName(nQWKVRA100::tStorageClass::Task, currentName, stored, status);
    writer.setName(stored, taskName, 1, status);
    writer.save(status);
  }
  // The target goes before the text is put back, since its storage is that text.
  release(target, status);
  release(source, status);
  if (emptied && status.isFatal()) text.swap(earlier);
}

void tChannelTaskExpertData::loadGlobalChannel(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionSpecReaderWithLock reader(getStorageSession(), status);
  if (status.isFatal()) return;
  tZYSChannelSpecificationLoader loader(reader);
  // The empty task name stands for a channel that has no owning task. The request is explicit and
  // listed, and not marked as loaded by an expert.
  loadChannel(loader, {name, tCaseInsensitiveWString(), 1, 1, 0}, status);
}

// The requests are built before the reader takes its lock. Since loadChannels undoes a failed
// batch, either all the names are loaded or the task is as before, as far as the undo succeeds.
void tChannelTaskExpertData::loadGlobalChannels(const tNameList& names, tStatus2& status) {
  if (status.isFatal() || names.empty()) return;
  std::vector<tChannelLoadRequest> requests;
  try {
    for (const tCaseInsensitiveWString& name : names)
      requests.push_back({name, tCaseInsensitiveWString(), 1, 1, 0});
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  nQWMS100::tStorageSessionSpecReaderWithLock reader(getStorageSession(), status);
  if (status.isFatal()) return;
  tZYSChannelSpecificationLoader loader(reader);
  loadChannels(loader, requests, status);
}

// Brings in a channel that another one depends on. It is neither explicit nor listed but marked as
// loaded by an expert, and saveChannelSpecification uses that mark when it sorts the dependencies.
void tChannelTaskExpertData::loadGlobalSecondaryChannel(const tCaseInsensitiveWString& name,
                                                        const tCaseInsensitiveWString& primaryChannelName,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  // A channel already in the task is used as it is, without opening the storage or changing its
  // flags.
  if (!_find(name)) {
    nQWMS100::tStorageSessionSpecReaderWithLock reader(getStorageSession(), status);
    if (status.isFatal()) return;
    tZYSChannelSpecificationLoader loader(reader);
    loadChannel(loader, {name, tCaseInsensitiveWString(), 0, 0, 1}, status);
  }
  // Needed in both cases, because the link to the primary channel is separate from the channel
  // being present.
  addSecondaryChannelDependency(name, primaryChannelName, status);
}

// Copies through specifications held in memory: each channel is saved into a map loader, and the
// target then restores from that loader as it would from a storage. A target of another class is
// refused.
void tChannelTaskExpertData::copyChannelsTo(nQWOBK100::tObject* target, tStatus2& status) {
  if (status.isFatal()) return;
  auto* copy = nQWOBK100::classCast<tChannelTaskExpertData>(target);
  if (!copy) return raise(status, kErrorUnsupported);
  verifyIfNeeded(status);
  tMapChannelSpecificationLoader loader(status);
  tChannelTaskSpecification task(status);
  if (status.isFatal()) return;
  _taskSpecificationBeingSaved = &task;
  try {
    tChannelTaskSpecification::tChannelDataList& list = task.getChannelDataListRef(status);
    // Unlike buildTaskSpecification, this gives the loader every channel, global and unlisted ones
    // included, so the target can find dependencies that the task list does not name.
    for (const tChannelInstanceData* record : _channels) {
      if (status.isFatal()) break;
      tChannelSpecification channel(status);
      saveChannelSpecification(channel, *record, status);
      loader.addChannelSpecification(channel, status);
      // Only listed channels are requested by the restore; the others come in when a channel that
      // needs them is loaded.
      if (record->isListed) list.push_back({record->name, record->isExplicit});
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  _taskSpecificationBeingSaved = nullptr;
  // The target gets a clone of this task's session, so the two tasks do not share one.
  copy->restoreFromSpecificationInSession(task, getStorageSession(), loader, status);
}

}  // namespace nQWMAS100
