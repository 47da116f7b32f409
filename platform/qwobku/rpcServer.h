#pragma once

/// Remote calls: the server's side that this process offers (socket listeners reachable by name) and
/// the clients that reach them, over TCP. The server listens while at least one listener is registered,
/// on the address of the setting QWKVRF_RPC_ADDRESS (127.0.0.1 when unset; IPv4 or IPv6, "localhost" for
/// 127.0.0.1; an address outside loopback only when QWKVRF_RPC_OPEN is "1") and the port of
/// QWKVRF_RPC_PORT (a free port when unset). A client connects to the port it is given, else to the port
/// of QWKVRF_RPC_FAR_PORT (which the server does not take), else to that of QWKVRF_RPC_PORT, else to this
/// process's own server; until QWKVRF_RPC_OPEN opens the network it reaches loopback addresses only. Each
/// connection is served by a thread of its own, so that a call that blocks never holds up another
/// connection's; the server serves at most QWKVRF_RPC_CONNECTIONS connections at once (1000 when unset), no
/// more than half of the descriptors that the process may open allow, and refuses the next with -88903,
/// which its client reports; the connections of one peer address (all loopback addresses together count as
/// one) take at most three quarters of them. A
/// connection keeps at most 64 sockets open; the next open is -88904. All connections together keep no
/// more sockets open than connections may be served at once, those of one peer address no more than three
/// quarters of them; the next open is -88903. Thread-safe.
///
/// A frame that has begun to arrive has to arrive whole within callTimeLimit(), and an answer has to go
/// out whole within that, each with a thirtieth of the limit more for
/// every MiB that it carries; a connection that holds no socket may be quiet for that long. A connection
/// that misses one is closed. A connection that keeps a socket open may be quiet between calls without
/// limit.
///
/// Both ends probe a connection that has been quiet for a minute, so that a peer whose machine vanished
/// counts as gone after about two minutes.
///
/// Transport failures: -88900 when no connection can be made, -88902 when it is lost (also when the server
/// sends bytes before a request goes: the connection is then out of step, and given up), -88905 when the
/// peer's bytes do not form a message. A frame that carries the number of another call than the one that
/// waits, or a code alone that the end of the connection does not follow (a server that refuses a
/// connection ends it at once), answers no call: the client passes over it and waits on for the call's
/// own answer. Sizes that the peer sends are checked against the bytes received,
/// and memory for a message grows with the bytes that arrive, not with the size that the peer announces.
/// The bodies of the frames that a server's connections receive share QWKVRF_RPC_MEMORY MiB (1024 when
/// unset) beyond 64 KiB each; a frame that finds no room there is read to its end and answered with
/// -88903, and its connection goes on; the system's queue of what arrives on each connection has a share
/// of that memory too, so that a peer that sends while its call runs holds no more. The replies of the
/// calls that run or wait to go out share
/// QWKVRF_RPC_REPLY_MEMORY MiB (1024 when unset) beyond 1 MiB each, counted by the room that each call
/// gives its reply: a call that finds no room there is answered with -88903 without running. A server
/// logs each bound that it meets (on standard error, at most once a second).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "qwobku/rpcFrames.h"
#include "qwobku/tObject.h"

namespace nQWZYRPCServer100 {

using nQWOBK100::tLongStatus;

/// The most room for its reply that a call may give (iRPCClient::call refuses more with -50150), and so the
/// longest reply that one call brings back.
inline constexpr std::uint32_t kLargestReply = nFrames::kFrameLimit;

/// Whether `code` is one of the transport's failures above (-88900, -88902 to -88906), which name no
/// failure of the far side.
bool isTransportFailure(tLongStatus code);

/// The time limit of this machine's remote calls, in milliseconds: the setting QWKVRF_RPC_TIME_LIMIT, or
/// 30000 when it is unset, 0 or no number. The library's own clients give it to a call that has no wait
/// of its own, which takes far less while its far side works; the server gives it to its transfers.
std::uint32_t callTimeLimit();

/// The time limit of a call that waits up to `waitMilliseconds` on the far side: callTimeLimit() more,
/// and none (0) for a wait without limit (0xFFFFFFFF).
std::uint32_t callTimeLimitAfterWaiting(std::uint32_t waitMilliseconds);

/// The most objects that the calls on one socket may have made this host hold (the primitives of a far
/// runtime, the objects that a far store's client added and did not delete): the setting
/// QWKVRF_RPC_OBJECTS, or 1048576 when it is unset, 0 or no number. The sockets of the library refuse a
/// call beyond it with -88907, which changes nothing.
std::uint32_t objectsPerSocket();

/// The most objects that the sockets of this host may hold for all their peers together, however many
/// sockets and connections they spread over: the setting QWKVRF_RPC_ALL_OBJECTS, or 4194304 (four sockets
/// at the default bound of one) when it is unset, 0 or no number. An add beyond it is refused with -88907
/// as one beyond a socket's own bound is.
std::uint32_t objectsForAllPeers();

/// The most bytes that the objects of objectsForAllPeers() may hold together, counted by the requests
/// that made or changed them (a far store's properties, a far runtime's settings): the setting
/// QWKVRF_RPC_OBJECT_MEMORY in MiB, or 1024 MiB (four frames of the largest size) when it is unset, 0 or
/// no number. An add or a change beyond it is refused with -88907 as one beyond the count is.
std::size_t objectBytesForAllPeers();

/// The objects that one socket (or one far runtime) holds for its peer, and their bytes, as a share of
/// objectsForAllPeers() and objectBytesForAllPeers(); what it holds goes back when it is destroyed. Its
/// owner serialises the calls.
class tObjectsHeldForPeer {
 public:
  tObjectsHeldForPeer() = default;
  tObjectsHeldForPeer(const tObjectsHeldForPeer&) = delete;
  tObjectsHeldForPeer& operator=(const tObjectsHeldForPeer&) = delete;
  ~tObjectsHeldForPeer() { holdNoMoreThan(0, 0); }

  /// Room for one object more of `bytes`; false, and nothing taken, when the peers of this host would
  /// together hold more objects or bytes than they may (which the server logs).
  bool takeOne(std::size_t bytes = 0);
  /// Room for `bytes` more for the objects that it holds (a change that makes one larger); false, and
  /// nothing taken, as for takeOne.
  bool takeBytes(std::size_t bytes);
  /// Gives back what it holds beyond `count` objects and `bytes` bytes: what its owner holds after a
  /// change.
  void holdNoMoreThan(std::uint32_t count, std::size_t bytes);
  /// Hands `count` of the objects that it holds (at most all) and `bytes` of their bytes to `keeper`,
  /// which holds them from now on: the objects outlive this holder's owner, and the peers of this host go
  /// on holding them together.
  void handOver(std::uint32_t count, std::size_t bytes, tObjectsHeldForPeer& keeper);
  std::uint32_t held() const { return _held; }
  std::size_t heldBytes() const { return _bytes; }

 private:
  std::uint32_t _held = 0;
  std::size_t _bytes = 0;
};

/// The most bytes that the buffers which primitives of far runtimes allocate on this host (a buffered
/// stream's kernel buffer, whose size its settings give, up to 4 GiB) may hold together, for all peers: the
/// setting QWKVRF_RPC_BUFFER_MEMORY in MiB, or 4096 MiB (one buffer of the largest size) when it is unset, 0
/// or no number. A buffer beyond it is refused with -88907, which changes nothing.
std::size_t bufferBytesForAllPeers();

/// The bytes of one buffer that a primitive of a far runtime holds, as a share of
/// bufferBytesForAllPeers(); what it holds goes back when it is destroyed. Its owner serialises the calls.
class tBufferBytesHeldForPeer {
 public:
  tBufferBytesHeldForPeer() = default;
  tBufferBytesHeldForPeer(const tBufferBytesHeldForPeer&) = delete;
  tBufferBytesHeldForPeer& operator=(const tBufferBytesHeldForPeer&) = delete;
  ~tBufferBytesHeldForPeer() { hold(0); }

  /// Holds `bytes` from now on instead of what it held; false, and what it held kept, when the buffers of
  /// all peers would together hold more than they may (which the server logs).
  bool hold(std::size_t bytes);
  std::size_t held() const { return _bytes; }

 private:
  std::size_t _bytes = 0;
};

/// One open connection. The server calls it from threads of its own.
class iNetworkSocket {
 public:
  virtual ~iNetworkSocket() = default;
  /// Serves one call: the request, room for the reply and for a status, and the caller's status code. The
  /// socket writes every byte of the reply length that it gives, or lends it (iLendingNetworkSocket): the
  /// room starts as zeros on a connection's first call, and holds what the connection's earlier replies
  /// left there on the next.
  virtual void dispatch(const void* request, std::uint32_t requestSize, void* reply,
                        std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind,
                        std::uint32_t flags, void* statusBuffer, std::uint32_t statusBufferSize,
                        tLongStatus& status) = 0;
};

/// A socket whose calls may wait for what its own client holds implements this as well. While one of its
/// calls runs, the server calls abandon(), from a thread of its own and at most once per connection, when
/// that call's client can no longer be served: its peer hung up, or the socket's listener is being
/// unregistered. The socket then gives back what its client holds and ends the calls that wait, which
/// report a failure; the server destroys it as usual once its calls have returned.
class iAbandonableNetworkSocket {
 public:
  virtual ~iAbandonableNetworkSocket() = default;
  virtual void abandon() = 0;
};

/// One run of a reply's bytes.
struct tReplyPiece {
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

/// A socket whose reply may go out from where its bytes lie, rather than from the room (the samples of a
/// read, from the buffer that holds them), implements this as well. The server asks for the pieces right
/// after dispatch, on the same thread, sends them as far as the connection takes them without waiting,
/// copies what is left into the room at its place in the reply, and then gives the pieces back: the
/// socket leaves their bytes as they are until then, and is neither called nor destroyed meanwhile.
class iLendingNetworkSocket {
 public:
  virtual ~iLendingNetworkSocket() = default;
  /// The pieces of the last dispatch's reply, in their order, which together hold its reply length; none
  /// when that reply lies in the room as usual. A piece lies either in the room, at its place in the
  /// reply, or elsewhere.
  virtual std::span<const tReplyPiece> lentReply() = 0;
  /// The pieces of the last dispatch's reply are the socket's again. Called once after every dispatch
  /// that lent any.
  virtual void replyTaken() = 0;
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
  /// Forgets the listener of `name` (-88321 when there is none) and closes every connection's socket of
  /// it, each once the call it serves has returned; the caller then deletes the listener.
  static void unregisterSocketListener(const char* name, tLongStatus* status);
  /// The port on which this process's server listens; 0 while it does not.
  static std::uint16_t getListeningPort();
  /// Serves a stream socket that the caller connected (one end of a socket pair, say) as one accepted
  /// connection, under the same bound; the server owns the descriptor from here on, also on failure.
  /// -88900 while no listener is registered, -88903 when the bound is reached.
  static void serveConnection(int descriptor, tLongStatus* status);
};

/// Told of a call's reply while it arrives, so that its receiver can take what is there before the rest
/// has come. Called on the calling thread, from inside iRPCClient::callWatchingReply, only once the answer
/// has shown itself the answer to that call and no larger than its room.
class iReplyWatcher {
 public:
  virtual ~iReplyWatcher() = default;
  /// The first `bytes` bytes of the reply stand in the caller's room as they will stay; the count grows
  /// from one report to the next. The call's return, not a report, tells whether the reply came whole.
  virtual void arrived(std::uint32_t bytes) = 0;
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
  /// A setting of the connection; kept. Calls have no time limit unless one is set: a blocking call waits
  /// for its answer.
  virtual void setParameter(std::uint32_t value, tLongStatus& status) = 0;
  /// From now on an exchange that waits longer than `milliseconds` (0: no limit) for the next bytes of its
  /// answer fails with -88906, and the connection, out of step, is given up.
  virtual void setCallTimeLimit(std::uint32_t milliseconds, tLongStatus& status) = 0;
  /// As call, and tells `watcher` of the reply's bytes as they arrive.
  virtual void callWatchingReply(std::uint32_t socket, const void* request, std::uint32_t requestSize,
                                 void* reply, std::uint32_t replyCapacity, std::uint32_t& replyLength,
                                 std::uint32_t kind, std::uint32_t flags, void* statusBuffer,
                                 std::uint32_t statusBufferSize, tLongStatus& status,
                                 iReplyWatcher& watcher) = 0;
};

class tRPCClientFactory {
 public:
  /// A client connected to the host, owned by the caller; null with -88322 for a host name that does not
  /// resolve and -88900 when no connection can be made. The last argument is reserved and must be 0.
  static iRPCClient* createRPCClient(const char* host, tLongStatus* status, std::uint32_t reserved);
  /// The port of the far host that createRPCClient dials.
  static std::uint16_t getFarPort();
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
