#include "qwmsai/tasks/taskTokens.h"

#include <memory>
#include <mutex>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storageClasses.h"
#include "qwmarlet/raise.h"
#include "qwms/tokens/tTokenRegistry.h"
#include "qwmsai/tasks/tTask.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;

constexpr std::uint32_t kKindMask = 0xFF000000;
constexpr std::uint32_t kItemMask = 0x00FFFFFF;
constexpr std::uint32_t kPoolTaskKind = 0x55000000;
constexpr std::uint32_t kHeapTaskKind = 0xAA000000;
constexpr std::uint32_t kObjectKind = 0xCC000000;
/// One past the last token of a kind's range.
constexpr std::uint32_t kRangeEnd = kItemMask;

/// A token registry of one kind with its lock. The registry's own "none" value is its range end; the
/// managers give 0 instead.
template <class T>
struct tGuardedRegistry {
  explicit tGuardedRegistry(std::uint32_t kind) : kind(kind) {}
  void open() {
    std::lock_guard hold(lock);
    registry = std::make_unique<nQWMS100::tTokenRegistry<T>>(kind, kind + kRangeEnd, 0);
  }
  void close() {
    std::lock_guard hold(lock);
    registry.reset();
  }
  std::uint32_t add(T* object, tStatus2& status) {
    std::lock_guard hold(lock);
    if (!registry) {
      raise(status, kErrorOutOfMemory);
      return 0;
    }
    const std::uint32_t token = registry->addObject(object, status);
    return token == kind + kRangeEnd ? 0 : token;
  }
  T* look(std::uint32_t token, tStatus2& status) {
    std::lock_guard hold(lock);
    if (!registry) return nullptr;
    return registry->getObject(token, status);
  }
  void remove(std::uint32_t token, tStatus2& status) {
    std::lock_guard hold(lock);
    if (registry) registry->deleteToken(token, status);
  }

  const std::uint32_t kind;
  std::mutex lock;
  std::unique_ptr<nQWMS100::tTokenRegistry<T>> registry;
};

tGuardedRegistry<const tTask>& taskTokens() {
  static tGuardedRegistry<const tTask> registry(kHeapTaskKind);
  return registry;
}

tGuardedRegistry<void>& objectTokens() {
  static tGuardedRegistry<void> registry(kObjectKind);
  return registry;
}

}  // namespace

std::uint32_t tTaskTokenManager::addPointer(const tTask* handle, tStatus2&) {
  if (!handle) return 0;
  if (tTask::isPoolHandle(handle)) return kPoolTaskKind | tTask::getPoolIndex(handle);
  tStatus2 own;
  return taskTokens().add(handle, own);
}

tTask* tTaskTokenManager::getPointer(std::uint32_t token, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  switch (token & kKindMask) {
    case kPoolTaskKind:
      if (tTask* slot = tTask::getPoolSlot(token & kItemMask)) return slot;
      raise(status, kErrorTokenUnknown);
      return nullptr;
    case kHeapTaskKind:
      return const_cast<tTask*>(taskTokens().look(token, status));
    default:
      return nullptr;
  }
}

void tTaskTokenManager::deleteToken(std::uint32_t token, tStatus2& status) {
  if (status.isFatal() || (token & kKindMask) != kHeapTaskKind) return;
  taskTokens().remove(token, status);
}

std::uint32_t tTokenManager::addPointer(void* pointer, tStatus2& status) {
  if (status.isFatal()) return 0;
  return objectTokens().add(pointer, status);
}

void* tTokenManager::getPointer(std::uint32_t token, tStatus2& status) {
  if (status.isFatal() || (token & kKindMask) != kObjectKind) return nullptr;
  return objectTokens().look(token, status);
}

void tTokenManager::deleteToken(std::uint32_t token, tStatus2& status) {
  if (status.isFatal() || (token & kKindMask) != kObjectKind) return;
  objectTokens().remove(token, status);
}

[[gnu::section(".text.startup")]] void initializeTokenRegistries() {
  taskTokens().open();
  objectTokens().open();
}

void destroyTokenRegistries() {
  objectTokens().close();
  taskTokens().close();
}

}  // namespace nQWMSAI100
