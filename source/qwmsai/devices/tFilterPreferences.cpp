#include "qwmsai/devices/tFilterPreferences.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <span>

#include "qwkvra/attributes/all.h"
#include "qwkvra/deviceFilterAttributes.h"
#include "qwkvra/filterAttributes.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/lists.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/zys/zysStore.h"
#include "qwmsai/listFunctions.h"
#include "qwosku/sync.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using nZYS::tTag;

constexpr tSSGUID kPreferenceClass{
    0x8B04F8C0, 0x24B7, 0x3EAD, {0x49, 0x9E, 0x9B, 0x93, 0x71, 0x90, 0x41, 0x2E}};
constexpr tTag kLocalKindTag = 0x58C00006, kRemoteKindTag = 0x58C00008;
constexpr tTag kLocalNamesTag = 0xB8C00007, kRemoteNamesTag = 0xB8C00009;

constexpr std::uint32_t kKindNamedDevices = 0, kKindNoFiltering = 1, kKindAllDevices = 2;
/// What a display name of a device lacks when it was given without its maker.
constexpr std::u16string_view kMakerPrefix = u"QW ";
/// How long the self-test lets a written preference settle before it reads the list.
constexpr std::uint32_t kSettleMilliseconds = 200;

/// The three products of the self-test and the attribute IDs that their classes add to the fixed list.
constexpr tSSGUID kTestProducts[] = {
    {0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}},
    {0x6E1F4B27, 0x8C3A, 0x5D92, {0xB4, 0xE0, 0x17, 0xA9, 0xC2, 0xD6, 0x3F, 0x58}},
    {0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}},
};
struct tCheck {
  std::span<const std::size_t> devices;
  std::span<const std::int32_t> ids;
};
constexpr std::size_t kAllThree[] = {0, 1, 2}, kFirstTwo[] = {0, 1}, kLastTwo[] = {1, 2};
constexpr std::int32_t kAllThreeIDs[] = {kAttrFilterDevice17,  kAttrMeasurementType1685, kAttrRangeMaximum,
                                         kAttrRangeMinimum,    kAttrCustomScaleName6112, kAttrChannelType,
                                         kAttrPhysicalChannels};
constexpr std::int32_t kFirstTwoIDs[] = {kAttrFilterDevice17, kAttrMeasurementType1685,
                                         kAttrRangeMaximum,   kAttrRangeMinimum,
                                         kAttrChannelType,    kAttrPhysicalChannels};
constexpr std::int32_t kLastTwoIDs[] = {kAttrMeasurementType1685, kAttrRangeMaximum, kAttrRangeMinimum,
                                        kAttrCustomScaleName6112, kAttrChannelType,  kAttrPhysicalChannels};
constexpr tCheck kChecks[] = {{kAllThree, kAllThreeIDs}, {kFirstTwo, kFirstTwoIDs}, {kLastTwo, kLastTwoIDs}};

std::mutex instanceLock;
std::atomic<tFilterPreferences*> instance = nullptr;

tTag kindTag(std::uint32_t host) { return host == 0 ? kLocalKindTag : kRemoteKindTag; }
tTag namesTag(std::uint32_t host) { return host == 0 ? kLocalNamesTag : kRemoteNamesTag; }

/// The host's text: empty for this machine, else the dotted address.
std::u16string hostText(std::uint32_t host, tStatus2& status) {
  std::u16string text;
  if (host != 0) formatIPv4AddressW(host, text, status);
  return text;
}

/// The stored preference; none, without an error, when the store holds none.
nQWMS100::IzysObjectEZPtr findPreference(nZYS::IzysStorage* store, tStatus2& status) {
  if (status.isFatal()) return {};
  if (!store) return raise(status, kErrorMissingObject), nQWMS100::IzysObjectEZPtr();
  std::vector<nQWMS100::IzysObjectEZPtr> found =
      nQWMS100::queryZYSObjects(store, kPreferenceClass, false, 0, std::u16string(), status);
  if (status.isFatal() || found.empty()) return {};
  return std::move(found.front());
}

void sortOnce(std::list<std::int32_t>& ids) {
  ids.sort();
  ids.unique();
}

/// The stored list joins its names with commas and trims the blanks around each when it is read: a name
/// that holds a comma, begins or ends with a blank, or is empty would not be read back as written.
void checkStorableNames(const std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  namespace nParse = nQWKVRF100::nQWMARLET_1_0::nParseUtilities;
  for (const tCaseInsensitiveWString& name : names) {
    const std::u16string_view text = name.view();
    tStatusCode refusal = 0;
    if (text.empty())
      refusal = kErrorNameEmpty;
    else if (text.find(nParse::kDefaultSeparator) != std::u16string_view::npos)
      refusal = kErrorNameInvalidCharacter;
    else if (nParse::kSplitBlanks.find(text.front()) != std::u16string_view::npos)
      refusal = kErrorNameStartsWithSpace;
    else if (nParse::kSplitBlanks.find(text.back()) != std::u16string_view::npos)
      refusal = kErrorNameEndsWithSpace;
    if (refusal) return raise(status, refusal, {{kUsageOffendingName, text}});
  }
}

}  // namespace

void getFilterDeviceAttributeIDs(std::list<std::int32_t>& ids, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    ids.insert(ids.end(), std::begin(kFilterDeviceAttributeIDs), std::end(kFilterDeviceAttributeIDs));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tFilterPreferences* tFilterPreferences::getInstance(tStatus2& status) {
  if (tFilterPreferences* made = instance.load()) return made;
  std::lock_guard guard(instanceLock);
  if (status.isFatal() || instance.load()) return instance.load();
  nZYS::IzysStorage* store = nQWMS100::tZYSStorageBroker::createStorage(nQWMS100::tURL(), status);
  if (!store) {
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return nullptr;
  }
  if (status.isFatal()) {
    store->release();
    return nullptr;
  }
  instance.store(new tFilterPreferences(store));
  return instance.load();
}

void tFilterPreferences::clearInstance() {
  std::lock_guard guard(instanceLock);
  delete instance.exchange(nullptr);
}

tFilterPreferences::~tFilterPreferences() {
  if (_store) _store->release();
}

void tFilterPreferences::getConfDevices(std::uint32_t host, std::vector<tCaseInsensitiveWString>& names,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = getTVCConfigInstance(host, status);
  if (!configuration) return;
  std::vector<tSSGUID> devices;
  configuration->getDeviceConfiguration().getConfiguredDevices(devices, status);
  std::map<std::u16string, tSSGUID, nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess>
      byName;
  for (const tSSGUID& device : devices) {
    tCaseInsensitiveWString identifier;
    configuration->getDeviceConfiguration().getDeviceIdentifier(device, identifier, status);
    if (status.isFatal()) return;
    byName.emplace(identifier.str(), device);
  }
  nQWMS100::tURL url(hostText(host, status), status);
  nQWMS100::tStorageSessionPtr session(url, status);
  nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
  for (const auto& [identifier, device] : byName) {
    tCaseInsensitiveWString shown;
    nQWMS100::nStorageSessionMultiClass::generateDisplayName(reader, device, shown, status);
    if (status.isFatal()) return;
    names.push_back(std::move(shown));
  }
}

void tFilterPreferences::getConfDevices(std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  getConfDevices(0, names, status);
}

void tFilterPreferences::setFilterPref(std::uint32_t host, std::uint32_t kind,
                                       const std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  if (status.isFatal()) return;
  checkStorableNames(names, status);
  if (status.isFatal()) return;
  // The store's writer lock is held for the whole change.
  nQWMS100::tLocalZYSGlobalSystemStorageURL url(status);
  nQWMS100::tStorageSessionPtr session(url, status);
  nQWMS100::tStorageSessionWriterWithLock writer(session.get(), status);
  if (status.isFatal()) return;
  if (!_store) return raise(status, kErrorMissingObject);
  nQWMS100::IzysObjectEZPtr preference = findPreference(_store, status);
  if (status.isNotFatal() && !preference) {
    preference = nQWMS100::createZYSObject(_store, kPreferenceClass, status);
    nQWMS100::setZYSU32Property(preference.get(), kLocalKindTag, kKindAllDevices, status);
    nQWMS100::setZYSU32Property(preference.get(), kRemoteKindTag, kKindAllDevices, status);
    nQWMS100::setZYSStringProperty(preference.get(), kLocalNamesTag, std::u16string(), status);
    nQWMS100::setZYSStringProperty(preference.get(), kRemoteNamesTag, std::u16string(), status);
  }
  nQWMS100::setZYSU32Property(preference.get(), kindTag(host), kind, status);
  tCaseInsensitiveWString joined;
  cpVectorToStringWc(names, joined, status);
  nQWMS100::setZYSStringProperty(preference.get(), namesTag(host), joined.str(), status);
  if (status.isNotFatal()) nQWMS100::checkZYSResult(_store->save(0, nullptr), status);
  if (status.isFatal()) return void(_store->revert());
  // The lists follow the new preference at once, whether or not the store's change number moved.
  std::lock_guard guard(_cacheLock);
  _localCache.filled = _remoteCache.filled = false;
}

void tFilterPreferences::setFilterPref(std::uint32_t kind, const std::vector<tCaseInsensitiveWString>& names,
                                       tStatus2& status) {
  setFilterPref(0, kind, names, status);
}

void tFilterPreferences::getFilterPref(std::uint32_t host, std::uint32_t& kind,
                                       std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_store) return raise(status, kErrorMissingObject);
  // Only an empty enumeration means that no preference is stored; a failing one is reported.
  nQWMS100::IzysObjectEZPtr preference = findPreference(_store, status);
  if (status.isFatal()) return;
  names.clear();
  if (!preference) {
    kind = kKindAllDevices;
    return;
  }
  tStatus2 readingKind;
  const std::uint32_t stored = nQWMS100::getZYSBoolProperty(preference.get(), kindTag(host), readingKind);
  kind = readingKind.isFatal() ? 0 : stored;
  std::u16string text;
  nQWMS100::getZYSStringProperty(preference.get(), namesTag(host), text, status);
  if (status.isNotFatal()) cpStringWcToVector(tCaseInsensitiveWString(text), names, status);
}

void tFilterPreferences::getFilterPref(std::uint32_t& kind, std::vector<tCaseInsensitiveWString>& names,
                                       tStatus2& status) {
  getFilterPref(0, kind, names, status);
}

void tFilterPreferences::_computeFilteredIDs(std::uint32_t host, std::uint32_t& filtering,
                                             std::list<std::int32_t>& ids, tStatus2& status) {
  std::uint32_t kind = kKindAllDevices;
  std::vector<tCaseInsensitiveWString> names;
  getFilterPref(host, kind, names, status);
  if (status.isFatal()) return void(filtering = 0);
  if (kind == kKindNoFiltering) return void(filtering = 0);
  if (kind == kKindAllDevices) {
    names.clear();
    getConfDevices(host, names, status);
  }
  filtering = 1;
  const std::u16string text = hostText(host, status);
  nQWTVC100::tTVCConfiguration* configuration =
      status.isFatal() ? nullptr : nQWTVC100::tTVCConfiguration::initialize4(text.c_str(), 0, status);
  for (const tCaseInsensitiveWString& name : names) {
    if (!configuration || status.isFatal()) break;
    nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
    tStatus2 looking;
    tSSGUID device = devices.getDeviceGuidFromPRXDisplayName(name, looking);
    if (looking.isFatal())
      device = devices.getDeviceGuidFromPRXDisplayName(
          tCaseInsensitiveWString(std::u16string(kMakerPrefix) + name.str()), status);
    else if (looking.code != 0 && status.code == 0)
      status = looking;
    const tSSGUID classID = configuration->getObjectClass(device, status);
    std::vector<std::int32_t> offered;
    nQWMS100::tCapabilitiesAccessor::getClassI32VtrAttribute(
        nQWMS100::tURL(), classID, kAttrClassFilterDeviceAttributes, offered, status);
    ids.insert(ids.end(), offered.begin(), offered.end());
  }
  if (configuration) {
    tStatus2 ending;
    configuration->revertConfiguration(ending);
    nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
  }
  getFilterDeviceAttributeIDs(ids, status);
  if (status.isNotFatal()) sortOnce(ids);
  if (status.isFatal()) filtering = 0;
}

void tFilterPreferences::getFilteredIDs(std::uint32_t host, const tCaseInsensitiveWString&,
                                        std::uint32_t& filtering, std::list<std::int32_t>& ids,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = getTVCConfigInstance(host, status);
  if (!configuration) return void(filtering = 0);
  // One lock keeps two callers from refilling a cache at once.
  std::lock_guard guard(_cacheLock);
  tCache& cache = host == 0 ? _localCache : _remoteCache;
  const bool changed = configuration->isZYSConfigurationChanged(cache.changeToken, status) != 0;
  if (status.isFatal()) return void(filtering = 0);
  if (changed || !cache.filled || cache.ids.empty() || cache.host != host) {
    cache.ids.clear();
    cache.filled = false;
    _computeFilteredIDs(host, filtering, cache.ids, status);
    // A failed computation leaves nothing that a later call could take for a result.
    if (status.isFatal()) {
      cache.ids.clear();
      return void(filtering = 0);
    }
    cache.filled = true;
    cache.host = host;
  } else {
    std::uint32_t kind = kKindAllDevices;
    std::vector<tCaseInsensitiveWString> names;
    getFilterPref(host, kind, names, status);
    filtering = kind == kKindNoFiltering ? 0 : 1;
  }
  ids = cache.ids;
  if (status.isFatal()) filtering = 0;
}

void tFilterPreferences::getFilteredIDs(const tCaseInsensitiveWString& device, std::uint32_t& filtering,
                                        std::list<std::int32_t>& ids, tStatus2& status) {
  getFilteredIDs(0, device, filtering, ids, status);
}

std::uint32_t tFilterPreferences::filtertest(tStatus2& status) {
  if (status.isFatal()) return 1;
  tTVCConfiguration* configuration = getTVCConfigInstance(status);
  if (!configuration) return 1;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  std::vector<tSSGUID> made;
  {
    nQWMS100::tLocalZYSGlobalSystemStorageURL url(status);
    nQWMS100::tStorageSessionPtr session(url, status);
    nQWMS100::tStorageSessionWriterWithLock writer(session.get(), status);
    for (const tSSGUID& product : kTestProducts) {
      const tSSGUID device = devices.createInstanceOfProduct(product, 1, status);
      if (status.isNotFatal()) made.push_back(device);
    }
    configuration->saveConfiguration(status);
  }
  std::vector<tCaseInsensitiveWString> shown(made.size());
  for (std::size_t i = 0; i < made.size(); ++i) devices.getDevicePRXDisplayName(made[i], shown[i], status);
  bool failed = false;
  tStatus2 keeping;
  std::uint32_t keptKind = kKindAllDevices;
  std::vector<tCaseInsensitiveWString> keptNames;
  const bool checked = status.isNotFatal();
  if (checked) {
    getFilterPref(0, keptKind, keptNames, keeping);
    for (const tCheck& check : kChecks) {
      std::vector<tCaseInsensitiveWString> names;
      for (std::size_t index : check.devices) names.push_back(shown[index]);
      tStatus2 running;
      setFilterPref(0, kKindNamedDevices, names, running);
      std::int32_t sleeping = 0;
      nQWOSK100::tThreadUtility::sleep(kSettleMilliseconds, &sleeping);
      std::uint32_t filtering = 0;
      std::list<std::int32_t> ids;
      getFilteredIDs(0, tCaseInsensitiveWString(), filtering, ids, running);
      std::list<std::int32_t> expected(check.ids.begin(), check.ids.end());
      getFilterDeviceAttributeIDs(expected, running);
      sortOnce(expected);
      failed |= running.isFatal() || ids != expected;
    }
  }
  {
    tStatus2 removing;
    nQWMS100::tLocalZYSGlobalSystemStorageURL url(removing);
    nQWMS100::tStorageSessionPtr session(url, removing);
    nQWMS100::tStorageSessionWriterWithLock writer(session.get(), removing);
    for (const tSSGUID& device : made) devices.destroyProductInstance(device, removing);
    configuration->saveConfiguration(removing);
    nQWKVRF100::merge(status, removing);
  }
  if (checked && keeping.isNotFatal()) setFilterPref(0, keptKind, keptNames, keeping);
  if (failed && status.isNotFatal()) raise(status, kErrorInvalidArgument);
  return status.isFatal() ? 1 : 0;
}

}  // namespace nQWMSAI100
