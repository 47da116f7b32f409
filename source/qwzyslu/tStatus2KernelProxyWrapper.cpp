#include "qwzyslu/tStatus2KernelProxyWrapper.h"

#include <array>
#include <cstring>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwosku/kernelLink.h"
#include "qwzyslu/statusBuffer.h"

namespace nQWZYSL100 {
namespace {

constexpr const char* kProxyComponent = "qwzyslu proxy";
constexpr const char* kProxyExplanation =
    "This is NOT an error in qwzyslu. See qwzysl/tStatus2KernelProxyWrapper for information";

std::uint64_t addressOf(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

}  // namespace

void tStatus2KernelProxyWrapper::setProxy(nQWOSK100::iKernelProxy* proxy, tStatus2& status) {
  if (status.isFatal()) return;
  _proxy = proxy;
}

void tStatus2KernelProxyWrapper::call(const void* request, std::uint32_t requestSize, void* reply,
                                      std::uint32_t replySize, std::uint32_t* replyLength,
                                      std::uint32_t operation, std::uint32_t flags, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_proxy) return nQWKVRF100::raise(status, kErrorMissingObject);
  std::array<std::uint8_t, kStatusBufferSize> buffer;
  buffer[0] = 0;
  std::int32_t code = 0;
  tKernelCallBlock block{};
  block.requestAddress = addressOf(request);
  block.requestSize = requestSize;
  block.statusBufferAddress = addressOf(buffer.data());
  block.statusBufferCapacity = kStatusBufferSize;
  block.statusCodeAddress = addressOf(&code);
  std::int32_t transport = status.code;
  _proxy->call(&block, sizeof block, reply, replySize, replyLength, operation, flags, &transport);
  if (transport != status.code) status.setCodeByRule(transport, nullptr, nullptr, 0, nullptr);
  if (status.isFatal()) return;
  // The kernel side tests only the low byte of the flag, so this side does too.
  if (buffer[0] != 0) {
    buffer[1] = buffer[2] = buffer[3] = 0;
    if (mergeStatusFromBuffer(buffer, status)) return;
  }
  // No readable status came back: the call's own code stands for it.
  if (code != 0) status.setCodeByRule(code, kProxyComponent, kProxyExplanation, 0, nullptr);
}

}  // namespace nQWZYSL100
