#pragma once

/// The MD5 message digest (RFC 1321), which names file stores across processes.

#include <array>
#include <cstdint>
#include <string_view>

namespace nQWMS100 {

std::array<std::uint8_t, 16> md5(std::string_view bytes);

}  // namespace nQWMS100
