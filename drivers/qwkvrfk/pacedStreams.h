#pragma once

/// The paced sample producer and consumer of the kernel side: threads that fill an input buffer, or
/// drain an output buffer, at the clock rate of their settings. Each starts at its control code 2 and
/// stops at code 3 (or when it is disconnected or aborted). A late wake-up catches up on the frames that
/// became due meanwhile; between frames the thread sleeps until the next one is due.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "qwkpwu/softwareActions.h"
#include "qwkvrfk/bufferSupervisors.h"
#include "qwmsl/buffers/iSchedulerAction.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/simulated/nSampleGenerator.h"
#include "qwzysl/byteSinks2.h"

namespace nQWKVRFK {

/// The producer's stream in blocks of one generator read each; a block depends only on its place in the
/// stream. Holds the last block made.
class tProducedBlocks {
 public:
  explicit tProducedBlocks(nQWMSRL100::nSampleGenerator::tInputLayout layout);
  /// Fills `count` bytes from stream byte `position` on.
  void fill(std::uint8_t* destination, std::uint64_t position, std::uint64_t count);

 private:
  nQWMSRL100::nSampleGenerator::tInputGenerator _generator;
  std::uint32_t _frameBytes;
  std::vector<std::uint8_t> _block;
  std::uint64_t _index = UINT64_MAX;
};

/// What producer and consumer share: settings, the buffer's supervisor, the thread and the software
/// actions.
class tPacedStreamBase : public tPrimitiveSupervisorBase, public iKernelStreamWorker {
 public:
  ~tPacedStreamBase() override;
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void disconnect(tStatus2& status) override;
  void abort(tStatus2& status) override;
  void halt() override { _stop(); }
  void wake() override;

 protected:
  /// Starts the run's thread; -52008 when the system starts no thread, and the stream stays stopped.
  void _start(tStatus2& status);
  void _stop();
  /// One pass of the thread, when `clock` frames of the clock have passed since the start: moves the
  /// frames due; false when the run has ended.
  virtual bool _step(std::uint64_t clock) = 0;
  /// The frames of the run due when `clock` frames of the clock have passed, within a finite run's total.
  std::uint64_t _due(std::uint64_t clock) const;
  virtual void _begin() = 0;
  /// Posts a status action when the buffer asks for errors, and a done action once per run.
  void _finish(std::int32_t code, bool postsDone, bool postsErrors);
  /// Finds the scheduler action of the signal event that the settings name; none without one.
  void _linkObserver(nQWHXT100::iPrimitiveSupervisorLookup& lookup);
  /// Tells the signal event's scheduler action of `events` occurrences, one at a time.
  void _tellObserver(std::uint64_t events);

  nQWMSRL100::tPacer _pacer;
  /// Frames of the clock that pass before the run's first frame is due: a run that a software trigger
  /// began, or moved, starts late.
  std::atomic<std::uint64_t> _delay = 0;
  std::uint64_t _frames = 0;  ///< frames moved in this run
  std::uint64_t _total = 0;   ///< frames of a finite run; 0 when continuous
  std::uint32_t _frameBytes = 1;
  std::uint32_t _bufferPrimitiveID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _channelBytes = 1;
  std::vector<std::int32_t> _minimum, _maximum;
  /// Channel type, measurement type, resolution and justification of what is produced.
  nQWMSRL100::nSampleGenerator::tInputLayout _format;
  nQWMSRL100::tPacedTriggering _triggering;
  nQWWZTL100::iSchedulerAction* _sampleAction = nullptr;

 private:
  void _run();

  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
  std::thread _thread;
  std::mutex _lock;
  std::condition_variable _wake;
  bool _stopping = false;
  bool _woken = false;
  bool _donePosted = true;
};

class tSimulatedSampleProducerPrimitiveSupervisor final : public tPacedStreamBase {
  QW_CLASS(tSimulatedSampleProducerPrimitiveSupervisor, tPrimitiveSupervisorBase)
 public:
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;

 private:
  bool _step(std::uint64_t clock) override;
  void _begin() override;

  /// The frames that a trigger watches: the producer's own, or another device's signal.
  struct tWatchedFrames {
    tProducedBlocks* blocks = nullptr;
    std::uint32_t frameBytes = 1;
    std::uint32_t channelBytes = 1;
  };
  /// The raw code of a channel in a frame of the watched frames (a tWatchedFrames), as the search reads it.
  static std::int64_t _sampleAt(void* frames, std::uint32_t channel, std::uint64_t frame);
  /// The frames that `trigger` watches, made for this run.
  tWatchedFrames _watch(const nQWMSRL100::tPacedTriggering::tTrigger& trigger,
                        std::unique_ptr<tProducedBlocks>& signal);
  /// Tells the signal event's scheduler action of the frames from `first` on that it hears.
  void _reportSamples(std::uint64_t first, std::uint64_t frames);
  /// Places the run once its first frame is known, paced from then on; false while it is not.
  bool _placeRun();
  /// Looks for the triggers that have not fired, in the signal and among the software triggers sent;
  /// false while the run's first frame is not known.
  bool _findRun();
  /// The run's first frame once the start trigger has fired: at once, or where the reference trigger fires
  /// in the signal, less the pretrigger samples; UINT64_MAX while it waits.
  void _searchReference();
  /// The generator frame being made when `clockFrames` frames of the clock have passed.
  std::uint64_t _frameAtClock(std::uint64_t clockFrames) const;
  /// Room for the blocks of a run, one generator read of the frames of each signal that it makes: in a
  /// runtime that serves a far client, whose settings give the frames' sizes, a share of what the buffers
  /// of all peers may hold (-88907 beyond it, and the run does not start).
  void _holdBlocks(tStatus2& status);

  nQWHXT100::iRuntimeServingPeer* _servingPeer = nullptr;
  nQWZYRPCServer100::tBufferBytesHeldForPeer _heldForPeer;

  tBufferInputStreamKernelModeSupervisor* _buffer = nullptr;
  nQWMSL100::tBufferWriter2 _writer;
  std::unique_ptr<tProducedBlocks> _blocks;
  /// The signals of other devices that the start and reference triggers watch, when they name one.
  std::unique_ptr<tProducedBlocks> _startSignal;
  std::unique_ptr<tProducedBlocks> _referenceSignal;
  tWatchedFrames _startFrames;
  tWatchedFrames _referenceFrames;
  /// The generator frames of the start trigger and of the run's first frame; UINT64_MAX while they are not
  /// known, and before the first search.
  std::uint64_t _startFrame = 0;
  std::uint64_t _runStart = 0;
  bool _searched = false;
  /// The clock frame at which each software trigger arrived; UINT64_MAX when it has not.
  std::atomic<std::uint64_t> _startSent = UINT64_MAX;
  std::atomic<std::uint64_t> _referenceSent = UINT64_MAX;
};

/// The most recent bytes that a consumer drained, at most iPacedConsumer::kKeptConsumedBytes of them and
/// starting at a frame, with the count of all. Thread-safe.
class tConsumedBytes final : public nQWZYSL100::iWriteable2<unsigned char> {
 public:
  /// Frames of `bytes` each: what is kept begins at one.
  void setFrameBytes(std::uint32_t bytes) {
    std::lock_guard guard(_lock);
    _frameBytes = bytes ? bytes : 1;
  }
  std::uint64_t write(const unsigned char* data, std::uint64_t count, tStatus2& status) override;
  std::uint64_t writeByte(const unsigned char& value, tStatus2& status) override {
    return write(&value, 1, status);
  }
  std::uint64_t remaining() const override { return UINT64_MAX; }
  std::vector<std::uint8_t> kept() const;
  std::uint64_t count() const;

 private:
  mutable std::mutex _lock;
  /// Bytes before `_first` are dropped already, and given back to the system once they are many.
  std::vector<std::uint8_t> _bytes;
  std::size_t _first = 0;
  std::uint64_t _dropped = 0;  ///< bytes drained before those in `_bytes`
  std::uint32_t _frameBytes = 1;
};

class tSimulatedSampleConsumerPrimitiveSupervisor final : public tPacedStreamBase,
                                                          public nQWMSRL100::iPacedConsumer {
  QW_CLASS(tSimulatedSampleConsumerPrimitiveSupervisor, tPrimitiveSupervisorBase, nQWMSRL100::iPacedConsumer)
 public:
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;
  std::vector<std::uint8_t> getConsumedBytes() const override;
  std::uint64_t getConsumedByteCount() const override;

 private:
  bool _step(std::uint64_t clock) override;
  void _begin() override;
  /// A pulse train without a buffer, whose pulses the consumer makes from their settings.
  bool _generatesPulses() const;
  /// Counts the pulses complete when `clock` periods have passed and tells the signal event of each.
  bool _stepPulses(std::uint64_t clock);
  /// The frames that the run has written beyond those taken, or no limit once it has written the whole
  /// buffer, whose every sample may then be taken again.
  std::uint64_t _writtenFramesAhead() const;

  tBufferOutputStreamKernelModeSupervisor* _buffer = nullptr;
  nQWMSL100::tBufferReader2 _reader;
  tConsumedBytes _consumed;
};

}  // namespace nQWKVRFK
