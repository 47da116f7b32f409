#include "package/hostEntry.h"

#include "qwms/accessors/tStorageAccessorNetworkProxy.h"

std::int32_t qwkvrfInitialize() { return nQWMS100::tStorageSocketListeners::create(); }

void qwkvrfCleanup() { nQWMS100::tStorageSocketListeners::unregister(); }
