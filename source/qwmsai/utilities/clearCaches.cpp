// The exported clearCaches: drops what the library has learned about the configuration, without
// unloading it.

#include <cstdint>

#include "qwkvra/status/general.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwsdxu/tStatus2.h"

extern "C" std::int32_t clearCaches() {
  nQWSDX100::tStatus2 status;
  try {
    // The broker merges its construction status first and then lets go of the sessions it keeps alive.
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  } catch (const std::bad_alloc&) {
    status.code = kErrorOutOfMemory;
  }
  // Always: the process-wide in-memory store is no longer handed out. Sessions that still use it keep it
  // alive; it goes with the last of them.
  nQWMS100::tStorageAccessorInMemorySingleton::clear();
  return status.code;
}
