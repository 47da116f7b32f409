/*
 * Packs stream reads, writes and queries into small binary messages and, at the far end, unpacks
 * them and calls the real stream. A proxy builds the request and checks the answer; a dispatcher's
 * socket serves it between the runtime's begin-use and end-use. Both ends share the kinds and
 * header sizes below, so a layout must change on both sides together. Supervisors set the order:
 * settings build a proxy or dispatcher, `link` opens the proxy's connection, and `connect` gives
 * the dispatcher its stream and runtime. A buffered read may lend samples from the stream's
 * buffer, which prolongs the use until the reply is taken.
 */
#include "qwmsrl/proxies/networkStreams.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "qwkpwu/controlParameterBlock.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/readValues/tStreamAttributes.h"
#include "qwobku/rpcFrames.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tBufferInputStreamNetworkProxy);
QW_DEFINE_CLASS(tBufferOutputStreamNetworkProxy);
QW_DEFINE_CLASS(tInputStreamNetworkProxy);
QW_DEFINE_CLASS(tOutputStreamNetworkProxy);
QW_DEFINE_CLASS(tBufferInputStreamNetworkProxyPrimitiveSupervisor);
QW_DEFINE_CLASS(tBufferOutputStreamNetworkProxyPrimitiveSupervisor);
QW_DEFINE_CLASS(tInputStreamNetworkProxyPrimitiveSupervisor);
QW_DEFINE_CLASS(tOutputStreamNetworkProxyPrimitiveSupervisor);
QW_DEFINE_CLASS(tBufferInputStreamNetworkDispatcherPrimitiveSupervisor);
QW_DEFINE_CLASS(tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor);
QW_DEFINE_CLASS(tInputStreamNetworkDispatcherPrimitiveSupervisor);
QW_DEFINE_CLASS(tOutputStreamNetworkDispatcherPrimitiveSupervisor);

using nQWHXT100::tFixedSizeControlParameterBlock;
using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

// The kinds of the messages: the read or write first, then the queries in the order of the interface.
constexpr std::uint32_t kTransfer = 0;
constexpr std::uint32_t kSamplePosition = 1;
constexpr std::uint32_t kAvailableSamples = 2;
constexpr std::uint32_t kCurrentPosition = 3;
// The unbuffered streams reuse the number 1 for their one query, so a kind has a meaning only
// together with the type of the stream that serves it.
constexpr std::uint32_t kUnbufferedQuery = 1;

// Five 32-bit words: lead, sample count, mode, offset and time-out.
constexpr std::uint32_t kBufferedReadRequest = 20;
// Two times of 16 bytes and a 64-bit count of samples, 16 + 16 + 8; the samples follow.
constexpr std::uint32_t kBufferedReadHeader = 40;
// The five words of a read request and a sixth with the number of sample bytes that follow.
constexpr std::uint32_t kBufferedWriteHeader = 24;
// Lead, mode and offset. The query for the current position sends the lead alone, hence the 4
// bytes of the next constant.
constexpr std::uint32_t kPositionRequest = 12;
constexpr std::uint32_t kCurrentPositionRequest = 4;
constexpr std::uint32_t kResult64 = 8;
// Sample count, sample width, time-out and mask length. The mask, if there is one, comes next, and
// for a write the samples come after it.
constexpr std::uint32_t kUnbufferedHeader = 16;
// Two times of 16 bytes and a count of 32 bits, where the buffered header has 64.
constexpr std::uint32_t kUnbufferedReadHeader = 36;
// The count asked for, the count written and the count available. One layout answers both the
// write and the query, and the part that does not apply is 0.
constexpr std::uint32_t kUnbufferedWriteReply = 12;
// As large as the unbuffered header, because the serving side parses the query with the same
// function as a write.
constexpr std::uint32_t kOutputQueryRequest = 16;
constexpr std::uint32_t kInputQueryReply = 4;

/// The most bytes of samples that one message may carry beside its header.
constexpr std::uint64_t kLargestMessage = nQWZYRPCServer100::nFrames::kFrameLimit - 64;

bool fitsU32(std::uint64_t value) { return value <= std::numeric_limits<std::uint32_t>::max(); }
// Offsets and counts are 64 bits wide in the interface but 32 on the wire. These tests come before
// the narrowing casts, so that a value too large is refused and not cut: an offset of 3000000000
// is above 2147483647 and fails.
bool fitsI32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

/// A block over bytes of the peer, only read.
tFixedSizeControlParameterBlock over(const void* bytes, std::uint32_t size) {
  // The block takes a mutable pointer, hence the cast. It is also used for writing, and there the
  // callers pass buffers that are not const to begin with.
  return tFixedSizeControlParameterBlock(const_cast<void*>(bytes), size);
}

/// A time travels as the four 32-bit words of its 16 bytes, the last word first.
void writeTime(tFixedSizeControlParameterBlock& block, const tSSTimeAbsolute& time, tStatus2& status) {
  std::uint32_t words[4];
  // The header sizes count 16 bytes for a time, and both loops move exactly four words, so another
  // size of the time type must stop the build.
  static_assert(sizeof words == sizeof time);
  std::memcpy(words, &time, sizeof words);
  for (int word = 3; word >= 0; --word) block.writeU32(words[word], status);
}

// Reverses `writeTime`: the first word on the wire goes to `words[3]`. Words a, b, c, d travel as
// d, c, b, a and come back in their first order.
tSSTimeAbsolute readTime(tFixedSizeControlParameterBlock& block, tStatus2& status) {
  std::uint32_t words[4];
  for (int word = 3; word >= 0; --word) words[word] = block.readU32(status);
  tSSTimeAbsolute time;
  std::memcpy(&time, words, sizeof time);
  return time;
}

// Reports an unacceptable argument or message but keeps an error that is already there, so that a
// caller may use it after a step that could itself have failed. It returns nothing, which is why
// callers write `refuse(status), 0`.
void refuse(tStatus2& status) {
  if (!status.isFatal()) raise(status, kErrorInvalidArgument);
}

}  // namespace

// ---- proxies

template <class tInterface>
tNetworkStreamProxy<tInterface>::tNetworkStreamProxy(const std::string& hostName,
                                                     const std::string& dispatcherName,
                                                     std::uint32_t rawDataWidth, tStatus2& status)
    : _rawDataWidth(rawDataWidth) {
  // The names are copied in the body, not in the initialiser list, so that a failed allocation
  // reaches the status and does not leave the constructor as an exception. The connection itself
  // is opened later, by `connect`.
  try {
    _hostName = hostName;
    _dispatcherName = dispatcherName;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

template <class tInterface>
void tNetworkStreamProxy<tInterface>::connect(tStatus2& status) {
  if (status.isFatal()) return;
  // The old connection goes first. If the new one cannot be allocated, the proxy is left without
  // any, and `_send` then reports kErrorRuntimeRefusedUse.
  _connection.reset();
  try {
    _connection =
        std::make_unique<nQWZYSL100::tStatus2NetworkProxy>(_hostName, _dispatcherName, nullptr, 0, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

template <class tInterface>
std::uint32_t tNetworkStreamProxy<tInterface>::_send(const void* request, std::uint32_t requestSize,
                                                     void* reply, std::uint32_t replySize, std::uint32_t kind,
                                                     tStatus2& status, std::uint32_t farWait,
                                                     nQWZYRPCServer100::iReplyWatcher* watcher) {
  // Stays 0 when the call is not made, so callers can tell from the length alone that there is
  // nothing in the reply to read.
  std::uint32_t length = 0;
  if (status.isNotFatal() && !_connection) raise(status, kErrorRuntimeRefusedUse);
  // One connection carries calls with different time-outs, so the limit is set anew for each call
  // from the time that the far stream may spend waiting.
  if (status.isNotFatal())
    _connection->setTimeLimit(nQWZYRPCServer100::callTimeLimitAfterWaiting(farWait), status);
  if (status.isNotFatal())
    _connection->call(request, requestSize, reply, replySize, &length, kind, 0, status, watcher);
  // Callers use this length to decide how much of their buffer to read, so it must not exceed the
  // room they gave.
  return std::min(length, replySize);
}

template <class tInterface>
void tNetworkStreamProxy<tInterface>::_refuseAnswer(tStatus2& status) const {
  // An earlier error says more than a bad answer would, so it stays. Callers may therefore come
  // here on a short reply without first asking whether the call itself failed.
  if (status.isFatal()) return;
  if (_connection) return _connection->refuseAnswer(status);
  raise(status, kErrorRemoteCallBadFrame);
}

template <class tInterface>
std::uint64_t tNetworkStreamProxy<tInterface>::_askBufferedQuery(std::uint32_t kind, std::uint32_t lead,
                                                                 std::uint32_t mode, std::int64_t offset,
                                                                 bool withPosition, tStatus2& status) {
  if (status.isFatal()) return 0;
  // Only queries that send an offset test it; the query for the current position has none.
  if (withPosition && !fitsI32(offset)) return refuse(status), 0;
  std::uint8_t request[kPositionRequest] = {};
  auto out = over(request, kPositionRequest);
  out.writeU32(lead, status);
  if (withPosition) {
    out.writeU32(mode, status);
    out.writeI32(static_cast<std::int32_t>(offset), status);
  }
  std::uint8_t reply[kResult64] = {};
  // The block is laid out for the longest query, and the size passed here decides how much
  // travels: 12 bytes with a position, 4 with the lead alone.
  const std::uint32_t length = _send(request, withPosition ? kPositionRequest : kCurrentPositionRequest,
                                     reply, kResult64, kind, status);
  if (status.isFatal()) return 0;
  // The reply buffer starts as zeros, so without this test a short answer would pass for a
  // position or count.
  if (length < kResult64) return _refuseAnswer(status), 0;
  auto in = over(reply, kResult64);
  return in.readU64(status);
}

// Gives room for a reply in a buffer that the proxy keeps between reads. It grows but does not
// shrink, so repeated reads of one size allocate once. The pointer holds until a later read asks
// for more, and the bytes may be those of an earlier reply: only the received length tells what is
// new.
template <class tInterface>
std::uint8_t* tNetworkStreamProxy<tInterface>::_reply(std::uint32_t size, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  try {
    if (_replyBytes.size() < size) _replyBytes.resize(size);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  return _replyBytes.data();
}

namespace {

/// The least bytes of samples that go to the sink before the reply has all come.
constexpr std::uint64_t kEarlyPiece = 16u << 10;

/// Hands the samples of a buffered read's reply to the caller's sink in pieces while the rest arrives, so
/// that the caller scales one piece as the next comes in; the last bytes wait for the end of the call,
/// which tells whether the reply came whole. Nothing goes before the header shows a count that the read
/// asked for; the header's times then go to the attributes first, as for a reply that came whole.
class tSamplesAsTheyArrive final : public nQWZYRPCServer100::iReplyWatcher {
 public:
  // Keeps references to the caller's sink, attributes and status, and a pointer into the proxy's
  // reply buffer, so it must not outlive the call to `read` that made it. The status is the
  // caller's own and not the far one, since a failure of the sink arises on this side.
  tSamplesAsTheyArrive(const std::uint8_t* reply, std::uint32_t replySize, std::uint64_t samples,
                       std::uint32_t width, nQWZYSL100::iWriteable2<unsigned char>& sink,
                       iStreamAttributes* attributes, tStatus2& status)
      : _reply(reply),
        _replySize(replySize),
        _samples(samples),
        _width(width),
        _sink(sink),
        _attributes(attributes),
        _status(status) {}

  void arrived(std::uint32_t bytes) override {
    // `bytes` is the total received so far. Below the header size the count cannot be read yet; at
    // the full size the end of `read` takes over, as it can then judge the whole reply. A refused
    // header or a failed sink stops further pieces.
    if (bytes < kBufferedReadHeader || bytes >= _replySize || _refused || _status.isFatal()) return;
    if (!_started) {
      tStatus2 reading;
      auto in = over(_reply, kBufferedReadHeader);
      const tSSTimeAbsolute t0 = readTime(in, reading);
      const tSSTimeValue dT = readTime(in, reading);
      const std::uint64_t result = in.readU64(reading);
      // A count above the one asked for would let the pieces run past what the caller expects. The
      // refusal lasts for the rest of the call, and `read` makes the same test again and reports
      // it.
      _refused = result > _samples;
      if (_refused) return;
      // The reply has its full size even when the read was cut short, with zeros at the end. This
      // bound keeps those zeros away from the sink.
      _readable = result * _width;
      if (_attributes) {
        _attributes->setT0(t0, _status);
        _attributes->setDT(dT, _status);
      }
      _started = true;
    }
    // Width 8 and 16428 bytes received leave 16388 after the header, rounded down to 16384, which
    // makes one piece. At 20000 received, 19960 are ready, less than 16384 + 16384, so the rest
    // waits. A width of 0 skips the remainder, which would divide by zero; nothing is readable
    // then anyway.
    std::uint64_t ready = std::min<std::uint64_t>(bytes - kBufferedReadHeader, _readable);
    if (_width) ready -= ready % _width;
    if (ready < _delivered + kEarlyPiece || _status.isFatal()) return;
    _sink.write(_reply + kBufferedReadHeader + _delivered, ready - _delivered, _status);
    _delivered = ready;
  }

  /// Whether the attributes have their times and the sink may have had samples.
  bool started() const { return _started; }
  /// The bytes of samples that went to the sink.
  std::uint64_t delivered() const { return _delivered; }

 private:
  const std::uint8_t* _reply;
  std::uint32_t _replySize;
  std::uint64_t _samples;
  std::uint32_t _width;
  nQWZYSL100::iWriteable2<unsigned char>& _sink;
  iStreamAttributes* _attributes;
  tStatus2& _status;
  bool _started = false, _refused = false;
  // Both are in bytes, counted from the end of the header. `_delivered` is a multiple of the width
  // and does not pass `_readable`.
  std::uint64_t _readable = 0, _delivered = 0;
};

}  // namespace

// Sends the request, lets `tSamplesAsTheyArrive` pass on samples during the call, then checks the
// reply as a whole and hands the rest to the sink. It returns samples, not bytes, and may return a
// count above 0 together with an error, since a read cut short still delivers what it had.
std::uint64_t tBufferInputStreamNetworkProxy::read(std::uint32_t lead, std::uint64_t samples,
                                                   std::uint32_t mode, std::int64_t offset,
                                                   std::uint32_t timeoutMilliseconds,
                                                   nQWZYSL100::iWriteable2<unsigned char>& sink,
                                                   iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal()) return 0;
  // The product can wrap for a huge count: 2^62 samples of 8 bytes give 0. That does no harm, as
  // the test below rejects the count before `bytes` is used.
  const std::uint64_t bytes = samples * _rawDataWidth;
  if (!fitsU32(samples) || !fitsI32(offset) || (_rawDataWidth && bytes / _rawDataWidth != samples) ||
      bytes > kLargestMessage)
    return refuse(status), 0;
  std::uint8_t request[kBufferedReadRequest] = {};
  auto out = over(request, kBufferedReadRequest);
  out.writeU32(lead, status);
  out.writeU32(static_cast<std::uint32_t>(samples), status);
  out.writeU32(mode, status);
  out.writeI32(static_cast<std::int32_t>(offset), status);
  out.writeU32(timeoutMilliseconds, status);
  // The limit on `bytes` sets 64 bytes of the frame aside, and the header of 40 fits within them.
  const auto replySize = static_cast<std::uint32_t>(kBufferedReadHeader + bytes);
  std::uint8_t* reply = _reply(replySize, status);
  if (!reply) return 0;
  // The far status joins the caller's only after the samples that were read are delivered.
  tStatus2 far(status);
  tSamplesAsTheyArrive early(reply, replySize, samples, _rawDataWidth, sink, attributes, status);
  const std::uint32_t length =
      _send(request, kBufferedReadRequest, reply, replySize, kTransfer, far, timeoutMilliseconds, &early);
  tStatus2 reading;
  auto in = over(reply, kBufferedReadHeader);
  // The buffer may still hold an earlier reply, so the header is parsed only if it arrived in this
  // call. The early exit on `!headed` below also keeps the subtraction of the header size from
  // going below zero.
  const bool headed = length >= kBufferedReadHeader;
  const tSSTimeAbsolute t0 = headed ? readTime(in, reading) : tSSTimeAbsolute();
  const tSSTimeValue dT = headed ? readTime(in, reading) : tSSTimeValue();
  const std::uint64_t result = headed ? in.readU64(reading) : 0;
  if (!headed || result > samples || length - kBufferedReadHeader < result * _rawDataWidth) {
    // Without its samples the answer counts none, whatever it claims; an answer that did not go or come
    // at all leaves the far failure to say why. The samples that went to the sink while it came count, as
    // a local read that fails part way counts what it delivered.
    if (length > 0 || far.isNotFatal()) _refuseAnswer(status);
    // With no answer at all the far status is the sole explanation. If some bytes came but do not
    // make a valid reply, the refusal is reported instead.
    if (length == 0) merge(status, far);
    // With width 0 there is nothing to divide by, and no sample bytes were delivered.
    return _rawDataWidth ? early.delivered() / _rawDataWidth : 0;
  }
  const std::uint64_t read = result * _rawDataWidth;
  // The watcher does not start if, for instance, its first notice already covers the whole reply.
  // The times and samples are then handed over here in one go, the times first as in the watcher.
  if (!early.started()) {
    if (attributes) {
      attributes->setT0(t0, status);
      attributes->setDT(dT, status);
    }
    sink.write(reply + kBufferedReadHeader, read, status);
  } else if (status.isNotFatal()) {
    // Continues where the pieces stopped; samples handed over twice would shift the data in the
    // sink. If a piece already failed in the sink, the status is fatal and nothing more is
    // written.
    const std::uint64_t delivered = std::min(early.delivered(), read);
    sink.write(reply + kBufferedReadHeader + delivered, read - delivered, status);
  }
  merge(status, far);
  return result;
}

std::uint64_t tBufferInputStreamNetworkProxy::getSamplePosition(std::uint32_t lead, std::uint32_t mode,
                                                                std::int64_t offset, tStatus2& status) {
  return _askBufferedQuery(kSamplePosition, lead, mode, offset, true, status);
}

// The first parameter has no place in the message: the lead travels as 0, and the serving side
// passes a null pointer to the stream.
std::uint64_t tBufferInputStreamNetworkProxy::getAvailableSamples(void*, std::uint32_t mode,
                                                                  std::int64_t offset, tStatus2& status) {
  return _askBufferedQuery(kAvailableSamples, 0, mode, offset, true, status);
}

std::uint64_t tBufferInputStreamNetworkProxy::getCurrentPosition(std::uint32_t lead, tStatus2& status) {
  return _askBufferedQuery(kCurrentPosition, lead, 0, 0, false, status);
}

// Pulls the samples from the source, sends them behind the header in one message and returns the
// count that the far stream took. The source is read before anything is sent, so samples that the
// far side does not take have already left the source.
std::uint64_t tBufferOutputStreamNetworkProxy::write(std::uint32_t lead, std::uint64_t samples,
                                                     std::uint32_t mode, std::int64_t offset,
                                                     std::uint32_t timeoutMilliseconds,
                                                     nQWZYSL100::iReadable2<unsigned char>& source,
                                                     tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint64_t bytes = samples * _rawDataWidth;
  if (!fitsU32(samples) || !fitsI32(offset) || (_rawDataWidth && bytes / _rawDataWidth != samples) ||
      bytes > kLargestMessage)
    return refuse(status), 0;
  std::vector<std::uint8_t> request;
  try {
    // The buffer is sized for the full count; if the source gives less, only the front part is
    // sent.
    request.assign(kBufferedWriteHeader + bytes, 0);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory), 0;
  }
  // The source's own status stays here: sent along, its end-of-data warning would make the far stream's
  // source deliver nothing.
  tStatus2 sourcing;
  const std::uint64_t delivered = source.read(request.data() + kBufferedWriteHeader, bytes, sourcing);
  // A source that fails sends nothing, not even the samples that it gave before the failure.
  if (sourcing.isFatal()) return merge(status, sourcing), 0;
  // Only whole samples travel.
  const std::uint64_t whole = _rawDataWidth ? delivered / _rawDataWidth : samples;
  // Width 4 and 10 bytes delivered make 2 whole samples and 8 bytes sent; the last 2 bytes stay
  // behind. With width 0 the count is kept as asked and no sample bytes travel.
  const std::uint64_t sent = whole * _rawDataWidth;
  auto out = over(request.data(), kBufferedWriteHeader);
  out.writeU32(lead, status);
  out.writeU32(static_cast<std::uint32_t>(whole), status);
  out.writeU32(mode, status);
  out.writeI32(static_cast<std::int32_t>(offset), status);
  out.writeU32(timeoutMilliseconds, status);
  // Repeats what count and width already say. The serving side compares it with both the product
  // and the size of the message, so two ends set to different widths are noticed.
  out.writeU32(static_cast<std::uint32_t>(sent), status);
  std::uint8_t reply[kResult64] = {};
  const std::uint32_t length = _send(request.data(), static_cast<std::uint32_t>(kBufferedWriteHeader + sent),
                                     reply, kResult64, kTransfer, status, timeoutMilliseconds);
  auto in = over(reply, kResult64);
  tStatus2 reading;
  // A far stream cannot have taken more than was sent, so a larger count is an answer to be
  // refused. `reading` keeps the parse apart from the caller's status.
  const std::uint64_t result = length < kResult64 ? 0 : in.readU64(reading);
  if (length < kResult64 || result > whole) return _refuseAnswer(status), 0;
  // Only now does the source's warning, such as the end of its data, reach the caller.
  merge(status, sourcing);
  return result;
}

std::uint64_t tBufferOutputStreamNetworkProxy::getSamplePosition(std::uint32_t lead, std::uint32_t mode,
                                                                 std::int64_t offset, tStatus2& status) {
  return _askBufferedQuery(kSamplePosition, lead, mode, offset, true, status);
}

std::uint64_t tBufferOutputStreamNetworkProxy::getAvailableSamples(void*, std::uint32_t mode,
                                                                   std::int64_t offset, tStatus2& status) {
  return _askBufferedQuery(kAvailableSamples, 0, mode, offset, true, status);
}

std::uint64_t tBufferOutputStreamNetworkProxy::getCurrentPosition(std::uint32_t lead, tStatus2& status) {
  return _askBufferedQuery(kCurrentPosition, lead, 0, 0, false, status);
}

// Differs from the buffered read in that the samples are copied once the whole reply is there,
// straight to `destination`. The count is 32 bits wide, and a null `destination` drops the samples
// but still returns how many were read.
std::uint32_t tInputStreamNetworkProxy::read(std::uint32_t samples, std::uint32_t timeoutMilliseconds,
                                             void* destination, const void* mask,
                                             iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint64_t bytes = std::uint64_t(samples) * _rawDataWidth;
  if (bytes > kLargestMessage) return refuse(status), 0;
  // A mask is as wide as one sample. A null mask sends a length of 0, which the far side turns
  // back into a null pointer.
  const std::uint32_t maskBytes = mask ? _rawDataWidth : 0;
  std::vector<std::uint8_t> request(kUnbufferedHeader + maskBytes, 0);
  auto out = over(request.data(), static_cast<std::uint32_t>(request.size()));
  out.writeU32(samples, status);
  out.writeU32(_rawDataWidth, status);
  out.writeU32(timeoutMilliseconds, status);
  out.writeU32(maskBytes, status);
  if (maskBytes) std::memcpy(request.data() + kUnbufferedHeader, mask, maskBytes);
  const auto replySize = static_cast<std::uint32_t>(kUnbufferedReadHeader + bytes);
  std::uint8_t* reply = _reply(replySize, status);
  if (!reply) return 0;
  // The far status is kept apart so that samples which came with an error are still copied; it
  // joins the caller's status at the end.
  tStatus2 far(status);
  const std::uint32_t length = _send(request.data(), static_cast<std::uint32_t>(request.size()), reply,
                                     replySize, kTransfer, far, timeoutMilliseconds);
  if (length < kUnbufferedReadHeader) {
    // An answer that did not go or come at all leaves the far failure to say why.
    if (length > 0 || far.isNotFatal()) _refuseAnswer(status);
    if (length == 0) merge(status, far);
    return 0;
  }
  tStatus2 reading;
  auto in = over(reply, kUnbufferedReadHeader);
  const tSSTimeAbsolute t0 = readTime(in, reading);
  const tSSTimeValue dT = readTime(in, reading);
  const std::uint32_t result = in.readU32(reading);
  // The product is formed in 64 bits, as 32 bits could wrap and let a large count pass. The
  // subtraction is sound because a shorter reply has already returned.
  if (result > samples || length - kUnbufferedReadHeader < std::uint64_t(result) * _rawDataWidth)
    return _refuseAnswer(status), 0;
  if (attributes) {
    // The attributes report into a status of their own, and the samples below are copied whatever
    // they say.
    tStatus2 timing;
    attributes->setT0(t0, timing);
    attributes->setDT(dT, timing);
    merge(status, timing);
  }
  if (destination)
    std::memcpy(destination, reply + kUnbufferedReadHeader, std::size_t(result) * _rawDataWidth);
  merge(status, far);
  return result;
}

std::uint32_t tInputStreamNetworkProxy::getAvailableSamples(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint8_t reply[kInputQueryReply] = {};
  // This query has no request bytes, and the serving side refuses it if there are any.
  const std::uint32_t length = _send(nullptr, 0, reply, kInputQueryReply, kUnbufferedQuery, status);
  if (status.isFatal()) return 0;
  if (length < kInputQueryReply) return _refuseAnswer(status), 0;
  auto in = over(reply, kInputQueryReply);
  return in.readU32(status);
}

// Lays the message out as header, mask and samples: 10 samples of 4 bytes with a mask make 16 + 4
// + 40 = 60 bytes. The serving side finds the samples by skipping the mask length given in the
// header, so the two parts must keep this order.
std::uint32_t tOutputStreamNetworkProxy::write(std::uint32_t samples, std::uint32_t timeoutMilliseconds,
                                               const void* source, const void* mask, tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint64_t bytes = std::uint64_t(samples) * _rawDataWidth;
  const std::uint32_t maskBytes = mask ? _rawDataWidth : 0;
  if (bytes > kLargestMessage) return refuse(status), 0;
  std::vector<std::uint8_t> request;
  try {
    request.assign(kUnbufferedHeader + maskBytes + bytes, 0);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory), 0;
  }
  auto out = over(request.data(), kUnbufferedHeader);
  out.writeU32(samples, status);
  out.writeU32(_rawDataWidth, status);
  out.writeU32(timeoutMilliseconds, status);
  out.writeU32(maskBytes, status);
  if (maskBytes) std::memcpy(request.data() + kUnbufferedHeader, mask, maskBytes);
  // The request was filled with zeros, so a null source sends zeros for samples.
  if (source && bytes) std::memcpy(request.data() + kUnbufferedHeader + maskBytes, source, bytes);
  std::uint8_t reply[kUnbufferedWriteReply] = {};
  const std::uint32_t length = _send(request.data(), static_cast<std::uint32_t>(request.size()), reply,
                                     kUnbufferedWriteReply, kTransfer, status, timeoutMilliseconds);
  if (length < kUnbufferedWriteReply) return _refuseAnswer(status), 0;
  // The answer repeats the count that was asked for: one of another count answers another write.
  auto in = over(reply, kUnbufferedWriteReply);
  tStatus2 reading;
  const std::uint32_t asked = in.readU32(reading);
  const std::uint32_t written = in.readU32(reading);
  if (asked != samples || written > samples) return _refuseAnswer(status), 0;
  return written;
}

std::uint32_t tOutputStreamNetworkProxy::getAvailableSamples(tStatus2& status) {
  if (status.isFatal()) return 0;
  // The query carries no values: its bytes are zeros.
  std::uint8_t request[kOutputQueryRequest] = {};
  std::uint8_t reply[kUnbufferedWriteReply] = {};
  const std::uint32_t length =
      _send(request, kOutputQueryRequest, reply, kUnbufferedWriteReply, kUnbufferedQuery, status);
  if (status.isFatal()) return 0;
  if (length < kUnbufferedWriteReply) return _refuseAnswer(status), 0;
  auto in = over(reply, kUnbufferedWriteReply);
  // The first two words are the counts asked for and written, which mean nothing for a query. They
  // are read just to move the block on to the third.
  in.readU32(status);
  in.readU32(status);
  return in.readU32(status);
}

// The template members are defined in this file, so an instance for another kind of stream has to
// be added here.
template class tNetworkStreamProxy<iBufferInputStream>;
template class tNetworkStreamProxy<iBufferOutputStream>;
template class tNetworkStreamProxy<iInputStream>;
template class tNetworkStreamProxy<iOutputStream>;

// ---- proxy supervisors

template <class tSupervisorInterface, class tProxy>
void tNetworkProxyPrimitiveSupervisor<tSupervisorInterface, tProxy>::initialize(
    const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime&, tStatus2& status) {
  // The runtime is not kept: a proxy calls the far side and has no use to begin or end in this
  // runtime.
  applySettings(settings, status);
}

template <class tSupervisorInterface, class tProxy>
void tNetworkProxyPrimitiveSupervisor<tSupervisorInterface, tProxy>::applySettings(
    const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  if (status.isFatal()) return;
  const auto* mine = tNetworkProxyPrimitiveSettings::easyCast(settings, status);
  if (!mine) return;
  // The old proxy and its connection go before the new one is made. After a failed allocation
  // there is no proxy, and `link` and `unlink` then do nothing. New settings also mean a new
  // `link`, as the new proxy starts without a connection.
  _proxy.reset();
  try {
    _settings = *mine;
    _proxy = std::make_unique<tProxy>(_settings.getHostName(status), _settings.getDispatcherName(status),
                                      _settings.getRawDataWidth(status), status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

template <class tSupervisorInterface, class tProxy>
void tNetworkProxyPrimitiveSupervisor<tSupervisorInterface, tProxy>::link(
    nQWHXT100::iPrimitiveSupervisorLookup&, tStatus2& status) {
  // The connection lives from `link` to `unlink`. The proxy itself stays with its names and width,
  // so it can be linked again without new settings.
  if (_proxy) _proxy->connect(status);
}

template <class tSupervisorInterface, class tProxy>
void tNetworkProxyPrimitiveSupervisor<tSupervisorInterface, tProxy>::unlink(tStatus2&) {
  if (_proxy) _proxy->disconnect();
}

template class tNetworkProxyPrimitiveSupervisor<iBufferInputStreamPrimitiveSupervisor,
                                                tBufferInputStreamNetworkProxy>;
template class tNetworkProxyPrimitiveSupervisor<iBufferOutputStreamPrimitiveSupervisor,
                                                tBufferOutputStreamNetworkProxy>;
template class tNetworkProxyPrimitiveSupervisor<iInputStreamPrimitiveSupervisor, tInputStreamNetworkProxy>;
template class tNetworkProxyPrimitiveSupervisor<iOutputStreamPrimitiveSupervisor, tOutputStreamNetworkProxy>;

// ---- serving

namespace {

// One incoming call as the serving functions see it. `replyLength` refers to the caller's
// variable, which starts at 0 and is set only once there is an answer, so a refused request sends
// no reply bytes. `width` comes from the dispatcher's settings, not from the message.
struct tRequest {
  const std::uint8_t* bytes;
  std::uint32_t size;
  std::uint8_t* reply;
  std::uint32_t capacity;
  std::uint32_t& replyLength;
  std::uint32_t width;
  /// Where a read's samples that may stay in their buffer are lent.
  tLentSamples* lent;
};

/// The sink of a buffered read's samples, the reply from `start` on: what it is handed is copied to its
/// place there, and what a buffer keeps as it is (what a finished run left) is lent instead, so that it
/// goes out from the buffer. A lent run takes its place in the reply all the same.
class tReplySamples final : public nQWZYSL100::tByteArraySinkInPlace {
 public:
  tReplySamples(std::uint8_t* reply, std::uint64_t start, std::uint64_t bytes, tLentSamples& lent)
      : tByteArraySinkInPlace(_array), _start(start), _array(reply + start, bytes), _lent(lent) {}

  // Takes the whole run or nothing, and returns how much it took. A run larger than the room left
  // is declined, as writing it would be.
  std::uint64_t lend(const unsigned char* data, std::uint64_t count) override {
    if (count == 0 || count > _array.remaining()) return 0;
    // The position counts from the first sample, but a run is placed from the start of the reply:
    // with a header of 40 bytes the first run lies at 40.
    const std::uint64_t at = _start + _array.position();
    auto& runs = _lent.runs;
    try {
      // Runs join only if they touch both in the reply and in memory. 800 bytes at 40 followed by
      // the next 800 of the same buffer become one run of 1600; where a ring buffer wraps, a
      // second run begins.
      if (!runs.empty() && runs.back().at + runs.back().size == at &&
          runs.back().bytes + runs.back().size == data)
        runs.back().size += count;
      else
        runs.push_back({at, data, count});
    } catch (const std::bad_alloc&) {
      return 0;
    }
    // Leaves a gap in the reply as long as the run, so that later samples land in their right
    // place. It also keeps the runs in rising order without overlap, which `layOut` relies on. It
    // comes after the run is stored: a failed allocation moves nothing.
    _array.advance(count);
    return count;
  }
  /// The bytes of samples delivered, lent or not.
  std::uint64_t position() const { return _array.position(); }

 private:
  std::uint64_t _start;
  nQWZYSL100::tArrayWriter2<unsigned char> _array;
  tLentSamples& _lent;
};

/// A reply goes back at the full size of its room, and the room holds what earlier replies of the
/// connection left there: what the stream did not fill after the first `filled` bytes is cleared here, and
/// nothing more, so that a full read clears nothing.
void clearAfter(const tRequest& message, std::uint64_t filled) {
  // A room of 1040 bytes filled up to 440 has its last 600 cleared. Without this the peer would be
  // sent bytes of an earlier reply.
  if (filled < message.capacity) std::memset(message.reply + filled, 0, message.capacity - filled);
}

/// The queries of both buffered streams.
template <class tStream>
void serveBufferedQuery(tStream& stream, std::uint32_t kind, const tRequest& message, tStatus2& status) {
  const bool withPosition = kind != kCurrentPosition;
  // The size must match exactly, since it is what tells the two forms of query apart from a
  // damaged message.
  if (message.size != (withPosition ? kPositionRequest : kCurrentPositionRequest) ||
      message.capacity < kResult64)
    return refuse(status);
  auto in = over(message.bytes, message.size);
  const std::uint32_t lead = in.readU32(status);
  const std::uint32_t mode = withPosition ? in.readU32(status) : 0;
  const std::int64_t offset = withPosition ? in.readI32(status) : 0;
  if (status.isFatal()) return;
  std::uint64_t result = 0;
  if (kind == kSamplePosition) result = stream.getSamplePosition(lead, mode, offset, status);
  if (kind == kAvailableSamples) result = stream.getAvailableSamples(nullptr, mode, offset, status);
  if (kind == kCurrentPosition) result = stream.getCurrentPosition(lead, status);
  // The answer is written under a status of its own, so that an error or warning from the stream
  // has no bearing on it.
  tStatus2 writing;
  auto out = over(message.reply, kResult64);
  out.writeU64(result, writing);
  message.replyLength = kResult64;
}

// Parses the request, reads from the stream into the reply and writes the header last, when the
// count and times are known. A kind above 3 gets no answer and no error here; a reply of length 0
// is what the proxy then refuses.
void serve(iBufferInputStream& stream, std::uint32_t kind, const tRequest& message, tStatus2& status) {
  if (kind != kTransfer) {
    if (kind <= kCurrentPosition) serveBufferedQuery(stream, kind, message, status);
    return;
  }
  if (message.size != kBufferedReadRequest) return refuse(status);
  auto in = over(message.bytes, message.size);
  const std::uint32_t lead = in.readU32(status);
  const std::uint32_t count = in.readU32(status);
  const std::uint32_t mode = in.readU32(status);
  const std::int64_t offset = in.readI32(status);
  const std::uint32_t timeout = in.readU32(status);
  if (status.isFatal()) return;
  const std::uint64_t bytes = std::uint64_t(count) * message.width;
  // The room for the reply is what limits the count. The header is tested first, so that the
  // subtraction cannot go below zero, and the product of two 32-bit numbers cannot wrap in 64
  // bits.
  if (message.capacity < kBufferedReadHeader || bytes > message.capacity - kBufferedReadHeader)
    return refuse(status);
  // The samples go straight into the reply, or stay in their buffer and go out from there.
  tReplySamples sink(message.reply, kBufferedReadHeader, bytes, *message.lent);
  tStreamAttributes attributes;
  const std::uint64_t result = stream.read(lead, count, mode, offset, timeout, sink, &attributes, status);
  // The header goes back whatever the read reported: a read cut short still delivers its samples.
  tStatus2 writing;
  auto out = over(message.reply, kBufferedReadHeader);
  writeTime(out, attributes.getT0(writing), writing);
  writeTime(out, attributes.getDT(writing), writing);
  out.writeU64(result, writing);
  // The sink's position also counts lent samples, so the gaps that they leave are not cleared for
  // nothing.
  clearAfter(message, kBufferedReadHeader + sink.position());
  // The reply has the full size even after a short read; the count in the header tells the proxy
  // how much of it is samples.
  message.replyLength = message.capacity;
}

void serve(iBufferOutputStream& stream, std::uint32_t kind, const tRequest& message, tStatus2& status) {
  if (kind != kTransfer) {
    if (kind <= kCurrentPosition) serveBufferedQuery(stream, kind, message, status);
    return;
  }
  if (message.size < kBufferedWriteHeader || message.capacity < kResult64) return refuse(status);
  auto in = over(message.bytes, kBufferedWriteHeader);
  const std::uint32_t lead = in.readU32(status);
  const std::uint32_t count = in.readU32(status);
  const std::uint32_t mode = in.readU32(status);
  const std::int64_t offset = in.readI32(status);
  const std::uint32_t timeout = in.readU32(status);
  const std::uint32_t bytes = in.readU32(status);
  if (status.isFatal()) return;
  // For 3 samples of width 4, `bytes` must be 12 and the message 36 long. The first test catches a
  // sender with another width, the second a message that was cut or padded; after both, the source
  // below covers exactly the bytes received.
  if (bytes != std::uint64_t(count) * message.width || bytes != message.size - kBufferedWriteHeader)
    return refuse(status);
  nQWZYSL100::tArrayReader2<unsigned char> samples(message.bytes + kBufferedWriteHeader, bytes);
  nQWZYSL100::tByteArraySource source(samples);
  // The source reads directly from the request, which must therefore stay untouched until the
  // stream returns.
  const std::uint64_t result = stream.write(lead, count, mode, offset, timeout, source, status);
  tStatus2 writing;
  auto out = over(message.reply, kResult64);
  out.writeU64(result, writing);
  message.replyLength = kResult64;
}

/// The header of both unbuffered requests: count, width, time-out and mask length. The width is the
/// dispatcher's own; a mask is none or one sample.
struct tUnbufferedHeader {
  std::uint32_t count = 0, timeout = 0, maskBytes = 0;
};

/// Whether the stream takes or gives samples of the dispatcher's width: both come from the settings of the
/// runtime's client, and the room of a transfer is sized by the dispatcher's. A stream that does not say
/// is taken at the dispatcher's word.
template <class tStream>
bool hasDispatcherWidth(tStream& stream, const tRequest& message, tStatus2& status) {
  const std::uint32_t width = stream.getSampleWidth(status);
  return status.isNotFatal() && (width == 0 || width == message.width);
}

bool readUnbufferedHeader(const tRequest& message, tUnbufferedHeader& header, tStatus2& status) {
  if (message.size < kUnbufferedHeader) return refuse(status), false;
  auto in = over(message.bytes, kUnbufferedHeader);
  header.count = in.readU32(status);
  // The sender's width is read to reach the next word and then dropped; sizes are worked out from
  // the dispatcher's width.
  in.readU32(status);
  header.timeout = in.readU32(status);
  header.maskBytes = in.readU32(status);
  if (status.isFatal()) return false;
  // The stream is given a mask without its length, so a mask of any other size must be stopped
  // here.
  if (header.maskBytes != 0 && header.maskBytes != message.width) return refuse(status), false;
  return true;
}

void serve(iInputStream& stream, std::uint32_t kind, const tRequest& message, tStatus2& status) {
  if (kind == kUnbufferedQuery) {
    if (message.size != 0 || message.capacity < kInputQueryReply) return refuse(status);
    const std::uint32_t available = stream.getAvailableSamples(status);
    tStatus2 writing;
    auto out = over(message.reply, kInputQueryReply);
    out.writeU32(available, writing);
    message.replyLength = kInputQueryReply;
    return;
  }
  if (kind != kTransfer) return;
  tUnbufferedHeader header;
  if (!readUnbufferedHeader(message, header, status)) return;
  const std::uint64_t bytes = std::uint64_t(header.count) * message.width;
  // The request must end right after the mask, as a read carries no samples, and the reply must
  // have room for the full count.
  if (message.size != kUnbufferedHeader + header.maskBytes || message.capacity < kUnbufferedReadHeader ||
      bytes > message.capacity - kUnbufferedReadHeader)
    return refuse(status);
  // The stream writes through a bare pointer and knows just the count, so a wider sample than the
  // room was sized for would run past its end. If asking for the width failed, that error stays in
  // the status.
  if (!hasDispatcherWidth(stream, message, status)) return refuse(status);
  tStreamAttributes attributes;
  const std::uint32_t result =
      stream.read(header.count, header.timeout, message.reply + kUnbufferedReadHeader,
                  header.maskBytes ? message.bytes + kUnbufferedHeader : nullptr, &attributes, status);
  tStatus2 writing;
  auto out = over(message.reply, kUnbufferedReadHeader);
  writeTime(out, attributes.getT0(writing), writing);
  writeTime(out, attributes.getDT(writing), writing);
  out.writeU32(result, writing);
  // The count is capped at the one asked for, so that the clearing starts inside the samples' part
  // of the room whatever the stream returned. The product is in 64 bits.
  clearAfter(message, kUnbufferedReadHeader + std::min<std::uint64_t>(result, header.count) * message.width);
  message.replyLength = message.capacity;
}

void serve(iOutputStream& stream, std::uint32_t kind, const tRequest& message, tStatus2& status) {
  if (kind != kTransfer && kind != kUnbufferedQuery) return;
  tUnbufferedHeader header;
  // The query comes with a header of zeros, which passes here as count 0 without a mask.
  if (!readUnbufferedHeader(message, header, status)) return;
  if (message.capacity < kUnbufferedWriteReply) return refuse(status);
  std::uint32_t written = 0, available = 0;
  if (kind == kTransfer) {
    const std::uint64_t bytes = std::uint64_t(header.count) * message.width;
    // The size must be exact, because the stream reads `count` samples through a bare pointer and
    // cannot tell where the message ends.
    if (message.size != kUnbufferedHeader + header.maskBytes + bytes) return refuse(status);
    if (!hasDispatcherWidth(stream, message, status)) return refuse(status);
    written = stream.write(header.count, header.timeout, message.bytes + kUnbufferedHeader + header.maskBytes,
                           header.maskBytes ? message.bytes + kUnbufferedHeader : nullptr, status);
  } else {
    available = stream.getAvailableSamples(status);
  }
  tStatus2 writing;
  auto out = over(message.reply, kUnbufferedWriteReply);
  out.writeU32(header.count, writing);
  out.writeU32(written, writing);
  out.writeU32(available, writing);
  clearAfter(message, kUnbufferedWriteReply);
  message.replyLength = message.capacity;
}

}  // namespace

// Turns the lent runs into a list of pieces that together make up the reply in order, partly from
// its own bytes and partly from the stream's buffer. A reply of 1040 bytes with one run of 600 at
// 40 gives the reply's first 40, the 600 lent and the reply's last 400. Where that cannot be done
// the runs are copied into their gaps.
void tLentSamples::layOut(std::uint8_t* reply, std::uint64_t length) {
  pieces.clear();
  if (runs.empty()) return;
  // The runs lie in rising order, so the end of the last one bounds them all. A reply shorter than
  // that, such as one of length 0, cannot be sent in pieces.
  const bool inside = runs.back().at + runs.back().size <= length;
  try {
    std::uint64_t at = 0;
    for (const tRun& run : runs) {
      if (!inside) break;
      if (run.at > at) pieces.push_back({reply + at, run.at - at});
      pieces.push_back({run.bytes, run.size});
      at = run.at + run.size;
    }
    if (inside && length > at) pieces.push_back({reply + at, length - at});
    if (inside) return;
  } catch (const std::bad_alloc&) {
  }
  // Reached when the list was not completed. The gaps are filled with as much of each run as lies
  // within the reply, which is then whole by itself; after `clear` nothing is lent and the caller
  // ends the use at once.
  for (const tRun& run : runs)
    if (run.at < length) std::memcpy(reply + run.at, run.bytes, std::min(run.size, length - run.at));
  clear();
}

template <class tStream>
void tNetworkDispatcherSocket<tStream>::replyTaken() {
  // The lent pointers are dropped before the use ends, because after that the runtime no longer
  // keeps the buffer in place. The exchange makes a second call harmless: it finds no use to end.
  _lent.clear();
  // The reply was made before: what ending the use reports has no answer to go to.
  if (nQWHXT100::iPrimitiveRuntime* runtime = std::exchange(_lendingUse, nullptr)) {
    tStatus2 ending;
    runtime->endUse(ending);
  }
}

template <class tStream>
void tNetworkDispatcherSocket<tStream>::handleRequest(const void* request, std::uint32_t requestSize,
                                                      void* reply, std::uint32_t replyCapacity,
                                                      std::uint32_t& replyLength, std::uint32_t kind,
                                                      std::uint32_t, tStatus2& status) {
  replyLength = 0;
  // Whatever the last reply lent is no longer needed once the next call has come.
  replyTaken();
  if (status.isFatal()) return;
  // Loaded once, so that the use begins and ends with the same runtime even if another is set
  // meanwhile.
  nQWHXT100::iPrimitiveRuntime* runtime = _runtime.load();
  if (!runtime) return raise(status, kErrorRuntimeRefusedUse);
  // The runtime may decline without an error of its own; the caller must still learn that nothing
  // was done.
  if (!runtime->beginUse(status)) {
    if (!status.isFatal()) raise(status, kErrorRuntimeRefusedUse);
    return;
  }
  // Between begin-use and end-use the runtime keeps the stream usable.
  if (tStream* target = _target.load())
    serve(*target, kind,
          tRequest{static_cast<const std::uint8_t*>(request), requestSize, static_cast<std::uint8_t*>(reply),
                   replyCapacity, replyLength, _rawDataWidth, &_lent},
          status);
  else
    raise(status, kErrorRuntimeRefusedUse);
  // Runs even after a failed request, since samples may have been lent before the failure. The
  // length is capped at the room because the fallback copies into the reply.
  _lent.layOut(static_cast<std::uint8_t*>(reply), std::min(replyLength, replyCapacity));
  // Samples that stay in the stream's buffer keep the use until the reply has taken them.
  if (!_lent.pieces.empty()) {
    // Remembers which runtime to end the use with. `replyTaken` does that, at the latest when the
    // next request comes.
    _lendingUse = runtime;
    return;
  }
  // A fresh status keeps the outcome of the request from bearing on the end of the use, which has
  // to follow a successful begin in any case.
  tStatus2 ending;
  runtime->endUse(ending);
  merge(status, ending);
}

template <class tStream>
tNetworkDispatcherSocketListener<tStream>::~tNetworkDispatcherSocketListener() = default;

template <class tStream>
nQWZYRPCServer100::iNetworkSocket* tNetworkDispatcherSocketListener<tStream>::createSocket(
    const void*, std::uint32_t, tLongStatus& status) {
  if (status < 0) return nullptr;
  // The listener owns the sockets and lends out plain pointers. The lock guards the list and the
  // target, which `connect` and `disconnect` also change.
  std::lock_guard lock(_mutex);
  try {
    _sockets.push_back(std::make_unique<tNetworkDispatcherSocket<tStream>>(_target, _rawDataWidth));
  } catch (const std::bad_alloc&) {
    status = kErrorOutOfMemory;
    return nullptr;
  }
  return _sockets.back().get();
}

template <class tStream>
void tNetworkDispatcherSocketListener<tStream>::destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket,
                                                              tLongStatus& status) {
  if (status < 0) return;
  std::lock_guard lock(_mutex);
  // The pointers are compared as the interface type, the one that was handed out. A socket that is
  // not in the list removes nothing, but the caller's pointer is cleared all the same.
  std::erase_if(_sockets, [&](const auto& each) {
    return static_cast<nQWZYRPCServer100::iNetworkSocket*>(each.get()) == socket;
  });
  socket = nullptr;
}

template <class tStream>
void tNetworkDispatcherSocketListener<tStream>::connect(tStream* target,
                                                        nQWHXT100::iPrimitiveRuntime* runtime,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard lock(_mutex);
  // Kept for sockets created later, even if the call fails below for want of a socket. The newest
  // socket is the one that gets the stream and the runtime, so it must have been created before
  // this call.
  _target = target;
  if (_sockets.empty()) return raise(status, kErrorRuntimeRefusedUse);
  _sockets.back()->setTarget(target);
  _sockets.back()->setRuntime(runtime);
}

template <class tStream>
void tNetworkDispatcherSocketListener<tStream>::disconnect() {
  std::lock_guard lock(_mutex);
  _target = nullptr;
  // Sockets stay alive without a target, and their next requests fail with
  // kErrorRuntimeRefusedUse. A request that has already loaded the target goes on with it until
  // its use ends.
  for (auto& socket : _sockets) socket->setTarget(nullptr);
}

template <class tStream>
tNetworkDispatcher<tStream>::tNetworkDispatcher(const std::string& name, std::uint32_t rawDataWidth,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _name = name;
    _listener = std::make_unique<tNetworkDispatcherSocketListener<tStream>>(rawDataWidth);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return;
  }
  tLongStatus code = 0;
  nQWZYRPCServer100::tRPCServer::registerSocketListener(_listener.get(), _name.c_str(), &code);
  // A positive code is a warning: the name is registered and must be removed later, but the caller
  // hears of it all the same.
  _registered = code >= 0;
  if (code != 0) raise(status, code);
}

template <class tStream>
tNetworkDispatcher<tStream>::~tNetworkDispatcher() {
  // The name is removed only if it still leads to this listener, so that another listener under
  // the same name is left alone. This runs before the listener is destroyed, so the server does
  // not keep a pointer to it.
  if (_registered) {
    tLongStatus code = 0;
    if (nQWZYRPCServer100::tRPCServer::getSocketListenerByName(_name.c_str(), &code) == _listener.get())
      nQWZYRPCServer100::tRPCServer::unregisterSocketListener(_name.c_str(), &code);
  }
}

template <class tStream>
void tNetworkDispatcher<tStream>::connect(tStream* target, nQWHXT100::iPrimitiveRuntime* runtime,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  _target = target;
  if (!_listener) return raise(status, kErrorRuntimeRefusedUse);
  _listener->connect(target, runtime, status);
}

template <class tStream>
void tNetworkDispatcher<tStream>::disconnect() {
  _target = nullptr;
  if (_listener) _listener->disconnect();
}

template class tNetworkDispatcherSocket<iBufferInputStream>;
template class tNetworkDispatcherSocket<iBufferOutputStream>;
template class tNetworkDispatcherSocket<iInputStream>;
template class tNetworkDispatcherSocket<iOutputStream>;
template class tNetworkDispatcherSocketListener<iBufferInputStream>;
template class tNetworkDispatcherSocketListener<iBufferOutputStream>;
template class tNetworkDispatcherSocketListener<iInputStream>;
template class tNetworkDispatcherSocketListener<iOutputStream>;
template class tNetworkDispatcher<iBufferInputStream>;
template class tNetworkDispatcher<iBufferOutputStream>;
template class tNetworkDispatcher<iInputStream>;
template class tNetworkDispatcher<iOutputStream>;

// ---- dispatcher supervisors

namespace {

// These overloads let the supervisor template ask for its stream in one way, although the buffered
// supervisors take no status and the unbuffered ones do.
iBufferInputStream* streamOf(iBufferInputStreamPrimitiveSupervisor& linked, tStatus2&) {
  return linked.getBufferInputStream();
}
iBufferOutputStream* streamOf(iBufferOutputStreamPrimitiveSupervisor& linked, tStatus2&) {
  return linked.getBufferOutputStream();
}
iInputStream* streamOf(iInputStreamPrimitiveSupervisor& linked, tStatus2& status) {
  return linked.getInputStream(status);
}
iOutputStream* streamOf(iOutputStreamPrimitiveSupervisor& linked, tStatus2& status) {
  return linked.getOutputStream(status);
}

}  // namespace

template <class tSupervisorInterface, class tStream>
void tNetworkDispatcherPrimitiveSupervisor<tSupervisorInterface, tStream>::initialize(
    const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  // Needed by the sockets, which begin and end a use of the runtime around each request. It is
  // borrowed and must outlive the dispatcher's connection.
  _runtime = &runtime;
  applySettings(settings, status);
}

template <class tSupervisorInterface, class tStream>
void tNetworkDispatcherPrimitiveSupervisor<tSupervisorInterface, tStream>::applySettings(
    const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  if (status.isFatal()) return;
  const auto* mine = tNetworkProxyPrimitiveSettings::easyCast(settings, status);
  if (!mine) return;
  // The old name goes before the new one is registered, so that the same name may be given again.
  _dispatcher.reset();
  try {
    _settings = *mine;
    _dispatcher = std::make_unique<tNetworkDispatcher<tStream>>(_settings.getDispatcherName(status),
                                                                _settings.getRawDataWidth(status), status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

template <class tSupervisorInterface, class tStream>
void tNetworkDispatcherPrimitiveSupervisor<tSupervisorInterface, tStream>::link(
    nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) {
  if (status.isFatal()) return;
  // Cleared first, so that a failed lookup does not leave the supervisor of an earlier link in
  // place.
  _linked = nullptr;
  nQWHXT100::iPrimitiveSupervisor* found =
      lookup.getSupervisor(_settings.getRuntimeLinkedStreamPrimitiveID(status), status);
  if (status.isFatal()) return;
  _linked = nQWOBK100::classCast<tSupervisorInterface>(found);
  if (!_linked) raise(status, kErrorWrongClass);
}

template <class tSupervisorInterface, class tStream>
void tNetworkDispatcherPrimitiveSupervisor<tSupervisorInterface, tStream>::connect(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_dispatcher) return raise(status, kErrorRuntimeRefusedUse);
  // Without a linked supervisor the dispatcher is connected to a null stream, and requests are
  // then refused until a later `connect` gives one.
  tStream* stream = _linked ? streamOf(*_linked, status) : nullptr;
  _dispatcher->connect(stream, _runtime, status);
}

template <class tSupervisorInterface, class tStream>
void tNetworkDispatcherPrimitiveSupervisor<tSupervisorInterface, tStream>::disconnect(tStatus2&) {
  // Takes the stream away but leaves the name registered; that goes with new settings or with the
  // supervisor itself.
  if (_dispatcher) _dispatcher->disconnect();
}

template <class tSupervisorInterface, class tStream>
void tNetworkDispatcherPrimitiveSupervisor<tSupervisorInterface, tStream>::unlink(tStatus2&) {
  // The linked supervisor belongs to the runtime, so the pointer is dropped and nothing is
  // destroyed.
  _linked = nullptr;
}

template class tNetworkDispatcherPrimitiveSupervisor<iBufferInputStreamPrimitiveSupervisor,
                                                     iBufferInputStream>;
template class tNetworkDispatcherPrimitiveSupervisor<iBufferOutputStreamPrimitiveSupervisor,
                                                     iBufferOutputStream>;
template class tNetworkDispatcherPrimitiveSupervisor<iInputStreamPrimitiveSupervisor, iInputStream>;
template class tNetworkDispatcherPrimitiveSupervisor<iOutputStreamPrimitiveSupervisor, iOutputStream>;

}  // namespace nQWMSRL100
