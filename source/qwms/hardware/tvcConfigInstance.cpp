#include "qwms/hardware/tvcConfigInstance.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

bool isHostLocal(std::u16string_view host, const nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return false;
  return host.empty() || host == u"localhost" || host == u"127.0.0.1";
}

}  // namespace nQWMS100

namespace nQWMSAI100 {

namespace {

/// A hold that finalizes the instance when the last hold goes.
tTVCConfigReference hold(tTVCConfiguration* instance) {
  return tTVCConfigReference(instance, [](tTVCConfiguration* ending) {
    tStatus2 discarded;
    tTVCConfiguration::finalize(ending, discarded);
  });
}

std::mutex gLock;
tTVCConfigReference gLocal, gRemote;
std::atomic<tTVCConfiguration*> gLocalFast{nullptr};
std::u16string gRemoteHost;
std::atomic<void (*)()> gWait{nullptr};
void waitForDeviceSystem() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (void (*wait)() = gWait.load()) wait();
  });
}

/// A new instance with change detection on; null and the failure in the status otherwise.
tTVCConfiguration* create(const char16_t* host, tStatus2& status) {
  tTVCConfiguration* instance =
      host ? tTVCConfiguration::initialize(host, 0, status) : tTVCConfiguration::initialize(nullptr, status);
  if (status.isNotFatal() && instance) instance->enableZYSChangeDetection(status);
  if (status.isFatal() && instance) {
    tStatus2 discarded;
    tTVCConfiguration::finalize(instance, discarded);
    return nullptr;
  }
  return instance;
}

tTVCConfigReference reference(std::u16string_view host, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::lock_guard guard(gLock);
  if (nQWMS100::isHostLocal(host, status)) {
    if (!gLocal && status.isNotFatal()) {
      if (tTVCConfiguration* instance = create(nullptr, status)) gLocal = hold(instance);
      gLocalFast.store(gLocal.get());
    }
    return gLocal;
  }
  if (gRemote) {
    if (nQWKVRS100::tCaseInsensitiveWString(host) == nQWKVRS100::tCaseInsensitiveWString(gRemoteHost))
      return gRemote;
    gRemote.reset();
  }
  if (status.isNotFatal()) {
    const std::u16string text(host);
    if (tTVCConfiguration* instance = create(text.c_str(), status)) {
      gRemote = hold(instance);
      gRemoteHost = text;
    } else {
      gRemoteHost.clear();
    }
  }
  return gRemote;
}

}  // namespace

void formatIPv4AddressW(std::uint32_t address, std::u16string& text, tStatus2& status) {
  if (status.isFatal()) return;
  char narrow[16];
  std::snprintf(narrow, sizeof narrow, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF,
                (address >> 8) & 0xFF, address & 0xFF);
  text.assign(narrow, narrow + std::char_traits<char>::length(narrow));
}

tTVCConfiguration* getTVCConfigInstanceNoDelay(std::u16string_view host, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQWMS100::isHostLocal(host, status))
    if (tTVCConfiguration* fast = gLocalFast.load()) return fast;
  return reference(host, status).get();
}

tTVCConfigReference getTVCConfigReference(std::u16string_view host, tStatus2& status) {
  return reference(host, status);
}

tTVCConfiguration* getTVCConfigInstance(std::u16string_view host, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQWMS100::isHostLocal(host, status)) waitForDeviceSystem();
  return getTVCConfigInstanceNoDelay(host, status);
}

tTVCConfiguration* getTVCConfigInstance(std::uint32_t address, tStatus2& status) {
  std::u16string host;
  if (address != 0) formatIPv4AddressW(address, host, status);
  return getTVCConfigInstance(std::u16string_view(host), status);
}

tTVCConfiguration* getTVCConfigInstance(tStatus2& status) { return getTVCConfigInstance(0u, status); }

void cleanupTVCConfigInstance(tStatus2&) {
  std::lock_guard guard(gLock);
  gLocalFast.store(nullptr);
  gLocal.reset();
  gRemote.reset();
}

void hideLeaks() {
  gLocalFast.store(nullptr);
  // The instances are forgotten: whoever still holds one keeps it, and nothing finalizes them.
  for (tTVCConfigReference* slot : {&gLocal, &gRemote})
    if (*slot) new tTVCConfigReference(std::move(*slot));
}

void hideTVCConfigInstanceLeaks() { hideLeaks(); }

void setDeviceSystemInitializationWait(void (*wait)()) { gWait.store(wait); }

void waitForDeviceSystemInitialization() { waitForDeviceSystem(); }

}  // namespace nQWMSAI100
