#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "package/startUp.h"
#include "qwkpwu/softwareActions.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/events/tSoftwareEventGenerator.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/taskStates.h"
#include "qwms/session/tURL.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"

namespace {

using namespace nQWMAS100;

/// A step of a control sequence that fails with a given code.
class tFailingOperation : public iControlOperation {
 public:
  explicit tFailingOperation(std::int32_t code) : _code(code) {}
  void execute(nQWHXT110::iRuntime*, tStatus2& status) override {
    if (_code) nQWKVRF100::setStatusCode(status, _code, nullptr, "test", "test", 1);
  }

 private:
  std::int32_t _code;
};

/// Counts the events it sees and leaves a code in its copy of the status.
class tCountingObserver : public iTaskStateObserver {
 public:
  void taskStateChanged(tTaskStateEvent event, tStatus2& status) override {
    ++counts[event];
    if (leave) nQWKVRF100::setStatusCode(status, leave, nullptr, "test", "test", 1);
  }
  int counts[kLastTaskStateEvent + 1] = {};
  std::int32_t leave = 0;
};

/// A runtime controller on the local runtime, with the parts a task gives it.
struct tController {
  tController() : runtime(nQWMS100::tURL(), &observers, &registrar, status) {
    for (std::uint32_t event = 0; event <= kLastTaskStateEvent; ++event)
      registrar.registerObserver(event, &observer, status);
  }
  nQWHXT110::iSoftwareActionStreamWritable* actions() {
    tStatus2 local;
    nQWOBK100::tLongStatus code = 0;
    return nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
        runtime.getRuntime()->queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code),
                                             local));
  }
  void post(const nQWHXT110::tSoftwareAction& action) {
    tStatus2 local;
    actions()->write(action, local);
    ASSERT_EQ(local.code, 0);
  }
  /// Reserve, commit and start with sequences that succeed.
  void run() {
    tStepOutcome outcome = kStepSucceeded;
    runtime.applyPendingChanges(status);
    runtime.reserve(status);
    runtime.commit(none, outcome, status);
    runtime.start(none, outcome, status);
    ASSERT_EQ(status.code, 0);
    ASSERT_EQ(runtime.getRuntimeState(), kRuntimeRunning);
  }

  tStatus2 status;
  tObserverManager observers;
  tTaskStateObserverRegistrarImplementation registrar;
  tCountingObserver observer;
  tTaskRuntimeData runtime;
  tFailingOperation none{0};
};

TEST(RuntimeController, RunsThroughItsStatesAndFiresEachEventOnce) {
  tController controller;
  controller.run();
  controller.post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  tStepOutcome outcome = kStepSucceeded;
  controller.runtime.stop(controller.none, outcome, controller.status);
  EXPECT_EQ(controller.runtime.getRuntimeState(), kRuntimeCommitted);
  controller.runtime.uncommit(controller.none, outcome, controller.status);
  EXPECT_EQ(controller.runtime.getRuntimeState(), kRuntimeReserved);
  controller.runtime.unreserve(controller.status);
  EXPECT_EQ(controller.runtime.getRuntimeState(), kRuntimeNone);
  EXPECT_EQ(controller.status.code, 0);
  for (std::uint32_t event = kEventChangesApplied; event <= kEventUnreserved; ++event)
    EXPECT_EQ(controller.observer.counts[event], 1) << event;
  EXPECT_EQ(controller.observer.counts[kEventRuntimeAborted], 0);
}

TEST(RuntimeController, StopReadsUpToTheDoneActionAndDefersTheRunsStatus) {
  tController controller;
  controller.run();
  tStatus2 warning;
  nQWKVRF100::setStatusCode(warning, 200000, nullptr, "test", "test", 1);
  controller.post(nQWHXT110::tSoftwareActionForStatusEvent(0, warning));
  controller.post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  tStepOutcome outcome = kStepSucceeded;
  controller.runtime.stop(controller.none, outcome, controller.status);
  EXPECT_EQ(controller.status.code, 0);
  EXPECT_EQ(controller.runtime.takeDeferredStatus().code, 200000);
  EXPECT_EQ(controller.runtime.takeDeferredStatus().code, 0);
}

TEST(RuntimeController, FailedCommitAbortsOrFallsBackByItsCode) {
  const struct {
    std::int32_t code;
    tStepOutcome outcome;
    tRuntimeState afterPoll;
  } cases[] = {
      {-88709, kStepAborted, kRuntimeNone},
      {-88710, kStepAborted, kRuntimeNone},
      {-201000, kStepFellBack, kRuntimeReserved},
  };
  for (const auto& [code, expected, afterPoll] : cases) {
    tController controller;
    tStepOutcome outcome = kStepSucceeded;
    controller.runtime.applyPendingChanges(controller.status);
    controller.runtime.reserve(controller.status);
    tFailingOperation failing(code);
    controller.runtime.commit(failing, outcome, controller.status);
    EXPECT_EQ(controller.status.code, code);
    EXPECT_EQ(outcome, expected) << code;
    tStatus2 polled;
    tStepOutcome seen = kStepSucceeded;
    EXPECT_EQ(controller.runtime.poll(seen, polled), 1u) << code;
    EXPECT_EQ(seen, expected) << code;
    EXPECT_EQ(controller.runtime.getRuntimeState(), afterPoll) << code;
    EXPECT_EQ(controller.runtime.poll(seen, polled), 0u) << code;
    EXPECT_EQ(controller.observer.counts[kEventRuntimeAborted], expected == kStepAborted ? 1 : 0) << code;
    // After an abort the pending changes must be applied again before a reserve.
    if (expected == kStepAborted) {
      EXPECT_EQ(controller.runtime.areChangesApplied(), 0u);
    }
  }
}

// A list that the runtime refuses for one primitive's settings leaves the runtime as it was and stays
// with the controller: once the settings are corrected, the next hand-over brings every primitive.
TEST(RuntimeController, AChangeListRefusedForOneSettingIsTakenWholeOnceItIsCorrected) {
  nQWKVRF100::startComponents();
  {
    tController controller;
    const auto allocate = [&] { return controller.runtime.allocatePrimitiveID(controller.status); };
    const std::uint32_t before = allocate(), streamID = allocate(), after = allocate();
    nQWMSRL100::tSchedulerActionPrimitiveSettings2 first, last;
    first.setRuntimePrimitiveID(before, controller.status.code);
    last.setRuntimePrimitiveID(after, controller.status.code);
    nQWMSRL100::tBufferInputStreamUserModeSettings stream;
    stream.setRuntimePrimitiveID(streamID, controller.status.code);
    stream.setMirrorBufferSizeInSampleAggregates(1, controller.status);
    const nQWHXT100::tEnvironmentID userMode(1, nullptr);
    controller.runtime.addPrimitiveSettings(first, "nQWMSRL100::tSchedulerActionSupervisor", userMode,
                                            controller.status);
    controller.runtime.addPrimitiveSettings(stream, stream.getSupervisorClassName(controller.status),
                                            userMode, controller.status);
    controller.runtime.addPrimitiveSettings(last, "nQWMSRL100::tSchedulerActionSupervisor", userMode,
                                            controller.status);
    ASSERT_EQ(controller.status.code, 0);

    tStatus2 refused;
    controller.runtime.applyPendingChanges(refused);
    EXPECT_EQ(refused.code, -50256) << "the stream takes no mirror buffer";
    for (std::uint32_t id : {before, streamID, after}) {
      tStatus2 found;
      EXPECT_EQ(controller.runtime.getRuntime()->getSupervisor(nQWHXT100::tEnvironmentID(), id, found),
                nullptr)
          << id;
    }
    tStepOutcome outcome = kStepSucceeded;
    tStatus2 polled;
    EXPECT_EQ(controller.runtime.poll(outcome, polled), 1u);

    stream.setMirrorBufferSizeInSampleAggregates(0, controller.status);
    controller.runtime.changePrimitiveSettings(stream, userMode, 0, controller.status);
    controller.runtime.applyPendingChanges(controller.status);
    ASSERT_EQ(controller.status.code, 0);
    for (std::uint32_t id : {before, streamID, after}) {
      tStatus2 found;
      EXPECT_NE(controller.runtime.getRuntime()->getSupervisor(nQWHXT100::tEnvironmentID(), id, found),
                nullptr)
          << id;
      EXPECT_EQ(found.code, 0) << id;
    }
  }
  nQWKVRF100::stopComponents();
}

TEST(RuntimeController, ObserverErrorReachesTheStepAndRegistrarRefusesUnknownEvents) {
  tController controller;
  controller.observer.leave = -201001;
  controller.runtime.applyPendingChanges(controller.status);
  // The hand-over failed in the observers' eyes, so the runtime was aborted.
  EXPECT_EQ(controller.status.code, -201001);
  tStatus2 status;
  controller.registrar.registerObserver(10, &controller.observer, status);
  EXPECT_EQ(status.code, -50150);
  tStatus2 quiet;
  tCountingObserver stranger;
  controller.registrar.unregisterObserver(3, &stranger, quiet);
  EXPECT_EQ(quiet.code, 0);
}

TEST(SoftwareActionReader, TimeOutsAndPolls) {
  tController controller;
  controller.run();
  iTaskDoneAccessor& done = controller.runtime.getSoftwareActionReader();
  const struct {
    double seconds;
    std::int32_t code;
  } cases[] = {{-2.0, -200453}, {0.0, -200560}, {0.001, -200560}, {-0.5, -200453}};
  for (const auto& [seconds, code] : cases) {
    tStatus2 status;
    EXPECT_EQ(done.waitUntilDone(seconds, status), 0u) << seconds;
    EXPECT_EQ(status.code, code) << seconds;
  }
  tStatus2 status;
  EXPECT_EQ(done.isTaskDone(status), 0u);
  EXPECT_EQ(status.code, 0);
  controller.post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  EXPECT_EQ(done.isTaskDone(status), 1u);
  EXPECT_EQ(done.waitUntilDone(-1.0, status), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST(SoftwareActionReader, AFailedRunIsDoneWithTheAbortCodeFromTheFirstQuestionOn) {
  tController controller;
  controller.run();
  tStatus2 aborted;
  controller.runtime.abort(aborted);
  iTaskDoneAccessor& done = controller.runtime.getSoftwareActionReader();
  // The first question reads the failure itself; the later ones find it stored.
  for (int question = 0; question < 2; ++question) {
    tStatus2 asked;
    EXPECT_EQ(done.isTaskDone(asked), 1u) << question;
    EXPECT_EQ(asked.code, -88709) << question;
    tStatus2 waited;
    EXPECT_EQ(done.waitUntilDone(0.0, waited), 1u) << question;
    EXPECT_EQ(waited.code, -88709) << question;
  }
}

TEST(SoftwareActionReader, AbortFromAnotherThreadEndsAWaitWithTheAbortCode) {
  tController controller;
  controller.run();
  std::atomic<bool> waiting{false};
  tStatus2 waited;
  std::thread waiter([&] {
    waiting = true;
    controller.runtime.getSoftwareActionReader().waitUntilDone(-1.0, waited);
  });
  while (!waiting) std::this_thread::yield();
  tStatus2 aborted;
  controller.runtime.abort(aborted);
  waiter.join();
  EXPECT_TRUE(waited.code == -88709 || waited.code == -88710) << waited.code;
  tStatus2 polled;
  tStepOutcome outcome = kStepSucceeded;
  EXPECT_EQ(controller.runtime.poll(outcome, polled), 1u);
  EXPECT_EQ(controller.runtime.getRuntimeState(), kRuntimeNone);
  // The runtime runs again after the abort.
  controller.status.clear();
  controller.run();
  controller.post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  controller.runtime.stop(controller.none, outcome, controller.status);
  EXPECT_EQ(controller.status.code, 0);
}

TEST(SoftwareEventGenerator, FiresOnlyEnabledEventsOfARunningTask) {
  tController controller;
  tSoftwareEventGenerator events;
  events.setRuntimeController(&controller.runtime);
  tStatus2 status;
  const std::uint32_t token = events.createSoftwareEvent(status);
  ASSERT_NE(token, 0u);
  events.generateSoftwareEvent(token, status);
  EXPECT_EQ(status.code, -200475);
  controller.run();
  const struct {
    bool enable;
    std::int32_t code;
  } cases[] = {{false, -229668}, {true, 0}};
  for (const auto& [enable, code] : cases) {
    tStatus2 fired;
    auto* descriptor =
        enable ? events.enableSoftwareEvent(token, fired) : events.disableSoftwareEvent(token, fired);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->firstRuntimeWord, -1);
    events.generateSoftwareEventWithValue(token, -5, fired);
    EXPECT_EQ(fired.code, code) << enable;
  }
  tStatus2 destroyed;
  events.destroySoftwareEvent(token, destroyed);
  EXPECT_EQ(destroyed.code, 0);
  events.destroySoftwareEvent(token, destroyed);
  EXPECT_EQ(destroyed.code, -229668);
}

TEST(SoftwareEventGenerator, TokensAreTheProcessesAndGoWithTheirGenerator) {
  tStatus2 status;
  std::uint32_t kept = 0;
  {
    tSoftwareEventGenerator first, second;
    kept = first.createSoftwareEvent(status);
    const std::uint32_t other = second.createSoftwareEvent(status);
    ASSERT_EQ(status.code, 0);
    EXPECT_NE(kept, other);
    EXPECT_EQ(kept & 0xFF000000u, 0xCC000000u);
    EXPECT_NE(nQWMSAI100::tTokenManager::getPointer(kept, status), nullptr);
  }
  tStatus2 looked;
  EXPECT_EQ(nQWMSAI100::tTokenManager::getPointer(kept, looked), nullptr);
  EXPECT_EQ(looked.code, -50020);
}

}  // namespace
