/*
 * Holds the member bodies shared by the four transfer-strategy supervisors. Each step uses what an
 * earlier one stored: applySettings copies the IDs and chooses the strategy, link turns the IDs
 * into supervisors, connect asks those for their streams and hands them to the strategy.
 * disconnect and unlink undo this in reverse order, and control gives out the strategy's
 * addresses.
 */
#include "qwmsrl/transfer/tTransferStrategySupervisors.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tBufferInputStreamTransferStrategyPrimitiveSupervisor);
QW_DEFINE_CLASS(tBufferOutputStreamTransferStrategyPrimitiveSupervisor);
QW_DEFINE_CLASS(tInputStreamTransferStrategyPrimitiveSupervisor);
QW_DEFINE_CLASS(tOutputStreamTransferStrategyPrimitiveSupervisor);

using nQWKVRF100::raise;

template <class tKind>
void tTransferStrategySupervisor<tKind>::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                                    nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  // Stored before the settings are applied, because applySettings ends by passing it to the
  // strategy.
  _runtime = &runtime;
  applySettings(settings, status);
}

template <class tKind>
void tTransferStrategySupervisor<tKind>::applySettings(const nQWHXT100::iPrimitiveSettings& iSettings,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  const auto* settings = tTransferStrategyPrimitiveSettings::easyCast(iSettings, status);
  if (!settings) return;
  try {
    _streamPrimitiveIDs = settings->_streamPrimitiveIDs;
    _bytesPerSample = settings->_bytesPerSample;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  _useDataMask = settings->_useDataMask;
  // With one ID a multi-stream strategy is replaced, with three a single-stream one. If no
  // strategy exists yet, an empty list creates the multi-stream one.
  const std::size_t count = _streamPrimitiveIDs.size();
  // A strategy stays while its kind still fits: an empty list fits both.
  if (_strategy && count != 0 && _strategy->isMulti() != (count != 1)) _strategy.reset();
  if (!_strategy) {
    try {
      _strategy =
          count == 1 ? std::make_unique<tSingle>() : std::unique_ptr<tSingle>(std::make_unique<tMulti>());
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
  }
  if (status.isNotFatal()) _strategy->setRuntime(_runtime);
}

template <class tKind>
void tTransferStrategySupervisor<tKind>::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  // One slot per ID at the same index, so an unresolved ID keeps its place as null.
  _linked.assign(_streamPrimitiveIDs.size(), nullptr);
  for (std::size_t i = 0; i < _streamPrimitiveIDs.size(); ++i) {
    // The lookup's own status is dropped: an ID without a supervisor and one of another class both
    // end as kErrorWrongClass. The loop still tries the remaining IDs.
    tStatus2 found;
    iPrimitiveSupervisor* supervisor = lookup.getSupervisor(_streamPrimitiveIDs[i], found);
    _linked[i] = supervisor
                     ? nQWOBK100::classCast<tStreamSupervisor>(&static_cast<nQWOBK100::tObject&>(*supervisor))
                     : nullptr;
    if (!_linked[i]) raise(status, kErrorWrongClass);
  }
}

template <class tKind>
void tTransferStrategySupervisor<tKind>::connect(tStatus2& status) {
  if (status.isFatal() || !_strategy) return;
  // Emptied first, so that a second connect does not append to the earlier streams.
  _streams.clear();
  for (tStreamSupervisor* supervisor : _linked) {
    tStream* stream = supervisor ? tKind::streamOf(*supervisor, status) : nullptr;
    // A stream that link could not resolve leaves the strategy without streams.
    if (!stream) return raise(status, kErrorWrongClass);
    _streams.push_back(stream);
  }
  _strategy->setStreams(_streams, _bytesPerSample, _useDataMask, status);
}

template <class tKind>
void tTransferStrategySupervisor<tKind>::disconnect(tStatus2& status) {
  if (status.isFatal()) return;
  // Only the streams are let go; the strategy object stays for the next connect.
  if (_strategy) _strategy->clearStreams(status);
  _streams.clear();
}

template <class tKind>
void tTransferStrategySupervisor<tKind>::unlink(tStatus2& status) {
  if (status.isFatal()) return;
  _linked.clear();
}

template <class tKind>
void tTransferStrategySupervisor<tKind>::control(std::uint32_t code, nQWHXT100::iControlParameterBlock*,
                                                 nQWHXT100::iControlParameterBlock* output,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  // A reset code of 0 means that the kind has none, so the first test keeps a control code of 0
  // from matching it.
  if (tKind::kResetCode != 0 && code == tKind::kResetCode) {
    if (_strategy) _strategy->resetTransferred();
    return;
  }
  if (code != kControlGetTransferController && code != kControlGetTransferStrategy) return;
  if (nQWHXT100::refusedToPeer(status)) return;
  std::uintptr_t address = 0;
  if (_strategy) {
    // The cast to the face comes before the cast to an integer, since base subobjects can lie at
    // different addresses. A receiver must turn the number back into exactly that face. Without a
    // strategy the address written is 0.
    address = code == kControlGetTransferController
                  ? reinterpret_cast<std::uintptr_t>(static_cast<iTransferController*>(_strategy.get()))
                  : reinterpret_cast<std::uintptr_t>(static_cast<typename tKind::tFace*>(_strategy.get()));
  }
  if (output) output->writeU64(address, status);
}

bool isInputTransferStrategySupervisor(nQWHXT100::iPrimitiveSupervisor* supervisor) {
  return nQWOBK100::classCast<tTransferStrategySupervisor<tBufferInputKind>>(supervisor) ||
         nQWOBK100::classCast<tTransferStrategySupervisor<tInputKind>>(supervisor);
}

// These match the extern declarations in the header and must follow the member bodies; a new kind
// needs a line in both places.
template class tTransferStrategySupervisor<tBufferInputKind>;
template class tTransferStrategySupervisor<tBufferOutputKind>;
template class tTransferStrategySupervisor<tInputKind>;
template class tTransferStrategySupervisor<tOutputKind>;

}  // namespace nQWMSRL100
