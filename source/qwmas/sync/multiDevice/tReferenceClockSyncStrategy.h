#pragma once

/// Synchronises analog-input tasks on several multifunction devices through a 10 MHz reference clock: the
/// first root device is the clock master, every other device locks to the backplane's "PXI_Clk10" when a
/// device of the task is on PXI, else to the master's "/<name>/10MHzRefClock". Triggers and export terminals
/// are shared as in every clock-sharing strategy. Created by name and owned by the task's strategy broker;
/// used by the task's one caller thread.

#include "qwmas/sync/multiDevice/tBFXBaseSyncStrategy.h"

namespace nQWMAS100 {

class tReferenceClockSyncStrategy final : public virtual tBFXBaseSyncStrategy {
  QW_CLASS(tReferenceClockSyncStrategy, tBFXBaseSyncStrategy)
 public:
  bool isApplicable(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;

 protected:
  void chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                   const tTimingExpertVector& experts, tSharedTrigger& clock, tSharedTrigger& timebase,
                   tStatus2& status) override;
  /// Every device but the master locks to the reference clock at 10 MHz; a user's source that is that
  /// terminal and a user's rate stay.
  void routeClock(const tSharedTrigger& clock, const tGUIDVector& guids, const tTimingExpertVector& experts,
                  tStatus2& status) override;
};

/// Synchronises analog-input tasks whose devices share timebases in different ways: one device is the
/// timebase master, and each follower takes the master's "/<name>/20MHzTimebase" as its sample-clock
/// timebase when it lists the master-timebase strategy, else as its reference clock when it lists the
/// reference-clock strategy.
class tMixedSyncStrategy final : public virtual tBFXBaseSyncStrategy {
  QW_CLASS(tMixedSyncStrategy, tBFXBaseSyncStrategy)
 public:
  bool isApplicable(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;

 protected:
  /// The device of the user's sample clock, else the first device that lists the master-timebase strategy.
  void chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                   const tTimingExpertVector& experts, tSharedTrigger& clock, tSharedTrigger& timebase,
                   tStatus2& status) override;
  void routeClock(const tSharedTrigger& timebase, const tGUIDVector& guids,
                  const tTimingExpertVector& experts, tStatus2& status) override;
};

}  // namespace nQWMAS100
