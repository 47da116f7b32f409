#include "qwms/classes/nStorageClassStaticQueries.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"

namespace nQWMS100::nStorageClassStaticQueries {

namespace {

using nQWKVRF100::raise;
using enum tStorageClass;

/// Everything fixed about one storage class.
struct tClassFacts {
  tStorageClass storageClass;
  std::u16string_view typeWord;
  std::u16string_view defaultName;  ///< empty: none, except for the physical channel, whose default is empty
  tSSGUID classID;
  tAttributeID name, serialNumber, slot, simulated, iviSimulated, notPresent;
  bool hasParent;
  std::initializer_list<tStorageClass> nameSpace;  ///< empty: the class alone
  std::initializer_list<tAttributeID> internal;    ///< after the two that every class has
  std::initializer_list<std::uint32_t> groups;
};

constexpr std::initializer_list<tStorageClass> kSoftwareNames = {Channel, Task};
constexpr std::initializer_list<tStorageClass> kDeviceNames = {Device,       LMBRModule,     KDMModule,
                                                               ZMODChassis,  ZMODModule,     TerravoxDevice,
                                                               TerravoxBank, TrellixCarrier, TrellixDevice};
constexpr std::initializer_list<tStorageClass> kChassisNames = {LMBRChassis, TEDSInterface};

// clang-format off
const tClassFacts kFacts[] = {
    {Channel, u"MovraChannel", u"Channel0", {0x4861B1BE, 0xBFA3, 0x3A27, {0xBB, 0x54, 0xC9, 0xFA, 0xA2, 0xC2, 0x8C, 0x12}},
     kAttrChannelName, 0, 0, 0, 0, 0, true, kSoftwareNames, {}, {1}},
    {Task, u"MovraTask", u"Task0", {0xFAD58BD6, 0x7C81, 0x3FA5, {0x89, 0x2D, 0xF5, 0x7D, 0x8D, 0x08, 0xE7, 0x6C}},
     kAttrTaskName, 0, 0, 0, 0, 0, false, kSoftwareNames, {}, {2}},
    {Scale, u"MovraScale", u"Scale0", {0x6DE678D3, 0x3FAF, 0x3CB6, {0xAB, 0xFB, 0xBE, 0x59, 0x63, 0xD4, 0x28, 0x09}},
     kAttrScaleName, 0, 0, 0, 0, 0, false, {Scale}, {}, {3}},
    {Device, u"MovraDevice", u"Dev1", {0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}},
     kAttrDeviceName, kAttrSerialNumber, 0, kAttrSimulated, kAttrIVISimulated, kAttrNotPresent, false, kDeviceNames,
     {kAttrBootLoaderIdentifier, kAttrDefaultClass, kAttrNameListCombinedID, kAttrDeviceAttribute12238}, {4}},
    {QLNKCable, u"MovraQLNKCable", u"QLNKCable0", {0x84972AE2, 0x2F19, 0x3A7E, {0xD2, 0x3B, 0x87, 0x92, 0x35, 0x26, 0xE5, 0x1C}},
     kAttrSecondaryObjectName, 0, 0, kAttrQLNKCableSimulated, 0, 0, false, {}, {}, {5}},
    {LMBRChassis, u"MovraLMBRChassis", u"LM1", {0xB56ABE48, 0x4AF4, 0x3CA4, {0x73, 0x95, 0xCA, 0xC7, 0x6B, 0xFD, 0x21, 0x4E}},
     kAttrChassisName, 0, 0, kAttrLMBRChassisSimulated, kAttrIVISimulated, 0, false, kChassisNames, {}, {6, 4}},
    {LMBRModule, u"MovraLMBRModule", u"Mod1", {0xEF389D48, 0x09E3, 0x3FE8, {0xD3, 0xD6, 0xB5, 0x58, 0x42, 0x7A, 0x53, 0x3C}},
     kAttrDeviceName, 0, kAttrLMBRModuleSlot, kAttrSimulated, kAttrIVISimulated, kAttrNotPresent, true, kDeviceNames, {}, {4}},
    {Accessory, u"MovraAccessory", u"Accessory1", {0x760BBD7E, 0xAAA0, 0x3B85, {0xEB, 0x93, 0xD1, 0x28, 0xEC, 0xB5, 0xA7, 0xD2}},
     kAttrSecondaryObjectName, kAttrAccessorySerialNumber, 0, 0, 0, kAttrAccessoryNotPresent, true, {}, {}, {5}},
    {KDMCarrier, u"MovraKDMCarrier", u"KDM1", {0x98D45CDF, 0x317F, 0x3DF8, {0x2E, 0x41, 0xA5, 0x4B, 0x5D, 0x0B, 0x72, 0x11}},
     kAttrChassisName, 0, 0, kAttrKDMCarrierSimulated, 0, 0, false, {}, {}, {6, 4}},
    {KDMModule, u"MovraKDM", u"Mod1", {0x50B1B30A, 0x5A5F, 0x3FC8, {0x1C, 0x7A, 0xF6, 0xCA, 0xD5, 0x48, 0xE3, 0x7F}},
     kAttrDeviceName, 0, kAttrKDMModuleSlot, kAttrSimulated, 0, 0, true, kDeviceNames, {}, {4}},
    {TEDSInterface, u"MovraTEDSInterface", u"TEDS1", {0x86C5131B, 0xC8C1, 0x3D87, {0x1C, 0x51, 0xA5, 0x06, 0xE9, 0x69, 0x85, 0x21}},
     kAttrSecondaryObjectName, 0, 0, kAttrTEDSInterfaceSimulated, 0, 0, false, kChassisNames, {}, {5, 4}},
    {PhysicalChannel, u"MovraPhysicalChannel", u"", {0xDC48BD6A, 0x84B5, 0x3E1E, {0x70, 0x94, 0xE6, 0xBE, 0x17, 0xB7, 0xB2, 0x90}},
     kAttrPhysicalChannelName, 0, 0, 0, 0, 0, true, {}, {kAttrPhysicalChannelIsVirtual}, {15}},
    {ZMODChassis, u"MovraZMODChassis", u"zMOD1", {0xB61D6721, 0x60CE, 0x3A6D, {0xF2, 0x5C, 0xB3, 0x89, 0x3E, 0x7C, 0xC9, 0xC5}},
     kAttrDeviceName, kAttrSerialNumber, 0, kAttrSimulated, 0, kAttrNotPresent, false, kDeviceNames,
     {kAttrDeviceAttribute12238, kAttrDeviceAttribute12233, kAttrDeviceAttribute12234}, {4}},
    {ZMODModule, u"MovraZMODModule", u"Mod1", {0x08E33CD6, 0x13DC, 0x3A39, {0x16, 0xCB, 0xE1, 0x21, 0x5A, 0x71, 0x3F, 0xB9}},
     kAttrDeviceName, kAttrSerialNumber, kAttrZMODModuleSlot, kAttrSimulated, 0, kAttrNotPresent, true, kDeviceNames, {}, {4}},
    {TrellixCarrier, u"MovraTrellixCarrier", u"Trellix1", {0xB1C4B7E8, 0x3887, 0x3FF6, {0x67, 0x86, 0xEB, 0x45, 0x73, 0xA6, 0xD9, 0xA7}},
     kAttrDeviceName, kAttrSerialNumber, 0, kAttrSimulated, kAttrIVISimulated, kAttrNotPresent, false, kDeviceNames, {}, {4}},
    {TrellixCard, u"MovraTrellixCard", u"Card1", {0xBD95268D, 0x8AF7, 0x3AC4, {0x96, 0x97, 0x9F, 0xED, 0x9A, 0x8D, 0xC5, 0x1F}},
     kAttrTrellixName, kAttrTrellixCardSerialNumber, kAttrTrellixCardSlot, kAttrTrellixSimulated, kAttrTrellixIVISimulated,
     kAttrTrellixNotPresent, true, {}, {}, {18, 4}},
    {TrellixDevice, u"MovraTrellixDevice", u"Dev1", {0xC1B74069, 0x2108, 0x3D9C, {0x6D, 0xBD, 0xF1, 0x06, 0xBC, 0x02, 0xCA, 0x2E}},
     kAttrTrellixName, 0, 0, kAttrTrellixSimulated, kAttrTrellixIVISimulated, kAttrTrellixNotPresent, true, kDeviceNames,
     {}, {18, 4}},
    {BootLoader, u"MovraBootLoader", u"BootLoader1", {0xA37414E2, 0xE1DE, 0x3C02, {0x8B, 0x46, 0xB5, 0xD4, 0xAE, 0x81, 0xCE, 0xF9}},
     kAttrDeviceName, kAttrSerialNumber, 0, kAttrSimulated, 0, kAttrNotPresent, false, {}, {kAttrBootLoaderIdentifier}, {0}},
    {TerravoxDevice, u"MovraTerravox", u"Terravox1", {0xB4A05A9C, 0x458C, 0x3BA9, {0x34, 0x6D, 0xFE, 0x5F, 0x4D, 0x1C, 0x77, 0x61}},
     kAttrDeviceName, kAttrSerialNumber, 0, kAttrSimulated, 0, kAttrNotPresent, false, kDeviceNames,
     {kAttrDeviceAttribute12238, kAttrDeviceAttribute12233, kAttrDeviceAttribute12234}, {4}},
    {TerravoxBank, u"MovraTerravoxBank", u"Bank1", {0x1790FA3D, 0x876E, 0x3F98, {0x02, 0x07, 0xD7, 0xDA, 0x34, 0x5C, 0x74, 0x59}},
     kAttrDeviceName, kAttrSerialNumber, kAttrTerravoxBankSlot, kAttrSimulated, 0, kAttrNotPresent, true, kDeviceNames, {}, {4}},
};
// clang-format on

/// The classes that only fill the numbering: they have no facts but their attribute-table groups.
struct tGroupsOnly {
  tStorageClass storageClass;
  std::initializer_list<std::uint32_t> groups;
};
const tGroupsOnly kGroupsOnly[] = {{None, {0}}, {Class14799, {5}}, {Class14800, {6, 4}}, {FileHeader, {14}}};

constexpr std::initializer_list<tStorageClass> kHardwareClasses = {
    Device,    BootLoader,      QLNKCable,     LMBRChassis,    LMBRModule,   KDMCarrier,
    KDMModule, ZMODChassis,     ZMODModule,    TerravoxDevice, TerravoxBank, TEDSInterface,
    Accessory, PhysicalChannel, TrellixDevice, TrellixCarrier, TrellixCard};
constexpr std::initializer_list<tStorageClass> kSoftwareClasses = {Scale, Task, Channel};

constexpr std::initializer_list<tAttributeID> kAlwaysInternal = {kAttrClassGUID, kAttrBootLoaderAddress};
constexpr std::initializer_list<tAttributeID> kAlwaysHidden = {kAttrDeviceAttribute12360,
                                                               kAttrDeviceAttribute12361};
constexpr std::initializer_list<tAttributeID> kAccessoryHidden = {
    kAttrAccessoryAttribute9537, kAttrAccessoryAttribute9539, kAttrAccessoryAttribute9540,
    kAttrAccessoryAttribute9538};
constexpr std::initializer_list<tAttributeID> kDiscoveredDevice = {kAttrProductName,
                                                                   kAttrProductNumber,
                                                                   kAttrSerialNumber,
                                                                   kAttrBusType,
                                                                   kAttrBusAttribute8999,
                                                                   kAttrBusAttribute9000,
                                                                   kAttrPXIChassisNumber,
                                                                   kAttrPXISlotNumber,
                                                                   kAttrZMODModuleSlot,
                                                                   kAttrBootLoaderIdentifier,
                                                                   kAttrBootLoaderAddress,
                                                                   kAttrDeviceAttribute12360,
                                                                   kAttrDeviceAttribute12361,
                                                                   kAttrAccessoryAttribute9538,
                                                                   kAttrAccessoryAttribute9540,
                                                                   kAttrAccessorySerialNumber,
                                                                   kAttrAccessoryNotPresent,
                                                                   kAttrTrellixAttribute12124,
                                                                   kAttrTrellixCardSerialNumber,
                                                                   kAttrTrellixCardSlot};

const tClassFacts* factsOf(tStorageClass storageClass) {
  for (const tClassFacts& facts : kFacts)
    if (facts.storageClass == storageClass) return &facts;
  return nullptr;
}

template <class T>
void append(std::vector<T>& to, std::initializer_list<T> values) {
  to.insert(to.end(), values.begin(), values.end());
}

/// The flag queries share one rule: unknown classes raise, known ones answer whether they have it.
std::uint32_t flagAttribute(tStorageClass storageClass, tAttributeID tClassFacts::*member,
                            tAttributeID& attribute, tStatus2& status) {
  attribute = 0;
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass), 0;
  attribute = facts->*member;
  return attribute != 0 ? 1 : 0;
}

}  // namespace

tAttributeID getStorageClassNameAttributeID(tStorageClass storageClass, tStatus2& status) {
  const tClassFacts* facts = factsOf(storageClass);
  return status.isFatal() || !facts ? 0 : facts->name;
}

tAttributeID getStorageClassSerialNumberAttributeID(tStorageClass storageClass, tStatus2& status) {
  const tClassFacts* facts = factsOf(storageClass);
  return status.isFatal() || !facts ? 0 : facts->serialNumber;
}

tAttributeID getStorageClassSlotAttributeID(tStorageClass storageClass, tStatus2& status) {
  const tClassFacts* facts = factsOf(storageClass);
  return status.isFatal() || !facts ? 0 : facts->slot;
}

std::uint32_t getStorageClassSimulationAttributeID(tStorageClass storageClass, tAttributeID& attribute,
                                                   tStatus2& status) {
  return flagAttribute(storageClass, &tClassFacts::simulated, attribute, status);
}

std::uint32_t getStorageClassIVISimulationAttributeID(tStorageClass storageClass, tAttributeID& attribute,
                                                      tStatus2& status) {
  if (status.isFatal()) return attribute = 0;
  return flagAttribute(storageClass, &tClassFacts::iviSimulated, attribute, status);
}

std::uint32_t getStorageClassNotPresentAttributeID(tStorageClass storageClass, tAttributeID& attribute,
                                                   tStatus2& status) {
  if (status.isFatal()) return attribute = 0;
  return flagAttribute(storageClass, &tClassFacts::notPresent, attribute, status);
}

std::uint32_t storageClassHasParent(tStorageClass storageClass, tStatus2& status) {
  if (status.isFatal()) return 0;
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass), 0;
  return facts->hasParent ? 1 : 0;
}

void getClassFromStorageClass(tStorageClass storageClass, tSSGUID& classID, tStatus2& status) {
  classID = {};
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass);
  classID = facts->classID;
}

void getStorageClassTypeName(tStorageClass storageClass, tCaseInsensitiveWString& typeName,
                             tStatus2& status) {
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass);
  typeName = tCaseInsensitiveWString(facts->typeWord);
}

tCaseInsensitiveWString storageClassWordForReport(tStorageClass storageClass) {
  tStatus2 naming;
  tCaseInsensitiveWString word;
  getStorageClassTypeName(storageClass, word, naming);
  if (!word.empty()) return word;
  const std::string digits = std::to_string(static_cast<std::int32_t>(storageClass));
  return tCaseInsensitiveWString(std::u16string(digits.begin(), digits.end()));
}

void getStorageClassesInNameNamespace(tStorageClass storageClass, std::vector<tStorageClass>& classes,
                                      tStatus2& status) {
  classes.clear();
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass);
  if (facts->nameSpace.size() == 0)
    classes.push_back(storageClass);
  else
    append(classes, facts->nameSpace);
}

void appendHardwareStorageClasses(std::vector<tStorageClass>& classes, tStatus2&) {
  append(classes, kHardwareClasses);
}

void appendSoftwareStorageClasses(std::vector<tStorageClass>& classes, tStatus2&) {
  append(classes, kSoftwareClasses);
}

void appendStorageClassInternalAttributeIDs(tStorageClass storageClass, std::vector<tAttributeID>& attributes,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  append(attributes, kAlwaysInternal);
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass);
  append(attributes, facts->internal);
}

void appendStorageClassHiddenAttributeIDs(tStorageClass storageClass, std::vector<tAttributeID>& attributes,
                                          tStatus2& status) {
  const bool failedOnEntry = status.isFatal();
  appendStorageClassInternalAttributeIDs(storageClass, attributes, status);
  append(attributes, kAlwaysHidden);
  const tClassFacts* facts = factsOf(storageClass);
  if (facts && facts->notPresent != 0 && !failedOnEntry) attributes.push_back(facts->notPresent);
  if (storageClass == Accessory) append(attributes, kAccessoryHidden);
}

void appendStorageClassDiscoveredDeviceAttributeIDs(tStorageClass storageClass,
                                                    std::vector<tAttributeID>& attributes, tStatus2& status) {
  append(attributes, kDiscoveredDevice);
  if (status.isFatal()) return;
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass);
  for (tAttributeID attribute : {facts->notPresent, facts->simulated, facts->iviSimulated})
    if (attribute != 0) attributes.push_back(attribute);
}

void appendAttributeGroupsForStorageClass(tStorageClass storageClass, std::vector<std::uint32_t>& groups,
                                          tStatus2& status) {
  if (const tClassFacts* facts = factsOf(storageClass)) return append(groups, facts->groups);
  for (const tGroupsOnly& row : kGroupsOnly)
    if (row.storageClass == storageClass) return append(groups, row.groups);
  groups.push_back(0);
  raise(status, kErrorUnknownStorageClass);
}

void getDefaultNameForStorageClass(tStorageClass storageClass, tCaseInsensitiveWString& name,
                                   tStatus2& status) {
  name.clear();
  const tClassFacts* facts = factsOf(storageClass);
  if (!facts) return raise(status, kErrorUnknownStorageClass);
  name = tCaseInsensitiveWString(facts->defaultName);
}

std::uint32_t getDefaultNamePrefixForChildModule(tStorageClass storageClass, tCaseInsensitiveWString& prefix,
                                                 tStatus2&) {
  prefix.clear();
  if (storageClass == LMBRModule || storageClass == KDMModule || storageClass == ZMODModule) {
    prefix = tCaseInsensitiveWString(u"Mod");
    return 1;
  }
  if (storageClass == TrellixDevice) {
    prefix = tCaseInsensitiveWString(u"Dev");
    return 1;
  }
  return 0;
}

}  // namespace nQWMS100::nStorageClassStaticQueries
