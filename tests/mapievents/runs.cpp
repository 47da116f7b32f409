// Client events over a real run: a finite buffered input of the stream runtime with its every-N-samples
// supervisor beside the stream, the task's reader thread and, with non-zero options, its callback thread.

#include <gtest/gtest.h>

#include <thread>

#include "eventTask.h"
#include "package/startUp.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwmsai/events/eventRegistration.h"

namespace {

using namespace nQWMSAI100;
using nTest::tEventTask;
using nTest::tSeen;

class EventRuns : public testing::Test {
 protected:
  void SetUp() override { nQWKVRF100::startComponents(); }
  void TearDown() override {
    close();
    nQWKVRF100::stopComponents();
  }
  /// A new task with a finite buffered input, and its handle.
  void open(std::uint64_t samples, std::uint32_t rate) {
    handle = nTest::makeEventTaskHandle(task, status);
    ASSERT_EQ(status.code, 0);
    task->timing.add<std::uint64_t>(0x2314, 0);
    task->deployBufferedInput(samples, rate);
  }
  void close() {
    if (!handle) return;
    delete handle;
    handle = nullptr;
    // The callback thread may give up the last adapter after the task is gone.
    seen.waitForDeleted(2);
  }
  void registerEvents(std::uint32_t options) {
    registerDoneStatusEvent(*handle, new nTest::tDoneAction(seen), options, status);
    registerEveryNSamplesAcqIntoBufferEvent(*handle, 100, new nTest::tSamplesAction(seen), options, status);
    ASSERT_EQ(status.code, 0);
  }
  /// Stops as the measurement interface's control does: a stop refused because callbacks were queued
  /// cancels them, completes the cancellation outside the task and stops again. The first stop's code.
  std::int32_t stop() {
    tStatus2 stopped;
    handle->stop(stopped);
    const std::int32_t first = stopped.code;
    if (first == -229673) {
      tStatus2 cancelled;
      nQWMAS100::iTaskNotificationsSynchronizer* synchronizer =
          cancelAsynchronousNotifications(*handle, cancelled);
      EXPECT_NE(synchronizer, nullptr);
      if (synchronizer) synchronizer->completeCancellation(cancelled);
      stopped.clear();
      handle->stop(stopped);
    }
    EXPECT_EQ(stopped.code, 0);
    return first;
  }
  std::uint32_t waitUntilDone(double seconds, tStatus2& waited) {
    nQWOBK100::tLongStatus code = 0;
    auto* done = nQWOBK100::classCast<nQWMAS100::iTaskDoneAccessor>(
        handle->queryInterface(nQWMAS100::iTaskDoneAccessor::staticGetClass(code), waited));
    return done ? done->waitUntilDone(seconds, waited) : 0;
  }

  tSeen seen;
  tStatus2 status;
  tEventTask* task = nullptr;
  tTask* handle = nullptr;
};

TEST_F(EventRuns, FiniteRunCallsBackEveryHundredSamplesAndDoneOnceWithEitherOptions) {
  for (std::uint32_t options : {0u, 1u}) {
    SCOPED_TRACE(options);
    close();
    seen.deleted = seen.done = seen.failed = seen.samples = 0;
    seen.samplesData = 0;
    open(1000, 4000);
    registerEvents(options);
    handle->start(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_EQ(task->observers.getCallbackHandler() != nullptr, options != 0);
    seen.waitForDone(1);
    // Callbacks that ran on the callback thread hold the stop back once.
    EXPECT_EQ(stop(), options ? -229673 : 0);
    std::lock_guard guard(seen.lock);
    EXPECT_EQ(seen.done, 1);
    EXPECT_EQ(seen.failed, 0);
    // The stream reports intervals that pass together in one callback.
    EXPECT_EQ(seen.samplesData, 10u);
    EXPECT_GE(seen.samples, 1);
    EXPECT_LE(seen.samples, 10);
  }
}

TEST_F(EventRuns, AbortFromAnotherThreadEndsTheWaitReportsOnceAndTheTaskRunsAgain) {
  open(1000, 1000);
  registerEvents(0);
  handle->start(status);
  ASSERT_EQ(status.code, 0);
  tStatus2 waited;
  std::thread waiter([&] { waitUntilDone(-1.0, waited); });
  {
    std::unique_lock guard(seen.lock);
    seen.changed.wait(guard, [&] { return seen.samples > 0; });
  }
  tStatus2 aborted;
  std::thread aborter([&] { handle->abort(aborted); });
  aborter.join();
  waiter.join();
  EXPECT_EQ(aborted.code, 0);
  EXPECT_TRUE(waited.code == -88709 || waited.code == -88710) << waited.code;
  seen.waitForDone(1);
  {
    std::lock_guard guard(seen.lock);
    EXPECT_EQ(seen.failed + seen.done, 1);
  }

  // The task's next step finds the runtime aborted; the same task then runs to its end again.
  nQWMAS100::tStepOutcome outcome = nQWMAS100::kStepSucceeded;
  tStatus2 polled;
  EXPECT_EQ(task->runtime.poll(outcome, polled), 1u);
  const int reported = seen.failed + seen.done;
  const std::uint64_t before = seen.samplesData;
  handle->start(status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  seen.waitForDone(reported + 1);
  EXPECT_EQ(stop(), 0);
  std::lock_guard guard(seen.lock);
  EXPECT_EQ(seen.done + seen.failed, reported + 1);
  EXPECT_EQ(seen.samplesData - before, 10u);
}

}  // namespace
