#include "qwmsai/attributes/deviceAttributes.h"

#include <algorithm>
#include <new>

#include "qwavl/tValue.h"
#include "qwdcl/nDeviceAccessor.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/deviceFactValues.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/physicalChannelUsages.h"
#include "qwkvra/status/all.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/modularProducts.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/tConstCache.h"
#include "qwmsai/utilities/deviceLookups.h"
#include "qwmsai/utilities/deviceTerminals.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMS100::tCapabilitiesAccessor;

// ---- contexts

void getObjectGUIDFromNameInNamespace(const nQWMS100::tStorageSessionReaderWithLock& reader,
                                      tStorageClass nameSpace, const tCaseInsensitiveWString& name,
                                      tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return;
  if (!reader.isNameInUse(nameSpace, name, object, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing, {{kUsageNameLookedUp, name}});
}

tDeviceContext::tDeviceContext(const tCaseInsensitiveWString& qualifiedName, tStatus2& status)
    : _status(status) {
  parseHostQualifiedDeviceName(qualifiedName, _host, _name, status);
  if (status.isFatal()) return;
  _url = nQWMS100::tURL(_host.view(), status);
  if (status.isNotFatal()) _session = nQWMS100::tStorageSessionBuilderAndBroker::getSession(_url, status);
}

tDeviceContext::~tDeviceContext() {
  tStatus2 releasing;
  if (_session) nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(_session, releasing);
}

tDeviceReaderContext::tDeviceReaderContext(const tCaseInsensitiveWString& qualifiedName, tStatus2& status,
                                           tStorageClass nameSpace)
    : tDeviceContext(qualifiedName, status) {
  if (status.isFatal()) return;
  _reader = std::make_unique<nQWMS100::tStorageSessionReaderWithLock>(_session, status);
  getObjectGUIDFromNameInNamespace(*_reader, nameSpace, name(), _device, status);
}

tDeviceReaderContext::~tDeviceReaderContext() {
  reportInvalidDeviceName(name(), _status);
  _reader.reset();
  reportInvalidDeviceName(name(), _status);
}

tDeviceWriterContext::tDeviceWriterContext(const tCaseInsensitiveWString& qualifiedName, tStatus2& status)
    : tDeviceContext(qualifiedName, status) {
  if (status.isFatal()) return;
  _writer = std::make_unique<nQWMS100::tStorageSessionWriterWithLock>(_session, status);
  getObjectGUIDFromNameInNamespace(*_writer, tStorageClass::Device, name(), _device, status);
}

tDeviceWriterContext::~tDeviceWriterContext() {
  reportInvalidDeviceName(name(), _status);
  if (_writer) _writer->save(_status);
  _writer.reset();
  reportInvalidDeviceName(name(), _status);
}

void reportInvalidDeviceName(const tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.code != kErrorStoreObjectMissing) return;
  status.clear();
  raise(status, kErrorDeviceNotFound, {{kUsageNameLookedUp, device}});
}

namespace {

/// -200197: the attribute is not one of the device's.
void raiseNotForDevice(const tCaseInsensitiveWString& device, tAttributeID id, tStatus2& status) {
  raise(status, kErrorAttributeNotForDevice, {{kUsageDevice, device}, {kUsageAttribute, tPropertyID{id}}});
}

// ---- stored settings

template <class T>
T readStored(nQWMS100::tStorageSessionReaderWithLock& reader, const tSSGUID& device, tAttributeID id,
             tStatus2& status) {
  if constexpr (std::is_same_v<T, std::uint32_t>) return reader.getAttributeU32(device, id, status);
  if constexpr (std::is_same_v<T, std::int32_t>) return reader.getAttributeI32(device, id, status);
  if constexpr (std::is_same_v<T, double>) return reader.getAttributeF64(device, id, status);
}

template <class T>
void writeStored(nQWMS100::tStorageSessionWriterWithLock& writer, const tSSGUID& device, tAttributeID id,
                 T value, tStatus2& status) {
  if constexpr (std::is_same_v<T, std::uint32_t>) writer.setAttributeU32(device, id, value, status);
  if constexpr (std::is_same_v<T, std::int32_t>) writer.setAttributeI32(device, id, value, status);
  if constexpr (std::is_same_v<T, double>) writer.setAttributeF64(device, id, value, status);
}

template <class T>
void getStoredSetting(const tCaseInsensitiveWString& device, tAttributeID id, T preset, T& value,
                      tStatus2& status) {
  value = preset;
  if (status.isFatal()) return;
  tDeviceReaderContext context(device, status);
  const T read = status.isNotFatal() ? readStored<T>(context.reader(), context.device(), id, status) : T{};
  value = status.isNotFatal() ? read : T{};
}

template <class T>
void setStoredSetting(const tCaseInsensitiveWString& device, tAttributeID id, T value, tStatus2& status) {
  if (status.isFatal()) return;
  tDeviceWriterContext context(device, status);
  if (status.isFatal()) return;
  context.writer().checkAttributeWritable(context.device(), id, status);
  if (status.isNotFatal()) writeStored<T>(context.writer(), context.device(), id, value, status);
}

// ---- facts through the device's class

/// The class of the stored device and its store's URL.
struct tDeviceClass {
  tSSGUID device{};
  tSSGUID classID{};
  nQWMS100::tURL url;
};

template <class F>
void withDeviceClass(const tCaseInsensitiveWString& name, tStatus2& status, F&& ask,
                     tStorageClass nameSpace = tStorageClass::Device) {
  if (status.isFatal()) return;
  tDeviceReaderContext context(name, status, nameSpace);
  tDeviceClass found;
  found.device = context.device();
  found.url = context.url();
  context.reader().getClassIDForObject(found.device, found.classID, status);
  // The store holds an object of that name whose class it cannot read: the refusal names the device.
  if (status.isFatal() && status.code != kErrorStoreObjectMissing)
    nQWKVRF100::addDeviceNameReportItem(status, name.str());
  if (status.isNotFatal()) ask(context, found);
}

// ---- the hardware configuration of the device's host

/// The host's configuration and the device's GUID in it; null with the configuration's reason.
nQWTVC100::tTVCConfiguration* hardwareConfiguration(const tCaseInsensitiveWString& qualifiedName,
                                                    tCaseInsensitiveWString& device, tSSGUID& guid,
                                                    tStatus2& status) {
  tCaseInsensitiveWString host;
  parseHostQualifiedDeviceName(qualifiedName, host, device, status);
  if (status.isFatal()) return nullptr;
  if (nQWMS100::isHostLocal(host.view(), status)) waitForDeviceSystemInitialization();
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(host.view(), status);
  if (!configuration || status.isFatal()) return nullptr;
  guid = configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, status);
  return status.isNotFatal() ? configuration : nullptr;
}

template <class F>
void withHardware(const tCaseInsensitiveWString& qualifiedName, tStatus2& status, F&& ask) {
  // The hardware configuration can hold an instance that the store does not read as a device (a bank
  // without its device, a module without its chassis). Such an instance answers none of the device's
  // queries, as it answers none of its class's: a list of it would be taken for the device's.
  withDeviceClass(qualifiedName, status, [](tDeviceReaderContext&, const tDeviceClass&) {});
  if (status.isFatal()) return;
  tCaseInsensitiveWString device;
  tSSGUID guid{};
  if (nQWTVC100::tTVCConfiguration* configuration =
          hardwareConfiguration(qualifiedName, device, guid, status))
    ask(*configuration, device, guid);
}

/// The module's chassis, when the device is a module of a modular chassis; -200197 for any other.
tSSGUID moduleChassis(nQWTVC100::tTVCConfiguration& configuration, const tCaseInsensitiveWString& device,
                      const tSSGUID& module, tAttributeID id, tStatus2& status) {
  std::int32_t busType = kBusTypeUnknown;
  configuration.getDeviceConfiguration().getBusType(module, busType, status);
  if (status.isFatal()) return {};
  if (busType != kBusTypeModularChassis) {
    raiseNotForDevice(device, id, status);
    return {};
  }
  return configuration.getZMODConfiguration().getZMODChassisGUIDFromZMODModule(module, status);
}

void getDriverValue(const tCaseInsensitiveWString& name, tAttributeID id, std::uint32_t& value,
                    tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tURL url;
  tSSGUID device{};
  {
    // The store's locks are let go before the driver is asked.
    tDeviceReaderContext context(name, status);
    if (status.isFatal()) return;
    url = context.url();
    device = context.device();
  }
  if (status.isFatal()) return;
  std::uint32_t read = 0;
  nQWDCL100::nDeviceAccessor::getDeviceU32Attribute(url, device, id, read, status);
  if (status.code == kErrorNoDriverClient) status.clear();
  // The hardware configuration holds no resources of the device for the attribute, and says so without
  // naming either.
  if (status.code == kErrorDeviceNotFound && !status.getDescription()) {
    status.clear();
    raise(status, kErrorDeviceNotFound, {{kUsageDevice, name}, {kUsageAttribute, tPropertyID{id}}});
  }
  if (status.isNotFatal()) value = read;
}

template <class T>
void append(std::vector<T>& list, T value, tStatus2& status) {
  try {
    list.push_back(std::move(value));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

constexpr std::uint32_t kTerminalKind0 = kTerminalKindBits[0];
constexpr std::uint32_t kTerminalKind1 = kTerminalKindBits[1];

}  // namespace

// ---- settings stored with the device

void get2ECF(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  if (s.isNotFatal()) getStoredSetting<std::uint32_t>(d, kAttrDeviceAttribute11983, 0, v, s);
}
void set2ECF(const tCaseInsensitiveWString& d, std::uint32_t v, tStatus2& s) {
  setStoredSetting(d, kAttrDeviceAttribute11983, v, s);
}
void get3025(const tCaseInsensitiveWString& d, std::int32_t& v, tStatus2& s) {
  getStoredSetting<std::int32_t>(d, kAttrStoredDeviceSetting12325, kStoredDeviceSettingPreset15989, v, s);
}
void set3025(const tCaseInsensitiveWString& d, std::int32_t v, tStatus2& s) {
  setStoredSetting(d, kAttrStoredDeviceSetting12325, v, s);
}
void get3026(const tCaseInsensitiveWString& d, double& v, tStatus2& s) {
  getStoredSetting(d, kAttrStoredDeviceSetting12326, 0.0, v, s);
}
void set3026(const tCaseInsensitiveWString& d, double v, tStatus2& s) {
  setStoredSetting(d, kAttrStoredDeviceSetting12326, v, s);
}
void get3027(const tCaseInsensitiveWString& d, double& v, tStatus2& s) {
  getStoredSetting(d, kAttrStoredDeviceSetting12327, 0.0, v, s);
}
void set3027(const tCaseInsensitiveWString& d, double v, tStatus2& s) {
  setStoredSetting(d, kAttrStoredDeviceSetting12327, v, s);
}
void get3028(const tCaseInsensitiveWString& d, double& v, tStatus2& s) {
  getStoredSetting(d, kAttrStoredDeviceSetting12328, 0.0, v, s);
}
void set3028(const tCaseInsensitiveWString& d, double v, tStatus2& s) {
  setStoredSetting(d, kAttrStoredDeviceSetting12328, v, s);
}
void get3029(const tCaseInsensitiveWString& d, std::int32_t& v, tStatus2& s) {
  getStoredSetting<std::int32_t>(d, kAttrStoredDeviceSetting12329, kStoredDeviceSettingPreset16005, v, s);
}
void set3029(const tCaseInsensitiveWString& d, std::int32_t v, tStatus2& s) {
  setStoredSetting(d, kAttrStoredDeviceSetting12329, v, s);
}
void get302A(const tCaseInsensitiveWString& d, double& v, tStatus2& s) {
  getStoredSetting(d, kAttrStoredDeviceSetting12330, 0.0, v, s);
}
void set302A(const tCaseInsensitiveWString& d, double v, tStatus2& s) {
  setStoredSetting(d, kAttrStoredDeviceSetting12330, v, s);
}
void get302B(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getStoredSetting<std::uint32_t>(d, kAttrStoredDeviceSetting12331, 0, v, s);
}
void set302B(const tCaseInsensitiveWString& d, std::uint32_t v, tStatus2& s) {
  setStoredSetting(d, kAttrStoredDeviceSetting12331, v, s);
}

// ---- facts of the stored device and its class

void get231D(const tCaseInsensitiveWString& device, std::uint32_t& productNumber, tStatus2& status) {
  withDeviceClass(device, status, [&](tDeviceReaderContext&, const tDeviceClass& found) {
    std::uint32_t number = 0;
    tCapabilitiesAccessor::getClassU32Attribute(found.url, found.classID, kAttrProductNumber, number, status);
    if (status.isNotFatal()) productNumber = number;
  });
}

void get2326(const tCaseInsensitiveWString& device, std::int32_t& busType, tStatus2& status) {
  withDeviceClass(device, status, [&](tDeviceReaderContext&, const tDeviceClass& found) {
    std::int32_t bus = kBusTypeUnknown;
    tCapabilitiesAccessor::getClassI32Attribute(found.url, found.classID, kAttrBusType, bus, status);
    if (status.isNotFatal()) busType = bus;
  });
}

void get29A9(const tCaseInsensitiveWString& device, std::int32_t& category, tStatus2& status) {
  withDeviceClass(device, status, [&](tDeviceReaderContext&, const tDeviceClass& found) {
    // A class without a category reads as none.
    std::int32_t code = 0;
    tCapabilitiesAccessor::getClassI32Attribute(found.url, found.classID, kAttrDeviceCategory, code, status);
    category = mapDeviceCategory(code);
  });
}

void get2FD6(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status) {
  withDeviceClass(device, status, [&](tDeviceReaderContext&, const tDeviceClass& found) {
    std::uint32_t flag = 0;
    tCapabilitiesAccessor::getClassBoolAttribute(found.url, found.classID, kAttrStoreCapability12246, flag,
                                                 status);
    value = flag;
  });
}

namespace {

/// A chassis number or slot, stored only for the two chassis buses; without one the value stays
/// 0xFFFFFFFF and nothing is reported.
void getChassisBusValue(const tCaseInsensitiveWString& device, tAttributeID id, std::uint32_t& value,
                        tStatus2& status) {
  constexpr std::uint32_t kNotStored = 0xFFFFFFFF;
  value = kNotStored;
  withDeviceClass(device, status, [&](tDeviceReaderContext& context, const tDeviceClass& found) {
    std::int32_t busType = kBusTypeUnknown;
    tCapabilitiesAccessor::getClassI32Attribute(nQWMS100::tURL(), found.classID, kAttrBusType, busType,
                                                status);
    if (status.isFatal()) return;
    if (busType != kBusTypePXI && busType != kBusTypePXIExpress)
      return raiseNotForDevice(context.name(), id, status);
    tStatus2 reading(status);
    const std::uint32_t read = context.reader().getAttributeU32(found.device, id, reading);
    if (reading.isNotFatal()) value = read;
  });
}

/// A network text of the device, or of its device when the name is one of its banks.
void getDeviceOrParentStringAttribute(const tCaseInsensitiveWString& device, tAttributeID id,
                                      tCaseInsensitiveWString& value, tStatus2& status) {
  if (status.isFatal()) return;
  tDeviceReaderContext context(device, status);
  if (status.isFatal()) return;
  tSSGUID target = context.device();
  if (context.reader().getStorageClassForObject(target, status) == tStorageClass::TerravoxBank)
    context.reader().getParent(context.device(), target, status);
  if (status.isFatal()) return;
  tStatus2 reading;
  context.reader().getAttributeString(target, id, value, reading);
  if (reading.isNotFatal()) return;
  raise(status, kErrorAttributeNotSupported,
        {{kUsageDevice, context.name()}, {kUsageAttribute, tPropertyID{id}}});
}

}  // namespace

void get2329(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getChassisBusValue(d, kAttrPXIChassisNumber, v, s);
}
void get232A(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getChassisBusValue(d, kAttrPXISlotNumber, v, s);
}
void get2A8B(const tCaseInsensitiveWString& d, tCaseInsensitiveWString& v, tStatus2& s) {
  getDeviceOrParentStringAttribute(d, kAttrNetworkName, v, s);
}
void get2A8C(const tCaseInsensitiveWString& d, tCaseInsensitiveWString& v, tStatus2& s) {
  getDeviceOrParentStringAttribute(d, kAttrNetworkAddress, v, s);
}
void get2A8D(const tCaseInsensitiveWString& d, tCaseInsensitiveWString& v, tStatus2& s) {
  getDeviceOrParentStringAttribute(d, kAttrSecondNetworkAddress, v, s);
}

namespace {

/// One entry per accessory connector of the device: the field that `read` takes from the connected
/// accessory, when it is present or simulated. A connector's own failures are never reported.
template <class T, class F>
void getPerConnector(const tCaseInsensitiveWString& device, std::vector<T>& values, tStatus2& status,
                     F&& read) {
  if (status.isFatal()) return;
  tDeviceReaderContext context(device, status);
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionReaderWithLock& reader = context.reader();
  const tStorageClass storageClass = reader.getStorageClassForObject(context.device(), status);
  const std::uint32_t connectors =
      nQWMS100::getClassReaderForStorageClass(storageClass, status)
          ->getNumberOfConnectorsForAccessories(reader, context.device(), status);
  for (std::uint32_t connector = 0; connector < connectors && status.isNotFatal(); ++connector) {
    tStatus2 own;
    tSSGUID accessory{};
    nQWMS100::nStorageSessionAccessory::getConnectedAccessory(reader, context.device(), connector, accessory,
                                                              own);
    T entry{};
    if (!accessory.isNull() && own.isNotFatal()) {
      const tStorageClass accessoryClass = reader.getStorageClassForObject(accessory, own);
      bool present = true;
      tAttributeID notPresent = 0;
      if (nQWMS100::nStorageClassStaticQueries::getStorageClassNotPresentAttributeID(accessoryClass,
                                                                                     notPresent, own)) {
        tStatus2 reading;
        const std::uint32_t flag = reader.getAttributeU32(accessory, notPresent, reading);
        present = reading.isFatal() || flag == 0;
      }
      if (present || reader.isSimulated(accessory, own)) {
        const T value = read(reader, accessory, own);
        if (own.isNotFatal()) entry = value;
      }
    }
    append(values, std::move(entry), status);
  }
}

/// The typed stored value of a module of an embedded chassis.
template <class T>
void getEmbeddedChassisValue(const tCaseInsensitiveWString& device, tAttributeID api, tAttributeID stored,
                             T& value, tStatus2& status) {
  if (status.isFatal()) return;
  T found{};
  withDeviceClass(device, status, [&](tDeviceReaderContext& context, const tDeviceClass& object) {
    std::int32_t busType = kBusTypeUnknown;
    tCapabilitiesAccessor::getClassI32Attribute(object.url, object.classID, kAttrBusType, busType, status);
    if (status.isFatal()) return;
    if (busType != kBusTypeEmbeddedChassis) return raiseNotForDevice(context.name(), api, status);
    nQWAVL100::tValuePtr read;
    context.reader().getAttributeValue(object.device, stored, read, status);
    std::int32_t code = 0;
    const auto* typed = nQWAVL100::castToValue<T>(read.get(), code);
    if (status.isNotFatal() && !typed)
      return raise(status, kErrorAttributeMissing, {{kUsageAttribute, tPropertyID{stored}}});
    if (typed) found = typed->getValue();
  });
  value = status.isFatal() ? T{} : found;
}

}  // namespace

void get2F6D(const tCaseInsensitiveWString& device, tNameVector& productTypes, tStatus2& status) {
  getPerConnector(device, productTypes, status, [](auto& reader, const tSSGUID& accessory, tStatus2& own) {
    tCaseInsensitiveWString text;
    reader.getAttributeString(accessory, kAttrAccessoryAttribute9537, text, own);
    return text;
  });
}

void get2F6E(const tCaseInsensitiveWString& device, std::vector<std::uint32_t>& productNumbers,
             tStatus2& status) {
  getPerConnector(device, productNumbers, status, [](auto& reader, const tSSGUID& accessory, tStatus2& own) {
    return reader.getAttributeU32(accessory, kAttrAccessoryAttribute9538, own);
  });
}

void get2F6F(const tCaseInsensitiveWString& device, std::vector<std::uint32_t>& serialNumbers,
             tStatus2& status) {
  getPerConnector(device, serialNumbers, status, [](auto& reader, const tSSGUID& accessory, tStatus2& own) {
    return reader.getAttributeU32(accessory, kAttrAccessorySerialNumber, own);
  });
}

void get3161(const tCaseInsensitiveWString& d, tCaseInsensitiveWString& v, tStatus2& s) {
  getEmbeddedChassisValue(d, kAttrEmbeddedChassisModuleChassis, kAttrZMODModuleChassis, v, s);
}

void get3162(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getEmbeddedChassisValue(d, kAttrEmbeddedChassisModuleSlot, kAttrZMODModuleSlot, v, s);
}

void get3171(const tCaseInsensitiveWString& bank, tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.isFatal()) return;
  tDeviceReaderContext context(bank, status, tStorageClass::TerravoxBank);
  const bool isBank = status.isNotFatal() && context.reader().getStorageClassForObject(
                                                 context.device(), status) == tStorageClass::TerravoxBank;
  if (isBank && status.isNotFatal())
    return context.reader().getAttributeString(context.device(), kAttrTerravoxBankDeviceName, device, status);
  raiseNotForDevice(context.name(), kAttrTerravoxBankDeviceName, status);
}

void get3178(const tCaseInsensitiveWString& device, tNameVector& banks, tStatus2& status) {
  if (status.isFatal()) return;
  withDeviceClass(
      device, status,
      [&](tDeviceReaderContext& context, const tDeviceClass& found) {
        nQWMS100::tStorageSessionReaderWithLock& reader = context.reader();
        if (reader.getStorageClassForObject(found.device, status) != tStorageClass::TerravoxDevice ||
            status.isFatal())
          return raiseNotForDevice(context.name(), kAttrTerravoxBankNames, status);
        std::uint32_t count = 0;
        tCapabilitiesAccessor::getClassU32Attribute(found.url, found.classID, kAttrTerravoxBankCount, count,
                                                    status);
        for (std::uint32_t number = 1; number <= count && status.isNotFatal(); ++number) {
          const tSSGUID bank =
              nQWMS100::nStorageSessionTerravox::getBank(reader, found.device, number, status);
          tCaseInsensitiveWString name;
          reader.getName(bank, name, status);
          if (status.isNotFatal()) append(banks, std::move(name), status);
        }
      },
      tStorageClass::TerravoxDevice);
}

// ---- values of the device's driver

void get632(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getDriverValue(d, kAttrSerialNumber, v, s);
}
void get2327(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getDriverValue(d, kAttrBusAttribute8999, v, s);
}
void get2328(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getDriverValue(d, kAttrBusAttribute9000, v, s);
}
void get2520(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getDriverValue(d, kAttrDeviceBusNumber, v, s);
}
void get2521(const tCaseInsensitiveWString& d, std::uint32_t& v, tStatus2& s) {
  getDriverValue(d, kAttrDeviceBusEntry9505, v, s);
}

// ---- the hardware configuration of the device's host

void get631(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& productName, tStatus2& status) {
  withHardware(device, status,
               [&](nQWTVC100::tTVCConfiguration& configuration, const auto&, const tSSGUID& guid) {
                 configuration.getDeviceConfiguration().getDeviceProductNameForAPI(guid, productName, status);
               });
}

void get22CA(const tCaseInsensitiveWString& device, std::uint32_t& phantom, tStatus2& status) {
  withHardware(device, status,
               [&](nQWTVC100::tTVCConfiguration& configuration, const auto&, const tSSGUID& guid) {
                 configuration.getDeviceConfiguration().getPhantomDeviceState(guid, phantom, status);
               });
}

void get2A8A(const tCaseInsensitiveWString& device, std::uint32_t& serial, tStatus2& status) {
  withHardware(device, status,
               [&](nQWTVC100::tTVCConfiguration& configuration, const auto&, const tSSGUID& guid) {
                 configuration.getNetworkConfiguration().getSleeveSerial(guid, serial, status);
               });
}

void get29B6(const tCaseInsensitiveWString& chassis, tNameVector& modules, tStatus2& status) {
  withHardware(
      chassis, status, [&](nQWTVC100::tTVCConfiguration& configuration, const auto&, const tSSGUID& guid) {
        nQWTVC100::tZMODConfiguration zmod = configuration.getZMODConfiguration();
        // Slots that cannot be read, empty or hold a module that is not present add nothing.
        tStatus2 counting;
        const std::uint32_t slots = zmod.getZMODChassisSlotCount(guid, counting);
        for (std::uint32_t slot = 0; counting.isNotFatal() && slot < slots && status.isNotFatal(); ++slot) {
          tStatus2 reading;
          const tSSGUID module = zmod.getZMODModuleGUID(guid, slot, reading);
          tCaseInsensitiveWString name;
          std::uint32_t present = 0;
          configuration.getDeviceConfiguration().getDeviceIdentifier(module, name, reading);
          configuration.getDeviceConfiguration().getDevicePresentState(module, present, reading);
          if (reading.isNotFatal() && !(name == tConstCache::emptyStrW) && present)
            append(modules, name, status);
        }
      });
}

void get29B7(const tCaseInsensitiveWString& module, tCaseInsensitiveWString& chassis, tStatus2& status) {
  withHardware(module, status,
               [&](nQWTVC100::tTVCConfiguration& configuration, const auto& device, const tSSGUID& guid) {
                 const tSSGUID found =
                     moduleChassis(configuration, device, guid, kAttrZMODModuleChassis, status);
                 if (status.isNotFatal())
                   configuration.getDeviceConfiguration().getDeviceIdentifier(found, chassis, status);
               });
}

void get29B8(const tCaseInsensitiveWString& module, std::uint32_t& slot, tStatus2& status) {
  withHardware(module, status,
               [&](nQWTVC100::tTVCConfiguration& configuration, const auto& device, const tSSGUID& guid) {
                 const tSSGUID found =
                     moduleChassis(configuration, device, guid, kAttrZMODModuleSlot, status);
                 if (status.isFatal()) return;
                 const std::uint32_t index =
                     configuration.getZMODConfiguration().getZMODModuleSlot(found, guid, status);
                 if (status.isNotFatal()) slot = index + 1;
               });
}

void getDevicePhysicalChannelsByUsage(std::uint32_t mask, const tCaseInsensitiveWString& device,
                                      tNameVector& channels, tStatus2& status) {
  withHardware(device, status,
               [&](nQWTVC100::tTVCConfiguration& configuration, const auto& plainName, const tSSGUID& guid) {
                 std::vector<nQWTVC100::tPhysicalChannelInfo> records;
                 configuration.getCapabilityAccess().getDevicePhysicalChannels(guid, records, status);
                 for (const nQWTVC100::tPhysicalChannelInfo& record : records) {
                   if (status.isFatal()) return;
                   std::uint32_t found = 0;
                   if (getPhysicalChannelUsageMask(mask, record, found, status) && status.isNotFatal())
                     append(channels,
                            tCaseInsensitiveWString(plainName.str() + tConstCache::fwdSlashW.str() +
                                                    record.getName().str()),
                            status);
                 }
               });
}

void getDeviceUsageTypes(const tCaseInsensitiveWString& device, std::vector<std::int32_t>& types,
                         tStatus2& status) {
  withHardware(
      device, status, [&](nQWTVC100::tTVCConfiguration& configuration, const auto&, const tSSGUID& guid) {
        std::vector<nQWTVC100::tPhysicalChannelInfo> records;
        configuration.getCapabilityAccess().getDevicePhysicalChannels(guid, records, status);
        try {
          for (const nQWTVC100::tPhysicalChannelInfo& record : records)
            if (record.getTerminalKind() == 0)
              types.insert(types.end(), record.getUsageTypes().begin(), record.getUsageTypes().end());
        } catch (const std::bad_alloc&) {
          raise(status, kErrorOutOfMemory);
        }
      });
}

void getUsageTypesOfKind(tUsageTypeLister list, const tCaseInsensitiveWString& name, std::int32_t offset,
                         std::vector<std::int32_t>& types, tStatus2& status) {
  if (status.isFatal()) return;
  list(name, types, status);
  rebaseEnumValueList(types, offset, status);
  if (status.isNotFatal()) removeReservedMeasurementTypes(types);
}

void addRosetteGageMeasurement(std::vector<std::int32_t>& types, tStatus2& status) {
  if (status.isFatal()) return;
  const auto holds = [&](std::int32_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  if (holds(kMeasurementStrainGage) && !holds(kMeasurementRosetteStrainGage))
    append(types, kMeasurementRosetteStrainGage, status);
}

// clang-format off
void get231E(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsAnalogInput, d, c, s); }
void get2337(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind1 | kUsageBitsAnalogInput, d, c, s); }
void get231F(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsAnalogOutput, d, c, s); }
void get2320(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsDigitalInputLine, d, c, s); }
void get2321(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsDigitalInputPort, d, c, s); }
void get2322(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsDigitalOutputLine, d, c, s); }
void get2323(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsDigitalOutputPort, d, c, s); }
void get2324(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsCounterInput, d, c, s); }
void get2325(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsCounterOutput, d, c, s); }
void get3022(const tCaseInsensitiveWString& d, tNameVector& c, tStatus2& s) { getDevicePhysicalChannelsByUsage(kTerminalKind0 | kUsageBitsPulseInput, d, c, s); }
// clang-format on

void get2FD2(const tCaseInsensitiveWString& d, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getDeviceUsageTypes, d, kUsageOffsetAnalogInput, t, s);
  addRosetteGageMeasurement(t, s);
}
void get2FD3(const tCaseInsensitiveWString& d, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getDeviceUsageTypes, d, kUsageOffsetAnalogOutput, t, s);
}
void get2FD4(const tCaseInsensitiveWString& d, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getDeviceUsageTypes, d, kUsageOffsetCounterInput, t, s);
}
void get2FD5(const tCaseInsensitiveWString& d, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getDeviceUsageTypes, d, kUsageOffsetCounterOutput, t, s);
}
void get3023(const tCaseInsensitiveWString& d, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getDeviceUsageTypes, d, kUsageOffsetNavigation, t, s);
}

void get2A40(const tCaseInsensitiveWString& device, tNameVector& terminals, tStatus2& status) {
  withDeviceClass(device, status, [](tDeviceReaderContext&, const tDeviceClass&) {});
  if (status.isFatal()) return;
  tCaseInsensitiveWString host, name;
  parseHostQualifiedDeviceName(device, host, name, status);
  getDeviceTerminals(host, name, 1, 1, terminals, status);
}

}  // namespace nQWMSAI100
