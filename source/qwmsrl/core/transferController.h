#pragma once

/// The vocabulary between the streams of a task and its readers and writers: the controller interfaces
/// that a transfer strategy offers (time-out, positions), the read and write faces of the strategies,
/// the shared base of every transfer strategy, and the attributes object that remembers a read's timing.
///
/// Counts are samples per channel. Time-outs are seconds at these interfaces and milliseconds towards the
/// streams (kNoTimeLimit for +infinity). A strategy has no lock of its own: every read, write and query
/// is bracketed by the runtime's begin-use and end-use, and one controller serves one caller at a time.

#include <atomic>
#include <cstdint>
#include <vector>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsrl/core/streams.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSRL100 {

/// Control codes of the transfer-strategy supervisors.
inline constexpr std::uint32_t kControlGetTransferController = 256;
inline constexpr std::uint32_t kControlGetTransferStrategy = 257;

class iScalingStrategy;

/// Relative-to defaults of the strategies: input reads from the current read position, output writes
/// relative to the first sample.
inline constexpr std::uint32_t kDefaultInputRelativeTo = 1;
inline constexpr std::uint32_t kDefaultOutputRelativeTo = 0;

class iTransferController : public virtual nQWOBK100::tObject {
  QW_CLASS(iTransferController, nQWOBK100::tObject)
 public:
  /// The seconds last set.
  virtual double getTimeout() = 0;
  /// +infinity for no limit, else 0 to 4294967 seconds (callers check the range).
  virtual void setTimeout(double seconds, tStatus2& status) = 0;
};

class iInputStreamTransferController : public virtual iTransferController {
  QW_CLASS(iInputStreamTransferController, iTransferController)
 public:
  virtual std::uint64_t getTotalSamplesTransferred(tStatus2& status) = 0;
  virtual std::uint64_t getAvailableSamples(tStatus2& status) = 0;
};

class iOutputStreamTransferController : public virtual iTransferController {
  QW_CLASS(iOutputStreamTransferController, iTransferController)
 public:
  virtual std::uint64_t getTotalSamplesTransferred(tStatus2& status) = 0;
  virtual std::uint64_t getAvailableSamples(tStatus2& status) = 0;
};

class iBufferInputStreamTransferController : public virtual iInputStreamTransferController {
  QW_CLASS(iBufferInputStreamTransferController, iInputStreamTransferController)
 public:
  virtual void setRelativeTo(std::uint32_t mode, tStatus2& status) = 0;
  virtual std::uint32_t getRelativeTo(tStatus2& status) = 0;
  virtual void setOffset(std::int64_t samples, tStatus2& status) = 0;
  virtual std::int64_t getOffset(tStatus2& status) = 0;
  virtual std::uint64_t getCurrentPosition(tStatus2& status) = 0;
};

class iBufferOutputStreamTransferController : public virtual iOutputStreamTransferController {
  QW_CLASS(iBufferOutputStreamTransferController, iOutputStreamTransferController)
 public:
  virtual void setRelativeTo(std::uint32_t mode, tStatus2& status) = 0;
  virtual std::uint32_t getRelativeTo(tStatus2& status) = 0;
  virtual void setOffset(std::int64_t samples, tStatus2& status) = 0;
  virtual std::int64_t getOffset(tStatus2& status) = 0;
  virtual std::uint64_t getCurrentPosition(tStatus2& status) = 0;
};

/// Declared for the libraries that read records; nothing here implements it.
class iMultiRecordInputStreamTransferController : public virtual iBufferInputStreamTransferController {
  QW_CLASS(iMultiRecordInputStreamTransferController, iBufferInputStreamTransferController)
 public:
  virtual void setRecordCount(std::uint64_t records, tStatus2& status) = 0;
  virtual std::uint64_t getRecordCount() = 0;
  virtual void setRecordToRead(std::uint64_t record, tStatus2& status) = 0;
  virtual std::uint64_t getRecordToRead() = 0;
  virtual std::uint64_t getRecordsAvailable(tStatus2& status) = 0;
};

class iInputTransferStrategy : public virtual nQWOBK100::tObject {
  QW_CLASS(iInputTransferStrategy, nQWOBK100::tObject)
 public:
  /// Reads and scales into the scaling strategy's client buffer; returns the samples per channel read.
  virtual std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                                   iStreamAttributes* attributes, tStatus2& status) = 0;
  /// Reads raw samples into `destination`, one block per stream.
  virtual std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                                     iStreamAttributes* attributes, tStatus2& status) = 0;
};

class iOutputTransferStrategy : public virtual nQWOBK100::tObject {
  QW_CLASS(iOutputTransferStrategy, nQWOBK100::tObject)
 public:
  virtual std::uint64_t writeScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                                    tStatus2& status) = 0;
  virtual std::uint64_t writeUnscaled(std::uint64_t samplesPerChannel, const void* source,
                                      tStatus2& status) = 0;
};

/// The base of every transfer strategy: the time-out, the runtime's use bracket, the per-stream sample
/// widths with their one-sample buffers, and one scratch area that holds count + 1 samples of every stream,
/// block after block in stream order.
class tTransferController : public virtual iTransferController {
 public:
  tTransferController() = default;
  ~tTransferController() override;
  tTransferController(const tTransferController&) = delete;
  tTransferController& operator=(const tTransferController&) = delete;

  double getTimeout() override { return _timeoutSeconds; }
  /// +infinity: no limit (kNoTimeLimit ms); else ceil(seconds × 1000) ms, 4294967294 at most.
  void setTimeout(double seconds, tStatus2& status) override;
  /// Milliseconds for stream calls.
  std::uint32_t getTimeoutMilliseconds() const { return _timeoutMilliseconds; }
  bool isInfinite() const { return _infinite != 0; }

  /// Set by the owning supervisor once per settings change; not owned.
  void setRuntime(nQWHXT100::iPrimitiveRuntime* runtime) { _runtime = runtime; }
  nQWHXT100::iPrimitiveRuntime* getRuntime() const { return _runtime; }

  /// Prepares a controller that is new or reset: one width per stream, one one-sample buffer each.
  void setSampleWidths(const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status);
  /// Makes the scratch area hold at least count + 1 samples per stream (cleared when it is made anew).
  void reserveScratch(std::uint64_t count, tStatus2& status);
  /// Forgets widths, buffers and scratch; the time-out and the runtime stay.
  void reset(tStatus2& status);

  std::uint32_t getStreamCount() const { return _streamCount; }
  std::uint32_t getTotalBytesPerSample() const { return _totalBytesPerSample; }
  const std::vector<std::uint32_t>& getBytesPerSample() const { return _bytesPerSample; }
  std::uint8_t* getOneSampleBuffer(std::uint32_t stream) const { return _oneSampleBuffers[stream]; }
  std::uint8_t* getScratch(std::uint32_t stream) const { return _scratch[stream]; }
  std::uint64_t getScratchCapacity() const { return _scratchCapacity; }
  /// The status of the last end of a read's use bracket.
  tStatus2& getEndStatus() { return _endStatus; }

 protected:
  /// The runtime's begin-use: 0 when the status holds an error; -88702 when the runtime refuses.
  std::uint32_t beginTransfer(tStatus2& status);
  /// Ends the bracket when `begun`, under a fresh status merged into `status`.
  void endTransfer(std::uint32_t begun, tStatus2& status);

  /// The time budget of a transfer over several streams: start it once, then ask for each stream call.
  void startTimeBudget(tStatus2& status);
  std::uint32_t getRemainingTimeout() const;

 private:
  // A client may set the time-out while a read or write under way on another thread looks at it.
  std::atomic<std::uint32_t> _infinite{0};
  std::atomic<std::uint32_t> _timeoutMilliseconds{0};
  std::uint32_t _streamCount = 0;
  nQWHXT100::iPrimitiveRuntime* _runtime = nullptr;
  tStatus2 _endStatus;
  std::atomic<double> _timeoutSeconds{0.0};
  std::uint32_t _startTick = 0;
  std::uint64_t _deadline = 0;
  std::uint32_t _totalBytesPerSample = 0;
  std::vector<std::uint32_t> _bytesPerSample;
  std::vector<std::uint8_t*> _oneSampleBuffers;
  std::vector<std::uint8_t*> _scratch;
  std::uint64_t _scratchCapacity = 0;
};

/// Remembers the timing of a read: the first t0 given and the last dT, and passes both on to an inner
/// attributes object when one is set.
class tTimingInformation final : public iStreamAttributes {
 public:
  void setT0(const tSSTimeAbsolute& t0, tStatus2& status) override;
  void setDT(const tSSTimeValue& dT, tStatus2& status) override;
  /// t0 += samples × dT, in full 128-bit fixed-point arithmetic (a negative dT moves t0 back).
  void advanceT0(std::uint64_t samples);

  bool isT0Known() const { return _t0Known; }
  const tSSTimeAbsolute& getT0() const { return _t0; }
  const tSSTimeValue& getDT() const { return _dT; }
  void setInner(iStreamAttributes* inner) { _inner = inner; }
  /// Forgets t0, for the next read sequence.
  void clear() { _t0Known = false; }

 private:
  tSSTimeAbsolute _t0;
  tSSTimeValue _dT;
  bool _t0Known = false;
  iStreamAttributes* _inner = nullptr;
};

}  // namespace nQWMSRL100
