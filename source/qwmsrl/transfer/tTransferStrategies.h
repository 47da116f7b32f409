#pragma once

/// Transfer strategies: they move samples between a task's streams and its readers and writers, raw or
/// through a scaling strategy. Unbuffered strategies serve iInputStream and iOutputStream; buffered ones
/// serve the circular-buffer streams. A strategy for several streams keeps them sample-aligned: a later
/// stream is asked for no more samples than the earlier ones delivered, and all of them share one time
/// budget.
///
/// No lock of their own: every read, write and query runs inside the runtime's use bracket, one at a time.
/// A read or write that the runtime refuses returns 0 with -88702, unless begin-use left its own error.

#include <atomic>
#include <cstdint>
#include <vector>

#include "qwmsrl/core/streams.h"
#include "qwmsrl/core/transferController.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

namespace nQWMSRL100 {

/// What the supervisors and the multi-stream chains need of every strategy.
class tStreamTransferStrategyBase : public tTransferController {
 public:
  virtual bool isMulti() const = 0;
  /// Forgets the streams and frees the widths, buffers and scratch; the time-out stays.
  virtual void clearStreams(tStatus2& status);
  virtual void resetTransferred() { _transferred = 0; }
  /// For the chains of one transfer: the time-out of the next stream call.
  std::uint32_t nextTimeout() const { return getRemainingTimeout(); }
  std::vector<std::uint8_t*>& rawData() { return _raw; }
  /// The caller's array as one block per stream: where block `stream` starts for `samples` per block.
  std::uint64_t blockStart(std::uint32_t stream, std::uint64_t samples) const;
  /// Moves the blocks of an array laid out for `from` samples each so that they hold `to` each.
  void compactBlocks(std::uint8_t* array, std::uint64_t from, std::uint64_t to) const;

 protected:
  void _prepare(std::size_t streams, const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status);
  /// Prepares the widths for `streams`, then takes them and the mask.
  template <class tStream>
  void _takeStreams(std::vector<tStream*>& mine, const std::vector<tStream*>& streams,
                    const std::vector<std::uint32_t>& bytesPerSample, std::uint32_t mask, tStatus2& status);
  /// Inside the use bracket: the fewest samples that any of the unbuffered streams has; all ones for none.
  template <class tStream>
  std::uint64_t _fewestAvailable(const std::vector<tStream*>& streams, tStatus2& status);

  std::vector<std::uint8_t*> _raw;
  std::uint32_t _mask = 0;
  /// Counted by the transfers on the caller's thread; a stop on another thread may reset it meanwhile.
  std::atomic<std::uint64_t> _transferred{0};
};

class tInputStreamTransferStrategy : public tStreamTransferStrategyBase,
                                     public virtual iInputStreamTransferController,
                                     public virtual iInputTransferStrategy {
  QW_CLASS(tInputStreamTransferStrategy, iInputStreamTransferController, iInputTransferStrategy)

 public:
  bool isMulti() const override { return false; }
  void setStreams(const std::vector<iInputStream*>& streams, const std::vector<std::uint32_t>& bytesPerSample,
                  std::uint32_t mask, tStatus2& status);
  void clearStreams(tStatus2& status) override;

  std::uint64_t getTotalSamplesTransferred(tStatus2& status) override;
  std::uint64_t getAvailableSamples(tStatus2& status) override;
  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;

 protected:
  std::vector<iInputStream*> _streams;
};

class tMultiInputStreamTransferStrategy : public tInputStreamTransferStrategy {
  QW_CLASS(tMultiInputStreamTransferStrategy, tInputStreamTransferStrategy)

 public:
  bool isMulti() const override { return true; }
  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;
};

class tOutputStreamTransferStrategy : public tStreamTransferStrategyBase,
                                      public virtual iOutputStreamTransferController,
                                      public virtual iOutputTransferStrategy {
  QW_CLASS(tOutputStreamTransferStrategy, iOutputStreamTransferController, iOutputTransferStrategy)

 public:
  bool isMulti() const override { return false; }
  void setStreams(const std::vector<iOutputStream*>& streams,
                  const std::vector<std::uint32_t>& bytesPerSample, std::uint32_t mask, tStatus2& status);
  void clearStreams(tStatus2& status) override;

  std::uint64_t getTotalSamplesTransferred(tStatus2& status) override;
  std::uint64_t getAvailableSamples(tStatus2& status) override;
  /// Both serve one stream and several alike.
  std::uint64_t writeScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                            tStatus2& status) override;
  std::uint64_t writeUnscaled(std::uint64_t samplesPerChannel, const void* source, tStatus2& status) override;

 protected:
  std::vector<iOutputStream*> _streams;
};

class tMultiOutputStreamTransferStrategy : public tOutputStreamTransferStrategy {
  QW_CLASS(tMultiOutputStreamTransferStrategy, tOutputStreamTransferStrategy)

 public:
  bool isMulti() const override { return true; }
};

/// What the buffered strategies of both directions share: their streams, the relative-to mode and offset
/// that every transfer passes on, and the queries over the streams. `tKind` names the unbuffered base, the
/// stream and controller interfaces, the default mode and the mode with which a stream continues.
template <class tKind>
class tBufferStreamTransferStrategy : public tKind::tBase, public virtual tKind::tController {
  QW_CLASS(tBufferStreamTransferStrategy, typename tKind::tBase, typename tKind::tController)

 public:
  using tStream = typename tKind::tStream;

  void setStreams(const std::vector<tStream*>& streams, const std::vector<std::uint32_t>& bytesPerSample,
                  std::uint32_t mask, tStatus2& status);
  void clearStreams(tStatus2& status) override;
  const std::vector<tStream*>& bufferStreams() const { return _bufferStreams; }

  /// Inside the use bracket: the first stream's current read (write) position.
  std::uint64_t getTotalSamplesTransferred(tStatus2& status) override;
  /// Inside the use bracket: the fewest samples available (input) or room (output) over the streams;
  /// all ones without streams.
  std::uint64_t getAvailableSamples(tStatus2& status) override;
  void setRelativeTo(std::uint32_t mode, tStatus2& status) override;
  std::uint32_t getRelativeTo(tStatus2&) override { return _relativeTo; }
  void setOffset(std::int64_t samples, tStatus2& status) override;
  std::int64_t getOffset(tStatus2&) override { return _offset; }

 protected:
  std::uint32_t _relativeTo = tKind::kDefaultRelativeTo;
  std::int64_t _offset = 0;
  std::vector<tStream*> _bufferStreams;
};

struct tBufferInputStrategyKind {
  using tBase = tInputStreamTransferStrategy;
  using tStream = iBufferInputStream;
  using tController = iBufferInputStreamTransferController;
  static constexpr std::uint32_t kDefaultRelativeTo = kDefaultInputRelativeTo;
  /// The current read position.
  static constexpr std::uint32_t kContinue = 1;
};

struct tBufferOutputStrategyKind {
  using tBase = tOutputStreamTransferStrategy;
  using tStream = iBufferOutputStream;
  using tController = iBufferOutputStreamTransferController;
  static constexpr std::uint32_t kDefaultRelativeTo = kDefaultOutputRelativeTo;
  /// The current write position.
  static constexpr std::uint32_t kContinue = 0;
};

QW_DEFINE_CLASS_TEMPLATE(template <class tKind>, tBufferStreamTransferStrategy<tKind>);
extern template class tBufferStreamTransferStrategy<tBufferInputStrategyKind>;
extern template class tBufferStreamTransferStrategy<tBufferOutputStrategyKind>;

/// The buffered input strategy of one stream; reads go to the current read position by default.
class tBufferInputStreamTransferStrategy : public tBufferStreamTransferStrategy<tBufferInputStrategyKind> {
  QW_CLASS(tBufferInputStreamTransferStrategy, tBufferStreamTransferStrategy<tBufferInputStrategyKind>)

 public:
  /// Inside the use bracket: the first stream's count of samples acquired.
  std::uint64_t getCurrentPosition(tStatus2& status) override;

  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;

 protected:
  /// The read of the first stream into `sink`; the caller holds the use bracket.
  std::uint64_t _readFirst(std::uint64_t samplesPerChannel, nQWZYSL100::iWriteable2<unsigned char>& sink,
                           iStreamAttributes* attributes, tStatus2& status);
  /// A raw read into the caller's array inside the use bracket: one stream's bytes, or with
  /// `sampleAligned` and several streams one block per stream, each as long as the count returned.
  std::uint64_t _readRaw(std::uint64_t samplesPerChannel, void* destination, iStreamAttributes* attributes,
                         bool sampleAligned, tStatus2& status);
};

class tMultiBufferInputStreamTransferStrategy : public tBufferInputStreamTransferStrategy {
  QW_CLASS(tMultiBufferInputStreamTransferStrategy, tBufferInputStreamTransferStrategy)

 public:
  bool isMulti() const override { return true; }
  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;
};

class tBufferOutputStreamTransferStrategy : public tBufferStreamTransferStrategy<tBufferOutputStrategyKind> {
  QW_CLASS(tBufferOutputStreamTransferStrategy, tBufferStreamTransferStrategy<tBufferOutputStrategyKind>)

 public:
  /// Inside the use bracket: the fewest samples generated over the streams; all ones without streams.
  std::uint64_t getCurrentPosition(tStatus2& status) override;

  std::uint64_t writeScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                            tStatus2& status) override;
  std::uint64_t writeUnscaled(std::uint64_t samplesPerChannel, const void* source, tStatus2& status) override;

 protected:
  /// The write of the first stream from `source`; the caller holds the use bracket.
  std::uint64_t _writeFirst(std::uint64_t samplesPerChannel, nQWZYSL100::iReadable2<unsigned char>& source,
                            tStatus2& status);
};

class tMultiBufferOutputStreamTransferStrategy : public tBufferOutputStreamTransferStrategy {
  QW_CLASS(tMultiBufferOutputStreamTransferStrategy, tBufferOutputStreamTransferStrategy)

 public:
  bool isMulti() const override { return true; }
};

}  // namespace nQWMSRL100
