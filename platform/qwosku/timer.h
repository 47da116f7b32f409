#pragma once

/// Monotonic time for time-outs: units, a tick count, a precise timebase, a sleeping time waster and the
/// time-out template built from them. Every operation that takes a status merges into a long status and
/// does nothing when it holds an error.

#include <cstdint>

namespace nQWOSK100 {

/// Units of the timer operations, finest first.
enum tTimerTimeUnit : std::uint32_t {
  kTimerPicoseconds = 0,
  kTimerNanoseconds = 1,
  kTimerMicroseconds = 2,
  kTimerMilliseconds = 3,
  kTimerSeconds = 4,
  kTimerMinutes = 5,
  kTimerHours = 6,
};
inline constexpr std::uint32_t kTimerUnitCount = 7;

class tTimerUtility {
 public:
  /// `value` in unit `to`, truncated; saturates at the largest value instead of overflowing. An unknown unit
  /// leaves the value as it is.
  static std::uint64_t convert(std::uint64_t value, std::uint32_t from, std::uint32_t to);
  /// Picoseconds in one step of each unit, by unit code.
  static const std::uint64_t conversionTable[kTimerUnitCount];
};

/// Milliseconds on a monotonic clock, as a 32-bit count that wraps about every 49.7 days: compare two
/// counts only by their (wrapping) difference.
std::uint32_t getTickCount();

/// The time bases that time-outs are measured on. Each tells its unit, its step in that unit, and its
/// counter now in that unit.
/// The monotonic clock, in nanoseconds.
class tTimerTimebasePrecise {
 public:
  static constexpr std::uint32_t getResolutionTimeUnit() { return kTimerNanoseconds; }
  /// At least 1.
  static std::uint64_t getResolutionValue();
  static std::uint64_t getCounterValue();
};

/// A cheap counter for coarse deadlines: whole milliseconds of the monotonic clock.
class tTimerTimebaseEfficient {
 public:
  static constexpr std::uint32_t getResolutionTimeUnit() { return kTimerMilliseconds; }
  static std::uint64_t getResolutionValue() { return 1; }
  static std::uint64_t getCounterValue();
};

/// Spends time by sleeping the calling thread.
class tTimerTimeWasterSleep {
 public:
  /// False where the calling thread must not sleep; this platform's threads always may.
  bool canSleep() const { return true; }
  /// Sleeps for `amount` of `unit`, rounded up to whole milliseconds; -50550 when the sleep was cut short.
  void waste(std::uint64_t amount, std::uint32_t unit, std::int32_t* status);
};

/// A stopwatch with a time-out. The elapsed time accumulates over start/stop pairs; a time-out is armed in
/// the timebase's unit and has expired once the elapsed time (with the running interval) reaches it.
/// One thread at a time.
template <class tWaster, class tTimebase>
class tTimerTimeout {
 public:
  /// -50006 when already running.
  void start(std::int32_t* status);
  /// Adds the time since start to the elapsed time: 50202 when the counter went back, -50006 when not
  /// running.
  void stop(std::int32_t* status);
  /// Clears the start, the elapsed time and the running flag; the time-out stays armed.
  void reset(std::int32_t* status);
  bool isRunning(std::int32_t* status) const;
  std::uint64_t getElapsed(std::uint32_t unit, std::int32_t* status) const;
  /// The timebase's counter now, in `unit`.
  std::uint64_t getCurrentTime(std::uint32_t unit, std::int32_t* status) const;
  /// Arms the time-out (-50006 while running). The value is converted to the timebase unit and made one
  /// resolution step longer, so that the time-out never ends early; a value given in a finer unit than
  /// the timebase's that the conversion left an exact multiple of the resolution gets one more step.
  void setTimeout(std::uint64_t value, std::uint32_t unit, std::int32_t* status);
  /// Sleeps for the time remaining: -50104 when not running, -50006 when the waster cannot sleep now.
  void waitUntilExpired(std::int32_t* status);
  bool hasExpired(std::int32_t* status) const;
  /// The time left before expiry in `unit`; 0 once expired (and when the status holds an error).
  std::uint64_t getRemaining(std::uint32_t unit, std::int32_t* status) const;

 private:
  std::uint64_t _elapsedNow() const;

  std::uint64_t _startCounter = 0;
  std::uint64_t _elapsed = 0;
  bool _running = false;
  std::uint64_t _timeout = 0;
  std::uint32_t _timeoutUnit = tTimebase::getResolutionTimeUnit();
  tWaster _waster;
  bool _armed = false;
};

/// The time-out that stream waits use.
using tPreciseTimerTimeout = tTimerTimeout<tTimerTimeWasterSleep, tTimerTimebasePrecise>;
extern template class tTimerTimeout<tTimerTimeWasterSleep, tTimerTimebasePrecise>;
/// The time-out of waits that are measured in whole milliseconds anyway.
using tEfficientTimerTimeout = tTimerTimeout<tTimerTimeWasterSleep, tTimerTimebaseEfficient>;
extern template class tTimerTimeout<tTimerTimeWasterSleep, tTimerTimebaseEfficient>;

}  // namespace nQWOSK100
