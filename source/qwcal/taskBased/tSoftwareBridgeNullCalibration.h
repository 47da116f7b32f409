#pragma once

/// The library's own bridge nulling: it measures each channel's bridge output without a shunt in a
/// temporary calibration task and stores the mean as the channel's initial bridge voltage in the caller's
/// task. Registered as "nQWCAL100::tSoftwareBridgeNullCalibration"; holds nothing between calls.

#include "qwcal/taskBased/calibrationTask.h"
#include "qwcal/taskBased/taskCalibrationInterfaces.h"

namespace nQWMSAI100 {

/// Measures the listed channels, `samples[i]` for channel i: first all together in one temporary task
/// at the requested rate (1000 samples per channel, whatever `samplesPerChannel` says), and, when that
/// fails or warns kWarningBridgeNull200011, one temporary task per channel. Only the outcome of the
/// per-channel attempt reaches the status then.
void acquireCalibrationData(tTask* task, const tCalibrationChannels& channels, double rate,
                            std::uint64_t samplesPerChannel, tCalibrationSamples& samples, tStatus2& status);

}  // namespace nQWMSAI100

namespace nQWCAL100 {

class tSoftwareBridgeNullCalibration final : public virtual iBridgeNullCalibration,
                                             public virtual nQWOBK100::tObject {
  QW_CLASS(tSoftwareBridgeNullCalibration, iBridgeNullCalibration, nQWOBK100::tObject)
 public:
  /// Writes each channel's mean to its initial bridge voltage, in list order; nothing when the
  /// measurement failed.
  void performBridgeNullCalibration(nQWMSAI100::tTask* task, const tChannelNameVector& channels,
                                    tStatus2& status) override;
};

}  // namespace nQWCAL100
