/*
 * Runs a channel task's verification: the devices are checked first, then the stream expert
 * receives the stream terminals and channels, and a completion step ends it. One status runs
 * through all the steps, and several calls are made even after it has turned fatal. Stream records
 * come from the device expert tree through a collector, whose pass-through answer also governs
 * whether the flag for stream terminals is refreshed.
 */
#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/streams/tStreamTerminalCollector.h"
#include "qwmas/task/taskStates.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/terminals/tExtendedTerminal.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

void tChannelTaskExpertData::verify(tStatus2& status) {
  // A call made during verification, or once the state has left kNotVerified, returns without
  // doing anything.
  if (status.isFatal() || _verificationState != kNotVerified) return;
  // Leaves before the state changes, so a later call can still verify the task once it has
  // channels.
  if (_channels.empty()) return raise(status, kErrorTaskHasNoChannels);
  _verificationStarted = 1;
  _verificationState = kBeingVerified;
  if (_streamExpert) _streamExpert->updateLogging(&getCoordinator(), status);
  _verifyDevices(status);
  configureStreams(status);
  _completeVerification(status);
}

void tChannelTaskExpertData::getExplicitChannelExperts(std::vector<nQWMEL200::iChannelExpert*>& experts,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  try {
    // Reserves for implicit channels too, so the loop need not reallocate: with 3 channels, 2 of
    // them explicit, 3 places are reserved and 2 filled.
    experts.reserve(_channels.size());
    for (const tChannelInstanceData* record : _channels)
      if (record->isExplicit) experts.push_back(record->channelExpert);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (experts.empty()) raise(status, kErrorTaskHasNoUserChannels);
}

void tChannelTaskExpertData::configureStreams(tStatus2& status) {
  if (!_streamExpert) {
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return;
  }
  _streamExpert->invalidatePreparation(status);
  std::vector<nQWMEL200::iChannelExpert*> experts;
  getExplicitChannelExperts(experts, status);
  tStreamTerminalCollector collector(experts, getPhantomState(), status);
  std::uint32_t passThrough = 0;
  if (status.isNotFatal()) {
    std::vector<nQWMEL200::iDeviceExpert*> roots;
    getDeviceExpertTree().getDeviceExperts(roots, status);
    iMultiDeviceBufferAttributeAccessor* buffers =
        getMultiDeviceBufferAttributeAccessor(getCoordinator().getCurrentStrategy(), status);
    if (status.isNotFatal()) collector.collectStreamRecords(roots, buffers, status);
    passThrough = collector.isPassThroughNeeded();
    if (passThrough && status.isNotFatal()) {
      // Removing first makes a repeated configuration replace the primitives instead of adding to
      // them.
      getCoordinator().removePassThroughPrimitives();
      getCoordinator().addPassThroughPrimitives(collector.getStreamRecords(), status);
    }
  }
  if (status.isNotFatal()) setContinuous(collector.isContinuous());
  nQWMSEL200::tTerminalList terminals;
  nQWMSEL200::tExtendedTerminalList streams;
  try {
    for (const tStreamRecord& record : collector.getStreamRecords()) {
      terminals.push_back(record.terminal);
      streams.push_back(record.extendedTerminal);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  _streamExpert->setTerminals(terminals, streams, passThrough, status);
  // Without pass-through the flag keeps its earlier value, initially 0, so the channel loop below
  // runs only if a former pass set it.
  if (passThrough) _hasStreamTerminals = collector.getStreamRecords().empty() ? 0 : 1;
  if (_hasStreamTerminals) {
    for (tChannelInstanceData* record : _channels) {
      if (status.isFatal()) break;
      if (record->isExplicit)
        _streamExpert->configureChannel(record->name, record->channelExpert, status);
      else
        _streamExpert->removeChannel(record->name, status);
    }
  }
  _streamExpert->prepare(status);
  if (status.isFatal()) return;
  iSynchronizationStrategy* strategy = getCoordinator().getCurrentStrategy();
  if (!strategy) return raise(status, kErrorMissingObject);
  const std::uint32_t primitive = strategy->getPrimitiveID(status);
  // When the strategy answers kNoIndex, no stream is selected and no error is raised here.
  if (primitive != kNoIndex) _streamExpert->selectStream(primitive, status);
}

}  // namespace nQWMAS100
