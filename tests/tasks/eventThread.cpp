#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "qwkpwu/softwareActions.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/taskStates.h"
#include "qwms/session/tURL.h"

namespace {

using namespace nQWMAS100;

/// A done observer of the measurement interface, as far as the reader sees it: it counts the actions
/// handed to it.
class tDoneCounter : public virtual iObserverExpert {
  QW_CLASS(tDoneCounter, iObserverExpert)
 public:
  tDoneCounter(std::atomic<int>& done, std::atomic<int>& statuses) : _done(done), _statuses(statuses) {}
  void attach(nQWMEL200::iTaskFacade*, tStatus2&) override {}
  void applyEnabledState(tStatus2&) override {}
  void setEnabled(std::uint32_t, tStatus2&) override {}
  void handleSoftwareAction(const nQWHXT110::tSoftwareAction& action, iEventActionScheduler&,
                            tStatus2&) override {
    if (action.getEventType() == nQWHXT110::kEventDone) ++_done;
    if (action.getEventType() == nQWHXT110::kEventStatus) ++_statuses;
    if (action.getEventType() == nQWHXT110::kEventSchedulerAction && onEvent) onEvent();
  }
  std::function<void()> onEvent;
  void installEventPrimitives(tStatus2&) override {}
  void updateEventPrimitives(tStatus2&) override {}
  void removeEventPrimitives(tStatus2&) override {}
  std::uint32_t getObserverID(tStatus2&) override { return 7; }

 private:
  std::atomic<int>& _done;
  std::atomic<int>& _statuses;
};

QW_DEFINE_CLASS(tDoneCounter);

struct tThreadedController {
  tThreadedController() : runtime(nQWMS100::tURL(), &observers, &registrar, status) {
    counter = new tDoneCounter(done, statuses);
    observers.registerEvent(counter, kTaskEventDone, 0, status);
    observers.verifyObservers(status);
    runtime.getSoftwareActionReader().createThread(status);
  }
  void run() {
    tStepOutcome outcome = kStepSucceeded;
    runtime.applyPendingChanges(status);
    runtime.reserve(status);
    runtime.commit(none, outcome, status);
    runtime.start(none, outcome, status);
  }

  void post(const nQWHXT110::tSoftwareAction& action) {
    tStatus2 posted;
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
        runtime.getRuntime()->queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code),
                                             posted))
        ->write(action, posted);
  }

  std::atomic<int> done{0};
  std::atomic<int> statuses{0};
  tDoneCounter* counter = nullptr;
  tStatus2 status;
  tObserverManager observers;
  tTaskStateObserverRegistrarImplementation registrar;
  tTaskRuntimeData runtime;
  struct : iControlOperation {
    void execute(nQWHXT110::iRuntime*, tStatus2&) override {}
  } none;
};

TEST(SoftwareActionReader, WorkerThreadReportsAnAbortToTheDoneObserverOnceAndRunsAgain) {
  tThreadedController controller;
  ASSERT_TRUE(controller.runtime.getSoftwareActionReader().hasThread());
  controller.run();
  ASSERT_EQ(controller.status.code, 0);
  tStatus2 waited;
  std::thread waiter([&] { controller.runtime.getSoftwareActionReader().waitUntilDone(-1.0, waited); });
  tStatus2 aborted;
  std::thread aborter([&] { controller.runtime.abort(aborted); });
  aborter.join();
  waiter.join();
  EXPECT_TRUE(waited.code == -88709 || waited.code == -88710) << waited.code;
  EXPECT_EQ(controller.done.load(), 1);
  EXPECT_EQ(controller.statuses.load(), 1);

  // After the abort is polled, the same thread reads the next run to its end.
  tStepOutcome outcome = kStepSucceeded;
  tStatus2 polled;
  EXPECT_EQ(controller.runtime.poll(outcome, polled), 1u);
  controller.status.clear();
  controller.run();
  ASSERT_EQ(controller.status.code, 0);
  tStatus2 posted;
  nQWOBK100::tLongStatus code = 0;
  auto* actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
      controller.runtime.getRuntime()->queryInterface(
          nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), posted));
  actions->write(nQWHXT110::tSoftwareActionForIsDoneEvent(0), posted);
  tStatus2 stopped;
  controller.runtime.stop(controller.none, outcome, stopped);
  EXPECT_EQ(stopped.code, 0);
  EXPECT_EQ(controller.runtime.takeDeferredStatus().code, 0);
  EXPECT_EQ(controller.done.load(), 2);
}

TEST(SoftwareActionReader, WorkerThreadAnswersWaitsFromItsDoneEvent) {
  tThreadedController controller;
  controller.run();
  iTaskDoneAccessor& reader = controller.runtime.getSoftwareActionReader();
  const struct {
    double seconds;
    std::uint32_t done;
    std::int32_t code;
  } running[] = {{0.0, 0, 0}, {0.001, 0, -200560}, {-2.0, 0, -200453}};
  for (const auto& [seconds, done, code] : running) {
    tStatus2 waited;
    EXPECT_EQ(reader.waitUntilDone(seconds, waited), done) << seconds;
    EXPECT_EQ(waited.code, code) << seconds;
  }
  controller.post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  tStatus2 waited;
  EXPECT_EQ(reader.waitUntilDone(-1.0, waited), 1u);
  EXPECT_EQ(reader.waitUntilDone(0.0, waited), 1u);
  EXPECT_EQ(waited.code, 0);
  tStepOutcome outcome = kStepSucceeded;
  tStatus2 stopped;
  controller.runtime.stop(controller.none, outcome, stopped);
  EXPECT_EQ(stopped.code, 0);
}

TEST(SoftwareActionReader, StopFromACallbackOnTheWorkerThreadReadsUpToTheEndItself) {
  tThreadedController controller;
  tStatus2 fromCallback;
  std::atomic<bool> stoppedInside{false};
  controller.counter->onEvent = [&] {
    controller.runtime.getSoftwareActionReader().stop(fromCallback);
    stoppedInside = true;
  };
  controller.run();
  controller.post(nQWHXT110::tSoftwareAction(nQWHXT110::kEventSchedulerAction, 7, 1));
  controller.post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  tStepOutcome outcome = kStepSucceeded;
  tStatus2 stopped;
  controller.runtime.stop(controller.none, outcome, stopped);
  EXPECT_EQ(stopped.code, 0);
  // The callback's own stop sets the done event before the callback returns, so this stop may end while
  // the callback still runs: the worker is joined before what it wrote is looked at.
  tStatus2 ended;
  controller.runtime.getSoftwareActionReader().shutdown(ended);
  EXPECT_EQ(ended.code, 0);
  EXPECT_TRUE(stoppedInside.load());
  EXPECT_EQ(fromCallback.code, 0);
  EXPECT_EQ(controller.done.load(), 1);
}

}  // namespace
