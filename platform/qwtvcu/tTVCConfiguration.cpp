/*
 * Keeps the hardware configuration in a store that a separately loaded library provides: it opens
 * and closes instances, saves and reverts them, and reads and writes devices, sensor records and
 * what the registry tells about remote hosts. An instance holds one reference to its storage; the
 * device, channel and TEDS parts reach the store through their owner, by getPrimaryStorage for
 * queries and by openObject for single objects, whose reference the caller must release. A status
 * runs through the calls, and a fatal one makes later steps do nothing. Devices created here are
 * remembered until the next save, which first checks that they are complete. The list of created
 * devices and the process-wide handle table each have their own mutex.
 */
#include "qwtvcu/tTVCConfiguration.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "os/registry.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/devices.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwkvra/usages/humanReadable.h"
#include "qwkvrs/nameRules.h"
#include "qwobku/rpcServer.h"
#include "qwosku/library.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/deviceLibraries.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "zys/interfaces.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

using nZYS::failed;
using nZYS::IzysObject;
using nZYS::tResult;

// An 8-byte stream on the root object, which saveConfiguration raises by one per save.
constexpr nZYS::tTag kTagChangeNumber = 0xE2C00028;
// The kind is added to kTagResources, so the highest tag is 0xE2C11000 + 0xFFF = 0xE2C11FFF; a
// larger kind would run into tags outside that range.
constexpr std::int32_t kMaxResourceKind = 0xFFF;

// Class of the object that carries the change number and the target host name of an offline store.
constexpr tSSGUID kRootClass{0x8546CB96, 0x0764, 0x389D, {0xF5, 0xFB, 0xF7, 0x7B, 0x9F, 0x8F, 0x8B, 0xC5}};
constexpr tSSGUID kPhysicalChannelClass{
    0xDC48BD6A, 0x84B5, 0x3E1E, {0x70, 0x94, 0xE6, 0xBE, 0x17, 0xB7, 0xB2, 0x90}};

/// A host reports its platform as it knows it, also one that this library does not understand; the
/// callers decide what to make of a code above 8.
constexpr std::uint32_t kPlatformHighest = 0x7FFFFFFF;
// Major, minor and update number, in the order in which the three getters at the end read them.
constexpr std::uint32_t kMovraVersion[] = {18, 6, 0};
// Put in front of the identifier when a device has no stored display name, and stripped again when
// a display name is looked up.
constexpr std::u16string_view kDisplayPrefix = u"QW ";
constexpr std::u16string_view kDefaultNameStem = u"Dev";
// A host text that contains this names an offline store; the part before its first colon serves as
// a host name.
constexpr std::u16string_view kOfflineTag = u":ZYSOFFLINESTORAGE=";

// Null without an error means that the store has no root yet; the writing callers then create one.
// The caller owns the reference that comes back.
nZYS::IzysObject* findRoot(nZYS::IzysStorage& storage, tStatus2& status) {
  std::vector<tSSGUID> roots = query(storage, kRootClass, 0, nullptr, status);
  IzysObject* root = nullptr;
  if (!roots.empty()) check(storage.getObject(roots.front(), &root), status);
  return root;
}

std::uint64_t changeNumberOf(IzysObject* root, tStatus2& status) {
  std::vector<std::uint8_t> bytes = readStream(root, kTagChangeNumber, status);
  // Padding with zeros makes a missing root or an unwritten stream count as change number 0, and
  // guarantees the 8 bytes that numberOf reads.
  bytes.resize(8);
  return numberOf(bytes.data(), 8);
}

/// Withdraws the handle of an instance that ends.
void forgetHandle(tTVCConfiguration* configuration);

/// The entry points of the store library, which stays loaded for the life of the process.
struct tStoreEntries {
  // Both stay null when the library or the symbol cannot be loaded, so callers test them before
  // use.
  nZYS::tGetConfiguration getConfiguration = nullptr;
  nZYS::tGetStoreFilePath getStoreFilePath = nullptr;
};

const tStoreEntries& storeEntries() {
  // Loading is tried once per process, by whichever thread comes first. A failed attempt is kept
  // as well: later calls get the same null entries.
  static std::once_flag once;
  static tStoreEntries entries;
  std::call_once(once, [] {
    std::int32_t loading = 0;
    if (nQWOSK100::tLibraryHandle library = nQWOSK100::libLoad("zys.dll", &loading)) {
      entries.getConfiguration = reinterpret_cast<nZYS::tGetConfiguration>(
          nQWOSK100::libGetSymbol(library, "zysGetConfiguration", &loading));
      // Reset so that a code from the first look-up does not carry over into the second.
      loading = 0;
      entries.getStoreFilePath = reinterpret_cast<nZYS::tGetStoreFilePath>(
          nQWOSK100::libGetSymbol(library, "zysGetStoreFilePath", &loading));
    }
  });
  return entries;
}

/// The file of the store that a location names (empty: this machine's); empty when none is known.
std::u16string storeFilePath(const std::u16string& location) {
  char16_t* path = nullptr;
  const tStoreEntries& entries = storeEntries();
  // A failure is not reported, because the path just adds detail to an error that the caller is
  // already raising.
  if (!entries.getStoreFilePath || failed(entries.getStoreFilePath(location.c_str(), &path))) return {};
  return takeText(path);
}

}  // namespace

tTVCConfiguration::tTVCConfiguration(nZYS::IzysStorage* storage, std::u16string host)
    : _storage(storage), _host(std::move(host)) {
  // The instance takes a reference of its own, which the destructor releases. The callers can
  // therefore let go of theirs as soon as the constructor returns.
  _storage->addRef();
}

tTVCConfiguration::~tTVCConfiguration() {
  // The handle goes first, so that handleToPtr no longer finds an instance whose storage is about
  // to be released.
  forgetHandle(this);
  _storage->release();
}

tTVCConfiguration* tTVCConfiguration::initialize4(nZYS::IzysStorage* storage, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!storage) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  // The location is optional. A storage that does not offer it still gives an instance, with an
  // empty host, which the code below treats as a store that is not offline.
  std::u16string host;
  tHeld<nZYS::IzysStoreLocation> location;
  char16_t* text = nullptr;
  if (!failed(storage->queryInterface(nZYS::kIIDStoreLocation, reinterpret_cast<void**>(location.out()))) &&
      location.p && !failed(location.p->getLocationText(&text)))
    host = takeText(text);
  return new tTVCConfiguration(storage, host);
}

tTVCConfiguration* tTVCConfiguration::initialize4(const char16_t* host, std::uint32_t flags,
                                                  tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::u16string_view name = host ? host : u"";
  // Both spellings of this machine become the empty name, which also selects the error code of the
  // local store.
  if (name == u"127.0.0.1" || name == u"localhost") name = {};
  const bool offline = name.find(kOfflineTag) != std::u16string_view::npos;
  // The offline mark is tested first, since an offline text is not empty and would otherwise count
  // as a remote host: "PC7:ZYSOFFLINESTORAGE=a" is offline, "" is local and "PC7" is remote.
  const std::int32_t unreachable = offline        ? kErrorOfflineStoreUnavailable
                                   : name.empty() ? kErrorLocalStoreUnavailable
                                                  : kErrorRemoteStoreUnreachable;
  const nZYS::tGetConfiguration getConfiguration = storeEntries().getConfiguration;
  tHeld<nZYS::IzysConfiguration> configuration;
  tHeld<nZYS::IzysStorage> storage;
  std::u16string text(name);
  // The conditions depend on each other from left to right: the entry point must exist before it
  // is called, and the configuration must be there before it is asked for its storage.
  if (!getConfiguration || failed(getConfiguration(text.c_str(), flags, configuration.out())) ||
      !configuration.p ||
      failed(configuration.p->queryInterface(nZYS::kIIDStorage, reinterpret_cast<void**>(storage.out()))) ||
      !storage.p) {
    // A remote failure names the host and the port. A local or offline one names the store file
    // when its path is known, and otherwise carries the bare code.
    if (unreachable == kErrorRemoteStoreUnreachable)
      raiseUnreachableHost(status, name);
    else if (const std::u16string file = storeFilePath(text); !file.empty())
      raiseNaming(status, unreachable, kUsageConfigurationFile, tCaseInsensitiveWString(file));
    else
      raise(status, unreachable);
    return nullptr;
  }
  // The constructor adds its reference before the held storage is released at the end of this
  // scope, so the storage does not drop to zero references in between.
  return new tTVCConfiguration(storage.p, text);
}

tTVCConfiguration* tTVCConfiguration::initialize(nZYS::IzysConfiguration* configuration, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // No configuration means the store of this machine: the null host becomes the empty name.
  if (!configuration) return initialize4(nullptr, 0, status);
  tHeld<nZYS::IzysStorage> storage;
  if (!check(configuration->queryInterface(nZYS::kIIDStorage, reinterpret_cast<void**>(storage.out())),
             status))
    return nullptr;
  return initialize4(storage.p, status);
}

tTVCConfiguration* tTVCConfiguration::initialize(const char16_t* host, std::uint32_t flags,
                                                 tStatus2& status) {
  return initialize4(host, flags, status);
}

// Ends an instance from initialize or initialize4; null is allowed, as deleting null does nothing.
// Its handle is withdrawn by the destructor.
void tTVCConfiguration::finalize(tTVCConfiguration* configuration, tStatus2&) { delete configuration; }

bool tTVCConfiguration::getCapabilityByCLSID(IzysObject* object, const tSSGUID& capabilityClass,
                                             IzysObject** capability, tStatus2& status) {
  // Cleared before the first return, so the caller finds null there on every path that gives
  // false.
  if (capability) *capability = nullptr;
  if (status.isFatal()) return false;
  if (!object || !capability) {
    raise(status, kErrorMissingObject);
    return false;
  }
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  std::uint32_t count = 0;
  if (!table || !check(object->getReferenceList(kTagCapabilityObjects, &count, nullptr), status) ||
      count == 0)
    return false;
  std::vector<IzysObject*> objects(count);
  if (!check(object->getReferenceList(kTagCapabilityObjects, &count, objects.data()), status)) return false;
  objects.resize(count);
  for (IzysObject* each : objects) {
    tHeld<IzysObject> type;
    tSSGUID id;
    // The first object of the wanted class or a class derived from it keeps its reference, which
    // passes to the caller. The others are released, later matches too: if the second and third of
    // three objects match, the second is given out and the first and third are released.
    if (!*capability && !failed(each->getClass(type.out())) && type.p && !failed(type.p->getID(&id)) &&
        table->catalogue().isType(id, capabilityClass)) {
      *capability = each;
      continue;
    }
    each->release();
  }
  return *capability != nullptr;
}

nZYS::IzysStorage* tTVCConfiguration::getStorage(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The caller must release this reference, unlike the borrowed pointer of getPrimaryStorage.
  _storage->addRef();
  return _storage;
}

iZYSStorageRetriever* tTVCConfiguration::getSecondaryStorageRetriever(tStatus2& status) {
  return status.isFatal() ? nullptr : &_retriever;
}

// Borrowed for as long as the instance lives, so callers must not release it. It is null on a
// fatal status, so the status has to be tested before the result is dereferenced.
nZYS::IzysStorage* tTVCConfiguration::getPrimaryStorage(tStatus2& status) {
  return status.isFatal() ? nullptr : _storage;
}

const tStatDevCapHierarchyTable* tTVCConfiguration::table(tStatus2& status) const {
  return getStatDevCapHierarchyTableInstance(status);
}

// The caller owns the reference, which is why results are put into a tHeld. Many methods rely on
// the null for a fatal status and do not test the status themselves.
IzysObject* tTVCConfiguration::openObject(const tSSGUID& id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  IzysObject* object = nullptr;
  check(_storage->getObject(id, &object), status);
  return object;
}

std::uint64_t tTVCConfiguration::getChangeNumber(tStatus2& status) {
  if (status.isFatal()) return 0;
  tHeld<IzysObject> root;
  root.p = findRoot(*_storage, status);
  return changeNumberOf(root.p, status);
}

// False means that the storage gave no stamp; no status is involved, so callers must be able to do
// without one.
bool tTVCConfiguration::getReadChangeStamp(std::uint64_t& stamp) {
  if (!_storage) return false;
  tHeld<nZYS::IzysChangeStamp> changes;
  if (failed(_storage->queryInterface(nZYS::kIIDChangeStamp, reinterpret_cast<void**>(changes.out()))) ||
      !changes.p)
    return false;
  return !failed(changes.p->getChangeStamp(&stamp));
}

void tTVCConfiguration::saveConfiguration(tStatus2& status) {
  if (status.isFatal()) return;
  // Taken out of the shared list at the start, so that devices created while this save runs are
  // left for the next one.
  std::vector<tSSGUID> created = _takeCreatedInstances();
  // A refused save keeps them for the next one, since the caller may still complete or remove them.
  auto keepCreated = [&] {
    std::lock_guard hold(_createdGuard);
    // Put back in front of what was added meanwhile, which keeps the order of creation.
    _createdSinceSave.insert(_createdSinceSave.begin(), created.begin(), created.end());
  };
  // Runs before anything is written, so a refused save leaves the change number as it was.
  _refuseIncompleteDistributedDevices(created, status);
  if (status.isFatal()) return keepCreated();
  tHeld<IzysObject> root;
  root.p = findRoot(*_storage, status);
  // A store without a number counts from 0, so its first save writes 1.
  std::uint64_t number = changeNumberOf(root.p, status) + 1;
  if (!root.p && status.isNotFatal()) check(_storage->createObject(kRootClass, 1, root.out()), status);
  // Written before the save so that the number is committed together with the changes it counts.
  writeStream(root.p, kTagChangeNumber, bytesOf(number, 8), status);
  // A save that cannot count itself publishes nothing and leaves the pending changes to the caller.
  if (status.isFatal()) return keepCreated();
  // The created devices go back on the list here too, so a repeated save checks them again.
  if (const tResult saved = _storage->save(0, nullptr); failed(saved)) {
    keepCreated();
    // The report names the file that could not be written.
    if (const std::u16string file = storeFilePath(_host); !file.empty())
      return raiseNaming(status, saved, kUsageConfigurationFile, tCaseInsensitiveWString(file));
    // Without a known file the store's result is raised alone.
    check(saved, status);
  }
}

// The store's own accessor completes what it creates before it commits.
void tTVCConfiguration::saveConfigurationUnsafeWithoutLockProtection(tStatus2&) { _takeCreatedInstances(); }

void tTVCConfiguration::revertConfiguration(tStatus2& status) {
  if (status.isFatal()) return;
  // The reverted devices need no check at the next save. The list is emptied before the store is
  // asked, so it stays empty even if the revert fails.
  _takeCreatedInstances();
  check(_storage->revert(), status);
}

void tTVCConfiguration::rememberCreatedInstance(const tSSGUID& instance) {
  std::lock_guard hold(_createdGuard);
  _createdSinceSave.push_back(instance);
}

std::vector<tSSGUID> tTVCConfiguration::_takeCreatedInstances() {
  std::lock_guard hold(_createdGuard);
  // Handing out and emptying happen under one lock, so no instance is lost or taken twice.
  return std::exchange(_createdSinceSave, {});
}

namespace {

/// A distributed device lists its banks under one tag, and each bank names its device under another.
constexpr nZYS::tTag kTagBanks = 0xEEC00047;
constexpr nZYS::tTag kTagBankDevice = 0xEEC001A4;
/// The base class of every bank of a distributed device.
constexpr tSSGUID kBankClass{0x1790FA3D, 0x876E, 0x3F98, {0x02, 0x07, 0xD7, 0xDA, 0x34, 0x5C, 0x74, 0x59}};

// A list that cannot be read counts as 0 references, which makes a device that needs banks
// incomplete.
std::uint32_t referenceCount(IzysObject* object, nZYS::tTag tag) {
  std::uint32_t count = 0;
  return failed(object->getReferenceList(tag, &count, nullptr)) ? 0 : count;
}

}  // namespace

// Lets a save pass only when the new distributed devices and their banks are linked to each other
// in full. Instances that were not created since the last save are not looked at. The first
// incomplete one ends the check, and the report describes that one.
void tTVCConfiguration::_refuseIncompleteDistributedDevices(const std::vector<tSSGUID>& created,
                                                            tStatus2& status) {
  const tStatDevCapHierarchyTable* catalogue = table(status);
  if (!catalogue || status.isFatal()) return;
  for (const tSSGUID& instance : created) {
    tHeld<IzysObject> object, type;
    tSSGUID classID;
    // One that was deleted again is not saved.
    if (failed(_storage->getObject(instance, object.out())) || !object.p) continue;
    if (!check(object.p->getClass(type.out()), status) || !check(type.p->getID(&classID), status)) return;
    bool complete = true;
    if (catalogue->catalogue().isType(classID, kBankClass)) {
      // A bank belongs to exactly one device; 0 or 2 references make it incomplete.
      complete = referenceCount(object.p, kTagBankDevice) == 1;
    } else {
      std::vector<tSSGUID> bankClasses;
      tStatus2 asking;
      catalogue->getClassGUIDVtrAttribute(classID, kAttrTerravoxBankClasses, bankClasses, asking);
      // The class attribute says how many banks belong to the device: two listed classes need two
      // references, and one reference refuses the save. A class whose attribute cannot be read
      // passes as complete, which is why the question has a status of its own.
      complete = asking.isFatal() || referenceCount(object.p, kTagBanks) == bankClasses.size();
    }
    if (complete) continue;
    tCaseInsensitiveWString name, productType;
    // Kept apart so that a name that cannot be read does not replace the code of the refusal.
    tStatus2 naming;
    _devices.getDeviceIdentifier(instance, name, naming);
    _devices.getDeviceProductNameForAPI(instance, productType, naming);
    const nZYSCatalogue::tClass* entry = catalogue->catalogue().find(classID);
    nQWSDX100::tStatus2Description description;
    tStatus2 building;
    auto add = [&](std::int32_t usage, std::u16string text) {
      description.addReportItem(
          usage, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(std::move(text), building), building);
    };
    add(kUsageDevice, name.str());
    add(kUsageProductTypeShown, productType.str());
    // The class name is left out when the catalogue has no entry for the class.
    if (entry) add(kUsageClassName, nZYSCatalogue::widen(entry->name));
    // If the description could not be built, the refusal is still raised, without its details.
    return raise(status, kErrorReferencedObjectsMissing, building.isFatal() ? nullptr : &description);
  }
}

std::uint32_t tTVCConfiguration::isZYSConfigurationChanged(std::uint32_t& stamp, tStatus2& status) {
  // The comparison uses the low 32 bits of the 64-bit number, to fit the caller's stamp.
  std::uint32_t now = static_cast<std::uint32_t>(getChangeNumber(status));
  if (status.isFatal()) return 0;
  std::uint32_t changed = now != stamp ? 1 : 0;
  // The stamp moves on, so the next call reports changes made after this one: with stamp 4 and
  // number 5 the answer is 1 and the stamp becomes 5, then the same number gives 0. A failure
  // above leaves the stamp alone.
  stamp = now;
  return changed;
}

// Changes are found by comparing numbers, so there is nothing to switch on; the read just brings a
// store error to light early.
void tTVCConfiguration::enableZYSChangeDetection(tStatus2& status) { getChangeNumber(status); }

void tTVCConfiguration::getOfflineStorageComputingDeviceHostname(std::u16string& host, tStatus2& status) {
  if (status.isFatal()) return;
  // A host name belongs to offline stores; for another store the request is refused.
  if (_host.find(kOfflineTag) == std::u16string::npos) return raise(status, kErrorInvalidArgument);
  tHeld<IzysObject> root;
  root.p = findRoot(*_storage, status);
  std::u16string target = root.p ? readText(root.p, kTagTargetHostname, status) : std::u16string();
  if (status.isFatal()) return;
  // The stored target wins. Without one the text before the first colon is used:
  // "PC7:ZYSOFFLINESTORAGE=a" gives "PC7".
  host = target.empty() ? _host.substr(0, _host.find(u':')) : std::move(target);
}

void tTVCConfiguration::setOfflineStorageComputingDeviceHostname(const std::u16string& host,
                                                                 std::uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return;
  if (_host.find(kOfflineTag) == std::u16string::npos) return raise(status, kErrorInvalidArgument);
  tHeld<IzysObject> root;
  root.p = findRoot(*_storage, status);
  // A store that was never saved here may lack the root object, so it is made on demand.
  if (!root.p && status.isNotFatal()) check(_storage->createObject(kRootClass, 1, root.out()), status);
  const std::u16string before = root.p ? readText(root.p, kTagTargetHostname, status) : std::u16string();
  if (status.isFatal() || !root.p) return;
  // A first assignment does not count as a change, nor does a difference in case: from empty to
  // "PC7" gives 0, "pc7" to "PC7" gives 0, and "PC7" to "PC8" gives 1. The text is written in each
  // of these cases.
  if (check(root.p->setText(kTagTargetHostname, host.c_str()), status))
    changed = !before.empty() && tCaseInsensitiveWString(before) != tCaseInsensitiveWString(host) ? 1 : 0;
}

namespace {

/// The handles of the living instances.
struct tHandles {
  // Guards both maps and the counter. The maps mirror each other, so an entry must be added to or
  // removed from both under one lock.
  std::mutex mutex;
  std::map<std::uint32_t, tTVCConfiguration*> byHandle;
  std::map<tTVCConfiguration*, std::uint32_t> byInstance;
  // The number given out most recently; ptrToHandle counts on from here.
  std::uint32_t last = 0;
};

tHandles& handles() {
  // Allocated and not deleted, so the table still exists for instances that end while the process
  // shuts down.
  static tHandles& table = *new tHandles;
  return table;
}

void forgetHandle(tTVCConfiguration* configuration) {
  tHandles& table = handles();
  std::lock_guard<std::mutex> guard(table.mutex);
  const auto found = table.byInstance.find(configuration);
  // An instance that was never asked for a handle has no entry.
  if (found == table.byInstance.end()) return;
  table.byHandle.erase(found->second);
  table.byInstance.erase(found);
}

}  // namespace

std::uint32_t tTVCConfiguration::ptrToHandle(tTVCConfiguration* configuration, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!configuration) return raise(status, kErrorMissingObject), 0;
  tHandles& table = handles();
  std::lock_guard<std::mutex> guard(table.mutex);
  // Looks up and reserves in one step: a known instance gets the handle it already has, and a new
  // one gets a 0 that is replaced below, still under the lock.
  const auto [found, added] = table.byInstance.emplace(configuration, 0);
  if (added) {
    // 0 names no instance; a number still in use after a wrap is skipped.
    do ++table.last;
    while (table.last == 0 || table.byHandle.count(table.last));
    found->second = table.last;
    table.byHandle.emplace(table.last, configuration);
  }
  return found->second;
}

tTVCConfiguration* tTVCConfiguration::handleToPtr(std::uint32_t handle, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tHandles& table = handles();
  std::lock_guard<std::mutex> guard(table.mutex);
  const auto found = table.byHandle.find(handle);
  // Unknown handles, those of ended instances and 0 end here.
  if (found == table.byHandle.end()) return raise(status, kErrorInvalidArgument), nullptr;
  // The handle does not keep the instance alive; the pointer is good until finalize.
  return found->second;
}

// The class ID keeps its default value when the object cannot be opened or read, so callers test
// the status before relying on it.
tSSGUID tTVCConfiguration::getObjectClass(const tSSGUID& id, tStatus2& status) {
  tHeld<IzysObject> object, type;
  tSSGUID classID;
  object.p = openObject(id, status);
  if (object.p && check(object.p->getClass(type.out()), status) && type.p)
    check(type.p->getID(&classID), status);
  return classID;
}

// Devices.

tSSGUID tDeviceConfiguration::createInstanceOfProduct(const tSSGUID& productClass, std::uint32_t simulated,
                                                      tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  // The class must be a real product: the device base class itself passes isType and is therefore
  // excluded by name.
  if (!table->catalogue().isType(productClass, kDeviceClass) || productClass == kDeviceClass) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  nZYS::IzysStorage& storage = *_owner.getPrimaryStorage(status);
  // The first free name of the form DevN.
  std::vector<tCaseInsensitiveWString> taken;
  for (const tSSGUID& each : query(storage, kDeviceClass, 0, nullptr, status)) {
    tCaseInsensitiveWString name;
    // Each name is read into a fresh status, so that a device which has vanished can be skipped
    // without making the caller's status fatal.
    tStatus2 reading;
    getDeviceIdentifier(each, name, reading);
    // A device that another client removed since the query holds no name any longer.
    if (reading.code == static_cast<std::int32_t>(nZYS::kUnknownObject)) continue;
    merge(status, reading);
    taken.push_back(name);
  }
  std::u16string name;
  // Takes the lowest free number, comparing without regard to case: with "Dev1" and "dev3" in the
  // store the new device becomes "Dev2", and the gap is used before "Dev4".
  for (std::uint32_t n = 1; name.empty(); ++n) {
    std::string digits = std::to_string(n);
    std::u16string candidate =
        std::u16string(kDefaultNameStem) + std::u16string(digits.begin(), digits.end());
    if (std::find(taken.begin(), taken.end(), tCaseInsensitiveWString(candidate)) == taken.end())
      name = candidate;
  }
  tHeld<IzysObject> device;
  if (status.isFatal() || !check(storage.createObject(productClass, 1, device.out()), status)) return {};
  check(device.p->setText(kTagIdentifier, name.c_str()), status);
  // A simulated device counts as present from the start. A real one begins with 0 until
  // setDevicePresentState says otherwise.
  check(device.p->setU32(kTagPhantom, simulated != 0 ? 1 : 0), status);
  check(device.p->setU32(kTagPresent, simulated != 0 ? 1 : 0), status);
  // The capability objects of the class, copied from the class's own.
  tHeld<IzysObject> classObject;
  // Asking for the count first also tells whether there is anything to copy.
  std::uint32_t count = 0;
  if (check(storage.getObject(productClass, classObject.out()), status) &&
      check(classObject.p->getReferenceList(kTagCapabilityObjects, &count, nullptr), status) && count > 0) {
    std::vector<IzysObject*> templates(count);
    check(classObject.p->getReferenceList(kTagCapabilityObjects, &count, templates.data()), status);
    templates.resize(status.isFatal() ? 0 : count);
    for (IzysObject* each : templates) {
      tHeld<IzysObject> held, type, copy;
      held.p = each;
      tSSGUID capabilityClass;
      if (!check(each->getClass(type.out()), status) || !check(type.p->getID(&capabilityClass), status) ||
          !check(storage.createObject(capabilityClass, 1, copy.out()), status))
        break;
      // The property values come from the catalogue, and a capability object may be listed at a
      // base class, so the walk goes from the product up through its bases.
      for (const nZYSCatalogue::tClass* source = table->catalogue().find(productClass); source;
           source = source->base ? table->catalogue().find(*source->base) : nullptr)
        for (const nZYSCatalogue::tCapabilityObject& capability : source->capabilityObjects) {
          if (capability.classID != capabilityClass) continue;
          for (const auto& [tag, value] : capability.properties) {
            // The type of the value selects the setter. For whole numbers the top byte of the tag
            // decides on the sign: 0x5AC10032 >> 24 is 0x5A and is stored as signed, while
            // 0x58C0000B gives 0x58 and is stored as unsigned.
            if (auto number = std::get_if<std::int64_t>(&value))
              check((tag >> 24) == 0x5A ? copy.p->setI32(tag, static_cast<std::int32_t>(*number))
                                        : copy.p->setU32(tag, static_cast<std::uint32_t>(*number)),
                    status);
            else if (auto text = std::get_if<std::u16string>(&value))
              check(copy.p->setText(tag, text->c_str()), status);
            else if (auto guid = std::get_if<tSSGUID>(&value))
              check(copy.p->setGUID(tag, *guid), status);
            else if (auto list = std::get_if<std::vector<double>>(&value))
              check(copy.p->setF64List(tag, static_cast<std::uint32_t>(list->size()), list->data()), status);
          }
        }
      // The copy joins the device after its properties are written.
      check(device.p->appendReference(kTagCapabilityObjects, copy.p), status);
    }
  }
  tSSGUID id;
  // Read even after an earlier failure, because the clean-up below needs the ID to delete the
  // half-made device.
  check(device.p->getID(&id), status);
  if (status.isFatal()) {
    storage.deleteObject(id, nullptr);
    return {};
  }
  // Remembered only once the device is complete as far as this method goes, so that the next save
  // checks its links to banks.
  _owner.rememberCreatedInstance(id);
  return id;
}

void tDeviceConfiguration::destroyProductInstance(const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return;
  // The ID may still be on the list of created instances; the check before a save skips those that
  // no longer open.
  check(_owner.getPrimaryStorage(status)->deleteObject(device, nullptr), status);
}

namespace {

/// The devices of the store with that identifier, pending ones included; none for an empty name.
std::vector<tSSGUID> devicesNamed(tTVCConfiguration& owner, const tCaseInsensitiveWString& name,
                                  tStatus2& status) {
  if (name.empty() || status.isFatal()) return {};
  return query(*owner.getPrimaryStorage(status), kDeviceClass, kTagIdentifier, name.c_str(), status);
}

}  // namespace

// The description is built with a status of its own. If that fails, the code is raised without the
// name, so the error itself is not lost. The source location is the caller's, by the default
// argument.
void raiseNaming(tStatus2& status, std::int32_t code, std::int32_t usage, const tCaseInsensitiveWString& name,
                 std::source_location where) {
  nQWSDX100::tStatus2Description description;
  tStatus2 building;
  description.addReportItem(
      usage,
      nQWSDX100::tIntrinsicTypeReportable<std::u16string>(std::u16string(name.data(), name.size()), building),
      building);
  raise(status, code, building.isFatal() ? nullptr : &description, where);
}

// Adds the host and the port as two report items, and falls back to the bare code in the same way
// as raiseNaming.
void raiseUnreachableHost(tStatus2& status, std::u16string_view host, std::source_location where) {
  tStatus2 building;
  nQWSDX100::tStatus2Description description;
  description.addReportItem(
      kUsageRemoteHost, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(std::u16string(host), building),
      building);
  description.addReportItem(kUsageRemotePort,
                            nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(
                                nQWZYRPCServer100::tRPCClientFactory::getFarPort(), building),
                            building);
  raise(status, kErrorRemoteStoreUnreachable, building.isFatal() ? nullptr : &description, where);
}

tSSGUID tDeviceConfiguration::getDeviceGuidByDeviceIdentifier(const tCaseInsensitiveWString& name,
                                                              tStatus2& status) {
  if (status.isFatal()) return {};
  // An empty name finds nothing and so ends as a device that was not found.
  const std::vector<tSSGUID> found = devicesNamed(_owner, name, status);
  // The report names the device that was looked up.
  if (status.isNotFatal() && found.empty())
    raiseNaming(status, kErrorDeviceNotFound, kUsageNameLookedUp, name);
  // setDeviceIdentifier refuses names in use; should the store hold duplicates all the same, the
  // first one in the list is taken.
  return found.empty() || status.isFatal() ? tSSGUID{} : found.front();
}

void tDeviceConfiguration::getDeviceIdentifier(const tSSGUID& device, tCaseInsensitiveWString& name,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  // The null GUID stands for no device and gives an empty name without an error.
  if (device.isNull()) return name.clear();
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  char16_t* text = nullptr;
  // takeText frees the store's text; on a failure the caller's name stays as it was.
  if (object.p && check(object.p->getText(kTagIdentifier, &text), status))
    name = tCaseInsensitiveWString(takeText(text));
}

namespace {

/// The code of the name rule of stored devices that the name breaks, with the position of the offending
/// character (usage 194) where there is one and the name (usage 177), as the framework's name check
/// reports it.
void checkDeviceName(const tCaseInsensitiveWString& name, tStatus2& status,
                     std::source_location where = std::source_location::current()) {
  if (status.isFatal()) return;
  std::size_t position = nQWKVRS100::kNoPosition;
  const std::int32_t fault = nQWKVRS100::findNameFault(name.view(), nQWKVRS100::kNameKindHardware, position);
  // 0 means that the name keeps the rule.
  if (!fault) return;
  nQWSDX100::tStatus2Description description;
  tStatus2 building;
  // Some faults concern the name as a whole and have no position, so that item is left out.
  if (position != nQWKVRS100::kNoPosition)
    description.addReportItem(
        kUsageCharacterPosition,
        nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(static_cast<std::uint32_t>(position), building),
        building);
  description.addReportItem(kUsageOffendingName,
                            nQWSDX100::tIntrinsicTypeReportable<std::u16string>(name.str(), building),
                            building);
  raise(status, fault, building.isFatal() ? nullptr : &description, where);
}

}  // namespace

void tDeviceConfiguration::setDeviceIdentifier(const tSSGUID& device, const tCaseInsensitiveWString& name,
                                               tStatus2& status) {
  // A name that the store's name rule refuses would be saved and then split or looked up as another
  // device's ("a/b/ai0" names the device "a"); names stored before this rule still load.
  checkDeviceName(name, status);
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  // Also stops a name that the check above refused: its fatal status makes openObject give null.
  if (!object.p) return;
  // A name that another device holds would make look-ups by name answer one of two devices; the
  // store's pending names count, so that a swap through a third name still works.
  const std::vector<tSSGUID> holders = devicesNamed(_owner, name, status);
  // The device itself may be among the holders, so setting a name again that it already has is
  // allowed.
  if (std::any_of(holders.begin(), holders.end(), [&](const tSSGUID& holder) { return holder != device; }))
    return raiseNaming(status, kErrorNameInUse, kUsageNameChecked, name);
  // The sensor records of the device still start with the former name after this;
  // updateTEDSSensorInfoObjectPhysicalChannelByDeviceID carries the new one over to them.
  check(object.p->setText(kTagIdentifier, name.c_str()), status);
}

// No check for duplicates is made here, and look-ups by display name do not read this text.
void tDeviceConfiguration::setDevicePRXDisplayName(const tSSGUID& device, const tCaseInsensitiveWString& name,
                                                   tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  if (object.p) check(object.p->setText(kTagDisplayName, name.c_str()), status);
}

void tDeviceConfiguration::getDevicePRXDisplayName(const tSSGUID& device, tCaseInsensitiveWString& name,
                                                   tStatus2& status) {
  {
    // The inner scope releases the object before the fallback opens the device again.
    tHeld<IzysObject> object;
    object.p = _owner.openObject(device, status);
    const std::u16string stored = object.p ? readText(object.p, kTagDisplayName, status) : std::u16string();
    if (!stored.empty()) return void(name = tCaseInsensitiveWString(stored));
  }
  tCaseInsensitiveWString identifier;
  getDeviceIdentifier(device, identifier, status);
  // Made up on each call and not stored, so it follows a rename: identifier "Dev1" gives "QW
  // Dev1".
  if (status.isNotFatal()) name = tCaseInsensitiveWString(std::u16string(kDisplayPrefix) + identifier.str());
}

tSSGUID tDeviceConfiguration::getDeviceGuidFromPRXDisplayName(const tCaseInsensitiveWString& name,
                                                              tStatus2& status) {
  if (status.isFatal()) return {};
  // The quoted form must be tried first, since it can start with the prefix too. In `QW 1234:
  // "Dev1"`, 15 characters long, the colon is at 7, so the identifier starts at 10 and has 15 - 7
  // - 4 = 4 characters.
  std::u16string_view text = name.view();
  // The form that the storage session gives a device, product and quoted name (after a slot for a
  // module): `QW 1234: "Dev1"`.
  if (const std::size_t quote = text.find(u": \"");
      quote != text.npos && text.size() > quote + 3 && text.back() == u'"')
    return getDeviceGuidByDeviceIdentifier(
        tCaseInsensitiveWString(text.substr(quote + 3, text.size() - quote - 4)), status);
  // The reverse of the name that getDevicePRXDisplayName makes up: "QW Dev1" gives "Dev1", and so
  // does "qw Dev1". The prefix alone is not enough, as no identifier would be left.
  if (text.size() > kDisplayPrefix.size() && tCaseInsensitiveWString(text.substr(0, kDisplayPrefix.size())) ==
                                                 tCaseInsensitiveWString(kDisplayPrefix))
    return getDeviceGuidByDeviceIdentifier(tCaseInsensitiveWString(text.substr(kDisplayPrefix.size())),
                                           status);
  raise(status, kErrorDeviceNotFound);
  return {};
}

void tDeviceConfiguration::getConfiguredDevices(std::vector<tSSGUID>& devices, tStatus2& status) {
  if (status.isFatal()) return;
  // A failed query leaves the caller with an empty list, not with the former one.
  devices = query(*_owner.getPrimaryStorage(status), kDeviceClass, 0, nullptr, status);
}

void tDeviceConfiguration::getDevices(std::uint32_t includePhantom, std::vector<tSSGUID>& devices,
                                      tStatus2& status) {
  getConfiguredDevices(devices, status);
  if (includePhantom || status.isFatal()) return;
  // A device whose state cannot be read keeps the 0 and stays in the list, with the failure in the
  // status; the list counts only when the status is not fatal.
  std::erase_if(devices, [&](const tSSGUID& device) {
    std::uint32_t phantom = 0;
    getPhantomDeviceState(device, phantom, status);
    return phantom != 0;
  });
}

void tDeviceConfiguration::getDeviceProductNameForAPI(const tSSGUID& device, tCaseInsensitiveWString& name,
                                                      tStatus2& status) {
  tSSGUID classID = _owner.getObjectClass(device, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  // The product type is a property of the class, so devices of one class share it.
  if (table) table->getClassStringAttribute(classID, kAttrProductType, name, status);
}

void tDeviceConfiguration::getBusType(const tSSGUID& classOrDevice, std::int32_t& busType, tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return;
  // The ID may be that of a class or of a device. The catalogue is asked first, and an ID that it
  // does not know is opened as a device in the store.
  tSSGUID classID =
      table->doesClassExist(classOrDevice) ? classOrDevice : _owner.getObjectClass(classOrDevice, status);
  if (status.isFatal()) return;
  std::int32_t value = kBusTypeUnknown;
  // A class without a bus type is no error here: the reading fails into its own status, and the
  // caller gets kBusTypeUnknown.
  tStatus2 reading;
  table->getClassI32Attribute(classID, kAttrBusType, value, reading);
  busType = value;
}

std::uint32_t tDeviceConfiguration::getProductNumber(const tSSGUID& classOrDevice, tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return 0;
  tSSGUID classID =
      table->doesClassExist(classOrDevice) ? classOrDevice : _owner.getObjectClass(classOrDevice, status);
  std::uint32_t number = 0;
  // Unlike the bus type, a product number that cannot be read is reported to the caller.
  table->getClassU32Attribute(classID, kAttrProductNumber, number, status);
  return number;
}

void tDeviceConfiguration::getPhantomDeviceState(const tSSGUID& device, std::uint32_t& state,
                                                 tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  // A device that cannot be opened leaves the caller's state untouched; an unsuccessful read sets
  // it to 0.
  if (object.p) state = readU32(object.p, kTagPhantom, status);
}

void tDeviceConfiguration::getTemporaryPhantomDeviceState(const tSSGUID& device, std::uint32_t& state,
                                                          tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  if (object.p) state = readU32(object.p, kTagTemporaryPhantom, status);
}

void tDeviceConfiguration::setTemporaryPhantomDeviceState(const tSSGUID& device, std::uint32_t state,
                                                          tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  // Stored as given, whereas setPhantomDeviceState reduces its value to 0 or 1.
  if (object.p) check(object.p->setU32(kTagTemporaryPhantom, state), status);
}

void tDeviceConfiguration::setPhantomDeviceState(const tSSGUID& device, std::uint32_t state,
                                                 tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  // Any non-zero state becomes 1: 5 is stored as 1.
  if (object.p) check(object.p->setU32(kTagPhantom, state != 0 ? 1 : 0), status);
}

void tDeviceConfiguration::getDevicePresentState(const tSSGUID& device, std::uint32_t& state,
                                                 tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  if (object.p) state = readU32(object.p, kTagPresent, status);
}

void tDeviceConfiguration::setDevicePresentState(const tSSGUID& device, std::uint32_t state,
                                                 tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  // Stored as given, without reduction to 0 or 1.
  if (object.p) check(object.p->setU32(kTagPresent, state), status);
}

void tDeviceConfiguration::waitForDeviceDriverToLoad(const tSSGUID& device, std::uint32_t, tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
}

std::uint32_t tDeviceConfiguration::getDeviceResources(const tSSGUID& device, std::int32_t kind,
                                                       std::vector<std::uint32_t>& resources,
                                                       tStatus2& status) {
  if (status.isFatal()) return 0;
  // The kind becomes part of a tag, so it is checked before the addition; a negative one would
  // turn into a tag below the range.
  if (kind < 0 || kind > kMaxResourceKind) return raise(status, kErrorInvalidArgument), 0;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  std::vector<std::uint8_t> bytes =
      readStream(object.p, kTagResources + static_cast<nZYS::tTag>(kind), status);
  if (status.isFatal()) return 0;
  resources.clear();
  // Each resource takes 4 bytes, least significant first: 03 00 00 00 gives 3. The bound ignores
  // an incomplete tail, so 10 bytes give two resources.
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
    resources.push_back(static_cast<std::uint32_t>(numberOf(bytes.data() + at, 4)));
  // No stream and an empty stream look alike: both give an empty list, a warning and the result 0.
  if (resources.empty()) return raise(status, kWarningDeviceNotFound), 0;
  return 1;
}

void tDeviceConfiguration::setDeviceResources(const tSSGUID& device, std::int32_t kind,
                                              const std::vector<std::uint32_t>& resources, tStatus2& status) {
  if (status.isFatal()) return;
  if (kind < 0 || kind > kMaxResourceKind) return raise(status, kErrorInvalidArgument);
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  std::vector<std::uint8_t> bytes;
  // Packs the numbers in the layout that getDeviceResources reads. An empty list writes an empty
  // stream, which reads back as no resources.
  for (std::uint32_t each : resources) {
    std::vector<std::uint8_t> one = bytesOf(each, 4);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  // No test of the object is needed, since writeStream does nothing for null.
  writeStream(object.p, kTagResources + static_cast<nZYS::tTag>(kind), bytes, status);
}

// Physical channels and TEDS.

void tCapabilityAccess::getDevicePhysicalChannels(const tSSGUID& device,
                                                  std::vector<tPhysicalChannelInfo>& channels,
                                                  tStatus2& status) {
  tSSGUID classID = _owner.getObjectClass(device, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return;
  channels.clear();
  // The walk up the base classes ends at the first class that lists channels. The lists are not
  // merged: a class with channels of its own hides those of its bases.
  for (const nZYSCatalogue::tClass* each = table->catalogue().find(classID); each && channels.empty();
       each = each->base ? table->catalogue().find(*each->base) : nullptr)
    for (const nZYSCatalogue::tChannel& channel : each->channels)
      channels.push_back({tCaseInsensitiveWString(channel.name),
                          channel.usageTypes,
                          channel.terminalKind,
                          channel.isPort,
                          channel.tedsCapable,
                          {channel.aliases.begin(), channel.aliases.end()},
                          {}});
  // A port stands for its lines: the channels named after it and a slash.
  for (tPhysicalChannelInfo& port : channels) {
    if (!port.port) continue;
    // The slash belongs to the prefix so that a longer port name does not match: "port1/" fits
    // "port1/line0" but not "port10/line0".
    const std::u16string prefix = port.name.str() + u"/";
    for (const tPhysicalChannelInfo& line : channels)
      if (line.name.size() > prefix.size() &&
          line.name.substr(0, prefix.size()) == tCaseInsensitiveWString(prefix))
        port.expansionList.push_back(line.name);
  }
}

// Gives one component with the requested channels, or none.
void tTVCConfiguration::getComponentList(const tSSGUID& device,
                                         const std::vector<tCaseInsensitiveWString>& physicalChannels,
                                         std::vector<tComponent>& components, tStatus2& status) {
  if (status.isFatal()) return;
  components.clear();
  const tSSGUID classID = getObjectClass(device, status);
  const tStatDevCapHierarchyTable* catalogue = table(status);
  if (!catalogue || status.isFatal()) return;
  std::string expert = catalogue->catalogue().expertClass(classID);
  // A product without an expert is no error; the list stays empty.
  if (expert.empty()) return;
  // The expert is created by class name, so the library that registers it must be running.
  useDeviceLibrary(catalogue->catalogue().deviceLibrary(classID), status);
  if (status.isFatal()) return;
  // Added last, so a library that could not be started leaves the list empty.
  components.push_back({device, physicalChannels, std::move(expert)});
}

void tTEDSConfiguration::getDeviceAIPhysicalChannels(const tSSGUID& device,
                                                     std::vector<tCaseInsensitiveWString>& names,
                                                     tStatus2& status) {
  // The channel names of the catalogue lack the device, so the identifier is put in front: "Dev1"
  // and "ai0" give "Dev1/ai0". The order matters, because
  // getTEDSCarrierAndChannelFromPhysicalChannel uses the position in this list as the channel
  // index.
  std::vector<tPhysicalChannelInfo> channels;
  _owner.getCapabilityAccess().getDevicePhysicalChannels(device, channels, status);
  tCaseInsensitiveWString identifier;
  _owner.getDeviceConfiguration().getDeviceIdentifier(device, identifier, status);
  if (status.isFatal()) return;
  names.clear();
  for (const tPhysicalChannelInfo& channel : channels)
    if (channel.tedsCapable) names.emplace_back(identifier.str() + u"/" + channel.name.str());
}

void tTEDSConfiguration::getTEDSCarrierAndChannelFromPhysicalChannel(const tCaseInsensitiveWString& channel,
                                                                     tSSGUID& carrier, std::uint32_t& index,
                                                                     tStatus2& status) {
  if (status.isFatal()) return;
  carrier = {};
  index = 0;
  // A record made on a carrier names it; the channels that a device reads TEDS on hang on the device.
  tHeld<IzysObject> sensor;
  sensor.p = _findSensor(channel, status);
  if (sensor.p) {
    tSSGUID recorded;
    if (!check(sensor.p->getGUID(kTagCarrier, &recorded), status)) return;
    // A record with a null carrier says nothing about where the channel hangs, so the search goes
    // on with the device.
    if (!recorded.isNull()) {
      carrier = recorded;
      index = readU32(sensor.p, kTagCarrierIndex, status);
      // The carrier and its index are valid together or not at all.
      if (status.isFatal()) carrier = {};
      return;
    }
  }
  std::u16string_view text = channel.view();
  std::size_t slash = text.find(u'/');
  // The text before the first slash is the device: "Dev1/ai3" gives "Dev1". Without a slash there
  // is no device to ask.
  if (slash == std::u16string_view::npos) return raise(status, kErrorInvalidArgument);
  tSSGUID device = _owner.getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(
      tCaseInsensitiveWString(text.substr(0, slash)), status);
  std::vector<tCaseInsensitiveWString> names;
  getDeviceAIPhysicalChannels(device, names, status);
  if (status.isFatal()) return;
  // The match must be the whole name: with "Dev1/ai0" and "Dev1/ai1" in the list, "Dev1/ai1" gives
  // index 1. No match leaves the carrier null and raises nothing, and _sensorForWriting makes an
  // error of that.
  for (std::uint32_t i = 0; i < names.size(); ++i)
    if (names[i] == channel) {
      carrier = device;
      index = i;
      return;
    }
}

IzysObject* tTEDSConfiguration::_findSensor(const tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // An empty name is refused here, for the callers as well, instead of being used as a search
  // text.
  if (channel.empty()) return raise(status, kErrorInvalidArgument), nullptr;
  std::vector<tSSGUID> found = query(*_owner.getPrimaryStorage(status), kPhysicalChannelClass, kTagIdentifier,
                                     channel.c_str(), status);
  // Null without an error means that the channel has no record; the caller owns a record that
  // comes back.
  return found.empty() ? nullptr : _owner.openObject(found.front(), status);
}

IzysObject* tTEDSConfiguration::_existingSensor(const tCaseInsensitiveWString& channel, tStatus2& status) {
  IzysObject* sensor = _findSensor(channel, status);
  // For callers that need a record to exist: its absence becomes an error here, while a failed
  // search keeps its own code.
  if (!sensor && status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
  return sensor;
}

// Finds the record or makes one. A new record needs a carrier, so a channel that is neither
// recorded nor TEDS-capable on its device ends in an error.
IzysObject* tTEDSConfiguration::_sensorForWriting(const tCaseInsensitiveWString& channel, tStatus2& status) {
  IzysObject* sensor = _findSensor(channel, status);
  if (sensor || status.isFatal()) return sensor;
  tSSGUID carrier, created;
  std::uint32_t index = 0;
  getTEDSCarrierAndChannelFromPhysicalChannel(channel, carrier, index, status);
  if (status.isFatal()) return nullptr;
  if (carrier.isNull()) return raise(status, kErrorStoreObjectMissing), nullptr;
  addTEDSSensorInfo(carrier, channel, index, created, status);
  // A failed creation leaves the status fatal, and the result is then null.
  return _owner.openObject(created, status);
}

tSSGUID tTEDSConfiguration::getTEDSSensorGUIDFromPhysicalChannel(const tCaseInsensitiveWString& channel,
                                                                 tStatus2& status) {
  tHeld<IzysObject> sensor;
  sensor.p = _findSensor(channel, status);
  tSSGUID id;
  // A channel without a record gives the null GUID and no error, which eraseTEDSSensorInfo relies
  // on.
  if (sensor.p) check(sensor.p->getID(&id), status);
  return status.isFatal() ? tSSGUID{} : id;
}

void tTEDSConfiguration::getTEDSPhysicalChannelFromGUID(const tSSGUID& sensor,
                                                        tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> record;
  record.p = _owner.openObject(sensor, status);
  const std::u16string name = readText(record.p, kTagIdentifier, status);
  if (status.isNotFatal()) channel = tCaseInsensitiveWString(name);
}

void tTEDSConfiguration::addTEDSSensorInfo(const tSSGUID& carrier, const tCaseInsensitiveWString& channel,
                                           std::uint32_t index, tSSGUID& sensor, tStatus2& status) {
  // Null until the record is completely written, so the caller does not get the ID of a half-made
  // one.
  sensor = {};
  tHeld<IzysObject> record;
  record.p = _findSensor(channel, status);
  // Tells the steps below whether the record was made here, and so whether they may delete it
  // after a failure.
  const bool fresh = !record.p;
  if (fresh && status.isNotFatal() &&
      check(_owner.getPrimaryStorage(status)->createObject(kPhysicalChannelClass, 1, record.out()), status)) {
    check(record.p->setText(kTagIdentifier, channel.c_str()), status);
    // Not listed as a stored channel until setTEDSSensorBitstream gives it a bit-stream.
    check(record.p->setU32(kTagSensorListed, 0), status);
    // The record follows its device's renames also when it hangs on a TEDS interface.
    const std::size_t slash = channel.view().find(u'/');
    // The text before the slash need not name a device of the store; the failed look-up stays in
    // this status, and the record goes without the device reference.
    tStatus2 finding;
    tHeld<IzysObject> device;
    if (slash != std::u16string_view::npos && status.isNotFatal()) {
      const tSSGUID owner = _owner.getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(
          tCaseInsensitiveWString(channel.view().substr(0, slash)), finding);
      if (finding.isNotFatal()) device.p = _owner.openObject(owner, finding);
      if (device.p) check(record.p->setReference(kTagSensorDevice, device.p), status);
    }
  }
  tSSGUID id;
  if (!record.p || failed(record.p->getID(&id))) return;
  // A null carrier leaves an existing record on the carrier it has, while a new record takes the
  // value as it comes.
  if (fresh || !carrier.isNull()) {
    check(record.p->setGUID(kTagCarrier, carrier), status);
    check(record.p->setU32(kTagCarrierIndex, index), status);
  }
  if (status.isNotFatal()) {
    sensor = id;
    return;
  }
  // A record made here and left half written goes again.
  tStatus2 undoing;
  // The caller's status is fatal at this point and would make getPrimaryStorage give null, hence
  // the separate one. A record that existed before is left in place.
  if (fresh) _owner.getPrimaryStorage(undoing)->deleteObject(id, nullptr);
}

void tTEDSConfiguration::updateTEDSSensorInfoObjectPhysicalChannelByDeviceID(const tSSGUID& device,
                                                                             tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString deviceName;
  // Reads the name that the device has now, so this has to be called after the device was renamed.
  _owner.getDeviceConfiguration().getDeviceIdentifier(device, deviceName, status);
  for (const tSSGUID& each :
       query(*_owner.getPrimaryStorage(status), kPhysicalChannelClass, 0, nullptr, status)) {
    if (status.isFatal()) return;
    tHeld<IzysObject> sensor;
    sensor.p = _owner.openObject(each, status);
    tSSGUID carrier;
    // The test is for kOK and not for failed, so a record whose carrier was not plainly read is
    // passed over, whatever the result.
    if (!sensor.p || sensor.p->getGUID(kTagCarrier, &carrier) != nZYS::kOK) continue;
    tStatus2 reading;
    // A record belongs to the device by its carrier or by the device noted when it was made; the
    // second covers channels on a TEDS interface.
    if (carrier != device && readReference(sensor.p, kTagSensorDevice, reading) != device) continue;
    const std::u16string name = readText(sensor.p, kTagIdentifier, status);
    const std::size_t slash = name.find(u'/');
    if (slash == std::u16string::npos) continue;
    // Replaces the part before the slash and keeps the rest: with the new name "Lab", "Dev1/ai0"
    // becomes "Lab" + "/ai0" = "Lab/ai0".
    const std::u16string renamed = deviceName.str() + name.substr(slash);
    check(sensor.p->setText(kTagIdentifier, renamed.c_str()), status);
  }
}

void tTEDSConfiguration::getTEDSSensorInfoObjectsForDeviceID(const tSSGUID& device,
                                                             std::vector<tSSGUID>& sensors,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  sensors.clear();
  tCaseInsensitiveWString deviceName;
  _owner.getDeviceConfiguration().getDeviceIdentifier(device, deviceName, status);
  // With the slash included, the records of "Dev10" are not taken for those of "Dev1".
  const tCaseInsensitiveWString prefix(deviceName.str() + u"/");
  for (const tSSGUID& each :
       query(*_owner.getPrimaryStorage(status), kPhysicalChannelClass, 0, nullptr, status)) {
    if (status.isFatal()) return;
    // A record that another deletion took meanwhile is no longer the device's.
    tHeld<IzysObject> sensor;
    const nZYS::tResult opened = _owner.getPrimaryStorage(status)->getObject(each, sensor.out());
    if (opened == nZYS::kUnknownObject) continue;
    tSSGUID carrier;
    // Failures other than a vanished record end the search; the list then holds what was found so
    // far, and the status tells that it is not complete.
    if (!check(opened, status) || !sensor.p || !check(sensor.p->getGUID(kTagCarrier, &carrier), status))
      return;
    const std::u16string name = readText(sensor.p, kTagIdentifier, status);
    // An unnamed device has the prefix "/" and is excluded, so it matches through the carrier
    // alone.
    const bool named = !deviceName.empty() && name.size() > prefix.size() &&
                       tCaseInsensitiveWString(name.substr(0, prefix.size())) == prefix;
    if (carrier == device || named) sensors.push_back(each);
  }
}

void tTEDSConfiguration::eraseTEDSSensorInfo(const tCaseInsensitiveWString& channel, tStatus2& status) {
  tSSGUID sensor = getTEDSSensorGUIDFromPhysicalChannel(channel, status);
  // A channel without a record is not an error. The ID is also null on a fatal status, so the
  // storage is there when it is dereferenced.
  if (!sensor.isNull()) check(_owner.getPrimaryStorage(status)->deleteObject(sensor, nullptr), status);
}

void tTEDSConfiguration::getTEDSSensorBitstream(const tCaseInsensitiveWString& channel, std::uint32_t& found,
                                                std::vector<std::uint8_t>& bitstream,
                                                std::uint32_t& alternateLayout, tStatus2& status) {
  if (status.isFatal()) return;
  // The three outputs are reset first and filled together at the end, so a failure does not leave
  // a mix of old and new values.
  found = 0;
  alternateLayout = 0;
  bitstream.clear();
  tHeld<IzysObject> sensor;
  sensor.p = _findSensor(channel, status);
  std::vector<std::uint8_t> bytes = readStream(sensor.p, kTagBitstream, status);
  std::uint32_t layout = readU32(sensor.p, kTagAlternateLayout, status);
  // A missing record and a cleared bit-stream both read as empty bytes, and both are reported as
  // not found, without an error.
  if (status.isFatal() || bytes.empty()) return;
  found = 1;
  bitstream = std::move(bytes);
  alternateLayout = layout;
}

void tTEDSConfiguration::setTEDSSensorBitstream(const tCaseInsensitiveWString& channel,
                                                const std::vector<std::uint8_t>& bitstream,
                                                std::uint32_t alternateLayout, tStatus2& status) {
  tHeld<IzysObject> sensor;
  // Makes the record when the channel has none yet, also when the bit-stream to be written is
  // empty.
  sensor.p = _sensorForWriting(channel, status);
  writeStream(sensor.p, kTagBitstream, bitstream, status);
  // The mark as a listed channel comes last, after the bit-stream and its layout are written. An
  // empty bit-stream sets it to 0: the record stays but is no longer listed.
  if (sensor.p && status.isNotFatal()) check(sensor.p->setU32(kTagAlternateLayout, alternateLayout), status);
  if (sensor.p && status.isNotFatal())
    check(sensor.p->setU32(kTagSensorListed, bitstream.empty() ? 0 : 1), status);
}

std::uint32_t tTEDSConfiguration::getIsVirtualTEDS(const tCaseInsensitiveWString& channel, tStatus2& status) {
  tHeld<IzysObject> sensor;
  sensor.p = _existingSensor(channel, status);
  // 0 also covers a failure; a channel without a record sets the status.
  return readU32(sensor.p, kTagVirtualTEDS, status) != 0 ? 1 : 0;
}

void tTEDSConfiguration::setIsVirtualTEDS(const tCaseInsensitiveWString& channel, std::uint32_t isVirtual,
                                          tStatus2& status) {
  tHeld<IzysObject> sensor;
  sensor.p = _existingSensor(channel, status);
  // Reduced to 0 or 1, and written only to a record that already exists.
  if (sensor.p) check(sensor.p->setU32(kTagVirtualTEDS, isVirtual != 0 ? 1 : 0), status);
}

void tTEDSConfiguration::setTEDSSensorDisplayName(const tCaseInsensitiveWString& channel, tStatus2& status) {
  tHeld<IzysObject> sensor;
  sensor.p = _existingSensor(channel, status);
  // The display name becomes the channel name as the caller spells it.
  if (sensor.p) check(sensor.p->setText(kTagDisplayName, channel.c_str()), status);
}

// Remote hosts.

namespace {

std::string hostKey(const std::string& host) { return "Software\\Quorwell\\Pravex\\Hosts\\" + host; }

}  // namespace

std::int32_t tRemoteTVCProxy::getPlatform(tStatus2& status) const {
  if (status.isFatal()) return -1;
  nOS::tRegistryValue value;
  // A missing value, one of another type and one above the limit all count as an unreachable host.
  // The limit keeps the value within a signed 32-bit number, so a platform cannot be mistaken for
  // the -1 of a failure.
  if (nOS::readRegistryValue(hostKey(_host), "Platform", value) != nOS::tRegistryRead::found ||
      value.type != nOS::tRegistryType::dword || value.dword > kPlatformHighest) {
    raiseUnreachableHost(status, nZYSCatalogue::widen(_host));
    return -1;
  }
  return static_cast<std::int32_t>(value.dword);
}

void tRemoteTVCProxy::filterInstalledClassIDs(const tSSGUID& base, std::vector<tSSGUID>& classIDs,
                                              tStatus2& status) const {
  // Asked for its error alone: an unreachable host leaves the class list as it was.
  if (getPlatform(status) < 0 || status.isFatal()) return;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return;
  // A host lists its installed products by product number; without a list every product is installed.
  nOS::tRegistryValue value;
  if (nOS::readRegistryValue(hostKey(_host), "InstalledProducts", value) != nOS::tRegistryRead::found) return;
  // Commas at both ends let whole numbers match: the list "1234,56" becomes ",1234,56,", which
  // contains ",56," but not ",123,". The numbers must therefore stand without spaces.
  std::u16string listed = u"," + value.text + u",";
  std::erase_if(classIDs, [&](const tSSGUID& id) {
    // Classes outside the base are not judged and stay in the list.
    if (!table->catalogue().isType(id, base)) return false;
    std::uint32_t number = 0;
    tStatus2 reading;
    table->getClassU32Attribute(id, kAttrProductNumber, number, reading);
    std::string digits = "," + std::to_string(number) + ",";
    return listed.find(std::u16string(digits.begin(), digits.end())) == std::u16string::npos;
  });
}

// Raises when the host cannot be reached or reports an older major version than this library's;
// otherwise the status stays as it was.
void isMovraVersionCompatible(const char16_t* host, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string_view name = host ? host : u"";
  // This machine is its own version, so nothing is looked up.
  if (name.empty() || name == u"127.0.0.1" || name == u"localhost") return;
  tRemoteTVCProxy proxy(nZYSCatalogue::narrow(name).c_str());
  proxy.getPlatform(status);
  nOS::tRegistryValue value;
  // Only a reported number can rule a host out: 17 is below 18 and raises, 18 and 19 pass, and a
  // host without the value passes too. An unreachable host was already reported by getPlatform.
  if (status.isNotFatal() &&
      nOS::readRegistryValue(hostKey(nZYSCatalogue::narrow(name)), "MajorVersion", value) ==
          nOS::tRegistryRead::found &&
      value.type == nOS::tRegistryType::dword && value.dword < kMovraVersion[0])
    raiseUnreachableHost(status, name);
}

// The major number is also the limit that isMovraVersionCompatible holds a host to, so changing it
// changes which hosts are accepted.
std::uint32_t getMovraMajorVersion() { return kMovraVersion[0]; }
std::uint32_t getMovraMinorVersion() { return kMovraVersion[1]; }
std::uint32_t getMovraUpdateVersion() { return kMovraVersion[2]; }

}  // namespace nQWTVC100
