#include "qwobku/rpcServer.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>

#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwosku/types.h"

namespace nQWZYRPCServer100 {
namespace {

class tListeners {
 public:
  static tListeners& instance() {
    static tListeners listeners;
    return listeners;
  }

  tLongStatus add(const std::string& name, iNetworkSocketListener* listener) {
    std::lock_guard lock(_mutex);
    return _byName.try_emplace(name, listener).second ? 0 : kErrorListenerNameTaken;
  }

  iNetworkSocketListener* find(const std::string& name) {
    std::lock_guard lock(_mutex);
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
  }

  bool remove(const std::string& name) {
    std::lock_guard lock(_mutex);
    return _byName.erase(name) != 0;
  }

 private:
  std::mutex _mutex;
  std::map<std::string, iNetworkSocketListener*> _byName;
};

bool usable(const char* name, tLongStatus* status) {
  if (!status || *status < 0) return false;
  if (name && *name) return true;
  mergeCode(*status, kErrorInvalidArgument);
  return false;
}

bool namesThisMachine(std::string_view host) {
  return host.empty() || host == "localhost" || host == "127.0.0.1";
}

/// A client of this machine's server: its sockets are made by the listeners of this process. A socket
/// that one thread closes while another calls it is destroyed once that call has returned.
class tLocalRPCClient final : public iRPCClient {
 public:
  ~tLocalRPCClient() override {
    for (auto& [handle, open] : _sockets) {
      tLongStatus ignored = 0;
      open->destroy(ignored);
    }
  }

  std::uint32_t openSocket(const char* listenerName, const void* connectData, std::uint32_t connectDataSize,
                           tLongStatus& status) override {
    if (status < 0) return 0;
    iNetworkSocketListener* listener = tRPCServer::getSocketListenerByName(listenerName, &status);
    if (!listener || status < 0) return 0;
    tLongStatus created = 0;
    iNetworkSocket* socket = listener->createSocket(connectData, connectDataSize, created);
    mergeCode(status, created);
    if (!socket || status < 0) {
      if (socket) listener->destroySocket(socket, created);
      if (status >= 0) mergeCode(status, kErrorListenerNotFound);
      return 0;
    }
    try {
      auto open = std::make_shared<tOpenSocket>(listener, socket);
      std::lock_guard lock(_mutex);
      const std::uint32_t handle = ++_lastHandle;
      _sockets.emplace(handle, std::move(open));
      return handle;
    } catch (const std::bad_alloc&) {
      listener->destroySocket(socket, created);
      mergeCode(status, kErrorOutOfMemory);
      return 0;
    }
  }

  void call(std::uint32_t handle, const void* request, std::uint32_t requestSize, void* reply,
            std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags,
            void* statusBuffer, std::uint32_t statusBufferSize, tLongStatus& status) override {
    std::shared_ptr<tOpenSocket> open = _find(handle);
    if (!open) return mergeCode(status, kErrorListenerNotFound);
    std::shared_lock serving(open->serving);
    if (!open->socket) return mergeCode(status, kErrorListenerNotFound);
    // The server serves on a thread of its own; the client waits for the reply.
    std::thread server([&] {
      open->socket->dispatch(request, requestSize, reply, replyCapacity, replyLength, kind, flags,
                             statusBuffer, statusBufferSize, status);
    });
    server.join();
  }

  void closeSocket(std::uint32_t handle, tLongStatus& status) override {
    std::shared_ptr<tOpenSocket> open;
    {
      std::lock_guard lock(_mutex);
      auto found = _sockets.find(handle);
      if (found == _sockets.end()) return mergeCode(status, kErrorListenerNotFound);
      open = std::move(found->second);
      _sockets.erase(found);
    }
    open->destroy(status);
  }

  void setParameter(std::uint32_t value, tLongStatus& status) override {
    if (status >= 0) _parameter = value;
  }

 private:
  struct tOpenSocket {
    tOpenSocket(iNetworkSocketListener* listener, iNetworkSocket* socket)
        : listener(listener), socket(socket) {}
    /// Waits for the calls in progress, then gives the socket back to its listener.
    void destroy(tLongStatus& status) {
      std::unique_lock closing(serving);
      if (socket) listener->destroySocket(socket, status);
      socket = nullptr;
    }
    iNetworkSocketListener* listener;
    iNetworkSocket* socket;
    /// Shared by the calls in progress, taken whole by the close.
    std::shared_mutex serving;
  };

  std::shared_ptr<tOpenSocket> _find(std::uint32_t handle) {
    std::lock_guard lock(_mutex);
    auto found = _sockets.find(handle);
    return found == _sockets.end() ? nullptr : found->second;
  }

  std::mutex _mutex;
  std::map<std::uint32_t, std::shared_ptr<tOpenSocket>> _sockets;
  std::uint32_t _lastHandle = 0;
  std::atomic<std::uint32_t> _parameter{0};
};

}  // namespace

QW_DEFINE_CLASS(iNetworkVersion);

iRPCClient* tRPCClientFactory::createRPCClient(const char* host, tLongStatus* status, std::uint32_t) {
  if (!status || *status < 0) return nullptr;
  if (!namesThisMachine(host ? host : "")) {
    mergeCode(*status, kErrorHostUnreachable);
    return nullptr;
  }
  try {
    return new tLocalRPCClient;
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
    return nullptr;
  }
}

iRPCClient* tRPCClientFactory::createRPCClientForPort(const char* host, std::uint16_t port,
                                                      tLongStatus* status, std::uint32_t reserved) {
  // This machine's server answers on every port it is asked on.
  (void)port;
  return createRPCClient(host, status, reserved);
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
    mergeCode(*status, tListeners::instance().add(name, listener));
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

iNetworkSocketListener* tRPCServer::getSocketListenerByName(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return nullptr;
  iNetworkSocketListener* listener = tListeners::instance().find(name);
  if (!listener) mergeCode(*status, kErrorListenerNotFound);
  return listener;
}

void tRPCServer::unregisterSocketListener(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return;
  if (!tListeners::instance().remove(name)) mergeCode(*status, kErrorListenerNotFound);
}

}  // namespace nQWZYRPCServer100
