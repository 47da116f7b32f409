#pragma once

/// The user-mode ends of the buffered streams. The kernel component fills (input) or drains (output) a
/// circular buffer; the supervisor maps it with the two position blocks into the process and reads or
/// writes it on the caller's thread, waiting by polling the peer's block up to the caller's time-out.
///
/// Roles: the supervisor owns one block (input: the read block, output: the write block) and only reads
/// the other, its peer. The peer carries the supervisor's timer and the every-N events.
///
/// Threads: one reader or writer at a time; abort may come from any thread, and so may the output's stop,
/// which ends a write that waits for room on another thread and returns once it has left. Without position
/// blocks (attached without buffer, after an abort of the runtime) reads, writes and queries give -88709.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsl/buffers/iTimerTimeout.h"
#include "qwmsl/buffers/tBufferAccessor2.h"
#include "qwmsl/buffers/tBufferUpdaterProxy.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "qwosku/kernelLink.h"
#include "qwosku/memBlock.h"

namespace nQWMSRL100 {

using nQWHXT100::iControlParameterBlock;
using nQWHXT100::iPrimitiveRuntime;
using nQWHXT100::iPrimitiveSettings;
using nQWHXT100::iPrimitiveSupervisorLookup;

/// Control codes of the buffered streams beyond those of the runtime.
inline constexpr std::uint32_t kControlKernelAttach = 256;
inline constexpr std::uint32_t kControlKernelDetach = 257;
inline constexpr std::uint32_t kControlAwaitPrefetch = 258;
inline constexpr std::uint32_t kControlDescribeBuffer = 357;

/// What both directions share: the kernel link, the mapped buffer, the position blocks, the accessor
/// and its timer, aborts, the every-N events and the run-control codes. `tAccessor` is the reading or
/// the writing accessor.
template <class tAccessor>
class tBufferStreamUserModeSupervisor : public nQWHXT100::tPrimitiveSupervisorBase,
                                        public iEveryNSamplesEventGeneratorLinker,
                                        public iEveryNSamplesEventGeneratorLinkerEx {
 public:
  ~tBufferStreamUserModeSupervisor() override;

  void link(iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void detach(tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void abort(tStatus2& status) override;

  void linkEveryNSamplesEvent(std::uintptr_t action, std::uint64_t intervalInSamples,
                              tStatus2& status) override;
  void linkEveryNSamplesEvent(const std::uint64_t& action, std::uint64_t intervalInSamples,
                              tStatus2& status) override;
  void unlinkEveryNSamplesEvent(tStatus2& status) override;

  /// The accessor configurations of both sides, in the order sent to the kernel component.
  const nQWMSL100::tBufferAccessorConfiguration& getKernelConfiguration() const {
    return _kernelConfiguration;
  }
  const nQWMSL100::tBufferAccessorConfiguration& getUserConfiguration() const { return _userConfiguration; }
  std::uint64_t getBufferSizeInBytes() const { return _bufferSize; }
  std::uint64_t getSampleSizeInBytes() const { return _sampleSize; }

 protected:
  tBufferStreamUserModeSupervisor();

  /// The bytes of `samples` samples, which may lie before a position; false where they do not fit.
  bool _bytesOf(std::int64_t samples, std::int64_t& bytes) const {
    return !__builtin_mul_overflow(samples, static_cast<std::int64_t>(_sampleSize), &bytes);
  }

  /// Loads the kernel link and makes the timer; the caller then applies its settings.
  void _initialize(iPrimitiveRuntime& runtime, tStatus2& status);
  /// The values that only a new kernel link takes: IDs, sizes, deployment, waits and event flags.
  void _applyLinkSettings(const tBufferStreamUserModeSettings& settings, std::uint32_t deployment,
                          nQWMSL100::tBehavior behavior, std::uint32_t sleepTime, tStatus2& status);
  /// Sends the attach request and binds both blocks; `ownIsRead` tells which block of the reply is own.
  void attachKernelBuffer(std::uint32_t lastKernelValue, bool ownIsRead, std::uint64_t peerOffset,
                          tStatus2& status);
  /// Forgets the blocks and the mapping and sends code 257 to the kernel primitive.
  void detachKernelBuffer(tStatus2& status);
  /// Codes 1, 4 and 357; false for any other code.
  bool _controlCommon(std::uint32_t code, iControlParameterBlock* output, bool ownIsRead, tStatus2& status);
  /// Sends a code to the kernel primitive, when there is one.
  void _controlKernel(std::uint32_t code, tStatus2& status);
  /// -88709 (and false) when there are no position blocks to work on.
  bool _hasBlocks(tStatus2& status);
  void _startTimer(std::uint32_t timeoutMilliseconds);
  void _stopTimer(tStatus2& status);
  void _setPublishChunk();
  void _linkEveryN(std::uintptr_t action, std::uint64_t intervalInSamples, tStatus2& status);
  void _deploymentChanged(std::uint32_t deployment, bool isNew, tStatus2& status);

  iPrimitiveRuntime* _runtime = nullptr;
  bool _initialised = false;
  nQWOSK100::iLib* _kernelLink = nullptr;
  nQWMSL100::tStreamTimerTimeout _timer;
  nQWOSK100::tMemBlockReferenceBase _buffer;
  nQWMSL100::tBufferPosition* _own = nullptr;
  nQWMSL100::tBufferPosition* _peer = nullptr;
  tAccessor _accessor;
  std::unique_ptr<nQWMSL100::tBufferUpdaterProxy> _updaterProxy;
  std::string _dispatcherName;
  std::uint32_t _kernelPrimitiveID = kNoPrimitiveID;
  iPrimitiveSupervisor* _kernelPrimitive = nullptr;
  std::uint64_t _bufferSize = 0;
  std::uint64_t _sampleSize = 1;
  std::uint32_t _deployment = 0;
  bool _hasDeployment = false;
  std::uint32_t _postDone = 0;
  std::uint32_t _postError = 0;
  std::uint32_t _behavior = nQWMSL100::kWaitModeYield;
  std::uint32_t _sleepTime = 1;
  nQWMSL100::tBufferAccessorConfiguration _kernelConfiguration;
  nQWMSL100::tBufferAccessorConfiguration _userConfiguration;
  std::atomic<bool> _ownAborted{false};
  std::atomic<bool> _peerAborted{false};
  nQWWZTL100::iSchedulerAction* _everyNObserver = nullptr;
  std::uint64_t _everyNIntervalInBytes = 0;
};

extern template class tBufferStreamUserModeSupervisor<nQWMSL100::tBufferReader2>;
extern template class tBufferStreamUserModeSupervisor<nQWMSL100::tBufferWriter2>;

class tBufferInputStreamUserModeSupervisor final
    : public tBufferStreamUserModeSupervisor<nQWMSL100::tBufferReader2>,
      public iBufferInputStreamPrimitiveSupervisor,
      public iBufferInputStream {
  QW_CLASS(tBufferInputStreamUserModeSupervisor, iBufferInputStreamPrimitiveSupervisor, iBufferInputStream,
           iEveryNSamplesEventGeneratorLinker, iEveryNSamplesEventGeneratorLinkerEx)

 public:
  tBufferInputStreamUserModeSupervisor();

  void initialize(const iPrimitiveSettings& settings, iPrimitiveRuntime& runtime, tStatus2& status) override;
  void applySettings(const iPrimitiveSettings& settings, tStatus2& status) override;
  void attach(tStatus2& status) override;
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;
  iBufferInputStream* getBufferInputStream() override { return this; }

  std::uint64_t read(std::uint32_t lead, std::uint64_t samples, std::uint32_t mode, std::int64_t offset,
                     std::uint32_t timeoutMilliseconds, nQWZYSL100::iWriteable2<unsigned char>& sink,
                     iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t getSamplePosition(std::uint32_t lead, std::uint32_t mode, std::int64_t offset,
                                  tStatus2& status) override;
  std::uint64_t getAvailableSamples(void* lead, std::uint32_t mode, std::int64_t offset,
                                    tStatus2& status) override;
  std::uint64_t getCurrentPosition(std::uint32_t lead, tStatus2& status) override;

 private:
  struct tAcquisition {
    bool continuous = false;
    tSSTimeValue period;
    std::uint64_t total = 0;
    std::uint64_t pretrigger = 0;
    std::uint64_t posttrigger = 0;
    bool referenceTriggered = false;
  };
  /// The accessor's mode and byte offset for a relative-to code.
  void _origin(std::uint32_t code, std::int64_t offset, std::uint32_t& accessorMode, std::int64_t& byteOffset,
               tStatus2& status) const;
  void _raiseAt(tStatusCode code, std::uint32_t mode, std::int64_t offset, tStatus2& status,
                std::uint64_t requestedPosition = ~0ull) const;
  /// A time-out, with the time-out and the samples asked for and read besides the position settings.
  void _raiseTimedOut(tStatusCode code, std::uint32_t mode, std::int64_t offset,
                      std::uint32_t timeoutMilliseconds, std::uint64_t asked, std::uint64_t delivered,
                      tStatus2& status) const;

  /// Set and cleared by the run's start and stop, which may come from another thread than a read under way.
  std::atomic<bool> _started{false};
  bool _timeOriginKnown = false;
  tSSTimeAbsolute _timeOrigin;
  bool _overwritingAllowed = false;
  std::uint32_t _snapshot = 0;
  tAcquisition _active;
  tAcquisition _pending;
  bool _hasRead = false;
};

class tBufferOutputStreamUserModeSupervisor final
    : public tBufferStreamUserModeSupervisor<nQWMSL100::tBufferWriter2>,
      public iBufferOutputStreamPrimitiveSupervisor,
      public iBufferOutputStream {
  QW_CLASS(tBufferOutputStreamUserModeSupervisor, iBufferOutputStreamPrimitiveSupervisor, iBufferOutputStream,
           iEveryNSamplesEventGeneratorLinker, iEveryNSamplesEventGeneratorLinkerEx)

 public:
  tBufferOutputStreamUserModeSupervisor();

  void initialize(const iPrimitiveSettings& settings, iPrimitiveRuntime& runtime, tStatus2& status) override;
  void applySettings(const iPrimitiveSettings& settings, tStatus2& status) override;
  void link(iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void attach(tStatus2& status) override;
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;
  iBufferOutputStream* getBufferOutputStream() override { return this; }

  std::uint64_t write(std::uint32_t lead, std::uint64_t samples, std::uint32_t mode, std::int64_t offset,
                      std::uint32_t timeoutMilliseconds, nQWZYSL100::iReadable2<unsigned char>& source,
                      tStatus2& status) override;
  std::uint64_t getSamplePosition(std::uint32_t lead, std::uint32_t mode, std::int64_t offset,
                                  tStatus2& status) override;
  std::uint64_t getAvailableSamples(void* lead, std::uint32_t mode, std::int64_t offset,
                                    tStatus2& status) override;
  std::uint64_t getCurrentPosition(std::uint32_t lead, tStatus2& status) override;

 private:
  void _awaitPrefetch(tStatus2& status);
  /// The write relative-to attribute's value for a relative-to code.
  static std::int32_t _relativeToValue(std::uint32_t mode);
  void _raiseAt(tStatusCode code, std::uint32_t mode, std::int64_t offset, tStatus2& status) const;
  /// A copy of `count` bytes of the buffer from stream byte `position` on (at most one buffer).
  std::vector<std::uint8_t> _bufferBytes(std::uint64_t position, std::uint64_t count) const;
  /// Puts back bytes that _bufferBytes copied from `position`.
  void _restoreBufferBytes(std::uint64_t position, const std::vector<std::uint8_t>& bytes);
  /// A time-out of a started write, with the time-out and the samples asked for and written besides the
  /// position settings and the buffer size.
  void _raiseTimedOut(std::uint32_t mode, std::int64_t offset, std::uint32_t timeoutMilliseconds,
                      std::uint64_t asked, std::uint64_t written, tStatus2& status) const;
  /// At a stop that the kernel side has taken (its consumer halted, the read block open at 0): a write
  /// under way on another thread finds the read block closed, as at the end of a run, and ends; once it
  /// has left, the block is open again for the next run's first write.
  void _endWriteUnderWay();

  std::atomic<bool> _hasWritten{false};
  std::atomic<bool> _started{false};
  std::atomic<bool> _firstWriteDone{false};
  std::atomic<bool> _stopped{false};
  std::mutex _writeLock;
  std::condition_variable _writeLeft;
  bool _writing = false;
  std::uint64_t _stoppedCount = 0;
  bool _regenerationAllowed = false;
  bool _onboardOnly = false;
  std::uint32_t _kernelFlag = 0;
  std::uint32_t _producedPrimitiveID = kNoPrimitiveID;
  std::uint32_t _producedControlCode = 0;
  iPrimitiveSupervisor* _producedPrimitive = nullptr;
  std::uint32_t _fifoCondition = 1;
  std::uint32_t _hardwareBufferSize = 0;
  std::uint32_t _transferUnit = 1;
  bool _continuous = false;
  std::uint64_t _totalToGenerate = 0;
  std::uint64_t _writtenAtStart = 0;
};

}  // namespace nQWMSRL100
