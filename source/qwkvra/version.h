#pragma once

/// The version codes of this library: the one it is, and the oldest whose callers it still serves.

#include <cstdint>

inline constexpr std::uint32_t kLibraryVersionCode = 0x1260C001;
inline constexpr std::uint32_t kOldestCompatibleVersionCode = 0x01204010;
