#pragma once

/// The platform allocator. Operations that take a status do nothing when it holds an error.

#include <cstddef>
#include <cstdint>

namespace nQWOSK100 {

/// Memory for `size` bytes, aligned for any type, or null with -50352 in `status`.
void* pimmAllocateMemory(std::size_t size, std::int32_t* status);
void pimmFreeMemory(void* memory);
/// Copies `size` bytes from `source` to `destination`; the two may overlap.
void pimmCopyMemory(const void* source, void* destination, std::size_t size);

}  // namespace nQWOSK100
