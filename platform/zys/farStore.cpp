// A far host's configuration store: the objects that forward each call to the host's store listener, and
// the listener that serves this machine's stores to far hosts.
//
// One socket of the listener holds one storage of a store of this machine. A request is the operation (an
// unsigned 32-bit number) and its arguments; the answer is the store's result code (signed 32-bit) and
// what the operation gives back. Values are big-endian; GUIDs are their 16 bytes in the store's own byte
// form; texts, lists and byte runs carry a 32-bit count first. An answer that would not fit the room that
// the call gave it comes back as kNeedsRoom and the room it needs, and the client asks again.

#include "zys/farStore.h"

#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "os/registry.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwobku/rpcServer.h"
#include "qwzysl/byteStreams.h"
#include "zys/counted.h"
#include "zys/tStoreFile.h"
#include "zyscatalogue/tCatalogue.h"

namespace nZYS {

namespace {

namespace nRPC = nQWZYRPCServer100;

// These numbers travel in requests, so both machines must agree on them. They run from 1
// (kConfigurationGetObject) to 39 (kGetRelationTags), and _serve refuses 0 and anything above
// kLastOperation. A value inserted in the middle renumbers those after it and a host built with
// the old list would run the wrong operation; add new ones at the end and move kLastOperation with
// them.
enum tOperation : std::uint32_t {
  kConfigurationGetObject = 1,
  kStorageGetObject,
  kCreateObject,
  kDeleteObject,
  kRemoveObject,
  kRunQuery,
  kSave,
  kRevert,
  kSendClientUpdate,
  kEnterReadSection,
  kLeaveReadSection,
  kRefreshReadSection,
  kGetChangeStamp,
  kOpenSynchronisation,
  kIsGranted,
  kDone,
  kCloseSynchronisation,
  kGetClass,
  kSetNumber,  ///< signed or unsigned, by the tag
  kSetGUID,
  kSetText,
  kSetReference,
  kSetF64List,
  kSetTextList,
  kSetReferenceList,
  kAppendReference,
  kGetNumber,
  kGetGUID,
  kGetText,
  kGetReference,
  kGetF64List,
  kGetTextList,
  kGetReferenceList,
  kGetStream,
  kReadStream,
  kWriteStream,
  kGetBaseClass,
  kGetRelation,
  kGetRelationTags,
  kLastOperation = kGetRelationTags,
};

/// The answer of a far store whose answer needs more room than the call gave: the room follows.
constexpr tResult kNeedsRoom = static_cast<tResult>(0x80040317);
/// The room that a call gives its answer first: it fits every answer but long texts, lists and streams.
constexpr std::uint32_t kFirstRoom = 64u << 10;
/// How often a call asks again for an answer that grew between its tries.
constexpr int kTries = 4;
/// The write sections that one far storage may hold open at once.
constexpr std::size_t kMostSynchronisations = 64;
/// What a change holds in a storage's pending changes beyond the bytes of its request: its entry in the
/// transaction's maps.
constexpr std::size_t kHeldBytesPerChange = 48;

// The first number of a condition in a kRunQuery request. tFarQuery writes it and _runQuery
// chooses by it how to read the value that follows the tag, so the numbers are part of the
// protocol too.
enum tConditionKind : std::uint32_t { kNumberCondition = 0, kTextCondition = 1, kGUIDCondition = 2 };

using tWire = std::vector<std::uint8_t>;

/// Builds a request or an answer.
class tWriter {
 public:
  tWriter& u8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  // Writes the highest byte first: 0x01020304 goes out as 01 02 03 04, with shifts of 24, 16, 8
  // and 0. The shift is signed because the loop ends when it falls to -8.
  tWriter& u32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
  }
  tWriter& u64(std::uint64_t value) {
    u32(static_cast<std::uint32_t>(value >> 32));
    return u32(static_cast<std::uint32_t>(value));
  }
  tWriter& guid(const tSSGUID& value) {
    const tBytes form = encodeGUID(value);
    bytes.insert(bytes.end(), form.begin(), form.end());
    return *this;
  }
  // The count is in UTF-16 units, not bytes, and no terminator is written: "ab" becomes 00 00 00
  // 02 00 61 00 62.
  tWriter& text(std::u16string_view value) {
    u32(static_cast<std::uint32_t>(value.size()));
    for (char16_t unit : value)
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8)), bytes.push_back(unit & 0xFF);
    return *this;
  }
  /// A text that may be missing (null): a flag first.
  tWriter& optionalText(const char16_t* value) {
    // Null and empty stay apart on the wire: null is the single byte 0, while an empty text is the
    // byte 1 and a count of zero, five bytes in all. A list of such texts can therefore be checked
    // against no more than one byte per element.
    u8(value ? 1 : 0);
    return value ? text(value) : *this;
  }
  tWriter& run(const std::uint8_t* data, std::size_t size) {
    u32(static_cast<std::uint32_t>(size));
    bytes.insert(bytes.end(), data, data + size);
    return *this;
  }
  tWire bytes;
};

/// Reads a request or an answer; every count is checked against the bytes there. complete() tells whether
/// every field was there and nothing is left over.
class tReader {
 public:
  tReader(const void* data, std::size_t size)
      : _bytes(static_cast<const unsigned char*>(data), static_cast<std::uint32_t>(size)), _reader(_bytes) {}
  std::uint8_t u8() { return static_cast<std::uint8_t>(_reader.readBigEndian(1, _code)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(_reader.readBigEndian(4, _code)); }
  std::uint64_t u64() { return _reader.readBigEndian(8, _code); }
  // Sixteen bytes must be left before any is taken. Otherwise the null GUID comes back and _bad
  // keeps the failure, so callers must ask ok() or complete() before they act on the value, which
  // looks like a real null ID.
  tSSGUID guid() {
    std::uint8_t form[16]{};
    if (_bytes.remaining() < sizeof form) {
      _bad = true;
      return {};
    }
    for (std::uint8_t& byte : form) byte = u8();
    return decodeGUID(form);
  }
  std::u16string text() { return _reader.readWString(_code); }
  std::optional<std::u16string> optionalText() {
    if (u8() == 0) return std::nullopt;
    return text();
  }
  /// A count of elements of at least `bytes` bytes each, never more than the bytes there hold.
  std::uint32_t count(std::uint32_t bytes) { return _reader.readCount(bytes, _code); }
  // The size is checked against the remaining bytes before the buffer is allocated, so a huge
  // count in a short message does not reserve memory for itself.
  tBytes run() {
    const std::uint32_t size = count(1);
    tBytes bytes(size);
    for (std::uint8_t& byte : bytes) byte = u8();
    return bytes;
  }
  // Failures are kept in two places: _bad for guid()'s own length check and _code for what the
  // underlying reader reports. A caller can thus read several fields in a row and test once at the
  // end.
  bool ok() const { return !_bad && _code >= 0 && !_reader.hasEnded(); }
  bool complete() const { return ok() && _bytes.remaining() == 0; }

 private:
  // Must stay declared before _reader, which is constructed on it. The reader takes its bytes from
  // here, and this is why remaining() in guid() and complete() tells what is still unread.
  nQWZYSL100::tArrayReader<unsigned char> _bytes;
  nQWZYSL100::tDataReader<nQWZYSL100::tArrayReader<unsigned char>> _reader;
  nQWOBK100::tLongStatus _code = 0;
  bool _bad = false;
};

/// Releases a store interface at the end of its scope.
template <class T>
struct tRef {
  T* p = nullptr;
  tRef() = default;
  tRef(const tRef&) = delete;
  tRef& operator=(const tRef&) = delete;
  ~tRef() {
    if (p) p->release();
  }
  // Hands out the address without releasing what p holds, so a tRef is to be filled once, while p
  // is still null. A second fill would lose the first reference.
  T** out() { return &p; }
  // For queryInterface, which stores its result through a void**. The ID that is asked for must be
  // the one of interface T, since the pointer found is used as a T* without any conversion.
  void** voids() { return reinterpret_cast<void**>(&p); }
};

// ---- This machine's side: the listener and its sockets.

/// One far client's storage of a store of this machine. The server serialises the calls of one socket.
class tFarStoreSocket final : public nRPC::iNetworkSocket {
 public:
  // Takes over one reference to each of the two without adding its own; the destructor gives both
  // back. The caller must not release them after this has succeeded.
  tFarStoreSocket(IzysConfiguration* configuration, IzysStorage* storage)
      : _configuration(configuration), _storage(storage) {}
  // Ends what the client left open when it went without closing it. The write sections are
  // released and the read sections left while the storage is still held, and the storage and
  // configuration references go last.
  ~tFarStoreSocket() override {
    for (auto& [handle, section] : _synchronisations) section->release();
    if (_readSections) {
      tRef<IzysReadSection> sections;
      if (!failed(_storage->queryInterface(kIIDReadSection, sections.voids())) && sections.p)
        for (; _readSections > 0; --_readSections) sections.p->leave();
    }
    _storage->release();
    _configuration->release();
  }
  tFarStoreSocket(const tFarStoreSocket&) = delete;
  tFarStoreSocket& operator=(const tFarStoreSocket&) = delete;

  void dispatch(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                std::uint32_t& replyLength, std::uint32_t, std::uint32_t, void*, std::uint32_t,
                nRPC::tLongStatus& status) override {
    // A reply length of zero is what the client sees when this returns early. Its channel takes
    // any answer shorter than the four bytes of a result code as a broken frame, so an early
    // return cannot pass for a success.
    replyLength = 0;
    if (status < 0) return;
    tWriter answer;
    try {
      tReader in(request, requestSize);
      const tResult result = _serve(in, answer, requestSize);
      // The result code stands first in the answer but is known only after the operation has run,
      // so the outputs are collected apart and put behind it here.
      tWriter whole;
      whole.u32(static_cast<std::uint32_t>(result));
      whole.bytes.insert(whole.bytes.end(), answer.bytes.begin(), answer.bytes.end());
      answer = std::move(whole);
    } catch (const std::bad_alloc&) {
      // Running out of memory is reported as the status of the call and not as a store result,
      // because building an answer would need memory again.
      status = kErrorOutOfMemory;
      return;
    }
    // The operation has run by now, and the client will send it again with more room. That does no
    // harm to reads, but an operation that changes something must keep its answer small: the
    // largest of them, kCreateObject, gives 20 bytes, far below the first room of 65,536.
    if (answer.bytes.size() > replyCapacity) {
      tWriter room;
      room.u32(static_cast<std::uint32_t>(kNeedsRoom)).u32(static_cast<std::uint32_t>(answer.bytes.size()));
      answer = std::move(room);
      // Not even the eight bytes of the room message fit. The reply stays empty, since part of a
      // message could be misread.
      if (answer.bytes.size() > replyCapacity) return;
    }
    std::memcpy(reply, answer.bytes.data(), answer.bytes.size());
    replyLength = static_cast<std::uint32_t>(answer.bytes.size());
  }

 private:
  /// The operation's result; its outputs go to `out`. A request that is not whole, or that has bytes left
  /// over, is kFail before the store is touched.
  tResult _serve(tReader& in, tWriter& out, std::uint32_t requestSize) {
    const std::uint32_t operation = in.u32();
    if (!in.ok() || operation == 0 || operation > kLastOperation) return kFail;
    // The change is charged before its arguments are read or the store is asked, so a change that
    // then fails stays charged until the next successful save or revert.
    if (!_roomForChange(operation, requestSize)) return kErrorRemoteCallTooManyObjects;
    const tResult result = _serveOperation(operation, in, out);
    // What was pending is in the store's file now, or gone.
    if ((operation == kSave || operation == kRevert) && !failed(result)) _pending.holdNoMoreThan(0, 0);
    return result;
  }

  /// Whether the changes that this storage holds unsaved for its far client may grow by this one: they are
  /// a share of what the objects of all peers may hold (QWKVRF_RPC_OBJECTS, QWKVRF_RPC_ALL_OBJECTS and
  /// QWKVRF_RPC_OBJECT_MEMORY), until a save or a revert ends them.
  bool _roomForChange(std::uint32_t operation, std::uint32_t requestSize) {
    // The size of the whole request stands for what the change will hold. Setting a number takes a
    // request of 28 bytes (operation 4, ID 16, tag 4, value 4) and so counts as 76.
    const std::size_t bytes = std::size_t{requestSize} + kHeldBytesPerChange;
    switch (operation) {
      // Creations are limited by number as well as by bytes: the held objects must be fewer than
      // one socket may have before another is taken.
      case kCreateObject:
        return _pending.held() < nRPC::objectsPerSocket() && _pending.takeOne(bytes);
      case kDeleteObject:
      case kRemoveObject:
      case kSetNumber:
      case kSetGUID:
      case kSetText:
      case kSetReference:
      case kSetF64List:
      case kSetTextList:
      case kSetReferenceList:
      case kAppendReference:
      case kWriteStream:
        return _pending.takeBytes(bytes);
      // Operations that are not listed cost nothing. A new operation that changes the store must
      // be added to the cases above, or its unsaved changes would pile up without being counted.
      default:
        return true;
    }
  }

  // Works in stages that follow the order of the request's fields. Operations that name no
  // existing object are served in the first switch; the rest begin with an object ID, which is
  // read once after it. Those that do not need the opened object come next, and the others go to
  // _serveObject. A new operation without an object ID has to be handled in the first switch, or
  // its first 16 bytes are taken for an ID.
  tResult _serveOperation(std::uint32_t operation, tReader& in, tWriter& out) {
    switch (operation) {
      case kSave:
      case kRevert:
      case kEnterReadSection:
      case kLeaveReadSection:
      case kRefreshReadSection:
      case kGetChangeStamp:
      case kOpenSynchronisation:
        return in.complete() ? _serveStorage(operation, out) : kFail;
      case kIsGranted:
      case kDone:
      case kCloseSynchronisation:
        return _serveSynchronisation(operation, in, out);
      case kCreateObject: {
        const tSSGUID classID = in.guid();
        if (!in.complete()) return kFail;
        tRef<IzysObject> made;
        const tResult result = _storage->createObject(classID, 0, made.out());
        tSSGUID id;
        // Only the ID crosses to the client. The object itself is released at the end of this case
        // and is looked up again by its ID in later calls. When the creation failed, the null ID
        // is sent behind the failing result.
        if (made.p) made.p->getID(&id);
        out.guid(id);
        return result;
      }
      case kRunQuery:
        return _runQuery(in, out);
      case kSendClientUpdate: {
        const std::uint32_t kind = in.u32();
        const tSSGUID resource = in.guid();
        const tBytes bytes = in.run();
        if (!in.complete()) return kFail;
        tRef<IzysClientUpdate> updates;
        if (tResult asked = _storage->queryInterface(kIIDClientUpdate, updates.voids()); failed(asked))
          return asked;
        return updates.p->send(kind, resource, static_cast<std::uint32_t>(bytes.size()), bytes.data());
      }
      default:
        break;
    }
    const tSSGUID id = in.guid();
    if (!in.ok()) return kFail;
    switch (operation) {
      case kConfigurationGetObject:
      case kStorageGetObject: {
        if (!in.complete()) return kFail;
        // The object is opened just to learn the result and is released at once; the client builds
        // its own object from the ID it already has. The two operations are kept apart because the
        // configuration and the storage answer a missing object with different codes.
        tRef<IzysObject> object;
        return operation == kConfigurationGetObject ? _configuration->getObject(id, object.out())
                                                    : _storage->getObject(id, object.out());
      }
      case kDeleteObject:
        return in.complete() ? _storage->deleteObject(id, nullptr) : kFail;
      case kRemoveObject: {
        if (!in.complete()) return kFail;
        // The collection removes by object and not by ID, so the object has to be fetched first;
        // an unknown ID ends here with the storage's own result.
        tRef<IzysObjectCollection> collection;
        tRef<IzysObject> object;
        if (tResult asked = _storage->queryInterface(kIIDObjectCollection, collection.voids()); failed(asked))
          return asked;
        if (tResult found = _storage->getObject(id, object.out()); failed(found)) return found;
        return collection.p->removeObject(object.p);
      }
      default:
        break;
    }
    // The socket keeps no objects between calls. Each operation finds its object anew, so one that
    // has been deleted meanwhile gives the result of getObject and not a stale pointer.
    tRef<IzysObject> object;
    if (tResult found = _storage->getObject(id, object.out()); failed(found)) return found;
    return _serveObject(operation, *object.p, in, out);
  }

  tResult _serveStorage(std::uint32_t operation, tWriter& out) {
    if (operation == kSave) return _storage->save(0, nullptr);
    if (operation == kRevert) return _storage->revert();
    if (operation == kGetChangeStamp) {
      tRef<IzysChangeStamp> changes;
      if (tResult asked = _storage->queryInterface(kIIDChangeStamp, changes.voids()); failed(asked))
        return asked;
      std::uint64_t stamp = 0;
      const tResult result = changes.p->getChangeStamp(&stamp);
      out.u64(stamp);
      return result;
    }
    if (operation == kOpenSynchronisation) {
      if (_synchronisations.size() >= kMostSynchronisations) return kBusy;
      // A plain pointer, because the reference moves into the map, where it stays until the client
      // closes the section or the socket is destroyed.
      IzysSynchronisation* section = nullptr;
      if (tResult asked = _storage->queryInterface(kIIDSynchronisation, reinterpret_cast<void**>(&section));
          failed(asked))
        return asked;
      // Counts up from 1 and does not go back when a section is closed, so a handle that the
      // client kept after closing finds no entry, and not somebody's newer section.
      const std::uint32_t handle = ++_lastHandle;
      _synchronisations.emplace(handle, section);
      out.u32(handle);
      return kOK;
    }
    tRef<IzysReadSection> sections;
    if (tResult asked = _storage->queryInterface(kIIDReadSection, sections.voids()); failed(asked))
      return asked;
    if (operation == kEnterReadSection) {
      ++_readSections;
      return sections.p->enter();
    }
    if (operation == kLeaveReadSection) {
      // A leave without a matching enter is refused here, before it reaches the store, so that a
      // client cannot leave sections that it did not enter itself.
      if (_readSections == 0) return kFail;
      --_readSections;
      return sections.p->leave();
    }
    return sections.p->refresh();
  }

  tResult _serveSynchronisation(std::uint32_t operation, tReader& in, tWriter& out) {
    const std::uint32_t handle = in.u32();
    if (!in.complete()) return kFail;
    auto found = _synchronisations.find(handle);
    if (found == _synchronisations.end()) return kFail;
    if (operation == kIsGranted) {
      std::uint32_t granted = 0;
      const tResult result = found->second->isGranted(&granted);
      out.u32(granted);
      return result;
    }
    if (operation == kDone) return found->second->done();
    // The entry goes together with its reference. Were it left in the map, the destructor would
    // release the section a second time.
    found->second->release();
    _synchronisations.erase(found);
    return kOK;
  }

  tResult _runQuery(tReader& in, tWriter& out) {
    const tSSGUID classID = in.guid();
    const std::uint32_t flags = in.u32();
    // Twelve bytes is the shortest condition: kind, tag, and either a number or the count of an
    // empty text, four bytes each. A GUID condition has 24. With 100 bytes left, no more than 8
    // conditions can be announced.
    const std::uint32_t conditions = in.count(12);
    tRef<IzysQuery> query;
    if (!in.ok()) return kFail;
    // The query is created before the whole request has been checked, because the conditions are
    // added to it as they are read. The store is searched only after complete() has confirmed the
    // rest.
    if (tResult made = _storage->createQuery(classID, flags, 0, query.out()); failed(made)) return made;
    for (std::uint32_t i = 0; i < conditions && in.ok(); ++i) {
      const std::uint32_t kind = in.u32();
      const tTag tag = in.u32();
      // Starts as a failure so that an unknown kind, which matches none of the branches, is
      // refused below and not skipped. Skipping it would return more objects than the client asked
      // for.
      tResult added = kFail;
      if (kind == kNumberCondition) {
        const std::uint32_t value = in.u32();
        if (in.ok()) added = query.p->addNumberCondition(tag, value);
      } else if (kind == kTextCondition) {
        const std::u16string value = in.text();
        if (in.ok()) added = query.p->addTextCondition(tag, value.c_str());
      } else if (kind == kGUIDCondition) {
        const tSSGUID value = in.guid();
        if (in.ok()) added = query.p->addGUIDCondition(tag, value);
      }
      if (!in.ok()) return kFail;
      if (failed(added)) return added;
    }
    if (!in.complete()) return kFail;
    tRef<IzysIDEnumerator> ids;
    if (tResult ran = _storage->runQuery(query.p, ids.out()); failed(ran)) return ran;
    std::vector<tSSGUID> found;
    tSSGUID batch[kBatchSize];
    // Ends on a count of 0 and not on a short batch, so the last, partly filled batch is still
    // collected whatever successful code comes with it.
    for (std::uint32_t count = 0; !failed(ids.p->next(kBatchSize, batch, &count)) && count > 0;)
      found.insert(found.end(), batch, batch + count);
    // Four bytes and sixteen per ID. With 5,000 IDs the answer has 80,008 bytes including the
    // result code, more than the first room of 65,536, so the client is told the size and the
    // query runs again on its second try.
    out.u32(static_cast<std::uint32_t>(found.size()));
    for (const tSSGUID& each : found) out.guid(each);
    return kOK;
  }

  /// A target of a reference: the object of that ID, or null for the null ID.
  tResult _target(const tSSGUID& id, tRef<IzysObject>& target) {
    // The null ID is a valid target and leaves the pointer null, which is how a client clears a
    // reference. Any other ID must exist in this storage, or the caller's change ends before it is
    // made.
    if (id == tSSGUID{}) return kOK;
    return _storage->getObject(id, target.out());
  }

  // Works in stages like _serveOperation: first the operations that have no tag, then the tag is
  // read, then the changes with their own arguments. What is left are reads with nothing after the
  // tag, and they go to _read.
  tResult _serveObject(std::uint32_t operation, IzysObject& object, tReader& in, tWriter& out) {
    switch (operation) {
      case kGetClass: {
        if (!in.complete()) return kFail;
        tRef<IzysObject> type;
        const tResult result = object.getClass(type.out());
        tSSGUID id;
        if (type.p) type.p->getID(&id);
        out.guid(id);
        return result;
      }
      case kGetBaseClass: {
        if (!in.complete()) return kFail;
        tRef<IzysObject> base;
        const tResult result = object.getBaseClass(base.out());
        tSSGUID id;
        if (base.p) base.p->getID(&id);
        out.guid(id);
        return result;
      }
      case kGetRelationTags: {
        if (!in.complete()) return kFail;
        tRef<IzysTagEnumerator> tags;
        const tResult result = object.getRelationTags(tags.out());
        std::vector<tTag> found;
        // The enumerator answers kOK for every tag and something else at its end, which stops the
        // loop. When getRelationTags failed and gave no enumerator, the list is sent empty behind
        // the failing result.
        for (tTag tag = 0; tags.p && tags.p->next(&tag) == kOK;) found.push_back(tag);
        out.u32(static_cast<std::uint32_t>(found.size()));
        for (tTag tag : found) out.u32(tag);
        return result;
      }
      default:
        break;
    }
    const tTag tag = in.u32();
    if (!in.ok()) return kFail;
    switch (operation) {
      case kSetNumber: {
        const std::uint32_t value = in.u32();
        if (!in.complete()) return kFail;
        // The wire has one form for both kinds of number, and the tag decides which setter gets
        // it. For a signed tag the bits are only reinterpreted: -1 arrives as 0xFFFFFFFF and is
        // set as -1.
        tKind kind;
        if (kindOfTag(tag, kind) && kind == tKind::signed32)
          return object.setI32(tag, static_cast<std::int32_t>(value));
        return object.setU32(tag, value);
      }
      case kSetGUID: {
        const tSSGUID value = in.guid();
        return in.complete() ? object.setGUID(tag, value) : kFail;
      }
      case kSetText: {
        const std::optional<std::u16string> value = in.optionalText();
        if (!in.complete()) return kFail;
        // A missing text is passed on as null and an empty one as an empty text, so the store sees
        // the difference that the client's caller made.
        return object.setText(tag, value ? value->c_str() : nullptr);
      }
      case kSetReference:
      case kAppendReference: {
        const tSSGUID value = in.guid();
        if (!in.complete()) return kFail;
        tRef<IzysObject> target;
        if (tResult found = _target(value, target); failed(found)) return found;
        return operation == kSetReference ? object.setReference(tag, target.p)
                                          : object.appendReference(tag, target.p);
      }
      case kSetF64List: {
        const std::uint32_t count = in.count(8);
        std::vector<double> values(count);
        // The bits of each number are carried over unchanged, so no value is rounded and NaNs and
        // negative zeros survive. 1.0 travels as 3F F0 followed by six zero bytes.
        for (double& value : values) value = std::bit_cast<double>(in.u64());
        return in.complete() ? object.setF64List(tag, count, values.data()) : kFail;
      }
      case kSetTextList: {
        const std::uint32_t count = in.count(4);
        std::vector<std::u16string> texts(count);
        for (std::u16string& text : texts) text = in.text();
        if (!in.complete()) return kFail;
        // The pointers are taken after all texts have been read, and `texts` is not touched again,
        // so they stay valid until setTextList returns.
        std::vector<const char16_t*> values;
        for (const std::u16string& text : texts) values.push_back(text.c_str());
        return object.setTextList(tag, count, values.data());
      }
      case kSetReferenceList: {
        const std::uint32_t count = in.count(16);
        std::vector<tSSGUID> ids(count);
        for (tSSGUID& id : ids) id = in.guid();
        if (!in.complete()) return kFail;
        // A tRef can be neither copied nor moved, so a growing vector can only hold it through a
        // pointer. The vector also keeps the references to the targets until the list has been
        // set. One target that cannot be found ends the operation before anything is set.
        std::vector<std::unique_ptr<tRef<IzysObject>>> targets;
        std::vector<IzysObject*> values;
        for (const tSSGUID& id : ids) {
          targets.push_back(std::make_unique<tRef<IzysObject>>());
          if (tResult found = _target(id, *targets.back()); failed(found)) return found;
          values.push_back(targets.back()->p);
        }
        return object.setReferenceList(tag, count, values.data());
      }
      default:
        break;
    }
    if (operation == kWriteStream) {
      const tBytes bytes = in.run();
      if (!in.complete()) return kFail;
      // The stream is opened and written within one call, so the client has no handle to a stream
      // here that would need closing.
      tRef<IzysBinaryProperty> stream;
      if (tResult opened = object.getStream(tag, stream.out()); failed(opened)) return opened;
      return stream.p->write(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    }
    if (!in.complete()) return kFail;
    return _read(operation, object, tag, out);
  }

  // Outputs are in several cases written even when the store's call failed. That is harmless
  // because the client looks at the result code first and ignores what follows a failure.
  tResult _read(std::uint32_t operation, IzysObject& object, tTag tag, tWriter& out) {
    switch (operation) {
      case kGetNumber: {
        tKind kind;
        std::uint32_t value = 0;
        tResult result;
        if (kindOfTag(tag, kind) && kind == tKind::signed32) {
          std::int32_t signedValue = 0;
          result = object.getI32(tag, &signedValue);
          value = static_cast<std::uint32_t>(signedValue);
        } else {
          result = object.getU32(tag, &value);
        }
        out.u32(value);
        return result;
      }
      case kGetGUID: {
        tSSGUID value;
        const tResult result = object.getGUID(tag, &value);
        out.guid(value);
        return result;
      }
      case kGetText: {
        char16_t* value = nullptr;
        const tResult result = object.getText(tag, &value);
        out.optionalText(value);
        // The store allocated this text for its caller. It has been copied into the answer by now,
        // so it is freed here.
        zysTaskMemFree(value);
        return result;
      }
      case kGetReference: {
        tRef<IzysObject> target;
        const tResult result = object.getReference(tag, target.out());
        tSSGUID id;
        if (target.p) target.p->getID(&id);
        out.guid(id);
        return result;
      }
      case kGetF64List: {
        std::uint32_t count = 0;
        // The size is asked first, with a count of 0 and no array. An empty list must not be asked
        // for a second time, since that call could again look like a question about the size.
        if (tResult sized = object.getF64List(tag, &count, nullptr); failed(sized)) return sized;
        std::vector<double> values(count);
        const tResult result = count ? object.getF64List(tag, &count, values.data()) : kOK;
        out.u32(count);
        for (std::uint32_t i = 0; i < count; ++i) out.u64(std::bit_cast<std::uint64_t>(values[i]));
        return result;
      }
      case kGetTextList: {
        std::uint32_t count = 0;
        if (tResult sized = object.getTextList(tag, &count, nullptr); failed(sized)) return sized;
        std::vector<char16_t*> values(count, nullptr);
        const tResult result = count ? object.getTextList(tag, &count, values.data()) : kOK;
        out.u32(count);
        for (std::uint32_t i = 0; i < count; ++i) out.optionalText(values[i]);
        // The texts belong to this caller once they are handed out and are freed one by one. The
        // slots start as null, so those that the second call did not fill hold nothing to free.
        for (char16_t* value : values) zysTaskMemFree(value);
        return result;
      }
      case kGetReferenceList: {
        std::uint32_t count = 0;
        if (tResult sized = object.getReferenceList(tag, &count, nullptr); failed(sized)) return sized;
        std::vector<IzysObject*> values(count, nullptr);
        const tResult result = count ? object.getReferenceList(tag, &count, values.data()) : kOK;
        out.u32(count);
        for (std::uint32_t i = 0; i < count; ++i) {
          tSSGUID id;
          if (values[i]) values[i]->getID(&id);
          out.guid(id);
        }
        // Each object in the list came with a reference of its own, which is given back once its
        // ID has been written.
        for (IzysObject* value : values)
          if (value) value->release();
        return result;
      }
      case kGetStream:
      case kReadStream: {
        tRef<IzysBinaryProperty> stream;
        if (tResult opened = object.getStream(tag, stream.out()); failed(opened)) return opened;
        // kGetStream only tells whether the stream can be opened. The client makes its stream
        // object after this success and transfers bytes later with kReadStream and kWriteStream.
        if (operation == kGetStream) return kOK;
        std::uint32_t size = 0;
        if (tResult sized = stream.p->read(0, nullptr, &size); failed(sized)) return sized;
        tBytes bytes(size);
        const tResult result = size ? stream.p->read(size, bytes.data(), &size) : kOK;
        // `size` may have been changed by the second read, so it is held to the bytes that were
        // allocated after the first one. The whole stream goes into a single answer.
        out.run(bytes.data(), std::min<std::size_t>(size, bytes.size()));
        return result;
      }
      case kGetRelation: {
        std::uint32_t kind = 0, flag = 0;
        const tResult result = object.getRelation(tag, &kind, &flag);
        out.u32(kind).u32(flag);
        return result;
      }
      default:
        return kFail;
    }
  }

  // This and _storage are owned references, taken over in the constructor.
  IzysConfiguration* _configuration;
  IzysStorage* _storage;
  std::map<std::uint32_t, IzysSynchronisation*> _synchronisations;
  std::uint32_t _lastHandle = 0;
  // The enters that have not been matched by a leave; the destructor makes up for them.
  std::uint32_t _readSections = 0;
  /// The objects that the far client created and the bytes of its changes, since its last save or revert.
  nRPC::tObjectsHeldForPeer _pending;
};

/// Opens a storage of this machine's store for each far client. The connect data is the location as this
/// machine names it: empty for its configuration store, or the part of the far client's location from its
/// first ':' on for one of its offline stores (":ZYSOFFLINESTORAGE={...}"); anything else is -50150.
class tFarStoreListener final : public nRPC::iNetworkSocketListener {
 public:
  nRPC::iNetworkSocket* createSocket(const void* connectData, std::uint32_t connectDataSize,
                                     nRPC::tLongStatus& status) override {
    if (status < 0) return nullptr;
    // The connect data is what tChannel::_connect writes: one counted text. Bytes behind it make
    // it invalid, like a text that is cut short.
    tReader in(connectData, connectDataSize);
    const std::u16string location = in.text();
    // Only this machine's configuration store and its offline stores: a location that names another host
    // is not passed on, and a repository is not served.
    constexpr std::u16string_view kOffline = u":ZYSOFFLINESTORAGE=";
    const bool served = location.empty() || (std::u16string_view(location).starts_with(kOffline) &&
                                             location.find(u"mt{") == std::u16string::npos);
    if (!in.complete() || !served) {
      status = kErrorInvalidArgument;
      return nullptr;
    }
    tRef<IzysConfiguration> configuration;
    tRef<IzysStorage> storage;
    tResult result = openConfiguration(location, configuration.out());
    if (!failed(result)) result = configuration.p->queryInterface(kIIDStorage, storage.voids());
    if (failed(result)) {
      status = result;
      return nullptr;
    }
    try {
      // The socket takes over both references, and the pointers are cleared so that the tRefs do
      // not release them as well. They are cleared only after `new` has succeeded: if it throws,
      // the tRefs still hold both references and release them.
      auto* socket = new tFarStoreSocket(configuration.p, storage.p);
      configuration.p = nullptr;
      storage.p = nullptr;
      return socket;
    } catch (const std::bad_alloc&) {
      status = kErrorOutOfMemory;
      return nullptr;
    }
  }
  void destroySocket(nRPC::iNetworkSocket*& socket, nRPC::tLongStatus&) override {
    delete socket;
    socket = nullptr;
  }
};

// Set while this machine offers its stores. The server is given a plain pointer to it, so it must
// live until the listener has been unregistered.
std::unique_ptr<tFarStoreListener> gListener;

// ---- The far client's side.

/// The connection of one far storage. Calls take turns.
class tChannel {
 public:
  tChannel(std::string host, std::u16string location)
      : _host(std::move(host)), _location(std::move(location)) {}
  ~tChannel() { _disconnect(); }
  tChannel(const tChannel&) = delete;
  tChannel& operator=(const tChannel&) = delete;

  /// Connects and opens the store there.
  tResult open() {
    std::lock_guard guard(_mutex);
    return _connect();
  }

  /// One operation; the answer's outputs (after its result) go to `answer`. A request that cannot change
  /// the store leaves it clean.
  tResult call(const tWire& request, tWire& answer, bool changes = false) {
    std::lock_guard guard(_mutex);
    // A lost connection is not renewed when it breaks but on the next call, and only if the
    // storage there held nothing for this client. After losing unsaved changes the channel keeps
    // refusing, even for a save or revert, because _dirty can no longer be cleared; the
    // configuration has to be opened anew.
    if (!_client) {
      // What the lost connection held cannot be had again on a new one.
      if (_dirty || _synchronisations > 0 || _readSections > 0) return kErrorRemoteCallConnectionLost;
      if (tResult connected = _connect(); failed(connected)) return connected;
    }
    std::uint32_t room = std::max(kFirstRoom, _room);
    // Asks again with the size that the far host named. An answer of 100,000 bytes fails in the
    // first room of 65,536 and fits on the second try, unless it has grown in between; after four
    // tries the call gives up.
    for (int attempt = 0; attempt < kTries; ++attempt) {
      answer.assign(room, 0);
      std::uint32_t length = 0;
      nRPC::tLongStatus code = 0;
      // Gives the client a valid address even when the request is empty.
      std::uint8_t scratch = 0;
      _client->call(_socket, request.empty() ? &scratch : request.data(),
                    static_cast<std::uint32_t>(request.size()), answer.data(), room, length, 0, 0, nullptr, 0,
                    code);
      if (code == kErrorListenerNotFound) {
        // The far host withdrew its stores: the storage there is gone with them.
        _disconnect();
        return kErrorRemoteCallConnectionLost;
      }
      if (code < 0) {
        // Only a failure of the transport ends the connection. Any other negative code goes to the
        // caller as the result, and the socket, with what it holds, stays in use.
        if (nRPC::isTransportFailure(code)) _disconnect();
        return code;
      }
      // An answer has at least the four bytes of the result code and cannot be longer than the
      // buffer it was written to. After anything else the two sides no longer agree on the
      // protocol, so the connection is dropped.
      if (length < 4 || length > room) {
        _disconnect();
        return kErrorRemoteCallBadFrame;
      }
      tReader in(answer.data(), length);
      const tResult result = static_cast<tResult>(in.u32());
      if (result == kNeedsRoom) {
        const std::uint32_t needed = in.u32();
        // The far host must ask for more than it was given, or the loop would repeat without
        // progress, and for no more than the largest reply, which bounds what is allocated here on
        // its word.
        if (!in.complete() || needed <= room || needed > nRPC::kLargestReply) {
          _disconnect();
          return kErrorRemoteCallBadFrame;
        }
        room = needed;
        continue;
      }
      // Later calls start with the room that was needed here, which saves them the first failed
      // try, but with no more than 1 MiB (1,048,576 bytes). One answer of 5 MiB thus does not make
      // each later call allocate and clear as much.
      _room = std::max(_room, std::min(room, 1u << 20));
      // The callers expect only the outputs, so the result code is taken off the front and the
      // unused end of the buffer is cut.
      answer.erase(answer.begin(), answer.begin() + 4);
      answer.resize(length - 4);
      // Set whatever the store's result was. From here on a broken connection counts as a loss
      // until a save or a revert has succeeded.
      if (changes) _dirty = true;
      return result;
    }
    return kFail;
  }

  /// What the storage holds that a new connection would not have.
  void saved() {
    // This and the two counters below take the lock themselves. The mutex is not recursive, so
    // they must be called after call() has returned and not from within it.
    std::lock_guard guard(_mutex);
    _dirty = false;
  }
  void changeReadSections(int by) {
    std::lock_guard guard(_mutex);
    _readSections += by;
  }
  void changeSynchronisations(int by) {
    std::lock_guard guard(_mutex);
    _synchronisations += by;
  }

 private:
  // Called with _mutex held. On success _client and _socket are both set, on failure neither is,
  // so the other methods need to test only _client.
  tResult _connect() {
    nRPC::tLongStatus code = 0;
    _client = nRPC::tRPCClientFactory::createRPCClient(_host.c_str(), &code, 0);
    if (!_client) return code < 0 ? code : kFail;
    _client->setCallTimeLimit(nRPC::callTimeLimit(), code);
    tWriter connect;
    connect.text(_location);
    code = 0;
    _socket = _client->openSocket(kFarStoreListenerName, connect.bytes.data(),
                                  static_cast<std::uint32_t>(connect.bytes.size()), code);
    // A socket number of 0 counts as a failure even without an error code. The client is destroyed
    // so that a half-open connection is not taken for a working one.
    if (code < 0 || _socket == 0) {
      _disconnect();
      return code < 0 ? code : kFail;
    }
    _dirty = false;
    return kOK;
  }
  // Leaves _dirty and the section counts as they are on purpose: call() judges by them whether the
  // lost storage held something that a new connection would lack.
  void _disconnect() {
    if (!_client) return;
    nRPC::tLongStatus ignored = 0;
    nRPC::tRPCClientFactory::destroyRPCClient(_client, &ignored);
    _client = nullptr;
    _socket = 0;
  }

  std::mutex _mutex;
  std::string _host;
  std::u16string _location;
  nRPC::iRPCClient* _client = nullptr;
  std::uint32_t _socket = 0;
  // The room that the next call starts with. It grows with the answers seen and does not shrink.
  std::uint32_t _room = kFirstRoom;
  /// Whether the far storage holds changes that it has not saved or reverted.
  bool _dirty = false;
  int _readSections = 0, _synchronisations = 0;
};

using tChannelPtr = std::shared_ptr<tChannel>;

// For operations that have no arguments at all. Those that name an object or a class go through
// callOn.
tWire request(tOperation operation) {
  tWriter writer;
  writer.u32(operation);
  return std::move(writer.bytes);
}

/// The call of an operation on an object (and a tag), with more arguments from `more`.
template <class More>
tResult callOn(tChannel& channel, tOperation operation, const tSSGUID& id, tWire& answer, bool changes,
               More more) {
  // The order of the fields is the one in which the far side reads them: operation, ID, then
  // whatever `more` appends, which for most operations starts with the tag. For kCreateObject the
  // ID is that of the class.
  tWriter writer;
  writer.u32(operation).guid(id);
  more(writer);
  return channel.call(writer.bytes, answer, changes);
}

/// The answer of a successful read: its fields must all be there and nothing more.
tResult checked(tResult result, const tReader& in) {
  // A failing result is passed on without looking at the rest, as the outputs mean nothing then. A
  // success whose fields are cut short or followed by more bytes is turned into a failure, so the
  // reader must have taken all its fields before this is asked.
  if (failed(result)) return result;
  return in.complete() ? result : kErrorRemoteCallBadFrame;
}

IzysObject* newFarObject(const tChannelPtr& channel, IzysUnknown* owner, const tSSGUID& id);

// Walks a list that arrived whole in one answer. It needs neither the channel nor the storage, and
// later changes to the object do not show in it.
class tFarTagEnumerator final : public tCounted<IzysTagEnumerator> {
 public:
  explicit tFarTagEnumerator(std::vector<tTag> tags) : _tags(std::move(tags)) {}
  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult next(tTag* tag) override {
    if (!tag) return kNullPointer;
    // The end is told by kFalse, which is not a failure; *tag is left as it was.
    if (_next >= _tags.size()) return kFalse;
    *tag = _tags[_next++];
    return kOK;
  }

 private:
  std::vector<tTag> _tags;
  std::size_t _next = 0;
};

// Stands for a stream by its object's ID and tag alone. Nothing is open on the far host between
// calls, and there is no reading position: each read starts at the first byte.
class tFarBinaryProperty final : public tCounted<IzysBinaryProperty> {
 public:
  tFarBinaryProperty(tChannelPtr channel, const tSSGUID& id, tTag tag)
      : _channel(std::move(channel)), _id(id), _tag(tag) {}
  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult write(std::uint32_t size, const std::uint8_t* bytes) override {
    if (size && !bytes) return kNullPointer;
    tWire answer;
    return callOn(*_channel, kWriteStream, _id, answer, true,
                  [&](tWriter& writer) { writer.u32(_tag).run(bytes, size); });
  }
  tResult read(std::uint32_t size, std::uint8_t* buffer, std::uint32_t* count) override {
    if (!count) return kNullPointer;
    if (size && !buffer) return kNullPointer;
    tWire answer;
    const tResult result =
        callOn(*_channel, kReadStream, _id, answer, false, [&](tWriter& writer) { writer.u32(_tag); });
    if (failed(result)) return result;
    tReader in(answer.data(), answer.size());
    const tBytes bytes = in.run();
    if (tResult whole = checked(result, in); failed(whole)) return whole;
    // Asking for the size costs as much as reading, because the whole stream is transferred in
    // both cases. A stream of 10 bytes read with room for 4 gives the first 4 and *count 4; the
    // caller sees the full size only by this question.
    if (size == 0 && !buffer) {
      *count = static_cast<std::uint32_t>(bytes.size());
      return result;
    }
    *count = std::min(size, static_cast<std::uint32_t>(bytes.size()));
    if (*count) std::memcpy(buffer, bytes.data(), *count);
    return result;
  }

 private:
  tChannelPtr _channel;
  tSSGUID _id;
  tTag _tag;
};

/// Copies `have` elements out by the store's list rule: with *count 0 and no array, *count becomes the
/// size; otherwise up to *count elements are copied and *count becomes the number copied.
template <class Copy>
tResult copyOut(std::uint32_t* count, const void* array, std::uint32_t have, Copy copy) {
  // With 5 elements and *count 3, three are copied and *count stays 3. With *count 0 and an array,
  // nothing is copied and *count stays 0. `copy` runs only for the elements handed out, so no
  // texts or objects are made that nobody would free.
  if (*count == 0 && !array) {
    *count = have;
    return kOK;
  }
  if (!array) return kNullPointer;
  const std::uint32_t n = std::min(*count, have);
  for (std::uint32_t i = 0; i < n; ++i) copy(i);
  *count = n;
  return kOK;
}

// An object of the far store, known here only by its ID. No values are kept, so each get or set is
// a call over the channel and shows the state there at that moment. The object holds a reference
// to its storage, so the storage outlives the caller's own reference to it.
class tFarObject final : public tCounted<IzysObject> {
 public:
  tFarObject(tChannelPtr channel, IzysUnknown* owner, const tSSGUID& id)
      : _channel(std::move(channel)), _owner(owner), _id(id) {
    _owner->addRef();
  }
  ~tFarObject() override { _owner->release(); }

  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult getID(tSSGUID* id) override {
    if (!id) return kNullPointer;
    *id = _id;
    return kOK;
  }
  tResult getClass(IzysObject** classObject) override { return _related(kGetClass, classObject); }
  tResult getBaseClass(IzysObject** baseClass) override { return _related(kGetBaseClass, baseClass); }

  tResult setI32(tTag tag, std::int32_t value) override {
    // Signed and unsigned numbers share one operation; the far side picks the setter by the tag's
    // kind.
    return _set(kSetNumber, tag, [&](tWriter& writer) { writer.u32(static_cast<std::uint32_t>(value)); });
  }
  tResult setU32(tTag tag, std::uint32_t value) override {
    return _set(kSetNumber, tag, [&](tWriter& writer) { writer.u32(value); });
  }
  tResult setGUID(tTag tag, const tSSGUID& value) override {
    return _set(kSetGUID, tag, [&](tWriter& writer) { writer.guid(value); });
  }
  tResult setText(tTag tag, const char16_t* value) override {
    return _set(kSetText, tag, [&](tWriter& writer) { writer.optionalText(value); });
  }
  tResult setReference(tTag tag, IzysObject* value) override {
    // Only the ID is sent. Null becomes the null ID, which clears the reference on the far side,
    // and an object whose ID that storage does not have is refused there.
    const tSSGUID target = idOf(value);
    return _set(kSetReference, tag, [&](tWriter& writer) { writer.guid(target); });
  }
  tResult setF64List(tTag tag, std::uint32_t count, const double* values) override {
    if (count && !values) return kNullPointer;
    return _set(kSetF64List, tag, [&](tWriter& writer) {
      writer.u32(count);
      for (std::uint32_t i = 0; i < count; ++i) writer.u64(std::bit_cast<std::uint64_t>(values[i]));
    });
  }
  tResult setTextList(tTag tag, std::uint32_t count, const char16_t* const* values) override {
    if (count && !values) return kNullPointer;
    return _set(kSetTextList, tag, [&](tWriter& writer) {
      writer.u32(count);
      // A list has no missing entries on this way: a null entry is sent as an empty text, unlike
      // in setText, where null is kept. The far side reads plain texts here, without the flag
      // byte.
      for (std::uint32_t i = 0; i < count; ++i) writer.text(values[i] ? values[i] : u"");
    });
  }
  tResult setReferenceList(tTag tag, std::uint32_t count, IzysObject* const* values) override {
    if (count && !values) return kNullPointer;
    return _set(kSetReferenceList, tag, [&](tWriter& writer) {
      writer.u32(count);
      for (std::uint32_t i = 0; i < count; ++i) writer.guid(idOf(values[i]));
    });
  }
  tResult appendReference(tTag tag, IzysObject* value) override {
    // Unlike setReference, null is refused here, without a call.
    if (!value) return kNullPointer;
    const tSSGUID target = idOf(value);
    return _set(kAppendReference, tag, [&](tWriter& writer) { writer.guid(target); });
  }

  tResult getI32(tTag tag, std::int32_t* value) override {
    if (!value) return kNullPointer;
    std::uint32_t raw = 0;
    // The far side has already chosen the signed getter by the tag, so only the bits need turning
    // back: -5 arrives as 0xFFFFFFFB. After a failure *value is 0, as getU32 clears it first.
    const tResult result = getU32(tag, &raw);
    *value = static_cast<std::int32_t>(raw);
    return result;
  }
  tResult getU32(tTag tag, std::uint32_t* value) override {
    if (!value) return kNullPointer;
    *value = 0;
    return _get(kGetNumber, tag, [&](tReader& in) { *value = in.u32(); });
  }
  tResult getGUID(tTag tag, tSSGUID* value) override {
    if (!value) return kNullPointer;
    *value = {};
    return _get(kGetGUID, tag, [&](tReader& in) { *value = in.guid(); });
  }
  tResult getText(tTag tag, char16_t** value) override {
    if (!value) return kNullPointer;
    *value = nullptr;
    std::optional<std::u16string> text;
    const tResult result = _get(kGetText, tag, [&](tReader& in) { text = in.optionalText(); });
    // A missing text is a success with *value null, while an empty text gives an allocated string
    // of length 0. The caller owns the memory and frees it as task memory.
    if (failed(result) || !text) return result;
    return (*value = taskMemText(*text)) ? result : kFail;
  }
  tResult getStream(tTag tag, IzysBinaryProperty** stream) override {
    if (!stream) return kNullPointer;
    *stream = nullptr;
    // Asks the far host whether the stream can be opened, so that a wrong tag fails here and not
    // at the first read or write.
    const tResult result = _get(kGetStream, tag, [](tReader&) {});
    if (failed(result)) return result;
    *stream = new tFarBinaryProperty(_channel, _id, tag);
    return result;
  }
  tResult getReference(tTag tag, IzysObject** value) override {
    if (!value) return kNullPointer;
    *value = nullptr;
    tSSGUID target;
    const tResult result = _get(kGetReference, tag, [&](tReader& in) { target = in.guid(); });
    // The null ID means that the reference is empty: the call succeeds and *value stays null.
    // Otherwise the object is made from the ID without another call.
    if (!failed(result) && target != tSSGUID{}) *value = newFarObject(_channel, _owner, target);
    return result;
  }
  tResult getF64List(tTag tag, std::uint32_t* count, double* values) override {
    if (!count) return kNullPointer;
    std::vector<double> read;
    const tResult result = _get(kGetF64List, tag, [&](tReader& in) {
      read.resize(in.count(8));
      for (double& each : read) each = std::bit_cast<double>(in.u64());
    });
    if (failed(result)) return result;
    return copyOut(count, values, static_cast<std::uint32_t>(read.size()),
                   [&](std::uint32_t i) { values[i] = read[i]; });
  }
  tResult getTextList(tTag tag, std::uint32_t* count, char16_t** values) override {
    if (!count) return kNullPointer;
    std::vector<std::optional<std::u16string>> read;
    const tResult result = _get(kGetTextList, tag, [&](tReader& in) {
      // An entry can be as short as the flag byte of a missing text, hence the 1. A larger minimum
      // would refuse valid lists that contain many missing texts.
      read.resize(in.count(1));
      for (auto& each : read) each = in.optionalText();
    });
    if (failed(result)) return result;
    return copyOut(count, values, static_cast<std::uint32_t>(read.size()),
                   [&](std::uint32_t i) { values[i] = read[i] ? taskMemText(*read[i]) : nullptr; });
  }
  tResult getReferenceList(tTag tag, std::uint32_t* count, IzysObject** values) override {
    if (!count) return kNullPointer;
    std::vector<tSSGUID> read;
    const tResult result = _get(kGetReferenceList, tag, [&](tReader& in) {
      read.resize(in.count(16));
      for (tSSGUID& each : read) each = in.guid();
    });
    if (failed(result)) return result;
    return copyOut(count, values, static_cast<std::uint32_t>(read.size()),
                   [&](std::uint32_t i) { values[i] = newFarObject(_channel, _owner, read[i]); });
  }
  tResult getOwner(IzysUnknown** owner) override { return handOut(_owner, reinterpret_cast<void**>(owner)); }

  tResult getRelation(tTag tag, std::uint32_t* kind, std::uint32_t* flag) override {
    if (!kind || !flag) return kNullPointer;
    return _get(kGetRelation, tag, [&](tReader& in) {
      *kind = in.u32();
      *flag = in.u32();
    });
  }
  tResult getRelationTags(IzysTagEnumerator** tags) override {
    if (!tags) return kNullPointer;
    *tags = nullptr;
    tWire answer;
    const tResult result = callOn(*_channel, kGetRelationTags, _id, answer, false, [](tWriter&) {});
    if (failed(result)) return result;
    tReader in(answer.data(), answer.size());
    std::vector<tTag> found(in.count(4));
    for (tTag& tag : found) tag = in.u32();
    // Checked before the enumerator is made, so a damaged answer leaves *tags null.
    if (tResult whole = checked(result, in); failed(whole)) return whole;
    *tags = new tFarTagEnumerator(std::move(found));
    return result;
  }

 private:
  static tSSGUID idOf(IzysObject* object) {
    // Stays at the null ID when there is no object, which is the form the far side takes for null.
    // For a tFarObject the ID is at hand and needs no call.
    tSSGUID id;
    if (object) object->getID(&id);
    return id;
  }
  template <class More>
  tResult _set(tOperation operation, tTag tag, More more) {
    tWire answer;
    // The tag comes first because _serveObject reads it before the arguments. Passing `true` marks
    // the channel as holding unsaved changes, so new setters belong here and not in _get.
    return callOn(*_channel, operation, _id, answer, true, [&](tWriter& writer) {
      writer.u32(tag);
      more(writer);
    });
  }
  /// A read whose answer `take` takes apart, but only when it succeeded.
  template <class Take>
  tResult _get(tOperation operation, tTag tag, Take take) {
    tWire answer;
    const tResult result =
        callOn(*_channel, operation, _id, answer, false, [&](tWriter& writer) { writer.u32(tag); });
    tReader in(answer.data(), answer.size());
    if (failed(result)) return result;
    // The answer is checked for completeness after `take` has read its fields, so a getter must
    // not hand out memory or objects from inside `take`; it does so once _get has returned a
    // success.
    take(in);
    return checked(result, in);
  }
  /// The class object or the base class: null for the null ID.
  tResult _related(tOperation operation, IzysObject** related) {
    if (!related) return kNullPointer;
    *related = nullptr;
    tWire answer;
    const tResult result = callOn(*_channel, operation, _id, answer, false, [](tWriter&) {});
    if (failed(result)) return result;
    tReader in(answer.data(), answer.size());
    const tSSGUID id = in.guid();
    if (tResult whole = checked(result, in); failed(whole)) return whole;
    if (id != tSSGUID{}) *related = newFarObject(_channel, _owner, id);
    return result;
  }

  tChannelPtr _channel;
  IzysUnknown* _owner;
  tSSGUID _id;
};

// The new object starts with one reference, which belongs to the caller, and adds its own to
// `owner`. Nothing is asked of the far host, so the ID must come from an answer or have been
// confirmed before.
IzysObject* newFarObject(const tChannelPtr& channel, IzysUnknown* owner, const tSSGUID& id) {
  return new tFarObject(channel, owner, id);
}

// Collects a query on this side, with the conditions already in the form in which they are sent.
// Nothing reaches the far host before the storage runs it, and since running copies the bytes, the
// same query can be run again or be given more conditions. The members are public for
// tFarStorage::_run, which puts the request together.
class tFarQuery final : public tCounted<IzysQuery, IzysQueryCondition> {
 public:
  tFarQuery(const tSSGUID& classID, std::uint32_t flags) : classID(classID), flags(flags) {}
  tResult queryInterface(const tSSGUID& iid, void** out) override {
    if (iid == kIIDQueryCondition) return handOut(static_cast<IzysQueryCondition*>(this), out);
    if (out) *out = nullptr;
    return kNoInterface;
  }
  std::uint32_t addRef() override { return tCounted::addRef(); }
  std::uint32_t release() override { return tCounted::release(); }
  tResult addNumberCondition(tTag tag, std::uint32_t value) override {
    // The kind is checked here so that the caller learns of a wrong tag at once and not when the
    // query runs.
    if (!isKind(tag, tKind::signed32) && !isKind(tag, tKind::unsigned32)) return kWrongKind;
    conditions.u32(kNumberCondition).u32(tag).u32(value);
    // Must go up with each condition appended: the far side reads just as many as `count` says and
    // refuses the request if bytes are left over.
    ++count;
    return kOK;
  }
  tResult addTextCondition(tTag tag, const char16_t* value) override {
    if (!isKind(tag, tKind::text)) return kWrongKind;
    conditions.u32(kTextCondition).u32(tag).text(value ? value : u"");
    ++count;
    return kOK;
  }
  tResult addGUIDCondition(tTag tag, const tSSGUID& value) override {
    // A reference is compared by the ID of its target, so its tag takes a GUID condition too.
    if (!isKind(tag, tKind::guid) && !isKind(tag, tKind::reference)) return kWrongKind;
    conditions.u32(kGUIDCondition).u32(tag).guid(value);
    ++count;
    return kOK;
  }

  tSSGUID classID;
  std::uint32_t flags;
  tWriter conditions;
  std::uint32_t count = 0;

 private:
  static bool isKind(tTag tag, tKind wanted) {
    tKind kind;
    return kindOfTag(tag, kind) && kind == wanted;
  }
};

class tFarIDEnumerator final : public tCounted<IzysIDEnumerator> {
 public:
  explicit tFarIDEnumerator(std::vector<tSSGUID> ids) : _ids(std::move(ids)) {}
  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult next(std::uint32_t wanted, tSSGUID* ids, std::uint32_t* count) override {
    if (!count || (wanted && !ids)) return kNullPointer;
    *count = 0;
    // With 5 IDs and 2 wanted, the calls give 2, 2 and 1 with kOK, then 0 with kFalse. A short
    // batch is thus not yet reported as the end.
    for (; *count < wanted && _next < _ids.size(); ++*count) ids[*count] = _ids[_next++];
    return *count ? kOK : kFalse;
  }

 private:
  std::vector<tSSGUID> _ids;
  std::size_t _next = 0;
};

class tFarObjectEnumerator final : public tCounted<IzysObjectEnumerator> {
 public:
  tFarObjectEnumerator(tChannelPtr channel, IzysUnknown* owner, std::vector<tSSGUID> ids)
      : _channel(std::move(channel)), _owner(owner), _ids(std::move(ids)) {
    // Held because the objects are made in next(), possibly after the caller has released the
    // storage, and each of them needs it as its owner.
    _owner->addRef();
  }
  ~tFarObjectEnumerator() override { _owner->release(); }
  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult next(std::uint32_t wanted, IzysObject** objects, std::uint32_t* count) override {
    if (!count || (wanted && !objects)) return kNullPointer;
    *count = 0;
    for (; *count < wanted && _next < _ids.size(); ++*count)
      objects[*count] = newFarObject(_channel, _owner, _ids[_next++]);
    return *count ? kOK : kFalse;
  }

 private:
  tChannelPtr _channel;
  IzysUnknown* _owner;
  std::vector<tSSGUID> _ids;
  std::size_t _next = 0;
};

/// The write section of the far store, held there while this object lives.
class tFarSynchronisation final : public tCounted<IzysSynchronisation> {
 public:
  tFarSynchronisation(tChannelPtr channel, std::uint32_t handle)
      : _channel(std::move(channel)), _handle(handle) {
    // The far side has opened the section by now. While the count is above zero, the channel does
    // not replace a lost connection, as a new one would not hold the section.
    _channel->changeSynchronisations(1);
  }
  ~tFarSynchronisation() override {
    tWire answer;
    // The close must come before the count goes down. If the connection is lost, the count still
    // makes the channel refuse the call; the other way round it could connect anew just to send a
    // handle that the new socket does not know.
    _channel->call(_request(kCloseSynchronisation), answer);
    _channel->changeSynchronisations(-1);
  }
  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult isGranted(std::uint32_t* granted) override {
    if (!granted) return kNullPointer;
    *granted = 0;
    tWire answer;
    const tResult result = _channel->call(_request(kIsGranted), answer);
    if (failed(result)) return result;
    tReader in(answer.data(), answer.size());
    const std::uint32_t value = in.u32();
    if (tResult whole = checked(result, in); failed(whole)) return whole;
    *granted = value;
    return result;
  }
  tResult done() override {
    tWire answer;
    return _channel->call(_request(kDone), answer);
  }

 private:
  tWire _request(tOperation operation) const {
    tWriter writer;
    writer.u32(operation).u32(_handle);
    return std::move(writer.bytes);
  }

  tChannelPtr _channel;
  std::uint32_t _handle;
};

// The far store as its users here see it: one object with several interfaces, one channel and one
// reference count. Each call becomes a request, except for those that need nothing from the far
// host, such as createQuery and getLocationText. The objects and enumerators it makes hold a
// reference to it.
class tFarStorage final : public tCounted<IzysStorage, IzysObjectCollection, IzysStoreLocation,
                                          IzysClientUpdate, IzysReadSection, IzysChangeStamp> {
 public:
  tFarStorage(tChannelPtr channel, std::u16string location)
      : _channel(std::move(channel)), _location(std::move(location)) {}

  tResult queryInterface(const tSSGUID& iid, void** out) override {
    // The casts matter because the object has several bases at different addresses and the pointer
    // leaves as void*. Each ID must give the address of its own interface.
    if (iid == kIIDStorage) return handOut(static_cast<IzysStorage*>(this), out);
    if (iid == kIIDObjectCollection) return handOut(static_cast<IzysObjectCollection*>(this), out);
    if (iid == kIIDStoreLocation) return handOut(static_cast<IzysStoreLocation*>(this), out);
    if (iid == kIIDClientUpdate) return handOut(static_cast<IzysClientUpdate*>(this), out);
    if (iid == kIIDReadSection) return handOut(static_cast<IzysReadSection*>(this), out);
    if (iid == kIIDChangeStamp) return handOut(static_cast<IzysChangeStamp*>(this), out);
    // Unlike the interfaces above, this is not another view of the storage. Each query opens a
    // section on the far host and gives a new object, and releasing that object closes the
    // section.
    if (iid == kIIDSynchronisation) {
      if (!out) return kNullPointer;
      *out = nullptr;
      tWire answer;
      const tResult result = _channel->call(request(kOpenSynchronisation), answer);
      if (failed(result)) return result;
      tReader in(answer.data(), answer.size());
      const std::uint32_t handle = in.u32();
      if (tResult whole = checked(result, in); failed(whole)) return whole;
      *out = static_cast<IzysSynchronisation*>(new tFarSynchronisation(_channel, handle));
      return kOK;
    }
    if (out) *out = nullptr;
    return kNoInterface;
  }
  std::uint32_t addRef() override { return tCounted::addRef(); }
  std::uint32_t release() override { return tCounted::release(); }

  tResult createQuery(const tSSGUID& classID, std::uint32_t flags, std::uint32_t,
                      IzysQuery** query) override {
    if (!query) return kNullPointer;
    *query = new tFarQuery(classID, flags);
    return kOK;
  }
  tResult save(std::uint32_t, IzysUnknown** result) override {
    if (result) *result = nullptr;
    tWire answer;
    const tResult saved = _channel->call(request(kSave), answer);
    // Only a successful save makes the channel clean. After a failed one the changes are still
    // pending there, and losing the connection must still be reported.
    if (!failed(saved)) _channel->saved();
    return saved;
  }
  tResult revert() override {
    tWire answer;
    const tResult reverted = _channel->call(request(kRevert), answer);
    if (!failed(reverted)) _channel->saved();
    return reverted;
  }
  tResult createObject(const tSSGUID& classID, std::uint32_t, IzysObject** object) override {
    if (!object) return kNullPointer;
    *object = nullptr;
    tWire answer;
    // The class ID takes the place of the object ID in the request. The answer brings the ID that
    // the far store gave the new object.
    const tResult result = callOn(*_channel, kCreateObject, classID, answer, true, [](tWriter&) {});
    if (failed(result)) return result;
    tReader in(answer.data(), answer.size());
    const tSSGUID id = in.guid();
    if (tResult whole = checked(result, in); failed(whole)) return whole;
    *object = newFarObject(_channel, static_cast<IzysStorage*>(this), id);
    return result;
  }
  tResult deleteObject(const tSSGUID& id, IzysObject*) override {
    tWire answer;
    return callOn(*_channel, kDeleteObject, id, answer, true, [](tWriter&) {});
  }
  tResult getObject(const tSSGUID& id, IzysObject** object) override {
    return openObject(kStorageGetObject, id, object);
  }
  /// An object of the far store, by the far storage's rule (kUnknownObject) or its configuration's
  /// (kNotFound, kClassNotInstalled).
  tResult openObject(tOperation operation, const tSSGUID& id, IzysObject** object) {
    if (!object) return kNullPointer;
    *object = nullptr;
    tWire answer;
    const tResult result = callOn(*_channel, operation, id, answer, false, [](tWriter&) {});
    if (failed(result)) return result;
    // Success carries nothing but the result code. The object is made from the ID that was asked
    // for, which the far host has just confirmed.
    if (!answer.empty()) return kErrorRemoteCallBadFrame;
    *object = newFarObject(_channel, static_cast<IzysStorage*>(this), id);
    return result;
  }
  tResult runQuery(IzysQuery* query, IzysIDEnumerator** ids) override {
    if (!query || !ids) return kNullPointer;
    *ids = nullptr;
    std::vector<tSSGUID> found;
    if (tResult result = _run(query, found); failed(result)) return result;
    *ids = new tFarIDEnumerator(std::move(found));
    return kOK;
  }
  tResult runQuery(IzysQuery* query, IzysObjectEnumerator** objects) override {
    if (!query || !objects) return kNullPointer;
    *objects = nullptr;
    std::vector<tSSGUID> found;
    if (tResult result = _run(query, found); failed(result)) return result;
    *objects = new tFarObjectEnumerator(_channel, static_cast<IzysStorage*>(this), std::move(found));
    return kOK;
  }
  tResult removeObject(IzysObject* object) override {
    if (!object) return kNullPointer;
    tSSGUID id;
    object->getID(&id);
    // Goes by the ID alone; the far side fetches its own object by it before it removes it.
    tWire answer;
    return callOn(*_channel, kRemoveObject, id, answer, true, [](tWriter&) {});
  }

  tResult getLocationText(char16_t** text) override {
    if (!text) return kNullPointer;
    // The whole location with the host in front, and not the shorter part that the channel sends
    // to the far host.
    return (*text = taskMemText(_location)) ? kOK : kFail;
  }

  tResult send(std::uint32_t kind, const tSSGUID& resource, std::uint32_t size,
               const std::uint8_t* bytes) override {
    if (size && !bytes) return kNullPointer;
    tWriter writer;
    writer.u32(kSendClientUpdate).u32(kind).guid(resource).run(bytes, size);
    tWire answer;
    // Not marked as a change, and the far side does not count it among the pending changes either:
    // a save or a revert has no part in it.
    return _channel->call(writer.bytes, answer);
  }

  tResult enter() override {
    tWire answer;
    const tResult result = _channel->call(request(kEnterReadSection), answer);
    // Counted only once the far side has entered, so that a refused enter does not keep the
    // channel from reconnecting.
    if (!failed(result)) _channel->changeReadSections(1);
    return result;
  }
  tResult leave() override {
    tWire answer;
    const tResult result = _channel->call(request(kLeaveReadSection), answer);
    if (!failed(result)) _channel->changeReadSections(-1);
    return result;
  }
  tResult refresh() override {
    tWire answer;
    return _channel->call(request(kRefreshReadSection), answer);
  }
  tResult getChangeStamp(std::uint64_t* stamp) override {
    if (!stamp) return kNullPointer;
    tWire answer;
    const tResult result = _channel->call(request(kGetChangeStamp), answer);
    if (failed(result)) return result;
    tReader in(answer.data(), answer.size());
    const std::uint64_t value = in.u64();
    if (tResult whole = checked(result, in); failed(whole)) return whole;
    *stamp = value;
    return result;
  }

 private:
  tResult _run(IzysQuery* query, std::vector<tSSGUID>& found) {
    // Only queries made by a far storage of this library are accepted.
    IzysQueryCondition* own = nullptr;
    if (failed(query->queryInterface(kIIDQueryCondition, reinterpret_cast<void**>(&own))) || !own)
      return kWrongKind;
    // Having the interface is not enough: the conditions are read from the members of tFarQuery,
    // so the object must really be one. The reference from queryInterface is given back on both
    // ways out.
    auto* ours = dynamic_cast<tFarQuery*>(own);
    if (!ours) {
      own->release();
      return kWrongKind;
    }
    tWriter writer;
    // The same order as in _runQuery: operation, class, flags and count, 28 bytes in all, then the
    // conditions as they were collected. One number condition makes it 40 bytes.
    writer.u32(kRunQuery).guid(ours->classID).u32(ours->flags).u32(ours->count);
    writer.bytes.insert(writer.bytes.end(), ours->conditions.bytes.begin(), ours->conditions.bytes.end());
    own->release();
    tWire answer;
    const tResult result = _channel->call(writer.bytes, answer);
    if (failed(result)) return result;
    tReader in(answer.data(), answer.size());
    found.resize(in.count(16));
    for (tSSGUID& each : found) each = in.guid();
    return checked(result, in);
  }

  tChannelPtr _channel;
  std::u16string _location;
};

class tFarConfiguration final : public tCounted<IzysConfiguration> {
 public:
  // Takes over the storage's first reference, which the destructor releases. The storage lives on
  // if a caller got it, or one of its objects, through this configuration.
  explicit tFarConfiguration(tFarStorage* storage) : _storage(storage) {}
  ~tFarConfiguration() override { _storage->release(); }
  tResult queryInterface(const tSSGUID& iid, void** out) override {
    if (iid == kIIDStorage) return _storage->queryInterface(iid, out);
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult getObject(const tSSGUID& id, IzysObject** object) override {
    return _storage->openObject(kConfigurationGetObject, id, object);
  }

 private:
  tFarStorage* _storage;
};

/// Whether the registry names the host: a host without an entry is not one that this machine reaches.
bool isKnownHost(const std::string& host) {
  // Only a missing key makes a host unknown. The value itself does not matter, nor does any other
  // outcome of reading it.
  nOS::tRegistryValue ignored;
  return nOS::readRegistryValue("Software\\Quorwell\\Pravex\\Hosts\\" + host, "", ignored) !=
         nOS::tRegistryRead::noKey;
}

}  // namespace

tResult openFarConfiguration(std::u16string_view host, std::u16string_view location,
                             IzysConfiguration** configuration) {
  if (!configuration) return kNullPointer;
  *configuration = nullptr;
  // The host's text becomes a registry key and an address: it names one key and nothing else.
  for (char16_t unit : host)
    if (unit < 0x21 || unit > 0x7E || unit == u'/' || unit == u'\\') return kNoHost;
  // The loop above has let through only printable ASCII without spaces and slashes, so the name
  // can be narrowed without loss and cannot reach into another registry key.
  const std::string name = nZYSCatalogue::narrow(host);
  if (name.empty() || name.starts_with(".") || !isKnownHost(name)) return kNoHost;
  try {
    // The location must begin with the host's text, which is cut off here:
    // "lab7:ZYSOFFLINESTORAGE={...}" with host "lab7" sends ":ZYSOFFLINESTORAGE={...}", and "lab7"
    // alone sends an empty text, the far configuration store. A location shorter than the host
    // would make substr throw.
    auto channel = std::make_shared<tChannel>(name, std::u16string(location.substr(host.size())));
    // Connects at once, so a host that cannot be reached or a store that it does not serve fails
    // here, and *configuration stays null.
    if (tResult opened = channel->open(); failed(opened)) return opened;
    *configuration = new tFarConfiguration(new tFarStorage(std::move(channel), std::u16string(location)));
  } catch (const std::bad_alloc&) {
    return kFail;
  }
  return kOK;
}

tResult offerStores() {
  // Offering twice is a success and does not register a second listener.
  if (gListener) return kOK;
  gListener = std::make_unique<tFarStoreListener>();
  nRPC::tLongStatus status = 0;
  nRPC::tRPCServer::registerSocketListener(gListener.get(), kFarStoreListenerName, &status);
  // A listener that could not be registered is dropped, so that gListener does not claim that the
  // stores are offered and a later call can try again.
  if (status < 0) gListener.reset();
  return status < 0 ? status : kOK;
}

void withdrawStores() {
  if (!gListener) return;
  nRPC::tLongStatus ignored = 0;
  // Unregistered first: the server holds a plain pointer to the listener, which must not outlive
  // the object that the next line destroys.
  nRPC::tRPCServer::unregisterSocketListener(kFarStoreListenerName, &ignored);
  gListener.reset();
}

}  // namespace nZYS
