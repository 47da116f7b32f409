/*
 * Drives the task's stream runtime through its states: none, reserved, committed, running, and
 * back down again. Settings changes collect in the change list and clear `_changesApplied`;
 * `applyPendingChanges` hands the list to the runtime. The commit, start, stop and uncommit
 * methods execute the sequence they are given, tell the observers, and pass a fatal status to
 * `_recover`, which aborts or falls back. An abort only leaves marks, and the next `poll` on the
 * caller's thread turns them into a state change and an outcome. Reads and writes count themselves
 * in `_transfersUnderWay`, and `unreserve` waits for that count to reach zero.
 */
#include "qwmas/runtime/tTaskRuntimeData.h"

#include <algorithm>
#include <new>

#include "qwkpwu/softwareActionQueue.h"
#include "qwkpwu/softwareActions.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwmas/task/taskStates.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tTaskRuntimeData);

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWOBK100::classCast;

// Settings count as a kernel stream by their own class or by one of these supervisor names, so
// settings of another class are recognised too.
constexpr const char* kKernelInputSupervisor = "nQWLMSRL100::tBufferInputStreamKernelModeSupervisor";
constexpr const char* kKernelOutputSupervisor = "nQWLMSRL100::tBufferOutputStreamKernelModeSupervisor";

// The codes after which a failed step needs an abort; any other fatal code leads to a fall back.
// `poll` also uses it to drop the reader's echo of an abort.
bool isAbortCode(std::int32_t code) { return code == kErrorRuntimeAborted || code == kErrorStreamAborted; }

/// A platform-library step: its long status joins `status` by the merge rule.
void mergeCode(tStatus2& status, std::int32_t code) {
  if (code != 0) raise(status, code);
}

/// The simulated engine's settings with the kernel streams it serves; the change list keeps a clone.
template <class tSettings>
void addEngineSettings(const tSettings& settings, const std::vector<std::uint32_t>& kernelStreams,
                       nQWHXT100::iRuntimeSpecificationChangeList& changes, const std::string& supervisor,
                       const nQWHXT100::tEnvironmentID& environment, tStatus2& status) {
  // The IDs go into a local copy, for the caller's settings are const and must not change.
  tSettings withStreams(settings);
  withStreams.setKernelStreamPrimitiveIDVtr(kernelStreams, status);
  if (status.isFatal()) return;
  changes.add(withStreams, supervisor, environment, status);
}

}  // namespace

tTaskRuntimeData::tTaskRuntimeData(const nQWMS100::tURL& storage, iObserverManager* observers,
                                   tTaskStateObserverRegistrarImplementation* registrar, tStatus2& status)
    : _reader(observers), _observers(observers), _registrar(registrar) {
  _open(storage, status);
}

// No caller can receive this status, so it ends here. If no runtime came of it, methods such as
// `reserve` and `control` raise kErrorMissingObject later.
tTaskRuntimeData::tTaskRuntimeData() : _reader(nullptr) {
  tStatus2 status;
  _open(nQWMS100::tURL(), status);
}

// A URL without a record counts as local, as does one whose locality is not remote. The lock is
// opened whatever happened to the runtime, under a code of its own.
void tTaskRuntimeData::_open(const nQWMS100::tURL& storage, tStatus2& status) {
  if (status.isFatal()) return;
  if (storage.hasRecord() && storage.getBackingStoreLocality(status) == nQWMS100::tURL::kRemote) {
    std::string host;
    storage.getIPv4NetworkAddressPortion(host, status);
    if (!status.isFatal()) _runtime = nQWHXT110::tRuntimeFactory::createRuntime(host.c_str(), status);
  } else if (!status.isFatal()) {
    _runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
  }
  _changes = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
  if (_runtime && !status.isFatal()) _reader.setRuntime(_runtime);
  std::int32_t code = 0;
  _lock = nQWOSK100::syncOpen(nQWOSK100::tSyncOpenRequest{.kind = nQWOSK100::kSyncMutex}, &code);
  mergeCode(status, code);
}

// The reader is shut down first, since it works on the runtime that is destroyed next. The status
// is dropped because a destructor has nobody to report to.
tTaskRuntimeData::~tTaskRuntimeData() {
  tStatus2 dropped;
  _reader.shutdown(dropped);
  if (_runtime) nQWHXT110::tRuntimeFactory::destroyRuntime(_runtime, dropped);
  if (_changes) nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(_changes, dropped);
  if (_lock) nQWOSK100::syncClose(_lock);
}

void tTaskRuntimeData::addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                            const std::string& supervisorClassName,
                                            const nQWHXT100::tEnvironmentID& environment, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_changes) return raise(status, kErrorMissingObject);
  const auto* object = &static_cast<const nQWOBK100::tObject&>(settings);
  const bool kernelStream = classCast<nQWMSRL100::tBufferInputStreamKernelModeSettings>(object) ||
                            classCast<nQWMSRL100::tBufferOutputStreamKernelModeSettings>(object) ||
                            supervisorClassName == kKernelInputSupervisor ||
                            supervisorClassName == kKernelOutputSupervisor;
  const auto* producer = classCast<nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings>(object);
  const auto* consumer = classCast<nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings>(object);
  if (kernelStream) {
    // The ID is noted before the settings join the change list, so running out of memory here
    // leaves the list untouched.
    nQWOBK100::tLongStatus code = 0;
    const std::uint32_t id = settings.getRuntimePrimitiveID(code);
    mergeCode(status, code);
    try {
      _kernelStreamIDs.push_back(id);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
    _changes->add(settings, supervisorClassName, environment, status);
  } else if (producer || consumer) {
    // The engine serves the kernel streams added before it, without the last one.
    if (!_kernelStreamIDs.empty()) _kernelStreamIDs.pop_back();
    // The shortened ID list is kept: after streams 4, 7 and 9 the engine gets 4 and 7, and an
    // engine added next would get only 4.
    if (producer)
      addEngineSettings(*producer, _kernelStreamIDs, *_changes, supervisorClassName, environment, status);
    else
      addEngineSettings(*consumer, _kernelStreamIDs, *_changes, supervisorClassName, environment, status);
  } else {
    _changes->add(settings, supervisorClassName, environment, status);
  }
  // Marks the list as pending, so that the next `applyPendingChanges` hands it to the runtime. A
  // failed change leaves the mark as it was.
  if (!status.isFatal()) _changesApplied = 0;
}

void tTaskRuntimeData::removePrimitiveSettings(std::uint32_t primitiveID,
                                               const nQWHXT100::tEnvironmentID& environment,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  if (!_changes) return raise(status, kErrorMissingObject);
  // A removed kernel stream must not be offered to an engine added later. Finding nothing is
  // normal, for only kernel streams are noted here.
  auto found = std::find(_kernelStreamIDs.begin(), _kernelStreamIDs.end(), primitiveID);
  if (found != _kernelStreamIDs.end()) _kernelStreamIDs.erase(found);
  _changes->remove(primitiveID, environment, status);
  if (!status.isFatal()) _changesApplied = 0;
}

void tTaskRuntimeData::changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                               const nQWHXT100::tEnvironmentID& environment,
                                               std::uint32_t requiresModifiedLinks, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_changes) return raise(status, kErrorMissingObject);
  _changes->change(settings, environment, requiresModifiedLinks, status);
  if (!status.isFatal()) _changesApplied = 0;
}

// Every failure before the runtime is asked returns kNoPrimitiveID, so the caller must look at the
// status before using the ID.
std::uint32_t tTaskRuntimeData::allocatePrimitiveID(tStatus2& status) {
  if (status.isFatal()) return nQWHXT100::kNoPrimitiveID;
  if (!_runtime) {
    raise(status, kErrorMissingObject);
    return nQWHXT100::kNoPrimitiveID;
  }
  std::uint32_t id = nQWHXT100::kNoPrimitiveID;
  _runtime->allocatePrimitiveID(nQWHXT100::tEnvironmentID(), id, status);
  return id;
}

void tTaskRuntimeData::releasePrimitiveID(std::uint32_t primitiveID, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_runtime) return raise(status, kErrorMissingObject);
  _runtime->releasePrimitiveID(nQWHXT100::tEnvironmentID(), primitiveID, status);
}

void tTaskRuntimeData::applyPendingChanges(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_changesApplied) {
    // The outcome is gathered apart from the caller's status, because `abort` returns at once on a
    // fatal status. So `abort` comes first and the failure is merged after it.
    tStatus2 applied;
    if (_runtime && _changes)
      _runtime->applyChangeList(*_changes, applied);
    else
      raise(applied, kErrorMissingObject);
    // A refused list stays, for the runtime took none of it: correcting a setting changes it, and the
    // next commit hands it over again.
    if (_changes && !applied.isFatal()) _changes->clear(status);
    if (_resources) _resources->applySettings(applied);
    if (_registrar) _registrar->notify(kEventChangesApplied, applied);
    if (applied.isFatal()) abort(status);
    merge(status, applied);
    if (!status.isFatal()) _changesApplied = 1;
  }
  // Also reached when nothing was pending: an abort that `poll` has not yet collected still
  // refuses the caller.
  if (_aborting || _aborted) raise(status, kErrorRuntimeAborted);
}

// Does nothing unless the state is none, so a repeated call is harmless to an existing
// reservation. The runtime's resources come first, then the runtime, then the devices.
void tTaskRuntimeData::reserve(tStatus2& status) {
  if (status.isFatal() || _state != kRuntimeNone) return;
  if (!_runtime) return raise(status, kErrorMissingObject);
  // The flag outlives a failed attempt whose roll back also failed; the next attempt then skips
  // this step and does not take the resources twice.
  if (!_resourcesReserved) {
    _runtime->reserveResources(status);
    if (!status.isFatal()) _resourcesReserved = 1;
  }
  bool runtimeReserved = false;
  bool devicesAsked = false;
  if (_resourcesReserved) {
    _runtime->reserve(status);
    runtimeReserved = !status.isFatal();
    devicesAsked = runtimeReserved && _resources;
    if (_resources) _resources->reserve(status);
    // Observers share the caller's status here, so a fatal error from one of them rolls the whole
    // reservation back.
    if (_registrar) _registrar->notify(kEventReserved, status);
  }
  if (status.isFatal()) {
    // The caller's status is already fatal, so the undo steps need a fresh one. They run in the
    // reverse order of the reservation.
    tStatus2 rollBack;
    // The devices reserve one after the other: those before the one that refused give back what they
    // took, or a task that is not reserved would keep them from every other task.
    if (devicesAsked) _resources->unreserve(rollBack);
    if (runtimeReserved) _runtime->unreserve(rollBack);
    _runtime->releaseResources(rollBack);
    if (!rollBack.isFatal()) _resourcesReserved = 0;
    merge(status, rollBack);
    return;
  }
  _state = kRuntimeReserved;
}

// Recovery gets a status of its own, as the caller's is fatal and would make `abort` return
// without doing anything. Both ways also leave a mark that the next `poll` reports.
void tTaskRuntimeData::_recover(tStepOutcome& outcome, tStatus2& status) {
  tStatus2 recovery;
  if (isAbortCode(status.code)) {
    abort(recovery);
    outcome = kStepAborted;
  } else {
    fallBack(recovery);
    outcome = kStepFellBack;
  }
  merge(status, recovery);
}

// Acts only from reserved. An observer's fatal error counts as a failed commit, since it arrives
// in the same status as the sequence's.
void tTaskRuntimeData::commit(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status) {
  if (status.isFatal() || _state != kRuntimeReserved) return;
  sequence.execute(_runtime, status);
  if (_registrar) _registrar->notify(kEventCommitted, status);
  if (status.isFatal()) return _recover(outcome, status);
  _state = kRuntimeCommitted;
  outcome = kStepSucceeded;
}

// Acts only from committed. The state becomes running last, after the sequence, the reader and the
// observers have all succeeded.
void tTaskRuntimeData::start(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status) {
  if (status.isFatal() || _state != kRuntimeCommitted) return;
  _runtime->prepareStart(status);
  sequence.execute(_runtime, status);
  // What the previous run left for `takeDeferredStatus` must not be reported as belonging to this
  // one.
  _deferred.clear();
  nQWHXT110::iSoftwareActionStreamReadable* stream = nullptr;
  if (!status.isFatal()) {
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::tObject* object =
        _runtime->queryInterface(nQWHXT110::iSoftwareActionStreamReadable::staticGetClass(code), status);
    stream = classCast<nQWHXT110::iSoftwareActionStreamReadable>(object);
    if (!stream && !status.isFatal()) raise(status, kErrorWrongClass);
  }
  _reader.start(stream, status);
  if (_registrar) _registrar->notify(kEventStarted, status);
  if (status.isFatal()) return _recover(outcome, status);
  _state = kRuntimeRunning;
  outcome = kStepSucceeded;
  _started = 1;
}

void tTaskRuntimeData::stop(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status) {
  if (status.isFatal()) return;
  sequence.execute(_runtime, status);
  if (!status.isFatal()) {
    _state = kRuntimeCommitted;
    _started = 0;
    outcome = kStepSucceeded;
  } else {
    _recover(outcome, status);
  }
  // After an abort the reader is left alone here; `poll` stops it for a continuous task, whose
  // state is still running then. Otherwise the reader's status goes to `_deferred`, so an error of
  // the run does not make the stop itself fail.
  if (outcome != kStepAborted) {
    tStatus2 reader;
    nQWOBK100::tLongStatus code = 0;
    tStatus2 query;
    // A run that nothing in the runtime posts to hears of its end from the stop itself.
    if (auto* queue = classCast<nQWHXT110::tSoftwareActionQueue>(
            _runtime ? _runtime->queryInterface(nQWHXT110::tSoftwareActionQueue::staticGetClass(code), query)
                     : nullptr))
      queue->stopRun();
    _reader.stop(reader);
    merge(_deferred, reader);
  }
  // A fresh status lets the observers hear of the stop even when the sequence failed.
  tStatus2 observed;
  if (_registrar) _registrar->notify(kEventStopped, observed);
  merge(status, observed);
}

void tTaskRuntimeData::uncommit(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status) {
  if (status.isFatal()) return;
  sequence.execute(_runtime, status);
  // Observers are told under a fresh status even after a failed sequence. Their errors are merged
  // before the check below, so a fatal one also leads to recovery.
  tStatus2 observed;
  if (_registrar) _registrar->notify(kEventUncommitted, observed);
  merge(status, observed);
  if (status.isFatal()) return _recover(outcome, status);
  _state = kRuntimeReserved;
  outcome = kStepSucceeded;
}

tTaskRuntimeData::tTransferUnderWay::tTransferUnderWay(tTaskRuntimeData* runtime) : _runtime(runtime) {
  if (_runtime) _runtime->_transfersUnderWay.fetch_add(1);
}

tTaskRuntimeData::tTransferUnderWay::~tTransferUnderWay() {
  // `fetch_sub` returns the count before the subtraction, so 1 means that this was the last
  // transfer and a waiting `unreserve` must wake.
  if (_runtime && _runtime->_transfersUnderWay.fetch_sub(1) == 1) _runtime->_transfersUnderWay.notify_all();
}

void tTaskRuntimeData::_waitForTransfers() {
  // With two transfers under way this waits on 2; the first to leave makes it 1 without a wake,
  // the second makes it 0 and wakes the loop. The count is loaded again each time, as a new
  // transfer may have begun meanwhile.
  for (std::uint32_t underWay = _transfersUnderWay.load(); underWay != 0;
       underWay = _transfersUnderWay.load())
    _transfersUnderWay.wait(underWay);
}

void tTaskRuntimeData::unreserve(tStatus2& status) {
  if (status.isFatal()) return;
  // Must come before anything is given back, for a transfer under way still uses the streams'
  // buffers.
  _waitForTransfers();
  if (_resources) _resources->unreserve(status);
  if (_runtime) {
    // If the runtime refuses, its resources are still released, under a status that its error has
    // not made fatal. The marks below are reset in either case.
    tStatus2 unreserved;
    _runtime->unreserve(unreserved);
    if (!unreserved.isFatal()) {
      _runtime->releaseResources(status);
    } else {
      tStatus2 released;
      _runtime->releaseResources(released);
      merge(unreserved, released);
    }
    merge(status, unreserved);
  }
  _resourcesReserved = 0;
  _state = kRuntimeNone;
  tStatus2 observed;
  if (_registrar) _registrar->notify(kEventUnreserved, observed);
  merge(status, observed);
}

void tTaskRuntimeData::abort(tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t code = 0;
  if (_lock) _lock->wait(nQWOSK100::kWaitForever, &code);
  mergeCode(status, code);
  _started = 0;
  _aborting = 1;
  // Each of the three parties starts from its own copy, so a failure in one does not keep the
  // others from being aborted. The merges then fix the order in which their errors count.
  tStatus2 cancelled(status);
  tStatus2 aborted(status);
  tStatus2 resources(status);
  if (_observers) _observers->cancelAsynchronousNotifications(0, cancelled);
  if (_runtime) _runtime->abort(aborted);
  if (_resources) _resources->abort(resources);
  merge(status, cancelled);
  merge(status, aborted);
  merge(status, resources);
  // Set before `_aborting` is cleared, so another thread never finds both marks at 0 while the
  // abort awaits its `poll`. `_state` is left for `poll` to change.
  _aborted = 1;
  _aborting = 0;
  code = 0;
  if (_lock) _lock->release(&code);
  mergeCode(status, code);
}

// Unlike `abort`, it sets the state itself, to reserved, and does its work whatever status it is
// given. The lock keeps it from overlapping an abort.
void tTaskRuntimeData::fallBack(tStatus2& status) {
  std::int32_t code = 0;
  if (_lock) _lock->wait(nQWOSK100::kWaitForever, &code);
  tStatus2 runtime(status);
  tStatus2 resources(status);
  if (_runtime) _runtime->fallBack(runtime);
  if (_resources) _resources->fallBack(resources);
  merge(status, runtime);
  merge(status, resources);
  _started = 0;
  _state = kRuntimeReserved;
  _fellBack = 1;
  if (_lock) _lock->release(&code);
  mergeCode(status, code);
}

std::uint32_t tTaskRuntimeData::poll(tStepOutcome& outcome, tStatus2& status) {
  if (status.isFatal()) return 0;
  // The abort is still running on another thread, so there is no outcome yet: the caller gets an
  // error and 0, and a later poll collects the result.
  if (_aborting) {
    raise(status, kErrorStreamAborted);
    return 0;
  }
  if (_aborted) {
    // Must be read before the state is reset below. The reader answers with an abort code as a
    // matter of course here, so only other codes are passed on.
    if (_state == kRuntimeRunning && _continuous) {
      tStatus2 reader;
      _reader.stop(reader);
      if (!isAbortCode(reader.code)) merge(status, reader);
    }
    _started = 0;
    _state = kRuntimeNone;
    // The change list has to be applied again before the next run. A fall back that was also
    // waiting is dropped, since the abort takes the task further down.
    _changesApplied = 0;
    _aborted = 0;
    _fellBack = 0;
    tStatus2 observed;
    if (_registrar) _registrar->notify(kEventRuntimeAborted, observed);
    merge(status, observed);
    outcome = kStepAborted;
    return 1;
  }
  // `fallBack` has already set the state, so only the outcome is left to report, once.
  if (_fellBack) {
    _fellBack = 0;
    outcome = kStepFellBack;
    return 1;
  }
  return 0;
}

void tTaskRuntimeData::control(const void* request, nQWHXT100::iControlParameterBlock* parameters,
                               std::uint32_t reserved, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_runtime) return raise(status, kErrorMissingObject);
  _runtime->control(request, parameters, reserved, status);
}

// Hands the status over once: a second call before the next run ends gets a cleared one.
tStatus2 tTaskRuntimeData::takeDeferredStatus() {
  tStatus2 deferred = _deferred;
  _deferred.clear();
  return deferred;
}

}  // namespace nQWMAS100
