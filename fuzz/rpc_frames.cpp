// The remote-call frames that a server reads from its clients and a client from its server: what parses,
// written again, gives the same body.

#include <vector>

#include "harness.h"
#include "qwobku/rpcFrames.h"

namespace nFrames = nQWZYRPCServer100::nFrames;

namespace {

/// The body of a whole frame: the frame less its count.
std::vector<std::uint8_t> body(const std::vector<std::uint8_t>& frame) {
  return {frame.begin() + 4, frame.end()};
}

std::vector<std::uint8_t> rebuilt(const nFrames::tRequest& request) {
  switch (request.type) {
    case nFrames::kOpen:
      return body(nFrames::openFrame(request.name, request.connectData));
    case nFrames::kCall:
      return body(nFrames::callFrame(request.handle, request.kind, request.flags, request.code,
                                     request.replyCapacity, request.statusCapacity, request.request));
    case nFrames::kClose:
      return body(nFrames::closeFrame(request.handle));
  }
  return {};
}

std::vector<std::uint8_t> rebuilt(nFrames::tRequestType type, const nFrames::tReply& reply) {
  switch (type) {
    case nFrames::kOpen:
      return body(nFrames::openReplyFrame(reply.code, reply.handle));
    case nFrames::kCall:
      return body(nFrames::callReplyFrame(reply.code, reply.status, reply.reply));
    case nFrames::kClose:
      return body(nFrames::closeReplyFrame(reply.code));
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::span<const std::uint8_t> frame(data + 1, size - 1);
  const std::vector<std::uint8_t> original(frame.begin(), frame.end());
  const std::uint8_t selector = data[0] % 4;
  if (selector == 0) {
    nFrames::tRequest request;
    if (!nFrames::parseRequest(frame, request)) return 0;
    QW_FUZZ_EXPECT(request.replyCapacity <= nFrames::kFrameLimit);
    QW_FUZZ_EXPECT(rebuilt(request) == original);
    return 0;
  }
  // A reply is read against the room that its request made: here 64 bytes of reply and of status.
  const auto type = static_cast<nFrames::tRequestType>(selector);
  nFrames::tReply reply;
  if (!nFrames::parseReply(frame, type, 64, 64, reply)) return 0;
  QW_FUZZ_EXPECT(reply.reply.size() <= 64 && reply.status.size() <= 64);
  QW_FUZZ_EXPECT(rebuilt(type, reply) == original);
  return 0;
}

void writeSeeds() {
  const std::vector<std::uint8_t> connect = {'{', '0', '}'};
  const std::vector<std::uint8_t> request = {1, 2, 3, 4, 5, 6, 7, 8};
  const struct {
    const char* name;
    std::uint8_t selector;
    std::vector<std::uint8_t> frame;
  } seeds[] = {
      {"open", 0, nFrames::openFrame("nQWMS::tStorageLockSocketListener130", connect)},
      {"call", 0, nFrames::callFrame(3, 7, 1, 50400, 4096, 3072, request)},
      {"close", 0, nFrames::closeFrame(3)},
      {"open-reply", 1, nFrames::openReplyFrame(0, 3)},
      {"call-reply", 2, nFrames::callReplyFrame(-50150, request, request)},
      {"close-reply", 3, nFrames::closeReplyFrame(-88321)},
  };
  for (const auto& [name, selector, frame] : seeds) {
    std::vector<std::uint8_t> seed = body(frame);
    seed.insert(seed.begin(), selector);
    nFuzz::seed(name, seed);
  }
}
