#include "qwdcl/nDeviceAccessor.h"

#include <memory>
#include <new>

#include "qwavl/tValue.h"
#include "qwdcl/deviceClients.h"
#include "qwdcl/nLegacyDeviceAccessor.h"
#include "qwdcl/sessionStore.h"
#include "qwdcl/tDeviceRoute.h"
#include "qwdcl/tOSKAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwosku/sync.h"
#include "qwosku/version.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/networkDevices.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWDCL100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWMS100::iStorageSession;
using nQWMS100::tStorageSessionPtr;
using nQWMS100::tURL;

void wideToNarrowString(std::u16string_view wide, std::string& narrow, tStatus2& status) {
  if (status.isFatal()) return;
  narrow.assign(wide.size(), '\0');
  for (std::size_t i = 0; i < wide.size(); ++i) narrow[i] = static_cast<char>(wide[i] & 0xFF);
}

namespace {

constexpr std::u16string_view kNetworkDeviceKind = u"Movra Device";
constexpr std::u16string_view kHostDriverAPIName = u"QW-Movra";
constexpr std::uint32_t kUnreserveOnDeleteMilliseconds = 5000;

/// The route with the session of the URL.
struct tDeviceRouteForURL {
  tDeviceRouteForURL(const tURL& url, const tSSGUID& device, tStatus2& status)
      : session(url, status), route(session.get(), device, status) {}
  tStorageSessionPtr session;
  tDeviceRoute route;
};

/// The stored value of the attribute; true when it was read.
bool readStoredU32(iStorageSession* session, const tSSGUID& device, tAttributeID attribute,
                   std::uint32_t& value, tStatus2& status) {
  nQWMS100::tStorageSessionReaderWithLock reader(session, status);
  const std::uint32_t stored = reader.getAttributeU32(device, attribute, status);
  if (status.isFatal()) return false;
  value = stored;
  return true;
}

/// The fallback of the attribute read: the stored configuration, the device-side error first when that
/// fails too.
void readStoredAfterDeviceFailed(iStorageSession* session, const tSSGUID& device, tAttributeID attribute,
                                 std::uint32_t& value, const tStatus2& deviceSide, tStatus2& status) {
  tStatus2 stored = status;
  if (readStoredU32(session, device, attribute, value, stored)) return merge(status, stored);
  if (deviceSide.code != 0) merge(status, deviceSide);
  merge(status, stored);
}

/// Reads through the client; true when that route answered.
bool readThroughClient(iDeviceClient* client, tAttributeID attribute, std::uint32_t& value,
                       tStatus2& deviceSide, tStatus2& status) {
  auto* attributes = askInterface<iDeviceAttributes>(client, deviceSide);
  if (!attributes) return false;
  nQWAVL100::tValue<std::uint32_t> read(0u);
  tAttributeID id = attribute;
  attributes->getAttribute(id, u"", read, deviceSide);
  if (deviceSide.isFatal()) return false;
  if (status.code == 0) merge(status, deviceSide);
  value = read.getValue();
  return true;
}

/// A class attribute that a class may lack: its absence (-223835) is no error.
template <class T, class Read>
T optionalClassAttribute(Read read, T absent, tStatus2& status) {
  tStatus2 local;
  T value = absent;
  read(value, local);
  if (local.code == kErrorNoSuchCapability) return absent;
  merge(status, local);
  return local.isFatal() ? absent : value;
}

/// Recognises the network devices of this driver.
class tNetworkDeviceMatcher : public virtual nQWTVC100::iNetworkDeviceMatcher {
 public:
  bool matches(const nQWTVC100::tResolvedConnection& resolved, tStatus2&) const override {
    auto kind = resolved.find(kAttrDeviceKindText);
    return kind != resolved.end() &&
           tCaseInsensitiveWString(kind->second) == tCaseInsensitiveWString(kNetworkDeviceKind);
  }
};

/// Recognises the network device of one service instance name.
class tServiceInstanceNameMatcher final : public tNetworkDeviceMatcher {
 public:
  explicit tServiceInstanceNameMatcher(std::u16string_view name) : _name(name) {}
  bool matches(const nQWTVC100::tResolvedConnection& resolved, tStatus2& status) const override {
    if (status.isFatal()) return false;
    auto service = resolved.find(kAttrNetworkIdentifier12201);
    return service != resolved.end() && tCaseInsensitiveWString(service->second) == _name &&
           tNetworkDeviceMatcher::matches(resolved, status);
  }

 private:
  tCaseInsensitiveWString _name;
};

std::u16string reported(const nQWTVC100::tResolvedConnection& resolved, tAttributeID attribute) {
  auto found = resolved.find(attribute);
  return found == resolved.end() ? std::u16string() : found->second;
}

/// Hexadecimal text as a number; 0 for text that is none.
std::uint32_t parseHex(const std::u16string& text) {
  std::uint64_t value = 0;
  return nQWKVRF100::nQWMARLET_1_0::nParseUtilities::parseHexadecimal(text, value)
             ? static_cast<std::uint32_t>(value)
             : 0;
}

void addMatchedNetworkDevice(const tURL& url, std::u16string_view address,
                             const std::vector<nQWTVC100::tConnectionInfo>& connections,
                             const nQWTVC100::iNetworkDeviceMatcher& matcher, std::uint32_t reserve,
                             const tCaseInsensitiveWString& requestedName, std::uint32_t timeoutMilliseconds,
                             tCaseInsensitiveWString& name, tStatus2& status) {
  std::unique_ptr<nQWTVC100::tResolvedConnection> resolved =
      nQWTVC100::iNetworkDeviceMatcher::resolveConnection(address, connections, matcher, timeoutMilliseconds,
                                                          status);
  if (status.isFatal() || !resolved) return;
  const std::uint32_t productNumber = parseHex(reported(*resolved, kAttrProductNumber));
  tSSGUID classID{};
  nQWMS100::tCapabilitiesAccessor::getClassIDFromProductNumber(url, productNumber, classID, status);
  if (status.isFatal()) return;
  if (classID.isNull()) return raise(status, kErrorNoClassForProductNumber);
  const std::uint32_t serialNumber = parseHex(reported(*resolved, kAttrSerialNumber));
  const bool hasSecondAddress = resolved->count(kAttrNetworkAddress10893) != 0;

  nQWKVRA100::tStorageClass storageClass = nQWKVRA100::tStorageClass::None;
  nQWMS100::nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  tStorageSessionPtr session(url, status);
  if (status.isFatal()) return;
  tCaseInsensitiveWString result;
  tSSGUID stored{};
  {
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
    if (nQWMS100::nStorageSessionMultiClass::findObjectBySerialNumber(reader, storageClass, serialNumber,
                                                                      stored, status) != 0) {
      if (status.code == 0) raise(status, kWarningNetworkDeviceAlreadyStored);
      reader.getName(stored, result, status);
    }
  }
  if (stored.isNull() && status.isNotFatal()) {
    nQWMS100::tStorageSessionWriterWithLock writer(session.get(), status);
    const tSSGUID device = nQWMS100::nStorageSessionMultiClass::createProduct(writer, classID, 0, status);
    for (tAttributeID text : {kAttrNetworkName10891, kAttrNetworkAddress10892, kAttrNetworkAttribute12200,
                              kAttrNetworkIdentifier12201})
      writer.setAttributeString(device, text, tCaseInsensitiveWString(reported(*resolved, text)), status);
    writer.setAttributeU32(device, kAttrSerialNumber, serialNumber, status);
    if (hasSecondAddress)
      for (tAttributeID text : {kAttrNetworkAddress10893, kAttrNetworkAttribute12258})
        writer.setAttributeString(device, text, tCaseInsensitiveWString(reported(*resolved, text)), status);
    if (reserve != 0) writer.setAttributeU32(device, kAttrNetworkAttribute12228, 1, status);
    if (!requestedName.empty()) {
      writer.setName(device, requestedName, 0, status);
      result = requestedName;
    } else {
      const tCaseInsensitiveWString base(reported(*resolved, kAttrNetworkName10891));
      tCaseInsensitiveWString unique;
      writer.getUniqueName(storageClass, base, unique, status);
      tStatus2 checking;
      namespace nParse = nQWKVRF100::nQWMARLET_1_0::nParseUtilities;
      nParse::checkName(std::u16string_view(base.c_str()), nParse::kNameKindHardware, checking);
      if (status.isNotFatal() && unique == base && checking.isNotFatal()) {
        writer.setName(device, base, 0, status);
        result = base;
      } else {
        writer.getName(device, result, status);
      }
    }
    writer.save(status);
  }
  if (status.isNotFatal()) name = result;
}

}  // namespace

void nDeviceAccessor::getDeviceU32Attribute(const tURL& url, const tSSGUID& device, tAttributeID attribute,
                                            std::uint32_t& value, tStatus2& status) {
  if (status.isFatal()) return;
  tStorageSessionPtr session(url, status);
  if (status.isFatal()) return;
  tStatus2 deviceSide = status;
  {
    tDeviceRoute route(session.get(), device, deviceSide);
    if (deviceSide.isNotFatal() && readThroughClient(route.client(), attribute, value, deviceSide, status))
      return;
  }
  readStoredAfterDeviceFailed(session.get(), device, attribute, value, deviceSide, status);
}

void nDeviceAccessor::getDeviceU32Attribute(iStorageSession* session, iDeviceClient* client,
                                            const tSSGUID& device, tAttributeID attribute,
                                            std::uint32_t& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (!session) return raise(status, kErrorMissingObject);
  tStatus2 deviceSide = status;
  if (client && readThroughClient(client, attribute, value, deviceSide, status)) return;
  if (!client) deviceSide.clear();
  readStoredAfterDeviceFailed(session, device, attribute, value, deviceSide, status);
}

std::uint32_t nDeviceAccessor::getDeviceClassBoolAttribute(std::u16string_view urlText, const tSSGUID& device,
                                                           tStatus2& status) {
  if (status.isFatal()) return 0;
  const tURL url(urlText, status);
  tStorageSessionPtr session(url, status);
  tSSGUID classID{};
  {
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
    reader.getClassIDForObject(device, classID, status);
  }
  if (status.isFatal()) return 0;
  std::uint32_t value = 0;
  tStatus2 local;
  if (const nQWTVC100::tStatDevCapHierarchyTable* table =
          nQWTVC100::getStatDevCapHierarchyTableInstance(local))
    table->getClassBoolAttribute(classID, kAttrClassRoutesTerminals, value, local);
  if (local.code == kErrorNoSuchCapability) {
    local.clear();
    nQWAVL100::tValuePtr box;
    nQWMS100::tCapabilitiesAccessor::getClassAttribute(url, classID, kAttrClassRoutesTerminals, box, local);
    if (auto* number = dynamic_cast<nQWAVL100::tValue<std::uint32_t>*>(box.get())) value = number->getValue();
  }
  if (local.code != 0) merge(status, local);
  return value;
}

void nDeviceAccessor::getDeviceAPIs(const tURL& url, const tSSGUID& deviceClass, tDeviceAPIList& apis,
                                    tStatus2& status) {
  if (status.isFatal()) return;
  using nQWMS100::tCapabilitiesAccessor;
  const tCaseInsensitiveWString className = optionalClassAttribute<tCaseInsensitiveWString>(
      [&](tCaseInsensitiveWString& value, tStatus2& reading) {
        tCapabilitiesAccessor::getClassStringAttribute(url, deviceClass, kAttrClassAPIInformationName, value,
                                                       reading);
      },
      {}, status);
  std::string narrowName;
  wideToNarrowString(std::u16string_view(className.c_str()), narrowName, status);
  if (status.isNotFatal() && !narrowName.empty()) {
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(narrowName, code);
    nQWOBK100::tObject* object = code < 0 ? nullptr : type.newInstance(code);
    if (code < 0) return raise(status, code);
    auto* information = nQWOBK100::classCast<iDeviceAPIInformation>(object);
    struct tGiveBack {
      nQWOBK100::tClass& type;
      nQWOBK100::tObject* object;
      ~tGiveBack() {
        nQWOBK100::tLongStatus deleting = 0;
        if (object) type.deleteInstance(object, deleting);
      }
    } giveBack{type, object};
    if (!information) return raise(status, kErrorWrongClass);
    information->initialize(url, deviceClass, status);
    information->getAPIs(apis, status);
  }
  const std::uint32_t listHostDriver = optionalClassAttribute<std::uint32_t>(
      [&](std::uint32_t& value, tStatus2& reading) {
        tCapabilitiesAccessor::getClassU32Attribute(url, deviceClass, kAttrCapability10821, value, reading);
      },
      0, status);
  if (listHostDriver == 0 || status.isFatal()) return;
  const std::u16string host = url.getIPv4NetworkAddressPortion(status);
  const std::uint32_t code = nQWTVC100::getMovraVersionCode(host, status);
  if (status.isFatal()) return;
  std::u16string version;
  narrowToWideString(tSSVersion{code}.toString(), version, status);
  if (status.isNotFatal()) apis.emplace_back(std::u16string(kHostDriverAPIName), version);
}

void nDeviceAccessor::waitForSystemInitializationComplete(tStatus2& status,
                                                          std::uint32_t timeoutMilliseconds) {
  if (status.isFatal()) return;
  nQWOSK100::tSyncOpenRequest request;
  request.version = 1;
  request.kind = nQWOSK100::kSyncManualEvent;
  request.attributes = nQWOSK100::kSyncInitiallySet | nQWOSK100::kSyncNamed | nQWOSK100::kSyncOpenExisting;
  request.name = nQWOSK100::kDeviceLoaderReadyEvent;
  std::int32_t code = 0;
  nQWOSK100::iSyncObject* event = nQWOSK100::syncOpen(request, &code);
  if (event) event->wait(timeoutMilliseconds, &code);
  nQWOSK100::syncClose(event);
  if (code != 0) raise(status, code);
}

void nDeviceAccessor::waitForDeviceToLoad(const tURL& url, const tSSGUID& device,
                                          std::uint32_t timeoutMilliseconds, tStatus2& status) {
  if (status.isFatal()) return;
  const std::u16string host = url.getIPv4NetworkAddressPortion(status);
  if (nQWMS100::isHostLocal(host, status)) nQWMSAI100::waitForDeviceSystemInitialization();
  nQWMSAI100::tTVCConfigReference configuration =
      nQWMSAI100::getTVCConfigReference(std::u16string_view(host), status);
  if (status.isFatal() || !configuration) return;
  tStoreReference<nZYS::IzysStorage> storage(configuration->getStorage(status));
  const tSSGUID translated =
      nLegacyDeviceAccessor::resolveDeviceGUIDByObjectProperty(storage.p, device, status);
  configuration->getDeviceConfiguration().waitForDeviceDriverToLoad(translated, timeoutMilliseconds, status);
}

std::uint32_t nDeviceAccessor::isNetworkDeviceReachable(iStorageSession* session, const tSSGUID& device,
                                                        const tSSGUID& deviceClass,
                                                        std::uint32_t timeoutMilliseconds, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::int32_t storageClass = 0;
  {
    tStatus2 reading;
    nQWMS100::tCapabilitiesAccessor::getClassI32Attribute(tURL(), deviceClass, kAttrStorageClassOfClass,
                                                          storageClass, reading);
  }
  if (storageClass == static_cast<std::int32_t>(nQWKVRA100::tStorageClass::Device)) {
    tStatus2 local;
    tStoreReference<nZYS::IzysStorage> storage(getStorageForSession(session, local));
    tTVCConfigurationHolder holder(
        local.isFatal() ? nullptr : nQWTVC100::tTVCConfiguration::initialize4(storage.p, local), local);
    nQWTVC100::tAddressResolver resolver(holder.get(), device);
    const std::uint32_t answered = resolver.resolve(timeoutMilliseconds, local);
    return answered != 0 && local.isNotFatal() ? 1 : 0;
  }
  tDeviceRoute route(session, device, status);
  tStatus2 local = status;
  auto* controller = askInterface<iNetworkDeviceController>(route.client(), local);
  return controller ? controller->isReachable(timeoutMilliseconds, local) : 0;
}

void nDeviceAccessor::addNetworkDevice(const tURL& url, std::u16string_view address, std::uint32_t reserve,
                                       const tCaseInsensitiveWString& requestedName,
                                       std::uint32_t timeoutMilliseconds, tCaseInsensitiveWString& name,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  const std::vector<nQWTVC100::tConnectionInfo> connections{{kConnectionByAddress, std::u16string(address)}};
  addMatchedNetworkDevice(url, address, connections, tNetworkDeviceMatcher(), reserve, requestedName,
                          timeoutMilliseconds, name, status);
}

void nDeviceAccessor::addSubnetNetworkDevice(const tURL& url, std::u16string_view serviceInstance,
                                             std::uint32_t reserve,
                                             const tCaseInsensitiveWString& requestedName,
                                             std::uint32_t timeoutMilliseconds, tCaseInsensitiveWString& name,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  const std::vector<nQWTVC100::tConnectionInfo> connections{
      {kConnectionByServiceInstance, std::u16string(serviceInstance)}};
  addMatchedNetworkDevice(url, serviceInstance, connections, tServiceInstanceNameMatcher(serviceInstance),
                          reserve, requestedName, timeoutMilliseconds, name, status);
}

void nDeviceAccessor::deleteNetworkDevice(const tURL& url, const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 local = status;
  tStorageSessionPtr session(url, local);
  {
    tStatus2 reading;
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), reading);
    tCaseInsensitiveWString service;
    reader.getAttributeString(device, kAttrNetworkIdentifier12201, service, reading);
    if (reading.isFatal()) return raise(status, kErrorNotANetworkDevice);
  }
  {
    tStatus2 releasing;
    unreserveNetworkDevice(url, device, kUnreserveOnDeleteMilliseconds, releasing);
  }
  {
    nQWMS100::tStorageSessionWriterWithLock writer(session.get(), local);
    writer.deleteObject(device, 1, local);
    writer.save(local);
  }
  merge(status, local);
}

namespace {

/// Runs one operation of the device's network controller: -201380 when the device has none.
template <class tController, class Operation>
void withNetworkController(const tURL& url, const tSSGUID& device, tStatus2& status, Operation operation) {
  if (status.isFatal()) return;
  tStatus2 local = status;
  tDeviceRouteForURL reach(url, device, local);
  tStatus2 asking;
  auto* controller = askInterface<tController>(reach.route.client(), asking);
  if (local.isNotFatal() && (!controller || asking.isFatal())) return raise(status, kErrorNotANetworkDevice);
  if (controller) operation(*controller, local);
  merge(status, local);
}

}  // namespace

void nDeviceAccessor::reserveNetworkDevice(const tURL& url, const tSSGUID& device, std::uint32_t override,
                                           std::uint32_t timeoutMilliseconds, tStatus2& status) {
  withNetworkController<iNetworkDeviceController>(
      url, device, status,
      [&](auto& controller, tStatus2& local) { controller.reserve(override, timeoutMilliseconds, local); });
}

void nDeviceAccessor::unreserveNetworkDevice(const tURL& url, const tSSGUID& device,
                                             std::uint32_t timeoutMilliseconds, tStatus2& status) {
  withNetworkController<iNetworkDeviceController>(
      url, device, status,
      [&](auto& controller, tStatus2& local) { controller.unreserve(timeoutMilliseconds, local); });
}

void nDeviceAccessor::refreshNetworkDevice(const tURL& url, const tSSGUID& device, tStatus2& status) {
  withNetworkController<iNetworkDeviceController2>(
      url, device, status, [&](auto& controller, tStatus2& local) { controller.refresh(local); });
}

tReservationStatus nDeviceAccessor::getNetworkDeviceReservationStatus(const tURL& url, const tSSGUID& device,
                                                                      std::uint32_t timeoutMilliseconds,
                                                                      tStatus2& status) {
  if (status.isFatal()) return tReservationStatus::notReserved;
  tDeviceRouteForURL reach(url, device, status);
  auto* controller = askInterface<iNetworkDeviceController>(reach.route.client(), status);
  if (!controller || status.isFatal()) return tReservationStatus::notReserved;
  return controller->getReservationStatus(timeoutMilliseconds, status);
}

}  // namespace nQWDCL100
