#pragma once

/// The number texts of reports. Each replaces `out` with the text and leaves it as it is while the status
/// holds an error; digits never depend on the locale.

#include <cstdint>
#include <string>

#include "qwkvra/rows.h"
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

/// The side of a limit on which the values that it allows lie.
enum class tLimitSide {
  kNone,   ///< no limit: the nearest text
  kUpper,  ///< a maximum: the values at or below it
  kLower,  ///< a minimum: the values at or above it
};
/// The side of the limit that a report item of the usage gives: maxima and upper limits, minima and lower
/// limits; kNone for every other usage.
tLimitSide limitSideOfUsage(tUsage usage);
/// The engineering text of formatDouble for a limit. Where the nearest text would lie outside the values
/// that the limit allows, the last digit shown goes one step towards them, so that a value typed back
/// from the report is one that the limit accepts.
void formatDoubleLimit(double value, std::uint32_t digits, tLimitSide side, std::u16string& out,
                       tStatus2& status);

}  // namespace nQWMERC100
