#pragma once

/// The object store behind every in-process accessor (in-memory and file stores). Per storage class an
/// item storage of items {GUID, name, property bag}; one open transaction whose changes apply at once and
/// are journalled by GUID until commit or revert; a change number that moves once per transaction.
///
/// Inside a transaction a name may be held twice for a while (a save that swaps two names writes one of
/// them first); a look-up by name finds the item that took the name last, so every item is found by its
/// final name. Names stay unique across transactions because the session writer checks them.
///
/// No lock of its own: the in-memory accessor serialises every call. Every operation takes a status last
/// and does nothing (returning the null GUID or 14794) when it already holds an error.

#include <array>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qwms/accessors/iResourceStorage.h"
#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/utilities/storageUtilities.h"

namespace nQWMS100 {

/// The objects of one storage class.
class tItemStorage {
 public:
  struct tItem {
    tSSGUID id;
    tCaseInsensitiveWString name;
    tPropertyBag properties;
    std::uint64_t namedAt = 0;
    /// The number of the transaction that gave the GUID, which had no item before, this item.
    std::uint64_t createdIn = 0;
  };

  /// The change-number generator is the owning storage's; it must outlive the item storage.
  tItemStorage(tStorageClass storageClass, iChangeNumberGenerator& changes, tStatus2& status);

  tStorageClass getStorageClass() const { return _storageClass; }
  /// Stores a copy of the bag under the GUID and the name; the GUID must be new to this item storage.
  void addItem(const tCaseInsensitiveWString& name, const tSSGUID& id, tPropertyBag properties,
               tStatus2& status);
  /// False without an error when the item storage does not hold the GUID.
  bool deleteItem(const tSSGUID& id, tStatus2& status);
  /// Null when absent.
  const tItem* find(const tSSGUID& id) const;
  /// The item that took the name last; null when none holds it.
  const tItem* findByName(const tCaseInsensitiveWString& name) const;
  /// Table order, or name order (names compared part by part between slashes, numbers by value).
  void appendIDs(std::vector<tSSGUID>& ids, bool sortedByName, const iResourceStorage::iFilter* filter,
                 tStatus2& status) const;
  /// Forgets the journal: the current items are the committed state.
  void commit(tStatus2& status);
  /// Puts back the items of the last committed state: every item touched since is removed first, then
  /// the journalled prior items are restored, so the order of the journal does not matter.
  void revert(tStatus2& status);

 private:
  void _index(std::unique_ptr<tItem> item);
  std::unique_ptr<tItem> _unindex(const tSSGUID& id);
  bool _checkStored(tStatus2& status) const;

  tStorageClass _storageClass;
  iChangeNumberGenerator& _changes;
  /// The nodes and buckets of both indexes, kept together apart from the items: a look-up, a rehash or a
  /// walk through a large index then reads a few dense blocks rather than nodes scattered among the items.
  std::pmr::unsynchronized_pool_resource _indexMemory;
  std::pmr::unordered_map<tSSGUID, std::unique_ptr<tItem>, tSSGUIDHash> _items{&_indexMemory};
  /// Usually one item a name; several only while a transaction moves names between items.
  std::pmr::unordered_multiset<tItem*, tRecordNameHash<tItem>, tRecordNameEqual<tItem>> _names{&_indexMemory};
  /// Orders the items that share a name: the one that took it last has the highest number.
  std::uint64_t _named = 0;
  /// The item that each touched GUID had at the start of the transaction; null when it had none.
  std::unordered_map<tSSGUID, std::unique_ptr<tItem>, tSSGUIDHash> _journal;
  /// The GUIDs that had no item at the start of the transaction and were given one since; a list, so that
  /// a transaction that adds many items journals them without a table.
  std::vector<tSSGUID> _created;
  /// Numbers the transactions, so that an item knows whether the current one created it.
  std::uint64_t _transaction = 1;
  tStatus2 _stored;
};

class tResourceStorageInMemory final : public iResourceStorage, public iChangeNumberGenerator {
 public:
  /// The number of stored classes.
  static constexpr std::size_t kClassCount = 20;

  explicit tResourceStorageInMemory(tStatus2& status);
  ~tResourceStorageInMemory() override;

  void commit(tStatus2& status) override;
  void revert(tStatus2& status) override;
  void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) override;
  tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) override;
  /// -201266 when the bag has no name for the class; nothing is stored then.
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) override;
  tSSGUID addObject(tStorageClass storageClass, tPropertyBag&& properties, tStatus2& status) override;
  /// For a task, appends the GUIDs of the channels of its list that carry its prefix; a missing one is
  /// -201072 with the channel's name and ends the walk.
  void getPropertiesAndDependentObjects(const tSSGUID& object, tPropertyBag& properties,
                                        std::vector<tSSGUID>& dependents, tStatus2& status) override;
  void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) override;
  void deleteObject(const tSSGUID& object, tStatus2& status) override;
  tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                tStatus2& status) override;
  void appendObjectsMatching(const iFilter& filter, std::vector<tSSGUID>& objects, tStatus2& status) override;
  void appendObjectsForStorageClass(tStorageClass storageClass, std::vector<tSSGUID>& objects,
                                    tStatus2& status) override;
  void appendObjectsMatchingSortedByName(const iFilter& filter, std::vector<tSSGUID>& objects,
                                         tStatus2& status) override;
  void appendObjectsForStorageClassSortedByName(tStorageClass storageClass, std::vector<tSSGUID>& objects,
                                                tStatus2& status) override;
  std::uint64_t getLastChangeNumber() override { return _changeNumber; }
  void replaceObject(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) override;
  void getObjectName(const tSSGUID& object, tCaseInsensitiveWString& name, tStatus2& status) override;

  std::uint64_t getChangeNumber() override;

 private:
  tItemStorage* _storageOf(tStorageClass storageClass) const;
  /// The item storage that holds the GUID, or null.
  tItemStorage* _holderOf(const tSSGUID& object) const;
  tCaseInsensitiveWString _nameFromBag(tStorageClass storageClass, const tPropertyBag& properties,
                                       tStatus2& status) const;
  void _appendMatching(const iFilter& filter, bool sortedByName, std::vector<tSSGUID>& objects,
                       tStatus2& status);

  /// In the supported order.
  std::array<std::unique_ptr<tItemStorage>, kClassCount> _storages;
  std::uint64_t _changeNumber = 0;
  bool _newChange = true;
};

/// Accepts the global channels: channel objects whose name has no '/'.
class tGlobalChannelFilter final : public iResourceStorage::iFilter {
 public:
  bool acceptsObject(const tPropertyBag& properties, tStatus2& status) const override;
  bool appliesToStorageClass(tStorageClass storageClass, tStatus2& status) const override;
  tCaseInsensitiveWString getObjectName(const tPropertyBag& properties, tStatus2& status) const override;
};

/// Makes in-memory resource storages; start-up plugs it into the in-process accessors.
class tResourceStorageInMemoryMaker final : public iResourceStorageMaker {
 public:
  std::unique_ptr<iResourceStorage> makeResourceStorage(tStatus2& status) override;
};

}  // namespace nQWMS100
