#pragma once

/// How a task is clocked, set in one call: each function writes a fixed sequence of timing attributes on
/// every device of the task, the sample timing type first. A write that fails ends the sequence; the
/// writes before it keep their values, on every device. Enumerated arguments are the devices' values and
/// are written unchanged. No lock is taken; every function does nothing when the status holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsai/timing/timingEnumerations.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

/// A sample clock from `source` at `rate`, sampling on `edge`.
void MAPICfgSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate, tEdge edge,
                          tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                          tStatus2& status);
void MAPICfgPipelinedSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate,
                                   tEdge edge, tAcquisitionType acquisitionType,
                                   std::uint64_t samplesPerChannel, tStatus2& status);
void MAPICfgHandshakingTiming(tTask* task, tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                              tStatus2& status);
void MAPICfgImplicitTiming(tTask* task, tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                           tStatus2& status);
/// Samples when a line of the first or of the second list changes.
void MAPICfgChangeDetectionTiming(tTask* task, const std::vector<tCaseInsensitiveWString>& firstLines,
                                  const std::vector<tCaseInsensitiveWString>& secondLines,
                                  tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                                  tStatus2& status);
/// Burst handshaking on a clock that comes in at `clockSource`; no clock is exported.
void MAPICfgBurstHandshakingTimingImportClock(tTask* task, tAcquisitionType acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const tCaseInsensitiveWString& clockSource, tEdge edge,
                                              tLevel level, tPolarity polarity, tStatus2& status);
/// Burst handshaking on the task's own clock, exported to `exportTerminals`.
void MAPICfgBurstHandshakingTimingExportClock(tTask* task, tAcquisitionType acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const std::vector<tCaseInsensitiveWString>& exportTerminals,
                                              tPolarity exportedClockPolarity, tLevel level,
                                              tPolarity polarity, tStatus2& status);

}  // namespace nQWMSAI100
