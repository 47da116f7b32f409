#pragma once

/// The two contracts through which a storage session reaches a configuration store: the back end
/// (`iStorageAccessor`) and the lock it hands to each session (`iStorageLock`), with the null accessor
/// and null lock that fill a session's empty places.
///
/// Every operation takes a status last and does nothing (returning the null GUID, 14794, 0 or the value
/// given) when it already holds an error. -201233 means that the store does not hold the object.

#include <cstdint>
#include <vector>

#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/interfaces/iItemAdder.h"
#include "qwms/session/tURL.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tPropertyBag;

/// One listed object: its GUID and its name. A new pair holds the null GUID and an empty name.
struct tObjectIDNamePair {
  tSSGUID id;
  tCaseInsensitiveWString name;
};

using tObjectIDNamePairAdder = nQWMEL200::iItemAdder<tObjectIDNamePair>;

/// A session's lock over one store. Every operation blocks until granted. The protocol: a reader holds
/// the read lock of the primary store, then of the secondary, for its life; a writer holds the write
/// intent of the primary store for its life and the exclusive lock only while it saves. Callers release
/// with a status of their own, so that releases happen also after errors.
class iStorageLock {
 public:
  virtual ~iStorageLock() = default;
  /// Shared: any number of readers at once; excluded only by the exclusive lock.
  virtual void acquireRead(tStatus2& status) = 0;
  virtual void releaseRead(tStatus2& status) = 0;
  /// At most one holder at a time; readers are not excluded. May be released from another thread.
  virtual void acquireWriteIntent(tStatus2& status) = 0;
  virtual void releaseWriteIntent(tStatus2& status) = 0;
  /// Exclusive against readers; taken by the holder of the write intent while it saves.
  virtual void acquireWrite(tStatus2& status) = 0;
  virtual void releaseWrite(tStatus2& status) = 0;
};

/// A back end: lists, reads, adds, changes, deletes and commits stored objects. Changes stay pending
/// until commit or revert. Accessors from the factory belong to their creator (the session broker).
class iStorageAccessor {
 public:
  /// The URL the accessor was created for.
  virtual void getURL(tURL& url, tStatus2& status) = 0;
  /// The platform code of the host that holds the store: 3 for in-process stores.
  virtual std::uint32_t getPlatform(tStatus2& status) = 0;
  /// Changes whenever the committed contents change; sessions compare it to drop stale caches.
  virtual std::uint64_t getLastChangeNumber(tStatus2& status) = 0;
  /// Appends every class the store holds that `classes` lacks, in the store's order.
  virtual void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) = 0;
  /// Calls the adder once per stored object of the class.
  virtual void appendObjectsForStorageClass(tStorageClass storageClass, tObjectIDNamePairAdder& adder,
                                            tStatus2& status) = 0;
  /// The null GUID and -201233 when no object of the class has the name (compared without case).
  virtual tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                        tStatus2& status) = 0;
  /// -201233 when the store does not hold the object.
  virtual void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) = 0;
  /// 14794 when the store does not hold the object.
  virtual tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) = 0;
  /// The GUID the store gave the new object; an error and the null GUID for a class it cannot hold.
  virtual tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) = 0;
  /// Replaces the attributes of an existing object; returns the GUID under which the store now keeps it
  /// (callers take a different answer as the object's new GUID). A store that lacks the object may answer
  /// -201233 (callers then add it); the in-memory store answers -50150.
  virtual tSSGUID setProperties(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) = 0;
  /// -201233 when the object is not there (callers accept that).
  virtual void deleteObject(const tSSGUID& object, tStatus2& status) = 0;
  /// Makes every change since the last commit or revert permanent (a file store writes its file).
  virtual void commit(tStatus2& status) = 0;
  /// Drops every change since the last commit.
  virtual void revert(tStatus2& status) = 0;
  /// A lock for one session over this store; give it back with releaseLock.
  virtual iStorageLock* createLock(tStatus2& status) = 0;
  /// Takes back a lock of createLock and clears the pointer.
  virtual void releaseLock(iStorageLock*& lock, tStatus2& status) = 0;
  virtual ~iStorageAccessor() = default;
};

/// Numbers the states of a store: advanced once per transaction.
class iChangeNumberGenerator {
 public:
  virtual ~iChangeNumberGenerator() = default;
  /// Called on every change; when a new change is due (after construction and after each commit) the
  /// number first moves on by one. Returns the number.
  virtual std::uint64_t getChangeNumber() = 0;
};

/// The configuration-store questions that a session asks of an accessor that can answer them; the
/// configuration-store accessor implements it, other accessors do not.
class iConfigurationStoreAccessor {
 public:
  virtual ~iConfigurationStoreAccessor() = default;
  /// The host name of the store (of an offline store: its computing device).
  virtual void getHostname(std::u16string& host, tStatus2& status) = 0;
  /// The null GUID when the store has no such blob.
  virtual void translateGUIBlobIDToObjectID(const tSSGUID& blob, tSSGUID& object, tStatus2& status) = 0;
  /// The null GUID when the object has none.
  virtual void getGUIBlobID(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& blob,
                            tStatus2& status) = 0;
};

/// A lock that grants everything at once.
class tStorageLockNullImplementation final : public virtual iStorageLock {
 public:
  void acquireRead(tStatus2&) override {}
  void releaseRead(tStatus2&) override {}
  void acquireWriteIntent(tStatus2&) override {}
  void releaseWriteIntent(tStatus2&) override {}
  void acquireWrite(tStatus2&) override {}
  void releaseWrite(tStatus2&) override {}
};

/// The empty place of a session: lists nothing, finds nothing (-201233), commits nothing.
class tStorageAccessorNullImplementation final : public virtual iStorageAccessor {
 public:
  void getURL(tURL& url, tStatus2& status) override;
  std::uint32_t getPlatform(tStatus2& status) override;
  std::uint64_t getLastChangeNumber(tStatus2& status) override;
  void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) override;
  void appendObjectsForStorageClass(tStorageClass storageClass, tObjectIDNamePairAdder& adder,
                                    tStatus2& status) override;
  tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                tStatus2& status) override;
  void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) override;
  /// 14794 whatever the status.
  tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) override;
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) override;
  tSSGUID setProperties(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) override;
  void deleteObject(const tSSGUID& object, tStatus2& status) override;
  void commit(tStatus2& status) override;
  void revert(tStatus2& status) override;
  iStorageLock* createLock(tStatus2& status) override;
  void releaseLock(iStorageLock*& lock, tStatus2& status) override;

 private:
  tStorageLockNullImplementation _lock;
};

/// The process-wide null accessor; it lives from load to unload.
tStorageAccessorNullImplementation& getNullStorageAccessor();
bool isNullStorageAccessor(const iStorageAccessor* accessor);

}  // namespace nQWMS100
