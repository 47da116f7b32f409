#pragma once

/// The supervisors of the transfer-strategy primitives: each owns one strategy, single-stream for exactly
/// one linked stream and multi-stream otherwise, links the stream supervisors named by its settings and
/// hands readers and writers the strategy's faces (control 256: the controller, 257: the read or write
/// face, each as one U64 address).

#include <cstdint>
#include <memory>
#include <vector>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/transfer/tTransferStrategies.h"

namespace nQWMSRL100 {

/// One supervisor for the four kinds; `tKind` names the stream supervisor and stream interfaces, the two
/// strategy classes and the face of code 257.
template <class tKind>
class tTransferStrategySupervisor : public nQWHXT100::tPrimitiveSupervisorBase {
 public:
  using tStreamSupervisor = typename tKind::tStreamSupervisor;
  using tStream = typename tKind::tStream;
  using tSingle = typename tKind::tSingle;
  using tMulti = typename tKind::tMulti;

  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void connect(tStatus2& status) override;
  void disconnect(tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;

  /// The owned strategy; null before the first settings.
  tSingle* getStrategy() const { return _strategy.get(); }

 private:
  nQWHXT100::iPrimitiveRuntime* _runtime = nullptr;
  std::vector<std::uint32_t> _streamPrimitiveIDs;
  std::vector<std::uint32_t> _bytesPerSample;
  std::uint32_t _useDataMask = 0;
  std::unique_ptr<tSingle> _strategy;
  std::vector<tStreamSupervisor*> _linked;
  std::vector<tStream*> _streams;
};

struct tBufferInputKind {
  using tStreamSupervisor = iBufferInputStreamPrimitiveSupervisor;
  using tStream = iBufferInputStream;
  using tSingle = tBufferInputStreamTransferStrategy;
  using tMulti = tMultiBufferInputStreamTransferStrategy;
  using tFace = iInputTransferStrategy;
  static constexpr std::uint32_t kResetCode = 0;
  static tStream* streamOf(tStreamSupervisor& supervisor, tStatus2&) {
    return supervisor.getBufferInputStream();
  }
};

struct tBufferOutputKind {
  using tStreamSupervisor = iBufferOutputStreamPrimitiveSupervisor;
  using tStream = iBufferOutputStream;
  using tSingle = tBufferOutputStreamTransferStrategy;
  using tMulti = tMultiBufferOutputStreamTransferStrategy;
  using tFace = iOutputTransferStrategy;
  static constexpr std::uint32_t kResetCode = 0;
  static tStream* streamOf(tStreamSupervisor& supervisor, tStatus2&) {
    return supervisor.getBufferOutputStream();
  }
};

struct tInputKind {
  using tStreamSupervisor = iInputStreamPrimitiveSupervisor;
  using tStream = iInputStream;
  using tSingle = tInputStreamTransferStrategy;
  using tMulti = tMultiInputStreamTransferStrategy;
  using tFace = iInputTransferStrategy;
  /// A start clears the transferred total.
  static constexpr std::uint32_t kResetCode = nQWHXT100::kControlStart;
  static tStream* streamOf(tStreamSupervisor& supervisor, tStatus2& status) {
    return supervisor.getInputStream(status);
  }
};

struct tOutputKind {
  using tStreamSupervisor = iOutputStreamPrimitiveSupervisor;
  using tStream = iOutputStream;
  using tSingle = tOutputStreamTransferStrategy;
  using tMulti = tMultiOutputStreamTransferStrategy;
  using tFace = iOutputTransferStrategy;
  /// A stop clears the transferred total.
  static constexpr std::uint32_t kResetCode = nQWHXT100::kControlStop;
  static tStream* streamOf(tStreamSupervisor& supervisor, tStatus2& status) {
    return supervisor.getOutputStream(status);
  }
};

extern template class tTransferStrategySupervisor<tBufferInputKind>;
extern template class tTransferStrategySupervisor<tBufferOutputKind>;
extern template class tTransferStrategySupervisor<tInputKind>;
extern template class tTransferStrategySupervisor<tOutputKind>;

class tBufferInputStreamTransferStrategyPrimitiveSupervisor final
    : public tTransferStrategySupervisor<tBufferInputKind> {
  QW_CLASS(tBufferInputStreamTransferStrategyPrimitiveSupervisor,
           tTransferStrategySupervisor<tBufferInputKind>)
};

class tBufferOutputStreamTransferStrategyPrimitiveSupervisor final
    : public tTransferStrategySupervisor<tBufferOutputKind> {
  QW_CLASS(tBufferOutputStreamTransferStrategyPrimitiveSupervisor,
           tTransferStrategySupervisor<tBufferOutputKind>)
};

class tInputStreamTransferStrategyPrimitiveSupervisor final : public tTransferStrategySupervisor<tInputKind> {
  QW_CLASS(tInputStreamTransferStrategyPrimitiveSupervisor, tTransferStrategySupervisor<tInputKind>)
};

class tOutputStreamTransferStrategyPrimitiveSupervisor final
    : public tTransferStrategySupervisor<tOutputKind> {
  QW_CLASS(tOutputStreamTransferStrategyPrimitiveSupervisor, tTransferStrategySupervisor<tOutputKind>)
};

/// Whether the primitive is an input transfer-strategy supervisor, which answers kControlGetTransferStrategy
/// and kControlGetTransferController with the addresses of its own strategy. A primitive that links to
/// another by an ID that its settings give asks those only of one that is.
bool isInputTransferStrategySupervisor(nQWHXT100::iPrimitiveSupervisor* supervisor);

}  // namespace nQWMSRL100
