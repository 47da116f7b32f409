#pragma once

/// The server-side base of the sockets this library serves: runs the derived socket's handler and puts
/// the handler's whole status into the reply's status buffer. Takes no lock; each derived socket guards
/// what it serves, since the remote-call server calls from threads of its own.

#include <cstdint>

#include "qwobku/rpcServer.h"
#include "qwsdxu/tStatus2.h"

namespace nQWZYSL100 {

using nQWSDX100::tStatus2;

class tStatus2NetworkSocket : public nQWZYRPCServer100::iNetworkSocket {
 public:
  /// `status` comes in as the client's code and goes back as the handler's. A client that arrives with an
  /// error is not served: code and status buffer stay as they came.
  void dispatch(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags, void* statusBuffer,
                std::uint32_t statusBufferSize, nQWOBK100::tLongStatus& status) override;

 protected:
  /// Reads the request, serves it, writes the reply and sets its length. `status` starts with the
  /// client's warning, if it had one.
  virtual void handleRequest(const void* request, std::uint32_t requestSize, void* reply,
                             std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind,
                             std::uint32_t flags, tStatus2& status) = 0;
};

}  // namespace nQWZYSL100
