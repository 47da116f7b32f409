/*
 * Gives experts one object through which to reach the task that holds them. The base facade
 * forwards to the runtime, the event generator, the expert data and the observer registrar; the
 * channel facade adds channel look-ups and secondary channels, forwarded to the channel expert
 * data. `tChannelTaskFacade` wraps a general facade pointer, checks once that it is a channel
 * facade, and then passes calls on to it. The references must be set before the runtime, event and
 * observer calls, which use their pointers unchecked.
 */
#include "qwmas/task/tTaskFacadeImplementation.h"

#include "qwkvra/status/general.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/events/tSoftwareEventGenerator.h"
#include "qwmas/experts/tTaskExpertData.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tTask.h"
#include "qwmas/task/taskStates.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tTaskFacadeImplementation);
QW_DEFINE_CLASS(tChannelTaskFacadeImplementation);

namespace {

using nQWKVRF100::raise;

/// What a name look-up answers when it cannot look.
const tCaseInsensitiveWString& noName() {
  // Static, because callers receive a reference that must stay valid after the call returns.
  static const tCaseInsensitiveWString kNoName;
  return kNoName;
}

}  // namespace

// Stores plain pointers to parts that the task embeds, so the facade must not be used after the
// task is gone. A null task or expert data is tolerated by the methods below; the other three
// pointers are needed as soon as a call is forwarded to them.
void tTaskFacadeImplementation::setReferences(tTask* task, tTaskExpertData* expertData,
                                              tTaskRuntimeData* runtime, tSoftwareEventGenerator* events,
                                              tTaskStateObserverRegistrarImplementation* registrar) {
  _task = task;
  _expertData = expertData;
  _runtime = runtime;
  _events = events;
  _registrar = registrar;
}

// Hands the status on without testing it, as the other plain runtime and event forwards do, so the
// called part decides what to do with an earlier error.
std::uint32_t tTaskFacadeImplementation::allocatePrimitiveID(tStatus2& status) {
  return _runtime->allocatePrimitiveID(status);
}

void tTaskFacadeImplementation::releasePrimitiveID(std::uint32_t primitiveID, tStatus2& status) {
  _runtime->releasePrimitiveID(primitiveID, status);
}

void tTaskFacadeImplementation::addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                                     const std::string& supervisorClassName,
                                                     const nQWHXT100::tEnvironmentID& environment,
                                                     tStatus2& status) {
  _runtime->addPrimitiveSettings(settings, supervisorClassName, environment, status);
}

// `primitiveID` is a reference all the way down, so the runtime can change the caller's own
// variable.
void tTaskFacadeImplementation::removePrimitiveSettings(std::uint32_t& primitiveID,
                                                        const nQWHXT100::tEnvironmentID& environment,
                                                        tStatus2& status) {
  _runtime->removePrimitiveSettings(primitiveID, environment, status);
}

void tTaskFacadeImplementation::changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                                        const nQWHXT100::tEnvironmentID& environment,
                                                        std::uint32_t requiresModifiedLinks,
                                                        tStatus2& status) {
  _runtime->changePrimitiveSettings(settings, environment, requiresModifiedLinks, status);
}

// Picks between two routes by the blocks given. With blocks A and B, the pairs (A, null), (null,
// A) and (A, A) all go to `control` with A, and (null, null) goes there with null; only (A, B)
// reaches `execute`. The missing runtime is reported before the choice, so both routes raise the
// same error.
void tTaskFacadeImplementation::executeControl(const void* request, nQWHXT100::iControlParameterBlock* input,
                                               nQWHXT100::iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  nQWHXT110::iRuntime* runtime = _runtime->getRuntime();
  if (!runtime) return raise(status, kErrorMissingObject);
  // One block serves as input and output; two distinct ones need the runtime's own execute.
  if (!input || !output || input == output)
    return _runtime->control(request, input ? input : output, 0, status);
  // The cast is unchecked: `request` must point to a `tControlOperation`, although the signature
  // accepts any pointer.
  runtime->execute(*static_cast<const nQWHXT100::tControlOperation*>(request), input, output, status);
}

// This and the next two tests rely on the runtime states being numbered in rising order. A running
// runtime therefore also counts as reserved and committed, and a new state must be placed in the
// enumeration with these comparisons in mind.
bool tTaskFacadeImplementation::isRuntimeReserved() {
  return _runtime->getRuntimeState() >= kRuntimeReserved;
}
bool tTaskFacadeImplementation::isRuntimeCommitted() {
  return _runtime->getRuntimeState() >= kRuntimeCommitted;
}
bool tTaskFacadeImplementation::isRuntimeRunning() { return _runtime->getRuntimeState() >= kRuntimeRunning; }
// True only during the verification itself, not once it has finished; false while no expert data
// is set.
bool tTaskFacadeImplementation::isVerifying() {
  return _expertData && _expertData->getVerificationState() == kBeingVerified;
}

std::uint32_t tTaskFacadeImplementation::createSoftwareEvent(tStatus2& status) {
  return _events->createSoftwareEvent(status);
}

void tTaskFacadeImplementation::destroySoftwareEvent(std::uint32_t token, tStatus2& status) {
  _events->destroySoftwareEvent(token, status);
}

nQWMEL200::tSoftwareEventDescriptor* tTaskFacadeImplementation::enableSoftwareEvent(std::uint32_t token,
                                                                                    tStatus2& status) {
  return _events->enableSoftwareEvent(token, status);
}

nQWMEL200::tSoftwareEventDescriptor* tTaskFacadeImplementation::disableSoftwareEvent(std::uint32_t token,
                                                                                     tStatus2& status) {
  return _events->disableSoftwareEvent(token, status);
}

// A null step ends as `kErrorWrongClass` too, because the cast of a null pointer gives null.
// Missing expert data, by contrast, is passed over without an error.
void tTaskFacadeImplementation::addCalibrationStep(nQWOBK100::tObject* step, tStatus2& status) {
  if (status.isFatal() || !_expertData) return;
  auto* calibration = dynamic_cast<iCalibrationStep*>(step);
  if (!calibration) return raise(status, kErrorWrongClass);
  _expertData->addCalibrationStep(calibration, status);
}

// An object of another class is ignored rather than reported: `addCalibrationStep` would have
// refused it, so there is nothing to remove.
void tTaskFacadeImplementation::removeCalibrationStep(nQWOBK100::tObject* step, tStatus2& status) {
  if (status.isFatal() || !_expertData) return;
  if (auto* calibration = dynamic_cast<iCalibrationStep*>(step))
    _expertData->removeCalibrationStep(calibration, status);
}

// `markChangesPending` takes no status, so the fatal check has to be made here.
void tTaskFacadeImplementation::markRuntimeSpecificationChanged(tStatus2& status) {
  if (status.isFatal()) return;
  _runtime->markChangesPending();
}

// Asks the runtime's own started flag, not the state comparison of `isRuntimeRunning`; the two are
// separate questions to the runtime.
bool tTaskFacadeImplementation::isRuntimeStarted(tStatus2& status) {
  if (status.isFatal()) return false;
  return _runtime->isStarted() != 0;
}

// 0 also stands for "could not ask", that is, a fatal status or no expert data.
std::uint32_t tTaskFacadeImplementation::isRemote(tStatus2& status) {
  if (status.isFatal() || !_expertData) return 0;
  return _expertData->isRemote();
}

// On an early return `hostName` keeps what the caller had in it.
void tTaskFacadeImplementation::getRemoteHostName(std::u16string& hostName, tStatus2& status) {
  if (status.isFatal() || !_expertData) return;
  _expertData->getRemoteHost(hostName, status);
}

std::int32_t tTaskFacadeImplementation::getNameUsage() { return kUsageTaskName; }

// The expert data fills a case-insensitive string, a different type from the caller's, so the
// characters are copied by pointer and length. An early return leaves `name` as it was; once the
// expert data has been asked, `name` is overwritten even if that call failed.
void tTaskFacadeImplementation::getName(std::u16string& name, tStatus2& status) {
  if (status.isFatal() || !_expertData) return;
  tCaseInsensitiveWString taskName;
  _expertData->getName(taskName, status);
  name.assign(taskName.data(), taskName.size());
}

// The expert data gives up its reference on the session when the task goes, so the pointer should
// not be kept beyond that.
nQWMS100::iStorageSession* tTaskFacadeImplementation::getStorageSession(tStatus2& status) {
  if (status.isFatal() || !_expertData) return nullptr;
  return _expertData->getStorageSession();
}

void tTaskFacadeImplementation::registerObserver(std::uint32_t event, iTaskStateObserver* observer,
                                                 tStatus2& status) {
  _registrar->registerObserver(event, observer, status);
}

void tTaskFacadeImplementation::unregisterObserver(std::uint32_t event, iTaskStateObserver* observer,
                                                   tStatus2& status) {
  _registrar->unregisterObserver(event, observer, status);
}

// Without a runtime the answer is null and no error is raised, unlike in `executeControl`, so
// callers must test the pointer as well as the status.
nQWHXT100::iPrimitiveSupervisor* tTaskFacadeImplementation::getSupervisor(
    const nQWHXT100::tEnvironmentID& environment, std::uint32_t primitiveID, tStatus2& status) {
  if (status.isFatal() || !_runtime->getRuntime()) return nullptr;
  return _runtime->getRuntime()->getSupervisor(environment, primitiveID, status);
}

// Leads back into the task, which takes its step lock, polls and may change state. The lock is
// recursive, so a call from a thread already inside a step does not block on itself.
void tTaskFacadeImplementation::reapplyAttributeChanges(tStatus2& status) {
  if (status.isFatal() || !_task) return;
  _task->reapplyAttributeChanges(status);
}

// Like the other channel calls here, it does nothing and gives an empty answer on a fatal status
// or before the channel expert data is set; the second case raises no error, except in
// `translateFromTableIndexToName`.
nQWMEL200::iChannelExpert* tChannelTaskFacadeImplementation::getChannelExpertPtr(
    const tCaseInsensitiveWString& channelName, tStatus2& status) {
  if (status.isFatal() || !_channels) return nullptr;
  return _channels->getChannelExpertPtr(channelName, status);
}

void tChannelTaskFacadeImplementation::createLocalSecondaryChannel(
    const nQWMEL200::tLocalChannelSpecification& specification,
    const tCaseInsensitiveWString& secondaryChannelName, tStatus2& status) {
  if (status.isFatal() || !_channels) return;
  _channels->createLocalSecondaryChannel(specification, secondaryChannelName, status);
}

void tChannelTaskFacadeImplementation::loadGlobalSecondaryChannel(
    const tCaseInsensitiveWString& globalChannelName, const tCaseInsensitiveWString& secondaryChannelName,
    tStatus2& status) {
  if (status.isFatal() || !_channels) return;
  _channels->loadGlobalSecondaryChannel(globalChannelName, secondaryChannelName, status);
}

// 0 means either that the channel is not in the task or that the question could not be put.
std::uint32_t tChannelTaskFacadeImplementation::isChannelInTask(const tCaseInsensitiveWString& channelName,
                                                                tStatus2& status) {
  if (status.isFatal() || !_channels) return 0;
  return _channels->isChannelInTask(channelName, status);
}

void tChannelTaskFacadeImplementation::addSecondaryChannelDependency(
    const tCaseInsensitiveWString& channelName, const tCaseInsensitiveWString& secondaryChannelName,
    tStatus2& status) {
  if (status.isFatal() || !_channels) return;
  _channels->addSecondaryChannelDependency(channelName, secondaryChannelName, status);
}

void tChannelTaskFacadeImplementation::releaseSecondaryChannelDependency(
    const tCaseInsensitiveWString& channelName, const tCaseInsensitiveWString& secondaryChannelName,
    tStatus2& status) {
  if (status.isFatal() || !_channels) return;
  _channels->releaseSecondaryChannelDependency(channelName, secondaryChannelName, status);
}

void tChannelTaskFacadeImplementation::reclassifyChannelIfLocal(const tCaseInsensitiveWString& channelName,
                                                                std::uint32_t classification,
                                                                tStatus2& status) {
  if (status.isFatal() || !_channels) return;
  _channels->reclassifyChannelIfLocal(channelName, classification, status);
}

// A 0 may come from the guard instead of the table, and without channel expert data the status
// does not show it.
std::uint32_t tChannelTaskFacadeImplementation::translateFromNameToTableIndex(
    const tCaseInsensitiveWString& name, tTable table, tStatus2& status) {
  if (status.isFatal() || !_channels) return 0;
  return _channels->translateFromNameToTableIndex(name, table, status);
}

// Must return a reference even on failure, hence the shared `noName()`. Missing channel expert
// data is raised as an error here, so the caller can tell that fallback from a real entry.
const tCaseInsensitiveWString& tChannelTaskFacadeImplementation::translateFromTableIndexToName(
    std::uint32_t index, tTable table, tStatus2& status) {
  if (status.isFatal()) return noName();
  if (!_channels) {
    raise(status, kErrorMissingObject);
    return noName();
  }
  return _channels->translateFromTableIndexToName(index, table, status);
}

// The cast runs once, at construction. A device task's facade is a plain
// `tTaskFacadeImplementation`, so it ends in `kErrorWrongClass`, as does a null pointer. When the
// status is already fatal no cast is made and the earlier error stays.
tChannelTaskFacade::tChannelTaskFacade(nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  if (status.isFatal()) return;
  _facade = dynamic_cast<tChannelTaskFacadeImplementation*>(facade);
  if (!_facade) raise(status, kErrorWrongClass);
}

// Each forward in this class first asks `_usable` for the facade; a null from it skips the call
// and gives the method's empty answer.
nQWMEL200::iChannelExpert* tChannelTaskFacade::getChannelExpertPtr(const tCaseInsensitiveWString& channelName,
                                                                   tStatus2& status) {
  auto* facade = _usable(status);
  return facade ? facade->getChannelExpertPtr(channelName, status) : nullptr;
}

void tChannelTaskFacade::createLocalSecondaryChannel(
    const nQWMEL200::tLocalChannelSpecification& specification,
    const tCaseInsensitiveWString& secondaryChannelName, tStatus2& status) {
  if (auto* facade = _usable(status))
    facade->createLocalSecondaryChannel(specification, secondaryChannelName, status);
}

void tChannelTaskFacade::loadGlobalSecondaryChannel(const tCaseInsensitiveWString& globalChannelName,
                                                    const tCaseInsensitiveWString& secondaryChannelName,
                                                    tStatus2& status) {
  if (auto* facade = _usable(status))
    facade->loadGlobalSecondaryChannel(globalChannelName, secondaryChannelName, status);
}

// Adds one more way to get 0: no usable facade, besides the cases in the facade's own method.
std::uint32_t tChannelTaskFacade::isChannelInTask(const tCaseInsensitiveWString& channelName,
                                                  tStatus2& status) {
  auto* facade = _usable(status);
  return facade ? facade->isChannelInTask(channelName, status) : 0;
}

void tChannelTaskFacade::addSecondaryChannelDependency(const tCaseInsensitiveWString& channelName,
                                                       const tCaseInsensitiveWString& secondaryChannelName,
                                                       tStatus2& status) {
  if (auto* facade = _usable(status))
    facade->addSecondaryChannelDependency(channelName, secondaryChannelName, status);
}

void tChannelTaskFacade::releaseSecondaryChannelDependency(
    const tCaseInsensitiveWString& channelName, const tCaseInsensitiveWString& secondaryChannelName,
    tStatus2& status) {
  if (auto* facade = _usable(status))
    facade->releaseSecondaryChannelDependency(channelName, secondaryChannelName, status);
}

void tChannelTaskFacade::reclassifyChannelIfLocal(const tCaseInsensitiveWString& channelName,
                                                  std::uint32_t classification, tStatus2& status) {
  if (auto* facade = _usable(status)) facade->reclassifyChannelIfLocal(channelName, classification, status);
}

std::uint32_t tChannelTaskFacade::translateFromNameToTableIndex(const tCaseInsensitiveWString& name,
                                                                nQWMEL200::iChannelTaskFacade::tTable table,
                                                                tStatus2& status) {
  auto* facade = _usable(status);
  return facade ? facade->translateFromNameToTableIndex(name, table, status) : 0;
}

// Both branches yield a reference to an object that outlives this call: the facade's own result or
// the shared empty name. Returning a local string here would leave the caller with a dangling
// reference.
const tCaseInsensitiveWString& tChannelTaskFacade::translateFromTableIndexToName(
    std::uint32_t index, nQWMEL200::iChannelTaskFacade::tTable table, tStatus2& status) {
  auto* facade = _usable(status);
  return facade ? facade->translateFromTableIndexToName(index, table, status) : noName();
}

}  // namespace nQWMAS100
