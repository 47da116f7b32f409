/*
 * Serves a session's stored objects as cached property bags and carries a writer's edits back to
 * the primary store. A read resolves the GUID to a class, the class to one of 21 caches, and on a
 * miss loads the bag from the session's accessors. A write edits the cached bag in place, keeps
 * the cache's name entry in step and then records the GUID in the change lists kept by the base
 * class. commitChanges replays those lists, deletions first, and clears them only after the whole
 * save succeeded. The caches and the change lists must agree, so a step that edits a bag is
 * followed by one that records it, under the accessor's mutex.
 */
#include "qwms/caches/tPropertyBagAccessor.h"

#include <algorithm>
#include <atomic>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/storageReports.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using enum tStorageClass;

namespace {

using tBagCache = tObjectCache<tPropertyBag>;

/// The classes with a cache of their own, in the order of the caches; every other value shares the last.
constexpr std::array<tStorageClass, tPropertyBagAccessor::kCacheCount - 1> kCachedClasses = {
    Channel,        Task,        Scale,         Device,        QLNKCable,       LMBRChassis, LMBRModule,
    Accessory,      KDMCarrier,  KDMModule,     TEDSInterface, PhysicalChannel, ZMODChassis, ZMODModule,
    TrellixCarrier, TrellixCard, TrellixDevice, BootLoader,    TerravoxDevice,  TerravoxBank};

/// The product-number of the one LMBR module model that is written together with the devices, and its
/// product-type text.
constexpr std::uint32_t kLMBRDigitizerProductNumber = 809;
constexpr std::u16string_view kLMBRDigitizerProductType = u"LMBR-4809 Digitizer";

// Functions that return a bag by reference need something valid to return on failure, and this one
// constant object serves them. It must never be edited, which is why _editableBag gives null
// instead of passing it on.
const tPropertyBag& emptyBag() {
  static const tPropertyBag kEmpty;
  return kEmpty;
}

/// The hardware classes in their order, then scales, tasks and channels.
std::vector<tStorageClass> commitOrder(tStatus2& status) {
  std::vector<tStorageClass> order;
  nStorageClassStaticQueries::appendHardwareStorageClasses(order, status);
  // Both the commit and refreshChangedClassCaches walk this list, so a new class has to appear in
  // it to be written or refreshed. Channels come last, after the hardware, scales and tasks.
  order.insert(order.end(), {Scale, Task, Channel});
  return order;
}

// The lookup has a status of its own, so it also works while the caller's status already holds an
// error, as in reportMissingAttribute. An error of the lookup itself is dropped.
tAttributeID nameAttributeOf(tStorageClass storageClass) {
  tStatus2 own;
  return nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, own);
}

// The product type decides whenever the bag has one; the number is asked only when no type is
// found. A bag with another type and the number 809 is therefore not a digitizer, while a bag with
// no type and the number 809 is.
bool isLMBRDigitizer(const tPropertyBag& properties, tStatus2& status) {
  tCaseInsensitiveWString productType;
  if (properties.findTypedAttribute(kAttrProductName, productType, status))
    return productType == tCaseInsensitiveWString(kLMBRDigitizerProductType);
  // Stays 0, which does not match 809, unless the bag supplies a number.
  std::uint32_t productNumber = 0;
  return properties.findTypedAttribute(kAttrProductNumber, productNumber, status) &&
         productNumber == kLMBRDigitizerProductNumber;
}

// Not owned. It is atomic because it is set and read without any lock; null means that no maker is
// plugged in.
std::atomic<iStorageSessionCacheMaker*> gSpecificationCacheMaker{nullptr};

}  // namespace

tPropertyBagAccessor::tPropertyBagAccessor(tStorageSession* session, tStatus2& status)
    : tObjectAccessor(session, status) {
  // The position in kCachedClasses is the position of the cache: index 0 is Channel, 3 is Device,
  // 19 is TerravoxBank, and index 20, past the end of the list, is bound to None.
  // getCacheForStorageClass relies on the same numbering.
  for (std::size_t index = 0; index < kCacheCount; ++index) {
    _caches[index] = std::make_unique<tBagCache>(status);
    _bindCache(*_caches[index], index < kCachedClasses.size() ? kCachedClasses[index] : None);
  }
}

tPropertyBagAccessor::~tPropertyBagAccessor() = default;

// Does not fail: a value that is not in kCachedClasses, None included, lands in the last cache,
// index 20.
tObjectCacheBase& tPropertyBagAccessor::getCacheForStorageClass(tStorageClass storageClass) {
  for (std::size_t index = 0; index < kCachedClasses.size(); ++index)
    if (kCachedClasses[index] == storageClass) return *_caches[index];
  return *_caches[kCacheCount - 1];
}

const tPropertyBag& tPropertyBagAccessor::getCachedPropertyBag(const tSSGUID& id, tStatus2& status) {
  // Other public operations call this one with the mutex already held, so the mutex has to stay
  // re-entrant.
  std::lock_guard hold(mutex());
  if (status.isFatal()) return emptyBag();
  // If the class lookup fails, the status is fatal by the time _cachedBagOfClass tests it, and the
  // empty bag comes back without a cache or store being touched.
  return _cachedBagOfClass(id, getStorageClassForObject(id, status), status);
}

const tPropertyBag& tPropertyBagAccessor::_cachedBagOfClass(const tSSGUID& id, tStorageClass storageClass,
                                                            tStatus2& status) {
  if (status.isFatal()) return emptyBag();
  // The cast is sound because the constructor fills _caches with tBagCache objects and nothing
  // else.
  auto& cache = static_cast<tBagCache&>(
      ensureCacheIndexed(storageClass, getCacheForStorageClass(storageClass), status));
  if (status.isFatal()) return emptyBag();
  // A failure of the cache lookup is kept apart from the caller's status, so that the caller sees
  // a missing object instead. A plain miss is no failure and goes on to the stores.
  tStatus2 looking;
  if (const tPropertyBag* cached = cache.get(id, looking)) return *cached;
  if (looking.isFatal()) {
    raise(status, kErrorStoreObjectMissing);
    return emptyBag();
  }
  tPropertyBag loaded;
  // The primary store reports into its own status because a missing object is not yet an error
  // here: the secondary store may still hold it. Only that one code leads to the second lookup;
  // any other fatal code ends the load.
  tStatus2 primary;
  getSession().getPrimaryAccessor(status)->getProperties(id, loaded, primary);
  if (primary.code == kErrorStoreObjectMissing) {
    // Only what the primary store does not hold is looked for in the secondary one.
    loaded.clear();
    getSession().getSecondaryAccessor(status)->getProperties(id, loaded, status);
  } else if (primary.isFatal()) {
    // The primary store holds the object but cannot read it: its own reason, naming the object.
    _raiseUnreadable(id, storageClass, cache, primary, status);
    return emptyBag();
  } else if (status.code == 0) {
    // A non-fatal code of the primary store, such as a warning, is passed on only when the
    // caller's status is still 0, so it does not displace an earlier one.
    merge(status, primary);
  }
  // If the secondary store failed too, the status is fatal and nothing is stored. A loaded bag
  // without its class's name attribute is refused here as well, since the cache files entries
  // under a name.
  storePropertyBag(id, storageClass, std::move(loaded), status);
  if (status.isFatal()) return emptyBag();
  // Fetched again because the reference returned must point at the bag the cache owns; the local
  // one has been moved from and dies with this call.
  const tPropertyBag* stored = cache.get(id, status);
  return stored ? *stored : emptyBag();
}

// The name comes from the cache's own index, as the bag could not be read. When the index has no
// name for the GUID, the class alone is added to the error.
void tPropertyBagAccessor::_raiseUnreadable(const tSSGUID& id, tStorageClass storageClass,
                                            const tObjectCacheBase& cache, const tStatus2& reason,
                                            tStatus2& status) {
  // The reason has to be merged before the report items are added, because they are attached to
  // the error in the caller's status.
  merge(status, reason);
  if (status.isNotFatal()) return;
  tCaseInsensitiveWString name;
  if (cache.findName(id, name)) nQWKVRF100::addObjectOfClassNameReportItem(status, storageClass, name.str());
  reportWideString(nStorageClassStaticQueries::storageClassWordForReport(storageClass).view(),
                   kUsageClassText, status);
}

void tPropertyBagAccessor::storePropertyBag(const tSSGUID& id, tStorageClass storageClass,
                                            tPropertyBag properties, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  // The name must be read before the bag is moved into the cache below.
  getNameFromBag(storageClass, properties, name, status);
  auto& cache = static_cast<tBagCache&>(
      ensureCacheIndexed(storageClass, getCacheForStorageClass(storageClass), status));
  cache.put(id, name, std::make_unique<tPropertyBag>(std::move(properties)), status);
}

void tPropertyBagAccessor::getObjectGUIDFromName(tStorageClass storageClass,
                                                 const tCaseInsensitiveWString& name, tSSGUID& id,
                                                 tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  // Cleared only after the status check: with an error already present the caller's GUID keeps its
  // value, whereas findObjectGUIDByName clears it in that case too.
  id = {};
  tObjectCacheBase& cache = ensureCacheIndexed(storageClass, getCacheForStorageClass(storageClass), status);
  // Raised only when the lookup itself brought no error, so a failure to index the class is not
  // reported as a missing name.
  if (!cache.findGUIDByName(name, id, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing, {{kUsageObjectName, name}});
}

bool tPropertyBagAccessor::findObjectGUIDByName(tStorageClass storageClass,
                                                const tCaseInsensitiveWString& name, tSSGUID& id,
                                                tStatus2& status) {
  std::lock_guard hold(mutex());
  id = {};
  if (status.isFatal()) return false;
  return ensureCacheIndexed(storageClass, getCacheForStorageClass(storageClass), status)
      .findGUIDByName(name, id, status);
}

void tPropertyBagAccessor::getProperties(const tSSGUID& id, tPropertyBag& properties, tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  const tPropertyBag& cached = getCachedPropertyBag(id, status);
  // The copy is made while the mutex is held, so the caller may keep it after the cached bag
  // changes or goes. On failure the caller's bag is left as it was.
  if (status.isNotFatal()) properties = cached;
}

void tPropertyBagAccessor::_raiseMissingAttribute(const tSSGUID& id, tAttributeID attribute,
                                                  tStatus2& status) {
  // The order matters: reportMissingAttribute does nothing unless the status already holds the
  // error.
  raise(status, kErrorAttributeMissing, {{kUsageAttribute, tPropertyID{attribute}}});
  reportMissingAttribute(id, status);
}

void tPropertyBagAccessor::reportMissingAttribute(const tSSGUID& id, tStatus2& status) {
  if (status.isNotFatal()) return;
  // The caller's status is fatal at this point and would make the bag lookup below return the
  // empty bag at once. Errors met while finding the name are dropped, so the original one stands.
  tStatus2 own;
  tCaseInsensitiveWString name;
  const tPropertyBag& properties = getCachedPropertyBag(id, own);
  properties.findTypedAttribute(nameAttributeOf(getStorageClassForObject(id, own)), name, own);
  reportWideString(name.view(), kUsageObjectName, status);
}

// Drops only the cache entry and leaves the change lists alone. It does nothing on a fatal status,
// so callers that clean up after a failure pass a fresh one.
void tPropertyBagAccessor::removeCachedObject(const tSSGUID& id, tStorageClass storageClass,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  getCacheForStorageClass(storageClass).remove(id, status);
}

void tPropertyBagAccessor::getAttributeValue(const tSSGUID& id, tAttributeID attribute, tValuePtr& value,
                                             tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  const tPropertyBag& properties = getCachedPropertyBag(id, status);
  if (status.isFatal()) return;
  if (!properties.contains(attribute)) return _raiseMissingAttribute(id, attribute, status);
  // A clone, so the caller's value is independent of the cached bag once the mutex is released.
  value = tPropertyBag::cloneValue(properties.findValue(attribute));
}

// Hands out the cached bag itself, so an edit through the pointer is at once visible to later
// reads. The caller must follow it with _recordModified, or the commit will not write the change.
// The class is returned as well because the renaming and recording steps need it.
tPropertyBag* tPropertyBagAccessor::_editableBag(const tSSGUID& id, tStorageClass& storageClass,
                                                 tStatus2& status) {
  if (status.isFatal()) return nullptr;
  storageClass = getStorageClassForObject(id, status);
  const tPropertyBag& cached = _cachedBagOfClass(id, storageClass, status);
  // The cache owns the bag; the constant view only keeps readers from changing it.
  return status.isFatal() ? nullptr : const_cast<tPropertyBag*>(&cached);
}

// The cache keeps an entry's name apart from the bag, so writing the name attribute alone would
// leave the object to be found by its old name. After "A" becomes "B" in the bag, this call is
// what makes a lookup of "B" succeed.
void tPropertyBagAccessor::renameIfNameAttribute(const tSSGUID& id, tStorageClass storageClass,
                                                 tAttributeID attribute, const tCaseInsensitiveWString& name,
                                                 tStatus2& status) {
  if (status.isFatal() || attribute != nameAttributeOf(storageClass)) return;
  getCacheForStorageClass(storageClass).rename(id, name, status);
}

void tPropertyBagAccessor::_recordModified(const tSSGUID& id, tStorageClass storageClass, tStatus2& status) {
  if (status.isFatal()) return;
  markModified(id, storageClass, status);
  if (status.isFatal()) {
    // removeCachedObject returns early on a fatal status, so the cleanup needs its own. With the
    // entry gone, the next read loads the stored bag again.
    tStatus2 own;
    removeCachedObject(id, storageClass, own);
  }
}

// Replaces whatever value is there without comparing types, unlike setTypedAttribute, which
// refuses a stored value of another type.
void tPropertyBagAccessor::setAttributeValue(const tSSGUID& id, tAttributeID attribute, const iValue& value,
                                             tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  tStorageClass storageClass = None;
  tPropertyBag* properties = _editableBag(id, storageClass, status);
  if (!properties) return;
  // Has to be read before setValue, after which the attribute is present in either case.
  const bool existed = properties->contains(attribute);
  properties->setValue(attribute, value, status);
  if (existed)
    if (auto* text = dynamic_cast<const tValue<tCaseInsensitiveWString>*>(&value))
      renameIfNameAttribute(id, storageClass, attribute, text->getValue(), status);
  _recordModified(id, storageClass, status);
}

// Three failures are told apart: an absent attribute is reported with the object's name, an
// attribute present without a value counts as the wrong class, and a value of another type is left
// to findTypedAttribute to refuse.
template <class T>
bool tPropertyBagAccessor::getTypedAttribute(const tSSGUID& id, tAttributeID attribute, T& value,
                                             tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return false;
  const tPropertyBag& properties = getCachedPropertyBag(id, status);
  if (status.isFatal()) return false;
  if (!properties.contains(attribute)) {
    _raiseMissingAttribute(id, attribute, status);
    return false;
  }
  // An attribute can be in the bag with no boxed value, so contains alone does not prove that
  // there is something to read.
  if (!properties.findValue(attribute)) {
    raise(status, kErrorWrongClass);
    return false;
  }
  return properties.findTypedAttribute(attribute, value, status);
}

// An absent attribute takes the type of its first write; after that only the same type is
// accepted. If an attribute was first set through setAttributeI32, a later setAttributeU32 on it
// raises kErrorWrongClass and leaves the stored number unchanged.
template <class T>
void tPropertyBagAccessor::setTypedAttribute(const tSSGUID& id, tAttributeID attribute, const T& value,
                                             tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  tStorageClass storageClass = None;
  tPropertyBag* properties = _editableBag(id, storageClass, status);
  if (!properties) return;
  if (!properties->contains(attribute)) {
    properties->setValue(attribute, std::make_unique<tValue<T>>(value));
  } else {
    iValue* stored = properties->findValue(attribute);
    auto* typed =
        stored ? static_cast<tValue<T>*>(stored->___CPPKRLDynamicCast(&tValue<T>::___classID)) : nullptr;
    // Leaves before _recordModified: nothing was changed, so nothing may be listed for the commit.
    if (!typed) return raise(status, kErrorWrongClass);
    typed->getValue() = value;
    // The branch is compiled only for the string kind, as the other kinds have no value that could
    // be passed as a name.
    if constexpr (std::is_same_v<T, tCaseInsensitiveWString>)
      renameIfNameAttribute(id, storageClass, attribute, value, status);
  }
  _recordModified(id, storageClass, status);
}

// The template bodies are visible only in this source file, and the header declares the same kinds
// as extern. A kind used elsewhere must therefore be listed in bagKinds.inc, or the program does
// not link.
#define QW_BAG_KIND(T)                                                                                   \
  template bool tPropertyBagAccessor::getTypedAttribute<T>(const tSSGUID&, tAttributeID, T&, tStatus2&); \
  template void tPropertyBagAccessor::setTypedAttribute<T>(const tSSGUID&, tAttributeID, const T&, tStatus2&);
#include "qwms/caches/bagKinds.inc"
#undef QW_BAG_KIND

tSSGUID tPropertyBagAccessor::addObject(tStorageClass storageClass, const tPropertyBag& properties,
                                        tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return {};
  // Provisional: it identifies the object within the session until the commit, when _addToStore
  // moves the entry to the GUID the store assigns. Callers learn the final one from the `added`
  // list of commitChanges.
  const tSSGUID id = tSSGUID::generateGUID();
  storePropertyBag(id, storageClass, properties, status);
  markAdded(storageClass, id, status);
  // One check covers both storing and recording. An entry that could not be recorded as added is
  // taken out again, as no commit would write it.
  if (status.isFatal()) {
    tStatus2 own;
    removeCachedObject(id, storageClass, own);
    return {};
  }
  return id;
}

void tPropertyBagAccessor::replaceObject(const tSSGUID& id, const tPropertyBag& properties,
                                         tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  const tStorageClass storageClass = getStorageClassForObject(id, status);
  // Without this check a GUID with no known class would be filed in the shared last cache as an
  // object of class None.
  if (status.isNotFatal() && storageClass == None) return raise(status, kErrorStoreObjectMissing);
  storePropertyBag(id, storageClass, properties, status);
  _recordModified(id, storageClass, status);
}

void tPropertyBagAccessor::deleteObject(const tSSGUID& id, tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  const tStorageClass storageClass = getStorageClassForObject(id, status);
  tObjectCacheBase& cache = ensureCacheIndexed(storageClass, getCacheForStorageClass(storageClass), status);
  if (status.isFatal()) return;
  if (!cache.holds(id)) return raise(status, kErrorStoreObjectMissing);
  // The commit needs only the recorded GUID to delete the object from the store, so the bag can
  // leave the cache right away.
  markDeleted(id, storageClass, status);
  cache.remove(id, status);
}

void tPropertyBagAccessor::getName(const tSSGUID& id, tCaseInsensitiveWString& name, tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  const tStorageClass storageClass = getStorageClassForObject(id, status);
  getTypedAttribute(id, nameAttributeOf(storageClass), name, status);
}

// Works on a bag that need not be cached yet, as when storePropertyBag files a new one, so its
// error names the attribute but not the object.
void tPropertyBagAccessor::getNameFromBag(tStorageClass storageClass, const tPropertyBag& properties,
                                          tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  const tAttributeID attribute = nameAttributeOf(storageClass);
  if (!properties.findTypedAttribute(attribute, name, status) && status.isNotFatal())
    raise(status, kErrorAttributeMissing, {{kUsageAttribute, tPropertyID{attribute}}});
}

void tPropertyBagAccessor::clearCaches(tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  // Uncommitted edits exist only in these bags, so they are lost together with the change lists.
  for (auto& cache : _caches) cache->clear(status);
  clearChangeTracking(status);
}

void tPropertyBagAccessor::refreshChangedClassCaches(tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  // Edits are made in place, so dropping a class's bags is what undoes them. Classes without
  // changes keep theirs. The lists may be cleared only after this loop, because hasChanges reads
  // them.
  for (tStorageClass storageClass : commitOrder(status))
    if (hasChanges(storageClass)) getCacheForStorageClass(storageClass).clear(status);
  clearChangeTracking(status);
}

// With device D and modules M1 (a digitizer) and M2 modified, the call for Device yields D, M1 and
// the call for LMBRModule yields M2. A class other than these two just gets its own list.
void tPropertyBagAccessor::appendModifiedObjectsForCommit(tStorageClass storageClass,
                                                          std::vector<tSSGUID>& ids, tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  const std::vector<tSSGUID>& modified = getModifiedObjects(storageClass, status).ids();
  ids.reserve(ids.size() + modified.size());
  if (storageClass != LMBRModule) ids.insert(ids.end(), modified.begin(), modified.end());
  if (storageClass != LMBRModule && storageClass != Device) return;
  // The digitizer modules are written with the devices, after them, and not with the other modules.
  for (const tSSGUID& module : getModifiedObjects(LMBRModule, status).ids()) {
    const bool digitizer = isLMBRDigitizer(getCachedPropertyBag(module, status), status);
    // True in two cases: a digitizer while devices are collected, or another module while modules
    // are. Each modified module thus falls to exactly one of the two calls.
    if (digitizer == (storageClass == Device)) ids.push_back(module);
    if (status.isFatal()) return;
  }
}

// Returns the store's GUID, or the null GUID on failure. After success the old GUID no longer
// leads to the cache entry, so callers must go on with the returned one.
tSSGUID tPropertyBagAccessor::_addToStore(const tSSGUID& id, tStorageClass storageClass,
                                          const tPropertyBag& properties, tStatus2& status) {
  if (status.isFatal()) return {};
  const tSSGUID stored = getSession().getPrimaryAccessor(status)->addObject(storageClass, properties, status);
  if (status.isFatal()) return {};
  // The entry keeps its name and bag; only its key becomes the store's.
  getCacheForStorageClass(storageClass).rekey(id, stored, status);
  return stored;
}

// Runs in three passes: deletions of all classes in the order; then, class by class, additions
// followed by hardware modifications; then modifications of the remaining classes, by which time
// the added objects are in the store. It stops at the first fatal error and leaves undoing the
// partial work to commitChanges.
void tPropertyBagAccessor::_commitChanges(std::vector<tSSGUID>& added, std::vector<tSSGUID>& deleted,
                                          tStatus2& status) {
  const std::vector<tStorageClass> order = commitOrder(status);
  iStorageAccessor* primary = getSession().getPrimaryAccessor(status);
  for (tStorageClass storageClass : order)
    for (const tSSGUID& id : getDeletedObjects(storageClass, status).ids()) {
      tStatus2 deleting;
      primary->deleteObject(id, deleting);
      // An object that the primary store does not hold needs no deleting. The error is cleared and
      // the GUID still goes into `deleted`.
      if (deleting.code == kErrorStoreObjectMissing) deleting.clear();
      merge(status, deleting);
      if (status.isFatal()) return;
      deleted.push_back(id);
    }
  // A hardware object names its parent (a module its chassis, a card its carrier), and the store finds that
  // parent by the name it holds: a parent renamed in this save is written before the children that follow
  // it in commit order are added, so that a rename and an addition below it can share one save.
  std::vector<tStorageClass> hardware;
  nStorageClassStaticQueries::appendHardwareStorageClasses(hardware, status);
  const auto isHardware = [&hardware](tStorageClass storageClass) {
    return std::find(hardware.begin(), hardware.end(), storageClass) != hardware.end();
  };
  for (tStorageClass storageClass : order) {
    // A copy, so the loop does not depend on the change list while entries are re-keyed.
    const std::vector<tSSGUID> ids = getAddedObjects(storageClass, status).ids();
    for (const tSSGUID& id : ids) {
      const tSSGUID stored =
          _addToStore(id, storageClass, _cachedBagOfClass(id, storageClass, status), status);
      if (status.isFatal()) return;
      added.push_back(stored);
    }
    if (isHardware(storageClass)) _commitModifications(storageClass, status);
    if (status.isFatal()) return;
  }
  for (tStorageClass storageClass : order) {
    if (isHardware(storageClass)) continue;
    _commitModifications(storageClass, status);
    if (status.isFatal()) return;
  }
}

void tPropertyBagAccessor::_commitModifications(tStorageClass storageClass, tStatus2& status) {
  if (status.isFatal()) return;
  iStorageAccessor* primary = getSession().getPrimaryAccessor(status);
  std::vector<tSSGUID> ids;
  appendModifiedObjectsForCommit(storageClass, ids, status);
  for (const tSSGUID& id : ids) {
    const tPropertyBag& properties = getCachedPropertyBag(id, status);
    if (status.isFatal()) return;
    // A separate status lets a missing object be answered by adding it, and lets the object's name
    // be attached to any other error before that reaches the caller.
    tStatus2 writing;
    const tSSGUID stored = primary->setProperties(id, properties, writing);
    if (writing.code == kErrorStoreObjectMissing) {
      // The bag may have come from the secondary store, in which case the primary one has nothing
      // to overwrite; the object is then added there with its full bag.
      _addToStore(id, storageClass, properties, status);
      if (status.isFatal()) return;
      continue;
    }
    if (writing.isFatal()) {
      // The back end may know nothing of the object (one that only a store behind it holds), so its name
      // comes from the bag.
      tStatus2 naming;
      tCaseInsensitiveWString name;
      if (properties.findTypedAttribute(nameAttributeOf(storageClass), name, naming))
        nQWKVRF100::addObjectNameReportItem(writing, name.str());
    }
    merge(status, writing);
    if (status.isFatal()) return;
    // setProperties may answer with a different GUID for the object. The same one or a null one
    // means that the cache key stays.
    if (stored == id || stored.isNull()) continue;
    getCacheForStorageClass(storageClass).rekey(id, stored, status);
  }
}

void tPropertyBagAccessor::commitChanges(std::vector<tSSGUID>& added, std::vector<tSSGUID>& deleted,
                                         tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  _commitChanges(added, deleted, status);
  if (status.isFatal()) {
    // Whatever reached the shared back end before the failure must not stay there for readers to see
    // and for the next save to commit.
    tStatus2 reverting;
    // The revert has its own status because the caller's is already fatal. Its outcome is not
    // passed on, so the caller sees the error that stopped the save.
    getSession().getPrimaryAccessor(reverting)->revert(reverting);
    return;
  }
  clearChangeTracking(status);
}

// The caller owns the result. An error met during construction shows in the status, not as a null
// pointer.
std::unique_ptr<iStorageSessionCache> tStorageSessionCacheMaker::makePropertyBagCache(
    tStorageSession& session, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return std::make_unique<tPropertyBagAccessor>(&session, status);
}

std::unique_ptr<iStorageSessionCache> tStorageSessionCacheMaker::makeSpecificationCache(
    tStorageSession& session, tStatus2& status) {
  // Loaded once into a local, so the null test and the call below use the same maker even if
  // another thread replaces it meanwhile. Null with no error in the status means that no maker is
  // plugged in.
  iStorageSessionCacheMaker* maker = gSpecificationCacheMaker.load();
  if (status.isFatal() || !maker) return nullptr;
  return maker->makeSpecificationCache(session, status);
}

// Stores a bare pointer and takes no ownership, so the maker must outlive its use here or be
// withdrawn with null first. The attribute places the function in the section for start-up code.
[[gnu::section(".text.startup")]] void setSpecificationCacheMaker(iStorageSessionCacheMaker* maker) {
  gSpecificationCacheMaker.store(maker);
}

}  // namespace nQWMS100
