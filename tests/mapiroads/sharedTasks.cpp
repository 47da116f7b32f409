// One running task that a client reads on one thread while another thread drives it: stops and starts,
// aborts, and changes to its read settings meet the reads under way, and neither side crashes, hangs or
// counts samples that it did not deliver.

#include <atomic>
#include <thread>

#include "fixture.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/tasks/taskControl.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr std::uint64_t kPerRead = 10;

/// Reads `kPerRead` samples again and again on a thread of its own until it is told to end, checking
/// each count: never more than asked, all of them when the read succeeded.
class tBusyReader {
 public:
  explicit tBusyReader(tTask* task)
      : _thread([this, task] {
          while (!_end) {
            tStatus2 own;
            const tSamples samples = tMeasurementRoad::read(task, kPerRead, own);
            EXPECT_LE(samples.count, kPerRead);
            if (own.code == 0) {
              EXPECT_EQ(samples.count, kPerRead);
            }
            ++_reads;
          }
        }) {}
  ~tBusyReader() { end(); }
  void end() {
    _end = true;
    if (_thread.joinable()) _thread.join();
  }
  /// Returns once the reader has made `count` more reads.
  void waitFor(std::uint64_t count) {
    const std::uint64_t until = _reads + count;
    while (_reads < until) std::this_thread::yield();
  }

 private:
  std::atomic<bool> _end = false;
  std::atomic<std::uint64_t> _reads = 0;
  std::thread _thread;
};

tTask* runContinuously(tMeasurementRoad& road, tStatus2& status) {
  tTask* task = road.createTask(u"Shared");
  road.addVoltageChannels(task, u"Dev1/ai0", status);
  tMeasurementRoad::clock(task, 20000.0, 0, status);
  MAPIInputBufferConfig(task, 2000, status);
  tMeasurementRoad::setReadTimeout(task, 2.0, status);
  MAPIControl(task, kControlStart, status);
  return task;
}

// The read's own start of a task that another thread has just stopped meets that thread's start: the two
// take turns, and the runtime is started once.
TEST_F(MeasurementRoad, StopsStartsAndAbortsFromAnotherThreadMeetReadsUnderWaySafely) {
  const struct {
    const char* what;
    void (*drive)(tTask*, tStatus2&);
  } cases[] = {
      {"stop and start",
       [](tTask* task, tStatus2& status) {
         MAPIControl(task, kControlStop, status);
         MAPIControl(task, kControlStart, status);
       }},
      {"stop and start under the task lock",
       [](tTask* task, tStatus2& status) {
         std::uint32_t observed = 0;
         MAPIControl130(task, kControlStop, observed, status);
         MAPIControl130(task, kControlStart, observed, status);
       }},
      {"abort", [](tTask* task, tStatus2& status) { MAPIAbort(task, status); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tTask* task = runContinuously(*this, status);
    ASSERT_EQ(status.code, 0) << where(status);
    {
      tBusyReader reader(task);
      for (int i = 0; i < 30; ++i) {
        reader.waitFor(2);
        tStatus2 driving;
        row.drive(task, driving);
      }
    }
    // The task still reads what the device produces, from the start of a new run.
    MAPIControl(task, kControlStop, status);
    MAPIControl(task, kControlStart, status);
    const tSamples samples = read(task, kPerRead, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, kPerRead);
    for (std::uint64_t sample = 0; sample < kPerRead; ++sample)
      EXPECT_NEAR(samples.at(0, sample), signalAt(sample), 1e-9) << sample;
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

// A read waits with the time-out that it began with or with the new one, never with a value half set.
TEST_F(MeasurementRoad, ReadSettingsChangedFromAnotherThreadMeetReadsUnderWaySafely) {
  tTask* task = runContinuously(*this, status);
  ASSERT_EQ(status.code, 0) << where(status);
  {
    tBusyReader reader(task);
    for (int i = 0; i < 200; ++i) {
      tStatus2 setting;
      setReadTimeout(task, 2.0 + (i % 2), setting);
      EXPECT_EQ(setting.code, 0) << where(setting);
    }
  }
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
