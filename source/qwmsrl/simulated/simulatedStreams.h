#pragma once

/// The streams of simulated devices. The input stream fills each read with generated raw values chosen
/// by channel type (a noisy sine per channel, navigation records, a byte pattern, or zeros) and reports
/// their timing; the output stream takes and drops what it is given. A clocked stream takes as long as
/// its samples would at the sample rate, unless aborted.
///
/// Reads and writes run on the caller's thread; abort may come from another thread and only sets a flag
/// that the waiting transfer polls once per millisecond. The next transfer clears it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/simulated/nSampleGenerator.h"
#include "qwmsrl/simulated/simulatedSettings.h"

namespace nQWMSRL100 {

class tSimulatedInputStream final : public iInputStream {
  QW_CLASS(tSimulatedInputStream, iInputStream)
 public:
  /// A stream without a software-action stream, as the class registry makes it.
  tSimulatedInputStream() = default;
  /// Registers event type 10001 with the software-action stream, which outlives this stream.
  tSimulatedInputStream(nQWHXT110::iSoftwareActionStreamWritable* actions, tStatus2& status);
  ~tSimulatedInputStream() override;

  /// Returns `samples` (0 with an error on entry); a finite run that moves each sample as it is read
  /// returns what is left of it, with -200278 when that is fewer, and is done once it has delivered its
  /// samples. Time-out and mask are not used.
  std::uint32_t read(std::uint32_t samples, std::uint32_t timeoutMilliseconds, void* destination,
                     const void* mask, iStreamAttributes* attributes, tStatus2& status) override;
  std::uint32_t getAvailableSamples(tStatus2&) override { return 0; }
  std::uint32_t getSampleWidth(tStatus2&) override { return _generator.getLayout().perSampleWidth; }

  /// The copied settings; the counters keep running across changes.
  void takeSettings(const tSimulatedStreamPrimitiveSettings& settings, tStatus2& status);
  void abort() {
    _aborted.store(1, std::memory_order_release);
    endRun();
  }
  /// The next read begins a new run.
  void endRun() { _delivered = 0; }
  nQWHXT110::iSoftwareActionStreamWritable* getSoftwareActions() const { return _actions; }
  /// One read of `samples` samples into `destination`, as the channel type makes them (the noisy sine,
  /// navigation records, the byte pattern or zeros); false when the widths cannot hold them.
  bool generateSamples(std::uint8_t* destination, std::uint64_t samples, tStatus2& status) {
    return _generator.read(destination, samples, status);
  }

 private:
  nSampleGenerator::tInputGenerator _generator;
  double _sampleClockRate = 0.0;
  std::uint32_t _isOnDemand = 1;
  /// The samples per channel of a finite run that moves each sample as it is read (0: reads never end),
  /// and those that the run has delivered.
  std::uint64_t _runLength = 0;
  std::atomic<std::uint64_t> _delivered{0};
  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
  std::atomic<std::uint32_t> _aborted{0};
};

class tSimulatedOutputStream final : public iOutputStream {
  QW_CLASS(tSimulatedOutputStream, iOutputStream)
 public:
  tSimulatedOutputStream() = default;
  tSimulatedOutputStream(nQWHXT110::iSoftwareActionStreamWritable* actions, tStatus2& status);
  ~tSimulatedOutputStream() override;

  /// Returns `samples` (0 with an error on entry); the data are not looked at. A finite run takes its
  /// samples per channel and no more (the rest is refused as past the end), and is done once it has them.
  /// An abort that ends a clocked write counts only the samples whose time had come, with -88710.
  std::uint32_t write(std::uint32_t samples, std::uint32_t timeoutMilliseconds, const void* source,
                      const void* mask, tStatus2& status) override;
  /// Room without limit.
  std::uint32_t getAvailableSamples(tStatus2&) override { return 0xFFFFFFFF; }

  void takeSettings(const tSimulatedStreamPrimitiveSettings& settings);
  /// The run started: one that already holds all its samples is done.
  void started(tStatus2& status);
  /// The run ended: the next one generates its samples per channel again.
  void endRun() { _delivered.store(0, std::memory_order_release); }
  void abort() { _aborted.store(1, std::memory_order_release); }
  nQWHXT110::iSoftwareActionStreamWritable* getSoftwareActions() const { return _actions; }

 private:
  double _sampleClockRate = 0.0;
  std::uint32_t _isOnDemand = 1;
  /// The samples per channel of a finite run; 0 for one that runs until it is stopped.
  std::uint64_t _runLength = 0;
  std::atomic<std::uint64_t> _delivered{0};
  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
  std::atomic<std::uint32_t> _aborted{0};

  void _tellDone(tStatus2& status);
};

/// The supervisors: the stream is made at the first settings, a start reaches an output stream, a stop
/// posts the done action (type 10001) and abort ends a waiting transfer. Link to unlink and complete do
/// nothing.
template <class tStream, class tFace>
class tSimulatedStreamPrimitiveSupervisor : public nQWHXT100::tPrimitiveSupervisorBase, public tFace {
 public:
  /// -89000 when the runtime offers no software-action stream or the settings are of another class.
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;
  void abort(tStatus2& status) override;

  tStream* getStream() const { return _stream.get(); }

 protected:
  std::unique_ptr<tStream> _stream;
  nQWHXT100::iPrimitiveRuntime* _runtime = nullptr;
  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
};

class tSimulatedInputStreamPrimitiveSupervisor final
    : public tSimulatedStreamPrimitiveSupervisor<tSimulatedInputStream, iInputStreamPrimitiveSupervisor> {
  QW_CLASS(tSimulatedInputStreamPrimitiveSupervisor, iInputStreamPrimitiveSupervisor)
 public:
  iInputStream* getInputStream(tStatus2&) override { return _stream.get(); }
};

class tSimulatedOutputStreamPrimitiveSupervisor final
    : public tSimulatedStreamPrimitiveSupervisor<tSimulatedOutputStream, iOutputStreamPrimitiveSupervisor> {
  QW_CLASS(tSimulatedOutputStreamPrimitiveSupervisor, iOutputStreamPrimitiveSupervisor)
 public:
  iOutputStream* getOutputStream(tStatus2&) override { return _stream.get(); }
};

extern template class tSimulatedStreamPrimitiveSupervisor<tSimulatedInputStream,
                                                          iInputStreamPrimitiveSupervisor>;
extern template class tSimulatedStreamPrimitiveSupervisor<tSimulatedOutputStream,
                                                          iOutputStreamPrimitiveSupervisor>;

}  // namespace nQWMSRL100
