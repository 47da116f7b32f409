#pragma once

/// The storage back end over one configuration store (a machine's store, local or remote, or an offline
/// store file) and its hardware configuration. Every operation takes the accessor's own re-entrant lock;
/// the per-class work goes to the class accessors, the channels, tasks and scales to the software
/// resources. The locks it hands out (tZYSStorageLock) wrap the cross-process lock of the URL.
///
/// Lock order, outermost first: the session's storage lock (the cross-process lock of the URL), then the
/// store's write section (a file lock, held by a writer from its exclusive lock to its release), then
/// the accessor's own lock. The accessor's lock is only ever held for a short step and never while
/// waiting for a file lock: a writer that holds the write section takes the accessor's lock after its
/// commit, so a reader or writer that waited for the section under that lock would wait for ever.

#include <cstdint>
#include <set>

#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/session/tURL.h"
#include "qwms/specifications/specificationServices.h"
#include "qwms/zys/tSoftwareResourceStorageZYS.h"
#include "qwms/zys/tZYSPointer.h"

namespace nQWOSK100 {
class iSyncObject;
}
namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMS100 {

struct tZYSAccessorContext;

class tStorageAccessorZYS final : public virtual iStorageAccessor,
                                  public virtual iConfigurationStoreAccessor,
                                  public virtual iSpecificationStore {
 public:
  /// Keeps a reference on the store; -201234 when the store or the hardware configuration is missing. The
  /// hardware configuration stays the creator's, who finalises it after the accessor is gone.
  tStorageAccessorZYS(const tURL& url, nZYS::IzysStorage* store, nQWTVC100::tTVCConfiguration* configuration,
                      tStatus2& status);
  /// The same over the store of a provider.
  tStorageAccessorZYS(const tURL& url, nZYS::IzysStoreProvider* provider,
                      nQWTVC100::tTVCConfiguration* configuration, tStatus2& status);
  ~tStorageAccessorZYS() override;
  tStorageAccessorZYS(const tStorageAccessorZYS&) = delete;
  tStorageAccessorZYS& operator=(const tStorageAccessorZYS&) = delete;

  void getURL(tURL& url, tStatus2& status) override;
  std::uint32_t getPlatform(tStatus2& status) override;
  std::uint64_t getLastChangeNumber(tStatus2& status) override;
  void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) override;
  void appendObjectsForStorageClass(tStorageClass storageClass, tObjectIDNamePairAdder& adder,
                                    tStatus2& status) override;
  /// Not supported: -229750.
  tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                tStatus2& status) override;
  void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) override;
  tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) override;
  /// -201266 when the bag lacks the class's name attribute (the object stays added).
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) override;
  tSSGUID setProperties(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) override;
  void deleteObject(const tSSGUID& object, tStatus2& status) override;
  /// Raises the change number, saves the hardware configuration and the store; any failure reverts both.
  /// The caller holds the exclusive lock.
  void commit(tStatus2& status) override;
  void revert(tStatus2& status) override;
  iStorageLock* createLock(tStatus2& status) override;
  void releaseLock(iStorageLock*& lock, tStatus2& status) override;

  void getHostname(std::u16string& host, tStatus2& status) override;
  void translateGUIBlobIDToObjectID(const tSSGUID& blob, tSSGUID& object, tStatus2& status) override;
  void getGUIBlobID(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& blob,
                    tStatus2& status) override;
  std::uint32_t isAssistantBlobPresent(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                       tStatus2& status);

  tSSGUID getTaskSpecificationForName(const tCaseInsensitiveWString& name, tChannelTaskSpecification& task,
                                      tStatus2& status) override;
  /// "task/channel" names a channel of a task, a name without '/' a global channel.
  tSSGUID getChannelSpecificationForName(const tCaseInsensitiveWString& name, tChannelSpecification& channel,
                                         tStatus2& status) override;
  tSSGUID getScaleSpecificationForName(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                                       tStatus2& status) override;
  void getChannelSpecification(const tSSGUID& id, tChannelSpecification& channel, tStatus2& status) override;
  void lookUpObjectName(const tCaseInsensitiveWString& task, tNameList& channels, tStatus2& status) override;
  tSSGUID addTask(const tChannelTaskSpecification& task, tStatus2& status) override;
  tSSGUID addChannel(const tChannelSpecification& channel, tStatus2& status) override;
  tSSGUID addScale(const tScaleSpecification& scale, tStatus2& status) override;
  tSSGUID setTaskSpecification(const tSSGUID& id, const tChannelTaskSpecification& task,
                               tStatus2& status) override;
  tSSGUID setChannelSpecification(const tSSGUID& id, const tChannelSpecification& channel,
                                  tStatus2& status) override;
  tSSGUID setScaleSpecification(const tSSGUID& id, const tScaleSpecification& scale,
                                tStatus2& status) override;

  /// Tells the store's clients that the objects changed; only for a machine's store. The caller holds the
  /// accessor's lock (lockSync).
  void sendClientUpdateRequest(const std::set<tSSGUID>& objects, tStatus2& status);

  // For the storage lock: the accessor's own lock and the change numbers it keeps.
  void lockSync(tStatus2& status);
  void unlockSync();
  std::uint64_t getChangeNumber(tStatus2& status);
  void setChangeNumber(std::uint64_t value, tStatus2& status);
  std::uint64_t& writeIntentChangeNumber() { return _writeIntentChangeNumber; }
  std::uint64_t& exclusiveChangeNumber() { return _exclusiveChangeNumber; }
  /// The change number after this accessor's last own commit (all ones before any).
  std::uint64_t lastOwnCommit() const { return _lastOwnCommit; }
  /// Waits, polling every 10 ms, until the store grants its write section, and hands the granted section
  /// to the caller; null when the store has none or on an error. Called without the accessor's lock.
  nZYS::IzysSynchronisation* waitForStoreWriteSection(tStatus2& status);
  /// Keeps a granted section until leaveStoreWriteSection. The caller holds the accessor's lock.
  void holdStoreWriteSection(nZYS::IzysSynchronisation* section);
  void leaveStoreWriteSection(tStatus2& status);
  tSoftwareResourceStorageZYS& softwareResources() { return _softwareResources; }
  nZYS::IzysStorage* getStore() const { return _store.get(); }
  nQWTVC100::tTVCConfiguration* getHardwareConfiguration() const { return _configuration; }

 private:
  /// Holds the accessor's lock for one operation; `held` tells whether it was taken.
  class tSyncGuard;
  tZYSAccessorContext _context();
  void _openSync(tStatus2& status);

  nQWOSK100::iSyncObject* _sync = nullptr;
  tURL _url;
  IzysStorageEZPtr _store;
  tZYSPointer<nZYS::IzysStoreProvider> _provider;
  tSoftwareResourceStorageZYS _softwareResources;
  nQWTVC100::tTVCConfiguration* _configuration = nullptr;
  IzysObjectEZPtr _root;
  std::uint64_t _writeIntentChangeNumber = ~std::uint64_t{0};
  std::uint64_t _exclusiveChangeNumber = 0;
  std::uint64_t _lastOwnCommit = ~std::uint64_t{0};
  nZYS::IzysSynchronisation* _writeSection = nullptr;
};

/// The lock of a configuration-store session: the cross-process lock of the URL, serialised with the
/// accessor, dropping the name caches when another client changed the store, and refusing a save
/// (-201232) when another client committed since the writer began.
class tZYSStorageLock final : public virtual iStorageLock {
 public:
  /// Takes over `inner`.
  tZYSStorageLock(tStorageAccessorZYS& accessor, iStorageLock* inner);
  ~tZYSStorageLock() override;

  void acquireRead(tStatus2& status) override;
  void releaseRead(tStatus2& status) override;
  void acquireWriteIntent(tStatus2& status) override;
  void releaseWriteIntent(tStatus2& status) override;
  void acquireWrite(tStatus2& status) override;
  void releaseWrite(tStatus2& status) override;

 private:
  void _acquireShared(bool writeIntent, tStatus2& status);
  void _releaseShared(bool writeIntent, tStatus2& status);

  tStorageAccessorZYS& _accessor;
  iStorageLock* _inner;
};

class iStorageSession;

/// The hardware configuration behind the session: that of its configuration store, the one behind a paired
/// session first; null for a session of no configuration store.
nQWTVC100::tTVCConfiguration* getHardwareConfigurationOfSession(iStorageSession* session, tStatus2& status);

/// The configuration-store back end of the accessor factory: opens the store and the hardware
/// configuration of a URL and builds the accessor; finalises the hardware configuration after deleting it.
/// Also the services that a writer's save of a machine's store calls (the store's client update request).
void plugInConfigurationStoreBackEnd();
void withdrawConfigurationStoreBackEnd();

}  // namespace nQWMS100
