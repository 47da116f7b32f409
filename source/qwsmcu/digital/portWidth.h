#pragma once

/// The widths of the digital port formats, shared by the digital leaves and the port-splitting stages.

#include <bit>
#include <cstdint>

#include "qwkvra/scalers.h"

namespace nQWKVRF100::nQWSMCU100 {

/// Whether a digital stage reads the lines of its channel or writes them.
enum class tDigitalDirection { kRead, kWrite };

/// The bytes of one value of a port format (3, 12, 4); 0 for any other format.
inline std::uint32_t portFormatBytes(nQWMSRL100::tScaledDataFormat format) {
  switch (format) {
    case nQWMSRL100::kFormatPortU8:
      return 1;
    case nQWMSRL100::kFormatPortU16:
      return 2;
    case nQWMSRL100::kFormatPortU32:
      return 4;
    default:
      return 0;
  }
}

/// The bits that a port of `bytes` bytes needs, as a port-width error reports it: 8 times the smallest
/// power of two not below the byte count (2 bytes give 16, 3 or 4 give 32).
inline std::uint32_t portBitsForErrors(std::uint32_t bytes) { return 8 * std::bit_ceil(bytes); }

}  // namespace nQWKVRF100::nQWSMCU100
