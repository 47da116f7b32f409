#pragma once

/// Streams of another host. On the caller's host a network stream proxy offers the ordinary stream
/// interface and turns each operation into one message to a named dispatcher; on the stream's host the
/// dispatcher registers a listener under that name with the remote-call server and serves the messages
/// against the real stream, inside the runtime's use bracket. One message per operation, identified by a
/// kind (0 read or write, then the queries in interface order); requests and replies are control
/// parameter blocks of exact sizes, and the far status comes back whole with the reply.
///
/// Every size on the wire is checked on both ends: a count or offset that does not fit its 32-bit field,
/// a block that would overflow, a request whose lengths reach past its bytes or disagree with the
/// dispatcher's sample width, and an unbuffered transfer of a dispatcher whose width is not its stream's
/// give -50150. A reply shorter than its kind's fields, or than the samples it
/// counts, or that counts more samples than were asked for, gives -88905 naming the far host: the call
/// then counts only the samples that had already gone to the caller's sink.
///
/// Proxies and their supervisors take no lock: a transfer strategy calls its proxy from one thread inside
/// the runtime's use bracket. A dispatcher's listener guards its sockets, which the server calls from
/// threads of its own.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "qwobku/rpcServer.h"
#include "qwzyslu/tStatus2NetworkProxy.h"
#include "qwzyslu/tStatus2NetworkSocket.h"

namespace nQWMSRL100 {

/// What the four proxies share: the names, the sample width and the connection.
template <class tInterface>
class tNetworkStreamProxy : public tInterface {
 public:
  tNetworkStreamProxy() = default;
  /// -50352 when a name cannot be stored.
  tNetworkStreamProxy(const std::string& hostName, const std::string& dispatcherName,
                      std::uint32_t rawDataWidth, tStatus2& status);
  tNetworkStreamProxy(const tNetworkStreamProxy&) = delete;
  tNetworkStreamProxy& operator=(const tNetworkStreamProxy&) = delete;

  /// Replaces the connection by a new one to the dispatcher's listener, even when opening it fails.
  void connect(tStatus2& status);
  /// Closes the connection.
  void disconnect() { _connection.reset(); }
  bool isConnected() const { return _connection != nullptr; }

 protected:
  /// One message; the far status joins `status` by the merge rule. Returns the bytes of the reply that
  /// the far end sent (0 when the message did not go); the caller reads no field beyond them. A message
  /// whose far stream may wait `farWait` milliseconds (0xFFFFFFFF: without limit) for its samples waits
  /// that long for its answer, and the usual time limit more. A `watcher` hears of the reply's bytes as
  /// they arrive.
  std::uint32_t _send(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replySize,
                      std::uint32_t kind, tStatus2& status, std::uint32_t farWait = 0,
                      nQWZYRPCServer100::iReplyWatcher* watcher = nullptr);
  /// An answer that the far end sent short or with fields that no answer to the call can hold: -88905,
  /// naming the host and the port, unless `status` already holds an error.
  void _refuseAnswer(tStatus2& status) const;
  /// The 64-bit answer of a query of a buffered stream; with a position, `mode` and `offset` travel too.
  std::uint64_t _askBufferedQuery(std::uint32_t kind, std::uint32_t lead, std::uint32_t mode,
                                  std::int64_t offset, bool withPosition, tStatus2& status);
  /// Room for a reply of `size` bytes, kept between calls.
  std::uint8_t* _reply(std::uint32_t size, tStatus2& status);

  std::string _hostName;
  std::string _dispatcherName;
  std::unique_ptr<nQWZYSL100::tStatus2NetworkProxy> _connection;
  std::uint32_t _rawDataWidth = 0;

 private:
  std::vector<std::uint8_t> _replyBytes;
};

class tBufferInputStreamNetworkProxy final : public tNetworkStreamProxy<iBufferInputStream> {
  QW_CLASS(tBufferInputStreamNetworkProxy, iBufferInputStream)
 public:
  using tNetworkStreamProxy::tNetworkStreamProxy;
  /// Hands exactly the samples read to the sink, then adds the far status: a read cut short by a time-out
  /// delivers what it read and reports why.
  std::uint64_t read(std::uint32_t lead, std::uint64_t samples, std::uint32_t mode, std::int64_t offset,
                     std::uint32_t timeoutMilliseconds, nQWZYSL100::iWriteable2<unsigned char>& sink,
                     iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t getSamplePosition(std::uint32_t lead, std::uint32_t mode, std::int64_t offset,
                                  tStatus2& status) override;
  std::uint64_t getAvailableSamples(void* lead, std::uint32_t mode, std::int64_t offset,
                                    tStatus2& status) override;
  std::uint64_t getCurrentPosition(std::uint32_t lead, tStatus2& status) override;
};

class tBufferOutputStreamNetworkProxy final : public tNetworkStreamProxy<iBufferOutputStream> {
  QW_CLASS(tBufferOutputStreamNetworkProxy, iBufferOutputStream)
 public:
  using tNetworkStreamProxy::tNetworkStreamProxy;
  /// Sends the whole samples that the source delivers.
  std::uint64_t write(std::uint32_t lead, std::uint64_t samples, std::uint32_t mode, std::int64_t offset,
                      std::uint32_t timeoutMilliseconds, nQWZYSL100::iReadable2<unsigned char>& source,
                      tStatus2& status) override;
  std::uint64_t getSamplePosition(std::uint32_t lead, std::uint32_t mode, std::int64_t offset,
                                  tStatus2& status) override;
  std::uint64_t getAvailableSamples(void* lead, std::uint32_t mode, std::int64_t offset,
                                    tStatus2& status) override;
  std::uint64_t getCurrentPosition(std::uint32_t lead, tStatus2& status) override;
};

class tInputStreamNetworkProxy final : public tNetworkStreamProxy<iInputStream> {
  QW_CLASS(tInputStreamNetworkProxy, iInputStream)
 public:
  using tNetworkStreamProxy::tNetworkStreamProxy;
  std::uint32_t read(std::uint32_t samples, std::uint32_t timeoutMilliseconds, void* destination,
                     const void* mask, iStreamAttributes* attributes, tStatus2& status) override;
  std::uint32_t getAvailableSamples(tStatus2& status) override;
};

class tOutputStreamNetworkProxy final : public tNetworkStreamProxy<iOutputStream> {
  QW_CLASS(tOutputStreamNetworkProxy, iOutputStream)
 public:
  using tNetworkStreamProxy::tNetworkStreamProxy;
  std::uint32_t write(std::uint32_t samples, std::uint32_t timeoutMilliseconds, const void* source,
                      const void* mask, tStatus2& status) override;
  std::uint32_t getAvailableSamples(tStatus2& status) override;
};

/// What the four proxy supervisors share: `initialize` builds the proxy, `link` connects it, `unlink`
/// disconnects it, `applySettings` replaces it by a new, unconnected one.
template <class tSupervisorInterface, class tProxy>
class tNetworkProxyPrimitiveSupervisor : public nQWHXT100::tPrimitiveSupervisorBase,
                                         public tSupervisorInterface {
 public:
  tNetworkProxyPrimitiveSupervisor() = default;
  tNetworkProxyPrimitiveSupervisor(const tNetworkProxyPrimitiveSupervisor&) = delete;
  tNetworkProxyPrimitiveSupervisor& operator=(const tNetworkProxyPrimitiveSupervisor&) = delete;

  std::uint32_t getRuntimePrimitiveID(tStatus2&) const {
    tLongStatus ignored = 0;
    return _settings.getRuntimePrimitiveID(ignored);
  }
  /// -89000 for settings of another class; the supervisor then stays as it was.
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void unlink(tStatus2& status) override;

 protected:
  tProxy* _getProxy() const { return _proxy.get(); }

 private:
  tNetworkProxyPrimitiveSettings _settings;
  std::unique_ptr<tProxy> _proxy;
};

class tBufferInputStreamNetworkProxyPrimitiveSupervisor final
    : public tNetworkProxyPrimitiveSupervisor<iBufferInputStreamPrimitiveSupervisor,
                                              tBufferInputStreamNetworkProxy> {
  QW_CLASS(tBufferInputStreamNetworkProxyPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase,
           iBufferInputStreamPrimitiveSupervisor)
 public:
  iBufferInputStream* getBufferInputStream() override { return _getProxy(); }
};

class tBufferOutputStreamNetworkProxyPrimitiveSupervisor final
    : public tNetworkProxyPrimitiveSupervisor<iBufferOutputStreamPrimitiveSupervisor,
                                              tBufferOutputStreamNetworkProxy> {
  QW_CLASS(tBufferOutputStreamNetworkProxyPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase,
           iBufferOutputStreamPrimitiveSupervisor)
 public:
  iBufferOutputStream* getBufferOutputStream() override { return _getProxy(); }
};

class tInputStreamNetworkProxyPrimitiveSupervisor final
    : public tNetworkProxyPrimitiveSupervisor<iInputStreamPrimitiveSupervisor, tInputStreamNetworkProxy> {
  QW_CLASS(tInputStreamNetworkProxyPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase,
           iInputStreamPrimitiveSupervisor)
 public:
  iInputStream* getInputStream(tStatus2&) override { return _getProxy(); }
};

class tOutputStreamNetworkProxyPrimitiveSupervisor final
    : public tNetworkProxyPrimitiveSupervisor<iOutputStreamPrimitiveSupervisor, tOutputStreamNetworkProxy> {
  QW_CLASS(tOutputStreamNetworkProxyPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase,
           iOutputStreamPrimitiveSupervisor)
 public:
  iOutputStream* getOutputStream(tStatus2&) override { return _getProxy(); }
};

/// The samples of a reply that go out from the buffer that holds them: each run's place in the reply and
/// its bytes, and the pieces of the whole reply that they make with the room between them.
struct tLentSamples {
  struct tRun {
    std::uint64_t at = 0;
    const std::uint8_t* bytes = nullptr;
    std::uint64_t size = 0;
  };
  /// The pieces of a reply of `length` bytes whose room is `reply`; none when no run was lent. Without
  /// memory for them, or for runs beyond the length, the runs are copied to their places in the room
  /// instead, and the reply lends nothing.
  void layOut(std::uint8_t* reply, std::uint64_t length);
  void clear() {
    runs.clear();
    pieces.clear();
  }

  std::vector<tRun> runs;
  std::vector<nQWZYRPCServer100::tReplyPiece> pieces;
};

/// One proxy's connection on the stream's host. Without a target stream or a runtime it refuses every
/// request with -88702. The samples of a buffered read that a finished run left in the stream's buffer
/// go out from there: the runtime's use, which keeps the buffer, lasts until the reply has taken them.
template <class tStream>
class tNetworkDispatcherSocket final : public nQWZYSL100::tStatus2NetworkSocket,
                                       public nQWZYRPCServer100::iLendingNetworkSocket {
 public:
  tNetworkDispatcherSocket(tStream* target, std::uint32_t rawDataWidth)
      : _target(target), _rawDataWidth(rawDataWidth) {}
  ~tNetworkDispatcherSocket() override { replyTaken(); }
  void setTarget(tStream* target) { _target = target; }
  void setRuntime(nQWHXT100::iPrimitiveRuntime* runtime) { _runtime = runtime; }

  std::span<const nQWZYRPCServer100::tReplyPiece> lentReply() override { return _lent.pieces; }
  void replyTaken() override;

 protected:
  void handleRequest(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                     std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags,
                     tStatus2& status) override;

 private:
  std::atomic<tStream*> _target;
  std::atomic<nQWHXT100::iPrimitiveRuntime*> _runtime{nullptr};
  const std::uint32_t _rawDataWidth;
  tLentSamples _lent;
  /// The runtime whose use keeps the lent samples where they lie, until replyTaken.
  nQWHXT100::iPrimitiveRuntime* _lendingUse = nullptr;
};

/// Makes a socket for each proxy that connects, and keeps track of the sockets that live.
template <class tStream>
class tNetworkDispatcherSocketListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  explicit tNetworkDispatcherSocketListener(std::uint32_t rawDataWidth) : _rawDataWidth(rawDataWidth) {}
  ~tNetworkDispatcherSocketListener() override;

  nQWZYRPCServer100::iNetworkSocket* createSocket(const void* connectData, std::uint32_t size,
                                                  tLongStatus& status) override;
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, tLongStatus& status) override;

  /// The stream and runtime for the listener and its latest socket; -88702 when no proxy is connected.
  void connect(tStream* target, nQWHXT100::iPrimitiveRuntime* runtime, tStatus2& status);
  /// Clears the target of the listener and of every socket.
  void disconnect();

 private:
  std::mutex _mutex;
  tStream* _target = nullptr;
  std::vector<std::unique_ptr<tNetworkDispatcherSocket<tStream>>> _sockets;
  const std::uint32_t _rawDataWidth;
};

/// The listener of one dispatcher name, registered while the dispatcher lives.
template <class tStream>
class tNetworkDispatcher final {
 public:
  /// Registration failures go to the status; the dispatcher stays in place.
  tNetworkDispatcher(const std::string& name, std::uint32_t rawDataWidth, tStatus2& status);
  /// Unregisters the name, which closes every connection of it, then deletes the listener.
  ~tNetworkDispatcher();
  tNetworkDispatcher(const tNetworkDispatcher&) = delete;
  tNetworkDispatcher& operator=(const tNetworkDispatcher&) = delete;

  void connect(tStream* target, nQWHXT100::iPrimitiveRuntime* runtime, tStatus2& status);
  void disconnect();

 private:
  std::string _name;
  tStream* _target = nullptr;
  std::unique_ptr<tNetworkDispatcherSocketListener<tStream>> _listener;
  bool _registered = false;
};

using tBufferInputStreamNetworkDispatcher = tNetworkDispatcher<iBufferInputStream>;
using tBufferOutputStreamNetworkDispatcher = tNetworkDispatcher<iBufferOutputStream>;
using tInputStreamNetworkDispatcher = tNetworkDispatcher<iInputStream>;
using tOutputStreamNetworkDispatcher = tNetworkDispatcher<iOutputStream>;
using tBufferInputStreamNetworkDispatcherSocketListener =
    tNetworkDispatcherSocketListener<iBufferInputStream>;
using tBufferOutputStreamNetworkDispatcherSocketListener =
    tNetworkDispatcherSocketListener<iBufferOutputStream>;
using tInputStreamNetworkDispatcherSocketListener = tNetworkDispatcherSocketListener<iInputStream>;
using tOutputStreamNetworkDispatcherSocketListener = tNetworkDispatcherSocketListener<iOutputStream>;
using tBufferInputStreamNetworkDispatcherSocket = tNetworkDispatcherSocket<iBufferInputStream>;
using tBufferOutputStreamNetworkDispatcherSocket = tNetworkDispatcherSocket<iBufferOutputStream>;
using tInputStreamNetworkDispatcherSocket = tNetworkDispatcherSocket<iInputStream>;
using tOutputStreamNetworkDispatcherSocket = tNetworkDispatcherSocket<iOutputStream>;

/// What the four dispatcher supervisors share: `initialize` registers the dispatcher, `link` finds the
/// stream primitive it serves (-89000 when missing or of another kind), `connect` hands its stream and the
/// runtime to the latest proxy's socket, `disconnect` takes them back.
template <class tSupervisorInterface, class tStream>
class tNetworkDispatcherPrimitiveSupervisor : public nQWHXT100::tPrimitiveSupervisorBase {
 public:
  tNetworkDispatcherPrimitiveSupervisor() = default;
  tNetworkDispatcherPrimitiveSupervisor(const tNetworkDispatcherPrimitiveSupervisor&) = delete;
  tNetworkDispatcherPrimitiveSupervisor& operator=(const tNetworkDispatcherPrimitiveSupervisor&) = delete;

  std::uint32_t getRuntimePrimitiveID(tStatus2&) const {
    tLongStatus ignored = 0;
    return _settings.getRuntimePrimitiveID(ignored);
  }
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void connect(tStatus2& status) override;
  void disconnect(tStatus2& status) override;
  void unlink(tStatus2& status) override;

 private:
  tNetworkProxyPrimitiveSettings _settings;
  tSupervisorInterface* _linked = nullptr;
  std::unique_ptr<tNetworkDispatcher<tStream>> _dispatcher;
  nQWHXT100::iPrimitiveRuntime* _runtime = nullptr;
};

class tBufferInputStreamNetworkDispatcherPrimitiveSupervisor final
    : public tNetworkDispatcherPrimitiveSupervisor<iBufferInputStreamPrimitiveSupervisor,
                                                   iBufferInputStream> {
  QW_CLASS(tBufferInputStreamNetworkDispatcherPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase)
};
class tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor final
    : public tNetworkDispatcherPrimitiveSupervisor<iBufferOutputStreamPrimitiveSupervisor,
                                                   iBufferOutputStream> {
  QW_CLASS(tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase)
};
class tInputStreamNetworkDispatcherPrimitiveSupervisor final
    : public tNetworkDispatcherPrimitiveSupervisor<iInputStreamPrimitiveSupervisor, iInputStream> {
  QW_CLASS(tInputStreamNetworkDispatcherPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase)
};
class tOutputStreamNetworkDispatcherPrimitiveSupervisor final
    : public tNetworkDispatcherPrimitiveSupervisor<iOutputStreamPrimitiveSupervisor, iOutputStream> {
  QW_CLASS(tOutputStreamNetworkDispatcherPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase)
};

}  // namespace nQWMSRL100
