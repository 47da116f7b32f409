#pragma once

/// Transfer strategies: they move samples between a task's streams and its readers and writers, raw or
/// through a scaling strategy. Unbuffered strategies serve iInputStream and iOutputStream; buffered ones
/// serve the circular-buffer streams. A strategy for several streams keeps them sample-aligned: a later
/// stream is asked for no more samples than the earlier ones delivered, and all of them share one time
/// budget.
///
/// No lock of their own: every read, write and query runs inside the runtime's use bracket, one at a time.
/// A read or write that the runtime refuses returns 0 with -88702, unless begin-use left its own error.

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

  std::vector<std::uint8_t*> _raw;
  std::uint32_t _mask = 0;
  std::uint64_t _transferred = 0;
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

/// The buffered input strategy of one stream; reads go to the current read position by default.
class tBufferInputStreamTransferStrategy : public tInputStreamTransferStrategy,
                                           public virtual iBufferInputStreamTransferController {
  QW_CLASS(tBufferInputStreamTransferStrategy, tInputStreamTransferStrategy,
           iBufferInputStreamTransferController)

 public:
  void setStreams(const std::vector<iBufferInputStream*>& streams,
                  const std::vector<std::uint32_t>& bytesPerSample, std::uint32_t mask, tStatus2& status);
  void clearStreams(tStatus2& status) override;
  const std::vector<iBufferInputStream*>& bufferStreams() const { return _bufferStreams; }

  std::uint64_t getTotalSamplesTransferred(tStatus2& status) override;
  std::uint64_t getAvailableSamples(tStatus2& status) override;
  void setRelativeTo(std::uint32_t mode, tStatus2& status) override;
  std::uint32_t getRelativeTo() override { return _relativeTo; }
  void setOffset(std::int64_t samples, tStatus2& status) override;
  std::int64_t getOffset() override { return _offset; }
  std::uint64_t getCurrentPosition(tStatus2& status) override;

  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;

 protected:
  /// The read of the first stream into `sink` inside the use bracket.
  std::uint64_t _readRaw(std::uint64_t samplesPerChannel, nQWZYSL100::iWriteable2<unsigned char>& sink,
                         iStreamAttributes* attributes, tStatus2& status);

  std::uint32_t _relativeTo = kDefaultInputRelativeTo;
  std::int64_t _offset = 0;
  std::vector<iBufferInputStream*> _bufferStreams;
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

class tBufferOutputStreamTransferStrategy : public tOutputStreamTransferStrategy,
                                            public virtual iBufferOutputStreamTransferController {
  QW_CLASS(tBufferOutputStreamTransferStrategy, tOutputStreamTransferStrategy,
           iBufferOutputStreamTransferController)

 public:
  void setStreams(const std::vector<iBufferOutputStream*>& streams,
                  const std::vector<std::uint32_t>& bytesPerSample, std::uint32_t mask, tStatus2& status);
  void clearStreams(tStatus2& status) override;
  const std::vector<iBufferOutputStream*>& bufferStreams() const { return _bufferStreams; }

  std::uint64_t getTotalSamplesTransferred(tStatus2& status) override;
  std::uint64_t getAvailableSamples(tStatus2& status) override;
  void setRelativeTo(std::uint32_t mode, tStatus2& status) override;
  std::uint32_t getRelativeTo() override { return _relativeTo; }
  void setOffset(std::int64_t samples, tStatus2& status) override;
  std::int64_t getOffset() override { return _offset; }
  std::uint64_t getCurrentPosition(tStatus2& status) override;

  std::uint64_t writeScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                            tStatus2& status) override;
  std::uint64_t writeUnscaled(std::uint64_t samplesPerChannel, const void* source, tStatus2& status) override;

 protected:
  std::uint64_t _writeRaw(std::uint64_t samplesPerChannel, nQWZYSL100::iReadable2<unsigned char>& source,
                          tStatus2& status);

  std::uint32_t _relativeTo = kDefaultOutputRelativeTo;
  std::int64_t _offset = 0;
  std::vector<iBufferOutputStream*> _bufferStreams;
};

class tMultiBufferOutputStreamTransferStrategy : public tBufferOutputStreamTransferStrategy {
  QW_CLASS(tMultiBufferOutputStreamTransferStrategy, tBufferOutputStreamTransferStrategy)

 public:
  bool isMulti() const override { return true; }
};

}  // namespace nQWMSRL100
