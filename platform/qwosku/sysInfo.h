#pragma once

/// Facts of the platform that the library asks for at run time.

#include <cstdint>

#include "qwosku/types.h"

namespace nQWOSK100 {

class tOSKSysInfo {
 public:
  /// The absolute time now.
  static tSSTimeAbsolute getTime() { return tSSTimeAbsolute::now(); }
  static constexpr std::uint32_t getPlatformPointerSizeInBytes() { return sizeof(void*); }
};

}  // namespace nQWOSK100
