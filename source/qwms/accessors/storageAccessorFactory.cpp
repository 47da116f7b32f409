/*
 * Picks the maker for a storage URL and hands back a raw accessor pointer that its caller must
 * return through destroyStorageAccessor. Files, strings and local in-memory stores are constructed
 * here, while configuration stores and stores of other hosts go through the pointers in gBackEnds.
 * The creating functions do nothing on a status that is already fatal, so one status can run
 * through a chain of calls. Back ends have to be set before the first URL that needs them and
 * withdrawn after their last accessor is destroyed, because destruction asks the same slots.
 */
#include "qwms/accessors/storageAccessorFactory.h"

#include <array>
#include <atomic>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/files/tStorageAccessorFile.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

// Must equal the number of tStorageBackEndKind enumerators, whose values index the array directly:
// ConfigurationStore is slot 0 and NetworkProxy slot 1.
constexpr std::size_t kBackEndKinds = 2;
// Slots start out null, meaning not plugged in. The atomics cover the pointer itself and not the
// lifetime of the back end behind it.
std::array<std::atomic<iStorageBackEnd*>, kBackEndKinds> gBackEnds{};

iStorageAccessor* createThrough(tStorageBackEndKind kind, const tURL& url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  iStorageBackEnd* backEnd = gBackEnds[static_cast<std::size_t>(kind)].load();
  if (!backEnd) {
    raise(status, kErrorUnsupported);
    return nullptr;
  }
  iStorageAccessor* accessor = backEnd->createAccessor(url, status);
  // A back end may hand over an accessor and still report a fatal status. Callers take a fatal
  // status to mean that there is nothing to destroy, so the accessor goes back here.
  if (status.isFatal() && accessor) {
    destroyStorageAccessor(accessor);
    return nullptr;
  }
  return accessor;
}

/// A new accessor of type T; none when its construction failed.
template <class T>
iStorageAccessor* construct(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The unique_ptr deletes the half-built object on the failure return below; ownership passes to
  // the caller only with release().
  auto accessor = std::make_unique<T>(url, status);
  if (status.isFatal()) return nullptr;
  return accessor.release();
}

}  // namespace

iStorageAccessor* iStorageBackEnd::createInProcessAccessor(nZYS::IzysStorage&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
  return nullptr;
}

[[gnu::section(".text.startup")]] void setStorageBackEnd(tStorageBackEndKind kind, iStorageBackEnd* backEnd) {
  gBackEnds[static_cast<std::size_t>(kind)].store(backEnd);
}

iStorageAccessor* createStorageAccessorForURL(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const tURL::tBackingStoreType type = url.getBackingStoreType(status);
  if (status.isFatal()) return nullptr;
  switch (type) {
    case tURL::kFile:
      // A file of another host is read and written there.
      if (url.getBackingStoreLocality(status) == tURL::kRemote)
        return createNetworkProxyStorageAccessor(url, status);
      return createFileStorageAccessorForURL(url, status);
    case tURL::kStringStorage:
      return createFileStorageAccessorForURL(url, status);
    case tURL::kConfigurationStore:
    case tURL::kOfflineStore:
      return createZYSStorageAccessorForURL(url, status);
    case tURL::kInMemory:
      return createInMemoryStorageAccessorForURL(url, status);
    case tURL::kRepositoryFile:
      // Leaves the switch for the null return below without raising, so callers must test the
      // pointer as well as the status.
      break;
  }
  return nullptr;
}

iStorageAccessor* createFileStorageAccessorForURL(const tURL& url, tStatus2& status) {
  return construct<tStorageAccessorFile>(url, status);
}

iStorageAccessor* createZYSStorageAccessorForURL(const tURL& url, tStatus2& status) {
  return createThrough(tStorageBackEndKind::ConfigurationStore, url, status);
}

iStorageAccessor* createInMemoryStorageAccessorForURL(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (url.getBackingStoreLocality(status) == tURL::kRemote)
    return createNetworkProxyStorageAccessor(url, status);
  // The locality query itself may have failed, which must not end in a store being handed out.
  if (status.isFatal()) return nullptr;
  // The zero GUID on this machine names the process-wide store.
  static const std::u16string kProcessWideStore = u":INMEMORYSTORAGE=" + formatGUID(tSSGUID{});
  // Tested before the construction below, which would otherwise give each caller a separate store
  // for the shared URL.
  if (url.getAsString(status).find(kProcessWideStore) != std::u16string::npos)
    return tStorageAccessorInMemorySingleton::getInstance(status);
  return construct<tStorageAccessorInMemory>(url, status);
}

iStorageAccessor* createNetworkProxyStorageAccessor(const tURL& url, tStatus2& status) {
  return createThrough(tStorageBackEndKind::NetworkProxy, url, status);
}

iStorageAccessor* createZYSInProcessStorageAccessor(nZYS::IzysStorage* store, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!store) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  iStorageBackEnd* backEnd =
      gBackEnds[static_cast<std::size_t>(tStorageBackEndKind::ConfigurationStore)].load();
  if (!backEnd) {
    raise(status, kErrorUnsupported);
    return nullptr;
  }
  iStorageAccessor* accessor = backEnd->createInProcessAccessor(*store, status);
  if (status.isFatal() && accessor) {
    destroyStorageAccessor(accessor);
    return nullptr;
  }
  return accessor;
}

void destroyStorageAccessor(iStorageAccessor* accessor) {
  if (!accessor || isNullStorageAccessor(accessor)) return;
  // Each back end recognises its own accessors, so the first one to answer true has already
  // destroyed it.
  for (auto& slot : gBackEnds)
    if (iStorageBackEnd* backEnd = slot.load(); backEnd && backEnd->destroyAccessor(accessor)) return;
  // Has to come before the cast: the process-wide store is a tStorageAccessorInMemory too, and
  // deleting it directly would bypass its reference count.
  if (tStorageAccessorInMemorySingleton::release(accessor)) return;
  if (dynamic_cast<tStorageAccessorInMemory*>(accessor)) delete accessor;
}

}  // namespace nQWMS100
