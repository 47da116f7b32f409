#include "qwms/zys/zysStore.h"

#include <atomic>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/zys/nZYSLibrary.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwobku/rpcServer.h"
#include "qwosku/sync.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::raise;

constexpr std::uint32_t kRequestFieldMask = 0x22;
constexpr std::uint32_t kRequestVersion = 0x1840;
constexpr const char16_t* kClientName = u"Movra";
constexpr std::uint32_t kSynchronisationPollMilliseconds = 10;
constexpr std::uint32_t kChangeNumberBytes = 8;

/// Set by the first createStorage; a second initialisation is harmless, so no lock guards it.
std::atomic<bool> storeInitialised{false};

/// Releases a store interface at the end of its scope.
template <class T>
struct tHeld {
  T* p = nullptr;
  explicit tHeld(T* p = nullptr) : p(p) {}
  tHeld(const tHeld&) = delete;
  tHeld& operator=(const tHeld&) = delete;
  ~tHeld() {
    if (p) p->release();
  }
  T** out() { return &p; }
  T* take() { return std::exchange(p, nullptr); }
};

/// False, with -50004, for a missing object; false for a status that holds an error.
bool usable(const void* object, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!object) return raise(status, kErrorMissingObject), false;
  return true;
}

void freeText(char16_t* text) {
  if (nZYS::tFree free = nZYSLibrary::freeFunction())
    free(text);
  else
    nZYS::zysTaskMemFree(text);
}

}  // namespace

void addZYSStoreFileReportItem(IzysStorage* storage, tStatus2& status) {
  if (!storage) return;
  tStatus2 asking;
  std::u16string location;
  getZYSStorageURLText(storage, location, asking);
  if (asking.isFatal()) return;
  if (const std::u16string file = nZYSLibrary::storeFilePath(location.c_str()); !file.empty())
    nQWKVRF100::addConfigurationFileReportItem(status, file);
}

bool checkZYSResult(nZYS::tResult result, tStatus2& status) {
  if (!nZYS::failed(result)) return true;
  raise(status, result == nZYS::kNotFound ? kErrorStoreObjectNotFound : result);
  return false;
}

nZYS::tRequest tZYSStorageBroker::makeRequest(const tURL& url, std::u16string& location, tStatus2& status) {
  nZYS::tRequest request;
  request.fieldMask = kRequestFieldMask;
  request.version = kRequestVersion;
  request.clientName = kClientName;
  tStatus2 asking;
  tURL::tBackingStoreType type = url.getBackingStoreType(asking);
  tURL::tBackingStoreLocality locality = url.getBackingStoreLocality(asking);
  nQWKVRF100::merge(status, asking);
  if (type != tURL::kConfigurationStore || locality != tURL::kLocal) {
    request.fieldMask |= nZYS::kFieldLocation;
    tStatus2 reading;
    location = url.getAsString(reading);
    nQWKVRF100::merge(status, reading);
    request.location = location.c_str();
  }
  return request;
}

IzysStorage* tZYSStorageBroker::createStorage(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::u16string location;
  nZYS::tRequest request = makeRequest(url, location, status);
  tStatus2 asking;
  const tURL::tBackingStoreType type = url.getBackingStoreType(asking);
  const tURL::tBackingStoreLocality locality = url.getBackingStoreLocality(asking);
  if (!storeInitialised.exchange(true)) nZYSLibrary::initialize();
  nZYS::tResult result = nZYS::kOK;
  tHeld<nZYS::IzysConfiguration> configuration(nZYSLibrary::getConfigurationEx(&request, &result));
  if (nZYS::failed(result)) {
    if (locality == tURL::kRemote) {
      // A far host's store is opened there: the report names where it was looked for.
      tStatus2 reading;
      const std::u16string host = url.getIPv4NetworkAddressPortion(reading);
      raise(status, kErrorRemoteStoreUnreachable,
            {{kUsageRemoteHost, host},
             {kUsageRemotePort, std::uint32_t{nQWZYRPCServer100::tRPCClientFactory::getFarPort()}}});
      return nullptr;
    }
    raise(status, type == tURL::kOfflineStore ? kErrorOfflineStoreUnavailable : kErrorLocalStoreUnavailable);
    // The store's own word goes with the report, so that it tells a damaged file from one that cannot be
    // written or that another process keeps locked.
    {
      tStatus2 cause;
      raise(cause, result);
      if (const std::u16string file = nZYSLibrary::storeFilePath(location.c_str()); !file.empty())
        nQWKVRF100::addConfigurationFileReportItem(cause, file);
      tStatus2 ignored;
      const nQWMSL100::tEmbeddedStatusStatusDescription attached(cause, ignored);
      status.setDescription(&attached);
    }
    return nullptr;
  }
  IzysStorage* storage = nullptr;
  if (nZYS::failed(configuration.p->queryInterface(nZYS::kIIDStorage, reinterpret_cast<void**>(&storage))))
    return nullptr;
  return storage;
}

std::int32_t getZYSU32Property(IzysObject* object, tTag tag, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!object) return raise(status, kErrorMissingObject), 0;
  std::int32_t value = 0;
  return checkZYSResult(object->getI32(tag, &value), status) ? value : 0;
}

std::uint32_t getZYSBoolProperty(IzysObject* object, tTag tag, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!object) return raise(status, kErrorMissingObject), 0;
  std::uint32_t value = 0;
  return checkZYSResult(object->getU32(tag, &value), status) ? value : 0;
}

void getZYSStringProperty(IzysObject* object, tTag tag, std::u16string& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) return raise(status, kErrorMissingObject);
  char16_t* text = nullptr;
  if (!checkZYSResult(object->getText(tag, &text), status) || !text) return;
  value = text;
  freeText(text);
}

void getZYSStorageURLText(IzysStorage* storage, std::u16string& text, tStatus2& status) {
  if (!usable(storage, status)) return;
  text.clear();
  tHeld<nZYS::IzysStoreLocation> location;
  if (!checkZYSResult(
          storage->queryInterface(nZYS::kIIDStoreLocation, reinterpret_cast<void**>(location.out())), status))
    return;
  if (!usable(location.p, status)) return;
  char16_t* returned = nullptr;
  if (!checkZYSResult(location.p->getLocationText(&returned), status) || !returned) return;
  text = returned;
  freeText(returned);
}

void getZYSF64VectorProperty(IzysObject* object, tTag tag, std::vector<double>& value, tStatus2& status) {
  if (status.isFatal()) return;
  value.clear();
  if (!object) return raise(status, kErrorMissingObject);
  std::uint32_t count = 0;
  if (!checkZYSResult(object->getF64List(tag, &count, nullptr), status) || count == 0) return;
  std::vector<double> elements(count);
  if (checkZYSResult(object->getF64List(tag, &count, elements.data()), status))
    value.assign(elements.begin(), elements.begin() + std::min<std::size_t>(count, elements.size()));
}

void setZYSF64VectorProperty(IzysObject* object, tTag tag, const std::vector<double>& value,
                             tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) return raise(status, kErrorMissingObject);
  checkZYSResult(object->setF64List(tag, static_cast<std::uint32_t>(value.size()), value.data()), status);
}

void removeZYSObject(IzysStorage* storage, IzysObject* object, tStatus2& status) {
  tHeld<IzysObject> held(object);
  if (status.isFatal()) return;
  if (!storage) return raise(status, kErrorMissingObject);
  tHeld<nZYS::IzysObjectCollection> remover;
  nZYS::tResult result =
      storage->queryInterface(nZYS::kIIDObjectCollection, reinterpret_cast<void**>(remover.out()));
  if (nZYS::failed(result)) return raise(status, result);
  if (!remover.p) return raise(status, kErrorMissingObject);
  checkZYSResult(remover.p->removeObject(object), status);
}

void addZYSStringCondition(IzysQuery* query, tTag tag, const std::u16string& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (!query) return raise(status, kErrorMissingObject);
  tHeld<nZYS::IzysQueryCondition> condition;
  nZYS::tResult result =
      query->queryInterface(nZYS::kIIDQueryCondition, reinterpret_cast<void**>(condition.out()));
  if (nZYS::failed(result)) return raise(status, result);
  if (!condition.p) return raise(status, kErrorMissingObject);
  checkZYSResult(condition.p->addTextCondition(tag, value.c_str()), status);
}

tZYSSynchronisationHolder::~tZYSSynchronisationHolder() {
  if (!synchronisation) return;
  synchronisation->done();
  synchronisation->release();
}

void waitForZYSSynchronisation(tZYSSynchronisationHolder& holder, nZYS::IzysUnknown* object,
                               tStatus2& status) {
  tHeld<nZYS::IzysUnknown> held(object);
  if (status.isFatal() || !object) return;
  nZYS::IzysSynchronisation* synchronisation = nullptr;
  nZYS::tResult result =
      object->queryInterface(nZYS::kIIDSynchronisation, reinterpret_cast<void**>(&synchronisation));
  if (result == nZYS::kNoInterface) return;
  checkZYSResult(result, holder.waitStatus);
  bool granted = false;
  while (synchronisation && holder.waitStatus.isNotFatal()) {
    std::uint32_t flag = 0;
    if (checkZYSResult(synchronisation->isGranted(&flag), holder.waitStatus) && flag) {
      granted = true;
      break;
    }
    std::int32_t sleeping = 0;
    nQWOSK100::tThreadUtility::sleep(kSynchronisationPollMilliseconds, &sleeping);
    if (sleeping < 0) raise(holder.waitStatus, sleeping);
  }
  if (!granted && synchronisation) {
    synchronisation->release();
    synchronisation = nullptr;
  }
  holder.synchronisation = synchronisation;
}

void setZYSI32Property(IzysObject* object, tTag tag, std::int32_t value, tStatus2& status) {
  if (usable(object, status)) checkZYSResult(object->setI32(tag, value), status);
}

void setZYSU32Property(IzysObject* object, tTag tag, std::uint32_t value, tStatus2& status) {
  if (usable(object, status)) checkZYSResult(object->setU32(tag, value), status);
}

void setZYSStringProperty(IzysObject* object, tTag tag, const std::u16string& value, tStatus2& status) {
  if (usable(object, status)) checkZYSResult(object->setText(tag, value.c_str()), status);
}

void setZYSGUIDProperty(IzysObject* object, tTag tag, const tSSGUID& value, tStatus2& status) {
  if (usable(object, status)) checkZYSResult(object->setGUID(tag, value), status);
}

void setZYSReferenceProperty(IzysObject* object, tTag tag, IzysObject* target, tStatus2& status) {
  if (usable(object, status)) checkZYSResult(object->setReference(tag, target), status);
}

IzysObjectEZPtr getZYSReferenceProperty(IzysObject* object, tTag tag, tStatus2& status) {
  IzysObjectEZPtr target;
  if (usable(object, status)) checkZYSResult(object->getReference(tag, target.out()), status);
  return target;
}

tSSGUID getZYSObjectID(IzysObject* object, tStatus2& status) {
  tSSGUID id;
  if (usable(object, status)) checkZYSResult(object->getID(&id), status);
  return id;
}

tSSGUID getZYSObjectClassID(IzysObject* object, tStatus2& status) {
  if (!usable(object, status)) return {};
  IzysObjectEZPtr type;
  if (!checkZYSResult(object->getClass(type.out()), status)) return {};
  if (!type) return raise(status, kErrorMissingObject), tSSGUID{};
  return getZYSObjectID(type.get(), status);
}

IzysObjectEZPtr openZYSObject(IzysStorage* storage, const tSSGUID& id, tStatus2& status) {
  IzysObjectEZPtr object;
  if (!usable(storage, status)) return object;
  if (checkZYSResult(storage->getObject(id, object.out()), status) && !object)
    raise(status, kErrorMissingObject);
  return object;
}

IzysObjectEZPtr createZYSObject(IzysStorage* storage, const tSSGUID& classID, tStatus2& status) {
  IzysObjectEZPtr object;
  if (!usable(storage, status)) return object;
  if (checkZYSResult(storage->createObject(classID, 1, object.out()), status) && !object)
    raise(status, kErrorMissingObject);
  return object;
}

std::uint32_t getZYSStreamSize(IzysObject* object, tTag tag, tStatus2& status) {
  if (!usable(object, status)) return 0;
  tZYSPointer<nZYS::IzysBinaryProperty> stream;
  if (!checkZYSResult(object->getStream(tag, stream.out()), status) || !usable(stream.get(), status))
    return 0;
  std::uint32_t size = 0;
  checkZYSResult(stream->read(0, nullptr, &size), status);
  return size;
}

void readZYSStream(IzysObject* object, tTag tag, std::vector<std::uint8_t>& bytes, tStatus2& status) {
  bytes.clear();
  if (!usable(object, status)) return;
  tZYSPointer<nZYS::IzysBinaryProperty> stream;
  if (!checkZYSResult(object->getStream(tag, stream.out()), status) || !usable(stream.get(), status)) return;
  std::uint32_t size = 0;
  if (!checkZYSResult(stream->read(0, nullptr, &size), status) || size == 0) return;
  bytes.resize(size);
  std::uint32_t count = 0;
  if (checkZYSResult(stream->read(size, bytes.data(), &count), status)) bytes.resize(count);
}

void writeZYSStream(IzysObject* object, tTag tag, const std::uint8_t* bytes, std::uint32_t size,
                    tStatus2& status) {
  if (!usable(object, status)) return;
  tZYSPointer<nZYS::IzysBinaryProperty> stream;
  if (checkZYSResult(object->getStream(tag, stream.out()), status) && usable(stream.get(), status))
    checkZYSResult(stream->write(size, bytes), status);
}

std::vector<IzysObjectEZPtr> queryZYSObjects(IzysStorage* storage, const tSSGUID& classID, bool withDerived,
                                             tTag tag, const std::u16string& name, tStatus2& status) {
  std::vector<IzysObjectEZPtr> result;
  if (!usable(storage, status)) return result;
  tZYSPointer<IzysQuery> query;
  if (!checkZYSResult(
          storage->createQuery(classID, withDerived ? nZYS::kQueryWithDerived : 0, 0, query.out()), status))
    return result;
  if (tag != 0) addZYSStringCondition(query.get(), tag, name, status);
  std::vector<IzysObject*> objects;
  if (status.isNotFatal())
    nQWDCL100::nLegacyDeviceAccessor::getZYSObjectsForQuery(storage, query.get(), objects, status);
  result.reserve(objects.size());
  for (IzysObject* each : objects) result.emplace_back(each);
  return result;
}

IzysObject* findZYSRootObject(IzysStorage* storage, tStatus2& status) {
  tHeld<IzysStorage> held(storage);
  if (status.isFatal()) return nullptr;
  if (!storage) return raise(status, kErrorMissingObject), nullptr;
  tHeld<IzysQuery> query;
  if (!checkZYSResult(storage->createQuery(kZYSRootClass, 0, 0, query.out()), status)) return nullptr;
  std::vector<IzysObject*> objects;
  nQWDCL100::nLegacyDeviceAccessor::getZYSObjectsForQuery(storage, query.p, objects, status);
  IzysObject* root = nullptr;
  for (IzysObject* each : objects) {
    if (!root && status.isNotFatal()) {
      root = each;
      continue;
    }
    each->release();
  }
  return root;
}

IzysObject* createZYSRootObject(IzysStorage* storage, tStatus2& status) {
  tHeld<IzysStorage> held(storage);
  if (status.isFatal()) return nullptr;
  if (!storage) return raise(status, kErrorMissingObject), nullptr;
  IzysObject* root = nullptr;
  if (!checkZYSResult(storage->createObject(kZYSRootClass, 1, &root), status)) return nullptr;
  root->addRef();
  setZYSU64StreamProperty(root, kZYSChangeNumberTag, 1, status);
  return root;
}

std::uint64_t getZYSChangeNumber(IzysObject* object, tStatus2& status) {
  tHeld<IzysObject> held(object);
  if (status.isFatal()) return 0;
  if (!object) return raise(status, kErrorMissingObject), 0;
  tHeld<nZYS::IzysBinaryProperty> stream;
  if (!checkZYSResult(object->getStream(kZYSChangeNumberTag, stream.out()), status)) return 0;
  if (!stream.p) return raise(status, kErrorMissingObject), 0;
  std::uint8_t bytes[kChangeNumberBytes]{};
  std::uint32_t count = 0;
  if (!checkZYSResult(stream.p->read(kChangeNumberBytes, bytes, &count), status) || count == 0) return 0;
  std::uint64_t number = 0;
  for (std::uint32_t i = kChangeNumberBytes; i-- > 0;) number = number << 8 | bytes[i];
  return number;
}

void setZYSU64StreamProperty(IzysObject* object, tTag tag, std::uint64_t value, tStatus2& status) {
  tHeld<IzysObject> held(object);
  if (status.isFatal()) return;
  if (!object) return raise(status, kErrorMissingObject);
  tHeld<nZYS::IzysBinaryProperty> stream;
  if (!checkZYSResult(object->getStream(tag, stream.out()), status)) return;
  if (!stream.p) return raise(status, kErrorMissingObject);
  std::uint8_t bytes[kChangeNumberBytes];
  for (std::uint32_t i = 0; i < kChangeNumberBytes; ++i)
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  checkZYSResult(stream.p->write(kChangeNumberBytes, bytes), status);
}

void incrementZYSChangeNumber(IzysStorage* storage, tStatus2& status) {
  if (status.isFatal()) return;
  if (!storage) return raise(status, kErrorMissingObject);
  storage->addRef();
  IzysObject* root = findZYSRootObject(storage, status);
  if (status.isFatal()) {
    if (root) root->release();
    return;
  }
  if (!root) {
    storage->addRef();
    if (IzysObject* created = createZYSRootObject(storage, status)) created->release();
    return;
  }
  root->addRef();
  std::uint64_t number = getZYSChangeNumber(root, status);
  setZYSU64StreamProperty(root, kZYSChangeNumberTag, number + 1, status);
}

}  // namespace nQWMS100

void nQWDCL100::nLegacyDeviceAccessor::getZYSObjectsForQuery(nZYS::IzysStorage* storage,
                                                             nZYS::IzysQuery* query,
                                                             std::vector<nZYS::IzysObject*>& objects,
                                                             nQWSDX100::tStatus2& status) {
  using nQWKVRF100::raise;
  objects.clear();
  if (status.isFatal()) return;
  if (!storage) return raise(status, kErrorMissingObject);
  nQWMS100::tHeld<nZYS::IzysObjectCollection> collection;
  nZYS::tResult result =
      storage->queryInterface(nZYS::kIIDObjectCollection, reinterpret_cast<void**>(collection.out()));
  if (nZYS::failed(result)) return raise(status, result);
  if (!collection.p) return raise(status, kErrorMissingObject);
  nQWMS100::tHeld<nZYS::IzysObjectEnumerator> enumerator;
  if (!nQWMS100::checkZYSResult(collection.p->runQuery(query, enumerator.out()), status)) return;
  nZYS::IzysObject* batch[nZYS::kBatchSize];
  for (std::uint32_t count = 0;
       nQWMS100::checkZYSResult(enumerator.p->next(nZYS::kBatchSize, batch, &count), status) && count > 0;)
    objects.insert(objects.end(), batch, batch + count);
}
