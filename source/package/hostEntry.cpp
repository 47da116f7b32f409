#include "package/hostEntry.h"

#include "qwkpwu/remoteRuntime.h"
#include "qwms/accessors/tStorageAccessorNetworkProxy.h"
#include "qwms/zys/nZYSLibrary.h"

std::int32_t qwkvrfInitialize() {
  const std::int32_t code = nQWMS100::tStorageSocketListeners::create();
  if (code < 0) return code;
  if (const std::int32_t stores = nQWMS100::nZYSLibrary::offerStoresToFarHosts(); stores < 0) {
    nQWMS100::tStorageSocketListeners::unregister();
    return stores;
  }
  const std::int32_t runtimes = nQWHXT110::offerRuntimes();
  if (runtimes < 0) {
    nQWMS100::nZYSLibrary::withdrawStoresFromFarHosts();
    nQWMS100::tStorageSocketListeners::unregister();
  }
  return runtimes < 0 ? runtimes : code;
}

void qwkvrfCleanup() {
  nQWHXT110::withdrawRuntimes();
  nQWMS100::nZYSLibrary::withdrawStoresFromFarHosts();
  nQWMS100::tStorageSocketListeners::unregister();
}
