// The caches are emptied in a fixed order; the first error is the answer, and after an error the caches
// that need a working session broker are left as they are.

#include "qwmsai/utilities/clearCaches.h"

#include <atomic>
#include <cstdint>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tKVRAStringTablePackAccessor.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/devices/tFilterPreferences.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/utilities/processRegistries.h"
#include "qwsdxu/tStatus2.h"
#include "qwwpgu/stringTable.h"

namespace {

using nQWKVRF100::nQWMARLET_1_0::tKVRAStringTablePackAccessor;

/// The string table's own clearCaches, bound on first use and kept.
std::atomic<nQWWPGU100::tClearCaches> stringTableClearCaches = nullptr;

void clearStringTableCaches(nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQWWPGU100::tClearCaches clear = stringTableClearCaches.load();
  if (!clear) {
    clear = reinterpret_cast<nQWWPGU100::tClearCaches>(
        tKVRAStringTablePackAccessor::getFunction("clearCaches", status));
    if (status.isFatal() || !clear) return;
    stringTableClearCaches.store(clear);
  }
  std::int32_t code = 0;
  clear(&code);
  if (code) status.setCodeByRule(code, nQWKVRF100::kComponentName, __FILE__, __LINE__, nullptr);
}

}  // namespace

extern "C" std::int32_t clearCaches() {
  nQWSDX100::tStatus2 status;
  try {
    if (auto* handles = nQWMSAI100::tCalHandleSyncManager::getInstance()) handles->deleteAllCalHandle(status);
    nQWSDX100::tStatus2 asking;
    if (auto* sessions = nQWMSAI100::tConfigSessionManager::getInstance(asking))
      sessions->deleteAllConfigSessions(status);
    nQWMSAI100::cleanupTVCConfigInstance(status);
    nQWMSAI100::tDynamicLibLoader::instance().unloadSwitchLibraries(status);
    nQWMSAI100::tFilterPreferences::clearInstance();
    // The broker merges its construction status first and then lets go of the sessions it keeps alive.
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef().clear();
    clearStringTableCaches(status);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
  // Always: the process-wide in-memory store is no longer handed out. Sessions that still use it keep it
  // alive; it goes with the last of them.
  nQWMS100::tStorageAccessorInMemorySingleton::clear();
  return status.code;
}
