// A far host's configuration store (farStore.h): the objects that forward each call to the host's store
// listener.

#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "os/registry.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwobku/rpcServer.h"
#include "zys/counted.h"
#include "zys/farStore.h"
#include "zys/farStoreMessages.h"
#include "zyscatalogue/tCatalogue.h"

namespace nZYS {

namespace {

namespace nRPC = nQWZYRPCServer100;
using namespace nFarStore;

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
    if (!_client) {
      // What the lost connection held cannot be had again on a new one.
      if (_dirty || _synchronisations > 0 || _readSections > 0) return kErrorRemoteCallConnectionLost;
      if (tResult connected = _connect(); failed(connected)) return connected;
    }
    std::uint32_t room = std::max(kFirstRoom, _room);
    for (int attempt = 0; attempt < kTries; ++attempt) {
      answer.assign(room, 0);
      std::uint32_t length = 0;
      nRPC::tLongStatus code = 0;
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
        if (nRPC::isTransportFailure(code)) _disconnect();
        return code;
      }
      if (length < 4 || length > room) {
        _disconnect();
        return kErrorRemoteCallBadFrame;
      }
      tReader in(answer.data(), length);
      const tResult result = static_cast<tResult>(in.u32());
      if (result == kNeedsRoom) {
        const std::uint32_t needed = in.u32();
        if (!in.complete() || needed <= room || needed > nRPC::kLargestReply) {
          _disconnect();
          return kErrorRemoteCallBadFrame;
        }
        room = needed;
        continue;
      }
      _room = std::max(_room, std::min(room, 1u << 20));
      answer.erase(answer.begin(), answer.begin() + 4);
      answer.resize(length - 4);
      if (changes) _dirty = true;
      return result;
    }
    return kFail;
  }

  /// What the storage holds that a new connection would not have.
  void saved() {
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
    if (code < 0 || _socket == 0) {
      _disconnect();
      return code < 0 ? code : kFail;
    }
    _dirty = false;
    return kOK;
  }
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
  std::uint32_t _room = kFirstRoom;
  /// Whether the far storage holds changes that it has not saved or reverted.
  bool _dirty = false;
  int _readSections = 0, _synchronisations = 0;
};

using tChannelPtr = std::shared_ptr<tChannel>;

tWire request(tOperation operation) {
  tWriter writer;
  writer.u32(operation);
  return std::move(writer.bytes);
}

/// The call of an operation on an object (and a tag), with more arguments from `more`.
template <class More>
tResult callOn(tChannel& channel, tOperation operation, const tSSGUID& id, tWire& answer, bool changes,
               More more) {
  tWriter writer;
  writer.u32(operation).guid(id);
  more(writer);
  return channel.call(writer.bytes, answer, changes);
}

/// The answer of a successful read: its fields must all be there and nothing more.
tResult checked(tResult result, const tReader& in) {
  if (failed(result)) return result;
  return in.complete() ? result : kErrorRemoteCallBadFrame;
}

IzysObject* newFarObject(const tChannelPtr& channel, IzysUnknown* owner, const tSSGUID& id);

class tFarTagEnumerator final : public tCounted<IzysTagEnumerator> {
 public:
  explicit tFarTagEnumerator(std::vector<tTag> tags) : _tags(std::move(tags)) {}
  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult next(tTag* tag) override {
    if (!tag) return kNullPointer;
    if (_next >= _tags.size()) return kFalse;
    *tag = _tags[_next++];
    return kOK;
  }

 private:
  std::vector<tTag> _tags;
  std::size_t _next = 0;
};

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
    if (!value) return kNullPointer;
    const tSSGUID target = idOf(value);
    return _set(kAppendReference, tag, [&](tWriter& writer) { writer.guid(target); });
  }

  tResult getI32(tTag tag, std::int32_t* value) override {
    if (!value) return kNullPointer;
    std::uint32_t raw = 0;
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
    if (failed(result) || !text) return result;
    return (*value = taskMemText(*text)) ? result : kFail;
  }
  tResult getStream(tTag tag, IzysBinaryProperty** stream) override {
    if (!stream) return kNullPointer;
    *stream = nullptr;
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
    if (tResult whole = checked(result, in); failed(whole)) return whole;
    *tags = new tFarTagEnumerator(std::move(found));
    return result;
  }

 private:
  static tSSGUID idOf(IzysObject* object) {
    tSSGUID id;
    if (object) object->getID(&id);
    return id;
  }
  template <class More>
  tResult _set(tOperation operation, tTag tag, More more) {
    tWire answer;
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

IzysObject* newFarObject(const tChannelPtr& channel, IzysUnknown* owner, const tSSGUID& id) {
  return new tFarObject(channel, owner, id);
}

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
    if (!isKind(tag, tKind::signed32) && !isKind(tag, tKind::unsigned32)) return kWrongKind;
    conditions.u32(kNumberCondition).u32(tag).u32(value);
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
    _channel->changeSynchronisations(1);
  }
  ~tFarSynchronisation() override {
    tWire answer;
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

class tFarStorage final
    : public tQueriedStorage<tFarStorage, tCounted<IzysStorage, IzysObjectCollection, IzysStoreLocation,
                                                   IzysClientUpdate, IzysReadSection, IzysChangeStamp>> {
 public:
  tFarStorage(tChannelPtr channel, std::u16string location)
      : _channel(std::move(channel)), _location(std::move(location)) {}

  tResult queryInterface(const tSSGUID& iid, void** out) override {
    if (iid == kIIDStorage) return handOut(static_cast<IzysStorage*>(this), out);
    if (iid == kIIDObjectCollection) return handOut(static_cast<IzysObjectCollection*>(this), out);
    if (iid == kIIDStoreLocation) return handOut(static_cast<IzysStoreLocation*>(this), out);
    if (iid == kIIDClientUpdate) return handOut(static_cast<IzysClientUpdate*>(this), out);
    if (iid == kIIDReadSection) return handOut(static_cast<IzysReadSection*>(this), out);
    if (iid == kIIDChangeStamp) return handOut(static_cast<IzysChangeStamp*>(this), out);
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
    if (!answer.empty()) return kErrorRemoteCallBadFrame;
    *object = newFarObject(_channel, static_cast<IzysStorage*>(this), id);
    return result;
  }

  tResult getLocationText(char16_t** text) override {
    if (!text) return kNullPointer;
    return (*text = taskMemText(_location)) ? kOK : kFail;
  }

  tResult send(std::uint32_t kind, const tSSGUID& resource, std::uint32_t size,
               const std::uint8_t* bytes) override {
    if (size && !bytes) return kNullPointer;
    tWriter writer;
    writer.u32(kSendClientUpdate).u32(kind).guid(resource).run(bytes, size);
    tWire answer;
    return _channel->call(writer.bytes, answer);
  }

  tResult enter() override {
    tWire answer;
    const tResult result = _channel->call(request(kEnterReadSection), answer);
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
  friend tQueriedStorage;
  IzysIDEnumerator* _idEnumerator(std::vector<tSSGUID> found) {
    return new tFarIDEnumerator(std::move(found));
  }
  IzysObjectEnumerator* _objectEnumerator(std::vector<tSSGUID> found) {
    return new tFarObjectEnumerator(_channel, static_cast<IzysStorage*>(this), std::move(found));
  }
  tResult _remove(const tSSGUID& id) {
    tWire answer;
    return callOn(*_channel, kRemoveObject, id, answer, true, [](tWriter&) {});
  }
  tResult _run(IzysQuery* query, std::vector<tSSGUID>& found) {
    // Only queries made by a far storage of this library are accepted.
    IzysQueryCondition* own = nullptr;
    if (failed(query->queryInterface(kIIDQueryCondition, reinterpret_cast<void**>(&own))) || !own)
      return kWrongKind;
    auto* ours = dynamic_cast<tFarQuery*>(own);
    if (!ours) {
      own->release();
      return kWrongKind;
    }
    tWriter writer;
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
  const std::string name = nZYSCatalogue::narrow(host);
  if (name.empty() || name.starts_with(".") || !isKnownHost(name)) return kNoHost;
  try {
    auto channel = std::make_shared<tChannel>(name, std::u16string(location.substr(host.size())));
    if (tResult opened = channel->open(); failed(opened)) return opened;
    *configuration = new tFarConfiguration(new tFarStorage(std::move(channel), std::u16string(location)));
  } catch (const std::bad_alloc&) {
    return kFail;
  }
  return kOK;
}

}  // namespace nZYS
