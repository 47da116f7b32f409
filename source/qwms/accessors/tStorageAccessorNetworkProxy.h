#pragma once

/// A store on another host, read and written there. The proxy turns each accessor operation into one call
/// (or, for answers of unknown size, a size query and a data call) to the accessor listener of the host
/// ("nQWMS::tStorageAccessorNetworkSocketListener110"); its lock is a network storage lock of its own. The
/// listener gives every client one socket, which owns an accessor of the store on its own machine.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/locks/tStorageLockNetworkProxy.h"
#include "qwms/utilities/storageUtilities.h"
#include "qwobku/rpcServer.h"

namespace nQWMS100 {

inline constexpr const char* kStorageAccessorListenerName = "nQWMS::tStorageAccessorNetworkSocketListener110";

/// Thread-safe: one call, or one pair of calls, at a time.
class tStorageAccessorNetworkProxy final : public virtual iStorageAccessor {
 public:
  tStorageAccessorNetworkProxy(const tURL& url, tStatus2& status);
  ~tStorageAccessorNetworkProxy() override;
  tStorageAccessorNetworkProxy(const tStorageAccessorNetworkProxy&) = delete;
  tStorageAccessorNetworkProxy& operator=(const tStorageAccessorNetworkProxy&) = delete;

  void getURL(tURL& url, tStatus2& status) override;
  std::uint32_t getPlatform(tStatus2& status) override;
  std::uint64_t getLastChangeNumber(tStatus2& status) override;
  /// The classes are asked for once and kept while the proxy lives.
  void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) override;
  void appendObjectsForStorageClass(tStorageClass storageClass, tObjectIDNamePairAdder& adder,
                                    tStatus2& status) override;
  tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                tStatus2& status) override;
  void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) override;
  tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) override;
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) override;
  tSSGUID setProperties(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) override;
  void deleteObject(const tSSGUID& object, tStatus2& status) override;
  void commit(tStatus2& status) override;
  void revert(tStatus2& status) override;
  /// The proxy's own network lock; releaseLock only clears the pointer.
  iStorageLock* createLock(tStatus2& status) override;
  void releaseLock(iStorageLock*& lock, tStatus2& status) override;

 private:
  /// One call with a reply of exactly `replySize` bytes; false when the status failed.
  bool _call(std::uint32_t operation, const std::vector<std::uint8_t>& request, void* reply,
             std::uint32_t replySize, tStatus2& status);
  /// An answer of the size that the far store told: its room is filled only by the bytes that arrive.
  struct tAnswer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::uint32_t size = 0;
  };
  /// A size query and the data call that fetches the answer.
  bool _fetch(std::uint32_t operation, const std::vector<std::uint8_t>& request, tAnswer& answer,
              tStatus2& status);

  std::mutex _mutex;
  tURL _url;
  std::unique_ptr<nQWZYSL100::tStatus2NetworkProxy> _client;
  std::unique_ptr<tStorageLockNetworkProxy> _lock;
  std::vector<tStorageClass> _classes;
};

/// One client's accessor on this machine.
class tStorageAccessorNetworkSocket final : public nQWZYSL100::tStatus2NetworkSocket {
 public:
  /// Configuration and offline stores, in-memory stores and files of this machine; any other kind (a
  /// string storage names memory of the peer's process) is -50256.
  tStorageAccessorNetworkSocket(const tURL& url, tStatus2& status);
  ~tStorageAccessorNetworkSocket() override;
  tStorageAccessorNetworkSocket(const tStorageAccessorNetworkSocket&) = delete;
  tStorageAccessorNetworkSocket& operator=(const tStorageAccessorNetworkSocket&) = delete;

 protected:
  /// Operations 1 to 12 (others -229789). A request that is not all there, or that has bytes left over,
  /// or whose reply has no room for an answer of fixed size, is -50150 before the store is touched.
  void handleRequest(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                     std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags,
                     tStatus2& status) override;

 private:
  /// Forgets the pending answer, and gives its room back to what all pending answers may hold.
  void _dropPendingReply();

  iStorageAccessor* _accessor = nullptr;
  std::vector<std::uint8_t> _pendingReply;
  /// Room for one object more, of `bytes`, in the bound of this socket and in those of all peers; false
  /// when one is met (what far clients left in this store and it no longer holds is given back first).
  bool _roomForOneMore(std::size_t bytes);
  /// Room for new properties of `bytes` for `object`, when far clients added it: what they add to it is
  /// taken before the change. False, with nothing taken, when the bound of bytes for all peers is met.
  bool _roomForProperties(const tSSGUID& object, std::size_t bytes);
  /// After that change: `object` holds `bytes` (the earlier bytes when the change failed), now under
  /// `now`, the GUID that the store gave it (null when the change failed).
  void _settleProperties(const tSSGUID& object, const tSSGUID& now, std::size_t bytes);
  /// A far client deleted `object`, one that this socket's clients added.
  void _forgetAdded(const tSSGUID& object);
  /// `object`, one of `_changedObjects`, holds `bytes` now (none once deleted), under `now` when the store
  /// gave it another GUID.
  void _settleChanged(const tSSGUID& object, const tSSGUID& now, std::size_t bytes);

  /// The store's URL as the connect data named it.
  std::u16string _store;
  /// Whether the store outlives this socket (this machine's configuration and offline stores, its
  /// process-wide in-memory store), so that what the clients added stays there after them.
  bool _outlivesSocket = false;
  /// The objects that this socket's clients added and did not delete again; at most objectsPerSocket(), and
  /// a share of objectsForAllPeers(). Those that the store still holds when the socket goes keep counting
  /// toward the bound for all peers while they stay.
  nQWZYRPCServer100::tObjectsHeldForPeer _added;
  /// Each with the bytes of the request that last gave it its properties; `_addedBytes` is their sum.
  std::unordered_map<tSSGUID, std::size_t, tSSGUIDHash> _addedObjects;
  std::size_t _addedBytes = 0;
  /// The objects of the store's own (neither added by this socket's clients nor left by earlier far
  /// clients) to which this socket's clients gave properties, each with the bytes of the request that
  /// last did, and their sum: a share of objectBytesForAllPeers(), though not of the count of objects.
  /// Those that the store still holds when the socket goes keep counting as the added ones do.
  nQWZYRPCServer100::tObjectsHeldForPeer _changed;
  std::unordered_map<tSSGUID, std::size_t, tSSGUIDHash> _changedObjects;
  std::size_t _changedBytes = 0;
  /// One client identity may come over several connections, which the server serves side by side: their
  /// requests take turns.
  std::mutex _serving;
};

/// Appends a copy of every pair it is given, in arrival order.
class tObjectIDNamePairListAppender final : public tObjectIDNamePairAdder {
 public:
  void add(const tObjectIDNamePair& pair, tStatus2& status) override;
  std::vector<tObjectIDNamePair> pairs;
};

class tStorageAccessorNetworkSocketListener110 final
    : public tClientSocketListener<tStorageAccessorNetworkSocket> {};

/// Holds the two listeners through which other hosts reach this machine's stores, from the library's
/// initialisation to its clean-up.
class tStorageSocketListeners {
 public:
  /// Creates the holder and registers both listeners; on an error nothing stays registered.
  static std::int32_t create();
  /// Unregisters both listeners, which closes their connections, and destroys the holder. Does nothing
  /// without one.
  static void unregister();
  /// The holder of this process, or null.
  static tStorageSocketListeners* get();

  tStorageLockSocketListener130 lockListener;
  tStorageAccessorNetworkSocketListener110 accessorListener;
};

/// Plugs the proxy into the accessor factory for stores of other hosts, and withdraws it.
void plugInNetworkStorageBackEnd();
void withdrawNetworkStorageBackEnd();

}  // namespace nQWMS100
