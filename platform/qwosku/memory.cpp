#include "qwosku/memory.h"

#include <cstdlib>
#include <cstring>

#include "qwkvra/status/general.h"
#include "qwosku/types.h"

void* nQWOSK100::pimmAllocateMemory(std::size_t size, std::int32_t* status) {
  if (status && *status < 0) return nullptr;
  void* memory = std::malloc(size ? size : 1);
  if (!memory && status) mergeCode(*status, kErrorOutOfMemory);
  return memory;
}

void nQWOSK100::pimmFreeMemory(void* memory) { std::free(memory); }

void nQWOSK100::pimmCopyMemory(const void* source, void* destination, std::size_t size) {
  if (size) std::memmove(destination, source, size);
}
