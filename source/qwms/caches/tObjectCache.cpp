/*
 * Keeps stored objects findable by GUID and by name, and records which of them changed. The GUID
 * table owns the entries; the name index and the class index shared by an accessor's caches only
 * mirror it, so putting, renaming, rekeying or removing an entry updates whichever of them it
 * affects. A listing takes the accessor's mutex, fills the cache from both back ends unless that
 * is done already, then copies out the GUIDs. A class look-up asks the shared index first and the
 * back ends only on a miss. Change lists are separate: marking an object leaves its cache entry
 * alone, and putting an entry marks nothing.
 */
#include "qwms/caches/tObjectCache.h"

#include <algorithm>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSession.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

/// Inserts in GUID order, each at the end of what it follows: a large list fills the set without a
/// search per GUID. GUIDs that all follow what the set holds (an empty set, say) go at its end, which
/// needs no step through the tree from one inserted GUID to the next.
void insertSorted(const std::vector<tSSGUID>& ids, std::set<tSSGUID>& into) {
  if (ids.empty()) return;
  std::vector<tSSGUID> sorted = ids;
  if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
  // With {10, 20} in the set and 30, 25 to insert, the sorted list starts at 25, above 20, so both
  // go at the end. With 15 in the list the hinted walk below is taken instead.
  if (into.empty() || *into.rbegin() < sorted.front()) {
    for (const tSSGUID& id : sorted) into.insert(into.end(), id);
    return;
  }
  auto hint = into.begin();
  // The hint affects only speed: std::set still places a GUID correctly when the hint is wrong,
  // and one already present is returned as it is, so the walk goes on behind it.
  for (const tSSGUID& id : sorted) hint = std::next(into.insert(hint, id));
}

}  // namespace

tObjectCacheBase::tObjectCacheBase(tStatus2& status) {
  constexpr std::size_t kExpectedEntries = 100;
  _items.reserve(kExpectedEntries);
  _names.reserve(kExpectedEntries);
  // The construction status is kept, and _checkStored merges it into later operations, so a cache
  // built under an error refuses them even when the caller brings a fresh status.
  _stored = status;
}

tObjectCacheBase::~tObjectCacheBase() {
  // The entries go in the order of their addresses, which is about the order they were made in: a large
  // cache is freed in one sweep through memory rather than in the scattered order of its table.
  std::vector<std::unique_ptr<tObjectWrapperBase>> entries;
  entries.reserve(_items.size());
  // The name index holds plain pointers to the entries, so it is emptied before any entry is
  // destroyed.
  _names.clear();
  // One walk through the table's nodes, each freed as soon as its entry is taken: a walk to take the
  // entries and another to free the nodes would reach every node twice, from memory both times in a
  // large cache.
  while (!_items.empty()) {
    auto first = _items.begin();
    entries.push_back(std::move(first->second));
    _items.erase(first);
  }
  // std::less gives unrelated pointers a total order, which the built-in comparison does not
  // promise.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return std::less<>{}(a.get(), b.get()); });
}

// Entries already in the cache are not reported, so the binding has to come before the first entry
// is put.
void tObjectCacheBase::bindClassIndex(tObjectClassIndex* index, tStorageClass storageClass) {
  _classIndex = index;
  _storageClass = storageClass;
}

bool tObjectCacheBase::_checkStored(tStatus2& status) const {
  merge(status, _stored);
  return status.isNotFatal();
}

tObjectWrapperBase* tObjectCacheBase::_find(const tSSGUID& id) const {
  auto found = _items.find(id);
  return found == _items.end() ? nullptr : found->second.get();
}

bool tObjectCacheBase::findName(const tSSGUID& id, tCaseInsensitiveWString& name) const {
  const tObjectWrapperBase* entry = _find(id);
  if (entry) name = entry->name;
  return entry != nullptr;
}

bool tObjectCacheBase::remove(const tSSGUID& id, tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return false;
  auto found = _items.find(id);
  if (found == _items.end()) return false;
  auto named = _names.find(found->second.get());
  // The index finds by name, so the hit may be another entry of an equal name; only this entry's
  // own pointer may be taken out. This comes before the entry is destroyed, because the look-up
  // reads its name.
  if (named != _names.end() && *named == found->second.get()) _names.erase(named);
  _items.erase(found);
  if (_classIndex) _classIndex->eraseIfOf(id, _storageClass);
  return true;
}

// Up to two entries can go for one that comes. With A named "x" and B named "y", putting A named
// "y" removes the old A for its GUID and then B for its name, which leaves one entry.
void tObjectCacheBase::_put(std::unique_ptr<tObjectWrapperBase> entry, tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return;
  remove(entry->id, status);
  tSSGUID holder;
  // The GUID is copied into a local, so the reference given to remove does not point into the
  // entry that it destroys.
  if (findGUIDByName(entry->name, holder, status)) remove(holder, status);
  if (status.isFatal()) return;
  tObjectWrapperBase* raw = entry.get();
  _names.insert(raw);
  _items.emplace(raw->id, std::move(entry));
  if (_classIndex) _classIndex->set(raw->id, _storageClass);
}

void tObjectCacheBase::appendObjectIDs(std::vector<tSSGUID>& ids, tStatus2& status) const {
  if (status.isFatal() || !_checkStored(status)) return;
  ids.reserve(ids.size() + _items.size());
  for (const auto& [id, entry] : _items) ids.push_back(id);
}

void tObjectCacheBase::appendObjectIDsSortedByName(std::vector<tSSGUID>& ids, tStatus2& status) const {
  if (status.isFatal() || !_checkStored(status)) return;
  std::vector<const tObjectWrapperBase*> entries;
  entries.reserve(_items.size());
  for (const auto& [id, entry] : _items) entries.push_back(entry.get());
  const nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess less;
  // Only pointers are sorted, so no name is copied; entries that the comparison ranks equal keep
  // their table order.
  std::stable_sort(
      entries.begin(), entries.end(),
      [&](const tObjectWrapperBase* a, const tObjectWrapperBase* b) { return less(a->name, b->name); });
  ids.reserve(ids.size() + entries.size());
  for (const tObjectWrapperBase* entry : entries) ids.push_back(entry->id);
}

bool tObjectCacheBase::findGUIDByName(const tCaseInsensitiveWString& name, tSSGUID& id,
                                      tStatus2& status) const {
  // Reset before the status is tested, so the caller never sees an old GUID after a false result.
  id = {};
  if (status.isFatal() || !_checkStored(status)) return false;
  auto found = _names.find(name);
  if (found == _names.end()) return false;
  id = (*found)->id;
  return true;
}

void tObjectCacheBase::rename(const tSSGUID& id, const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return;
  tObjectWrapperBase* entry = _find(id);
  if (!entry) return raise(status, kErrorStoreObjectMissing);
  // This return is needed for more than speed: with an equal name the look-up below would find
  // this very entry, and remove would destroy it while it is still in use. Names that differ only
  // in case are equal, so renaming "Dev" to "dev" keeps the stored spelling.
  if (entry->name == name) return;
  tSSGUID holder;
  if (findGUIDByName(name, holder, status)) remove(holder, status);
  // The entry leaves the index under its old name and returns under the new one; changing the name
  // in place would leave it filed under the wrong hash.
  auto named = _names.find(entry);
  if (named != _names.end() && *named == entry) _names.erase(named);
  entry->name = name;
  _names.insert(entry);
}

void tObjectCacheBase::rekey(const tSSGUID& id, const tSSGUID& newID, tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return;
  auto found = _items.find(id);
  if (found == _items.end()) return raise(status, kErrorStoreObjectMissing);
  if (id == newID) return;
  // The table nodes move to the new key; nothing is freed or allocated again. An entry that held the new
  // GUID goes, which the insertion finds without a look-up of its own.
  auto node = _items.extract(found);
  node.key() = newID;
  // Name look-ups return the GUID held in the entry, so it must change together with the key. The
  // entry itself stays at its address, so its pointer in the name index remains valid.
  node.mapped()->id = newID;
  auto moved = _items.insert(std::move(node));
  // A refused insertion hands the node back. If A moves to C while C is held, the old C is removed
  // with its name, then A's node goes in under C, and the cache is one entry smaller.
  if (!moved.inserted) {
    remove(newID, status);
    _items.insert(std::move(moved.node));
  }
  if (_classIndex) _classIndex->rekey(id, newID, _storageClass);
}

void tObjectCacheBase::appendNameSuffixesForPrefix(const tCaseInsensitiveWString& prefix,
                                                   std::vector<tCaseInsensitiveWString>& suffixes,
                                                   tStatus2& status) const {
  if (status.isFatal() || !_checkStored(status)) return;
  for (const auto& [id, entry] : _items) {
    const tCaseInsensitiveWString& name = entry->name;
    // Shorter names cannot match. With the prefix "Dev", "dev12" yields "12" and "DEV" yields an
    // empty suffix.
    if (name.size() < prefix.size()) continue;
    if (tCaseInsensitiveWString(name.view().substr(0, prefix.size())) != prefix) continue;
    suffixes.push_back(name.substr(prefix.size()));
  }
}

void tObjectCacheBase::clear(tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return;
  // Done while the entries still exist, since their GUIDs are what tells the shared index what to
  // drop.
  if (_classIndex)
    for (const auto& [id, entry] : _items) _classIndex->eraseIfOf(id, _storageClass);
  _names.clear();
  _items.clear();
  // The next ensureCacheIndexed then lists the back ends again.
  _indexed = false;
}

void tObjectCacheBase::_raiseNoEntry(tStatus2& status) { raise(status, kErrorStoreObjectMissing); }

// The index keeps one class per GUID and the last set wins. If a second cache has since put the
// same GUID, a removal from the first must not drop the second one's class.
void tObjectClassIndex::eraseIfOf(const tSSGUID& id, tStorageClass storageClass) {
  const tStorageClass* indexed = _classes.find(id);
  if (indexed && *indexed == storageClass) _classes.erase(id);
}

void tObjectClassIndex::rekey(const tSSGUID& id, const tSSGUID& newID, tStorageClass storageClass) {
  if (!_classes.erase(id)) {
    set(newID, storageClass);
    return;
  }
  _classes.insert(newID, storageClass);
}

void tChangeList::append(const tSSGUID& id) {
  // A GUID that is already listed keeps its first position. Both members change together, so they
  // hold the same GUIDs.
  if (!_members.insert(id, true)) return;
  _order.push_back(id);
}

bool tChangeList::erase(const tSSGUID& id) {
  if (!_members.erase(id)) return false;
  // The search cannot miss, because the membership test has just succeeded; its cost grows with
  // the length of the list.
  _order.erase(std::find(_order.begin(), _order.end(), id));
  return true;
}

void tChangeList::clear() {
  _order.clear();
  _members.clear();
}

// The other methods use the session without testing it for null, so an accessor that reports this
// error must not be used.
tObjectAccessor::tObjectAccessor(tStorageSession* session, tStatus2& status) : _session(session) {
  if (status.isFatal()) return;
  if (!session) raise(status, kErrorConfigurationStoreMissing);
}

tObjectAccessor::~tObjectAccessor() = default;

void tObjectAccessor::_bindCache(tObjectCacheBase& cache, tStorageClass storageClass) {
  cache.bindClassIndex(&_classOfObject, storageClass);
}

const std::vector<tStorageClass>& tObjectAccessor::getSupportedStorageClasses(tStatus2& status) {
  std::lock_guard hold(_mutex);
  // Once filled, the list is not changed again, so the returned reference stays good for the
  // accessor's lifetime. An empty result is not remembered as an answer and is asked for anew.
  if (status.isFatal() || !_supported.empty()) return _supported;
  std::vector<tStorageClass> classes;
  _session->getPrimaryAccessor(status)->getSupportedStorageClasses(classes, status);
  std::vector<tStorageClass> secondary;
  _session->getSecondaryAccessor(status)->getSupportedStorageClasses(secondary, status);
  for (tStorageClass storageClass : secondary)
    if (std::find(classes.begin(), classes.end(), storageClass) == classes.end())
      classes.push_back(storageClass);
  // A failed gathering is discarded, so a later call starts afresh rather than returning half a
  // list.
  if (status.isNotFatal()) _supported = std::move(classes);
  return _supported;
}

// Takes no lock itself; the caller must hold the mutex, as the two listing methods below do.
tObjectCacheBase& tObjectAccessor::ensureCacheIndexed(tStorageClass storageClass, tObjectCacheBase& cache,
                                                      tStatus2& status) {
  if (status.isFatal() || cache.isIndexed()) return cache;
  // In a tObjectCache each listed pair puts a fresh entry without an object, so an object pointer
  // obtained earlier for that GUID must not be used after indexing.
  tObjectCacheIndexer indexer(cache);
  _session->getPrimaryAccessor(status)->appendObjectsForStorageClass(storageClass, indexer, status);
  _session->getSecondaryAccessor(status)->appendObjectsForStorageClass(storageClass, indexer, status);
  // After a failure the pairs read so far stay in the cache, but it still counts as not indexed,
  // so the next call lists both back ends again.
  if (status.isNotFatal()) cache.setIndexed(true);
  return cache;
}

void tObjectAccessor::appendObjectsForStorageClass(tStorageClass storageClass, std::vector<tSSGUID>& ids,
                                                   tStatus2& status) {
  std::lock_guard hold(_mutex);
  if (status.isFatal()) return;
  // If indexing fails, the status stops the append and the caller's list is left unchanged.
  ensureCacheIndexed(storageClass, getCacheForStorageClass(storageClass), status)
      .appendObjectIDs(ids, status);
}

void tObjectAccessor::appendObjectsForStorageClassSortedByName(tStorageClass storageClass,
                                                               std::vector<tSSGUID>& ids, tStatus2& status) {
  std::lock_guard hold(_mutex);
  if (status.isFatal()) return;
  ensureCacheIndexed(storageClass, getCacheForStorageClass(storageClass), status)
      .appendObjectIDsSortedByName(ids, status);
}

tStorageClass tObjectAccessor::getStorageClassForObject(const tSSGUID& id, tStatus2& status) {
  std::lock_guard hold(_mutex);
  if (status.isFatal()) return tStorageClass::None;
  if (id.isNull()) {
    raise(status, kErrorStoreObjectMissing);
    return tStorageClass::None;
  }
  // One index of every cached GUID stands for asking the caches one after the other.
  if (const tStorageClass* indexed = _classOfObject.find(id)) return *indexed;
  // The answer is not entered in the index, which covers only GUIDs that a cache holds.
  return queryStorageClassForObject(id, status);
}

tStorageClass tObjectAccessor::queryStorageClassForObject(const tSSGUID& id, tStatus2& status) {
  if (status.isFatal()) return tStorageClass::None;
  // The primary's outcome goes into a status of its own, because an error in the shared one would
  // keep the secondary from being asked. It is passed on only when the primary names a class.
  tStatus2 primary;
  const tStorageClass storageClass =
      _session->getPrimaryAccessor(status)->getStorageClassForObject(id, primary);
  if (storageClass != tStorageClass::None) {
    merge(status, primary);
    return storageClass;
  }
  return _session->getSecondaryAccessor(status)->getStorageClassForObject(id, status);
}

const tChangeList& tObjectAccessor::_listOf(const std::map<tStorageClass, tChangeList>& lists,
                                            tStorageClass storageClass) {
  // One shared empty list answers for classes without changes, so a read adds nothing to the map
  // and the returned reference stays valid.
  static const tChangeList kEmpty;
  auto found = lists.find(storageClass);
  return found == lists.end() ? kEmpty : found->second;
}

// The mark functions take no lock, so their caller must hold the accessor's mutex.
void tObjectAccessor::markAdded(tStorageClass storageClass, const tSSGUID& id, tStatus2& status) {
  if (status.isFatal()) return;
  _added[storageClass].append(id);
}

void tObjectAccessor::markModified(const tSSGUID& id, tStorageClass storageClass, tStatus2& status) {
  if (status.isFatal()) return;
  // An added object has to be written whole anyway, so a later modification adds nothing.
  if (_listOf(_added, storageClass).contains(id)) return;
  _modified[storageClass].append(id);
}

void tObjectAccessor::markDeleted(const tSSGUID& id, tStorageClass storageClass, tStatus2& status) {
  if (status.isFatal()) return;
  auto added = _added.find(storageClass);
  // The condition itself does the erasing. An object added and then deleted leaves no trace in the
  // lists, while one that was modified moves on to the deleted list below.
  if (added != _added.end() && added->second.erase(id)) return;
  auto modified = _modified.find(storageClass);
  if (modified != _modified.end()) modified->second.erase(id);
  _deleted[storageClass].append(id);
}

// The reference is to the live list: later marks change it, and clearChangeTracking may destroy
// it, so it must not be iterated across either.
const tChangeList& tObjectAccessor::getAddedObjects(tStorageClass storageClass, tStatus2&) const {
  return _listOf(_added, storageClass);
}

const tChangeList& tObjectAccessor::getModifiedObjects(tStorageClass storageClass, tStatus2&) const {
  return _listOf(_modified, storageClass);
}

const tChangeList& tObjectAccessor::getDeletedObjects(tStorageClass storageClass, tStatus2&) const {
  return _listOf(_deleted, storageClass);
}

void tObjectAccessor::insertAddedObjects(tStorageClass storageClass, std::set<tSSGUID>& ids,
                                         tStatus2& status) {
  std::lock_guard hold(_mutex);
  if (status.isFatal()) return;
  const std::vector<tSSGUID>& added = _listOf(_added, storageClass).ids();
  // The set is added to, not replaced, and receives the GUIDs in its own order rather than in the
  // order of change.
  insertSorted(added, ids);
}

void tObjectAccessor::insertModifiedObjects(tStorageClass storageClass, std::set<tSSGUID>& ids,
                                            tStatus2& status) {
  std::lock_guard hold(_mutex);
  if (status.isFatal()) return;
  const std::vector<tSSGUID>& modified = _listOf(_modified, storageClass).ids();
  insertSorted(modified, ids);
}

bool tObjectAccessor::hasChanges(tStorageClass storageClass) const {
  // The lists are tested rather than their presence in the maps, since erasing the last GUID
  // leaves an empty list behind.
  return !_listOf(_added, storageClass).empty() || !_listOf(_modified, storageClass).empty() ||
         !_listOf(_deleted, storageClass).empty();
}

void tObjectAccessor::clearChangeTracking(tStatus2& status) {
  if (status.isFatal()) return;
  _added.clear();
  _modified.clear();
  _deleted.clear();
}

}  // namespace nQWMS100
