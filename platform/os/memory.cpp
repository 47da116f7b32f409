/*
 * Maps, empties, grows and unmaps private anonymous memory through mmap and its relatives. No
 * record of a block is kept, so the caller must remember its size and pass it back to resize or
 * free it.
 */
#include "os/memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace nOS {

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

void* allocatePages(std::size_t bytes) {
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null, so it is turned into null for callers.
  return pages == MAP_FAILED ? nullptr : pages;
}

void discardPages(void* pages, std::size_t bytes) {
  if (pages && bytes > 0) ::madvise(pages, bytes, MADV_DONTNEED);
}

void* resizePages(void* pages, std::size_t bytes, std::size_t newBytes) {
  if (!pages) return allocatePages(newBytes);
  void* moved = ::mremap(pages, bytes, newBytes, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : moved;
}

void freePages(void* pages, std::size_t bytes) {
  if (pages) ::munmap(pages, bytes);
}

}  // namespace nOS
