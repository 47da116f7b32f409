// Registering and unregistering client events on a task: the observer manager's rules in the measurement
// interface's words, the timing attributes that announce the events to the devices, and the trace that a
// failed registration does not leave.

#include <gtest/gtest.h>

#include "eventTask.h"
#include "package/startUp.h"
#include "qwmsai/events/eventRegistration.h"
#include "support/registeredHandle.h"

namespace {

using namespace nQWMSAI100;
using nTest::tEventTask;
using nTest::tSeen;

// Returned by a refused registration, and also the value of 0x2250 while no observer is named
// there.
constexpr std::uint32_t kNone = 0xFFFFFFFF;

// Gives each test a fresh task behind a registered handle, with the interval and signal attributes
// that registration writes. Tests take an attribute away or replace it to play devices that lack
// it or use it otherwise.
class EventRegistration : public testing::Test {
 protected:
  void SetUp() override {
    nQWKVRF100::startComponents();
    handle = nTest::makeEventTaskHandle(task, status);
    ASSERT_EQ(status.code, 0);
    task->timing.add<std::uint64_t>(0x2314, 0);
    task->timing.add<std::uint64_t>(0x2315, 0);
    // The range makes the attribute itself limit the signal: 12345 fits, while 5 lies below the
    // minimum of 10000.
    task->timing.add<std::int32_t>(0x224F, 0, &signals);
    task->timing.add<std::uint32_t>(0x2250, kNone);
  }
  // The handle goes first, because destroying its task still needs the running components. Actions
  // left registered can still report their deletion, as seen is a member of the fixture and
  // outlives this call.
  void TearDown() override {
    nTest::destroyHandle(handle);
    nQWKVRF100::stopComponents();
  }
  // Asks with a status of its own, so an error that the test has just provoked cannot influence
  // the answer.
  std::uint32_t registered(std::int32_t type) {
    tStatus2 asked;
    return task->observers.isEventRegistered(type, asked);
  }

  tSeen seen;
  /// Of the actions that the test keeps.
  tSeen spare;
  tStatus2 status;
  // Owned by the handle; the tests only look into it and change its parts.
  tEventTask* task = nullptr;
  tTask* handle = nullptr;
  nQWMEL200::tContinuousRangeFlyweight<std::int32_t> signals{.minimum = 10000, .maximum = 20000};
};

TEST_F(EventRegistration, DoneEventOncePerTaskAndTheRefusedClientKeepsItsAction) {
  const std::uint32_t id = registerDoneStatusEvent(*handle, new nTest::tDoneAction(seen), 0, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_NE(id, kNone);
  EXPECT_EQ(registered(12576), 1u);
  // One successful registration reports exactly one change, which clears the verified flag.
  EXPECT_EQ(task->attributeState.markedNotVerified, 1);

  auto* second = new nTest::tDoneAction(seen);
  tStatus2 again;
  EXPECT_EQ(registerDoneStatusEvent(*handle, second, 0, again), kNone);
  EXPECT_EQ(again.code, -200950);
  // The refusal must not have deleted the second action, or the delete below would free it twice.
  EXPECT_EQ(seen.deleted, 0);
  delete second;

  // The first registration is still the task's: unregistering it deletes its action.
  tStatus2 removed;
  unregisterEvent(*handle, 12576, removed);
  EXPECT_EQ(removed.code, 0);
  // One deletion is the test's own delete of the refused action, the other comes from
  // unregistering the first.
  EXPECT_EQ(seen.deleted, 2);
  EXPECT_EQ(registered(12576), 0u);
  // A type without registration is no error; neither is a cancellation without a callback thread.
  unregisterEvent(*handle, 12576, removed);
  EXPECT_EQ(cancelAsynchronousNotifications(*handle, removed), nullptr);
  EXPECT_EQ(removed.code, 0);
}

// Both forms run through the same steps; the table holds what differs, namely the event type, the
// interval attribute and the two error codes.
TEST_F(EventRegistration, EveryNSamplesFormsWriteTheirIntervalAndNameTheirOwnFailures) {
  const struct {
    std::uint32_t (*registerForm)(tTask&, std::uint32_t, iEveryNSamplesEventAction*, std::uint32_t,
                                  tStatus2&);
    std::int32_t type;
    tAttributeID attribute;
    std::int32_t duplicate;
    std::int32_t unsupported;
  } forms[] = {
      {registerEveryNSamplesAcqIntoBufferEvent, 12580, 0x2314, -200966, -200981},
      {registerEveryNSamplesTransferredFromBufferEvent, 12581, 0x2315, -200967, -200980},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.type);
    // Lives on the stack, so a refused registration must leave it alone. It reports to spare,
    // which keeps its end in each pass out of the deletions counted in seen.
    nTest::tSamplesAction kept(spare);
    tStatus2 zero;
    EXPECT_EQ(form.registerForm(*handle, 0, &kept, 0, zero), kNone);
    EXPECT_EQ(zero.code, -200880);
    EXPECT_EQ(registered(form.type), 0u);

    tStatus2 first;
    const std::uint32_t id = form.registerForm(*handle, 250, new nTest::tSamplesAction(seen), 0, first);
    ASSERT_EQ(first.code, 0);
    EXPECT_NE(id, kNone);
    EXPECT_EQ(task->timing.value<std::uint64_t>(form.attribute), 250u);

    tStatus2 second;
    EXPECT_EQ(form.registerForm(*handle, 300, &kept, 0, second), kNone);
    EXPECT_EQ(second.code, form.duplicate);
    // The refused 300 has not overwritten the interval of the registration that stands.
    EXPECT_EQ(task->timing.value<std::uint64_t>(form.attribute), 250u);

    // Devices without the interval attribute: nothing stays registered, and the client keeps its action.
    tStatus2 removed;
    // The first registration has to go before the attribute does; otherwise the next attempt would
    // meet the duplicate and not the missing attribute.
    unregisterEvent(*handle, form.type, removed);
    EXPECT_EQ(removed.code, 0);
    task->timing.remove(form.attribute);
    tStatus2 lacking;
    EXPECT_EQ(form.registerForm(*handle, 100, &kept, 0, lacking), kNone);
    EXPECT_EQ(lacking.code, form.unsupported);
    EXPECT_EQ(registered(form.type), 0u);
    tStatus2 asked;
    EXPECT_EQ(task->observers.hasEventObservers(asked), 0u);
  }
  // One for each form, from unregistering the accepted action.
  EXPECT_EQ(seen.deleted, 2);
}

TEST_F(EventRegistration, UnregisteringRemovesAnEveryNSamplesEventThatChangedItsLinker) {
  // Without a buffered stream the event could not be placed in the stream, and the first
  // verification would fail.
  task->stream.bufferedStream = 42;
  const std::uint32_t id =
      registerEveryNSamplesAcqIntoBufferEvent(*handle, 100, new nTest::tSamplesAction(seen), 0, status);
  handle->verify(status);
  ASSERT_EQ(status.code, 0);
  // The devices now ask for a primitive of their own: the next verification moves the event there, under
  // another identifier than the one registered.
  task->timing.add<std::uint32_t>(0x2553, 7);
  task->timing.add<std::uint32_t>(0x2552, 1);
  // Adding attributes directly to the timing device does not clear the verified flag, so the test
  // clears it.
  task->markNotVerified();
  handle->verify(status);
  ASSERT_EQ(status.code, 0);
  ASSERT_NE(id, kNone);

  // Unregistering goes by event type, so the identifier handed out at registration, which is no
  // longer current, is not needed.
  unregisterEvent(*handle, 12580, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(registered(12580), 0u);
  task->markNotVerified();
  handle->verify(status);
  EXPECT_EQ(status.code, 0);
  tStatus2 asked;
  EXPECT_EQ(task->observers.hasEventObservers(asked), 0u) << "the event is gone at the next verification";
  // The move to another linker neither deleted the action early nor deletes it a second time.
  EXPECT_EQ(seen.deleted, 1);
}

TEST_F(EventRegistration, SignalEventWritesSignalAndObserverAndTranslatesRefusals) {
  // Offered to each of the refused registrations below in turn, which works only as long as none
  // of them takes it over.
  nTest::tSignalAction kept(spare);
  const std::uint32_t id = registerSignalEvent(*handle, 12345, new nTest::tSignalAction(seen), 0, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_NE(id, kNone);
  EXPECT_EQ(task->timing.value<std::int32_t>(0x224F), 12345);
  EXPECT_EQ(task->timing.value<std::uint32_t>(0x2250), id);

  tStatus2 second;
  // 15000 lies within the range, so only the existing registration can be the reason for the
  // refusal.
  EXPECT_EQ(registerSignalEvent(*handle, 15000, &kept, 0, second), kNone);
  EXPECT_EQ(second.code, -200949);
  EXPECT_EQ(task->timing.value<std::int32_t>(0x224F), 12345);
  EXPECT_EQ(task->timing.value<std::uint32_t>(0x2250), id);

  // Unregistered again: the devices still name the old observer until the next verification.
  tStatus2 removed;
  unregisterEvent(*handle, 12575, removed);
  // Puts the attribute back to naming no observer, so that the signal's range is what the next
  // attempt meets.
  task->timing.add<std::uint32_t>(0x2250, kNone);
  tStatus2 refused;
  EXPECT_EQ(registerSignalEvent(*handle, 5, &kept, 0, refused), kNone);
  EXPECT_EQ(refused.code, -200987);
  EXPECT_EQ(registered(12575), 0u);

  // Devices that carry another signal event already: refused, nothing written, the client keeps its action.
  task->timing.add<std::uint32_t>(0x2250, 77);
  tStatus2 replaced;
  EXPECT_EQ(registerSignalEvent(*handle, 12000, &kept, 0, replaced), kNone);
  EXPECT_EQ(replaced.code, -200948);
  EXPECT_EQ(registered(12575), 0u);
  EXPECT_EQ(task->timing.value<std::uint32_t>(0x2250), 77u);
  // Still the value of the first registration: neither the 5 nor the 12000 was written.
  EXPECT_EQ(task->timing.value<std::int32_t>(0x224F), 12345);

  task->timing.remove(0x2250);
  tStatus2 lacking;
  EXPECT_EQ(registerSignalEvent(*handle, 12000, &kept, 0, lacking), kNone);
  EXPECT_EQ(lacking.code, -200982);
  EXPECT_EQ(registered(12575), 0u);

  // From here queryInterface gives null for the attribute state. 0x2250 is still absent, yet the
  // expected code is not the -200982 of the step before: the missing facade is noticed first.
  task->offersAttributeState = false;
  tStatus2 noFacade;
  EXPECT_EQ(registerSignalEvent(*handle, 12000, &kept, 0, noFacade), kNone);
  EXPECT_EQ(noFacade.code, -89000);
  // Only the unregistered action has been deleted; the kept one is alive until the test returns,
  // so spare still shows 0.
  EXPECT_EQ(seen.deleted, 1);
  EXPECT_EQ(spare.deleted, 0);
}

TEST_F(EventRegistration, RunningTaskRefusesRegistrationAndUnregistration) {
  registerDoneStatusEvent(*handle, new nTest::tDoneAction(seen), 0, status);
  // The start brings the task through verification, reservation and commit as well, since nothing
  // was called before it.
  handle->start(status);
  ASSERT_EQ(status.code, 0);
  nTest::tSamplesAction kept(spare);
  // Each refusal gets its own status. An error left in the shared one would make the later stop
  // return before it does anything.
  tStatus2 late;
  EXPECT_EQ(registerEveryNSamplesAcqIntoBufferEvent(*handle, 100, &kept, 0, late), kNone);
  EXPECT_EQ(late.code, -200960);
  nTest::tSignalAction signalKept(spare);
  tStatus2 lateSignal;
  EXPECT_EQ(registerSignalEvent(*handle, 12000, &signalKept, 0, lateSignal), kNone);
  EXPECT_EQ(lateSignal.code, -200960) << "the refusal reaches the caller";
  EXPECT_EQ(registered(12575), 0u);
  tStatus2 removed;
  unregisterEvent(*handle, 12576, removed);
  EXPECT_EQ(removed.code, -200986);
  // The refused removal leaves the event in place, so the end posted next still finds its client.
  EXPECT_EQ(registered(12576), 1u);
  task->post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  handle->stop(status);
  EXPECT_EQ(status.code, 0);
  // Delivery is expected to be complete once the stop returns, so the test does not wait on seen.
  EXPECT_EQ(seen.done, 1);
}

TEST_F(EventRegistration, CancellationHandsOutTheCallbackThreadsSynchronizer) {
  // Registered with option 1, unlike the done events of the other tests; after the start a
  // callback handler is there to cancel.
  registerDoneStatusEvent(*handle, new nTest::tDoneAction(seen), 1, status);
  handle->start(status);
  ASSERT_EQ(status.code, 0);
  ASSERT_NE(task->observers.getCallbackHandler(), nullptr);
  nQWMAS100::iTaskNotificationsSynchronizer* synchronizer = cancelAsynchronousNotifications(*handle, status);
  ASSERT_NE(synchronizer, nullptr);
  // Completed before the end is posted, so that the action meets a handler that is already
  // cancelled.
  synchronizer->completeCancellation(status);
  // Cancelled, the run's end reaches no client, and the stop is not held back.
  task->post(nQWHXT110::tSoftwareActionForIsDoneEvent(0));
  handle->stop(status);
  // A callback still queued would show here as the handler's -229673.
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(seen.done, 0);
}

// Registration accepts options 0 and 1 side by side; the conflict shows only when the observers
// are verified together.
TEST_F(EventRegistration, MixedOptionsFailTheNextVerification) {
  registerDoneStatusEvent(*handle, new nTest::tDoneAction(seen), 0, status);
  registerEveryNSamplesAcqIntoBufferEvent(*handle, 100, new nTest::tSamplesAction(seen), 1, status);
  ASSERT_EQ(status.code, 0);
  handle->verify(status);
  EXPECT_EQ(status.code, -200978);
}

}  // namespace
