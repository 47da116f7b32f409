#include "qwdcl/deviceClients.h"

#include <new>

#include "qwdcl/nDeviceAccessor.h"
#include "qwdcl/nLegacyDeviceAccessor.h"
#include "qwdcl/sessionStore.h"
#include "qwkpwu/driverBroker.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/deviceTree.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/deviceClients.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tURL.h"
#include "qwobku/objectStreams.h"
#include "qwosku/memory.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/deviceLibraries.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWDCL100 {

QW_DEFINE_CLASS(tHXTDeviceClientFactory);
QW_DEFINE_CLASS(tHXT120DeviceClient);
QW_DEFINE_CLASS(tHXT100DeviceClient);

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

constexpr const char* kDefaultFactoryName = "nQWDCL100::tHXTDeviceClientFactory";

void toStatus(nQWOBK100::tLongStatus code, tStatus2& status) {
  if (code != 0) raise(status, code);
}

/// The device's class and name, and the class capabilities of the session's URL: the catalogue's table
/// first, then the capabilities computed for the class.
struct tDeviceFacts {
  tSSGUID classID{};
  std::u16string name;
  nQWMS100::tURL url;
  const nQWTVC100::tStatDevCapHierarchyTable* table = nullptr;

  bool read(nQWMS100::iStorageSession* session, const tSSGUID& device, tStatus2& status) {
    tStoreReference<nZYS::IzysStorage> storage(getStorageForSession(session, status));
    if (status.isFatal()) return false;
    if (auto* known = dynamic_cast<nQWMS100::tStorageSession*>(session)) url = known->getPrimaryURL();
    tTVCConfigurationHolder holder(nQWTVC100::tTVCConfiguration::initialize4(storage.p, status), status);
    if (!holder.get() || status.isFatal()) return false;
    classID = holder.get()->getObjectClass(device, status);
    tCaseInsensitiveWString identifier;
    holder.get()->getDeviceConfiguration().getDeviceIdentifier(device, identifier, status);
    name = std::u16string(identifier.c_str());
    table = nQWTVC100::getStatDevCapHierarchyTableInstance(status);
    return status.isNotFatal() && table;
  }

  /// The class's text; empty when it has none or it cannot be read.
  std::u16string text(tAttributeID attribute) const {
    tStatus2 reading;
    tCaseInsensitiveWString value;
    nQWMS100::tCapabilitiesAccessor::getClassStringAttribute(url, classID, attribute, value, reading);
    return reading.isFatal() ? std::u16string() : std::u16string(value.c_str());
  }
  std::uint32_t number(tAttributeID attribute, std::uint32_t absent) const {
    tStatus2 reading;
    std::uint32_t value = absent;
    nQWMS100::tCapabilitiesAccessor::getClassU32Attribute(url, classID, attribute, value, reading);
    return reading.isFatal() ? absent : value;
  }
};

/// Raises `code` naming the device and, when the class shows one, its product type.
void raiseNamingTheDevice(tStatus2& status, std::int32_t code, const tDeviceFacts& facts) {
  std::u16string shown = facts.text(kAttrProductDisplayType);
  if (shown.empty()) shown = facts.text(kAttrProductType);
  if (shown.empty()) return raise(status, code, {{kUsageNameLookedUp, facts.name}});
  raise(status, code, {{kUsageNameLookedUp, facts.name}, {kUsageProductTypeShown, shown}});
}

}  // namespace

// ---- factories

iDeviceClientFactory* nDeviceClient::createDeviceClientFactory(nQWMS100::iStorageSession& session,
                                                               const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::string name;
  {
    tStatus2 lookup = status;
    getDeviceClientFactoryClassName(session, device, name, lookup);
    if (lookup.isFatal() || name.empty()) name = kDefaultFactoryName;
  }
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, code);
  nQWOBK100::tObject* object = code < 0 ? nullptr : type.newInstance(code);
  if (code < 0) {
    toStatus(code, status);
    return nullptr;
  }
  auto* factory = nQWOBK100::classCast<iDeviceClientFactory>(object);
  if (!factory) {
    nQWOBK100::tLongStatus deleting = 0;
    if (object) type.deleteInstance(object, deleting);
    raise(status, kErrorWrongClass);
  }
  return factory;
}

void nDeviceClient::destroyDeviceClientFactory(iDeviceClientFactory* factory, tStatus2& status) {
  if (status.isFatal() || !factory) return;
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tClass type = factory->getClass(code);
  type.deleteInstance(factory, code);
  toStatus(code, status);
}

void nDeviceClient::getDeviceClientFactoryClassName(nQWMS100::iStorageSession& session, const tSSGUID& device,
                                                    std::string& name, tStatus2& status) {
  if (status.isFatal()) return;
  tDeviceFacts facts;
  if (!facts.read(&session, device, status)) return;
  wideToNarrowString(facts.text(kAttrClassDeviceClientFactoryName), name, status);
  // The named factory is registered by the device library of the class, which must be running.
  if (!name.empty()) nQWTVC100::useDeviceLibraryOfClass(facts.classID, status);
}

tDeviceClientFactoryPtr::~tDeviceClientFactoryPtr() {
  tStatus2 own;
  nDeviceClient::destroyDeviceClientFactory(_factory, own);
}

iDeviceClient* tHXTDeviceClientFactory::createDeviceClient(nQWMS100::iStorageSession* session,
                                                           const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tStatus2 local = status;
  std::string host;
  getHostForSession(session, host, local);
  tStoreReference<nZYS::IzysStorage> storage(getStorageForSession(session, local));
  tSSGUID translated = nLegacyDeviceAccessor::resolveDeviceGUIDByObjectProperty(storage.p, device, local);
  {
    // The driver of a device on this machine is registered by its library, which its first client starts.
    tStatus2 starting;
    tDeviceFacts facts;
    if (facts.read(session, device, starting) &&
        facts.url.getBackingStoreLocality(starting) != nQWMS100::tURL::kRemote)
      nQWTVC100::useDeviceLibraryOfClass(facts.classID, starting);
  }
  nQWOBK100::tObject* driver =
      nQWHXT120::tDriverBroker::createDriverClient(nQWOBK100::tGUID(translated), host.c_str(), local);
  if (local.isFatal()) {
    reportDriverClientFailure(device, session, local, status);
    return nullptr;
  }
  auto fill = [&](auto* client, auto* driverClient, nQWHXT120::iDriverClient* attributesDriver) {
    client->setDriverClient(driverClient);
    client->attributes().setDriverClient(attributesDriver);
    client->attributes().setDevice(translated);
    client->attributes().setStorage(storage.p);
    return client;
  };
  try {
    if (auto* newer = nQWOBK100::classCast<nQWHXT120::iDriverClient>(driver))
      return fill(new tHXT120DeviceClient, newer, newer);
    if (auto* older = nQWOBK100::classCast<nQWHXT100::iDriverClient>(driver))
      return fill(new tHXT100DeviceClient, older, nullptr);
  } catch (const std::bad_alloc&) {
  }
  tStatus2 destroying;
  nQWHXT120::tDriverBroker::destroyDriverClient(driver, destroying);
  raise(status, kErrorInvalidArgument);
  return nullptr;
}

nQWOBK100::tObject* tHXTDeviceClientFactory::getInterface(const tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (type.record() == &iDeviceClientFactory::___myClassImplementation) return this;
  raise(status, kErrorUnsupported);
  return nullptr;
}

void tHXTDeviceClientFactory::reportDriverClientFailure(const tSSGUID& device,
                                                        nQWMS100::iStorageSession* session,
                                                        const tStatus2& driverStatus, tStatus2& status) {
  tStatus2 reading = status;
  tDeviceFacts facts;
  if (!facts.read(session, device, reading)) return merge(status, driverStatus);
  std::u16string driverName = facts.text(kAttrClassDriverName10819);
  std::uint32_t hasDriverClient = facts.number(kAttrClassHasDriverClient10821, 1);
  if (driverName.empty()) {
    if (hasDriverClient != 0) return raise(status, kErrorNoDriverClient);
    return raiseNamingTheDevice(status, kErrorDriverNotInstalled, facts);
  }
  std::uint32_t compatible = 0;
  tStatus2 flagReading;
  facts.table->getSDCIsCompatibilityFromClass(facts.classID, compatible, flagReading);
  const bool remote = facts.url.getBackingStoreLocality(status) == nQWMS100::tURL::kRemote;
  if (compatible != 0 && remote && driverStatus.code == kErrorClassNotFound)
    return raiseNamingTheDevice(status, kErrorRemoteDriverIncompatible, facts);
  merge(status, driverStatus);
}

// ---- the class of a platform device

namespace {

/// The modular chassis that the platform lists as devices of kind "zmod".
constexpr tSSGUID kZMODChassisClass{
    0xFC09AED4, 0x90E8, 0x3C4F, {0xFA, 0x68, 0xC9, 0x4F, 0x6B, 0x5B, 0xE6, 0xBD}};

/// The device's unsigned attribute; 0 when it has none.
std::uint32_t deviceU32(const nQWOSK100::iDevice& device, std::uint32_t selector, tStatus2& status) {
  nQWOSK100::tAttributeBlock* block = device.getAttribute(selector, &status.code);
  std::uint32_t value = 0;
  if (block && block->size >= sizeof value) nQWOSK100::pimmCopyMemory(block->data(), &value, sizeof value);
  nQWOSK100::pimmFreeMemory(block);
  return value;
}

}  // namespace

std::uint32_t nDeviceClassLookup::findClassIDFromOskDevicePtr(const nQWOSK100::iDevice* device,
                                                              tSSGUID& classID, tStatus2& status) {
  if (status.isFatal() || !device) return 0;
  tStatus2 reading = status;
  const std::uint32_t product = deviceU32(*device, kDeviceAttributeProductNumber, reading);
  const std::uint32_t vendor = deviceU32(*device, kDeviceAttributeVendorNumber, reading);
  const nQWMS100::tURL local;
  for (std::uint32_t number : {product, (vendor << 16) | (product & 0xFFFF)}) {
    tStatus2 looking;
    tSSGUID found{};
    if (nQWMS100::tCapabilitiesAccessor::getClassIDFromProductNumber(local, number, found, looking) != 0 &&
        looking.isNotFatal()) {
      classID = found;
      return 1;
    }
  }
  tStatus2 asking;
  if (device->getKind(0, &asking.code) != kDeviceKindZMOD || asking.isFatal()) return 0;
  classID = kZMODChassisClass;
  return 1;
}

// ---- device clients

template <class tDriver>
tHXTDeviceClientBase<tDriver>::~tHXTDeviceClientBase() {
  tStatus2 own;
  nQWHXT120::tDriverBroker::destroyDriverClient(_driver ? static_cast<nQWOBK100::tObject*>(_driver) : nullptr,
                                                own);
}

template <class tDriver>
nQWOBK100::tObject* tHXTDeviceClientBase<tDriver>::_ownInterface(const tClass& type) {
  if (type.record() == &iDeviceClient::___myClassImplementation) return this;
  if (type.record() == &iDeviceAttributes::___myClassImplementation) return &_attributes;
  return nullptr;
}

template class tHXTDeviceClientBase<nQWHXT120::iDriverClient>;
template class tHXTDeviceClientBase<nQWHXT100::iDriverClient>;

nQWOBK100::tObject* tHXT120DeviceClient::getInterface(const tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQWOBK100::tObject* own = _ownInterface(type)) return own;
  return _driver ? _driver->getInterface(type, status) : nullptr;
}

nQWOBK100::tObject* tHXT100DeviceClient::getInterface(const tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQWOBK100::tObject* own = _ownInterface(type)) return own;
  if (type.record() == &nQWHXT100::iDriverClient::___myClassImplementation) return _driver;
  raise(status, kErrorUnsupported);
  return nullptr;
}

}  // namespace nQWDCL100
