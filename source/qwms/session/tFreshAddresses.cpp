#include "qwms/session/tFreshAddresses.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "os/memory.h"

// The leak checker does not look into pages taken from the system directly; the objects cut from them
// hold the only references to much of what they own.
#if defined(__SANITIZE_ADDRESS__)
#define QW_FRESH_ADDRESSES_LEAK_ROOTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QW_FRESH_ADDRESSES_LEAK_ROOTS 1
#endif
#endif
#ifdef QW_FRESH_ADDRESSES_LEAK_ROOTS
#include <sanitizer/lsan_interface.h>
#endif

namespace nQWMS100::nFreshAddresses {

namespace {

/// Address space taken at a time: room for a few hundred thousand objects.
constexpr std::size_t kRegionBytes = std::size_t{64} << 20;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t rounded(std::size_t bytes) {
  return (std::max<std::size_t>(bytes, 1) + kAlignment - 1) / kAlignment * kAlignment;
}

/// A range of pages that objects are cut from in address order, never twice from one place. A page goes
/// back to the system once the cursor has passed it and the last object on it has ended.
struct tRegion {
  std::uintptr_t base = 0;
  std::uintptr_t cursor = 0;
  std::uintptr_t end = 0;
  std::size_t objects = 0;
  std::vector<std::uint32_t> objectsOnPage;
};

class tHeap {
 public:
  void* allocate(std::size_t bytes) {
    const std::size_t size = rounded(bytes);
    if (size > kRegionBytes) throw std::bad_alloc();
    std::lock_guard hold(_lock);
    if (!_current || _current->end - _current->cursor < size) _openRegion();
    tRegion& region = *_current;
    const std::uintptr_t object = region.cursor;
    region.cursor += size;
    ++region.objects;
    for (std::size_t page = _page(region, object); page <= _page(region, object + size - 1); ++page)
      ++region.objectsOnPage[page];
    return reinterpret_cast<void*>(object);
  }

  void release(void* pointer, std::size_t bytes) noexcept {
    if (!pointer) return;
    const auto object = reinterpret_cast<std::uintptr_t>(pointer);
    const std::size_t size = rounded(bytes);
    std::lock_guard hold(_lock);
    auto found = _regions.upper_bound(object);
    if (found == _regions.begin()) return;
    tRegion& region = std::prev(found)->second;
    if (object >= region.end) return;
    for (std::size_t page = _page(region, object); page <= _page(region, object + size - 1); ++page)
      if (--region.objectsOnPage[page] == 0) _discardIfPassed(region, page);
    --region.objects;
    if (&region != _current && region.objects == 0) _regions.erase(std::prev(found));
  }

 private:
  static std::size_t _page(const tRegion& region, std::uintptr_t address) {
    return (address - region.base) / nOS::pageSize();
  }

  static void _discardIfPassed(const tRegion& region, std::size_t page) {
    const std::uintptr_t start = region.base + page * nOS::pageSize();
    if (start + nOS::pageSize() <= region.cursor)
      nOS::discardPages(reinterpret_cast<void*>(start), nOS::pageSize());
  }

  /// The current region is closed: its cursor moves to its end, and the pages left empty go back. Its
  /// address range stays taken for good; the region's record goes once its last object ended.
  void _openRegion() {
    void* pages = nOS::allocatePages(kRegionBytes);
    if (!pages) throw std::bad_alloc();
    tRegion fresh;
    fresh.base = fresh.cursor = reinterpret_cast<std::uintptr_t>(pages);
    fresh.end = fresh.base + kRegionBytes;
    fresh.objectsOnPage.assign(kRegionBytes / nOS::pageSize(), 0);
    auto [inserted, _] = _regions.emplace(fresh.base, std::move(fresh));
#ifdef QW_FRESH_ADDRESSES_LEAK_ROOTS
    __lsan_register_root_region(pages, kRegionBytes);
#endif
    if (tRegion* closed = _current) {
      const std::size_t page = closed->cursor < closed->end ? _page(*closed, closed->cursor) : 0;
      const bool cursorPageEmpty = closed->cursor < closed->end && closed->objectsOnPage[page] == 0;
      closed->cursor = closed->end;
      if (cursorPageEmpty) _discardIfPassed(*closed, page);
      if (closed->objects == 0) _regions.erase(closed->base);
    }
    _current = &inserted->second;
  }

  std::mutex _lock;
  std::map<std::uintptr_t, tRegion> _regions;
  tRegion* _current = nullptr;
};

tHeap& heap() {
  static tHeap* const instance = new tHeap;
  return *instance;
}

}  // namespace

void* allocate(std::size_t bytes) { return heap().allocate(bytes); }

void release(void* object, std::size_t bytes) noexcept { heap().release(object, bytes); }

}  // namespace nQWMS100::nFreshAddresses
