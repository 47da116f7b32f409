#pragma once

/// The strategies of dynamic-signal devices, which share a clock and a sync pulse: one device drives both,
/// the others follow through its terminals. After the clock is shared, the channels agree on their
/// settings, and when the devices have verified, every device takes one common delay, the largest that a
/// device needs. Created by name and owned by the task's strategy broker; used by the task's one caller
/// thread.

#include "qwmas/sync/multiDevice/tBaseSyncStrategy.h"

namespace nQWMAS100 {

class tGVKBaseSyncStrategy : public virtual tBaseSyncStrategy {
  QW_CLASS(tGVKBaseSyncStrategy, tBaseSyncStrategy)
 public:
  /// Every device takes the largest delay that a device reports, or the task's own when the user set a
  /// larger one.
  void endVerify(tStatus2& status) override;

 protected:
  /// The verification of both strategies around their choice and routing of the clock.
  void verifySharingClockAndSyncPulse(bool ownStatusForUtilities, tStatus2& status);
  void finishClockSharing(tStatus2& status) override;
  /// After the channel rules, the strategy's own last step.
  virtual void finishChannels(tStatus2&) {}
  /// The first present device in the timing slot (stored slot 2) of its chassis.
  void findDeviceWithStored232A(const tGUIDVector& guids, bool& found, std::uint32_t& index,
                                tStatus2& status) const;
  /// A follower's source: a user's value among `overridden` is replaced, another user's value stays.
  void writeFollowerSource(nQWMEL200::iTimingExpert& expert, tAttributeID id,
                           const tCaseInsensitiveWString& terminal,
                           std::span<const std::u16string_view> overridden, tStatus2& status);

  void alignChannelAttribute2294(tStatus2& status);
  void applyChannelDefaults(tStatus2& status);
  void checkChannelAttribute22D8(tStatus2& status);
  /// The common delay of every device (endVerify).
  void alignDeviceAttribute223F(tStatus2& status);
};

/// Every device locks to the backplane's 10 MHz clock and follows one device's sync pulse.
class tGVKRefClockSyncStrategy final : public virtual tGVKBaseSyncStrategy {
  QW_CLASS(tGVKRefClockSyncStrategy, tGVKBaseSyncStrategy)
 public:
  /// Analog inputs on one bus family whose reference-clock sources, where set, name terminals; a source
  /// that ends in "None" makes every device run without reference clock, and the strategy not apply.
  bool isApplicable(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;

 protected:
  void chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                   const tTimingExpertVector& experts, tSharedTrigger& clock, tSharedTrigger& timebase,
                   tStatus2& status) override;
  void routeClock(const tSharedTrigger& master, const tGUIDVector& guids, const tTimingExpertVector& experts,
                  tStatus2& status) override;
  void finishChannels(tStatus2& status) override { assignDeviceOffsets(status); }
  /// In tasks of eleven devices or more, each device learns the channels of all and of those before it.
  void assignDeviceOffsets(tStatus2& status);
};

/// One device's sample-clock timebase and sync pulse drive every other device.
class tGVKSampleTimebaseSyncStrategy final : public virtual tGVKBaseSyncStrategy {
  QW_CLASS(tGVKSampleTimebaseSyncStrategy, tGVKBaseSyncStrategy)
 public:
  bool isApplicable(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;

 protected:
  void chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                   const tTimingExpertVector& experts, tSharedTrigger& clock, tSharedTrigger& timebase,
                   tStatus2& status) override;
  void routeClock(const tSharedTrigger& master, const tGUIDVector& guids, const tTimingExpertVector& experts,
                  tStatus2& status) override;
};

}  // namespace nQWMAS100
