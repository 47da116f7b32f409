/*
 * Keeps one in-memory record per store of which thread holds which lock, and refuses a request
 * that its own thread's holds would block forever. A lock object gets the record from forStore;
 * acquire then calls mayWait before the wait and taken after it, and released or forget drops the
 * entries. The record excludes nobody itself: its mutex guards the list and the names, while the
 * waiting happens outside it.
 */
#include "qwms/locks/tLockHolders.h"

#include <algorithm>
#include <map>
#include <new>

#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/raise.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

// Set while the thread serves a peer: mayWait then lets every request through, and holder() gives
// the empty id, which equals no running thread's id, so these holds block no later request.
thread_local bool gActingForPeer = false;
/// The mark that ends the calling thread's waits for locks, or null.
thread_local const std::atomic<bool>* gWaitEnder = nullptr;

/// The thread that a hold belongs to; nobody's for a thread that acts for a peer.
std::thread::id holder() { return gActingForPeer ? std::thread::id{} : std::this_thread::get_id(); }

std::u16string_view kindName(tLockHolders::tKind kind) {
  switch (kind) {
    case tLockHolders::tKind::kRead:
      return u"read";
    case tLockHolders::tKind::kWriteIntent:
      return u"write intent";
    case tLockHolders::tKind::kExclusive:
      return u"exclusive";
  }
  return u"";
}

}  // namespace

void tLockHolders::nameStore(std::u16string url, std::u16string host) {
  std::lock_guard hold(_lock);
  // Texts that name the same store differently: the first one given stays.
  if (!_url.empty() || url.empty()) return;
  _url = std::move(url);
  _host = std::move(host);
}

// The earlier value is kept and put back, so nested scopes on one thread end correctly.
tLockHolders::tActingForPeer::tActingForPeer() : _before(gActingForPeer) { gActingForPeer = true; }
tLockHolders::tActingForPeer::~tActingForPeer() { gActingForPeer = _before; }

tLockHolders::tWaitingForPeer::tWaitingForPeer(const std::atomic<bool>& ended) : _before(gWaitEnder) {
  gWaitEnder = &ended;
}
tLockHolders::tWaitingForPeer::~tWaitingForPeer() { gWaitEnder = _before; }

const std::atomic<bool>* tLockHolders::_waitEnder() { return gWaitEnder; }

void tLockHolders::_raiseWaitEnded(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorRemoteCallConnectionLost);
}

std::shared_ptr<tLockHolders> tLockHolders::forStore(const std::string& name) {
  // Never destroyed: a lock that another library's static holds may end after this library's statics.
  static auto* const lock = new std::mutex;
  static auto* const stores = new std::map<std::string, std::weak_ptr<tLockHolders>>;
  std::lock_guard hold(*lock);
  // Entries whose last lock object is gone are dropped at each call, so the map does not grow with
  // every store ever opened.
  std::erase_if(*stores, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<tLockHolders>& kept = (*stores)[name];
  std::shared_ptr<tLockHolders> holders = kept.lock();
  // Lookup and creation happen under one mutex, so two threads asking for the same name get the
  // same record.
  if (!holders) kept = holders = std::make_shared<tLockHolders>();
  return holders;
}

bool tLockHolders::mayWait(tKind kind, tStatus2& status) const {
  if (gActingForPeer) return true;
  const std::thread::id self = std::this_thread::get_id();
  // Held until the return, since the report reads the found hold and the names.
  std::lock_guard hold(_lock);
  const auto blocks = [&](const tHold& held) {
    if (held.thread != self) return false;
    switch (kind) {
      case tKind::kRead:
        return held.kind == tKind::kExclusive;
      case tKind::kWriteIntent:
        return held.kind == tKind::kWriteIntent;
      case tKind::kExclusive:
        // A write intent does not stand in the way: a thread holding just that may ask for the
        // exclusive lock, while one holding a read is refused.
        return held.kind != tKind::kWriteIntent;
    }
    return false;
  };
  const auto held = std::find_if(_holds.begin(), _holds.end(), blocks);
  if (held == _holds.end()) return true;
  if (status.isFatal()) return false;
  if (_host.empty())
    raise(status, kErrorStoreLockHeldByThisThread,
          {{kUsageStorageURL, _url},
           {kUsageLockAskedFor, kindName(kind)},
           {kUsageLockHeld, kindName(held->kind)}});
  else
    raise(status, kErrorStoreLockHeldByThisThread,
          {{kUsageStorageURL, _url},
           {kUsageRemoteHost, _host},
           {kUsageLockAskedFor, kindName(kind)},
           {kUsageLockHeld, kindName(held->kind)}});
  return false;
}

void tLockHolders::taken(tKind kind, const void* by, tStatus2& status) {
  std::lock_guard hold(_lock);
  try {
    _holds.push_back({kind, holder(), by});
  } catch (const std::bad_alloc&) {
    if (status.isNotFatal()) raise(status, kErrorOutOfMemory);
  }
}

void tLockHolders::released(tKind kind, const void* by) {
  const std::thread::id self = holder();
  std::lock_guard hold(_lock);
  const auto ours = [&](const tHold& held) { return held.kind == kind && held.by == by; };
  auto found = std::find_if(_holds.begin(), _holds.end(),
                            [&](const tHold& held) { return ours(held) && held.thread == self; });
  // New holds go to the end of the list, so the first match is the oldest. With no match at all,
  // nothing is erased.
  if (found == _holds.end()) found = std::find_if(_holds.begin(), _holds.end(), ours);
  if (found != _holds.end()) _holds.erase(found);
}

void tLockHolders::forget(const void* by) {
  std::lock_guard hold(_lock);
  std::erase_if(_holds, [&](const tHold& held) { return held.by == by; });
}

}  // namespace nQWMS100
