#include "qwmsai/names/queryLists.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>

#include "qwkvra/attributes/all.h"
#include "qwkvra/physicalChannelUsages.h"
#include "qwkvra/status/all.h"
#include "qwkvra/status/switchServices.h"
#include "qwkvra/storageClasses.h"
#include "qwlzb2u/terminalQueries.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/utilities/deviceLookups.h"
#include "qwmsai/utilities/deviceTerminals.h"
#include "qwmsai/utilities/processRegistries.h"
#include "qwmsai/utilities/storageNames.h"
#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"
#include "zys/interfaces.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using tNames = std::vector<tCaseInsensitiveWString>;

void tControlObjectQueryList::append(tControlObjectInfo entry, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _entries.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

namespace {

constexpr std::u16string_view kOnboardClock = u"OnboardClock";
constexpr std::u16string_view kConfiguredTopology = u"Configured Topology";
constexpr std::u16string_view kLoopback = u"127.0.0.1";
constexpr std::int32_t kFixedItem = 1;
constexpr std::int32_t kTerminalKindBitsOwn = 0x1, kTerminalKindBitsBus = 0x2, kTerminalKindBitsAll = 0x4;
constexpr std::int32_t kAnalogTriggerTerminals = 0x1, kAnalogTriggerChannels = 0x2;
constexpr std::int32_t kSwitchChannels = 0x1, kSwitchRelays = 0x2, kSwitchTopologies = 0x4;

/// A device that is no switch, or a request that its switch does not answer, leaves the list complete.
bool leavesSwitchListComplete(std::int32_t code) {
  return code == kErrorSwitchRequestUnsupported || code == kErrorNotASwitch;
}
/// What the terminal queries ask of each terminal: visible, and routable or usable as a trigger.
constexpr std::uint32_t kVisibleTerminals = 2, kRoutableTerminals = 2, kTriggerTerminals = 1;

/// The channel types of global channels, with the filter bit that selects each, in list order.
struct tChannelTypeBit {
  std::int32_t channelType;
  std::int32_t bit;
};
constexpr tChannelTypeBit kChannelTypeBits[] = {
    {kChannelTypeAnalogInput, 0x1},   {kChannelTypeAnalogOutput, 0x2},  {kChannelTypeDigitalInput, 0x4},
    {kChannelTypeDigitalOutput, 0x8}, {kChannelTypeCounterInput, 0x10}, {kChannelTypeCounterOutput, 0x20},
    {kChannelTypePulseInput, 0x80},
};

struct tNameOrder {
  bool operator()(const tCaseInsensitiveWString& a, const tCaseInsensitiveWString& b) const {
    return nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess()(a.view(), b.view());
  }
};
using tNameSet = std::set<tCaseInsensitiveWString, tNameOrder>;

// ---- process-wide state

/// The change stamps per query kind and filter. Guarded: controls poll from
/// several threads.
struct tQueryState {
  std::mutex lock;
  std::map<std::int32_t, std::uint32_t> queryChangeStamps[kQuerySwitchItems + 1];
};

tQueryState& queryState() {
  static tQueryState state;
  return state;
}

// ---- helpers

/// The object GUID of a stored task or channel, or its user-interface blob identifier when the store keeps
/// another one for it.
tSSGUID storedGUID(const nQWMS100::tStorageSessionReaderWithLock& reader, tStorageClass storageClass,
                   const tCaseInsensitiveWString& name, tStatus2& status) {
  tSSGUID guid{};
  reader.getObjectGUIDFromName(storageClass, name, guid, status);
  tStatus2 own;
  if (nQWMS100::tStorageSession* session = reader.getSession(own)) {
    tSSGUID blob{};
    session->getGUIBlobID(storageClass, name, blob, own);
    if (own.isNotFatal() && !blob.isNull() && blob != guid) guid = blob;
  }
  return guid;
}

/// A missing specification is no error here.
void mergeUnlessMissing(tStatus2& status, const tStatus2& loading) {
  if (loading.isFatal() && loading.code != kErrorStoreObjectMissing) nQWKVRF100::merge(status, loading);
}

/// The session, reader and hardware configuration of the host of a URL, for the builders that list what
/// the hardware configuration reports.
struct tHardwareScope {
  tHardwareScope(const nQWMS100::tURL& url, tStatus2& status) : session(url, status) {
    if (status.isFatal()) return;
    reader = std::make_unique<nQWMS100::tStorageSessionReaderWithLock>(session.get(), status);
    const std::u16string& text = url.getAsString(status);
    if (status.isFatal()) return;
    host = text == kLoopback ? std::u16string() : text;
    if (nQWMS100::isHostLocal(host, status)) waitForDeviceSystemInitialization();
    configuration = getTVCConfigInstanceNoDelay(host, status);
  }
  nQWMS100::tStorageSessionPtr session;
  std::unique_ptr<nQWMS100::tStorageSessionReaderWithLock> reader;
  std::u16string host;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
};

struct tNamedDevice {
  tCaseInsensitiveWString name;
  tSSGUID guid{};
};

/// The devices in name order; a device whose name cannot be read is left out.
std::vector<tNamedDevice> namedDevices(nQWTVC100::tTVCConfiguration& configuration, bool withPhantoms,
                                       tStatus2& status) {
  std::vector<tSSGUID> guids;
  nQWTVC100::tDeviceConfiguration& devices = configuration.getDeviceConfiguration();
  if (withPhantoms)
    devices.getDevices(1, guids, status);
  else
    devices.getConfiguredDevices(guids, status);
  std::vector<tNamedDevice> named;
  for (const tSSGUID& guid : guids) {
    tStatus2 own;
    tCaseInsensitiveWString name;
    devices.getDeviceIdentifier(guid, name, own);
    if (own.isNotFatal()) named.push_back({std::move(name), guid});
  }
  std::sort(named.begin(), named.end(),
            [](const tNamedDevice& a, const tNamedDevice& b) { return tNameOrder()(a.name, b.name); });
  return named;
}

/// True when the configuration reads its store through another retriever that yields none.
bool hasNoSecondaryStore(nQWTVC100::tTVCConfiguration& configuration) {
  tStatus2 own;
  nQWTVC100::iZYSStorageRetriever* retriever = configuration.getSecondaryStorageRetriever(own);
  if (!retriever) return false;
  nZYS::IzysStorage* storage = retriever->getStorage(own);
  if (storage) storage->release();
  return !storage;
}

std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

void appendTerminals(const std::string& host, const tNamedDevice& device, std::uint32_t kind,
                     std::uint32_t usage, std::int32_t bits, tControlObjectQueryList& list,
                     tStatus2& status) {
  std::vector<tCaseInsensitiveWString> terminals;
  tStatus2 own;
  nQWLZB220::QueryTerminals2(host, device.name, device.guid, kind, kVisibleTerminals, usage, terminals, own);
  if (own.isFatal()) return;
  for (tCaseInsensitiveWString& terminal : terminals)
    list.append({std::move(terminal), bits, device.name}, status);
}

/// The global channels of the channel type, in name order.
tNameSet globalChannelsOfType(const nQWMS100::tStorageSessionReaderWithLock& reader, std::int32_t channelType,
                              tStatus2& status) {
  tNameSet names;
  std::vector<tSSGUID> channels;
  reader.appendObjectsForStorageClass(tStorageClass::Channel, channels, status);
  for (const tSSGUID& channel : channels) {
    if (status.isFatal()) break;
    if (nQWMS100::nStorageSessionChannel::isLocalChannel(reader, channel, status)) continue;
    tStatus2 reading;
    if (reader.getAttributeI32(channel, kAttrChannelType, reading) != channelType || reading.isFatal())
      continue;
    tCaseInsensitiveWString name;
    reader.getName(channel, name, status);
    if (status.isNotFatal()) names.insert(std::move(name));
  }
  return names;
}

/// The kind's builder over this machine's store and hardware configuration.
void buildLocalList(std::int32_t kind, std::int32_t filter, tControlObjectQueryList& list,
                    std::uint32_t& complete, tStatus2& status) {
  switch (kind) {
    case kQueryTasks:
      MAPIIsCurrentTaskQuery(filter, &list, status);
      break;
    case kQueryChannels:
      MAPIIsCurrentChannelQuery(filter, &list, status);
      break;
    case kQueryScales:
      MAPIIsCurrentScaleQuery(filter, &list, status);
      break;
    case kQueryDevices:
      MAPIIsCurrentDeviceQuery(filter, &list, status);
      break;
    case kQueryTerminals:
      MAPIIsCurrentTerminalQuery(filter, &list, status);
      break;
    case kQueryPhysicalChannels:
      MAPIIsCurrentPhysChanQuery(filter, &list, status);
      break;
    case kQueryAnalogTriggerSources:
      buildAnalogTriggerQueryList(tCaseInsensitiveWString(), filter, list, status);
      break;
    case kQuerySwitchItems: {
      nQWMS100::tLocalZYSGlobalSystemStorageURL local(status);
      buildSwitchTopologyQueryList(local, 0, filter, list, complete, status);
      break;
    }
  }
}

template <class F>
std::uint32_t withLocalSession(tStatus2& status, F&& build) {
  if (status.isFatal()) return 0;
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  if (session.get()) build(session.get());
  return 0;
}

template <class F>
std::uint32_t withLocalStore(tStatus2& status, F&& build) {
  if (status.isFatal()) return 0;
  nQWMS100::tLocalZYSGlobalSystemStorageURL local(status);
  if (status.isNotFatal()) build(local);
  return 0;
}

const tControlObjectInfo* entryAt(const tControlObjectQueryList* list, std::int32_t entry,
                                  std::uint32_t field, std::initializer_list<std::uint32_t> fields,
                                  tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
    raise(status, kErrorQueryFieldIndexInvalid);
    return nullptr;
  }
  if (!list || entry < 0 || static_cast<std::size_t>(entry) >= list->entries().size()) {
    raise(status, kErrorQueryEntryIndexInvalid);
    return nullptr;
  }
  return &list->entries()[static_cast<std::size_t>(entry)];
}

}  // namespace

// ---- the polled query

std::int32_t MAPIIsCurrentQuery(std::int32_t kind, std::int32_t filter, void* out, tStatus2& status) {
  auto** result = static_cast<tControlObjectQueryList**>(out);
  if (result) *result = nullptr;
  if (status.isFatal()) return -1;
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstance(0u, status);
  if (status.isFatal() || !configuration) return -1;
  if (kind < kQueryTasks || kind > kQuerySwitchItems) {
    raise(status, kErrorQueryKindUnknown);
    return -1;
  }
  tQueryState& state = queryState();
  bool changed = false, fresh = false;
  std::uint32_t stamp = 0;
  try {
    std::lock_guard hold(state.lock);
    auto [entry, inserted] = state.queryChangeStamps[kind].try_emplace(filter, 0);
    changed = fresh = inserted;
    stamp = entry->second;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return -1;
  }
  // The stamp moves on only once a list for it was built: a failed build is asked again.
  std::uint32_t next = stamp;
  if (!changed)
    changed = (kind == kQueryTerminals ? nQWLZB220::haveTerminalsChanged(next, status)
                                       : configuration->isZYSConfigurationChanged(next, status)) != 0;
  if (status.isFatal()) return -1;
  bool rebuildSwitches = false;
  if (!changed && kind == kQuerySwitchItems) rebuildSwitches = isSwitchConfigurationDirty() != 0;
  if (!changed && !rebuildSwitches) return -1;

  auto list = std::unique_ptr<tControlObjectQueryList>(new (std::nothrow) tControlObjectQueryList);
  if (!list) {
    raise(status, kErrorOutOfMemory);
    return -1;
  }
  std::uint32_t complete = 1;
  buildLocalList(kind, filter, *list, complete, status);
  if (status.isFatal()) {
    // A filter first asked now is asked as new again: its list was never delivered.
    if (fresh) {
      std::lock_guard hold(state.lock);
      state.queryChangeStamps[kind].erase(filter);
    }
    return -1;
  }
  {
    std::lock_guard hold(state.lock);
    if (changed) state.queryChangeStamps[kind][filter] = next;
    if (kind == kQuerySwitchItems && complete) clearSwitchDirtyBit();
  }
  if (list->entries().empty()) return 0;
  const auto count = static_cast<std::int32_t>(list->entries().size());
  if (result) *result = list.release();
  return count;
}

void MAPIDestroyQuery(tControlObjectQueryList* list, tStatus2& status) {
  if (status.isFatal() || !list) return;
  delete list;
}

void MAPIGetInfoObjectI32(const tControlObjectQueryList* list, std::int32_t entry, std::uint32_t field,
                          std::int32_t& value, tStatus2& status) {
  const tControlObjectInfo* info = entryAt(list, entry, field, {1, 3, 5}, status);
  if (info) value = field == 1 ? info->kindBits : field == 3 ? info->valid : info->isFixedItem;
}

void MAPIGetInfoObjectStr(const tControlObjectQueryList* list, std::int32_t entry, std::uint32_t field,
                          tCaseInsensitiveWString& value, tStatus2& status) {
  const tControlObjectInfo* info = entryAt(list, entry, field, {0, 2}, status);
  if (info) value = field == 0 ? info->name : info->owner;
}

void MAPIGetInfoObjectGUID(const tControlObjectQueryList* list, std::int32_t entry, std::uint32_t field,
                           tSSGUID& value, tStatus2& status) {
  const tControlObjectInfo* info = entryAt(list, entry, field, {4}, status);
  if (info) value = info->guid;
}

void resetQueryChangeStamps() {
  tQueryState& state = queryState();
  std::lock_guard hold(state.lock);
  for (auto& stamps : state.queryChangeStamps) stamps.clear();
}

// ---- the builders over this machine

std::uint32_t MAPIIsCurrentTaskQuery(std::int32_t filter, tControlObjectQueryList* list, tStatus2& status) {
  return withLocalSession(status, [&](nQWMS100::iStorageSession* session) {
    if (list) buildTaskQueryList(session, filter, *list, status);
  });
}

std::uint32_t MAPIIsCurrentChannelQuery(std::int32_t filter, tControlObjectQueryList* list,
                                        tStatus2& status) {
  return withLocalSession(status, [&](nQWMS100::iStorageSession* session) {
    if (list) buildChannelQueryList(session, filter, *list, status);
  });
}

std::uint32_t MAPIIsCurrentScaleQuery(std::int32_t filter, tControlObjectQueryList* list, tStatus2& status) {
  return withLocalSession(status, [&](nQWMS100::iStorageSession* session) {
    if (list) buildScaleQueryList(session, filter, *list, status);
  });
}

std::uint32_t MAPIIsCurrentDeviceQuery(std::int32_t, tControlObjectQueryList* list, tStatus2& status) {
  return withLocalStore(status, [&](const nQWMS100::tURL& url) {
    if (list) buildDeviceQueryList(url, *list, status);
  });
}

std::uint32_t MAPIIsCurrentTerminalQuery(std::int32_t filter, tControlObjectQueryList* list,
                                         tStatus2& status) {
  return withLocalStore(status, [&](const nQWMS100::tURL& url) {
    if (list) buildTerminalQueryList(url, filter, *list, status);
  });
}

std::uint32_t MAPIIsCurrentPhysChanQuery(std::int32_t filter, tControlObjectQueryList* list,
                                         tStatus2& status) {
  return withLocalStore(status, [&](const nQWMS100::tURL& url) {
    if (list) buildPhysicalChannelQueryList(url, filter, *list, status);
  });
}

std::uint32_t MAPIIsCurrentAnalogTriggerQuery(std::int32_t filter, tControlObjectQueryList* list,
                                              tStatus2& status) {
  if (list) buildAnalogTriggerQueryList(tCaseInsensitiveWString(), filter, *list, status);
  return 0;
}

std::uint32_t MAPIPhysChanUsageTypeQuery(std::int32_t filter, tControlObjectQueryList* list,
                                         const tCaseInsensitiveWString& name,
                                         const tCaseInsensitiveWString& device,
                                         const nQWTVC100::tPhysicalChannelInfo& channel,
                                         std::int32_t kindBits, tStatus2& status) {
  if (status.isFatal() || !list) return 0;
  auto bits = static_cast<std::uint32_t>(kindBits);
  if (getPhysicalChannelUsageMask(static_cast<std::uint32_t>(filter), channel, bits, status) &&
      status.isNotFatal())
    list->append({name, static_cast<std::int32_t>(bits), device}, status);
  return 0;
}

// ---- the builders

std::uint32_t buildTaskQueryList(nQWMS100::iStorageSession* session, std::int32_t,
                                 tControlObjectQueryList& list, tStatus2& status) {
  if (status.isFatal()) return 0;
  try {
    std::vector<std::pair<tCaseInsensitiveWString, tSSGUID>> tasks;
    {
      nQWMS100::tStorageSessionReaderWithLock reader(session, status);
      tNames stored;
      reader.appendObjectNamesForStorageClass(tStorageClass::Task, stored, status);
      for (const tCaseInsensitiveWString& name : tNameSet(stored.begin(), stored.end()))
        tasks.emplace_back(name, storedGUID(reader, tStorageClass::Task, name, status));
    }
    nQWMS100::tStorageSessionSpecReaderWithLock specifications(session, status);
    for (auto& [name, guid] : tasks) {
      if (status.isFatal()) break;
      nQWMS100::tChannelTaskSpecification task;
      tStatus2 loading;
      const bool found = specifications.getTaskSpecification(name, task, loading) != 0;
      mergeUnlessMissing(status, loading);
      const auto verified = static_cast<std::int32_t>(found ? task.wasVerified(status) : 0);
      list.append({name, 1, {}, verified, guid, 0}, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

std::uint32_t buildChannelQueryList(nQWMS100::iStorageSession* session, std::int32_t filter,
                                    tControlObjectQueryList& list, tStatus2& status) {
  if (status.isFatal()) return 0;
  try {
    for (const auto& [channelType, bit] : kChannelTypeBits) {
      if (!(filter & bit) || status.isFatal()) continue;
      std::vector<std::pair<tCaseInsensitiveWString, tSSGUID>> channels;
      {
        nQWMS100::tStorageSessionReaderWithLock reader(session, status);
        for (const tCaseInsensitiveWString& name : globalChannelsOfType(reader, channelType, status))
          channels.emplace_back(name, storedGUID(reader, tStorageClass::Channel, name, status));
      }
      nQWMS100::tStorageSessionSpecReaderWithLock specifications(session, status);
      for (auto& [name, guid] : channels) {
        if (status.isFatal()) break;
        nQWMS100::tChannelSpecification channel;
        tStatus2 loading;
        const bool found = specifications.getChannelSpecification(name, channel, loading) != 0;
        mergeUnlessMissing(status, loading);
        tCaseInsensitiveWString endpoint =
            found ? channel.getEndpointDeviceIdentifierRef(status) : tCaseInsensitiveWString();
        const auto verified = static_cast<std::int32_t>(found ? channel.wasVerified(status) : 0);
        list.append({name, bit, std::move(endpoint), verified, guid, 0}, status);
      }
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

std::uint32_t buildScaleQueryList(nQWMS100::iStorageSession* session, std::int32_t,
                                  tControlObjectQueryList& list, tStatus2& status) {
  if (status.isFatal()) return 0;
  try {
    nQWMS100::tStorageSessionReaderWithLock reader(session, status);
    tNames stored;
    reader.appendObjectNamesForStorageClass(tStorageClass::Scale, stored, status);
    for (const tCaseInsensitiveWString& name : tNameSet(stored.begin(), stored.end())) {
      if (status.isFatal()) break;
      tSSGUID guid{};
      reader.getObjectGUIDFromName(tStorageClass::Scale, name, guid, status);
      if (nQWMS100::nStorageSessionScale::isLocalScale(reader, guid, status)) continue;
      list.append({name, 1, {}, 1, guid, 0}, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

std::uint32_t buildDeviceQueryList(const nQWMS100::tURL& url, tControlObjectQueryList& list,
                                   tStatus2& status) {
  if (status.isFatal()) return 0;
  try {
    tHardwareScope scope(url, status);
    if (!scope.configuration || status.isFatal()) return 0;
    nQWTVC100::tDeviceConfiguration& devices = scope.configuration->getDeviceConfiguration();
    for (const tNamedDevice& device : namedDevices(*scope.configuration, false, status)) {
      if (status.isFatal()) break;
      tStatus2 own;
      std::uint32_t phantom = 0, temporary = 0;
      devices.getPhantomDeviceState(device.guid, phantom, own);
      devices.getTemporaryPhantomDeviceState(device.guid, temporary, own);
      if (own.isFatal() || (phantom == 1 && temporary == 1)) continue;
      list.append({device.name, 1, {}, 1, device.guid, 0}, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

std::uint32_t buildTerminalQueryList(const nQWMS100::tURL& url, std::int32_t filter,
                                     tControlObjectQueryList& list, tStatus2& status) {
  if (status.isFatal()) return 0;
  try {
    tHardwareScope scope(url, status);
    if (!scope.configuration || status.isFatal() || hasNoSecondaryStore(*scope.configuration)) return 0;
    list.append({tCaseInsensitiveWString(kOnboardClock),
                 kTerminalKindBitsOwn | kTerminalKindBitsBus | kTerminalKindBitsAll,
                 {},
                 1,
                 {},
                 kFixedItem},
                status);
    const std::string host = narrow(scope.host);
    for (const tNamedDevice& device : namedDevices(*scope.configuration, true, status)) {
      if (filter & kTerminalKindBitsOwn)
        appendTerminals(host, device, nQWLZB220::kDeviceTerminals, kRoutableTerminals, kTerminalKindBitsOwn,
                        list, status);
      if (filter & kTerminalKindBitsBus)
        appendTerminals(host, device, nQWLZB220::kBusTerminals, kRoutableTerminals, kTerminalKindBitsBus,
                        list, status);
      if (filter & kTerminalKindBitsAll)
        appendTerminals(host, device, nQWLZB220::kAllTerminals, kRoutableTerminals, kTerminalKindBitsAll,
                        list, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

std::uint32_t buildPhysicalChannelQueryList(const nQWMS100::tURL& url, std::int32_t filter,
                                            tControlObjectQueryList& list, tStatus2& status) {
  if (status.isFatal()) return 0;
  const auto query = static_cast<std::uint32_t>(filter);
  try {
    tHardwareScope scope(url, status);
    if (!scope.configuration || status.isFatal()) return 0;
    for (const tNamedDevice& device : namedDevices(*scope.configuration, false, status)) {
      std::vector<nQWTVC100::tPhysicalChannelInfo> records;
      tStatus2 own;
      scope.configuration->getCapabilityAccess().getDevicePhysicalChannels(device.guid, records, own);
      for (const nQWTVC100::tPhysicalChannelInfo& record : records) {
        if (own.isFatal() || status.isFatal()) break;
        const tCaseInsensitiveWString name(device.name.str() + u"/" + record.getName().str());
        if (!(query & kTerminalKindBitsAny)) {
          if (query & kUsageBitsAny)
            MAPIPhysChanUsageTypeQuery(filter, &list, name, device.name, record, 0, own);
          continue;
        }
        if (record.getTerminalKind() > 2) continue;
        const std::uint32_t selected = kTerminalKindBits[record.getTerminalKind()];
        if (!(query & selected)) continue;
        if (!(query & kUsageBitsAny))
          list.append({name, static_cast<std::int32_t>(selected), device.name}, status);
        else
          MAPIPhysChanUsageTypeQuery(filter, &list, name, device.name, record,
                                     static_cast<std::int32_t>(selected), own);
      }
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

std::uint32_t buildAnalogTriggerQueryList(const tCaseInsensitiveWString& url, std::int32_t filter,
                                          tControlObjectQueryList& list, tStatus2& status) {
  if (status.isFatal()) return 0;
  try {
    tSmartStorageSessionWithDelay holder(url, 0, 0, status);
    if (!holder.get() || status.isFatal()) return 0;
    if (filter & kAnalogTriggerChannels) {
      std::vector<std::pair<tCaseInsensitiveWString, tSSGUID>> channels;
      {
        nQWMS100::tStorageSessionReaderWithLock reader(holder.get(), status);
        for (const tCaseInsensitiveWString& name :
             globalChannelsOfType(reader, kChannelTypeAnalogInput, status)) {
          tSSGUID guid{};
          reader.getObjectGUIDFromName(tStorageClass::Channel, name, guid, status);
          channels.emplace_back(name, guid);
        }
      }
      nQWMS100::tStorageSessionSpecReaderWithLock specifications(holder.get(), status);
      for (auto& [name, guid] : channels) {
        nQWMS100::tChannelSpecification channel;
        tStatus2 loading;
        const bool found = specifications.getChannelSpecification(name, channel, loading) != 0;
        mergeUnlessMissing(status, loading);
        list.append(
            {name, kAnalogTriggerChannels,
             found ? channel.getEndpointDeviceIdentifierRef(status) : tCaseInsensitiveWString(), 1, guid, 0},
            status);
      }
    }
    if (filter & kAnalogTriggerTerminals) {
      const nQWMS100::tURL storage(url.view(), status);
      std::string host;
      getHostAddressForStorageURL(storage, host, status);
      if (status.isFatal()) return 0;
      const std::u16string wideHost =
          host == "127.0.0.1" ? std::u16string() : std::u16string(host.begin(), host.end());
      if (nQWMS100::isHostLocal(wideHost, status)) waitForDeviceSystemInitialization();
      nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(wideHost, status);
      if (!configuration || status.isFatal()) return 0;
      for (const tNamedDevice& device : namedDevices(*configuration, false, status))
        appendTerminals(narrow(url.str()), device, nQWLZB220::kDeviceTerminals, kTriggerTerminals,
                        kAnalogTriggerTerminals, list, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

std::uint32_t buildSwitchTopologyQueryList(const nQWMS100::tURL& url, std::uint32_t merge,
                                           std::int32_t filter, tControlObjectQueryList& list,
                                           std::uint32_t& complete, tStatus2& status) {
  complete = 1;
  if (status.isFatal()) return 0;
  tStatus2 loading;
  tImmediateSwitchProxy* proxy = tDynamicLibLoader::instance().getImmediateSwitchProxy(loading);
  // Without the switch service there is nothing to list, and nothing is wrong.
  if (!proxy) {
    if (loading.code != kErrorLibraryNotLoaded) nQWKVRF100::merge(status, loading);
    return 0;
  }
  try {
    tHardwareScope scope(url, status);
    if (!scope.configuration || status.isFatal() || hasNoSecondaryStore(*scope.configuration)) return 0;
    if (filter & kSwitchTopologies)
      list.append({tCaseInsensitiveWString(kConfiguredTopology), kSwitchTopologies, {}, 1, {}, kFixedItem},
                  status);
    nQWTVC100::tDeviceConfiguration& devices = scope.configuration->getDeviceConfiguration();
    std::vector<tSSGUID> guids;
    devices.getConfiguredDevices(guids, status);
    std::vector<tNamedDevice> named;
    for (const tSSGUID& guid : guids) {
      tStatus2 own;
      std::uint32_t temporary = 0;
      tCaseInsensitiveWString name;
      devices.getTemporaryPhantomDeviceState(guid, temporary, own);
      devices.getDeviceIdentifier(guid, name, own);
      if (own.isFatal()) complete = 0;
      if (own.isFatal() || temporary) continue;
      named.push_back({std::move(name), guid});
    }
    std::sort(named.begin(), named.end(),
              [](const tNamedDevice& a, const tNamedDevice& b) { return tNameOrder()(a.name, b.name); });
    const std::string host = narrow(scope.host);
    std::map<tCaseInsensitiveWString, tCaseInsensitiveWString> sharedTopologies;
    for (const tNamedDevice& device : named) {
      for (const auto& [bit, request] : {std::pair{kSwitchRelays, proxy->getRelayNames2},
                                         std::pair{kSwitchChannels, proxy->getSwitchChannelNames2}}) {
        if (!(filter & bit) || !request) continue;
        tStatus2 own;
        tCaseInsensitiveWString text;
        request(host.c_str(), device.name, &text, own);
        tNameList items;
        parseColonSyntaxStringToListW(text, items, own);
        if (own.isFatal()) {
          // A device that is no switch, or asks for what it has not, leaves the list complete.
          if (!leavesSwitchListComplete(own.code)) complete = 0;
          continue;
        }
        items.sort(tNameOrder());
        for (const tCaseInsensitiveWString& item : items)
          list.append(
              {tCaseInsensitiveWString(u"/" + device.name.str() + u"/" + item.str()), bit, device.name},
              status);
      }
      if (!(filter & kSwitchTopologies)) continue;
      tStatus2 own;
      std::vector<tCaseInsensitiveWString> topologies;
      scope.configuration->getSwitchConfiguration().getAllTopologies(device.guid, topologies, own);
      if (own.isFatal()) {
        if (!leavesSwitchListComplete(own.code)) complete = 0;
        continue;
      }
      std::sort(topologies.begin(), topologies.end(), tNameOrder());
      for (const tCaseInsensitiveWString& topology : topologies) {
        if (!merge) {
          list.append({topology, kSwitchTopologies, device.name}, status);
          continue;
        }
        // Merged, a topology is listed once with every device that offers it.
        auto [entry, first] = sharedTopologies.try_emplace(topology, device.name);
        if (!first) entry->second = tCaseInsensitiveWString(entry->second.str() + u", " + device.name.str());
      }
    }
    for (const auto& [topology, devicesOffering] : sharedTopologies)
      list.append({topology, kSwitchTopologies, devicesOffering}, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return 0;
}

// ---- plain name queries

void GetTerminals(const tCaseInsensitiveWString& storageURL, const tCaseInsensitiveWString& device,
                  std::uint32_t own, std::uint32_t bus, std::vector<tCaseInsensitiveWString>& terminals,
                  tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 listing;
  getDeviceTerminals(storageURL, device, own, bus, terminals, listing);
  if (listing.isFatal() && listing.code != kErrorDeviceTerminalsUnavailable)
    nQWKVRF100::merge(status, listing);
}

void MAPIGetChannelGUID(const tCaseInsensitiveWString& name, tSSGUID& guid, tStatus2& status) {
  if (status.isFatal()) return;
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstance(0u, status);
  if (configuration && status.isNotFatal())
    guid = configuration->getChannelTaskUIConfiguration().getChannelUIItemFromName(name, status);
}

void MAPIGetTaskGUID(const tCaseInsensitiveWString& name, tSSGUID& guid, tStatus2& status) {
  if (status.isFatal()) return;
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstance(0u, status);
  if (configuration && status.isNotFatal())
    guid = configuration->getChannelTaskUIConfiguration().getTaskUIItemFromName(name, status);
}

void MAPIGetChannelType(const tCaseInsensitiveWString& name, std::int32_t& index, tStatus2& status) {
  if (status.isFatal()) return;
  tSmartStorageSessionWithDelay holder(tCaseInsensitiveWString(), 0, 0, status);
  if (!holder.get() || status.isFatal()) return;
  nQWMS100::tStorageSessionReaderWithLock reader(holder.get(), status);
  tSSGUID channel{};
  reader.getObjectGUIDFromName(tStorageClass::Channel, name, channel, status);
  const std::int32_t type = reader.getAttributeI32(channel, kAttrChannelType, status);
  if (status.isFatal()) return;
  for (std::size_t i = 0; i < std::size(kChannelTypeBits); ++i)
    if (kChannelTypeBits[i].channelType == type) index = static_cast<std::int32_t>(i);
}

}  // namespace nQWMSAI100
