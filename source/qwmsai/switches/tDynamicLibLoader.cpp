#include "qwmsai/switches/tDynamicLibLoader.h"

#include <new>
#include <string>

#include "os/paths.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;

/// The transport URL of a service of this machine.
std::string serviceURL(std::u16string_view service) {
  return "oskltp://" + nOS::hostName() + "/" + std::string(service.begin(), service.end());
}

/// Loads the service; -200090 naming it when it cannot be, unless the loader left an error of its own.
nQWOSK100::tLibraryHandle loadService(std::u16string_view service, tStatus2& status) {
  std::int32_t code = 0;
  nQWOSK100::tLibraryHandle library = nQWOSK100::libLoad(serviceURL(service).c_str(), &code);
  if (!library) raise(status, kErrorLibraryNotLoaded, {{kUsageLibraryName, service}});
  return library;
}

/// Binds one entry; a missing one leaves its code in `code`.
template <class tEntry>
void bind(nQWOSK100::tLibraryHandle library, const char* name, tEntry& entry, std::int32_t& code) {
  entry = reinterpret_cast<tEntry>(nQWOSK100::libGetSymbol(library, name, &code));
}

/// A missing entry replaces whatever the loader reported with -200091 naming the service.
void reportMissingEntries(std::u16string_view service, std::int32_t code, tStatus2& status) {
  if (code >= 0) return;
  nQWKVRF100::clearStatus(status);
  raise(status, kErrorLibraryEntryMissing, {{kUsageLibraryName, service}});
}

}  // namespace

tImmediateSwitchProxy::tImmediateSwitchProxy(tStatus2& status) {
  library = loadService(kImmediateSwitchService, status);
  if (!library) return;
  std::int32_t code = 0;
#define QW_BIND_ENTRY(name, type) bind(library, #name, name, code);
  QW_IMMEDIATE_SWITCH_ENTRIES(QW_BIND_ENTRY)
#undef QW_BIND_ENTRY
  reportMissingEntries(kImmediateSwitchService, code, status);
}

tScanningSwitchProxy::tScanningSwitchProxy(tStatus2& status) {
  library = loadService(kScanningSwitchService, status);
  if (!library) return;
  std::int32_t code = 0;
  bind(library, "getStandaloneScanningTreeConstructionData", getStandaloneScanningTreeConstructionData, code);
  reportMissingEntries(kScanningSwitchService, code, status);
}

tDynamicLibLoader& tDynamicLibLoader::instance() {
  // Made on first use and never destroyed: its proxies may be asked for while the library unloads.
  static tDynamicLibLoader* loader = new tDynamicLibLoader;
  return *loader;
}

tDynamicLibLoader::~tDynamicLibLoader() {
  delete _immediate.load();
  delete _scanning.load();
  for (tImmediateSwitchProxy* retired : _retiredImmediate) delete retired;
}

template <class tProxy>
tProxy* tDynamicLibLoader::_getProxy(std::atomic<tProxy*>& proxy, std::mutex& lock, tStatus2& status) {
  if (tProxy* existing = proxy.load(std::memory_order_acquire)) return existing;
  if (status.isFatal()) return nullptr;
  std::lock_guard hold(lock);
  if (tProxy* existing = proxy.load(std::memory_order_acquire)) return existing;
  tProxy* made = new (std::nothrow) tProxy(status);
  if (!made) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  if (status.isFatal()) {
    // A service that lacks an entry is given back; the next call tries again.
    std::int32_t ignored = 0;
    if (made->library) nQWOSK100::libUnload(made->library, &ignored);
    delete made;
    return nullptr;
  }
  proxy.store(made, std::memory_order_release);
  return made;
}

template <class tProxy>
void tDynamicLibLoader::_free(tProxy* proxy, tStatus2& status) {
  if (!proxy) return;
  std::int32_t code = 0;
  if (proxy->library) nQWOSK100::libUnload(proxy->library, &code);
  if (code != 0) raise(status, code);
  delete proxy;
}

tImmediateSwitchProxy* tDynamicLibLoader::getImmediateSwitchProxy(tStatus2& status) {
  return _getProxy(_immediate, _immediateLock, status);
}

tScanningSwitchProxy* tDynamicLibLoader::getScanningSwitchProxy(tStatus2& status) {
  return _getProxy(_scanning, _scanningLock, status);
}

void tDynamicLibLoader::unloadSwitchLibraries(tStatus2& status) {
  {
    std::lock_guard hold(_immediateLock);
    tImmediateSwitchProxy* existing = _immediate.exchange(nullptr, std::memory_order_acq_rel);
    if (existing && _immediateHolds > 0) {
      // A holder may be inside one of its entries: the proxy, and with it the service, waits for the last
      // hold to end. Callers meanwhile load the service again, which is still the same loaded one.
      try {
        _retiredImmediate.push_back(existing);
      } catch (const std::bad_alloc&) {
        _immediate.store(existing, std::memory_order_release);
        raise(status, kErrorOutOfMemory);
      }
    } else {
      _free(existing, status);
    }
  }
  std::lock_guard hold(_scanningLock);
  _free(_scanning.exchange(nullptr, std::memory_order_acq_rel), status);
}

void tDynamicLibLoader::holdImmediateSwitchService() {
  std::lock_guard hold(_immediateLock);
  ++_immediateHolds;
}

void tDynamicLibLoader::releaseImmediateSwitchService() {
  std::vector<tImmediateSwitchProxy*> retired;
  {
    std::lock_guard hold(_immediateLock);
    if (--_immediateHolds == 0) retired.swap(_retiredImmediate);
  }
  // The unload that retired them has answered long ago; a failure to give the service back has no caller.
  tStatus2 ignored;
  for (tImmediateSwitchProxy* proxy : retired) _free(proxy, ignored);
}

}  // namespace nQWMSAI100
