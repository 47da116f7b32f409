/*
 * Hands out numeric tokens for session objects and finds the objects again by token, with one
 * manager for each of three types. A manager works between initialize, which makes its registry,
 * and finalize, which drops it; add, lookUp and release take the manager's lock and go through
 * _ready first.
 */
#include "qwms/tokens/nStorageTokenManagers.h"

namespace nQWMS100::nStorageTokenManagers {

namespace {

constexpr std::size_t kReleasedTokensRemembered = 100;

}  // namespace

template <class T>
void tTokenManager<T>::initialize() {
  std::lock_guard hold(_lock);
  // A second call replaces the registry, and with it the tokens it had given out.
  _registry = std::make_unique<tTokenRegistry<T>>(_first, _noToken, kReleasedTokensRemembered);
}

template <class T>
void tTokenManager<T>::finalize() {
  std::lock_guard hold(_lock);
  _registry.reset();
}

template <class T>
bool tTokenManager<T>::_ready(nQWSDX100::tStatus2& status) {
  // Expects the lock to be held. An error already in the status is kept, and the registry is then
  // not touched.
  if (!_registry && status.isNotFatal()) nQWKVRF100::raise(status, kErrorOutOfMemory);
  return status.isNotFatal();
}

template <class T>
std::uint32_t tTokenManager<T>::add(T* object, nQWSDX100::tStatus2& status) {
  std::lock_guard hold(_lock);
  return _ready(status) ? _registry->addObject(object, status) : _noToken;
}

template <class T>
T* tTokenManager<T>::lookUp(std::uint32_t token, nQWSDX100::tStatus2& status) {
  // The lock covers the registry, not the object: it is released before the caller uses the
  // pointer.
  std::lock_guard hold(_lock);
  return _ready(status) ? _registry->getObject(token, status) : nullptr;
}

template <class T>
T* tTokenManager<T>::release(std::uint32_t token, nQWSDX100::tStatus2& status) {
  std::lock_guard hold(_lock);
  return _ready(status) ? _registry->deleteToken(token, status) : nullptr;
}

// The member templates are defined in this source, so a manager for another type needs its own
// line here.
template class tTokenManager<iStorageSession>;
template class tTokenManager<tStorageSessionWriterWithLock>;
template class tTokenManager<tConfigUISessionShare>;

tSessionTokenManager& getSessionTokenManager() {
  // The number ranges nest: 0xCCCC0000 lies within this one and within 0xC0000000 to 0xCFFFFFFF,
  // so a token's value alone does not tell its manager.
  static tSessionTokenManager manager(0xCC000000, 0xCCFFFFFF);
  return manager;
}

tSessionWriterTokenManager& getSessionWriterTokenManager() {
  static tSessionWriterTokenManager manager(0xCCCC0000, 0xCCCCFFFF);
  return manager;
}

tConfigUISessionTokenManager& getConfigUISessionTokenManager() {
  static tConfigUISessionTokenManager manager(0xC0000000, 0xCFFFFFFF);
  return manager;
}

[[gnu::section(".text.startup")]] void initializeSessionTokenManager() {
  getSessionTokenManager().initialize();
}
[[gnu::section(".text.startup")]] void initializeSessionWriterTokenManager() {
  getSessionWriterTokenManager().initialize();
}
[[gnu::section(".text.startup")]] void initializeConfigUISessionTokenManager() {
  getConfigUISessionTokenManager().initialize();
}

void finalizeTokenManagers() {
  getConfigUISessionTokenManager().finalize();
  getSessionWriterTokenManager().finalize();
  getSessionTokenManager().finalize();
}

}  // namespace nQWMS100::nStorageTokenManagers
