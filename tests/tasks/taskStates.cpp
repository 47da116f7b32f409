// The task object over the local stream runtime, with an expert data of its own in place of a channel
// task's: which state each step leaves, which implicit steps stop and unreserve undo, what happens when the
// runtime changes underneath the task, and what the reader and writer experts do with a strategy that
// lacks an interface or hands out an attribute of another kind.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "qwkpwu/softwareActions.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tTaskExpertData.h"
#include "qwmas/readers/tAutoTransitioningReaderExpert.h"
#include "qwmas/readers/tAutoTransitioningWriterExpert.h"
#include "qwmas/task/tTask.h"
#include "qwmel/interfaces/multiDeviceAccessors.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

namespace {

using namespace nQWMAS100;

void fail(tStatus2& status, std::int32_t code) {
  nQWKVRF100::setStatusCode(status, code, nullptr, "test", "test", 1);
}

/// A runtime step that fails with its code.
class tFailing : public iControlOperation {
 public:
  explicit tFailing(std::int32_t code) : _code(code) {}
  void execute(nQWHXT110::iRuntime*, tStatus2& status) override {
    if (!status.isFatal()) fail(status, _code);
  }

 private:
  std::int32_t _code;
};

/// What a device's stop control does: it tells the run's end to the software-action stream.
class tPostDone : public iControlOperation {
 public:
  void execute(nQWHXT110::iRuntime* runtime, tStatus2& status) override {
    if (status.isFatal() || !runtime) return;
    nQWOBK100::tLongStatus code = 0;
    auto* actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
        runtime->queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), status));
    if (actions) actions->write(nQWHXT110::tSoftwareActionForIsDoneEvent(0), status);
  }
};

class tCountingObserver : public iTaskStateObserver {
 public:
  void taskStateChanged(tTaskStateEvent event, tStatus2& status) override {
    ++counts[event];
    if (leave) fail(status, leave);
  }
  int counts[kLastTaskStateEvent + 1] = {};
  std::int32_t leave = 0;
};

/// Verification without devices; interfaces that a test hands in answer before the expert data's own.
class tTestExpertData : public tTaskExpertData {
 public:
  explicit tTestExpertData(tStatus2& status) : tTaskExpertData(status) {}
  void verify(tStatus2& status) override {
    if (status.isFatal() || _verificationState != kNotVerified) return;
    ++verifications;
    if (verificationFails) {
      fail(status, verificationFails);
      return;
    }
    _verificationState = kVerified;
    _calibrationStepsDone = 0;
  }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override {
    if (auto found = answers.find(type.record()); found != answers.end()) return found->second;
    return tTaskExpertData::queryInterface(type, status);
  }
  template <class T>
  void answer(nQWOBK100::tObject* object) {
    answers[&T::___myClassImplementation] = object;
  }

  int verifications = 0;
  std::int32_t verificationFails = 0;
  std::map<const void*, nQWOBK100::tObject*> answers;
};

/// A task on the local runtime whose stop control ends the run.
class tTestTask : public tTask {
 public:
  explicit tTestTask(tStatus2& status) : tTask(nullptr, status), data(status) {
    setExpertData(&data);
    getRuntimeController().setResourceManager(&data);
    data.initialize(nullptr, &getObserverManager(), &getStateObserverRegistrar(), status);
    data.getStopSequence().add(new tPostDone, status);
  }
  ~tTestTask() override { unreserveForDestruction(); }
  tTaskStateID state() { return getCurrentState()->getStateID(); }
  tRuntimeState runtime() { return getRuntimeController().getRuntimeState(); }

  tTestExpertData data;
};

using tStep = void (iTask::*)(tStatus2&);
constexpr tStep kVerify = &iTask::verify, kReserve = &iTask::reserve, kCommit = &iTask::commit,
                kStart = &iTask::start, kStop = &iTask::stop, kUncommit = &iTask::uncommit,
                kUnreserve = &iTask::unreserve;

TEST(TaskStates, StopAndUncommitUndoOnlyTheStepsThatWereTakenImplicitly) {
  const struct {
    std::vector<tStep> steps;
    tTaskStateID ends;
  } roads[] = {
      {{kStart}, kTaskRunning},
      {{kStart, kStop}, kTaskVerified},
      {{kCommit, kStart, kStop}, kTaskCommitted},
      {{kCommit, kStart, kStop, kUncommit}, kTaskVerified},
      {{kReserve, kStart, kStop}, kTaskReserved},
      {{kReserve, kStart, kUncommit}, kTaskReserved},
      {{kReserve, kCommit, kUnreserve}, kTaskVerified},
      {{kStart, kUnreserve}, kTaskVerified},
  };
  for (const auto& [steps, ends] : roads) {
    SCOPED_TRACE(steps.size());
    tStatus2 status;
    tTestTask task(status);
    for (tStep step : steps) (task.*step)(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(task.state(), ends);
    EXPECT_EQ(task.data.verifications, 1);
  }
  // A start of a task that was never verified leaves only its own mark.
  tStatus2 status;
  tTestTask task(status);
  task.start(status);
  EXPECT_EQ(task.isExplicitlyStarted(), 1u);
  EXPECT_EQ(task.runtime(), kRuntimeRunning);
}

TEST(TaskStates, StepsRefusedWhileRunningKeepTheMarks) {
  for (tStep refused : {kVerify, kReserve, kCommit, kStart}) {
    tStatus2 status;
    tTestTask task(status);
    task.commit(status);
    task.start(status);
    tStatus2 running;
    (task.*refused)(running);
    EXPECT_EQ(running.code, -200479);
    EXPECT_EQ(task.state(), kTaskRunning);
    task.stop(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(task.state(), kTaskCommitted);
  }
}

TEST(TaskStates, WhatHappenedToTheRuntimeReachesTheTaskAtItsNextStep) {
  // An abort leaves the state until the next step polls; the marks go with it.
  {
    tStatus2 status;
    tTestTask task(status);
    task.commit(status);
    task.start(status);
    task.abort(status);
    EXPECT_EQ(task.state(), kTaskRunning);
    task.verify(status);
    EXPECT_EQ(task.state(), kTaskVerified);
    EXPECT_EQ(task.runtime(), kRuntimeNone);
    task.start(status);
    task.stop(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(task.state(), kTaskVerified);
  }
  // A fall back of an explicitly committed task leaves it reserved as if the reserve had been explicit.
  {
    tStatus2 status;
    tTestTask task(status);
    task.commit(status);
    task.start(status);
    tStatus2 fallingBack;
    task.getRuntimeController().fallBack(fallingBack);
    task.poll(status);
    EXPECT_EQ(task.state(), kTaskReserved);
    task.start(status);
    task.stop(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(task.state(), kTaskReserved);
  }
}

TEST(TaskStates, AFailedStepLeavesTheStateThatTheRuntimeStillHolds) {
  tCountingObserver failingAtStop;
  failingAtStop.leave = -201005;
  const struct {
    const char* what;
    std::function<void(tTestTask&)> prepare;
    tStep step;
    std::int32_t code;
    tTaskStateID after;
    tRuntimeState runtime;
  } cases[] = {
      {"verification", [](tTestTask& task) { task.data.verificationFails = -201001; }, kStart, -201001,
       kTaskNotVerified, kRuntimeNone},
      {"commit falling back",
       [](tTestTask& task) {
         tStatus2 own;
         task.data.getCommitSequence().add(new tFailing(-201002), own);
       },
       kStart, -201002, kTaskReserved, kRuntimeReserved},
      {"stop falling back",
       [](tTestTask& task) {
         tStatus2 own;
         task.data.getStopSequence().add(new tFailing(-201003), own);
         task.start(own);
       },
       kStop, -201003, kTaskReserved, kRuntimeReserved},
      {"unreserve whose stop fails",
       [](tTestTask& task) {
         tStatus2 own;
         task.data.getStopSequence().add(new tFailing(-201004), own);
         task.start(own);
       },
       kUnreserve, -201004, kTaskVerified, kRuntimeNone},
      {"stop whose observers fail",
       [&](tTestTask& task) {
         tStatus2 own;
         task.start(own);
         task.getStateObserverRegistrar().registerObserver(kEventStopped, &failingAtStop, own);
       },
       kStop, -201005, kTaskVerified, kRuntimeNone},
      {"commit aborted",
       [](tTestTask& task) {
         tStatus2 own;
         task.data.getCommitSequence().add(new tFailing(-88709), own);
       },
       kCommit, -88709, kTaskVerified, kRuntimeNone},
  };
  for (const auto& [what, prepare, step, code, after, runtime] : cases) {
    SCOPED_TRACE(what);
    tStatus2 status;
    tTestTask task(status);
    prepare(task);
    tStatus2 failed;
    (task.*step)(failed);
    EXPECT_EQ(failed.code, code);
    // The next step collects what the recovery left, and an unreserve releases what is still reserved.
    tStatus2 polled;
    task.poll(polled);
    EXPECT_EQ(task.state(), after);
    EXPECT_EQ(task.runtime(), runtime);
    task.unreserve(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(task.runtime(), kRuntimeNone);
    EXPECT_NE(task.state(), kTaskReserved);
  }
}

/// An observer manager whose answer to the event question fails from its `failAt`-th call on.
class tFailingObservers : public virtual iObserverManager {
  QW_CLASS(tFailingObservers, iObserverManager)
 public:
  std::uint32_t addObserver(iObserverExpert*, tStatus2&) override { return 0; }
  void removeObserver(std::uint32_t, tStatus2&) override {}
  void dispatchSoftwareAction(const nQWHXT110::tSoftwareAction&) override {}
  std::uint32_t registerEvent(iObserverExpert*, std::int32_t, std::uint32_t, tStatus2&) override { return 0; }
  void unregisterEvent(std::int32_t, tStatus2&) override {}
  std::uint32_t hasEventObservers(tStatus2& status) override {
    if (++calls >= failAt) fail(status, -201008);
    return 0;
  }
  void rearmObservers(tStatus2&) override {}
  iTaskNotificationsSynchronizer* cancelAsynchronousNotifications(std::uint32_t, tStatus2&) override {
    return nullptr;
  }
  std::uint32_t isEventRegistered(std::int32_t, tStatus2&) override { return 0; }

  int calls = 0;
  int failAt = 2;
};
QW_DEFINE_CLASS(tFailingObservers);

class tNoCalibration : public iCalibrationStepExecutor {
 public:
  void executeCalibrationSteps(tStatus2&) override {}
};

TEST(TaskStates, ACommitThatFailsWithoutARecoveryLeavesTheTaskWhereItsRuntimeIs) {
  // The reserve step prepares the event threads; the commit step's preparation fails, before any runtime
  // step that could recover. The start comes to a task not verified, or reserved explicitly.
  for (bool reservedFirst : {false, true}) {
    SCOPED_TRACE(reservedFirst);
    tStatus2 status;
    tFailingObservers observers;
    tTaskStateObserverRegistrarImplementation registrar;
    tTaskRuntimeData runtime(nQWMS100::tURL(), &observers, &registrar, status);
    tTestExpertData data(status);
    data.initialize(nullptr, nullptr, &registrar, status);
    runtime.setResourceManager(&data);
    tNoCalibration calibration;
    tTransitionContext context{&calibration, &data, &runtime};
    tTaskStateImplementation* state = getTaskState(kTaskNotVerified);
    observers.failAt = reservedFirst ? 3 : 2;
    if (reservedFirst) state = state->reserve(context, status);
    ASSERT_EQ(status.code, 0);
    tStatus2 failed;
    state = state->start(context, failed);
    EXPECT_EQ(failed.code, -201008);
    EXPECT_EQ(runtime.getRuntimeState(), kRuntimeReserved);
    EXPECT_EQ(state->getStateID(), kTaskReserved);
    state = state->unreserve(context, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(state->getStateID(), kTaskVerified);
    EXPECT_EQ(runtime.getRuntimeState(), kRuntimeNone);
  }
}

TEST(TaskStates, ChangedRuntimeSettingsTakeACommittedTaskBackToReserved) {
  tStatus2 status;
  tTestTask task(status);
  tCountingObserver observer;
  task.getStateObserverRegistrar().registerObserver(kEventChangesApplied, &observer, status);
  task.commit(status);
  task.reserve(status);
  EXPECT_EQ(task.state(), kTaskCommitted);
  task.reapplyAttributeChanges(status);
  EXPECT_EQ(task.state(), kTaskCommitted);
  EXPECT_EQ(observer.counts[kEventChangesApplied], 1);

  for (tStep step : {kReserve, static_cast<tStep>(nullptr)}) {
    task.getRuntimeController().markChangesPending();
    if (step)
      (task.*step)(status);
    else
      task.reapplyAttributeChanges(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(task.state(), kTaskReserved);
    task.commit(status);
  }
  EXPECT_EQ(observer.counts[kEventChangesApplied], 3);

  // When the changes cannot be applied the runtime is aborted: the task stays where the runtime is until
  // its next step finds the abort.
  observer.leave = -201005;
  task.getRuntimeController().markChangesPending();
  tStatus2 failed;
  task.reapplyAttributeChanges(failed);
  EXPECT_EQ(failed.code, -201005);
  EXPECT_EQ(task.state(), kTaskReserved);
  observer.leave = 0;
  task.verify(status);
  EXPECT_EQ(task.state(), kTaskVerified);
  EXPECT_EQ(status.code, 0);
}

class tCalibration : public iCalibrationStep {
 public:
  tCalibration(std::vector<int>& ran, int id, std::int32_t code) : _ran(ran), _id(id), _code(code) {}
  void execute(iTask&, tStatus2& status) override {
    _ran.push_back(_id);
    if (_code && !status.isFatal()) fail(status, _code);
  }

 private:
  std::vector<int>& _ran;
  int _id;
  std::int32_t _code;
};

TEST(TaskStates, CalibrationStepsRunBeforeTheFirstReserveUntilTheyAllSucceed) {
  tStatus2 status;
  tTestTask task(status);
  std::vector<int> ran;
  tCalibration failing(ran, 1, -201006), second(ran, 2, 0);
  task.data.addCalibrationStep(&failing, status);
  task.data.addCalibrationStep(&second, status);
  tStatus2 refused;
  task.reserve(refused);
  EXPECT_EQ(refused.code, -201006);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(task.state(), kTaskNotVerified);

  task.data.removeCalibrationStep(&failing, status);
  task.reserve(status);
  task.unreserve(status);
  task.reserve(status);
  EXPECT_EQ(status.code, 0);
  // Done once; only a new verification runs them again.
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(task.data.areCalibrationStepsDone(), 1u);
}

TEST(TaskStates, QueriesAnswerTheTasksOwnPartsFirst) {
  tStatus2 status;
  tTestTask task(status);
  nQWOBK100::tLongStatus code = 0;
  tStateAccessor stranger;
  task.data.answer<iStateAccessor>(&stranger);
  EXPECT_EQ(task.queryInterface(iStateAccessor::staticGetClass(code), status), &task.getStateAccessor());
  EXPECT_EQ(task.queryInterface(iRuntimeController::staticGetClass(code), status),
            &task.getRuntimeController());
  EXPECT_EQ(task.queryInterface(iSynchronizationStrategy::staticGetClass(code), status), nullptr);
  EXPECT_EQ(status.code, 0);

  tStatus2 failed;
  fail(failed, -201007);
  iStateAccessor& states = task.getStateAccessor();
  task.verify(status);
  EXPECT_EQ(states.getVerificationState(failed), kNotVerified);
  EXPECT_EQ(states.getRuntimeState(failed), kRuntimeNone);
  EXPECT_EQ(states.getTaskState(failed), kTaskNotVerified);
  EXPECT_EQ(states.getTaskState(status), kTaskVerified);
}

/// A strategy's timing and buffer accessors over attributes that a test puts in.
class tStrategy : public virtual iMultiDeviceTimingExpert,
                  public virtual iMultiDeviceBufferAttributeAccessor {
  QW_CLASS(tStrategy, iMultiDeviceTimingExpert, iMultiDeviceBufferAttributeAccessor)
 public:
  template <class T>
  nQWMEL200::iAttribute* add(tAttributeID id, T value) {
    tStatus2 own;
    auto attribute = std::make_unique<nQWMEL200::tAttribute<T>>(id, own);
    attribute->setDefaultValue(value, own);
    return (_owned.emplace_back(std::move(attribute))).get();
  }
  void getNamedTimingAttributes(tAttributeID, const tCaseInsensitiveWString&, tAttributeVector&,
                                tStatus2&) override {}
  void getTimingAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2&) override {
    if (auto* attribute = timing[id]) attributes.push_back(attribute);
  }
  nQWMEL200::iAttribute* getNamedClockMasterTimingAttribute(tAttributeID, const tCaseInsensitiveWString&,
                                                            tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getClockMasterTimingAttribute(tAttributeID id, tStatus2&) override {
    return timing[id];
  }
  nQWMEL200::iAttribute* getNamedTriggerMasterTimingAttribute(tAttributeID, const tCaseInsensitiveWString&,
                                                              tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getTriggerMasterTimingAttribute(tAttributeID id, tStatus2&) override {
    return timing[id];
  }
  void getBufferAttributes(tAttributeID id, const tCaseInsensitiveWString&, tAttributeVector& attributes,
                           tStatus2&) override {
    for (nQWMEL200::iAttribute* attribute : buffers[id]) attributes.push_back(attribute);
  }
  nQWMEL200::iAttribute* getMasterBufferAttribute(tAttributeID, const tCaseInsensitiveWString&,
                                                  tStatus2&) override {
    return nullptr;
  }

  std::map<tAttributeID, nQWMEL200::iAttribute*> timing;
  std::map<tAttributeID, tAttributeVector> buffers;

 private:
  std::vector<std::unique_ptr<nQWMEL200::iAttribute>> _owned;
};
QW_DEFINE_CLASS(tStrategy);

TEST(AutoTransitioningExperts, AMissingInterfaceOrAnAttributeOfAnotherKindIsRefused) {
  tStatus2 status;
  tTestTask task(status);
  tAutoTransitioningReaderExpert reader(status);
  reader.initialize(&task, nullptr, nullptr, status);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  std::uint64_t count = 0;
  auto read = [&](tStatus2& into) {
    reader.read(0, 10, sink, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), into);
  };

  // No strategy answers for the task's timing.
  task.data.answer<iMultiDeviceTimingExpert>(nullptr);
  task.data.answer<iMultiDeviceBufferAttributeAccessor>(nullptr);
  tStatus2 noTiming;
  read(noTiming);
  EXPECT_EQ(noTiming.code, -89000);
  EXPECT_EQ(task.state(), kTaskVerified);

  // Auto-start off on a clocked, finite task: the buffer size decides, and it is of the wrong kind.
  tStrategy strategy;
  task.data.answer<iMultiDeviceTimingExpert>(&strategy);
  strategy.timing[4935] = strategy.add<std::int32_t>(4935, 10388);
  strategy.timing[4864] = strategy.add<std::int32_t>(4864, 10178);
  reader.getAutoStartAttribute().setUserDesiredValue(1, 0, status);
  tStatus2 noBuffers;
  read(noBuffers);
  EXPECT_EQ(noBuffers.code, -89000);
  task.data.answer<iMultiDeviceBufferAttributeAccessor>(&strategy);
  strategy.buffers[6252] = {strategy.add<std::int32_t>(6252, 0)};
  tStatus2 wrongKind;
  read(wrongKind);
  EXPECT_EQ(wrongKind.code, -89000);
  strategy.buffers[6252] = {strategy.add<std::uint64_t>(6252, 100)};
  tStatus2 notCommitted;
  read(notCommitted);
  EXPECT_EQ(notCommitted.code, -200473);
  EXPECT_EQ(task.runtime(), kRuntimeNone);
  EXPECT_EQ(status.code, 0);
}

TEST(AutoTransitioningExperts, AWriteToATaskWithoutBufferAttributesSizesNothingAndStartsIt) {
  tStatus2 status;
  tTestTask task(status);
  tAutoTransitioningWriterExpert writer(status);
  writer.initialize(&task, nullptr, nullptr, &task.getStateObserverRegistrar(), status);
  tStrategy strategy;
  task.data.answer<iMultiDeviceTimingExpert>(&strategy);
  task.data.answer<iMultiDeviceBufferAttributeAccessor>(&strategy);
  strategy.timing[4935] = strategy.add<std::int32_t>(4935, 10388);
  strategy.timing[4864] = strategy.add<std::int32_t>(4864, 10178);
  strategy.buffers[6253] = {};
  std::uint64_t count = 0;
  const std::int16_t samples[4] = {};
  writer.writeRaw(4, samples, count, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(task.state(), kTaskRunning);
  EXPECT_EQ(task.isExplicitlyStarted(), 0u);
  EXPECT_EQ(writer.isFirstWrite(), 0u);

  // A timing attribute of another kind on one device is refused.
  tStatus2 stopping;
  task.stop(stopping);
  EXPECT_EQ(writer.isFirstWrite(), 1u);
  strategy.timing[4935] = strategy.add<double>(4935, 1.0);
  task.data.setNotVerified(status);
  tStatus2 wrongKind;
  writer.writeRaw(4, samples, count, wrongKind);
  EXPECT_EQ(wrongKind.code, -89000);
  EXPECT_EQ(task.runtime(), kRuntimeNone);
}

}  // namespace
