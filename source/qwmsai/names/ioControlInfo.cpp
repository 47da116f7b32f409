#include "qwmsai/names/ioControlInfo.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "qwavl/tValue.h"
#include "qwkvra/physicalChannelUsages.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/task/systemStorageURL.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/listFunctions.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWMS100::tURL;

std::unique_ptr<tIOControlInfoManager> tIOControlInfoManager::_instance;

namespace {

constexpr std::uint32_t kDefaultDisplayFilter = 0x7FFF;
constexpr std::uint32_t kDefaultProjectFilter = 3;
constexpr std::uint32_t kDefaultShowInvalid = 1;
constexpr std::uint32_t kNamedStorageItems = 0x1, kConfigurationStoreItems = 0x2;
/// Display codes and entry kinds of the names handed out.
constexpr std::uint32_t kCodeNamedStorage = 0x465, kCodeVerified = 0x464, kCodeNotVerified = 0x43A;
constexpr std::int32_t kBlankEntry = 2, kSeparator = -1, kItem = 0;
constexpr std::uint32_t kInBoth = 1, kInOne = 2;
constexpr std::u16string_view kSeparatorName = u"-";
constexpr std::int32_t kChannelTypeBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x80};
constexpr std::int32_t kTerminalBits[] = {0x1, 0x2, 0x4};
constexpr std::int32_t kUsageBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x200};

constexpr std::u16string_view kTaskClass = u"MovraTask", kChannelClass = u"MovraChannel",
                              kScaleClass = u"MovraScale", kDeviceClass = u"MovraDevice",
                              kTerminalClass = u"MovraTerminal", kPhysicalChannelClass = u"MovraPhysChan",
                              kSwitchClass = u"MovraSwitch";

/// The display settings as a control gave them, each its default when absent.
struct tDisplaySettings {
  std::uint32_t displayFilter = kDefaultDisplayFilter;
  tCaseInsensitiveWString device;
  std::uint32_t projectFilter = kDefaultProjectFilter;
  std::uint32_t showInvalid = kDefaultShowInvalid;
};

template <class T>
void readProperty(const tIOControlProperties& properties, std::u16string_view key, T& value,
                  tStatus2& status) {
  if (status.isFatal()) return;
  const auto found = properties.find(tCaseInsensitiveWString(key));
  if (found == properties.end()) return;
  std::int32_t code = 0;
  const auto* typed = nQWAVL100::castToValue<T>(found->second, code);
  if (!typed) return raise(status, kErrorWrongClass);
  value = typed->getValue();
}

tDisplaySettings readSettings(const tIOControlProperties& properties, tStatus2& status) {
  tDisplaySettings settings;
  readProperty(properties, tIOControlInfo::kIOControlFilter_bitfield, settings.displayFilter, status);
  readProperty(properties, tIOControlInfo::kIOControlFilter_device, settings.device, status);
  readProperty(properties, tIOControlInfo::kIOControlFilter_projectFilter, settings.projectFilter, status);
  readProperty(properties, tIOControlInfo::kIOControlFilter_showInvalidItems, settings.showInvalid, status);
  return settings;
}

/// Names with their display codes, shown together behind one separator.
struct tGroup {
  tIONames names;
  std::vector<std::uint32_t> codes;
  void add(const tCaseInsensitiveWString& name, std::uint32_t code) {
    names.push_back(name);
    codes.push_back(code);
  }
};

/// An output that starts empty begins with the blank entry; a group that is not empty follows its
/// separator. With `marking` set, a name that `reference` holds is marked as shared.
void emit(tIONames& names, std::vector<tIONameInfo>& infos, const tGroup& group, bool marking,
          const tIONames& reference) {
  if (names.empty()) {
    names.emplace_back();
    infos.push_back({{}, kBlankEntry, 0, kInOne});
  }
  if (group.names.empty()) return;
  names.emplace_back(kSeparatorName);
  infos.push_back({tCaseInsensitiveWString(kSeparatorName), kSeparator, 0, kInOne});
  for (std::size_t i = 0; i < group.names.size(); ++i) {
    const bool shared =
        marking && std::find(reference.begin(), reference.end(), group.names[i]) != reference.end();
    names.push_back(group.names[i]);
    infos.push_back({group.names[i], kItem, group.codes[i], shared ? kInBoth : kInOne});
  }
}

const std::vector<tControlObjectInfo>& entriesOf(const std::unique_ptr<tControlObjectQueryList>& list) {
  static const std::vector<tControlObjectInfo> none;
  return list ? list->entries() : none;
}

/// Whether the device filter lets the item show: no filter, or one of the comma-separated owners.
bool ownedBy(const tControlObjectInfo& item, const tCaseInsensitiveWString& device, tStatus2& status) {
  if (device.empty()) return true;
  tNameVector owners;
  cpStringWcToVector(item.owner, owners, status);
  return std::find(owners.begin(), owners.end(), device) != owners.end();
}

// ---- the storage-based classes

using tSessionBuilder = std::uint32_t (*)(nQWMS100::iStorageSession*, std::int32_t, tControlObjectQueryList&,
                                          tStatus2&);

/// The items of the named storage and of the configuration store behind it.
class tStoredItemsIOControlInfo : public virtual tIOControlInfo {
 public:
  explicit tStoredItemsIOControlInfo(tSessionBuilder builder, std::int32_t filter)
      : _builder(builder), _filter(filter) {}

  void refreshLists(tStatus2& status) override {
    systemList.reset();
    storageList.reset();
    if (status.isFatal()) return;
    nQWMS100::tStorageSessionPtr first(storageURL, status);
    if (!first.get()) return;
    systemList = std::make_unique<tControlObjectQueryList>();
    if (usesSystemStore) {
      nQWMS100::tStorageSessionPtr second(systemStoreURL, status);
      storageList = std::make_unique<tControlObjectQueryList>();
      _builder(first.get(), _filter, *storageList, status);
      if (second.get()) _builder(second.get(), _filter, *systemList, status);
      return;
    }
    _builder(first.get(), _filter, *systemList, status);
  }

 protected:
  /// Both passes: the named storage's items replace the output when it asks for them, then the
  /// configuration store's items follow with the shared names marked.
  template <class Group>
  void appendTwoPasses(const tDisplaySettings& settings, tIONames& names, std::vector<tIONameInfo>& infos,
                       bool markFirstPass, Group&& groups) {
    tIONames firstNames, reference;
    std::vector<tIONameInfo> firstInfos;
    for (const tGroup& group : groups(entriesOf(storageList), true)) {
      emit(firstNames, firstInfos, group, markFirstPass, {});
      reference.insert(reference.end(), group.names.begin(), group.names.end());
    }
    if (settings.projectFilter & kNamedStorageItems) {
      names = std::move(firstNames);
      infos = std::move(firstInfos);
    }
    if (!(settings.projectFilter & kConfigurationStoreItems)) return;
    for (const tGroup& group : groups(entriesOf(systemList), false))
      emit(names, infos, group, true, reference);
  }

 private:
  tSessionBuilder _builder;
  std::int32_t _filter;
};

std::uint32_t secondPassCode(const tControlObjectInfo& item) {
  return item.valid ? kCodeVerified : kCodeNotVerified;
}

class tTaskIOControlInfo final : public tStoredItemsIOControlInfo {
 public:
  tTaskIOControlInfo() : tStoredItemsIOControlInfo(buildTaskQueryList, 0) {}
  void appendIONames(const tIOControlProperties& properties, tIONames& names, std::vector<tIONameInfo>& infos,
                     tStatus2& status) override {
    const tDisplaySettings settings = readSettings(properties, status);
    if (status.isFatal()) return;
    appendTwoPasses(settings, names, infos, false, [&](const auto& entries, bool first) {
      tGroup group;
      for (const tControlObjectInfo& item : entries) {
        if (!item.valid && !settings.showInvalid) continue;
        group.add(item.name, first ? kCodeNamedStorage : secondPassCode(item));
      }
      return std::vector<tGroup>{group};
    });
  }
};

class tScaleIOControlInfo final : public tStoredItemsIOControlInfo {
 public:
  tScaleIOControlInfo() : tStoredItemsIOControlInfo(buildScaleQueryList, 0) {}
  void appendIONames(const tIOControlProperties& properties, tIONames& names, std::vector<tIONameInfo>& infos,
                     tStatus2& status) override {
    const tDisplaySettings settings = readSettings(properties, status);
    if (status.isFatal()) return;
    appendTwoPasses(settings, names, infos, false, [&](const auto& entries, bool first) {
      tGroup group;
      for (const tControlObjectInfo& item : entries)
        group.add(item.name, first ? kCodeNamedStorage : kCodeVerified);
      return std::vector<tGroup>{group};
    });
  }
};

class tChannelIOControlInfo final : public tStoredItemsIOControlInfo {
 public:
  tChannelIOControlInfo()
      : tStoredItemsIOControlInfo(buildChannelQueryList, static_cast<std::int32_t>(0xFFFFFFFF)) {}
  void appendIONames(const tIOControlProperties& properties, tIONames& names, std::vector<tIONameInfo>& infos,
                     tStatus2& status) override {
    const tDisplaySettings settings = readSettings(properties, status);
    if (status.isFatal()) return;
    appendTwoPasses(settings, names, infos, true, [&](const auto& entries, bool first) {
      std::vector<tGroup> groups;
      for (std::int32_t bit : kChannelTypeBits) {
        tGroup& group = groups.emplace_back();
        if (!(settings.displayFilter & static_cast<std::uint32_t>(bit))) continue;
        for (const tControlObjectInfo& item : entries)
          if ((item.kindBits & bit) && (item.valid || settings.showInvalid) &&
              (settings.device.empty() || settings.device == item.owner))
            group.add(item.name, first ? kCodeNamedStorage : secondPassCode(item));
      }
      return groups;
    });
  }
};

// ---- the hardware classes

class tHardwareItemsIOControlInfo : public virtual tIOControlInfo {
 public:
  void refreshLists(tStatus2& status) override {
    systemList = std::make_unique<tControlObjectQueryList>();
    if (status.isFatal()) return;
    storageURL.getStatus(status);
    if (status.isFatal()) return;
    // A file names no host: its hardware is this machine's.
    const bool file = storageURL.getBackingStoreType(status) == tURL::kFile;
    const tURL hardware = file ? tURL(u"127.0.0.1", status) : storageURL;
    _build(hardware, *systemList, status);
  }

 protected:
  virtual void _build(const tURL& url, tControlObjectQueryList& list, tStatus2& status) = 0;

  /// One group of the fixed items, then one per bit that `joins` admits.
  template <class Bits, class Fixed, class Joins>
  void appendGrouped(tIONames& names, std::vector<tIONameInfo>& infos, const Bits& bits, Fixed&& showFixed,
                     Joins&& joins, tStatus2& status) {
    tGroup fixed;
    for (const tControlObjectInfo& item : entriesOf(systemList))
      if (item.isFixedItem && showFixed(item)) fixed.add(item.name, 0);
    emit(names, infos, fixed, false, {});
    for (std::int32_t bit : bits) {
      tGroup group;
      for (const tControlObjectInfo& item : entriesOf(systemList))
        if (!item.isFixedItem && joins(item, bit, status)) group.add(item.name, 0);
      emit(names, infos, group, false, {});
    }
  }
};

class tDeviceIOControlInfo final : public tHardwareItemsIOControlInfo {
 public:
  void appendIONames(const tIOControlProperties&, tIONames& names, std::vector<tIONameInfo>& infos,
                     tStatus2& status) override {
    if (status.isFatal()) return;
    tGroup group;
    for (const tControlObjectInfo& item : entriesOf(systemList)) group.add(item.name, 0);
    emit(names, infos, group, false, {});
  }

 private:
  void _build(const tURL& url, tControlObjectQueryList& list, tStatus2& status) override {
    buildDeviceQueryList(url, list, status);
  }
};

class tTerminalIOControlInfo final : public tHardwareItemsIOControlInfo {
 public:
  void appendIONames(const tIOControlProperties& properties, tIONames& names, std::vector<tIONameInfo>& infos,
                     tStatus2& status) override {
    const tDisplaySettings settings = readSettings(properties, status);
    if (status.isFatal()) return;
    appendGrouped(
        names, infos, kTerminalBits, [](const tControlObjectInfo&) { return true; },
        [&](const tControlObjectInfo& item, std::int32_t bit, tStatus2& own) {
          return (settings.displayFilter & static_cast<std::uint32_t>(bit)) && (item.kindBits & bit) &&
                 ownedBy(item, settings.device, own);
        },
        status);
  }

 private:
  void _build(const tURL& url, tControlObjectQueryList& list, tStatus2& status) override {
    buildTerminalQueryList(url, static_cast<std::int32_t>(0xFFFFFFFF), list, status);
  }
};

class tSwitchIOControlInfo final : public tHardwareItemsIOControlInfo {
 public:
  void appendIONames(const tIOControlProperties& properties, tIONames& names, std::vector<tIONameInfo>& infos,
                     tStatus2& status) override {
    const tDisplaySettings settings = readSettings(properties, status);
    if (status.isFatal()) return;
    appendGrouped(
        names, infos, kTerminalBits,
        [&](const tControlObjectInfo& item) {
          return (settings.displayFilter & static_cast<std::uint32_t>(item.kindBits) & 0x7) != 0;
        },
        [&](const tControlObjectInfo& item, std::int32_t bit, tStatus2& own) {
          return (settings.displayFilter & static_cast<std::uint32_t>(bit)) && (item.kindBits & bit) &&
                 ownedBy(item, settings.device, own);
        },
        status);
  }

 private:
  void _build(const tURL& url, tControlObjectQueryList& list, tStatus2& status) override {
    std::uint32_t complete = 1;
    buildSwitchTopologyQueryList(url, 1, static_cast<std::int32_t>(0xFFFFFFFF), list, complete, status);
  }
};

class tPhysicalChannelIOControlInfo final : public tHardwareItemsIOControlInfo {
 public:
  void appendIONames(const tIOControlProperties& properties, tIONames& names, std::vector<tIONameInfo>& infos,
                     tStatus2& status) override {
    const tDisplaySettings settings = readSettings(properties, status);
    if (status.isFatal()) return;
    for (std::size_t kind = 0; kind < std::size(_terminalKinds); ++kind)
      _terminalKinds[kind] = settings.displayFilter & kTerminalKindBits[kind];
    appendGrouped(
        names, infos, kUsageBits, [](const tControlObjectInfo&) { return true; },
        [&](const tControlObjectInfo& item, std::int32_t bit, tStatus2& own) {
          const auto bits = static_cast<std::uint32_t>(item.kindBits);
          const bool kindShown = std::any_of(std::begin(_terminalKinds), std::end(_terminalKinds),
                                             [&](std::uint32_t kindBit) { return (kindBit & bits) != 0; });
          return (settings.displayFilter & static_cast<std::uint32_t>(bit)) &&
                 (bits & static_cast<std::uint32_t>(bit)) && kindShown && ownedBy(item, settings.device, own);
        },
        status);
  }

 private:
  void _build(const tURL& url, tControlObjectQueryList& list, tStatus2& status) override {
    buildPhysicalChannelQueryList(url, static_cast<std::int32_t>(0xFFFFFFFF), list, status);
  }
  /// The terminal-kind selections of the display filter of the last names request.
  std::uint32_t _terminalKinds[3] = {};
};

/// A reader over the storage last named, with the store behind it when there is one.
struct tStorageView {
  tStorageView(const tURL& storage, std::uint32_t paired, const tURL& system, tStatus2& status)
      : session(paired ? nQWMS100::tStorageSessionBuilderAndBroker::getSession(storage, system, status)
                       : nQWMS100::tStorageSessionBuilderAndBroker::getSession(storage, status)),
        reader(session, status) {}
  ~tStorageView() {
    tStatus2 releasing;
    if (session) nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
  }
  nQWMS100::iStorageSession* session;
  nQWMS100::tStorageSessionReaderWithLock reader;
};

}  // namespace

// ---- tIOControlInfo

tIOControlInfo::~tIOControlInfo() = default;

void tIOControlInfo::_selectStorage(const tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  const tURL url(text.view(), status);
  if (status.isFatal()) return;
  storageURL = url;
  usesSystemStore = resolveSystemStorageURL(storageURL, systemStoreURL, status) ? 1 : 0;
  refreshLists(status);
}

void tIOControlInfo::getIONames(const tCaseInsensitiveWString& text, const tIOControlProperties& properties,
                                tIONames& names, std::vector<tIONameInfo>& infos, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(lock);
  try {
    _selectStorage(text, status);
    appendIONames(properties, names, infos, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

std::uint32_t tIOControlInfo::hasChanged(const tCaseInsensitiveWString& text,
                                         const tIOControlProperties* properties, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::lock_guard hold(lock);
  tStatus2 parsing;
  const tURL url(text.view(), parsing);
  bool settingsChanged = false;
  if (properties) {
    const tDisplaySettings settings = readSettings(*properties, status);
    if (status.isFatal()) return 0;
    settingsChanged = settings.displayFilter != displayFilter || !(settings.device == device) ||
                      settings.projectFilter != projectFilter;
    if (settingsChanged) {
      displayFilter = settings.displayFilter;
      device = settings.device;
      projectFilter = settings.projectFilter;
    }
  }
  const bool sameStore = !url.hasRecord() || !storageURL.hasRecord() || url == storageURL;
  if (settingsChanged || !sameStore || !systemList) return 1;
  tStorageView view(storageURL, usesSystemStore, systemStoreURL, status);
  const std::uint64_t number = view.reader.getLastChangeNumber(status);
  if (status.isFatal() || number == lastChangeNumber) return 0;
  lastChangeNumber = number;
  return 1;
}

void tIOControlInfo::getControlGUID(tCaseInsensitiveWString& text, const tCaseInsensitiveWString& item,
                                    std::string& guidText, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(lock);
  _selectStorage(text, status);
  if (status.isFatal()) return;
  const auto find = [&](const std::unique_ptr<tControlObjectQueryList>& list) -> const tControlObjectInfo* {
    for (const tControlObjectInfo& entry : entriesOf(list))
      if (entry.name == item) return &entry;
    return nullptr;
  };
  if (const tControlObjectInfo* found = find(storageList)) {
    guidText = guidToLowerCaseString(found->guid);
    return;
  }
  const tControlObjectInfo* found = find(systemList);
  if (!found) return;
  tStorageView view(storageURL, usesSystemStore, systemStoreURL, status);
  tURL holder;
  view.reader.getHostURL(holder, status);
  const std::u16string& holderText = holder.getAsString(status);
  if (status.isFatal()) return;
  guidText = guidToLowerCaseString(found->guid);
  text = tCaseInsensitiveWString(holderText);
}

// ---- the manager

[[gnu::section(".text.startup")]] tIOControlInfoManager::tIOControlInfoManager() {
  const auto add = [&](std::u16string_view name, auto make) {
    // An object that cannot be made is left out.
    try {
      _objects.emplace(tCaseInsensitiveWString(name), make());
    } catch (const std::bad_alloc&) {
    }
  };
  add(kPhysicalChannelClass, [] { return std::make_unique<tPhysicalChannelIOControlInfo>(); });
  add(kTaskClass, [] { return std::make_unique<tTaskIOControlInfo>(); });
  add(kDeviceClass, [] { return std::make_unique<tDeviceIOControlInfo>(); });
  add(kScaleClass, [] { return std::make_unique<tScaleIOControlInfo>(); });
  add(kTerminalClass, [] { return std::make_unique<tTerminalIOControlInfo>(); });
  add(kSwitchClass, [] { return std::make_unique<tSwitchIOControlInfo>(); });
  add(kChannelClass, [] { return std::make_unique<tChannelIOControlInfo>(); });
}

tIOControlInfoManager::~tIOControlInfoManager() = default;

[[gnu::section(".text.startup")]] void tIOControlInfoManager::startUp() {
  _instance.reset(new (std::nothrow) tIOControlInfoManager);
}

void tIOControlInfoManager::shutDown() { _instance.reset(); }

tIOControlInfoManager* tIOControlInfoManager::instance() { return _instance.get(); }

tIOControlInfo* tIOControlInfoManager::_find(const tCaseInsensitiveWString& className) const {
  const auto found = _objects.find(className);
  return found == _objects.end() ? nullptr : found->second.get();
}

void tIOControlInfoManager::getClassNames(tIONames& classes, tStatus2& status) {
  if (status.isFatal()) return;
  classes.clear();
  try {
    for (const auto& [name, object] : _objects) classes.push_back(name);
  } catch (const std::bad_alloc&) {
  }
}

void tIOControlInfoManager::getIONames(const tCaseInsensitiveWString& storageURL,
                                       const tCaseInsensitiveWString& className,
                                       const tIOControlProperties& properties, tIONames& names,
                                       std::vector<tIONameInfo>& infos, tStatus2& status) {
  if (tIOControlInfo* object = _find(className))
    object->getIONames(storageURL, properties, names, infos, status);
}

std::uint32_t tIOControlInfoManager::hasIOControlInfoChanged(const tCaseInsensitiveWString& storageURL,
                                                             const tCaseInsensitiveWString& className,
                                                             const tIOControlProperties& properties,
                                                             tStatus2& status) {
  tIOControlInfo* object = _find(className);
  return object ? object->hasChanged(storageURL, &properties, status) : 0;
}

std::uint32_t tIOControlInfoManager::hasPRXIOControlInfoChanged(const tCaseInsensitiveWString& storageURL,
                                                                const tCaseInsensitiveWString& className,
                                                                std::uint32_t&, tStatus2& status) {
  tIOControlInfo* object = _find(className);
  return object ? object->hasChanged(storageURL, nullptr, status) : 0;
}

void tIOControlInfoManager::getControlGUID(tCaseInsensitiveWString& storageURL,
                                           const tCaseInsensitiveWString& className,
                                           const tCaseInsensitiveWString& item, std::string& guidText,
                                           tStatus2& status) {
  if (tIOControlInfo* object = _find(className)) object->getControlGUID(storageURL, item, guidText, status);
}

std::string guidToLowerCaseString(const tSSGUID& guid) {
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.data1, guid.data2,
                guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4],
                guid.data4[5], guid.data4[6], guid.data4[7]);
  return text;
}

}  // namespace nQWMSAI100
