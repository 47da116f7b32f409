// The signal-conditioning chassis of a store: each chassis's configuration is a store object of its own
// that bears the chassis's name and refers to the chassis.

#include "qwkvra/busTypes.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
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

std::uint32_t tLMBRConfiguration::isPXIChassis(const tSSGUID& configuration, tStatus2& status) {
  const tSSGUID chassis = getChassisGUIDFromChassisConfiguration(configuration, status);
  const tSSGUID classID = chassis.isNull() ? tSSGUID{} : _owner.getObjectClass(chassis, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return 0;
  std::int32_t bus = 0;
  tStatus2 reading;
  table->getClassI32Attribute(classID, kAttrBusType, bus, reading);
  return reading.isNotFatal() && (bus == kBusTypePXI || bus == kBusTypePXIExpress) ? 1 : 0;
}

void tLMBRConfiguration::getSupportsCablingFromBehind(const tSSGUID& configuration, std::uint32_t& supported,
                                                      tStatus2& status) {
  const tSSGUID chassis = getChassisGUIDFromChassisConfiguration(configuration, status);
  const tSSGUID classID = chassis.isNull() ? tSSGUID{} : _owner.getObjectClass(chassis, status);
  if (status.isFatal()) return;
  tHeld<nZYS::IzysObject> type;
  type.p = _owner.openObject(classID, status);
  if (type.p) supported = readU32(type.p, kTagCablingFromBehind, status);
}

}  // namespace nQWTVC100
