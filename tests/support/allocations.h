#pragma once

#include <cstddef>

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
