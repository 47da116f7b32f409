#pragma once

/// The library's own shunt calibration. For each listed channel it computes the output that a shunt
/// across one arm of the channel's bridge must give (as strain for a strain gage), measures the output
/// with the shunt switched on in a temporary copy of the caller's task, and writes expected / measured to
/// the channel's gain adjustment in the caller's task. The shunts are switched on only in the copy.
/// Registered as "nQWCAL100::tBasicShuntCalibration"; holds nothing between calls.

#include "qwcal/taskBased/taskCalibrationInterfaces.h"

namespace nQWCAL100 {

class tBasicShuntCalibration final : public virtual iShuntCalibration2,
                                     public virtual iShuntCalibration,
                                     public virtual nQWOBK100::tObject {
  QW_CLASS(tBasicShuntCalibration, iShuntCalibration2, iShuntCalibration, nQWOBK100::tObject)
 public:
  /// performShuntCalibrationEx with select 12513 and the configured source.
  void performShuntCalibration(nQWMSAI100::tTask* task, const tChannelNameVector& channels,
                               double shuntResistorValue, tShuntElementLocation location,
                               double bridgeResistance, std::uint32_t skipUnsupportedChannels,
                               tStatus2& status) override;
  /// -201054 for a location that is none of 12465, 12466, 12467 and 14813, before anything is measured;
  /// -201493 for a gain that the channel's gain adjustment refuses or that is no finite number.
  void performShuntCalibrationEx(nQWMSAI100::tTask* task, const tChannelNameVector& channels,
                                 double shuntResistorValue, tShuntElementLocation location,
                                 tShuntCalSelect select, tBridgeShuntCalSource source,
                                 double bridgeResistance, std::uint32_t skipUnsupportedChannels,
                                 tStatus2& status) override;
};

}  // namespace nQWCAL100
