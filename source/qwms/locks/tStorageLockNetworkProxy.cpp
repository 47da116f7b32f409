#include "qwms/locks/tStorageLockNetworkProxy.h"

#include "qwkvra/status/broker.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/locks/storageLockFactory.h"
#include "qwms/locks/tLockHolders.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

enum tLockOperation : std::uint32_t {
  kAcquireRead = 0,
  kReleaseRead = 1,
  kAcquireWriteIntent = 2,
  kReleaseWriteIntent = 3,
  kAcquireWrite = 4,
  kReleaseWrite = 5,
};

bool isTransportFailure(std::int32_t code) {
  return code == kErrorRemoteCallNoConnection || code == kErrorRemoteCallConnectionLost ||
         code == kErrorRemoteCallBadFrame;
}

/// A failure after which the connections of a proxy serve no more calls: the far host ends them, or (a
/// release that timed out) this side does.
bool isConnectionLost(std::int32_t code) {
  return isTransportFailure(code) || code == kErrorRemoteCallTimedOut;
}

class tRemoteLockMaker final : public iRemoteStorageLockMaker {
 public:
  iStorageLock* createRemoteLock(const tURL& url, tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    auto lock = std::make_unique<tStorageLockNetworkProxy>(url, status);
    return status.isFatal() ? nullptr : lock.release();
  }
};

tRemoteLockMaker gRemoteLocks;

/// The record key of a far store: its host, then its URL. The prefix keeps it apart from the names of
/// this machine's stores.
std::string farStoreKey(const tURL& url) {
  tStatus2 status;
  std::string host, text;
  url.getIPv4NetworkAddressPortion(host, status);
  nQWMERC100::convertWideStringToUTF8(url.getAsString(status), text, status);
  return "far store\n" + host + "\n" + text;
}

}  // namespace

// ---- proxy

tStorageLockNetworkProxy::tStorageLockNetworkProxy(const tURL& url, tStatus2& status)
    : _url(url), _holders(tLockHolders::forStore(farStoreKey(url))) {
  tStatus2 naming;
  _holders->nameStore(url.getAsString(naming), url.getIPv4NetworkAddressPortion(naming));
  _connect(status);
}

tStorageLockNetworkProxy::~tStorageLockNetworkProxy() { _holders->forget(this); }

void tStorageLockNetworkProxy::_connect(tStatus2& status) {
  for (auto& client : _clients) client.reset();
  const tStorageConnection connection = makeStorageConnection(_url, status);
  if (status.isFatal()) return;
  // One identity for all four: the listener gives them one socket. An acquire waits on the far side for
  // as long as another client holds the lock, which has no limit, so only opening and releasing have one.
  for (std::size_t each = 0; each < _clients.size(); ++each) {
    auto made = std::make_unique<nQWZYSL100::tStatus2NetworkProxy>(
        connection.host, kStorageLockListenerName, connection.connectData.data(),
        static_cast<std::uint32_t>(connection.connectData.size()), status);
    if (each != kReleaseClient) made->setTimeLimit(0, status);
    if (status.isFatal()) return;
    _clients[each] = std::move(made);
  }
}

bool tStorageLockNetworkProxy::_holdsNothing() const {
  return _readHolds == 0 && _writeIntentHolds == 0 && _writeHolds == 0;
}

void tStorageLockNetworkProxy::_acquire(std::uint32_t operation, std::uint32_t releaseOperation,
                                        tClient client, std::atomic<std::uint32_t>& holds,
                                        tLockHolders::tKind kind, tStatus2& status) {
  _holders->acquire(
      kind, this, status, [&](tStatus2& waiting) { _send(operation, client, holds, waiting); },
      [&](tStatus2& releasing) { _release(releaseOperation, holds, releasing); });
}

void tStorageLockNetworkProxy::_send(std::uint32_t operation, tClient client,
                                     std::atomic<std::uint32_t>& holds, tStatus2& status) {
  if (status.isFatal() || _reportLoss(nullptr, status)) return;
  if (_stale.exchange(false)) {
    std::unique_lock reconnecting(_connection);
    tStatus2 connecting;
    _connect(connecting);
  }
  for (int attempt = 0;; ++attempt) {
    tStatus2 trying(status);
    {
      std::shared_lock using_(_connection);
      if (_clients[client])
        _clients[client]->call(nullptr, 0, nullptr, 0, nullptr, operation, 0, trying);
      else
        raise(trying, kErrorRemoteCallNoConnection);
    }
    if (trying.isNotFatal()) {
      ++holds;
      return;
    }
    const bool holding = !_holdsNothing();
    if (holding && isConnectionLost(trying.code)) _lose(trying);
    if (attempt > 0 || !isTransportFailure(trying.code) || holding) return merge(status, trying);
    std::unique_lock reconnecting(_connection);
    tStatus2 connecting;
    _connect(connecting);
  }
}

void tStorageLockNetworkProxy::_release(std::uint32_t operation, std::atomic<std::uint32_t>& holds,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  std::atomic<std::uint32_t>& lost = _lostOf(holds);
  if (_reportLoss(&lost, status)) return;
  tStatus2 trying(status);
  {
    std::shared_lock using_(_connection);
    if (_clients[kReleaseClient])
      _clients[kReleaseClient]->call(nullptr, 0, nullptr, 0, nullptr, operation, 0, trying);
    else if (holds == 0)
      // Closed after a loss, and nothing of this kind held since: the far host would refuse it too.
      raise(trying, kErrorInvalidArgument);
    else
      raise(trying, kErrorRemoteCallNoConnection);
  }
  if (isConnectionLost(trying.code) && !_holdsNothing()) {
    // This hold, if there was one, ended with the others; its release is the first to tell.
    _lose(trying);
    if (!_reportLoss(&lost, status)) merge(status, trying);
    return;
  }
  merge(status, trying);
  if (status.isNotFatal() && holds > 0) --holds;
}

std::atomic<std::uint32_t>& tStorageLockNetworkProxy::_lostOf(std::atomic<std::uint32_t>& holds) {
  if (&holds == &_readHolds) return _lostReads;
  return &holds == &_writeIntentHolds ? _lostWriteIntents : _lostWrites;
}

void tStorageLockNetworkProxy::_lose(const tStatus2& failure) {
  {
    std::lock_guard losing(_losing);
    _loss = failure;
    _lostReads += _readHolds.exchange(0);
    _lostWriteIntents += _writeIntentHolds.exchange(0);
    _lostWrites += _writeHolds.exchange(0);
  }
  _holders->forget(this);
  // Closing every connection of this identity makes the far host give back whatever it still kept for
  // it. A call that another thread has under way keeps them open; the next acquire replaces them.
  std::unique_lock closing(_connection, std::try_to_lock);
  if (!closing.owns_lock()) return void(_stale = true);
  for (auto& client : _clients) client.reset();
}

bool tStorageLockNetworkProxy::_reportLoss(std::atomic<std::uint32_t>* lost, tStatus2& status) {
  std::lock_guard losing(_losing);
  if (lost ? *lost == 0 : _lostReads == 0 && _lostWriteIntents == 0 && _lostWrites == 0) return false;
  if (lost) --*lost;
  merge(status, _loss);
  return true;
}

void tStorageLockNetworkProxy::_releaseHeld(std::uint32_t operation, std::atomic<std::uint32_t>& holds,
                                            tLockHolders::tKind kind, tStatus2& status) {
  if (status.isFatal()) return;
  _release(operation, holds, status);
  if (status.isNotFatal()) _holders->released(kind, this);
}

void tStorageLockNetworkProxy::acquireRead(tStatus2& status) {
  _acquire(kAcquireRead, kReleaseRead, kReadClient, _readHolds, tLockHolders::tKind::kRead, status);
}
void tStorageLockNetworkProxy::releaseRead(tStatus2& status) {
  _releaseHeld(kReleaseRead, _readHolds, tLockHolders::tKind::kRead, status);
}
void tStorageLockNetworkProxy::acquireWriteIntent(tStatus2& status) {
  _acquire(kAcquireWriteIntent, kReleaseWriteIntent, kWriteIntentClient, _writeIntentHolds,
           tLockHolders::tKind::kWriteIntent, status);
}
void tStorageLockNetworkProxy::releaseWriteIntent(tStatus2& status) {
  _releaseHeld(kReleaseWriteIntent, _writeIntentHolds, tLockHolders::tKind::kWriteIntent, status);
}
void tStorageLockNetworkProxy::acquireWrite(tStatus2& status) {
  _acquire(kAcquireWrite, kReleaseWrite, kWriteClient, _writeHolds, tLockHolders::tKind::kExclusive, status);
}
void tStorageLockNetworkProxy::releaseWrite(tStatus2& status) {
  _releaseHeld(kReleaseWrite, _writeHolds, tLockHolders::tKind::kExclusive, status);
}

// ---- socket

tStorageLockSocket::tStorageLockSocket(const tURL& url, tStatus2& status) : _ownLock(status), _url(url) {
  if (status.isFatal()) return;
  const tURL::tBackingStoreType type = url.getBackingStoreType(status);
  if (status.isFatal()) return;
  if (type == tURL::kConfigurationStore) {
    _ownedLock.reset(createStorageLockForURL(url, status));
    _lock = _ownedLock.get();
  } else if (type == tURL::kInMemory) {
    // Every client of an in-memory store locks what the store's own sessions lock.
    _store = createInMemoryStorageAccessorForURL(url, status);
    if (_store) _lock = _store->createLock(status);
    if (!_lock && status.isNotFatal()) raise(status, kErrorUnsupported);
  } else {
    _lock = nStorageLockFactory::tInProcessFactory::createLock(_ownLock, url, status);
  }
}

tStorageLockSocket::~tStorageLockSocket() {
  _releaseAll();
  if (_store) {
    tStatus2 dropped;
    if (_lock) _store->releaseLock(_lock, dropped);
    destroyStorageAccessor(_store);
  }
}

void tStorageLockSocket::_releaseAll() {
  if (!_lock) return;
  const tLockHolders::tActingForPeer forPeer;
  for (; _writeHolds > 0; --_writeHolds) {
    tStatus2 dropped;
    _lock->releaseWrite(dropped);
  }
  for (; _writeIntentHolds > 0; --_writeIntentHolds) {
    tStatus2 dropped;
    _lock->releaseWriteIntent(dropped);
  }
  for (; _readHolds > 0; --_readHolds) {
    tStatus2 dropped;
    _lock->releaseRead(dropped);
  }
}

void tStorageLockSocket::abandon() {
  _waitsEnded = true;
  std::lock_guard holding(_holding);
  _abandoned = true;
  _releaseAll();
}

void tStorageLockSocket::handleRequest(const void*, std::uint32_t, void*, std::uint32_t,
                                       std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t,
                                       tStatus2& status) {
  replyLength = 0;
  if (status.isFatal()) return;
  if (!_lock) return raise(status, kErrorMissingObject);
  iStorageLock& lock = *_lock;
  // The peer's threads, not this one, hold what it asks for.
  const tLockHolders::tActingForPeer forPeer;
  struct tKind {
    std::atomic<std::uint32_t>& holds;
    void (iStorageLock::*acquire)(tStatus2&);
    void (iStorageLock::*release)(tStatus2&);
  };
  const tKind read{_readHolds, &iStorageLock::acquireRead, &iStorageLock::releaseRead};
  const tKind intent{_writeIntentHolds, &iStorageLock::acquireWriteIntent, &iStorageLock::releaseWriteIntent};
  const tKind write{_writeHolds, &iStorageLock::acquireWrite, &iStorageLock::releaseWrite};
  auto release = [&](const tKind& which) {
    std::lock_guard holding(_holding);
    if (_abandoned) return raise(status, kErrorRemoteCallConnectionLost);
    if (which.holds == 0) return raise(status, kErrorInvalidArgument);
    (lock.*which.release)(status);
    if (status.isNotFatal()) --which.holds;
  };
  auto acquire = [&](const tKind& which) {
    {
      std::lock_guard holding(_holding);
      if (_abandoned) return raise(status, kErrorRemoteCallConnectionLost);
    }
    // The wait runs outside the guard, so that a release or the abandonment can end it: the client's
    // connection that ends while it waits ends it, whoever holds the lock.
    {
      const tLockHolders::tWaitingForPeer waiting(_waitsEnded);
      (lock.*which.acquire)(status);
    }
    if (status.isFatal()) return;
    std::lock_guard holding(_holding);
    if (!_abandoned) return void(++which.holds);
    // Abandoned while it waited: nobody will give this hold back.
    tStatus2 dropped;
    (lock.*which.release)(dropped);
    raise(status, kErrorRemoteCallConnectionLost);
  };
  switch (kind) {
    case kAcquireRead:
      return acquire(read);
    case kReleaseRead:
      return release(read);
    case kAcquireWriteIntent:
      return acquire(intent);
    case kReleaseWriteIntent:
      return release(intent);
    case kAcquireWrite:
      return acquire(write);
    case kReleaseWrite:
      return release(write);
    default:
      return raise(status, kErrorInvalidArgument);
  }
}

[[gnu::section(".text.startup")]] void plugInNetworkStorageLocks() {
  setRemoteStorageLockMaker(&gRemoteLocks);
}
void withdrawNetworkStorageLocks() { setRemoteStorageLockMaker(nullptr); }

}  // namespace nQWMS100
