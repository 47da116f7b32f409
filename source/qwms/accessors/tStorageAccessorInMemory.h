#pragma once

/// The in-process back ends: the in-memory accessor over a resource storage, the process-wide in-memory
/// store of the all-zero GUID, and the plug through which the file accessor (qwms/files) reaches the
/// file formats.
///
/// Every object operation runs under the accessor's mutex, one call of the resource storage each; the
/// sessions' locking is done with the accessor's tStorageLockLocal, which the accessor never takes itself.

#include <memory>
#include <mutex>

#include "qwms/accessors/iResourceStorage.h"
#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/accessors/tStorageLockLocal.h"

namespace nQWMS100 {

class tStorageAccessorInMemory : public virtual iStorageAccessor {
 public:
  /// A new, empty store for the URL, from the resource-storage maker.
  tStorageAccessorInMemory(const tURL& url, tStatus2& status);
  /// Over a given storage (which it then owns).
  tStorageAccessorInMemory(const tURL& url, std::unique_ptr<iResourceStorage> storage, tStatus2& status);
  ~tStorageAccessorInMemory() override;
  tStorageAccessorInMemory(const tStorageAccessorInMemory&) = delete;
  tStorageAccessorInMemory& operator=(const tStorageAccessorInMemory&) = delete;

  void getURL(tURL& url, tStatus2& status) override;
  /// 3: this machine's platform.
  std::uint32_t getPlatform(tStatus2& status) override;
  std::uint64_t getLastChangeNumber(tStatus2& status) override;
  void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) override;
  void appendObjectsForStorageClass(tStorageClass storageClass, tObjectIDNamePairAdder& adder,
                                    tStatus2& status) override;
  tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                tStatus2& status) override;
  void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) override;
  tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) override;
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) override;
  /// Returns the GUID it was given; -50150 when the store does not hold it.
  tSSGUID setProperties(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) override;
  void deleteObject(const tSSGUID& object, tStatus2& status) override;
  void commit(tStatus2& status) override;
  void revert(tStatus2& status) override;
  iStorageLock* createLock(tStatus2& status) override;
  /// Only clears the pointer: the lock belongs to the accessor.
  void releaseLock(iStorageLock*& lock, tStatus2& status) override;

 protected:
  /// The storage, for derived accessors; call it under the mutex.
  iResourceStorage* _storageUnlocked() { return _storage.get(); }
  std::recursive_mutex& _mutex() { return _accessorMutex; }

 private:
  std::unique_ptr<iResourceStorage> _storage;
  std::recursive_mutex _accessorMutex;
  std::unique_ptr<tStorageLockLocal> _lock;
  tURL _url;
};

/// Reads and writes the human-readable files and texts. The file formats plug in at start-up.
class iFileStorageFormat {
 public:
  virtual ~iFileStorageFormat() = default;
  /// Fills the storage from the file (the URL's file name) or the string (its string contents) in the
  /// URL's format. -229753 only when the file does not exist or the string is empty; every other failure
  /// (unreadable, malformed) has a code of its own.
  virtual void load(const tURL& url, iResourceStorage& storage, tStatus2& status) = 0;
  /// Writes the storage to the file or into the string object.
  virtual void save(iResourceStorage& storage, const tURL& url, tStatus2& status) = 0;
};

/// The formats stay owned by their caller; null withdraws them.
void setFileStorageFormat(iFileStorageFormat* format);
/// The format set, or null.
iFileStorageFormat* getFileStorageFormat();

/// The process-wide in-memory store of this machine ("127.0.0.1:INMEMORYSTORAGE=" and the all-zero GUID).
/// Counted: the process holds one reference from start-up, and each accessor handed out by the factory
/// one more. clear drops the process's reference; the store lives until the last user gave it back.
class tStorageAccessorInMemorySingleton {
 public:
  /// Readies the store, which the first getInstance builds; its failure is kept and reported by getInstance.
  static void initialize();
  /// Drops the process's reference and the construction status (start-up's undo).
  static void shutDown();
  /// A new reference to the store, given back with destroyStorageAccessor; none without an error after
  /// clear. The construction status is merged into `status` first.
  static iStorageAccessor* getInstance(tStatus2& status);
  /// Drops the process's reference: later getInstance calls answer none.
  static void clear();
  /// Whether `accessor` is a store of this kind, still in use or not.
  static bool isInstance(const iStorageAccessor* accessor);
  /// Gives back one reference of getInstance; false when `accessor` is not the store.
  static bool release(iStorageAccessor* accessor);
};

}  // namespace nQWMS100
