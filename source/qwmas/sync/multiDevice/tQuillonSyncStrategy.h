#pragma once

/// Synchronises the analysers of one family of modular instruments through a shared reference clock: on a
/// PXI Express backplane every device, the first included, locks to "PXIe_Clk100" at 100 MHz, else to the
/// first device's "/<name>/10MHzRefClock" at 10 MHz. One device exports both triggers to all others, and
/// after verification every device waits the same time, the longest that one needs. Applies to analog
/// inputs on one bus family whose models can run together. Created by name and owned by the task's
/// strategy broker; used by the task's one caller thread.

#include <string_view>

#include "qwmas/sync/multiDevice/tBFXBaseSyncStrategy.h"

namespace nQWMAS100 {

class tQuillonSyncStrategy final : public virtual tBFXBaseSyncStrategy {
  QW_CLASS(tQuillonSyncStrategy, tBFXBaseSyncStrategy)
 public:
  bool isApplicable(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;
  /// Aligns the devices' durations (setting 6230, in the units of 6344) to the longest.
  void endVerify(tStatus2& status) override;
  /// The wait for the next sample clock is the clock master's, also with several devices.
  nQWOBK100::tObject* queryDeviceInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  /// The compatibility group of a model, by the first fragment of the model table that its product type
  /// contains; 7 for none.
  static std::uint32_t getModelGroup(std::u16string_view productType);
  /// A duration in other units: `timebaseRate` converts seconds to ticks, `sampleRate` periods to ticks;
  /// -50003 for a unit it does not know.
  static double convertDuration(std::int32_t from, std::int32_t to, double value, double timebaseRate,
                                double sampleRate, tStatus2& status);

 protected:
  void checkBeforeClockChoice(const tClockSharing& steps, const tGUIDVector& guids,
                              const tTimingExpertVector& experts, tStatus2& status) override;
  void chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                   const tTimingExpertVector& experts, tSharedTrigger& clock, tSharedTrigger& timebase,
                   tStatus2& status) override;
  void routeClock(const tSharedTrigger& clock, const tGUIDVector& guids, const tTimingExpertVector& experts,
                  tStatus2& status) override;
  void shareTriggers(const tSharedTrigger& clock, nQWLZB220::iTerminalUtilities& utilities,
                     const tGUIDVector& guids, const tTimingExpertVector& experts, bool& startConfigured,
                     tSharedTrigger& start, bool& referenceConfigured, tSharedTrigger& reference,
                     tStatus2& status) override;
  /// One device, the start trigger's, exports both triggers to every other.
  void applyTriggersToFollowers(const tClockSharing& steps, bool startConfigured, const tSharedTrigger& start,
                                bool referenceConfigured, const tSharedTrigger& reference,
                                const tGUIDVector& guids, const tTimingExpertVector& experts,
                                tStatus2& status) override;

  /// Whether the models of the root devices can run together.
  bool checkModelGroups(tStatus2& status);
  void alignDeviceDurations(tStatus2& status);
};

}  // namespace nQWMAS100
