/*
 * Copies selected items from a source session to a destination session. The source is first copied
 * into a sandbox, from which items are listed, described, checked for conflicts and applied; the
 * destination is reached through a separate writer. Callers open the sandbox before working with
 * items, and also the writer before asking for conflicts or applying, then save or revert.
 * Identifiers cross between source and sandbox GUIDs through the sandbox object, which wraps the
 * caller's translator. Most methods do nothing when the status comes in fatal, so calls can be
 * chained on one status.
 */
#include "qwdpcx/tMovraPCExpert.h"

#include <new>

#include "qwdpcx/tConflictInfo.h"
#include "qwdpcx/tEnumQWIM.h"
#include "qwdpcx/tPortableItem.h"
#include "qwkvra/status/all.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/files/humanReadableFileStrategies.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "zys/interfaces.h"

namespace nQWDPCX100 {

using nQWKVRF100::raise;
using namespace nQWMS100;

namespace {

constexpr std::uint32_t kInformationCategory = 2;
constexpr std::uint32_t kFailedItemKind = 5;

// For all items the hardware classes come first, then the software ones. A selection that matches
// none of the three values gives an empty list without an error.
std::vector<tStorageClass> classesOf(iMovraPCExpert::tObjectSelection selection, tStatus2& status) {
  std::vector<tStorageClass> classes;
  try {
    if (selection == iMovraPCExpert::kAllItems || selection == iMovraPCExpert::kHardwareItems)
      nStorageClassStaticQueries::appendHardwareStorageClasses(classes, status);
    if (selection == iMovraPCExpert::kAllItems || selection == iMovraPCExpert::kSoftwareItems)
      nStorageClassStaticQueries::appendSoftwareStorageClasses(classes, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return classes;
}

/// A portable item that is destroyed at the end of the scope.
using tItemPtr = std::unique_ptr<iPortableItem>;

}  // namespace

tSourceStorageSandbox::tSourceStorageSandbox(iStorageSession* source,
                                             const std::vector<tStorageClass>& classes,
                                             iQWIMTranslator* callerTranslator, tStatus2& status)
    : _callerTranslator(callerTranslator) {
  _sandbox = std::make_unique<tStorageSandbox>(source, classes, 0, status);
  _sourceReader = std::make_unique<tStorageSessionReaderWithLock>(source, status);
}

tSourceStorageSandbox::~tSourceStorageSandbox() {
  // The reader and the sandbox are released in the reverse of the order in which they were made.
  _sourceReader.reset();
  _sandbox.reset();
}

// The caller's translator knows GUIDs of the source session, while the sandbox copies have their
// own. The path is therefore identifier, source GUID, sandbox GUID. The reader passed in is
// ignored because the first step must read the source. The output is written only on success.
void tSourceStorageSandbox::getGUIDForItem(tStorageSessionReaderWithLock&, const QWIM& item, tSSGUID& object,
                                           tStatus2& status) {
  if (status.isFatal()) return;
  tSSGUID source;
  _callerTranslator->getGUIDForItem(*_sourceReader, item, source, status);
  const tSSGUID copy = _sandbox->getMatchingObjectGUIDFromInMemoryStorage(source, status);
  if (status.isNotFatal()) object = copy;
}

void tSourceStorageSandbox::getItemForGUID(tStorageSessionReaderWithLock&, const tSSGUID& object, QWIM& item,
                                           tStatus2& status) {
  if (status.isFatal()) return;
  // The same path backwards: the sandbox GUID is mapped to its source GUID before the caller's
  // translator sees it.
  const tSSGUID source = _sandbox->getMatchingObjectGUIDFromSourceStorage(object, status);
  if (status.isNotFatal()) _callerTranslator->getItemForGUID(*_sourceReader, source, item, status);
}

iMovraPCExpert* tMovraPCExpertFactory::createMovraPCExpert(iStorageSession* source, iIconProvider* icons,
                                                           iQWIMTranslator* translator,
                                                           iMovraPCExpert::tObjectSelection selection,
                                                           int flags, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  auto* expert = new (std::nothrow) tMovraPCExpert(source, icons, translator, selection, flags);
  if (!expert) raise(status, kErrorOutOfMemory);
  return expert;
}

// A fatal status on entry leaves the expert alive, so the caller must pass one that is not fatal
// to have it destroyed.
void tMovraPCExpertFactory::destroyMovraPCExpert(iMovraPCExpert* expert, tStatus2& status) {
  if (status.isFatal()) return;
  delete expert;
}

// A source that is not a tStorageSession becomes null here without an error; openSourceSandbox
// reports it later as a missing object.
tMovraPCExpert::tMovraPCExpert(iStorageSession* source, iIconProvider* icons, iQWIMTranslator* translator,
                               tObjectSelection selection, std::int32_t flags)
    : _selection(selection),
      _icons(icons),
      _callerTranslator(translator),
      _flags(flags),
      _sourceSession(dynamic_cast<tStorageSession*>(source)) {}

tMovraPCExpert::~tMovraPCExpert() {
  _destinationWriter.reset();
  _sourceSandbox.reset();
}

void tMovraPCExpert::setDestinationSession(iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return;
  // Null or another session type leaves no destination. A writer that is already open is not
  // touched, which is why applyItems checks the session as well as the writer.
  _destinationSession = dynamic_cast<tStorageSession*>(session);
}

void tMovraPCExpert::openSourceSandbox(tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
  const std::vector<tStorageClass> classes = classesOf(_selection, status);
  if (status.isFatal()) return;
  if (!_sourceSession) return raise(status, kErrorMissingObject);
  // A file store that is not there opens as an empty one: copying from it would copy nothing, and say
  // that it did.
  refuseMissingSourceFile(_sourceSession->getPrimaryURL(), status);
  if (status.isFatal()) return;
  // The checks above return with any earlier sandbox still in place; from here on it is gone. The
  // translator pointer is cleared with it because it points at the same object.
  _sourceSandbox.reset();
  _sourceTranslator = nullptr;
  _sandboxUsable = false;
  try {
    _sourceSandbox =
        std::make_unique<tSourceStorageSandbox>(_sourceSession, classes, _callerTranslator, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  _sourceTranslator = _sourceSandbox.get();
  // A sandbox that could not be built whole is kept only to be released; nothing works on it.
  _sandboxUsable = _sourceSandbox && status.isNotFatal();
}

void tMovraPCExpert::releaseSourceSandbox(tStatus2& status) {
  if (status.isFatal()) return;
  // Tests the pointer and not the usable flag, so a sandbox whose opening failed can still be
  // released. A second release raises an error.
  if (!_sourceSandbox) return raise(status, kErrorMissingObject);
  _sourceSandbox.reset();
  _sourceTranslator = nullptr;
  _sandboxUsable = false;
}

void tMovraPCExpert::openDestinationWriter(tStatus2& status) {
  if (status.isFatal()) return;
  // Repeated calls are harmless to the content: a usable writer is kept, so the clearing below
  // runs once for each writer and does not wipe what was applied since.
  if (_destinationWriter && _writerUsable) return;
  // A writer whose opening failed is replaced by a new one.
  _destinationWriter.reset();
  _writerUsable = false;
  nQWMAS100::tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
  if (status.isFatal()) return;
  _destinationWriter = std::make_unique<tStorageSessionWriterWithLockInternal>(
      _destinationSession, static_cast<std::uint32_t>(_flags & kFlagInternalDestination), 0, status);
  if (status.isNotFatal() && (_flags & kFlagClearDestination)) {
    _destinationWriter->clear(status);
    // A writer that could not clear the destination is dropped at once, so a later release finds
    // none and raises. A writer that failed while opening stays until it is released or replaced.
    if (status.isFatal()) _destinationWriter.reset();
  }
  _writerUsable = _destinationWriter && status.isNotFatal();
}

void tMovraPCExpert::releaseDestinationWriter(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_destinationWriter) return raise(status, kErrorMissingObject);
  _destinationWriter.reset();
  _writerUsable = false;
}

// The gate for each method that works on sandbox items. Null means that the status is fatal or
// that getSandboxWriterPtr gave null, so callers can simply return.
tStorageSessionWriterWithLock* tMovraPCExpert::_sandboxWriter(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!_sourceSandbox || !_sandboxUsable) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  return _sourceSandbox->sandbox().getSandboxWriterPtr(status);
}

// The same gate for the destination. Callers that ask for both writers make both calls first; if
// the sandbox is missing, this one returns null and keeps that error.
tStorageSessionWriterWithLock* tMovraPCExpert::_writer(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!_destinationWriter || !_writerUsable) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  return _destinationWriter.get();
}

void tMovraPCExpert::enumerateItems(IEnumQWIM** items, tStatus2& status) {
  tStorageSessionWriterWithLock* sandbox = _sandboxWriter(status);
  if (!sandbox) return;
  if (!items) return raise(status, kErrorMissingObject);
  std::vector<tSSGUID> objects;
  tPortableItemMgr::appendItemGUIDs(*sandbox, _selection, objects, status);
  std::vector<tQWIM> identifiers;
  for (const tSSGUID& object : objects) {
    if (status.isFatal()) return;
    tQWIM identifier;
    // Each translation has a status of its own, so one that fails does not end the enumeration;
    // the identifier is added whatever the result.
    tStatus2 translating;
    _sourceTranslator->getItemForGUID(*sandbox, object, identifier.record, translating);
    identifiers.push_back(identifier);
  }
  if (status.isFatal()) return;
  *items = tEnumQWIM::createInstance(identifiers);
  // The enumerator arrives with one reference, which passes to the caller.
  if (!*items) raise(status, kErrorOutOfMemory);
}

void tMovraPCExpert::describeItemEx(const QWIM* item, std::uint32_t mode, iItemDescriptionSink* sink,
                                    tStatus2& status) {
  tStorageSessionWriterWithLock* sandbox = _sandboxWriter(status);
  if (!sandbox) return;
  // The portable item lives for this call only and is destroyed on return, so each description
  // builds it anew from the identifier.
  tItemPtr portable(createPortableItem(sandbox, item, _sourceTranslator, _icons, _flags, status));
  if (portable) portable->describeEx(mode, sink, status);
}

void tMovraPCExpert::describeItem(const QWIM* item, iItemDescriptionSink* sink, tStatus2& status) {
  tStorageSessionWriterWithLock* sandbox = _sandboxWriter(status);
  if (!sandbox) return;
  tItemPtr portable(createPortableItem(sandbox, item, _sourceTranslator, _icons, _flags, status));
  if (portable) portable->describe(sink, status);
}

void tMovraPCExpert::getConflicts(const QWIM* item, tConflictList& conflicts, tStatus2& status) {
  tStorageSessionWriterWithLock* sandbox = _sandboxWriter(status);
  tStorageSessionWriterWithLock* destination = _writer(status);
  if (!sandbox || !destination || status.isFatal()) return;
  // Each entry of the list owns one reference, so entries must be released before the list is
  // cleared. The list passed in must hold valid conflicts or be empty.
  const auto releaseAll = [&] {
    for (IpcConflict* conflict : conflicts) conflict->Release();
    conflicts.clear();
  };
  releaseAll();
  tItemPtr portable(createPortableItem(sandbox, item, _sourceTranslator, _icons, _flags, status));
  if (portable) portable->getConflicts(destination, _callerTranslator, conflicts, status);
  if (status.isNotFatal()) return;
  // The item's own failure is shown as a conflict of its own, not reported as the call's.
  releaseAll();
  // The failure is copied before the status is cleared. The caller then sees a successful call and
  // one conflict of kind 5 and category 2 that carries the failure, in place of any conflicts
  // gathered before it.
  tStatus2 failure = status;
  status.clear();
  tQWIM identifier;
  // With a null item the conflict carries a default identifier.
  if (item) QWIMCopy(identifier.record, *item);
  auto* conflict = new (std::nothrow) tConflictInfo(
      tConflictFields{identifier.record, kInformationCategory, {}, {}, kFailedItemKind, failure});
  if (!conflict) return raise(status, kErrorOutOfMemory);
  void* outside = nullptr;
  conflict->QueryInterface(kIIDConflict, &outside);
  try {
    // The pointer came back as void for kIIDConflict, so it is cast to exactly that interface. The
    // reference taken by QueryInterface passes to the list, or is released below if the list
    // cannot grow.
    conflicts.push_back(static_cast<IpcConflict*>(outside));
  } catch (const std::bad_alloc&) {
    conflict->Release();
    raise(status, kErrorOutOfMemory);
  }
}

bool tMovraPCExpert::_fillFromConfigurationStore(const tSSGUID& object, QWIM& item, tStatus2& status) {
  const auto* accessor = dynamic_cast<const tStorageAccessorZYS*>(_sourceSession->getPrimaryAccessor(status));
  // A source whose primary store is of another kind gives false without raising an error; the
  // other false results come with a fatal status.
  if (!accessor || status.isFatal()) return false;
  nZYS::IzysStorage* store = accessor->getStore();
  if (!store) {
    raise(status, kErrorMissingObject);
    return false;
  }
  nZYS::IzysObject* found = nullptr;
  mergeInterfaceResult(store->getObject(object, &found), status);
  if (status.isFatal()) return false;
  item.providerID = {};
  std::int32_t code = 0;
  QWIMFromZYSObject(item, found, code);
  // The conversion reports through a separate code, which must be merged or its failure would be
  // lost.
  mergeInterfaceResult(code, status);
  return status.isNotFatal();
}

// False has two meanings: with a fatal status the lookup failed, without one there is no blob for
// the item or no configuration store. Callers must check the status to tell them apart.
bool tMovraPCExpert::getGUIBlobItemIdentifier(const QWIM* item, QWIM& blob, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!_sourceSandbox || !_sandboxUsable || !item || !_sourceSession) {
    raise(status, kErrorMissingObject);
    return false;
  }
  // The caller's translator yields source GUIDs, so class and name are read from the source and
  // not from the sandbox.
  tStorageSessionReaderWithLock& reader = _sourceSandbox->sourceReader();
  tSSGUID object;
  _callerTranslator->getGUIDForItem(reader, *item, object, status);
  const tStorageClass storageClass = reader.getStorageClassForObject(object, status);
  tCaseInsensitiveWString name;
  reader.getName(object, name, status);
  tSSGUID blobID;
  _sourceSession->getGUIBlobID(storageClass, name, blobID, status);
  if (status.isFatal() || blobID.isNull()) return false;
  return _fillFromConfigurationStore(blobID, blob, status);
}

void tMovraPCExpert::makeItemIdentifier(tStorageSessionReaderWithLock* reader, const tSSGUID* object,
                                        QWIM& item, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_sourceSandbox || !_sandboxUsable || !object || !reader) return raise(status, kErrorMissingObject);
  // This lookup only chooses the path, so its failure stays in a local status. An object whose
  // class the source cannot give gets a typed identifier from the reader passed in.
  tStatus2 reading;
  _sourceSandbox->sourceReader().getStorageClassForObject(*object, reading);
  if (reading.isNotFatal() && _sourceSession &&
      dynamic_cast<const tStorageAccessorZYS*>(_sourceSession->getPrimaryAccessor(reading))) {
    _fillFromConfigurationStore(*object, item, status);
    // Once the configuration store is chosen its result stands; a failure there does not fall back
    // to the typed identifier.
    return;
  }
  tPortableItemMgr::makeTypedItemIdentifier(*reader, *object, item, status);
}

// Works in two passes: every item that could be created is resolved before the first one is
// copied. With items A and B the order is resolve A, resolve B, copy A, copy B. The items must
// therefore survive between the passes, which is what the kept list is for.
void tMovraPCExpert::applyItems(IEnumQWIM* items, iResolvedConflictEnumerator* resolved, void*,
                                iCopiedItemSink* sink, std::uint32_t reservedWord, tStatus2& status) {
  tStorageSessionWriterWithLock* sandbox = _sandboxWriter(status);
  tStorageSessionWriterWithLock* destination = _writer(status);
  if (!sandbox || !destination || status.isFatal()) return;
  // A writer outlives a forgotten destination session; applying then would copy nothing and succeed.
  if (!_destinationSession) return raise(status, kErrorMissingObject);
  std::vector<tQWIM> identifiers;
  enumQWIMToVtr(items, identifiers);
  // Read once, so that each item finds its own conflict without a search of the list.
  tResolvedConflictIndex conflicts(resolved, *_sourceTranslator, *sandbox, status);
  std::vector<tItemPtr> kept;
  for (const tQWIM& identifier : identifiers) {
    tItemPtr item(createPortableItem(sandbox, &identifier.record, _sourceTranslator, _icons, _flags, status));
    // An identifier that yields no item is skipped, and the rest go on.
    if (!item) continue;
    item->resolve(destination, _callerTranslator, &conflicts, reservedWord, status);
    try {
      kept.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  identifiers.clear();
  tSortableCopiedItemBag copied;
  for (tItemPtr& item : kept) {
    item->copy(destination, _callerTranslator, &conflicts, copied, reservedWord, status);
    // Frees each item right after its copy instead of holding all of them until the end.
    item.reset();
  }
  destination->autoSelectSimulationFlags(status);
  // The sink hears of the copied items here, after the whole second pass, and not one by one
  // during the copying.
  copied.reportTo(sink, status);
}

// Both numbers are ignored. Without a usable writer the call raises a missing object error, and
// the same holds for the revert below.
void tMovraPCExpert::saveDestination(std::uint32_t, std::uint32_t, tStatus2& status) {
  if (tStorageSessionWriterWithLock* writer = _writer(status)) writer->save(status);
}

void tMovraPCExpert::revertDestination(std::uint32_t, std::uint32_t, tStatus2& status) {
  if (tStorageSessionWriterWithLock* writer = _writer(status)) writer->revert(status);
}

}  // namespace nQWDPCX100
