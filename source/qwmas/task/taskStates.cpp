/*
 * Moves a task through not verified, verified, reserved, committed and running. The five state
 * objects hold no data and are shared by all tasks: what a step works on comes in the transition
 * context, and the answer is the state the task is in afterwards. A request made in a low state
 * climbs by delegation, each state doing its step and calling the next one up, while uncommit and
 * unreserve descend the same way. The expert data supplies the control sequences, the runtime runs
 * them, and a failed step is mapped to a state by what the runtime still holds.
 * startUpTaskStates() must run before the first transition. The observer registrar at the end
 * keeps the listeners for each event and reports to them.
 */
#include "qwmas/task/taskStates.h"

#include <memory>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/experts/tTaskExpertData.h"
#include "qwmas/runtime/tTaskRuntimeData.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tTaskStateObserverRegistrarImplementation);

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

// The sequence that undoes what the runtime is committed with now. It stays valid across a new
// verification, which writes to the pending sequence, until makePendingUncommitSequenceCurrent()
// replaces it.
tControlOperationSequence& currentUncommit(tTransitionContext& context) {
  return context.expertData->getCurrentUncommitSequence();
}

/// The coming verification fills the uncommit sequence that the runtime is not committed with; the
/// runtime takes over the continuous flag whatever the verification says.
void verificationStep(tTransitionContext& context, tStatus2& status) {
  tTaskExpertData& expertData = *context.expertData;
  expertData.forgetVerificationOfRenamedDevices(status);
  // Without the switch, verifying a committed task would overwrite the only sequence able to undo
  // its commit. The address test also makes a repeated call harmless: once pending has moved away
  // from current, a second pass, as in a reserve from the verified state, does not switch back.
  if (expertData.getVerificationState() == kNotVerified &&
      &expertData.getPendingUncommitSequence() == &expertData.getCurrentUncommitSequence())
    expertData.switchPendingUncommitSequence();
  expertData.verify(status);
  context.runtime->setContinuous(expertData.getContinuous());
}

/// The reader's worker thread when the task has event observers, then the event-callback handler.
void prepareEventThreads(tTransitionContext& context, tStatus2& status) {
  tTaskRuntimeData& runtime = *context.runtime;
  iObserverManager* observers = runtime.getObserverManager();
  // The thread is made once: a later reserve or commit finds hasThread() true and skips this.
  // hasEventObservers() can itself put an error in the status, which is why the status is tested
  // again below.
  if (!status.isFatal() && observers && !runtime.getSoftwareActionReader().hasThread() &&
      observers->hasEventObservers(status) == 1) {
    tStatus2 threadStatus;
    runtime.getSoftwareActionReader().createThread(threadStatus);
    merge(status, threadStatus);
  }
  if (status.isFatal() || !observers) return;
  if (auto* manager = nQWOBK100::classCast<tObserverManager>(observers))
    manager->createCallbackHandlerIfNeeded(status);
}

/// The state that a failed step leaves: from its recovery, or, when none ran, from what the runtime still
/// holds, so that an unreserve finds what is reserved.
tTaskStateID stateAfterFailure(tStepOutcome outcome, tRuntimeState runtime) {
  // The reported outcome comes before the runtime's state. With kStepFellBack the answer is
  // kTaskReserved whatever the runtime says; with kStepSucceeded, meaning that no recovery ran, a
  // runtime in kRuntimeCommitted gives kTaskCommitted.
  if (outcome == kStepFellBack) return kTaskReserved;
  if (outcome == kStepAborted) return kTaskVerified;
  if (runtime == kRuntimeReserved) return kTaskReserved;
  if (runtime == kRuntimeCommitted) return kTaskCommitted;
  return kTaskVerified;
}

tTaskStateImplementation* reserveStep(tTransitionContext& context, bool verifyFirst, tStatus2& status) {
  tTaskExpertData& expertData = *context.expertData;
  tTaskRuntimeData& runtime = *context.runtime;
  // No step here tests the status in between; each gets it and the state is worked out once at the
  // end. makePendingUncommitSequenceCurrent() takes no status, so it runs after a failure too.
  if (verifyFirst) verificationStep(context, status);
  context.calibration->executeCalibrationSteps(status);
  expertData.initializeRemoteDevices(status);
  runtime.applyPendingChanges(status);
  expertData.makePendingUncommitSequenceCurrent();
  runtime.reserve(status);
  prepareEventThreads(context, status);
  if (!status.isFatal()) return getTaskState(kTaskReserved);
  // The runtime decides, not the error. If runtime.reserve() succeeds and the event thread then
  // cannot be created, the runtime is in kRuntimeReserved and the task answers kTaskReserved, so
  // that a later unreserve gives the resources back.
  return getTaskState(runtime.getRuntimeState() == kRuntimeReserved ? kTaskReserved : kTaskVerified);
}

tTaskStateImplementation* commitStep(tTransitionContext& context, bool verifyFirst, bool commit,
                                     tStatus2& status) {
  tTaskExpertData& expertData = *context.expertData;
  tTaskRuntimeData& runtime = *context.runtime;
  if (verifyFirst) {
    verificationStep(context, status);
    if (status.isFatal()) return getTaskState(kTaskCommitted);
  }
  tStepOutcome outcome = kStepSucceeded;
  // Changes not yet applied need the old commit undone first. This has to come before
  // makePendingUncommitSequenceCurrent(), or the runtime would be uncommitted with the sequence
  // meant for the new settings.
  if (runtime.getRuntimeState() == kRuntimeCommitted && !runtime.areChangesApplied())
    runtime.uncommit(currentUncommit(context), outcome, status);
  expertData.initializeRemoteDevices(status);
  runtime.applyPendingChanges(status);
  expertData.makePendingUncommitSequenceCurrent();
  // Unlike in reserveStep(), the threads are prepared ahead of the runtime step, so they are in
  // place when the commit runs.
  prepareEventThreads(context, status);
  if (commit) runtime.commit(expertData.getCommitSequence(), outcome, status);
  if (status.isFatal()) return getTaskState(stateAfterFailure(outcome, runtime.getRuntimeState()));
  if (commit) return getTaskState(kTaskCommitted);
  // Reached only without a commit, for a reserve or a re-applied attribute on a committed task. If
  // the changes forced an uncommit and the runtime is now reserved, the task drops to
  // kTaskReserved; if they were applied already, the runtime is still committed and the task stays
  // in kTaskCommitted.
  switch (runtime.getRuntimeState()) {
    case kRuntimeReserved:
      return getTaskState(kTaskReserved);
    case kRuntimeCommitted:
      return getTaskState(kTaskCommitted);
    default:
      return getTaskState(kTaskVerified);
  }
}

/// A reservation or a commit of a verified task one of whose devices left the configuration since the
/// verification is refused before anything changes (-200220); true when it was.
bool refusedOnDeviceGone(tTransitionContext& context, tStatus2& status) {
  const std::size_t gone =
      context.expertData->checkConfiguredDevices(tTaskExpertData::tDeviceCheck::kReservation, status);
  if (gone == tTaskExpertData::kNoDeviceGone) return false;
  // The value from the check identifies the device to refuseOnDeviceGone(), which writes the
  // error; the callers then return without touching the runtime.
  context.expertData->refuseOnDeviceGone(gone, status);
  return true;
}

/// Where a refused step leaves the task: where the runtime is.
tTaskStateImplementation* stayAfterRefusal(tTransitionContext& context) {
  // kStepSucceeded stands for "no recovery ran", so that only the runtime's state counts: a
  // committed runtime gives kTaskCommitted, one that holds nothing gives kTaskVerified.
  return getTaskState(stateAfterFailure(kStepSucceeded, context.runtime->getRuntimeState()));
}

/// The task's start sequence, refused before it runs when a device that takes no part in it left the
/// configuration: the start then ends as every refused start does.
class tStartOnConfiguredDevices final : public iControlOperation {
 public:
  tStartOnConfiguredDevices(tTaskExpertData& expertData, std::size_t gone)
      : _expertData(expertData), _gone(gone) {}
  void execute(nQWHXT110::iRuntime* runtime, tStatus2& status) override {
    // Called without a test, so refuseOnDeviceGone() has to accept kNoDeviceGone as nothing to
    // refuse. The start sequence is then executed with whatever status this leaves.
    _expertData.refuseOnDeviceGone(_gone, status);
    _expertData.getStartSequence().execute(runtime, status);
  }

 private:
  tTaskExpertData& _expertData;
  std::size_t _gone;
};

/// A runtime step that ends in `success`, or where its recovery left the runtime (where the runtime is,
/// when the step failed after the runtime had done its part).
tTaskStateImplementation* afterRuntimeStep(tStepOutcome outcome, tTaskStateID success, tRuntimeState runtime,
                                           tStatus2& status) {
  if (!status.isFatal()) return getTaskState(success);
  return getTaskState(stateAfterFailure(outcome, runtime));
}

class tTaskStateNotVerifiedImplementation final : public tTaskStateImplementation {
 public:
  tTaskStateImplementation* verify(tTransitionContext& context, tStatus2& status) override {
    // The verified state does the work and names the next state; orStay() only corrects that
    // answer after a failure.
    return orStay(getTaskState(kTaskVerified)->verify(context, status), context, status);
  }
  tTaskStateImplementation* reserve(tTransitionContext& context, tStatus2& status) override {
    return orStay(getTaskState(kTaskVerified)->reserve(context, status), context, status);
  }
  tTaskStateImplementation* commit(tTransitionContext& context, tStatus2& status) override {
    return orStay(getTaskState(kTaskVerified)->commit(context, status), context, status);
  }
  tTaskStateImplementation* start(tTransitionContext& context, tStatus2& status) override {
    return orStay(getTaskState(kTaskVerified)->start(context, status), context, status);
  }
  tTaskStateID getStateID() const override { return kTaskNotVerified; }

 private:
  /// A failed step leaves the task not verified, unless the runtime still holds what the step reserved:
  /// the task then stays where that is, so that an unreserve releases it.
  tTaskStateImplementation* orStay(tTaskStateImplementation* next, tTransitionContext& context,
                                   const tStatus2& status) {
    if (!status.isFatal()) return next;
    // A failed verification leaves the runtime at kRuntimeNone, and the task stays not verified.
    // If a reserve got as far as reserving the runtime and failed afterwards, `next` is kept,
    // since it is the state whose unreserve() frees the runtime.
    return context.runtime->getRuntimeState() == kRuntimeNone ? this : next;
  }
};

class tTaskStateVerifiedImplementation final : public tTaskStateImplementation {
 public:
  tTaskStateImplementation* verify(tTransitionContext& context, tStatus2& status) override {
    verificationStep(context, status);
    // Answers this state even when the verification failed; for a task that came from not
    // verified, orStay() puts that right.
    return this;
  }
  tTaskStateImplementation* reserve(tTransitionContext& context, tStatus2& status) override {
    // Verifies ahead of the reserved state's device check, so that the check meets a task already
    // verified under its devices' present names. The status is not tested here: an error goes on
    // into reserve(), whose answer then comes from the runtime's state.
    verificationStep(context, status);
    return getTaskState(kTaskReserved)->reserve(context, status);
  }
  tTaskStateImplementation* commit(tTransitionContext& context, tStatus2& status) override {
    verificationStep(context, status);
    return getTaskState(kTaskReserved)->commit(context, status);
  }
  tTaskStateImplementation* start(tTransitionContext& context, tStatus2& status) override {
    verificationStep(context, status);
    return getTaskState(kTaskReserved)->start(context, status);
  }
  tTaskStateID getStateID() const override { return kTaskVerified; }
};

class tTaskStateReservedImplementation final : public tTaskStateImplementation {
 public:
  tTaskStateImplementation* verify(tTransitionContext& context, tStatus2& status) override {
    verificationStep(context, status);
    return this;
  }
  tTaskStateImplementation* reserve(tTransitionContext& context, tStatus2& status) override {
    if (refusedOnDeviceGone(context, status)) return stayAfterRefusal(context);
    return reserveStep(context, true, status);
  }
  tTaskStateImplementation* commit(tTransitionContext& context, tStatus2& status) override {
    // Reserving again first brings pending changes into the reservation. On failure the state from
    // reserve() is passed on, which can be kTaskVerified if the runtime lost its reservation.
    tTaskStateImplementation* reserved = reserve(context, status);
    if (status.isFatal()) return reserved;
    return getTaskState(kTaskCommitted)->commit(context, status);
  }
  tTaskStateImplementation* start(tTransitionContext& context, tStatus2& status) override {
    tTaskStateImplementation* reserved = reserve(context, status);
    if (status.isFatal()) return reserved;
    return getTaskState(kTaskCommitted)->start(context, status);
  }
  tTaskStateImplementation* unreserve(tTransitionContext& context, tStatus2& status) override {
    context.runtime->unreserve(status);
    // The answer is kTaskVerified whether or not the runtime reported an error.
    return getTaskState(kTaskVerified);
  }
  void abort(tTransitionContext& context, tStatus2& status) override { context.runtime->abort(status); }
  tTaskStateID getStateID() const override { return kTaskReserved; }
  tTaskStateImplementation* reapplyAttributeChanges(tTransitionContext& context, tStatus2& status) override {
    // Applies the change without a new verification; the committed state does the same through
    // commitStep() with both flags false.
    return reserveStep(context, false, status);
  }
};

class tTaskStateCommittedImplementation final : public tTaskStateImplementation {
 public:
  tTaskStateImplementation* verify(tTransitionContext& context, tStatus2& status) override {
    // Leaves the runtime's commit alone. The new results wait in the pending sequence until the
    // next commitStep() takes them over.
    verificationStep(context, status);
    return this;
  }
  tTaskStateImplementation* reserve(tTransitionContext& context, tStatus2& status) override {
    if (refusedOnDeviceGone(context, status)) return stayAfterRefusal(context);
    // With `commit` false a committed task is not committed again: it stays committed if nothing
    // changed, or ends reserved after the uncommit that changes require.
    return commitStep(context, true, false, status);
  }
  /// The start checks its devices itself, and commits through commitStep().
  tTaskStateImplementation* commit(tTransitionContext& context, tStatus2& status) override {
    if (refusedOnDeviceGone(context, status)) return stayAfterRefusal(context);
    return commitStep(context, true, true, status);
  }
  tTaskStateImplementation* start(tTransitionContext& context, tStatus2& status) override;
  tTaskStateImplementation* uncommit(tTransitionContext& context, tStatus2& status) override {
    tStepOutcome outcome = kStepSucceeded;
    context.runtime->uncommit(currentUncommit(context), outcome, status);
    return afterRuntimeStep(outcome, kTaskReserved, context.runtime->getRuntimeState(), status);
  }
  tTaskStateImplementation* unreserve(tTransitionContext& context, tStatus2& status) override {
    // The state from uncommit() is dropped on purpose; unreserveAfter() chooses the way on from
    // the status alone.
    uncommit(context, status);
    return unreserveAfter(context, status);
  }
  void abort(tTransitionContext& context, tStatus2& status) override { context.runtime->abort(status); }
  tTaskStateID getStateID() const override { return kTaskCommitted; }
  tTaskStateImplementation* reapplyAttributeChanges(tTransitionContext& context, tStatus2& status) override {
    return commitStep(context, false, false, status);
  }

  /// After the inner step of an unreserve: a failure aborts the runtime, else the runtime is unreserved.
  tTaskStateImplementation* unreserveAfter(tTransitionContext& context, tStatus2& status) {
    if (!status.isFatal()) return getTaskState(kTaskReserved)->unreserve(context, status);
    // The abort gets a fresh status, so that it does not start out with the error that made it
    // necessary; its own result is merged into the caller's status afterwards.
    tStatus2 abortStatus;
    context.runtime->abort(abortStatus);
    merge(status, abortStatus);
    return getTaskState(kTaskVerified);
  }
};

class tTaskStateRunningImplementation final : public tTaskStateImplementation {
 public:
  tTaskStateImplementation* verify(tTransitionContext&, tStatus2& status) override { return refuse(status); }
  tTaskStateImplementation* reserve(tTransitionContext&, tStatus2& status) override { return refuse(status); }
  tTaskStateImplementation* commit(tTransitionContext&, tStatus2& status) override { return refuse(status); }
  tTaskStateImplementation* start(tTransitionContext& context, tStatus2& status) override {
    if (status.isFatal()) return this;
    // A task can be in this state while its runtime no longer runs. It can then be started again
    // from here, without a new verification or commit; the request is refused only while the
    // runtime is really running.
    if (context.runtime->getRuntimeState() == kRuntimeRunning) return refuse(status);
    return startChecked(
        context, context.expertData->checkConfiguredDevices(tTaskExpertData::tDeviceCheck::kStart, status),
        status);
  }
  /// The start after the devices were checked; `gone` as checkConfiguredDevices() gave it.
  tTaskStateImplementation* startChecked(tTransitionContext& context, std::size_t gone, tStatus2& status) {
    if (status.isFatal()) return this;
    // Tested again because the committed state's start() enters here directly, past the test in
    // start().
    if (context.runtime->getRuntimeState() == kRuntimeRunning) return refuse(status);
    tStepOutcome outcome = kStepSucceeded;
    // Lives on this stack frame, so the runtime may use the sequence only during start(). A
    // missing device therefore fails inside the runtime's start, and `outcome` tells which
    // recovery followed.
    tStartOnConfiguredDevices sequence(*context.expertData, gone);
    context.runtime->start(sequence, outcome, status);
    return afterRuntimeStep(outcome, kTaskRunning, context.runtime->getRuntimeState(), status);
  }
  tTaskStateImplementation* stop(tTransitionContext& context, tStatus2& status) override {
    tStepOutcome outcome = kStepSucceeded;
    context.runtime->stop(context.expertData->getStopSequence(), outcome, status);
    return afterRuntimeStep(outcome, kTaskCommitted, context.runtime->getRuntimeState(), status);
  }
  tTaskStateImplementation* uncommit(tTransitionContext& context, tStatus2& status) override {
    tTaskStateImplementation* stopped = stop(context, status);
    // After a failed stop nothing is uncommitted; the task goes where stop() found the runtime.
    if (status.isFatal()) return stopped;
    return getTaskState(kTaskCommitted)->uncommit(context, status);
  }
  tTaskStateImplementation* unreserve(tTransitionContext& context, tStatus2& status) override {
    stop(context, status);
    // The cast is needed to reach unreserveAfter(), which the base type does not offer, and holds
    // because startUpTaskStates() puts this type in the slot. After a good stop the descent goes
    // on through uncommit and unreserve; after a failed one it goes straight to the abort.
    auto* committed = static_cast<tTaskStateCommittedImplementation*>(getTaskState(kTaskCommitted));
    if (!status.isFatal()) return committed->unreserve(context, status);
    return committed->unreserveAfter(context, status);
  }
  void abort(tTransitionContext& context, tStatus2& status) override { context.runtime->abort(status); }
  tTaskStateID getStateID() const override { return kTaskRunning; }

 private:
  tTaskStateImplementation* refuse(tStatus2& status) {
    // An error already in the status is kept instead of being covered by kErrorTaskRunning. The
    // state stays the same in both cases.
    if (!status.isFatal()) raise(status, kErrorTaskRunning);
    return this;
  }
};

// A device renamed since the verification is checked before the commit that precedes the start, so that
// the commit verifies the task under the device's new name; one that left is refused by the start itself.
tTaskStateImplementation* tTaskStateCommittedImplementation::start(tTransitionContext& context,
                                                                   tStatus2& status) {
  const std::size_t gone =
      context.expertData->checkConfiguredDevices(tTaskExpertData::tDeviceCheck::kStart, status);
  // Calls commitStep() and not commit(), whose kReservation check would refuse the task before the
  // start sequence could. `gone` is carried over the commit and used only by startChecked(), which
  // saves a second check.
  tTaskStateImplementation* committed = commitStep(context, true, true, status);
  if (status.isFatal()) return committed;
  return static_cast<tTaskStateRunningImplementation*>(getTaskState(kTaskRunning))
      ->startChecked(context, gone, status);
}

// Indexed by state ID, so kTaskRunning has to stay the highest ID. The array owns the objects;
// pointers from getTaskState() are borrowed.
std::unique_ptr<tTaskStateImplementation> gStates[kTaskRunning + 1];

}  // namespace

// Gives null before startUpTaskStates() and after shutDownTaskStates(). The transitions call
// through the result untested, so they belong between the two.
tTaskStateImplementation* getTaskState(tTaskStateID id) { return gStates[id].get(); }

[[gnu::section(".text.startup")]] void startUpTaskStates() {
  gStates[kTaskNotVerified] = std::make_unique<tTaskStateNotVerifiedImplementation>();
  gStates[kTaskVerified] = std::make_unique<tTaskStateVerifiedImplementation>();
  gStates[kTaskReserved] = std::make_unique<tTaskStateReservedImplementation>();
  gStates[kTaskCommitted] = std::make_unique<tTaskStateCommittedImplementation>();
  gStates[kTaskRunning] = std::make_unique<tTaskStateRunningImplementation>();
}

void shutDownTaskStates() {
  // State pointers still held anywhere dangle from here on.
  for (auto& state : gStates) state.reset();
}

void tTaskStateObserverRegistrarImplementation::registerObserver(std::uint32_t event,
                                                                 iTaskStateObserver* observer,
                                                                 tStatus2& status) {
  if (status.isFatal()) return;
  if (event > kLastTaskStateEvent) return raise(status, kErrorInvalidArgument);
  try {
    // Duplicates are kept: an observer registered twice for an event is called twice and has to be
    // unregistered twice. The registrar stores the bare pointer, so the observer must stay alive
    // until it is unregistered.
    _observers[event].push_back(observer);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tTaskStateObserverRegistrarImplementation::unregisterObserver(std::uint32_t event,
                                                                   iTaskStateObserver* observer,
                                                                   tStatus2& status) {
  if (status.isFatal()) return;
  if (event > kLastTaskStateEvent) return raise(status, kErrorInvalidArgument);
  auto& list = _observers[event];
  for (auto entry = list.begin(); entry != list.end(); ++entry) {
    // Removes the first match only and returns at once, since the erase invalidates the iterator.
    // An observer that is not in the list is passed over without an error.
    if (*entry == observer) {
      list.erase(entry);
      return;
    }
  }
}

std::int32_t tTaskStateObserverRegistrarImplementation::notify(tTaskStateEvent event, tStatus2& status) {
  if (event > kLastTaskStateEvent) return 0;
  const auto& list = _observers[event];
  // With no observers the answer is 0 even if the caller's status holds an error.
  if (list.empty()) return 0;
  tStatus2 accumulated;
  for (iTaskStateObserver* observer : list) {
    // Each observer gets its own copy of the caller's status, so one observer's error does not
    // hide the event from the next. An observer must not unregister itself for this event inside
    // taskStateChanged(), because that would erase the entry the loop stands on.
    tStatus2 copy(status);
    observer->taskStateChanged(event, copy);
    merge(accumulated, copy);
  }
  merge(status, accumulated);
  // The copies start from the caller's status, so an error that was there before the call can show
  // up in this code as well.
  return accumulated.code;
}

}  // namespace nQWMAS100
