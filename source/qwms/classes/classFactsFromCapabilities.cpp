#include "qwms/classes/classFactsFromCapabilities.h"

#include <algorithm>

#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/files/nFilesystem.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::raise;
using enum tStorageClass;

/// The order in which a class is tested against the base types: specific kinds before the device.
constexpr tStorageClass kTestOrder[] = {
    LMBRChassis, LMBRModule, Accessory,      QLNKCable,    KDMCarrier,      KDMModule,   TEDSInterface,
    ZMODChassis, ZMODModule, TerravoxDevice, TerravoxBank, TrellixCarrier,  TrellixCard, TrellixDevice,
    Device,      Channel,    Task,           Scale,        PhysicalChannel, BootLoader};

constexpr std::uint32_t kStudentProductNumber = 30043;
constexpr std::u16string_view kBehaviourKey = u"SOFTWARE\\Quorwell\\QW-Movra\\CurrentVersion\\Behavior";
constexpr std::u16string_view kStudentNamingFlag = u"restorePre94StudixDefaultNaming";
constexpr std::u16string_view kEmbeddedChassisDefaultName = u"vLOX1";

/// The boot-loader capability, read for this machine; false when it cannot be read.
bool isBootLoaderClass(const tSSGUID& classID, const tStatus2& status) {
  tStatus2 separate = status;
  std::uint32_t bootLoader = 0;
  tCapabilitiesAccessor::getClassBoolAttribute(tURL(), classID, kAttrIsBootLoader, bootLoader, separate);
  return separate.isNotFatal() && bootLoader != 0;
}

}  // namespace

void nStorageClassStaticQueries::getStorageClassFromClass(const tSSGUID& classID, tStorageClass& storageClass,
                                                          tStatus2& status) {
  if (status.isFatal()) return;
  storageClass = None;
  for (tStorageClass candidate : kTestOrder) {
    tSSGUID base;
    tStatus2 facts;
    getClassFromStorageClass(candidate, base, facts);
    if (!tCapabilitiesAccessor::isType(classID, base, status)) continue;
    if (candidate == Device) {
      storageClass = isBootLoaderClass(classID, status) ? BootLoader : Device;
      return;
    }
    if (candidate == BootLoader && !isBootLoaderClass(classID, status)) break;
    storageClass = candidate;
    return;
  }
  raise(status, kErrorUnknownStorageClass);
}

void nStorageClassStaticQueries::getDefaultNameForClass(const tSSGUID& classID,
                                                        nQWKVRS100::tCaseInsensitiveWString& name,
                                                        tStatus2& status) {
  name.clear();
  if (status.isFatal()) return;
  const tURL local;
  tStatus2 separate = status;
  nQWKVRS100::tCaseInsensitiveWString own;
  tCapabilitiesAccessor::getClassStringAttribute(local, classID, kAttrDefaultObjectName, own, separate);
  if (separate.isNotFatal()) {
    std::uint32_t productNumber = 0;
    tStatus2 numberRead = status;
    tCapabilitiesAccessor::getClassU32Attribute(local, classID, kAttrProductNumber, productNumber,
                                                numberRead);
    if (numberRead.isFatal()) productNumber = 0;
    if (productNumber != kStudentProductNumber ||
        !nQWKVRF100::nQWMARLET_1_0::readRegistryFlag(kBehaviourKey, kStudentNamingFlag, false)) {
      name = own;
      return;
    }
  }
  tStorageClass storageClass = None;
  getStorageClassFromClass(classID, storageClass, status);
  if (status.isFatal()) return;
  if (storageClass == ZMODChassis) {
    std::int32_t kind = kBusTypeUnknown;
    tStatus2 kindRead = status;
    tCapabilitiesAccessor::getClassI32Attribute(local, classID, kAttrChassisKind, kind, kindRead);
    if (kind == kBusTypeEmbeddedChassis) return void(name = kEmbeddedChassisDefaultName);
  }
  getDefaultNameForStorageClass(storageClass, name, status);
}

namespace {

/// The network-interface kinds that the class names in 12199; none when it names none or cannot be read.
std::vector<std::int32_t> networkInterfaceKindsOfClass(const tURL& url, const tSSGUID& classID) {
  std::vector<std::int32_t> kinds;
  tStatus2 local;
  tCapabilitiesAccessor::getClassI32VtrAttribute(url, classID, kAttrNetworkAddressKinds, kinds, local);
  if (local.isFatal()) kinds.clear();
  return kinds;
}

void setNetworkInterfaceFlags(const std::vector<std::int32_t>& kinds, std::uint32_t& first,
                              std::uint32_t& second) {
  first = std::find(kinds.begin(), kinds.end(), kNetworkAddressKindFirst) != kinds.end() ? 1 : 0;
  second = std::find(kinds.begin(), kinds.end(), kNetworkAddressKindSecond) != kinds.end() ? 1 : 0;
}

}  // namespace

void getClassCapabilityValueFlags(const tURL& url, const tSSGUID& classID, std::uint32_t& first,
                                  std::uint32_t& second) {
  const std::vector<std::int32_t> kinds = networkInterfaceKindsOfClass(url, classID);
  if (kinds.empty()) {
    first = second = 1;
    return;
  }
  setNetworkInterfaceFlags(kinds, first, second);
}

void getClassI32Triplet(const tURL& url, const tSSGUID& classID, std::uint32_t& first,
                        std::uint32_t& second) {
  setNetworkInterfaceFlags(networkInterfaceKindsOfClass(url, classID), first, second);
}

void formatDisplayNameForClass(const tURL& url, const tSSGUID& classID, const tPropertyBag& properties,
                               nQWKVRS100::tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  tStorageClass storageClass = None;
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  nQWKVRS100::tCaseInsensitiveWString displayName;
  tCapabilitiesAccessor::getProductTypeFromClassID(url, classID, displayName, status);
  formatDisplayName(storageClass, displayName, properties, text, status);
}

}  // namespace nQWMS100
