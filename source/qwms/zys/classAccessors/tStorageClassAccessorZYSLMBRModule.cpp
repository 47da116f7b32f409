#include "qwms/zys/classAccessors/tStorageClassAccessorZYSLMBRModule.h"

#include <algorithm>

#include "qwkvra/conditioningNumbers.h"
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

constexpr tSSGUID kModuleClass{0xEF389D48, 0x09E3, 0x3FE8, {0xD3, 0xD6, 0xB5, 0x58, 0x42, 0x7A, 0x53, 0x3C}};
constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kTemporaryPhantomMirrorTag = 0x5AC00009;
constexpr nZYS::tTag kBootLoaderAddressTag = 0x58C0000A;

// The hardware configuration's values of the digitization mode, the offsets and the excitation types.
constexpr std::int32_t kParallelMode = 1;

struct tOffsetValue {
  std::int32_t hardware, value;
};
constexpr tOffsetValue kOffsets[] = {
    {0, kLMBROffsetIndex0}, {1, kLMBROffsetIndex1}, {2, kLMBROffsetIndex2}, {3, kLMBROffsetIndex3}};
constexpr tOffsetValue kExcitationTypes[] = {{0, kLMBRExcitationVoltage}, {1, kLMBRExcitationCurrent}};

std::int32_t offsetValueOf(std::int32_t hardware) {
  for (const auto& [own, value] : kOffsets)
    if (own == hardware) return value;
  return kLMBROffsetIndex0;
}
std::int32_t offsetOf(std::int32_t value) {
  for (const auto& [own, enumerated] : kOffsets)
    if (enumerated == value) return own;
  return 0;
}
/// Entries that the table does not name pass unchanged, both ways.
std::int32_t mapEntry(std::int32_t entry, bool toValue) {
  for (const auto& [own, value] : kExcitationTypes)
    if ((toValue ? own : value) == entry) return toValue ? value : own;
  return entry;
}

/// The type that the bag names by product type, else by product number; the null GUID for none.
tSSGUID typeOfBag(nQWTVC100::tTVCConfiguration& configuration, const tPropertyBag& bag, tStatus2& status) {
  return tStorageClassAccessorZYSHardware::productClassOfBag(
      bag, kAttrProductName, kAttrProductNumber, kModuleClass,
      [&](const tCaseInsensitiveWString& typeName) {
        return configuration.getLMBRConfiguration().getLMBRModuleCLSID(typeName, status);
      },
      status);
}

/// Where a module sits: its chassis configuration (null for a digitizing module standing alone) and slot.
struct tPlace {
  tSSGUID chassis;
  std::uint32_t slot = 1;
  std::uint32_t index() const { return slot - 1; }
};

tPlace placeOf(nQWTVC100::tLMBRConfiguration& lmbr, const tSSGUID& module, tStatus2& status) {
  tPlace place;
  place.chassis = lmbr.getChassisConfigurationGUIDFromModule(module, status);
  if (!place.chassis.isNull()) place.slot = lmbr.getModuleSlot(place.chassis, module, status);
  return place;
}

void readJumperedSettings(nQWTVC100::tLMBRConfiguration& lmbr, const tSSGUID& module, std::uint32_t product,
                          tPropertyBag& bag, tStatus2& status) {
  std::vector<double> gains, filters, excitations;
  std::vector<std::int32_t> types;
  const auto putList = [&](tAttributeID attribute, const std::vector<double>& values) {
    if (status.isNotFatal()) bag.setValue(attribute, tValue<std::vector<double>>(values), status);
  };
  switch (product) {
    case kLMBRModuleProduct770:
      lmbr.getLMBRJumperedModuleGainSetting(module, gains, status);
      putList(kAttrLMBRJumperedGains770, gains);
      lmbr.getLMBRJumperedModuleExcitationTypeSetting(module, types, status);
      std::transform(types.begin(), types.end(), types.begin(),
                     [](std::int32_t t) { return mapEntry(t, true); });
      if (status.isNotFatal())
        bag.setValue(kAttrLMBRJumperedExcitationTypes770, tValue<std::vector<std::int32_t>>(types), status);
      lmbr.getLMBRJumperedModuleExcitationSetting(module, excitations, status);
      putList(kAttrLMBRJumperedExcitations770, excitations);
      lmbr.getLMBRJumperedModuleFilterSetting(module, filters, status);
      putList(kAttrLMBRJumperedFilters770, filters);
      return;
    case kLMBRModuleProduct772:
      lmbr.getLMBRJumperedModuleGainSetting(module, gains, status);
      putList(kAttrLMBRJumperedGains772, gains);
      lmbr.getLMBRJumperedModuleFilterSetting(module, filters, status);
      putList(kAttrLMBRJumperedFilters772, filters);
      return;
    case kLMBRModuleProduct774: {
      lmbr.getLMBRJumperedModuleFilterSetting(module, filters, status);
      if (status.isNotFatal() && !filters.empty() && filters.front() != 0.0)
        bag.setValue(kAttrLMBRJumperedFilter774, tValue<double>(filters.front()), status);
      const std::uint32_t bypass = lmbr.getLMBRJumperedModuleBypassFilter(module, status);
      if (status.isNotFatal())
        bag.setValue(kAttrLMBRJumperedFilterOn774, tValue<std::uint32_t>(bypass == 0 ? 1 : 0), status);
      return;
    }
    case kLMBRModuleProduct776:
      lmbr.getLMBRJumperedModuleGainSetting(module, gains, status);
      putList(kAttrLMBRJumperedGains776, gains);
      return;
    case kLMBRModuleProduct836:
      lmbr.getLMBRJumperedModuleGainSetting(module, gains, status);
      putList(kAttrLMBRJumperedGains836, gains);
      lmbr.getLMBRJumperedModuleFilterSetting(module, filters, status);
      putList(kAttrLMBRJumperedFilters836, filters);
      return;
    default:
      return;
  }
}

void writeJumperedSettings(nQWTVC100::tLMBRConfiguration& lmbr, const tSSGUID& module,
                           const tPropertyBag& bag, tStatus2& status) {
  double filter = 0;
  if (bag.findF64<kAttrLMBRJumperedFilter774>(filter, status))
    lmbr.setLMBRJumperedModuleFilterSetting(module, {filter}, status);
  std::uint32_t enabled = 0;
  if (bag.findU32(kAttrLMBRJumperedFilterOn774, enabled, status))
    lmbr.setLMBRJumperedModuleBypassFilter(module, enabled == 0 ? 1 : 0, status);
  std::vector<double> values;
  std::vector<std::int32_t> types;
  // In the order of the attributes: a later gain or filter list replaces an earlier one.
  const struct {
    tAttributeID attribute;
    void (nQWTVC100::tLMBRConfiguration::*set)(const tSSGUID&, const std::vector<double>&, tStatus2&);
  } lists[] = {
      {kAttrLMBRJumperedGains770, &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleGainSetting},
      {kAttrLMBRJumperedExcitationTypes770, nullptr},
      {kAttrLMBRJumperedExcitations770,
       &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleExcitationSetting},
      {kAttrLMBRJumperedFilters770, &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleFilterSetting},
      {kAttrLMBRJumperedGains772, &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleGainSetting},
      {kAttrLMBRJumperedFilters772, &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleFilterSetting},
      {kAttrLMBRJumperedGains836, &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleGainSetting},
      {kAttrLMBRJumperedFilters836, &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleFilterSetting},
      {kAttrLMBRJumperedGains776, &nQWTVC100::tLMBRConfiguration::setLMBRJumperedModuleGainSetting}};
  for (const auto& [attribute, set] : lists) {
    if (!set) {
      if (bag.findI32Vector<kAttrLMBRJumperedExcitationTypes770>(types, status)) {
        std::transform(types.begin(), types.end(), types.begin(),
                       [](std::int32_t t) { return mapEntry(t, false); });
        lmbr.setLMBRJumperedModuleExcitationTypeSetting(module, types, status);
      }
      continue;
    }
    if (bag.contains(attribute) && bag.getTypedAttribute(attribute, values, status))
      (lmbr.*set)(module, values, status);
  }
}

}  // namespace

void tStorageClassAccessorZYSLMBRModule::appendObjects(const tZYSAccessorContext& context,
                                                       tObjectIDNamePairAdder& adder,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, kModuleClass, 0, {}, adder, status);
}

std::uint32_t tStorageClassAccessorZYSLMBRModule::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                         tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, kModuleClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSLMBRModule::getProperties(const tZYSAccessorContext& context,
                                                       const tSSGUID& object, tPropertyBag& bag,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus) || urlStatus.code == kErrorInvalidArgument;
  bag.clear();
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  const tStoredObject stored = fetch(context, object, status);
  if (!configuration || status.isFatal()) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tSSGUID chassis = lmbr.getChassisConfigurationGUIDFromModule(object, status);
  tCaseInsensitiveWString name, productName, chassisName;
  devices.getDeviceIdentifier(object, name, status);
  devices.getDeviceProductNameForAPI(object, productName, status);
  const std::uint32_t product = devices.getProductNumber(object, status);
  tStatus2 alone;
  lmbr.getChassisID(chassis, chassisName, alone);
  tPlace place;
  std::uint32_t chain = 0;
  tSSGUID digitizer = object, cabled;
  const bool standsAlone = product == kLMBRDigitizingModuleProduct && chassisName.empty() && alone.isFatal();
  if (!standsAlone) {
    lmbr.getChassisID(chassis, chassisName, status);
    place = placeOf(lmbr, object, status);
    chain = lmbr.getModuleDaisyChainIndex(chassis, place.index(), status);
    digitizer = lmbr.getModuleDigitizer(chassis, place.index(), status);
    cabled = lmbr.getCabledDevice(chassis, place.index(), status);
  }
  std::uint32_t present = 1;
  devices.getDevicePresentState(object, present, status);
  if (status.isFatal()) return;
  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrDeviceName>(name, status);
  bag.setAttribute<kAttrProductName>(productName, status);
  bag.setAttribute<kAttrLMBRModuleChassis>(chassisName, status);
  bag.setAttribute<kAttrLMBRModuleSlot>(place.slot, status);
  if (chain != 0) bag.setAttribute<kAttrLMBRModuleDaisyChainIndex>(chain, status);
  if (present == 0 && live && product == kLMBRDigitizingModuleProduct)
    bag.setAttribute<kAttrNotPresent>(1, status);
  if (!digitizer.isNull()) {
    tCaseInsensitiveWString digitizerName;
    devices.getDeviceIdentifier(digitizer, digitizerName, status);
    bag.setAttribute<kAttrLMBRModuleFurtherName>(digitizerName, status);
    const std::int32_t mode =
        standsAlone ? 0 : lmbr.getModuleDigitizationMode(chassis, place.index(), status);
    bag.setAttribute<kAttrLMBRModuleDigitizationMode>(
        mode == kParallelMode ? kLMBRDigitizeParallel : kLMBRDigitizeMultiplexed, status);
    if (mode == kParallelMode) {
      std::vector<std::int32_t> offsets;
      lmbr.getCabledChannelOffsets(chassis, offsets, status);
      if (status.isFatal()) return;
      // One entry per slot is expected; a slot beyond the list has no offset to give.
      if (place.index() < offsets.size())
        bag.setAttribute<kAttrLMBRModuleCabledOffset>(offsetValueOf(offsets[place.index()]), status);
    }
  }
  if (!cabled.isNull()) {
    tCaseInsensitiveWString cabledName;
    devices.getDeviceIdentifier(cabled, cabledName, status);
    bag.setAttribute<kAttrLMBRModuleCabledDevice>(cabledName, status);
  }
  if (status.isNotFatal() && sharedZYSObjectQueries::isPhantomDevice(*configuration, object, status))
    bag.setAttribute<kAttrSimulated>(1, status);
  if (status.isFatal()) return;
  if (sharedZYSObjectQueries::isTemporaryPhantomDevice(*configuration, object, status))
    bag.setAttribute<kAttrIVISimulated>(1, status);
  if (live) {
    readPresenceAttributes(stored, 1, bag, status);
    if (stored.hardware)
      bag.setAttribute<kAttrBootLoaderAddress>(
          getZYSBoolProperty(stored.hardware.get(), kBootLoaderAddressTag, status), status);
  }
  readJumperedSettings(lmbr, object, product, bag, status);
}

tStorageClass tStorageClassAccessorZYSLMBRModule::getStorageClass(tStatus2&) const {
  return tStorageClass::LMBRModule;
}

tSSGUID tStorageClassAccessorZYSLMBRModule::setProperties(const tZYSAccessorContext& context,
                                                          const tSSGUID& object, const tPropertyBag& bag,
                                                          tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  const tStoredObject stored = fetch(context, object, status);
  if (!configuration || status.isFatal()) return {};
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus) || urlStatus.code == kErrorInvalidArgument;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  // A stored module keeps its type and its slot; a slot outside the chassis's offsets cannot be written.
  const tSSGUID type = typeOfBag(*configuration, bag, status);
  if (status.isNotFatal() && type != stored.classID)
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  const std::uint32_t product = devices.getProductNumber(type, status);
  tStatus2 placing;
  tPlace place = placeOf(lmbr, object, placing);
  if (placing.isFatal()) place.slot = 0;
  const std::uint32_t slot = bagValueOr<std::uint32_t>(bag, kAttrLMBRModuleSlot, 1, status);
  if (status.isNotFatal() && slot != place.slot)
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  const bool inChassis = !place.chassis.isNull();
  std::vector<std::int32_t> offsets;
  if (inChassis) lmbr.getCabledChannelOffsets(place.chassis, offsets, status);
  if (status.isFatal()) return {};
  if (inChassis && place.index() >= offsets.size())
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};

  const tCaseInsensitiveWString name = bagValueOr(bag, kAttrDeviceName, tCaseInsensitiveWString(), status);
  setZYSStringProperty(stored.object.get(), kNameTag, name.str(), status);
  tCaseInsensitiveWString display;
  devices.getDeviceProductNameForAPI(object, display, status);
  display += u": ";
  display += name;
  devices.setDevicePRXDisplayName(object, display, status);
  const std::uint32_t simulated = bagValueOr<std::uint32_t>(bag, kAttrSimulated, 0, status);
  const std::uint32_t ivi = bagValueOr<std::uint32_t>(bag, kAttrIVISimulated, 0, status);
  devices.setPhantomDeviceState(object, simulated != 0 || ivi != 0 ? 1 : 0, status);
  devices.setTemporaryPhantomDeviceState(object, ivi != 0 ? 1 : 0, status);
  setZYSI32Property(stored.object.get(), kTemporaryPhantomMirrorTag, ivi != 0 ? 0 : 1, status);
  std::uint32_t chain = 0;
  if (inChassis && bag.findU32(kAttrLMBRModuleDaisyChainIndex, chain, status))
    lmbr.setModuleDaisyChainIndex(place.chassis, place.index(), chain, status);
  if (live) {
    if (product == kLMBRDigitizingModuleProduct)
      devices.setDevicePresentState(
          object, bagValueOr<std::uint32_t>(bag, kAttrNotPresent, 0, status) == 0 ? 1 : 0, status);
    writePresenceTags(stored, bag, status);
    std::uint32_t address = 0;
    if (stored.hardware && bag.findU32(kAttrBootLoaderAddress, address, status))
      setZYSU32Property(stored.hardware.get(), kBootLoaderAddressTag, address, status);
  }
  if (inChassis) {
    tCaseInsensitiveWString digitizerName;
    if (bag.findString(kAttrLMBRModuleFurtherName, digitizerName, status)) {
      tSSGUID digitizer = findZYSDeviceForName(context, digitizerName, status);
      if (digitizer.isNull() && status.isNotFatal()) {
        tDeviceIDForNameQuery last(digitizer);
        sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, kModuleClass, 1, digitizerName, last,
                                                             status);
      }
      lmbr.setModuleDigitizer(place.chassis, place.index(), digitizer, status);
    }
    const std::int32_t mode = bagValueOr<std::int32_t>(bag, kAttrLMBRModuleDigitizationMode, 0, status);
    lmbr.setModuleDigitizationMode(place.chassis, place.index(),
                                   mode == kLMBRDigitizeParallel ? kParallelMode : 0, status);
    offsets[place.index()] = offsetOf(bagValueOr<std::int32_t>(bag, kAttrLMBRModuleCabledOffset, 0, status));
    lmbr.setCabledChannelOffsets(place.chassis, offsets, status);
  }
  // A failure up to here, also of a module standing alone, gives no module; later ones still do.
  if (status.isFatal()) return {};
  if (inChassis) {
    tCaseInsensitiveWString cabledName;
    if (bag.findString(kAttrLMBRModuleCabledDevice, cabledName, status))
      lmbr.setCabledDevice(place.chassis, place.index(), findZYSDeviceForName(context, cabledName, status),
                           status);
  }
  writeJumperedSettings(lmbr, object, bag, status);
  return object;
}

tSSGUID tStorageClassAccessorZYSLMBRModule::addObject(const tZYSAccessorContext& context,
                                                      const tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  const tSSGUID type = typeOfBag(*configuration, bag, status);
  const tSSGUID chassis = lmbr.getChassisConfigurationGUIDFromChassisIdentifier(
      bagValueOr(bag, kAttrLMBRModuleChassis, tCaseInsensitiveWString(), status), status);
  const std::uint32_t slot = bagValueOr<std::uint32_t>(bag, kAttrLMBRModuleSlot, 1, status);
  const tSSGUID created = lmbr.addModule(chassis, slot - 1, type, status);
  // Undone with its slot, so that the chassis does not keep a module that is gone.
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID&, tStatus2& undoing) { lmbr.removeModule(chassis, slot - 1, undoing); }, status);
}

void tStorageClassAccessorZYSLMBRModule::deleteObject(const tZYSAccessorContext& context,
                                                      const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  const std::uint32_t product = configuration->getDeviceConfiguration().getProductNumber(object, status);
  const tPlace place = placeOf(lmbr, object, status);
  if (!place.chassis.isNull())
    lmbr.removeModule(place.chassis, place.index(), status);
  else if (product == kLMBRDigitizingModuleProduct)
    configuration->getDeviceConfiguration().destroyProductObjectInstance(object, status);
}

}  // namespace nQWMS100
