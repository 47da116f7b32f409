#include "qwdpai/devices/deviceQueries.h"

#include <vector>

#include "qwdcl/nDeviceAccessor.h"
#include "qwdcl/nLegacyDeviceAccessor.h"
#include "qwdcl/tDeviceRoute.h"
#include "qwdpai/handles.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/store.h"
#include "qwmarlet/reportItems.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/configUI/tConfigUIStorageSessionAccessor.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/tokens/nStorageTokenManagers.h"
#include "qwms/utilities/storageNames.h"
#include "qwmsai/names/ioControlInfo.h"
#include "qwmsai/tStatusStringTable.h"
#include "qwosku/timer.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWDPAI100 {

using nHandles::copyName;
using nHandles::copyText;
using nHandles::deliverEach;
using nQWKVRF100::raise;
using nQWMS100::tCapabilitiesAccessor;
using nQWMS100::tURL;
using tString = nQWKVRS100::tCaseInsensitiveWString;

namespace {

constexpr std::uint64_t kQuickFailureMilliseconds = 2000;

/// The URL of the caller's text; the empty text is this machine's configuration store.
tURL urlOf(const char16_t* text, tStatus2& status) { return tURL(copyText(text), status); }

/// A capability query of one value, 0 after a failure.
template <class T, auto Query>
T classValue(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute, tStatus2& status) {
  if (status.isFatal()) return T{};
  const tURL location = urlOf(url, status);
  T value{};
  Query(location, classID, attribute, value, status);
  return status.isFatal() ? T{} : value;
}

using tNetworkDeviceAdd = void (*)(const tURL&, std::u16string_view, std::uint32_t, const tString&,
                                   std::uint32_t, tString&, tStatus2&);

void addNetworkDeviceBy(tNetworkDeviceAdd add, const char16_t* url, const char16_t* identity,
                        std::uint32_t reserve, const char16_t* requestedName,
                        std::uint32_t timeoutMilliseconds, tWideTextAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  const tURL location = urlOf(url, status);
  tString name;
  add(location, copyText(identity), reserve, copyName(requestedName), timeoutMilliseconds, name, status);
  adder.add(name.c_str(), status);
}

/// Refuses a device that the store does not hold as such, naming the identifier that was asked for.
void refuseUnstoredDevice(const tSSRawGUID& device, tStatus2& status) {
  tString identifier;
  nQWMS100::formatGUIDText(device, identifier, status);
  raise(status, kErrorStoreObjectMissing, {{kUsageDeviceIdentifier, identifier.view()}});
}

/// Whether the store at the location lacks the device; a store that cannot be read does not say so. The
/// device's name goes to `name` when the store holds it.
bool lacksDevice(const tURL& location, const tSSRawGUID& device, tString* name = nullptr) {
  tStatus2 naming;
  nQWMS100::tStorageSessionPtr session(location, naming);
  tString found;
  nQWMS100::tStorageSessionReaderWithLock reader(session.get(), naming);
  reader.getName(device, found, naming);
  if (name && naming.isNotFatal()) *name = found;
  return naming.code == kErrorStoreObjectMissing;
}

/// Runs a call that reaches the device through the store at the location. When it fails and the store does
/// not hold the device, the caller learns that instead, with the identifier that was asked for; whatever
/// the driver layer made of the unknown identifier would not say it.
template <class tCall>
void onStoredDevice(const tURL& location, const tSSRawGUID& device, tStatus2& status, tCall call) {
  if (status.isFatal()) return;
  tStatus2 local = status;
  call(local);
  if (local.isFatal() && lacksDevice(location, device)) return refuseUnstoredDevice(device, status);
  nQWKVRF100::merge(status, local);
}

/// Resets the device of this machine's store or runs its self test, once. A device that the store does not
/// hold is refused as such; every refusal names the device, and one without a driver client is -229823
/// rather than a success with nothing done.
void runDeviceOperation(const tSSRawGUID& device, void (nQWDCL100::iDeviceClient::*operation)(tStatus2&),
                        tStatus2& status) {
  tString name;
  if (lacksDevice(tURL(), device, &name)) return refuseUnstoredDevice(device, status);
  nQWMS100::tStorageSessionPtr session(tURL(), status);
  nZYS::IzysStorage* store = getIzyStoragePtrForSession(session.get(), status);
  if (status.isFatal()) return;
  const tSSGUID resolved =
      nQWDCL100::nLegacyDeviceAccessor::resolveDeviceGUIDByObjectType(store, device, status);
  nQWDCL100::tDeviceRoute route(session.get(), resolved, status);
  if (nQWDCL100::iDeviceClient* client = route.client())
    (client->*operation)(status);
  else if (status.isNotFatal())
    raise(status, kErrorNoDriverClient);
  if (status.isFatal() && !name.empty()) nQWKVRF100::addObjectNameReportItem(status, name.str());
}

/// The operation, and once more after a quick failure that the driver may not repeat.
void runWithQuickRetry(const tSSRawGUID& device, void (nQWDCL100::iDeviceClient::*operation)(tStatus2&),
                       tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 local = status;
  const std::uint64_t started = nQWOSK100::tTimerTimebaseEfficient::getCounterValue();
  runDeviceOperation(device, operation, local);
  const std::uint64_t elapsed = nQWOSK100::tTimerTimebaseEfficient::getCounterValue() - started;
  const bool retried = local.code == kDriverStatusRetried88900 || local.code == kDriverStatusRetried88905;
  if (retried && elapsed < kQuickFailureMilliseconds) {
    local = status;
    runDeviceOperation(device, operation, local);
  }
  nQWKVRF100::merge(status, local);
}

}  // namespace

void waitForDeviceToLoad(const char16_t* url, const tSSRawGUID& device, std::uint32_t timeoutMilliseconds,
                         tStatus2& status) {
  if (status.isFatal()) return;
  const tURL location = urlOf(url, status);
  onStoredDevice(location, device, status, [&](tStatus2& waiting) {
    nQWDCL100::nDeviceAccessor::waitForDeviceToLoad(location, device, timeoutMilliseconds, waiting);
  });
}

std::uint32_t getDeviceAttributeU32(const char16_t* url, const tSSRawGUID& device, tAttributeID attribute,
                                    tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint32_t value = 0;
  const tURL location = urlOf(url, status);
  onStoredDevice(location, device, status, [&](tStatus2& reading) {
    nQWDCL100::nDeviceAccessor::getDeviceU32Attribute(location, device, attribute, value, reading);
  });
  return status.isFatal() ? 0 : value;
}

void getDeviceAPIs(const char16_t* url, const tSSRawGUID& deviceClass, iItemAdder<tNameVersionPair>& adder,
                   tStatus2& status) {
  if (status.isFatal()) return;
  nQWDCL100::tDeviceAPIList apis;
  nQWDCL100::nDeviceAccessor::getDeviceAPIs(urlOf(url, status), deviceClass, apis, status);
  for (const auto& [name, version] : apis) {
    if (status.isFatal()) return;
    adder.add(tNameVersionPair{name.c_str(), version.c_str()}, status);
  }
}

void addNetworkDevice(const char16_t* url, const char16_t* address, std::uint32_t reserve,
                      const char16_t* requestedName, std::uint32_t timeoutMilliseconds, tWideTextAdder& adder,
                      tStatus2& status) {
  addNetworkDeviceBy(&nQWDCL100::nDeviceAccessor::addNetworkDevice, url, address, reserve, requestedName,
                     timeoutMilliseconds, adder, status);
}

void addSubnetNetworkDevice(const char16_t* url, const char16_t* serviceInstance, std::uint32_t reserve,
                            const char16_t* requestedName, std::uint32_t timeoutMilliseconds,
                            tWideTextAdder& adder, tStatus2& status) {
  addNetworkDeviceBy(&nQWDCL100::nDeviceAccessor::addSubnetNetworkDevice, url, serviceInstance, reserve,
                     requestedName, timeoutMilliseconds, adder, status);
}

void reserveNetworkDevice(const char16_t* url, const tSSGUID& device, std::uint32_t override,
                          std::uint32_t timeoutMilliseconds, tStatus2& status) {
  if (status.isFatal()) return;
  const tURL location = urlOf(url, status);
  onStoredDevice(location, device, status, [&](tStatus2& reserving) {
    nQWDCL100::nDeviceAccessor::reserveNetworkDevice(location, device, override, timeoutMilliseconds,
                                                     reserving);
  });
}

void unreserveNetworkDevice(const char16_t* url, const tSSGUID& device, std::uint32_t timeoutMilliseconds,
                            tStatus2& status) {
  if (status.isFatal()) return;
  const tURL location = urlOf(url, status);
  onStoredDevice(location, device, status, [&](tStatus2& releasing) {
    nQWDCL100::nDeviceAccessor::unreserveNetworkDevice(location, device, timeoutMilliseconds, releasing);
  });
}

void refreshNetworkDevice(const char16_t* url, const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return;
  const tURL location = urlOf(url, status);
  onStoredDevice(location, device, status, [&](tStatus2& refreshing) {
    nQWDCL100::nDeviceAccessor::refreshNetworkDevice(location, device, refreshing);
  });
}

nQWDCL100::tReservationStatus getNetworkDeviceReservationStatus(const char16_t* url, const tSSGUID& device,
                                                                std::uint32_t timeoutMilliseconds,
                                                                tStatus2& status) {
  if (status.isFatal()) return nQWDCL100::tReservationStatus::notReserved;
  const tURL location = urlOf(url, status);
  if (status.isFatal()) return nQWDCL100::tReservationStatus::notReserved;
  nQWDCL100::tReservationStatus reservation = nQWDCL100::tReservationStatus::notReserved;
  onStoredDevice(location, device, status, [&](tStatus2& asking) {
    reservation = nQWDCL100::nDeviceAccessor::getNetworkDeviceReservationStatus(location, device,
                                                                                timeoutMilliseconds, asking);
  });
  return status.isFatal() ? nQWDCL100::tReservationStatus::notReserved : reservation;
}

std::uint32_t isNetworkDeviceReservedByHost(const char16_t* url, const tSSGUID& device,
                                            std::uint32_t timeoutMilliseconds, tStatus2& status) {
  return getNetworkDeviceReservationStatus(url, device, timeoutMilliseconds, status) ==
                 nQWDCL100::tReservationStatus::reservedByThisHost
             ? 1
             : 0;
}

std::uint32_t isNetworkDeviceReservedByAnotherHost(const char16_t* url, const tSSGUID& device,
                                                   std::uint32_t timeoutMilliseconds, tStatus2& status) {
  return getNetworkDeviceReservationStatus(url, device, timeoutMilliseconds, status) ==
                 nQWDCL100::tReservationStatus::reservedByAnotherHost
             ? 1
             : 0;
}

std::uint32_t getSDCClassAttributeU32(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                      tStatus2& status) {
  return classValue<std::uint32_t, &tCapabilitiesAccessor::getClassU32Attribute>(url, classID, attribute,
                                                                                 status);
}

std::int32_t getSDCClassAttributeI32(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                     tStatus2& status) {
  return classValue<std::int32_t, &tCapabilitiesAccessor::getClassI32Attribute>(url, classID, attribute,
                                                                                status);
}

std::uint32_t getSDCClassAttributeBool(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                       tStatus2& status) {
  return classValue<std::uint32_t, &tCapabilitiesAccessor::getClassBoolAttribute>(url, classID, attribute,
                                                                                  status) != 0
             ? 1
             : 0;
}

void getSDCClassAttribute1DBool(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                iItemAdder<std::uint32_t>& adder, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<std::uint32_t> values;
  tCapabilitiesAccessor::getClassBoolVtrAttribute(urlOf(url, status), classID, attribute, values, status);
  deliverEach(values, adder, status);
}

void getSDCClassAttributeString(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                tWideTextAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  tString value;
  tCapabilitiesAccessor::getClassStringAttribute(urlOf(url, status), classID, attribute, value, status);
  if (status.isFatal()) value = tString();
  adder.add(value.c_str(), status);
}

void getSDCClassAttribute1DString(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                  tWideTextAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tNameVector values;
  tCapabilitiesAccessor::getClassStringVtrAttribute(urlOf(url, status), classID, attribute, values, status);
  deliverEach(values, adder, status);
}

void getSupportedProductTypes(const char16_t* url, const tSSRawGUID& baseClass, tGUIDAdder& classes,
                              tWideTextAdder& names, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<std::pair<tSSGUID, tString>> types;
  tCapabilitiesAccessor::getSupportedProductTypes(urlOf(url, status), baseClass, types, status);
  for (const auto& [classID, name] : types) {
    if (status.isFatal()) return;
    classes.add(classID, status);
    if (status.isFatal()) return;
    names.add(name.c_str(), status);
  }
}

std::uint32_t getClassIDFromProductNumber(const char16_t* url, std::uint32_t productNumber,
                                          tSSRawGUID& classID, tStatus2& status) {
  tSSGUID found{};
  std::uint32_t result = 0;
  if (status.isNotFatal()) {
    const tURL location = urlOf(url, status);
    result = tCapabilitiesAccessor::getClassIDFromProductNumber(location, productNumber, found, status);
  }
  classID = found;
  return result;
}

std::uint32_t getDeviceClassSupportsSimulation(const char16_t* url, tSSRawGUID classID, tStatus2& status) {
  if (status.isFatal()) return 0;
  const tURL location = urlOf(url, status);
  const tURL::tBackingStoreLocality locality = location.getBackingStoreLocality(status);
  tAttributeID attribute = 0;
  if (locality == tURL::kLocal) attribute = kAttrSimulatable;
  if (locality == tURL::kRemote) attribute = kAttrSimulatableOnPlatform4;
  std::uint32_t supported = 1;
  tCapabilitiesAccessor::getClassBoolAttribute(location, classID, attribute, supported, status);
  return supported;
}

std::uint32_t getSDCClassIsType(const tSSRawGUID& a, const tSSRawGUID& b, tStatus2& status) {
  return tCapabilitiesAccessor::isType(a, b, status);
}

void getStorageClassFromClass(const tSSRawGUID& classID, tStorageClass& storageClass, tStatus2& status) {
  nQWMS100::nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
}

void getStatusString(const tStatus2& described, std::uint32_t language, tWideTextAdder& adder,
                     tStatus2& status) {
  if (status.isFatal()) return;
  const char16_t* text = nQWMSAI100::tStatusStringTable::getStatusString(
      static_cast<nQWMSAI100::tStatusStringLanguage>(language), described.code, status);
  if (status.isNotFatal() && text) adder.add(text, status);
}

void getMovraIOClassNames(tWideTextAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMSAI100::tIOControlInfoManager* manager = nQWMSAI100::tIOControlInfoManager::instance();
  if (!manager) return raise(status, kErrorMissingObject);
  nQWMSAI100::tIONames names;
  manager->getClassNames(names, status);
  for (const auto& name : names) adder.add(name.c_str(), status);
}

std::uint32_t isMovraVersionCompatible(const char16_t* host, tStatus2& status) {
  const std::u16string copied = copyText(host);
  nQWTVC100::isMovraVersionCompatible(copied.c_str(), status);
  return status.isFatal() ? 0 : 1;
}

void getDeviceFirmwareVersion(const tSSGUID& device, const char* url, tWideTextAdder& adder,
                              tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string text, version;
  nQWDCL100::narrowToWideString(url ? url : "", text, status);
  const tURL location(text, status);
  onStoredDevice(location, device, status, [&](tStatus2& asking) {
    nQWMS100::tStorageSessionPtr session(location, asking);
    nQWDCL100::tDeviceRoute route(session.get(), device, asking);
    nQWOBK100::tObject* answer = nullptr;
    if (nQWDCL100::iDeviceClient* client = route.client()) {
      nQWOBK100::tLongStatus ignored = 0;
      answer =
          client->getInterface(nQWDCL100::iDeviceFirmwareVersionProvider::staticGetClass(ignored), asking);
    }
    auto* provider = nQWOBK100::classCast<nQWDCL100::iDeviceFirmwareVersionProvider>(answer);
    if (!provider) return asking.isNotFatal() ? raise(asking, kErrorNoFirmwareVersionProvider) : void();
    provider->getFirmwareVersion(version, asking);
    if (asking.isNotFatal()) adder.add(version.c_str(), asking);
  });
}

void deviceReset(const tSSRawGUID& device, tStatus2& status) {
  runWithQuickRetry(device, &nQWDCL100::iDeviceClient::reset, status);
}

void deviceSelfTest(const tSSRawGUID& device, tStatus2& status) {
  runWithQuickRetry(device, &nQWDCL100::iDeviceClient::selfTest, status);
}

std::uint32_t getDeviceResources(std::uint32_t configUIToken, const tSSRawGUID& device, std::int32_t kind,
                                 iItemAdder<std::uint32_t>& adder, tStatus2& status) {
  if (status.isFatal()) return 0;
  nQWMS100::tConfigUISessionShare session;
  nQWMS100::nStorageTokenManagers::getConfigUISessionTokenManager().withObject(
      configUIToken, [&](nQWMS100::tConfigUISessionShare& share) { session = share; }, status);
  if (!session) return 0;
  const std::uint32_t sourceToken = session->getSourceStorageSessionToken(status);
  std::uint32_t result = 0;
  // The source session cannot be released while its reader is open.
  nQWMS100::nStorageTokenManagers::getSessionTokenManager().withObject(
      sourceToken,
      [&](nQWMS100::iStorageSession& source) {
        std::vector<std::uint32_t> resources;
        {
          nQWMS100::tStorageSessionReaderWithLock reader(&source, status);
          result =
              nQWMS100::nStorageSessionDevice::getDeviceResources(reader, device, kind, resources, status);
        }
        if (status.isNotFatal())
          for (std::uint32_t resource : resources) adder.add(resource, status);
      },
      status);
  return result;
}

namespace nStorageSessionHelpers {

std::uint32_t isIVISimulated(tStorageSessionReaderWithLock& holder, const tSSRawGUID& object,
                             tStatus2& status) {
  if (nHandles::isMissing(holder.reader, status)) return 0;
  return nQWMS100::nStorageSessionModularInstr::isIVISimulated(*holder.reader, object, status);
}

std::uint32_t isPresent(tStorageSessionReaderWithLock& holder, const tSSRawGUID& object, tStatus2& status) {
  if (nHandles::isMissing(holder.reader, status)) return 0;
  return nQWMS100::nStorageSessionMultiClass::isPresent(*holder.reader, object, status);
}

void reassignDeviceNames(tStorageSession& holder, tStatus2& status) {
  if (nHandles::isMissing(holder.session, status)) return;
  tWriter* writer = beginWriteOperation(holder.session, status);
  if (!writer) return status.isNotFatal() ? raise(status, kErrorMissingObject) : void();
  nQWMS100::nStorageSessionMultiClass::reassignDefaultDeviceNames(*writer, status);
  writer->save(status);
  tStatus2 ending;
  endWriteOperation(writer, ending);
}

}  // namespace nStorageSessionHelpers

}  // namespace nQWDPAI100
