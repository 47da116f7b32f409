#pragma once

/// The two switch services, loaded by name on first use and kept until clearCaches unloads them: the
/// immediate switch service (relays, switch channels and switch attributes) and the scanning switch
/// service (scan lists). Each is reached through a proxy that holds its bound entry points. Any thread may
/// ask for a proxy; creation is serialised per kind, and readers of an existing proxy take no lock.
/// unloadSwitchLibraries must not run while switch calls are in progress.

#include <atomic>
#include <mutex>
#include <string_view>

#include "qwkzdu/switchService.h"
#include "qwkzeu/scanningService.h"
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
  /// Unloads both services and deletes their proxies, the immediate one first.
  void unloadSwitchLibraries(tStatus2& status);

  /// Deletes the proxies without unloading their services.
  ~tDynamicLibLoader();

 private:
  template <class tProxy>
  static tProxy* _getProxy(std::atomic<tProxy*>& proxy, std::mutex& lock, tStatus2& status);
  template <class tProxy>
  static void _unload(std::atomic<tProxy*>& proxy, std::mutex& lock, tStatus2& status);

  std::atomic<tImmediateSwitchProxy*> _immediate{nullptr};
  std::atomic<tScanningSwitchProxy*> _scanning{nullptr};
  std::mutex _immediateLock, _scanningLock;
};

}  // namespace nQWMSAI100
