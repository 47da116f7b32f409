#pragma once

/// The status buffer that every call leaving the library brings back (qwsdxu/statusBuffer.h), and its
/// merge into a caller's status.

#include <cstdint>
#include <span>

#include "qwsdxu/statusBuffer.h"

namespace nQWZYSL100 {

using nQWSDX100::kStatusBufferHeaderSize;
using nQWSDX100::kStatusBufferSize;
using nQWSDX100::readStatusFromBuffer;
using nQWSDX100::tStatus2;
using nQWSDX100::writeStatusToBuffer;

/// Reads a flagged status back and merges it into `status`; false when the buffer holds no flagged status
/// or it could not be read, leaving `status` as it was.
bool mergeStatusFromBuffer(std::span<const std::uint8_t> buffer, tStatus2& status);

}  // namespace nQWZYSL100
