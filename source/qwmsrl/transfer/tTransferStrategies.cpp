#include "qwmsrl/transfer/tTransferStrategies.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tInputStreamTransferStrategy);
QW_DEFINE_CLASS(tMultiInputStreamTransferStrategy);
QW_DEFINE_CLASS(tOutputStreamTransferStrategy);
QW_DEFINE_CLASS(tMultiOutputStreamTransferStrategy);
QW_DEFINE_CLASS(tBufferInputStreamTransferStrategy);
QW_DEFINE_CLASS(tMultiBufferInputStreamTransferStrategy);
QW_DEFINE_CLASS(tBufferOutputStreamTransferStrategy);
QW_DEFINE_CLASS(tMultiBufferOutputStreamTransferStrategy);

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();

/// The use bracket of one transfer: begun through the controller, ended into the strategy's own status.
class tUse {
 public:
  tUse(nQWHXT100::iPrimitiveRuntime* runtime, std::uint32_t begun, tStatus2& endStatus)
      : _runtime(runtime), _begun(begun), _endStatus(endStatus) {}
  ~tUse() {
    if (_begun && _runtime) {
      _endStatus.clear();
      _runtime->endUse(_endStatus);
    }
  }
  explicit operator bool() const { return _begun != 0; }

 private:
  nQWHXT100::iPrimitiveRuntime* _runtime;
  std::uint32_t _begun;
  tStatus2& _endStatus;
};

/// The chain of one transfer over several buffered streams: a block of stream k is matched by reading
/// (writing) the same number of samples of stream k + 1 into the same chain, and at the last stream every
/// stream's part of the block is delivered (scaled or copied) at once. One stream is the same chain with
/// one link.
template <class tStrategy, bool kInput>
class tChain {
 public:
  using tBytes = std::conditional_t<kInput, const std::uint8_t*, std::uint8_t*>;
  using tArray = std::conditional_t<kInput, std::uint8_t*, const std::uint8_t*>;

  tChain(tStrategy& strategy, std::uint64_t requested, iScalingStrategy* scaling, tArray array,
         iStreamAttributes* attributes)
      : _strategy(strategy),
        _requested(requested),
        _scaling(scaling),
        _array(array),
        _attributes(attributes) {}

  /// Stream k offers (input) or asks for (output) `bytes` at `data`; returns the bytes taken or given.
  std::uint64_t block(std::uint32_t k, tBytes data, std::uint64_t bytes, tStatus2& status) {
    const auto& widths = _strategy.getBytesPerSample();
    auto& raw = _strategy.rawData();
    const std::uint32_t last = static_cast<std::uint32_t>(widths.size()) - 1;
    const std::uint64_t count = bytes / widths[k];
    raw[k] = const_cast<std::uint8_t*>(data);
    if (k == last) {
      const bool fine = status.isNotFatal();
      _deliver(count, status);
      // A block whose values were refused is not taken: an output stream keeps its write position, and
      // neither the refused values nor what the block held before go to the device; an input stream
      // keeps the samples, which the read does not count.
      if (fine && status.isFatal()) return 0;
      return bytes;
    }
    // A raw read and every write stop between streams once a finite budget is spent.
    if ((!kInput || !_scaling) && _strategy.getTimeout() != 0.0 && _strategy.nextTimeout() == 0) {
      if (status.code == 0) raise(status, kWarningWaitTimedOut);
      return 0;
    }
    // A later block of the same transfer continues where the stream stopped.
    std::uint32_t mode = kInput ? tBufferInputStrategyKind::kContinue : tBufferOutputStrategyKind::kContinue;
    std::int64_t offset = 0;
    if (k + 1 > _highestStarted) {
      _highestStarted = k + 1;
      mode = _strategy.getRelativeTo(status);
      offset = _strategy.getOffset(status);
    }
    tLink link{this, k + 1};
    std::uint64_t moved = 0;
    if constexpr (kInput) {
      nQWZYSL100::tVirtualWriter2<tLink> sink(link);
      moved = _strategy.bufferStreams()[k + 1]->read(0, count, mode, offset, _strategy.nextTimeout(), sink,
                                                     _attributes, status);
    } else {
      nQWZYSL100::tVirtualReader2<tLink> source(link);
      moved = _strategy.bufferStreams()[k + 1]->write(0, count, mode, offset, _strategy.nextTimeout(), source,
                                                      status);
    }
    return std::min(moved, count) * widths[k];
  }

  /// The byte sink (input) or source (output) of link `index`.
  struct tLink {
    tChain* chain;
    std::uint32_t index;
    std::uint64_t write(const std::uint8_t* data, std::uint64_t count, tStatus2& status) {
      return chain->block(index, data, count, status);
    }
    std::uint64_t read(std::uint8_t* data, std::uint64_t count, tStatus2& status) {
      return chain->block(index, data, count, status);
    }
    std::uint64_t writeByte(const std::uint8_t&, tStatus2&) { return 0; }
    std::uint64_t readByte(std::uint8_t&, tStatus2&) { return 0; }
    std::uint64_t remaining() const { return kAll; }
  };

 private:
  void _deliver(std::uint64_t count, tStatus2& status) {
    const auto& widths = _strategy.getBytesPerSample();
    auto& raw = _strategy.rawData();
    if (_scaling) {
      _scaling->scale(_requested, _position, count, raw, widths, status);
    } else {
      for (std::uint32_t i = 0; i < widths.size(); ++i) {
        auto* at = _array + _strategy.blockStart(i, _requested) + widths[i] * _position;
        if constexpr (kInput) {
          std::memcpy(at, raw[i], widths[i] * count);
        } else {
          std::memcpy(raw[i], at, widths[i] * count);
        }
      }
    }
    for (std::uint32_t i = 0; i + 1 < widths.size(); ++i) raw[i] += widths[i] * count;
    _position += count;
  }

  tStrategy& _strategy;
  std::uint64_t _requested;
  iScalingStrategy* _scaling;
  tArray _array;
  iStreamAttributes* _attributes;
  std::uint64_t _position = 0;
  std::uint32_t _highestStarted = 0;
};

/// The callbacks of the buffered transfers are all this chain: scaled or raw, one stream or several.
using tScalingWriteableCallback = tChain<tBufferInputStreamTransferStrategy, true>;
using tMultiStreamScalingWriteableCallback = tScalingWriteableCallback;
using tMultiStreamWriteableCallback = tScalingWriteableCallback;
using tScalingReadableCallback = tChain<tBufferOutputStreamTransferStrategy, false>;
using tMultiStreamScalingReadableCallback = tScalingReadableCallback;
using tMultiStreamReadableCallback = tScalingReadableCallback;

template <class tList>
bool copyList(tList& to, const tList& from, tStatus2& status) {
  try {
    to = from;
    return true;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return false;
  }
}

}  // namespace

// The shared part.

void tStreamTransferStrategyBase::clearStreams(tStatus2& status) {
  _raw.clear();
  _mask = 0;
  _transferred = 0;
  reset(status);
}

void tStreamTransferStrategyBase::_prepare(std::size_t streams,
                                           const std::vector<std::uint32_t>& bytesPerSample,
                                           tStatus2& status) {
  if (status.isFatal()) return;
  if (streams != bytesPerSample.size()) return raise(status, kErrorInvalidArgument);
  if (std::find(bytesPerSample.begin(), bytesPerSample.end(), 0u) != bytesPerSample.end())
    return raise(status, kErrorInvalidArgument);
  reset(status);
  setSampleWidths(bytesPerSample, status);
  try {
    _raw.assign(streams, nullptr);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

std::uint64_t tStreamTransferStrategyBase::blockStart(std::uint32_t stream, std::uint64_t samples) const {
  std::uint64_t start = 0;
  for (std::uint32_t j = 0; j < stream; ++j) start += std::uint64_t(getBytesPerSample()[j]) * samples;
  return start;
}

void tStreamTransferStrategyBase::compactBlocks(std::uint8_t* array, std::uint64_t from,
                                                std::uint64_t to) const {
  const auto& widths = getBytesPerSample();
  if (to >= from || widths.size() < 2) return;
  for (std::uint32_t i = 1; i < widths.size(); ++i)
    std::memmove(array + blockStart(i, to), array + blockStart(i, from), std::uint64_t(widths[i]) * to);
}

template <class tStream>
void tStreamTransferStrategyBase::_takeStreams(std::vector<tStream*>& mine,
                                               const std::vector<tStream*>& streams,
                                               const std::vector<std::uint32_t>& bytesPerSample,
                                               std::uint32_t mask, tStatus2& status) {
  if (status.isFatal()) return;
  _prepare(streams.size(), bytesPerSample, status);
  if (status.isFatal() || !copyList(mine, streams, status)) return;
  _mask = mask;
}

template <class tStream>
std::uint64_t tStreamTransferStrategyBase::_fewestAvailable(const std::vector<tStream*>& streams,
                                                            tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use) return 0;
  std::uint64_t smallest = kAll;
  for (tStream* stream : streams)
    smallest = std::min<std::uint64_t>(smallest, stream->getAvailableSamples(status));
  return smallest;
}

// Unbuffered input.

void tInputStreamTransferStrategy::setStreams(const std::vector<iInputStream*>& streams,
                                              const std::vector<std::uint32_t>& bytesPerSample,
                                              std::uint32_t mask, tStatus2& status) {
  _takeStreams(_streams, streams, bytesPerSample, mask, status);
}

void tInputStreamTransferStrategy::clearStreams(tStatus2& status) {
  _streams.clear();
  tStreamTransferStrategyBase::clearStreams(status);
}

std::uint64_t tInputStreamTransferStrategy::getTotalSamplesTransferred(tStatus2&) { return _transferred; }

std::uint64_t tInputStreamTransferStrategy::getAvailableSamples(tStatus2& status) {
  return _fewestAvailable(_streams, status);
}

std::uint64_t tInputStreamTransferStrategy::readScaled(std::uint64_t samples, iScalingStrategy& scaling,
                                                       iStreamAttributes* attributes, tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _streams.empty()) return 0;
  reserveScratch(samples, status);
  if (status.isFatal()) return 0;
  const std::uint64_t n = _streams[0]->read(static_cast<std::uint32_t>(samples), getTimeoutMilliseconds(),
                                            getScratch(0), nullptr, attributes, status);
  std::vector<std::uint8_t*> scratch{getScratch(0)};
  tStatus2 scaled;
  scaling.scale(samples, 0, n, scratch, getBytesPerSample(), scaled);
  merge(status, scaled);
  _transferred += n;
  return n;
}

std::uint64_t tInputStreamTransferStrategy::readUnscaled(std::uint64_t samples, void* destination,
                                                         iStreamAttributes* attributes, tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _streams.empty()) return 0;
  const std::uint64_t n = _streams[0]->read(static_cast<std::uint32_t>(samples), getTimeoutMilliseconds(),
                                            destination, nullptr, attributes, status);
  _transferred += n;
  return n;
}

std::uint64_t tMultiInputStreamTransferStrategy::readScaled(std::uint64_t samples, iScalingStrategy& scaling,
                                                            iStreamAttributes* attributes, tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _streams.empty()) return 0;
  startTimeBudget(status);
  reserveScratch(samples, status);
  const auto& widths = getBytesPerSample();
  if (_mask) {
    for (std::uint32_t i = 0; i < _streams.size() && status.isNotFatal(); ++i) {
      std::memset(getOneSampleBuffer(i), 0, widths[i]);
      scaling.setMask(i, getOneSampleBuffer(i), status);
    }
  }
  if (status.isFatal()) return 0;
  std::uint64_t m = samples;
  std::vector<std::uint8_t*> scratch(_streams.size());
  for (std::uint32_t i = 0; i < _streams.size(); ++i) {
    scratch[i] = getScratch(i);
    tStatus2 one;
    const std::uint64_t n = _streams[i]->read(static_cast<std::uint32_t>(m), nextTimeout(), getScratch(i),
                                              _mask ? getOneSampleBuffer(i) : nullptr, attributes, one);
    merge(status, one);
    m = std::min(m, n);
  }
  tStatus2 scaled;
  scaling.scale(samples, 0, m, scratch, widths, scaled);
  merge(status, scaled);
  _transferred += m;
  return m;
}

std::uint64_t tMultiInputStreamTransferStrategy::readUnscaled(std::uint64_t samples, void* destination,
                                                              iStreamAttributes* attributes,
                                                              tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _streams.empty()) return 0;
  startTimeBudget(status);
  auto* array = static_cast<std::uint8_t*>(destination);
  const auto& widths = getBytesPerSample();
  std::uint64_t m = samples, position = 0;
  std::vector<std::uint64_t> delivered(_streams.size());
  for (std::uint32_t i = 0; i < _streams.size(); ++i) {
    tStatus2 one;
    delivered[i] = _streams[i]->read(static_cast<std::uint32_t>(m), nextTimeout(), array + position, nullptr,
                                     attributes, one);
    merge(status, one);
    m = std::min(m, delivered[i]);
    position += widths[i] * delivered[i];
  }
  // Every block holds the count returned, block after block, whatever each stream delivered.
  std::uint64_t from = 0, to = 0;
  for (std::uint32_t i = 0; i < _streams.size(); ++i) {
    if (from != to) std::memmove(array + to, array + from, widths[i] * m);
    from += widths[i] * delivered[i];
    to += widths[i] * m;
  }
  _transferred += m;
  return m;
}

// Unbuffered output.

void tOutputStreamTransferStrategy::setStreams(const std::vector<iOutputStream*>& streams,
                                               const std::vector<std::uint32_t>& bytesPerSample,
                                               std::uint32_t mask, tStatus2& status) {
  _takeStreams(_streams, streams, bytesPerSample, mask, status);
}

void tOutputStreamTransferStrategy::clearStreams(tStatus2& status) {
  _streams.clear();
  tStreamTransferStrategyBase::clearStreams(status);
}

std::uint64_t tOutputStreamTransferStrategy::getTotalSamplesTransferred(tStatus2&) { return _transferred; }

std::uint64_t tOutputStreamTransferStrategy::getAvailableSamples(tStatus2& status) {
  return _fewestAvailable(_streams, status);
}

std::uint64_t tOutputStreamTransferStrategy::writeScaled(std::uint64_t samples, iScalingStrategy& scaling,
                                                         tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use) return 0;
  if (_streams.empty()) return samples;
  startTimeBudget(status);
  reserveScratch(samples, status);
  if (status.isFatal()) return 0;
  std::vector<std::uint8_t*> scratch(_streams.size());
  for (std::uint32_t i = 0; i < _streams.size(); ++i) scratch[i] = getScratch(i);
  scaling.scale(samples, 0, samples, scratch, getBytesPerSample(), status);
  // Values that the scalers refused reach no stream: the write delivered nothing.
  if (status.isFatal()) return 0;
  std::uint64_t m = samples;
  for (std::uint32_t i = 0; i < _streams.size() && status.isNotFatal(); ++i) {
    const std::uint32_t timeout = i == 0 ? getTimeoutMilliseconds() : nextTimeout();
    m = std::min<std::uint64_t>(
        m, _streams[i]->write(static_cast<std::uint32_t>(m), timeout, scratch[i], nullptr, status));
  }
  _transferred += m;
  return m;
}

std::uint64_t tOutputStreamTransferStrategy::writeUnscaled(std::uint64_t samples, const void* source,
                                                           tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use) return 0;
  startTimeBudget(status);
  const auto* array = static_cast<const std::uint8_t*>(source);
  std::uint64_t m = samples;
  // Block i of the caller's array starts after the earlier streams' blocks of the requested count.
  for (std::uint32_t i = 0; i < _streams.size() && status.isNotFatal(); ++i) {
    const std::uint64_t n = _streams[i]->write(static_cast<std::uint32_t>(m), nextTimeout(),
                                               array + blockStart(i, samples), nullptr, status);
    m = std::min(m, n);
  }
  _transferred += m;
  return m;
}

// What the buffered strategies share.

template <class tKind>
void tBufferStreamTransferStrategy<tKind>::setStreams(const std::vector<tStream*>& streams,
                                                      const std::vector<std::uint32_t>& bytesPerSample,
                                                      std::uint32_t mask, tStatus2& status) {
  this->_takeStreams(_bufferStreams, streams, bytesPerSample, mask, status);
}

template <class tKind>
void tBufferStreamTransferStrategy<tKind>::clearStreams(tStatus2& status) {
  _bufferStreams.clear();
  tKind::tBase::clearStreams(status);
}

template <class tKind>
std::uint64_t tBufferStreamTransferStrategy<tKind>::getTotalSamplesTransferred(tStatus2& status) {
  tUse use(this->getRuntime(), this->beginTransfer(status), this->getEndStatus());
  if (!use || _bufferStreams.empty()) return 0;
  return _bufferStreams[0]->getSamplePosition(0, tKind::kContinue, 0, status);
}

template <class tKind>
std::uint64_t tBufferStreamTransferStrategy<tKind>::getAvailableSamples(tStatus2& status) {
  tUse use(this->getRuntime(), this->beginTransfer(status), this->getEndStatus());
  if (!use) return 0;
  std::uint64_t smallest = kAll;
  for (tStream* stream : _bufferStreams)
    smallest = std::min(smallest, stream->getAvailableSamples(nullptr, _relativeTo, _offset, status));
  return smallest;
}

template <class tKind>
void tBufferStreamTransferStrategy<tKind>::setRelativeTo(std::uint32_t mode, tStatus2& status) {
  if (status.isNotFatal()) _relativeTo = mode;
}

template <class tKind>
void tBufferStreamTransferStrategy<tKind>::setOffset(std::int64_t samples, tStatus2& status) {
  if (status.isNotFatal()) _offset = samples;
}

template class tBufferStreamTransferStrategy<tBufferInputStrategyKind>;
template class tBufferStreamTransferStrategy<tBufferOutputStrategyKind>;

// Buffered input.

std::uint64_t tBufferInputStreamTransferStrategy::getCurrentPosition(tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _bufferStreams.empty()) return 0;
  return _bufferStreams[0]->getCurrentPosition(0, status);
}

std::uint64_t tBufferInputStreamTransferStrategy::_readFirst(std::uint64_t samples,
                                                             nQWZYSL100::iWriteable2<unsigned char>& sink,
                                                             iStreamAttributes* attributes,
                                                             tStatus2& status) {
  startTimeBudget(status);
  return _bufferStreams[0]->read(0, samples, _relativeTo, _offset, nextTimeout(), sink, attributes, status);
}

std::uint64_t tBufferInputStreamTransferStrategy::_readRaw(std::uint64_t samples, void* destination,
                                                           iStreamAttributes* attributes, bool sampleAligned,
                                                           tStatus2& status) {
  // Everything the read touches of the strategy lies inside the use bracket: an abort may disconnect
  // the strategy as soon as the bracket ends.
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _bufferStreams.empty()) return 0;
  auto* array = static_cast<std::uint8_t*>(destination);
  if (!sampleAligned || _bufferStreams.size() < 2) {
    nQWZYSL100::tArrayWriter2<unsigned char> bytes(array, samples * getBytesPerSample()[0]);
    nQWZYSL100::tByteArraySink sink(bytes);
    return _readFirst(samples, sink, attributes, status);
  }
  using tMany = tMultiStreamWriteableCallback;
  tMany chain(*this, samples, nullptr, array, attributes);
  typename tMany::tLink link{&chain, 0};
  nQWZYSL100::tVirtualWriter2<typename tMany::tLink> sink(link);
  const std::uint64_t read = _readFirst(samples, sink, attributes, status);
  compactBlocks(array, samples, read);
  return read;
}

std::uint64_t tBufferInputStreamTransferStrategy::readScaled(std::uint64_t samples, iScalingStrategy& scaling,
                                                             iStreamAttributes* attributes,
                                                             tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _bufferStreams.empty()) return 0;
  using tOne = tMultiStreamScalingWriteableCallback;
  tOne chain(*this, samples, &scaling, nullptr, attributes);
  typename tOne::tLink link{&chain, 0};
  nQWZYSL100::tVirtualWriter2<typename tOne::tLink> sink(link);
  return _readFirst(samples, sink, attributes, status);
}

std::uint64_t tBufferInputStreamTransferStrategy::readUnscaled(std::uint64_t samples, void* destination,
                                                               iStreamAttributes* attributes,
                                                               tStatus2& status) {
  return _readRaw(samples, destination, attributes, false, status);
}

std::uint64_t tMultiBufferInputStreamTransferStrategy::readScaled(std::uint64_t samples,
                                                                  iScalingStrategy& scaling,
                                                                  iStreamAttributes* attributes,
                                                                  tStatus2& status) {
  return tBufferInputStreamTransferStrategy::readScaled(samples, scaling, attributes, status);
}

std::uint64_t tMultiBufferInputStreamTransferStrategy::readUnscaled(std::uint64_t samples, void* destination,
                                                                    iStreamAttributes* attributes,
                                                                    tStatus2& status) {
  return _readRaw(samples, destination, attributes, true, status);
}

// Buffered output.

std::uint64_t tBufferOutputStreamTransferStrategy::getCurrentPosition(tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use) return 0;
  std::uint64_t smallest = kAll;
  for (iBufferOutputStream* stream : _bufferStreams)
    smallest = std::min(smallest, stream->getCurrentPosition(0, status));
  return smallest;
}

std::uint64_t tBufferOutputStreamTransferStrategy::_writeFirst(std::uint64_t samples,
                                                               nQWZYSL100::iReadable2<unsigned char>& source,
                                                               tStatus2& status) {
  startTimeBudget(status);
  return _bufferStreams[0]->write(0, samples, _relativeTo, _offset, nextTimeout(), source, status);
}

std::uint64_t tBufferOutputStreamTransferStrategy::writeScaled(std::uint64_t samples,
                                                               iScalingStrategy& scaling, tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _bufferStreams.empty()) return 0;
  using tChainOut = tMultiStreamScalingReadableCallback;
  tChainOut chain(*this, samples, &scaling, nullptr, nullptr);
  typename tChainOut::tLink link{&chain, 0};
  nQWZYSL100::tVirtualReader2<typename tChainOut::tLink> source(link);
  return _writeFirst(samples, source, status);
}

std::uint64_t tBufferOutputStreamTransferStrategy::writeUnscaled(std::uint64_t samples, const void* caller,
                                                                 tStatus2& status) {
  tUse use(getRuntime(), beginTransfer(status), getEndStatus());
  if (!use || _bufferStreams.empty()) return 0;
  const auto* array = static_cast<const std::uint8_t*>(caller);
  if (_bufferStreams.size() < 2) {
    nQWZYSL100::tArrayReader2<unsigned char> reader(array, samples * getBytesPerSample()[0]);
    nQWZYSL100::tByteArraySource source(reader);
    return _writeFirst(samples, source, status);
  }
  using tChainOut = tMultiStreamReadableCallback;
  tChainOut chain(*this, samples, nullptr, array, nullptr);
  typename tChainOut::tLink link{&chain, 0};
  nQWZYSL100::tVirtualReader2<typename tChainOut::tLink> source(link);
  return _writeFirst(samples, source, status);
}

}  // namespace nQWMSRL100
