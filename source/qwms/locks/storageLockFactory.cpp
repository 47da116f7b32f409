#include "qwms/locks/storageLockFactory.h"

#include <atomic>
#include <memory>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/locks/tStorageLockLocalFileBacked.h"

namespace nQWMS100 {

namespace {

std::atomic<iRemoteStorageLockMaker*> gRemoteLocks{nullptr};

}  // namespace

[[gnu::section(".text.startup")]] void setRemoteStorageLockMaker(iRemoteStorageLockMaker* maker) {
  gRemoteLocks.store(maker);
}

iStorageLock* createStorageLockForURL(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const tURL::tBackingStoreLocality locality = url.getBackingStoreLocality(status);
  if (status.isFatal()) return nullptr;
  if (locality == tURL::kRemote) {
    iRemoteStorageLockMaker* maker = gRemoteLocks.load();
    if (!maker) return nQWKVRF100::raise(status, kErrorUnsupported), nullptr;
    std::unique_ptr<iStorageLock> lock(maker->createRemoteLock(url, status));
    return status.isFatal() ? nullptr : lock.release();
  }
  std::string name;
  url.getGUIDAsStringForURL(name, status);
  if (status.isFatal()) return nullptr;
  auto lock = std::make_unique<tStorageLockLocalFileBacked>(name, status);
  // The empty text names this machine's configuration store, as its host does.
  tStatus2 naming;
  const std::u16string& text = url.getAsString(naming);
  lock->nameStore(text.empty() ? url.getIPv4NetworkAddressPortion(naming) : text);
  return status.isFatal() ? nullptr : lock.release();
}

}  // namespace nQWMS100
