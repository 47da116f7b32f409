#pragma once

/// The kernel side of the buffered streams: the supervisors that own a stream's circular buffer and its
/// two position blocks. The user-mode stream supervisor asks for them with control code 256 (the attach
/// request: 15 u32 values, buffer size, post-done and post-error flags, the deployment flag and the kernel
/// side's accessor configuration) and frees them with 257. The producer or consumer of the kernel side
/// moves the data.

#include <atomic>
#include <memory>
#include <mutex>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsl/buffers/tBufferPosition.h"
#include "qwmsrl/core/supervisors.h"
#include "qwosku/memBlock.h"

namespace nQWKVRFK {

using nQWHXT100::iControlParameterBlock;
using nQWHXT100::tPrimitiveSupervisorBase;
using nQWSDX100::tStatus2;

/// Control codes of the kernel link.
inline constexpr std::uint32_t kControlAttachBuffer = 256;
inline constexpr std::uint32_t kControlDetachBuffer = 257;

/// The buffer and blocks of one attach, and what the request said.
class tKernelBuffer {
 public:
  /// Reads the request, allocates a cleared buffer and two fresh blocks, and writes the reply: the
  /// addresses of the buffer, the read block and the write block (u64 each).
  void attach(iControlParameterBlock* request, iControlParameterBlock* reply, tStatus2& status);
  void detach();

  /// The region as the kernel side's accessor must run it; a null buffer while detached.
  nQWMSRL100::tBufferRegion<std::uint8_t> region() const;
  nQWMSL100::tBufferPosition* readBlock() const { return _readBlock.get(); }
  nQWMSL100::tBufferPosition* writeBlock() const { return _writeBlock.get(); }
  bool postsDone() const { return _postDone != 0; }
  bool postsErrors() const { return _postError != 0; }

 private:
  mutable std::mutex _lock;
  nQWOSK100::tMemBlockReferenceBase _buffer;
  std::unique_ptr<nQWMSL100::tBufferPosition> _readBlock, _writeBlock;
  nQWMSL100::tBufferAccessorConfiguration _configuration;
  std::uint32_t _postDone = 0, _postError = 0, _deployment = 0;
};

class iKernelStreamWorker;

/// Input: the producer fills the buffer; the user-mode reader drains it. Code 2 resets the write block.
class tBufferInputStreamKernelModeSupervisor final
    : public tPrimitiveSupervisorBase,
      public virtual nQWMSRL100::iBufferWriteablePrimitiveSupervisor<std::uint8_t> {
  QW_CLASS(tBufferInputStreamKernelModeSupervisor, tPrimitiveSupervisorBase,
           nQWMSRL100::iBufferWriteablePrimitiveSupervisor<std::uint8_t>)
 public:
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;
  void detach(tStatus2& status) override;
  nQWMSRL100::tBufferRegion<std::uint8_t> getWriteableRegion(tStatus2& status) override;
  void closeWriteable(std::int32_t code, tStatus2& status) override;
  const tKernelBuffer& buffer() const { return _buffer; }

 private:
  tKernelBuffer _buffer;
};

/// Output: the user-mode writer fills the buffer; the consumer drains it. Code 3 halts the consumer and
/// resets the read block for the next prefetch.
class tBufferOutputStreamKernelModeSupervisor final
    : public tPrimitiveSupervisorBase,
      public virtual nQWMSRL100::iBufferReadablePrimitiveSupervisor<std::uint8_t> {
  QW_CLASS(tBufferOutputStreamKernelModeSupervisor, tPrimitiveSupervisorBase,
           nQWMSRL100::iBufferReadablePrimitiveSupervisor<std::uint8_t>)
 public:
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;
  void detach(tStatus2& status) override;
  nQWMSRL100::tBufferRegion<std::uint8_t> getReadableRegion(tStatus2& status) override;
  /// The consumer that drains this buffer, halted by code 3; null to forget it.
  void setConsumer(iKernelStreamWorker* consumer) { _consumer.store(consumer); }
  const tKernelBuffer& buffer() const { return _buffer; }

 private:
  tKernelBuffer _buffer;
  std::atomic<iKernelStreamWorker*> _consumer{nullptr};
};

/// A worker thread of the kernel side that can be halted from another supervisor.
class iKernelStreamWorker {
 public:
  virtual void halt() = 0;

 protected:
  ~iKernelStreamWorker() = default;
};

}  // namespace nQWKVRFK
