#include "qwms/zys/classAccessors/tStorageClassAccessorZYSLMBRChassis.h"

#include "qwkvra/attributes/conditioning.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

constexpr tSSGUID kChassisConfigurationClass{
    0x642EAEB9, 0xAA16, 0x3A36, {0xA6, 0xE3, 0xF7, 0xAB, 0xEE, 0x2F, 0xD5, 0x0D}};
constexpr tSSGUID kChassisBaseClass{
    0xB56ABE48, 0x4AF4, 0x3CA4, {0x73, 0x95, 0xCA, 0xC7, 0x6B, 0xFD, 0x21, 0x4E}};
constexpr nZYS::tTag kNameTag = 0xB8C00020;
constexpr nZYS::tTag kNumberTag = 0x58C0001F;
constexpr nZYS::tTag kTemporaryPhantomMirrorTag = 0x5AC00009;

// The hardware configuration's communication modes.
constexpr std::int32_t kModeThroughSlot = 0;
constexpr std::int32_t kModeDirect = 1;
constexpr std::int32_t kModeThroughModule = 2;

std::int32_t modeValueOf(std::int32_t mode) {
  switch (mode) {
    case kModeDirect:
      return kLMBRCommDirect;
    case kModeThroughModule:
      return kLMBRCommThroughModule;
    default:
      return kLMBRCommThroughSlot;
  }
}

std::int32_t modeOf(std::int32_t value) {
  switch (value) {
    case kLMBRCommDirect:
      return kModeDirect;
    case kLMBRCommThroughModule:
      return kModeThroughModule;
    default:
      return kModeThroughSlot;
  }
}

/// The type that the bag names by product type, else by product number; the null GUID for none.
tSSGUID typeOfBag(nQWTVC100::tTVCConfiguration& configuration, const tPropertyBag& bag, tStatus2& status) {
  return tStorageClassAccessorZYSHardware::productClassOfBag(
      bag, kAttrLMBRChassisProductType, kAttrLMBRChassisProductNumber, kChassisBaseClass,
      [&](const tCaseInsensitiveWString& typeName) {
        return configuration.getLMBRConfiguration().getLMBRChassisCLSID(typeName, status);
      },
      status);
}

}  // namespace

void tStorageClassAccessorZYSLMBRChassis::appendObjects(const tZYSAccessorContext& context,
                                                        tObjectIDNamePairAdder& adder,
                                                        tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  std::vector<tSSGUID> chassis;
  lmbr.getSavedLMBRChassis(chassis, status);
  for (const tSSGUID& each : chassis) {
    tObjectIDNamePair item{each, {}};
    std::uint32_t number = 0;
    tSSGUID communicator;
    lmbr.getChassisParameters(each, number, item.name, communicator, status);
    adder.add(item, status);
  }
}

std::uint32_t tStorageClassAccessorZYSLMBRChassis::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                          tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, kChassisConfigurationClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSLMBRChassis::getProperties(const tZYSAccessorContext& context,
                                                        const tSSGUID& object, tPropertyBag& bag,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus) || urlStatus.code == kErrorInvalidArgument;
  bag.clear();
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  std::uint32_t number = 0;
  tCaseInsensitiveWString name, typeName, communicatorName;
  tSSGUID communicator;
  lmbr.getChassisParameters(object, number, name, communicator, status);
  lmbr.getLMBRChassisTypeName(object, typeName, status);
  const std::int32_t mode = lmbr.getLMBRCommMode(object, status);
  const std::uint32_t slots = lmbr.getNumSlots(object, status);
  std::uint32_t slot = 1;
  if (mode == kModeThroughSlot)
    for (std::uint32_t index = 0; index < slots && status.isNotFatal(); ++index)
      if (lmbr.getCabledDevice(object, index, status) == communicator) {
        slot = index + 1;
        break;
      }
  if (!communicator.isNull())
    configuration->getDeviceConfiguration().getDeviceIdentifier(communicator, communicatorName, status);
  if (status.isFatal()) return;
  bag.setAttribute<kAttrChassisName>(name, status);
  bag.setAttribute<kAttrLMBRChassisProductType>(typeName, status);
  bag.setAttribute<kAttrLMBRChassisAddress>(number, status);
  bag.setAttribute<kAttrLMBRChassisCommunicator>(communicatorName, status);
  if (mode == kModeThroughSlot) bag.setAttribute<kAttrLMBRChassisCommSlot>(slot, status);
  bag.setAttribute<kAttrLMBRChassisCommMode>(modeValueOf(mode), status);
  const tSSGUID chassis = lmbr.getChassisGUIDFromChassisConfiguration(object, status);
  tStoredObject stored;
  stored.object = openZYSObject(context.storage, chassis, status);
  if (status.isNotFatal() && sharedZYSObjectQueries::isPhantomDevice(*configuration, chassis, status))
    bag.setAttribute<kAttrLMBRChassisSimulated>(1, status);
  if (status.isNotFatal() &&
      sharedZYSObjectQueries::isTemporaryPhantomDevice(*configuration, chassis, status))
    bag.setAttribute<kAttrIVISimulated>(1, status);
  if (live) readPresenceAttributes(stored, 1, bag, status);
}

tStorageClass tStorageClassAccessorZYSLMBRChassis::getStorageClass(tStatus2&) const {
  return tStorageClass::LMBRChassis;
}

tSSGUID tStorageClassAccessorZYSLMBRChassis::setProperties(const tZYSAccessorContext& context,
                                                           const tSSGUID& object, const tPropertyBag& bag,
                                                           tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  IzysObjectEZPtr configurationObject = openZYSObject(context.storage, object, status);
  const tSSGUID chassis = lmbr.getChassisGUIDFromChassisConfiguration(object, status);
  tStoredObject stored;
  stored.object = openZYSObject(context.storage, chassis, status);
  stored.classID = getZYSObjectClassID(stored.object.get(), status);
  // A stored chassis keeps its type and simulation states; nothing is written for a bag that would change
  // them or that lacks the communication mode.
  const tSSGUID type = typeOfBag(*configuration, bag, status);
  if (status.isNotFatal() && type != stored.classID)
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  const std::uint32_t simulated = bagValueOr<std::uint32_t>(bag, kAttrLMBRChassisSimulated, 0, status);
  if (status.isNotFatal() &&
      simulated != sharedZYSObjectQueries::isPhantomDevice(*configuration, chassis, status))
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  const std::uint32_t ivi = bagValueOr<std::uint32_t>(bag, kAttrIVISimulated, 0, status);
  if (status.isNotFatal() &&
      ivi != sharedZYSObjectQueries::isTemporaryPhantomDevice(*configuration, chassis, status))
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  if (!hasRequiredAttributes(bag, {kAttrLMBRChassisCommMode}, status)) return {};
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus) || urlStatus.code == kErrorInvalidArgument;
  const tCaseInsensitiveWString name = bagValueOr(bag, kAttrChassisName, tCaseInsensitiveWString(), status);
  setZYSStringProperty(configurationObject.get(), kNameTag, name.str(), status);
  tCaseInsensitiveWString display;
  configuration->getDeviceConfiguration().getDeviceProductNameForAPI(chassis, display, status);
  display += u": ";
  display += name;
  configuration->getDeviceConfiguration().setDevicePRXDisplayName(object, display, status);
  if (live) writePresenceTags(stored, bag, status);
  setZYSU32Property(configurationObject.get(), kNumberTag,
                    bagValueOr<std::uint32_t>(bag, kAttrLMBRChassisAddress, 0, status), status);
  const std::int32_t mode =
      bagValueOr<std::int32_t>(bag, kAttrLMBRChassisCommMode, kLMBRCommThroughSlot, status);
  lmbr.setLMBRCommMode(object, modeOf(mode), status);
  if (mode != kLMBRCommThroughModule) {
    const tCaseInsensitiveWString communicator =
        bagValueOr(bag, kAttrLMBRChassisCommunicator, tCaseInsensitiveWString(), status);
    lmbr.setChassisCommunicator(object, findZYSDeviceForName(context, communicator, status), status);
  }
  // Past the checks the chassis is the one written to, also when a write failed.
  return object;
}

tSSGUID tStorageClassAccessorZYSLMBRChassis::addObject(const tZYSAccessorContext& context,
                                                       const tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  const tSSGUID type = typeOfBag(*configuration, bag, status);
  const std::uint32_t ivi = bagValueOr<std::uint32_t>(bag, kAttrIVISimulated, 0, status);
  const std::uint32_t flag = bagValueOr<std::uint32_t>(bag, kAttrLMBRChassisSimulated, 0, status) | ivi;
  const tSSGUID created = lmbr.createChassis(type, flag, status);
  if (status.isFatal()) return {};
  IzysObjectEZPtr configurationObject = openZYSObject(context.storage, created, status);
  const tSSGUID chassis = lmbr.getChassisGUIDFromChassisConfiguration(created, status);
  configuration->getDeviceConfiguration().setTemporaryPhantomDeviceState(chassis, ivi != 0 ? 1 : 0, status);
  setZYSI32Property(configurationObject.get(), kTemporaryPhantomMirrorTag, ivi != 0 ? 0 : 1, status);
  if (status.isFatal()) {
    tStatus2 undoing;
    lmbr.removeChassis(created, undoing);
    return {};
  }
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID& made, tStatus2& undoing) { lmbr.removeChassis(made, undoing); }, status);
}

void tStorageClassAccessorZYSLMBRChassis::deleteObject(const tZYSAccessorContext& context,
                                                       const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (configuration) configuration->getLMBRConfiguration().removeChassis(object, status);
}

}  // namespace nQWMS100
