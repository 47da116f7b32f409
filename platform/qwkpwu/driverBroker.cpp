#include "qwkpwu/driverBroker.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <vector>

#include "qwkpwu/raise.h"
#include "qwkvra/status/general.h"
#include "qwobku/objectStreams.h"

namespace nQWHXT120 {
namespace {

using nQWHXT100::raiseCode;

struct tRegistrations {
  std::mutex lock;
  std::map<tSSGUID, std::string> classByDevice;
  /// Held shared while finders run and exclusively while one is removed, so that a driver that stops
  /// waits for the calls into it to end before its code goes.
  std::shared_mutex findersLock;
  std::vector<tDriverBroker::tRegistrationFinder> finders;
};

tRegistrations& registrations() {
  // Never destroyed: device libraries unregister their clients when the library unloads them, which is
  // after the process's static objects have gone.
  static tRegistrations& table = *new tRegistrations;
  return table;
}

bool isLocal(const char* hostName) {
  if (!hostName || !*hostName) return true;
  std::string host = hostName;
  if (host == "localhost" || host == "127.0.0.1") return true;
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 && host == name;
}

}  // namespace

nQWOBK100::tObject* tDriverBroker::createDriverClient(const nQWOBK100::tGUID& device, const char* hostName,
                                                      tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!isLocal(hostName)) {
    raiseCode(status, kErrorUnsupported);
    return nullptr;
  }
  tRegistrations& table = registrations();
  const auto registeredClass = [&] {
    std::lock_guard guard(table.lock);
    auto found = table.classByDevice.find(device.value);
    return found != table.classByDevice.end() ? found->second : std::string();
  };
  std::string className = registeredClass();
  if (className.empty()) {
    // A device stored after its driver started: the drivers are asked whether one of them drives it.
    std::shared_lock running(table.findersLock);
    for (tRegistrationFinder finder : table.finders)
      if (finder(device.value)) break;
    className = registeredClass();
  }
  if (className.empty()) {
    raiseCode(status, kErrorClassNotFound);
    return nullptr;
  }
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName(className, code);
  nQWOBK100::tObject* client = code < 0 ? nullptr : type.newInstance(code);
  if (code < 0 || !client) {
    raiseCode(status, code < 0 ? code : kErrorClassNotFound);
    return nullptr;
  }
  // The client learns which device it stands for; it keeps a copy if it needs one.
  nQWOBK100::tGUID identity(device.value);
  if (auto* newer = nQWOBK100::classCast<iDriverClient>(client))
    newer->attachObject(&identity, status);
  else if (auto* older = nQWOBK100::classCast<nQWHXT100::iDriverClient>(client))
    older->attachObject(&identity, status);
  return client;
}

void tDriverBroker::destroyDriverClient(nQWOBK100::tObject* client, tStatus2& status) {
  if (!client) return;
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::deleteThroughClass(client, code);
  if (code < 0) raiseCode(status, code);
}

void tDriverBroker::registerDriverClient(const tSSGUID& device, const std::string& className,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  tRegistrations& table = registrations();
  std::lock_guard guard(table.lock);
  try {
    table.classByDevice[device] = className;
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
  }
}

void tDriverBroker::addRegistrationFinder(tRegistrationFinder finder, tStatus2& status) {
  if (status.isFatal() || !finder) return;
  tRegistrations& table = registrations();
  std::unique_lock guard(table.findersLock);
  if (std::find(table.finders.begin(), table.finders.end(), finder) != table.finders.end()) return;
  try {
    table.finders.push_back(finder);
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
  }
}

void tDriverBroker::removeRegistrationFinder(tRegistrationFinder finder) {
  tRegistrations& table = registrations();
  std::unique_lock guard(table.findersLock);
  std::erase(table.finders, finder);
}

void tDriverBroker::unregisterDriverClient(const tSSGUID& device) {
  tRegistrations& table = registrations();
  std::lock_guard guard(table.lock);
  table.classByDevice.erase(device);
}

}  // namespace nQWHXT120
