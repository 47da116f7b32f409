#include "qwms/accessors/tStorageLockLocal.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/platform.h"
#include "qwmarlet/raise.h"
#include "qwosku/sync.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using namespace nQWOSK100;

namespace {

void check(std::int32_t code, tStatus2& status) {
  if (code != 0) raise(status, code);
}

}  // namespace

tStorageLockLocal::tStorageLockLocal(tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t code = 0;
  tSyncOpenRequest intent;
  intent.kind = kSyncSemaphore;
  intent.initialCount = 1;
  intent.maximumCount = 1;
  _intent = syncOpen(intent, &code);
  tSyncOpenRequest readerWriter;
  readerWriter.kind = kSyncReaderWriter;
  _readerWriter = syncOpen(readerWriter, &code);
  check(code, status);
}

tStorageLockLocal::~tStorageLockLocal() {
  if (_intent) syncClose(_intent);
  if (_readerWriter) syncClose(_readerWriter);
}

namespace {

void waitOn(iSyncObject* object, std::uint32_t mode, tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) return raise(status, kErrorMissingObject);
  static_assert(tLockHolders::kWaitForever == kWaitForever);
  tLockHolders::waitFor(status, [&](std::uint32_t milliseconds) {
    std::int32_t code = 0;
    object->waitMode(mode, milliseconds, &code);
    if (code == kErrorWaitTimedOut && milliseconds != tLockHolders::kWaitForever) return false;
    check(code, status);
    return true;
  });
}

void releaseOn(iSyncObject* object, tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) return raise(status, kErrorMissingObject);
  std::int32_t code = 0;
  object->release(&code);
  check(code, status);
}

}  // namespace

using tKind = tLockHolders::tKind;

void tStorageLockLocal::acquireRead(tStatus2& status) {
  _holders.acquire(
      tKind::kRead, this, status, [&](tStatus2& s) { waitOn(_readerWriter, kSyncShared, s); },
      [&](tStatus2& s) { releaseOn(_readerWriter, s); });
}

void tStorageLockLocal::releaseRead(tStatus2& status) {
  if (status.isNotFatal()) _holders.released(tKind::kRead, this);
  releaseOn(_readerWriter, status);
}

void tStorageLockLocal::acquireWriteIntent(tStatus2& status) {
  _holders.acquire(
      tKind::kWriteIntent, this, status, [&](tStatus2& s) { waitOn(_intent, 0, s); },
      [&](tStatus2& s) { releaseOn(_intent, s); });
}

void tStorageLockLocal::releaseWriteIntent(tStatus2& status) {
  if (status.isNotFatal()) _holders.released(tKind::kWriteIntent, this);
  releaseOn(_intent, status);
}

void tStorageLockLocal::acquireWrite(tStatus2& status) {
  _holders.acquire(
      tKind::kExclusive, this, status, [&](tStatus2& s) { waitOn(_readerWriter, kSyncExclusive, s); },
      [&](tStatus2& s) { releaseOn(_readerWriter, s); });
}

void tStorageLockLocal::releaseWrite(tStatus2& status) {
  if (status.isNotFatal()) _holders.released(tKind::kExclusive, this);
  releaseOn(_readerWriter, status);
}

void tStorageLockLocal::nameStore(const tURL& url) {
  tStatus2 naming;
  _holders.nameStore(url.getAsString(naming));
}

iStorageLock* nStorageLockFactory::tInProcessFactory::createLock(tStorageLockLocal& lock, const tURL& url,
                                                                 tStatus2& status) {
  if (status.isFatal()) return nullptr;
  lock.nameStore(url);
  if (url.getBackingStoreLocality(status) == tURL::kRemote) raise(status, kErrorUnsupported);
  return &lock;
}

}  // namespace nQWMS100
