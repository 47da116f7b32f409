#include "qwms/accessors/tStorageAccessorNetworkProxy.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "qwkvra/status/broker.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwkvra/usages/store.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/files/tStorageAccessorFile.h"
#include "qwobku/objectStreams.h"
#include "qwobku/tGUID.h"
#include "qwzysl/byteStreams.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

enum tAccessorOperation : std::uint32_t {
  kGetProperties = 1,
  kGetStorageClassForObject = 2,
  kGetSupportedStorageClasses = 3,
  kCommit = 4,
  kRevert = 5,
  kDeleteObject = 6,
  kAddObject = 7,
  kSetProperties = 8,
  kGetLastChangeNumber = 9,
  kGetObjectGUIDFromName = 10,
  kAppendObjectsForStorageClass = 11,
  kGetPlatform = 12,
};

enum tCallFlag : std::uint32_t { kDataCall = 0, kSizeQuery = 1 };

constexpr std::uint32_t kGUIDBytes = 16;
/// What a stored property holds beyond its bytes in a request: its boxed value and its entry in the bag
/// (about 42 bytes each, as measured for the in-memory store), so that a request of many small properties
/// counts about what it makes the store hold and not a sixth of it.
constexpr std::size_t kHeldBytesPerProperty = 48;
/// The answer to the setting of the accessor's connection, as the protocol has it.
constexpr std::uint32_t kAccessorClientSetting = 10000;

/// Builds a request or a variable reply: big-endian values, GUIDs and wide strings as the broker's object
/// writer puts them.
class tMessageWriter {
 public:
  explicit tMessageWriter(std::size_t capacity)
      : _writer(_bytes), _objects(_writer, _code, nQWOBK100::tWrittenFor::kPeer) {
    _bytes.reserve(capacity, _code);
  }
  tMessageWriter& u32(std::uint32_t value) {
    _objects.writeU32(value, _code);
    return *this;
  }
  tMessageWriter& u64(std::uint64_t value) {
    _objects.writeU64(value, _code);
    return *this;
  }
  tMessageWriter& guid(const tSSGUID& value) {
    nQWOBK100::tGUID(value).writeExternal(_objects, _code);
    return *this;
  }
  tMessageWriter& text(const std::u16string& value) {
    _objects.writeWString(value, _code);
    return *this;
  }
  tMessageWriter& bag(const tPropertyBag& bag, tStatus2& status) {
    bag.writeToDataWriter(_writer, status);
    return *this;
  }
  /// The bytes; -50352 in the status when one could not be written.
  std::vector<std::uint8_t> take(tStatus2& status) {
    if (_code < 0) raise(status, _code);
    return {_bytes.data(), _bytes.data() + _bytes.size()};
  }

 private:
  std::int32_t _code = 0;
  nQWZYSL100::tByteArray _bytes;
  nQWZYSL100::tByteArrayDataWriter _writer;
  nQWOBK100::tObjectWriter _objects;
};

/// Reads a request or a reply of the peer. A field that is not all there ends it; complete() tells
/// whether every field was there and nothing is left over.
class tMessageReader {
 public:
  tMessageReader(const void* bytes, std::uint32_t size)
      : _bytes(static_cast<const unsigned char*>(bytes), bytes ? size : 0),
        _reader(_bytes),
        _objects(_reader, _code) {}
  std::uint32_t u32() { return _objects.readU32(_code); }
  std::uint64_t u64() { return _objects.readU64(_code); }
  tSSGUID guid() {
    nQWOBK100::tGUID read;
    read.readExternal(_objects, _code);
    return read.value;
  }
  std::u16string text() { return _objects.readWString(_code); }
  /// A count of elements of at least `bytes` bytes each, never more than the bytes there hold.
  std::uint32_t count(std::uint32_t bytes) { return _objects.readCount(bytes, _code); }
  void bag(tPropertyBag& bag) {
    tStatus2 reading;
    bag.readFromDataReader(_reader, reading);
    if (reading.isFatal()) _code = kErrorInvalidArgument;
  }
  bool ok() const { return _code >= 0 && !_reader.hasEnded(); }
  bool complete() const { return ok() && _bytes.remaining() == 0; }

 private:
  std::int32_t _code = 0;
  nQWZYSL100::tArrayReader<unsigned char> _bytes;
  nQWZYSL100::tByteArrayDataReader _reader;
  nQWOBK100::tObjectReader _objects;
};

std::vector<std::uint8_t> noRequest() { return {}; }

class tNetworkBackEnd final : public iStorageBackEnd {
 public:
  iStorageAccessor* createAccessor(const tURL& url, tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    auto accessor = std::make_unique<tStorageAccessorNetworkProxy>(url, status);
    return status.isFatal() ? nullptr : accessor.release();
  }
  bool destroyAccessor(iStorageAccessor* accessor) override {
    auto* proxy = dynamic_cast<tStorageAccessorNetworkProxy*>(accessor);
    delete proxy;
    return proxy != nullptr;
  }
};

tNetworkBackEnd gNetworkBackEnd;

/// What the pending answers of all far clients of this machine may hold at once: two answers of the
/// largest size. An answer waits between a size query and its data call; without a bound, a peer that
/// asks for sizes on socket after socket, and never for the data, would make this machine hold another
/// copy of what it asked about for every socket.
constexpr std::size_t kMostPendingAnswerBytes = std::size_t(2) * nQWZYRPCServer100::kLargestReply;
std::atomic<std::size_t> gPendingAnswerBytes{0};

/// The objects that far clients added to stores that outlive their sockets, and that those stores still
/// held when the sockets closed. They are stored configuration that later sessions reach by name, so they
/// stay; but they keep counting toward the bound for all peers, so that a peer that adds, disconnects and
/// comes back cannot grow this machine without end. One goes back when a far client deletes it, or when
/// its store is found no longer to hold it (a local session deleted it, or a revert undid its add).
class tObjectsLeftByFarClients {
 public:
  /// What stays of one object: the bytes of the request that last gave it its properties, and whether it
  /// counts as an object too (one that a far client added; new properties for one that this machine made
  /// count by their bytes alone).
  struct tLeft {
    std::size_t bytes = 0;
    bool counted = true;
  };

  /// Takes over the objects of `holder` that `store` still holds, with their bytes. An object that far
  /// clients left there already keeps the larger of the two counts of bytes.
  void keep(const std::u16string& store, const std::vector<std::pair<tSSGUID, tLeft>>& objects,
            nQWZYRPCServer100::tObjectsHeldForPeer& holder) {
    std::lock_guard lock(_mutex);
    try {
      auto& left = _stores[store].objects;
      for (const auto& [object, what] : objects) {
        auto [entry, added] = left.emplace(object, what);
        if (added) {
          holder.handOver(what.counted ? 1 : 0, what.bytes, _held);
        } else if (what.bytes > entry->second.bytes) {
          holder.handOver(0, what.bytes - entry->second.bytes, _held);
          entry->second.bytes = what.bytes;
        }
      }
    } catch (const std::bad_alloc&) {
      // What cannot be recorded goes back with its holder.
    }
  }

  /// A far client deleted `object` of `store`.
  void forget(const std::u16string& store, const tSSGUID& object) {
    std::lock_guard lock(_mutex);
    auto found = _stores.find(store);
    if (found == _stores.end()) return;
    auto left = found->second.objects.find(object);
    if (left == found->second.objects.end()) return;
    _held.holdNoMoreThan(_held.held() - (left->second.counted ? 1 : 0),
                         _held.heldBytes() - left->second.bytes);
    found->second.objects.erase(left);
    if (found->second.objects.empty()) _stores.erase(found);
  }

  /// The bytes held for `object` of `store`; 0 when far clients did not leave it there.
  std::size_t bytesHeldFor(const std::u16string& store, const tSSGUID& object) {
    std::lock_guard lock(_mutex);
    const std::size_t* held = _bytesOf(store, object);
    return held ? *held : 0;
  }

  /// A far client gives `object` of `store` new properties of `bytes`: room for them, taken before the
  /// change, when it is one that far clients left there (`left` tells whether it is). False, with nothing
  /// taken, when there is none.
  bool makeRoom(const std::u16string& store, const tSSGUID& object, std::size_t bytes, bool& left) {
    std::lock_guard lock(_mutex);
    std::size_t* held = _bytesOf(store, object);
    left = held != nullptr;
    if (!held || bytes <= *held) return true;
    if (!_held.takeBytes(bytes - *held)) return false;
    *held = bytes;
    return true;
  }

  /// After that change: the object holds `bytes` (the earlier bytes when the change failed), now under
  /// `now`, the GUID that the store gave it.
  void settle(const std::u16string& store, const tSSGUID& object, const tSSGUID& now, std::size_t bytes) {
    std::lock_guard lock(_mutex);
    std::size_t* held = _bytesOf(store, object);
    if (!held) return;
    if (bytes < *held) _held.holdNoMoreThan(_held.held(), _held.heldBytes() - (*held - bytes));
    *held = bytes;
    if (now.isNull() || now == object) return;
    auto& left = _stores[store].objects;
    try {
      const tLeft moved = left[object];
      left.emplace(now, moved);
      left.erase(object);
    } catch (const std::bad_alloc&) {
    }
  }

  /// A far client reverted `store`, which may have undone adds without a change of its change number.
  void reverted(const std::u16string& store) {
    std::lock_guard lock(_mutex);
    if (auto found = _stores.find(store); found != _stores.end()) found->second.askedAt = kNeverAsked;
  }

  /// Gives back the objects of `store` that it no longer holds, as `accessor` finds them; it asks only when
  /// the store's change number has moved, or a far client reverted it, since it last asked. Whether any
  /// went back.
  bool prune(const std::u16string& store, iStorageAccessor& accessor) {
    std::lock_guard lock(_mutex);
    auto found = _stores.find(store);
    if (found == _stores.end()) return false;
    tStatus2 asking;
    const std::uint64_t change = accessor.getLastChangeNumber(asking);
    if (asking.isNotFatal() && found->second.askedAt == change) return false;
    found->second.askedAt = asking.isNotFatal() ? change : kNeverAsked;
    std::uint32_t gone = 0;
    std::size_t goneBytes = 0;
    std::erase_if(found->second.objects, [&](const auto& entry) {
      tStatus2 looking;
      if (accessor.getStorageClassForObject(entry.first, looking) != tStorageClass::None) return false;
      gone += entry.second.counted ? 1 : 0;
      goneBytes += entry.second.bytes;
      return true;
    });
    _held.holdNoMoreThan(_held.held() - gone, _held.heldBytes() - goneBytes);
    if (found->second.objects.empty()) _stores.erase(found);
    return gone > 0;
  }

 private:
  /// The bytes held for `object` of `store`, when far clients left it there. Under _mutex.
  std::size_t* _bytesOf(const std::u16string& store, const tSSGUID& object) {
    auto found = _stores.find(store);
    if (found == _stores.end()) return nullptr;
    auto left = found->second.objects.find(object);
    return left == found->second.objects.end() ? nullptr : &left->second.bytes;
  }

  static constexpr std::uint64_t kNeverAsked = ~std::uint64_t(0);
  struct tStore {
    std::unordered_map<tSSGUID, tLeft, tSSGUIDHash> objects;
    /// The store's change number when its objects were last looked for.
    std::uint64_t askedAt = kNeverAsked;
  };
  std::mutex _mutex;
  std::map<std::u16string, tStore> _stores;
  nQWZYRPCServer100::tObjectsHeldForPeer _held;
};

tObjectsLeftByFarClients& objectsLeftByFarClients() {
  static tObjectsLeftByFarClients left;
  return left;
}

}  // namespace

// ---- proxy

tStorageAccessorNetworkProxy::tStorageAccessorNetworkProxy(const tURL& url, tStatus2& status) : _url(url) {
  if (status.isFatal()) return;
  _lock = std::make_unique<tStorageLockNetworkProxy>(url, status);
  const tStorageConnection connection = makeStorageConnection(url, status);
  if (status.isFatal()) return;
  _client = std::make_unique<nQWZYSL100::tStatus2NetworkProxy>(
      connection.host, kStorageAccessorListenerName, connection.connectData.data(),
      static_cast<std::uint32_t>(connection.connectData.size()), status);
  _client->setClientParameter(kAccessorClientSetting, status);
}

tStorageAccessorNetworkProxy::~tStorageAccessorNetworkProxy() = default;

bool tStorageAccessorNetworkProxy::_call(std::uint32_t operation, const std::vector<std::uint8_t>& request,
                                         void* reply, std::uint32_t replySize, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!_client) return raise(status, kErrorRemoteCallNoConnection), false;
  std::uint32_t length = 0;
  _client->call(request.data(), static_cast<std::uint32_t>(request.size()), reply, replySize, &length,
                operation, kDataCall, status);
  if (status.isNotFatal() && length != replySize) _client->refuseAnswer(status);
  return status.isNotFatal();
}

bool tStorageAccessorNetworkProxy::_fetch(std::uint32_t operation, const std::vector<std::uint8_t>& request,
                                          tAnswer& answer, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!_client) return raise(status, kErrorRemoteCallNoConnection), false;
  std::uint8_t size[4] = {};
  std::uint32_t length = 0;
  _client->call(request.data(), static_cast<std::uint32_t>(request.size()), size, 4, &length, operation,
                kSizeQuery, status);
  if (status.isFatal()) return false;
  tMessageReader sizeReader(size, length);
  const std::uint32_t bytes = sizeReader.u32();
  // No call brings back more than the largest reply, so a larger size takes no room.
  if (!sizeReader.complete() || bytes > nQWZYRPCServer100::kLargestReply)
    return _client->refuseAnswer(status), false;
  try {
    answer.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    answer.size = bytes;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory), false;
  }
  _client->call(nullptr, 0, answer.bytes.get(), bytes, &length, operation, kDataCall, status);
  if (status.isNotFatal() && length != bytes) _client->refuseAnswer(status);
  return status.isNotFatal();
}

void tStorageAccessorNetworkProxy::getURL(tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_url.hasRecord()) return raise(status, kErrorInvalidArgument);
  url = _url;
}

std::uint32_t tStorageAccessorNetworkProxy::getPlatform(tStatus2& status) {
  std::lock_guard lock(_mutex);
  std::uint8_t reply[4] = {};
  if (!_call(kGetPlatform, noRequest(), reply, 4, status)) return 0xFFFFFFFF;
  tMessageReader read(reply, 4);
  return read.u32();
}

std::uint64_t tStorageAccessorNetworkProxy::getLastChangeNumber(tStatus2& status) {
  std::lock_guard lock(_mutex);
  std::uint8_t reply[8] = {};
  if (!_call(kGetLastChangeNumber, noRequest(), reply, 8, status)) return 0;
  tMessageReader read(reply, 8);
  return read.u64();
}

void tStorageAccessorNetworkProxy::getSupportedStorageClasses(std::vector<tStorageClass>& classes,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard lock(_mutex);
  if (_classes.empty()) {
    tAnswer answer;
    if (!_fetch(kGetSupportedStorageClasses, noRequest(), answer, status)) return;
    tMessageReader read(answer.bytes.get(), answer.size);
    std::vector<tStorageClass> listed(read.count(4));
    for (tStorageClass& each : listed) each = static_cast<tStorageClass>(read.u32());
    if (!read.complete()) return _client->refuseAnswer(status);
    _classes = std::move(listed);
  }
  for (tStorageClass each : _classes)
    if (std::find(classes.begin(), classes.end(), each) == classes.end()) classes.push_back(each);
}

void tStorageAccessorNetworkProxy::appendObjectsForStorageClass(tStorageClass storageClass,
                                                                tObjectIDNamePairAdder& adder,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  tAnswer answer;
  {
    std::lock_guard lock(_mutex);
    tMessageWriter request(16);
    request.u32(static_cast<std::uint32_t>(storageClass));
    if (!_fetch(kAppendObjectsForStorageClass, request.take(status), answer, status)) return;
  }
  tMessageReader read(answer.bytes.get(), answer.size);
  std::vector<tObjectIDNamePair> pairs(read.count(kGUIDBytes + 4));
  for (tObjectIDNamePair& pair : pairs) {
    pair.id = read.guid();
    pair.name = tCaseInsensitiveWString(read.text());
  }
  if (!read.complete()) return _client->refuseAnswer(status);
  for (const tObjectIDNamePair& pair : pairs) {
    if (status.isFatal()) return;
    adder.add(pair, status);
  }
}

tSSGUID tStorageAccessorNetworkProxy::getObjectGUIDFromName(tStorageClass storageClass,
                                                            const tCaseInsensitiveWString& name,
                                                            tStatus2& status) {
  std::lock_guard lock(_mutex);
  tMessageWriter request(16 + 2 * name.size());
  request.u32(static_cast<std::uint32_t>(storageClass)).text(name.str());
  std::uint8_t reply[kGUIDBytes] = {};
  if (!_call(kGetObjectGUIDFromName, request.take(status), reply, kGUIDBytes, status)) return {};
  return tMessageReader(reply, kGUIDBytes).guid();
}

void tStorageAccessorNetworkProxy::getProperties(const tSSGUID& object, tPropertyBag& properties,
                                                 tStatus2& status) {
  if (status.isFatal()) return properties.clear();
  tAnswer answer;
  {
    std::lock_guard lock(_mutex);
    tMessageWriter request(16);
    request.guid(object);
    _fetch(kGetProperties, request.take(status), answer, status);
  }
  if (status.isNotFatal()) {
    tMessageReader read(answer.bytes.get(), answer.size);
    read.bag(properties);
    if (!read.complete()) _client->refuseAnswer(status);
  }
  if (status.isFatal()) properties.clear();
}

tStorageClass tStorageAccessorNetworkProxy::getStorageClassForObject(const tSSGUID& object,
                                                                     tStatus2& status) {
  std::lock_guard lock(_mutex);
  tMessageWriter request(16);
  request.guid(object);
  std::uint8_t reply[4] = {};
  if (!_call(kGetStorageClassForObject, request.take(status), reply, 4, status)) return tStorageClass::None;
  return static_cast<tStorageClass>(tMessageReader(reply, 4).u32());
}

tSSGUID tStorageAccessorNetworkProxy::addObject(tStorageClass storageClass, const tPropertyBag& properties,
                                                tStatus2& status) {
  std::lock_guard lock(_mutex);
  tMessageWriter request(256);
  request.u32(static_cast<std::uint32_t>(storageClass)).bag(properties, status);
  std::uint8_t reply[kGUIDBytes] = {};
  if (!_call(kAddObject, request.take(status), reply, kGUIDBytes, status)) return {};
  return tMessageReader(reply, kGUIDBytes).guid();
}

tSSGUID tStorageAccessorNetworkProxy::setProperties(const tSSGUID& object, const tPropertyBag& properties,
                                                    tStatus2& status) {
  std::lock_guard lock(_mutex);
  tMessageWriter request(256);
  request.guid(object).bag(properties, status);
  std::uint8_t reply[kGUIDBytes] = {};
  if (!_call(kSetProperties, request.take(status), reply, kGUIDBytes, status)) return object;
  return tMessageReader(reply, kGUIDBytes).guid();
}

void tStorageAccessorNetworkProxy::deleteObject(const tSSGUID& object, tStatus2& status) {
  std::lock_guard lock(_mutex);
  tMessageWriter request(16);
  request.guid(object);
  _call(kDeleteObject, request.take(status), nullptr, 0, status);
}

void tStorageAccessorNetworkProxy::commit(tStatus2& status) {
  std::lock_guard lock(_mutex);
  _call(kCommit, noRequest(), nullptr, 0, status);
}

void tStorageAccessorNetworkProxy::revert(tStatus2& status) {
  std::lock_guard lock(_mutex);
  _call(kRevert, noRequest(), nullptr, 0, status);
}

iStorageLock* tStorageAccessorNetworkProxy::createLock(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!_lock) raise(status, kErrorMissingObject);
  return _lock.get();
}

void tStorageAccessorNetworkProxy::releaseLock(iStorageLock*& lock, tStatus2&) { lock = nullptr; }

// ---- socket

tStorageAccessorNetworkSocket::tStorageAccessorNetworkSocket(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  _store = url.getAsString(status);
  switch (url.getBackingStoreType(status)) {
    case tURL::kConfigurationStore:
    case tURL::kOfflineStore:
      _accessor = createZYSStorageAccessorForURL(url, status);
      _outlivesSocket = true;
      break;
    case tURL::kInMemory:
      _accessor = createInMemoryStorageAccessorForURL(url, status);
      break;
    case tURL::kFile:
      _accessor = createFileStorageAccessorForURL(url, status);
      break;
    default:
      break;
  }
  if (!_accessor && status.isNotFatal()) raise(status, kErrorUnsupported);
  if (_accessor && tStorageAccessorInMemorySingleton::isInstance(_accessor)) _outlivesSocket = true;
}

tStorageAccessorNetworkSocket::~tStorageAccessorNetworkSocket() {
  _dropPendingReply();
  if (_outlivesSocket && _accessor && !(_addedObjects.empty() && _changedObjects.empty())) {
    using tLeft = tObjectsLeftByFarClients::tLeft;
    std::vector<std::pair<tSSGUID, tLeft>> added, changed;
    try {
      for (auto [objects, staying, counted] :
           {std::tuple{&_addedObjects, &added, true}, std::tuple{&_changedObjects, &changed, false}})
        for (const auto& [object, bytes] : *objects) {
          tStatus2 looking;
          if (_accessor->getStorageClassForObject(object, looking) != tStorageClass::None)
            staying->emplace_back(object, tLeft{bytes, counted});
        }
    } catch (const std::bad_alloc&) {
    }
    objectsLeftByFarClients().keep(_store, added, _added);
    objectsLeftByFarClients().keep(_store, changed, _changed);
  }
  destroyStorageAccessor(_accessor);
}

bool tStorageAccessorNetworkSocket::_roomForOneMore(std::size_t bytes) {
  if (_added.held() >= nQWZYRPCServer100::objectsPerSocket()) return false;
  if (_added.takeOne(bytes)) return true;
  return objectsLeftByFarClients().prune(_store, *_accessor) && _added.takeOne(bytes);
}

bool tStorageAccessorNetworkSocket::_roomForProperties(const tSSGUID& object, std::size_t bytes) {
  const auto take = [&](nQWZYRPCServer100::tObjectsHeldForPeer& holder, std::size_t more) {
    return holder.takeBytes(more) ||
           (objectsLeftByFarClients().prune(_store, *_accessor) && holder.takeBytes(more));
  };
  if (auto added = _addedObjects.find(object); added != _addedObjects.end()) {
    if (bytes <= added->second) return true;
    if (!take(_added, bytes - added->second)) return false;
    _addedBytes += bytes - added->second;
    added->second = bytes;
    return true;
  }
  if (_outlivesSocket) {
    bool left = false;
    if (!objectsLeftByFarClients().makeRoom(_store, object, bytes, left)) return false;
    if (left) return true;
  }
  // An object of this machine's own: what a far client gives it is held for the peers as much as an
  // object that one added.
  auto changed = _changedObjects.find(object);
  const std::size_t before = changed == _changedObjects.end() ? 0 : changed->second;
  if (bytes <= before) return true;
  if (!take(_changed, bytes - before)) return false;
  try {
    _changedObjects[object] = bytes;
  } catch (const std::bad_alloc&) {
    _changed.holdNoMoreThan(0, _changedBytes);
    return false;
  }
  _changedBytes += bytes - before;
  return true;
}

void tStorageAccessorNetworkSocket::_settleProperties(const tSSGUID& object, const tSSGUID& now,
                                                      std::size_t bytes) {
  auto added = _addedObjects.find(object);
  if (added == _addedObjects.end()) {
    if (_changedObjects.contains(object))
      _settleChanged(object, now, bytes);
    else if (_outlivesSocket)
      objectsLeftByFarClients().settle(_store, object, now, bytes);
    return;
  }
  _addedBytes = _addedBytes - added->second + bytes;
  added->second = bytes;
  if (!now.isNull() && now != object) {
    try {
      _addedObjects.emplace(now, bytes);
      _addedObjects.erase(object);
    } catch (const std::bad_alloc&) {
    }
  }
  _added.holdNoMoreThan(static_cast<std::uint32_t>(_addedObjects.size()), _addedBytes);
}

void tStorageAccessorNetworkSocket::_settleChanged(const tSSGUID& object, const tSSGUID& now,
                                                   std::size_t bytes) {
  auto changed = _changedObjects.find(object);
  _changedBytes = _changedBytes - changed->second + bytes;
  changed->second = bytes;
  try {
    if (bytes == 0)
      _changedObjects.erase(changed);
    else if (!now.isNull() && now != object) {
      _changedObjects.emplace(now, bytes);
      _changedObjects.erase(object);
    }
  } catch (const std::bad_alloc&) {
  }
  _changed.holdNoMoreThan(0, _changedBytes);
}

void tStorageAccessorNetworkSocket::_forgetAdded(const tSSGUID& object) {
  auto added = _addedObjects.find(object);
  if (added == _addedObjects.end()) return;
  _addedBytes -= added->second;
  _addedObjects.erase(added);
  _added.holdNoMoreThan(static_cast<std::uint32_t>(_addedObjects.size()), _addedBytes);
}

void tStorageAccessorNetworkSocket::_dropPendingReply() {
  gPendingAnswerBytes -= _pendingReply.size();
  // The room of a large answer goes with it, not with the socket.
  std::vector<std::uint8_t>().swap(_pendingReply);
}

namespace {

/// The bytes of the answer of a call of that kind whose size is fixed: a size query's count, a GUID, a
/// storage class, a change number or a platform; 0 for a call that answers nothing or as much as it has.
std::uint32_t fixedAnswerBytes(std::uint32_t kind, std::uint32_t flags) {
  if (flags == kSizeQuery) return 4;
  switch (kind) {
    case kGetStorageClassForObject:
    case kGetPlatform:
      return 4;
    case kGetLastChangeNumber:
      return 8;
    case kAddObject:
    case kSetProperties:
    case kGetObjectGUIDFromName:
      return kGUIDBytes;
    default:
      return 0;
  }
}

}  // namespace

void tObjectIDNamePairListAppender::add(const tObjectIDNamePair& pair, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    pairs.push_back(pair);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tStorageAccessorNetworkSocket::handleRequest(const void* request, std::uint32_t requestSize, void* reply,
                                                  std::uint32_t replyCapacity, std::uint32_t& replyLength,
                                                  std::uint32_t kind, std::uint32_t flags, tStatus2& status) {
  replyLength = 0;
  if (status.isFatal()) return;
  std::lock_guard serving(_serving);
  if (kind < kGetProperties || kind > kGetPlatform) return raise(status, kErrorUnknownRemoteOperation);
  const bool twoCall =
      kind == kGetProperties || kind == kGetSupportedStorageClasses || kind == kAppendObjectsForStorageClass;
  if (flags != kDataCall && !(twoCall && flags == kSizeQuery))
    return raise(status, kErrorUnknownRemoteOperation);
  auto* out = static_cast<std::uint8_t*>(reply);
  // A fixed answer goes out only whole; a reply of no room for it is the peer's error.
  auto answer = [&](const std::vector<std::uint8_t>& bytes) {
    if (status.isFatal()) return;
    if (bytes.size() > replyCapacity || (!out && !bytes.empty())) return raise(status, kErrorInvalidArgument);
    std::copy(bytes.begin(), bytes.end(), out);
    replyLength = static_cast<std::uint32_t>(bytes.size());
  };

  if (twoCall && flags == kDataCall) {
    if (requestSize != 0) return raise(status, kErrorInvalidArgument);
    if (_pendingReply.size() > replyCapacity) return raise(status, kErrorInvalidArgument);
    answer(_pendingReply);
    _dropPendingReply();
    return;
  }

  tMessageReader read(request, requestSize);
  tSSGUID object;
  tStorageClass storageClass = tStorageClass::None;
  std::u16string name;
  tPropertyBag bag;
  switch (kind) {
    case kGetProperties:
    case kGetStorageClassForObject:
    case kDeleteObject:
      object = read.guid();
      break;
    case kAddObject:
      storageClass = static_cast<tStorageClass>(read.u32());
      read.bag(bag);
      break;
    case kSetProperties:
      object = read.guid();
      read.bag(bag);
      break;
    case kGetObjectGUIDFromName:
      storageClass = static_cast<tStorageClass>(read.u32());
      name = read.text();
      break;
    case kAppendObjectsForStorageClass:
      storageClass = static_cast<tStorageClass>(read.u32());
      break;
    default:
      break;
  }
  // Nothing reaches the store from a request that is cut short or longer than its fields.
  if (!read.complete()) return raise(status, kErrorInvalidArgument);
  // Nor from one whose reply has no room for its answer, which would be refused only once the store had
  // changed.
  if (const std::uint32_t fixed = fixedAnswerBytes(kind, flags); fixed > replyCapacity || (fixed > 0 && !out))
    return raise(status, kErrorInvalidArgument);
  // Nor an object beyond those that a far client may have added, or that the far clients of this host
  // together may have, in number or in bytes; the request's bytes and a share for each property stand for
  // what its properties hold.
  const std::size_t held = requestSize + bag.size() * kHeldBytesPerProperty;
  if (kind == kAddObject && !_roomForOneMore(held))
    return raise(status, kErrorRemoteCallTooManyObjects,
                 {{kUsageStorageClass, static_cast<std::int32_t>(storageClass)},
                  {kUsageRequestedValue, static_cast<std::uint64_t>(held)},
                  {kUsageMaximum, static_cast<std::uint64_t>(nQWZYRPCServer100::objectBytesForAllPeers())}});
  // Nor new properties that make an object that far clients added larger beyond that bound.
  std::size_t bytesBefore = 0;
  if (kind == kSetProperties) {
    if (auto added = _addedObjects.find(object); added != _addedObjects.end())
      bytesBefore = added->second;
    else if (auto changed = _changedObjects.find(object); changed != _changedObjects.end())
      bytesBefore = changed->second;
    else if (_outlivesSocket)
      bytesBefore = objectsLeftByFarClients().bytesHeldFor(_store, object);
    if (!_roomForProperties(object, held))
      return raise(
          status, kErrorRemoteCallTooManyObjects,
          {{kUsageObjectName, object},
           {kUsageRequestedValue, static_cast<std::uint64_t>(held)},
           {kUsageMaximum, static_cast<std::uint64_t>(nQWZYRPCServer100::objectBytesForAllPeers())}});
  }

  tMessageWriter reply_(kind == kGetSupportedStorageClasses ? 512 : 4096);
  switch (kind) {
    case kGetProperties:
      _accessor->getProperties(object, bag, status);
      reply_.bag(bag, status);
      break;
    case kGetSupportedStorageClasses: {
      std::vector<tStorageClass> classes;
      _accessor->getSupportedStorageClasses(classes, status);
      reply_.u32(static_cast<std::uint32_t>(classes.size()));
      for (tStorageClass each : classes) reply_.u32(static_cast<std::uint32_t>(each));
      break;
    }
    case kAppendObjectsForStorageClass: {
      tObjectIDNamePairListAppender pairs;
      _accessor->appendObjectsForStorageClass(storageClass, pairs, status);
      reply_.u32(static_cast<std::uint32_t>(pairs.pairs.size()));
      for (const tObjectIDNamePair& pair : pairs.pairs) reply_.guid(pair.id).text(pair.name.str());
      break;
    }
    case kGetStorageClassForObject:
      reply_.u32(static_cast<std::uint32_t>(_accessor->getStorageClassForObject(object, status)));
      break;
    case kCommit:
      return _accessor->commit(status);
    case kRevert:
      _accessor->revert(status);
      // The adds that the revert undid hold nothing any more.
      if (status.isNotFatal() && _outlivesSocket) objectsLeftByFarClients().reverted(_store);
      if (status.isNotFatal()) {
        const auto dropGone = [&](auto& objects, std::size_t& sum) {
          std::erase_if(objects, [&](const auto& entry) {
            tStatus2 looking;
            if (_accessor->getStorageClassForObject(entry.first, looking) != tStorageClass::None)
              return false;
            sum -= entry.second;
            return true;
          });
        };
        dropGone(_addedObjects, _addedBytes);
        dropGone(_changedObjects, _changedBytes);
        _added.holdNoMoreThan(static_cast<std::uint32_t>(_addedObjects.size()), _addedBytes);
        _changed.holdNoMoreThan(0, _changedBytes);
      }
      return;
    case kDeleteObject:
      _accessor->deleteObject(object, status);
      if (status.isFatal()) return;
      if (_addedObjects.contains(object))
        _forgetAdded(object);
      else if (_changedObjects.contains(object))
        _settleChanged(object, {}, 0);
      else if (_outlivesSocket)
        objectsLeftByFarClients().forget(_store, object);
      return;
    case kAddObject: {
      const tSSGUID added = _accessor->addObject(storageClass, bag, status);
      reply_.guid(added);
      // An add that the store refuses, or whose object cannot be counted, holds nothing.
      tStatus2 looking;
      const bool stays =
          status.isNotFatal() ||
          (!added.isNull() && _accessor->getStorageClassForObject(added, looking) != tStorageClass::None);
      try {
        if (stays && _addedObjects.emplace(added, held).second) _addedBytes += held;
      } catch (const std::bad_alloc&) {
      }
      _added.holdNoMoreThan(static_cast<std::uint32_t>(_addedObjects.size()), _addedBytes);
      break;
    }
    case kSetProperties: {
      const tSSGUID changed = _accessor->setProperties(object, bag, status);
      // A refused change leaves the object with the properties, and so the bytes, that it had.
      if (status.isFatal())
        _settleProperties(object, {}, bytesBefore);
      else
        _settleProperties(object, changed, held);
      reply_.guid(changed);
      break;
    }
    case kGetLastChangeNumber:
      reply_.u64(_accessor->getLastChangeNumber(status));
      break;
    case kGetObjectGUIDFromName:
      reply_.guid(_accessor->getObjectGUIDFromName(storageClass, tCaseInsensitiveWString(name), status));
      break;
    case kGetPlatform:
      reply_.u32(_accessor->getPlatform(status));
      break;
    default:
      break;
  }
  std::vector<std::uint8_t> bytes = reply_.take(status);
  if (status.isFatal()) return;
  if (!twoCall) return answer(bytes);
  // The answer waits for the data call, if the pending answers of all clients leave room for it; the size
  // query tells how large it is.
  _dropPendingReply();
  if (gPendingAnswerBytes.fetch_add(bytes.size()) + bytes.size() > kMostPendingAnswerBytes) {
    gPendingAnswerBytes -= bytes.size();
    return raise(status, kErrorOutOfMemory);
  }
  _pendingReply = std::move(bytes);
  tMessageWriter size(4);
  size.u32(static_cast<std::uint32_t>(_pendingReply.size()));
  answer(size.take(status));
}

// ---- the listeners of this machine

namespace {

std::unique_ptr<tStorageSocketListeners> gListeners;

}  // namespace

std::int32_t tStorageSocketListeners::create() {
  if (gListeners) return 0;
  std::int32_t code = 0;
  try {
    gListeners = std::make_unique<tStorageSocketListeners>();
  } catch (const std::bad_alloc&) {
    return kErrorOutOfMemory;
  }
  nQWZYRPCServer100::tRPCServer::registerSocketListener(&gListeners->lockListener, kStorageLockListenerName,
                                                        &code);
  if (code < 0) {
    gListeners.reset();
    return code;
  }
  nQWZYRPCServer100::tRPCServer::registerSocketListener(&gListeners->accessorListener,
                                                        kStorageAccessorListenerName, &code);
  if (code < 0) {
    // Only what this holder registered goes again: the taken name stays its owner's.
    std::int32_t dropped = 0;
    nQWZYRPCServer100::tRPCServer::unregisterSocketListener(kStorageLockListenerName, &dropped);
    gListeners.reset();
  }
  return code;
}

void tStorageSocketListeners::unregister() {
  if (!gListeners) return;
  std::int32_t dropped = 0;
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(kStorageAccessorListenerName, &dropped);
  dropped = 0;
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(kStorageLockListenerName, &dropped);
  gListeners.reset();
}

tStorageSocketListeners* tStorageSocketListeners::get() { return gListeners.get(); }

[[gnu::section(".text.startup")]] void plugInNetworkStorageBackEnd() {
  setStorageBackEnd(tStorageBackEndKind::NetworkProxy, &gNetworkBackEnd);
  plugInNetworkStorageLocks();
}

void withdrawNetworkStorageBackEnd() {
  withdrawNetworkStorageLocks();
  setStorageBackEnd(tStorageBackEndKind::NetworkProxy, nullptr);
}

}  // namespace nQWMS100
