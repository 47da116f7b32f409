#pragma once

/// Worker threads of the support layer, the calibration of its time base, and conversion between time
/// units. Failures go into the plain status record.

#include <atomic>
#include <cstdint>

#include "os/threads.h"
#include "qwaosk/tStatusRecord.h"

namespace nQWKVRF100::nQWAOSK000 {

/// The body that a thread controller runs.
class iThread {
 public:
  virtual ~iThread() = default;
  virtual void run() = 0;
};

/// Runs one body on a worker thread of its own. Used by one owning thread. A thread that was not joined
/// keeps running after its controller is destroyed, so its body must outlive the thread.
class tThreadController {
 public:
  tThreadController() = default;
  virtual ~tThreadController();
  tThreadController(const tThreadController&) = delete;
  tThreadController& operator=(const tThreadController&) = delete;

  /// -52016 while an earlier start has not been joined, even when its body has returned.
  void start(iThread& body, tStatusRecord& status);
  /// The creation step of start, which has checked for an earlier thread and closed its handle: runs the
  /// body on a new thread named "qwkvrfu"; -52008 when there is no thread.
  void createThread(iThread& body, tStatusRecord& status);
  /// Waits without a time limit until the thread has ended, and clears the running flag.
  void join();
  /// Gives the thread normal priority: -52010 without a thread.
  void setPriorityNormal(tStatusRecord& status);

  bool isRunning() const { return _running; }
  bool ownsHandle() const { return _handleOwned; }
  std::uint32_t threadId() const { return _threadId; }

 private:
  void _closeHandle();
  static void _entry(void* body);

  std::uint32_t _threadId = 0;
  iThread* _body = nullptr;
  nOS::tThread _thread;
  bool _running = false;
  bool _handleOwned = false;
};

/// Codes of the time-unit scale.
enum tTimeUnit : std::uint32_t {
  kTimeUnitPicoseconds = 0,
  kTimeUnitNanoseconds = 1,
  kTimeUnitMicroseconds = 2,
  kTimeUnitMilliseconds = 3,
  kTimeUnitSeconds = 4,
  kTimeUnitMinutes = 5,
  kTimeUnitHours = 6,
};

/// Converts step by step: up by 1000 below seconds and by 60 from seconds on, truncating; down the same
/// factors the other way. An unknown code leaves the value as it is.
std::uint64_t convertTimeUnits(std::uint64_t value, std::uint32_t from, std::uint32_t to);

/// The process-wide calibration on which time-outs are computed. Two threads that calibrate at once
/// store the same values.
struct tTimebase {
  std::atomic<bool> calibrated{false};
  std::atomic<std::uint64_t> clockIncrement{0};  ///< the step of the system clock
  static constexpr std::uint32_t clockIncrementUnit = kTimeUnitNanoseconds;
  std::atomic<std::uint64_t> counterPeriod{0};  ///< one tick of the performance counter
  static constexpr std::uint32_t counterPeriodUnit = kTimeUnitPicoseconds;
};

tTimebase& timebase();
void calibrateTimebase();
/// The performance counter: ticks of timebase().counterPeriod.
std::uint64_t readPerformanceCounter();

}  // namespace nQWKVRF100::nQWAOSK000
