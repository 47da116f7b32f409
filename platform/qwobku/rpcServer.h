#pragma once

/// The remote-call server's side that this process offers: socket listeners reachable by name. Clients
/// that open a socket with a listener's name reach it. The transport comes with the network back ends;
/// here the server keeps the listeners. Thread-safe.

#include <cstdint>

#include "qwobku/tObject.h"

namespace nQWZYRPCServer100 {

using nQWOBK100::tLongStatus;

/// One open connection. The server calls it from threads of its own.
class iNetworkSocket {
 public:
  virtual ~iNetworkSocket() = default;
  /// Serves one call: the request, room for the reply and for a status, and the caller's status code.
  virtual void dispatch(const void* request, std::uint32_t requestSize, void* reply,
                        std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind,
                        std::uint32_t flags, void* statusBuffer, std::uint32_t statusBufferSize,
                        tLongStatus& status) = 0;
};

/// Makes the sockets of one named service.
class iNetworkSocketListener {
 public:
  virtual ~iNetworkSocketListener() = default;
  /// A new socket for a client that connected with `connectData`, or null with a failure code.
  virtual iNetworkSocket* createSocket(const void* connectData, std::uint32_t connectDataSize,
                                       tLongStatus& status) = 0;
  /// Deletes the socket and clears the pointer.
  virtual void destroySocket(iNetworkSocket*& socket, tLongStatus& status) = 0;
};

class tRPCServer {
 public:
  /// Makes `listener` reachable under `name`; the caller keeps ownership. A taken name gives -88320, a null
  /// listener or an empty name -50150. Nothing happens when the status holds an error.
  static void registerSocketListener(iNetworkSocketListener* listener, const char* name, tLongStatus* status);
  /// The listener registered under `name`, or null with -88321.
  static iNetworkSocketListener* getSocketListenerByName(const char* name, tLongStatus* status);
  /// Forgets the listener of `name` (-88321 when there is none); the caller then deletes it.
  static void unregisterSocketListener(const char* name, tLongStatus* status);
};

}  // namespace nQWZYRPCServer100
