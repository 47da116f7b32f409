/*
 * Connects a stream in the process to a circular buffer that a kernel-side primitive provides, for
 * a reading or a writing accessor alike. Control runs from _initialize and _applyLinkSettings
 * through link, which looks the primitive up, to attachKernelBuffer, which sends the configuration
 * and gets back the addresses of the buffer and of two position blocks. Those blocks are the
 * shared state: the accessor, the timer, the every-N events, aborts and the commit code all work
 * through _own and _peer, and both are null while nothing is attached. Detach has to come before
 * unlink, because it still needs the primitive.
 */
#include "qwmsrl/usermode/tBufferStreamUserModeSupervisor.h"

#include "qwkpwu/controlParameterBlock.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/streamBuffers.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/streamBuffers.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

/// A long status of the platform merged into a status, by the merge rule.
void mergeLong(tStatus2& status, std::int32_t code) {
  if (code != 0) raise(status, code);
}

/// The time-out that stands for none: 146 years, far below what the timer's conversions saturate at.
constexpr std::uint64_t kNoTimeoutMilliseconds = 1ull << 42;

}  // namespace

template <class tAccessor>
tBufferStreamUserModeSupervisor<tAccessor>::tBufferStreamUserModeSupervisor() = default;

template <class tAccessor>
tBufferStreamUserModeSupervisor<tAccessor>::~tBufferStreamUserModeSupervisor() {
  // The accessor lets go of the block and the buffer before the mapping is released. The proxy was
  // given _kernelLink in link, so it goes before the library is unloaded.
  _accessor.detach();
  _buffer.release();
  _updaterProxy.reset();
  if (_kernelLink) {
    std::int32_t code = 0;
    nQWOSK100::libUnload(_kernelLink, &code);
  }
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_initialize(iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  _runtime = &runtime;
  // A handle that is already there is kept, so a repeated call does not load the library a second
  // time.
  if (!_kernelLink) {
    std::int32_t code = 0;
    _kernelLink = nQWOSK100::libLoad({.kind = 1, .url = nQWOSK100::kKernelLinkURL}, &code);
    mergeLong(status, code);
  }
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_applyLinkSettings(
    const tBufferStreamUserModeSettings& settings, std::uint32_t deployment, nQWMSL100::tBehavior behavior,
    std::uint32_t sleepTime, tStatus2& status) {
  if (status.isFatal()) return;
  const std::uint64_t aggregates = settings.getMainBufferSizeInSampleAggregates(status);
  const std::uint64_t sampleSize = settings.getSampleAggregateSizeInBytes(status);
  // The attach request carries the buffer size in 32 bits: a larger buffer cannot be described.
  if (aggregates * sampleSize > kLargestBufferInBytes) {
    return raise(
        status, kErrorOutOfMemory,
        {{kUsageRequestedBufferSize, aggregates},
         {kUsageLargestBufferSize, sampleSize ? kLargestBufferInBytes / sampleSize : kLargestBufferInBytes}});
  }
  _kernelPrimitiveID = settings.getKernelPrimitiveID(status);
  // _setPublishChunk divides by the sample size, so 0 is stored as 1. The buffer size below still
  // uses the raw value: it becomes 0 then, and attachKernelBuffer refuses it.
  _sampleSize = sampleSize ? sampleSize : 1;
  _bufferSize = aggregates * sampleSize;
  // Copying the name may allocate; a failure becomes a status here instead of leaving as an
  // exception.
  try {
    _dispatcherName = settings.getBufferUpdaterDispatcherName(status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  _behavior = behavior;
  _sleepTime = sleepTime;
  // With messaging off both flags are 0, whatever the two settings say. They go to the kernel side
  // in the attach request, so a change takes effect with the next attach.
  const bool messaging = settings.getIsDAQEventMessagingEnabled(status) != 0;
  _postDone = messaging ? settings.getPostDoneMessagesEnabled(status) : 0;
  _postError = messaging ? settings.getPostErrorMessagesEnabled(status) : 0;
  _deploymentChanged(deployment, !_initialised, status);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_deploymentChanged(std::uint32_t deployment, bool isNew,
                                                                    tStatus2& status) {
  // An unchanged deployment keeps its proxy, together with the library and dispatcher name that
  // link gave it. A changed one drops the proxy, and a replacement gets these in link.
  if (!isNew && _hasDeployment && deployment == _deployment) return;
  _deployment = deployment;
  _hasDeployment = true;
  _updaterProxy.reset();
  // For other deployments the proxy stays null, and commit then hands null to both blocks.
  if (deployment == 2 || deployment == 3) {
    try {
      _updaterProxy = std::make_unique<nQWMSL100::tBufferUpdaterProxy>(status);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
}

// The chunk is a quarter of the buffer, rounded down to whole samples, but at least one sample.
// With 1000 bytes and samples of 8, 250 becomes 31 samples or 248 bytes; with 16 bytes the quarter
// of 4 rounds to 0, and the chunk is 8. Buffer and sample size must be set before.
template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_setPublishChunk() {
  const std::uint64_t quarter = (_bufferSize / 4) / _sampleSize * _sampleSize;
  _userConfiguration.publishChunkInBytes = quarter > _sampleSize ? quarter : _sampleSize;
  _userConfiguration.alignmentInBytes = _sampleSize;
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::link(iPrimitiveSupervisorLookup& lookup, tStatus2& status) {
  if (status.isFatal()) return;
  _kernelPrimitive = lookup.getSupervisor(_kernelPrimitiveID, status);
  // The kernel side answers its attach with the addresses of its buffer, which this stream then uses:
  // whatever primitive a far client's settings name, only a kernel-mode buffer is taken for it.
  if (_kernelPrimitive && _runtime && nQWHXT100::servesPeer(*_runtime) &&
      !nQWOBK100::classCast<iBufferWriteablePrimitiveSupervisor<std::uint8_t>>(_kernelPrimitive) &&
      !nQWOBK100::classCast<iBufferReadablePrimitiveSupervisor<std::uint8_t>>(_kernelPrimitive)) {
    // Cleared before the error is raised, so that a later attach reports a missing object and
    // _controlKernel sends nothing to it.
    _kernelPrimitive = nullptr;
    return raise(status, kErrorWrongClass);
  }
  if (_updaterProxy) _updaterProxy->setLibraryAndDispatcher(_kernelLink, _dispatcherName, status);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::unlink(tStatus2& status) {
  if (status.isFatal()) return;
  // The primitive belongs to the lookup's side and is just forgotten. After this,
  // detachKernelBuffer still clears its own state but returns before it sends the detach code.
  _kernelPrimitive = nullptr;
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::attachKernelBuffer(std::uint32_t lastKernelValue,
                                                                    bool ownIsRead, std::uint64_t peerOffset,
                                                                    tStatus2& status) {
  if (status.isFatal()) return;
  if (!_kernelPrimitive) return raise(status, kErrorMissingObject);
  // A stream that goes through its buffer cannot run without one: refused before anything is attached.
  if (_bufferSize == 0)
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageRequestedBufferSize, std::uint64_t{0}}, {kUsageMinimum, std::uint64_t{1}}});
  // The exchange collects its errors in a status of its own, because an abort found at the end
  // must not reach the caller.
  tStatus2 local;
  // The request is 15 values of 4 bytes, which makes 60, and the reply 3 addresses of 8 bytes,
  // which makes 24. A value added to the list below needs a larger size here and the same change
  // in the kernel component, which reads them by position.
  nQWHXT100::tFixedSizeControlParameterBlock request(60, local), reply(24, local);
  const auto& k = _kernelConfiguration;
  for (std::uint32_t value :
       {static_cast<std::uint32_t>(_bufferSize), _postDone, _postError,
        std::uint32_t(_deployment == 1 || _deployment == 3), k.stopAtPeerStatus, k.waitForPeer,
        k.protectedFromOverwrite, k.ignoreHighWaterMark, k.skipUnderflowCheck, k.reserveRegion,
        k.notifyOnPublish, k.stopOnOverwrite, k.keepOverwrittenTarget,
        static_cast<std::uint32_t>(k.publishChunkInBytes), lastKernelValue})
    request.writeU32(value, local);
  _kernelPrimitive->control(kControlKernelAttach, &request, &reply, local);
  // The reply is read in a fixed order: buffer, read block, write block. It does not depend on the
  // direction of the stream.
  void* buffer = reinterpret_cast<void*>(static_cast<std::uintptr_t>(reply.readU64(local)));
  auto* readBlock =
      reinterpret_cast<nQWMSL100::tBufferPosition*>(static_cast<std::uintptr_t>(reply.readU64(local)));
  auto* writeBlock =
      reinterpret_cast<nQWMSL100::tBufferPosition*>(static_cast<std::uintptr_t>(reply.readU64(local)));
  if (local.isNotFatal() && (!buffer || !readBlock || !writeBlock)) raise(local, kErrorMissingObject);
  if (local.isNotFatal()) {
    std::int32_t code = 0;
    // A mapping left from an earlier attach goes first. The new one refers to memory that the
    // kernel side named; nothing is allocated for it here.
    _buffer.release();
    _buffer.assignExternalPointerNonShared(_bufferSize, buffer, 0, &code);
    mergeLong(local, code);
  }
  if (local.isNotFatal()) {
    _own = ownIsRead ? readBlock : writeBlock;
    _peer = ownIsRead ? writeBlock : readBlock;
    // Both blocks get the same buffer identity, wait mode and sleep time, whichever of them is
    // waited on.
    for (auto* block : {_own, _peer}) {
      block->setBufferIdentity(_buffer.getIdentity());
      block->setWaitMode(_behavior);
      block->setSleepTime(_sleepTime);
    }
    // Waiting means polling the peer's block, so the time-out timer belongs there. The every-N
    // observer may have been linked before any block existed; this is where it reaches the peer.
    _peer->setTimer(&_timer);
    _peer->setEveryN(_everyNObserver, _everyNIntervalInBytes, 0);
    _peerAborted = false;
    _accessor.setConfiguration(_userConfiguration);
    _accessor.attachBuffer(_own, local);
    _accessor.setPeer(_peer, peerOffset);
    _accessor.publish(local);
  }
  // An aborted runtime leaves the stream attached without buffer: later uses report -88709.
  if (local.code == kErrorStreamAborted || local.code == kErrorRuntimeAborted) {
    _accessor.detach();
    _own = _peer = nullptr;
    // The local status is dropped, so the caller sees the attach succeed. With both pointers null,
    // _hasBlocks reports the abort at the next use.
    return;
  }
  merge(status, local);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::detach(tStatus2& status) {
  detachKernelBuffer(status);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::detachKernelBuffer(tStatus2& status) {
  if (status.isFatal()) return;
  // Everything here that points into the buffer is dropped before the kernel side is told to
  // detach.
  _accessor.detach();
  _buffer.release();
  _own = _peer = nullptr;
  if (!_kernelPrimitive) return;
  tStatus2 answer;
  _kernelPrimitive->control(kControlKernelDetach, nullptr, nullptr, answer);
  // A runtime that was aborted is an expected answer while detaching and is not passed on; other
  // nonzero codes are.
  if (answer.code != 0 && answer.code != kErrorRuntimeAborted && answer.code != kErrorStreamRuntime88700)
    merge(status, answer);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::abort(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_own || !_peer) return;
  // Both blocks get the sticky status, so a wait on either one can end. The marks record which
  // blocks commit has to clear again; they are atomic because an abort may come from another
  // thread.
  for (auto [block, mark] : {std::pair{_own, &_ownAborted}, std::pair{_peer, &_peerAborted}}) {
    const std::int32_t held = block->postStickyStatus(kErrorStreamAborted);
    // An error that the block already held is reported to the caller. The abort code itself, zero
    // and positive codes are not.
    if (held < 0 && held != kErrorStreamAborted) raise(status, held);
    mark->store(true);
  }
}

// The result tells whether the code was handled here, not whether it succeeded: errors go into the
// status, and false leaves the code to the caller.
template <class tAccessor>
bool tBufferStreamUserModeSupervisor<tAccessor>::_controlCommon(std::uint32_t code,
                                                                iControlParameterBlock* output,
                                                                bool ownIsRead, tStatus2& status) {
  switch (code) {
    case nQWHXT100::kControlCommit:
      if (_own && _peer) {
        for (auto [block, mark] : {std::pair{_own, &_ownAborted}, std::pair{_peer, &_peerAborted}}) {
          // The exchange reads and clears the mark in one step. A block without a mark keeps its
          // sticky status, so an error that did not come from abort survives the commit.
          if (!mark->exchange(false)) continue;
          block->clearStickyStatus();
          block->clearEveryNRemainder();
        }
        // The blocks get plain pointers to a proxy that this object owns; uncommit takes them
        // back.
        _own->setNotifier(_updaterProxy.get());
        _peer->setUpdater(_updaterProxy.get());
      }
      _controlKernel(code, status);
      return true;
    case nQWHXT100::kControlUncommit:
      if (_own && _peer) {
        _own->setNotifier(nullptr);
        _peer->setUpdater(nullptr);
      }
      return true;
    case kControlDescribeBuffer:
      // A refusal counts as handled, so the caller does not go on to treat the code as unknown. No
      // address is written then.
      if (nQWHXT100::refusedToPeer(status)) return true;
      if (output) {
        // The layout is 8, 4, 8 and 8 bytes, 28 in all. The swap by ownIsRead puts the read block
        // before the write block for both directions, as in the attach reply.
        output->writeU64(reinterpret_cast<std::uintptr_t>(_buffer.getPagedPointer()), status);
        output->writeU32(static_cast<std::uint32_t>(_bufferSize), status);
        output->writeU64(reinterpret_cast<std::uintptr_t>(ownIsRead ? _own : _peer), status);
        output->writeU64(reinterpret_cast<std::uintptr_t>(ownIsRead ? _peer : _own), status);
      }
      return true;
    default:
      return false;
  }
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_controlKernel(std::uint32_t code, tStatus2& status) {
  if (_kernelPrimitive) _kernelPrimitive->control(code, nullptr, nullptr, status);
}

template <class tAccessor>
bool tBufferStreamUserModeSupervisor<tAccessor>::_hasBlocks(tStatus2& status) {
  if (_own && _peer) return true;
  raise(status, kErrorRuntimeAborted);
  return false;
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_startTimer(std::uint32_t timeoutMilliseconds) {
  std::int32_t code = 0;
  _timer.reset(&code);
  // kNoTimeLimit is a marker and not a number of milliseconds, so it is replaced by a very long
  // time-out. The timer then runs in both cases, and the waiting code needs no special case.
  _timer.setTimeout(timeoutMilliseconds == kNoTimeLimit ? kNoTimeoutMilliseconds : timeoutMilliseconds,
                    nQWOSK100::kTimerMilliseconds, &code);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_stopTimer(tStatus2& status) {
  std::int32_t code = 0;
  // A timer that is not running is left alone, so this may be called whether or not a wait has
  // started it.
  if (_timer.isRunning(&code)) _timer.stop(&code);
  mergeLong(status, code);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::linkEveryNSamplesEvent(std::uintptr_t action,
                                                                        std::uint64_t intervalInSamples,
                                                                        tStatus2& status) {
  _linkEveryN(action, intervalInSamples, status);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::_linkEveryN(std::uintptr_t action,
                                                             std::uint64_t intervalInSamples,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  // The integer carries the observer's address. The observer is not owned and must outlive its
  // link.
  _everyNObserver = reinterpret_cast<nQWWZTL100::iSchedulerAction*>(action);
  // The block counts in bytes: 1000 samples of 8 bytes give 8000. The sample size must therefore
  // be applied before the event is linked.
  _everyNIntervalInBytes = intervalInSamples * _sampleSize;
  // Without a peer the two fields just hold the values until attachKernelBuffer passes them on.
  if (_peer) _peer->setEveryN(_everyNObserver, _everyNIntervalInBytes, 0);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::linkEveryNSamplesEvent(const std::uint64_t& action,
                                                                        std::uint64_t intervalInSamples,
                                                                        tStatus2& status) {
  _linkEveryN(static_cast<std::uintptr_t>(action), intervalInSamples, status);
}

template <class tAccessor>
void tBufferStreamUserModeSupervisor<tAccessor>::unlinkEveryNSamplesEvent(tStatus2&) {
  // _linkEveryN does nothing on a fatal status. With a fresh one the observer is removed even when
  // the caller's status already holds an error.
  tStatus2 ignored;
  _linkEveryN(0, 0, ignored);
}

// The member definitions are in this source file and the header declares both instances extern, so
// another accessor type needs a line here as well as there.
template class tBufferStreamUserModeSupervisor<nQWMSL100::tBufferReader2>;
template class tBufferStreamUserModeSupervisor<nQWMSL100::tBufferWriter2>;

}  // namespace nQWMSRL100
