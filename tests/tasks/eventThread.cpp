#include <gtest/gtest.h>

#include <atomic>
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
  }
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
    observers.registerEvent(new tDoneCounter(done, statuses), kTaskEventDone, 0, status);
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

  std::atomic<int> done{0};
  std::atomic<int> statuses{0};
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

}  // namespace
