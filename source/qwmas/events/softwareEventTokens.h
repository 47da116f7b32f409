#pragma once

/// Where software events get their tokens: the measurement interface's process-wide token manager, which
/// its start-up plugs in, so that a token names one event in the whole process. Thread-safe as the
/// issuer is. Without an issuer, events cannot be created (-50004).

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {

using nQWSDX100::tStatus2;

class iSoftwareEventTokenIssuer {
 public:
  virtual ~iSoftwareEventTokenIssuer() = default;
  /// 0 on failure.
  virtual std::uint32_t addPointer(void* pointer, tStatus2& status) = 0;
  virtual void deleteToken(std::uint32_t token, tStatus2& status) = 0;
};

/// Not owned; null unplugs.
void plugSoftwareEventTokenIssuer(iSoftwareEventTokenIssuer* issuer);
iSoftwareEventTokenIssuer* getSoftwareEventTokenIssuer();

}  // namespace nQWMAS100
