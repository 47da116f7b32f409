#include "qwmsai/timing/sampleTiming.h"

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

}  // namespace

void MAPICfgSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate, tEdge edge,
                          tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                          tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeSampleClock(*task, kTimingSampleClock, source, rate, edge, acquisitionType, samplesPerChannel, status);
}

void MAPICfgPipelinedSampClkTiming(tTask* task, const tCaseInsensitiveWString& source, double rate,
                                   tEdge edge, tAcquisitionType acquisitionType,
                                   std::uint64_t samplesPerChannel, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeSampleClock(*task, kTimingPipelinedSampleClock, source, rate, edge, acquisitionType, samplesPerChannel,
                   status);
}

void MAPICfgHandshakingTiming(tTask* task, tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                              tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeTimingType(*task, kTimingHandshaking, acquisitionType, samplesPerChannel, status);
}

void MAPICfgImplicitTiming(tTask* task, tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                           tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeTimingType(*task, kTimingImplicit, acquisitionType, samplesPerChannel, status);
}

void MAPICfgChangeDetectionTiming(tTask* task, const std::vector<tCaseInsensitiveWString>& firstLines,
                                  const std::vector<tCaseInsensitiveWString>& secondLines,
                                  tAcquisitionType acquisitionType, std::uint64_t samplesPerChannel,
                                  tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeTimingType(*task, kTimingChangeDetection, acquisitionType, samplesPerChannel, status);
  setTimingAttributeStringVector(*task, kAttrChangeDetectRisingLines, firstLines, status);
  setTimingAttributeStringVector(*task, kAttrChangeDetectFallingLines, secondLines, status);
}

void MAPICfgBurstHandshakingTimingImportClock(tTask* task, tAcquisitionType acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const tCaseInsensitiveWString& clockSource, tEdge edge,
                                              tLevel level, tPolarity polarity, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeTimingType(*task, kTimingBurstHandshaking, acquisitionType, samplesPerChannel, status);
  setTimingAttributeI32(*task, kAttrSampleClockActiveEdge, edge, status);
  setTimingAttributeF64(*task, kAttrSampleRate, rate, status);
  setTimingAttributeString(*task, kAttrSampleClockSource, clockSource, status);
  setTimingAttributeObservableI32(*task, kAttrBurstHandshakingSetting4966, kBurstHandshakingSetting10152,
                                  status);
  setTimingAttributeI32(*task, kAttrBurstHandshakingLevel, level, status);
  setTimingAttributeStringVector(*task, kAttrSampleClockExportTerminals, tNameVector(), status);
  setTimingAttributeI32(*task, kAttrBurstHandshakingPolarity, polarity, status);
}

void MAPICfgBurstHandshakingTimingExportClock(tTask* task, tAcquisitionType acquisitionType,
                                              std::uint64_t samplesPerChannel, double rate,
                                              const std::vector<tCaseInsensitiveWString>& exportTerminals,
                                              tPolarity exportedClockPolarity, tLevel level,
                                              tPolarity polarity, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeTimingType(*task, kTimingBurstHandshaking, acquisitionType, samplesPerChannel, status);
  setTimingAttributeF64(*task, kAttrSampleRate, rate, status);
  setTimingAttributeString(*task, kAttrSampleClockSource, tConstCache::emptyStrW, status);
  setTimingAttributeObservableI32(*task, kAttrBurstHandshakingSetting4966, kBurstHandshakingSetting10152,
                                  status);
  setTimingAttributeI32(*task, kAttrBurstHandshakingLevel, level, status);
  setTimingAttributeStringVector(*task, kAttrSampleClockExportTerminals, exportTerminals, status);
  setTimingAttributeI32(*task, kAttrSampleClockExportPolarity, exportedClockPolarity, status);
  setTimingAttributeI32(*task, kAttrBurstHandshakingPolarity, polarity, status);
}

}  // namespace nQWMSAI100
