#pragma once

/// The lock of one task: a fast mutex that touches its platform sync object only under contention, the
/// `iSync` adapter over it for holders of plain sync objects, and a use count that destroying the
/// task waits on. Lock, unlock and use accounting are atomic operations; any thread may use them.

#include <atomic>
#include <cstdint>

#include "qwosku/sync.h"

namespace nQWMSAI100 {

/// A benaphore: the counter counts the holder and its waiters.
class tFastMutex {
 public:
  tFastMutex();
  virtual ~tFastMutex();
  tFastMutex(const tFastMutex&) = delete;
  tFastMutex& operator=(const tFastMutex&) = delete;

  /// Waits without limit while another thread holds the lock.
  void acquire() {
    if (_counter.fetch_add(1, std::memory_order_acquire) + 1 > 1) _waitForRelease();
  }
  void release() {
    if (_counter.fetch_sub(1, std::memory_order_release) - 1 > 0) _handOver();
  }
  /// False when the platform sync object could not be opened.
  bool isUsable() const { return _sync != nullptr; }

 private:
  void _waitForRelease();
  void _handOver();

  nQWOSK100::iSync* _sync = nullptr;
  std::atomic<std::int32_t> _counter{0};
};

/// Lets holders of a plain sync object take a task lock. Waits take no time limit, whatever they ask.
class tLegacySync : public nQWOSK100::iSync {
 public:
  explicit tLegacySync(tFastMutex& mutex) : _mutex(mutex) {}
  void wait(std::uint32_t milliseconds, std::int32_t* status) override;
  /// Not supported: -50256.
  void waitMode(std::uint32_t mode, std::uint32_t milliseconds, std::int32_t* status) override;
  void release(std::int32_t* status) override;
  /// Not supported: -50256.
  void reset(std::int32_t* status) override;

 private:
  tFastMutex& _mutex;
};

class tMutexWrapper {
 public:
  tMutexWrapper() : _legacy(_fastMutex) {}
  virtual ~tMutexWrapper() = default;
  tMutexWrapper(const tMutexWrapper&) = delete;
  tMutexWrapper& operator=(const tMutexWrapper&) = delete;

  nQWOSK100::iSync* getSync() { return &_legacy; }
  tFastMutex& getFastMutex() { return _fastMutex; }

  void addUse() { _useCount.fetch_add(1, std::memory_order_seq_cst); }
  void dropUse() { _useCount.fetch_sub(1, std::memory_order_seq_cst); }
  std::uint32_t getUseCount() const { return _useCount.load(std::memory_order_seq_cst); }

 private:
  std::atomic<std::uint32_t> _useCount{0};
  tFastMutex _fastMutex;
  tLegacySync _legacy;
};

}  // namespace nQWMSAI100
