/*
 * Keeps channel, task and scale specifications as objects in a ZYS store and finds them again by
 * name or by ID. Channels and tasks are written as a stream, a version word and then the external
 * form, with author, lock and similar values beside it as properties; scales consist of
 * properties. Channels are found through one cache per parent task and scales through a single
 * cache, so a change of name has to reach both store and cache, while tasks are queried afresh.
 * Tasks and global channels also have a GUI blob object that refers to them. Changes are saved by
 * commit or dropped by revert.
 */
#include "qwms/zys/tSoftwareResourceStorageZYS.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwms/zys/zysStore.h"
#include "qwobku/objectStreams.h"
#include "qwtvcu/capabilities.h"
#include "qwzysl/byteStreams.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nZYS::IzysObject;
using nZYS::tTag;

// Channel objects.
constexpr tTag kChannelName = 0xB8C0001E;
// Task objects use this tag as well: tStreamIn reads it for both kinds, and storeTaskSpecification
// writes it.
constexpr tTag kSpecificationStream = 0xE2C0001F;
// This flag and an empty kChannelParent say the same thing and must change together: deleteChannel
// tests the flag, appendChannels tests the parent text, and the cache query for a task matches the
// parent text.
constexpr tTag kChannelGlobal = 0x58C00020;
constexpr tTag kChannelParent = 0xB8C00021;
constexpr tTag kChannelEndpoint = 0xB8C00022;
constexpr tTag kChannelType = 0x5AC00023;
constexpr tTag kChannelAuthor = 0xB8C00024;
constexpr tTag kChannelLocked = 0x58C00025;
constexpr tTag kChannelDeleteProhibited = 0x58C00026;
constexpr tTag kChannelSavedFromAPI = 0x58C00027;
// Task objects.
constexpr tTag kTaskName = 0xB8C0001E;
// Tags count only within their own kind of object. kTaskName has the same value as kChannelName,
// but the author and lock tags of tasks and channels differ, so a property tag from one group must
// not be used on objects of another.
constexpr tTag kTaskAuthor = 0xB8C00020;
constexpr tTag kTaskLocked = 0x58C00021;
constexpr tTag kTaskDeleteProhibited = 0x58C00022;
constexpr tTag kTaskDescription = 0xB8C00023;
constexpr tTag kTaskSavedFromAPI = 0x58C00024;
// Scale objects.
constexpr tTag kScaleType = 0x5AC0001E;
constexpr tTag kScaleTypeID = 0xE0C10015;
constexpr tTag kScaleName = 0xB8C00019;
constexpr tTag kScaleNameCopy = 0xB8C0000B;
constexpr tTag kScaleDescription = 0xB8C00024;
constexpr tTag kScaleUnits = 0xB8C00021;
constexpr tTag kScaleRawUnitsPrefix = 0x5AC00022;
constexpr tTag kScaleRawUnits = 0x5AC00023;
constexpr tTag kScaleAuthor = 0xB8C00025;
constexpr tTag kScaleLocked = 0x58C00026;
constexpr tTag kScaleDeleteProhibited = 0x58C00027;
constexpr tTag kScaleReserved = 0x58C0001F;
// The two value tags serve both groups of scale types. The first holds forward coefficients or raw
// table values, the second reverse coefficients or scaled table values. Only kScaleType tells
// which, so the lists mean nothing without it.
constexpr tTag kScaleFirstValues = 0xE2C06028;
constexpr tTag kScaleSecondValues = 0xE2C06029;
constexpr tTag kScaleStamp = 0xE2C0003C;
constexpr tSSGUID kScaleTypeGUID{
    0xCC4EB7B3, 0x9EA3, 0x43A0, {0xAF, 0x2B, 0xD3, 0x27, 0x10, 0xD0, 0x12, 0xDD}};
// GUI blob objects.
constexpr tTag kBlobName = 0xB8C00013;
// Written together with kBlobName. Searches go by kBlobName, while deleteChannel and deleteTask
// take the name from this copy, so the two must not drift apart.
constexpr tTag kBlobNameCopy = 0xB8C0000B;
constexpr tTag kBlobType = 0xE0C10015;
// Reference from the blob to its channel or task object. fillChannelCache follows it from a global
// channel's blob to the channel, and the delete methods go on from a blob only when the reference
// is empty.
constexpr tTag kBlobResource = 0x20C00029;
constexpr tTag kBlobStamp = 0xE2C0002A;
/// Shared by GUI blob objects and scale objects.
constexpr tTag kAssistantBlob = 0xE2C00012;

constexpr std::size_t kCacheBuckets = 100;
constexpr std::size_t kStreamCapacity = 4096;
constexpr std::uint32_t kVersionBytes = 4;
/// An assistant blob of this size or less counts as none.
constexpr std::uint32_t kEmptyBlobSize = 1;

// The empty parent name is the key of the global channels in the channel cache; the other keys are
// task names.
const tCaseInsensitiveWString kNoParent;

// The class query gets a status of its own, so a failed query does not make the caller's status
// fatal; only the returned answer counts.
bool isOfClass(const tSSGUID& classID, const tSSGUID& base) {
  tStatus2 asking;
  return nQWTVC100::isType(classID, base, asking);
}

std::u16string readString(IzysObject* object, tTag tag, tStatus2& status) {
  std::u16string text;
  getZYSStringProperty(object, tag, text, status);
  return text;
}

/// A specification written as a stream: the format word, then its external form.
template <class T>
bool buildStream(const T& specification, std::uint32_t version, nQWZYSL100::tByteArray& bytes,
                 tStatus2& status) {
  // Each step passes the same code along, and it is looked at once, after the last write. The
  // version goes first because the readers have to judge it before they touch the external form.
  // Callers build the stream before they create anything, so a specification that cannot be
  // written leaves no new object in the store.
  if (status.isFatal()) return false;
  nQWOBK100::tLongStatus code = 0;
  nQWZYSL100::createGrowableByteArray(bytes, kStreamCapacity, code);
  nQWZYSL100::tByteArrayDataWriter data(bytes);
  nQWOBK100::tObjectWriter writer(data, code);
  data.writeU32(version, code);
  specification.writeExternal(writer, code);
  if (code < 0) raise(status, code);
  return status.isNotFatal();
}

/// Reads the stream of a channel or task into a reader positioned after the format word; false with
/// -50150 for an empty or cut stream.
struct tStreamIn {
  // Members are initialised in this order and data is built from view, so view has to stay above
  // it. After open the view points into bytes, which must then neither change nor go away while a
  // reader is in use.
  std::vector<std::uint8_t> bytes;
  nQWZYSL100::tArrayReader<unsigned char> view;
  nQWZYSL100::tByteArrayDataReader data{view};
  nQWOBK100::tLongStatus code = 0;
  std::uint32_t version = 0;

  bool open(IzysObject* object, tStatus2& status) {
    readZYSStream(object, kSpecificationStream, bytes, status);
    if (status.isFatal()) return false;
    // A stream of 0 to 3 bytes cannot hold the version word and ends here, so the read below has
    // its four bytes. The code of that read is not tested here but later, in check.
    if (bytes.size() < kVersionBytes) return raise(status, kErrorInvalidArgument), false;
    view = nQWZYSL100::tArrayReader<unsigned char>(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    version = data.readU32(code);
    return true;
  }
  /// Whether the external form was read whole.
  bool check(tStatus2& status) {
    // A negative code is raised as it is. Running out of data is tested separately and raised as
    // an invalid argument, so that a stream cut within the external form is not taken for a whole
    // one. Bytes left over are no error: readTaskSpecificationFromObject goes on to read two
    // blocks from them.
    if (code < 0) raise(status, code);
    if (data.hasEnded() || code == kWarningEndOfData) raise(status, kErrorInvalidArgument);
    return status.isNotFatal();
  }
};

}  // namespace

// ---- construction, transactions, change number

tSoftwareResourceStorageZYS::tSoftwareResourceStorageZYS(nZYS::IzysStorage* store, tStatus2& status)
    : _store(IzysStorageEZPtr::share(store)), _channels(kCacheBuckets), _scales(kCacheBuckets) {
  // A null store is reported, but the constructor still runs to its end; _findReadSection tests
  // _store itself before using it.
  if (status.isNotFatal() && !store) raise(status, kErrorMissingObject);
  _findReadSection();
}

tSoftwareResourceStorageZYS::tSoftwareResourceStorageZYS(nZYS::IzysStoreProvider* provider, tStatus2& status)
    : _channels(kCacheBuckets), _scales(kCacheBuckets) {
  if (status.isFatal()) return;
  if (!provider) {
    raise(status, kErrorMissingObject);
    return;
  }
  checkZYSResult(provider->getStorage(_store.out()), status);
  // Success of the call alone is not enough: the pointer is tested too, so that a provider which
  // reports success without handing out a store is caught here.
  if (status.isNotFatal() && !_store) raise(status, kErrorMissingObject);
  _findReadSection();
}

void tSoftwareResourceStorageZYS::_findReadSection() {
  // Optional: a store that lacks it answers every read on its own.
  if (_store && nZYS::failed(_store->queryInterface(nZYS::kIIDReadSection, _readSection.outAny())))
    _readSection.reset();
}

void tSoftwareResourceStorageZYS::enterReadSection() {
  // Without the optional interface the three read section calls do nothing, so callers need not
  // ask whether the store has it.
  if (_readSection) _readSection->enter();
}

void tSoftwareResourceStorageZYS::leaveReadSection() {
  if (_readSection) _readSection->leave();
}

void tSoftwareResourceStorageZYS::refreshReadSection() {
  if (_readSection) _readSection->refresh();
}

// The caches hold references to store objects and are emptied here while _store is still held.
tSoftwareResourceStorageZYS::~tSoftwareResourceStorageZYS() { clearNameCaches(); }

void tSoftwareResourceStorageZYS::clearChannelCache() { _channels.clear(); }

void tSoftwareResourceStorageZYS::clearScaleCache() {
  _scales.clear();
  // The flag has to fall together with the map. Left at 1, the empty map would stand for a store
  // without scales, and lookups would miss instead of loading.
  _scalesLoaded = 0;
}

void tSoftwareResourceStorageZYS::clearNameCaches() {
  clearChannelCache();
  clearScaleCache();
}

void tSoftwareResourceStorageZYS::commit(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_store) return raise(status, kErrorMissingObject);
  tZYSPointer<nZYS::IzysUnknown> result;
  const nZYS::tResult saved = _store->save(0, result.out());
  result.reset();
  // Whether or not the save succeeded, the next change counts as the first of a new transaction
  // and raises the change number again. A failed save also drops both caches, so that the next
  // lookup reads the store; a good one keeps them.
  _bumpPending = 1;
  if (nZYS::failed(saved)) clearNameCaches();
  if (!checkZYSResult(saved, status)) addZYSStoreFileReportItem(_store.get(), status);
}

void tSoftwareResourceStorageZYS::revert(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_store) return raise(status, kErrorMissingObject);
  const nZYS::tResult reverted = _store->revert();
  _bumpPending = 1;
  // Cached pairs may name objects that were created, renamed or removed since the last commit, so
  // the caches go even when the revert itself reports an error.
  clearNameCaches();
  checkZYSResult(reverted, status);
}

void tSoftwareResourceStorageZYS::passStoreWriteSection(tStatus2& status) {
  if (status.isFatal() || !_store) return;
  tZYSSynchronisationHolder holder;
  // The wait reports to a status of its own, so a failure to wait does not reach the caller.
  tStatus2 waiting;
  waitForZYSSynchronisation(holder, _store.lend(), waiting);
  // The holder signals done and lets go at once: no other client is inside now, and neither is this one.
}

std::uint64_t tSoftwareResourceStorageZYS::getChangeNumber(tStatus2& status) {
  if (status.isFatal()) return 0;
  IzysObject* root = findZYSRootObject(_store.lend(), status);
  if (!root || status.isFatal()) {
    // The root comes as a raw pointer, not in a holder, so this failure path has to release it by
    // hand.
    if (root) root->release();
    return 0;
  }
  return getZYSChangeNumber(root, status);
}

std::uint64_t tSoftwareResourceStorageZYS::bumpChangeNumber(tStatus2& status) {
  if (status.isFatal()) return 0;
  // The number rises once per transaction, on the first change that asks for it. With the flag
  // set, the number at 41 and increments of one, storing three scales stamps all of them with 42,
  // and the first change after the commit makes it 43. The flag falls only when the increment
  // succeeded, so a failed one is tried again at the next change.
  if (_bumpPending) {
    incrementZYSChangeNumber(_store.get(), status);
    if (status.isNotFatal()) _bumpPending = 0;
  }
  return getChangeNumber(status);
}

bool tSoftwareResourceStorageZYS::hasAssistantBlob(const tSSGUID& guiBlob, tStatus2& status) {
  if (status.isFatal()) return false;
  // Opening has a status of its own because an unknown ID is an ordinary answer here, false, and
  // not an error. Other failures are merged into the caller's status. An object that is not a GUI
  // blob also gives false.
  tStatus2 opening;
  IzysObjectEZPtr object = openZYSObject(_store.get(), guiBlob, opening);
  const tSSGUID classID = getZYSObjectClassID(object.get(), opening);
  if (opening.code == nZYS::kUnknownObject) return false;
  merge(status, opening);
  if (status.isFatal() || !isOfClass(classID, kZYSGUIBlobClass)) return false;
  return getZYSStreamSize(object.get(), kAssistantBlob, status) > kEmptyBlobSize;
}

// ---- building blocks

IzysObjectEZPtr tSoftwareResourceStorageZYS::_openObject(const tSSGUID& object, tStatus2& status) {
  return openZYSObject(_store.get(), object, status);
}

IzysObjectEZPtr tSoftwareResourceStorageZYS::_createObject(const tSSGUID& classID, tStatus2& status) {
  return createZYSObject(_store.get(), classID, status);
}

tSSGUID tSoftwareResourceStorageZYS::_classOf(IzysObject* object, tStatus2& status) {
  return getZYSObjectClassID(object, status);
}

IzysObjectEZPtr tSoftwareResourceStorageZYS::findTaskObjectForName(const tCaseInsensitiveWString& name,
                                                                   tStatus2& status) {
  // Tasks have no cache, so each call with a name queries the store. Where several objects match,
  // the first is taken. A null result stands for an empty name, no match or a failure; a caller
  // that must tell them apart looks at the status.
  if (status.isFatal() || name.empty()) return {};
  std::vector<IzysObjectEZPtr> found =
      queryZYSObjects(_store.get(), kZYSTaskClass, false, kTaskName, name.str(), status);
  return found.empty() || status.isFatal() ? IzysObjectEZPtr() : found.front();
}

IzysObjectEZPtr tSoftwareResourceStorageZYS::findGUIBlobObjectForName(const tSSGUID& classID,
                                                                      const tCaseInsensitiveWString& name,
                                                                      tStatus2& status) {
  // The class is part of the search: channel blobs and task blobs keep their names under the same
  // tag, and only classID tells them apart.
  if (status.isFatal() || name.empty()) return {};
  std::vector<IzysObjectEZPtr> found =
      queryZYSObjects(_store.get(), classID, false, kBlobName, name.str(), status);
  return found.empty() || status.isFatal() ? IzysObjectEZPtr() : found.front();
}

void tSoftwareResourceStorageZYS::resetAssistantBlob(IzysObject* object, tStatus2& status) {
  // The stream is not removed but overwritten with a single byte. A size of 1 is within
  // kEmptyBlobSize, so hasAssistantBlob then answers false, while a stream of 2 bytes or more
  // counts as assistant state.
  const std::uint8_t none = 0;
  writeZYSStream(object, kAssistantBlob, &none, 1, status);
}

IzysObjectEZPtr tSoftwareResourceStorageZYS::createGUIBlobObject(const tSSGUID& classID, const tSSGUID& type,
                                                                 const tCaseInsensitiveWString& name,
                                                                 tStatus2& status) {
  IzysObjectEZPtr object = _createObject(classID, status);
  setZYSStringProperty(object.get(), kBlobName, name.str(), status);
  setZYSStringProperty(object.get(), kBlobNameCopy, name.str(), status);
  setZYSGUIDProperty(object.get(), kBlobType, type, status);
  resetAssistantBlob(object.get(), status);
  // An error in one of the steps above gives a null pointer, so a half-filled blob is not handed
  // on to the caller.
  return status.isFatal() ? IzysObjectEZPtr() : object;
}

void tSoftwareResourceStorageZYS::updateGUIBlobObject(IzysObjectEZPtr& guiBlob, IzysObject* resource,
                                                      const tSSGUID& classID, const tSSGUID& type,
                                                      const tCaseInsensitiveWString& name,
                                                      std::uint32_t savedFromAPI, tStatus2& status) {
  if (status.isFatal()) return;
  // A caller that already has the blob passes it in and saves the search. Otherwise the blob is
  // found by name, or created, and handed back through guiBlob.
  if (!guiBlob) guiBlob = findGUIBlobObjectForName(classID, name, status);
  if (!guiBlob) guiBlob = createGUIBlobObject(classID, type, name, status);
  // The reference is written each time, not only for a new blob, because an existing blob may have
  // to point to a different object. renameTask depends on this.
  setZYSReferenceProperty(guiBlob.get(), kBlobResource, resource, status);
  // A save marked as coming from the API throws the assistant state away; with 0 the blob keeps
  // whatever state it has.
  if (savedFromAPI) resetAssistantBlob(guiBlob.get(), status);
  const std::uint64_t stamp = bumpChangeNumber(status);
  setZYSU64StreamProperty(guiBlob.lend(), kBlobStamp, stamp, status);
}

bool tSoftwareResourceStorageZYS::readChannelSpecificationFromObject(IzysObject* object,
                                                                     tChannelSpecification& channel,
                                                                     tStatus2& status) {
  if (status.isFatal()) return false;
  tStreamIn in;
  if (in.open(object, status)) {
    // A stream with a higher version than this code writes is not parsed. The name for the report
    // is read with a separate status, so that a failure to read it does not hide the version
    // error.
    if (in.version > kZYSChannelStreamVersion) {
      tStatus2 naming;
      const std::u16string name = readString(object, kChannelName, naming);
      raise(status, kErrorChannelStreamTooNew, {{kUsageChannelName, tCaseInsensitiveWString(name)}});
    } else {
      nQWOBK100::tObjectReader reader(in.data, in.code);
      channel.readExternal(reader, in.code);
      in.check(status);
    }
  }
  if (status.isNotFatal()) {
    // These properties are applied after the stream was read, so they replace whatever values the
    // stream gave for them.
    channel.setAuthor(tCaseInsensitiveWString(readString(object, kChannelAuthor, status)), status);
    channel.setPrxLockStatus(getZYSBoolProperty(object, kChannelLocked, status), status);
    channel.setPrxDeleteStatus(getZYSBoolProperty(object, kChannelDeleteProhibited, status), status);
    channel.setSavedFromAPI(getZYSBoolProperty(object, kChannelSavedFromAPI, status), status);
  }
  // A channel that cannot be read drops the whole channel cache, so that the next lookup queries
  // the store again; a too new version is the exception and leaves the cache alone. Since reading
  // can empty the cache, callers must work on their own copy of a cached pair, as
  // lookUpChannelCache returns it, and not on a reference into the map.
  if (status.isFatal() && status.code != kErrorChannelStreamTooNew) clearChannelCache();
  return status.isNotFatal();
}

bool tSoftwareResourceStorageZYS::readTaskSpecificationFromObject(IzysObject* object,
                                                                  tChannelTaskSpecification& task,
                                                                  tStatus2& status) {
  if (status.isFatal()) return false;
  tStreamIn in;
  if (in.open(object, status)) {
    if (in.version > kZYSTaskStreamVersion) {
      raise(status, kErrorTaskStreamTooNew);
    } else {
      nQWOBK100::tObjectReader reader(in.data, in.code);
      task.readExternal(reader, in.code);
      // The stream may end with the external form, and the two blocks are then left as they are.
      // If bytes remain, the read block comes first and the write block second.
      if (in.check(status) && in.data.remaining() > 0) {
        // The read and write blocks follow the part that the specification reads itself.
        tReaderHelper helper(reader);
        // The blocks have a status of their own, so a failure or a stop in either of them comes
        // out as the one invalid argument error.
        tStatus2 blocks;
        helper.readByteVector(task.getReadAttributeDataBlockRef(status), blocks);
        helper.readByteVector(task.getWriteAttributeDataBlockRef(status), blocks);
        if (blocks.isFatal() || helper.stopped(blocks)) raise(status, kErrorInvalidArgument);
      }
    }
  }
  if (status.isNotFatal()) {
    task.setAuthor(tCaseInsensitiveWString(readString(object, kTaskAuthor, status)), status);
    task.setPrxLockStatus(getZYSBoolProperty(object, kTaskLocked, status), status);
    task.setPrxDeleteStatus(getZYSBoolProperty(object, kTaskDeleteProhibited, status), status);
    task.setTaskDescription(tCaseInsensitiveWString(readString(object, kTaskDescription, status)), status);
    task.setSavedFromAPI(getZYSBoolProperty(object, kTaskSavedFromAPI, status), status);
  }
  return status.isNotFatal();
}

// ---- channel name cache

void tSoftwareResourceStorageZYS::fillChannelCache(const tCaseInsensitiveWString& parent, tStatus2& status) {
  if (status.isFatal()) return;
  const bool global = parent.empty();
  // Global channels are listed by their GUI blobs, which carry the name and refer to the channel;
  // a task's channels are listed directly by their parent name. A global channel without a blob
  // therefore gets no entry, and addChannel has to give each global channel one.
  std::vector<IzysObjectEZPtr> objects =
      global ? queryZYSObjects(_store.get(), kZYSChannelGUIBlobClass, false, 0, {}, status)
             : queryZYSObjects(_store.get(), kZYSChannelClass, false, kChannelParent, parent.str(), status);
  // Built apart from _channels, so that a failure half way leaves no partial list behind.
  tChannelMap entry(kCacheBuckets);
  bool blobWithoutChannel = false;
  for (const IzysObjectEZPtr& object : objects) {
    if (status.isFatal()) break;
    tCaseInsensitiveWString name(readString(object.get(), global ? kBlobName : kChannelName, status));
    tChannelObjects pair;
    if (global) {
      pair.channel = getZYSReferenceProperty(object.get(), kBlobResource, status);
      pair.guiBlob = object;
      blobWithoutChannel = blobWithoutChannel || !pair.channel;
    } else {
      pair.channel = object;
    }
    // If two objects have the same name, the first one read is kept, since emplace does not
    // replace an entry.
    if (status.isNotFatal()) entry.emplace(std::move(name), std::move(pair));
  }
  // A blob whose reference leads to no channel is matched by name instead. That takes a query over
  // the channels of all tasks, so it runs only when such a blob was seen, and it fills only pairs
  // that still lack a channel. Channels inside tasks are passed over, because one of them may have
  // the same name as a global channel.
  if (global && blobWithoutChannel && status.isNotFatal()) {
    std::vector<IzysObjectEZPtr> channels =
        queryZYSObjects(_store.get(), kZYSChannelClass, false, 0, {}, status);
    for (const IzysObjectEZPtr& channel : channels) {
      if (status.isFatal()) break;
      if (!getZYSBoolProperty(channel.get(), kChannelGlobal, status)) continue;
      auto found = entry.find(tCaseInsensitiveWString(readString(channel.get(), kChannelName, status)));
      if (found != entry.end() && !found->second.channel) found->second.channel = channel;
    }
  }
  // Only a complete read enters the cache, which later look-ups trust.
  if (status.isNotFatal()) _channels[parent] = std::move(entry);
}

tSoftwareResourceStorageZYS::tChannelObjects tSoftwareResourceStorageZYS::lookUpChannelCache(
    const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& parent, tStatus2& status) {
  if (status.isFatal()) return {};
  auto entry = _channels.find(parent);
  // An entry stands for the complete list of one parent, so a name missing from it is taken as
  // missing from the store, without a query. After the fill the entry has to be looked for again,
  // since a failed fill adds none; the error is then in the status and the result is an empty
  // pair.
  if (entry == _channels.end()) {
    fillChannelCache(parent, status);
    entry = _channels.find(parent);
    if (entry == _channels.end()) return {};
  }
  auto found = entry->second.find(name);
  return found == entry->second.end() ? tChannelObjects() : found->second;
}

void tSoftwareResourceStorageZYS::insertChannelCacheEntry(const tCaseInsensitiveWString& name,
                                                          const tCaseInsensitiveWString& parent,
                                                          const tChannelObjects& objects, bool replace) {
  // Creates the parent's entry if there is none, and later lookups would take an entry with just
  // this name for the complete list. Callers therefore look the parent up first. emplace keeps an
  // existing pair, so replace erases it beforehand; addChannel needs this to exchange a pair for
  // one with a newly made blob.
  tChannelMap& entry = _channels.try_emplace(parent, kCacheBuckets).first->second;
  if (replace) entry.erase(name);
  entry.emplace(name, objects);
}

void tSoftwareResourceStorageZYS::removeChannelCacheEntry(const tCaseInsensitiveWString& name,
                                                          const tCaseInsensitiveWString& parent,
                                                          tStatus2& status) {
  if (status.isFatal()) return;
  // The parent's entry stays even when its last name goes: an empty entry says that the parent has
  // no channels and saves a query.
  if (auto entry = _channels.find(parent); entry != _channels.end()) entry->second.erase(name);
}

// ---- scale name cache

void tSoftwareResourceStorageZYS::fillScaleCache(tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<IzysObjectEZPtr> objects = queryZYSObjects(_store.get(), kZYSScaleClass, true, 0, {}, status);
  for (const IzysObjectEZPtr& object : objects) {
    if (status.isFatal()) break;
    tCaseInsensitiveWString name(readString(object.get(), kScaleName, status));
    if (status.isNotFatal()) _scales.emplace(std::move(name), object);
  }
  // The names went straight into _scales, so a failure half way has to empty the map again, or a
  // part would be taken for the whole. Loading is recorded in a flag and not judged by the map's
  // size, since a store may hold no scales at all.
  if (status.isNotFatal())
    _scalesLoaded = 1;
  else
    clearScaleCache();
}

IzysObjectEZPtr tSoftwareResourceStorageZYS::lookUpScaleCache(const tCaseInsensitiveWString& name,
                                                              tStatus2& status) {
  if (status.isFatal()) return {};
  // The first lookup loads the names of all scales, and later misses are answered without a query.
  // If loading fails the map is empty, so the search below finds nothing and the status holds the
  // reason.
  if (!_scalesLoaded) fillScaleCache(status);
  auto found = _scales.find(name);
  return found == _scales.end() ? IzysObjectEZPtr() : found->second;
}

void tSoftwareResourceStorageZYS::insertScaleCacheEntry(const tCaseInsensitiveWString& name,
                                                        const IzysObjectEZPtr& scale, tStatus2& status) {
  if (status.isNotFatal()) _scales.emplace(name, scale);
}

void tSoftwareResourceStorageZYS::removeScaleCacheEntry(const tCaseInsensitiveWString& name,
                                                        tStatus2& status) {
  if (status.isNotFatal()) _scales.erase(name);
}

// ---- channels

bool tSoftwareResourceStorageZYS::_isReadableTask(const tCaseInsensitiveWString& name, std::u16string& held,
                                                  tStatus2& status) {
  IzysObjectEZPtr task = findTaskObjectForName(name, status);
  if (!task) return false;
  tChannelTaskSpecification scratch;
  // A task that exists but cannot be read puts its error into the caller's status, which stops the
  // save that asked. On success held receives the name as the store spells it, or the name asked
  // for if that cannot be read.
  if (!readTaskSpecificationFromObject(task.get(), scratch, status)) return false;
  tStatus2 naming;
  getZYSStringProperty(task.get(), kTaskName, held, naming);
  if (naming.isFatal() || held.empty()) held = name.str();
  return true;
}

bool tSoftwareResourceStorageZYS::_isReadableGlobalChannel(const tCaseInsensitiveWString& name,
                                                           std::u16string& held, tStatus2& status) {
  tChannelObjects global = lookUpChannelCache(name, kNoParent, status);
  if (!global.channel) return false;
  tChannelSpecification scratch;
  // Reading has a status of its own, unlike in _isReadableTask: an unreadable global channel does
  // not hold its name, and a task of that name can still be stored. An error in the cache lookup
  // above does reach the caller.
  tStatus2 reading;
  if (!readChannelSpecificationFromObject(global.channel.get(), scratch, reading)) return false;
  getZYSStringProperty(global.channel.get(), kChannelName, held, reading);
  if (reading.isFatal() || held.empty()) held = name.str();
  return true;
}

tSSGUID tSoftwareResourceStorageZYS::addChannel(const tChannelSpecification& channel, tSSGUID& guiBlob,
                                                tStatus2& status) {
  guiBlob = {};
  if (status.isFatal()) return {};
  merge(status, channel.getStatus());
  const tCaseInsensitiveWString name = channel.getNameRef(status);
  const bool global = channel.isGlobal(status) != 0;
  const tCaseInsensitiveWString parent =
      global ? tCaseInsensitiveWString() : channel.getParentTaskName(status);
  // The name's holder is of the other kind: the report names it, as stored, with its kind.
  std::u16string holder;
  // Global channels and tasks share one set of names, and storeTaskSpecification makes the
  // opposite check. A channel inside a task is kept under its parent, so it is not compared with
  // task names here.
  if (global && _isReadableTask(name, holder, status))
    return raise(status, kErrorNameInUse, {{kUsageChannelName, name}, {kUsageTaskName, holder}}), tSSGUID{};

  nQWZYSL100::tByteArray stream;
  buildStream(channel, kZYSChannelStreamVersion, stream, status);
  // The lookup decides between creating and overwriting. Name, global flag and parent are written
  // only on creation; an existing object was found by them, and changing them is the work of
  // renameChannel.
  tChannelObjects objects = lookUpChannelCache(name, parent, status);
  if (status.isNotFatal() && !objects.channel) {
    objects.channel = _createObject(kZYSChannelClass, status);
    setZYSStringProperty(objects.channel.get(), kChannelName, name.str(), status);
    setZYSU32Property(objects.channel.get(), kChannelGlobal, global ? 1 : 0, status);
    if (!global) setZYSStringProperty(objects.channel.get(), kChannelParent, parent.str(), status);
  }
  IzysObject* object = objects.channel.get();
  const std::uint32_t savedFromAPI = channel.wasSavedFromAPI(status);
  setZYSStringProperty(object, kChannelEndpoint, channel.getEndpointDeviceIdentifierRef(status).str(),
                       status);
  setZYSI32Property(object, kChannelType, channel.getChannelType(status), status);
  setZYSStringProperty(object, kChannelAuthor, channel.getAuthorRef(status).str(), status);
  setZYSU32Property(object, kChannelLocked, channel.isLockedInPrx(status), status);
  setZYSU32Property(object, kChannelDeleteProhibited, channel.isDeletionFromPrxProhibited(status), status);
  setZYSU32Property(object, kChannelSavedFromAPI, savedFromAPI, status);
  if (status.isNotFatal()) writeZYSStream(object, kSpecificationStream, stream.data(), stream.size(), status);

  tSSGUID id;
  if (!global) {
    id = getZYSObjectID(object, status);
    if (savedFromAPI && status.isNotFatal()) {
      // The owning task follows; one already marked as saved from the API with no assistant state left is
      // not rewritten again, so that saving a task's channels one by one stays linear.
      IzysObjectEZPtr task = findTaskObjectForName(parent, status);
      IzysObjectEZPtr taskBlob = findGUIBlobObjectForName(kZYSTaskGUIBlobClass, parent, status);
      // A blob of 300 bytes leaves the task unmarked even if its flag is set.
      // storeTaskSpecification then writes the flag and cuts the blob to 1 byte, so the next
      // channel finds the task marked.
      const bool marked =
          task && getZYSBoolProperty(task.get(), kTaskSavedFromAPI, status) &&
          (!taskBlob || getZYSStreamSize(taskBlob.get(), kAssistantBlob, status) <= kEmptyBlobSize);
      tChannelTaskSpecification owner;
      if (task && !marked && readTaskSpecificationFromObject(task.get(), owner, status)) {
        owner.setSavedFromAPI(1, status);
        tSSGUID taskID, taskGUIBlob;
        storeTaskSpecification(owner, taskID, taskGUIBlob, status);
      }
    }
  } else {
    // The cached pair already shows whether there is a blob, so a missing one is created directly.
    // With the pointer set, updateGUIBlobObject skips its search by name.
    if (status.isNotFatal() && !objects.guiBlob)
      objects.guiBlob = createGUIBlobObject(kZYSChannelGUIBlobClass, kZYSChannelGUIBlobType, name, status);
    updateGUIBlobObject(objects.guiBlob, object, kZYSChannelGUIBlobClass, kZYSChannelGUIBlobType, name,
                        savedFromAPI, status);
    if (objects.guiBlob) {
      id = getZYSObjectID(object, status);
      guiBlob = getZYSObjectID(objects.guiBlob.get(), status);
    }
  }
  if (status.isNotFatal()) insertChannelCacheEntry(name, parent, objects, true);
  if (status.isFatal()) {
    // After a failure the object may be half written and the cached pair may no longer match the
    // store, so the whole channel cache goes and neither ID is handed out.
    clearChannelCache();
    guiBlob = {};
    return {};
  }
  return id;
}

tSSGUID tSoftwareResourceStorageZYS::setChannelSpecification(const tSSGUID& object,
                                                             const tChannelSpecification& channel,
                                                             tStatus2& status) {
  if (status.isFatal()) return {};
  tChannelSpecification stored;
  // The ID serves only to learn the stored name and parent; from there on the work goes by name.
  if (!getChannelSpecification(object, stored, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return {};
  }
  merge(status, channel.getStatus());
  const tCaseInsensitiveWString storedParent =
      stored.isGlobal(status) ? tCaseInsensitiveWString() : stored.getParentTaskName(status);
  const tCaseInsensitiveWString newParent =
      channel.isGlobal(status) ? tCaseInsensitiveWString() : channel.getParentTaskName(status);
  // The rename must come before addChannel, which finds its object by name and parent: without it,
  // addChannel would create a second channel and leave the old one in place. Going from "ai0" to
  // "AI0" is no rename, since names compare without case. A move between tasks is one even if the
  // name stays.
  if (stored.getNameRef(status) != channel.getNameRef(status) || storedParent != newParent)
    renameChannel(storedParent, newParent, stored.getNameRef(status), channel.getNameRef(status), status);
  const tSSGUID id = addChannel(channel, status);
  return status.isFatal() ? tSSGUID{} : id;
}

void tSoftwareResourceStorageZYS::renameChannel(const tCaseInsensitiveWString& oldParent,
                                                const tCaseInsensitiveWString& newParent,
                                                const tCaseInsensitiveWString& oldName,
                                                const tCaseInsensitiveWString& newName, tStatus2& status) {
  if (status.isFatal()) return;
  // The search is expected to fail: the missing-object error says that the new name is free. It
  // therefore runs on a copy of the status, and only other fatal errors are passed on.
  tStatus2 finding = status;
  const tSSGUID existing = findChannelIDForName(newName, newParent, finding);
  if (finding.isFatal() && finding.code != kErrorStoreObjectMissing) return merge(status, finding);
  if (!existing.isNull()) {
    if (newParent.empty()) return raise(status, kErrorNameInUse, {{kUsageChannelName, newName}});
    return raise(status, kErrorNameInUse, {{kUsageChannelName, newName}, {kUsageTaskName, newParent}});
  }
  // A task with the new name blocks the rename, for a channel inside a task as well as for a
  // global one. The report gives the task's name as stored, or the new name if that cannot be
  // read.
  if (IzysObjectEZPtr task = findTaskObjectForName(newName, status)) {
    std::u16string holder;
    tStatus2 naming;
    getZYSStringProperty(task.get(), kTaskName, holder, naming);
    if (naming.isFatal() || holder.empty()) holder = newName.str();
    return raise(status, kErrorNameInUse, {{kUsageChannelName, newName}, {kUsageTaskName, holder}});
  }
  // The specification is read while the object still has its old name and place; the new ones are
  // then put into this copy, which addChannel writes at the end.
  tChannelSpecification scratch;
  if (!readChannelSpecificationFromCache(oldName, oldParent, scratch, status)) {
    if (status.isFatal()) return;
    if (oldParent.empty()) return raise(status, kErrorStoreObjectMissing, {{kUsageChannelName, oldName}});
    return raise(status, kErrorStoreObjectMissing,
                 {{kUsageChannelName, oldName}, {kUsageTaskName, oldParent}});
  }
  scratch.replaceChannelName(oldName, newName, status);
  scratch.replaceParentTaskName(oldParent, newParent, status);
  scratch.setParentTaskName(newParent, status);
  scratch.setGlobal(newParent.empty() ? 1 : 0, status);

  // This copy of the pair keeps both objects alive after their cache entry is removed below. The
  // channel object itself is changed and not replaced, so it keeps its ID, unlike a task in
  // renameTask.
  tChannelObjects objects = lookUpChannelCache(oldName, oldParent, status);
  IzysObject* channel = objects.channel.get();
  setZYSStringProperty(channel, kChannelName, newName.str(), status);
  setZYSU32Property(channel, kChannelGlobal, newParent.empty() ? 1 : 0, status);
  // A moved channel keeps nothing of its old place, so that it is not found there again.
  setZYSStringProperty(channel, kChannelParent, newParent.str(), status);
  // Only global channels have a GUI blob. A move into a task deletes it, and a global rename keeps
  // it under the new name but without its assistant state. A channel that becomes global has none
  // yet and gets one in addChannel.
  if (objects.guiBlob && !newParent.empty()) {
    removeZYSObject(_store.get(), objects.guiBlob.lend(), status);
    objects.guiBlob.reset();
  } else if (objects.guiBlob) {
    setZYSStringProperty(objects.guiBlob.get(), kBlobName, newName.str(), status);
    setZYSStringProperty(objects.guiBlob.get(), kBlobNameCopy, newName.str(), status);
    resetAssistantBlob(objects.guiBlob.get(), status);
  }
  removeChannelCacheEntry(oldName, oldParent, status);
  if (status.isNotFatal()) {
    // Make sure the new parent's entry exists before the insert.
    lookUpChannelCache(newName, newParent, status);
    // This must precede addChannel, which looks the new name up: finding the renamed object it
    // overwrites it, finding nothing it would create a second one. With replace false, a pair that
    // the lookup above has just loaded from the store is kept.
    insertChannelCacheEntry(newName, newParent, objects, false);
  }
  addChannel(scratch, status);
}

bool tSoftwareResourceStorageZYS::getChannelSpecification(const tSSGUID& object,
                                                          tChannelSpecification& channel, tStatus2& status) {
  if (status.isFatal()) return false;
  IzysObjectEZPtr found = _openObject(object, status);
  const tSSGUID classID = _classOf(found.get(), status);
  if (status.isFatal()) return false;
  // An existing object of another class counts as missing, so the ID of a task is not parsed as a
  // channel.
  if (!isOfClass(classID, kZYSChannelClass)) return raise(status, kErrorStoreObjectMissing), false;
  return readChannelSpecificationFromObject(found.get(), channel, status);
}

bool tSoftwareResourceStorageZYS::readChannelSpecificationFromCache(const tCaseInsensitiveWString& name,
                                                                    const tCaseInsensitiveWString& parent,
                                                                    tChannelSpecification& channel,
                                                                    tStatus2& status) {
  tChannelObjects objects = lookUpChannelCache(name, parent, status);
  // False with a status that is not fatal means that there is no such channel; false with a fatal
  // one means that the search or the read failed. renameChannel depends on the difference.
  if (!objects.channel) return false;
  return readChannelSpecificationFromObject(objects.channel.get(), channel, status);
}

tSSGUID tSoftwareResourceStorageZYS::findChannelIDForName(const tCaseInsensitiveWString& name,
                                                          const tCaseInsensitiveWString& parent,
                                                          tStatus2& status) {
  tChannelObjects objects = lookUpChannelCache(name, parent, status);
  if (status.isFatal()) return {};
  if (!objects.channel) {
    if (parent.empty())
      raise(status, kErrorStoreObjectMissing, {{kUsageChannelName, name}});
    else
      raise(status, kErrorStoreObjectMissing, {{kUsageChannelName, name}, {kUsageTaskName, parent}});
    return {};
  }
  return getZYSObjectID(objects.channel.get(), status);
}

bool tSoftwareResourceStorageZYS::deleteChannel(const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return false;
  IzysObjectEZPtr found = _openObject(object, status);
  const tSSGUID classID = _classOf(found.get(), status);
  if (status.isFatal()) return false;
  if (isOfClass(classID, kZYSChannelGUIBlobClass)) {
    // The ID may also be that of a GUI blob. A blob that still refers to its channel is refused.
    // One without a reference is followed by name, because fillChannelCache may have matched a
    // channel to it that way.
    if (getZYSReferenceProperty(found.get(), kBlobResource, status)) return false;
    const tCaseInsensitiveWString name(readString(found.get(), kBlobNameCopy, status));
    return deleteChannelForName(name, kNoParent, status);
  }
  if (!isOfClass(classID, kZYSChannelClass)) return false;
  const tCaseInsensitiveWString name(readString(found.get(), kChannelName, status));
  // The parent is half of the cache key. For a global channel it has to be empty, whatever the
  // parent property holds.
  const tCaseInsensitiveWString parent(getZYSBoolProperty(found.get(), kChannelGlobal, status)
                                           ? std::u16string()
                                           : readString(found.get(), kChannelParent, status));
  return deleteChannelForName(name, parent, status);
}

bool tSoftwareResourceStorageZYS::deleteChannelForName(const tCaseInsensitiveWString& name,
                                                       const tCaseInsensitiveWString& parent,
                                                       tStatus2& status) {
  tChannelObjects objects = lookUpChannelCache(name, parent, status);
  if (status.isFatal() || !objects.channel) return false;
  removeZYSObject(_store.get(), objects.channel.lend(), status);
  // The cached pair brings both objects along, so the blob goes with its channel and cannot stay
  // behind holding the name.
  if (objects.guiBlob) removeZYSObject(_store.get(), objects.guiBlob.lend(), status);
  removeChannelCacheEntry(name, parent, status);
  if (status.isNotFatal()) bumpChangeNumber(status);
  // Tested last, so that it also catches a change number that could not be raised.
  if (status.isFatal()) clearChannelCache();
  return status.isNotFatal();
}

void tSoftwareResourceStorageZYS::appendChannels(tObjectIDNamePairAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  // Asks the store and not the cache, which holds only the parents that were looked up so far.
  for (const IzysObjectEZPtr& object :
       queryZYSObjects(_store.get(), kZYSChannelClass, false, 0, {}, status)) {
    if (status.isFatal()) return;
    tObjectIDNamePair pair;
    pair.id = getZYSObjectID(object.get(), status);
    const std::u16string parent = readString(object.get(), kChannelParent, status);
    const std::u16string name = readString(object.get(), kChannelName, status);
    // Channel "ai0" of task "T" is listed as "T/ai0", a global channel "ai0" as plain "ai0".
    pair.name = tCaseInsensitiveWString(parent.empty() ? name : parent + u"/" + name);
    if (status.isNotFatal()) adder.add(pair, status);
  }
}

void tSoftwareResourceStorageZYS::lookUpNameCache(const tCaseInsensitiveWString& parent,
                                                  std::vector<tCaseInsensitiveWString>& names,
                                                  tStatus2& status) {
  names.clear();
  if (status.isFatal()) return;
  auto entry = _channels.find(parent);
  if (entry == _channels.end()) {
    fillChannelCache(parent, status);
    entry = _channels.find(parent);
  }
  if (entry != _channels.end())
    for (const auto& [name, objects] : entry->second) names.push_back(name);
  // A failure gives back an empty list and no partial one, so an empty list means a parent without
  // channels only when the status is not fatal.
  if (status.isFatal()) names.clear();
}

// ---- tasks

tSSGUID tSoftwareResourceStorageZYS::addTask(const tChannelTaskSpecification& task, tStatus2& status) {
  if (status.isFatal()) return {};
  merge(status, task.getStatus());
  const tCaseInsensitiveWString& name = task.getNameRef(status);
  // storeTaskSpecification overwrites a task of the same name, so the name has to be refused here
  // for an add to remain an add.
  if (findTaskObjectForName(name, status))
    return raise(status, kErrorNameInUse, {{kUsageTaskName, name}}), tSSGUID{};
  tSSGUID object, guiBlob;
  storeTaskSpecification(task, object, guiBlob, status);
  return status.isFatal() ? tSSGUID{} : object;
}

void tSoftwareResourceStorageZYS::storeTaskSpecification(const tChannelTaskSpecification& task,
                                                         tSSGUID& object, tSSGUID& guiBlob,
                                                         tStatus2& status) {
  guiBlob = {};
  if (status.isFatal()) return;
  merge(status, task.getStatus());
  const tCaseInsensitiveWString name = task.getNameRef(status);
  std::u16string holder;
  // This runs for a task that already exists as well as for a new one, so a readable global
  // channel of the same name also stops an update.
  if (_isReadableGlobalChannel(name, holder, status))
    return raise(status, kErrorNameInUse, {{kUsageTaskName, name}, {kUsageChannelName, holder}});
  nQWZYSL100::tByteArray stream;
  buildStream(task, kZYSTaskStreamVersion, stream, status);
  IzysObjectEZPtr taskObject = findTaskObjectForName(name, status);
  if (status.isNotFatal() && !taskObject) {
    taskObject = _createObject(kZYSTaskClass, status);
    setZYSStringProperty(taskObject.get(), kTaskName, name.str(), status);
  }
  const std::uint32_t savedFromAPI = task.wasSavedFromAPI(status);
  setZYSStringProperty(taskObject.get(), kTaskAuthor, task.getAuthorRef(status).str(), status);
  setZYSU32Property(taskObject.get(), kTaskLocked, task.isLockedInPrx(status), status);
  setZYSU32Property(taskObject.get(), kTaskDeleteProhibited, task.isDeletionFromPrxProhibited(status),
                    status);
  setZYSStringProperty(taskObject.get(), kTaskDescription, task.getTaskDescriptionRef(status).str(), status);
  setZYSU32Property(taskObject.get(), kTaskSavedFromAPI, savedFromAPI, status);
  if (status.isNotFatal())
    writeZYSStream(taskObject.get(), kSpecificationStream, stream.data(), stream.size(), status);
  // The empty pointer makes updateGUIBlobObject search for the task's blob by name and create it
  // if there is none.
  IzysObjectEZPtr blob;
  updateGUIBlobObject(blob, taskObject.get(), kZYSTaskGUIBlobClass, kZYSTaskGUIBlobType, name, savedFromAPI,
                      status);
  if (taskObject) object = getZYSObjectID(taskObject.get(), status);
  if (blob) guiBlob = getZYSObjectID(blob.get(), status);
}

tSSGUID tSoftwareResourceStorageZYS::setTaskSpecification(const tSSGUID& object,
                                                          const tChannelTaskSpecification& task,
                                                          tStatus2& status) {
  if (status.isFatal()) return {};
  tChannelTaskSpecification stored;
  if (!getTaskSpecification(object, stored, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return {};
  }
  merge(status, task.getStatus());
  // Storing goes by name, so a changed name has to be moved first, or the old task would remain
  // beside the new one. renameTask makes a new object, so after a rename the returned ID differs
  // from the one passed in.
  if (stored.getNameRef(status) != task.getNameRef(status))
    renameTask(stored.getNameRef(status), task.getNameRef(status), status);
  tSSGUID id, guiBlob;
  storeTaskSpecification(task, id, guiBlob, status);
  return status.isFatal() ? tSSGUID{} : id;
}

void tSoftwareResourceStorageZYS::renameTask(const tCaseInsensitiveWString& oldName,
                                             const tCaseInsensitiveWString& newName, tStatus2& status) {
  if (status.isFatal()) return;
  // A blob alone is enough to block the new name: the old task's blob is about to take that name,
  // and a search would then match two.
  if (findTaskObjectForName(newName, status) ||
      findGUIBlobObjectForName(kZYSTaskGUIBlobClass, newName, status))
    return raise(status, kErrorNameInUse, {{kUsageTaskName, newName}});
  std::u16string holder;
  if (_isReadableGlobalChannel(newName, holder, status))
    return raise(status, kErrorNameInUse, {{kUsageTaskName, newName}, {kUsageChannelName, holder}});
  IzysObjectEZPtr old = findTaskObjectForName(oldName, status);
  tChannelTaskSpecification scratch;
  if (status.isFatal()) return;
  if (!old || !readTaskSpecificationFromObject(old.get(), scratch, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return;
  }
  merge(status, scratch.getStatus());
  scratch.setName(newName, status);
  // The blob takes the new name before the task is stored, so that updateGUIBlobObject finds it
  // and points it to the new object. If this came later, storing would create a second blob, and
  // the deletion at the end would remove this one.
  if (IzysObjectEZPtr blob = findGUIBlobObjectForName(kZYSTaskGUIBlobClass, oldName, status)) {
    setZYSStringProperty(blob.get(), kBlobName, newName.str(), status);
    setZYSStringProperty(blob.get(), kBlobNameCopy, newName.str(), status);
    resetAssistantBlob(blob.get(), status);
  }
  tSSGUID id, guiBlob;
  storeTaskSpecification(scratch, id, guiBlob, status);
  // The task now exists as a new object under the new name, so the old one goes last. Its blob has
  // moved on, and the deletion finds only the task. If storing failed, the fatal status makes this
  // call do nothing and the old task stays.
  deleteTaskForName(oldName, status);
}

bool tSoftwareResourceStorageZYS::getTaskSpecification(const tSSGUID& object, tChannelTaskSpecification& task,
                                                       tStatus2& status) {
  if (status.isFatal()) return false;
  IzysObjectEZPtr found = _openObject(object, status);
  const tSSGUID classID = _classOf(found.get(), status);
  if (status.isFatal()) return false;
  if (!isOfClass(classID, kZYSTaskClass)) return raise(status, kErrorStoreObjectMissing), false;
  return readTaskSpecificationFromObject(found.get(), task, status);
}

tSSGUID tSoftwareResourceStorageZYS::findTaskIDForName(const tCaseInsensitiveWString& name,
                                                       tStatus2& status) {
  IzysObjectEZPtr task = findTaskObjectForName(name, status);
  if (status.isFatal()) return {};
  if (!task) return raise(status, kErrorStoreObjectMissing, {{kUsageTaskName, name}}), tSSGUID{};
  return getZYSObjectID(task.get(), status);
}

bool tSoftwareResourceStorageZYS::deleteTaskForName(const tCaseInsensitiveWString& name, tStatus2& status) {
  IzysObjectEZPtr task = findTaskObjectForName(name, status);
  IzysObjectEZPtr blob = findGUIBlobObjectForName(kZYSTaskGUIBlobClass, name, status);
  // The blob goes even when no task has the name, and the result is then still false. True means
  // that a task was removed and the change number could be raised.
  if (blob) removeZYSObject(_store.get(), blob.lend(), status);
  if (!task || status.isFatal()) return false;
  removeZYSObject(_store.get(), task.lend(), status);
  if (status.isNotFatal()) bumpChangeNumber(status);
  return status.isNotFatal();
}

bool tSoftwareResourceStorageZYS::deleteTask(const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return false;
  IzysObjectEZPtr found = _openObject(object, status);
  const tSSGUID classID = _classOf(found.get(), status);
  if (status.isFatal()) return false;
  if (isOfClass(classID, kZYSTaskGUIBlobClass)) {
    // A blob that still refers to its task is refused. One without a reference is removed through
    // its name, together with a task of that name if there is one.
    if (getZYSReferenceProperty(found.get(), kBlobResource, status)) return false;
    return deleteTaskForName(tCaseInsensitiveWString(readString(found.get(), kBlobNameCopy, status)), status);
  }
  if (!isOfClass(classID, kZYSTaskClass)) return false;
  return deleteTaskForName(tCaseInsensitiveWString(readString(found.get(), kTaskName, status)), status);
}

void tSoftwareResourceStorageZYS::appendTasks(tObjectIDNamePairAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  for (const IzysObjectEZPtr& object : queryZYSObjects(_store.get(), kZYSTaskClass, false, 0, {}, status)) {
    if (status.isFatal()) return;
    tObjectIDNamePair pair;
    pair.id = getZYSObjectID(object.get(), status);
    pair.name = tCaseInsensitiveWString(readString(object.get(), kTaskName, status));
    if (status.isNotFatal()) adder.add(pair, status);
  }
}

// ---- scales

namespace {

// The two groups decide both the class of the store object and the meaning of its two value lists.
// A type in neither group is refused by storeScaleSpecification.
bool usesCoefficients(tScaleType type) { return type == kScaleTypeLinear || type == kScaleTypePolynomial; }
bool usesValues(tScaleType type) { return type == kScaleTypeMapRanges || type == kScaleTypeTable; }

}  // namespace

void tSoftwareResourceStorageZYS::writeScaleProperties(const tScaleSpecification& scale, IzysObject* object,
                                                       tStatus2& status) {
  const tScaleType type = scale.getScaleType(status);
  const std::u16string& name = scale.getNameRef(status).str();
  setZYSI32Property(object, kScaleType, type, status);
  setZYSGUIDProperty(object, kScaleTypeID, kScaleTypeGUID, status);
  setZYSStringProperty(object, kScaleName, name, status);
  setZYSStringProperty(object, kScaleNameCopy, name, status);
  setZYSStringProperty(object, kScaleDescription, scale.getDescRef(status).str(), status);
  setZYSStringProperty(object, kScaleUnits, scale.getEngineeringUnitsRef(status).str(), status);
  setZYSI32Property(object, kScaleRawUnitsPrefix, scale.getRawUnitsPrefix(status), status);
  setZYSI32Property(object, kScaleRawUnits, scale.getRawUnits(status), status);
  setZYSStringProperty(object, kScaleAuthor, scale.getAuthorRef(status).str(), status);
  setZYSU32Property(object, kScaleLocked, scale.isLockedInPrx(status), status);
  setZYSU32Property(object, kScaleDeleteProhibited, scale.isDeletionFromPrxProhibited(status), status);
  setZYSU32Property(object, kScaleReserved, 0, status);
  // A scale carries its assistant blob itself, where channels and tasks have a separate GUI blob
  // object, so the reset goes straight to the scale object.
  if (scale.wasSavedFromAPI(status)) resetAssistantBlob(object, status);
  if (usesCoefficients(type)) {
    setZYSF64VectorProperty(object, kScaleFirstValues, scale.getPolyScaleForwardCoeffsRef(status), status);
    setZYSF64VectorProperty(object, kScaleSecondValues, scale.getPolyScaleReverseCoeffsRef(status), status);
  } else if (usesValues(type)) {
    setZYSF64VectorProperty(object, kScaleFirstValues, scale.getTableScaleRawValuesRef(status), status);
    setZYSF64VectorProperty(object, kScaleSecondValues, scale.getTableScaleScaledValuesRef(status), status);
  }
  const std::uint64_t stamp = bumpChangeNumber(status);
  // updateGUIBlobObject gives the same function a pointer from lend(). Here there is only a raw
  // pointer from the caller, so a reference is added by hand before the call.
  if (object) object->addRef();
  setZYSU64StreamProperty(object, kScaleStamp, stamp, status);
}

void tSoftwareResourceStorageZYS::_readScaleProperties(IzysObject* object, tScaleSpecification& scale,
                                                       tStatus2& status) {
  const tScaleType type = getZYSU32Property(object, kScaleType, status);
  scale.setScaleType(type, status);
  scale.setName(tCaseInsensitiveWString(readString(object, kScaleName, status)), status);
  scale.setDesc(tCaseInsensitiveWString(readString(object, kScaleDescription, status)), status);
  scale.setEngineeringUnits(tCaseInsensitiveWString(readString(object, kScaleUnits, status)), status);
  scale.setRawUnitsPrefix(getZYSU32Property(object, kScaleRawUnitsPrefix, status), status);
  scale.setRawUnits(getZYSU32Property(object, kScaleRawUnits, status), status);
  // Both lists are read before the type is looked at, and only a type in one of the two groups
  // passes them on to the specification.
  std::vector<double> first, second;
  getZYSF64VectorProperty(object, kScaleFirstValues, first, status);
  getZYSF64VectorProperty(object, kScaleSecondValues, second, status);
  if (usesCoefficients(type)) {
    scale.setPolyScaleForwardCoeffs(first, status);
    scale.setPolyScaleReverseCoeffs(second, status);
  } else if (usesValues(type)) {
    scale.setTableScaleRawValues(first, status);
    scale.setTableScaleScaledValues(second, status);
  }
  scale.setAuthor(tCaseInsensitiveWString(readString(object, kScaleAuthor, status)), status);
  scale.setPrxLockStatus(getZYSBoolProperty(object, kScaleLocked, status), status);
  scale.setPrxDeleteStatus(getZYSBoolProperty(object, kScaleDeleteProhibited, status), status);
}

tSSGUID tSoftwareResourceStorageZYS::addScale(const tScaleSpecification& scale, tStatus2& status) {
  if (status.isFatal()) return {};
  merge(status, scale.getStatus());
  const tCaseInsensitiveWString& name = scale.getNameRef(status);
  // storeScaleSpecification would overwrite or replace a scale of this name, so an add has to
  // refuse it beforehand.
  if (lookUpScaleCache(name, status))
    return raise(status, kErrorNameInUse, {{kUsageScaleName, name}}), tSSGUID{};
  return storeScaleSpecification(scale, status);
}

tSSGUID tSoftwareResourceStorageZYS::storeScaleSpecification(const tScaleSpecification& scale,
                                                             tStatus2& status) {
  if (status.isFatal()) return {};
  const tScaleType type = scale.getScaleType(status);
  const tSSGUID& classID = usesCoefficients(type) ? kZYSCoefficientScaleClass : kZYSValueScaleClass;
  if (!usesCoefficients(type) && !usesValues(type)) return raise(status, kErrorInvalidArgument), tSSGUID{};
  merge(status, scale.getStatus());
  const tCaseInsensitiveWString name = scale.getNameRef(status);
  IzysObjectEZPtr object = lookUpScaleCache(name, status);
  // A change of type group needs an object of the other class. Storing a table scale over a linear
  // one deletes the coefficient object and creates a value object, so the scale gets a new ID.
  // Going from linear to polynomial stays within one class and keeps object and ID.
  if (object && !isOfClass(_classOf(object.get(), status), classID)) {
    deleteScaleForName(name, status);
    object.reset();
  }
  if (!object && status.isNotFatal()) {
    object = _createObject(classID, status);
    // The new object is cached before its properties are written. If a later step fails, clearing
    // the cache below takes the entry out again.
    insertScaleCacheEntry(name, object, status);
  }
  writeScaleProperties(scale, object.get(), status);
  const tSSGUID id = getZYSObjectID(object.get(), status);
  if (status.isFatal()) {
    clearScaleCache();
    return {};
  }
  return id;
}

tSSGUID tSoftwareResourceStorageZYS::setScaleSpecification(const tSSGUID& object,
                                                           const tScaleSpecification& scale,
                                                           tStatus2& status) {
  if (status.isFatal()) return {};
  tScaleSpecification stored;
  if (!getScaleSpecification(object, stored, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return {};
  }
  merge(status, scale.getStatus());
  // The rename keeps the object and moves its cache entry, so the store step finds it under the
  // new name. Without it that lookup would miss and create a second scale.
  if (stored.getNameRef(status) != scale.getNameRef(status))
    renameScale(stored.getNameRef(status), scale.getNameRef(status), status);
  const tSSGUID id = storeScaleSpecification(scale, status);
  return status.isFatal() ? tSSGUID{} : id;
}

void tSoftwareResourceStorageZYS::renameScale(const tCaseInsensitiveWString& oldName,
                                              const tCaseInsensitiveWString& newName, tStatus2& status) {
  // Names that differ only in case count as equal and end here. The new spelling still reaches the
  // store from setScaleSpecification, because writeScaleProperties writes the name each time.
  if (status.isFatal() || oldName == newName) return;
  tScaleSpecification scratch;
  // When the new name is free this leaves scratch untouched, and the second read then fills it
  // from the old name.
  if (readScaleSpecificationForName(newName, scratch, status))
    return raise(status, kErrorNameInUse, {{kUsageScaleName, newName}});
  if (status.isFatal()) return;
  if (!readScaleSpecificationForName(oldName, scratch, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing, {{kUsageScaleName, oldName}});
    return;
  }
  scratch.setName(newName, status);
  IzysObjectEZPtr object = lookUpScaleCache(oldName, status);
  // The name is the key of the cache entry, so the entry cannot be changed in place. The local
  // pointer holds the object meanwhile, and the entry under the new name is made only if the
  // properties were written.
  removeScaleCacheEntry(oldName, status);
  writeScaleProperties(scratch, object.get(), status);
  insertScaleCacheEntry(newName, object, status);
}

bool tSoftwareResourceStorageZYS::getScaleSpecification(const tSSGUID& object, tScaleSpecification& scale,
                                                        tStatus2& status) {
  if (status.isFatal()) return false;
  IzysObjectEZPtr found = _openObject(object, status);
  _readScaleProperties(found.get(), scale, status);
  return status.isNotFatal();
}

bool tSoftwareResourceStorageZYS::readScaleSpecificationForName(const tCaseInsensitiveWString& name,
                                                                tScaleSpecification& scale,
                                                                tStatus2& status) {
  IzysObjectEZPtr object = lookUpScaleCache(name, status);
  if (!object || status.isFatal()) return false;
  _readScaleProperties(object.get(), scale, status);
  // A scale that cannot be read drops the cache, so that the next lookup loads the scales anew.
  // False with a status that is not fatal means that no scale has the name, which renameScale
  // relies on.
  if (status.isFatal()) clearScaleCache();
  return status.isNotFatal();
}

tSSGUID tSoftwareResourceStorageZYS::findScaleIDForName(const tCaseInsensitiveWString& name,
                                                        tStatus2& status) {
  IzysObjectEZPtr object = lookUpScaleCache(name, status);
  if (status.isFatal()) return {};
  if (!object) return raise(status, kErrorStoreObjectMissing, {{kUsageScaleName, name}}), tSSGUID{};
  return getZYSObjectID(object.get(), status);
}

bool tSoftwareResourceStorageZYS::deleteScaleForName(const tCaseInsensitiveWString& name, tStatus2& status) {
  IzysObjectEZPtr object = lookUpScaleCache(name, status);
  if (!object || status.isFatal()) return false;
  removeZYSObject(_store.get(), object.lend(), status);
  removeScaleCacheEntry(name, status);
  if (status.isNotFatal()) bumpChangeNumber(status);
  // Also catches a failed bump, after which the scales are loaded from the store again.
  if (status.isFatal()) clearScaleCache();
  return status.isNotFatal();
}

bool tSoftwareResourceStorageZYS::deleteScale(const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return false;
  // As in hasAssistantBlob, an unknown ID gives false without an error, while other failures reach
  // the caller.
  tStatus2 opening;
  IzysObjectEZPtr found = _openObject(object, opening);
  const tSSGUID classID = _classOf(found.get(), opening);
  if (opening.code == nZYS::kUnknownObject) return false;
  merge(status, opening);
  // Only a scale object is a scale's to delete.
  if (status.isFatal() || !isOfClass(classID, kZYSScaleClass)) return false;
  // The name is the cache key and has to be read before the object is removed.
  const tCaseInsensitiveWString name(readString(found.get(), kScaleName, status));
  removeZYSObject(_store.get(), found.lend(), status);
  if (_scalesLoaded) removeScaleCacheEntry(name, status);
  if (status.isFatal())
    clearScaleCache();
  else
    bumpChangeNumber(status);
  return true;
}

void tSoftwareResourceStorageZYS::appendScales(tObjectIDNamePairAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_scalesLoaded) fillScaleCache(status);
  // The adder must not insert or remove scales while this loop walks the cache, since that could
  // invalidate the iteration. The cache keeps one object per name, so scales whose names differ
  // only in case are listed once.
  for (const auto& [name, object] : _scales) {
    if (status.isFatal()) return;
    tObjectIDNamePair pair;
    pair.id = getZYSObjectID(object.get(), status);
    pair.name = name;
    if (status.isNotFatal()) adder.add(pair, status);
  }
}

}  // namespace nQWMS100
