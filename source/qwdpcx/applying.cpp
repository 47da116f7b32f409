// Applying portable items: the first pass prepares each item in the source's copy by the user's choice,
// the second writes the items and their children into the destination and records the copied pairs.

#include <algorithm>
#include <new>

#include "qwdpcx/tPortableItem.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/status/all.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/caches/tPropertyBagAccessor.h"

namespace nQWDPCX100 {

using nQWKVRF100::raise;
using namespace nQWMS100;
using tStorageClass = nQWKVRA100::tStorageClass;

namespace {

constexpr tAttributeID kIdentityNumbers[] = {kAttrSerialNumber, kAttrNetworkNumber10890};
constexpr tAttributeID kIdentityAddresses[] = {kAttrNetworkAttribute12200, kAttrNetworkAttribute12258};
constexpr std::u16string_view kNoAddress = u"00:00:00:00:00:00";
/// Kept from the destination object in a merge, and for a simulated source replacing a real one also these.
constexpr tAttributeID kKeptIdentity[] = {kAttrSerialNumber, kAttrNetworkNumber10890,
                                          kAttrNetworkAttribute12200, kAttrNetworkAttribute12258};
constexpr tAttributeID kKeptRealIdentity[] = {kAttrNetworkAttribute12228, kAttrNetworkAddress,
                                              kAttrSecondNetworkAddress, kAttrNetworkName,
                                              kAttrNetworkIdentifier12201};

bool isSystemStore(const tStorageSessionReaderWithLock& view) {
  tStatus2 local;
  return view.isZYSGlobalSystemStorage(local) == 1 && local.isNotFatal();
}

bool isPseudoChoice(const QWIM& item) {
  return item.objectID == kNewSimulatedChoiceGUID || item.objectID == kNewRealChoiceGUID;
}

/// Holds one reference of an interface and gives it back at the end of the scope.
template <class T>
struct tHeld {
  T* p = nullptr;
  tHeld() = default;
  tHeld(const tHeld&) = delete;
  ~tHeld() {
    if (p) p->Release();
  }
};

}  // namespace

void tSortableCopiedItemBag::add(const tCaseInsensitiveWString& name, const QWIM& source,
                                 const QWIM& destination) {
  try {
    _records.push_back({name, tQWIM(source), tQWIM(destination)});
  } catch (const std::bad_alloc&) {
    _allocationFailed = true;
  }
}

void tSortableCopiedItemBag::reportTo(iCopiedItemSink* sink, tStatus2& status) {
  if (status.isFatal()) return;
  if (_allocationFailed) return raise(status, kErrorOutOfMemory);
  const nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess less;
  std::stable_sort(_records.begin(), _records.end(),
                   [&](const tRecord& a, const tRecord& b) { return less(a.name.str(), b.name.str()); });
  if (!sink) return;
  // Every record is offered, also after a refusal, which the status keeps.
  for (const tRecord& record : _records)
    mergeInterfaceResult(sink->copied(record.source.record, record.destination.record), status);
}

tResolvedConflictIndex::tResolvedConflictIndex(iResolvedConflictEnumerator* resolved,
                                               iQWIMTranslator& translator,
                                               tStorageSessionReaderWithLock& sandbox, tStatus2& status) {
  if (status.isFatal() || !resolved) return;
  resolved->reset();
  for (;;) {
    IpcConflict* conflict = nullptr;
    std::uint32_t fetched = 0;
    const tResult next = resolved->next(1, &conflict, &fetched);
    if (next == kResultFalse) return;
    // A failing enumerator ends the reading and is the call's failure; it never counts as a conflict.
    if (next != kResultOK || !conflict || fetched != 1) {
      if (conflict) conflict->Release();
      mergeInterfaceResult(next == kResultOK ? kResultNullPointer : next, status);
      return;
    }
    _conflicts.push_back(conflict);
    tQWIM item;
    mergeInterfaceResult(conflict->GetItem(&item.record), status);
    tSSGUID object;
    translator.getGUIDForItem(sandbox, item.record, object, status);
    if (status.isFatal()) return;
    _byObject.emplace(object, conflict);
  }
}

tResolvedConflictIndex::~tResolvedConflictIndex() {
  for (IpcConflict* conflict : _conflicts) conflict->Release();
}

IpcConflict* tResolvedConflictIndex::find(const tSSGUID& object) const {
  const auto found = _byObject.find(object);
  return found == _byObject.end() ? nullptr : found->second;
}

tResult tResolvedConflictIndex::QueryInterface(const tSSGUID&, void** out) {
  if (!out) return kResultNullPointer;
  *out = nullptr;
  return kResultNoInterface;
}

tResult tResolvedConflictIndex::reset() {
  _position = 0;
  return kResultOK;
}

tResult tResolvedConflictIndex::next(std::uint32_t, IpcConflict** conflict, std::uint32_t* fetched) {
  if (fetched) *fetched = 0;
  if (!conflict) return kResultNullPointer;
  if (_position == _conflicts.size()) return kResultFalse;
  *conflict = _conflicts[_position++];
  (*conflict)->AddRef();
  if (fetched) *fetched = 1;
  return kResultOK;
}

bool tPortableItem::_findSelection(iResolvedConflictEnumerator* resolved, bool& hasConflict, tQWIM& selection,
                                   tStatus2& status) {
  hasConflict = false;
  if (status.isFatal() || !resolved) return false;
  if (const auto* index = dynamic_cast<const tResolvedConflictIndex*>(resolved)) {
    IpcConflict* conflict = index->find(_object);
    hasConflict = conflict != nullptr;
    return hasConflict && _selectionOf(conflict, selection, status);
  }
  // Conflicts that no index read: the list is searched for the item's own.
  tResolvedConflictIndex read(resolved, *_translator, *_sandbox, status);
  return _findSelection(&read, hasConflict, selection, status);
}

bool tPortableItem::_selectionOf(IpcConflict* conflict, tQWIM& selection, tStatus2& status) {
  tHeld<IpcConflictChoice> choice;
  const tResult asked = conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice.p));
  if (asked != kResultOK) {
    mergeInterfaceResult(asked, status);
    return false;
  }
  std::uint32_t index = 0;
  mergeInterfaceResult(choice.p->GetSelectedChoice(&index, &selection.record, nullptr, nullptr, nullptr),
                       status);
  if (status.isFatal()) return false;
  // A choice left open is not a merge into whatever an empty identifier names.
  if (index == IpcConflictChoice::kNoSelection) {
    raise(status, kErrorInvalidArgument);
    return false;
  }
  return true;
}

void tPortableItem::resolve(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
                            iResolvedConflictEnumerator* resolved, std::uint32_t, tStatus2& status) {
  if (status.isFatal() || !_kind.resolves) return;
  tSSGUID parent;
  _sandbox->getParent(_object, parent, status);
  if (status.isFatal() || !parent.isNull()) return;
  bool hasConflict = false;
  tQWIM selection;
  const bool selected = _findSelection(resolved, hasConflict, selection, status);
  if (status.isFatal()) return;
  if (isSystemStore(*destination)) {
    // What identifies a real device travels with the device, not with its configuration.
    for (tAttributeID attribute : kIdentityNumbers) {
      tStatus2 local;
      tPropertyBag properties;
      _sandbox->getProperties(_object, properties, local);
      if (properties.contains(attribute)) _sandbox->setAttributeU32(_object, attribute, 0, local);
    }
    for (tAttributeID attribute : kIdentityAddresses) {
      tStatus2 local;
      tPropertyBag properties;
      _sandbox->getProperties(_object, properties, local);
      if (properties.contains(attribute))
        _sandbox->setAttributeString(_object, attribute, tCaseInsensitiveWString(kNoAddress), local);
    }
  }
  std::uint32_t simulated = _sandbox->isSimulated(_object, status);
  if (!hasConflict || (selected && isPseudoChoice(selection.record))) {
    if (hasConflict) simulated = selection.record.objectID == kNewSimulatedChoiceGUID ? 1 : 0;
    prepareAsNewObject(_object, *destination, simulated, status);
    _prepareChildrenAsNew(_object, *destination, simulated, status);
  } else {
    tSSGUID target;
    callerTranslator->getGUIDForItem(*destination, selection.record, target, status);
    simulated = getSimulationForDestination(*destination, target, status);
    mergeIntoDestinationObject(_object, *destination, target, simulated, status);
    _reconcileDestinationChildren(_object, *destination, target, status);
  }
  if (!isSystemStore(*_sandbox)) _setSimulationRecursively(_object, simulated, status);
}

void tPortableItem::prepareAsNewObject(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                                       std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  _sandbox->getName(object, name, status);
  tSSGUID holder;
  if (_sandbox->isNameInUseInDestination(object, destination, holder, status)) {
    tCaseInsensitiveWString unique;
    _sandbox->getUniqueName(_sandbox->getStorageClassForObject(object, status), name, destination, unique,
                            status);
    _sandbox->setName(object, unique, 1, status);
  }
  _sandbox->setSimulation(object, simulated, status);
}

void tPortableItem::_prepareChildrenAsNew(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                                          std::uint32_t simulated, tStatus2& status) {
  for (const tSSGUID& child : children(object, status)) {
    if (status.isFatal()) return;
    prepareAsNewObject(child, destination, simulated, status);
    _prepareChildrenAsNew(child, destination, simulated, status);
  }
}

std::uint32_t tPortableItem::getSimulationForDestination(tStorageSessionWriterWithLock& destination,
                                                         const tSSGUID& destinationObject, tStatus2& status) {
  if (status.isFatal()) return 0;
  const tStorageClass storageClass = _sandbox->getStorageClassForObject(_object, status);
  tPropertyBag properties;
  _sandbox->getProperties(_object, properties, status);
  if (destination.isOSDiscoveredDevice(destinationObject, status) ||
      destination.isOSDiscoveredDevice(storageClass, properties, status))
    return destination.isSimulated(destinationObject, status);
  return _sandbox->isSimulated(_object, status);
}

void tPortableItem::mergeIntoDestinationObject(const tSSGUID& object,
                                               tStorageSessionWriterWithLock& destination,
                                               const tSSGUID& destinationObject, std::uint32_t simulated,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  if (isSystemStore(destination)) {
    const auto keep = [&](tAttributeID attribute) {
      tStatus2 local;
      tValuePtr value;
      destination.getAttributeValue(destinationObject, attribute, value, local);
      _sandbox->checkAttributeWritable(object, attribute, local);
      if (local.isNotFatal() && value) _sandbox->setAttributeValue(object, attribute, *value, local);
    };
    for (tAttributeID attribute : kKeptIdentity) keep(attribute);
    if (_sandbox->isSimulated(object, status) && simulated == 0)
      for (tAttributeID attribute : kKeptRealIdentity) keep(attribute);
  }
  tCaseInsensitiveWString sourceName, destinationName;
  _sandbox->getName(object, sourceName, status);
  destination.getName(destinationObject, destinationName, status);
  if (status.isFatal() || sourceName == destinationName) return;
  tCaseInsensitiveWString unique;
  _sandbox->getUniqueName(_sandbox->getStorageClassForObject(object, status), sourceName, destination, unique,
                          status);
  destination.setName(destinationObject, unique, 1, status);
}

void tPortableItem::_reconcileDestinationChildren(const tSSGUID& object,
                                                  tStorageSessionWriterWithLock& destination,
                                                  const tSSGUID& destinationObject, tStatus2& status) {
  if (status.isFatal() || destinationObject.isNull()) return;
  std::vector<tSSGUID> kids;
  destination.getChildren(destinationObject, kids, status);
  for (const tSSGUID& child : kids) {
    if (status.isFatal()) return;
    const tStorageClass storageClass = destination.getStorageClassForObject(child, status);
    const bool merges =
        storageClass == tStorageClass::LMBRModule || storageClass == tStorageClass::KDMModule ||
        storageClass == tStorageClass::ZMODModule || storageClass == tStorageClass::TrellixCard;
    const bool keptUnmatched =
        storageClass == tStorageClass::PhysicalChannel || storageClass == tStorageClass::TerravoxBank;
    if (storageClass == tStorageClass::Accessory) {
      if (!destination.isOSDiscoveredDevice(child, status)) destination.deleteObject(child, 1, status);
      continue;
    }
    if (!merges && !keptUnmatched) {
      destination.deleteObject(child, 1, status);
      continue;
    }
    tSSGUID match;
    destination.getMatchingObjectInDestinationParent(child, *_sandbox, object, match, status);
    if (status.isFatal()) return;
    if (match.isNull()) {
      if (!keptUnmatched) destination.deleteObject(child, 1, status);
      continue;
    }
    const std::uint32_t simulated = getSimulationForDestination(destination, child, status);
    mergeIntoDestinationObject(match, destination, child, simulated, status);
    _reconcileDestinationChildren(match, destination, child, status);
  }
}

void tPortableItem::_setSimulationRecursively(const tSSGUID& object, std::uint32_t simulated,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  _sandbox->setSimulation(object, simulated, status);
  for (const tSSGUID& child : children(object, status)) _setSimulationRecursively(child, simulated, status);
}

void tPortableItem::_record(tStorageSessionWriterWithLock& destination, iQWIMTranslator* callerTranslator,
                            const tSSGUID& source, const tSSGUID& copiedObject, const QWIM* destinationItem,
                            tSortableCopiedItemBag& copied, tStatus2& status) {
  tCaseInsensitiveWString name;
  destination.getName(copiedObject, name, status);
  tQWIM sourceItem, destinationIdentifier;
  _translator->getItemForGUID(*_sandbox, source, sourceItem.record, status);
  if (destinationItem)
    QWIMCopy(destinationIdentifier.record, *destinationItem);
  else
    callerTranslator->getItemForGUID(destination, copiedObject, destinationIdentifier.record, status);
  if (status.isNotFatal()) copied.add(name, sourceItem.record, destinationIdentifier.record);
}

void tPortableItem::copy(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
                         iResolvedConflictEnumerator* resolved, tSortableCopiedItemBag& copied, std::uint32_t,
                         tStatus2& status) {
  if (status.isFatal()) return;
  tSSGUID parent;
  _sandbox->getParent(_object, parent, status);
  if (status.isFatal() || !parent.isNull()) return;
  bool hasConflict = false;
  tQWIM selection;
  const bool selected = _findSelection(resolved, hasConflict, selection, status);
  const tStorageClass storageClass = _sandbox->getStorageClassForObject(_object, status);
  if (status.isFatal()) return;
  tPropertyBag properties;
  _sandbox->getProperties(_object, properties, status);
  tSSGUID copiedObject, destinationParent;
  if (hasConflict && selected && !isPseudoChoice(selection.record)) {
    tSSGUID target;
    callerTranslator->getGUIDForItem(*destination, selection.record, target, status);
    if (storageClass == tStorageClass::Task) _dropUnmatchedTaskChannels(*destination, target, status);
    copiedObject = destination->replaceObject(target, properties, 1, status);
    // A replacement that had to make a new object is reported under the new object's identifier.
    const bool recreated = copiedObject != target;
    _record(*destination, callerTranslator, _object, copiedObject, recreated ? nullptr : &selection.record,
            copied, status);
    destinationParent = copiedObject;
  } else {
    copiedObject = destination->addObject(storageClass, properties, status);
    _record(*destination, callerTranslator, _object, copiedObject, nullptr, copied, status);
  }
  _copyChildren(_object, *destination, callerTranslator, destinationParent, copied, status);
}

void tPortableItem::_dropUnmatchedTaskChannels(tStorageSessionWriterWithLock& destination,
                                               const tSSGUID& destinationTask, tStatus2& status) {
  if (status.isFatal() || destinationTask.isNull()) return;
  std::vector<tSSGUID> channels;
  destination.getChildren(destinationTask, channels, status);
  for (const tSSGUID& channel : channels) {
    if (status.isFatal()) return;
    tSSGUID match;
    destination.getMatchingObjectInDestinationParent(channel, *_sandbox, _object, match, status);
    if (status.isNotFatal() && match.isNull()) destination.deleteObject(channel, 1, status);
  }
}

void tPortableItem::_copyChildren(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                                  iQWIMTranslator* callerTranslator, const tSSGUID& destinationParent,
                                  tSortableCopiedItemBag& copied, tStatus2& status) {
  for (const tSSGUID& child : children(object, status)) {
    if (status.isFatal()) return;
    const tStorageClass storageClass = _sandbox->getStorageClassForObject(child, status);
    if (!shouldCopyChild(child, status)) continue;
    tPropertyBag properties;
    _sandbox->getProperties(child, properties, status);
    tSSGUID match;
    _sandbox->getMatchingObjectInDestinationParent(child, destination, destinationParent, match, status);
    const tSSGUID copiedObject = match.isNull() ? destination.addObject(storageClass, properties, status)
                                                : destination.replaceObject(match, properties, 1, status);
    _record(destination, callerTranslator, child, copiedObject, nullptr, copied, status);
    if (status.isNotFatal())
      _copyChildren(child, destination, callerTranslator, copiedObject, copied, status);
  }
}

std::uint32_t tPortableItem::shouldCopyChild(const tSSGUID&, tStatus2&) { return 1; }

}  // namespace nQWDPCX100
