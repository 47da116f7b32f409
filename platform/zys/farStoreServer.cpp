// The listener that serves this machine's configuration store and its offline stores to far hosts
// (farStore.h): one socket holds one storage of a store of this machine.

#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwobku/rpcServer.h"
#include "zys/farStore.h"
#include "zys/farStoreMessages.h"

namespace nZYS {

namespace {

namespace nRPC = nQWZYRPCServer100;
using namespace nFarStore;

/// What a change holds in a storage's pending changes beyond the bytes of its request: its entry in the
/// transaction's maps.
constexpr std::size_t kHeldBytesPerChange = 48;

/// The write sections that one far storage may hold open at once.
constexpr std::size_t kMostSynchronisations = 64;

/// One far client's storage of a store of this machine. The server serialises the calls of one socket.
class tFarStoreSocket final : public nRPC::iNetworkSocket {
 public:
  tFarStoreSocket(IzysConfiguration* configuration, IzysStorage* storage)
      : _configuration(configuration), _storage(storage) {}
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
    replyLength = 0;
    if (status < 0) return;
    tWriter answer;
    try {
      tReader in(request, requestSize);
      const tResult result = _serve(in, answer, requestSize);
      tWriter whole;
      whole.u32(static_cast<std::uint32_t>(result));
      whole.bytes.insert(whole.bytes.end(), answer.bytes.begin(), answer.bytes.end());
      answer = std::move(whole);
    } catch (const std::bad_alloc&) {
      status = kErrorOutOfMemory;
      return;
    }
    if (answer.bytes.size() > replyCapacity) {
      tWriter room;
      room.u32(static_cast<std::uint32_t>(kNeedsRoom)).u32(static_cast<std::uint32_t>(answer.bytes.size()));
      answer = std::move(room);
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
    const std::size_t bytes = std::size_t{requestSize} + kHeldBytesPerChange;
    switch (operation) {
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
      default:
        return true;
    }
  }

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
        tRef<IzysObject> object;
        return operation == kConfigurationGetObject ? _configuration->getObject(id, object.out())
                                                    : _storage->getObject(id, object.out());
      }
      case kDeleteObject:
        return in.complete() ? _storage->deleteObject(id, nullptr) : kFail;
      case kRemoveObject: {
        if (!in.complete()) return kFail;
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
      IzysSynchronisation* section = nullptr;
      if (tResult asked = _storage->queryInterface(kIIDSynchronisation, reinterpret_cast<void**>(&section));
          failed(asked))
        return asked;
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
    found->second->release();
    _synchronisations.erase(found);
    return kOK;
  }

  tResult _runQuery(tReader& in, tWriter& out) {
    const tSSGUID classID = in.guid();
    const std::uint32_t flags = in.u32();
    const std::uint32_t conditions = in.count(12);
    tRef<IzysQuery> query;
    if (!in.ok()) return kFail;
    if (tResult made = _storage->createQuery(classID, flags, 0, query.out()); failed(made)) return made;
    for (std::uint32_t i = 0; i < conditions && in.ok(); ++i) {
      const std::uint32_t kind = in.u32();
      const tTag tag = in.u32();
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
    for (std::uint32_t count = 0; !failed(ids.p->next(kBatchSize, batch, &count)) && count > 0;)
      found.insert(found.end(), batch, batch + count);
    out.u32(static_cast<std::uint32_t>(found.size()));
    for (const tSSGUID& each : found) out.guid(each);
    return kOK;
  }

  /// A target of a reference: the object of that ID, or null for the null ID.
  tResult _target(const tSSGUID& id, tRef<IzysObject>& target) {
    if (id == tSSGUID{}) return kOK;
    return _storage->getObject(id, target.out());
  }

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
        for (double& value : values) value = std::bit_cast<double>(in.u64());
        return in.complete() ? object.setF64List(tag, count, values.data()) : kFail;
      }
      case kSetTextList: {
        const std::uint32_t count = in.count(4);
        std::vector<std::u16string> texts(count);
        for (std::u16string& text : texts) text = in.text();
        if (!in.complete()) return kFail;
        std::vector<const char16_t*> values;
        for (const std::u16string& text : texts) values.push_back(text.c_str());
        return object.setTextList(tag, count, values.data());
      }
      case kSetReferenceList: {
        const std::uint32_t count = in.count(16);
        std::vector<tSSGUID> ids(count);
        for (tSSGUID& id : ids) id = in.guid();
        if (!in.complete()) return kFail;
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
      tRef<IzysBinaryProperty> stream;
      if (tResult opened = object.getStream(tag, stream.out()); failed(opened)) return opened;
      return stream.p->write(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    }
    if (!in.complete()) return kFail;
    return _read(operation, object, tag, out);
  }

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
        for (IzysObject* value : values)
          if (value) value->release();
        return result;
      }
      case kGetStream:
      case kReadStream: {
        tRef<IzysBinaryProperty> stream;
        if (tResult opened = object.getStream(tag, stream.out()); failed(opened)) return opened;
        if (operation == kGetStream) return kOK;
        std::uint32_t size = 0;
        if (tResult sized = stream.p->read(0, nullptr, &size); failed(sized)) return sized;
        tBytes bytes(size);
        const tResult result = size ? stream.p->read(size, bytes.data(), &size) : kOK;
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

  IzysConfiguration* _configuration;
  IzysStorage* _storage;
  std::map<std::uint32_t, IzysSynchronisation*> _synchronisations;
  std::uint32_t _lastHandle = 0;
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

/// Made by offerStores and deleted by withdrawStores, and by nothing else: a process that ends without
/// withdrawing them leaves it to the server, which may still hold it while the process's statics go.
tFarStoreListener* gListener = nullptr;

}  // namespace

tResult offerStores() {
  if (gListener) return kOK;
  try {
    gListener = new tFarStoreListener;
  } catch (const std::bad_alloc&) {
    return kErrorOutOfMemory;
  }
  nRPC::tLongStatus status = 0;
  nRPC::tRPCServer::registerSocketListener(gListener, kFarStoreListenerName, &status);
  if (status < 0) delete std::exchange(gListener, nullptr);
  return status < 0 ? status : kOK;
}

void withdrawStores() {
  if (!gListener) return;
  nRPC::tLongStatus ignored = 0;
  nRPC::tRPCServer::unregisterSocketListener(kFarStoreListenerName, &ignored);
  delete std::exchange(gListener, nullptr);
}

}  // namespace nZYS
