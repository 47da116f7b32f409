/*
 * Builds and parses the protocol's frames. tFrameWriter reserves the leading count, appends the
 * fields and fills the count in at the end; tFieldReader walks a body from which the receiver has
 * already taken that count. The parsers read fields in exactly the order in which the matching
 * builders write them, so a change to one side needs the same change on the other. Parsed byte
 * runs are views into the receiver's buffer and last only as long as it does.
 */
#include "qwobku/rpcFrames.h"

#include "qwzysl/byteStreams.h"

namespace nQWZYRPCServer100::nFrames {
namespace {

using tReader = nQWZYSL100::tDataReader<nQWZYSL100::tArrayReader<unsigned char>>;

/// Reads the fields of one frame body; the first field that is not all there ends it.
class tFieldReader {
 public:
  // `_reader` is built over `_bytes`, so `_bytes` has to stay declared before it: members are
  // initialised in the order of their declaration.
  explicit tFieldReader(tBytes frame)
      : _frame(frame), _bytes(frame.data(), static_cast<std::uint32_t>(frame.size())), _reader(_bytes) {}

  // Does not report a failure itself; the parsers read on and let complete() judge all the fields
  // at once.
  std::uint32_t u32() { return static_cast<std::uint32_t>(_reader.readBigEndian(4, _status)); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  /// A counted byte run, at most `limit` bytes long.
  tBytes bytes(std::uint32_t limit = kFrameLimit) {
    // The position is taken after the count and before the skip, so the result is a view of the
    // run inside the frame, without a copy.
    const std::uint32_t count = _reader.readCount(1, _status);
    if (!ok() || count > limit) {
      // Remembered, because a run over the limit leaves `_status` without an error and complete()
      // must still fail.
      _tooLong = _tooLong || count > limit;
      return {};
    }
    const std::uint32_t at = _bytes.position();
    _bytes.skip(count);
    return _frame.subspan(at, count);
  }
  /// Every field was there and nothing is left over.
  bool complete() const { return ok() && _bytes.remaining() == 0; }

 private:
  bool ok() const { return _status >= 0 && !_reader.hasEnded() && !_tooLong; }

  tBytes _frame;
  nQWZYSL100::tArrayReader<unsigned char> _bytes;
  tReader _reader;
  std::int32_t _status = 0;
  bool _tooLong = false;
};

class tFrameWriter {
 public:
  // `payload` is the expected size without the count and only saves reallocations; the count sent
  // comes from the bytes really written.
  explicit tFrameWriter(std::size_t payload) {
    _frame.reserve(4 + payload);
    // Holds the place of the frame's count until take() overwrites it.
    u32(0);
  }
  void u32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) _frame.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  void bytes(tBytes run) {
    u32(static_cast<std::uint32_t>(run.size()));
    _frame.insert(_frame.end(), run.begin(), run.end());
  }
  /// The frame, its count including `following` bytes that the sender adds after it.
  std::vector<std::uint8_t> take(std::uint32_t following = 0) {
    // A close request holds 16 bytes here, so its count is 12: the count does not include its own
    // four bytes.
    const auto body = static_cast<std::uint32_t>(_frame.size() - 4 + following);
    for (int i = 0; i < 4; ++i) _frame[i] = static_cast<std::uint8_t>(body >> (24 - 8 * i));
    // The buffer is moved out, so a writer gives one frame only.
    return std::move(_frame);
  }

 private:
  std::vector<std::uint8_t> _frame;
};

tBytes textBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool parseRequest(tBytes frame, tRequest& request) {
  tFieldReader fields(frame);
  request = {};
  // The enum has a fixed 32-bit type, so any number may be cast to it; unknown ones end in the
  // default case.
  request.type = static_cast<tRequestType>(fields.u32());
  request.callID = fields.u32();
  switch (request.type) {
    case kOpen: {
      tBytes name = fields.bytes(4096);
      request.name.assign(name.begin(), name.end());
      request.connectData = fields.bytes();
      break;
    }
    case kCall:
      request.handle = fields.u32();
      request.kind = fields.u32();
      request.flags = fields.u32();
      request.code = fields.i32();
      request.replyCapacity = fields.u32();
      request.statusCapacity = fields.u32();
      request.request = fields.bytes();
      // The server makes room for these sizes before it has a reply, so they are bounded here.
      // Exactly kFrameLimit and kStatusLimit still pass.
      if (request.replyCapacity > kFrameLimit || request.statusCapacity > kStatusLimit) return false;
      break;
    case kClose:
      request.handle = fields.u32();
      break;
    default:
      return false;
  }
  // On false, `request` may already hold some fields and must not be used.
  return fields.complete();
}

bool parseReply(tBytes frame, tRequestType type, std::uint32_t replyCapacity, std::uint32_t statusCapacity,
                tReply& reply) {
  // The whole body is the head and nothing follows it.
  if (type == kCall) return parseCallReplyHead(frame, 0, replyCapacity, statusCapacity, reply);
  tFieldReader fields(frame);
  reply = {};
  reply.code = fields.i32();
  reply.callID = fields.u32();
  // A close has no handle to read; one sent anyway would be left over and fail the parse.
  if (type == kOpen) reply.handle = fields.u32();
  return fields.complete();
}

bool parseCallReplyHead(tBytes head, std::size_t following, std::uint32_t replyCapacity,
                        std::uint32_t statusCapacity, tReply& reply) {
  reply = {};
  const std::size_t size = head.size() + following;
  // The code, the call's number and the two counts: 16 bytes that every answer to a call has.
  constexpr std::size_t kCounts = kCallReplyLead + 8;
  tFieldReader fields(head);
  reply.code = fields.i32();
  reply.callID = fields.u32();
  const std::uint32_t statusLength = fields.u32();
  // The size is compared with kCounts first, since the unsigned subtraction after it would wrap
  // for a shorter body.
  if (size < kCounts || statusLength > statusCapacity || size - kCounts < statusLength) return false;
  // With a 3-byte status and a 5-byte reply the body has 24 bytes: the reply's count lies at 8 + 4
  // + 3 = 15 and must say 24 - 16 - 3 = 5.
  const std::size_t replyCountAt = kCallReplyLead + 4 + std::size_t(statusLength);
  // Also catches a head too short for the first fields, whose reads are not checked on their own.
  if (head.size() < replyCountAt + 4) return false;
  reply.status = head.subspan(kCallReplyLead + 4, statusLength);
  tFieldReader count(head.subspan(replyCountAt, 4));
  const std::uint32_t replyLength = count.u32();
  if (replyLength != size - kCounts - statusLength || replyLength > replyCapacity) return false;
  // Only the part in the head: shorter than the reply's count by `following` bytes.
  reply.reply = head.subspan(replyCountAt + 4);
  return true;
}

std::vector<std::uint8_t> openFrame(std::uint32_t callID, const std::string& name, tBytes connectData) {
  tFrameWriter frame(16 + name.size() + connectData.size());
  frame.u32(kOpen);
  frame.u32(callID);
  frame.bytes(textBytes(name));
  frame.bytes(connectData);
  return frame.take();
}

std::vector<std::uint8_t> callFrame(std::uint32_t callID, std::uint32_t handle, std::uint32_t kind,
                                    std::uint32_t flags, std::int32_t code, std::uint32_t replyCapacity,
                                    std::uint32_t statusCapacity, tBytes request) {
  // Nine 32-bit fields, the request's own count among them, make the 36 bytes.
  tFrameWriter frame(36 + request.size());
  frame.u32(kCall);
  frame.u32(callID);
  for (std::uint32_t value :
       {handle, kind, flags, static_cast<std::uint32_t>(code), replyCapacity, statusCapacity})
    frame.u32(value);
  frame.bytes(request);
  return frame.take();
}

std::vector<std::uint8_t> closeFrame(std::uint32_t callID, std::uint32_t handle) {
  tFrameWriter frame(12);
  frame.u32(kClose);
  frame.u32(callID);
  frame.u32(handle);
  return frame.take();
}

// The handle is sent with a failure too, because parseReply expects it in every answer to an open.
std::vector<std::uint8_t> openReplyFrame(std::int32_t code, std::uint32_t callID, std::uint32_t handle) {
  tFrameWriter frame(12);
  frame.u32(static_cast<std::uint32_t>(code));
  frame.u32(callID);
  frame.u32(handle);
  return frame.take();
}

std::vector<std::uint8_t> callReplyFrame(std::int32_t code, std::uint32_t callID, tBytes status,
                                         tBytes reply) {
  tFrameWriter frame(16 + status.size() + reply.size());
  frame.u32(static_cast<std::uint32_t>(code));
  frame.u32(callID);
  frame.bytes(status);
  frame.bytes(reply);
  return frame.take();
}

std::vector<std::uint8_t> callReplyHead(std::int32_t code, std::uint32_t callID, tBytes status,
                                        std::uint32_t replyLength) {
  tFrameWriter frame(16 + status.size());
  frame.u32(static_cast<std::uint32_t>(code));
  frame.u32(callID);
  frame.bytes(status);
  frame.u32(replyLength);
  // With a 3-byte status and a `replyLength` of 5, 23 bytes are returned whose count says 24. The
  // sender must add exactly those 5 bytes, or the receiver takes the next frame's start from the
  // wrong place.
  return frame.take(replyLength);
}

std::vector<std::uint8_t> closeReplyFrame(std::int32_t code, std::uint32_t callID) {
  tFrameWriter frame(8);
  frame.u32(static_cast<std::uint32_t>(code));
  frame.u32(callID);
  return frame.take();
}

// parseReply rejects this body, which has no call number; a receiver has to recognise it by its
// size of 4.
std::vector<std::uint8_t> refusalFrame(std::int32_t code) {
  tFrameWriter frame(4);
  frame.u32(static_cast<std::uint32_t>(code));
  return frame.take();
}

}  // namespace nQWZYRPCServer100::nFrames
