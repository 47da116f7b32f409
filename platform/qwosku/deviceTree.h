#pragma once

/// The platform's device tree: the devices known to the process, in the order they were added. Each device
/// has a kind (four characters) and attribute blocks by selector. Blocks are handed out and taken in as
/// {flags, size, bytes} in memory of the platform allocator (pimmAllocateMemory, pimmFreeMemory). Removing
/// a device tells every registered device-removed observer before the device goes. Thread-safe.
/// Every operation merges into a long status and does nothing when it holds an error.

#include <cstddef>
#include <cstdint>

namespace nQWOSK100 {

/// The head of an attribute block; `size` bytes of data follow it directly.
struct tAttributeBlock {
  std::uint32_t flags = 0;
  std::uint32_t size = 0;

  std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(this + 1); }
  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
  std::size_t totalSize() const { return sizeof(tAttributeBlock) + size; }

  /// A block of `size` data bytes from the platform allocator, with the flags and size filled in and the
  /// data zeroed; null with -50352 when there is no memory. The caller frees it with pimmFreeMemory.
  static tAttributeBlock* allocate(std::uint32_t flags, std::uint32_t size, std::int32_t* status);
};

static_assert(sizeof(tAttributeBlock) == 8);

class iDevice {
 public:
  /// The device's kind; the first argument is reserved and 0.
  virtual std::uint32_t getKind(std::uint32_t reserved, std::int32_t* status) const = 0;
  /// A copy of the block under `selector`, which the caller frees with pimmFreeMemory; null when the
  /// device has none.
  virtual tAttributeBlock* getAttribute(std::uint32_t selector, std::int32_t* status) const = 0;
  /// Keeps a copy of `block` under `selector`, replacing what was there; a null block is -50150.
  virtual void setAttribute(std::uint32_t selector, const tAttributeBlock* block, std::int32_t* status) = 0;

 protected:
  ~iDevice() = default;
};

/// Told that a device is about to go. The device is still whole during the call, and its removal waits
/// until every observer has returned.
class iDevObserverDeviceRemoved {
 public:
  virtual void deviceRemoved(iDevice* device, std::int32_t* status) = 0;

 protected:
  ~iDevObserverDeviceRemoved() = default;
};

/// A list of devices: `count` pointers in an array from the platform allocator, which the caller frees with
/// pimmFreeMemory. The devices are not counted: one may go once the tree's lock is no longer held.
struct tDeviceList {
  std::uint32_t count = 0;
  iDevice** devices = nullptr;
};

class iDeviceTree {
 public:
  /// The device tree of the process.
  static iDeviceTree* getDeviceTree();

  /// Fills `list` with the devices of the list kind, in the order they were added. Only kind 4, every
  /// device, is known; another is -50256. The two further arguments are reserved and 0.
  virtual void getDevices(tDeviceList& list, std::uint32_t listKind, std::uint32_t reserved1,
                          std::uint32_t reserved2, std::int32_t* status) = 0;

  /// Adds a device of `kind` without attributes at the end of the tree; null when that fails.
  virtual iDevice* addDevice(std::uint32_t kind, std::int32_t* status) = 0;
  /// Takes the device out of the tree, tells the observers and destroys it; -50004 for a device that is
  /// not in the tree. Observers' failures are not reported.
  virtual void removeDevice(iDevice* device, std::int32_t* status) = 0;

  /// An observer registered twice is told once; unregistering waits for a notification in progress.
  virtual void registerDeviceRemovedObserver(iDevObserverDeviceRemoved* observer, std::int32_t* status) = 0;
  /// -50004 for an observer that is not registered.
  virtual void unregisterDeviceRemovedObserver(iDevObserverDeviceRemoved* observer, std::int32_t* status) = 0;

 protected:
  ~iDeviceTree() = default;
};

}  // namespace nQWOSK100
