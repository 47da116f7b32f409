#pragma once

/// References to memory blocks: memory of their own (aligned, cleared) or memory held elsewhere, reached
/// through a pointer. Every reference that holds a block has a 32-bit identity, unique in the process,
/// under which the block's address and size can be found again: a position block that two sides share
/// names its buffer by identity alone. Every operation that takes a status merges into a long status and
/// does nothing when it holds an error.

#include <cstddef>
#include <cstdint>

namespace nQWOSK100 {

/// Where an external address comes from; passed through, this platform has one address space.
using tMemAddressOrigin = std::uint32_t;

/// An identity that no block has.
inline constexpr std::uint32_t kNoMemBlockIdentity = 0;

/// Not copyable; one reference per block. The identity table is thread-safe; a reference itself is used
/// by one thread at a time.
class tMemBlockReferenceBase {
 public:
  tMemBlockReferenceBase() = default;
  ~tMemBlockReferenceBase();
  tMemBlockReferenceBase(const tMemBlockReferenceBase&) = delete;
  tMemBlockReferenceBase& operator=(const tMemBlockReferenceBase&) = delete;

  /// A cleared block of `size` bytes aligned to `alignment` (a power of two; 0 takes the platform's
  /// default). -50150 for a bad alignment or when the reference holds a block already; -50352 when there
  /// is no memory.
  void allocate(std::size_t size, std::size_t alignment, std::int32_t* status);
  /// Refers to `size` bytes at `pointer`, which this reference does not own. -50150 for a null pointer
  /// or when the reference holds a block already. `accessFlags` and `reserved` are not used here.
  void assignExternalPointerNonShared(std::size_t size, void* pointer, tMemAddressOrigin origin,
                                      std::int32_t* status, std::uint32_t accessFlags = 0,
                                      void* reserved = nullptr);
  /// Forgets an external block; -50150 when the reference holds its own memory.
  void unassignExternalPointer(std::int32_t* status);
  /// Frees or forgets whatever the reference holds; always succeeds.
  void release();

  /// Pins the block for a device. This platform never moves pages, so locking marks the block only;
  /// -50150 without a block or when it is locked already.
  void lockBlock(std::int32_t* status);
  /// -50150 when the block is not locked.
  void unlockBlock(std::int32_t* status);
  bool isLocked() const { return _locked; }

  /// Null without a block.
  void* getPagedPointer() const { return _pointer; }
  std::size_t getBlockSize() const { return _size; }
  bool ownsMemory() const { return _owned; }
  tMemAddressOrigin getAddressOrigin() const { return _origin; }
  /// kNoMemBlockIdentity without a block.
  std::uint32_t getIdentity() const { return _identity; }

  /// The block held under `identity` now; false (and nothing set) when no reference holds it.
  static bool findByIdentity(std::uint32_t identity, void*& pointer, std::size_t& size);

 private:
  void _enter();

  void* _pointer = nullptr;
  /// Owned blocks of at least this size are whole pages of their own.
  static constexpr std::size_t kPagedBlockBytes = std::size_t(1) << 20;

  void* _base = nullptr;         ///< the allocation that holds an owned block
  std::size_t _mappedBytes = 0;  ///< the pages of an owned block that has pages of its own, else 0
  std::size_t _size = 0;
  std::uint32_t _identity = kNoMemBlockIdentity;
  tMemAddressOrigin _origin = 0;
  bool _owned = false;
  bool _locked = false;
};

/// A reference whose block holds elements of `T`.
template <class T>
class tMemBlockReferenceTemplate : public tMemBlockReferenceBase {
 public:
  T* getPointer() const { return static_cast<T*>(getPagedPointer()); }
  std::size_t getElementCount() const { return getBlockSize() / sizeof(T); }
};

}  // namespace nQWOSK100
