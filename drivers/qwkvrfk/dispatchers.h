#pragma once

/// The kernel side of the unbuffered streams: a dispatcher offers the stream of its linked primitive on
/// the kernel link under the dispatcher name of its settings, and serves each call of the user-mode proxy:
/// the 40-byte call block names the request, a status buffer and a status code, which it fills with the
/// stream's answer. Operation 0 transfers, 2 asks for the width of the stream's samples, any other for the
/// samples available.

#include <string>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsrl/core/supervisors.h"
#include "qwosku/kernelLink.h"

namespace nQWKVRFK {

using nQWHXT100::tPrimitiveSupervisorBase;
using nQWSDX100::tStatus2;

/// The part both directions share: settings, the offer and the call block.
class tStreamDispatcherBase : public tPrimitiveSupervisorBase, public nQWOSK100::iKernelProxy {
 public:
  ~tStreamDispatcherBase() override;
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void call(const void* input, std::uint32_t inputSize, void* output, std::uint32_t outputSize,
            std::uint32_t* outputLength, std::uint32_t operation, std::uint32_t flags,
            std::int32_t* status) override;

 protected:
  /// Serves one request with the caller's status; writes the reply.
  virtual void _serve(const std::uint8_t* request, std::uint32_t requestSize, std::uint8_t* reply,
                      std::uint32_t replySize, std::uint32_t operation, tStatus2& status) = 0;
  /// Takes the stream of the linked primitive, whose supervisor must be a `tSupervisor` (a wrong-class error
  /// otherwise), and offers it on the kernel link.
  template <class tSupervisor, class tStream>
  void _linkStream(nQWHXT100::iPrimitiveSupervisorLookup& lookup,
                   tStream* (tSupervisor::*getStream)(tStatus2&), tStream*& stream, tStatus2& status);
  void _offer(tStatus2& status);
  void _withdraw();

  std::string _name;
  std::uint32_t _linkedID = nQWHXT100::kNoPrimitiveID;
  nQWHXT100::iPrimitiveRuntime* _runtime = nullptr;

 private:
  bool _offered = false;
};

class tInputStreamDispatcherPrimitiveSupervisor final : public tStreamDispatcherBase {
  QW_CLASS(tInputStreamDispatcherPrimitiveSupervisor, tPrimitiveSupervisorBase)
 public:
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;

 private:
  void _serve(const std::uint8_t* request, std::uint32_t requestSize, std::uint8_t* reply,
              std::uint32_t replySize, std::uint32_t operation, tStatus2& status) override;
  nQWMSRL100::iInputStream* _stream = nullptr;
};

class tOutputStreamDispatcherPrimitiveSupervisor final : public tStreamDispatcherBase {
  QW_CLASS(tOutputStreamDispatcherPrimitiveSupervisor, tPrimitiveSupervisorBase)
 public:
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;

 private:
  void _serve(const std::uint8_t* request, std::uint32_t requestSize, std::uint8_t* reply,
              std::uint32_t replySize, std::uint32_t operation, tStatus2& status) override;
  nQWMSRL100::iOutputStream* _stream = nullptr;
};

}  // namespace nQWKVRFK
