/*
 * Reads and writes the objects of one configuration store, handing property bags to per-class
 * accessors and whole specifications to the software resource storage. Operations run under a
 * mutex that tSyncGuard takes for their duration. A save goes through the storage lock: the write
 * intent records the store's change number, the write lock waits for the store's write section and
 * compares the number again, and commit then raises it by one. A failed commit reverts. The back
 * end at the end creates and destroys accessors together with their hardware configuration.
 */
#include "qwms/zys/tStorageAccessorZYS.h"

#include <memory>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwms/access/iSystemStoreSaveServices.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/locks/storageLockFactory.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/utilities/storageNames.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwosku/sync.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tVANTParamBlock.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

constexpr std::uint32_t kLocalPlatform = 3;
// The property of a GUI blob object that getGUIBlobID matches against the resource's name.
constexpr nZYS::tTag kBlobName = 0xB8C00013;
// The reference from a GUI blob object back to its channel or task; translateGUIBlobIDToObjectID
// follows it.
constexpr nZYS::tTag kBlobResource = 0x20C00029;
// The pause between two questions to the write section: a wait of one second asks about 100 times.
constexpr std::uint32_t kSynchronisationPollMilliseconds = 10;
/// The client update request of a save: its kind inside the block, and the resource it is sent to.
constexpr std::uint32_t kUpdateRequestKind = 11;
constexpr std::uint32_t kUpdateSendKind = 1;
constexpr tSSGUID kUpdateResource{
    0x53521EC3, 0xB5FF, 0x41CA, {0xBD, 0xDA, 0x39, 0x2E, 0x70, 0xC3, 0x48, 0xAD}};
constexpr const char* kParamBlockClass = "nQWTVC100::tVANTParamBlock";

/// A parameter block made by name through the broker, deleted the same way.
class tParamBlock {
 public:
  /// The block of createVANTParamBlock; none, with the reason in the status, when the class is missing.
  explicit tParamBlock(tStatus2& status) { createVANTParamBlock(status); }
  // Makes an instance only when the class lookup succeeded. `_block` stays null on every failure,
  // so callers test the block before they use it.
  void createVANTParamBlock(tStatus2& status) {
    nQWOBK100::tLongStatus code = 0;
    _class = nQWOBK100::tClass::forName(kParamBlockClass, code);
    nQWOBK100::tObject* object = code < 0 ? nullptr : _class.newInstance(code);
    if (code < 0) {
      raise(status, code);
      return;
    }
    _block = nQWOBK100::classCast<nQWTVC100::iVANTParamBlock>(object);
    if (!_block) {
      // An instance of the wrong class is deleted here, because `_block` does not hold it and the
      // destructor would not reach it.
      _class.deleteInstance(object, code);
      raise(status, kErrorWrongClass);
    }
  }
  // Covers early exits, with a failed deletion ending in `_ignored`. Code that wants to see that
  // failure calls release itself, after which the null `_block` leaves nothing to do here.
  ~tParamBlock() { release(_ignored); }
  void release(tStatus2& status) {
    if (!_block) return;
    nQWOBK100::tLongStatus code = 0;
    _class.deleteInstance(_block, code);
    _block = nullptr;
    if (code < 0) raise(status, code);
  }
  nQWTVC100::iVANTParamBlock* operator->() const { return _block; }
  explicit operator bool() const { return _block != nullptr; }

 private:
  nQWOBK100::tClass _class;
  nQWTVC100::iVANTParamBlock* _block = nullptr;
  tStatus2 _ignored;
};

}  // namespace

/// Holds the accessor's lock for one operation.
class tStorageAccessorZYS::tSyncGuard {
 public:
  // Takes nothing when the status already holds an error: `held` stays false, and the operation
  // must return without touching the accessor. The destructor unlocks only what was really taken.
  tSyncGuard(tStorageAccessorZYS& accessor, tStatus2& status) : _accessor(accessor) {
    if (status.isFatal()) return;
    accessor.lockSync(status);
    held = status.isNotFatal();
  }
  ~tSyncGuard() {
    if (held) _accessor.unlockSync();
  }
  bool held = false;

 private:
  tStorageAccessorZYS& _accessor;
};

// Takes a reference of its own on the store. The configuration is only pointed at and not
// finalized by the destructor; the back end below does that once the accessor is gone.
tStorageAccessorZYS::tStorageAccessorZYS(const tURL& url, nZYS::IzysStorage* store,
                                         nQWTVC100::tTVCConfiguration* configuration, tStatus2& status)
    : _url(url),
      _store(IzysStorageEZPtr::share(store)),
      _softwareResources(store, status),
      _configuration(configuration) {
  if (!store || !configuration) {
    raise(status, kErrorConfigurationStoreMissing);
    return;
  }
  _openSync(status);
}

// Gets the store from the provider by way of the software resource storage, so `_store` can be set
// only after that member is built. Both then work on the same store object.
tStorageAccessorZYS::tStorageAccessorZYS(const tURL& url, nZYS::IzysStoreProvider* provider,
                                         nQWTVC100::tTVCConfiguration* configuration, tStatus2& status)
    : _url(url),
      _provider(tZYSPointer<nZYS::IzysStoreProvider>::share(provider)),
      _softwareResources(provider, status),
      _configuration(configuration) {
  if (!provider || !configuration) {
    raise(status, kErrorConfigurationStoreMissing);
    return;
  }
  _store = IzysStorageEZPtr::share(_softwareResources.getStore());
  _openSync(status);
}

// A write section still held is ended before its reference goes, as other clients could otherwise
// keep waiting for it.
tStorageAccessorZYS::~tStorageAccessorZYS() {
  if (_writeSection) {
    _writeSection->done();
    _writeSection->release();
  }
  if (_sync) nQWOSK100::syncClose(_sync);
}

// Without the mutex opened here, lockSync fails with a missing object and no guarded operation
// runs.
void tStorageAccessorZYS::_openSync(tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t code = 0;
  nQWOSK100::tSyncOpenRequest request;
  request.kind = nQWOSK100::kSyncMutex;
  _sync = nQWOSK100::syncOpen(request, &code);
  if (code < 0) raise(status, code);
}

// Waits without a time limit. The same thread may ask again while it holds the mutex: commit calls
// revert, which takes it a second time, so the mutex has to count nested acquisitions.
void tStorageAccessorZYS::lockSync(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_sync) return raise(status, kErrorMissingObject);
  std::int32_t code = 0;
  _sync->wait(nQWOSK100::kWaitForever, &code);
  if (code < 0) raise(status, code);
}

void tStorageAccessorZYS::unlockSync() {
  std::int32_t code = 0;
  if (_sync) _sync->release(&code);
}

// Bundles pointers into this accessor, so a context must not outlive it.
tZYSAccessorContext tStorageAccessorZYS::_context() {
  return tZYSAccessorContext{&_url, _store.get(), _configuration, &_softwareResources};
}

void tStorageAccessorZYS::getURL(tURL& url, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  // A URL whose store type cannot be told is refused as an invalid argument, and the caller's
  // `url` stays as it was.
  tStatus2 asking;
  _url.getBackingStoreType(asking);
  if (asking.isFatal()) return raise(status, kErrorInvalidArgument);
  url = _url;
}

// Answers with a constant for a store that is not remote; for a remote one, the machine at the
// URL's IPv4 address is asked. All bits set is the result when the lock or the address cannot be
// had.
std::uint32_t tStorageAccessorZYS::getPlatform(tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return ~std::uint32_t{0};
  if (_url.getBackingStoreLocality(status) != tURL::kRemote) return kLocalPlatform;
  std::string host;
  _url.getIPv4NetworkAddressPortion(host, status);
  if (status.isFatal()) return ~std::uint32_t{0};
  return static_cast<std::uint32_t>(nQWTVC100::tRemoteTVCProxy(host.c_str()).getPlatform(status));
}

// Takes no lock itself, so callers must hold the accessor's. The root object is kept in `_root`
// once found, until revert drops it. A store without one counts as 0, and a commit based on that
// writes 1.
std::uint64_t tStorageAccessorZYS::getChangeNumber(tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!_root) {
    _root = IzysObjectEZPtr(findZYSRootObject(_store.lend(), status));
    if (!_root) return 0;
  }
  return getZYSChangeNumber(_root.lend(), status);
}

// Unlike getChangeNumber, makes the root object when the search finds none, since the number needs
// an object to be written to.
void tStorageAccessorZYS::setChangeNumber(std::uint64_t value, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_root) _root = IzysObjectEZPtr(findZYSRootObject(_store.lend(), status));
  if (!_root && status.isNotFatal()) _root = IzysObjectEZPtr(createZYSRootObject(_store.lend(), status));
  setZYSU64StreamProperty(_root.lend(), kZYSChangeNumberTag, value, status);
}

std::uint64_t tStorageAccessorZYS::getLastChangeNumber(tStatus2& status) {
  tSyncGuard guard(*this, status);
  return guard.held ? getChangeNumber(status) : 0;
}

void tStorageAccessorZYS::getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  std::vector<tStorageClass> registered;
  iStorageClassAccessorZYS::getSupportedStorageClasses(registered, status);
  // Appends only what the list lacks, so classes that the caller brought along keep their place
  // and are not doubled.
  for (tStorageClass each : registered)
    if (std::find(classes.begin(), classes.end(), each) == classes.end()) classes.push_back(each);
}

void tStorageAccessorZYS::appendObjectsForStorageClass(tStorageClass storageClass,
                                                       tObjectIDNamePairAdder& adder, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  // The accessor found is called without a check in between; a failed lookup travels on in the
  // status.
  iStorageClassAccessorZYS::getAccessorForStorageClass(storageClass, status)
      .appendObjects(_context(), adder, status);
}

// Refuses whatever the arguments are, but keeps an error that is already held. Names are resolved
// by the calls that fetch a specification by name, such as getTaskSpecificationForName.
tSSGUID tStorageAccessorZYS::getObjectGUIDFromName(tStorageClass, const tCaseInsensitiveWString&,
                                                   tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
  return {};
}

void tStorageAccessorZYS::getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  const tZYSAccessorContext context = _context();
  iStorageClassAccessorZYS::getAccessorForObject(context, object, status)
      .getProperties(context, object, properties, status);
}

tStorageClass tStorageAccessorZYS::getStorageClassForObject(const tSSGUID& object, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return tStorageClass::None;
  const tZYSAccessorContext context = _context();
  return iStorageClassAccessorZYS::getAccessorForObject(context, object, status).getStorageClass(status);
}

tSSGUID tStorageAccessorZYS::addObject(tStorageClass storageClass, const tPropertyBag& properties,
                                       tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return {};
  const tSSGUID id = iStorageClassAccessorZYS::getAccessorForStorageClass(storageClass, status)
                         .addObject(_context(), properties, status);
  if (status.isNotFatal()) {
    const tAttributeID name =
        nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, status);
    if (status.isNotFatal() && !properties.contains(name)) raise(status, kErrorAttributeMissing);
  }
  // With an error the caller gets the null GUID, even if the class accessor returned an ID.
  return status.isFatal() ? tSSGUID{} : id;
}

tSSGUID tStorageAccessorZYS::setProperties(const tSSGUID& object, const tPropertyBag& properties,
                                           tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return {};
  const tZYSAccessorContext context = _context();
  return iStorageClassAccessorZYS::getAccessorForObject(context, object, status)
      .setProperties(context, object, properties, status);
}

void tStorageAccessorZYS::deleteObject(const tSSGUID& object, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  // Opened only to learn whether the object exists, and let go at once. Any failure to open it,
  // whatever the store's own code, is reported as a missing object before a class accessor is
  // chosen.
  nZYS::IzysObject* opened = nullptr;
  if (!_store || nZYS::failed(_store->getObject(object, &opened)) || !opened)
    return raise(status, kErrorStoreObjectMissing);
  opened->release();
  const tZYSAccessorContext context = _context();
  iStorageClassAccessorZYS::getAccessorForObject(context, object, status)
      .deleteObject(context, object, status);
}

// Saves hardware configuration and software resources under one new change number, the write
// intent's number plus one: an intent at 7 saves 8. If the recorded number has all bits set, the
// store's current number is the base instead.
void tStorageAccessorZYS::commit(tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  const std::uint64_t base =
      _writeIntentChangeNumber == ~std::uint64_t{0} ? getChangeNumber(status) : _writeIntentChangeNumber;
  const std::uint64_t next = base + 1;
  // Written before the two saves, so that the number reaches the store with the changes it
  // announces.
  setChangeNumber(next, status);
  if (status.isNotFatal()) {
    _configuration->saveConfigurationUnsafeWithoutLockProtection(status);
    _softwareResources.commit(status);
  }
  if (status.isFatal()) {
    // Needs a status of its own, since revert does nothing when handed an error. The caller still
    // gets the error of the commit.
    tStatus2 reverting;
    revert(reverting);
    return;
  }
  // Only a commit that went through moves the number that the next save is checked against.
  _writeIntentChangeNumber = next;
  // Lets the release of the storage lock tell this commit from another client's, so that the name
  // caches survive it.
  _lastOwnCommit = next;
}

// Drops the pending changes of both the hardware configuration and the software resources. The
// update request that follows has its own status, so it is attempted even when one of the reverts
// failed, and its error is merged afterwards.
void tStorageAccessorZYS::revert(tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  _configuration->revertConfiguration(status);
  _softwareResources.revert(status);
  // A root object made in the dropped transaction is gone with it.
  _root.reset();
  tStatus2 updating;
  sendClientUpdateRequest({}, updating);
  merge(status, updating);
}

// The lock chosen for the URL becomes the inner lock, which the returned object owns and deletes.
// One that arrives together with an error is deleted here; deleting null does nothing.
iStorageLock* tStorageAccessorZYS::createLock(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  iStorageLock* inner = createStorageLockForURL(_url, status);
  if (status.isFatal()) {
    delete inner;
    return nullptr;
  }
  return new tZYSStorageLock(*this, inner);
}

// Works even while the status holds an error, and nulls the caller's pointer so that a second call
// has nothing to delete.
void tStorageAccessorZYS::releaseLock(iStorageLock*& lock, tStatus2&) {
  delete lock;
  lock = nullptr;
}

// Asks for the offline storage's host first and turns to the configuration's own host name when
// that fails. The failure stays in `offline` and is not reported.
void tStorageAccessorZYS::getHostname(std::u16string& host, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 offline;
  _configuration->getOfflineStorageComputingDeviceHostname(host, offline);
  if (offline.isFatal()) _configuration->getHostname(host);
}

// Finding nothing is no error: an empty name, a class other than task or channel, and a name
// without a blob object all leave the null GUID. Of several matches the first is taken.
void tStorageAccessorZYS::getGUIBlobID(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                       tSSGUID& blob, tStatus2& status) {
  blob = {};
  if (status.isFatal() || name.empty()) return;
  const tSSGUID* blobClass = storageClass == tStorageClass::Task      ? &kZYSTaskGUIBlobClass
                             : storageClass == tStorageClass::Channel ? &kZYSChannelGUIBlobClass
                                                                      : nullptr;
  if (!blobClass) return;
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  std::vector<IzysObjectEZPtr> found =
      queryZYSObjects(_store.get(), *blobClass, false, kBlobName, name.str(), status);
  if (!found.empty()) blob = getZYSObjectID(found.front().get(), status);
}

// An ID whose object is neither a task's nor a channel's GUI blob gives the null GUID without an
// error of its own.
void tStorageAccessorZYS::translateGUIBlobIDToObjectID(const tSSGUID& blob, tSSGUID& object,
                                                       tStatus2& status) {
  object = {};
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  IzysObjectEZPtr opened = openZYSObject(_store.get(), blob, status);
  const tSSGUID classID = getZYSObjectClassID(opened.get(), status);
  if (status.isFatal()) return;
  tStatus2 asking;
  if (!nQWTVC100::isType(classID, kZYSTaskGUIBlobClass, asking) &&
      !nQWTVC100::isType(classID, kZYSChannelGUIBlobClass, asking))
    return;
  if (IzysObjectEZPtr resource = getZYSReferenceProperty(opened.get(), kBlobResource, status))
    object = getZYSObjectID(resource.get(), status);
}

std::uint32_t tStorageAccessorZYS::isAssistantBlobPresent(tStorageClass storageClass,
                                                          const tCaseInsensitiveWString& name,
                                                          tStatus2& status) {
  tSSGUID blob;
  getGUIBlobID(storageClass, name, blob, status);
  // An unknown name counts as having no assistant blob: the null GUID ends the search with 0 and
  // no error.
  if (status.isFatal() || blob.isNull()) return 0;
  tSyncGuard guard(*this, status);
  return guard.held && _softwareResources.hasAssistantBlob(blob, status) ? 1 : 0;
}

// Sends the GUIDs as one serialised block through the store's client update interface. A store
// type other than the configuration store gets no request and raises no error. Takes no lock
// itself: revert calls it under its guard, and the save services below lock around it.
void tStorageAccessorZYS::sendClientUpdateRequest(const std::set<tSSGUID>& objects, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 asking;
  const tURL::tBackingStoreType type = _url.getBackingStoreType(asking);
  if (asking.isFatal())
    raise(status, kErrorInvalidArgument);
  else if (type != tURL::kConfigurationStore)
    return;
  if (status.isFatal()) return;
  tParamBlock block(status);
  if (!block) return;
  block->setRequestKind(kUpdateRequestKind);
  // An empty set, as revert passes it, still makes a request, with a count of 0 and no GUIDs.
  block->setObjectCount(static_cast<std::uint32_t>(objects.size()));
  for (const tSSGUID& object : objects) block->addObjectGUID(object);
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  block->getSerialisedBlock(data, size);
  // The update interface is reached in two steps, from store to location to update, and the
  // conditions stop at the first that fails. A query that succeeds without yielding a pointer
  // becomes a missing-object error, as the next step would call through null.
  tZYSPointer<nZYS::IzysStoreLocation> location;
  tZYSPointer<nZYS::IzysClientUpdate> update;
  if (!_store)
    raise(status, kErrorMissingObject);
  else if (checkZYSResult(_store->queryInterface(nZYS::kIIDStoreLocation, location.outAny()), status) &&
           (location || (raise(status, kErrorMissingObject), false)) &&
           checkZYSResult(location->queryInterface(nZYS::kIIDClientUpdate, update.outAny()), status)) {
    if (!update)
      raise(status, kErrorMissingObject);
    else
      checkZYSResult(update->send(kUpdateSendKind, kUpdateResource, size, data), status);
  }
  // Comes after the send, which reads `data` obtained from the block. Releasing here, not in the
  // destructor, lets a failed deletion reach the caller.
  block.release(status);
}

// Returns a reference that the caller owns, to be passed to holdStoreWriteSection or ended with
// done and release. Null without an error means that there is no store or that it has no write
// section; acquireWrite then goes on without one.
nZYS::IzysSynchronisation* tStorageAccessorZYS::waitForStoreWriteSection(tStatus2& status) {
  if (status.isFatal() || !_store) return nullptr;
  nZYS::IzysSynchronisation* section = nullptr;
  const nZYS::tResult result =
      _store->queryInterface(nZYS::kIIDSynchronisation, reinterpret_cast<void**>(&section));
  // A store lacking this interface is an expected case, so the answer is sorted out before
  // checkZYSResult can make an error of it.
  if (result == nZYS::kNoInterface) return nullptr;
  if (!checkZYSResult(result, status)) return nullptr;
  if (!section) return raise(status, kErrorMissingObject), nullptr;
  // There is no time limit: the loop ends when the section is granted or the question itself
  // fails. The failing case falls through to the release below, without which the reference would
  // leak.
  for (;;) {
    std::uint32_t granted = 0;
    if (!checkZYSResult(section->isGranted(&granted), status)) {
      addZYSStoreFileReportItem(_store.get(), status);
      break;
    }
    if (granted) return section;
    std::int32_t sleeping = 0;
    nQWOSK100::tThreadUtility::sleep(kSynchronisationPollMilliseconds, &sleeping);
  }
  section->release();
  return nullptr;
}

// Takes over the caller's reference; leaveStoreWriteSection or the destructor gives it up.
void tStorageAccessorZYS::holdStoreWriteSection(nZYS::IzysSynchronisation* section) {
  if (_writeSection) _writeSection->release();
  _writeSection = section;
}

// Does nothing when handed an error, so cleanup code passes a fresh status. The reference and the
// pointer go even if done fails, so a section is not left twice.
void tStorageAccessorZYS::leaveStoreWriteSection(tStatus2& status) {
  if (status.isFatal() || !_writeSection) return;
  checkZYSResult(_writeSection->done(), status);
  _writeSection->release();
  _writeSection = nullptr;
}

// ---- specifications, read and written in their own form

tSSGUID tStorageAccessorZYS::getTaskSpecificationForName(const tCaseInsensitiveWString& name,
                                                         tChannelTaskSpecification& task, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return {};
  const tSSGUID id = _softwareResources.findTaskIDForName(name, status);
  // A read that yields nothing and raises nothing becomes a missing-object error, so a GUID is
  // returned only with a specification that was read. An error from the lookup stays the one
  // reported.
  if (!_softwareResources.getTaskSpecification(id, task, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing);
  return status.isFatal() ? tSSGUID{} : id;
}

tSSGUID tStorageAccessorZYS::getChannelSpecificationForName(const tCaseInsensitiveWString& name,
                                                            tChannelSpecification& channel,
                                                            tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return {};
  // Splits the full name for the lookup: "Engine/Temp" is searched as channel Temp under the
  // parent Engine. Global channels are stored under an empty parent.
  tCaseInsensitiveWString parent, channelName;
  splitAtFirstSlash(name, parent, channelName, status);
  const tSSGUID id = _softwareResources.findChannelIDForName(channelName, parent, status);
  if (!_softwareResources.getChannelSpecification(id, channel, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing);
  return status.isFatal() ? tSSGUID{} : id;
}

tSSGUID tStorageAccessorZYS::getScaleSpecificationForName(const tCaseInsensitiveWString& name,
                                                          tScaleSpecification& scale, tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return {};
  const tSSGUID id = _softwareResources.findScaleIDForName(name, status);
  if (!_softwareResources.getScaleSpecification(id, scale, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing);
  return status.isFatal() ? tSSGUID{} : id;
}

void tStorageAccessorZYS::getChannelSpecification(const tSSGUID& id, tChannelSpecification& channel,
                                                  tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  if (!_softwareResources.getChannelSpecification(id, channel, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing);
}

void tStorageAccessorZYS::lookUpObjectName(const tCaseInsensitiveWString& task, tNameList& channels,
                                           tStatus2& status) {
  tSyncGuard guard(*this, status);
  if (!guard.held) return;
  // The task is looked up first, so that an unknown name is an error and not just a task without
  // channels. An empty name asks for the global channels and skips this.
  if (!task.empty() && !_softwareResources.findTaskObjectForName(task, status) && status.isNotFatal())
    return raise(status, kErrorStoreObjectMissing, {{kUsageTaskName, task}});
  _softwareResources.lookUpNameCache(task, channels, status);
  // A failed read drops the whole channel cache, so that later lookups start from the store again.
  if (status.isFatal()) _softwareResources.clearChannelCache();
}

tSSGUID tStorageAccessorZYS::addTask(const tChannelTaskSpecification& task, tStatus2& status) {
  tSyncGuard guard(*this, status);
  return guard.held ? _softwareResources.addTask(task, status) : tSSGUID{};
}

tSSGUID tStorageAccessorZYS::addChannel(const tChannelSpecification& channel, tStatus2& status) {
  tSyncGuard guard(*this, status);
  return guard.held ? _softwareResources.addChannel(channel, status) : tSSGUID{};
}

tSSGUID tStorageAccessorZYS::addScale(const tScaleSpecification& scale, tStatus2& status) {
  tSyncGuard guard(*this, status);
  return guard.held ? _softwareResources.addScale(scale, status) : tSSGUID{};
}

// Callers go on with the returned GUID, not with `id`: a rename gives the task a new one.
tSSGUID tStorageAccessorZYS::setTaskSpecification(const tSSGUID& id, const tChannelTaskSpecification& task,
                                                  tStatus2& status) {
  tSyncGuard guard(*this, status);
  return guard.held ? _softwareResources.setTaskSpecification(id, task, status) : tSSGUID{};
}

tSSGUID tStorageAccessorZYS::setChannelSpecification(const tSSGUID& id, const tChannelSpecification& channel,
                                                     tStatus2& status) {
  tSyncGuard guard(*this, status);
  return guard.held ? _softwareResources.setChannelSpecification(id, channel, status) : tSSGUID{};
}

tSSGUID tStorageAccessorZYS::setScaleSpecification(const tSSGUID& id, const tScaleSpecification& scale,
                                                   tStatus2& status) {
  tSyncGuard guard(*this, status);
  return guard.held ? _softwareResources.setScaleSpecification(id, scale, status) : tSSGUID{};
}

// ---- the storage lock

tZYSStorageLock::tZYSStorageLock(tStorageAccessorZYS& accessor, iStorageLock* inner)
    : _accessor(accessor), _inner(inner) {}

tZYSStorageLock::~tZYSStorageLock() { delete _inner; }

// Acquires the inner lock, waits out the store's write section, then takes the accessor's mutex
// for the bookkeeping only. The first acquisition opens the snapshot and checks the caches; a
// nested one takes the count from 1 to 2 and leaves both alone. A failed acquisition gives back
// its count and the inner lock, so no release may follow it.
void tZYSStorageLock::_acquireShared(bool writeIntent, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 inner;
  if (_inner) writeIntent ? _inner->acquireWriteIntent(inner) : _inner->acquireRead(inner);
  // A lock that the inner one refuses (the calling thread holds it already) leaves the accessor's
  // counts and change numbers to the holder.
  if (inner.isFatal()) return merge(status, inner);
  tSoftwareResourceStorageZYS& resources = _accessor.softwareResources();
  // Before the accessor's lock: the writer inside the section takes that lock before it leaves.
  resources.passStoreWriteSection(status);
  tStatus2 syncing;
  _accessor.lockSync(syncing);
  const bool synced = syncing.isNotFatal();
  merge(status, syncing);
  const bool counted = synced && status.isNotFatal();
  const bool first = counted && ++resources.lockNestingCount() == 1;
  if (first) {
    // Until the last release, the store's reads share the snapshot that this read takes.
    resources.enterReadSection();
    const std::uint64_t current = resources.getChangeNumber(status);
    if (status.isNotFatal()) {
      // The caches hold what was valid at the recorded number. With 7 recorded and 8 in the store,
      // someone has saved since, and cached objects may be outdated or gone.
      if (current != resources.lastChangeNumber()) resources.clearNameCaches();
      resources.lastChangeNumber() = current;
    }
  }
  if (writeIntent && synced) {
    // Each write intent records the number anew, nested or not, for acquireWrite to compare with.
    // With an error already held the record becomes 0 and the store is not read.
    tStatus2 reading = status;
    _accessor.writeIntentChangeNumber() = status.isFatal() ? 0 : _accessor.getChangeNumber(reading);
    merge(status, reading);
  }
  if (counted && status.isFatal()) {
    // Whichever read failed, the count goes back as it was, so that the next acquisition checks again.
    --resources.lockNestingCount();
    if (first) resources.leaveReadSection();
  }
  if (status.isFatal() && _inner) {
    // A fresh status, as the error already held could keep the inner lock from being released.
    tStatus2 releasing;
    writeIntent ? _inner->releaseWriteIntent(releasing) : _inner->releaseRead(releasing);
  }
  if (synced) _accessor.unlockSync();
}

// Only the release that brings the count to 0 ends the snapshot and checks the caches; going from
// 2 to 1 touches neither. The inner lock goes last, once the mutex is free.
void tZYSStorageLock::_releaseShared(bool writeIntent, tStatus2& status) {
  // Every step runs on a status of its own, so that a held error does not skip any of them.
  tStatus2 syncing;
  _accessor.lockSync(syncing);
  if (syncing.isNotFatal()) {
    tSoftwareResourceStorageZYS& resources = _accessor.softwareResources();
    if (resources.lockNestingCount() > 0 && --resources.lockNestingCount() == 0) {
      // Out of the snapshot first, so that the number read is the store's current one.
      resources.leaveReadSection();
      tStatus2 reading;
      const std::uint64_t current = resources.getChangeNumber(reading);
      if (reading.isNotFatal()) {
        // Another client's commit during the lock must not leave the caches trusted.
        if (current != resources.lastChangeNumber() && current != _accessor.lastOwnCommit())
          resources.clearNameCaches();
        // Taken over after an own commit too: with 7 recorded and an own commit of 8, the caches
        // stay, and the next acquisition compares with 8.
        resources.lastChangeNumber() = current;
      } else {
        // Without a number nothing shows that the caches are current, so they are dropped.
        resources.clearNameCaches();
      }
    }
    _accessor.unlockSync();
  }
  tStatus2 inner;
  if (_inner) writeIntent ? _inner->releaseWriteIntent(inner) : _inner->releaseRead(inner);
  merge(syncing, inner);
  merge(status, syncing);
}

void tZYSStorageLock::acquireRead(tStatus2& status) { _acquireShared(false, status); }
void tZYSStorageLock::releaseRead(tStatus2& status) { _releaseShared(false, status); }
void tZYSStorageLock::acquireWriteIntent(tStatus2& status) { _acquireShared(true, status); }
void tZYSStorageLock::releaseWriteIntent(tStatus2& status) { _releaseShared(true, status); }

// Expects the number that acquireWriteIntent recorded or that commit has moved on since. If the
// store's number no longer fits, it raises kErrorStoreChangedMeanwhile and gives back the section,
// the inner lock and the mutex.
void tZYSStorageLock::acquireWrite(tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 inner;
  if (_inner) _inner->acquireWrite(inner);
  if (inner.isFatal()) return merge(status, inner);
  // The write section is a file lock that another thread of this process may hold: it is waited for
  // before the accessor's lock, which that thread needs to finish its save.
  tStatus2 waiting = status;
  nZYS::IzysSynchronisation* granted = _accessor.waitForStoreWriteSection(waiting);
  merge(status, waiting);
  tStatus2 syncing;
  _accessor.lockSync(syncing);
  const bool synced = syncing.isNotFatal();
  merge(status, syncing);
  const bool section = granted != nullptr;
  if (granted && !synced) {
    // Without the mutex the section cannot be handed to the accessor, so it is ended on the spot.
    granted->done();
    granted->release();
  }
  if (synced) {
    if (granted) _accessor.holdStoreWriteSection(granted);
    // What another client committed before this writer got the lock must show in the number read here.
    _accessor.softwareResources().refreshReadSection();
    tStatus2 reading;
    _accessor.exclusiveChangeNumber() = _accessor.getChangeNumber(reading);
    merge(status, reading);
    // The store answers with this writer's own pending changes, whose first modification raised the number.
    const std::uint64_t committed =
        _accessor.exclusiveChangeNumber() - (_accessor.softwareResources().hasRaisedChangeNumber() ? 1 : 0);
    // With an intent at 7 and an own modification pending, the store answers 8, and 8 - 1 = 7 lets
    // the write go on. With no own modification pending, an 8 comes from another client and stops
    // it.
    if (status.isNotFatal() && committed != _accessor.writeIntentChangeNumber())
      raise(status, kErrorStoreChangedMeanwhile);
  }
  if (status.isFatal()) {
    // Fresh, because leaveStoreWriteSection would skip its work on the error held in `status`, and
    // the section would stay taken.
    tStatus2 leaving;
    if (section && synced) _accessor.leaveStoreWriteSection(leaving);
    if (_inner) _inner->releaseWrite(leaving);
  }
  if (synced) _accessor.unlockSync();
}

// Gives up the section first and the inner lock after it, the reverse of acquireWrite. Errors are
// gathered apart and merged last, so one that the caller already holds does not keep the steps
// from running.
void tZYSStorageLock::releaseWrite(tStatus2& status) {
  tStatus2 syncing;
  _accessor.lockSync(syncing);
  if (syncing.isNotFatal()) {
    _accessor.leaveStoreWriteSection(syncing);
    _accessor.unlockSync();
  }
  tStatus2 inner;
  if (_inner) _inner->releaseWrite(inner);
  merge(syncing, inner);
  merge(status, syncing);
}

// ---- the factory's back end

namespace {

class tConfigurationStoreBackEnd final : public iStorageBackEnd {
 public:
  // Builds the store, then its hardware configuration, then the accessor. The accessor points at
  // the configuration without owning it, so after a failure the accessor goes first and the
  // configuration is finalized next.
  iStorageAccessor* createAccessor(const tURL& url, tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    IzysStorageEZPtr storage(tZYSStorageBroker::createStorage(url, status));
    if (status.isFatal()) return nullptr;
    if (!storage) return raise(status, kErrorConfigurationStoreMissing), nullptr;
    nQWTVC100::tTVCConfiguration* configuration =
        nQWTVC100::tTVCConfiguration::initialize4(storage.get(), status);
    if (status.isFatal()) {
      tStatus2 ending;
      // A failed initialization may still have returned a configuration, which is finalized here
      // because no accessor will take it on.
      if (configuration) nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
      return nullptr;
    }
    auto accessor = std::make_unique<tStorageAccessorZYS>(url, storage.get(), configuration, status);
    if (status.isFatal()) {
      accessor.reset();
      tStatus2 ending;
      nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
      return nullptr;
    }
    return accessor.release();
  }

  // Returns false for null or for an accessor of another kind, which it leaves alone. The
  // configuration pointer is read before the delete, as it cannot be asked for afterwards.
  bool destroyAccessor(iStorageAccessor* accessor) override {
    auto* zys = dynamic_cast<tStorageAccessorZYS*>(accessor);
    if (!zys) return false;
    nQWTVC100::tTVCConfiguration* configuration = zys->getHardwareConfiguration();
    delete zys;
    tStatus2 ending;
    if (configuration) nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
    return true;
  }
};

tConfigurationStoreBackEnd gBackEnd;

/// What a writer's save of a machine's store asks of this back end.
class tConfigurationStoreSaveServices final : public iSystemStoreSaveServices {
 public:
  void sendClientUpdateRequest(iStorageAccessor& store, const std::set<tSSGUID>& objects,
                               tStatus2& status) override {
    auto* zys = dynamic_cast<tStorageAccessorZYS*>(&store);
    if (status.isFatal() || !zys) return;
    // Locked here, because the accessor's method takes no lock itself. The unlock follows whether
    // or not the request succeeded.
    zys->lockSync(status);
    if (status.isFatal()) return;
    zys->sendClientUpdateRequest(objects, status);
    zys->unlockSync();
  }

  /// The hardware configuration of the store waits for the device of that GUID.
  void waitForDeviceDriverToLoad(iStorageAccessor& store, const tSSGUID& object, std::uint32_t milliseconds,
                                 tStatus2& status) override {
    // Takes no accessor lock, so the wait by itself keeps no other thread out of the accessor.
    auto* zys = dynamic_cast<tStorageAccessorZYS*>(&store);
    if (status.isFatal() || !zys || !zys->getHardwareConfiguration()) return;
    zys->getHardwareConfiguration()->getDeviceConfiguration().waitForDeviceDriverToLoad(object, milliseconds,
                                                                                        status);
  }
};

tConfigurationStoreSaveServices gSaveServices;

}  // namespace

// The secondary accessor wins; the primary is asked only when the secondary is not of this kind. A
// session of another type gives null without an error.
nQWTVC100::tTVCConfiguration* getHardwareConfigurationOfSession(iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  auto* storage = dynamic_cast<tStorageSession*>(session);
  if (!storage) return nullptr;
  if (auto* secondary = dynamic_cast<tStorageAccessorZYS*>(storage->getSecondaryAccessor(status)))
    return secondary->getHardwareConfiguration();
  if (auto* primary = dynamic_cast<tStorageAccessorZYS*>(storage->getPrimaryAccessor(status)))
    return primary->getHardwareConfiguration();
  return nullptr;
}

// Registers the addresses of two static objects, which stay owned by this code. The attribute only
// places the function in that section and does not make it run, so it has to be called.
[[gnu::section(".text.startup")]] void plugInConfigurationStoreBackEnd() {
  setStorageBackEnd(tStorageBackEndKind::ConfigurationStore, &gBackEnd);
  setSystemStoreSaveServices(&gSaveServices);
}

void withdrawConfigurationStoreBackEnd() {
  // Clears the save services only while they are still the ones registered above, so a later
  // registration by other code stays in place.
  if (getSystemStoreSaveServices() == &gSaveServices) setSystemStoreSaveServices(nullptr);
  setStorageBackEnd(tStorageBackEndKind::ConfigurationStore, nullptr);
}

}  // namespace nQWMS100
