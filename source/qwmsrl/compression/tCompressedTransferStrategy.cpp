/*
 * Puts a packing step in front of another transfer strategy's reads. Settings choose and prepare
 * the compressing strategy, link then finds the strategy to read from, and a raw read needs both:
 * it points the compressing strategy at the caller's buffer and runs the linked scaled read with
 * it. Before linking or after unlink, reads return 0 and leave the status alone, so a caller can't
 * tell this from an empty read by the status.
 */
#include "qwmsrl/compression/tCompressedTransferStrategy.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/transfer/tTransferStrategySupervisors.h"

namespace nQWMSRL100 {

using nQWKVRF100::raise;

template <class T>
void tCompressedTransferStrategy<T>::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                                nQWHXT100::iPrimitiveRuntime&, tStatus2& status) {
  applySettings(settings, status);
}

template <class T>
void tCompressedTransferStrategy<T>::applySettings(const nQWHXT100::iPrimitiveSettings& settings,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  const auto* mine = tCompressedTransferStrategyPrimitiveSettings::easyCast(settings, status);
  if (!mine) return;
  // Only the ID changes here; _linked keeps its old target until link runs again.
  _linkedPrimitiveID = mine->_linkedTransferStrategyPrimitiveID;
  // Dropped before the choice, so that a failed choice leaves no strategy with the old widths
  // behind and raw reads return 0.
  _compressing.reset();
  _compressing = chooseCompressingStrategy<T>(mine->_rawDataWidths, mine->_rawWordSize, mine->_resolution,
                                              mine->_justification, mine->_compressedSampleSize, status);
  if (!_compressing) return;
  _compressing->setRawDataWidths(mine->_rawDataWidths, status);
  _compressing->setRawWordSize(mine->_rawWordSize, status);
  _compressing->setResolution(mine->_resolution, status);
  _compressing->setJustification(mine->_justification, status);
  _compressing->setCompressedSampleSize(mine->_compressedSampleSize, status);
  _compressing->prepare(status);
}

template <class T>
void tCompressedTransferStrategy<T>::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) {
  if (status.isFatal()) return;
  nQWHXT100::iPrimitiveSupervisor* supervisor = lookup.getSupervisor(_linkedPrimitiveID, status);
  if (!supervisor) {
    if (!status.isFatal()) raise(status, kErrorMissingObject);
    return;
  }
  // The linked primitive answers with the address of its strategy, which this one then reads: whatever
  // primitive the settings name, only a strategy is taken as it is, and only a strategy's supervisor asked.
  if (auto* strategy = nQWOBK100::classCast<iInputTransferStrategy>(supervisor)) {
    _linked = strategy;
    return;
  }
  if (!isInputTransferStrategySupervisor(supervisor)) return raise(status, kErrorWrongClass);
  std::uint64_t reply = 0;
  nQWHXT100::tFixedSizeControlParameterBlock block(&reply, sizeof reply);
  supervisor->control(kControlGetTransferStrategy, nullptr, &block, status);
  std::uint64_t address = block.readU64(status);
  // Checked before the cast, so a failed request leaves _linked as it was.
  if (status.isFatal()) return;
  _linked = reinterpret_cast<iInputTransferStrategy*>(static_cast<std::uintptr_t>(address));
}

template <class T>
void tCompressedTransferStrategy<T>::unlink(tStatus2&) {
  // The linked strategy is not owned here, so the pointer is cleared and nothing is deleted.
  _linked = nullptr;
}

template <class T>
void tCompressedTransferStrategy<T>::control(std::uint32_t code, nQWHXT100::iControlParameterBlock*,
                                             nQWHXT100::iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal() || code != kControlGetTransferStrategy || !output) return;
  if (nQWHXT100::refusedToPeer(status)) return;
  // The cast to the interface comes first because, with two bases, that subobject can lie at
  // another address than this. The asking link turns the number straight back into an
  // iInputTransferStrategy pointer, with no further adjustment.
  auto* face = static_cast<iInputTransferStrategy*>(this);
  output->writeU64(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(face)), status);
}

template <class T>
std::uint64_t tCompressedTransferStrategy<T>::readScaled(std::uint64_t samplesPerChannel,
                                                         iScalingStrategy& scaling,
                                                         iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal() || !_linked) return 0;
  return _linked->readScaled(samplesPerChannel, scaling, attributes, status);
}

template <class T>
std::uint64_t tCompressedTransferStrategy<T>::readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                                                           iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal() || !_linked || !_compressing) return 0;
  // Set anew for each read, since the linked strategy receives the scaling interface but no
  // destination. The compressing strategy thus carries state from here into the linked read.
  _compressing->setDestination(static_cast<std::uint8_t*>(destination), status);
  return _linked->readScaled(samplesPerChannel, *_compressing, attributes, status);
}

// The member bodies live in this source and the header declares these three instantiations extern,
// so another word type needs a line in both places.
template class tCompressedTransferStrategy<std::uint8_t>;
template class tCompressedTransferStrategy<std::uint16_t>;
template class tCompressedTransferStrategy<std::uint32_t>;

}  // namespace nQWMSRL100
