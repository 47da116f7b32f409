#pragma once

/// The client side of calls to a named socket listener on a host: each call brings back the far side's
/// whole status, so that an error raised there reaches the caller as if raised here. The socket is
/// opened once, by the constructor, and closed by the destructor; there is no reconnection. One call at a
/// time: owners that share a proxy between threads serialise their calls.

#include <cstdint>
#include <string>

#include "qwobku/rpcServer.h"
#include "qwsdxu/tStatus2.h"

namespace nQWZYSL100 {

using nQWSDX100::tStatus2;

class tStatus2NetworkProxy {
 public:
  /// `connectData` may be null with size 0. With a time limit (milliseconds, 0: none) an opening or a
  /// call that waits longer than that for the next bytes of its answer fails with -88906, naming the host,
  /// the port and the limit, and the proxy makes no further calls.
  tStatus2NetworkProxy(const std::string& host, const std::string& listener, const void* connectData,
                       std::uint32_t connectDataSize, tStatus2& status,
                       std::uint32_t timeLimit = nQWZYRPCServer100::callTimeLimit());
  /// Port 0 behaves as the constructor without a port.
  tStatus2NetworkProxy(const std::string& host, std::uint16_t port, const std::string& listener,
                       const void* connectData, std::uint32_t connectDataSize, tStatus2& status,
                       std::uint32_t timeLimit = nQWZYRPCServer100::callTimeLimit());
  virtual ~tStatus2NetworkProxy();
  tStatus2NetworkProxy(const tStatus2NetworkProxy&) = delete;
  tStatus2NetworkProxy& operator=(const tStatus2NetworkProxy&) = delete;

  /// One request and its reply; request, reply and `replyLength` may each be null. The caller's warning
  /// travels to the server's handler and stays the caller's unless the server reports an error. An answer
  /// that succeeds or warns with a far status of another code is refused with -88905 and the reply's
  /// length is then 0. A
  /// `watcher` hears of the reply's bytes as they arrive.
  void call(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replySize,
            std::uint32_t* replyLength, std::uint32_t kind, std::uint32_t flags, tStatus2& status,
            nQWZYRPCServer100::iReplyWatcher* watcher = nullptr);
  void setClientParameter(std::uint32_t value, tStatus2& status);
  /// The far side's answer to the last call does not have the form that the call expects (a length or a
  /// field that is not there): -88905, naming the host and the port called.
  void refuseAnswer(tStatus2& status) const;
  /// The time limit of the calls from now on, as the constructor takes it: a call that waits on the far
  /// side (for a lock that another holds, for samples) gets one that its wait fits in, or none.
  void setTimeLimit(std::uint32_t milliseconds, tStatus2& status);

 private:
  void openSocket(const std::string& host, std::uint16_t port, const std::string& listener,
                  const void* connectData, std::uint32_t connectDataSize, std::uint32_t timeLimit,
                  tStatus2& status);
  /// Merges `code` as raised by `component` in `file`; a failure of the transport names the host and the
  /// port called, and a time-out also the limit.
  void mergeTransportCode(std::int32_t code, const char* component, const char* file, tStatus2& status) const;
  /// False when the answer succeeds or warns with a far status of another code: it is refused.
  bool readRemoteStatus(const std::uint8_t* buffer, std::uint32_t size, std::int32_t code,
                        tStatus2& status) const;

  nQWZYRPCServer100::iRPCClient* _client = nullptr;
  std::uint32_t _socket = 0;
  std::string _host;
  std::uint16_t _port = 0;
  std::uint32_t _timeLimit = 0;
};

}  // namespace nQWZYSL100
