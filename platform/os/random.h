#pragma once

/// Random bytes from the system's source, the one that keys and tokens are drawn from.

#include <cstddef>

namespace nOS {

/// Fills `bytes` with `size` random bytes of the system's (of the processor's, on a system that has no
/// source to give).
void fillWithSystemRandom(void* bytes, std::size_t size);

}  // namespace nOS
