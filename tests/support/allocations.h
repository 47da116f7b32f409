#pragma once

#include <cstddef>

// Defined when a sanitizer owns the allocator. GCC names the sanitizers by macros, clang by features.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QW_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QW_SANITIZED_ALLOCATOR 1
#endif
#endif

namespace nTest {

/// Watches what the calling thread takes from `operator new` while the object lives.
class tAllocationWatch {
 public:
  tAllocationWatch();
  ~tAllocationWatch();
  tAllocationWatch(const tAllocationWatch&) = delete;
  tAllocationWatch& operator=(const tAllocationWatch&) = delete;

  std::size_t count = 0;    ///< number of allocations
  std::size_t largest = 0;  ///< bytes of the largest one
};

}  // namespace nTest
