#include "qwobku/rpcServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwobku/rpcFrames.h"
#include "qwosku/types.h"

namespace nQWZYRPCServer100 {
namespace {

namespace nFrames = nQWZYRPCServer100::nFrames;

// ---- settings

std::string settingText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

/// The port of the setting; 0 when it is unset or not a port.
std::uint16_t configuredPort() {
  const std::string text = settingText("QWKVRF_RPC_PORT");
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const unsigned long port = std::strtoul(text.c_str(), nullptr, 10);
  return port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
}

/// The address to listen on: loopback unless the setting opens the server to other machines.
bool listenAddress(in_addr& address) {
  std::string text = settingText("QWKVRF_RPC_ADDRESS");
  if (text.empty()) text = "127.0.0.1";
  if (inet_pton(AF_INET, text.c_str(), &address) != 1) return false;
  const bool loopback = (ntohl(address.s_addr) >> 24) == 127;
  return loopback || settingText("QWKVRF_RPC_OPEN") == "1";
}

// ---- frames on a connection

bool sendAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t now = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    sent += static_cast<std::size_t>(now);
  }
  return true;
}

bool receiveAll(int fd, std::uint8_t* bytes, std::size_t size) {
  std::size_t received = 0;
  while (received < size) {
    const ssize_t now = ::recv(fd, bytes + received, size - received, 0);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    received += static_cast<std::size_t>(now);
  }
  return true;
}

/// The body of the next frame: 0, -88902 when the connection ended, -88905 for a frame over the limit.
tLongStatus receiveFrame(int fd, std::vector<std::uint8_t>& body) {
  std::uint8_t count[4];
  if (!receiveAll(fd, count, 4)) return kErrorRemoteCallConnectionLost;
  const std::uint32_t size =
      std::uint32_t(count[0]) << 24 | std::uint32_t(count[1]) << 16 | std::uint32_t(count[2]) << 8 | count[3];
  if (size > nFrames::kFrameLimit) return kErrorRemoteCallBadFrame;
  try {
    // Every byte is received into before it is read: a body kept from the last frame is not zeroed again.
    body.resize(size);
  } catch (const std::bad_alloc&) {
    return kErrorOutOfMemory;
  }
  return receiveAll(fd, body.data(), size) ? 0 : kErrorRemoteCallConnectionLost;
}

void noDelay(int fd) {
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// ---- the server

/// One socket that a connection opened: the listener that made it is called to destroy it exactly once.
struct tServedSocket {
  iNetworkSocketListener* listener = nullptr;
  iNetworkSocket* socket = nullptr;
  /// Held while a call is served, and by whoever closes the socket.
  std::mutex serving;
  bool closed = false;

  void close(tLongStatus& status) {
    if (closed) return;
    closed = true;
    listener->destroySocket(socket, status);
  }
};

struct tConnection {
  explicit tConnection(int fd) : fd(fd) {}
  /// The descriptor stays open while anyone may still shut it down.
  ~tConnection() { ::close(fd); }
  const int fd;
  std::thread thread;
  std::atomic<bool> finished{false};
  std::mutex mutex;
  std::map<std::uint32_t, std::shared_ptr<tServedSocket>> sockets;
  std::uint32_t lastHandle = 0;
};

class tServer {
 public:
  /// Lives until the process ends: connections may still be served while static objects go.
  static tServer& instance() {
    static tServer* server = new tServer;
    return *server;
  }

  tLongStatus add(const std::string& name, iNetworkSocketListener* listener) {
    std::lock_guard lock(_mutex);
    if (_byName.contains(name)) return kErrorListenerNameTaken;
    if (_listenFd < 0) {
      if (tLongStatus code = _startListening(); code < 0) return code;
    }
    _byName.emplace(name, listener);
    return 0;
  }

  iNetworkSocketListener* find(const std::string& name) {
    std::lock_guard lock(_mutex);
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
  }

  bool remove(const std::string& name) {
    std::vector<std::shared_ptr<tServedSocket>> pending;
    iNetworkSocketListener* listener = nullptr;
    {
      std::lock_guard lock(_mutex);
      auto found = _byName.find(name);
      if (found == _byName.end()) return false;
      listener = found->second;
      _byName.erase(found);
      for (auto& connection : _connections) {
        std::lock_guard sockets(connection->mutex);
        for (auto& [handle, served] : connection->sockets)
          if (served->listener == listener) pending.push_back(served);
      }
    }
    _closeAll(listener, pending);
    std::vector<std::shared_ptr<tConnection>> ended;
    std::thread acceptor;
    {
      std::lock_guard lock(_mutex);
      if (_byName.empty()) ended = _stopListening(acceptor);
    }
    if (acceptor.joinable()) {
      acceptor.join();
      std::lock_guard lock(_mutex);
      ::close(_closingFd);
      _closingFd = -1;
    }
    _join(ended);
    return true;
  }

  std::uint16_t port() {
    std::lock_guard lock(_mutex);
    return _listenFd < 0 ? 0 : _port;
  }

 private:
  tLongStatus _startListening() {
    in_addr address{};
    if (!listenAddress(address)) return kErrorInvalidArgument;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return kErrorRemoteCallNoConnection;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr = address;
    where.sin_port = htons(configuredPort());
    socklen_t length = sizeof where;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
      ::close(fd);
      return kErrorRemoteCallNoConnection;
    }
    _listenFd = fd;
    _port = ntohs(where.sin_port);
    try {
      _acceptor = std::thread([this, fd] { _accept(fd); });
    } catch (const std::exception&) {
      ::close(fd);
      _listenFd = -1;
      return kErrorOutOfMemory;
    }
    return 0;
  }

  /// Ends listening and every connection; the caller joins the acceptor and what it returns, outside the
  /// lock (the acceptor takes it).
  std::vector<std::shared_ptr<tConnection>> _stopListening(std::thread& acceptor) {
    if (_listenFd < 0) return {};
    ::shutdown(_listenFd, SHUT_RDWR);
    acceptor = std::move(_acceptor);
    _closingFd = _listenFd;
    _listenFd = -1;
    _port = 0;
    std::vector<std::shared_ptr<tConnection>> ended(_connections.begin(), _connections.end());
    _connections.clear();
    for (auto& connection : ended) ::shutdown(connection->fd, SHUT_RDWR);
    return ended;
  }

  static void _join(std::vector<std::shared_ptr<tConnection>>& connections) {
    for (auto& connection : connections) {
      if (!connection->thread.joinable()) continue;
      // A call served on a connection may itself unregister the last listener.
      if (connection->thread.get_id() == std::this_thread::get_id())
        connection->thread.detach();
      else
        connection->thread.join();
    }
  }

  void _accept(int listenFd) {
    for (;;) {
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;
      }
      noDelay(fd);
      std::vector<std::shared_ptr<tConnection>> finished;
      std::lock_guard lock(_mutex);
      std::erase_if(_connections, [&](const std::shared_ptr<tConnection>& connection) {
        if (!connection->finished) return false;
        finished.push_back(connection);
        return true;
      });
      for (auto& connection : finished) connection->thread.join();
      try {
        auto connection = std::make_shared<tConnection>(fd);
        connection->thread = std::thread([this, connection] { _serve(*connection); });
        _connections.push_back(std::move(connection));
      } catch (const std::exception&) {
        ::close(fd);
      }
    }
  }

  void _serve(tConnection& connection) {
    std::vector<std::uint8_t> frame;
    nFrames::tRequest request;
    // A frame that is not a message ends the connection: its peer and this end no longer agree.
    while (receiveFrame(connection.fd, frame) == 0 && nFrames::parseRequest(frame, request)) {
      std::vector<std::uint8_t> reply;
      try {
        switch (request.type) {
          case nFrames::kOpen:
            reply = _open(connection, request);
            break;
          case nFrames::kCall:
            reply = _call(connection, request);
            break;
          case nFrames::kClose:
            reply = nFrames::closeReplyFrame(_close(connection, request.handle));
            break;
        }
      } catch (const std::bad_alloc&) {
        break;
      }
      if (!sendAll(connection.fd, reply)) break;
    }
    // The peer has gone: what it still held open goes back to the listeners.
    std::vector<std::shared_ptr<tServedSocket>> open;
    {
      std::lock_guard lock(connection.mutex);
      for (auto& [handle, served] : connection.sockets) open.push_back(served);
      connection.sockets.clear();
    }
    for (auto& served : open) {
      std::lock_guard serving(served->serving);
      tLongStatus ignored = 0;
      served->close(ignored);
    }
    _served.notify_all();
    connection.finished = true;
  }

  std::vector<std::uint8_t> _open(tConnection& connection, const nFrames::tRequest& request) {
    iNetworkSocketListener* listener = nullptr;
    {
      std::lock_guard lock(_mutex);
      auto found = _byName.find(request.name);
      if (found == _byName.end()) return nFrames::openReplyFrame(kErrorListenerNotFound, 0);
      listener = found->second;
      ++_creating[listener];
    }
    tLongStatus code = 0;
    iNetworkSocket* socket = listener->createSocket(
        request.connectData.data(), static_cast<std::uint32_t>(request.connectData.size()), code);
    std::uint32_t handle = 0;
    {
      std::lock_guard lock(_mutex);
      const bool registered = std::any_of(_byName.begin(), _byName.end(),
                                          [&](const auto& entry) { return entry.second == listener; });
      if (socket && code >= 0 && registered) {
        auto served = std::make_shared<tServedSocket>();
        served->listener = listener;
        served->socket = socket;
        std::lock_guard sockets(connection.mutex);
        handle = ++connection.lastHandle;
        connection.sockets.emplace(handle, std::move(served));
        socket = nullptr;
      } else if (code >= 0) {
        code = kErrorListenerNotFound;
      }
    }
    if (socket) {
      tLongStatus ignored = 0;
      listener->destroySocket(socket, ignored);
    }
    {
      std::lock_guard lock(_mutex);
      if (--_creating[listener] == 0) _creating.erase(listener);
    }
    _served.notify_all();
    return nFrames::openReplyFrame(code, handle);
  }

  std::vector<std::uint8_t> _call(tConnection& connection, const nFrames::tRequest& request) {
    std::shared_ptr<tServedSocket> served = _socket(connection, request.handle);
    if (!served) return nFrames::callReplyFrame(kErrorListenerNotFound, {}, {});
    nFrames::tCallReplyFrame frame(request.statusCapacity, request.replyCapacity);
    std::uint32_t replyLength = 0;
    tLongStatus code = request.code;
    {
      std::lock_guard serving(served->serving);
      if (served->closed) {
        code = kErrorListenerNotFound;
      } else {
        std::uint8_t scratch = 0;
        served->socket->dispatch(request.request.empty() ? &scratch : request.request.data(),
                                 static_cast<std::uint32_t>(request.request.size()),
                                 request.replyCapacity ? frame.reply() : &scratch, request.replyCapacity,
                                 replyLength, request.kind, request.flags,
                                 request.statusCapacity ? frame.status() : &scratch, request.statusCapacity,
                                 code);
      }
    }
    _served.notify_all();
    return frame.finish(code, replyLength);
  }

  tLongStatus _close(tConnection& connection, std::uint32_t handle) {
    std::shared_ptr<tServedSocket> served;
    {
      std::lock_guard lock(connection.mutex);
      auto found = connection.sockets.find(handle);
      if (found == connection.sockets.end()) return kErrorListenerNotFound;
      served = std::move(found->second);
      connection.sockets.erase(found);
    }
    tLongStatus code = 0;
    {
      std::lock_guard serving(served->serving);
      served->close(code);
    }
    _served.notify_all();
    return code;
  }

  std::shared_ptr<tServedSocket> _socket(tConnection& connection, std::uint32_t handle) {
    std::lock_guard lock(connection.mutex);
    auto found = connection.sockets.find(handle);
    return found == connection.sockets.end() ? nullptr : found->second;
  }

  /// Closes the sockets of a listener that is going, each once its call in progress has returned: a
  /// call may wait for another socket's release, so the free ones go first. Returns once none of the
  /// listener's sockets is being made.
  void _closeAll(iNetworkSocketListener* listener, std::vector<std::shared_ptr<tServedSocket>>& pending) {
    std::unique_lock lock(_waitLock);
    for (;;) {
      std::erase_if(pending, [](const std::shared_ptr<tServedSocket>& served) {
        std::unique_lock serving(served->serving, std::try_to_lock);
        if (!serving) return false;
        tLongStatus ignored = 0;
        served->close(ignored);
        return true;
      });
      bool creating = false;
      {
        std::lock_guard state(_mutex);
        creating = _creating.contains(listener);
      }
      if (pending.empty() && !creating) return;
      _served.wait_for(lock, std::chrono::milliseconds(20));
    }
  }

  std::mutex _mutex;
  std::map<std::string, iNetworkSocketListener*> _byName;
  std::map<iNetworkSocketListener*, int> _creating;
  int _listenFd = -1;
  int _closingFd = -1;
  std::uint16_t _port = 0;
  std::thread _acceptor;
  std::list<std::shared_ptr<tConnection>> _connections;
  std::mutex _waitLock;
  std::condition_variable _served;
};

bool usable(const char* name, tLongStatus* status) {
  if (!status || *status < 0) return false;
  if (name && *name) return true;
  mergeCode(*status, kErrorInvalidArgument);
  return false;
}

// ---- the client

/// One TCP connection to a host's server. Calls are serialised: each waits for its answer, without limit.
class tTcpRPCClient final : public iRPCClient {
 public:
  explicit tTcpRPCClient(int fd) : _fd(fd) {}
  ~tTcpRPCClient() override { ::close(_fd); }

  std::uint32_t openSocket(const char* listenerName, const void* connectData, std::uint32_t connectDataSize,
                           tLongStatus& status) override {
    if (status < 0) return 0;
    if (!listenerName || !*listenerName) return mergeCode(status, kErrorInvalidArgument), 0;
    nFrames::tReply reply;
    const auto* data = static_cast<const std::uint8_t*>(connectData);
    tLongStatus code = _exchange(nFrames::openFrame(listenerName, {data, data ? connectDataSize : 0}),
                                 nFrames::kOpen, 0, 0, reply);
    if (code == 0) code = reply.code;
    mergeCode(status, code);
    return status < 0 ? 0 : reply.handle;
  }

  void call(std::uint32_t socket, const void* request, std::uint32_t requestSize, void* reply,
            std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags,
            void* statusBuffer, std::uint32_t statusBufferSize, tLongStatus& status) override {
    if (!reply) replyCapacity = 0;
    if (!statusBuffer) statusBufferSize = 0;
    if (replyCapacity > nFrames::kFrameLimit || statusBufferSize > nFrames::kStatusLimit)
      return mergeCode(status, kErrorInvalidArgument);
    const auto* bytes = static_cast<const std::uint8_t*>(request);
    nFrames::tReply answer;
    std::lock_guard lock(_mutex);
    const tLongStatus code =
        _exchangeLocked(nFrames::callFrame(socket, kind, flags, status, replyCapacity, statusBufferSize,
                                           {bytes, bytes ? requestSize : 0}),
                        nFrames::kCall, replyCapacity, statusBufferSize, answer);
    if (code != 0) {
      status = code;
      return;
    }
    std::copy(answer.status.begin(), answer.status.end(), static_cast<std::uint8_t*>(statusBuffer));
    std::copy(answer.reply.begin(), answer.reply.end(), static_cast<std::uint8_t*>(reply));
    replyLength = static_cast<std::uint32_t>(answer.reply.size());
    status = answer.code;
  }

  void closeSocket(std::uint32_t socket, tLongStatus& status) override {
    nFrames::tReply reply;
    tLongStatus code = _exchange(nFrames::closeFrame(socket), nFrames::kClose, 0, 0, reply);
    mergeCode(status, code != 0 ? code : reply.code);
  }

  void setParameter(std::uint32_t value, tLongStatus& status) override {
    if (status >= 0) _parameter = value;
  }

 private:
  tLongStatus _exchange(const std::vector<std::uint8_t>& frame, nFrames::tRequestType type,
                        std::uint32_t replyCapacity, std::uint32_t statusCapacity, nFrames::tReply& reply) {
    std::lock_guard lock(_mutex);
    return _exchangeLocked(frame, type, replyCapacity, statusCapacity, reply);
  }

  /// Sends one frame and reads its answer into `_answer`; a broken connection stays broken.
  tLongStatus _exchangeLocked(const std::vector<std::uint8_t>& frame, nFrames::tRequestType type,
                              std::uint32_t replyCapacity, std::uint32_t statusCapacity,
                              nFrames::tReply& reply) {
    if (_broken) return kErrorRemoteCallConnectionLost;
    tLongStatus code = sendAll(_fd, frame) ? receiveFrame(_fd, _answer) : kErrorRemoteCallConnectionLost;
    if (code == 0 && !nFrames::parseReply(_answer, type, replyCapacity, statusCapacity, reply))
      code = kErrorRemoteCallBadFrame;
    if (code != 0) {
      _broken = true;
      ::shutdown(_fd, SHUT_RDWR);
    }
    return code;
  }

  int _fd;
  std::mutex _mutex;
  bool _broken = false;
  std::vector<std::uint8_t> _answer;
  std::atomic<std::uint32_t> _parameter{0};
};

/// A connected socket to the host and port; -88322 for a name that does not resolve or a host that the
/// settings do not open, -88900 when no server answers. Until the server is opened to the network, so is
/// the client: it then reaches loopback addresses only and looks up no name but "localhost".
int connectTo(const char* host, std::uint16_t port, tLongStatus& status) {
  std::string name = host && *host ? host : "127.0.0.1";
  const bool open = settingText("QWKVRF_RPC_OPEN") == "1";
  if (!open && name == "localhost") name = "127.0.0.1";
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = open ? 0 : AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) {
    mergeCode(status, kErrorHostUnreachable);
    return -1;
  }
  if (!open && (ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr) >> 24) != 127) {
    ::freeaddrinfo(found);
    mergeCode(status, kErrorHostUnreachable);
    return -1;
  }
  sockaddr_in where = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  ::freeaddrinfo(found);
  where.sin_port = htons(port);
  const int fd = port == 0 ? -1 : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0) {
    noDelay(fd);
    return fd;
  }
  if (fd >= 0) ::close(fd);
  mergeCode(status, kErrorRemoteCallNoConnection);
  return -1;
}

}  // namespace

QW_DEFINE_CLASS(iNetworkVersion);

iRPCClient* tRPCClientFactory::createRPCClient(const char* host, tLongStatus* status,
                                               std::uint32_t reserved) {
  if (!status || *status < 0) return nullptr;
  std::uint16_t port = configuredPort();
  if (port == 0) port = tRPCServer::getListeningPort();
  return createRPCClientForPort(host, port, status, reserved);
}

iRPCClient* tRPCClientFactory::createRPCClientForPort(const char* host, std::uint16_t port,
                                                      tLongStatus* status, std::uint32_t) {
  if (!status || *status < 0) return nullptr;
  const int fd = connectTo(host, port, *status);
  if (fd < 0) return nullptr;
  try {
    return new tTcpRPCClient(fd);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    mergeCode(*status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tRPCClientFactory::destroyRPCClient(iRPCClient*& client, tLongStatus* status) {
  (void)status;
  delete client;
  client = nullptr;
}

void tRPCServer::registerSocketListener(iNetworkSocketListener* listener, const char* name,
                                        tLongStatus* status) {
  if (!usable(name, status)) return;
  if (!listener) return mergeCode(*status, kErrorInvalidArgument);
  try {
    mergeCode(*status, tServer::instance().add(name, listener));
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

iNetworkSocketListener* tRPCServer::getSocketListenerByName(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return nullptr;
  iNetworkSocketListener* listener = tServer::instance().find(name);
  if (!listener) mergeCode(*status, kErrorListenerNotFound);
  return listener;
}

void tRPCServer::unregisterSocketListener(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return;
  if (!tServer::instance().remove(name)) mergeCode(*status, kErrorListenerNotFound);
}

std::uint16_t tRPCServer::getListeningPort() { return tServer::instance().port(); }

}  // namespace nQWZYRPCServer100
