#include "support/allocations.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

thread_local nTest::tAllocationWatch* watch = nullptr;

void note(std::size_t size) {
  if (!watch) return;
  ++watch->count;
  watch->largest = std::max(watch->largest, size);
}

}  // namespace

nTest::tAllocationWatch::tAllocationWatch() { watch = this; }
nTest::tAllocationWatch::~tAllocationWatch() { watch = nullptr; }

#ifdef QW_SANITIZED_ALLOCATOR

// The sanitizers own the allocator, and offer a hook into it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
[[maybe_unused]] static const int hooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t size) { note(size); }, [](const volatile void*) {});

#else

void* operator new(std::size_t size) {
  note(size);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

#endif
