// Acquires a finite run from a simulated device and reports it through task events: one callback every N
// samples acquired into the task's buffer, and one when the run is done.
//
//   events [--samples TOTAL] [--every N] [--rate SAMPLES_PER_SECOND] [--help]
//
// The callbacks run on a thread of the library and print as they come; the main thread waits for the
// done event and then prints how many intervals of N samples the callbacks reported. Any failure prints
// the error report and ends with exit code 1.

#include <condition_variable>
#include <mutex>

#include "exampleSupport.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"

using namespace example;

namespace {

constexpr const char* kUsage =
    "usage: events [--samples TOTAL] [--every N] [--rate SAMPLES_PER_SECOND]\n"
    "Acquires TOTAL samples (default 1000, at least 2) of one voltage channel of a simulated device at the\n"
    "rate (default 4000), printing a line every N samples (default 100) and one when the run is done.";

/// What the callbacks report to the main thread. It lives as long as the program, since the library may
/// give up an action object after the task is gone.
struct tRun {
  std::mutex lock;
  std::condition_variable changed;
  std::uint64_t intervals = 0;
  bool ended = false;
  tStatus2 failure;
} run;

class tEveryNSamples final : public nQWMSAI100::iEveryNSamplesEventAction {
 public:
  /// `data` holds the intervals that passed since the last callback; `sampleCount` is N.
  void samplesReached(const std::uint64_t* data, const std::uint64_t* sampleCount) override {
    std::lock_guard guard(run.lock);
    run.intervals += *data;
    std::printf("every %llu samples: %llu samples acquired\n", static_cast<unsigned long long>(*sampleCount),
                static_cast<unsigned long long>(run.intervals * *sampleCount));
  }
};

class tDone final : public nQWMSAI100::iDoneEventAction {
 public:
  void taskDone() override { end(tStatus2()); }
  void taskFailed(tStatus2& status) override { end(status); }

 private:
  static void end(const tStatus2& status) {
    std::lock_guard guard(run.lock);
    std::puts(status.isFatal() ? "done, with an error" : "done");
    run.failure = status;
    run.ended = true;
    run.changed.notify_all();
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t samplesPerChannel = 1000, every = 100;
  double rate = 4000.0;
  if (!parseOptions(argc, argv,
                    {{.name = "--samples", .count = &samplesPerChannel, .least = 2},
                     {.name = "--every", .count = &every, .least = 1, .most = 4294967295.0},
                     {.name = "--rate", .number = &rate, .least = 0, .aboveLeast = true}},
                    kUsage))
    return 2;
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);

  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, channelRange(device, "ai", 1), u"", kTerminalConfigurationDefault,
                                      -10.0, 10.0, kUnitsVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kEdgeRising, kSampleModeFinite, samplesPerChannel,
                                   status);
  exitOnError(status);

  // Options 0: the callbacks run on the thread that reads the task's software actions. Once registered,
  // the action objects belong to the library.
  constexpr std::uint32_t kOptions = 0;
  auto* everyN = new tEveryNSamples;
  nQWMSAI100::registerEveryNSamplesAcqIntoBufferEvent(*task, static_cast<std::uint32_t>(every), everyN,
                                                      kOptions, status);
  if (status.isFatal()) delete everyN;
  exitOnError(status);
  auto* done = new tDone;
  nQWMSAI100::registerDoneStatusEvent(*task, done, kOptions, status);
  if (status.isFatal()) delete done;
  exitOnError(status);

  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  exitOnError(status);
  nQWMSAI100::MAPIWaitUntilDone(task, 10.0 + static_cast<double>(samplesPerChannel) / rate, status);
  exitOnError(status);
  // The done event follows the end of the run, on the callback thread.
  {
    std::unique_lock guard(run.lock);
    if (!run.changed.wait_for(guard, std::chrono::seconds(10), [] { return run.ended; })) {
      std::fputs("events failed: the done event did not come\n", stderr);
      return 1;
    }
  }
  exitOnError(run.failure);
  // This stop settles the callbacks still queued, so that none runs after it.
  std::uint32_t hadActiveObserver = 0;
  nQWMSAI100::MAPIControl130(task, nQWMSAI100::kControlStop, hadActiveObserver, status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);

  std::lock_guard guard(run.lock);
  std::printf("%llu intervals of %llu samples in a run of %llu\n",
              static_cast<unsigned long long>(run.intervals), static_cast<unsigned long long>(every),
              static_cast<unsigned long long>(samplesPerChannel));
  return 0;
}
