#include "qwosku/deviceTree.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "qwkvra/deviceTree.h"
#include "qwkvra/status/general.h"
#include "qwosku/memory.h"
#include "qwosku/types.h"

namespace nQWOSK100 {
namespace {

bool holdsError(const std::int32_t* status) { return status && *status < 0; }
void merge(std::int32_t* status, std::int32_t code) {
  if (status) mergeCode(*status, code);
}

class tDevice final : public iDevice {
 public:
  tDevice(std::uint32_t kind, std::mutex& lock) : _kind(kind), _lock(lock) {}

  std::uint32_t getKind(std::uint32_t, std::int32_t* status) const override {
    return holdsError(status) ? 0 : _kind;
  }

  tAttributeBlock* getAttribute(std::uint32_t selector, std::int32_t* status) const override {
    if (holdsError(status)) return nullptr;
    std::lock_guard hold(_lock);
    auto found = _attributes.find(selector);
    if (found == _attributes.end()) return nullptr;
    const tStoredBlock& stored = found->second;
    auto size = static_cast<std::uint32_t>(stored.bytes.size());
    tAttributeBlock* block = tAttributeBlock::allocate(stored.flags, size, status);
    if (block) std::memcpy(block->data(), stored.bytes.data(), size);
    return block;
  }

  void setAttribute(std::uint32_t selector, const tAttributeBlock* block, std::int32_t* status) override {
    if (holdsError(status)) return;
    if (!block) return merge(status, kErrorInvalidArgument);
    tStoredBlock stored{block->flags, {block->data(), block->data() + block->size}};
    std::lock_guard hold(_lock);
    _attributes[selector] = std::move(stored);
  }

 private:
  struct tStoredBlock {
    std::uint32_t flags = 0;
    std::vector<std::uint8_t> bytes;
  };

  const std::uint32_t _kind;
  std::mutex& _lock;  ///< the tree's
  std::map<std::uint32_t, tStoredBlock> _attributes;
};

class tDeviceTree final : public iDeviceTree {
 public:
  void getDevices(tDeviceList& list, std::uint32_t listKind, std::uint32_t, std::uint32_t,
                  std::int32_t* status) override {
    if (holdsError(status)) return;
    if (listKind != kDeviceListAll) return merge(status, kErrorUnsupported);
    std::lock_guard hold(_lock);
    auto** devices = static_cast<iDevice**>(
        pimmAllocateMemory(std::max<std::size_t>(_devices.size(), 1) * sizeof(iDevice*), status));
    if (!devices) return;
    for (std::size_t at = 0; at < _devices.size(); ++at) devices[at] = _devices[at].get();
    list.count = static_cast<std::uint32_t>(_devices.size());
    list.devices = devices;
  }

  iDevice* addDevice(std::uint32_t kind, std::int32_t* status) override {
    if (holdsError(status)) return nullptr;
    std::lock_guard hold(_lock);
    return _devices.emplace_back(std::make_unique<tDevice>(kind, _lock)).get();
  }

  void removeDevice(iDevice* device, std::int32_t* status) override {
    if (holdsError(status)) return;
    std::unique_ptr<tDevice> removed;
    {
      std::lock_guard hold(_lock);
      auto found =
          std::ranges::find_if(_devices, [device](const auto& each) { return each.get() == device; });
      if (found == _devices.end()) return merge(status, kErrorMissingObject);
      removed = std::move(*found);
      _devices.erase(found);
    }
    // Outside the tree's lock, so that an observer may hold up the removal while it still reads the tree.
    std::lock_guard tell(_observerLock);
    for (iDevObserverDeviceRemoved* observer : _observers) {
      std::int32_t ignored = 0;
      observer->deviceRemoved(removed.get(), &ignored);
    }
  }

  void registerDeviceRemovedObserver(iDevObserverDeviceRemoved* observer, std::int32_t* status) override {
    if (holdsError(status)) return;
    if (!observer) return merge(status, kErrorInvalidArgument);
    std::lock_guard hold(_observerLock);
    if (std::ranges::find(_observers, observer) == _observers.end()) _observers.push_back(observer);
  }

  void unregisterDeviceRemovedObserver(iDevObserverDeviceRemoved* observer, std::int32_t* status) override {
    if (holdsError(status)) return;
    std::lock_guard hold(_observerLock);
    auto found = std::ranges::find(_observers, observer);
    if (found == _observers.end()) return merge(status, kErrorMissingObject);
    _observers.erase(found);
  }

 private:
  std::mutex _lock;  ///< the device list and every device's attributes
  std::vector<std::unique_ptr<tDevice>> _devices;
  /// Held while observers are told, so that one that unregisters is no longer called once that returns;
  /// re-entrant, so that an observer may unregister itself.
  std::recursive_mutex _observerLock;
  std::vector<iDevObserverDeviceRemoved*> _observers;
};

}  // namespace

tAttributeBlock* tAttributeBlock::allocate(std::uint32_t flags, std::uint32_t size, std::int32_t* status) {
  void* memory = pimmAllocateMemory(sizeof(tAttributeBlock) + size, status);
  if (!memory) return nullptr;
  auto* block = new (memory) tAttributeBlock{flags, size};
  std::memset(block->data(), 0, size);
  return block;
}

iDeviceTree* iDeviceTree::getDeviceTree() {
  static tDeviceTree tree;
  return &tree;
}

}  // namespace nQWOSK100
