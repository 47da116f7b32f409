#include "qwkpwu/deviceIdentifiers.h"

#include "qwkpwu/driverBroker.h"

#include <new>

#include "qwkvra/status/driverServices.h"
#include "qwkvra/status/general.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWHXT100 {

tDeviceIdentifierManager& tDeviceIdentifierManager::getInstance() {
  static tDeviceIdentifierManager manager;
  return manager;
}

void tDeviceIdentifierManager::completeIdentifierFromGUID(tDeviceIdentifier& identifier,
                                                          std::int32_t* status) const {
  if (*status < 0) return;
  if (identifier.getGUID().isNull()) return mergeCode(*status, kErrorDeviceIdentifierNotFound);
  try {
    nQWSDX100::tStatus2 lookup;
    nQWTVC100::tTVCConfiguration* configuration =
        nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, lookup);
    nQWKVRS100::tCaseInsensitiveWString name;
    if (configuration)
      configuration->getDeviceConfiguration().getDeviceIdentifier(identifier.getGUID(), name, lookup);
    nQWSDX100::tStatus2 ignored;
    if (configuration) nQWTVC100::tTVCConfiguration::finalize(configuration, ignored);
    if (lookup.code == kErrorOutOfMemory) return mergeCode(*status, kErrorOutOfMemory);
    // An unknown object, or a store that cannot be opened: no such device is configured.
    if (lookup.isFatal() || !configuration || name.empty())
      return mergeCode(*status, kErrorDeviceIdentifierNotFound);
    identifier.setDeviceName(name.str());
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

}  // namespace nQWHXT100

namespace nQWHXT120 {

void tDeviceIdentifierManager::unregisterDeviceIdentifier(const tDeviceIdentifier& identifier,
                                                          nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  tDriverBroker::unregisterDriverClient(identifier.getGUID());
}

}  // namespace nQWHXT120
