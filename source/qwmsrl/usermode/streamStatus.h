#pragma once

/// Helpers of the buffered streams for the statuses that the accessor hands back.

#include <cmath>
#include <cstdint>
#include <limits>

#include "qwmarlet/raise.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwosku/timeValue.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSRL100::nStreamStatus {

using nQWSDX100::tStatus2;

/// The peer's status that a 223800 or -223800 carries; clear when there is none.
inline tStatus2 carried(const tStatus2& status) {
  if (const auto* description = status.getDescription()) {
    if (const auto* embedded =
            nQWOBK100::classCast<const nQWMSL100::tEmbeddedStatusStatusDescription>(description)) {
      tStatus2 unused;
      return embedded->getStatus(unused);
    }
  }
  return {};
}

/// A transfer's time-out in seconds, as the read and write time-out settings tell it: -1 for none.
inline double timeoutSeconds(std::uint32_t milliseconds) {
  return milliseconds == ~0u ? -1.0 : milliseconds / 1000.0;
}

/// 1 ÷ rate in 64.64 fixed-point seconds: 0 for a rate of 0 (or one that is not a number), the largest
/// period for a rate that is too small to invert.
inline tSSTimeValue periodOf(double rate) {
  if (!(rate > 0.0)) return {};
  double period = 1.0 / rate;
  if (period >= 9.2e18) return {~0ull, std::numeric_limits<std::int64_t>::max()};
  double whole = std::floor(period);
  double fraction = std::ldexp(period - whole, 64);
  tSSTimeValue value;
  value.seconds = static_cast<std::int64_t>(whole);
  value.fraction = fraction >= 18446744073709551615.0 ? ~0ull : static_cast<std::uint64_t>(fraction);
  return value;
}

/// `value` × `count` in full 128-bit fixed-point arithmetic.
inline tSSTimeValue times(const tSSTimeValue& value, std::int64_t count) {
  __int128 wide = (static_cast<__int128>(value.seconds) << 64) | static_cast<__int128>(value.fraction);
  unsigned __int128 product = static_cast<unsigned __int128>(wide) * static_cast<unsigned __int128>(count);
  return {static_cast<std::uint64_t>(product),
          static_cast<std::int64_t>(static_cast<std::uint64_t>(product >> 64))};
}

}  // namespace nQWMSRL100::nStreamStatus
