#include "qwosku/memBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "os/memory.h"
#include "qwkvra/status/general.h"
#include "qwosku/types.h"

namespace nQWOSK100 {
namespace {

struct tHeldBlock {
  void* pointer;
  std::size_t size;
};

/// The blocks held now, by identity.
struct tIdentityTable {
  std::mutex lock;
  std::unordered_map<std::uint32_t, tHeldBlock> blocks;
  std::uint32_t last = kNoMemBlockIdentity;
};

tIdentityTable& identities() {
  static tIdentityTable table;
  return table;
}

bool failed(const std::int32_t* status) { return status && *status < 0; }
void merge(std::int32_t* status, std::int32_t code) {
  if (status) mergeCode(*status, code);
}

}  // namespace

tMemBlockReferenceBase::~tMemBlockReferenceBase() { release(); }

void tMemBlockReferenceBase::_enter() {
  tIdentityTable& table = identities();
  std::lock_guard guard(table.lock);
  // Identities are handed out in turn, skipping 0 and any still held after a wrap.
  do {
    ++table.last;
  } while (table.last == kNoMemBlockIdentity || table.blocks.contains(table.last));
  _identity = table.last;
  table.blocks[_identity] = {_pointer, _size};
}

void tMemBlockReferenceBase::allocate(std::size_t size, std::size_t alignment, std::int32_t* status) {
  if (failed(status)) return;
  if (alignment == 0) alignment = alignof(std::max_align_t);
  if (_pointer || (alignment & (alignment - 1)) != 0) return merge(status, kErrorInvalidArgument);
  std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (rounded == 0) rounded = alignment;
  if (rounded > SIZE_MAX - alignment) return merge(status, kErrorOutOfMemory);
  // A large block comes as fresh pages, which read as zero and cost nothing until they are used; calloc
  // would clear it whenever it reuses freed heap memory, as it does after a block of that size was freed.
  if (rounded >= kPagedBlockBytes && alignment <= nOS::pageSize()) {
    _mappedBytes = (rounded + nOS::pageSize() - 1) / nOS::pageSize() * nOS::pageSize();
    _base = nOS::allocatePages(_mappedBytes);
    if (!_base) {
      _mappedBytes = 0;
      return merge(status, kErrorOutOfMemory);
    }
    _pointer = _base;
  } else {
    // Zeroed, and aligned within a slightly larger allocation.
    _base = std::calloc(rounded + alignment, 1);
    if (!_base) return merge(status, kErrorOutOfMemory);
    const auto address = reinterpret_cast<std::uintptr_t>(_base);
    _pointer = reinterpret_cast<void*>((address + alignment - 1) / alignment * alignment);
  }
  _size = size;
  _owned = true;
  try {
    _enter();
  } catch (const std::bad_alloc&) {
    release();
    merge(status, kErrorOutOfMemory);
  }
}

void tMemBlockReferenceBase::assignExternalPointerNonShared(std::size_t size, void* pointer,
                                                            tMemAddressOrigin origin, std::int32_t* status,
                                                            std::uint32_t, void*) {
  if (failed(status)) return;
  if (!pointer || _pointer) return merge(status, kErrorInvalidArgument);
  _pointer = pointer;
  _size = size;
  _origin = origin;
  _owned = false;
  try {
    _enter();
  } catch (const std::bad_alloc&) {
    release();
    merge(status, kErrorOutOfMemory);
  }
}

void tMemBlockReferenceBase::unassignExternalPointer(std::int32_t* status) {
  if (failed(status)) return;
  if (_owned) return merge(status, kErrorInvalidArgument);
  release();
}

void tMemBlockReferenceBase::release() {
  if (_identity != kNoMemBlockIdentity) {
    tIdentityTable& table = identities();
    std::lock_guard guard(table.lock);
    table.blocks.erase(_identity);
  }
  if (_owned && _mappedBytes)
    nOS::freePages(_base, _mappedBytes);
  else if (_owned)
    std::free(_base);
  _base = nullptr;
  _mappedBytes = 0;
  _pointer = nullptr;
  _size = 0;
  _identity = kNoMemBlockIdentity;
  _owned = _locked = false;
  _origin = 0;
}

void tMemBlockReferenceBase::lockBlock(std::int32_t* status) {
  if (failed(status)) return;
  if (!_pointer || _locked) return merge(status, kErrorInvalidArgument);
  _locked = true;
}

void tMemBlockReferenceBase::unlockBlock(std::int32_t* status) {
  if (failed(status)) return;
  if (!_locked) return merge(status, kErrorInvalidArgument);
  _locked = false;
}

bool tMemBlockReferenceBase::findByIdentity(std::uint32_t identity, void*& pointer, std::size_t& size) {
  tIdentityTable& table = identities();
  std::lock_guard guard(table.lock);
  auto found = table.blocks.find(identity);
  if (found == table.blocks.end()) return false;
  pointer = found->second.pointer;
  size = found->second.size;
  return true;
}

}  // namespace nQWOSK100
