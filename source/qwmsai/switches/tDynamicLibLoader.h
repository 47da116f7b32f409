#pragma once

/// The two switch services, loaded by name on first use and kept until clearCaches unloads them: the
/// immediate switch service (relays, switch channels and switch attributes) and the scanning switch
/// service (scan lists). Each is reached through a proxy that holds its bound entry points. Any thread may
/// ask for a proxy; creation is serialised per kind, and readers of an existing proxy take no lock.
/// unloadSwitchLibraries must not run while immediate switch calls are in progress, except on a thread
/// that holds the immediate service (tImmediateSwitchServiceHold): its proxy then stays alive, and the
/// service loaded, until the last hold ends.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "qwmsai/switches/scanningService.h"
#include "qwmsai/switches/switchService.h"
#include "qwosku/library.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;

/// The names of the two services, as their failures report them.
inline constexpr std::u16string_view kImmediateSwitchService = u"qwkzdu";
inline constexpr std::u16string_view kScanningSwitchService = u"qwkzeu";

/// The entry points of the immediate switch service, in its table order; an entry that could not be bound
/// is null.
class tImmediateSwitchProxy {
 public:
  /// Loads the service and binds its 37 entries: -200090 naming "qwkzdu" when it cannot be loaded,
  /// -200091 when an entry is missing.
  explicit tImmediateSwitchProxy(tStatus2& status);
  virtual ~tImmediateSwitchProxy() = default;

#define QW_PROXY_MEMBER(name, type) nQWKZDU100::type name = nullptr;
  QW_IMMEDIATE_SWITCH_ENTRIES(QW_PROXY_MEMBER)
#undef QW_PROXY_MEMBER
  nQWOSK100::tLibraryHandle library = nullptr;
};

class tScanningSwitchProxy {
 public:
  /// Loads the service and binds its entry: -200090 naming "qwkzeu" when it cannot be loaded, -200091 when
  /// the entry is missing.
  explicit tScanningSwitchProxy(tStatus2& status);
  virtual ~tScanningSwitchProxy() = default;

  nQWKZEU100::tGetScanningTreeConstructionData getStandaloneScanningTreeConstructionData = nullptr;
  nQWOSK100::tLibraryHandle library = nullptr;
};

class tDynamicLibLoader {
 public:
  /// The process-wide loader.
  static tDynamicLibLoader& instance();

  /// The existing proxy; otherwise, when the status holds no error, a new one. Null when none exists and
  /// none could be made.
  tImmediateSwitchProxy* getImmediateSwitchProxy(tStatus2& status);
  tScanningSwitchProxy* getScanningSwitchProxy(tStatus2& status);
  /// Unloads both services and deletes their proxies, the immediate one first. While the immediate service
  /// is held, its proxy is only taken out of use (the next call loads the service again, which keeps its
  /// state) and goes, with its load of the service, when the last hold ends.
  void unloadSwitchLibraries(tStatus2& status);

  /// Holds and lets go of the immediate service, as tImmediateSwitchServiceHold does.
  void holdImmediateSwitchService();
  void releaseImmediateSwitchService();

  /// Deletes the proxies without unloading their services.
  ~tDynamicLibLoader();

 private:
  template <class tProxy>
  static tProxy* _getProxy(std::atomic<tProxy*>& proxy, std::mutex& lock, tStatus2& status);
  /// Unloads the proxy's service and deletes it.
  template <class tProxy>
  static void _free(tProxy* proxy, tStatus2& status);

  std::atomic<tImmediateSwitchProxy*> _immediate{nullptr};
  std::atomic<tScanningSwitchProxy*> _scanning{nullptr};
  std::mutex _immediateLock, _scanningLock;
  /// Under _immediateLock: the holds of the immediate service, and the proxies that an unload took out of
  /// use while it was held.
  std::size_t _immediateHolds = 0;
  std::vector<tImmediateSwitchProxy*> _retiredImmediate;
};

/// Keeps the immediate switch service that the holder's thread calls loaded for the hold's lifetime, so that
/// an unload meanwhile cannot pull it from under a call in progress.
class tImmediateSwitchServiceHold {
 public:
  tImmediateSwitchServiceHold() { tDynamicLibLoader::instance().holdImmediateSwitchService(); }
  ~tImmediateSwitchServiceHold() { tDynamicLibLoader::instance().releaseImmediateSwitchService(); }
  tImmediateSwitchServiceHold(const tImmediateSwitchServiceHold&) = delete;
  tImmediateSwitchServiceHold& operator=(const tImmediateSwitchServiceHold&) = delete;
};

}  // namespace nQWMSAI100
