#pragma once

/// How a task is clocked, set in one call: each function writes a fixed sequence of timing attributes on
/// every device of the task, the sample timing type first. A write that fails ends the sequence; the
/// writes before it keep their values, on every device. Enumerated arguments are the devices' values and
/// are written unchanged. No lock is taken; every function does nothing when the status holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

/// A sample clock from `source` at `rate`, sampling on `edge`.
void MAPICfgSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate, std::int32_t edge,
                          std::int32_t acquisitionType, std::uint64_t samplesPerChannel, tStatus2& status);
void MAPICfgPipelinedSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate,
                                   std::int32_t edge, std::int32_t acquisitionType,
                                   std::uint64_t samplesPerChannel, tStatus2& status);
void MAPICfgHandshakingTiming(tTask* task, std::int32_t acquisitionType, std::uint64_t samplesPerChannel,
                              tStatus2& status);
void MAPICfgImplicitTiming(tTask* task, std::int32_t acquisitionType, std::uint64_t samplesPerChannel,
                           tStatus2& status);
/// Samples when a line of the first or of the second list changes.
void MAPICfgChangeDetectionTiming(tTask* task, const std::vector<tCaseInsensitiveWString>& firstLines,
                                  const std::vector<tCaseInsensitiveWString>& secondLines,
                                  std::int32_t acquisitionType, std::uint64_t samplesPerChannel,
                                  tStatus2& status);
/// Burst handshaking on a clock that comes in at `clockSource`; no clock is exported.
void MAPICfgBurstHandshakingTimingImportClock(tTask* task, std::int32_t acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const tCaseInsensitiveWString& clockSource, std::int32_t edge,
                                              std::int32_t level, std::int32_t polarity, tStatus2& status);
/// Burst handshaking on the task's own clock, exported to `exportTerminals`.
void MAPICfgBurstHandshakingTimingExportClock(tTask* task, std::int32_t acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const std::vector<tCaseInsensitiveWString>& exportTerminals,
                                              std::int32_t exportedClockPolarity, std::int32_t level,
                                              std::int32_t polarity, tStatus2& status);

}  // namespace nQWMSAI100
