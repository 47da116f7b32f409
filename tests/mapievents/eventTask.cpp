/*
 * Walks a task down its states with each step pulling in what it lacks: start commits if the
 * runtime is not yet committed, commit reserves from the unreserved state, and reserve verifies if
 * the verified flag is down. Experts find the timing attributes, attribute state, stream and
 * terminals through queryInterface. A change reported to tAttributeState clears the same flag that
 * reserve consults, so the next reservation verifies again. tSeen gathers what client actions
 * report, under one mutex, so that a test can wait for events raised on other threads.
 */
#include "eventTask.h"

#include "qwkpwu/runtime.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/ranges/tContinuousRange.h"
#include "qwms/session/tURL.h"
#include "support/registeredHandle.h"

namespace nTest {

QW_DEFINE_CLASS(tTimingDevice);
QW_DEFINE_CLASS(tAttributeState);
QW_DEFINE_CLASS(tStreamOfTask);
QW_DEFINE_CLASS(tTerminals);

namespace {

constexpr std::int32_t kAttributeMissing = -200452;

// Sets the status and returns null in one expression, so a lookup can use it as the failing branch
// of a conditional.
nQWMEL200::iAttribute* missing(tStatus2& status) {
  nQWKVRF100::setStatusCode(status, kAttributeMissing, nullptr, "test", "eventTask.cpp", 0);
  return nullptr;
}

template <class T>
bool isClass(const nQWOBK100::tClass& type) {
  nQWOBK100::tLongStatus code = 0;
  return type == T::staticGetClass(code);
}

}  // namespace

// Adding under an id already present replaces the attribute and deletes the former one, so
// pointers from earlier lookups of that id end here. Tests use this to change a value: adding
// 0x2314 with 250 after 100 leaves only the 250.
template <class T>
nQWMEL200::tAttribute<T>* tTimingDevice::add(tAttributeID id, T value,
                                             const nQWMEL200::tContinuousRangeFlyweight<T>* range) {
  tStatus2 status;
  auto* attribute = nQWMEL200::createAttribute<nQWMEL200::tAttribute<T>>(id, _owner, value, status);
  if (range) attribute->setRange(nQWMEL200::tContinuousRange<T>::getInstancePtr(status), range);
  _attributes[id].reset(attribute);
  return attribute;
}

// T has to be the type that the attribute was added with. An absent id gives T{}, so a result of 0
// can mean either a stored zero or a removed attribute.
template <class T>
T tTimingDevice::value(tAttributeID id) const {
  auto found = _attributes.find(id);
  if (found == _attributes.end()) return T{};
  return nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(found->second.get())->getCoercedValue();
}

// The template bodies are visible only in this source, so other sources can link just the types
// instantiated here. A test that needs a further type needs its own add and value lines.
template nQWMEL200::tAttribute<std::int32_t>* tTimingDevice::add(
    tAttributeID, std::int32_t, const nQWMEL200::tContinuousRangeFlyweight<std::int32_t>*);
template nQWMEL200::tAttribute<std::uint32_t>* tTimingDevice::add(
    tAttributeID, std::uint32_t, const nQWMEL200::tContinuousRangeFlyweight<std::uint32_t>*);
template nQWMEL200::tAttribute<std::uint64_t>* tTimingDevice::add(
    tAttributeID, std::uint64_t, const nQWMEL200::tContinuousRangeFlyweight<std::uint64_t>*);
template std::int32_t tTimingDevice::value(tAttributeID) const;
template std::uint32_t tTimingDevice::value(tAttributeID) const;
template std::uint64_t tTimingDevice::value(tAttributeID) const;

void tTimingDevice::getNamedTimingAttributes(tAttributeID id, const tCaseInsensitiveWString&,
                                             nQWMAS100::tAttributeVector& attributes, tStatus2& status) {
  getTimingAttributes(id, attributes, status);
}

// On a missing id the vector stays as it was and only the status tells of it.
void tTimingDevice::getTimingAttributes(tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                                        tStatus2& status) {
  if (nQWMEL200::iAttribute* attribute = getClockMasterTimingAttribute(id, status))
    attributes.push_back(attribute);
}

nQWMEL200::iAttribute* tTimingDevice::getNamedClockMasterTimingAttribute(tAttributeID id,
                                                                         const tCaseInsensitiveWString&,
                                                                         tStatus2& status) {
  return getClockMasterTimingAttribute(id, status);
}

// A status that is already fatal ends the lookup before the search, so the earlier error is not
// replaced by the missing-attribute code. The other timing queries all end up here, because one
// device stands for both clock master and trigger master.
nQWMEL200::iAttribute* tTimingDevice::getClockMasterTimingAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  auto found = _attributes.find(id);
  return found == _attributes.end() ? missing(status) : found->second.get();
}

nQWMEL200::iAttribute* tTimingDevice::getNamedTriggerMasterTimingAttribute(tAttributeID id,
                                                                           const tCaseInsensitiveWString&,
                                                                           tStatus2& status) {
  return getClockMasterTimingAttribute(id, status);
}

nQWMEL200::iAttribute* tTimingDevice::getTriggerMasterTimingAttribute(tAttributeID id, tStatus2& status) {
  return getClockMasterTimingAttribute(id, status);
}

// Counts calls, not changes of the flag: two calls in a row count 2 although the second finds the
// flag already cleared.
void tAttributeState::setNotVerified(tStatus2& status) {
  if (status.isFatal()) return;
  ++markedNotVerified;
  _task.markNotVerified();
}

void tAttributeState::verifyIfNeeded(tStatus2& status) {
  if (!_task.isVerified()) _task.verify(status);
}

// Members are built in their declared order, so observers, registrar and built exist before
// runtime receives them. The facade comes after runtime and is therefore linked in the body.
tEventTask::tEventTask() : runtime(nQWMS100::tURL(), &observers, &registrar, built) {
  facade.setReferences(nullptr, nullptr, &runtime, nullptr, &registrar);
  observers.setTaskFacade(&facade);
}

// Takes the runtime down while the observers and the registrar it refers to still exist. The
// status ends here, as a destructor has no caller to give it to.
tEventTask::~tEventTask() {
  tStatus2 ending;
  if (runtime.getRuntimeState() != nQWMAS100::kRuntimeNone) unreserve(ending);
}

// An interface that is unknown or switched off gives null without touching the status, so callers
// have to test the pointer.
nQWOBK100::tObject* tEventTask::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (isClass<nQWMAS100::iObserverManager>(type)) return &observers;
  if (isClass<nQWMAS100::iMultiDeviceTimingExpert>(type)) {
    if (!offersTiming) return nullptr;
    return &timing;
  }
  if (isClass<nQWMAS100::iAttributeStateFacade>(type)) {
    if (!offersAttributeState) return nullptr;
    return &attributeState;
  }
  if (isClass<nQWMSEL200::iStreamExpert>(type)) return &stream;
  if (isClass<nQWMSEL200::iTerminalProviderExpert>(type)) return &terminals;
  if (isClass<nQWMAS100::iTaskDoneAccessor>(type)) return &runtime.getSoftwareActionReader();
  return nullptr;
}

// The observers' part of the verification of a task: rearm before the devices, verify after them. A
// verification that an observer starts from inside one does nothing.
void tEventTask::verify(tStatus2& status) {
  // While observers are being verified the flag is still down, so a call to verifyIfNeeded from
  // one of them arrives here again; _verifying stops that recursion.
  if (status.isFatal() || _verifying) return;
  _verifying = true;
  ++verifications;
  observers.rearmObservers(status);
  observers.verifyObservers(status);
  // Only a fatal status keeps the flag down; a warning still counts as verified. The assignment
  // comes last, so it also overrides a markNotVerified made by an observer during this
  // verification.
  _verified = !status.isFatal();
  _verifying = false;
}

void tEventTask::reserve(tStatus2& status) {
  if (!_verified) verify(status);
  runtime.applyPendingChanges(status);
  runtime.reserve(status);
}

void tEventTask::commit(tStatus2& status) {
  if (runtime.getRuntimeState() == nQWMAS100::kRuntimeNone) reserve(status);
  if (status.isFatal()) return;
  // The thread's creation reports into a status of its own, which is merged afterwards. A reader
  // that already has a thread keeps it, so a repeated commit creates no second one.
  tStatus2 threaded;
  if (observers.hasEventObservers(status) == 1 && !runtime.getSoftwareActionReader().hasThread())
    runtime.getSoftwareActionReader().createThread(threaded);
  nQWKVRF100::merge(status, threaded);
  observers.createCallbackHandlerIfNeeded(status);
  nQWMAS100::tStepOutcome outcome = nQWMAS100::kStepSucceeded;
  runtime.commit(none, outcome, status);
}

void tEventTask::start(tStatus2& status) {
  // Relies on the order of the runtime states: those below committed still need the commit.
  if (runtime.getRuntimeState() < nQWMAS100::kRuntimeCommitted) commit(status);
  nQWMAS100::tStepOutcome outcome = nQWMAS100::kStepSucceeded;
  runtime.start(none, outcome, status);
}

void tEventTask::stop(tStatus2& status) {
  if (status.isFatal()) return;
  observers.prepareForStop(status);
  // A refusal by the callback handler returns before the runtime is touched, so the task keeps
  // running and stop can be called again.
  if (status.isFatal()) return;
  nQWMAS100::tStepOutcome outcome = nQWMAS100::kStepSucceeded;
  runtime.stop(none, outcome, status);
  // Errors that the runtime held back during the run reach the caller here, after the stop itself.
  nQWKVRF100::merge(status, runtime.takeDeferredStatus());
}

void tEventTask::uncommit(tStatus2& status) {
  nQWMAS100::tStepOutcome outcome = nQWMAS100::kStepSucceeded;
  runtime.uncommit(none, outcome, status);
}

void tEventTask::unreserve(tStatus2& status) {
  if (runtime.getRuntimeState() == nQWMAS100::kRuntimeRunning) stop(status);
  // The state is read afresh after the stop, so a running task that the stop leaves committed is
  // also uncommitted in the same call.
  if (runtime.getRuntimeState() == nQWMAS100::kRuntimeCommitted) uncommit(status);
  runtime.unreserve(status);
}

void tEventTask::abort(tStatus2& status) { runtime.abort(status); }

// Failures stay in the local status, and without a writable stream the action is dropped silently.
void tEventTask::post(const nQWHXT110::tSoftwareAction& action) {
  tStatus2 local;
  nQWOBK100::tLongStatus code = 0;
  auto* actions =
      nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(runtime.getRuntime()->queryInterface(
          nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), local));
  if (actions) actions->write(action, local);
}

nQWMSAI100::tTask* makeEventTaskHandle(tEventTask*& task, tStatus2& status) {
  auto owned = std::make_unique<tEventTask>();
  // Taken before ownership moves into the handle; the pointer is good only as long as the handle
  // lives.
  task = owned.get();
  nQWKVRF100::merge(status, owned->built);
  tCaseInsensitiveWString name;
  auto* handle = new nQWMSAI100::tTask(std::move(owned), name, u"", status);
  nTest::registerHandle(handle, status);
  return handle;
}

// The counter has to be one of this object's own, since the lock guards only those.
void tSeen::add(int& counter, std::int32_t code, std::uint64_t data) {
  std::lock_guard guard(lock);
  ++counter;
  // A zero code leaves the last one standing, so a later success does not wipe out an earlier
  // failure.
  if (code) lastCode = code;
  // The counter's address tells which event this is: signal actions pass data too, but only sample
  // intervals are summed.
  if (&counter == &samples) samplesData += data;
  // Waits for done and for deleted share this condition variable, so all waiters are woken and
  // each checks its own count.
  changed.notify_all();
}

// Failures count as ends too: one done and one failed satisfy a count of 2. There is no timeout,
// but events that came before the call are counted.
void tSeen::waitForDone(int count) {
  std::unique_lock guard(lock);
  changed.wait(guard, [&] { return done + failed >= count; });
}

void tSeen::waitForDeleted(int count) {
  std::unique_lock guard(lock);
  changed.wait(guard, [&] { return deleted >= count; });
}

}  // namespace nTest
