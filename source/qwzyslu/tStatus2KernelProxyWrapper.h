#pragma once

/// The user-mode side of calls into the kernel component: packs each request with a status buffer into
/// the kernel call block and turns what comes back into the caller's status, so that an error raised in
/// the kernel component arrives whole. Takes no lock; the proxy object is thread-safe.

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWOSK100 {
class iKernelProxy;
}

namespace nQWZYSL100 {

using nQWSDX100::tStatus2;

/// The block the kernel component reads for each call: the request, the status buffer and the status
/// code, by address.
struct tKernelCallBlock {
  std::uint64_t requestAddress;
  std::uint32_t requestSize;
  std::uint32_t reserved1;
  std::uint64_t statusBufferAddress;
  std::uint32_t statusBufferCapacity;
  std::uint32_t reserved2;
  std::uint64_t statusCodeAddress;
};
static_assert(sizeof(tKernelCallBlock) == 40);

class tStatus2KernelProxyWrapper {
 public:
  tStatus2KernelProxyWrapper() = default;

  /// The proxy is not owned; it must outlive the calls made through it.
  void setProxy(nQWOSK100::iKernelProxy* proxy, tStatus2& status);

  /// One call. `replyLength`, `operation` and `flags` pass unchanged to the proxy. Without a proxy the
  /// call fails with -50004.
  void call(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replySize,
            std::uint32_t* replyLength, std::uint32_t operation, std::uint32_t flags, tStatus2& status);

 private:
  nQWOSK100::iKernelProxy* _proxy = nullptr;
};

}  // namespace nQWZYSL100
