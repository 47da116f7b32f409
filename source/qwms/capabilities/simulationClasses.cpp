// The device classes that a host can simulate, grouped into the product categories shown to users.

#include <algorithm>
#include <string>

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::raise;

constexpr std::int32_t kPlatformOfThisMachine = 3;
constexpr std::int32_t kLastPlatform = 8;
/// The simulation capability of each platform code.
constexpr tAttributeID kSimulationAttributes[] = {kAttrSimulatableOnPlatform0, kAttrSimulatableOnPlatform1,
                                                  kAttrSimulatableOnPlatform2, kAttrSimulatable,
                                                  kAttrSimulatableOnPlatform4, kAttrSimulatableOnPlatform5,
                                                  kAttrSimulatableOnPlatform6, kAttrSimulatableOnPlatform7,
                                                  kAttrSimulatableOnPlatform7};

enum class tCondition { always, localOnly, distributedOnly };
struct tCategory {
  std::int32_t code;
  std::u16string_view displayText;
  tCondition condition;
};
/// The categories in the order they are shown.
constexpr tCategory kCategories[] = {
    {23, u"Multifunction I/O", tCondition::always},
    {9, u"Analog Input", tCondition::always},
    {10, u"Analog Output", tCondition::always},
    {24, u"Desktop Simulation Kits", tCondition::localOnly},
    {21, u"Digital I/O", tCondition::always},
    {12, u"Counter/Timer", tCondition::always},
    {13, u"Dynamic Signal Acquisition", tCondition::always},
    {14, u"Data Logging Modules", tCondition::always},
    {15, u"Temperature Measurement", tCondition::always},
    {16, u"Strain and Bridge", tCondition::always},
    {8, u"Signal Conditioning", tCondition::always},
    {7, u"Switches", tCondition::always},
    {6, u"Motion Interfaces", tCondition::always},
    {5, u"Vision Interfaces", tCondition::always},
    {29, u"Distributed Acquisition", tCondition::distributedOnly},
    {19, u"Modular Chassis", tCondition::always},
    {11, u"High-Speed Digitizers", tCondition::always},
    {4, u"Signal Generators", tCondition::always},
    {26, u"Sound and Vibration", tCondition::always},
    {3, u"Network Devices", tCondition::always},
    {1, u"Student Devices", tCondition::always},
    {2, u"USB Devices", tCondition::always},
    {25, u"Other Devices", tCondition::always},
};

/// The class's value, 0 for a class that does not have the capability.
std::uint32_t readU32OrZero(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                            tStatus2& status) {
  std::uint32_t value = 0;
  tStatus2 reading = status;
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, attribute, value, reading);
  if (reading.code == kErrorNoSuchCapability) return 0;
  status = reading;
  return value;
}

}  // namespace

std::int32_t tCapabilitiesAccessor::getPlatformOfHost(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return -1;
  if (url.getBackingStoreLocality(status) == tURL::kLocal) return kPlatformOfThisMachine;
  std::string host;
  url.getIPv4NetworkAddressPortion(host, status);
  return nQWTVC100::tRemoteTVCProxy(host.c_str()).getPlatform(status);
}

void tCapabilitiesAccessor::appendDeviceCategory(tNameVector& categorized,
                                                 const tCaseInsensitiveWString& displayText,
                                                 tNameVector& members) {
  if (members.empty()) return;
  categorized.push_back(displayText);
  const std::string count = std::to_string(members.size());
  categorized.emplace_back(std::u16string(count.begin(), count.end()));
  std::sort(members.begin(), members.end());
  categorized.insert(categorized.end(), members.begin(), members.end());
}

void tCapabilitiesAccessor::getPluginDevicesThatSupportSimulation(const tURL& url, tNameVector& categorized,
                                                                  tNameVector& names,
                                                                  std::vector<tSSGUID>& classIDs,
                                                                  tStatus2& status) {
  if (status.isFatal()) return;
  categorized.clear();
  names.clear();
  classIDs.clear();
  tSSGUID deviceClass;
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::Device, deviceClass, status);
  std::vector<tSSGUID> subclasses;
  getSubClassGUIDsFromBaseClass(url, deviceClass, subclasses, status);
  const bool local = url.getBackingStoreLocality(status) == tURL::kLocal;
  const std::int32_t platform = getPlatformOfHost(url, status);
  std::vector<tSSGUID> retained;
  for (const tSSGUID& each : subclasses) {
    // Structural base classes of the tree have no product number; they read as 0 and are not listed.
    const std::uint32_t productNumber = readU32OrZero(url, each, kAttrProductNumber, status);
    const std::uint32_t nowhere = readU32OrZero(url, each, kAttrSimulatableNowhere, status);
    if (status.isFatal()) return;
    if (nowhere) continue;
    if (platform < 0 || platform > kLastPlatform) return raise(status, kErrorInvalidArgument);
    tStatus2 copy = status;
    std::uint32_t simulatable = 0;
    getClassBoolAttribute(url, each, kSimulationAttributes[platform], simulatable, copy);
    if (copy.code == kErrorClassNotInstalledOnHost) continue;
    if (simulatable && productNumber != 0) retained.push_back(each);
  }
  if (!local) {
    std::string host;
    url.getIPv4NetworkAddressPortion(host, status);
    nQWTVC100::tRemoteTVCProxy(host.c_str()).filterInstalledClassIDs(deviceClass, retained, status);
  }
  std::vector<tNameVector> members(std::size(kCategories));
  for (const tSSGUID& each : retained) {
    std::int32_t category = 0;
    tCaseInsensitiveWString type;
    tStorageClass storageClass = tStorageClass::None;
    getClassI32Attribute(url, each, kAttrSimulationCategory, category, status);
    getClassStringAttribute(url, each, kAttrProductType, type, status);
    tStatus2 facts = status;
    nStorageClassStaticQueries::getStorageClassFromClass(each, storageClass, facts);
    names.push_back(type);
    classIDs.push_back(each);
    for (std::size_t i = 0; i < std::size(kCategories); ++i) {
      if (kCategories[i].code != category) continue;
      if (kCategories[i].condition == tCondition::distributedOnly &&
          storageClass != tStorageClass::TerravoxDevice)
        continue;
      members[i].push_back(type);
    }
  }
  for (std::size_t i = 0; i < std::size(kCategories) && status.isNotFatal(); ++i) {
    if (kCategories[i].condition == tCondition::localOnly && !local) continue;
    appendDeviceCategory(categorized, tCaseInsensitiveWString(kCategories[i].displayText), members[i]);
  }
}

}  // namespace nQWMS100
