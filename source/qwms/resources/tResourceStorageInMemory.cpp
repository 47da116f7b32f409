/*
 * Keeps configuration objects in memory, split by storage class, with one open transaction across
 * all the classes. A call that names a class reaches its tItemStorage through _storageOf, and one
 * that has only a GUID asks the storages in turn through _holderOf. addItem and deleteItem change
 * the indexes at once and record what revert needs, so look-ups see uncommitted changes. Both also
 * call back into getChangeNumber of the owner, whose _newChange flag makes the first change of a
 * transaction move the shared number. commit and revert then run over the storages and arm that
 * flag again for the next transaction.
 */
#include "qwms/resources/tResourceStorageInMemory.h"

#include <algorithm>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/classes/nStorageClassStaticQueries.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using enum tStorageClass;

namespace {

/// The stored classes in the order of every walk that lists them.
constexpr std::array<tStorageClass, tResourceStorageInMemory::kClassCount> kSupportedOrder = {
    Channel,    Task,           Scale,       Device,        QLNKCable,      LMBRChassis,     LMBRModule,
    Accessory,  BootLoader,     KDMCarrier,  KDMModule,     TEDSInterface,  PhysicalChannel, ZMODChassis,
    ZMODModule, TrellixCarrier, TrellixCard, TrellixDevice, TerravoxDevice, TerravoxBank};

/// Commit and revert visit tasks before channels; otherwise the supported order.
constexpr std::array<std::size_t, tResourceStorageInMemory::kClassCount> kCommitOrder = {
    1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Orders names for the sorted listings: parts between slashes are compared in turn and numbers by
// value, so "a/ch2" comes before "a/ch10".
bool nameLess(std::u16string_view a, std::u16string_view b) {
  return nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess{}(a, b);
}

}  // namespace

tItemStorage::tItemStorage(tStorageClass storageClass, iChangeNumberGenerator& changes, tStatus2& status)
    : _storageClass(storageClass), _changes(changes) {
  // Both indexes take this many items before they need a rehash; a larger store just grows them.
  constexpr std::size_t kExpectedItems = 100;
  _items.reserve(kExpectedItems);
  _names.reserve(kExpectedItems);
  // The status at construction is kept, so that a storage built under an error goes on reporting
  // it through _checkStored.
  _stored = status;
}

// Merges the status kept at construction into the caller's and tells whether work may go on.
// Adding, deleting, listing, commit and revert ask it first; find and findByName take no status
// and skip it.
bool tItemStorage::_checkStored(tStatus2& status) const {
  merge(status, _stored);
  return status.isNotFatal();
}

// Puts an existing item into both indexes, and is used by revert to restore prior items. The GUID
// must be absent from _items: emplace leaves an existing entry alone and would not take the item,
// while _names would already hold its pointer. The item counts as the latest holder of its name.
void tItemStorage::_index(std::unique_ptr<tItem> item) {
  item->namedAt = ++_named;
  _names.insert(item.get());
  const tSSGUID id = item->id;
  _items.emplace(id, std::move(item));
}

// Takes the item out of both indexes and hands its ownership to the caller; dropping the result
// destroys the item. Null when the GUID is not held, which revert relies on for GUIDs created and
// deleted again within the transaction.
std::unique_ptr<tItemStorage::tItem> tItemStorage::_unindex(const tSSGUID& id) {
  auto found = _items.find(id);
  if (found == _items.end()) return nullptr;
  std::unique_ptr<tItem> item = std::move(found->second);
  _items.erase(found);
  // The name index hashes and compares through the item's name, so the item must still be alive
  // and its name unchanged here. Several items may share the name, hence the search for this very
  // pointer: erasing by name would remove the others too.
  auto [first, last] = _names.equal_range(item.get());
  for (auto named = first; named != last; ++named)
    if (*named == item.get()) {
      _names.erase(named);
      break;
    }
  return item;
}

// Makes a place in _items first, then records the creation and the name, and fills the place last.
// A GUID already held is refused before the change number moves or anything is recorded.
void tItemStorage::addItem(const tCaseInsensitiveWString& name, const tSSGUID& id, tPropertyBag properties,
                           tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return;
  auto item = std::make_unique<tItem>(tItem{id, name, std::move(properties)});
  // The one look-up that finds the GUID new also makes its place in the table.
  auto [slot, added] = _items.try_emplace(id);
  if (!added) return raise(status, kErrorInvalidArgument);
  try {
    _changes.getChangeNumber();
    // A GUID that the journal lacks had no item when the transaction began: a deletion since would have
    // journalled the item it had then.
    if (!_journal.count(id)) {
      // An item put back under a journalled GUID keeps createdIn at 0, which no transaction has
      // since they count from 1; deleteItem thus does not mistake it for a creation. A GUID
      // created, deleted and created again is listed twice, and the second _unindex at revert
      // finds nothing.
      item->createdIn = _transaction;
      _created.push_back(id);
    }
    item->namedAt = ++_named;
    _names.insert(item.get());
  } catch (...) {
    _items.erase(slot);  // no GUID is left without its item
    throw;
  }
  // The slot is still valid because nothing was inserted into _items since, and moving the pointer
  // cannot throw, so the item becomes visible only once its name is indexed.
  slot->second = std::move(item);
}

// Removes the item at once and moves its ownership to the journal if it dates from before the
// transaction. A GUID that is not held returns before getChangeNumber, so a deletion that finds
// nothing does not count as a change.
bool tItemStorage::deleteItem(const tSSGUID& id, tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return false;
  if (!_items.count(id)) return false;
  _changes.getChangeNumber();
  std::unique_ptr<tItem> item = _unindex(id);
  // An item that the transaction created had nothing before it; the list of created GUIDs keeps its GUID.
  if (item->createdIn == _transaction) return true;
  // The first touch of a GUID keeps what it held before the transaction; later touches are dropped.
  auto journalled = _journal.find(id);
  if (journalled == _journal.end()) _journal.emplace(id, std::move(item));
  return true;
}

const tItemStorage::tItem* tItemStorage::find(const tSSGUID& id) const {
  auto found = _items.find(id);
  return found == _items.end() ? nullptr : found->second.get();
}

// Picks the holder with the highest namedAt. With A named x (1) and B named y (2), renaming A to y
// gives it 3, so y finds A although B still has the name; renaming B to x then gives it 4 and each
// name has one holder again.
const tItemStorage::tItem* tItemStorage::findByName(const tCaseInsensitiveWString& name) const {
  const tItem* latest = nullptr;
  auto [first, last] = _names.equal_range(name);
  for (auto named = first; named != last; ++named)
    if (!latest || (*named)->namedAt > latest->namedAt) latest = *named;
  return latest;
}

// Collects pointers first, so that sorting moves no items, and then appends their GUIDs behind
// what the list already holds. A null filter takes everything.
void tItemStorage::appendIDs(std::vector<tSSGUID>& ids, bool sortedByName,
                             const iResourceStorage::iFilter* filter, tStatus2& status) const {
  if (status.isFatal() || !_checkStored(status)) return;
  std::vector<const tItem*> chosen;
  chosen.reserve(_items.size());
  for (const auto& [id, item] : _items) {
    if (filter && !filter->acceptsObject(item->properties, status)) continue;
    if (status.isFatal()) return;
    chosen.push_back(item.get());
  }
  // Sorts only the items of this storage; the stable sort leaves equal names in table order.
  if (sortedByName)
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const tItem* a, const tItem* b) { return nameLess(a->name, b->name); });
  ids.reserve(ids.size() + chosen.size());
  for (const tItem* item : chosen) ids.push_back(item->id);
}

void tItemStorage::commit(tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return;
  _journal.clear();
  _created.clear();
  // The new number makes the items just committed count as old. An item created in transaction 1
  // and deleted in transaction 2 is journalled, so a revert brings it back; under an unchanged
  // number deleteItem would drop it for good.
  ++_transaction;
}

void tItemStorage::revert(tStatus2& status) {
  if (status.isFatal() || !_checkStored(status)) return;
  // Removes the current items under created and journalled GUIDs before restoring any. If a
  // committed bag A was replaced by B and then C, the journal holds A: C is removed here and A
  // goes back into the free place.
  for (const tSSGUID& id : _created) _unindex(id);
  for (const auto& [id, prior] : _journal) _unindex(id);
  for (auto& [id, prior] : _journal)
    if (prior) _index(std::move(prior));
  _journal.clear();
  _created.clear();
  ++_transaction;
}

// The item storages receive this object as their change-number generator while it is still being
// constructed; their constructor only keeps the reference.
tResourceStorageInMemory::tResourceStorageInMemory(tStatus2& status) {
  for (std::size_t index = 0; index < kClassCount; ++index)
    _storages[index] = std::make_unique<tItemStorage>(kSupportedOrder[index], *this, status);
}

tResourceStorageInMemory::~tResourceStorageInMemory() = default;

// Relies on _storages being filled in the order of kSupportedOrder, so that one index serves both.
// Null for a class that is not stored, such as None.
tItemStorage* tResourceStorageInMemory::_storageOf(tStorageClass storageClass) const {
  for (std::size_t index = 0; index < kClassCount; ++index)
    if (kSupportedOrder[index] == storageClass) return _storages[index].get();
  return nullptr;
}

// Costs up to one hash look-up per class. The first hit settles it, because addObject generates a
// new GUID and replaceObject puts the object back into the same storage.
tItemStorage* tResourceStorageInMemory::_holderOf(const tSSGUID& object) const {
  for (const auto& storage : _storages)
    if (storage->find(object)) return storage.get();
  return nullptr;
}

// Moves the number on the first change after a commit or revert and repeats it for the rest of the
// transaction. From 5, two additions both get 6; after a commit the next change gets 7, after a
// revert 6 again.
std::uint64_t tResourceStorageInMemory::getChangeNumber() {
  if (_newChange) {
    ++_changeNumber;
    _newChange = false;
  }
  return _changeNumber;
}

void tResourceStorageInMemory::commit(tStatus2& status) {
  if (status.isFatal()) return;
  for (std::size_t index : kCommitOrder) {
    _storages[index]->commit(status);
    if (status.isFatal()) return;
  }
  // Reached only when all storages have committed; an error on the way returns with the flag as it
  // was.
  _newChange = true;
}

void tResourceStorageInMemory::revert(tStatus2& status) {
  if (status.isFatal()) return;
  for (std::size_t index : kCommitOrder) _storages[index]->revert(status);
  // A cleared flag means that this transaction took a number, which is given back. Without a
  // change there is nothing to undo, and a decrement would reach below the committed number.
  if (!_newChange) {
    --_changeNumber;
    _newChange = true;
  }
}

void tResourceStorageInMemory::getSupportedStorageClasses(std::vector<tStorageClass>& classes,
                                                          tStatus2& status) {
  if (status.isFatal()) return;
  classes.insert(classes.end(), kSupportedOrder.begin(), kSupportedOrder.end());
}

// An unknown GUID gives None without an error, unlike getProperties, which raises one.
tStorageClass tResourceStorageInMemory::getStorageClassForObject(const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return None;
  const tItemStorage* holder = _holderOf(object);
  return holder ? holder->getStorageClass() : None;
}

// Asks which attribute names objects of this class and reads it from the bag. A missing name is an
// error that carries the attribute, raised only if the look-up has not itself failed.
tCaseInsensitiveWString tResourceStorageInMemory::_nameFromBag(tStorageClass storageClass,
                                                               const tPropertyBag& properties,
                                                               tStatus2& status) const {
  tCaseInsensitiveWString name;
  const tAttributeID attribute =
      nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, status);
  if (status.isFatal()) return name;
  if (!properties.findTypedAttribute(attribute, name, status) && status.isNotFatal())
    raise(status, kErrorAttributeMissing, {{kUsageAttribute, tPropertyID{attribute}}});
  return name;
}

tSSGUID tResourceStorageInMemory::addObject(tStorageClass storageClass, const tPropertyBag& properties,
                                            tStatus2& status) {
  if (status.isFatal()) return {};
  // The temporary copy selects the overload below, which may then move from it.
  return addObject(storageClass, tPropertyBag(properties), status);
}

tSSGUID tResourceStorageInMemory::addObject(tStorageClass storageClass, tPropertyBag&& properties,
                                            tStatus2& status) {
  if (status.isFatal()) return {};
  tItemStorage* storage = _storageOf(storageClass);
  if (!storage) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  // The name must be read before the bag is moved into the storage. A failure here leaves the
  // store and its change number untouched.
  const tCaseInsensitiveWString name = _nameFromBag(storageClass, properties, status);
  if (status.isFatal()) return {};
  tSSGUID id = tSSGUID::generateGUID();
  storage->addItem(name, id, std::move(properties), status);
  return status.isFatal() ? tSSGUID{} : id;
}

void tResourceStorageInMemory::getPropertiesAndDependentObjects(const tSSGUID& object,
                                                                tPropertyBag& properties,
                                                                std::vector<tSSGUID>& dependents,
                                                                tStatus2& status) {
  getProperties(object, properties, status);
  // Objects other than tasks end here with their properties filled in and no dependents.
  if (status.isFatal() || getStorageClassForObject(object, status) != Task) return;
  std::vector<tCaseInsensitiveWString> channels;
  if (!properties.getTaskChannelList(channels, status)) return;
  const tItemStorage* channelStorage = _storageOf(Channel);
  for (const tCaseInsensitiveWString& channel : channels) {
    // Names without a slash are global channels and are not reported as dependents. Of "volts" and
    // "task1/volts" only the second is looked up.
    if (channel.find(u'/') == tCaseInsensitiveWString::npos) continue;
    const tItemStorage::tItem* item = channelStorage->findByName(channel);
    // The GUIDs found before the missing channel stay in the list.
    if (!item) return raise(status, kErrorTaskChannelMissing, {{kUsageChannelName, channel}});
    dependents.push_back(item->id);
  }
}

void tResourceStorageInMemory::getProperties(const tSSGUID& object, tPropertyBag& properties,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  const tItemStorage* holder = _holderOf(object);
  if (!holder) return raise(status, kErrorStoreObjectMissing);
  // The second look-up cannot fail, since _holderOf has just found the GUID in this storage. The
  // caller gets a copy of the bag.
  properties = holder->find(object)->properties;
}

void tResourceStorageInMemory::deleteObject(const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return;
  tItemStorage* holder = _holderOf(object);
  if (!holder) return raise(status, kErrorStoreObjectMissing);
  holder->deleteItem(object, status);
}

tSSGUID tResourceStorageInMemory::getObjectGUIDFromName(tStorageClass storageClass,
                                                        const tCaseInsensitiveWString& name,
                                                        tStatus2& status) {
  if (status.isFatal()) return {};
  const tItemStorage* storage = _storageOf(storageClass);
  if (!storage) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  const tItemStorage::tItem* item = storage->findByName(name);
  if (!item) {
    raise(status, kErrorStoreObjectMissing, {{kUsageObjectName, name}});
    return {};
  }
  return item->id;
}

// Walks the classes in supported order and lets the filter rule out whole classes before it sees
// their bags. Sorting works within a class, so a sorted result is a run of names per class and not
// one overall order.
void tResourceStorageInMemory::_appendMatching(const iFilter& filter, bool sortedByName,
                                               std::vector<tSSGUID>& objects, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tStorageClass> classes;
  getSupportedStorageClasses(classes, status);
  for (tStorageClass storageClass : classes) {
    if (!filter.appliesToStorageClass(storageClass, status)) continue;
    const tItemStorage* storage = _storageOf(storageClass);
    if (!storage) return raise(status, kErrorInvalidArgument);
    storage->appendIDs(objects, sortedByName, &filter, status);
    if (status.isFatal()) return;
  }
}

void tResourceStorageInMemory::appendObjectsMatching(const iFilter& filter, std::vector<tSSGUID>& objects,
                                                     tStatus2& status) {
  _appendMatching(filter, false, objects, status);
}

void tResourceStorageInMemory::appendObjectsMatchingSortedByName(const iFilter& filter,
                                                                 std::vector<tSSGUID>& objects,
                                                                 tStatus2& status) {
  _appendMatching(filter, true, objects, status);
}

void tResourceStorageInMemory::appendObjectsForStorageClass(tStorageClass storageClass,
                                                            std::vector<tSSGUID>& objects, tStatus2& status) {
  if (status.isFatal()) return;
  const tItemStorage* storage = _storageOf(storageClass);
  if (!storage) return raise(status, kErrorInvalidArgument);
  storage->appendIDs(objects, false, nullptr, status);
}

void tResourceStorageInMemory::appendObjectsForStorageClassSortedByName(tStorageClass storageClass,
                                                                        std::vector<tSSGUID>& objects,
                                                                        tStatus2& status) {
  if (status.isFatal()) return;
  const tItemStorage* storage = _storageOf(storageClass);
  if (!storage) return raise(status, kErrorInvalidArgument);
  storage->appendIDs(objects, true, nullptr, status);
}

// Keeps the GUID and exchanges the rest by a deletion and an addition, so the journal keeps the
// bag from before the transaction however often the object is replaced. An unknown GUID is an
// invalid argument here, not a missing object.
void tResourceStorageInMemory::replaceObject(const tSSGUID& object, const tPropertyBag& properties,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  tItemStorage* holder = _holderOf(object);
  if (!holder) return raise(status, kErrorInvalidArgument);
  // Read before the deletion, so that a bag without a name leaves the old object in place.
  const tCaseInsensitiveWString name = _nameFromBag(holder->getStorageClass(), properties, status);
  if (status.isFatal()) return;
  holder->deleteItem(object, status);
  holder->addItem(name, object, properties, status);
}

// Gives the name recorded when the item was added, without reading the bag again.
void tResourceStorageInMemory::getObjectName(const tSSGUID& object, tCaseInsensitiveWString& name,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  const tItemStorage* holder = _holderOf(object);
  if (!holder) return raise(status, kErrorStoreObjectMissing);
  name = holder->find(object)->name;
}

bool tGlobalChannelFilter::acceptsObject(const tPropertyBag& properties, tStatus2& status) const {
  tCaseInsensitiveWString name;
  if (!properties.getChannelName(name, status)) {
    // A channel without a name cannot be told global or local.
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return false;
  }
  // "volts" is accepted and "task1/volts" is not.
  return name.find(u'/') == tCaseInsensitiveWString::npos;
}

bool tGlobalChannelFilter::appliesToStorageClass(tStorageClass storageClass, tStatus2&) const {
  return storageClass == Channel;
}

// Unlike acceptsObject, raises no error of its own when the bag has no channel name.
tCaseInsensitiveWString tGlobalChannelFilter::getObjectName(const tPropertyBag& properties,
                                                            tStatus2& status) const {
  tCaseInsensitiveWString name;
  properties.getChannelName(name, status);
  return name;
}

std::unique_ptr<iResourceStorage> tResourceStorageInMemoryMaker::makeResourceStorage(tStatus2& status) {
  // A storage made under an error would keep that status and repeat it on later calls, so none is
  // made.
  if (status.isFatal()) return nullptr;
  return std::make_unique<tResourceStorageInMemory>(status);
}

}  // namespace nQWMS100
