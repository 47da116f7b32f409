#pragma once

/// The status buffer that every call leaving the library brings back: a 32-bit flag (1 when a status
/// follows) and the serving side's whole status in its external form, most significant byte first.

#include <cstdint>
#include <span>

#include "qwobku/objectStreams.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSDX100 {

inline constexpr std::uint32_t kStatusBufferSize = 3072;
inline constexpr std::uint32_t kStatusBufferHeaderSize = 4;

/// Writes `status` after the flag and sets the flag to 1, when the status carries a description. A status
/// that does not fit whole leaves the flag 0, so that the code alone travels. Returns the flag. A buffer
/// that goes to a peer gets the status without this process's return addresses.
std::uint32_t writeStatusToBuffer(const tStatus2& status, std::span<std::uint8_t> buffer,
                                  nQWOBK100::tWrittenFor reader = nQWOBK100::tWrittenFor::kThisProcess);

/// Reads a flagged status back into `remote`; false when the buffer holds no flagged status, it could not
/// be read or its code is 0, leaving `remote` as it was.
bool readStatusFromBuffer(std::span<const std::uint8_t> buffer, tStatus2& remote);

}  // namespace nQWSDX100
