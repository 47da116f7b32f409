#pragma once

/// A transfer-strategy primitive in front of the task's input transfer strategy that delivers raw data
/// packed: a raw read runs the linked strategy's scaled read with a compressing strategy in place of the
/// scaling strategy, which writes only the kept bits of every raw word into the caller's array. A scaled
/// read passes through unchanged. It offers no controller of its own: time-out, relative-to mode and
/// offset are set on the linked strategy.
///
/// `T` is the unsigned raw word type (8, 16 or 32 bits). One read at a time, inside the linked strategy's
/// use bracket.

#include <cstdint>
#include <memory>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsrl/compression/compressingStrategies.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/transferController.h"

namespace nQWMSRL100 {

template <class T>
class tCompressedTransferStrategy final : public nQWHXT100::tPrimitiveSupervisorBase,
                                          public iInputTransferStrategy {
  QW_CLASS(tCompressedTransferStrategy, nQWHXT100::iPrimitiveSupervisor, iInputTransferStrategy)
 public:
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  /// Replaces the compressing strategy by the one that the settings call for, configured and prepared.
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  /// Finds the linked strategy through its supervisor's answer to control code 257.
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void unlink(tStatus2& status) override;
  /// 257 answers the address of this object's iInputTransferStrategy; other codes are ignored.
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;

  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  /// Packs into `destination`, which must hold ⌈samples × words per sample × c ÷ 8⌉ bytes.
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;

  iCompressingScalingStrategy* getCompressingStrategy() const { return _compressing.get(); }

 private:
  std::uint32_t _linkedPrimitiveID = nQWHXT100::kNoPrimitiveID;
  iInputTransferStrategy* _linked = nullptr;
  std::unique_ptr<iCompressingScalingStrategy> _compressing;
};

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tCompressedTransferStrategy<T>);
extern template class tCompressedTransferStrategy<std::uint8_t>;
extern template class tCompressedTransferStrategy<std::uint16_t>;
extern template class tCompressedTransferStrategy<std::uint32_t>;

}  // namespace nQWMSRL100
