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

bool isInput(const tStreamRecord& record) {
  const nQWMSEL200::iStreamFlavor* flavor = record.terminal ? record.terminal->getStreamFlavorPtr() : nullptr;
  tStatus2 own;
  return flavor && flavor->getDirection(own) == nQWMSEL200::kStreamInput;
}

/// The input record of the simulated device of that name, or null.
const tStreamRecord* inputOf(const std::vector<tStreamRecord>& records, const std::u16string& device) {
  for (const tStreamRecord& record : records) {
    const nQWMSEL200::iSimulatedTriggeringExpert* simulated = record.extendedTerminal.getSimulatedDevice();
    if (simulated && isInput(record) &&
        tCaseInsensitiveWString(simulated->getSimulatedDeviceName()) == tCaseInsensitiveWString(device))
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

}  // namespace

void shareSimulatedTriggers(tStreamTerminalCollector& collector, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tStreamRecord>& records = collector.getStreamRecords();
  try {
    for (tStreamRecord& record : records) {
      nQWMSEL200::iSimulatedTriggeringExpert* simulated = record.extendedTerminal.getSimulatedDevice();
      if (!simulated || !isInput(record)) continue;
      const std::u16string startMaster = simulated->getTriggerMaster(false);
      const std::u16string referenceMaster = simulated->getTriggerMaster(true);
      const std::u16string& device = startMaster.empty() ? referenceMaster : startMaster;
      if (device.empty()) continue;
      const tStreamRecord* master = inputOf(records, device);
      if (!master || master == &record) continue;
      tPaced triggering = record.extendedTerminal.getSimulatedTriggering();
      const tPaced& exported = master->extendedTerminal.getSimulatedTriggering();
      // A trigger of the device's own stays where it is: it watches the device's own signal, and so do
      // both triggers then.
      const bool sharedStart = !startMaster.empty() && startMaster == device;
      const bool sharedReference = !referenceMaster.empty() && referenceMaster == device;
      if ((!sharedStart && triggering.start.kind != tPaced::kImmediate) ||
          (!sharedReference && triggering.reference.kind != tPaced::kImmediate))
        continue;
      // The exported start trigger fires where the master's run begins, its reference trigger at the
      // master's trigger point: the run looks for both in the master's frames.
      if (sharedStart) triggering.start = exported.start;
      if (sharedReference) {
        triggering.start = exported.start;
        triggering.reference = exported.reference;
        triggering.pretrigger = exported.pretrigger;
      }
      triggering.watched = producedSignal(*master);
      record.extendedTerminal.setSimulatedTriggering(triggering);
    }
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMAS100
