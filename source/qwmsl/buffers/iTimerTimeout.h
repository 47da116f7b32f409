#pragma once

/// The time-out of a stream wait, behind an interface so that a position block can hold it, and the
/// adapter that puts a platform time-out behind it. Units are the platform's timer units (3 is
/// milliseconds). Every operation merges into a long status and does nothing when it holds an error.

#include <cstdint>

#include "qwosku/timer.h"

namespace nQWMSL100 {

class iTimerTimeout {
 public:
  virtual ~iTimerTimeout() = default;
  /// -50006 when already running.
  virtual void start(std::int32_t* status) = 0;
  /// 50202 when the clock went back; -50006 when not running.
  virtual void stop(std::int32_t* status) = 0;
  virtual void reset(std::int32_t* status) = 0;
  virtual bool isRunning(std::int32_t* status) const = 0;
  virtual std::uint64_t getElapsed(std::uint32_t unit, std::int32_t* status) const = 0;
  virtual std::uint64_t getCurrentTime(std::uint32_t unit, std::int32_t* status) const = 0;
  /// -50006 while running.
  virtual void setTimeout(std::uint64_t value, std::uint32_t unit, std::int32_t* status) = 0;
  /// -50104 when not running; -50006 when the calling thread cannot sleep now.
  virtual void waitUntilExpired(std::int32_t* status) = 0;
  virtual bool hasExpired(std::int32_t* status) const = 0;
  /// 0 once expired.
  virtual std::uint64_t getRemaining(std::uint32_t unit, std::int32_t* status) const = 0;
};

/// Puts a platform time-out (`tTimerTimeout<...>`) behind iTimerTimeout.
template <class tTimer>
class tVirtualTimerTimeout final : public iTimerTimeout {
 public:
  void start(std::int32_t* status) override { _timer.start(status); }
  void stop(std::int32_t* status) override { _timer.stop(status); }
  void reset(std::int32_t* status) override { _timer.reset(status); }
  bool isRunning(std::int32_t* status) const override { return _timer.isRunning(status); }
  std::uint64_t getElapsed(std::uint32_t unit, std::int32_t* status) const override {
    return _timer.getElapsed(unit, status);
  }
  std::uint64_t getCurrentTime(std::uint32_t unit, std::int32_t* status) const override {
    return _timer.getCurrentTime(unit, status);
  }
  void setTimeout(std::uint64_t value, std::uint32_t unit, std::int32_t* status) override {
    _timer.setTimeout(value, unit, status);
  }
  void waitUntilExpired(std::int32_t* status) override { _timer.waitUntilExpired(status); }
  bool hasExpired(std::int32_t* status) const override { return _timer.hasExpired(status); }
  std::uint64_t getRemaining(std::uint32_t unit, std::int32_t* status) const override {
    return _timer.getRemaining(unit, status);
  }

 private:
  tTimer _timer;
};

/// The time-out that the buffered streams use.
using tStreamTimerTimeout = tVirtualTimerTimeout<nQWOSK100::tPreciseTimerTimeout>;

}  // namespace nQWMSL100
