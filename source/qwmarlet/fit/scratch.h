#pragma once

/// A block of malloc scratch that is released when it goes out of scope.

#include <cstddef>
#include <cstdint>

#include "qwmarlet/fit/kernels.h"

namespace nQWKVRF100 {

template <class T>
class tScratch {
 public:
  tScratch() = default;
  tScratch(const tScratch&) = delete;
  tScratch& operator=(const tScratch&) = delete;
  ~tScratch() { freeArray(_block); }

  /// Takes `count` elements; returns 0 or -20001.
  std::int32_t allocate(std::size_t count) { return allocateArray(&_block, count * sizeof(T)); }
  std::int32_t reallocate(std::size_t count) { return reallocateArray(&_block, count * sizeof(T)); }
  T* get() const { return _block; }

 private:
  T* _block = nullptr;
};

}  // namespace nQWKVRF100
