#pragma once

/// The per-session cache of the property bags of stored objects and a writer's working copy. Bags are
/// loaded from the session's back ends on first use (primary, then secondary) and kept; a writer changes
/// them in place and the accessor records which objects were added, modified and deleted. commitChanges
/// writes those changes to the primary back end and re-keys added objects to the GUIDs that it gave them;
/// on any failure it reverts the primary back end, so that nothing half-written stays there.
///
/// The typed getters and setters are one template over the value kind; each kind reads and writes
/// exactly one boxed type, and a stored value of another type is -89000. A Boolean is the U32 kind.
///
/// Threads: every public operation holds the accessor's re-entrant mutex; callers hold the session's
/// storage lock first. References into the cache never leave the mutex. Every operation takes a status
/// last and does nothing (returning 0 or leaving its output) when the status already holds an error; the
/// ones taking a GUID raise -201233 for the null GUID.

#include <array>
#include <memory>
#include <vector>

#include "qwms/bags/tPropertyBag.h"
#include "qwms/caches/tObjectCache.h"
#include "qwms/session/tStorageSession.h"

namespace nQWMS100 {

class tPropertyBagAccessor final : public tObjectAccessor, public iStorageSessionCache {
 public:
  /// The number of caches: one per stored class and one for every other class value.
  static constexpr std::size_t kCacheCount = 21;

  tPropertyBagAccessor(tStorageSession* session, tStatus2& status);
  ~tPropertyBagAccessor() override;

  tObjectCacheBase& getCacheForStorageClass(tStorageClass storageClass) override;

  /// The cached bag, loading it when needed; a shared empty bag on failure. A bag is loaded from the
  /// secondary store only when the primary one does not hold the object; an object that the primary store
  /// holds but cannot read is refused for its reason, naming the object and its class. Call with the mutex
  /// held and keep the reference no longer than that.
  const tPropertyBag& getCachedPropertyBag(const tSSGUID& id, tStatus2& status);
  /// The null GUID and -201233 (the name under usage 409) when no object of the class has the name.
  void getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& id,
                             tStatus2& status);
  /// The same without raising: false and the null GUID when no object of the class has the name.
  bool findObjectGUIDByName(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& id,
                            tStatus2& status);
  /// A copy of the cached bag.
  void getProperties(const tSSGUID& id, tPropertyBag& properties, tStatus2& status);
  /// A copy of one value; -201266 (attribute under usage 43, object name under 409) when absent.
  void getAttributeValue(const tSSGUID& id, tAttributeID attribute, tValuePtr& value, tStatus2& status);
  /// Stores a copy of the value; a string written over the class's name attribute renames the cache entry.
  void setAttributeValue(const tSSGUID& id, tAttributeID attribute, const iValue& value, tStatus2& status);
  /// Stores a copy of the bag under a new GUID of the session and records it as added.
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status);
  /// The object's bag becomes a copy of `properties` (the entry named from it); recorded as modified.
  void replaceObject(const tSSGUID& id, const tPropertyBag& properties, tStatus2& status);
  /// -201233 when the cache does not hold the object; recorded as deleted.
  void deleteObject(const tSSGUID& id, tStatus2& status);
  /// The value of the class's name attribute.
  void getName(const tSSGUID& id, tCaseInsensitiveWString& name, tStatus2& status);
  /// The class's name attribute read from a bag: -89000 for another type, -201266 when absent.
  void getNameFromBag(tStorageClass storageClass, const tPropertyBag& properties,
                      tCaseInsensitiveWString& name, tStatus2& status);
  /// Forgets every cached bag and the change lists.
  void clearCaches(tStatus2& status) override;
  /// Forgets the bags of every class with pending changes (they are read again) and the change lists.
  void refreshChangedClassCaches(tStatus2& status);
  void discardChanges(tStatus2& status) override { refreshChangedClassCaches(status); }
  /// Writes the recorded deletions, additions and modifications to the primary back end, in the commit
  /// order of the classes. `added` receives the GUIDs the store gave the added objects, `deleted` the
  /// deleted GUIDs. On success the change lists are empty; on failure the back end is reverted and the
  /// change lists stay.
  void commitChanges(std::vector<tSSGUID>& added, std::vector<tSSGUID>& deleted, tStatus2& status);
  /// The class's modified objects in the order commitChanges writes them.
  void appendModifiedObjectsForCommit(tStorageClass storageClass, std::vector<tSSGUID>& ids,
                                      tStatus2& status);

  /// Caches a bag under the GUID, named by the class's name attribute in it (-201266 without one),
  /// replacing whatever the cache held for the GUID or that name. Call with the mutex held.
  void storePropertyBag(const tSSGUID& id, tStorageClass storageClass, tPropertyBag properties,
                        tStatus2& status);
  /// Renames the object's cache entry when the attribute is its class's name attribute.
  void renameIfNameAttribute(const tSSGUID& id, tStorageClass storageClass, tAttributeID attribute,
                             const tCaseInsensitiveWString& name, tStatus2& status);
  /// Drops the object's entry from its class's cache.
  void removeCachedObject(const tSSGUID& id, tStorageClass storageClass, tStatus2& status);
  /// Adds the object's name (usage 409), read from its cached bag, to the error in the status.
  void reportMissingAttribute(const tSSGUID& id, tStatus2& status);

  /// Typed access, one body for every kind. The getter assigns only on success.
  template <class T>
  bool getTypedAttribute(const tSSGUID& id, tAttributeID attribute, T& value, tStatus2& status);
  template <class T>
  void setTypedAttribute(const tSSGUID& id, tAttributeID attribute, const T& value, tStatus2& status);

  std::uint32_t getAttributeU32(const tSSGUID& id, tAttributeID attribute, tStatus2& status) {
    return _get<std::uint32_t>(id, attribute, status);
  }
  std::int32_t getAttributeI32(const tSSGUID& id, tAttributeID attribute, tStatus2& status) {
    return _get<std::int32_t>(id, attribute, status);
  }
  std::int64_t getAttributeI64(const tSSGUID& id, tAttributeID attribute, tStatus2& status) {
    return _get<std::int64_t>(id, attribute, status);
  }
  std::uint64_t getAttributeU64(const tSSGUID& id, tAttributeID attribute, tStatus2& status) {
    return _get<std::uint64_t>(id, attribute, status);
  }
  double getAttributeF64(const tSSGUID& id, tAttributeID attribute, tStatus2& status) {
    return _get<double>(id, attribute, status);
  }
  void getAttributeString(const tSSGUID& id, tAttributeID attribute, tCaseInsensitiveWString& value,
                          tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeI32Vtr(const tSSGUID& id, tAttributeID attribute, std::vector<std::int32_t>& value,
                          tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeU32Vtr(const tSSGUID& id, tAttributeID attribute, std::vector<std::uint32_t>& value,
                          tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeI64Vtr(const tSSGUID& id, tAttributeID attribute, std::vector<std::int64_t>& value,
                          tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeU64Vtr(const tSSGUID& id, tAttributeID attribute, std::vector<std::uint64_t>& value,
                          tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeF64Vtr(const tSSGUID& id, tAttributeID attribute, std::vector<double>& value,
                          tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeStringVtr(const tSSGUID& id, tAttributeID attribute,
                             std::vector<tCaseInsensitiveWString>& value, tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeTime(const tSSGUID& id, tAttributeID attribute, tSSTimeAbsolute& value, tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }
  void getAttributeGUID(const tSSGUID& id, tAttributeID attribute, tSSGUID& value, tStatus2& status) {
    getTypedAttribute(id, attribute, value, status);
  }

  void setAttributeU32(const tSSGUID& id, tAttributeID attribute, std::uint32_t value, tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeI32(const tSSGUID& id, tAttributeID attribute, std::int32_t value, tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeI64(const tSSGUID& id, tAttributeID attribute, std::int64_t value, tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeU64(const tSSGUID& id, tAttributeID attribute, std::uint64_t value, tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeF64(const tSSGUID& id, tAttributeID attribute, double value, tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeString(const tSSGUID& id, tAttributeID attribute, const tCaseInsensitiveWString& value,
                          tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeI32Vtr(const tSSGUID& id, tAttributeID attribute, const std::vector<std::int32_t>& value,
                          tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeU32Vtr(const tSSGUID& id, tAttributeID attribute, const std::vector<std::uint32_t>& value,
                          tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeI64Vtr(const tSSGUID& id, tAttributeID attribute, const std::vector<std::int64_t>& value,
                          tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeU64Vtr(const tSSGUID& id, tAttributeID attribute, const std::vector<std::uint64_t>& value,
                          tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeF64Vtr(const tSSGUID& id, tAttributeID attribute, const std::vector<double>& value,
                          tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeStringVtr(const tSSGUID& id, tAttributeID attribute,
                             const std::vector<tCaseInsensitiveWString>& value, tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeTime(const tSSGUID& id, tAttributeID attribute, const tSSTimeAbsolute& value,
                        tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }
  void setAttributeGUID(const tSSGUID& id, tAttributeID attribute, const tSSGUID& value, tStatus2& status) {
    setTypedAttribute(id, attribute, value, status);
  }

 private:
  template <class T>
  T _get(const tSSGUID& id, tAttributeID attribute, tStatus2& status) {
    T value{};
    return getTypedAttribute(id, attribute, value, status) ? value : T{};
  }
  /// The cached bag of an object whose class the caller knows, loaded when needed.
  const tPropertyBag& _cachedBagOfClass(const tSSGUID& id, tStorageClass storageClass, tStatus2& status);
  /// The editable cached bag and the object's class; null on failure.
  tPropertyBag* _editableBag(const tSSGUID& id, tStorageClass& storageClass, tStatus2& status);
  /// Records a change of the object; when that fails the cached bag goes, so that the cache never holds a
  /// change that the next commit would not write.
  void _recordModified(const tSSGUID& id, tStorageClass storageClass, tStatus2& status);
  /// The reason why the primary store could not read an object that it holds, naming the object (usage 409,
  /// or its task, channel or scale usage) and its class (usage 435).
  void _raiseUnreadable(const tSSGUID& id, tStorageClass storageClass, const tObjectCacheBase& cache,
                        const tStatus2& reason, tStatus2& status);
  /// -201266 with the attribute (usage 43) and the object's name (usage 409).
  void _raiseMissingAttribute(const tSSGUID& id, tAttributeID attribute, tStatus2& status);
  /// Adds a copy of the bag to the primary back end and moves the cache entry to the store's GUID.
  tSSGUID _addToStore(const tSSGUID& id, tStorageClass storageClass, const tPropertyBag& properties,
                      tStatus2& status);
  void _commitChanges(std::vector<tSSGUID>& added, std::vector<tSSGUID>& deleted, tStatus2& status);
  /// Writes the modified objects of one class to the primary accessor.
  void _commitModifications(tStorageClass storageClass, tStatus2& status);

  std::array<std::unique_ptr<tObjectCache<tPropertyBag>>, kCacheCount> _caches;
};

#define QW_BAG_KIND(T)                                                                                    \
  extern template bool tPropertyBagAccessor::getTypedAttribute<T>(const tSSGUID&, tAttributeID, T&,       \
                                                                  tStatus2&);                             \
  extern template void tPropertyBagAccessor::setTypedAttribute<T>(const tSSGUID&, tAttributeID, const T&, \
                                                                  tStatus2&);
#include "qwms/caches/bagKinds.inc"
#undef QW_BAG_KIND

/// Makes the property-bag cache of every new session; start-up plugs it in.
class tStorageSessionCacheMaker final : public iStorageSessionCacheMaker {
 public:
  std::unique_ptr<iStorageSessionCache> makePropertyBagCache(tStorageSession& session,
                                                             tStatus2& status) override;
  /// None until the specification cache plugs in its own maker through setSpecificationCacheMaker.
  std::unique_ptr<iStorageSessionCache> makeSpecificationCache(tStorageSession& session,
                                                               tStatus2& status) override;
};

/// The specification cache's maker (its makePropertyBagCache is not asked); null withdraws it.
void setSpecificationCacheMaker(iStorageSessionCacheMaker* maker);

}  // namespace nQWMS100
