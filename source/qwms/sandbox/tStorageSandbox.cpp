#include "qwms/sandbox/tStorageSandbox.h"

#include <set>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

const std::vector<tStorageClass>& defaultSandboxStorageClasses() {
  static const std::vector<tStorageClass> classes{
      tStorageClass::BootLoader,      tStorageClass::Device,        tStorageClass::QLNKCable,
      tStorageClass::LMBRChassis,     tStorageClass::LMBRModule,    tStorageClass::Accessory,
      tStorageClass::KDMCarrier,      tStorageClass::KDMModule,     tStorageClass::TEDSInterface,
      tStorageClass::PhysicalChannel, tStorageClass::ZMODChassis,   tStorageClass::ZMODModule,
      tStorageClass::TrellixCarrier,  tStorageClass::TrellixDevice, tStorageClass::TrellixCard,
      tStorageClass::TerravoxDevice,  tStorageClass::TerravoxBank};
  return classes;
}

/// The writer of one sandbox operation: the persistent one, or a short-lived one over the copy.
class tSandboxWriterAccess {
 public:
  tSandboxWriterAccess(tStorageSandboxImplementation& sandbox, tStatus2& status) {
    if (status.isFatal()) return;
    if (!sandbox.inMemorySession) {
      raise(status, kErrorMissingObject);
      return;
    }
    if (sandbox.writerPolicy == tStorageSandbox::kPersistentWriter) {
      _writer = sandbox.persistentWriter.get();
    } else {
      _own = std::make_unique<tStorageSessionWriterWithLockInternal>(sandbox.inMemorySession,
                                                                     sandbox.internal, status);
      _writer = _own.get();
    }
    if (!_writer) raise(status, kErrorMissingObject);
  }
  tStorageSessionWriterWithLock* get() const { return _writer; }

 private:
  std::unique_ptr<tStorageSessionWriterWithLockInternal> _own;
  tStorageSessionWriterWithLock* _writer = nullptr;
};

/// The reader of one sandbox operation: the persistent writer, or a reader with the copy's read locks.
class tSandboxReaderAccess {
 public:
  tSandboxReaderAccess(tStorageSandboxImplementation& sandbox, tStatus2& status) {
    if (status.isFatal()) return;
    if (!sandbox.inMemorySession) {
      raise(status, kErrorMissingObject);
      return;
    }
    if (sandbox.writerPolicy == tStorageSandbox::kPersistentWriter) {
      _reader = sandbox.persistentWriter.get();
    } else {
      _own = std::make_unique<tStorageSessionReaderWithLockInternal>(sandbox.inMemorySession, status);
      _reader = _own.get();
    }
    if (!_reader) raise(status, kErrorMissingObject);
  }
  const tStorageSessionReaderWithLock* get() const { return _reader; }

 private:
  std::unique_ptr<tStorageSessionReaderWithLockInternal> _own;
  const tStorageSessionReaderWithLock* _reader = nullptr;
};

namespace {

/// Whether the object is in the view: its class is known and that class's reader answers for it.
bool existsIn(const tStorageSessionReaderWithLock& view, const tSSGUID& object) {
  tStatus2 local;
  const tStorageClass storageClass = view.getStorageClassForObject(object, local);
  if (local.isFatal() || storageClass == tStorageClass::None) return false;
  tSSGUID classID;
  getClassReaderForStorageClass(storageClass, local)->getClassIDForObject(view, object, classID, local);
  return local.isNotFatal();
}

void _collectDescendants(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                         std::set<tSSGUID>& descendants, tStatus2& status) {
  std::vector<tSSGUID> children;
  view.getChildren(object, children, status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return;
    if (!descendants.insert(child).second) continue;
    _collectDescendants(view, child, descendants, status);
  }
}

}  // namespace

tStorageSandbox::tStorageSandbox(const tCaseInsensitiveWString& sourceURL, tStatus2& status)
    : tStorageSandbox(sourceURL, 0, status) {}

tStorageSandbox::tStorageSandbox(const tCaseInsensitiveWString& sourceURL, std::uint32_t internal,
                                 tStatus2& status) {
  if (status.isFatal()) return;
  _implementation = std::make_unique<tStorageSandboxImplementation>();
  tStorageSandboxImplementation& sandbox = *_implementation;
  sandbox.internal = internal;
  sandbox.classes = defaultSandboxStorageClasses();
  sandbox.sourceURL = std::make_unique<tURL>(sourceURL.str(), status);
  sandbox.sourceSession = tStorageSessionBuilderAndBroker::getSession(*sandbox.sourceURL, status);
  sandbox.ownsSource = sandbox.sourceSession != nullptr;
  _buildSandbox(status);
}

tStorageSandbox::tStorageSandbox(iStorageSession* source, const std::vector<tStorageClass>& classes,
                                 std::uint32_t internal, tStatus2& status)
    : tStorageSandbox(source, classes, internal, kPersistentWriter, status) {}

tStorageSandbox::tStorageSandbox(iStorageSession* source, const std::vector<tStorageClass>& classes,
                                 std::uint32_t internal, tWriterPolicy policy, tStatus2& status) {
  if (status.isFatal()) return;
  _implementation = std::make_unique<tStorageSandboxImplementation>();
  tStorageSandboxImplementation& sandbox = *_implementation;
  sandbox.sourceSession = source;
  sandbox.internal = internal;
  sandbox.classes = classes;
  sandbox.writerPolicy = policy;
  {
    tStorageSessionReaderWithLock reader(source, status);
    if (status.isFatal()) return;
    if (!reader.getSession(status)) return;
    tURL host;
    reader.getHostURL(host, status);
    if (status.isFatal()) return;
    sandbox.sourceURL = std::make_unique<tURL>(host);
  }
  _buildSandbox(status);
}

tStorageSandbox::~tStorageSandbox() {
  if (!_implementation) return;
  tStorageSandboxImplementation& sandbox = *_implementation;
  tStatus2 status;
  if (sandbox.ownsSource && sandbox.sourceSession)
    tStorageSessionBuilderAndBroker::releaseSession(sandbox.sourceSession, status);
  sandbox.sourceSession = nullptr;
  _releaseInMemoryStorage();
}

bool tStorageSandbox::_ready(tStatus2& status) const {
  if (status.isFatal()) return false;
  if (!_implementation) {
    raise(status, kErrorMissingObject);
    return false;
  }
  return true;
}

void tStorageSandbox::_buildSandbox(tStatus2& status) {
  tStorageSandboxImplementation& sandbox = *_implementation;
  if (status.isNotFatal() && (!sandbox.sourceURL || !sandbox.sourceURL->hasRecord()))
    raise(status, kErrorInvalidArgument);
  if (status.isNotFatal() && !sandbox.inMemorySession) _createInMemoryStorage(status);
  if (status.isNotFatal()) {
    tStorageSessionReaderWithLock source(sandbox.sourceSession, status);
    tSandboxWriterAccess copy(sandbox, status);
    if (status.isNotFatal()) {
      _copyStorageClasses(source, *copy.get(), status);
      // The copy holds the source as it is: what its class readers would refuse is for the caller to see.
      copy.get()->saveCopy(status);
      _rebuildGUIDMap(source, *copy.get(), status);
    }
  }
  if (status.isFatal() && sandbox.ownsSource && sandbox.sourceSession) {
    tStatus2 releasing;
    tStorageSessionBuilderAndBroker::releaseSession(sandbox.sourceSession, releasing);
    sandbox.sourceSession = nullptr;
    sandbox.ownsSource = 0;
  }
}

void tStorageSandbox::_createInMemoryStorage(tStatus2& status) {
  tStorageSandboxImplementation& sandbox = *_implementation;
  const std::u16string host = sandbox.sourceURL->getIPv4NetworkAddressPortion(status);
  if (status.isFatal()) return;
  // The copy lives in this process; a sandbox of another machine's store cannot be built.
  if (!isThisMachine(host, status)) {
    if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
    return;
  }
  const tInMemoryStorageURL url(tSSGUID::generateGUID(), u"127.0.0.1", status);
  sandbox.inMemorySession = tStorageSessionBuilderAndBroker::getSession(url, status);
  if (status.isNotFatal() && sandbox.writerPolicy == kPersistentWriter)
    sandbox.persistentWriter = std::make_unique<tStorageSessionWriterWithLockInternal>(
        sandbox.inMemorySession, sandbox.internal, status);
  if (status.isFatal()) _releaseInMemoryStorage();
}

void tStorageSandbox::_releaseInMemoryStorage() {
  tStorageSandboxImplementation& sandbox = *_implementation;
  sandbox.persistentWriter.reset();
  tStatus2 status;
  if (sandbox.inMemorySession)
    tStorageSessionBuilderAndBroker::releaseSession(sandbox.inMemorySession, status);
  sandbox.inMemorySession = nullptr;
}

void tStorageSandbox::_copyStorageClasses(const tStorageSessionReaderWithLock& source,
                                          tStorageSessionWriterWithLock& copy, tStatus2& status) {
  copy.clear(status);
  for (tStorageClass storageClass : _implementation->classes) {
    std::vector<tSSGUID> objects;
    source.appendObjectsForStorageClass(storageClass, objects, status);
    for (const tSSGUID& object : objects) {
      if (status.isFatal()) return;
      tPropertyBag properties;
      source.getProperties(object, properties, status);
      copy.addObject(storageClass, properties, status);
    }
  }
}

void tStorageSandbox::_rebuildGUIDMap(const tStorageSessionReaderWithLock& source,
                                      const tStorageSessionReaderWithLock& copy, tStatus2& status) {
  if (status.isFatal()) return;
  tStorageSandboxImplementation& sandbox = *_implementation;
  std::map<tSSGUID, tSSGUID> earlier = std::move(sandbox.reverseMap);
  sandbox.guidMap.clear();
  sandbox.reverseMap.clear();
  std::vector<tStorageClass> classes;
  copy.getSupportedStorageClasses(classes, status);
  for (tStorageClass storageClass : classes) {
    std::vector<tSSGUID> objects;
    copy.appendObjectsForStorageClass(storageClass, objects, status);
    for (const tSSGUID& copyObject : objects) {
      if (status.isFatal()) return;
      tCaseInsensitiveWString name;
      copy.getName(copyObject, name, status);
      tStatus2 finding;
      tSSGUID sourceObject;
      source.getObjectGUIDFromName(storageClass, name, sourceObject, finding);
      if (finding.isFatal()) {
        // An object of the copy that the source lacks (added in the copy, not written back) keeps the
        // mapping it had, or stays unmapped, so that it is never taken for another object.
        const auto kept = earlier.find(copyObject);
        if (kept == earlier.end() || !existsIn(source, kept->second)) continue;
        sourceObject = kept->second;
      }
      sandbox.guidMap[sourceObject] = copyObject;
      sandbox.reverseMap[copyObject] = sourceObject;
    }
  }
}

void tStorageSandbox::revert(tStatus2& status) {
  if (!_ready(status)) return;
  if (!_implementation->persistentWriter) return raise(status, kErrorMissingObject);
  _implementation->persistentWriter->revert(status);
}

tStorageSessionWriterWithLock* tStorageSandbox::getSandboxWriterPtr(tStatus2& status) {
  if (!_ready(status)) return nullptr;
  if (!_implementation->persistentWriter) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  return _implementation->persistentWriter.get();
}

tStorageSessionWriterWithLock* tStorageSandbox::getSandboxStorageSessionPtr(tStatus2& status) {
  return getSandboxWriterPtr(status);
}

iStorageSession* tStorageSandbox::getActualSandboxStorageSessionPtr(tStatus2& status) const {
  if (!_ready(status)) return nullptr;
  if (!_implementation->inMemorySession) raise(status, kErrorMissingObject);
  return _implementation->inMemorySession;
}

iStorageSession* tStorageSandbox::getSourceStorageSessionPtr(tStatus2& status) const {
  if (!_ready(status)) return nullptr;
  if (!_implementation->sourceSession) raise(status, kErrorMissingObject);
  return _implementation->sourceSession;
}

tSSGUID tStorageSandbox::getMatchingObjectGUIDFromInMemoryStorage(const tSSGUID& sourceObject,
                                                                  tStatus2& status) const {
  if (!_ready(status)) return {};
  const auto found = _implementation->guidMap.find(sourceObject);
  if (found == _implementation->guidMap.end()) {
    raise(status, kErrorStoreObjectMissing);
    return {};
  }
  return found->second;
}

tSSGUID tStorageSandbox::getMatchingObjectGUIDFromSourceStorage(const tSSGUID& copyObject,
                                                                tStatus2& status) const {
  if (!_ready(status)) return {};
  const auto found = _implementation->reverseMap.find(copyObject);
  if (found == _implementation->reverseMap.end()) {
    raise(status, kErrorStoreObjectMissing);
    return {};
  }
  return found->second;
}

void tStorageSandbox::synchronize(const std::vector<tSSGUID>& copyObjects, tStatus2& status) {
  if (!_ready(status)) return;
  tStorageSandboxImplementation& sandbox = *_implementation;
  tSandboxReaderAccess copy(sandbox, status);
  if (status.isFatal()) return;
  tStorageSessionWriterWithLockInternal source(sandbox.sourceSession, sandbox.internal, status);
  _applyChangesToSource(*copy.get(), copyObjects, source, status);
  source.save(status);
  if (status.isNotFatal() && sandbox.persistentWriter) sandbox.persistentWriter->save(status);
  _rebuildGUIDMap(source, *copy.get(), status);
}

std::uint32_t tStorageSandbox::isInIllegalStateForSource(const std::vector<tSSGUID>& copyObjects,
                                                         tStatus2& reasons, tStatus2& status) {
  if (!_ready(status)) return 0;
  tStorageSandboxImplementation& sandbox = *_implementation;
  tSandboxReaderAccess copy(sandbox, status);
  if (status.isFatal()) return 0;
  // The writer goes unsaved: the changes are applied only to be looked at.
  tStorageSessionWriterWithLockInternal source(sandbox.sourceSession, sandbox.internal, status);
  _applyChangesToSource(*copy.get(), copyObjects, source, status);
  std::uint32_t illegal = 0;
  for (tStorageClass storageClass : defaultSandboxStorageClasses()) {
    std::vector<tSSGUID> objects;
    source.appendObjectsForStorageClass(storageClass, objects, status);
    for (const tSSGUID& object : objects) {
      if (status.isFatal()) return 0;
      if (source.isInIllegalState(object, reasons, status)) illegal = 1;
    }
  }
  return status.isFatal() ? 0 : illegal;
}

void tStorageSandbox::_applyChangesToSource(const tStorageSessionReaderWithLock& copy,
                                            const std::vector<tSSGUID>& objects,
                                            tStorageSessionWriterWithLock& source, tStatus2& status) {
  const tStorageSandboxImplementation& sandbox = *_implementation;
  std::vector<tSSGUID> changed, deleted, added;
  for (const tSSGUID& object : objects) {
    if (status.isFatal()) return;
    const bool mapped = sandbox.reverseMap.count(object) != 0;
    const bool exists = existsIn(copy, object);
    if (mapped)
      (exists ? changed : deleted).push_back(object);
    else if (exists)
      added.push_back(object);
    else
      return raise(status, kErrorStoreOperationUnsupported);
  }
  for (const tSSGUID& object : deleted) _deleteFromSource(source, sandbox.reverseMap.at(object), status);
  for (const tSSGUID& object : added) _addObjectToSource(copy, object, source, status);
  for (const tSSGUID& object : changed) _synchronizeChangedObject(copy, object, source, status);
}

void tStorageSandbox::_deleteFromSource(tStorageSessionWriterWithLock& source, const tSSGUID& sourceObject,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  // An object that went with its deleted parent is already where the caller wants it.
  if (!existsIn(source, sourceObject)) return;
  // A refusal (-223802) or any other failure of a deletion fails the whole write-back.
  source.deleteObject(sourceObject, 1, status);
}

void tStorageSandbox::_addObjectToSource(const tStorageSessionReaderWithLock& copy, const tSSGUID& copyObject,
                                         tStorageSessionWriterWithLock& source, tStatus2& status) {
  if (status.isFatal()) return;
  tPropertyBag properties;
  copy.getProperties(copyObject, properties, status);
  const tStorageClass storageClass = copy.getStorageClassForObject(copyObject, status);
  source.addObject(storageClass, properties, status);
}

void tStorageSandbox::_synchronizeChangedObject(const tStorageSessionReaderWithLock& copy,
                                                const tSSGUID& copyObject,
                                                tStorageSessionWriterWithLock& source, tStatus2& status) {
  const tSSGUID sourceObject = getMatchingObjectGUIDFromSourceStorage(copyObject, status);
  if (status.isFatal()) return;
  std::set<tSSGUID> sourceDescendants, copyDescendants;
  _collectDescendants(source, sourceObject, sourceDescendants, status);
  _collectDescendants(copy, copyObject, copyDescendants, status);
  for (const tSSGUID& descendant : sourceDescendants) {
    if (status.isFatal()) return;
    const tSSGUID match = getMatchingObjectGUIDFromInMemoryStorage(descendant, status);
    if (status.isFatal()) return;
    if (!copyDescendants.count(match)) {
      _deleteFromSource(source, descendant, status);
      continue;
    }
    _synchronizeDescendant(copy, match, source, descendant, status);
    copyDescendants.erase(match);
  }
  for (const tSSGUID& fresh : copyDescendants) _addObjectToSource(copy, fresh, source, status);
  _copyNameAndAttributes(copy, copyObject, source, sourceObject, status);
}

void tStorageSandbox::_synchronizeDescendant(const tStorageSessionReaderWithLock& copy,
                                             const tSSGUID& copyObject, tStorageSessionWriterWithLock& source,
                                             const tSSGUID& sourceObject, tStatus2& status) {
  if (status.isFatal()) return;
  tSSGUID copyClass, sourceClass;
  copy.getClassIDForObject(copyObject, copyClass, status);
  source.getClassIDForObject(sourceObject, sourceClass, status);
  tPropertyBag copyBag, sourceBag;
  copy.getProperties(copyObject, copyBag, status);
  source.getProperties(sourceObject, sourceBag, status);
  if (status.isFatal() || copyBag == sourceBag) return;
  if (copyClass != sourceClass) {
    source.replaceObject(sourceObject, copyBag, 1, status);
    return;
  }
  std::map<tAttributeID, const iValue*> ordered;
  for (const auto& [attribute, value] : copyBag) ordered[attribute] = value.get();
  for (const auto& [attribute, value] : ordered) {
    if (status.isFatal()) return;
    const iValue* held = sourceBag.findValue(attribute);
    if (!value || (held && held->isEqual(*value))) continue;
    source.setAttributeValue(sourceObject, attribute, *value, status);
  }
}

void tStorageSandbox::_copyNameAndAttributes(const tStorageSessionReaderWithLock& copy,
                                             const tSSGUID& copyObject, tStorageSessionWriterWithLock& source,
                                             const tSSGUID& sourceObject, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  copy.getName(copyObject, name, status);
  source.setName(sourceObject, name, 1, status);
  tPropertyBag properties;
  copy.getProperties(copyObject, properties, status);
  std::vector<tAttributeID> identity;
  nStorageClassStaticQueries::appendStorageClassDiscoveredDeviceAttributeIDs(
      copy.getStorageClassForObject(copyObject, status), identity, status);
  for (tAttributeID attribute : identity) properties.removeAttribute(attribute);
  std::map<tAttributeID, const iValue*> ordered;
  for (const auto& [attribute, value] : properties) ordered[attribute] = value.get();
  for (const auto& [attribute, value] : ordered) {
    if (status.isFatal()) return;
    if (value) source.setAttributeValue(sourceObject, attribute, *value, status);
  }
}

}  // namespace nQWMS100
