// The observer experts as the observer manager drives them: which software actions reach the client,
// and where the every-N-samples and signal experts place their primitives.

#include <gtest/gtest.h>

#include <memory>

#include "eventTask.h"
#include "package/startUp.h"
#include "qwmsai/events/eventObserverExperts.h"
#include "qwmsl/buffers/iSchedulerAction.h"
#include "qwmsrl/events/schedulerActions.h"

namespace {

using namespace nQWMSAI100;
using nTest::tSeen;

constexpr std::uint32_t kNone = 0xFFFFFFFF;

/// Runs every scheduled action at once, as the manager does without a callback thread.
struct tRunAtOnce : nQWMAS100::iEventActionScheduler {
  void scheduleEventAction(const nQWHXT110::tSoftwareAction& action, nQWMAS100::iEventActionAdapter* adapter,
                           tStatus2& status) override {
    ++scheduled;
    adapter->run(action, status);
  }
  int scheduled = 0;
};

struct tIgnoredAction : nQWWZTL100::iSchedulerAction {
  void execute(std::uint64_t*, std::uint64_t) override {}
};

class ObserverExperts : public testing::Test {
 protected:
  void SetUp() override {
    nQWKVRF100::startComponents();
    owned = std::make_unique<nTest::tEventTask>();
  }
  /// The task's runtime gives its settings back through their classes, which go with the components.
  void TearDown() override {
    owned.reset();
    nQWKVRF100::stopComponents();
  }
  tStatus2 failure(std::int32_t code) {
    tStatus2 failed;
    nQWKVRF100::setStatusCode(failed, code, nullptr, "test", "experts.cpp", 1);
    return failed;
  }

  tSeen seen;
  tStatus2 status;
  tRunAtOnce scheduler;
  std::unique_ptr<nTest::tEventTask> owned;
  nTest::tEventTask& task() { return *owned; }
};

TEST_F(ObserverExperts, DoneExpertDeliversAnErrorInsteadOfTheEndThatFollowsIt) {
  tDoneEventObserverExpert expert(new nTest::tDoneAction(seen), status);
  expert.attach(&task().facade, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_NE(expert.getObserverID(status), kNone);
  const nQWHXT110::tSoftwareAction actions[] = {
      nQWHXT110::tSoftwareActionForStatusEvent(0, failure(200010)),  // a warning: nothing, flag untouched
      nQWHXT110::tSoftwareActionForStatusEvent(0, failure(-200279)),
      nQWHXT110::tSoftwareActionForIsDoneEvent(0),                 // follows the error: not delivered
      nQWHXT110::tSoftwareActionForIsDoneEvent(0),                 // a later end: delivered
      nQWHXT110::tSoftwareAction(nQWHXT110::kEventClientDone, 0),  // scheduled; the adapter calls no one
  };
  for (const auto& action : actions) expert.handleSoftwareAction(action, scheduler, status);
  EXPECT_EQ(scheduler.scheduled, 3);
  EXPECT_EQ(seen.failed, 1);
  EXPECT_EQ(seen.lastCode, -200279);
  EXPECT_EQ(seen.done, 1);

  // Disabled, nothing is delivered; detached, the client keeps its action.
  expert.setEnabled(0, status);
  expert.handleSoftwareAction(nQWHXT110::tSoftwareActionForIsDoneEvent(0), scheduler, status);
  EXPECT_EQ(scheduler.scheduled, 3);
}

TEST_F(ObserverExperts, EveryNSamplesExpertFollowsTheDevicesBetweenItsTwoLinkers) {
  task().timing.add<std::uint64_t>(0x2314, 100);
  task().stream.bufferedStream = 42;
  tEveryNSamplesEventObserverExpert expert(100, 0x2314, new nTest::tSamplesAction(seen), &task(),
                                           &task().terminals, &task().stream, status);
  expert.attach(&task().facade, status);
  ASSERT_EQ(status.code, 0);
  // Without placement attributes on the devices, the stream carries the events.
  EXPECT_EQ(expert.getCurrentLinker(), &expert.getEmbeddedLinker());
  const std::uint32_t embeddedID = expert.getObserverID(status);
  EXPECT_NE(embeddedID, kNone);
  expert.installEventPrimitives(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(expert.getEmbeddedLinker().getSupervisorSettings().getBufferedStreamSupervisorID(status), 42u);
  EXPECT_EQ(expert.getEmbeddedLinker().getSupervisorSettings().getEventFiredSignalerID(status), embeddedID);

  // Only its own events with a non-zero interval reach the client.
  expert.handleSoftwareAction(nQWHXT110::tSoftwareAction(10000, embeddedID + 1, 1), scheduler, status);
  expert.handleSoftwareAction(nQWHXT110::tSoftwareAction(10000, embeddedID, 3), scheduler, status);
  EXPECT_EQ(seen.samples, 1);
  EXPECT_EQ(seen.samplesData, 3u);

  // The devices now want a primitive of their own, with a new N: the next verification moves there.
  task().timing.add<std::uint32_t>(0x2553, 7);
  task().timing.add<std::uint32_t>(0x2552, 1);
  task().timing.add<std::uint64_t>(0x2314, 250);
  expert.updateEventPrimitives(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(expert.getCurrentLinker(), &expert.getDecoupledLinker());
  EXPECT_EQ(expert.getSampleCount(), 250u);
  EXPECT_EQ(expert.getDecoupledLinker().getSettings()._linkedStreamPrimitiveID, 7u);
  EXPECT_EQ(expert.getDecoupledLinker().getSettings()._intervalInSamples, 250u);
  EXPECT_NE(expert.getObserverID(status), embeddedID);

  // And back, when the devices stop asking: the stand-alone primitive goes from where it was placed.
  task().timing.remove(0x2553);
  task().timing.remove(0x2552);
  expert.updateEventPrimitives(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(expert.getCurrentLinker(), &expert.getEmbeddedLinker());
  EXPECT_EQ(expert.getEmbeddedLinker().getSupervisorSettings().getEventIntervalInSamples(status), 250u);
  EXPECT_EQ(expert.getObserverID(status), embeddedID);

  // Disabled and cleaned up, it takes its interval off the devices and delivers nothing.
  expert.setEnabled(0, status);
  expert.applyEnabledState(status);
  EXPECT_EQ(task().timing.value<std::uint64_t>(0x2314), 0u);
  expert.setEnabled(1, status);
  expert.handleSoftwareAction(nQWHXT110::tSoftwareAction(10000, expert.getObserverID(status), 1), scheduler,
                              status);
  EXPECT_EQ(seen.samples, 1);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ObserverExperts, EmbeddedLinkerNeedsTheTasksBufferedStream) {
  tEveryNSamplesEventObserverExpert expert(100, 0x2314, new nTest::tSamplesAction(seen), &task(),
                                           &task().terminals, &task().stream, status);
  expert.attach(&task().facade, status);
  expert.installEventPrimitives(status);
  EXPECT_EQ(status.code, -200848);
}

TEST_F(ObserverExperts, SignalExpertIgnoresActionsWhenAnActionOfTheCallersOrAHostStandsIn) {
  task().timing.add<std::uint32_t>(0x306F, 1);
  tIgnoredAction outside;
  tSignalEventObserverExpert supplied(outside);
  tSignalEventObserverExpert hosted(2, "Host");
  tSignalEventObserverExpert own;
  struct {
    tSignalEventObserverExpert& expert;
    nQWMSAI100::iSignalEventAction* action;
    bool delivers;
  } cases[] = {{supplied, nullptr, false},
               {hosted, new nTest::tSignalAction(seen), false},
               {own, new nTest::tSignalAction(seen), true}};
  for (auto& [expert, action, delivers] : cases) {
    expert.initialize(&task(), action, status);
    expert.attach(&task().facade, status);
    EXPECT_EQ(expert.getEnvironmentKind(), 1u);
    EXPECT_EQ(expert.takesPartInDelivery(status), delivers);
    expert.handleSoftwareAction(nQWHXT110::tSoftwareAction(10000, expert.getObserverID(status), 1), scheduler,
                                status);
  }
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(seen.signals, 1);
  EXPECT_EQ(hosted.getSettings()._named, 1u);
  EXPECT_EQ(hosted.getSettings()._schedulerActionName, "Host");
  EXPECT_EQ(supplied.getSettings()._schedulerAction, reinterpret_cast<std::uintptr_t>(&outside));
}

TEST_F(ObserverExperts, BrokerMakesEachExpertByName) {
  for (const char* name :
       {"nQWMSAI100::tDoneEventObserverExpert", "nQWMSAI100::tEveryNSamplesEventObserverExpert",
        "nQWMSAI100::tSignalEventObserverExpert"}) {
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, code);
    nQWOBK100::tObject* made = type.newInstance(code);
    ASSERT_NE(made, nullptr) << name;
    auto* expert = nQWOBK100::classCast<nQWMAS100::iObserverExpert>(made);
    EXPECT_NE(expert, nullptr) << name;
    type.deleteInstance(made, code);
    EXPECT_EQ(code, 0) << name;
  }
}

}  // namespace
