#include "qwms/configUI/tConfigUIStorageSessionAccessor.h"

#include <algorithm>
#include <map>
#include <set>

#include "qwavl/tValue.h"
#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/attributes/sensors.h"
#include "qwkvra/attributes/storedFiles.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/modularChassis.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/store.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwms/tokens/nStorageTokenManagers.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tGUIDSet = std::set<tSSGUID>;

namespace {

/// The hardware classes that the copy holds, in the order in which they are copied.
constexpr tStorageClass copiedStorageClasses[] = {
    tStorageClass::Device,        tStorageClass::QLNKCable,     tStorageClass::LMBRChassis,
    tStorageClass::LMBRModule,    tStorageClass::Accessory,     tStorageClass::KDMCarrier,
    tStorageClass::KDMModule,     tStorageClass::TEDSInterface, tStorageClass::PhysicalChannel,
    tStorageClass::ZMODChassis,   tStorageClass::ZMODModule,    tStorageClass::TrellixCarrier,
    tStorageClass::TrellixDevice, tStorageClass::TrellixCard,   tStorageClass::TerravoxDevice,
    tStorageClass::TerravoxBank,
};

/// The object's descendants in the view, depth first.
void collectDescendants(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                        tGUIDSet& descendants, tStatus2& status) {
  std::vector<tSSGUID> children;
  view.getChildren(object, children, status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return;
    if (descendants.insert(child).second) collectDescendants(view, child, descendants, status);
  }
}

/// Whether the view still holds the object; one deleted with its parent is gone.
bool holds(const tStorageSessionReaderWithLock& view, const tSSGUID& object) {
  tStatus2 asking;
  return view.getStorageClassForObject(object, asking) != tStorageClass::None;
}

/// Deletes the object and its children from the writer's store; -223802 unless it may be deleted.
void deleteChecked(tStorageSessionWriterWithLock& writer, const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return;
  if (!writer.isDeletable(object, status)) {
    if (status.isNotFatal()) raiseObjectNotDeletable(writer, object, status);
    return;
  }
  writer.deleteObject(object, 1, status);
}

}  // namespace

struct tConfigUIStorageSessionAccessorImplementation {
  /// Source object to its counterpart in the copy.
  std::map<tSSGUID, tSSGUID> map;
  tCaseInsensitiveWString sourceURL;
  tCaseInsensitiveWString copyURL;
  iStorageSession* source = nullptr;
  iStorageSession* copy = nullptr;
  std::unique_ptr<tStorageSessionWriterWithLockInternal> copyWriter;
  std::uint32_t sourceToken = 0;
  std::uint32_t copyWriterToken = 0;
  /// Objects made in the copy that have no counterpart in the source yet.
  tGUIDSet created;

  /// The copy's writer; -50004 for a session without a copy.
  tStorageSessionWriterWithLock* edit(tStatus2& status) const {
    if (status.isFatal()) return nullptr;
    if (!copyWriter) raise(status, kErrorMissingObject);
    return copyWriter.get();
  }

  void _releaseSourceSession() {
    tStatus2 releasing;
    if (sourceToken) nStorageTokenManagers::getSessionTokenManager().release(sourceToken, releasing);
    sourceToken = 0;
    if (source) tStorageSessionBuilderAndBroker::releaseSession(source, releasing);
    source = nullptr;
  }

  void _releaseCopy() {
    tStatus2 releasing;
    if (copyWriterToken)
      nStorageTokenManagers::getSessionWriterTokenManager().release(copyWriterToken, releasing);
    copyWriterToken = 0;
    copyWriter.reset();
    if (copy) tStorageSessionBuilderAndBroker::releaseSession(copy, releasing);
    copy = nullptr;
  }

  void _createCopy(const std::u16string& host, tStatus2& status) {
    if (status.isFatal()) return;
    const tInMemoryStorageURL url(tSSGUID::generateGUID(), host, status);
    if (status.isFatal()) return;
    std::u16string text;
    url.getAsString(text, status);
    copyURL = tCaseInsensitiveWString(text);
    copy = tStorageSessionBuilderAndBroker::getSession(url, status);
    if (status.isFatal()) return;
    copyWriter = std::make_unique<tStorageSessionWriterWithLockInternal>(copy, status);
    if (status.isNotFatal())
      copyWriterToken = nStorageTokenManagers::getSessionWriterTokenManager().add(copyWriter.get(), status);
    if (status.isFatal()) return _releaseCopy();
    _copySourceClasses(status);
  }

  void _copySourceClasses(tStatus2& status) {
    map.clear();
    tStorageSessionReaderWithLock reader(source, status);
    for (tStorageClass storageClass : copiedStorageClasses) {
      std::vector<tSSGUID> objects;
      reader.appendObjectsForStorageClass(storageClass, objects, status);
      for (const tSSGUID& object : objects) {
        if (status.isFatal()) return;
        tPropertyBag bag;
        reader.getProperties(object, bag, status);
        const tSSGUID added = copyWriter->addObject(storageClass, bag, status);
        if (status.isNotFatal()) map[object] = added;
      }
    }
  }

  /// The source object mapped to the copy object, or the null GUID.
  tSSGUID sourceOf(const tSSGUID& copyObject) const {
    for (const auto& [sourceObject, mapped] : map)
      if (mapped == copyObject) return sourceObject;
    return {};
  }

  tSSGUID copyOf(const tSSGUID& sourceObject, tStatus2& status) const {
    if (status.isFatal()) return {};
    const auto found = map.find(sourceObject);
    if (found != map.end()) return found->second;
    raise(status, kErrorStoreObjectMissing);
    return {};
  }

  /// Adds the copy object, with its class and bag, to the source; its new GUID there.
  tSSGUID addToSource(tStorageSessionWriterWithLock& writer, const tSSGUID& copyObject,
                      tStatus2& status) const {
    const tStorageClass storageClass = copyWriter->getStorageClassForObject(copyObject, status);
    tPropertyBag bag;
    copyWriter->getProperties(copyObject, bag, status);
    return writer.addObject(storageClass, bag, status);
  }

  /// Adds a new copy object to the source, and with it the descendants that were made with it (a device's
  /// banks) and have no counterpart in the source either.
  void addWithNewDescendants(tStorageSessionWriterWithLock& writer, const tSSGUID& copyObject,
                             tGUIDSet& remembered, tStatus2& status) const {
    addToSource(writer, copyObject, status);
    tGUIDSet descendants;
    collectDescendants(*copyWriter, copyObject, descendants, status);
    for (const tSSGUID& descendant : descendants) {
      if (status.isFatal() || !sourceOf(descendant).isNull() || created.count(descendant)) continue;
      addToSource(writer, descendant, status);
      remembered.insert(descendant);
    }
  }

  /// Brings the source object to the state of the copy object: changed attributes one by one, or the
  /// whole object anew when its class changed.
  void synchronizeDescendant(tStorageSessionWriterWithLock& writer, const tSSGUID& sourceObject,
                             const tSSGUID& copyObject, tStatus2& status) const {
    tSSGUID sourceClass, copyClass;
    writer.getClassIDForObject(sourceObject, sourceClass, status);
    copyWriter->getClassIDForObject(copyObject, copyClass, status);
    tPropertyBag sourceBag, copyBag;
    writer.getProperties(sourceObject, sourceBag, status);
    copyWriter->getProperties(copyObject, copyBag, status);
    if (status.isFatal() || sourceBag == copyBag) return;
    if (sourceClass != copyClass) return void(writer.replaceObject(sourceObject, copyBag, 1, status));
    for (const auto& [attribute, value] : copyBag) {
      if (status.isFatal()) return;
      const nQWAVL100::iValue* held = sourceBag.findValue(attribute);
      if (value && (!held || !held->isEqual(*value)))
        writer.setAttributeValue(sourceObject, attribute, *value, status);
    }
  }

  /// Gives the source object the copy object's name and every attribute but the identity of a device that
  /// the operating system found.
  void copyNameAndAttributes(tStorageSessionWriterWithLock& writer, const tSSGUID& sourceObject,
                             const tSSGUID& copyObject, tStatus2& status) const {
    tCaseInsensitiveWString name;
    copyWriter->getName(copyObject, name, status);
    writer.setName(sourceObject, name, 1, status);
    const tStorageClass storageClass = copyWriter->getStorageClassForObject(copyObject, status);
    std::vector<tAttributeID> identity;
    nStorageClassStaticQueries::appendStorageClassDiscoveredDeviceAttributeIDs(storageClass, identity,
                                                                               status);
    tPropertyBag bag;
    copyWriter->getProperties(copyObject, bag, status);
    for (const auto& [attribute, value] : bag) {
      if (status.isFatal()) return;
      if (value && std::find(identity.begin(), identity.end(), attribute) == identity.end())
        writer.setAttributeValue(sourceObject, attribute, *value, status);
    }
  }

  /// The source object of the copy object's class and name; the null GUID when there is none.
  tSSGUID _findSourceObjectByName(const tSSGUID& copyObject, tStatus2& status) const {
    const tStorageClass storageClass = copyWriter->getStorageClassForObject(copyObject, status);
    tCaseInsensitiveWString name;
    copyWriter->getName(copyObject, name, status);
    tStorageSessionReaderWithLock reader(source, status);
    tSSGUID found;
    reader.getObjectGUIDFromName(storageClass, name, found, status);
    return status.isFatal() ? tSSGUID{} : found;
  }

  /// After a save, maps the saved copy objects to the source objects that now bear their names.
  void _remapAfterSave(const tSSGUID& object, const tGUIDSet& remembered, tStatus2& status) {
    tGUIDSet descendants;
    collectDescendants(*copyWriter, object, descendants, status);
    std::vector<tSSGUID> saved(descendants.begin(), descendants.end());
    saved.push_back(object);
    saved.insert(saved.end(), remembered.begin(), remembered.end());
    for (const tSSGUID& copyObject : saved) {
      if (status.isFatal()) return;
      const tSSGUID earlier = sourceOf(copyObject);
      if (!earlier.isNull()) map.erase(earlier);
      tStatus2 finding;
      const tSSGUID now = _findSourceObjectByName(copyObject, finding);
      if (!now.isNull()) map[now] = copyObject;
    }
  }

  /// Writes the copy object, its descendants and the created objects through the source writer; the status
  /// tells whether the save may go on.
  void writeToSource(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                     const tSSGUID& sourceObject, bool isNew, tGUIDSet& remembered, tStatus2& status) {
    tGUIDSet inSource, inCopy;
    if (!isNew) collectDescendants(writer, sourceObject, inSource, status);
    collectDescendants(*copyWriter, object, inCopy, status);
    for (const tSSGUID& descendant : inSource) {
      if (status.isFatal()) return;
      const tSSGUID mapped = copyOf(descendant, status);
      if (status.isFatal()) return;
      if (!inCopy.count(mapped)) {
        // Removed under the object in the copy: an object already deleted with its parent is done.
        if (holds(writer, descendant)) deleteChecked(writer, descendant, status);
      } else {
        synchronizeDescendant(writer, descendant, mapped, status);
        inCopy.erase(mapped);
      }
      created.erase(mapped);
    }
    for (const tSSGUID& added : inCopy) {
      if (status.isFatal()) return;
      addToSource(writer, added, status);
      created.erase(added);
    }
    if (isNew)
      addToSource(writer, object, status);
    else
      copyNameAndAttributes(writer, sourceObject, object, status);
    created.erase(object);
    const tGUIDSet others = created;
    for (const tSSGUID& other : others) {
      if (status.isFatal()) break;
      tStatus2 each = status;
      const tSSGUID counterpart = sourceOf(other);
      if (!counterpart.isNull())
        synchronizeDescendant(writer, counterpart, other, each);
      else
        addWithNewDescendants(writer, other, remembered, each);
      if (each.code != kErrorStoreObjectMissing) nQWKVRF100::merge(status, each);
      remembered.insert(other);
    }
    created.clear();
    deleteChannelsGoneFromCopy(writer, object);
  }

  /// A physical channel that the object lists as served by it and that the copy no longer has leaves the
  /// source; this is best effort.
  void deleteChannelsGoneFromCopy(tStorageSessionWriterWithLock& writer, const tSSGUID& object) const {
    tStatus2 reading;
    std::vector<tCaseInsensitiveWString> channels;
    copyWriter->getAttributeStringVtr(object, kAttrTEDSInterfaceChannels, channels, reading);
    if (reading.isFatal()) return;
    for (const tCaseInsensitiveWString& channel : channels) {
      tStatus2 inCopy, inSource, deleting;
      tSSGUID copyChannel, sourceChannel;
      copyWriter->getObjectGUIDFromName(tStorageClass::PhysicalChannel, channel, copyChannel, inCopy);
      writer.getObjectGUIDFromName(tStorageClass::PhysicalChannel, channel, sourceChannel, inSource);
      if (inCopy.isFatal() && inSource.isNotFatal()) deleteChecked(writer, sourceChannel, deleting);
    }
  }
};

tConfigUIStorageSessionAccessor::tConfigUIStorageSessionAccessor(const tCaseInsensitiveWString& url,
                                                                 std::uint32_t makeCopy, tStatus2& status)
    : _implementation(std::make_unique<tConfigUIStorageSessionAccessorImplementation>()) {
  if (status.isFatal()) return;
  auto& self = *_implementation;
  self.sourceURL = url;
  const tURL record(url.str(), status);
  if (status.isNotFatal()) self.source = tStorageSessionBuilderAndBroker::getSession(record, status);
  if (status.isNotFatal())
    self.sourceToken = nStorageTokenManagers::getSessionTokenManager().add(self.source, status);
  if (status.isNotFatal() && makeCopy == 1) {
    if (!record.hasRecord()) raise(status, kErrorInvalidArgument);
    self._createCopy(record.getIPv4NetworkAddressPortion(status), status);
  }
  if (status.isFatal()) {
    self._releaseCopy();
    self._releaseSourceSession();
  }
}

tConfigUIStorageSessionAccessor::~tConfigUIStorageSessionAccessor() {
  _implementation->_releaseSourceSession();
  _implementation->_releaseCopy();
}

void tConfigUIStorageSessionAccessor::revert(tStatus2& status) {
  auto& self = *_implementation;
  if (status.isFatal() || !self.copyWriter) return;
  // The copy is nothing but pending changes: after dropping them it is built again from the source.
  self.copyWriter->revert(status);
  self.created.clear();
  self._copySourceClasses(status);
}

std::uint32_t tConfigUIStorageSessionAccessor::getSourceStorageSessionToken(tStatus2& status) const {
  return status.isFatal() ? 0 : _implementation->sourceToken;
}

std::uint32_t tConfigUIStorageSessionAccessor::getInMemoryStorageSessionWriterToken(tStatus2& status) const {
  return status.isFatal() ? 0 : _implementation->copyWriterToken;
}

void tConfigUIStorageSessionAccessor::getURL(tConfigUIStorageSessionURLType type,
                                             tCaseInsensitiveWString& url, tStatus2& status) const {
  if (status.isFatal()) return;
  switch (type) {
    case tConfigUIStorageSessionURLType::Source:
      url = _implementation->sourceURL;
      return;
    case tConfigUIStorageSessionURLType::Copy:
      url = _implementation->copyURL;
      return;
  }
  raise(status, kErrorStoreOperationUnsupported);
}

tSSGUID tConfigUIStorageSessionAccessor::createNewObjectForInMemoryStorage(
    const tSSGUID& classID, const tSSGUID& parent, tStorageClass, std::uint32_t simulated, std::uint32_t slot,
    tStatus2& status) {
  auto& self = *_implementation;
  tStorageSessionWriterWithLock* copy = self.edit(status);
  if (!copy) return {};
  tStorageClass storageClass = tStorageClass::None;
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  const tSSGUID made =
      nStorageClassStaticQueries::storageClassHasParent(storageClass, status)
          ? nStorageSessionMultiClass::createModuleProduct(*copy, classID, parent, slot, status)
          : nStorageSessionMultiClass::createProduct(*copy, classID, simulated, status);
  if (status.isFatal()) return {};
  if (made.isNull()) {
    const tURL sourceURL(self.sourceURL.str(), status);
    tCaseInsensitiveWString product;
    tStatus2 asking;
    tCapabilitiesAccessor::getClassStringAttribute(sourceURL, classID, kAttrProductDisplayType, product,
                                                   asking);
    if (asking.isFatal() || product.empty()) {
      asking.clear();
      tCapabilitiesAccessor::getClassStringAttribute(sourceURL, classID, kAttrProductType, product, asking);
    }
    if (product.empty()) return raise(status, kErrorUnsupported), tSSGUID{};
    return raise(status, kErrorUnsupported, {{kUsageClassName, product}}), tSSGUID{};
  }
  self.created.insert(made);
  return made;
}

tSSGUID tConfigUIStorageSessionAccessor::getMatchingObjectGUIDFromInMemoryStorage(const tSSGUID& source,
                                                                                  tStatus2& status) const {
  return _implementation->copyOf(source, status);
}

tSSGUID tConfigUIStorageSessionAccessor::getMatchingObjectGUIDFromSourceStorage(const tSSGUID& copy,
                                                                                std::uint32_t& isNew,
                                                                                tStatus2& status) const {
  isNew = 0;
  if (status.isFatal()) return {};
  const auto& self = *_implementation;
  const tSSGUID source = self.sourceOf(copy);
  if (!source.isNull()) return source;
  if (self.created.count(copy)) {
    isNew = 1;
    return {};
  }
  raise(status, kErrorStoreObjectMissing);
  return {};
}

void tConfigUIStorageSessionAccessor::setInMemoryStorageAttributeU32(const tSSGUID& copy,
                                                                     tAttributeID attribute,
                                                                     std::uint32_t value, tStatus2& status) {
  if (tStorageSessionWriterWithLock* writer = _implementation->edit(status))
    writer->setAttributeU32(copy, attribute, value, status);
}

void tConfigUIStorageSessionAccessor::setDefaultNameForPXIDevice(const tSSGUID& copy, std::int32_t chassis,
                                                                 std::int32_t slot, tStatus2& status) {
  tStorageSessionWriterWithLock* writer = _implementation->edit(status);
  if (!writer) return;
  tCaseInsensitiveWString name;
  nStorageSessionMultiClass::generateDefaultNameForPXIDevice(*writer, chassis, slot, name, status);
  if (status.isNotFatal()) writer->setName(copy, name, 1, status);
}

void tConfigUIStorageSessionAccessor::updateHardwareTedsInfo(const tCaseInsensitiveWString& channel,
                                                             tStatus2& status) {
  auto& self = *_implementation;
  tStorageSessionWriterWithLock* writer = self.edit(status);
  if (!writer) return;
  tTedsBitstream bitstream;
  std::uint32_t isVirtual = 0;
  {
    tPhysicalChannelTedsInfoManager& manager = tPhysicalChannelTedsInfoManager::getInstanceRef();
    const tPhysicalChannelTedsInfoManager::tLock held = manager.lock();
    std::uint32_t alternateLayout = 0;
    if (tPhysicalChannelTedsInfoCache* cache = manager.getCacheForHost(self.sourceURL.str(), status))
      cache->getTedsBitstream(channel, bitstream, alternateLayout, isVirtual, status);
  }
  // The bag takes what was read before the refresh.
  tPhysicalChannelTedsInfoManager::getInstanceRef().updateHardwareTedsInfo(self.sourceURL.str(), channel,
                                                                           status);
  if (status.isFatal()) return;
  tPropertyBag bag;
  bag.setValue(kAttrPhysicalChannelName, nQWAVL100::tValue<tCaseInsensitiveWString>(channel), status);
  bag.setValue(kAttrTedsBitstream,
               nQWAVL100::tValue<std::vector<std::uint32_t>>(
                   std::vector<std::uint32_t>(bitstream.begin(), bitstream.end())),
               status);
  bag.setValue(kAttrTedsIsVirtual, nQWAVL100::tValue<std::uint32_t>(isVirtual), status);
  tSSGUID earlier, counterpart;
  tStatus2 finding;
  writer->getObjectGUIDFromName(tStorageClass::PhysicalChannel, channel, earlier, finding);
  if (finding.isNotFatal() && !earlier.isNull()) {
    counterpart = self.sourceOf(earlier);
    // Best effort: a channel that may not be deleted stays beside the new one.
    tStatus2 deleting;
    deleteChecked(*writer, earlier, deleting);
    self.created.erase(earlier);
    if (!counterpart.isNull()) self.map.erase(counterpart);
  }
  const tSSGUID made = writer->addObject(tStorageClass::PhysicalChannel, bag, status);
  if (status.isFatal()) return;
  self.created.insert(made);
  if (!counterpart.isNull()) self.map[counterpart] = made;
}

void tConfigUIStorageSessionAccessor::saveObject(const tSSGUID& copy, tSSGUID& source, tStatus2& status) {
  auto& self = *_implementation;
  if (!self.edit(status)) return;
  std::uint32_t isNew = 0;
  const tSSGUID counterpart = getMatchingObjectGUIDFromSourceStorage(copy, isNew, status);
  if (status.isFatal()) return;
  const tGUIDSet snapshot = self.created;
  tGUIDSet remembered;
  tStorageSessionWriterWithLock writer(self.source, status);
  self.writeToSource(writer, copy, counterpart, isNew == 1, remembered, status);
  writer.save(status);
  if (status.isFatal()) {
    self.created = snapshot;
    tStatus2 reverting;
    writer.revert(reverting);
    return;
  }
  source = self._findSourceObjectByName(copy, status);
  self._remapAfterSave(copy, remembered, status);
}

void tConfigUIStorageSessionAccessor::saveAll(tStatus2& status) {
  if (status.isFatal()) return;
  tStorageSessionWriterWithLock writer(_implementation->source, status);
  writer.save(status);
}

void tConfigUIStorageSessionAccessor::deleteObjectFromSourceStorage(const tSSGUID& source, tStatus2& status) {
  if (status.isFatal()) return;
  tStorageSessionWriterWithLock writer(_implementation->source, status);
  deleteChecked(writer, source, status);
  writer.save(status);
}

void tConfigUIStorageSessionAccessor::renameObjectInSourceStorage(const tSSGUID& source,
                                                                  const tCaseInsensitiveWString& name,
                                                                  tStatus2& status) {
  if (status.isFatal()) return;
  tStorageSessionWriterWithLock writer(_implementation->source, status);
  writer.setName(source, name, 1, status);
  writer.save(status);
}

}  // namespace nQWMS100
