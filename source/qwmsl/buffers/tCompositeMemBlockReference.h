#pragma once

/// One large memory block that is page-locked in chunks no larger than a settable maximum, each chunk
/// held by a platform memory-block reference of its own. Used by one thread at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "qwosku/memBlock.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSL100 {

using nQWSDX100::tStatus2;

/// The largest chunk locked at once by default: 63 MiB.
inline constexpr std::uint32_t kDefaultMaximumPageLockSize = 0x3F00000;

class tCompositeMemBlockReference {
 public:
  /// The status is not used.
  explicit tCompositeMemBlockReference(tStatus2& status);
  ~tCompositeMemBlockReference();

  /// -50000 above the default (the setting stays); 0 restores the default.
  void setMaximumPageLockSize(std::uint32_t size, tStatus2& status);
  std::uint32_t getMaximumPageLockSize() const { return _maximumPageLockSize; }

  /// Locks the whole block chunk by chunk; on failure undoes what it locked, keeping the first error.
  void _pageLock(tStatus2& status);
  /// Unlocks and unassigns every chunk whatever the status; empties the list when the status is clear.
  void _pageUnlock(tStatus2& status);

  /// The whole block.
  nQWOSK100::tMemBlockReferenceBase& getBlock() { return _block; }
  const nQWOSK100::tMemBlockReferenceBase& getBlock() const { return _block; }
  void setAddressOrigin(nQWOSK100::tMemAddressOrigin origin) { _addressOrigin = origin; }

  using tChunks = std::vector<std::unique_ptr<nQWOSK100::tMemBlockReferenceTemplate<char>>>;
  const tChunks& getPageLockedBlocks() const { return _pageLockedBlocks; }

 private:
  std::uint32_t _maximumPageLockSize = kDefaultMaximumPageLockSize;
  std::uint32_t _granularity = 1;
  nQWOSK100::tMemBlockReferenceBase _block;
  nQWOSK100::tMemAddressOrigin _addressOrigin = 0;
  tChunks _pageLockedBlocks;
};

/// What the framework's iterators ask of a composite block.
namespace nCompositeMemBlockReferenceIteratorInternal {
void* getPointer(const tCompositeMemBlockReference& reference, tStatus2& status);
std::uint32_t getBlockSize(const tCompositeMemBlockReference& reference, tStatus2& status);
/// Always 0: the block is contiguous.
std::uint32_t needToUseIterators(const tCompositeMemBlockReference& reference, tStatus2& status);
const tCompositeMemBlockReference::tChunks& getPageLockedMemBlockVtrRef(
    const tCompositeMemBlockReference& reference);
}  // namespace nCompositeMemBlockReferenceIteratorInternal

}  // namespace nQWMSL100
