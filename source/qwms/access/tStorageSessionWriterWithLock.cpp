/*
 * Edits a storage session through a copy of a shared one and hands the changes to the primary
 * store on save. Construction copies the session, takes its write lock and sets the inherited
 * reader up on the copy. Edits go through the property bag accessor, and deletions also record
 * which other objects a later save must check or synchronize. A save runs the synchronizers first,
 * then the checks, then the commit, and notes added devices whose drivers the destructor may wait
 * for after it has given the lock back. The two recorded sets are guarded by _changeLock, and
 * _unrestricted lifts the limits on discovered devices.
 */
#include "qwms/access/tStorageSessionWriterWithLock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/storageAccess.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/access/iSystemStoreSaveServices.h"
#include "qwms/caches/tPropertyBagAccessor.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classWriters/iStorageSessionClassWriter.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

// One pointer for the whole process, not owned here. It is null until set, and both places that
// use it, save and waitForAddedDeviceDrivers, skip their call in that case.
std::atomic<iSystemStoreSaveServices*> gSaveServices{nullptr};

/// Each added device gives the drivers one minute, for all of them together.
constexpr std::chrono::milliseconds kDriverWaitPerDevice{60000};

// A failed lookup ends in the local status, so the caller's status stays as it was and the caller
// just compares attribute IDs.
tAttributeID nameAttributeOf(tStorageClass storageClass) {
  tStatus2 own;
  return nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, own);
}

}  // namespace

// The section attribute affects where the function is placed, not what it does. The atomic store
// lets a thread that loads the new pointer also see what was written to the services before they
// were set.
[[gnu::section(".text.startup")]] void setSystemStoreSaveServices(iSystemStoreSaveServices* services) {
  gSaveServices.store(services);
}
// Hands out a plain pointer without any hold on the object, so the services must outlive every
// call made through it.
iSystemStoreSaveServices* getSystemStoreSaveServices() { return gSaveServices.load(); }

// The short form: the limits on discovered devices apply, and the destructor waits for drivers.
// The base class starts with 0u and gets its session later, in _create.
tStorageSessionWriterWithLock::tStorageSessionWriterWithLock(iStorageSession* session, tStatus2& status)
    : tStorageSessionReaderWithLock(session, 0u, status) {
  _create(session, 0, kWaitForAddedDeviceDrivers, status);
}

tStorageSessionWriterWithLock::tStorageSessionWriterWithLock(iStorageSession* session,
                                                             std::uint32_t unrestricted, tStatus2& status)
    : tStorageSessionReaderWithLock(session, 0u, status) {
  _create(session, unrestricted, kWaitForAddedDeviceDrivers, status);
}

// Here wait is a yes or no: any nonzero value, 5 as well as 1, selects waiting, and 0 turns it
// off.
tStorageSessionWriterWithLock::tStorageSessionWriterWithLock(iStorageSession* session,
                                                             std::uint32_t unrestricted, std::uint32_t wait,
                                                             tStatus2& status)
    : tStorageSessionReaderWithLock(session, 0u, status) {
  _create(session, unrestricted, wait ? kWaitForAddedDeviceDrivers : kDoNotWaitForAddedDeviceDrivers, status);
}

// Reports failure through the status alone, since a constructor has no result. The record is made
// before the first test, so a writer that failed still has one, with its wait mode set, and
// _writable decides whether it can be used.
void tStorageSessionWriterWithLock::_create(iStorageSession* session, std::uint32_t unrestricted,
                                            std::uint32_t waitMode, tStatus2& status) {
  _writerImplementation = std::make_unique<tStorageSessionWriterWithLockImplementation>();
  tStorageSessionWriterWithLockImplementation& record = *_writerImplementation;
  record._waitMode = waitMode;
  if (status.isFatal()) return;
  // Copying needs the concrete session type. A null session or another implementation of the
  // interface gives a null pointer here and ends in kErrorConfigurationStoreMissing.
  record._sourceSession = dynamic_cast<tStorageSession*>(session);
  if (!record._sourceSession) return raise(status, kErrorConfigurationStoreMissing);
  record._unrestricted = unrestricted;
  record._session = std::make_unique<tStorageSession>(*record._sourceSession, status);
  record._session->acquireWriteLock(status);
  if (status.isFatal()) {
    // Without its lock the writer has no session at all: its view must never fall back on the shared one.
    _record()->_session = nullptr;
    _record()->_bags = nullptr;
    return;
  }
  // Set once the lock is known to be held. A writer whose lock was refused still owns its session
  // copy, and this flag is what stops the destructor from releasing a lock it did not get.
  record._locked = 1;
  // The reader is given the copy and not the source session, so inherited reads and this writer's
  // edits use the same session.
  _record()->initialize(record._session.get(), status);
}

// Unsaved edits are discarded here; nothing is saved implicitly. The order matters: discard the
// changes, release the lock, wait for drivers while the session still exists, then detach the
// reader and destroy the session.
tStorageSessionWriterWithLock::~tStorageSessionWriterWithLock() {
  if (!_writerImplementation) return;
  tStorageSessionWriterWithLockImplementation& record = *_writerImplementation;
  {
    std::lock_guard hold(record._changeLock);
    record._objectsToCheck.clear();
    record._objectsToSynchronize.clear();
  }
  if (record._session) {
    record._session->discardCachedChanges();
    if (record._locked) {
      tStatus2 releasing;
      record._session->getPrimaryLock()->releaseWriteIntent(releasing);
    }
  }
  // Outside every storage lock, so that waiting for drivers keeps no other writer out.
  if (record._waitMode != kDoNotWaitForAddedDeviceDrivers) waitForAddedDeviceDrivers();
  // The base class destructor runs after this one. Its pointers are cleared before the session
  // goes, so it cannot find one to a destroyed object.
  if (_record()) _record()->_session = nullptr, _record()->_bags = nullptr;
  record._session.reset();
}

tStorageSessionWriterWithLockInternal::~tStorageSessionWriterWithLockInternal() = default;

// The common gate of the editing methods. The reader side must be ready and the writer must own a
// session; a missing session raises kErrorMissingObject, so callers can simply return.
bool tStorageSessionWriterWithLock::_writable(tStatus2& status) const {
  if (!_ready(status)) return false;
  if (_writerImplementation && _writerImplementation->_session) return true;
  raise(status, kErrorMissingObject);
  return false;
}

// Protects the attributes that identify a discovered device. If the class lists A and B as
// identity, a restricted writer is refused B on such a device, with B in the report, but may write
// C. Objects that are not discovered, and unrestricted writers, pass without the list being built.
void tStorageSessionWriterWithLock::checkAttributeWritable(const tSSGUID& object, tAttributeID attribute,
                                                           tStatus2& status) {
  if (!_writable(status) || _writerImplementation->_unrestricted) return;
  if (!isOSDiscoveredDevice(object, status)) return;
  std::vector<tAttributeID> identity;
  nStorageClassStaticQueries::appendStorageClassDiscoveredDeviceAttributeIDs(
      getStorageClassForObject(object, status), identity, status);
  if (std::find(identity.begin(), identity.end(), attribute) != identity.end())
    raise(status, kErrorStoreOperationUnsupported, {{kUsageAttribute, tPropertyID{attribute}}});
}

namespace {

/// A name held by an object of another class of the name space (a task's, for a channel): the report
/// names that object too, under its own kind, as it is stored.
void nameHolderOfOtherClass(const tStorageSessionReaderWithLock& reader, const tSSGUID& holder,
                            tStorageClass storageClass, tStatus2& status) {
  // Failures while looking up the holder stay in this local status, so the name error already
  // raised remains the one reported.
  tStatus2 reading;
  const tStorageClass holderClass = reader.getStorageClassForObject(holder, reading);
  tCaseInsensitiveWString held;
  reader.getName(holder, held, reading);
  if (reading.isNotFatal() && holderClass != storageClass)
    nQWKVRF100::addObjectOfClassNameReportItem(status, holderClass, held.str());
}

}  // namespace

bool tStorageSessionWriterWithLock::_isTakenByAnother(const tSSGUID& object, tStorageClass storageClass,
                                                      const tCaseInsensitiveWString& name, tStatus2& status) {
  tSSGUID holder;
  // An object holding the name itself is no conflict. If X holds a name, the test gives false for
  // X, while for Y it raises kErrorNameInUse and gives true.
  if (!isNameInUse(storageClass, name, holder, status) || holder == object) return false;
  raise(status, kErrorNameInUse, {{kUsageNameChecked, name}});
  nameHolderOfOtherClass(*this, holder, storageClass, status);
  return true;
}

// True means the caller must stop, either because the name is taken or because the status is
// fatal. An attribute other than the class's name attribute gives false at once, as it cannot
// clash with a name.
bool tStorageSessionWriterWithLock::_refusesName(const tSSGUID& object, tAttributeID attribute,
                                                 const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return true;
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  if (status.isFatal()) return true;
  if (attribute != nameAttributeOf(storageClass)) return false;
  tCaseInsensitiveWString current;
  tStatus2 reading;
  // Read into a status of its own: if the current name cannot be read, the write is not refused
  // for that, and the new name goes through the full test.
  getName(object, current, reading);
  // Another letter case of the object's own name needs no check.
  if (reading.isNotFatal() && current == name) return false;
  return _isTakenByAnother(object, storageClass, name, status);
}

// The shared path of setAttributeString and the macro-made setters; T selects the typed store
// call. The template is defined in this source file, so a use from another one would need an
// explicit instantiation here.
template <class T>
void tStorageSessionWriterWithLock::_setChecked(const tSSGUID& object, tAttributeID attribute, const T& value,
                                                tStatus2& status) {
  checkAttributeWritable(object, attribute, status);
  if (_writable(status)) getPropertyBagAccessor(status)->setTypedAttribute(object, attribute, value, status);
}

void tStorageSessionWriterWithLock::setAttributeValue(const tSSGUID& object, tAttributeID attribute,
                                                      const iValue& value, tStatus2& status) {
  if (!_writable(status)) return;
  // The value's type is known only at run time. Text is the one type that can carry a name, so
  // other values skip the name test.
  if (auto* text = dynamic_cast<const tValue<tCaseInsensitiveWString>*>(&value))
    if (_refusesName(object, attribute, text->getValue(), status)) return;
  checkAttributeWritable(object, attribute, status);
  if (_writable(status)) getPropertyBagAccessor(status)->setAttributeValue(object, attribute, value, status);
}

// Applies the identity check but not the name test that setAttributeString makes. A caller that
// writes a name through here must have settled beforehand that it is free.
void tStorageSessionWriterWithLock::setStringAttributeValue(const tSSGUID& object, tAttributeID attribute,
                                                            const tCaseInsensitiveWString& value,
                                                            tStatus2& status) {
  if (!_writable(status)) return;
  checkAttributeWritable(object, attribute, status);
  if (_writable(status))
    getPropertyBagAccessor(status)->setAttributeValue(object, attribute,
                                                      tValue<tCaseInsensitiveWString>(value), status);
}

void tStorageSessionWriterWithLock::setAttributeString(const tSSGUID& object, tAttributeID attribute,
                                                       const tCaseInsensitiveWString& value,
                                                       tStatus2& status) {
  if (!_writable(status) || _refusesName(object, attribute, value, status)) return;
  _setChecked(object, attribute, value, status);
}

// Makes one setter per line below. The parameter type decides the instantiation of _setChecked, so
// Bool and U32, both std::uint32_t, share one. Plain text is not in the list because its setter
// needs the name test first.
#define QW_SETTER(Name, Type)                                                                           \
  void tStorageSessionWriterWithLock::setAttribute##Name(const tSSGUID& object, tAttributeID attribute, \
                                                         Type value, tStatus2& status) {                \
    _setChecked(object, attribute, value, status);                                                      \
  }
QW_SETTER(Bool, std::uint32_t)
QW_SETTER(I32, std::int32_t)
QW_SETTER(U32, std::uint32_t)
QW_SETTER(I64, std::int64_t)
QW_SETTER(U64, std::uint64_t)
QW_SETTER(F64, double)
QW_SETTER(I32Vtr, const std::vector<std::int32_t>&)
QW_SETTER(U32Vtr, const std::vector<std::uint32_t>&)
QW_SETTER(I64Vtr, const std::vector<std::int64_t>&)
QW_SETTER(U64Vtr, const std::vector<std::uint64_t>&)
QW_SETTER(F64Vtr, const std::vector<double>&)
QW_SETTER(StringVtr, const std::vector<tCaseInsensitiveWString>&)
QW_SETTER(Time, const tSSTimeAbsolute&)
QW_SETTER(GUID, const tSSGUID&)
#undef QW_SETTER

tSSGUID tStorageSessionWriterWithLock::addObject(tStorageClass storageClass, const tPropertyBag& properties,
                                                 tStatus2& status) {
  // A failed add returns a default tSSGUID, so callers must look at the status.
  if (!_writable(status)) return {};
  tPropertyBagAccessor& bags = *getPropertyBagAccessor(status);
  tCaseInsensitiveWString name;
  bags.getNameFromBag(storageClass, properties, name, status);
  if (status.isFatal()) return {};
  tSSGUID holder;
  // Unlike in _isTakenByAnother, any holder is a conflict here: the new object has no GUID yet
  // that could equal the holder's.
  if (isNameInUse(storageClass, name, holder, status)) {
    raise(status, kErrorNameInUse, {{kUsageNameChecked, name}});
    nameHolderOfOtherClass(*this, holder, storageClass, status);
    return {};
  }
  // With no stored object to ask about, the class and the properties decide whether this describes
  // a discovered device. The name was tested first, so a bag that fails both tests reports the
  // name.
  if (!_writerImplementation->_unrestricted && isOSDiscoveredDevice(storageClass, properties, status)) {
    raise(status, kErrorDiscoveredDeviceRestricted);
    return {};
  }
  return bags.addObject(storageClass, properties, status);
}

// Asks both back ends directly instead of the cached view. True needs the secondary to hold the
// object and the primary not to; held by both, or by neither, gives false. Failures of the asking
// stay local.
bool tStorageSessionWriterWithLock::_isHeldOnlyBySecondary(const tSSGUID& object) {
  tStorageSession& session = *_writerImplementation->_session;
  tStatus2 asking;
  iStorageAccessor* secondary = session.getSecondaryAccessor(asking);
  iStorageAccessor* primary = session.getPrimaryAccessor(asking);
  // The null accessor stands for having no secondary store, so nothing can be held there.
  if (!secondary || !primary || secondary == &getNullStorageAccessor()) return false;
  // A back end answers an object it does not hold with no class or with a failure.
  auto holds = [&](iStorageAccessor& accessor) {
    tStatus2 asked;
    return accessor.getStorageClassForObject(object, asked) != tStorageClass::None && asked.isNotFatal();
  };
  return holds(*secondary) && !holds(*primary);
}

// The refusal for objects of the secondary store applies to unrestricted writers too; the
// deletable test that follows does not. With withChildren at 0 the children are not deleted.
void tStorageSessionWriterWithLock::deleteObject(const tSSGUID& object, std::uint32_t withChildren,
                                                 tStatus2& status) {
  if (!_writable(status)) return;
  // A save would leave such an object where it is and report success.
  if (_isHeldOnlyBySecondary(object)) {
    tStatus2 naming;
    tCaseInsensitiveWString name;
    // If the name cannot be read, the failure stays in the local status and the refusal is raised
    // all the same.
    getName(object, name, naming);
    return raise(status, kErrorStoreOperationUnsupported, {{kUsageObjectName, name}});
  }
  if (!_writerImplementation->_unrestricted) {
    const std::uint32_t deletable = isDeletable(object, status);
    // A failed question and the answer no are kept apart: the first leaves its own error in the
    // status, the second raises the not-deletable error.
    if (status.isFatal()) return;
    if (!deletable) return raiseObjectNotDeletable(*this, object, status);
  }
  // Children go first, because the class reader is asked about each child together with its parent
  // and the parent must still be there to be read.
  if (withChildren) deleteChildObjects(object, status);
  deleteObjectAndNotifyClassWriters(object, status);
}

// Works depth first and leaves the parent itself to the caller. With A holding B and C, and B
// holding D, the order of deletion is D, B, C. The list of children is complete before the first
// deletion, so removing one does not disturb the loop.
void tStorageSessionWriterWithLock::deleteChildObjects(const tSSGUID& parent, tStatus2& status) {
  if (!_writable(status)) return;
  std::vector<tSSGUID> children;
  getChildren(parent, children, status);
  if (status.isFatal()) return;
  const iStorageSessionClassReader* reader =
      getClassReaderForStorageClass(getStorageClassForObject(parent, status), status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return;
    // In a restricted writer the class reader of the parent decides for each child. A child it
    // keeps is skipped with everything below it; an unrestricted writer takes them all.
    if (!_writerImplementation->_unrestricted && !reader->isDeletedWithParent(*this, parent, child, status))
      continue;
    deleteChildObjects(child, status);
    deleteObjectAndNotifyClassWriters(child, status);
  }
}

// Works in a fixed order: find who is affected while the object still exists, let the class
// writers adjust what refers to it, delete it, and then record what was found. After the deletion
// the readers could no longer follow references to it.
void tStorageSessionWriterWithLock::deleteObjectAndNotifyClassWriters(const tSSGUID& object,
                                                                      tStatus2& status) {
  if (!_writable(status)) return;
  // An object whose stored properties cannot be read (a module saved without its chassis) is refused for
  // its reader's reason before any class writer changes what refers to it.
  getPropertyBagAccessor(status)->getCachedPropertyBag(object, status);
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  // Presents the deletion as a change map with one entry, so that the collectors used by save work
  // here unchanged.
  const tChangeMap changes{{storageClass, {object}}};
  // Results are gathered in local sets and reach the shared ones after the deletion has succeeded.
  // A refused deletion therefore records nothing.
  std::set<tSSGUID> affected, toSynchronize;
  std::vector<tStorageClass> classes;
  getSupportedStorageClasses(classes, status);
  for (tStorageClass each : classes) {
    collectAffectedObjects(each, changes, affected, status);
    collectObjectsToSynchronizeForChanges(each, changes, toSynchronize, status);
    getClassWriterForStorageClass(each, status).updateForDeletedObject(*this, object, status);
  }
  if (status.isFatal()) return;
  getPropertyBagAccessor(status)->deleteObject(object, status);
  if (status.isFatal()) return;
  // Held for the merge alone; the calls to class readers and writers above run without it.
  std::lock_guard hold(_writerImplementation->_changeLock);
  std::set<tSSGUID>& toCheck = _writerImplementation->_objectsToCheck;
  std::set<tSSGUID>& synchronize = _writerImplementation->_objectsToSynchronize;
  toCheck.insert(affected.begin(), affected.end());
  synchronize.insert(toSynchronize.begin(), toSynchronize.end());
  // A deleted object is neither checked nor synchronised.
  toCheck.erase(object);
  synchronize.erase(object);
}

// The storage class says who may be affected, the map says what changed. For Channel and a map
// with Scale {s}, the Channel reader is asked which objects s affects. Results are added to the
// set, which is not cleared, so callers can gather several classes in one.
void tStorageSessionWriterWithLock::collectAffectedObjects(tStorageClass storageClass,
                                                           const tChangeMap& changes,
                                                           std::set<tSSGUID>& affected, tStatus2& status) {
  if (!_writable(status)) return;
  const iStorageSessionClassReader* reader = getClassReaderForStorageClass(storageClass, status);
  for (const auto& [changedClass, changed] : changes)
    if (!changed.empty())
      reader->appendObjectsAffectedByChanges(*this, changedClass, changed, affected, status);
}

// The same walk as collectAffectedObjects with the reader's first-pass question; its answers lead
// to synchronizing an object, not to checking it.
void tStorageSessionWriterWithLock::collectObjectsToSynchronizeForChanges(tStorageClass storageClass,
                                                                          const tChangeMap& changes,
                                                                          std::set<tSSGUID>& objects,
                                                                          tStatus2& status) {
  if (!_writable(status)) return;
  const iStorageSessionClassReader* reader = getClassReaderForStorageClass(storageClass, status);
  for (const auto& [changedClass, changed] : changes)
    if (!changed.empty())
      reader->appendObjectsAffectedByChangesFirstPass(*this, changedClass, changed, objects, status);
}

// Groups added and modified objects by class. Deleted ones are not in the map; what they affect
// reaches a save through the sets recorded at deletion. The map is emptied before the first test,
// so a writer that cannot be used yields an empty one.
void tStorageSessionWriterWithLock::buildChangeMap(tChangeMap& changes, tStatus2& status) {
  changes.clear();
  if (!_writable(status)) return;
  tPropertyBagAccessor& bags = *getPropertyBagAccessor(status);
  std::vector<tStorageClass> classes;
  getSupportedStorageClasses(classes, status);
  for (tStorageClass storageClass : classes) {
    std::set<tSSGUID> changed;
    bags.insertAddedObjects(storageClass, changed, status);
    bags.insertModifiedObjects(storageClass, changed, status);
    // A class without changes gets no entry, so a lookup by class tells directly whether anything
    // in it changed.
    if (!changed.empty()) changes.emplace(storageClass, std::move(changed));
  }
}

void tStorageSessionWriterWithLock::setSimulation(const tSSGUID& object, std::uint32_t simulated,
                                                  tStatus2& status) {
  if (!_writable(status)) return;
  tAttributeID attribute = 0;
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  if (!nStorageClassStaticQueries::getStorageClassSimulationAttributeID(storageClass, attribute, status))
    return;
  // Turning simulation off where the attribute is missing has nothing to do, and writing 0 would
  // add the attribute. Another read failure does not end the call here.
  if (!simulated) {
    tStatus2 reading;
    getAttributeU32(object, attribute, reading);
    if (reading.code == kErrorAttributeMissing) return;
  }
  // Turning simulation on is refused for a discovered device; turning it off is not.
  if (!_writerImplementation->_unrestricted && simulated && isOSDiscoveredDevice(object, status))
    return raise(status, kErrorDiscoveredDeviceSimulation);
  setAttributeU32(object, attribute, simulated, status);
}

// Updates what refers to the object first and renames the object last. A change of letter case
// alone, from "dev1" to "Dev1", skips the test for a taken name but still runs the whole rename.
void tStorageSessionWriterWithLock::setName(const tSSGUID& object, const tCaseInsensitiveWString& name,
                                            std::uint32_t updateTasksAndChannels, tStatus2& status) {
  if (!_writable(status)) return;
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  const iStorageSessionClassWriter& writer = getClassWriterForStorageClass(storageClass, status);
  tCaseInsensitiveWString oldName;
  getName(object, oldName, status);
  if (status.isFatal()) return;
  // Check before touching references: a refused name must leave the store as it was.
  if (oldName != name && _isTakenByAnother(object, storageClass, name, status)) return;
  std::vector<tStorageClass> classes;
  getSupportedStorageClasses(classes, status);
  for (tStorageClass each : classes) {
    // The value must be exactly 1 for channels and tasks to follow: 0 and 2 both skip those two
    // classes. The value is also passed on to the class writers that do run.
    const bool software = each == tStorageClass::Channel || each == tStorageClass::Task;
    if (software && updateTasksAndChannels != 1) continue;
    getClassWriterForStorageClass(each, status)
        .updateForRenamedObject(*this, object, oldName, name, updateTasksAndChannels, status);
  }
  writer.setName(*this, object, name, status);
}

// Returns the GUID the object has afterwards, which callers must use from then on: the old one
// after a replacement in place, the one from addObject after a delete and add, and a default
// tSSGUID on failure.
tSSGUID tStorageSessionWriterWithLock::replaceObject(const tSSGUID& object, const tPropertyBag& properties,
                                                     std::uint32_t updateTasksAndChannels, tStatus2& status) {
  if (!_writable(status)) return {};
  tPropertyBagAccessor& bags = *getPropertyBagAccessor(status);
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  tCaseInsensitiveWString current, name;
  getName(object, current, status);
  bags.getNameFromBag(storageClass, properties, name, status);
  if (status.isFatal()) return {};
  if (current != name && _isTakenByAnother(object, storageClass, name, status)) return {};

  if (!_writerImplementation->_unrestricted && isOSDiscoveredDevice(object, status)) {
    // A plain no leaves the status without an error, so one is raised here. If the question itself
    // failed, its own error is kept.
    if (!isCompatibleWithProperties(properties, object, status)) {
      if (status.isNotFatal()) raise(status, kErrorDiscoveredDeviceRestricted);
      return {};
    }
    setName(object, name, updateTasksAndChannels, status);
    // The discovered identity survives the replacement.
    tPropertyBag merged = properties;
    tPropertyBag old;
    getProperties(object, old, status);
    std::vector<tAttributeID> identity;
    nStorageClassStaticQueries::appendStorageClassDiscoveredDeviceAttributeIDs(storageClass, identity,
                                                                               status);
    // The old value wins, and an identity attribute the old object lacked is dropped. With
    // identity A and B, an old bag holding A=1 and a new one holding A=2 and B=3, the merged bag
    // has A=1 and no B.
    for (tAttributeID attribute : identity) {
      merged.removeAttribute(attribute);
      if (const iValue* value = old.findValue(attribute)) merged.setValue(attribute, *value, status);
    }
    bags.replaceObject(object, merged, status);
    return status.isFatal() ? tSSGUID{} : object;
  }

  setName(object, name, updateTasksAndChannels, status);
  tPropertyBag inUse = properties;
  // Properties that describe a discovered device get a flag chosen by the parent. Under a parent
  // that is not simulated, the not-present attribute becomes 1; with no parent or a simulated one,
  // the simulation attribute becomes 1. A class without the attribute in question keeps its
  // properties, and the failed lookup stays in the local status.
  if (isOSDiscoveredDevice(storageClass, properties, status)) {
    tSSGUID parent;
    getParent(object, parent, status);
    const bool simulatedParent = !parent.isNull() && isSimulated(parent, status);
    tAttributeID attribute = 0;
    tStatus2 asking;
    if (!parent.isNull() && !simulatedParent) {
      if (nStorageClassStaticQueries::getStorageClassNotPresentAttributeID(storageClass, attribute, asking))
        inUse.setValue(attribute, tValue<std::uint32_t>(1), status);
    } else if (nStorageClassStaticQueries::getStorageClassSimulationAttributeID(storageClass, attribute,
                                                                                asking)) {
      inUse.setValue(attribute, tValue<std::uint32_t>(1), status);
    }
  }
  // Compares the adjusted bag, so a simulation flag set just above counts. An object that is not
  // simulated and has just been given that flag is therefore recreated.
  if (isRecreateNeededForProperties(object, inUse, status)) {
    // The 0 means the object's children are not deleted with it. The deletion obeys the usual
    // refusals, while the add goes straight to the accessor because the name was already tested
    // above.
    deleteObject(object, 0, status);
    const tSSGUID added = bags.addObject(storageClass, inUse, status);
    return status.isFatal() ? tSSGUID{} : added;
  }
  bags.replaceObject(object, inUse, status);
  return status.isFatal() ? tSSGUID{} : object;
}

// A replacement in place keeps the class ID and the simulated state, so a change in either asks
// for a new object. False is also returned on failure; the status tells the two apart.
bool tStorageSessionWriterWithLock::isRecreateNeededForProperties(const tSSGUID& object,
                                                                  const tPropertyBag& properties,
                                                                  tStatus2& status) {
  if (!_writable(status)) return false;
  tSSGUID classID;
  getClassIDForObject(object, classID, status);
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  std::vector<tSSGUID> described;
  getClassReaderForStorageClass(storageClass, status)
      ->getClassIDsForProperties(*this, properties, described, status);
  if (status.isFatal()) return false;
  // The properties must describe exactly the present class ID. With P as the present one, {P} goes
  // on to the simulation test, while {}, {Q} and {P, Q} all ask for a new object.
  if (described.size() != 1 || described.front() != classID) return true;
  tAttributeID attribute = 0;
  tStatus2 asking;
  if (!nStorageClassStaticQueries::getStorageClassSimulationAttributeID(storageClass, attribute, asking))
    return false;
  std::uint32_t wanted = 0;
  properties.findTypedAttribute(attribute, wanted, status);
  // Both sides are reduced to yes or no first, so 1 and 2 count as the same simulated state.
  return (isSimulated(object, status) != 0) != (wanted != 0);
}

void tStorageSessionWriterWithLock::clear(tStatus2& status) {
  std::vector<tStorageClass> classes;
  getSupportedStorageClasses(classes, status);
  clear(classes, status);
}

// Discovered devices are passed over by this loop even in an unrestricted writer. In a restricted
// one, an object that deleteObject refuses ends the clearing, and the deletions made before it
// stay pending.
void tStorageSessionWriterWithLock::clear(const std::vector<tStorageClass>& classes, tStatus2& status) {
  if (!_writable(status)) return;
  tPropertyBagAccessor& bags = *getPropertyBagAccessor(status);
  for (tStorageClass storageClass : classes) {
    std::vector<tSSGUID> objects;
    appendObjectsForStorageClass(storageClass, objects, status);
    for (const tSSGUID& object : objects) {
      if (status.isFatal()) return;
      // A child of an object deleted before it is gone already.
      bool present = false;
      {
        // Held for the lookup alone and given back before deleteObject runs.
        std::lock_guard hold(bags.mutex());
        present = bags.getCacheForStorageClass(storageClass).holds(object);
      }
      // Objects of the secondary store stay: no save writes that store.
      if (present && !isOSDiscoveredDevice(object, status) && !_isHeldOnlyBySecondary(object))
        deleteObject(object, 1, status);
    }
  }
}

// The change map is built once, so flags set during the loop do not add further objects to it.
// Hardware classes come before scales, tasks and channels, whose flags are therefore chosen after
// those of the hardware.
void tStorageSessionWriterWithLock::autoSelectSimulationFlags(tStatus2& status) {
  if (!_writable(status)) return;
  tChangeMap changes;
  buildChangeMap(changes, status);
  std::vector<tStorageClass> classes;
  nStorageClassStaticQueries::appendHardwareStorageClasses(classes, status);
  classes.insert(classes.end(), {tStorageClass::Scale, tStorageClass::Task, tStorageClass::Channel});
  for (tStorageClass storageClass : classes) {
    std::set<tSSGUID> affected;
    collectAffectedObjects(storageClass, changes, affected, status);
    const iStorageSessionClassWriter& writer = getClassWriterForStorageClass(storageClass, status);
    for (const tSSGUID& object : affected) writer.autoSelectSimulationFlag(*this, object, status);
  }
}

// Builds a fresh change map for outside callers. A save already has one and calls the underscored
// form directly.
void tStorageSessionWriterWithLock::collectObjectsToSynchronize(std::set<tSSGUID>& objects,
                                                                tStatus2& status) {
  objects.clear();
  if (!_writable(status)) return;
  tChangeMap changes;
  buildChangeMap(changes, status);
  _collectObjectsToSynchronize(changes, objects, status);
}

void tStorageSessionWriterWithLock::_collectObjectsToSynchronize(const tChangeMap& changes,
                                                                 std::set<tSSGUID>& objects,
                                                                 tStatus2& status) {
  objects.clear();
  if (!_writable(status)) return;
  std::vector<tStorageClass> classes;
  getSupportedStorageClasses(classes, status);
  for (tStorageClass storageClass : classes)
    collectObjectsToSynchronizeForChanges(storageClass, changes, objects, status);
  // Adds what earlier deletions recorded, since the change map cannot show those.
  std::lock_guard hold(_writerImplementation->_changeLock);
  objects.insert(_writerImplementation->_objectsToSynchronize.begin(),
                 _writerImplementation->_objectsToSynchronize.end());
}

void tStorageSessionWriterWithLock::collectObjectsToCheck(std::set<tSSGUID>& objects, tStatus2& status) {
  objects.clear();
  if (!_writable(status)) return;
  tChangeMap changes;
  buildChangeMap(changes, status);
  _collectObjectsToCheck(changes, objects, status);
}

// Takes the changed objects themselves as well as those they affect. If scale s was modified and
// channel c is reported as affected, both s and c are in the set. Objects recorded by deletions
// join at the end.
void tStorageSessionWriterWithLock::_collectObjectsToCheck(const tChangeMap& changes,
                                                           std::set<tSSGUID>& objects, tStatus2& status) {
  objects.clear();
  if (!_writable(status)) return;
  std::vector<tStorageClass> classes;
  getSupportedStorageClasses(classes, status);
  for (tStorageClass storageClass : classes) {
    collectAffectedObjects(storageClass, changes, objects, status);
    auto changed = changes.find(storageClass);
    if (changed != changes.end()) objects.insert(changed->second.begin(), changed->second.end());
  }
  std::lock_guard hold(_writerImplementation->_changeLock);
  objects.insert(_writerImplementation->_objectsToCheck.begin(),
                 _writerImplementation->_objectsToCheck.end());
}

// Removes recorded objects that the session no longer knows. The sets are copied under the lock,
// the session is asked without it, and the erasing locks again. An entry recorded in between
// survives, because just the objects found vanished are erased.
void tStorageSessionWriterWithLock::_dropVanishedObjects(tStatus2& status) {
  if (!_writable(status)) return;
  std::set<tSSGUID> recorded;
  {
    std::lock_guard hold(_writerImplementation->_changeLock);
    recorded = _writerImplementation->_objectsToCheck;
    recorded.insert(_writerImplementation->_objectsToSynchronize.begin(),
                    _writerImplementation->_objectsToSynchronize.end());
  }
  std::vector<tSSGUID> vanished;
  for (const tSSGUID& object : recorded) {
    tStatus2 asking;
    if (getStorageClassForObject(object, asking) == tStorageClass::None) vanished.push_back(object);
  }
  std::lock_guard hold(_writerImplementation->_changeLock);
  for (const tSSGUID& object : vanished) {
    _writerImplementation->_objectsToCheck.erase(object);
    _writerImplementation->_objectsToSynchronize.erase(object);
  }
}

bool tStorageSessionWriterWithLock::_isSystemStoreForSave(tStatus2& status) const {
  return isSystemStorageForChecks(status) != 0;
}

// Saves without the illegal-state checks; synchronizing, locking and committing go on as in any
// save. The flag goes back to 0 afterwards, so later saves check again.
void tStorageSessionWriterWithLock::saveCopy(tStatus2& status) {
  if (!_writable(status)) return;
  _writerImplementation->_skipChecks = 1;
  save(status);
  _writerImplementation->_skipChecks = 0;
}

// Synchronizers run before the exclusive lock is asked for. The checks and the commit lie between
// acquireWrite and releaseWrite, and telling clients and noting added devices follow once the lock
// is back.
void tStorageSessionWriterWithLock::save(tStatus2& status) {
  if (!_writable(status)) return;
  tStorageSessionWriterWithLockImplementation& record = *_writerImplementation;
  tStorageSession& session = *record._session;
  tPropertyBagAccessor& bags = *getPropertyBagAccessor(status);
  iStorageAccessor* primary = session.getPrimaryAccessor(status);
  // Synchronizing needs both a primary that is a configuration store and a session on the system
  // store. The same flag later decides whether clients are sent an update.
  const bool synchronize = dynamic_cast<iConfigurationStoreAccessor*>(primary) &&
                           _isSystemStoreForSave(status) && status.isNotFatal();

  _dropVanishedObjects(status);
  tChangeMap changes;
  buildChangeMap(changes, status);
  std::set<tSSGUID> toSynchronize;
  _collectObjectsToSynchronize(changes, toSynchronize, status);
  if (synchronize && !toSynchronize.empty()) {
    // The synchronizers edit through this writer and may change discovered devices.
    const std::uint32_t unrestricted = record._unrestricted;
    record._unrestricted = 1;
    for (const tSSGUID& object : toSynchronize) {
      // Leaves the loop and not the method, so that the saved value of _unrestricted is put back
      // after a failure too.
      if (status.isFatal()) break;
      nDeviceConfigurationSynchronizationUtils::runDeviceConfigurationSynchronizerForSession(*this, object,
                                                                                             status);
    }
    record._unrestricted = unrestricted;
    // The synchronizers' own edits are checked too.
    buildChangeMap(changes, status);
  }
  std::set<tSSGUID> toCheck;
  _collectObjectsToCheck(changes, toCheck, status);

  // Starts as a copy, so an earlier failure also keeps the lock from being asked for. Kept apart
  // from the main status, it later shows whether the lock itself was what failed.
  tStatus2 locking = status;
  if (locking.isNotFatal()) session.getPrimaryLock()->acquireWrite(locking);
  const bool exclusive = locking.isNotFatal();
  merge(status, locking);

  for (const tSSGUID& object : toCheck) {
    // The first object found in an illegal state ends the loop, so a refusal reports one object
    // and not all of them.
    if (status.isFatal() || record._skipChecks) break;
    // Two results are kept apart: reason says why the object is illegal, while status takes a
    // failure of the check itself.
    tStatus2 reason;
    if (isInIllegalState(object, reason, status)) {
      // The refusal names the object, also when the reader named only what the object refers to.
      if (reason.isFatal()) {
        tStatus2 naming;
        tCaseInsensitiveWString name;
        getName(object, name, naming);
        if (naming.isNotFatal()) nQWKVRF100::addRefusedObjectNameReportItem(reason, name.str());
      }
      if (reason.code != 0) merge(status, reason);
      break;
    }
  }
  std::vector<tSSGUID> added, deleted;
  // Saving takes two steps: the accessor hands over its cached changes and lists the added and
  // deleted objects, and then the primary commits. The lists are needed after the lock is
  // released, to update the added devices.
  bags.commitChanges(added, deleted, status);
  if (status.isNotFatal()) {
    primary->commit(status);
    if (status.isFatal()) {
      // What the back end kept of the handed-over changes goes, and the writer reads the store again.
      tStatus2 reverting, clearing;
      primary->revert(reverting);
      bags.clearCaches(clearing);
    } else if (const std::uint64_t now = primary->getLastChangeNumber(status);
               status.isNotFatal() && now != session.getRecordedChangeNumber()) {
      // Reached when the store's change number moved. With 7 recorded and 8 read back, the
      // specification cache is cleared and 8 is recorded together with the secondary's number; if
      // the store still says 7, both steps are skipped.
      if (iStorageSessionCache* specifications = session.getSpecificationCache())
        specifications->clearCaches(status);
      session.recordChangeNumbers(now, session.getSecondaryAccessor(status)->getLastChangeNumber(status));
    }
  }
  // Runs after a failed check or commit as well, since the lock is held either way. An error in
  // releasing is merged, so it makes the save fail.
  if (exclusive) {
    tStatus2 releasing;
    session.getPrimaryLock()->releaseWrite(releasing);
    merge(locking, releasing);
    merge(status, locking);
  }
  // Clients are told after a successful commit, when the exclusive lock has been given back. They
  // get the set gathered before the synchronizers ran.
  if (synchronize && status.isNotFatal())
    if (iSystemStoreSaveServices* services = getSystemStoreSaveServices())
      services->sendClientUpdateRequest(*primary, toSynchronize, status);
  if (status.isFatal()) {
    // A save that the calling thread's own lock kept out touched nothing: the changes stay to be saved
    // once that lock is given back.
    if (locking.code == kErrorStoreLockHeldByThisThread) return;
    // The cleanup has its own status, so the caller sees the error that stopped the save and not
    // one from refreshing the caches.
    tStatus2 refreshing;
    bags.refreshChangedClassCaches(refreshing);
    return;
  }
  // Drops the entries of objects that are now gone. The sets are not emptied, so entries still in
  // them join the next save.
  _dropVanishedObjects(status);
  updateAddedDeviceList(added, deleted, status);
}

// Keeps the list of devices whose drivers the destructor waits for, across several saves by the
// same writer. Stores other than the system store leave it untouched.
void tStorageSessionWriterWithLock::updateAddedDeviceList(const std::vector<tSSGUID>& added,
                                                          const std::vector<tSSGUID>& deleted,
                                                          tStatus2& status) {
  if (!_writable(status) || !_isSystemStoreForSave(status)) return;
  std::vector<tSSGUID>& devices = _writerImplementation->_addedDevices;
  if (!deleted.empty() && !devices.empty()) {
    // set_difference needs both ranges sorted, and the deleted list comes in no promised order.
    // With devices {1, 3, 5} and deleted {5, 2}, sorting gives {2, 5} and {1, 3} is kept.
    std::vector<tSSGUID> gone = deleted;
    std::sort(gone.begin(), gone.end());
    std::vector<tSSGUID> kept;
    std::set_difference(devices.begin(), devices.end(), gone.begin(), gone.end(), std::back_inserter(kept));
    devices = std::move(kept);
  }
  tURL host;
  _writerImplementation->_session->getHostURL(host, status);
  for (const tSSGUID& object : added) {
    if (status.isFatal()) return;
    tSSGUID classID;
    getClassIDForObject(object, classID, status);
    // The reader is chosen by the class that the capabilities on this host give for the class ID,
    // not by the object's own storage class. The value travels as an integer and is cast back
    // below.
    auto deviceClass = static_cast<std::int32_t>(tStorageClass::None);
    tCapabilitiesAccessor::getClassI32Attribute(host, classID, kAttrStorageClassOfClass, deviceClass, status);
    const iStorageSessionClassReader* reader =
        getClassReaderForStorageClass(static_cast<tStorageClass>(deviceClass), status);
    // The status is tested after the question, so a yes that came with a failure does not add the
    // device.
    if (reader->needsPostSaveAction(*this, object, status) && status.isNotFatal()) devices.push_back(object);
  }
  // The next call relies on this order when it removes deleted devices.
  std::sort(devices.begin(), devices.end());
}

// Returns at once without services, a session or added devices, or when the store is not the
// system's configuration store. It needs the session, which is why the destructor calls it before
// destroying that.
void tStorageSessionWriterWithLock::waitForAddedDeviceDrivers() {
  if (!_writerImplementation) return;
  tStorageSessionWriterWithLockImplementation& record = *_writerImplementation;
  iSystemStoreSaveServices* services = getSystemStoreSaveServices();
  if (!services || !record._session || record._addedDevices.empty()) return;
  tStatus2 asking;
  if (!_isSystemStoreForSave(asking)) return;
  iStorageAccessor* primary = record._session->getPrimaryAccessor(asking);
  if (!dynamic_cast<iConfigurationStoreAccessor*>(primary)) return;
  using tClock = std::chrono::steady_clock;
  // One deadline covers all devices. Three devices give 180000 ms; if the first takes 100000, the
  // other two share the remaining 80000. A steady clock keeps changes of the system time out of
  // this.
  const tClock::time_point deadline =
      tClock::now() + kDriverWaitPerDevice * static_cast<std::int64_t>(record._addedDevices.size());
  for (const tSSGUID& device : record._addedDevices) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - tClock::now());
    // A driver that does not load in time is not reported; the next device gets what time is left.
    tStatus2 waiting;
    // Past the deadline the time left is negative, and -1 cast to 32 unsigned bits would ask for
    // 4294967295 ms. The lower bound of 0 prevents that, and the remaining devices are still
    // asked, with no time to wait.
    services->waitForDeviceDriverToLoad(
        *primary, device, static_cast<std::uint32_t>(std::max<std::int64_t>(0, left.count())), waiting);
  }
}

// Refreshes the changed caches and then forgets what the deletions had recorded. The added devices
// stay, because they come from saves that are already done.
void tStorageSessionWriterWithLock::revert(tStatus2& status) {
  if (!_writable(status)) return;
  getPropertyBagAccessor(status)->refreshChangedClassCaches(status);
  std::lock_guard hold(_writerImplementation->_changeLock);
  _writerImplementation->_objectsToCheck.clear();
  _writerImplementation->_objectsToSynchronize.clear();
}

// Returns a copy made under the lock, so the caller can walk it while the writer goes on
// recording.
std::set<tSSGUID> tStorageSessionWriterWithLock::getObjectsToCheck() {
  if (!_writerImplementation) return {};
  std::lock_guard hold(_writerImplementation->_changeLock);
  return _writerImplementation->_objectsToCheck;
}

std::set<tSSGUID> tStorageSessionWriterWithLock::getObjectsToSynchronize() {
  if (!_writerImplementation) return {};
  std::lock_guard hold(_writerImplementation->_changeLock);
  return _writerImplementation->_objectsToSynchronize;
}

std::vector<tSSGUID> tStorageSessionWriterWithLock::getAddedDevices() const {
  return _writerImplementation ? _writerImplementation->_addedDevices : std::vector<tSSGUID>{};
}

// Reads class and name into a separate status, so an unreadable object still gets its refusal,
// just without the name. The source location is passed on so that the error carries the place the
// caller gave.
void raiseObjectNotDeletable(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                             tStatus2& status, std::source_location where) {
  tStatus2 naming;
  tCaseInsensitiveWString name;
  const tStorageClass storageClass = reader.getStorageClassForObject(object, naming);
  reader.getName(object, name, naming);
  raise(status, kErrorObjectNotDeletable, where);
  // The name is added only if this error is the one the status now holds. Otherwise it would be
  // attached to a different error that was there before.
  if (status.code == kErrorObjectNotDeletable && naming.isNotFatal() && !name.empty())
    nQWKVRF100::addObjectOfClassNameReportItem(status, storageClass, name.str());
}

}  // namespace nQWMS100
