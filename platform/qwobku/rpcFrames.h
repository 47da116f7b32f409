#pragma once

/// The messages of the remote-call protocol and the one reader that checks them. Every message travels as
/// a frame: an unsigned 32-bit byte count, then that many bytes. Inside, values are big-endian and byte
/// runs carry their own 32-bit count. A frame larger than kFrameLimit is refused before it is read.
///
///   client → server                                     server → client
///   1 open:  call, name bytes, connect-data bytes        code, call, socket handle
///   2 call:  call, handle, kind, flags, code, reply      code, call, status bytes, reply bytes
///            capacity, status capacity, request bytes
///   3 close: call, handle                                code, call
///
/// Every request carries the client's number for it (`call`), which its answer repeats, so that a client
/// takes no frame for the answer to a request that it does not answer. A server that refuses a connection
/// sends one frame of a negative code alone, whatever was asked, and ends it; a server that has no room
/// for one frame answers that frame with -88903 and its number, in the answer's usual form, and goes on.
/// An answer's status bytes may be fewer than the status capacity: the rest is zeros.
///
/// A parse fails (false) when a field or a byte run reaches past the bytes there are, when bytes are left
/// over, or when a reply claims more than the request made room for.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nQWZYRPCServer100::nFrames {

enum tRequestType : std::uint32_t { kOpen = 1, kCall = 2, kClose = 3 };

/// Large enough for the reply of one whole read of a stream.
inline constexpr std::uint32_t kFrameLimit = 256u << 20;
/// The room for a status that a call may ask for.
inline constexpr std::uint32_t kStatusLimit = 64u << 10;

using tBytes = std::span<const std::uint8_t>;

struct tRequest {
  tRequestType type = kOpen;
  std::uint32_t callID = 0;
  std::string name;          ///< open
  tBytes connectData;        ///< open
  std::uint32_t handle = 0;  ///< call, close
  std::uint32_t kind = 0, flags = 0;
  std::int32_t code = 0;
  std::uint32_t replyCapacity = 0, statusCapacity = 0;
  tBytes request;  ///< call
};

struct tReply {
  std::int32_t code = 0;
  std::uint32_t callID = 0;
  std::uint32_t handle = 0;  ///< open
  tBytes status;             ///< call
  tBytes reply;              ///< call
};

/// The body of a request frame; the spans point into `frame`.
bool parseRequest(tBytes frame, tRequest& request);
/// The body of a reply to a request of `type`; the spans point into `frame`.
bool parseReply(tBytes frame, tRequestType type, std::uint32_t replyCapacity, std::uint32_t statusCapacity,
                tReply& reply);

/// The answer to a call whose body arrived in two runs: `head`, at least up to and with the reply's count,
/// then `following` bytes more, which the receiver keeps elsewhere. Checks it as parseReply does the whole
/// body; the status and the reply's bytes that lie in `head` point into it.
bool parseCallReplyHead(tBytes head, std::size_t following, std::uint32_t replyCapacity,
                        std::uint32_t statusCapacity, tReply& reply);

/// The bytes of an answer to a call that precede its status: the code and the call's number.
inline constexpr std::size_t kCallReplyLead = 8;

/// Whole frames, count first.
std::vector<std::uint8_t> openFrame(std::uint32_t callID, const std::string& name, tBytes connectData);
std::vector<std::uint8_t> callFrame(std::uint32_t callID, std::uint32_t handle, std::uint32_t kind,
                                    std::uint32_t flags, std::int32_t code, std::uint32_t replyCapacity,
                                    std::uint32_t statusCapacity, tBytes request);
std::vector<std::uint8_t> closeFrame(std::uint32_t callID, std::uint32_t handle);
std::vector<std::uint8_t> openReplyFrame(std::int32_t code, std::uint32_t callID, std::uint32_t handle);
std::vector<std::uint8_t> callReplyFrame(std::int32_t code, std::uint32_t callID, tBytes status,
                                         tBytes reply);
/// The frame of callReplyFrame up to the reply bytes, whose `replyLength` bytes the sender sends after it.
std::vector<std::uint8_t> callReplyHead(std::int32_t code, std::uint32_t callID, tBytes status,
                                        std::uint32_t replyLength);
std::vector<std::uint8_t> closeReplyFrame(std::int32_t code, std::uint32_t callID);
/// The code alone: a refusal that answers whatever was asked.
std::vector<std::uint8_t> refusalFrame(std::int32_t code);

}  // namespace nQWZYRPCServer100::nFrames
