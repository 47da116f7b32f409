#include "qwzyslu/tStatus2NetworkProxy.h"

#include <array>

#include "os/text.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwzyslu/statusBuffer.h"

namespace nQWZYSL100 {
namespace {

using nQWZYRPCServer100::tRPCClientFactory;

constexpr const char* kComponent = "qwzyslu";
constexpr const char* kSourceFile = "source/qwzysl/tStatus2NetworkProxy";
constexpr const char* kProxyComponent = "qwzyslu proxy";
constexpr const char* kProxyExplanation =
    "This is NOT an error in qwzyslu. See qwzysl/tStatus2NetworkProxy for information";

}  // namespace

tStatus2NetworkProxy::tStatus2NetworkProxy(const std::string& host, const std::string& listener,
                                           const void* connectData, std::uint32_t connectDataSize,
                                           tStatus2& status, std::uint32_t timeLimit) {
  openSocket(host, 0, listener, connectData, connectDataSize, timeLimit, status);
}

tStatus2NetworkProxy::tStatus2NetworkProxy(const std::string& host, std::uint16_t port,
                                           const std::string& listener, const void* connectData,
                                           std::uint32_t connectDataSize, tStatus2& status,
                                           std::uint32_t timeLimit) {
  openSocket(host, port, listener, connectData, connectDataSize, timeLimit, status);
}

tStatus2NetworkProxy::~tStatus2NetworkProxy() {
  nQWOBK100::tLongStatus ignored = 0;
  if (_socket != 0 && _client) _client->closeSocket(_socket, ignored);
  if (_client) tRPCClientFactory::destroyRPCClient(_client, &ignored);
}

void tStatus2NetworkProxy::openSocket(const std::string& host, std::uint16_t port,
                                      const std::string& listener, const void* connectData,
                                      std::uint32_t connectDataSize, std::uint32_t timeLimit,
                                      tStatus2& status) {
  if (status.isFatal()) return;
  _host = host;
  _port = port == 0 ? tRPCClientFactory::getFarPort() : port;
  _timeLimit = timeLimit;
  nQWOBK100::tLongStatus code = status.code;
  _client = port == 0 ? tRPCClientFactory::createRPCClient(host.c_str(), &code, 0)
                      : tRPCClientFactory::createRPCClientForPort(host.c_str(), port, &code, 0);
  if (code != status.code) mergeTransportCode(code, kComponent, kSourceFile, status);
  if (status.isFatal() || !_client) return;
  nQWOBK100::tLongStatus local = 0;
  if (timeLimit != 0) _client->setCallTimeLimit(timeLimit, local);
  std::uint32_t scratch = 0;
  _socket = _client->openSocket(listener.c_str(), connectData ? connectData : &scratch,
                                connectData ? connectDataSize : 0, local);
  if (local < 0) {
    _socket = 0;
    mergeTransportCode(local, kComponent, kSourceFile, status);
  }
}

void tStatus2NetworkProxy::mergeTransportCode(std::int32_t code, const char* component, const char* file,
                                              tStatus2& status) const {
  if (!nQWZYRPCServer100::isTransportFailure(code)) {
    status.setCodeByRule(code, component, file, 0, nullptr);
    return;
  }
  const std::u16string host = nOS::decode(_host, nOS::kActiveCodePage).value_or(std::u16string());
  const std::u16string_view hostView(host);
  const nQWKVRF100::tReportItem where[] = {{kUsageRemoteHost, hostView},
                                           {kUsageRemotePort, std::uint32_t{_port}}};
  if (code == kErrorRemoteCallTimedOut)
    return nQWKVRF100::raise(status, kErrorRemoteCallTimedOut,
                             {where[0], where[1], {kUsageTimeout, _timeLimit / 1000.0}});
  if (!nQWKVRF100::supersedes(code, status.code)) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription builder;
  for (const nQWKVRF100::tReportItem& item : where)
    item.value.addTo(builder, item.usage, builder.buildStatus());
  status.setCodeByRule(code, component, file, 0, &builder);
}

void tStatus2NetworkProxy::call(const void* request, std::uint32_t requestSize, void* reply,
                                std::uint32_t replySize, std::uint32_t* replyLength, std::uint32_t kind,
                                std::uint32_t flags, tStatus2& status,
                                nQWZYRPCServer100::iReplyWatcher* watcher) {
  if (status.isFatal()) return;
  if (!_client || _socket == 0) return nQWKVRF100::raise(status, kErrorMissingObject);
  std::array<std::uint8_t, kStatusBufferSize> buffer;
  buffer[0] = buffer[1] = buffer[2] = buffer[3] = 0;
  std::uint32_t scratchRequest = 0, scratchReply = 0, scratchLength = 0;
  // The caller's code, clear or a warning, travels to the server.
  nQWOBK100::tLongStatus code = status.code;
  std::uint32_t& length = replyLength ? *replyLength : scratchLength;
  if (watcher && reply)
    _client->callWatchingReply(_socket, request ? request : &scratchRequest, request ? requestSize : 0, reply,
                               replySize, length, kind, flags, buffer.data(), kStatusBufferSize, code,
                               *watcher);
  else
    _client->call(_socket, request ? request : &scratchRequest, request ? requestSize : 0,
                  reply ? reply : &scratchReply, reply ? replySize : 0, length, kind, flags, buffer.data(),
                  kStatusBufferSize, code);
  if (code == kErrorRemoteCallTimedOut) return mergeTransportCode(code, kComponent, kSourceFile, status);
  // A refused answer brings back none of its bytes.
  if (code != 0 && !readRemoteStatus(buffer.data(), kStatusBufferSize, code, status)) length = 0;
}

void tStatus2NetworkProxy::refuseAnswer(tStatus2& status) const {
  mergeTransportCode(kErrorRemoteCallBadFrame, kComponent, kSourceFile, status);
}

bool tStatus2NetworkProxy::readRemoteStatus(const std::uint8_t* buffer, std::uint32_t size, std::int32_t code,
                                            tStatus2& status) const {
  tStatus2 remote;
  const bool described = readStatusFromBuffer({buffer, size}, remote);
  // A success or a warning whose status is of another code belongs to no answer of this call.
  if (described && code >= 0 && remote.code != code) return refuseAnswer(status), false;
  if (described) nQWKVRF100::merge(status, remote);
  // The far code decides whether the call failed: a status buffer that holds less cannot make it succeed.
  if (described && (code >= 0 || status.isFatal())) return true;
  mergeTransportCode(code, kProxyComponent, kProxyExplanation, status);
  return true;
}

void tStatus2NetworkProxy::setTimeLimit(std::uint32_t milliseconds, tStatus2& status) {
  if (status.isFatal() || !_client || milliseconds == _timeLimit) return;
  nQWOBK100::tLongStatus code = 0;
  _client->setCallTimeLimit(milliseconds, code);
  if (code != 0) {
    status.setCodeByRule(code, kComponent, kSourceFile, 0, nullptr);
    return;
  }
  _timeLimit = milliseconds;
}

void tStatus2NetworkProxy::setClientParameter(std::uint32_t value, tStatus2& status) {
  if (status.isFatal() || !_client) return;
  nQWOBK100::tLongStatus code = 0;
  _client->setParameter(value, code);
  if (code != 0) status.setCodeByRule(code, kComponent, kSourceFile, 0, nullptr);
}

}  // namespace nQWZYSL100
