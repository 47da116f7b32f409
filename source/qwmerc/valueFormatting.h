#pragma once

/// The number texts of reports. Each replaces `out` with the text and leaves it as it is while the status
/// holds an error; digits never depend on the locale.

#include <cstdint>
#include <string>

#include "qwsdxu/tStatus2.h"

namespace nQWMERC100 {

using nQWSDX100::tStatus2;

/// "-" and the magnitude for a negative value, so the most negative value prints in full.
void formatLong(std::int32_t value, std::u16string& out, tStatus2& status);
void formatUnsignedLong(std::uint32_t value, std::u16string& out, tStatus2& status);
void formatUnsignedInt64(std::uint64_t value, std::u16string& out, tStatus2& status);
void formatInt64(std::int64_t value, std::u16string& out, tStatus2& status);
/// The engineering text of the utility library's formatDouble.
void formatDouble(double value, std::uint32_t digits, std::u16string& out, tStatus2& status);

}  // namespace nQWMERC100
