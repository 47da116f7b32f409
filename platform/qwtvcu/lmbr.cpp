// The signal-conditioning chassis of a store: each chassis's configuration is a store object of its own
// that bears the chassis's name and refers to the chassis.

#include "qwkvra/status/store.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWTVC100 {

namespace {

constexpr tSSGUID kLMBRChassisConfigurationClass{
    0x642EAEB9, 0xAA16, 0x3A36, {0xA6, 0xE3, 0xF7, 0xAB, 0xEE, 0x2F, 0xD5, 0x0D}};
/// The reference from a chassis configuration to its chassis.
constexpr nZYS::tTag kTagConfiguredChassis = 0x20C00021;

}  // namespace

tSSGUID tLMBRConfiguration::getChassisConfigurationGUIDFromChassisIdentifier(
    const tCaseInsensitiveWString& identifier, tStatus2& status) {
  if (status.isFatal()) return {};
  std::vector<tSSGUID> found = identifier.empty()
                                   ? std::vector<tSSGUID>()
                                   : query(*_owner.getPrimaryStorage(status), kLMBRChassisConfigurationClass,
                                           kTagIdentifier, identifier.c_str(), status);
  if (status.isNotFatal() && found.empty()) raise(status, kErrorDeviceNotFound);
  return found.empty() || status.isFatal() ? tSSGUID{} : found.front();
}

tSSGUID tLMBRConfiguration::getChassisGUIDFromChassisConfiguration(const tSSGUID& configuration,
                                                                   tStatus2& status) {
  if (status.isFatal()) return {};
  tHeld<nZYS::IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  const tSSGUID chassis = object.p ? readReference(object.p, kTagConfiguredChassis, status) : tSSGUID{};
  if (status.isNotFatal() && chassis.isNull()) raise(status, kErrorDeviceNotFound);
  return status.isFatal() ? tSSGUID{} : chassis;
}

}  // namespace nQWTVC100
