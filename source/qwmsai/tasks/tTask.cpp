/*
 * Gives task handles their storage, construction, forwarding and interface caches. Memory comes
 * from a static pool or the heap, and either way the lock object lies outside the handle's bytes,
 * where the registry can reach it. Task operations go to the owned task once `_hasTask` has found
 * one. cacheExpertInterfaces must run before the reader and writer getters and before
 * cacheBufferPositions, because these use the pointers it stores. `poolLock` guards the free list,
 * and initializeTaskPool must run before a slot can be handed out.
 */
#include "qwmsai/tasks/tTask.h"

#include <array>
#include <functional>
#include <mutex>
#include <new>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/attributes/readWrite.h"
#include "qwkvra/attributes/streamExperts.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/task/tChannelTask.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/devices/deviceNames.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmsai/tConstCache.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/deviceLookups.h"
#include "qwmsel/experts/iReaderExpert.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

// Raw bytes with the size and alignment of a handle, so the static pool can exist without running
// a tTask constructor.
struct alignas(tTask) tSlot {
  std::byte bytes[sizeof(tTask)];
};

/// What a slot keeps beyond the lifetime of the handles in it.
struct tSlotState {
  // The free-list link is kept here and not in the slot's bytes, so linking a slot never writes
  // into handle memory.
  tTask* nextFree = nullptr;
  tMutexWrapper* lock = nullptr;
  std::atomic<std::uint32_t> alive{0};
};

/// A heap handle with its lock object behind it, outside the handle's own lifetime.
struct tHeapBlock {
  // Must stay the first member: `operator delete` and getLockObject turn a handle's address
  // directly into the block's address.
  tSlot handle;
  tMutexWrapper* lock = nullptr;
};

std::array<tSlot, tTask::kPoolSlots> pool;
std::array<tSlotState, tTask::kPoolSlots> slots;
std::mutex poolLock;
// Null while the pool is not set up, used up or destroyed; `operator new` then turns to the heap.
// Read and written under `poolLock`.
tTask* freeHead = nullptr;

tTask* slotAddress(std::uint32_t index) { return reinterpret_cast<tTask*>(pool[index].bytes); }

/// The attribute of the ID that an expert holds, as a `tAttribute<T>`: -200452 naming the ID when the
/// expert has none, -89000 when it is of another class.
template <class T, class tExpert>
nQWMEL200::tAttribute<T>* expertAttribute(tExpert* expert, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWMEL200::iAttribute* attribute = expert ? expert->getAttribute(id, status) : nullptr;
  // A failed look-up keeps its own error. Only a look-up that succeeds with nothing, or a null
  // expert, is reported as an unsupported attribute.
  if (status.isFatal()) return nullptr;
  if (!attribute) {
    raise(status, kErrorAttributeNotSupported, {{kUsageAttribute, tPropertyID{id}}});
    return nullptr;
  }
  auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute);
  if (!typed) raise(status, kErrorWrongClass);
  return typed;
}

/// The -200863 of a task that cannot wait for its next sample clock, naming the device of its channels
/// and their channel type when both can be found.
void raiseNoWaitForNextSampleClock(nQWMAS100::iTask& task, tStatus2& status) {
  // Errors met while gathering details stay in this local status, so they can only shorten the
  // report and never replace the refusal itself.
  tStatus2 collecting;
  auto* channels =
      queryTaskInterface<nQWMAS100::iChannelManager>(task, collecting, kErrorAttributeNotSupported);
  nQWMEL200::tAttributeList types;
  if (channels) channels->getChannelAttributes(kAttrChannelType, types, collecting);
  nQWMEL200::tNameList names;
  if (channels) channels->getChannelNames(names, collecting);
  nQWMEL200::tPhysicalChannelConfigurationList configurations;
  if (channels) channels->getPhysicalChannelConfigurations(names, configurations, collecting);
  // Only the first channel type and the first physical configuration are named, even when the task
  // has several channels.
  auto* type =
      types.empty() ? nullptr : nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(types.front());
  if (collecting.isNotFatal() && type && !configurations.empty()) {
    if (nQWMEL200::iAttributeRetrievalStrategy* retrieval = type->getRetrievalStrategy())
      retrieval->retrieve(*type, collecting);
    tCaseInsensitiveWString device;
    queryDeviceNameByDeviceGUID(configurations.front().getComponentGUIDRef(collecting).value, device,
                                collecting);
    if (collecting.isNotFatal())
      return raise(status, kErrorNoWaitForNextSampleClock,
                   {{kUsageDevice, device.view()},
                    {kUsageAttribute, nQWKVRF100::tEnumProperty(kAttrChannelType, type->getCoercedValue())}});
  }
  raise(status, kErrorNoWaitForNextSampleClock);
}

}  // namespace

void nameTaskOfRefusal(const nQWMAS100::iTask& task, tStatus2& status) {
  // The wait time-out gets the task's name even when the status does not count it as fatal; other
  // non-fatal codes are left alone.
  if (status.isNotFatal() && status.code != kErrorWaitUntilDoneTimedOut) return;
  if (const auto* handle = dynamic_cast<const tTask*>(&task))
    nQWKVRF100::addTaskNameReportItem(status, handle->getName().str());
}

void reportTaskInterface(bool ofAnotherClass, std::int32_t absent, tStatus2& status,
                         std::source_location where) {
  if (ofAnotherClass) return raise(status, kErrorWrongClass, where);
  if (absent) raise(status, absent, where);
}

// The task is adopted in the initializer list, ahead of the status check, so it is deleted with
// the handle even when the constructor returns early. In that case `_name` stays empty.
tTask::tTask(std::unique_ptr<nQWMAS100::iTask> task, tCaseInsensitiveWString& name,
             const tCaseInsensitiveWString& storageURL, tStatus2& status)
    : _task(std::move(task)), _storageURL(storageURL) {
  if (status.isFatal()) return;
  if (name.empty()) makeDefaultName(name, status);
  _name = name;
}

// Deletes the adopted task through `_task`. The cached expert, accessor and wait pointers are
// plain pointers and are not deleted here.
tTask::~tTask() = default;

// Being noexcept, a null result makes the `new` expression yield null without running the
// constructor, so creators must test the pointer. The pool lock is dropped before the heap is
// tried.
void* tTask::operator new(std::size_t size) noexcept {
  {
    std::lock_guard hold(poolLock);
    // A slot that has no lock object is left out of the pool for good.
    while (freeHead) {
      tTask* slot = freeHead;
      // The slot is unlinked before its lock object is tested, which is how one without a lock
      // object drops out of the list.
      freeHead = slots[getPoolIndex(slot)].nextFree;
      if (slots[getPoolIndex(slot)].lock) return slot;
    }
  }
  // tSlot is as large as tTask, so for a single handle the sum comes to exactly
  // sizeof(tHeapBlock).
  auto* block =
      static_cast<tHeapBlock*>(::operator new(sizeof(tHeapBlock) - sizeof(tSlot) + size, std::nothrow));
  if (!block) return nullptr;
  std::construct_at(block);
  block->lock = new (std::nothrow) tMutexWrapper;
  if (!block->lock || !block->lock->getFastMutex().isUsable()) {
    // Deleting null does nothing, so this path serves both a failed allocation and a sync object
    // that is not usable.
    delete block->lock;
    ::operator delete(block);
    return nullptr;
  }
  return block->handle.bytes;
}

void tTask::operator delete(void* memory) noexcept {
  if (!memory) return;
  auto* handle = static_cast<tTask*>(memory);
  if (isPoolHandle(handle)) {
    std::lock_guard hold(poolLock);
    // The slot goes back to the head of the list, so the slot freed last is the next one handed
    // out. Its lock object stays in place for the next handle.
    slots[getPoolIndex(handle)].nextFree = freeHead;
    freeHead = handle;
    return;
  }
  auto* block = reinterpret_cast<tHeapBlock*>(memory);
  delete block->lock;
  ::operator delete(block);
}

// Addresses are compared as integers because ordering pointers into unrelated objects is
// unspecified. The range excludes its end, and null falls outside it.
bool tTask::isPoolHandle(const tTask* handle) {
  const auto address = reinterpret_cast<std::uintptr_t>(handle);
  const auto first = reinterpret_cast<std::uintptr_t>(pool.data());
  return address >= first && address < first + sizeof(pool);
}

// The division rounds down, so an address inside a slot gives that slot's index: an offset of 3 *
// sizeof(tSlot) gives 3.
std::uint32_t tTask::getPoolIndex(const tTask* handle) {
  return static_cast<std::uint32_t>(
      (reinterpret_cast<std::uintptr_t>(handle) - reinterpret_cast<std::uintptr_t>(pool.data())) /
      sizeof(tSlot));
}

tTask* tTask::getPoolSlot(std::uint32_t index) { return index < kPoolSlots ? slotAddress(index) : nullptr; }

// For a heap handle this reads the block itself, which must still exist. getTaskMutex therefore
// calls it only for pool handles and finds heap handles in its map.
tMutexWrapper* tTask::getLockObject(const tTask* handle) {
  if (!handle) return nullptr;
  if (isPoolHandle(handle)) return slots[getPoolIndex(handle)].lock;
  return reinterpret_cast<const tHeapBlock*>(handle)->lock;
}

// A null handle gives null as well, so the registry treats it like a heap address and looks it up
// in its map.
std::atomic<std::uint32_t>* tTask::getAliveFlag(const tTask* handle) {
  return handle && isPoolHandle(handle) ? &slots[getPoolIndex(handle)].alive : nullptr;
}

[[gnu::section(".text.startup")]] void tTask::initializeTaskPool() {
  std::lock_guard hold(poolLock);
  tTask* next = nullptr;
  // Counts down so that each slot can link to the one above: slot 31 gets null, slot 30 links to
  // 31, and the head ends at slot 0. The test comes before the decrement, so the unsigned index
  // still reaches 0 in the body.
  for (std::uint32_t index = kPoolSlots; index-- > 0;) {
    tSlotState& slot = slots[index];
    slot.nextFree = next;
    slot.alive.store(0);
    if (!slot.lock) slot.lock = new (std::nothrow) tMutexWrapper;
    // A lock whose sync object could not be opened would not exclude: the slot is left without one.
    if (slot.lock && !slot.lock->getFastMutex().isUsable()) {
      delete slot.lock;
      slot.lock = nullptr;
    }
    next = slotAddress(index);
  }
  freeHead = next;
}

// No handle may still be using a slot's lock object when this runs. Afterwards the list is empty
// and new handles come from the heap.
void tTask::destroyTaskPool() {
  std::lock_guard hold(poolLock);
  for (tSlotState& slot : slots) {
    delete slot.lock;
    slot.lock = nullptr;
    slot.nextFree = nullptr;
  }
  freeHead = nullptr;
}

// A handle whose construction failed has no task: its steps report the handle as not valid.
nQWOBK100::tObject* tTask::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  return _hasTask(status) ? _task->queryInterface(type, status) : nullptr;
}
void tTask::verify(tStatus2& status) {
  if (_hasTask(status)) _task->verify(status);
}
void tTask::reserve(tStatus2& status) {
  if (_hasTask(status)) _task->reserve(status);
}
void tTask::commit(tStatus2& status) {
  if (_hasTask(status)) _task->commit(status);
}
void tTask::start(tStatus2& status) {
  if (_hasTask(status)) _task->start(status);
}
void tTask::stop(tStatus2& status) {
  if (_hasTask(status)) _task->stop(status);
}
void tTask::uncommit(tStatus2& status) {
  if (_hasTask(status)) _task->uncommit(status);
}
void tTask::unreserve(tStatus2& status) {
  if (_hasTask(status)) _task->unreserve(status);
}
void tTask::abort(tStatus2& status) {
  if (_hasTask(status)) _task->abort(status);
}

// Looks only at the task, not at the status: with a task present the operation is forwarded even
// when the status already holds an error. Without one, an earlier error is kept.
bool tTask::_hasTask(tStatus2& status) const {
  if (_task) return true;
  if (status.isNotFatal()) raise(status, kErrorTaskNotRegistered);
  return false;
}

// Does no look-up of its own, so before cacheExpertInterfaces has run the reader counts as
// missing.
nQWMSEL200::iReaderExpert* tTask::getReaderExpert(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!_reader) raise(status, kErrorTaskInterfaceMissing);
  return _reader;
}

nQWMSEL200::iWriterExpert* tTask::getWriterExpert(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!_writer) raise(status, kErrorTaskInterfaceMissing);
  return _writer;
}

nQWMEL200::iWaitForNextSampleClockExpert* tTask::initializeWaitForNextSampleClockExperttInterface(
    tStatus2& status) {
  if (status.isFatal() || _waitForNextSampleClock) return _waitForNextSampleClock;
  // A separate status tells a failed look-up or a wrong class, which is merged, from an interface
  // that is simply absent, which gets the detailed refusal. A null result is not remembered, so
  // the next call looks again.
  tStatus2 lookUp;
  _waitForNextSampleClock = queryTaskInterface<nQWMEL200::iWaitForNextSampleClockExpert>(*this, lookUp);
  if (lookUp.isFatal())
    nQWKVRF100::merge(status, lookUp);
  else if (!_waitForNextSampleClock)
    raiseNoWaitForNextSampleClock(*this, status);
  return _waitForNextSampleClock;
}

nQWMS100::iStorageSession* tTask::getStorageSession(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The cast of a null task also gives null, so a handle without a task gets the same error as one
  // whose task is of another kind.
  auto* channelTask = dynamic_cast<nQWMAS100::tChannelTask*>(_task.get());
  if (!channelTask) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  return channelTask->getExpertData().getStorageSession();
}

// The look-up passes through this handle's queryInterface, so a handle without a task is refused
// there first.
void tTask::addChannels(const std::list<tCaseInsensitiveWString>& names, tStatus2& status) {
  if (status.isFatal()) return;
  auto* channels = queryTaskInterface<nQWMAS100::iChannelManager>(*this, status, kErrorTaskInterfaceMissing);
  if (channels) channels->loadGlobalChannels(names, status);
}

nQWMEL200::iWaitForValidTimestamp* tTask::getWaitForValidTimestampInterface(tStatus2& status) {
  if (status.isFatal() || _waitForValidTimestamp) return _waitForValidTimestamp;
  _waitForValidTimestamp =
      queryTaskInterface<nQWMEL200::iWaitForValidTimestamp>(*this, status, kErrorNoValidTimestampWait);
  return _waitForValidTimestamp;
}

// Changes only the inner task. `_name`, the text that the registry erases when the handle is
// unregistered, is not touched.
void tTask::setTaskName(const tCaseInsensitiveWString& name, tStatus2& status) {
  auto* accessor = queryTaskInterface<nQWMAS100::iTaskNameAccessor>(*this, status, kErrorWrongClass);
  if (accessor) accessor->setName(name, status);
}

void tTask::cacheExpertInterfaces(tStatus2& status) {
  if (status.isFatal()) return;
  // An absent interface, or one of another class, is simply not cached.
  auto cache = [this]<class T>(T*& member) {
    // Each look-up has its own status, so one that fails leaves null in its member without
    // stopping the others.
    tStatus2 own;
    nQWOBK100::tLongStatus lookUp = 0;
    member = nQWOBK100::classCast<T>(queryInterface(T::staticGetClass(lookUp), own));
  };
  cache(_reader);
  cache(_writer);
  cache(_stateAccessor);
  // Needs `_writer` from the step above; a null writer is reported as lacking the attribute.
  _writeAutoStart = expertAttribute<std::uint32_t>(_writer, kAttrWriteAutoStart, status);
}

// Works on the experts that cacheExpertInterfaces stored. If the read time-out cannot be had, the
// status stops the second look-up too, the write time-out keeps its -1.0 and the caches are not
// marked as filled.
void tTask::cacheBufferPositions(tStatus2& status) {
  if (status.isFatal()) return;
  if (auto* timeout = expertAttribute<double>(_reader, kAttrReadTimeout, status))
    _readCache.timeout = timeout->getUserDesiredValue();
  if (auto* timeout = expertAttribute<double>(_writer, kAttrWriteTimeout, status))
    _writeCache.timeout = timeout->getUserDesiredValue();
  if (status.isNotFatal()) _cachesFilled = -1;
}

void tTask::makeDefaultName(tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  // The registry must exist at this point. The number is used up even if the handle is later
  // discarded, so default names can have gaps.
  const std::uint64_t number = tTaskSyncManager::getInstance()->getNextTaskNumber(status);
  if (status.isNotFatal()) name = defaultName(number);
}

// Joins the prefix, the digits and the closing text; in the documented format, number 26 gives
// _unnamedTask<1A>.
tCaseInsensitiveWString tTask::defaultName(std::uint64_t number) {
  std::u16string text(tConstCache::unnamedTaskW.view());
  appendItemNumber(text, number);
  text.append(tConstCache::greaterThanW.view());
  return tCaseInsensitiveWString(std::move(text));
}

}  // namespace nQWMSAI100
