/*
 * Logs an input task's samples to a file, from taking over the settings to closing the file.
 * applySettings picks the transfer strategy for the mode, attach fetches the linked primitive's
 * strategy and builds the writer and scaling strategy, and the start control prepares the file for
 * a run. In log-only mode a worker thread then reads phase by phase; otherwise the caller's reads
 * drive the logging. Control calls and worker share _running, _active and _loopStatus, and meet at
 * three sync objects: a start handshake, a gate that opens a phase, and an idle event that ends
 * it. Failures of these objects collect in _threadCode until a call with a status merges them.
 */
#include "qwmsrl/logging/tLoggingPrimitiveSupervisor.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "qwkvra/attributes/logging.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/logging.h"
#include "qwkvra/status/streamBuffers.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/logging.h"
#include "qwkvra/usages/streamBuffers.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/transfer/tTransferStrategySupervisors.h"
#include "qwsmcu/core/allocation.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tLoggingPrimitiveSupervisor);

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::nQWSMCU100::copyParameter;

namespace {

/// A stream's block is halved while it exceeds this many bytes.
constexpr std::uint64_t kLargestBlockBytes = 16384000;
/// Multiples of the sector size that a buffer size is suggested in.
constexpr std::uint64_t kBufferSectorMultiple = 8;
/// The worker's reads wait at most this long, so that a stop is seen soon.
constexpr double kWorkerReadTimeoutSeconds = 0.2;

void mergeCode(tStatus2& status, std::int32_t code) {
  if (code != 0) raise(status, code);
}

// The constructor has no status to report through, so a failure goes into the atomic code, where
// only the first one is kept.
nQWOSK100::iSyncObject* openSync(std::uint32_t kind, std::uint32_t attributes,
                                 std::atomic<std::int32_t>& failure) {
  std::int32_t code = 0;
  nQWOSK100::iSyncObject* object =
      nQWOSK100::syncOpen({.version = 1, .kind = kind, .attributes = attributes}, &code);
  std::int32_t none = 0;
  if (code < 0) failure.compare_exchange_strong(none, code);
  return object;
}

// Asks another supervisor for an address, passed as a 64-bit number in an eight-byte block. The
// block is rewound because the answer was written from its start. Zero stands for a failure as
// well as for a null answer, so callers check both the status and the pointer.
std::uint64_t askAddress(nQWHXT100::iPrimitiveSupervisor& supervisor, std::uint32_t code, tStatus2& status) {
  nQWHXT100::tFixedSizeControlParameterBlock reply(8, status);
  if (status.isFatal()) return 0;
  supervisor.control(code, nullptr, &reply, status);
  reply.rewind();
  return status.isFatal() ? 0 : reply.readU64(status);
}

}  // namespace

tLoggingPrimitiveSupervisor::tLoggingPrimitiveSupervisor() {
  _startHandshake = openSync(nQWOSK100::kSyncWakeUp, 0, _threadCode);
  _runGate = openSync(nQWOSK100::kSyncWakeUp, 0, _threadCode);
  // Idle starts out set, so that waiting for the worker before any phase has begun returns at
  // once.
  _idle = openSync(nQWOSK100::kSyncManualEvent, nQWOSK100::kSyncInitiallySet, _threadCode);
}

tLoggingPrimitiveSupervisor::~tLoggingPrimitiveSupervisor() {
  tStatus2 ignored;
  // The worker runs on this object, so it must be joined before anything it uses is torn down.
  if (_thread) stopLoggingThread(ignored);
  // A detach refused for an earlier error left the file open: what was logged must still reach it.
  if (_scaling) {
    tStatus2 flushing;
    _scaling->flushPending(flushing);
  }
  tStatus2 closing;
  closeLogFile(closing);
  if (_scaling) _scaling->freeBlocks();
  _scaling.reset();
  // The scaling strategy was given the writers' addresses, so it goes first. After a detach
  // _writer is empty and this does nothing.
  delete _writer.scaleWriter;
  _transfer.reset();
  nQWOSK100::syncClose(_startHandshake);
  nQWOSK100::syncClose(_runGate);
  nQWOSK100::syncClose(_idle);
}

void tLoggingPrimitiveSupervisor::_mergeThreadStatus(tStatus2& status) {
  mergeCode(status, _threadCode.load());
}

// Runs one operation on a sync object for callers that may have no status, such as the worker. A
// missing object counts as a failure, and a wait has no time limit, so each wait relies on some
// path that releases or sets its object.
void tLoggingPrimitiveSupervisor::_sync(nQWOSK100::iSyncObject* object, tSyncOperation operation) {
  std::int32_t code = 0;
  if (!object) {
    code = kErrorMissingObject;
  } else {
    switch (operation) {
      case tSyncOperation::wait:
        object->wait(nQWOSK100::kWaitForever, &code);
        break;
      case tSyncOperation::release:
      case tSyncOperation::set:
        object->release(&code);
        break;
      case tSyncOperation::reset:
        object->reset(&code);
        break;
    }
  }
  std::int32_t none = 0;
  // The exchange succeeds only while the code is zero, so a later failure, from either thread,
  // does not hide the first.
  if (code < 0) _threadCode.compare_exchange_strong(none, code);
}

void tLoggingPrimitiveSupervisor::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                             nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  // Reports what went wrong in the constructor, which could not report it itself.
  _mergeThreadStatus(status);
  if (status.isFatal()) return;
  _runtime = &runtime;
  nQWOBK100::tLongStatus code = 0;
  _actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
      runtime.queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), status));
  if (!_actions) return raise(status, kErrorWrongClass);
  applySettings(settings, status);
}

void tLoggingPrimitiveSupervisor::applySettings(const nQWHXT100::iPrimitiveSettings& iSettings,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  auto* settings = dynamic_cast<const tLoggingPrimitiveSettings*>(&iSettings);
  if (!settings) return raise(status, kErrorWrongClass);
  nQWOBK100::tLongStatus code = 0;
  _primitiveID = settings->getRuntimePrimitiveID(code);
  _linkedID = settings->_transferStrategyPrimitiveID;
  _loggingMode = settings->_loggingMode;
  // The comparison must come before the members are overwritten below. With the same operation and
  // path the list survives, and the next run adds to its files instead of replacing them.
  if (_loggingOperation != settings->_loggingOperation || _filePath != settings->_filePath)
    _openedFiles.clear();
  _loggingOperation = settings->_loggingOperation;
  // _openOperation is what the next open uses and may be changed by _prepare; _loggingOperation
  // keeps what the settings asked for.
  _openOperation = _loggingOperation;
  _writeSize = settings->_chunkSizeInSamples;
  _continuous = settings->_isContinuous;
  _totalSamples = settings->_sampleQuantitySamplesPerChan;
  _samplesPerFile = settings->_samplesPerFile;
  _bufferSize = settings->_inputBufferSize;
  _bufferAdjustable = settings->_isBufferSizeAdjustable;
  _preallocationRequired = settings->_isPreallocationRequired;
  _alignmentRequired = settings->_isChunkAlignmentRequired;
  if (!copyParameter(_bytesPerSample, settings->_bytesPerSample, status) ||
      !copyParameter(_filePath, settings->_filePath, status) ||
      !copyParameter(_writerName, settings->_writerName, status) ||
      !copyParameter(_scalers, settings->_scalers, status) ||
      !copyParameter(_writerValues, settings->_writerValues, status))
    return;
  _onDemand = settings->_isOnDemand && settings->_isOnDemandWriteEnabled && !settings->_isBuffered ? 1 : 0;
  _largestWidth =
      _bytesPerSample.empty() ? 0 : *std::max_element(_bytesPerSample.begin(), _bytesPerSample.end());
  const std::uint64_t totalWidth =
      std::accumulate(_bytesPerSample.begin(), _bytesPerSample.end(), std::uint64_t(0));
  // A finite run reserves its own length unless a size was demanded: 1000 samples with widths 2
  // and 4 give 6000 bytes. A continuous run uses the size from the settings.
  std::uint64_t samples = settings->_preallocationSizeInSamples;
  if (!_preallocationRequired && !_continuous) samples = _totalSamples;
  _preallocationBytes = samples * totalWidth;

  // The log-when-reading class derives from the log-only one, so a cast to the base would accept
  // both. The second case therefore tests that the object is not of the derived class.
  const bool fits = _loggingMode == kLoggingModeLogAndRead
                        ? dynamic_cast<tLoggingWhenReadingTransferStrategy*>(_transfer.get()) != nullptr
                        : _transfer && !dynamic_cast<tLoggingWhenReadingTransferStrategy*>(_transfer.get());
  if (!fits) _transfer.reset();
  // A strategy that still fits is kept, so an address handed out earlier through control() remains
  // valid.
  if (_transfer) return;
  try {
    if (_loggingMode == kLoggingModeLog)
      _transfer = std::make_unique<tLoggingOnlyInputTransferStrategy>();
    else if (_loggingMode == kLoggingModeLogAndRead)
      _transfer = std::make_unique<tLoggingWhenReadingTransferStrategy>();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

iInputTransferStrategy* tLoggingPrimitiveSupervisor::getLoggingTransferStrategy() const {
  return _transfer.get();
}

void tLoggingPrimitiveSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) {
  if (status.isFatal()) return;
  _linked = lookup.getSupervisor(_linkedID, status);
  // Only the worker posts events, so the types are registered in log-only mode alone, and unlink()
  // removes them under the same condition.
  if (_logOnly() && _actions) {
    _actions->addEventType(nQWHXT110::kEventDone, status);
    _actions->addEventType(nQWHXT110::kEventStatus, status);
  }
}

void tLoggingPrimitiveSupervisor::unlink(tStatus2& status) {
  if (status.isFatal()) return;
  if (_logOnly() && _actions) {
    _actions->removeEventType(nQWHXT110::kEventDone, status);
    _actions->removeEventType(nQWHXT110::kEventStatus, status);
  }
  _linked = nullptr;
}

// Needs link() to have found the linked primitive and applySettings() to have chosen the transfer
// strategy. It takes the strategy's addresses first, then makes the writer, then the scaling
// strategy, and last fits the write size to the disk.
void tLoggingPrimitiveSupervisor::attach(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_linked) return raise(status, kErrorMissingObject);
  // The linked primitive answers with the addresses of its strategy, which the log then reads: whatever
  // primitive the settings name, they are asked only of an input transfer strategy.
  if (!isInputTransferStrategySupervisor(_linked)) return raise(status, kErrorWrongClass);
  _data =
      reinterpret_cast<iInputTransferStrategy*>(askAddress(*_linked, kControlGetTransferStrategy, status));
  _controller =
      reinterpret_cast<iTransferController*>(askAddress(*_linked, kControlGetTransferController, status));
  if (status.isFatal()) return;
  if (!_data || !_controller) return raise(status, kErrorMissingObject);

  _writer = makeLogFileWriter(_bytesPerSample, _scalers, _writerValues, _openOperation, _writerName,
                              _continuous, status);
  if (status.isFatal()) return;
  try {
    if (_logOnly()) {
      _scaling = std::make_unique<tLoggingOnlyScalingStrategy>();
      // Only a time-out of zero is replaced; one that was set on the controller stays and decides
      // how soon the worker notices a stop.
      if (_controller->getTimeout() == 0.0) _controller->setTimeout(kWorkerReadTimeoutSeconds, status);
      // The worker may start this early: after its handshake it waits at _runGate, which opens
      // only with _start() or a stop, so the setup below is not yet in use.
      startLoggingThread(status);
    } else {
      auto* reading = dynamic_cast<tLoggingWhenReadingTransferStrategy*>(_transfer.get());
      if (!reading) return raise(status, kErrorWrongClass);
      auto scaling = std::make_unique<tLoggingWhenReadingScalingStrategy>();
      if (status.isFatal()) return;
      scaling->setOnDemandFlag(_onDemand, status);
      reading->setLogging(scaling.get(), _data, _controller, &_timing);
      reading->setTimeout(_controller->getTimeout(), status);
      // Moving the owner does not move the object, so the raw pointer given to the transfer
      // strategy above stays valid.
      _scaling = std::move(scaling);
    }
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  _scaling->setWriters(_writer.scaleWriter, _writer.dataWriter);
  _scaling->setFileOperation(&_openOperation);
  _scaling->setTiming(&_timing);
  // The channels mark the bytes they need when a masked read asks the strategy.
  _scaling->setScalerVtr(_scalers, status);

  const std::uint64_t alignment = _writer.dataWriter->getDiskSectorSize(_filePath, status);
  // A write size up to one sector is left as it is. Beyond that, rounding down leaves at least one
  // whole sector, never zero.
  if (_writeSize > alignment)
    _writeSize = adjustWriteSize(_writeSize, alignment, _alignmentRequired, _continuous, _bufferAdjustable,
                                 _bufferSize, _largestWidth, status);
  _scaling->setWriteSize(static_cast<std::uint32_t>(_writeSize));
  _scaling->setSectorSize(static_cast<std::uint32_t>(alignment));
  // The alignment is tested first, since a sector size of zero would make the remainder a division
  // by zero. For sectors of 512, a write size of 1024 gives 1 and one of 1000 gives 0.
  _scaling->setChunkAligned(alignment && _writeSize % alignment == 0 ? 1 : 0);
  _scaling->allocateBlocks(_bytesPerSample, status);
  _scaling->setFileSpanning(_filePath, _samplesPerFile, status);
}

// Takes the first case that applies: refuse a misaligned size, round it down, or halve a block
// that is too large. A size that fits none of them comes back unchanged.
std::uint64_t tLoggingPrimitiveSupervisor::adjustWriteSize(std::uint64_t writeSize, std::uint64_t alignment,
                                                           std::uint32_t alignmentRequired,
                                                           std::uint32_t continuous,
                                                           std::uint32_t bufferAdjustable,
                                                           std::uint64_t bufferSize,
                                                           std::uint32_t largestWidth, tStatus2& status) {
  if (alignment == 0) return writeSize;
  const std::uint64_t rest = writeSize % alignment;
  if (rest != 0 && alignmentRequired) {
    // The suggestion is the next multiple up: 1000 samples with an alignment of 512 leave a rest
    // of 488, so 1024 is named.
    raise(status, kErrorLogWriteSizeMisaligned,
          {{kUsageWriteSize, writeSize}, {kUsageSuggestedValue, writeSize - rest + alignment}});
    return writeSize;
  }
  if (rest != 0 && continuous && bufferAdjustable) {
    // The size is rounded whatever the status holds; only the warning is withheld, so as not to
    // disturb an earlier code.
    if (status.code == 0) {
      const std::uint64_t step = kBufferSectorMultiple * alignment;
      // Rounds the buffer size up to a multiple of the step: with an alignment of 512 the step is
      // 4096, and a buffer of 10000 gives 12288.
      const std::uint64_t suggested = (bufferSize + step - 1) / step * step;
      raise(status, kWarningLogWriteSizeRounded,
            {{kUsageRequestedBufferSize, bufferSize}, {kUsageSuggestedValue, suggested}});
    }
    return writeSize - rest;
  }
  while (writeSize * largestWidth > kLargestBlockBytes) {
    const std::uint64_t half = writeSize / 2;
    // Halving stops where it would lose the alignment or no longer divide the buffer evenly. A
    // write size of 4096000 at 8 bytes is 32768000 bytes; with sectors of 512 and a buffer of
    // 8192000 it is halved once to 2048000, which meets the limit exactly.
    if (half == 0 || half % alignment != 0 || bufferSize % half != 0) break;
    writeSize = half;
  }
  return writeSize;
}

// Undoes attach() in an order that matters: the worker is joined first because it uses all the
// rest, pending samples are flushed before the file is closed, and the transfer strategy loses its
// pointers before their objects go. Flush and close have statuses of their own, so an error in one
// does not keep the others from running.
void tLoggingPrimitiveSupervisor::detach(tStatus2& status) {
  if (status.isFatal()) return;
  if (_thread) stopLoggingThread(status);
  // The names of the run's files come from the scaling strategy, so they must be saved before it
  // is destroyed.
  _keepRunFiles();
  if (_scaling) {
    tStatus2 flushing;
    _scaling->flushPending(flushing);
    merge(status, flushing);
  }
  tStatus2 closing;
  closeLogFile(closing);
  merge(status, closing);
  _data = nullptr;
  _controller = nullptr;
  if (auto* reading = dynamic_cast<tLoggingWhenReadingTransferStrategy*>(_transfer.get()))
    reading->setLogging(nullptr, nullptr, nullptr, nullptr);
  if (_scaling) _scaling->freeBlocks();
  _scaling.reset();
  delete _writer.scaleWriter;
  _writer = {};
  _prepared = 0;
}

// Both writers get a fresh status, so the second is closed even if the first fails or the caller's
// status is already fatal. A second call does nothing, because _fileOpen is cleared.
void tLoggingPrimitiveSupervisor::closeLogFile(tStatus2& status) {
  if (!_fileOpen) return;
  if (_writer.scaleWriter) {
    tStatus2 one;
    _writer.scaleWriter->close(one);
    merge(status, one);
    tStatus2 two;
    _writer.dataWriter->close(two);
    merge(status, two);
  }
  _fileOpen = 0;
}

void tLoggingPrimitiveSupervisor::control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
                                          nQWHXT100::iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  switch (code) {
    // This only readies the file and the counters; the worker is let go later, by
    // kControlLoggingStart.
    case nQWHXT100::kControlStart:
      return _prepare(status);
    // The cast to the interface comes before the conversion to a number. The strategy has several
    // bases, whose addresses may differ, and the receiver turns the number back into exactly this
    // interface.
    case kControlGetTransferController:
      if (output)
        output->writeU64(reinterpret_cast<std::uintptr_t>(
                             _transfer ? static_cast<iTransferController*>(_transfer.get()) : nullptr),
                         status);
      return;
    case kControlGetTransferStrategy:
      if (output)
        output->writeU64(reinterpret_cast<std::uintptr_t>(
                             _transfer ? static_cast<iInputTransferStrategy*>(_transfer.get()) : nullptr),
                         status);
      return;
    case kControlLoggingStart:
      return _start(status);
    case kControlLoggingStop:
      return _stop(status);
    case kControlLoggingPause:
      if (_scaling) _scaling->pause(status);
      return;
    case kControlLoggingResume:
      if (_scaling) _scaling->resume(status);
      return;
    case kControlLoggingNewFilePath: {
      if (!input) return raise(status, kErrorMissingObject);
      std::u16string path = input->readWideString(status);
      if (status.isFatal()) return;
      // A file that the run logged into holds its samples: a new file must not replace it. Nor may it be a
      // file that another logger of this process holds, which could not be opened, or one that it logged
      // into while its task runs or is held.
      const bool replaces = _loggingOperation == kLoggingOperationCreateOrReplace;
      if ((_scaling && replaces && _scaling->leadsToAFileOfTheRun(path)) ||
          (_writer.dataWriter && _writer.dataWriter->isOpenInAnotherWriter(path)) ||
          (_writer.dataWriter && replaces && _writer.dataWriter->isKeptByAnotherWriter(path)))
        return raise(
            status, kErrorLogFileInUse,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrLoggingFilePath}}, {kUsageRequestedValue, path}});
      // The path is taken over only after the checks, so a refusal leaves the current file path as
      // it was.
      if (!copyParameter(_filePath, path, status)) return;
      // A path given anew is opened by the logging operation, whatever file a run opened before. The
      // operation goes with the path to the thread that opens its file, which a running worker may be.
      _openedFiles.clear();
      if (_scaling) _scaling->setNewFilePath(_filePath, _loggingOperation, status);
      return;
    }
    case kControlLoggingNewFile:
      if (_scaling) _scaling->requestNewFile(status);
      return;
    default:
      return;
  }
}

// Resets the state of the last run and makes sure a file is open with its channel layout written.
// It runs before each phase, while the worker waits at the gate.
void tLoggingPrimitiveSupervisor::_prepare(tStatus2& status) {
  _logged = 0;
  _loopStatus.clear();
  _donePosted = 0;
  _timing.clear();
  _timing.setInner(nullptr);
  if (!_scaling || !_writer.scaleWriter) return raise(status, kErrorMissingObject);
  tStatus2 fresh;
  _scaling->forgetConfiguredLength();
  // What is still pending belongs to the run before, so it is flushed before resetRun(). The
  // status of its own lets this and the reset happen before any error is merged.
  _scaling->flushPending(fresh);
  _scaling->resetRun();
  merge(status, fresh);
  // A path given between runs is the file of this run, not a new file that its first read must ask for.
  if (_scaling->takeNewFilePath()) closeLogFile(status);
  // Stopping a run does not close the file, so a further run normally finds it open and goes on in
  // it.
  if (!_fileOpen) {
    // A run after a run of the same settings into the same file adds its samples to those that the earlier
    // run logged there, instead of replacing them or being refused the file that the earlier one made.
    const bool opened = std::find(_openedFiles.begin(), _openedFiles.end(), _filePath) != _openedFiles.end();
    _openOperation = opened ? kLoggingOperationOpenOrCreate : _loggingOperation;
    _writer.scaleWriter->open(_filePath, status);
    _writer.dataWriter->open(_filePath, status);
    if (status.isNotFatal()) {
      _fileOpen = 1;
      _scaling->fileOpened(_filePath);
    }
  }
  _scaling->beginRunFiles();
  std::uint64_t length = 0;
  // A finite run shorter than one write has no full block to announce: a write size of 1000 for
  // 300 samples gives 0. Logging by the caller's reads also gives 0.
  if (_logOnly()) length = !_continuous && _writeSize > _totalSamples ? 0 : _writeSize;
  _writer.scaleWriter->writeChannelLayout(length, 1, _onDemand, 1, status);
  if (_preallocationBytes != 0 && status.isNotFatal()) {
    // The reservation works on a copy, so its failure is dropped unless the settings require the
    // space.
    tStatus2 reserving = status;
    _writer.dataWriter->reserveFileSize(_preallocationBytes, 0, reserving);
    if (_preallocationRequired) merge(status, reserving);
  }
  // complete() tests this, so that it neither waits nor flushes for a run whose preparation
  // failed.
  _prepared = status.isNotFatal() ? 1 : 0;
}

// The order is essential. If idle were reset after the gate opens, a short phase could set it
// first and the reset would erase that, leaving _stop() waiting for good. _active must also be set
// before the gate opens, or the worker would find its phase over before the first read.
void tLoggingPrimitiveSupervisor::_start(tStatus2& status) {
  if (!_logOnly()) return;
  _sync(_idle, tSyncOperation::reset);
  _active = 1;
  _sync(_runGate, tSyncOperation::release);
  _mergeThreadStatus(status);
}

// Adds the run's files to _openedFiles without duplicates, so that _prepare() opens them by
// open-or-create next time. The strings are moved out of the scaling strategy's list, which
// endRunFiles() then ends.
void tLoggingPrimitiveSupervisor::_keepRunFiles() {
  if (!_scaling) return;
  try {
    for (std::u16string& file : _scaling->getRunFiles())
      if (std::find(_openedFiles.begin(), _openedFiles.end(), file) == _openedFiles.end())
        _openedFiles.push_back(std::move(file));
  } catch (const std::bad_alloc&) {
    // A file left out is opened by the logging operation at the next run, as a file given anew.
  }
  _scaling->endRunFiles();
}

void tLoggingPrimitiveSupervisor::_stop(tStatus2& status) {
  _keepRunFiles();
  if (_logOnly()) {
    _active = 0;
    // The worker may still be inside a read, so its status is merged only after the phase has
    // reported idle.
    _sync(_idle, tSyncOperation::wait);
    merge(status, _loopStatus);
    _mergeThreadStatus(status);
  }
  // The worker flushes only a finite run that logged all its samples; a continuous run, one
  // stopped early and one driven by the caller's reads are flushed here.
  if (status.isNotFatal()) flushLogging(status);
}

// Does not wait: the worker leaves its loop once the read in progress returns, and then sets idle
// itself.
void tLoggingPrimitiveSupervisor::abort(tStatus2&) {
  if (_logOnly()) _active = 0;
}

// Waits for the phase to end by itself or through a stop or abort; it does not clear _active.
void tLoggingPrimitiveSupervisor::complete(tStatus2&) {
  if (!_prepared) return;
  if (_logOnly()) _sync(_idle, tSyncOperation::wait);
  tStatus2 own;
  flushLogging(own);
}

// Pending samples are written before the timing properties, which are written only once logging
// has started. The configured length is forgotten only when those were written without a fatal
// error.
void tLoggingPrimitiveSupervisor::flushLogging(tStatus2& status) {
  if (!_scaling) return;
  _scaling->flushPending(status);
  if (status.isNotFatal() && _scaling->isStarted()) {
    _writer.scaleWriter->writeAllChannelProperties(_timing.getT0(), _timing.getDT(), status);
    if (status.isNotFatal()) _scaling->forgetConfiguredLength();
  }
}

void tLoggingPrimitiveSupervisor::startLoggingThread(tStatus2& status) {
  if (status.isFatal() || _thread) return;
  _loopStatus.clear();
  // Set before the thread exists, because the worker tests it after its first pass through the
  // gate; a failed creation takes it back.
  _running = 1;
  std::int32_t code = 0;
  _thread = nQWOSK100::tThreadControllerFactory::create(
      {.version = 1, .body = this, .priority = 0, .joinable = 1, .reserved = 0}, &code);
  if (!_thread) {
    _running = 0;
    return mergeCode(status, code);
  }
  // Returns only when the worker is really running. Its side of the handshake is the first step of
  // runLoggingThread().
  _sync(_startHandshake, tSyncOperation::wait);
  _mergeThreadStatus(status);
}

void tLoggingPrimitiveSupervisor::stopLoggingThread(tStatus2& status) {
  _running = 0;
  _active = 0;
  // Both flags are cleared before the gate opens. A worker parked there wakes, sees _running at
  // zero and leaves; without the release the join would never return.
  _sync(_runGate, tSyncOperation::release);
  if (_thread) {
    _thread->join();
    nQWOSK100::tThreadControllerFactory::destroy(_thread);
    _thread = nullptr;
  }
  // Read after the join, when the worker can no longer change it.
  merge(status, _loopStatus);
  _mergeThreadStatus(status);
}

void tLoggingPrimitiveSupervisor::_post(const nQWHXT110::tSoftwareAction& action) {
  if (!_actions) return;
  tStatus2 own;
  _actions->write(action, own);
}

// Leaves _active alone when the status is fatal, so a caller that wants to end the phase after an
// expected error must clear that error first.
void tLoggingPrimitiveSupervisor::endLoggingPhase(tStatus2& status) {
  if (status.isFatal()) return;
  _active = 0;
  _mergeThreadStatus(status);
}

void tLoggingPrimitiveSupervisor::finishLoggingPhase() {
  // A finite run is done when everything is in the file, its timing too.
  if (!_continuous && _loopStatus.isNotFatal() && _logged == _totalSamples && _scaling) {
    tStatus2 flushing;
    flushLogging(flushing);
    merge(_loopStatus, flushing);
  }
  // Idle is set before the events are posted, so a listener that answers one with a stop does not
  // wait for the worker.
  _sync(_idle, tSyncOperation::set);
  // Any code other than zero is posted, so warnings reach the client too, and they come before the
  // done event.
  if (_loopStatus.code != 0) _post(nQWHXT110::tSoftwareActionForStatusEvent(_primitiveID, _loopStatus));
  // The exchange lets one done event through per run; _prepare() arms it again.
  if (!_donePosted.exchange(1)) _post(nQWHXT110::tSoftwareActionForIsDoneEvent(_primitiveID));
  _mergeThreadStatus(_loopStatus);
}

// Lives from attach to detach and runs one phase each time the gate opens.
void tLoggingPrimitiveSupervisor::runLoggingThread() {
  _sync(_startHandshake, tSyncOperation::release);
  for (;;) {
    _sync(_runGate, tSyncOperation::wait);
    // The gate also opens for a stop, so the flag decides between a new phase and the end of the
    // thread.
    if (!_running) break;
    _mergeThreadStatus(_loopStatus);
    try {
      _runLoggingPhase();
    } catch (const std::bad_alloc&) {
      // The exception must not leave the thread. It becomes a status, and finishLoggingPhase()
      // still runs, so waiters on idle are released.
      raise(_loopStatus, kErrorOutOfMemory);
      _active = 0;
    }
    finishLoggingPhase();
  }
  // Covers a thread that is stopped before a phase has posted the event since the last
  // preparation.
  if (!_donePosted.exchange(1)) _post(nQWHXT110::tSoftwareActionForIsDoneEvent(_primitiveID));
}

// Reads until _active is cleared, one write size at a time. A write size of 1000 and 2500 samples
// in total give requests of 1000, 1000 and 500; if a read brings only 400 of 1000, the next asks
// for the missing 600, which keeps the requests in step with the blocks.
void tLoggingPrimitiveSupervisor::_runLoggingPhase() {
  std::uint64_t remaining = 0;
  while (_active) {
    if (remaining == 0 || _logged == 0)
      remaining = _continuous ? _writeSize : std::min<std::uint64_t>(_writeSize, _totalSamples - _logged);
    const std::uint64_t read = _data->readScaled(remaining, *_scaling, &_timing, _loopStatus);
    _logged += read;
    // The minimum keeps the unsigned count from wrapping below zero.
    remaining -= std::min(read, remaining);
    switch (_loopStatus.code) {
      case kErrorReadTimedOut:
      case kErrorReferenceTriggerTimedOut:
        // Running out of time is normal for the worker. The loop goes round again, and that is
        // where it sees that _active has been cleared.
        _loopStatus.clear();
        break;
      case kErrorReadPastEnd:
      case kErrorRuntimeAborted:
      case kErrorStreamAborted:
        // The end of the data or an abort ends the phase without being reported as an error.
        // Clearing comes first, because endLoggingPhase() does nothing on a fatal status and the
        // loop would go on.
        _loopStatus.clear();
        endLoggingPhase(_loopStatus);
        break;
      default:
        // Other fatal errors stay in _loopStatus, to be posted when the phase finishes. A warning
        // also stays there but lets the reading continue.
        if (_loopStatus.isFatal())
          _active = 0;
        else if (!_continuous && _logged == _totalSamples)
          endLoggingPhase(_loopStatus);
    }
  }
}

}  // namespace nQWMSRL100
