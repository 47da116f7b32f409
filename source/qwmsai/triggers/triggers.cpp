#include "qwmsai/triggers/triggers.h"

#include <memory>

#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/tTask.h"

#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

void writeStartTriggerKind(tTask& task, std::int32_t kind, tStatus2& status) {
  setTimingAttributeObservableI32(task, kAttrStartTriggerKind, kind, status);
}

void writeReferenceTriggerKind(tTask& task, std::int32_t kind, tStatus2& status) {
  setTimingAttributeObservableI32(task, kAttrReferenceTriggerKind, kind, status);
}

void writePretriggerSamples(tTask& task, std::uint32_t samples, tStatus2& status) {
  setTimingAttributeU32(task, kAttrPretriggerSamples, samples, status);
}

using tTriggerMap = tAttributeIDMap<tSoftwareTrigger>;

// clang-format off
constexpr tTriggerMap::tRow kSoftwareTriggerRows[] = {
    {kSoftwareTrigger12488, kAttrSoftwareTriggerCode6426},
    {kSoftwareTrigger12491, kAttrSoftwareTriggerCode6477},
    {kSoftwareTrigger12489, kAttrSoftwareTriggerCode6478},
    {kSoftwareTrigger12490, kAttrSoftwareTriggerCode6479},
    {kSoftwareTrigger12496, kAttrSoftwareTriggerCode6480},
    {kSoftwareTrigger12497, kAttrSoftwareTriggerCode6481},
    {kSoftwareTrigger14834, kAttrSoftwareTriggerCode10926},
    {kSoftwareTrigger14653, kAttrSoftwareTriggerCode10666},
    {kSoftwareTrigger14656, kAttrSoftwareTriggerCode10667},
    {kSoftwareTrigger14654, kAttrSoftwareTriggerCode10668},
    {kSoftwareTrigger14655, kAttrSoftwareTriggerCode10669},
    {kSoftwareTrigger14657, kAttrSoftwareTriggerCode10670},
    {kSoftwareTrigger14651, kAttrSoftwareTriggerCode10671},
};
// clang-format on

std::unique_ptr<tSendSoftwareTriggerAttrMap> softwareTriggers;

}  // namespace

// ---- start triggers

void MAPIDisableStartTrig(tTask* task, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeStartTriggerKind(*task, kTriggerNone, status);
}

void MAPICfgDigEdgeStartTrig(tTask* task, const tCaseInsensitiveWString& source, tEdge edge,
                             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeStartTriggerKind(*task, kTriggerDigitalEdge, status);
  setTimingAttributeString(*task, kAttrDigitalEdgeStartTriggerSource, source, status);
  setTimingAttributeI32(*task, kAttrDigitalEdgeStartTriggerEdge, edge, status);
}

void MAPICfgAnlgEdgeStartTrig(tTask* task, const tCaseInsensitiveWString& source, tSlope slope, double level,
                              tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeStartTriggerKind(*task, kTriggerAnalogEdge, status);
  setTimingAttributeChannelName(*task, kAttrAnalogEdgeStartTriggerSource, source, status);
  setTimingAttributeI32(*task, kAttrAnalogEdgeStartTriggerSlope, slope, status);
  setTimingAttributeObservableF64(*task, kAttrAnalogEdgeStartTriggerLevel, level, status);
}

void MAPICfgAnlgMultiEdgeStartTrig(tTask* task, const tCaseInsensitiveWString& source,
                                   const std::vector<std::int32_t>& slopes, const std::vector<double>& levels,
                                   tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeStartTriggerKind(*task, kTriggerAnalogMultiEdge, status);
  setTimingAttributeChannelName(*task, kAttrAnalogMultiEdgeStartTriggerSources, source, status);
  setTimingAttributeI32Vector(*task, kAttrAnalogMultiEdgeStartTriggerSlopes, slopes, status);
  setTimingAttributeF64Vector(*task, kAttrAnalogMultiEdgeStartTriggerLevels, levels, status);
}

void MAPICfgAnlgWindowStartTrig(tTask* task, const tCaseInsensitiveWString& source,
                                tWindowTriggerCondition1 condition, double firstLevel, double secondLevel,
                                tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeStartTriggerKind(*task, kTriggerAnalogWindow, status);
  setTimingAttributeChannelName(*task, kAttrAnalogWindowStartTriggerSource, source, status);
  setTimingAttributeObservableF64(*task, kAttrAnalogWindowStartTriggerFirstLevel, firstLevel, status);
  setTimingAttributeObservableF64(*task, kAttrAnalogWindowStartTriggerSecondLevel, secondLevel, status);
  setTimingAttributeI32(*task, kAttrAnalogWindowStartTriggerCondition, condition, status);
}

void MAPICfgTimeStartTrig(tTask* task, tSSTimeAbsolute time, tTimescale timescale, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeStartTriggerKind(*task, kTriggerTime, status);
  setTimingAttributeTime(*task, kAttrTimeStartTriggerTime, time, status);
  setTimingAttributeI32(*task, kAttrTimeStartTriggerTimescale, timescale, status);
}

void MAPICfgDigPatternStartTrig(tTask* task, const tTriggerLines& lines,
                                const tCaseInsensitiveWString& pattern, std::int32_t condition,
                                tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeStartTriggerKind(*task, kTriggerDigitalPattern, status);
  setTimingAttributeStringVector(*task, kAttrDigitalPatternStartTriggerLines, lines, status);
  setTimingAttributeString(*task, kAttrDigitalPatternStartTriggerPattern, pattern, status);
  setTimingAttributeI32(*task, kAttrDigitalPatternStartTriggerCondition, condition, status);
}

// ---- reference triggers

void MAPIDisableRefTrig(tTask* task, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeReferenceTriggerKind(*task, kTriggerNone, status);
}

void MAPICfgDigEdgeRefTrig(tTask* task, const tCaseInsensitiveWString& source, tEdge edge,
                           std::uint32_t pretriggerSamples, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeReferenceTriggerKind(*task, kTriggerDigitalEdge, status);
  writePretriggerSamples(*task, pretriggerSamples, status);
  setTimingAttributeString(*task, kAttrDigitalEdgeReferenceTriggerSource, source, status);
  setTimingAttributeI32(*task, kAttrDigitalEdgeReferenceTriggerEdge, edge, status);
}

void MAPICfgAnlgEdgeRefTrig(tTask* task, const tCaseInsensitiveWString& source, tSlope slope, double level,
                            std::uint32_t pretriggerSamples, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeReferenceTriggerKind(*task, kTriggerAnalogEdge, status);
  setTimingAttributeChannelName(*task, kAttrAnalogEdgeReferenceTriggerSource, source, status);
  setTimingAttributeI32(*task, kAttrAnalogEdgeReferenceTriggerSlope, slope, status);
  setTimingAttributeObservableF64(*task, kAttrAnalogEdgeReferenceTriggerLevel, level, status);
  writePretriggerSamples(*task, pretriggerSamples, status);
}

void MAPICfgAnlgMultiEdgeRefTrig(tTask* task, const tCaseInsensitiveWString& source,
                                 const std::vector<std::int32_t>& slopes, const std::vector<double>& levels,
                                 std::uint32_t pretriggerSamples, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeReferenceTriggerKind(*task, kTriggerAnalogMultiEdge, status);
  setTimingAttributeChannelName(*task, kAttrAnalogMultiEdgeReferenceTriggerSources, source, status);
  setTimingAttributeI32Vector(*task, kAttrAnalogMultiEdgeReferenceTriggerSlopes, slopes, status);
  setTimingAttributeF64Vector(*task, kAttrAnalogMultiEdgeReferenceTriggerLevels, levels, status);
  writePretriggerSamples(*task, pretriggerSamples, status);
}

void MAPICfgAnlgWindowRefTrig(tTask* task, const tCaseInsensitiveWString& source,
                              tWindowTriggerCondition1 condition, double firstLevel, double secondLevel,
                              std::uint32_t pretriggerSamples, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeReferenceTriggerKind(*task, kTriggerAnalogWindow, status);
  writePretriggerSamples(*task, pretriggerSamples, status);
  setTimingAttributeI32(*task, kAttrAnalogWindowReferenceTriggerCondition, condition, status);
  setTimingAttributeChannelName(*task, kAttrAnalogWindowReferenceTriggerSource, source, status);
  setTimingAttributeObservableF64(*task, kAttrAnalogWindowReferenceTriggerFirstLevel, firstLevel, status);
  setTimingAttributeObservableF64(*task, kAttrAnalogWindowReferenceTriggerSecondLevel, secondLevel, status);
}

void MAPICfgDigPatternRefTrig(tTask* task, const tTriggerLines& lines, const tCaseInsensitiveWString& pattern,
                              std::int32_t condition, std::uint32_t pretriggerSamples, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (!isUsableTask(task, status)) return;
  writeReferenceTriggerKind(*task, kTriggerDigitalPattern, status);
  writePretriggerSamples(*task, pretriggerSamples, status);
  setTimingAttributeStringVector(*task, kAttrDigitalPatternReferenceTriggerLines, lines, status);
  setTimingAttributeString(*task, kAttrDigitalPatternReferenceTriggerPattern, pattern, status);
  setTimingAttributeI32(*task, kAttrDigitalPatternReferenceTriggerCondition, condition, status);
}

// ---- software triggers

[[gnu::section(".text.startup")]] tSendSoftwareTriggerAttrMap::tSendSoftwareTriggerAttrMap()
    : tAttributeIDMap(kSoftwareTriggerRows) {}

const tSendSoftwareTriggerAttrMap& tSendSoftwareTriggerAttrMap::getInstanceRef() { return *softwareTriggers; }

[[gnu::section(".text.startup")]] void tSendSoftwareTriggerAttrMap::initialize() {
  softwareTriggers.reset(new (std::nothrow) tSendSoftwareTriggerAttrMap);
}

void tSendSoftwareTriggerAttrMap::destroy() { softwareTriggers.reset(); }

std::uint32_t lookupSoftwareTriggerAttribute(tTask& task, tSoftwareTrigger trigger,
                                             const tCaseInsensitiveWString& device, tStatus2& status) {
  if (!softwareTriggers) raise(status, kErrorOutOfMemory);
  if (status.isFatal()) return 0;
  const tSendSoftwareTriggerAttrMap& table = tSendSoftwareTriggerAttrMap::getInstanceRef();
  nQWKVRF100::merge(status, table.getStatus());
  if (status.isFatal()) return 0;
  auto row = table.find(trigger);
  if (row == table.end()) {
    raise(status, kErrorSoftwareTriggerUnknown, {{kUsageRequestedValue, trigger}});
    return 0;
  }
  auto* timing = queryTaskInterface<nQWMEL200::iTimingExpert>(task, status, kErrorAttributeNotSupported);
  if (!timing) return 0;
  nQWMEL200::iAttribute* attribute = device.empty()
                                         ? timing->getAttribute(row->second, status)
                                         : timing->getNamedAttribute(row->second, {device}, status);
  if (status.isFatal()) return 0;
  if (!attribute) {
    if (device.empty())
      raise(status, kErrorSoftwareTriggerNotSupported,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{row->second}}});
    else
      raise(status, kErrorSoftwareTriggerNotSupported,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{row->second}}, {kUsageDevice, device.view()}});
    return 0;
  }
  auto* code = nAttributeAccess::cast<nQWMEL200::tAttribute<std::uint32_t>>(attribute, status);
  if (!code) return 0;
  if (code->getRetrievalStrategy()) code->_invokeRetrievalStrategy(status);
  return status.isNotFatal() ? code->getCoercedValue() : 0;
}

namespace {

template <class F>
void sendThroughGenerator(tTask* task, tSoftwareTrigger trigger, const tCaseInsensitiveWString& device,
                          tStatus2& status, F&& send) {
  guardClientCall(status, [&] {
    if (!isUsableTask(task, status)) return;
    const tNamesTaskOfRefusal namesTask{*task, status};
    const std::uint32_t code = lookupSoftwareTriggerAttribute(*task, trigger, device, status);
    auto* generator = queryTaskInterface<nQWMAS100::iSoftwareEventGenerator>(*task, status);
    if (generator) send(*generator, code);
  });
}

}  // namespace

void MAPISendSoftwareTrigger(tTask* task, tSoftwareTrigger trigger, const tCaseInsensitiveWString& device,
                             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  sendThroughGenerator(task, trigger, device, status,
                       [&](nQWMAS100::iSoftwareEventGenerator& generator, std::uint32_t code) {
                         generator.generateSoftwareEvent(code, status);
                       });
}

void MAPISendSoftwareTrigger(tTask* task, tSoftwareTrigger trigger, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  MAPISendSoftwareTrigger(task, trigger, tConstCache::emptyStrW, status);
}

void MAPISendSoftwareLevelTrigger(tTask* task, tSoftwareTrigger trigger,
                                  const tCaseInsensitiveWString& device, tSoftwareLevelTriggerState state,
                                  tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  sendThroughGenerator(task, trigger, device, status,
                       [&](nQWMAS100::iSoftwareEventGenerator& generator, std::uint32_t code) {
                         generator.generateSoftwareEventWithValue(code, state, status);
                       });
}

}  // namespace nQWMSAI100
