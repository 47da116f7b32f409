#include "qwzyslu/tStatus2NetworkSocket.h"

#include "qwzyslu/statusBuffer.h"

namespace nQWZYSL100 {
namespace {

constexpr const char* kComponent = "qwzyslu";
constexpr const char* kSourceFile = "source/qwzysl/tStatus2NetworkSocket";

}  // namespace

void tStatus2NetworkSocket::dispatch(const void* request, std::uint32_t requestSize, void* reply,
                                     std::uint32_t replyCapacity, std::uint32_t& replyLength,
                                     std::uint32_t kind, std::uint32_t flags, void* statusBuffer,
                                     std::uint32_t statusBufferSize, nQWOBK100::tLongStatus& status) {
  tStatus2 local;
  if (status != 0) local.setCodeByRule(status, kComponent, kSourceFile, 0, nullptr);
  if (status < 0) return;
  handleRequest(request, requestSize, reply, replyCapacity, replyLength, kind, flags, local);
  status = local.code;
  if (statusBuffer)
    writeStatusToBuffer(local, {static_cast<std::uint8_t*>(statusBuffer), statusBufferSize},
                        nQWOBK100::tWrittenFor::kPeer);
}

}  // namespace nQWZYSL100
