#include "qwkvrfk/pacedStreams.h"

#include <algorithm>
#include <system_error>

#include "qwkpwu/raise.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/status/support.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/streamBuffers.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwzysl/byteSinks2.h"

namespace nQWKVRFK {

QW_DEFINE_CLASS(tSimulatedSampleProducerPrimitiveSupervisor);
QW_DEFINE_CLASS(tSimulatedSampleConsumerPrimitiveSupervisor);

using nQWHXT100::raiseCode;

namespace {

/// Frames moved in one step at most, so that a thread that fell far behind still looks at its stop flag.
constexpr std::uint64_t kLargestStep = 4096;

/// The longest sleep between two checks of the stop flag, in milliseconds.
constexpr std::uint32_t kLongestSleep = 100;

/// How far ahead a trigger is looked for: a trigger that does not fire within these frames never does, and
/// the run waits for it until it is stopped or its software trigger comes.
constexpr std::uint64_t kTriggerSearchFrames = 10'000'000;
/// A trigger frame that is not known.
constexpr std::uint64_t kNotFound = UINT64_MAX;

/// A byte source that hands out the producer's stream from a byte position on. The stream is made of
/// whole reads of the generator, one read per block of kProducedReadSamples samples, however many are
/// due at a time; the block under the position is kept.
class tGeneratedSource final : public nQWZYSL100::iReadable2<unsigned char> {
 public:
  tGeneratedSource(tProducedBlocks& blocks, std::uint64_t position, std::uint64_t count)
      : _blocks(blocks), _position(position), _left(count) {}
  std::uint64_t read(unsigned char* destination, std::uint64_t count, tStatus2& status) override {
    if (status.isFatal()) return 0;
    const std::uint64_t given = std::min(count, _left);
    _blocks.fill(destination, _position, given);
    _position += given;
    _left -= given;
    return given;
  }
  std::uint64_t readByte(unsigned char& destination, tStatus2& status) override {
    return read(&destination, 1, status);
  }
  std::uint64_t remaining() const override { return _left; }

 private:
  tProducedBlocks& _blocks;
  std::uint64_t _position, _left;
};

}  // namespace

tProducedBlocks::tProducedBlocks(nQWMSRL100::nSampleGenerator::tInputLayout layout)
    : _frameBytes(layout.perSampleWidth ? layout.perSampleWidth : 1) {
  _generator.setLayout(std::move(layout));
  _block.resize(nQWMSRL100::nSampleGenerator::kProducedReadSamples * _frameBytes);
}

void tProducedBlocks::fill(std::uint8_t* destination, std::uint64_t position, std::uint64_t count) {
  const std::uint64_t blockBytes = _block.size();
  while (count) {
    const std::uint64_t index = position / blockBytes;
    if (index != _index) {
      std::fill(_block.begin(), _block.end(), std::uint8_t{0});
      _generator.seek(index * nQWMSRL100::nSampleGenerator::kProducedReadSamples);
      tStatus2 status;
      _generator.read(_block.data(), nQWMSRL100::nSampleGenerator::kProducedReadSamples, status);
      _index = index;
    }
    const std::uint64_t offset = position % blockBytes;
    const std::uint64_t taken = std::min(count, blockBytes - offset);
    std::copy_n(_block.data() + offset, taken, destination);
    destination += taken;
    position += taken;
    count -= taken;
  }
}

tPacedStreamBase::~tPacedStreamBase() {
  _stop();
  // The run's done waits for every stream that registered for it; one that goes must not be waited for.
  tStatus2 dropped;
  if (_actions) _actions->removeEventType(nQWHXT110::kEventDone, dropped);
}

void tPacedStreamBase::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                  nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tObject* actions =
      runtime.queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), status);
  _actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(actions);
  if (!_actions) return raiseCode(status, kErrorWrongClass);
  _actions->addEventType(nQWHXT110::kEventDone, status);
  applySettings(settings, status);
}

void tPacedStreamBase::applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  if (status.isFatal()) return;
  const auto* paced = nQWOBK100::classCast<nQWMSRL100::iPacedStreamSettings>(
      const_cast<nQWOBK100::tObject*>(static_cast<const nQWOBK100::tObject*>(&settings)));
  if (!paced) return raiseCode(status, kErrorWrongClass);
  _bufferPrimitiveID = paced->getBufferPrimitiveID();
  _pacer = nQWMSRL100::tPacer(paced->getSampleAggregatesPer100Seconds() / 100.0);
  _total = paced->getIsContinuous() ? 0 : paced->getSamplesPerChannel();
  _frameBytes = paced->getPerSampleRawDataWidthInBytes() ? paced->getPerSampleRawDataWidthInBytes() : 1;
  _channelBytes =
      paced->getPerChannelRawDataWidthInBytes() ? paced->getPerChannelRawDataWidthInBytes() : _frameBytes;
  // What the samples are comes with the producer's own settings; another engine's read as analog input.
  _format = {};
  const auto* producer = nQWOBK100::classCast<nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings>(
      const_cast<nQWOBK100::tObject*>(static_cast<const nQWOBK100::tObject*>(&settings)));
  if (producer) {
    tStatus2 reading;
    _format.resolution = producer->getADCResolutionInBits(reading);
    _format.justification = producer->getAIRawSampJustification(reading);
    _format.channelType = static_cast<std::int32_t>(producer->getChannelType(reading));
  }
  try {
    // Each channel's measurement type, in the order of their places in a frame.
    if (producer)
      for (std::uint32_t type : producer->_extraValues)
        _format.measurementTypes.push_back(static_cast<std::int32_t>(type));
    _minimum = paced->getRawMinimumPerChannel();
    _maximum = paced->getRawMaximumPerChannel();
    _triggering = paced->getTriggering();
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
  }
  // Pulses made from their settings keep their own period, not one rounded to the settings' rate.
  if (_triggering.pulsePeriod > 0) _pacer = nQWMSRL100::tPacer(1.0 / _triggering.pulsePeriod);
}

void tPacedStreamBase::disconnect(tStatus2&) { _stop(); }

void tPacedStreamBase::wake() {
  {
    std::lock_guard guard(_lock);
    _woken = true;
  }
  _wake.notify_all();
}
void tPacedStreamBase::abort(tStatus2&) { _stop(); }

void tPacedStreamBase::_start(tStatus2& status) {
  _stop();
  _frames = 0;
  _delay = 0;
  _stopping = false;
  _woken = false;
  _donePosted = false;
  _begin();
  _pacer.start(_triggering.initialDelay);
  // A host out of threads (one for each stream that runs) refuses this start; it goes on serving the others.
  try {
    _thread = std::thread([this] { _run(); });
  } catch (const std::system_error&) {
    raiseCode(status, kErrorThreadNotCreated);
  }
}

void tPacedStreamBase::_stop() {
  {
    std::lock_guard guard(_lock);
    _stopping = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void tPacedStreamBase::_run() {
  for (;;) {
    if (!_step(_pacer.due())) return;
    std::unique_lock guard(_lock);
    if (_stopping) return;
    // Sleep until the next frame is due: no spinning, and a late wake-up catches up in the next step.
    std::uint32_t wait = std::clamp(_pacer.millisecondsUntil(_frames + 1 + _delay), 1u, kLongestSleep);
    _wake.wait_for(guard, std::chrono::milliseconds(wait), [&] { return _stopping || _woken; });
    _woken = false;
    if (_stopping) return;
  }
}

std::uint64_t tPacedStreamBase::_due(std::uint64_t clock) const {
  const std::uint64_t delay = _delay;
  const std::uint64_t due = clock > delay ? clock - delay : 0;
  return _total ? std::min(due, _total) : due;
}

void tPacedStreamBase::_linkObserver(nQWHXT100::iPrimitiveSupervisorLookup& lookup) {
  _sampleAction = nullptr;
  if (_triggering.observer == 0xFFFFFFFF) return;
  tStatus2 lookedUp;
  auto* scheduler = nQWOBK100::classCast<nQWMAS100::iSchedulerActionSupervisor>(
      lookup.getSupervisor(_triggering.observer, lookedUp));
  if (scheduler) _sampleAction = scheduler->getSchedulerAction();
}

void tPacedStreamBase::_tellObserver(std::uint64_t events) {
  if (!_sampleAction) return;
  for (std::uint64_t event = 0; event < events; ++event) {
    std::uint64_t one = 1;
    _sampleAction->execute(&one, 0);
  }
}

void tPacedStreamBase::_finish(std::int32_t code, bool postsDone, bool postsErrors) {
  if (_donePosted || !_actions) return;
  _donePosted = true;
  tStatus2 posting;
  if (code < 0 && postsErrors) {
    tStatus2 failure;
    raiseCode(failure, code);
    _actions->write(nQWHXT110::tSoftwareActionForStatusEvent(0xFFFFFFFF, failure), posting);
  }
  if (postsDone || code < 0)
    _actions->write(nQWHXT110::tSoftwareActionForIsDoneEvent(0xFFFFFFFF, _frames), posting);
}

void tSimulatedSampleProducerPrimitiveSupervisor::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                                             nQWHXT100::iPrimitiveRuntime& runtime,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus code = 0;
  tStatus2 asking;
  _servingPeer = nQWOBK100::classCast<nQWHXT100::iRuntimeServingPeer>(
      runtime.queryInterface(nQWHXT100::iRuntimeServingPeer::staticGetClass(code), asking));
  tPacedStreamBase::initialize(settings, runtime, status);
}

void tSimulatedSampleProducerPrimitiveSupervisor::_holdBlocks(tStatus2& status) {
  if (!_servingPeer) return;
  const std::uint64_t frames = std::uint64_t(_frameBytes) + _triggering.start.signal.frameBytes +
                               _triggering.reference.signal.frameBytes;
  const std::uint64_t bytes = frames * nQWMSRL100::nSampleGenerator::kProducedReadSamples;
  if (!_servingPeer->holdBuffer(_heldForPeer, bytes))
    nQWKVRF100::raise(status, kErrorRemoteCallTooManyObjects,
                      {{kUsageRequestedBufferSize, bytes},
                       {kUsageMaximum, static_cast<std::uint64_t>(_servingPeer->bufferBound())}});
}

void tSimulatedSampleProducerPrimitiveSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  nQWHXT100::iPrimitiveSupervisor* found = lookup.getSupervisor(_bufferPrimitiveID, status);
  _buffer = nQWOBK100::classCast<tBufferInputStreamKernelModeSupervisor>(found);
  if (!_buffer) {
    if (!status.isFatal()) raiseCode(status, kErrorWrongClass);
    return;
  }
  _buffer->buffer().setWorker(this);
  _linkObserver(lookup);
}

void tSimulatedSampleProducerPrimitiveSupervisor::unlink(tStatus2&) {
  _stop();
  _sampleAction = nullptr;
  if (_buffer) _buffer->buffer().setWorker(nullptr);
  _buffer = nullptr;
}

void tSimulatedSampleProducerPrimitiveSupervisor::control(std::uint32_t code, iControlParameterBlock*,
                                                          iControlParameterBlock*, tStatus2& status) {
  if (status.isFatal()) return;
  if (code == nQWHXT100::kControlStart) {
    if (!_buffer || !_buffer->buffer().writeBlock()) return raiseCode(status, kErrorMissingObject);
    _holdBlocks(status);
    if (status.isFatal()) return;
    _start(status);
  } else if (code == nQWHXT100::kControlStop) {
    _stop();
    // No sample follows the last one made: a read that waits for more learns so now, as at the end of a
    // finite run, and not at its time-out.
    tStatus2 closing;
    if (_buffer && _buffer->buffer().writeBlock()) _buffer->closeWriteable(kWarningPeerStatus, closing);
    _finish(0, _buffer && _buffer->buffer().postsDone(), false);
  } else if (code == nQWMSRL100::kControlFireStartTrigger ||
             code == nQWMSRL100::kControlFireReferenceTrigger) {
    // The run's thread places the trigger at the frame being made now; a second one changes nothing.
    std::atomic<std::uint64_t>& sent =
        code == nQWMSRL100::kControlFireStartTrigger ? _startSent : _referenceSent;
    std::uint64_t none = UINT64_MAX;
    sent.compare_exchange_strong(none, _pacer.due());
    wake();
  }
}

std::int64_t tSimulatedSampleProducerPrimitiveSupervisor::_sampleAt(void* frames, std::uint32_t channel,
                                                                    std::uint64_t frame) {
  // The search runs on the run's thread before it moves any frame, so the blocks are its own to move.
  const tWatchedFrames& watched = *static_cast<const tWatchedFrames*>(frames);
  const std::uint32_t width = std::min<std::uint32_t>(watched.channelBytes, 8);
  std::uint8_t bytes[8] = {};
  watched.blocks->fill(bytes, frame * watched.frameBytes + std::uint64_t(channel) * watched.channelBytes,
                       width);
  std::uint64_t value = 0;
  for (std::uint32_t byte = 0; byte < width; ++byte) value |= std::uint64_t(bytes[byte]) << (8 * byte);
  // Little-endian and signed in its width.
  const std::uint32_t bits = width * 8;
  if (bits < 64 && (value >> (bits - 1)) & 1) value |= ~std::uint64_t(0) << bits;
  return static_cast<std::int64_t>(value);
}

void tSimulatedSampleProducerPrimitiveSupervisor::_reportSamples(std::uint64_t first, std::uint64_t frames) {
  if (!_sampleAction || frames == 0) return;
  using tPaced = nQWMSRL100::tPacedTriggering;
  std::uint64_t events = 0;
  switch (_triggering.heard) {
    case tPaced::kNothing:
    case tPaced::kEveryTakenFrame:
      break;
    case tPaced::kEveryFrame:
      events = frames;
      break;
    case tPaced::kStartTrigger:
      events = first == 0 ? 1 : 0;
      break;
    case tPaced::kReferenceTrigger:
      events = _triggering.reference.kind != tPaced::kImmediate && first <= _triggering.pretrigger &&
                       _triggering.pretrigger < first + frames
                   ? 1
                   : 0;
      break;
  }
  _tellObserver(events);
}

void tSimulatedSampleProducerPrimitiveSupervisor::_begin() {
  tStatus2 status;
  nQWMSRL100::tBufferRegion<std::uint8_t> region = _buffer->getWriteableRegion(status);
  _writer.detach();
  _writer.setConfiguration(region.configuration);
  _writer.attachBuffer(region.writePosition, status);
  _writer.setPeer(region.readPosition, region.elementCount);
  nQWMSRL100::nSampleGenerator::tInputLayout layout = _format;
  layout.perSampleWidth = _frameBytes;
  layout.perChannelWidth = _channelBytes;
  layout.rawMaximum.assign(_maximum.begin(), _maximum.end());
  layout.rawMinimum.assign(_minimum.begin(), _minimum.end());
  _blocks = std::make_unique<tProducedBlocks>(std::move(layout));
  _startFrames = _watch(_triggering.start, _startSignal);
  _referenceFrames = _watch(_triggering.reference, _referenceSignal);
  _searched = false;
  _startFrame = _runStart = kNotFound;
  _startSent = UINT64_MAX;
  _referenceSent = UINT64_MAX;
}

tSimulatedSampleProducerPrimitiveSupervisor::tWatchedFrames
tSimulatedSampleProducerPrimitiveSupervisor::_watch(const nQWMSRL100::tPacedTriggering::tTrigger& trigger,
                                                    std::unique_ptr<tProducedBlocks>& signal) {
  signal.reset();
  const nQWMSRL100::tPacedTriggering::tWatchedSignal& watched = trigger.signal;
  if (!watched.frameBytes) return {_blocks.get(), _frameBytes, _channelBytes};
  // Another device's trigger is looked for in that device's frames, made as its producer makes them, so
  // that both runs begin at the same frame.
  nQWMSRL100::nSampleGenerator::tInputLayout layout;
  layout.perSampleWidth = watched.frameBytes;
  layout.perChannelWidth = watched.channelBytes ? watched.channelBytes : watched.frameBytes;
  layout.resolution = watched.resolution;
  layout.justification = watched.justification;
  layout.channelType = watched.channelType;
  layout.measurementTypes.assign(1, watched.measurementType);
  layout.rawMaximum.assign(watched.rawMaximum.begin(), watched.rawMaximum.end());
  layout.rawMinimum.assign(watched.rawMinimum.begin(), watched.rawMinimum.end());
  const std::uint32_t channelBytes = layout.perChannelWidth;
  signal = std::make_unique<tProducedBlocks>(std::move(layout));
  return {signal.get(), watched.frameBytes, channelBytes};
}

std::uint64_t tSimulatedSampleProducerPrimitiveSupervisor::_frameAtClock(std::uint64_t clockFrames) const {
  const std::uint64_t delay = _delay;
  return _startFrame + (clockFrames > delay ? clockFrames - delay : 0);
}

void tSimulatedSampleProducerPrimitiveSupervisor::_searchReference() {
  _runStart = nQWMSRL100::findRunStartAfter(_triggering, _startFrame, kTriggerSearchFrames, &_sampleAt,
                                            &_referenceFrames);
}

bool tSimulatedSampleProducerPrimitiveSupervisor::_placeRun() {
  if (_runStart != kNotFound) return true;
  if (!_findRun()) return false;
  // The search ahead and a late wake-up take time in which the run's clock went on: the run is made at its
  // rate from the moment that it is placed, so that it does not pour what fell due meanwhile into its
  // buffer at once, past a reader that waits for it. Which samples it holds does not change. A run without
  // a clock has every sample due at once anyway.
  if (_pacer.rate() > 0) _delay = _pacer.due();
  return true;
}

bool tSimulatedSampleProducerPrimitiveSupervisor::_findRun() {
  // The run's thread looks for its triggers in the signal ahead, so that a start does not wait for them; a
  // run whose trigger is found begins with the frame where it fired.
  if (!_searched) {
    _searched = true;
    _startFrame =
        nQWMSRL100::findTriggerFrame(_triggering.start, 0, kTriggerSearchFrames, &_sampleAt, &_startFrames);
    if (_startFrame != kNotFound) _searchReference();
  }
  if (_runStart != kNotFound) return true;
  if (_startFrame == kNotFound) {
    // The start trigger waits for its software trigger: the run begins with the frame being made when it
    // came, and the clock counts from there.
    const std::uint64_t sent = _startSent;
    if (sent == UINT64_MAX) return false;
    _startFrame = sent;
    _delay = sent;
    _searchReference();
    if (_runStart != kNotFound) return true;
  }
  // The reference trigger waits for its software trigger: it fires at the frame being made when that came,
  // but not before the pretrigger samples have passed since the start trigger.
  const std::uint64_t sent = _referenceSent;
  if (sent == UINT64_MAX) return false;
  const std::uint64_t point = std::max(_frameAtClock(sent), _startFrame + _triggering.pretrigger);
  _runStart = point - _triggering.pretrigger;
  return true;
}

bool tSimulatedSampleProducerPrimitiveSupervisor::_step(std::uint64_t clock) {
  const tKernelBuffer& buffer = _buffer->buffer();
  if (!_placeRun()) return true;
  const std::uint64_t due = _due(clock);
  while (_frames < due) {
    std::uint64_t frames = std::min(due - _frames, kLargestStep);
    tGeneratedSource source(*_blocks, (_runStart + _frames) * _frameBytes, frames * _frameBytes);
    tStatus2 status;
    std::uint64_t moved = _writer.write(source, frames * _frameBytes, status) / _frameBytes;
    _reportSamples(_frames, moved);
    _frames += moved;
    if (status.isFatal() || moved < frames) {
      // The reader did not make room in time: with overwriting disallowed the run fails.
      tStatus2 closing;
      _buffer->closeWriteable(kErrorSamplesNoLongerAvailable, closing);
      _finish(kErrorSamplesNoLongerAvailable, buffer.postsDone(), buffer.postsErrors());
      return false;
    }
  }
  if (_total && _frames >= _total) {
    tStatus2 closing;
    _buffer->closeWriteable(kWarningPeerStatus, closing);
    _finish(0, buffer.postsDone(), buffer.postsErrors());
    return false;
  }
  return true;
}

void tSimulatedSampleConsumerPrimitiveSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  if (_generatesPulses()) {
    _buffer = nullptr;
    _linkObserver(lookup);
    return;
  }
  nQWHXT100::iPrimitiveSupervisor* found = lookup.getSupervisor(_bufferPrimitiveID, status);
  _buffer = nQWOBK100::classCast<tBufferOutputStreamKernelModeSupervisor>(found);
  if (!_buffer) {
    if (!status.isFatal()) raiseCode(status, kErrorWrongClass);
    return;
  }
  _buffer->buffer().setWorker(this);
  _linkObserver(lookup);
}

void tSimulatedSampleConsumerPrimitiveSupervisor::unlink(tStatus2&) {
  _stop();
  if (_buffer) _buffer->buffer().setWorker(nullptr);
  _buffer = nullptr;
}

void tSimulatedSampleConsumerPrimitiveSupervisor::control(std::uint32_t code, iControlParameterBlock*,
                                                          iControlParameterBlock*, tStatus2& status) {
  if (status.isFatal()) return;
  if (code == nQWHXT100::kControlStart) {
    if (_generatesPulses()) return _start(status);
    if (!_buffer || !_buffer->buffer().readBlock()) return raiseCode(status, kErrorMissingObject);
    _start(status);
  } else if (code == nQWHXT100::kControlStop) {
    _stop();
    _finish(0, _generatesPulses() || (_buffer && _buffer->buffer().postsDone()), false);
  }
}

bool tSimulatedSampleConsumerPrimitiveSupervisor::_generatesPulses() const {
  return _bufferPrimitiveID == nQWHXT100::kNoPrimitiveID && _triggering.pulsePeriod > 0;
}

bool tSimulatedSampleConsumerPrimitiveSupervisor::_stepPulses(std::uint64_t clock) {
  // Each frame of the clock is one pulse, complete when its period has passed.
  const std::uint64_t due = _due(clock);
  const std::uint64_t made = due - _frames;
  _frames = due;
  if (_triggering.heard == nQWMSRL100::tPacedTriggering::kEveryTakenFrame) _tellObserver(made);
  if (_total && _frames >= _total) {
    _finish(0, true, true);
    return false;
  }
  return true;
}

void tSimulatedSampleConsumerPrimitiveSupervisor::_begin() {
  _consumed.setFrameBytes(_frameBytes);
  if (!_buffer) return;
  tStatus2 status;
  nQWMSRL100::tBufferRegion<std::uint8_t> region = _buffer->getReadableRegion(status);
  _reader.detach();
  _reader.setConfiguration(region.configuration);
  _reader.attachBuffer(region.readPosition, status);
  _reader.setPeer(region.writePosition, 0);
}

bool tSimulatedSampleConsumerPrimitiveSupervisor::_step(std::uint64_t clock) {
  if (!_buffer) return _stepPulses(clock);
  const tKernelBuffer& buffer = _buffer->buffer();
  const std::uint64_t due = _due(clock);
  const bool regenerates = _reader.getConfiguration().waitForPeer == 0;
  while (_frames < due) {
    std::uint64_t frames = std::min(due - _frames, kLargestStep);
    // Regenerating takes the buffer again only once the run has written all of it: the part that it has
    // not written holds no sample of the run, so the output underruns there instead.
    const std::uint64_t writable = _writtenFramesAhead();
    const bool unwritten = regenerates && writable < frames;
    if (unwritten) frames = writable;
    tStatus2 status;
    std::uint64_t moved = _reader.read(_consumed, frames * _frameBytes, status) / _frameBytes;
    _frames += moved;
    if (_triggering.heard == nQWMSRL100::tPacedTriggering::kEveryTakenFrame) _tellObserver(moved);
    if (status.isFatal() || moved < frames || unwritten) {
      // The writer did not keep up: without regeneration the output underruns.
      if (regenerates && !unwritten) break;
      tStatus2 closing;
      _reader.getOwnBlock()->setPosition(_reader.getPosition(), _reader.getPosition(), kErrorOutputUnderrun,
                                         closing);
      _finish(kErrorOutputUnderrun, buffer.postsDone(), buffer.postsErrors());
      return false;
    }
  }
  if (_total && _frames >= _total) {
    tStatus2 closing;
    _reader.getOwnBlock()->setPosition(_reader.getPosition(), _reader.getPosition(), kWarningPeerStatus,
                                       closing);
    _finish(0, buffer.postsDone(), buffer.postsErrors());
    return false;
  }
  return true;
}

std::uint64_t tSimulatedSampleConsumerPrimitiveSupervisor::_writtenFramesAhead() const {
  const nQWMSL100::tBufferPosition* writer = _reader.getPeerBlock();
  if (!writer) return 0;
  // The writer's claim reaches the end of what it wrote, also while it rewrites earlier samples.
  const nQWMSL100::_tPosition slot = writer->readSlot();
  const std::uint64_t written = std::max(slot.position, slot.auxiliary), taken = _reader.getPosition();
  if (written >= _reader.getBufferSize()) return UINT64_MAX;
  return written > taken ? (written - taken) / _frameBytes : 0;
}

std::vector<std::uint8_t> tSimulatedSampleConsumerPrimitiveSupervisor::getConsumedBytes() const {
  return _consumed.kept();
}

std::uint64_t tSimulatedSampleConsumerPrimitiveSupervisor::getConsumedByteCount() const {
  return _consumed.count();
}

std::uint64_t tConsumedBytes::write(const unsigned char* data, std::uint64_t count, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::lock_guard guard(_lock);
  const std::uint64_t limit = nQWMSRL100::iPacedConsumer::kKeptConsumedBytes;
  // Of a write larger than what is kept, only its end is copied.
  const std::uint64_t skipped = count > limit ? count - limit : 0;
  try {
    _bytes.insert(_bytes.end(), data + skipped, data + count);
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
    return 0;
  }
  _dropped += skipped;
  const std::uint64_t total = _dropped + _bytes.size();
  if (total - _dropped - _first > limit) {
    // Keep the last frames that fit; what came before them is counted only.
    std::uint64_t cut = total - limit;
    cut += (_frameBytes - cut % _frameBytes) % _frameBytes;
    _first = static_cast<std::size_t>(std::min<std::uint64_t>(cut - _dropped, _bytes.size()));
  }
  if (_first >= limit) {
    _bytes.erase(_bytes.begin(), _bytes.begin() + static_cast<std::ptrdiff_t>(_first));
    _dropped += _first;
    _first = 0;
  }
  return count;
}

std::vector<std::uint8_t> tConsumedBytes::kept() const {
  std::lock_guard guard(_lock);
  return {_bytes.begin() + static_cast<std::ptrdiff_t>(_first), _bytes.end()};
}

std::uint64_t tConsumedBytes::count() const {
  std::lock_guard guard(_lock);
  return _dropped + _bytes.size();
}

}  // namespace nQWKVRFK
