/*
 * Coordinates the input and output sides of a task's streams, pairing a transfer part with a
 * scaling part on each side. Data flows from setTerminals, which deals terminals out by direction,
 * through configureChannel, which hands each channel's expression tree to the scaling parts, to
 * prepare, which settles the transfers before the scalings that need their primitive IDs. The flag
 * `_transferPrepared` links these steps: new terminals clear it, configureChannel rebuilds
 * unchanged channels while it is clear, and prepare sets it. Task events separately reserve and
 * release both sides, and two control providers split the start and stop work between them.
 */
#include "qwmsel/experts/tStreamExpert.h"

#include <cmath>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/all.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tStreamExpert);
QW_DEFINE_CLASS(tStreamExpertControlProvider);
QW_DEFINE_CLASS(tStreamWriterSide);

namespace {

/// The task events that the stream expert follows, in the order registered.
constexpr nQWMAS100::tTaskStateEvent kObservedEvents[] = {
    nQWMAS100::kEventChangesApplied, nQWMAS100::kEventReserved, nQWMAS100::kEventUnreserved,
    nQWMAS100::kEventRuntimeAborted};

// Gives null when the facade offers no registrar; the callers then skip observer registration and
// removal.
nQWMAS100::iTaskStateObserverRegistrar* registrarOf(nQWMEL200::iTaskFacade* facade) {
  return nQWOBK100::classCast<nQWMAS100::iTaskStateObserverRegistrar>(facade);
}

// Asks the channel for `tProvider` by its class. The result is still a plain tObject, so the
// caller has to classCast it before use.
template <class tProvider>
nQWOBK100::tObject* providerObject(nQWMEL200::iChannelExpert& channel, tStatus2& status) {
  return channel.queryInterface(tProvider::staticGetClass(status.code), status);
}

}  // namespace

// ---- control providers

void tStreamExpertControlProvider::getCommitControlOperations(nQWMEL200::tControlOperationAdder& operations,
                                                              tStatus2& status) {
  // Mode 1 is `_firstProvider` and mode 0 is `_secondProvider`. Commit operations come from mode 1
  // alone and uncommit operations from mode 0 alone, so using both providers adds each set once.
  if (_mode != 1) return;
  _input->addCommitOperations(operations, status);
  _output->addCommitOperations(operations, status);
}

void tStreamExpertControlProvider::getStartControlOperations(nQWMEL200::tControlOperationAdder& operations,
                                                             tStatus2& status) {
  // Mode 0 contributes just the logging start; the stream starts of both sides come from mode 1.
  if (_mode != 1) return _input->addLoggingStartOperation(operations, status);
  _input->addStartOperations(operations, status);
  _output->addStartOperations(operations, status);
}

void tStreamExpertControlProvider::getStopControlOperations(nQWMEL200::tControlOperationAdder& operations,
                                                            tStatus2& status) {
  // The split mirrors the start: mode 1 contributes the logging stop, mode 0 the stream stops.
  // Logging is handled through the input transfer in both cases.
  if (_mode == 1) return _input->addLoggingStopOperation(operations, status);
  _input->addStopOperations(operations, status);
  _output->addStopOperations(operations, status);
}

void tStreamExpertControlProvider::getUncommitControlOperations(nQWMEL200::tControlOperationAdder& operations,
                                                                tStatus2& status) {
  if (_mode == 1) return;
  _input->addUncommitOperations(operations, status);
  _output->addUncommitOperations(operations, status);
}

// ---- the expert

tStreamExpert::tStreamExpert()
    : _firstProvider(&_inputTransfer, &_outputTransfer, 1),
      _secondProvider(&_inputTransfer, &_outputTransfer, 0) {}

// Observers are removed in the reverse of their registration order, since the registrar was given
// `this`. The local status keeps errors raised here away from any caller.
tStreamExpert::~tStreamExpert() {
  if (auto* registrar = registrarOf(_facade)) {
    tStatus2 ending;
    for (auto event = std::rbegin(kObservedEvents); event != std::rend(kObservedEvents); ++event)
      registrar->unregisterObserver(*event, this, ending);
  }
}

// The transfers are initialized before the scalings because each scaling receives its transfer as
// an argument. Observers are registered last, when all four parts have been through
// initialization.
void tStreamExpert::initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) {
  if (status.isFatal()) return;
  _facade = &facade;
  _inputTransfer.initialize(facade, status);
  _outputTransfer.initialize(facade, status);
  _inputScaling.initialize(facade, _inputTransfer, status);
  _outputScaling.initialize(facade, _outputTransfer, status);
  if (auto* registrar = registrarOf(_facade))
    for (auto event : kObservedEvents) registrar->registerObserver(event, this, status);
}

// Some interfaces are served by members instead of the expert itself. A request for the control
// provider yields the first one; the second is reached through getSecondControlProvider. An
// unlisted class gives null without an error.
nQWOBK100::tObject* tStreamExpert::getInterfaceObject(const nQWOBK100::tClass& type) {
  nQWOBK100::tLongStatus code = 0;
  if (type == iWriterExpert::staticGetClass(code)) return &_writer;
  if (type == iCustomAttributesWriter::staticGetClass(code)) return &_inputScaling;
  if (type == nQWMEL200::iControlProviderExpert::staticGetClass(code)) return &_firstProvider;
  for (const nQWOBK100::tClass& own :
       {iReaderExpert::staticGetClass(code), iStreamExpert::staticGetClass(code),
        iTerminalProviderExpert::staticGetClass(code)})
    if (type == own) return this;
  return nullptr;
}

void tStreamExpert::invalidatePreparation(tStatus2& status) {
  if (status.isFatal()) return;
  _terminalsChanged = 0;
  _prepared = 0;
}

void tStreamExpert::setTerminals(const tTerminalList& terminals, const tExtendedTerminalList& streams,
                                 std::uint32_t replace, tStatus2& status) {
  if (status.isFatal()) return;
  // Without replacement the terminals and streams stay as they are; unverified logging attributes
  // alone are enough to make the next prepare run the transfers again.
  if (!replace) {
    if (!_inputTransfer.areLoggingAttributesVerified()) _transferPrepared = 0;
    return;
  }
  // `_terminals` holds pointers to the caller's terminals, so these must outlive their use here,
  // until the next replacement.
  _terminals.clear();
  _terminalsChanged = 1;
  _transferPrepared = 0;
  _inputTransfer.reset(status);
  if (!status.isFatal()) _inputScaling.clearTerminalRawDataWidths();
  _outputTransfer.reset(status);
  if (!status.isFatal()) _outputScaling.clearTerminalRawDataWidths();
  for (std::size_t i = 0; i < terminals.size() && !status.isFatal(); ++i) {
    const tTerminal& terminal = *terminals[i];
    const iStreamFlavor* flavor = terminal.getStreamFlavorPtr();
    if (!flavor) return raise(status, kErrorMissingObject);
    _terminals.push_back(&terminal);
    // `streams` runs parallel to `terminals` and may be shorter: with three terminals and two
    // records, the third terminal gets a default record.
    const tExtendedTerminal& record = i < streams.size() ? streams[i] : tExtendedTerminal();
    switch (flavor->getDirection(status)) {
      case kStreamInput:
        _inputTransfer.addStream(terminal, record, status);
        _inputScaling.appendTerminalRawDataWidth(terminal, status);
        break;
      case kStreamOutput:
        _outputTransfer.addStream(terminal, record, status);
        _outputScaling.appendTerminalRawDataWidth(terminal, status);
        break;
    }
  }
  // A device whose channels have all left the task keeps its place in it, but its stream is not run.
  _inputTransfer.withdrawUnusedDeployments();
  _outputTransfer.withdrawUnusedDeployments();
}

void tStreamExpert::configureChannel(const tCaseInsensitiveWString& channelName,
                                     nQWMEL200::iChannelExpert* channel, tStatus2& status) {
  if (status.isFatal() || !channel) return;
  if (auto* provider = nQWOBK100::classCast<iInputProviderExpert>(
          providerObject<iInputProviderExpert>(*channel, status))) {
    std::uint32_t changed = 0;
    const iInputExpression* tree = provider->getInputExpression(changed, status);
    // A second provider may put another tree in its place; not having one is no error.
    tStatus2 asking;
    // The query uses its own status, so a channel without the second interface does not fail the
    // configuration. The replacement call shares `changed` with the first provider, so the test
    // below sees the flag as both calls leave it.
    if (auto* replacing = nQWOBK100::classCast<iInputProviderExpert2>(
            providerObject<iInputProviderExpert2>(*channel, asking))) {
      const iInputExpression* replacement = replacing->replaceInputExpression(changed, tree, status);
      if (replacement && !status.isFatal()) tree = replacement;
    }
    // After a terminal replacement `_transferPrepared` is 0, so the channel is configured again
    // even when its tree is unchanged. This works only if channels are configured before prepare
    // sets the flag.
    if (changed || !_transferPrepared) _inputScaling.configureChannel(channelName, channel, tree, status);
  }
  if (auto* provider = nQWOBK100::classCast<iOutputProviderExpert>(
          providerObject<iOutputProviderExpert>(*channel, status))) {
    std::uint32_t changed = 0;
    const iOutputExpression* tree = provider->getOutputExpression(changed, status);
    if (changed || !_transferPrepared) _outputScaling.configureChannel(channelName, channel, tree, status);
  }
}

void tStreamExpert::removeChannel(const tCaseInsensitiveWString& channelName, tStatus2& status) {
  // The cast selects the scaler overload; a bare nullptr would match the expression overload
  // equally well. Both sides are told, whichever one holds the channel.
  _inputScaling.configureChannel(channelName, nullptr, static_cast<nQWMSRL100::iScaler*>(nullptr), status);
  _outputScaling.configureChannel(channelName, nullptr, static_cast<nQWMSRL100::iScaler*>(nullptr), status);
}

void tStreamExpert::prepare(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_transferPrepared) {
    _inputTransfer.prepare(status);
    // The input's user-desired logging mode is carried over to the output when the output's
    // coerced value differs, keeping the output's value state. It has to happen before the output
    // transfer is prepared.
    auto& inputMode = _inputTransfer.getLoggingMode();
    auto& outputMode = _outputTransfer.getLoggingMode();
    if (!status.isFatal() && outputMode.getCoercedValue() != inputMode.getUserDesiredValue())
      outputMode.setValue(outputMode.getValueState(), inputMode.getUserDesiredValue(), status);
    _outputTransfer.prepare(status);
    if (!status.isFatal()) _transferPrepared = 1;
  }
  // Read after the transfers are prepared and before the scaling is, on both sides. Logging
  // settings go to the input scaling alone.
  _inputScaling.setTransferPrimitiveID(_inputTransfer.getTransferPrimitiveID());
  _inputScaling.setLoggingSettings(&_inputTransfer.getLoggingSettings());
  _inputScaling.prepare(status);
  _outputScaling.setTransferPrimitiveID(_outputTransfer.getTransferPrimitiveID());
  _outputScaling.prepare(status);
  if (!status.isFatal()) _prepared = 1;
}

std::uint32_t tStreamExpert::getSelectedPrimitiveID() {
  const std::uint32_t simulated = _selectedDirection == kStreamInput
                                      ? _inputTransfer.getLastSimulatedPrimitiveID()
                                      : _outputTransfer.getLastSimulatedPrimitiveID();
  // All ones means no simulated primitive. Otherwise the simulated ID replaces the stored
  // selection and remains after the call.
  if (simulated != 0xFFFFFFFF) _selectedPrimitiveID = simulated;
  return _selectedPrimitiveID;
}

// The first terminal with the ID wins. An unknown ID raises an error and leaves the earlier
// selection in place.
void tStreamExpert::selectStream(std::uint32_t primitiveID, tStatus2& status) {
  if (status.isFatal()) return;
  for (const tTerminal* terminal : _terminals) {
    if (terminal->getPrimitiveID() != primitiveID) continue;
    if (!terminal->getStreamFlavorPtr()) return raise(status, kErrorMissingObject);
    _selectedPrimitiveID = primitiveID;
    _selectedDirection = terminal->getStreamFlavor().getDirection(status);
    return;
  }
  raise(status, kErrorInvalidArgument);
}

nQWMEL200::iControlProviderExpert* tStreamExpert::getFirstControlProvider(tStatus2& status) {
  return status.isFatal() ? nullptr : &_firstProvider;
}

nQWMEL200::iControlProviderExpert* tStreamExpert::getSecondControlProvider(tStatus2& status) {
  return status.isFatal() ? nullptr : &_secondProvider;
}

bool tStreamExpert::updateLogging(nQWMAS100::iStrategyInterfaceProvider* provider, tStatus2& status) {
  return _inputTransfer.updateLogging(provider, status);
}

std::uint32_t tStreamExpert::getTerminals(tTerminalAdder& terminals, std::uint32_t& changed,
                                          tStatus2& status) {
  if (status.isFatal()) return 0;
  for (const tTerminal* terminal : _terminals) terminals.add(terminal, status);
  // `changed` is accumulated, so a flag already set by the caller survives. The return value is
  // this expert's own flag, which is cleared by reading: after a replacement the first call
  // returns 1, the next 0.
  changed |= _terminalsChanged;
  const std::uint32_t previous = _terminalsChanged;
  _terminalsChanged = 0;
  return previous;
}

void tStreamExpert::taskStateChanged(nQWMAS100::tTaskStateEvent event, tStatus2& status) {
  const bool reserved = _facade && _facade->isRuntimeReserved();
  switch (event) {
    case nQWMAS100::kEventChangesApplied:
      if (reserved) {
        // The release must come first, because `_apply` does nothing while `_reserved` is set.
        _release(status);
        _apply(status);
      }
      break;
    case nQWMAS100::kEventReserved:
      _apply(status);
      break;
    case nQWMAS100::kEventUnreserved:
    case nQWMAS100::kEventRuntimeAborted:
      _release(status);
      break;
    default:
      break;
  }
}

void tStreamExpert::_apply(tStatus2& status) {
  if (_reserved) return;
  _inputTransfer.reserve(status);
  _inputScaling.reserve(status);
  _outputTransfer.reserve(status);
  _outputScaling.reserve(status);
  // Set only after all four parts succeed, so a failed attempt can be repeated by a later event.
  if (!status.isFatal()) _reserved = 1;
}

// Does not test `_reserved`, so parts reserved before a failed `_apply` are released too.
void tStreamExpert::_release(tStatus2& status) {
  if (status.isFatal()) return;
  _inputTransfer.release(status);
  _outputTransfer.release(status);
  _inputScaling.release(status);
  _outputScaling.release(status);
  _reserved = 0;
}

// ---- factory and buffer sizes

iStreamExpert* tStreamExpertFactory::createStreamExpert(nQWMEL200::iTaskFacade& task, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tStreamExpert* expert = new (std::nothrow) tStreamExpert;
  if (!expert) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  expert->initialize(task, status);
  return expert;
}

// With a fatal status on entry, neither the object nor the pointer is touched.
void tStreamExpertFactory::destroyStreamExpert(iStreamExpert*& expert, tStatus2& status) {
  if (status.isFatal()) return;
  delete expert;
  expert = nullptr;
}

std::uint64_t getDefaultContinuousBufferSize(double sampleRate, tStatus2& status) {
  // -50000 is the platform's code for a value outside the range it may take.
  constexpr tStatusCode kErrorSampleRateOutOfRange = kErrorVersionRangeEmpty;
  // NaN needs its own test: it compares false with every limit and would otherwise fall through to
  // the largest size.
  if (std::isnan(sampleRate) || sampleRate < 0) {
    if (!status.isFatal()) raise(status, kErrorSampleRateOutOfRange);
    return 0;
  }
  // Upper limits are inclusive: 0 and 100 give 1000, 100.5 gives 10000, and anything above 1000000
  // gives 1000000.
  if (sampleRate <= 100) return 1000;
  if (sampleRate <= 10000) return 10000;
  if (sampleRate <= 1000000) return 100000;
  return 1000000;
}

}  // namespace nQWMSEL200
