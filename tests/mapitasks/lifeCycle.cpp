// Tasks created, driven through their states and destroyed through the measurement interface.

#include <cmath>
#include <vector>

#include "device.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMSAI100;
using nQWMAS100::tTaskStateID;
using nTest::where;

// Drives tasks through creation, control actions, waits and destruction by way of the MAPI calls,
// and checks the error code, output and state that each leaves. Steps that must succeed share the
// fixture's `status`, while an expected refusal gets a local tStatus2, so that its error does not
// reach later calls. Cases that need a configured task add a channel on ai0 before controlling it.
// Destruction at the end of a case or loop pass matters, because a name stays taken until its task
// is properly destroyed. An observer and a registrar defined here play the other side of event
// registration and task registration.
struct TaskLifeCycle : nTest::tDeviceTasks {};

/// An event registration that waits for its event and does nothing else.
class tWaitingObserver final : public virtual nQWMAS100::iObserverExpert {
  QW_CLASS(tWaitingObserver, nQWMAS100::iObserverExpert)
 public:
  // The callbacks leave the status as it is, so no failure seen in a test can come from the
  // observer.
  void attach(nQWMEL200::iTaskFacade*, tStatus2&) override {}
  void applyEnabledState(tStatus2&) override {}
  void setEnabled(std::uint32_t, tStatus2&) override {}
  void handleSoftwareAction(const nQWHXT110::tSoftwareAction&, nQWMAS100::iEventActionScheduler&,
                            tStatus2&) override {}
  void installEventPrimitives(tStatus2&) override {}
  void updateEventPrimitives(tStatus2&) override {}
  void removeEventPrimitives(tStatus2&) override {}
  std::uint32_t getObserverID(tStatus2&) override { return 1; }
};
QW_DEFINE_CLASS(tWaitingObserver);

TEST_F(TaskLifeCycle, EmptyNamesTakeConsecutiveDefaultNamesAndTakenNamesAreRefused) {
  tCaseInsensitiveWString first, second;
  tTask* one = nullptr;
  tTask* two = nullptr;
  // The name is read and written: empty on the way in, it comes back holding the default name that
  // the task was given.
  MAPICreateTask(&one, first, u"", u"", nullptr, status);
  MAPICreateTask(&two, second, u"", u"", nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The exact numbers need the default numbering to start at 0 when this test begins.
  EXPECT_EQ(first.str(), u"_unnamedTask<0>");
  EXPECT_EQ(second.str(), u"_unnamedTask<1>");
  EXPECT_EQ(one->getName(), first);
  tTask* pump = create(u"Pump");

  // Each row breaks a different rule: a live name in another case, a leading underscore, a leading
  // space, a '<' and an embedded zero character. The last row gives its length, 3, because a view
  // made from the bare literal would end at the zero and hold only "a".
  const struct {
    std::u16string_view name;
    std::int32_t code;
  } refused[] = {{u"PUMP", -200089},
                 {u"_bad", -200555},
                 {u" lead", -200553},
                 {u"a<b", -200552},
                 {std::u16string_view(u"a\0b", 3), -200552}};
  for (const auto& [name, code] : refused) {
    tCaseInsensitiveWString given(name);
    // A non-null marker that is never followed. The null check below then proves that a refused
    // creation clears the output instead of leaving it alone.
    tTask* task = reinterpret_cast<tTask*>(1);
    tStatus2 creating;
    MAPICreateTask(&task, given, u"", u"", nullptr, creating);
    EXPECT_EQ(creating.code, code) << std::string(name.begin(), name.end());
    EXPECT_EQ(task, nullptr);
  }
  tStatus2 creating;
  // `first` still holds "_unnamedTask<0>", a live name with a leading underscore, yet the code is
  // that of the missing output pointer and not one of the name errors.
  MAPICreateTask(nullptr, first, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, -200604);
  // A live name on another storage has an error of its own.
  tCaseInsensitiveWString elsewhere(u"pump");
  tTask* other = reinterpret_cast<tTask*>(1);
  tStatus2 onOtherStorage;
  // "pump" matches the live "Pump". With an empty storage argument that gives -200089, as in the
  // first row above; naming another storage changes the code to -209850.
  MAPICreateTask(&other, elsewhere, u"", u"", nullptr,
                 u"127.0.0.1:INMEMORYSTORAGE={6D1E5A0C-3B7F-4C2A-9E11-0A2B3C4D5E6F}", onOtherStorage);
  EXPECT_EQ(onOtherStorage.code, -209850);
  EXPECT_EQ(other, nullptr);

  for (tTask* task : {one, two, pump}) MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TaskLifeCycle, AnEmptyTaskIsNotVerifiedAndUnknownActionsAreRefused) {
  tTask* task = create(u"empty");
  tStatus2 verifying;
  // Without a channel the verification fails, and the failed step does not move the state.
  MAPIControl(task, kControlVerify, verifying);
  EXPECT_EQ(verifying.code, -200478);
  EXPECT_EQ(state(task), nQWMAS100::kTaskNotVerified);

  // With a channel in place, the refusals below cannot be the -200478 of an empty task.
  addChannel(task, u"Voltage", u"ai0", status);
  // The first two rows pair a valid task with action numbers that are refused; the third pairs a
  // valid action with no task.
  const struct {
    tTask* task;
    std::uint32_t action;
    std::int32_t code;
  } refused[] = {{task, 6, -200538}, {task, 0xFFFFFFFF, -200538}, {nullptr, kControlVerify, -200088}};
  for (const auto& [target, action, code] : refused) {
    tStatus2 control;
    MAPIControl(target, action, control);
    EXPECT_EQ(control.code, code) << action;
    std::uint32_t observed = 7;
    tStatus2 locked;
    // Both control calls must refuse the same input with the same code.
    MAPIControl130(target, action, observed, locked);
    EXPECT_EQ(locked.code, code) << action;
  }
  // The refused actions have not moved the state, so the verification that follows starts from
  // where the failed one did.
  EXPECT_EQ(state(task), nQWMAS100::kTaskNotVerified);

  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskLifeCycle, StatesFollowTheActions) {
  // Stopping returns a task to the last state that was asked for by name before the start. Start
  // and stop alone end in Verified, while commit, start, stop ends in Committed and reserve,
  // start, stop in Reserved. Unreserving falls back to Verified, even from Committed.
  const struct {
    std::vector<std::uint32_t> actions;
    tTaskStateID ends;
  } roads[] = {
      {{kControlVerify}, nQWMAS100::kTaskVerified},
      {{kControlReserve}, nQWMAS100::kTaskReserved},
      {{kControlCommit}, nQWMAS100::kTaskCommitted},
      {{kControlReserve, kControlUnreserve}, nQWMAS100::kTaskVerified},
      {{kControlCommit, kControlUnreserve}, nQWMAS100::kTaskVerified},
      {{kControlStart, kControlStop}, nQWMAS100::kTaskVerified},
      {{kControlCommit, kControlStart, kControlStop}, nQWMAS100::kTaskCommitted},
      {{kControlReserve, kControlStart, kControlStop}, nQWMAS100::kTaskReserved},
  };
  for (const auto& [actions, ends] : roads) {
    // The same name can be used on each pass only because the previous pass destroyed its task.
    tTask* task = create(u"stepped");
    addChannel(task, u"Voltage", u"ai0", status);
    for (std::uint32_t action : actions) {
      // Starts at 7 so that the 0 expected below must have been written by the call; no event is
      // registered on these tasks.
      std::uint32_t observed = 7;
      MAPIControl130(task, action, observed, status);
      EXPECT_EQ(observed, 0u);
    }
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(state(task), ends) << actions.size() << " actions, last " << actions.back();
    MAPIDestroyTask(task, nullptr, status);
  }
}

TEST_F(TaskLifeCycle, TheLockedControlTellsOfAWaitingEventRegistration) {
  tTask* task = create(u"Observed");
  addChannel(task, u"Voltage", u"ai0", status);
  auto* observers = queryTaskInterface<nQWMAS100::iObserverManager>(*task, status);
  // Stops the test before the null pointer would be used, should the task not offer the interface.
  ASSERT_TRUE(observers);
  observers->registerEvent(new tWaitingObserver, 1, 0, status);
  // Starts at 0 here, since 1 is the answer expected once an observer is registered.
  std::uint32_t observed = 0;
  MAPIControl130(task, kControlVerify, observed, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(observed, 1u);
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskLifeCycle, ADestroyedTaskIsUnknownAndItsNameIsFree) {
  tTask* task = create(u"Gone");
  addChannel(task, u"Voltage", u"ai0", status);
  // The task is committed first, so destruction has to deal with more than a freshly made task.
  MAPIControl(task, kControlCommit, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);

  std::uint32_t observed = 0;
  tStatus2 control;
  // The old pointer is passed on purpose: control and the done query must both answer -200088, the
  // code that a null task gets from control.
  MAPIControl130(task, kControlStart, observed, control);
  EXPECT_EQ(control.code, -200088);
  std::uint32_t done = 0;
  tStatus2 asking;
  MAPIIsTaskDone(task, 0, done, asking);
  EXPECT_EQ(asking.code, -200088);
  // A second destruction finds nothing to do and reports nothing.
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);

  tTask* again = create(u"GONE");
  ASSERT_TRUE(again);
  // Since slots are reused, an old handle can come to stand for a newer task. Equal pointers
  // therefore do not prove that it is still the same task.
  EXPECT_EQ(again, task) << "the freed pool slot is the next one handed out";
  MAPIDestroyTask(again, nullptr, status);
}

/// Counts what the registry tells it; refuses registrations when asked to.
struct tCountingRegistrar final : iTaskRegistrar {
  // The call is recorded before it may be refused, so `names` and `handles` also grow on a refused
  // registration.
  void registerTask(const tCaseInsensitiveWString& name, tTask* handle, tStatus2& status) override {
    names.push_back(name.str());
    handles.push_back(handle);
    if (refuse) status.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  }
  void release(tStatus2&) override { ++releases; }
  std::vector<std::u16string> names;
  std::vector<tTask*> handles;
  int releases = 0;
  bool refuse = false;
};

TEST_F(TaskLifeCycle, WaitsThatTheDeviceCannotMakeAreRefused) {
  tTask* task = create(u"Waiting");
  addChannel(task, u"Voltage", u"ai0", status);
  tSSTimeAbsolute when{};
  tStatus2 timestamp;
  MAPIWaitForValidTimestamp(task, 0, 1.0, when, timestamp);
  EXPECT_EQ(timestamp.code, -209833);
  tStatus2 clock;
  // The refusal shows twice, as a null result and as a code in the status, whose description is
  // examined below.
  EXPECT_EQ(task->initializeWaitForNextSampleClockExperttInterface(clock), nullptr);
  EXPECT_EQ(clock.code, -200863);
  // The report names the channels' device and their channel type as one property.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(clock.getDescription());
  ASSERT_TRUE(description);
  // The count is asserted before indexes 0 and 1 are read. The two items have different types, so
  // each index needs its own template argument.
  ASSERT_EQ(description->getNumberOfReportItems(), 2u);
  EXPECT_EQ(description->getUsageTypeAtIndex(0), 1);
  const auto* device =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(0);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->values, std::vector<std::u16string>{u"Dev1"});
  EXPECT_EQ(description->getUsageTypeAtIndex(1), 43);
  const auto* type = description->getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(1);
  ASSERT_TRUE(type);
  EXPECT_EQ(type->attributeID, 6271);
  EXPECT_EQ(type->values, std::vector<std::int32_t>{10100});
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskLifeCycle, TheRegistrarHearsOfRegistrationAndDestruction) {
  tCountingRegistrar registrar;
  tCaseInsensitiveWString name(u"Heard");
  tTask* task = nullptr;
  MAPICreateTask(&task, name, u"", u"", &registrar, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(registrar.names, (std::vector<std::u16string>{u"Heard"}));
  EXPECT_EQ(registrar.handles, (std::vector<tTask*>{task}));
  // The registrar is passed again here, and its count of releases goes from 0 to 1.
  MAPIDestroyTask(task, &registrar, status);
  EXPECT_EQ(registrar.releases, 1);

  // A refused registration is rolled back: the registrar is released and the name stays free.
  registrar.refuse = true;
  // "Heard" is free again after the destruction above, so the registrar is the only reason left
  // for this creation to fail.
  tTask* refused = nullptr;
  tStatus2 creating;
  MAPICreateTask(&refused, name, u"", u"", &registrar, creating);
  EXPECT_EQ(creating.code, -200220);
  EXPECT_EQ(refused, nullptr);
  // One release came from the destruction and the second from the rollback.
  EXPECT_EQ(registrar.releases, 2);
  // Creating the name again is the proof that it is free. The null registrar keeps this pair of
  // calls out of the counts.
  MAPIDestroyTask(create(u"Heard"), nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TaskLifeCycle, IsTaskDoneWithANegativeValueIsDoneWhateverTheStatus) {
  tStatus2 failed;
  failed.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  std::uint32_t done = 0;
  // With -1 the answer is 1 despite the null task and the earlier error, and that error stays in
  // the status unchanged.
  MAPIIsTaskDone(nullptr, -1, done, failed);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(failed.code, -200220);

  tTask* task = create();
  done = 7;
  MAPIIsTaskDone(task, 0, done, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(done, 1u) << "a task that has not run is done";
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskLifeCycle, DestructionWithAnErrorOnlyMarksThePooledHandleDead) {
  tTask* task = create(u"kept");
  tStatus2 failed;
  failed.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  // The status already carries an error, so the call stops short of full destruction and hands the
  // same error back.
  MAPIDestroyTask(task, nullptr, failed);
  EXPECT_EQ(failed.code, -200220);
  std::uint32_t done = 0;
  tStatus2 asking;
  MAPIIsTaskDone(task, 0, done, asking);
  EXPECT_EQ(asking.code, -200088);
  // The name is still held until a destruction with a clean status finishes the work.
  tCaseInsensitiveWString name(u"kept");
  tTask* clash = nullptr;
  tStatus2 creating;
  MAPICreateTask(&clash, name, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, -200089);
  // The handle that the done query calls unknown is still accepted here, and this second call
  // frees the name.
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
  tTask* again = create(u"kept");
  MAPIDestroyTask(again, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TaskLifeCycle, AFiniteRunIsDoneAfterItsSamples) {
  tTask* task = create(u"Finite");
  addChannel(task, u"Voltage", u"ai0", status);
  // The timing is set before the start. At a rate of 10000 per second, the 100 samples read below
  // take 10 ms to acquire.
  timingAttribute<std::int32_t>(task, 4935)->setUserDesiredValue(1, 10388, status);
  timingAttribute<std::int32_t>(task, 4864)->setUserDesiredValue(1, 10178, status);
  timingAttribute<std::uint64_t>(task, 4880)->setUserDesiredValue(1, 100, status);
  timingAttribute<double>(task, 4932)->setUserDesiredValue(1, 10000.0, status);
  std::uint32_t observed = 7;
  // Started straight after configuration: the start takes the task through the states in between.
  MAPIControl130(task, kControlStart, observed, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
  // The done query below does not wait, so without this call its answer would depend on how fast
  // the run went.
  MAPIWaitUntilDone(task, 10.0, status);
  std::uint32_t done = 0;
  MAPIIsTaskDone(task, 0, done, status);
  EXPECT_EQ(done, 1u);

  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  ASSERT_TRUE(reader);
  // The filler 99.0 lies outside the ±10 checked below, so an element that the read did not write
  // fails the check.
  std::vector<double> values(100, 99.0);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  // The sink gets the raw buffer, so `values` must have room for all 100 samples and must not be
  // resized before the read.
  sink.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, 100, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(read, 100u);
  for (double value : values) EXPECT_LE(std::abs(value), 10.0);

  // The task was started without an explicit reserve or commit, so stopping takes it back to
  // Verified.
  MAPIControl130(task, kControlStop, observed, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskLifeCycle, AContinuousRunIsNotDoneUntilItIsStopped) {
  tTask* task = create(u"Continuous");
  addChannel(task, u"Voltage", u"ai0", status);
  timingAttribute<std::int32_t>(task, 4935)->setUserDesiredValue(1, 10388, status);
  timingAttribute<std::int32_t>(task, 4864)->setUserDesiredValue(1, 10123, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::uint32_t done = 7;
  MAPIIsTaskDone(task, 0, done, status);
  EXPECT_EQ(done, 0u);
  tStatus2 waiting;
  // A wait of 0.0 on a running task gives the timeout code at once. It goes to a local status,
  // which leaves `status` clean for the abort.
  MAPIWaitUntilDone(task, 0.0, waiting);
  EXPECT_EQ(waiting.code, -200560);
  // An aborted run leaves the task where its next step finds it verified.
  MAPIAbort(task, status);
  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  MAPIDestroyTask(task, nullptr, status);
}

}  // namespace
