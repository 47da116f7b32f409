#pragma once

/// The 32-bit tokens by which clients outside the library hold storage sessions, session writers and
/// configuration-interface sessions. Each kind has one process-wide manager with a range of its own and a
/// lock of its own; no two managers are ever locked together. A token is looked up only in the manager
/// that issued it. The managers do not own the objects.

#include <cstdint>
#include <memory>
#include <mutex>

#include "qwms/session/iStorageSession.h"
#include "qwms/tokens/tTokenRegistry.h"

namespace nQWMS100 {

class tStorageSessionWriterWithLock;
class tConfigUIStorageSessionAccessor;
/// The registry's share of a configuration-interface session; a call that looks the token up takes a share
/// of its own, so that a release meanwhile frees the session only when that call ends.
using tConfigUISessionShare = std::shared_ptr<tConfigUIStorageSessionAccessor>;

namespace nStorageTokenManagers {

template <class T>
class tTokenManager {
 public:
  tTokenManager(std::uint32_t first, std::uint32_t noToken) : _first(first), _noToken(noToken) {}
  /// Builds the registry; before it exists every operation fails with -50352.
  void initialize();
  void finalize();

  /// The object's token, or the no-token value with the reason.
  std::uint32_t add(T* object, nQWSDX100::tStatus2& status);
  /// -50020 and null for a token that this manager does not hold.
  T* lookUp(std::uint32_t token, nQWSDX100::tStatus2& status);
  /// Forgets the token; the caller then destroys the object.
  T* release(std::uint32_t token, nQWSDX100::tStatus2& status);
  /// Runs `use` on the object of the token while the manager's lock is held; -50020 and nothing run for a
  /// token that this manager does not hold.
  template <class Use>
  void withObject(std::uint32_t token, Use&& use, nQWSDX100::tStatus2& status) {
    std::lock_guard hold(_lock);
    if (!_ready(status)) return;
    if (T* object = _registry->getObject(token, status)) use(*object);
  }
  std::uint32_t noToken() const { return _noToken; }

 private:
  /// The manager's own state into the caller's status; false when the operation cannot go on.
  bool _ready(nQWSDX100::tStatus2& status);

  const std::uint32_t _first, _noToken;
  std::mutex _lock;
  std::unique_ptr<tTokenRegistry<T>> _registry;
};

using tSessionTokenManager = tTokenManager<iStorageSession>;
using tSessionWriterTokenManager = tTokenManager<tStorageSessionWriterWithLock>;
/// Each token names a share that the registry owns until the token is released.
using tConfigUISessionTokenManager = tTokenManager<tConfigUISessionShare>;

tSessionTokenManager& getSessionTokenManager();
tSessionWriterTokenManager& getSessionWriterTokenManager();
tConfigUISessionTokenManager& getConfigUISessionTokenManager();

void initializeSessionTokenManager();
void initializeSessionWriterTokenManager();
void initializeConfigUISessionTokenManager();
/// Undoes all three; the objects that tokens still name are not touched.
void finalizeTokenManagers();

extern template class tTokenManager<iStorageSession>;
extern template class tTokenManager<tStorageSessionWriterWithLock>;
extern template class tTokenManager<tConfigUISessionShare>;

}  // namespace nStorageTokenManagers

}  // namespace nQWMS100
