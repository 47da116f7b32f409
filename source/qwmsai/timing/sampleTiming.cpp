#include "qwmsai/timing/sampleTiming.h"

#include "qwkvra/attributes/timingAndTriggers.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"

namespace nQWMSAI100 {

namespace {

/// The type, the acquisition type and the samples per channel: the start of every sequence.
void writeTimingType(tTask& task, std::int32_t timingType, tAcquisitionType acquisitionType,
                     std::uint64_t samplesPerChannel, tStatus2& status) {
  setTimingAttributeI32(task, kAttrTimingType, timingType, status);
  setTimingAttributeI32(task, kAttrSampleMode, acquisitionType, status);
  setTimingAttributeU64(task, kAttrSamplesPerChannel, samplesPerChannel, status);
}

void writeSampleClock(tTask& task, std::int32_t timingType, const tCaseInsensitiveWString& source,
                      double rate, tEdge edge, tAcquisitionType acquisitionType,
                      std::uint64_t samplesPerChannel, tStatus2& status) {
  writeTimingType(task, timingType, acquisitionType, samplesPerChannel, status);
  setTimingAttributeI32(task, kAttrSampleClockActiveEdge, edge, status);
  setTimingAttributeF64(task, kAttrSampleRate, rate, status);
  setTimingAttributeString(task, kAttrSampleClockSource, source, status);
}

/// Runs the writes on a usable task; each write names the task beside the attribute that it refuses.
template <class tWrites>
void configureTiming(tTask* task, tStatus2& status, tWrites writes) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writes(*task);
}

}  // namespace

void MAPICfgSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate, tEdge edge,
                          tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                          tStatus2& status) {
  configureTiming(task, status, [&](tTask& t) {
    writeSampleClock(t, kTimingSampleClock, source, rate, edge, acquisitionType, samplesPerChannel, status);
  });
}

void MAPICfgPipelinedSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate,
                                   tEdge edge, tAcquisitionType acquisitionType,
                                   std::uint64_t samplesPerChannel, tStatus2& status) {
  configureTiming(task, status, [&](tTask& t) {
    writeSampleClock(t, kTimingPipelinedSampleClock, source, rate, edge, acquisitionType, samplesPerChannel,
                     status);
  });
}

void MAPICfgHandshakingTiming(tTask* task, tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                              tStatus2& status) {
  configureTiming(task, status, [&](tTask& t) {
    writeTimingType(t, kTimingHandshaking, acquisitionType, samplesPerChannel, status);
  });
}

void MAPICfgImplicitTiming(tTask* task, tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                           tStatus2& status) {
  configureTiming(task, status, [&](tTask& t) {
    writeTimingType(t, kTimingImplicit, acquisitionType, samplesPerChannel, status);
  });
}

void MAPICfgChangeDetectionTiming(tTask* task, const std::vector<tCaseInsensitiveWString>& firstLines,
                                  const std::vector<tCaseInsensitiveWString>& secondLines,
                                  tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                                  tStatus2& status) {
  configureTiming(task, status, [&](tTask& t) {
    writeTimingType(t, kTimingChangeDetection, acquisitionType, samplesPerChannel, status);
    setTimingAttributeStringVector(t, kAttrChangeDetectRisingLines, firstLines, status);
    setTimingAttributeStringVector(t, kAttrChangeDetectFallingLines, secondLines, status);
  });
}

void MAPICfgBurstHandshakingTimingImportClock(tTask* task, tAcquisitionType acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const tCaseInsensitiveWString& clockSource, tEdge edge,
                                              tLevel level, tPolarity polarity, tStatus2& status) {
  configureTiming(task, status, [&](tTask& t) {
    writeTimingType(t, kTimingBurstHandshaking, acquisitionType, samplesPerChannel, status);
    setTimingAttributeI32(t, kAttrSampleClockActiveEdge, edge, status);
    setTimingAttributeF64(t, kAttrSampleRate, rate, status);
    setTimingAttributeString(t, kAttrSampleClockSource, clockSource, status);
    setTimingAttributeObservableI32(t, kAttrBurstHandshakingSetting4966, kBurstHandshakingSetting10152,
                                    status);
    setTimingAttributeI32(t, kAttrBurstHandshakingLevel, level, status);
    setTimingAttributeStringVector(t, kAttrSampleClockExportTerminals, tNameVector(), status);
    setTimingAttributeI32(t, kAttrBurstHandshakingPolarity, polarity, status);
  });
}

void MAPICfgBurstHandshakingTimingExportClock(tTask* task, tAcquisitionType acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const std::vector<tCaseInsensitiveWString>& exportTerminals,
                                              tPolarity exportedClockPolarity, tLevel level,
                                              tPolarity polarity, tStatus2& status) {
  configureTiming(task, status, [&](tTask& t) {
    writeTimingType(t, kTimingBurstHandshaking, acquisitionType, samplesPerChannel, status);
    setTimingAttributeF64(t, kAttrSampleRate, rate, status);
    setTimingAttributeString(t, kAttrSampleClockSource, tConstCache::emptyStrW, status);
    setTimingAttributeObservableI32(t, kAttrBurstHandshakingSetting4966, kBurstHandshakingSetting10152,
                                    status);
    setTimingAttributeI32(t, kAttrBurstHandshakingLevel, level, status);
    setTimingAttributeStringVector(t, kAttrSampleClockExportTerminals, exportTerminals, status);
    setTimingAttributeI32(t, kAttrSampleClockExportPolarity, exportedClockPolarity, status);
    setTimingAttributeI32(t, kAttrBurstHandshakingPolarity, polarity, status);
  });
}

}  // namespace nQWMSAI100
