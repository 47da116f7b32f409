#pragma once

/// The kernel side of the buffered streams: the supervisors that own a stream's circular buffer and its
/// two position blocks. The user-mode stream supervisor asks for them with control code 256 (the attach
/// request: 15 u32 values, buffer size, post-done and post-error flags, the deployment flag and the kernel
/// side's accessor configuration) and frees them with 257. The producer or consumer of the kernel side
/// moves the data.
///
/// When their kernel-mode settings deploy the accessor with a buffer updater (deployments 2 and 3) and
/// name its dispatcher, the supervisor offers the buffer's updater on the kernel link under that name.
/// User mode calls it with a 16-byte request {u32 kind, i32 status code, u64 value}: kind 0 asks for a
/// fresh position (the value is the position the reader waits for), kind 1 tells that user mode published
/// its own; both wake the buffer's producer or consumer, which then moves what is due at once. The reply
/// is one i32 status code.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsl/buffers/tBufferPosition.h"
#include "qwmsrl/core/supervisors.h"
#include "qwosku/kernelLink.h"
#include "qwosku/memBlock.h"

namespace nQWKVRFK {

using nQWHXT100::iControlParameterBlock;
using nQWHXT100::tPrimitiveSupervisorBase;
using nQWSDX100::tStatus2;

/// Control codes of the kernel link.
inline constexpr std::uint32_t kControlAttachBuffer = 256;
inline constexpr std::uint32_t kControlDetachBuffer = 257;

class iKernelStreamWorker;

/// The buffer and blocks of one attach, what the request said, and the buffer's updater.
class tKernelBuffer final : public nQWOSK100::iKernelProxy {
 public:
  ~tKernelBuffer();

  /// Reads the request, allocates a cleared buffer and two fresh blocks, and writes the reply: the
  /// addresses of the buffer, the read block and the write block (u64 each). In a runtime that serves a
  /// far client the buffer holds a share of what the buffers of all peers may: one beyond that is -88907,
  /// and the buffer attached before stays as it was.
  void attach(iControlParameterBlock* request, iControlParameterBlock* reply, tStatus2& status);
  void detach();

  /// The region as the kernel side's accessor must run it; a null buffer while detached.
  nQWMSRL100::tBufferRegion<std::uint8_t> region() const;
  nQWMSL100::tBufferPosition* readBlock() const { return _readBlock.get(); }
  nQWMSL100::tBufferPosition* writeBlock() const { return _writeBlock.get(); }
  bool postsDone() const { return _postDone != 0; }
  bool postsErrors() const { return _postError != 0; }

  /// The producer or consumer that moves this buffer's data; null to forget it.
  void setWorker(iKernelStreamWorker* worker) { _worker.store(worker); }
  iKernelStreamWorker* worker() const { return _worker.load(); }

  /// Takes the deployment and dispatcher name of kernel-mode settings (other settings offer nothing), and
  /// offers the updater under that name for deployments 2 and 3.
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status);
  /// The runtime that serves a far client, when the buffer's primitive is one of it; it outlives the buffer.
  void setServingPeer(nQWHXT100::iRuntimeServingPeer* peer) { _servingPeer = peer; }
  /// Serves one call of the updater.
  void call(const void* input, std::uint32_t inputSize, void* output, std::uint32_t outputSize,
            std::uint32_t* outputLength, std::uint32_t operation, std::uint32_t flags,
            std::int32_t* status) override;

 private:
  void _withdrawUpdater();

  mutable std::mutex _lock;
  std::atomic<iKernelStreamWorker*> _worker{nullptr};
  std::string _updaterName;
  nQWOSK100::tMemBlockReferenceBase _buffer;
  nQWHXT100::iRuntimeServingPeer* _servingPeer = nullptr;
  /// What the buffer holds of the bound of all peers, in a runtime that serves one.
  nQWZYRPCServer100::tBufferBytesHeldForPeer _heldForPeer;
  std::unique_ptr<nQWMSL100::tBufferPosition> _readBlock, _writeBlock;
  nQWMSL100::tBufferAccessorConfiguration _configuration;
  std::uint32_t _postDone = 0, _postError = 0, _deployment = 0;
};

/// What both directions share: the buffer, which takes the settings, and its release at detach.
class tKernelBufferSupervisor : public tPrimitiveSupervisorBase {
 public:
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void detach(tStatus2& status) override;
  tKernelBuffer& buffer() { return _buffer; }

 protected:
  tKernelBuffer _buffer;
};

/// Input: the producer fills the buffer; the user-mode reader drains it. Code 2 resets the write block.
class tBufferInputStreamKernelModeSupervisor final
    : public tKernelBufferSupervisor,
      public virtual nQWMSRL100::iBufferWriteablePrimitiveSupervisor<std::uint8_t> {
  QW_CLASS(tBufferInputStreamKernelModeSupervisor, tPrimitiveSupervisorBase,
           nQWMSRL100::iBufferWriteablePrimitiveSupervisor<std::uint8_t>)
 public:
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;
  nQWMSRL100::tBufferRegion<std::uint8_t> getWriteableRegion(tStatus2& status) override;
  void closeWriteable(std::int32_t code, tStatus2& status) override;
};

/// Output: the user-mode writer fills the buffer; the consumer drains it. Code 3 halts the consumer and
/// resets the read block for the next prefetch.
class tBufferOutputStreamKernelModeSupervisor final
    : public tKernelBufferSupervisor,
      public virtual nQWMSRL100::iBufferReadablePrimitiveSupervisor<std::uint8_t> {
  QW_CLASS(tBufferOutputStreamKernelModeSupervisor, tPrimitiveSupervisorBase,
           nQWMSRL100::iBufferReadablePrimitiveSupervisor<std::uint8_t>)
 public:
  /// Code 3 halts the consumer (the buffer's worker) and resets the read block.
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;
  nQWMSRL100::tBufferRegion<std::uint8_t> getReadableRegion(tStatus2& status) override;
};

/// A worker thread of the kernel side that can be halted or woken from another supervisor.
class iKernelStreamWorker {
 public:
  virtual void halt() = 0;
  /// Moves what is due now instead of at the next tick.
  virtual void wake() = 0;

 protected:
  ~iKernelStreamWorker() = default;
};

}  // namespace nQWKVRFK
