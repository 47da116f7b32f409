#include "qwobku/rpcServer.h"

#include <map>
#include <mutex>
#include <string>

#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwosku/types.h"

namespace nQWZYRPCServer100 {
namespace {

class tListeners {
 public:
  static tListeners& instance() {
    static tListeners listeners;
    return listeners;
  }

  tLongStatus add(const std::string& name, iNetworkSocketListener* listener) {
    std::lock_guard lock(_mutex);
    return _byName.try_emplace(name, listener).second ? 0 : kErrorListenerNameTaken;
  }

  iNetworkSocketListener* find(const std::string& name) {
    std::lock_guard lock(_mutex);
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
  }

  bool remove(const std::string& name) {
    std::lock_guard lock(_mutex);
    return _byName.erase(name) != 0;
  }

 private:
  std::mutex _mutex;
  std::map<std::string, iNetworkSocketListener*> _byName;
};

bool usable(const char* name, tLongStatus* status) {
  if (!status || *status < 0) return false;
  if (name && *name) return true;
  mergeCode(*status, kErrorInvalidArgument);
  return false;
}

}  // namespace

void tRPCServer::registerSocketListener(iNetworkSocketListener* listener, const char* name,
                                        tLongStatus* status) {
  if (!usable(name, status)) return;
  if (!listener) return mergeCode(*status, kErrorInvalidArgument);
  try {
    mergeCode(*status, tListeners::instance().add(name, listener));
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

iNetworkSocketListener* tRPCServer::getSocketListenerByName(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return nullptr;
  iNetworkSocketListener* listener = tListeners::instance().find(name);
  if (!listener) mergeCode(*status, kErrorListenerNotFound);
  return listener;
}

void tRPCServer::unregisterSocketListener(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return;
  if (!tListeners::instance().remove(name)) mergeCode(*status, kErrorListenerNotFound);
}

}  // namespace nQWZYRPCServer100
