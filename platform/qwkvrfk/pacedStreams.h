#pragma once

/// The paced sample producer and consumer of the kernel side: threads that fill an input buffer, or
/// drain an output buffer, at the clock rate of their settings. Each starts at its control code 2 and
/// stops at code 3 (or when it is disconnected or aborted). A late wake-up catches up on the frames that
/// became due meanwhile; between frames the thread sleeps until the next one is due.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "qwkpwu/softwareActions.h"
#include "qwkvrfk/bufferSupervisors.h"
#include "qwmsl/buffers/iSchedulerAction.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/simulated/nSampleGenerator.h"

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
  void _start();
  void _stop();
  /// One pass of the thread: moves the frames due; false when the run has ended.
  virtual bool _step(std::uint64_t due) = 0;
  virtual void _begin() = 0;
  /// Posts a status action when the buffer asks for errors, and a done action once per run.
  void _finish(std::int32_t code, bool postsDone, bool postsErrors);

  nQWMSRL100::tPacer _pacer;
  std::uint64_t _frames = 0;  ///< frames moved in this run
  std::uint64_t _total = 0;   ///< frames of a finite run; 0 when continuous
  std::uint32_t _frameBytes = 1;
  std::uint32_t _bufferPrimitiveID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _channelBytes = 1;
  std::vector<std::int32_t> _minimum, _maximum;
  /// Channel type, measurement type, resolution and justification of what is produced.
  nQWMSRL100::nSampleGenerator::tInputLayout _format;
  nQWMSRL100::tPacedTriggering _triggering;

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
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
               tStatus2& status) override;

 private:
  bool _step(std::uint64_t due) override;
  void _begin() override;

  /// The raw code of a channel in a frame of the generator, as the trigger search reads it.
  static std::int64_t _sampleAt(void* producer, std::uint32_t channel, std::uint64_t frame);
  /// Tells the signal event's scheduler action of the frames from `first` on that it hears.
  void _reportSamples(std::uint64_t first, std::uint64_t frames);

  tBufferInputStreamKernelModeSupervisor* _buffer = nullptr;
  nQWMSL100::tBufferWriter2 _writer;
  std::unique_ptr<tProducedBlocks> _blocks;
  /// The stream frame of the run's first frame; UINT64_MAX when a trigger does not fire.
  std::uint64_t _runStart = 0;
  nQWWZTL100::iSchedulerAction* _sampleAction = nullptr;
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

 private:
  bool _step(std::uint64_t due) override;
  void _begin() override;

  tBufferOutputStreamKernelModeSupervisor* _buffer = nullptr;
  nQWMSL100::tBufferReader2 _reader;
  mutable std::mutex _consumedLock;
  std::vector<std::uint8_t> _consumed;
};

}  // namespace nQWKVRFK
