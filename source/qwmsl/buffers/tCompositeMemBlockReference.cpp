/*
 * Page-locks one contiguous block as a row of smaller locked references, and undoes the row as a
 * whole. _pageLock cuts the block by the maximum size and appends a reference for each chunk;
 * _pageUnlock walks the same list, both for the undo after a failure and for the destructor. The
 * iterator functions at the end expose the block and that list.
 */
#include "qwmsl/buffers/tCompositeMemBlockReference.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/version.h"
#include "qwmarlet/raise.h"

namespace nQWMSL100 {
namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

// -50000 is the platform's code for a value above its allowed range.
constexpr tStatusCode kErrorPageLockSizeTooLarge = kErrorVersionRangeEmpty;

/// Runs a platform operation on the status's code and raises what it left.
template <class tOperation>
void onCode(tStatus2& status, tOperation&& operation) {
  // Works on a copy of the code, so an operation that leaves it unchanged raises nothing.
  std::int32_t code = status.code;
  operation(&code);
  if (code != status.code) raise(status, code);
}

}  // namespace

tCompositeMemBlockReference::tCompositeMemBlockReference(tStatus2&) {}

tCompositeMemBlockReference::~tCompositeMemBlockReference() {
  tStatus2 local;
  _pageUnlock(local);
}

// The new maximum takes effect at the next _pageLock; chunks already locked keep their size.
void tCompositeMemBlockReference::setMaximumPageLockSize(std::uint32_t size, tStatus2& status) {
  if (status.isFatal()) return;
  if (size > kDefaultMaximumPageLockSize) return raise(status, kErrorPageLockSizeTooLarge);
  _maximumPageLockSize = size == 0 ? kDefaultMaximumPageLockSize : size;
}

// With the default maximum, a block of 150 MiB is locked as chunks of 63, 63 and 24 MiB.
void tCompositeMemBlockReference::_pageLock(tStatus2& status) {
  if (status.isFatal()) return;
  auto total = static_cast<std::uint32_t>(_block.getBlockSize());
  // Rounds down to a whole number of granules: a maximum of 1000 with granularity 300 would give
  // 900, and granularity 1 changes nothing.
  std::uint32_t chunk = _maximumPageLockSize - _maximumPageLockSize % _granularity;
  // A maximum below the granularity would make no progress: lock one granule at a time instead.
  if (chunk == 0) chunk = _granularity;
  std::uint64_t offset = 0;
  auto* start = static_cast<char*>(_block.getPagedPointer());
  while (total != 0 && !status.isFatal()) {
    try {
      // The reference joins the list before it is assigned or locked, so the undo below also finds
      // one that failed halfway.
      _pageLockedBlocks.push_back(std::make_unique<nQWOSK100::tMemBlockReferenceTemplate<char>>());
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
      break;
    }
    std::uint32_t size = total < chunk ? total : chunk;
    auto& reference = *_pageLockedBlocks.back();
    onCode(status, [&](std::int32_t* code) {
      reference.assignExternalPointerNonShared(size, start + offset, _addressOrigin, code, 0, nullptr);
      reference.lockBlock(code);
    });
    offset += size;
    total -= size;
  }
  if (status.isFatal()) {
    // The undo needs a status of its own: _pageUnlock empties the list only when its status holds
    // no error, and this one already does.
    tStatus2 undo;
    _pageUnlock(undo);
    merge(status, undo);
  }
}

void tCompositeMemBlockReference::_pageUnlock(tStatus2& status) {
  for (auto& reference : _pageLockedBlocks) {
    // Each chunk starts without an error, so an earlier failure does not carry over into releasing
    // the rest; a warning is passed on.
    std::int32_t code = status.code < 0 ? 0 : status.code;
    // Unlocking comes before giving up the pointer. Both checks skip steps that a partly set up
    // chunk never reached.
    if (reference->isLocked()) reference->unlockBlock(&code);
    if (reference->getPagedPointer()) reference->unassignExternalPointer(&code);
    if (code < 0) raise(status, code);
  }
  // After an error the list is kept, so a later call, at the latest the destructor's, can go over
  // it again.
  if (!status.isFatal()) _pageLockedBlocks.clear();
}

namespace nCompositeMemBlockReferenceIteratorInternal {

void* getPointer(const tCompositeMemBlockReference& reference, tStatus2&) {
  return reference.getBlock().getPagedPointer();
}

std::uint32_t getBlockSize(const tCompositeMemBlockReference& reference, tStatus2&) {
  return static_cast<std::uint32_t>(reference.getBlock().getBlockSize());
}

std::uint32_t needToUseIterators(const tCompositeMemBlockReference&, tStatus2&) { return 0; }

// This is the live list, not a copy: _pageLock and _pageUnlock change it, which invalidates
// iterators held into it.
const tCompositeMemBlockReference::tChunks& getPageLockedMemBlockVtrRef(
    const tCompositeMemBlockReference& reference) {
  return reference.getPageLockedBlocks();
}

}  // namespace nCompositeMemBlockReferenceIteratorInternal

}  // namespace nQWMSL100
