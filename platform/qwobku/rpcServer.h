#pragma once

/// Remote calls: the server's side that this process offers (socket listeners reachable by name) and
/// the clients that reach them. Clients that open a socket with a listener's name reach it. A client
/// reaches the listeners of this process for a host that names this machine ("", "localhost",
/// "127.0.0.1"); the server serves each call on a thread of its own while the client waits. Other hosts
/// cannot be reached yet (-88322). Thread-safe.

#include <cstdint>
#include <string>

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

/// A connection to the remote-call server of one host.
class iRPCClient {
 public:
  virtual ~iRPCClient() = default;
  /// A socket of the listener of that name, made with the connect data; 0 with -88321 when no listener
  /// has the name, or with the listener's failure.
  virtual std::uint32_t openSocket(const char* listenerName, const void* connectData,
                                   std::uint32_t connectDataSize, tLongStatus& status) = 0;
  /// Hands request, kind, flags and the status code to the socket's dispatch and brings back reply, reply
  /// length, status buffer and status code. An unknown handle is -88321 in the status code.
  virtual void call(std::uint32_t socket, const void* request, std::uint32_t requestSize, void* reply,
                    std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind,
                    std::uint32_t flags, void* statusBuffer, std::uint32_t statusBufferSize,
                    tLongStatus& status) = 0;
  /// Gives the socket back to its listener.
  virtual void closeSocket(std::uint32_t socket, tLongStatus& status) = 0;
  /// A setting of the connection (the time in milliseconds that a call may take); kept, not yet used.
  virtual void setParameter(std::uint32_t value, tLongStatus& status) = 0;
};

class tRPCClientFactory {
 public:
  /// A client for the host, owned by the caller; null with -88322 for a host that cannot be reached. The
  /// last argument is reserved and must be 0.
  static iRPCClient* createRPCClient(const char* host, tLongStatus* status, std::uint32_t reserved);
  /// As createRPCClient, through the given port of the host.
  static iRPCClient* createRPCClientForPort(const char* host, std::uint16_t port, tLongStatus* status,
                                            std::uint32_t reserved);
  /// Closes what the client still holds open, deletes it and clears the pointer.
  static void destroyRPCClient(iRPCClient*& client, tLongStatus* status);
};

/// The version queries of a peer (the placeholder driver answers them).
class iNetworkVersion : public virtual nQWOBK100::tObject {
  QW_CLASS(iNetworkVersion, nQWOBK100::tObject)
 public:
  virtual void getVersion(std::uint32_t* version, tLongStatus* status) = 0;
  virtual void getOldestCompatibleVersion(std::uint32_t* version, tLongStatus* status) = 0;
  virtual void getProductName(std::string& name, tLongStatus* status) = 0;
};

}  // namespace nQWZYRPCServer100
