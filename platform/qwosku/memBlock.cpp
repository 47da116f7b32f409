#include "qwosku/memBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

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
  // Zeroed by calloc, which takes large blocks from fresh pages that it need not clear, so that a
  // large block costs nothing until it is used; aligned within a slightly larger allocation.
  if (rounded > SIZE_MAX - alignment) return merge(status, kErrorOutOfMemory);
  void* base = std::calloc(rounded + alignment, 1);
  if (!base) return merge(status, kErrorOutOfMemory);
  const auto address = reinterpret_cast<std::uintptr_t>(base);
  _base = base;
  _pointer = reinterpret_cast<void*>((address + alignment - 1) / alignment * alignment);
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
  if (_owned) std::free(_base);
  _base = nullptr;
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
