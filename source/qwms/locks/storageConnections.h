#pragma once

/// What the network storage lock and accessor share on both ends of a connection: the connect data that a
/// client sends when it opens a listener (its identity, a braced GUID of 38 characters, then the store's
/// URL as the server's machine names it, in UTF-8), and the listener that gives every client identity one
/// socket however many connections it opens.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tURL.h"
#include "qwobku/rpcServer.h"

namespace nQWMS100 {

/// The host to connect to and the connect data of a new client identity, for a store of another host.
struct tStorageConnection {
  std::string host;
  std::string connectData;
};

/// -50150 for a URL without a record.
tStorageConnection makeStorageConnection(const tURL& url, tStatus2& status);

/// The identity and the URL of connect data. -50150 unless it starts with a braced GUID; -50256 for a URL
/// that does not name a store of this machine.
void readStorageConnection(const void* data, std::uint32_t size, std::u16string& identity, tURL& url,
                           tStatus2& status);

/// Gives every client identity one socket, made on its first connection and destroyed with its last.
/// `tSocket` is built from (URL, status). Its mutex serialises creation and destruction, which the
/// remote-call server calls from threads of its own.
template <class tSocket>
class tClientSocketListener : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  tClientSocketListener() = default;
  tClientSocketListener(const tClientSocketListener&) = delete;
  tClientSocketListener& operator=(const tClientSocketListener&) = delete;

  nQWZYRPCServer100::iNetworkSocket* createSocket(const void* data, std::uint32_t size,
                                                  nQWOBK100::tLongStatus& code) override {
    if (code < 0) return nullptr;
    tStatus2 status;
    nQWZYRPCServer100::iNetworkSocket* socket = nullptr;
    try {
      std::u16string identity;
      tURL url;
      readStorageConnection(data, size, identity, url, status);
      std::lock_guard lock(_mutex);
      if (auto found = _byIdentity.find(identity); status.isNotFatal() && found != _byIdentity.end()) {
        ++found->second.connections;
        socket = found->second.socket.get();
      } else if (status.isNotFatal()) {
        auto made = std::make_unique<tSocket>(url, status);
        if (status.isNotFatal()) {
          socket = made.get();
          _identities.emplace(socket, identity);
          _byIdentity.emplace(identity, tEntry{std::move(made), 1});
        }
      }
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
    if (status.code != 0) code = status.code;
    return status.isFatal() ? nullptr : socket;
  }

  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, nQWOBK100::tLongStatus&) override {
    std::unique_ptr<tSocket> gone;
    {
      std::lock_guard lock(_mutex);
      if (auto identity = _identities.find(socket); identity != _identities.end()) {
        auto entry = _byIdentity.find(identity->second);
        if (--entry->second.connections == 0) {
          gone = std::move(entry->second.socket);
          _byIdentity.erase(entry);
          _identities.erase(identity);
        }
      }
    }
    // The socket goes outside the lock: releasing what its client held may wait.
    socket = nullptr;
  }

  /// The number of client identities served now.
  std::size_t getClientCount() {
    std::lock_guard lock(_mutex);
    return _byIdentity.size();
  }

 private:
  struct tEntry {
    std::unique_ptr<tSocket> socket;
    std::uint32_t connections = 0;
  };

  std::mutex _mutex;
  std::map<std::u16string, tEntry> _byIdentity;
  std::map<const nQWZYRPCServer100::iNetworkSocket*, std::u16string> _identities;
};

}  // namespace nQWMS100
