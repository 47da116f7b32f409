/*
 * Checks how a task's events reach its clients by posting software actions instead of acquiring
 * data. In a tEventTask a posted action goes through the runtime to the observers; an enabled
 * tEventObserver schedules its adapter, and the adapter calls the client, which notes the call in
 * tCallbacks. With option 1 a callback handler stands between adapter and client and calls from a
 * thread of its own; other tests feed the handler or an adapter directly. Clients also report
 * their deletion to tCallbacks, so it must outlive them, and its lock guards what the threads
 * share.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "qwkpwu/softwareActions.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/eventActionAdapters.h"
#include "qwmas/events/tAsynchronousEventCallbackHandler.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tTaskFacadeImplementation.h"
#include "qwmas/task/taskStates.h"
#include "qwms/session/tURL.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMAS100;

// The kind that acquire() posts and that the samples observer listens for; the two must agree or
// no samples callback comes. The kind after it serves as the signal event in the full-queue test.
constexpr std::uint32_t kSamplesEvent = nQWHXT110::kEventSchedulerAction + 5;

/// What the clients saw, guarded so that a test can wait for the done callback.
struct tCallbacks {
  // Does not wake anyone, since the two waits look at done and deleted and not at the samples.
  void record(std::uint64_t data) {
    std::lock_guard guard(lock);
    samples.push_back(data);
  }
  void finish(std::int32_t code) {
    std::lock_guard guard(lock);
    // Counted rather than flagged, so that a test can tell one done callback from two.
    ++done;
    lastCode = code;
    changed.notify_all();
  }
  void waitForDone() {
    std::unique_lock guard(lock);
    // The condition also catches a callback that came before the wait began. There is no time
    // limit: without a done callback the test hangs here.
    changed.wait(guard, [this] { return done != 0; });
  }
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::uint64_t> samples;
  int done = 0;
  void forget() {
    std::lock_guard guard(lock);
    ++deleted;
    changed.notify_all();
  }
  /// The event-callback thread may give up the last reference after its task is gone.
  void waitForDeleted(int count) {
    // Waits for exactly this count. Pass the total of clients deleted so far, because a count that
    // has already gone past it would not satisfy the wait.
    std::unique_lock guard(lock);
    changed.wait(guard, [&] { return deleted == count; });
  }
  std::int32_t lastCode = 0;
  int deleted = 0;
};

// Takes either ending of a task, with code 0 for done and the status code for a failure. Both
// count as done, so waitForDone returns for either.
class tDoneClient : public nQWMSAI100::iDoneEventAction {
 public:
  explicit tDoneClient(tCallbacks& seen) : _seen(seen) {}
  ~tDoneClient() override { _seen.forget(); }
  void taskDone() override { _seen.finish(0); }
  void taskFailed(tStatus2& status) override { _seen.finish(status.code); }

 private:
  tCallbacks& _seen;
};

class tSamplesClient : public nQWMSAI100::iEveryNSamplesEventAction {
 public:
  explicit tSamplesClient(tCallbacks& seen) : _seen(seen) {}
  ~tSamplesClient() override { _seen.forget(); }
  void samplesReached(const std::uint64_t* data, const std::uint64_t* sampleCount) override {
    // The adapters in this file are made for 100 samples, and that number is handed on with each
    // callback.
    EXPECT_EQ(*sampleCount, 100u);
    _seen.record(*data);
  }

 private:
  tCallbacks& _seen;
};

/// An event observer of the measurement interface reduced to what the manager drives: it schedules its
/// adapter for the actions of its kinds and gives up its reference when deleted.
class tEventObserver : public virtual iObserverExpert {
  QW_CLASS(tEventObserver, iObserverExpert)
 public:
  // Takes over the reference the adapter was created with and adds none; the destructor gives that
  // one back. Whoever deletes the observer must therefore not release the adapter as well.
  tEventObserver(std::uint32_t id, iEventActionAdapter* adapter, std::vector<std::uint32_t> kinds)
      : _id(id), _adapter(adapter), _kinds(std::move(kinds)) {}
  ~tEventObserver() override {
    tStatus2 released;
    _adapter->release(released);
  }
  void attach(nQWMEL200::iTaskFacade*, tStatus2&) override {}
  void applyEnabledState(tStatus2&) override {}
  void setEnabled(std::uint32_t enabled, tStatus2&) override { _enabled = enabled; }
  void handleSoftwareAction(const nQWHXT110::tSoftwareAction& action, iEventActionScheduler& scheduler,
                            tStatus2& status) override {
    // An observer starts disabled, so its actions are dropped until setEnabled is called with a
    // value other than 0.
    if (!_enabled) return;
    // Returns at the first kind that matches, so an action is scheduled at most once.
    for (std::uint32_t kind : _kinds)
      if (action.getEventType() == kind) return scheduler.scheduleEventAction(action, _adapter, status);
  }
  void installEventPrimitives(tStatus2&) override {}
  void updateEventPrimitives(tStatus2&) override {}
  void removeEventPrimitives(tStatus2&) override {}
  std::uint32_t getObserverID(tStatus2&) override { return _id; }

 private:
  std::uint32_t _id;
  iEventActionAdapter* _adapter;
  std::vector<std::uint32_t> _kinds;
  std::uint32_t _enabled = 0;
};

QW_DEFINE_CLASS(tEventObserver);

/// A task's runtime controller, observer manager and facade, with done and every-100-samples events.
struct tEventTask {
  // The runtime is given the addresses of observers, registrar and status. These are declared
  // before it and so are constructed earlier and destroyed later; keep that order of the members.
  explicit tEventTask(tCallbacks& callbacks)
      : seen(callbacks), runtime(nQWMS100::tURL(), &observers, &registrar, status) {
    // Facade and observers are joined here, before a test can register an event.
    facade.setReferences(nullptr, nullptr, &runtime, nullptr, &registrar);
    observers.setTaskFacade(&facade);
  }
  void registerEvents(std::uint32_t doneOptions, std::uint32_t samplesOptions) {
    // The done observer listens for two kinds, so that a failure reported as a status action
    // reaches the same client. An accepted observer belongs to the manager from here on.
    observers.registerEvent(new tEventObserver(1, new tDoneEventActionAdapter(new tDoneClient(seen)),
                                               {nQWHXT110::kEventDone, nQWHXT110::kEventStatus}),
                            kTaskEventDone, doneOptions, status);
    observers.registerEvent(
        new tEventObserver(2, new tEveryNSamplesEventActionAdapter(new tSamplesClient(seen), 100),
                           {kSamplesEvent}),
        kTaskEventEveryNSamplesAcquired, samplesOptions, status);
  }
  /// What verification, commit and start do with the observers and the runtime.
  void run() {
    // The steps follow the order of a real start: observers first, then the thread that reads the
    // actions, then the runtime. The callback handler is made before the start, so that it is
    // there for the first action.
    tStepOutcome outcome = kStepSucceeded;
    observers.rearmObservers(status);
    observers.verifyObservers(status);
    runtime.getSoftwareActionReader().createThread(status);
    runtime.applyPendingChanges(status);
    runtime.reserve(status);
    observers.createCallbackHandlerIfNeeded(status);
    runtime.commit(none, outcome, status);
    runtime.start(none, outcome, status);
  }
  void post(const nQWHXT110::tSoftwareAction& action) {
    // A local status, so that a failed write is reported at once and is not mixed up with the
    // task's own status.
    tStatus2 local;
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
        runtime.getRuntime()->queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code),
                                             local))
        ->write(action, local);
    ASSERT_EQ(local.code, 0);
  }
  /// A finite run of 1000 samples: an event every 100, then done.
  void acquire() {
    // Ten actions carrying 100, 200 and so on up to 1000, the running total, which the client
    // records as its data.
    for (std::uint64_t samples = 100; samples <= 1000; samples += 100)
      post(nQWHXT110::tSoftwareAction(kSamplesEvent, 2, samples));
    post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  }
  /// Stops as the measurement interface does: a refused stop cancels, completes and tries again.
  std::int32_t stop() {
    tStatus2 stopped;
    observers.prepareForStop(stopped);
    // Remembered because clear() wipes the refusal before the second attempt. The caller learns
    // from it whether the first attempt was refused, although the stop succeeds in both cases.
    const std::int32_t first = stopped.code;
    if (first == -229673) {
      tStatus2 cancelled;
      iTaskNotificationsSynchronizer* waiter = observers.cancelAsynchronousNotifications(1, cancelled);
      EXPECT_NE(waiter, nullptr);
      // The cancellation has to be completed before prepareForStop is tried again; the stop of the
      // runtime comes last.
      if (waiter) waiter->completeCancellation(cancelled);
      stopped.clear();
      observers.prepareForStop(stopped);
    }
    tStepOutcome outcome = kStepSucceeded;
    runtime.stop(none, outcome, stopped);
    EXPECT_EQ(stopped.code, 0);
    return first;
  }

  // A reference to the test's object, which must be declared before the task so that it is still
  // there when the clients report their deletion.
  tCallbacks& seen;
  tStatus2 status;
  tObserverManager observers;
  tTaskStateObserverRegistrarImplementation registrar;
  tTaskRuntimeData runtime;
  tTaskFacadeImplementation facade;
  // A device operation that does nothing, since commit, start and stop of the runtime ask for one.
  struct : iControlOperation {
    void execute(nQWHXT110::iRuntime*, tStatus2&) override {}
  } none;
};

TEST(EventCallbacks, FiniteRunCallsBackEveryHundredSamplesAndDoneOnceWithEitherOptions) {
  // Option 0 runs without a callback handler and its first stop succeeds. Option 1 has one, and
  // the first stop is refused with -229673 until the notifications are cancelled.
  const struct {
    std::uint32_t options;
    bool handler;
    std::int32_t firstStop;
  } cases[] = {{0, false, 0}, {1, true, -229673}};
  for (const auto& [options, handler, firstStop] : cases) {
    SCOPED_TRACE(options);
    // Declared outside the inner block: the task ends first, and its clients still write here
    // while they are deleted.
    tCallbacks seen;
    {
      tEventTask task(seen);
      task.registerEvents(options, options);
      task.run();
      ASSERT_EQ(task.status.code, 0);
      EXPECT_EQ(task.observers.getCallbackHandler() != nullptr, handler);
      task.acquire();
      task.seen.waitForDone();
      EXPECT_EQ(task.stop(), firstStop);
      // Other threads may still be at work on these fields, so they are read under the lock.
      std::lock_guard guard(task.seen.lock);
      EXPECT_EQ(task.seen.done, 1);
      EXPECT_EQ(task.seen.lastCode, 0);
      const std::vector<std::uint64_t> expected = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
      EXPECT_EQ(task.seen.samples, expected);
    }
    // The two clients are those of the done and of the samples event.
    seen.waitForDeleted(2);
  }
}

TEST(EventCallbacks, RegistrationRulesMixedOptionsAndRunningTask) {
  tCallbacks seen;
  {
    tEventTask mixed(seen);
    // Each registration is accepted by itself; the clash between option 0 and option 1 is found
    // when the observers are verified.
    mixed.registerEvents(0, 1);
    ASSERT_EQ(mixed.status.code, 0);
    mixed.observers.verifyObservers(mixed.status);
    EXPECT_EQ(mixed.status.code, -200978);
  }
  // No wait is needed, since this task was not run and has no callback thread that could still
  // hold a reference.
  EXPECT_EQ(seen.deleted, 2);

  tEventTask running(seen);
  running.run();
  ASSERT_EQ(running.status.code, 0);
  // A refused registration leaves the observer with its caller.
  auto* late = new tEventObserver(3, new tDoneEventActionAdapter(new tDoneClient(seen)), {});
  running.observers.registerEvent(late, kTaskEventDone, 0, running.status);
  EXPECT_EQ(running.status.code, -200960);
  // Deleting the observer releases its adapter, and with it the client.
  delete late;
  // running.status holds the refusal, so the question needs a status without an error.
  tStatus2 fresh;
  EXPECT_EQ(running.observers.hasEventObservers(fresh), 0u);
  running.post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  // Without registered events there is no handler to refuse the stop, so the first attempt gives
  // 0.
  EXPECT_EQ(running.stop(), 0);
}

TEST(EventCallbacks, CancelledHandlerDropsQueuedActionsAndDeliversAgainAfterRestart) {
  tCallbacks seen;
  tStatus2 status;
  tAsynchronousEventCallbackHandler* handler = tAsynchronousEventCallbackHandler::createInstance(status);
  ASSERT_NE(handler, nullptr);
  auto* adapter = new tEveryNSamplesEventActionAdapter(new tSamplesClient(seen), 100);
  // Nothing queued yet: the stop cancels quietly, and later actions are dropped without a reference.
  handler->prepareForStop(status);
  EXPECT_EQ(status.code, 0);
  handler->enqueue(nQWHXT110::tSoftwareAction(kSamplesEvent, 2, 1), adapter, status);
  // The one reference is the test's own; an action waiting in the queue would have added another.
  EXPECT_EQ(adapter->getReferenceCount(), 1u);
  // Lifts the cancellation, after which the handler takes actions again.
  handler->restart();
  // More than any fixed number of wake-ups: every action runs or is released.
  for (std::uint64_t data = 1; data <= 6000; ++data)
    handler->enqueue(nQWHXT110::tSoftwareAction(kSamplesEvent, 2, data), adapter, status);
  ASSERT_EQ(status.code, 0);
  handler->prepareForStop(status);
  // Now there are callbacks outstanding, so the same call that was quiet above is refused and the
  // notifications must be cancelled.
  EXPECT_EQ(status.code, -229673);
  status.clear();
  iTaskNotificationsSynchronizer* waiter = handler->cancelNotifications(1, status);
  ASSERT_NE(waiter, nullptr);
  waiter->completeCancellation(status);
  handler->releaseReference();
  // Gives up the test's own reference. The thread may still hold others, hence the wait that
  // follows.
  adapter->release(status);
  // The adapter and its client go with the last reference, whichever thread gives it up.
  seen.waitForDeleted(1);
  EXPECT_EQ(status.code, 0);
}

/// An every-N-samples client whose first callback waits until the test lets it go, so that the queue
/// behind it fills.
class tSlowSamplesClient : public nQWMSAI100::iEveryNSamplesEventAction {
 public:
  explicit tSlowSamplesClient(tCallbacks& seen) : _seen(seen) {}
  ~tSlowSamplesClient() override { _seen.forget(); }
  void samplesReached(const std::uint64_t* data, const std::uint64_t*) override {
    std::unique_lock guard(_seen.lock);
    // The wait gives up the lock while it blocks, so the test can go on, fill the queue and set
    // released. Both flags are changed under this lock.
    if (++calls == 1) {
      inFirst = true;
      _seen.changed.notify_all();
      _seen.changed.wait(guard, [this] { return released; });
    }
    // Adds the data instead of counting calls, because an action that stands for several intervals
    // carries their number.
    intervals += *data;
    _seen.changed.notify_all();
  }
  tCallbacks& _seen;
  std::uint64_t calls = 0, intervals = 0;
  bool inFirst = false, released = false;
};

class tSignalClient : public nQWMSAI100::iSignalEventAction {
 public:
  explicit tSignalClient(tCallbacks& seen) : _seen(seen) {}
  ~tSignalClient() override { _seen.forget(); }
  // Records a value, so a signal that was delivered although the queue was full would show up in
  // samples.
  void signalled(const std::uint64_t*, tStatus2&) override { _seen.record(1); }

 private:
  tCallbacks& _seen;
};

// A callback slower than its events does not grow the queue without bound: behind a full queue an
// every-N-samples action adds its intervals to the last one, so that the client still counts every
// interval; the done action is still called back; any other action is left out, and the next report of
// the task's callbacks (its stop) names how many, once.
TEST(EventCallbacks, AFullQueueKeepsItsBoundLosesNoIntervalAndReportsWhatItLeftOut) {
  constexpr std::size_t kBound = tAsynchronousEventCallbackHandler::kMostQueuedActions;
  tCallbacks seen;
  {
    tEventTask task(seen);
    task.registerEvents(1, 1);
    task.run();
    tAsynchronousEventCallbackHandler* handler = task.observers.getCallbackHandler();
    ASSERT_NE(handler, nullptr);
    tStatus2 status;
    // These three adapters go straight to the handler and are not known to the observers. The test
    // holds one reference to each and releases it at the end.
    auto* slow = new tSlowSamplesClient(seen);
    auto* samples = new tEveryNSamplesEventActionAdapter(slow, 100);
    auto* signal = new tSignalEventActionAdapter(new tSignalClient(seen));
    auto* done = new tDoneEventActionAdapter(new tDoneClient(seen));
    handler->enqueue(nQWHXT110::tSoftwareAction(kSamplesEvent, 2, 1), samples, status);
    {
      std::unique_lock guard(seen.lock);
      // The first action must have left the queue and be in its callback before the queue is
      // filled; otherwise it would take one of the places counted below.
      seen.changed.wait(guard, [&] { return slow->inFirst; });
    }
    // Starts at 1 for the action in its callback. Of the kBound + 10 that follow, kBound fill the
    // queue and the last 10 are added to its final action, which then carries 11. The client gets
    // 1 + kBound calls and kBound + 11 intervals, which equals sent.
    std::uint64_t sent = 1;
    for (std::size_t queued = 0; queued < kBound + 10; ++queued, ++sent)
      handler->enqueue(nQWHXT110::tSoftwareAction(kSamplesEvent, 2, 1), samples, status);
    for (int each = 0; each < 3; ++each)
      handler->enqueue(nQWHXT110::tSoftwareAction(kSamplesEvent + 1, 3, 0), signal, status);
    handler->enqueue(nQWHXT110::tSoftwareActionForIsDoneEvent(4), done, status);
    ASSERT_EQ(status.code, 0) << status.code;
    // Each queued action holds its adapter, and the one in its callback too.
    EXPECT_EQ(samples->getReferenceCount(), 1u + 1u + kBound);
    // None of the three signals was queued, so only the test's reference is left.
    EXPECT_EQ(signal->getReferenceCount(), 1u);
    {
      std::lock_guard guard(seen.lock);
      slow->released = true;
      seen.changed.notify_all();
    }
    // The done action lies behind the samples actions, so once it is called back the slow client
    // has had all its calls.
    seen.waitForDone();
    {
      std::lock_guard guard(seen.lock);
      EXPECT_EQ(slow->intervals, sent);
      EXPECT_EQ(slow->calls, 1u + kBound);
      EXPECT_TRUE(seen.samples.empty());
    }
    tStatus2 report;
    task.observers.reportCallbackFailures(report);
    EXPECT_EQ(report.code, -229677);
    const std::string text = nTest::englishReport(report);
    // The three signals that found the queue full.
    EXPECT_NE(text.find("Number: 3\n"), std::string::npos) << text;
    tStatus2 again;
    task.observers.reportCallbackFailures(again);
    EXPECT_EQ(again.code, 0);
    task.stop();
    // The list names the base type, since the three pointers have different types and none could
    // be deduced from them.
    for (iEventActionAdapter* adapter : std::initializer_list<iEventActionAdapter*>{samples, signal, done})
      adapter->release(status);
    EXPECT_EQ(status.code, 0);
  }
  // Five clients in all: the two of the registered events, and the slow, signal and done clients
  // made here.
  seen.waitForDeleted(5);
}

TEST(EventCallbacks, AdaptersCallNoClientOnceDetachedAndDoneIgnoresStopType) {
  tCallbacks seen;
  tStatus2 status;
  auto* done = new tDoneEventActionAdapter(new tDoneClient(seen));
  done->run(nQWHXT110::tSoftwareAction(nQWHXT110::kEventClientDone, 0), status);
  // An action of this kind is a stop by the client and not the end of the task, so the done client
  // hears nothing.
  EXPECT_EQ(seen.done, 0);
  tStatus2 failure;
  nQWKVRF100::setStatusCode(failure, -200279, nullptr, "test", "test", 1);
  done->run(nQWHXT110::tSoftwareActionForStatusEvent(0, failure), status);
  // A status action goes to taskFailed with its code, and counts as the first done callback.
  EXPECT_EQ(seen.lastCode, -200279);
  tDoneClient* kept = new tDoneClient(seen);
  auto* detached = new tDoneEventActionAdapter(kept);
  // From here on the adapter neither calls its client nor deletes it: done stays at 1, and the
  // test deletes kept itself.
  detached->detachAction();
  detached->run(nQWHXT110::tSoftwareActionForIsDoneEvent(0), status);
  EXPECT_EQ(seen.done, 1);
  detached->release(status);
  EXPECT_EQ(seen.deleted, 0);
  delete kept;
  // Two references now. The first release leaves the client alive, so deleted stays at 1 from
  // kept; the second deletes adapter and client and makes it 2.
  done->addReference(status);
  done->release(status);
  EXPECT_EQ(seen.deleted, 1);
  done->release(status);
  EXPECT_EQ(seen.deleted, 2);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
