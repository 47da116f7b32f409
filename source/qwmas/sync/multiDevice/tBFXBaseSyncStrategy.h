#pragma once

/// The multifunction-device strategies' common checks, and a strategy that refuses to synchronise. The
/// checks: the channels agree on setting 6177, no device uses a handshaking setting of its own, and the
/// timebase-rank choice over the root devices. Strategies are created by name and owned by the task's
/// strategy broker; used by the task's one caller thread.

#include "qwmas/sync/multiDevice/tBaseSyncStrategy.h"

namespace nQWMAS100 {

class tBFXBaseSyncStrategy : public virtual tBaseSyncStrategy {
  QW_CLASS(tBFXBaseSyncStrategy, tBaseSyncStrategy)
 protected:
  /// -201019 when a device holds handshaking setting 4966 other than 10230 that the driver did not set.
  void checkAttribute4966(const tTimingExpertVector& experts, tStatus2& status) const;
  /// The first device whose timebase rank is strictly greater than `greatest` raises it and gives its
  /// index; neither changes when no device exceeds it. -50004 for a device without a rank.
  void findGreatestAttribute10592(const tTimingExpertVector& experts, std::int32_t& greatest,
                                  std::uint32_t& index, tStatus2& status) const;
  /// -201117 naming setting 6177 when the channels that have it disagree.
  void checkChannelAttribute6177(tStatus2& status) const;
};

/// Devices that list this strategy can be in one task but not be synchronised: it applies to every task
/// with several root devices, and its verification fails with -200713.
class tOstrel2SyncStrategy final : public virtual tBaseSyncStrategy {
  QW_CLASS(tOstrel2SyncStrategy, tBaseSyncStrategy)
 public:
  bool isApplicable(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;
};

}  // namespace nQWMAS100
