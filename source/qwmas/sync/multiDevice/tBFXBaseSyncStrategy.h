#pragma once

/// The multifunction-device strategies' common part, and a strategy that refuses to synchronise. The
/// common part: the checks that the channels agree on setting 6177 and that no device uses a handshaking
/// setting of its own, the timebase-rank choice over the root devices, and the verification that all of
/// them run around the choice and routing of their one shared clock. Strategies are created by name and
/// owned by the task's strategy broker; used by the task's one caller thread.

#include <span>

#include "qwmas/sync/multiDevice/tBaseSyncStrategy.h"

namespace nQWMAS100 {

class tBFXBaseSyncStrategy : public virtual tBaseSyncStrategy {
  QW_CLASS(tBFXBaseSyncStrategy, tBaseSyncStrategy)
 protected:
  /// The checks of every multifunction strategy: the channels agree on setting 6177 (and, when the
  /// strategy wants it, the PXI devices have their chassis) before the clock is chosen; the clock's device
  /// has the greatest timebase rank when no task device owns its source; no device handshakes on its own.
  void checkBeforeClockChoice(const tClockSharing& steps, const tGUIDVector& guids,
                              const tTimingExpertVector& experts, tStatus2& status) override;
  void checkClockDevice(const tClockSharing& steps, const tSharedTrigger& clock,
                        const tTimingExpertVector& experts, tStatus2& status) override;
  void checkAfterTriggers(const tTimingExpertVector& experts, tStatus2& status) override;
  /// Restarts the kept timebase rank when the root devices changed.
  void beginClockChoice(const tGUIDVector& guids, tStatus2& status) override;

  /// The sample clock's device when its source is no task device's terminal: the device of the greatest
  /// timebase rank. The rank kept from earlier verifications starts again when the root devices change.
  void chooseClockByRank(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                         const tTimingExpertVector& experts, const tCaseInsensitiveWString& clockSource,
                         tSharedTrigger& clock, tStatus2& status);
  /// Points a follower's clock source at `terminal` and its rate at `rate`, as the driver's values. A
  /// source that the user set stays, and then its rate too, unless it is one of `overridden`; with no
  /// `overridden`, a user's source stays only when it is the terminal, and the rate is written all the
  /// same. A rate that the user set stays when `keepUserRate`. -50004 for a device without either.
  void writeClockSource(nQWMEL200::iTimingExpert& expert, tAttributeID sourceID, tAttributeID rateID,
                        const tCaseInsensitiveWString& terminal, double rate,
                        std::span<const std::u16string_view> overridden, bool keepUserRate, tStatus2& status);
  /// Whether the device lists the strategy of that class name.
  bool supportsStrategy(nQWMEL200::iDeviceExpertAccessor& device, const char* className,
                        tStatus2& status) const;

  /// -201019 when a device holds handshaking setting 4966 other than 10230 that the driver did not set.
  void checkAttribute4966(const tTimingExpertVector& experts, tStatus2& status) const;
  /// The first device whose timebase rank is strictly greater than `greatest` raises it and gives its
  /// index; neither changes when no device exceeds it. -50004 for a device without a rank.
  void findGreatestAttribute10592(const tTimingExpertVector& experts, std::int32_t& greatest,
                                  std::uint32_t& index, tStatus2& status) const;
  /// -201117 naming setting 6177 when the channels that have it disagree.
  void checkChannelAttribute6177(tStatus2& status) const;

  std::int32_t _timebaseMaxRank = 0;
  std::uint32_t _timebaseMaxRankIndex = 0;
  tGUIDVector _rankedDevices;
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
