#pragma once

/// A storage session: one or two back ends with their locks, and the caches of the objects read through
/// them. Reads look in the primary store first and then in the secondary one; writes, commits and the
/// write lock go to the primary store only. The pair form edits a file, offline or in-memory store
/// (primary) on the background of a host's configuration store (secondary), whose URL is then the
/// session's host URL.
///
/// Only the session broker builds, shares and deletes sessions; a writer works on a private copy. Several
/// threads may use one shared session at once, each holding its own read lock. Every lock acquisition
/// compares the back ends' change numbers with the last ones seen and clears both caches when either moved;
/// that comparison, the clearing and the recording run as one step under the session's mutex.
///
/// Every operation takes a status last and, except releaseReadLock and the destructor, does nothing when
/// it already holds an error.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/session/iStorageSession.h"
#include "qwms/session/tFreshAddresses.h"

namespace nQWMS100 {

class tStorageSession;

/// Platform codes of the hosts that hold stores.
inline constexpr std::uint32_t kPlatformNotYetKnown = 0xFFFFFFFF;
inline constexpr std::uint32_t kPlatformThisMachine = 3;

/// What a session asks of each of its caches (the property-bag cache and the specification cache).
class iStorageSessionCache {
 public:
  virtual ~iStorageSessionCache() = default;
  /// Drops every cached object: the store moved on, or a back end was replaced.
  virtual void clearCaches(tStatus2& status) = 0;
  /// Drops the changes made through this cache and refreshes what they touched (a writer's end).
  virtual void discardChanges(tStatus2& status) = 0;
};

/// Makes the caches of new sessions. The caches plug their maker in at start-up; without one a session
/// has no caches. The caches' users cast the session's caches back to the maker's classes.
class iStorageSessionCacheMaker {
 public:
  virtual ~iStorageSessionCacheMaker() = default;
  virtual std::unique_ptr<iStorageSessionCache> makePropertyBagCache(tStorageSession& session,
                                                                     tStatus2& status) = 0;
  virtual std::unique_ptr<iStorageSessionCache> makeSpecificationCache(tStorageSession& session,
                                                                       tStatus2& status) = 0;
};

/// The maker stays owned by its caller; null withdraws it.
void setStorageSessionCacheMaker(iStorageSessionCacheMaker* maker);

/// Allocated where no session lay before, so that a handle kept after its last release never names a
/// later session.
class tStorageSession : public virtual iStorageSession, public tFreshAddress {
 public:
  /// No back ends (both places hold the null accessor), empty URLs, change numbers 0, platform not yet
  /// known, and new caches.
  explicit tStorageSession(tStatus2& status);
  /// A writer's private copy: shares the source's accessors, copies the URLs and flags, takes locks of
  /// its own from the accessors and starts with empty caches and change numbers 0. The source must
  /// outlive it.
  tStorageSession(const tStorageSession& source, tStatus2& status);
  /// Gives both locks back; accessors are not touched.
  ~tStorageSession() override;
  tStorageSession(const tStorageSession&) = delete;
  tStorageSession& operator=(const tStorageSession&) = delete;

  /// Whether the pointer names a session that has been built and not yet destroyed. Looks at the pointer
  /// only, so a handle that a client kept after its last release is recognised without touching it.
  /// Thread-safe.
  static bool isLive(const iStorageSession* session);

  virtual iStorageAccessor* getPrimaryAccessor(tStatus2& status);
  virtual const iStorageAccessor* getPrimaryAccessor(tStatus2& status) const;
  /// The null accessor when the session has no secondary store, never null.
  virtual iStorageAccessor* getSecondaryAccessor(tStatus2& status);
  virtual const iStorageAccessor* getSecondaryAccessor(tStatus2& status) const;
  virtual void markAsSystemStorage(tStatus2& status);
  virtual void setPlatform(std::uint32_t platform, tStatus2& status);

  /// kPlatformNotYetKnown until setPlatform.
  std::uint32_t getPlatform() const { return _platform.load(); }
  const tURL& getPrimaryURL() const { return _primary.url; }
  const tURL& getSecondaryURL() const { return _secondary.url; }
  iStorageLock* getPrimaryLock() const { return _primary.lock; }
  iStorageLock* getSecondaryLock() const { return _secondary.lock; }
  bool hasSecondaryAccessor() const { return !isNullStorageAccessor(_secondary.accessor); }
  /// Null when no cache maker was set.
  iStorageSessionCache* getPropertyBagCache() const { return _propertyBags.get(); }
  iStorageSessionCache* getSpecificationCache() const { return _specifications.get(); }

  /// Installs a back end: clears both caches, gives the old lock back, keeps the accessor and a copy of
  /// the URL (none: the null accessor and the empty URL, whatever URL is given) and takes its lock.
  void setPrimaryAccessor(iStorageAccessor* accessor, const tURL& url, tStatus2& status);
  void setSecondaryAccessor(iStorageAccessor* accessor, const tURL& url, tStatus2& status);

  /// The read locks of the primary store, then of the secondary, then the change-number check; nothing
  /// stays taken when any step fails.
  void acquireReadLock(tStatus2& status);
  /// Releases both read locks, also when the status holds an error; the worst code survives.
  void releaseReadLock(tStatus2& status);
  /// The write intent of the primary store, then the change-number check. The writer releases the intent
  /// itself (releaseWriteIntent of the primary lock).
  void acquireWriteLock(tStatus2& status);
  /// Clears both caches when either back end's change number moved since the last check.
  void invalidateCachesIfChanged(tStatus2& status);
  /// Drops what a writer changed in its private copy; failures are dropped.
  void discardCachedChanges();
  /// The primary store's change number at the last check.
  std::uint64_t getRecordedChangeNumber() const;
  /// Records the back ends' change numbers as seen: a writer's save does so after its commit.
  void recordChangeNumbers(std::uint64_t primary, std::uint64_t secondary);

  /// The secondary URL when the session has a secondary store, else the primary URL; -50150 when that
  /// has no record.
  void getHostURL(tURL& url, tStatus2& status) const;
  /// 1 when marked as the system store; -229750 and 0 for a pair; 0 without a primary back end; else 1
  /// exactly when the primary URL names a configuration store.
  std::uint32_t isZYSGlobalSystemStorage(tStatus2& status) const;
  /// The primary configuration-store accessor's host name; -201234 for another back end.
  void getZYSHostname(std::u16string& host, tStatus2& status) const;
  /// Asks the primary, then the secondary configuration-store accessor; with neither answering and a
  /// clean status, a non-null blob ID is its own object GUID. The object GUID is not cleared first.
  void translateGUIBlobIDToObjectID(const tSSGUID& blob, tSSGUID& object, tStatus2& status) const;
  /// The null GUID first, then the primary's answer, then the secondary's.
  void getGUIBlobID(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& blob,
                    tStatus2& status) const;

 private:
  struct tPlace {
    iStorageAccessor* accessor;
    tURL url;
    std::uint64_t lastChangeNumber = 0;
    iStorageLock* lock = nullptr;
  };
  void _install(tPlace& place, iStorageAccessor* accessor, const tURL& url, tStatus2& status);
  void _clearCaches(tStatus2& status);
  void _makeCaches(tStatus2& status);

  tStorageAccessorNullImplementation& _nullAccessor;
  tPlace _primary;
  tPlace _secondary;
  std::unique_ptr<iStorageSessionCache> _propertyBags;
  std::unique_ptr<iStorageSessionCache> _specifications;
  std::uint32_t _systemStorage = 0;
  std::atomic<std::uint32_t> _platform{kPlatformNotYetKnown};
  /// Guards the change-number check, the recorded numbers and the cache clearing.
  mutable std::mutex _changeCheck;
};

}  // namespace nQWMS100
