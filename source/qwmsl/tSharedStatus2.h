#pragma once

/// Carries a status between two environments through a fixed block of 1,000 bytes: one side serialises
/// its status into the block, the other reads it back. The two sides take turns; nothing is locked.

#include <array>
#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMSL100 {

using nQWSDX100::tStatus2;

class tSharedStatus2 {
 public:
  static constexpr std::uint32_t kBufferSize = 1000;

  enum tState : std::uint32_t { kNothingExchanged = 0, kWritten = 1, kRead = 2 };

  /// The argument is not used.
  explicit tSharedStatus2(tStatus2& status);

  /// Writes `source` into the block. A form too long for the block is written again without its
  /// description, with the warning 88800; the block is never left holding a cut form.
  void _serialize(const tStatus2& source, tStatus2& status);
  /// Reads the block into `status` of this object. A form that runs past the block gives 88800 and
  /// changes nothing here; nor does a read while `status` holds an error.
  void _deserialize(tStatus2& status);
  /// Forgets a status that was read; nothing when none was. The argument is not used.
  void closeEnvironment(tStatus2& status);

  std::array<std::uint8_t, kBufferSize> buffer{};
  std::uint32_t state = kNothingExchanged;
  tStatus2 status;
  std::uint32_t holdsReadStatus = 0;
};

}  // namespace nQWMSL100
