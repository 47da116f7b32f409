#pragma once

/// Sync objects: locks, semaphores, events and a reader/writer lock that really block. Waits take
/// milliseconds, kWaitForever waits without limit, and a wait that ends unsignalled leaves -50550.
/// Every operation merges into a long status and does nothing when it holds an error.

#include <atomic>
#include <cstdint>

namespace nQWOSK100 {

/// A 32-bit counter that threads change without a lock. Increment and decrement answer the new value.
class tSyncAtomicU32 {
 public:
  explicit tSyncAtomicU32(std::uint32_t value = 0) : _value(value) {}
  tSyncAtomicU32(const tSyncAtomicU32&) = delete;
  tSyncAtomicU32& operator=(const tSyncAtomicU32&) = delete;

  std::uint32_t increment() { return _value.fetch_add(1, std::memory_order_relaxed) + 1; }
  /// Orders everything this thread did before it ahead of whatever the thread that reaches 0 does next.
  std::uint32_t decrement() { return _value.fetch_sub(1, std::memory_order_acq_rel) - 1; }
  std::uint32_t get() const { return _value.load(std::memory_order_acquire); }

 private:
  std::atomic<std::uint32_t> _value;
};

enum tSyncKind : std::uint32_t {
  kSyncMutex = 0,         ///< re-entrant; the holding thread releases it
  kSyncSemaphore = 1,     ///< counting; any thread may release it, a release before a wait is kept
  kSyncWakeUp = 2,        ///< remembers one post; a wait takes it
  kSyncManualEvent = 3,   ///< stays set until reset; wakes every waiter
  kSyncReaderWriter = 5,  ///< shared or exclusive; any thread may release, readers pass a waiting writer
};

/// Attribute bits of an open request.
enum tSyncAttribute : std::uint32_t {
  kSyncInitiallySet = 0x1,  ///< an event starts set
  kSyncNamed = 0x4,         ///< `name` names an object shared in the process
  kSyncOpenExisting = 0x8,  ///< open only an object that exists already
  kSyncUnowned = 0x10000,   ///< a lock starts free (the default)
};

/// Modes of the reader/writer lock.
inline constexpr std::uint32_t kSyncShared = 16;
inline constexpr std::uint32_t kSyncExclusive = 32;

inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;

struct tSyncOpenRequest {
  std::uint32_t version = 1;
  std::uint32_t kind = kSyncMutex;
  std::uint32_t attributes = 0;
  const char* name = nullptr;
  std::uint32_t initialCount = 0;  ///< semaphores
  std::uint32_t maximumCount = 0;  ///< semaphores; 0 is no limit
};

class iSyncObject {
 public:
  virtual ~iSyncObject() = default;
  /// Takes the object: a lock or a semaphore unit, or waits for an event (exclusive for a reader/writer
  /// lock).
  virtual void wait(std::uint32_t milliseconds, std::int32_t* status) = 0;
  /// Takes a reader/writer lock in kSyncShared or kSyncExclusive mode; other kinds ignore the mode.
  virtual void waitMode(std::uint32_t mode, std::uint32_t milliseconds, std::int32_t* status) = 0;
  /// Gives back a lock or a unit, posts a wake-up, or sets an event.
  virtual void release(std::int32_t* status) = 0;
  /// Clears an event; other kinds ignore it.
  virtual void reset(std::int32_t* status) = 0;
};

/// The name under which the measurement interface takes sync objects.
using iSync = iSyncObject;

/// A new sync object, or the named one of the process. Null on failure (-50150 for a bad request, -50004
/// for a missing object asked to exist).
iSyncObject* syncOpen(const tSyncOpenRequest& request, std::int32_t* status);
void syncClose(iSyncObject* object);

/// The name of the event that the device loader sets once devices are known; it is set from the start.
inline constexpr const char* kDeviceLoaderReadyEvent = "Device Loader Init Complete Event Name";

class tThreadUtility {
 public:
  static void yield();
  /// Sleeps the calling thread; -50550 when the sleep was cut short.
  static void sleep(std::uint32_t milliseconds, std::int32_t* status);
};

}  // namespace nQWOSK100
