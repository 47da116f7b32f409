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
#include <source_location>
#include <vector>

#include "qwkvra/attributes/streamExperts.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/utilities/tChannelListCache.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {
class tDevicePathSpecification;
}

namespace nQWMEL200 {
class iWaitForNextSampleClockExpert;
class iWaitForValidTimestamp;
}  // namespace nQWMEL200

namespace nQWMS100 {
class iStorageSession;
}

namespace nQWMSEL200 {
class iReaderExpert;
class iWriterExpert;
}  // namespace nQWMSEL200

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tMutexWrapper;

/// What reads keep between calls, filled once when the handle is made.
struct tReadCache {
  double timeout = -1.0;
  std::uint32_t waveformAttributes = kWaveformAttributesWithProperties;
  std::uint32_t filled = 0;
};

/// What writes keep between calls, filled once when the handle is made.
struct tWriteCache {
  double timeout = -1.0;
};

/// Selects the handle constructor that builds an assistant channel task.
struct tAssistantTaskKind {};

class tTask final : public nQWMAS100::iTask {
 public:
  static constexpr std::uint32_t kPoolSlots = 32;

  /// Adopts `task` (deleted with the handle). An empty `name` is replaced, in the caller's string too, by
  /// the next default name. The status tells whether the handle is usable; the creator deletes one that
  /// is not.
  tTask(std::unique_ptr<nQWMAS100::iTask> task, tCaseInsensitiveWString& name,
        const tCaseInsensitiveWString& storageURL, tStatus2& status);
  /// The stored task of that name; when there is none, -200088, or with `createWhenMissing` a new task
  /// holding the global channels that the name lists (-200428 for one name that is neither). An empty
  /// name gives a new empty task under the default name.
  tTask(tCaseInsensitiveWString& name, std::uint32_t createWhenMissing,
        const tCaseInsensitiveWString& storageURL, tStatus2& status);
  /// A new task, empty or a copy of the stored task `savedTask`, with the global channels that
  /// `channels` lists. -200089 when a task of the name is stored.
  tTask(tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
        const tCaseInsensitiveWString& channels, const tCaseInsensitiveWString& storageURL, tStatus2& status);
  /// An assistant task made from the stored task `savedTask`. -200089 when a task of the name is stored.
  tTask(tAssistantTaskKind, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
        const tCaseInsensitiveWString& storageURL, tStatus2& status);
  /// A device task over the devices, in list order.
  tTask(tCaseInsensitiveWString& name, const std::vector<nQWMAS100::tDevicePathSpecification>& devices,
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
  /// Cached after the first call; -200863 (naming the channels' device and type when they can be found)
  /// when the task offers none, -89000 for an object of another class.
  nQWMEL200::iWaitForNextSampleClockExpert* initializeWaitForNextSampleClockExperttInterface(
      tStatus2& status);
  /// The storage session that the task holds; -50004 and null for a task that is not a channel task.
  nQWMS100::iStorageSession* getStorageSession(tStatus2& status);
  /// Asks the task's name accessor to take the name (-89000 when the task has none of that class).
  void setTaskName(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Adds the stored global channels of those names: -200092 without a channel manager.
  void addChannels(const std::list<tCaseInsensitiveWString>& names, tStatus2& status);
  /// Caches the reader and writer experts and the state accessor (an absent one stays null), and the
  /// writer's auto-start attribute (-200452 when the writer lacks it).
  void cacheExpertInterfaces(tStatus2& status);
  /// Takes the read and write time-outs into the caches (-200452 when an expert lacks one).
  void cacheBufferPositions(tStatus2& status);
  /// "_unnamedTask<N>" with the registry's next task number in upper-case hexadecimal.
  static void makeDefaultName(tCaseInsensitiveWString& name, tStatus2& status);
  /// The default name of task number `number`: the hexadecimal digits without leading zeros.
  static tCaseInsensitiveWString defaultName(std::uint64_t number);

  const tCaseInsensitiveWString& getName() const { return _name; }
  const tCaseInsensitiveWString& getStorageURL() const { return _storageURL; }
  nQWMAS100::iStateAccessor* getStateAccessor() const { return _stateAccessor; }
  nQWMEL200::tAttribute<std::uint32_t>* getWriteAutoStartAttribute() const { return _writeAutoStart; }
  tReadCache& getReadCache() { return _readCache; }
  tWriteCache& getWriteCache() { return _writeCache; }
  /// The expanded channel list of the last channel string the task was asked about.
  tChannelListCache& getChannelListCache() { return _channelListCache; }
  /// A list that per-name checks refill, so that none allocates a list per name.
  std::list<tCaseInsensitiveWString>& getScratchNames() { return _scratchNames; }
  std::uint32_t isDummy() const { return _dummy; }
  void markDummy() { _dummy = 1; }
  /// The channel type of the task's channels as channel creation last learnt it; -1 while unknown.
  std::int32_t getCachedChannelType() const { return _channelType; }
  void setCachedChannelType(std::int32_t channelType) { _channelType = channelType; }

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
  /// -200088 for a handle without a task (its construction failed).
  bool _hasTask(tStatus2& status) const;

  std::unique_ptr<nQWMAS100::iTask> _task;
  nQWMSEL200::iReaderExpert* _reader = nullptr;
  nQWMSEL200::iWriterExpert* _writer = nullptr;
  nQWMEL200::tAttribute<std::uint32_t>* _writeAutoStart = nullptr;
  std::list<tCaseInsensitiveWString> _scratchNames;
  tCaseInsensitiveWString _name;
  nQWMAS100::iStateAccessor* _stateAccessor = nullptr;
  tReadCache _readCache;
  tWriteCache _writeCache;
  tChannelListCache _channelListCache;
  nQWMEL200::iWaitForNextSampleClockExpert* _waitForNextSampleClock = nullptr;
  nQWMEL200::iWaitForValidTimestamp* _waitForValidTimestamp = nullptr;
  std::int32_t _cachesFilled = 0;
  std::uint32_t _dummy = 0;
  std::int32_t _channelType = -1;
  tCaseInsensitiveWString _storageURL;
};

/// Names the task in the report of a refusal: one that concerns the task as a whole (it is running, or it
/// is not done yet), and any failure of an action or a setting of the task, such as a setting that cannot
/// work, so that a client of several tasks sees which one refused. Only a handle of the measurement
/// interface (a tTask) has a name to give; a report that names a task already stays as it is.
void nameTaskOfRefusal(const nQWMAS100::iTask& task, tStatus2& status);

/// Names the task in the refusal that the status holds when the call that made it ends (nameTaskOfRefusal).
/// Made once the call has seen that the status held no error before it.
struct tNamesTaskOfRefusal {
  const nQWMAS100::iTask& task;
  tStatus2& status;
  ~tNamesTaskOfRefusal() { nameTaskOfRefusal(task, status); }
};

/// Raises -89000 for a part of another class, else `absent` when it is not 0.
void reportTaskInterface(bool ofAnotherClass, std::int32_t absent, tStatus2& status,
                         std::source_location where);

/// The part of the task that implements `T`, or null: -89000 when the part is of another class, and
/// `absent` (when not 0) when the task has none.
template <class T>
T* queryTaskInterface(nQWMAS100::iTask& task, tStatus2& status, std::int32_t absent = 0,
                      std::source_location where = std::source_location::current()) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus lookUp = 0;
  nQWOBK100::tObject* object = task.queryInterface(T::staticGetClass(lookUp), status);
  if (status.isFatal()) return nullptr;
  T* found = object ? nQWOBK100::classCast<T>(object) : nullptr;
  if (!found) reportTaskInterface(object != nullptr, absent, status, where);
  return found;
}

}  // namespace nQWMSAI100
