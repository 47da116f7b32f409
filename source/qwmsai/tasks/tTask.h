#pragma once

/// The measurement interface's handle of one task: it owns the task model's task, forwards the task
/// operations to it unchanged, keeps the task's name and storage URL, and caches the interfaces that
/// reads, writes and waits use. Handles come from a pool of 32 slots, then from the heap. Each slot and
/// each heap handle has a lock object that outlives the task inside it: a stale pointer to a pooled handle
/// still finds its slot's lock object and cleared alive flag. The handle's operations take no lock;
/// callers that must exclude other users take the task lock (tTaskLock).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmsai/utilities/tChannelListCache.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {
class iWaitForNextSampleClockExpert;
class iWaitForValidTimestamp;
}  // namespace nQWMEL200

namespace nQWMSEL200 {
class iReaderExpert;
class iWriterExpert;
}  // namespace nQWMSEL200

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tMutexWrapper;

class tTask final : public nQWMAS100::iTask {
 public:
  static constexpr std::uint32_t kPoolSlots = 32;

  /// Adopts `task` (deleted with the handle). An empty `name` is replaced, in the caller's string too, by
  /// the next default name. The status tells whether the handle is usable; the creator deletes one that
  /// is not.
  tTask(std::unique_ptr<nQWMAS100::iTask> task, tCaseInsensitiveWString& name,
        const tCaseInsensitiveWString& storageURL, tStatus2& status);
  ~tTask() override;
  tTask(const tTask&) = delete;
  tTask& operator=(const tTask&) = delete;

  /// A pool slot, else a heap block with a lock object of its own; null when that lock object cannot be
  /// made.
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* memory) noexcept;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void verify(tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void commit(tStatus2& status) override;
  void start(tStatus2& status) override;
  void stop(tStatus2& status) override;
  void uncommit(tStatus2& status) override;
  void unreserve(tStatus2& status) override;
  void abort(tStatus2& status) override;

  /// -200092 when the task offers none.
  nQWMSEL200::iReaderExpert* getReaderExpert(tStatus2& status);
  nQWMSEL200::iWriterExpert* getWriterExpert(tStatus2& status);
  /// Cached after the first call; -209833 when the task offers none, -89000 for an object of another class.
  nQWMEL200::iWaitForValidTimestamp* getWaitForValidTimestampInterface(tStatus2& status);
  /// Asks the task's name accessor to take the name (-89000 when the task has none of that class).
  void setTaskName(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Caches the reader and writer experts and the state accessor; an absent one stays null.
  void cacheExpertInterfaces(tStatus2& status);
  /// "_unnamedTask<N>" with the registry's next task number in upper-case hexadecimal.
  static void makeDefaultName(tCaseInsensitiveWString& name, tStatus2& status);

  const tCaseInsensitiveWString& getName() const { return _name; }
  const tCaseInsensitiveWString& getStorageURL() const { return _storageURL; }
  nQWMAS100::iStateAccessor* getStateAccessor() const { return _stateAccessor; }
  std::uint32_t isDummy() const { return _dummy; }
  void markDummy() { _dummy = 1; }
  tChannelListCache& getChannelListCache() { return _channelList; }

  /// True when the address lies in the pool, whether or not a handle lives there now.
  static bool isPoolHandle(const tTask* handle);
  /// The slot's index; only for pool handles.
  static std::uint32_t getPoolIndex(const tTask* handle);
  /// The address of slot `index`, or null for an index past the pool.
  static tTask* getPoolSlot(std::uint32_t index);
  /// The lock object of the handle's slot or heap block.
  static tMutexWrapper* getLockObject(const tTask* handle);
  /// The alive flag of a pool slot; null for heap handles.
  static std::atomic<std::uint32_t>* getAliveFlag(const tTask* handle);

  /// Links the slots in ascending order and gives each a lock object; run once at start-up.
  static void initializeTaskPool();
  /// Destroys the slot lock objects at shut-down.
  static void destroyTaskPool();

 private:
  std::unique_ptr<nQWMAS100::iTask> _task;
  nQWMSEL200::iReaderExpert* _reader = nullptr;
  nQWMSEL200::iWriterExpert* _writer = nullptr;
  /// Refilled by the per-channel checks with one name at a time, so that none allocates a list per name.
  std::list<tCaseInsensitiveWString> _scratchNames;
  tCaseInsensitiveWString _name;
  nQWMAS100::iStateAccessor* _stateAccessor = nullptr;
  nQWMEL200::iWaitForNextSampleClockExpert* _waitForNextSampleClock = nullptr;
  nQWMEL200::iWaitForValidTimestamp* _waitForValidTimestamp = nullptr;
  std::uint32_t _dummy = 0;
  tChannelListCache _channelList;
  tCaseInsensitiveWString _storageURL;
};

}  // namespace nQWMSAI100
