#pragma once

/// The builder of a status description before a raise. Items added through the helpers record their
/// failures in the builder's own status, never in the caller's, so a raise never fails for want of an
/// item: the error goes out with the items that could be added. A copy that a status keeps is a plain
/// tStatus2Description with the same items.

#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

class tGenericStatusDescription : public nQWSDX100::tStatus2Description {
 public:
  tGenericStatusDescription() = default;
  tGenericStatusDescription(const tGenericStatusDescription&) = default;
  ~tGenericStatusDescription() override = default;

  /// Where failures of added items go.
  nQWSDX100::tStatus2& buildStatus() { return _buildStatus; }
  const nQWSDX100::tStatus2& buildStatus() const { return _buildStatus; }

 private:
  nQWSDX100::tStatus2 _buildStatus;
};

}  // namespace nQWKVRF100::nQWMARLET_1_0
