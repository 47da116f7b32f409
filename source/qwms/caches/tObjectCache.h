#pragma once

/// The pieces shared by a session's caches of stored objects: the per-class cache with its indexes by GUID
/// and by name (tObjectCacheBase, tObjectCache<T>), its entries (tObjectWrapper<T>), and the accessor
/// base (tObjectAccessor) that owns the caches' mutex, knows the session's back ends and tracks the
/// objects added, modified and deleted since the last save.
///
/// A cache is filled lazily: the first listing or name look-up of a class indexes it from the primary and
/// then the secondary back end (a pair of the secondary replaces one of the primary with the same GUID or
/// name); objects are loaded into the entries by the derived accessors.
///
/// Threads: one re-entrant mutex per accessor guards the accessor, its change lists and all its caches;
/// callers hold the session's storage lock before they take it. The caches have no lock of their own.
/// Every operation takes a status last and does nothing when it already holds an error.

#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qwkvra/storageClasses.h"
#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/utilities/storageUtilities.h"
#include "qwms/utilities/tGUIDTable.h"

namespace nQWMS100 {

class tStorageSession;

/// The storage class of every GUID that some cache of one accessor holds, in one flat table (see
/// tGUIDTable), which keeps the look-ups of every locked operation cheap in a large store.
class tObjectClassIndex {
 public:
  /// Null when the GUID has no class here.
  const tStorageClass* find(const tSSGUID& id) const { return _classes.find(id); }
  /// Gives the GUID the class, replacing any other.
  void set(const tSSGUID& id, tStorageClass storageClass) { _classes[id] = storageClass; }
  /// Drops the GUID when it has that class.
  void eraseIfOf(const tSSGUID& id, tStorageClass storageClass);
  /// Moves the class of `id` to `newID` as `storageClass`, keeping a class that `newID` has already; when
  /// `id` had none, `newID` gets `storageClass` in any case.
  void rekey(const tSSGUID& id, const tSSGUID& newID, tStorageClass storageClass);

 private:
  tGUIDTable<tStorageClass> _classes;
};

/// One entry of a cache: an object known by GUID and name, loaded or not.
class tObjectWrapperBase {
 public:
  tObjectWrapperBase(const tSSGUID& id, const tCaseInsensitiveWString& name) : id(id), name(name) {}
  virtual ~tObjectWrapperBase() = default;
  /// Destroys the object and keeps the entry.
  virtual void unload() = 0;

  tSSGUID id;
  tCaseInsensitiveWString name;
};

template <class T>
class tObjectWrapper final : public tObjectWrapperBase {
 public:
  tObjectWrapper(const tSSGUID& id, const tCaseInsensitiveWString& name, std::unique_ptr<T> object)
      : tObjectWrapperBase(id, name), object(std::move(object)) {}
  void unload() override { object.reset(); }

  /// Null while the object is indexed but not loaded.
  std::unique_ptr<T> object;
};

class tObjectCacheBase {
 public:
  explicit tObjectCacheBase(tStatus2& status);
  virtual ~tObjectCacheBase();
  tObjectCacheBase(const tObjectCacheBase&) = delete;
  tObjectCacheBase& operator=(const tObjectCacheBase&) = delete;

  /// An entry without object, replacing any of the same GUID or name.
  virtual void addIndexEntry(const tSSGUID& id, const tCaseInsensitiveWString& name, tStatus2& status) = 0;

  /// Reports every GUID put into or removed from the cache to the accessor's index, as `storageClass`.
  void bindClassIndex(tObjectClassIndex* index, tStorageClass storageClass);
  bool isIndexed() const { return _indexed; }
  void setIndexed(bool indexed) { _indexed = indexed; }
  bool holds(const tSSGUID& id) const { return _items.count(id) != 0; }
  /// The indexed name of the entry; false when no entry has the GUID.
  bool findName(const tSSGUID& id, tCaseInsensitiveWString& name) const;
  std::size_t size() const { return _items.size(); }

  /// False when no entry has the GUID; otherwise destroys the entry with its object.
  bool remove(const tSSGUID& id, tStatus2& status);
  /// Table order.
  void appendObjectIDs(std::vector<tSSGUID>& ids, tStatus2& status) const;
  /// Name order: part by part between slashes, trailing numbers by value.
  void appendObjectIDsSortedByName(std::vector<tSSGUID>& ids, tStatus2& status) const;
  /// True and the GUID when an entry has the name (without case); false and the null GUID otherwise.
  bool findGUIDByName(const tCaseInsensitiveWString& name, tSSGUID& id, tStatus2& status) const;
  /// -201233 without an entry of the GUID; an entry that held the new name goes.
  void rename(const tSSGUID& id, const tCaseInsensitiveWString& name, tStatus2& status);
  /// For every entry whose name begins with the prefix (without case), the rest of its name.
  void appendNameSuffixesForPrefix(const tCaseInsensitiveWString& prefix,
                                   std::vector<tCaseInsensitiveWString>& suffixes, tStatus2& status) const;
  /// Moves the entry of `id`, with its name and object, to `newID` (a GUID that no entry has); -201233
  /// without an entry of `id`.
  void rekey(const tSSGUID& id, const tSSGUID& newID, tStatus2& status);
  /// Destroys every entry and marks the cache not indexed.
  void clear(tStatus2& status);

 protected:
  bool _checkStored(tStatus2& status) const;
  /// -201233: no entry has the GUID.
  static void _raiseNoEntry(tStatus2& status);
  tObjectWrapperBase* _find(const tSSGUID& id) const;
  /// Replaces whatever the cache holds for the entry's GUID and name by the entry.
  void _put(std::unique_ptr<tObjectWrapperBase> entry, tStatus2& status);

 private:
  /// The nodes and buckets of both indexes, kept together apart from the entries: a look-up, a rehash or a
  /// walk through a large index then reads a few dense blocks rather than nodes scattered among the
  /// objects, and the blocks go back whole when the cache goes.
  std::pmr::unsynchronized_pool_resource _indexMemory;
  std::pmr::unordered_map<tSSGUID, std::unique_ptr<tObjectWrapperBase>, tSSGUIDHash> _items{&_indexMemory};
  /// Every entry, by name; an entry's name changes only while it is out of the index.
  std::pmr::unordered_set<tObjectWrapperBase*, tRecordNameHash<tObjectWrapperBase>,
                          tRecordNameEqual<tObjectWrapperBase>>
      _names{&_indexMemory};
  tStatus2 _stored;
  bool _indexed = false;
  tObjectClassIndex* _classIndex = nullptr;
  tStorageClass _storageClass = tStorageClass::None;
};

template <class T>
class tObjectCache final : public tObjectCacheBase {
 public:
  using tObjectCacheBase::tObjectCacheBase;

  void addIndexEntry(const tSSGUID& id, const tCaseInsensitiveWString& name, tStatus2& status) override {
    put(id, name, nullptr, status);
  }
  /// One new entry {GUID, name, a copy of the object or none}, replacing the entries of the GUID and name.
  void put(const tSSGUID& id, const tCaseInsensitiveWString& name, const T* object, tStatus2& status) {
    if (status.isFatal()) return;
    put(id, name, object ? std::make_unique<T>(*object) : nullptr, status);
  }
  /// The same, taking the object over.
  void put(const tSSGUID& id, const tCaseInsensitiveWString& name, std::unique_ptr<T> object,
           tStatus2& status) {
    if (status.isFatal()) return;
    _put(std::make_unique<tObjectWrapper<T>>(id, name, std::move(object)), status);
  }
  /// The entry's object, still owned by the cache; null while it is not loaded; -201233 and null without
  /// an entry of the GUID.
  T* get(const tSSGUID& id, tStatus2& status) const {
    if (status.isFatal() || !_checkStored(status)) return nullptr;
    auto* entry = static_cast<tObjectWrapper<T>*>(_find(id));
    if (!entry) {
      _raiseNoEntry(status);
      return nullptr;
    }
    return entry->object.get();
  }
};

/// Turns each {GUID, name} pair that a back end lists into an index entry of one cache.
class tObjectCacheIndexer final : public tObjectIDNamePairAdder {
 public:
  explicit tObjectCacheIndexer(tObjectCacheBase& cache) : _cache(cache) {}
  void add(const tObjectIDNamePair& item, tStatus2& status) override {
    _cache.addIndexEntry(item.id, item.name, status);
  }

 private:
  tObjectCacheBase& _cache;
};

/// The objects of one storage class that a writer changed, in the order they were first changed.
class tChangeList {
 public:
  bool contains(const tSSGUID& id) const { return _members.find(id) != nullptr; }
  bool empty() const { return _order.empty(); }
  const std::vector<tSSGUID>& ids() const { return _order; }
  void append(const tSSGUID& id);
  bool erase(const tSSGUID& id);
  void clear();

 private:
  std::vector<tSSGUID> _order;
  tGUIDTable<bool> _members;
};

class tObjectAccessor {
 public:
  /// -201234 without a session.
  tObjectAccessor(tStorageSession* session, tStatus2& status);
  virtual ~tObjectAccessor();
  tObjectAccessor(const tObjectAccessor&) = delete;
  tObjectAccessor& operator=(const tObjectAccessor&) = delete;

  /// The cache of the class; every class has one (unknown classes share one).
  virtual tObjectCacheBase& getCacheForStorageClass(tStorageClass storageClass) = 0;

  /// Held by every locked operation; re-entrant.
  std::recursive_mutex& mutex() const { return _mutex; }
  tStorageSession& getSession() const { return *_session; }

  /// Built once: the primary back end's classes, then those of the secondary that it lacks.
  const std::vector<tStorageClass>& getSupportedStorageClasses(tStatus2& status);
  /// Indexes the class's cache when needed; table order.
  void appendObjectsForStorageClass(tStorageClass storageClass, std::vector<tSSGUID>& ids, tStatus2& status);
  void appendObjectsForStorageClassSortedByName(tStorageClass storageClass, std::vector<tSSGUID>& ids,
                                                tStatus2& status);
  /// -201233 and 14794 for the null GUID; the class of the cache that holds the GUID, else the back ends'
  /// answer (14794 when neither holds it).
  tStorageClass getStorageClassForObject(const tSSGUID& id, tStatus2& status);
  /// The primary back end's class, or when that is 14794 the secondary's.
  tStorageClass queryStorageClassForObject(const tSSGUID& id, tStatus2& status);
  /// Fills the cache's index from both back ends unless it is indexed; returns the cache.
  tObjectCacheBase& ensureCacheIndexed(tStorageClass storageClass, tObjectCacheBase& cache, tStatus2& status);

  void markAdded(tStorageClass storageClass, const tSSGUID& id, tStatus2& status);
  /// Nothing when the object is already added or modified.
  void markModified(const tSSGUID& id, tStorageClass storageClass, tStatus2& status);
  /// An added object is only forgotten; any other moves from the modified to the deleted list.
  void markDeleted(const tSSGUID& id, tStorageClass storageClass, tStatus2& status);
  const tChangeList& getAddedObjects(tStorageClass storageClass, tStatus2& status) const;
  const tChangeList& getModifiedObjects(tStorageClass storageClass, tStatus2& status) const;
  const tChangeList& getDeletedObjects(tStorageClass storageClass, tStatus2& status) const;
  void insertAddedObjects(tStorageClass storageClass, std::set<tSSGUID>& ids, tStatus2& status);
  void insertModifiedObjects(tStorageClass storageClass, std::set<tSSGUID>& ids, tStatus2& status);
  /// Whether any list holds a change of the class.
  bool hasChanges(tStorageClass storageClass) const;
  void clearChangeTracking(tStatus2& status);

 protected:
  /// Binds a cache of the derived accessor to the class index.
  void _bindCache(tObjectCacheBase& cache, tStorageClass storageClass);

 private:
  static const tChangeList& _listOf(const std::map<tStorageClass, tChangeList>& lists,
                                    tStorageClass storageClass);

  tStorageSession* _session;
  mutable std::recursive_mutex _mutex;
  std::vector<tStorageClass> _supported;
  std::map<tStorageClass, tChangeList> _added;
  std::map<tStorageClass, tChangeList> _modified;
  std::map<tStorageClass, tChangeList> _deleted;
  tObjectClassIndex _classOfObject;
};

}  // namespace nQWMS100
