#include "qwkpwu/deviceIdentifiers.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "qwkvra/status/driverServices.h"
#include "qwkvra/status/general.h"

namespace nQWHXT100 {
namespace {

std::mutex directoriesLock;
std::vector<const iDeviceDirectory*> directories;

}  // namespace

tDeviceIdentifierManager& tDeviceIdentifierManager::getInstance() {
  static tDeviceIdentifierManager manager;
  return manager;
}

void tDeviceIdentifierManager::completeIdentifierFromGUID(tDeviceIdentifier& identifier,
                                                          std::int32_t* status) const {
  if (*status < 0) return;
  try {
    std::u16string name;
    std::lock_guard hold(directoriesLock);
    for (const iDeviceDirectory* directory : directories) {
      if (!directory->findDeviceName(identifier.getGUID(), name)) continue;
      identifier.setDeviceName(std::move(name));
      return;
    }
    mergeCode(*status, kErrorDeviceIdentifierNotFound);
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

void tDeviceIdentifierManager::registerDirectory(const iDeviceDirectory* directory, std::int32_t* status) {
  if (*status < 0) return;
  if (!directory) return mergeCode(*status, kErrorInvalidArgument);
  try {
    std::lock_guard hold(directoriesLock);
    if (std::find(directories.begin(), directories.end(), directory) == directories.end())
      directories.push_back(directory);
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

void tDeviceIdentifierManager::unregisterDirectory(const iDeviceDirectory* directory, std::int32_t* status) {
  if (*status < 0) return;
  std::lock_guard hold(directoriesLock);
  auto found = std::find(directories.begin(), directories.end(), directory);
  if (found == directories.end()) return mergeCode(*status, kErrorMissingObject);
  directories.erase(found);
}

}  // namespace nQWHXT100
