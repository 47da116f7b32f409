#pragma once

/// Synchronises analog-input tasks on several multifunction devices through one timebase: the timebase
/// master keeps its clock, every other root device runs from the master's 20 MHz timebase terminal, the
/// start and reference triggers are shared, and the task-level export terminals go to the devices that
/// own them. Applies when every channel is an analog input and the devices are all on PCI or all on PXI.
/// Created by name and owned by the task's strategy broker; used by the task's one caller thread.

#include <cstdint>

#include "qwmas/sync/multiDevice/tBFXBaseSyncStrategy.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {

class tMasterTimebaseSyncStrategy : public virtual tBFXBaseSyncStrategy {
  QW_CLASS(tMasterTimebaseSyncStrategy, tBFXBaseSyncStrategy)
 public:
  bool isApplicable(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;

 protected:
  /// Decides which device gives the sample clock (`clock`) and which the timebase (`timebase`).
  void chooseTimebaseMaster(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                            const tTimingExpertVector& experts, tSharedTrigger& clock,
                            tSharedTrigger& timebase, tStatus2& status);
  /// Every follower runs from the master's "/<name>/20MHzTimebase" at 20 MHz, unless its user chose
  /// another timebase; every device gets its role.
  void routeMasterTimebase(const tSharedTrigger& timebase, const tGUIDVector& guids,
                           const tTimingExpertVector& experts, tStatus2& status);
  /// With a reference trigger and devices of different converter speeds, the channels' setting 6283
  /// becomes 10241 where the user did not set it.
  void alignChannelAttribute188B(const std::vector<nQWMEL200::iDeviceExpertAccessor*>& devices,
                                 const nQWMEL200::tAttributeList& channelAttributes, tStatus2& status);
  void chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                   const tTimingExpertVector& experts, tSharedTrigger& clock, tSharedTrigger& timebase,
                   tStatus2& status) override;
  void routeClock(const tSharedTrigger& timebase, const tGUIDVector& guids,
                  const tTimingExpertVector& experts, tStatus2& status) override;
  void alignChannelsToConverters(tStatus2& status) override;
};

}  // namespace nQWMAS100
