/*
 * Holds what a task needs to drive its devices: the expert tree, the coordinator that works on it,
 * the storage session and the control operations built from them. initialize binds the facade and
 * observers and leaves the task unverified. Verification runs through _verifyDevices and then
 * _completeVerification, which builds the control operations and records the device names with a
 * change stamp of the configuration. Later checks compare against that record to find renamed or
 * missing devices. reset drops the devices and everything derived from them, and clear also gives
 * the session back.
 */
#include "qwmas/experts/tTaskExpertData.h"

#include <algorithm>
#include <utility>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/task/taskStates.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/tZYSPointer.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tTaskExpertData);

namespace {

template <class T>
bool isClass(const nQWOBK100::tClass& type) {
  nQWOBK100::tLongStatus ignored = 0;
  return type == T::staticGetClass(ignored);
}

}  // namespace

// A null session, or one that is not a tStorageSession, gives null. The secondary store's URL
// takes precedence where there is one.
const nQWMS100::tURL* getTaskStorageURL(nQWMS100::iStorageSession* session) {
  auto* storage = dynamic_cast<nQWMS100::tStorageSession*>(session);
  if (!storage) return nullptr;
  return storage->hasSecondaryAccessor() ? &storage->getSecondaryURL() : &storage->getPrimaryURL();
}

// Each thread has one such status, cleared at every call. A reference kept from an earlier call on
// the same thread is the same object and loses its content.
tStatus2& tTaskExpertData::discardedStatus() {
  thread_local tStatus2 status;
  status.clear();
  return status;
}

// The coordinator works on this object's own tree and broker through these pointers.
tTaskExpertData::tTaskExpertData(tStatus2& status) : _tree(status), _broker(status) {
  _coordinator.setDeviceExpertTree(&_tree);
  _coordinator.setStrategyBroker(&_broker);
}

// Once the delegated constructor has finished, the destructor runs even if the rest of this body
// throws, and so the session is still released.
tTaskExpertData::tTaskExpertData(nQWMS100::iStorageSession*& session, tStatus2& status)
    : tTaskExpertData(status) {
  // The session is taken before any return, even when the status already holds an error. The
  // caller's pointer becomes null, so exactly one side releases it.
  _session = std::exchange(session, nullptr);
  const nQWMS100::tURL* url = getTaskStorageURL(_session);
  if (!url || status.isFatal()) return;
  if (!url->hasRecord()) {
    raise(status, kErrorInvalidArgument);
    return;
  }
  if (url->getBackingStoreLocality(status) != nQWMS100::tURL::kRemote) return;
  // Set before the host is read: a failed read leaves the task marked remote, with the error in
  // the status.
  _remote = 1;
  try {
    url->getIPv4NetworkAddressPortion(_remoteHost, status);
    url->getIPv4NetworkAddressPortion(_remoteHostNarrow, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tTaskExpertData::~tTaskExpertData() {
  // Only a construction cut short leaves the session here; every owner's destruction clears first.
  if (!_session) return;
  // A destructor has no caller to report to, so an error of the release ends here.
  tStatus2 own;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(_session, own);
}

// Each interface goes to the part that implements it: device, timing and watchdog access to the
// root device, buffer and multi-device access to the synchronisation strategy, the waits to the
// strategy's device, and the task's own interfaces to this object. An unlisted type gives null
// without raising an error, so callers must test the result and not only the status.
nQWOBK100::tObject* tTaskExpertData::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (isClass<nQWMEL200::iDeviceExpertAccessor>(type) || isClass<nQWMEL200::iTimingExpert>(type) ||
      isClass<nQWMEL200::iDeviceExpertMultiAttributeAccessor>(type) ||
      isClass<nQWMEL200::iWatchdogExpert>(type))
    return _tree.getRootDeviceInterface(type, status);
  if (isClass<iBufferAttributeAccessor>(type) || isClass<iMultiDeviceBufferAttributeAccessor>(type) ||
      isClass<iMultiDeviceDeviceAttributeAccessor>(type) || isClass<iMultiDeviceTimingExpert>(type))
    return _coordinator.queryStrategyInterface(type, status);
  if (isClass<nQWMEL200::iWaitForNextSampleClockExpert>(type) ||
      isClass<nQWMEL200::iWaitForValidTimestamp>(type))
    return _coordinator.queryStrategyDeviceInterface(type, status);
  if (isClass<iAttributeStateFacade>(type) || isClass<iRemoteTargetAccessor>(type) ||
      isClass<iTaskNameAccessor>(type))
    return &___OBKGetTObject();
  return nullptr;
}

// The list keeps the bare pointer and never deletes the step. Adding a step twice stores it twice.
void tTaskExpertData::addCalibrationStep(iCalibrationStep* step, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _calibrationSteps.push_back(step);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tTaskExpertData::removeCalibrationStep(iCalibrationStep* step, tStatus2& status) {
  if (status.isFatal()) return;
  // Takes out every equal entry, so a step that was added twice is gone after one call.
  _calibrationSteps.remove(step);
}

void tTaskExpertData::_markNotVerified(tStatus2& status) {
  // The state changes before the event goes out, so an observer that looks back already finds the
  // task unverified.
  _verificationState = kNotVerified;
  if (_registrar) _registrar->notify(kEventNeedsVerification, status);
}

void tTaskExpertData::setNotVerified(tStatus2& status) {
  // Only a verified task falls back, so several changes in a row send one event.
  if (status.isFatal() || _verificationState != kVerified) return;
  _markNotVerified(status);
}

void tTaskExpertData::verifyIfNeeded(tStatus2& status) {
  if (status.isFatal()) return;
  // A running task keeps its operations as they are.
  if (_facade && _facade->isRuntimeRunning()) return;
  // Building writes into the pending sequence. If that is also the current one, it would overwrite
  // the steps that belong to the present commit, so the other list is chosen first: with both on
  // A, pending moves to B.
  if (_verificationState == kNotVerified && _pendingUncommit == _currentUncommit)
    switchPendingUncommitSequence();
  verify(status);
}

// A default GUID names no store object, and the expert is initialized with a null device.
// Otherwise the GUID is looked up in the secondary store of the hardware configuration and the
// expert receives the object found there.
void tTaskExpertData::initializeDeviceExpert(const nQWOBK100::tGUID& capabilities,
                                             nQWMEL200::iDeviceExpert* expert, tStatus2& status) {
  if (status.isFatal() || !expert) return;
  if (capabilities == nQWOBK100::tGUID()) return expert->initialize(_facade, nullptr, status);
  // The expert binds to the device's object in the store behind the task's hardware configuration.
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(status);
  if (status.isFatal()) return;
  nQWTVC100::iZYSStorageRetriever* retriever =
      configuration ? configuration->getSecondaryStorageRetriever(status) : nullptr;
  nQWMS100::IzysStorageEZPtr storage(retriever ? retriever->getStorage(status) : nullptr);
  if (status.isFatal()) return;
  // A missing configuration, retriever or storage all end here as the same error.
  if (!storage) return raise(status, kErrorMissingObject);
  nQWMS100::IzysObjectEZPtr device;
  const nZYS::tResult result = storage->getObject(capabilities.value, device.out());
  // The store answers an unknown ID with either code of a missing object.
  if (result == nZYS::kNotFound || result == nZYS::kUnknownObject)
    return raise(status, kErrorStoreObjectNotFound);
  // Other failures of the store keep their own code as the status code.
  if (nZYS::failed(result)) return raise(status, static_cast<std::int32_t>(result));
  expert->initialize(_facade, device.get(), status);
}

void tTaskExpertData::getRemoteHost(std::u16string& host, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    host = _remoteHost;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tTaskExpertData::setName(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _name = name;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tTaskExpertData::getName(tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    name = _name;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

namespace {

// Stops at the first error and does not undo what was done. With three controllers and an error in
// the second, the first stays changed and the third is not called. The list must hold no null
// entries.
template <class Step>
void forEachController(tDeviceExpertTree& tree, Step step, tStatus2& status) {
  if (status.isFatal()) return;
  const std::vector<nQWMEL200::iResourceController*>& controllers = tree.getResourceControllers(status);
  for (nQWMEL200::iResourceController* controller : controllers) {
    if (status.isFatal()) return;
    step(*controller, status);
  }
}

}  // namespace

void tTaskExpertData::applySettings(tStatus2& status) {
  forEachController(
      _tree, [](nQWMEL200::iResourceController& c, tStatus2& s) { c.applySettings(s); }, status);
}

void tTaskExpertData::reserve(tStatus2& status) {
  forEachController(
      _tree, [](nQWMEL200::iResourceController& c, tStatus2& s) { c.reserve(s); }, status);
}

void tTaskExpertData::unreserve(tStatus2& status) {
  forEachController(
      _tree, [](nQWMEL200::iResourceController& c, tStatus2& s) { c.unreserve(s); }, status);
}

// Runs whatever the status holds and reports nothing through it, because it has to work after an
// error as well. The same goes for fallBack.
void tTaskExpertData::abort(tStatus2&) { _tree.callResourceControllerOperation7(); }

void tTaskExpertData::fallBack(tStatus2&) { _tree.callResourceControllerOperation8(); }

// Nothing here waits for a good status. Registrar and facade are stored before _markNotVerified
// sends its event, which would otherwise miss the new registrar.
void tTaskExpertData::initialize(nQWMEL200::iTaskFacade* facade, tObserverManager* observers,
                                 tTaskStateObserverRegistrarImplementation* registrar, tStatus2& status) {
  _registrar = registrar;
  _facade = facade;
  if (observers) observers->setTaskFacade(facade);
  _observers = observers;
  _markNotVerified(status);
  // A null facade, or one without this interface, gives the coordinator a null manager.
  _coordinator.setPrimitiveSettingsManager(dynamic_cast<nQWMEL200::iPrimitiveSettingsManager*>(facade));
}

void tTaskExpertData::buildControlOperations(tStatus2& status) {
  if (status.isFatal()) return;
  auto* first = nQWOBK100::classCast<nQWMEL200::iControlProviderExpert>(_readerSide);
  auto* second = nQWOBK100::classCast<nQWMEL200::iControlProviderExpert>(_writerSide);
  // The undo steps go to the pending sequence, which verifyIfNeeded keeps apart from the current
  // one.
  _coordinator.buildControlOperations(_phantomState, _commit, _start, _stop, *_pendingUncommit, first, second,
                                      status);
}

// Observers are rearmed before any expert is verified. The three device steps are called even
// after an error, with the status passed along.
void tTaskExpertData::_verifyDevices(tStatus2& status) {
  if (_observers && status.isNotFatal()) _observers->rearmObservers(status);
  _tree.preVerifyExperts(status);
  _coordinator.verifyDevices(status);
  _tree.postVerifyExperts(status);
}

// Second half of a verification. The task counts as verified only if building the operations and
// verifying the observers both succeeded; otherwise it goes back to unverified.
void tTaskExpertData::_completeVerification(tStatus2& status) {
  buildControlOperations(status);
  if (_observers && status.isNotFatal()) _observers->verifyObservers(status);
  if (status.isNotFatal()) {
    _verificationState = kVerified;
    _calibrationStepsDone = 0;
    // The stamp before the names, so that a change while they are read shows at the next check.
    _verifiedDevicesStamp = _readChangeStamp();
    // Names serve only the later checks, so failing to read them does not fail the verification. A
    // name left empty is skipped by the comparison, and a list of another length switches it off.
    tStatus2 naming;
    _verifiedDeviceNames = _rootDeviceNames(naming);
  } else {
    _verificationState = kNotVerified;
  }
  // Sent after a failure too; the status tells the two apart.
  if (_registrar) _registrar->notify(kEventVerified, status);
}

// Does nothing for a local task or for a device already listed. A new device withdraws the
// initialized mark, so that initializeRemoteDevices does not pass over it.
void tTaskExpertData::addRemoteDevice(const nQWOBK100::tGUID& capabilities, tStatus2& status) {
  if (status.isFatal() || !_remote) return;
  if (std::find(_remoteDevices.begin(), _remoteDevices.end(), capabilities) != _remoteDevices.end()) return;
  try {
    _remoteDevices.push_back(capabilities);
    _remoteDevicesInitialized = 0;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Finds the one state shared by the task and the given devices, without changing the task's own.
// If the task's state is not known, devices with 0 and 1 raise the error at the second, while 1
// and 1 answer known 1 and state 1. If the task is known to be 0, a single device with 1 already
// raises it. On an error, known stays 0.
void tTaskExpertData::checkPhantomDeviceState(const tGUIDVector& devices, std::uint32_t& known,
                                              std::uint32_t& state, tStatus2& status) {
  state = _phantomState;
  known = 0;
  if (devices.empty() || status.isFatal()) return;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(status);
  std::uint32_t have = _phantomStateKnown;
  std::uint32_t common = _phantomState;
  for (const nQWOBK100::tGUID& device : devices) {
    if (!configuration || status.isFatal()) break;
    tStatus2 own;
    std::uint32_t each = 0;
    configuration->getDeviceConfiguration().getPhantomDeviceState(device.value, each, own);
    // A device whose state cannot be read has no say in the result.
    if (own.isFatal()) continue;
    if (have && each != common) return raise(status, kErrorMixedSimulatedDevices);
    have = 1;
    common = each;
  }
  if (status.isFatal() || !have) return;
  known = 1;
  state = common;
}

// Pending becomes whichever list is not current: B when A is current, otherwise A.
void tTaskExpertData::switchPendingUncommitSequence() {
  _pendingUncommit = _currentUncommit == &_uncommitA ? &_uncommitB : &_uncommitA;
}

// The device clients of remote devices are set up once the remote storage of tasks is reachable here; a
// local task lists no remote devices, so only its mark is set.
void tTaskExpertData::initializeRemoteDevices(tStatus2& status) {
  if (status.isFatal() || _remoteDevicesInitialized) return;
  if (_remoteDevices.empty()) _remoteDevicesInitialized = 1;
}

nQWTVC100::tTVCConfiguration* tTaskExpertData::getHardwareConfiguration(tStatus2& status) {
  return nQWMS100::getHardwareConfigurationOfSession(_session, status);
}

// Gives one entry per root device in the tree's order, even an empty one, since
// _compareWithVerifiedDevices pairs names and devices by index.
std::vector<tCaseInsensitiveWString> tTaskExpertData::_rootDeviceNames(tStatus2& status) {
  std::vector<tCaseInsensitiveWString> names;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(status);
  if (!configuration || status.isFatal()) return names;
  try {
    for (const nQWOBK100::tGUID& device : _tree.getRootDeviceGUIDs()) {
      tCaseInsensitiveWString name;
      configuration->getDeviceConfiguration().getDeviceIdentifier(device.value, name, status);
      names.push_back(std::move(name));
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return names;
}

tTaskExpertData::tDeviceChange tTaskExpertData::_compareWithVerifiedDevices(std::size_t& gone) {
  gone = kNoDeviceGone;
  const tGUIDVector& devices = _tree.getRootDeviceGUIDs();
  // With differing counts the indexes no longer pair up, so no change is claimed.
  if (devices.size() != _verifiedDeviceNames.size()) return tDeviceChange::kNone;
  tStatus2 naming;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(naming);
  if (!configuration || naming.isFatal()) return tDeviceChange::kNone;
  tDeviceChange change = tDeviceChange::kNone;
  for (std::size_t index = 0; index < devices.size(); ++index) {
    if (_verifiedDeviceNames[index].empty()) continue;
    tStatus2 finding;
    tCaseInsensitiveWString name;
    configuration->getDeviceConfiguration().getDeviceIdentifier(devices[index].value, name, finding);
    if (finding.code == static_cast<std::int32_t>(nZYS::kUnknownObject) ||
        finding.code == static_cast<std::int32_t>(nZYS::kNotFound)) {
      gone = index;
      // A missing device ends the search at once, whereas a rename lets it go on. If device 0 was
      // renamed and device 2 is missing, the answer is kGone with index 2.
      return tDeviceChange::kGone;
    }
    if (finding.isNotFatal() && !name.empty() && name != _verifiedDeviceNames[index])
      change = tDeviceChange::kRenamed;
  }
  return change;
}

void tTaskExpertData::forgetVerificationOfRenamedDevices(tStatus2& status) {
  // A task with fewer than two recorded names keeps its verification here, even if its device was
  // renamed.
  if (status.isFatal() || _verificationState != kVerified || _verifiedDeviceNames.size() < 2) return;
  // A device that left the configuration is refused by its own verification; only a new name counts here.
  std::size_t gone = kNoDeviceGone;
  if (_compareWithVerifiedDevices(gone) == tDeviceChange::kRenamed) _markNotVerified(status);
}

// Empty when there is no configuration or it yields no stamp.
std::optional<std::uint64_t> tTaskExpertData::_readChangeStamp() {
  tStatus2 finding;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(finding);
  std::uint64_t stamp = 0;
  if (!configuration || finding.isFatal() || !configuration->getReadChangeStamp(stamp)) return std::nullopt;
  return stamp;
}

// Returns the index of a device that has left the configuration, which refuseOnDeviceGone turns
// into the error, or kNoDeviceGone. A rename is handled here by withdrawing the verification.
std::size_t tTaskExpertData::checkConfiguredDevices(tDeviceCheck check, tStatus2& status) {
  if (status.isFatal() || _verificationState != kVerified || _verifiedDeviceNames.empty() ||
      (check == tDeviceCheck::kStart && _coordinator.areDevicesInControlOperations()))
    return kNoDeviceGone;
  const std::optional<std::uint64_t> stamp = _readChangeStamp();
  // Two empty stamps compare equal, so the first test is needed: without a stamp the devices are
  // compared each time.
  if (stamp && stamp == _verifiedDevicesStamp) return kNoDeviceGone;
  std::size_t gone = kNoDeviceGone;
  switch (_compareWithVerifiedDevices(gone)) {
    case tDeviceChange::kNone:
      // This stamp was read before the comparison, so a change made during it shows at the next
      // check. The other cases keep the old stamp, and a missing device is therefore found again
      // next time.
      _verifiedDevicesStamp = stamp;
      break;
    case tDeviceChange::kRenamed:
      _markNotVerified(status);
      break;
    case tDeviceChange::kGone:
      break;
  }
  return gone;
}

// An index outside the recorded names raises nothing. The message uses the name recorded at
// verification, since the configuration can no longer supply it.
void tTaskExpertData::refuseOnDeviceGone(std::size_t gone, tStatus2& status) {
  if (status.isFatal() || gone >= _verifiedDeviceNames.size()) return;
  raise(status, kErrorDeviceNotFound,
        {{kUsageDevice, _verifiedDeviceNames[gone].view()}, {kUsageTaskName, _name.view()}});
}

// Drops what was built from the devices but not the devices themselves, and sends no event. The
// recorded names may stay, because they are read only while the task is verified. Current and
// pending end on different lists again.
void tTaskExpertData::_resetDerivedState(tStatus2& status) {
  if (iSynchronizationStrategy* strategy = _coordinator.getCurrentStrategy()) strategy->reset(status);
  _verificationState = kNotVerified;
  _calibrationStepsDone = 0;
  _calibrationSteps.clear();
  _commit.clear();
  _start.clear();
  _stop.clear();
  _uncommitA.clear();
  _uncommitB.clear();
  _currentUncommit = &_uncommitA;
  _pendingUncommit = &_uncommitB;
}

void tTaskExpertData::reset(tStatus2& status) {
  if (status.isFatal()) return;
  _tree.clear(status);
  _resetDerivedState(status);
  _remoteDevicesInitialized = 0;
  _remoteDevices.clear();
  _phantomStateKnown = 0;
  _phantomState = 0;
}

// The operations were built for the old set of devices, so they go even if other devices remain.
// In that case only the removed GUIDs leave the remote list and the phantom state stays. Once the
// last root device is gone, the task ends up as after reset.
void tTaskExpertData::removeDevices(const tDeviceExpertKey& root, tStatus2& status) {
  if (status.isFatal()) return;
  tGUIDVector removed;
  _tree.removeRootDevice(root, removed, status);
  _resetDerivedState(status);
  if (_tree.hasRootDevices()) {
    if (_remote)
      for (const nQWOBK100::tGUID& guid : removed)
        _remoteDevices.erase(std::remove(_remoteDevices.begin(), _remoteDevices.end(), guid),
                             _remoteDevices.end());
    return;
  }
  _remoteDevicesInitialized = 0;
  _remoteDevices.clear();
  _phantomStateKnown = 0;
  _phantomState = 0;
}

void tTaskExpertData::clear(tStatus2& status) {
  // An earlier error makes reset return without doing anything, but the session is still released
  // below.
  reset(status);
  if (!_session) return;
  nQWMS100::iStorageSession* session = _session;
  // Cleared before the release, so that neither a second clear nor the destructor gives the same
  // reference back again.
  _session = nullptr;
  // The release gets a fresh status so that an earlier error cannot hold it back; its own result
  // is merged afterwards.
  tStatus2 own;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, own);
  nQWKVRF100::merge(status, own);
}

}  // namespace nQWMAS100
