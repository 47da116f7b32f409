#include <limits>
#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/streams/tStreamTerminalCollector.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/simulated/simulatedDeployment.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMAS100 {

namespace {

using tPaced = nQWMSRL100::tPacedTriggering;

constexpr std::uint32_t kNoObserver = 0xFFFFFFFF;

bool isInput(const tStreamRecord& record) {
  const nQWMSEL200::iStreamFlavor* flavor = record.terminal ? record.terminal->getStreamFlavorPtr() : nullptr;
  tStatus2 own;
  return flavor && flavor->getDirection(own) == nQWMSEL200::kStreamInput;
}

/// The input record of the simulated device of that name, or null.
const tStreamRecord* inputOf(const std::vector<tStreamRecord>& records, const std::u16string& device) {
  if (device.empty()) return nullptr;
  for (const tStreamRecord& record : records) {
    const nQWMSEL200::iSimulatedTriggeringExpert* simulated = record.extendedTerminal.getSimulatedDevice();
    if (simulated && isInput(record) &&
        tCaseInsensitiveWString(simulated->getSimulatedDeviceName()) == tCaseInsensitiveWString(device))
      return &record;
  }
  return nullptr;
}

/// The first input record whose device takes its trigger of that kind from the device of that name.
const tStreamRecord* firstFollowerOf(const std::vector<tStreamRecord>& records, const std::u16string& master,
                                     bool reference) {
  for (const tStreamRecord& record : records) {
    const nQWMSEL200::iSimulatedTriggeringExpert* simulated = record.extendedTerminal.getSimulatedDevice();
    if (simulated && isInput(record) &&
        tCaseInsensitiveWString(simulated->getTriggerMaster(reference)) == tCaseInsensitiveWString(master))
      return &record;
  }
  return nullptr;
}

/// The frames of the input stream of `record` as its device's producer makes them.
tPaced::tWatchedSignal producedSignal(const tStreamRecord& record) {
  const nQWMSEL200::tExtendedTerminal& stream = record.extendedTerminal;
  tPaced::tWatchedSignal signal;
  signal.frameBytes = record.terminal->getRawDataWidth();
  signal.channelBytes = stream.getAIPerChannelRawDataWidthInBytes();
  signal.resolution = stream.getADCResolutionInBits();
  signal.justification = stream.getAIRawSampJustification();
  signal.channelType = static_cast<std::int32_t>(stream.getChannelType());
  signal.measurementType = stream.getMeasurementTypes().empty() ? 0 : stream.getMeasurementTypes().front();
  for (double limit : stream.getAIRawValueMinVtrRef())
    signal.rawMinimum.push_back(
        nQWMSEL200::rawLimitToInteger(limit, std::numeric_limits<std::int32_t>::min()));
  for (double limit : stream.getAIRawValueMaxVtrRef())
    signal.rawMaximum.push_back(
        nQWMSEL200::rawLimitToInteger(limit, std::numeric_limits<std::int32_t>::max()));
  return signal;
}

/// The exporting device's trigger of that kind, watching that device's signal.
tPaced::tTrigger exportedTrigger(const tStreamRecord& master, bool reference) {
  const tPaced& exported = master.extendedTerminal.getSimulatedTriggering();
  tPaced::tTrigger trigger = reference ? exported.reference : exported.start;
  if (!trigger.signal.frameBytes) trigger.signal = producedSignal(master);
  return trigger;
}

}  // namespace

void shareSimulatedTriggers(tStreamTerminalCollector& collector, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tStreamRecord>& records = collector.getStreamRecords();
  try {
    // The followers' triggers come from the masters' as the devices gave them: a master's trigger of one
    // kind follows no other device.
    std::vector<tPaced> shared;
    shared.reserve(records.size());
    for (const tStreamRecord& record : records) {
      tPaced triggering = record.extendedTerminal.getSimulatedTriggering();
      const nQWMSEL200::iSimulatedTriggeringExpert* simulated = record.extendedTerminal.getSimulatedDevice();
      for (const bool reference : {false, true}) {
        if (!simulated || !isInput(record)) break;
        const std::u16string masterName = simulated->getTriggerMaster(reference);
        const tStreamRecord* master = inputOf(records, masterName);
        // Every device carries the task's signal event, but the devices share the clock and triggers: the
        // device that the others follow tells it alone, so that the task hears each signal once; without a
        // stream of its own, the first of its followers tells it in its place.
        if (reference == (triggering.heard == tPaced::kReferenceTrigger) && !masterName.empty() &&
            master != &record && (master || firstFollowerOf(records, masterName, reference) != &record))
          triggering.observer = kNoObserver;
        if (!master || master == &record) continue;
        // The exported start trigger fires where the master's run begins, its reference trigger at the
        // master's trigger point, with the master's pretrigger samples before it.
        if (reference) {
          triggering.reference = exportedTrigger(*master, true);
          triggering.pretrigger = master->extendedTerminal.getSimulatedTriggering().pretrigger;
        } else {
          triggering.start = exportedTrigger(*master, false);
        }
      }
      shared.push_back(std::move(triggering));
    }
    for (std::size_t at = 0; at < records.size(); ++at)
      records[at].extendedTerminal.setSimulatedTriggering(shared[at]);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMAS100
