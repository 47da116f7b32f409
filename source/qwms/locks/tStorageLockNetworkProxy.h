#pragma once

/// The storage lock of a store on another host, and the server's side of it. The proxy forwards each lock
/// operation to the lock listener of the host ("nQWMS::tStorageLockSocketListener130") over four
/// connections (read, write intent, write, release), so that an acquire that waits there never holds up a
/// release. The listener gives every client one socket, which takes the locks of the store on its own
/// machine and counts what its client holds: when the client's last connection goes, what it still held
/// is released.

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/accessors/tStorageLockLocal.h"
#include "qwms/locks/storageConnections.h"
#include "qwms/locks/tLockHolders.h"
#include "qwzyslu/tStatus2NetworkProxy.h"
#include "qwzyslu/tStatus2NetworkSocket.h"

namespace nQWMS100 {

inline constexpr const char* kStorageLockListenerName = "nQWMS::tStorageLockSocketListener130";

/// Thread-safe: operations run side by side; a reconnect waits for them and holds new ones back.
class tStorageLockNetworkProxy final : public virtual iStorageLock {
 public:
  /// Connects at once; a failed connection is made again by the next acquire.
  tStorageLockNetworkProxy(const tURL& url, tStatus2& status);
  ~tStorageLockNetworkProxy() override;
  tStorageLockNetworkProxy(const tStorageLockNetworkProxy&) = delete;
  tStorageLockNetworkProxy& operator=(const tStorageLockNetworkProxy&) = delete;

  /// An acquire that fails for want of a connection (-88900, -88902, -88905) connects again and tries
  /// once more, but only while this proxy holds nothing: a new connection would have lost those holds.
  /// A call that finds the connection lost (those codes, or a release that timed out, -88906) while
  /// something is held ends every hold made through it: the connections are closed, so that the far host
  /// gives back what it still kept, and each hold's release, and any acquire until all are released,
  /// reports the loss. Then the next acquire connects again.
  /// What the calling thread could only wait for in vain, because it holds it itself through a lock of the
  /// same far store in this process, is refused (-229744) before anything is sent; other threads wait on
  /// the far host as before.
  void acquireRead(tStatus2& status) override;
  void releaseRead(tStatus2& status) override;
  void acquireWriteIntent(tStatus2& status) override;
  void releaseWriteIntent(tStatus2& status) override;
  void acquireWrite(tStatus2& status) override;
  void releaseWrite(tStatus2& status) override;

 private:
  enum tClient { kReadClient, kWriteIntentClient, kWriteClient, kReleaseClient, kClientCount };

  void _connect(tStatus2& status);
  /// Refuses what the calling thread holds itself, else sends the acquire and records the hold.
  void _acquire(std::uint32_t operation, std::uint32_t releaseOperation, tClient client,
                std::atomic<std::uint32_t>& holds, tLockHolders::tKind kind, tStatus2& status);
  void _send(std::uint32_t operation, tClient client, std::atomic<std::uint32_t>& holds, tStatus2& status);
  void _release(std::uint32_t operation, std::atomic<std::uint32_t>& holds, tStatus2& status);
  /// A release that ends the hold in the record once the far host has taken it.
  void _releaseHeld(std::uint32_t operation, std::atomic<std::uint32_t>& holds, tLockHolders::tKind kind,
                    tStatus2& status);
  bool _holdsNothing() const;
  /// What a call that found the connection lost does: every hold ends, and `failure` is what each
  /// later release of one reports.
  void _lose(const tStatus2& failure);
  /// True, with the loss in the status, while a hold lost with the connection is not yet released; the
  /// release of such a hold of `lost` ends it.
  bool _reportLoss(std::atomic<std::uint32_t>* lost, tStatus2& status);
  std::atomic<std::uint32_t>& _lostOf(std::atomic<std::uint32_t>& holds);

  std::array<std::unique_ptr<nQWZYSL100::tStatus2NetworkProxy>, kClientCount> _clients;
  std::shared_mutex _connection;
  tURL _url;
  std::atomic<std::uint32_t> _readHolds{0}, _writeIntentHolds{0}, _writeHolds{0};
  /// Holds that ended with a lost connection and that their holders have not yet released, and the
  /// failure that told of the loss.
  std::atomic<std::uint32_t> _lostReads{0}, _lostWriteIntents{0}, _lostWrites{0};
  std::mutex _losing;
  tStatus2 _loss;
  /// The connections of a loss that could not be closed at once: the next acquire replaces them.
  std::atomic<bool> _stale{false};
  /// Shared by every proxy of this process for the same store of the same far host.
  std::shared_ptr<tLockHolders> _holders;
};

/// One client's locks on this machine. When a call of the client waits and its client has gone (or the
/// listener goes), the socket is abandoned: it releases what the client held, so that a wait for the
/// client's own hold ends, and every later operation, and an acquire that was waiting once it is granted,
/// gives back what it got and fails with -88902.
class tStorageLockSocket final : public nQWZYSL100::tStatus2NetworkSocket,
                                 public nQWZYRPCServer100::iAbandonableNetworkSocket {
 public:
  /// The lock files of this machine for its configuration store, the store's own lock for an in-memory
  /// store, an in-process lock of the socket's own for the others.
  tStorageLockSocket(const tURL& url, tStatus2& status);
  /// Releases what the client still holds: write, then write intent, then read, as often as held.
  ~tStorageLockSocket() override;
  tStorageLockSocket(const tStorageLockSocket&) = delete;
  tStorageLockSocket& operator=(const tStorageLockSocket&) = delete;

  void abandon() override;

 protected:
  /// Only the operation code counts: 0 to 5 acquire and release read, write intent and write; a release
  /// without a hold and any other code are -50150 and leave the lock as it was.
  void handleRequest(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                     std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags,
                     tStatus2& status) override;

 private:
  tStorageLockLocal _ownLock;
  tURL _url;
  iStorageLock* _lock = nullptr;
  std::unique_ptr<iStorageLock> _ownedLock;
  iStorageAccessor* _store = nullptr;
  /// Guards the counters against the abandonment; no wait runs under it.
  std::mutex _holding;
  bool _abandoned = false;
  /// Set with `_abandoned`, and read by the waits of the calls that run, which it ends.
  std::atomic<bool> _waitsEnded{false};
  std::atomic<std::uint32_t> _readHolds{0}, _writeIntentHolds{0}, _writeHolds{0};

  void _releaseAll();
};

class tStorageLockSocketListener130 final : public tClientSocketListener<tStorageLockSocket> {};

/// Plugs the proxy into the lock factory for remote URLs, and withdraws it.
void plugInNetworkStorageLocks();
void withdrawNetworkStorageLocks();

}  // namespace nQWMS100
