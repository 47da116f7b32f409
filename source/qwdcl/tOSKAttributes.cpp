#include "qwdcl/tOSKAttributes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "qwavl/tValue.h"
#include "qwkpwu/driverBroker.h"
#include "qwkvra/busTypeSelection.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/devices.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWDCL100 {

QW_DEFINE_CLASS(tOSKAttributes);

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

enum class tBusRule { any, bussed, onlyBus12586 };

struct tResourceAttribute {
  tAttributeID attribute;
  std::int32_t kind;
  std::uint32_t entry;
  tBusRule bus;
};

constexpr std::array kResourceAttributes{
    tResourceAttribute{kAttrSerialNumber, 1, 0, tBusRule::any},
    tResourceAttribute{kAttrBusAttribute8999, 3, 0, tBusRule::bussed},
    tResourceAttribute{kAttrBusAttribute9000, 2, 0, tBusRule::bussed},
    tResourceAttribute{kAttrPXIChassisNumber, 5, 0, tBusRule::bussed},
    tResourceAttribute{kAttrPXISlotNumber, 4, 0, tBusRule::bussed},
    tResourceAttribute{kAttrDeviceBusNumber, 0, 0, tBusRule::bussed},
    tResourceAttribute{kAttrDeviceBusEntry9505, 0, 2, tBusRule::bussed},
    tResourceAttribute{kAttrDeviceResource12116, 9, 0, tBusRule::bussed},
    tResourceAttribute{kAttrDeviceResource12117, 10, 0, tBusRule::onlyBus12586},
};

constexpr std::array kBussedTypes{kBusTypePCI, kBusTypePXI, kBusTypePCIExpress, kBusTypePXIExpress};

bool accepts(tBusRule rule, std::int32_t busType) {
  switch (rule) {
    case tBusRule::any:
      return true;
    case tBusRule::bussed:
      return std::ranges::find(kBussedTypes, busType) != kBussedTypes.end();
    case tBusRule::onlyBus12586:
      return busType == kBusTypeNetworkSide;
  }
  return false;
}

template <class T>
T* askDriver(nQWHXT120::iDriverClient* driver, tStatus2& status) {
  if (!driver || status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* object = driver->getInterface(T::staticGetClass(ignored), status);
  T* found = nQWOBK100::classCast<T>(object);
  if (!found && status.isNotFatal()) raise(status, kErrorWrongClass);
  return found;
}

}  // namespace

void tTVCConfigurationHolder::release() {
  if (!_instance) return;
  if (_changesPending) {
    tStatus2 reverting;
    _instance->revertConfiguration(reverting);
    merge(_owner, reverting);
  }
  tStatus2 finalizing;
  nQWTVC100::tTVCConfiguration::finalize(_instance, finalizing);
  merge(_owner, finalizing);
  _instance = nullptr;
}

tOSKAttributes::~tOSKAttributes() {
  if (_storage) _storage->release();
}

void tOSKAttributes::setStorage(nZYS::IzysStorage* storage) {
  if (storage) storage->addRef();
  if (_storage) _storage->release();
  _storage = storage;
}

void tOSKAttributes::getAttribute(tAttributeID& attribute, const std::u16string& qualifier,
                                  nQWAVL100::iValue& value, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 local = status;
  {
    tTVCConfigurationHolder holder(nQWTVC100::tTVCConfiguration::initialize4(_storage, local), local);
    if (local.isFatal() || !holder.get()) {
      holder.release();
      return merge(status, local);
    }
    const auto row = std::ranges::find(kResourceAttributes, attribute, &tResourceAttribute::attribute);
    nQWTVC100::tDeviceConfiguration& devices = holder.get()->getDeviceConfiguration();
    if (row != kResourceAttributes.end()) {
      std::int32_t busType = kBusTypeUnknown;
      devices.getBusType(_device, busType, status);
      if (status.isNotFatal() && !accepts(row->bus, busType))
        raise(status, kErrorAttributeNotForDevice, {{kUsageDevice, _device}, {kUsageAttribute, attribute}});
      std::vector<std::uint32_t> resources;
      tStatus2 reading;
      bool has = devices.getDeviceResources(_device, row->kind, resources, reading) != 0;
      if (reading.code == kWarningDeviceNotFound) raise(local, kErrorDeviceNotFound);
      merge(local, reading);
      // A list too short for the entry is a device without that resource.
      if (has && local.isNotFatal() && row->entry < resources.size()) {
        nQWAVL100::tValue<std::uint32_t> found(resources[row->entry]);
        value.assignFrom(found, local);
      }
    } else {
      raise(local, kErrorAttributeNotForDevice);
    }
  }
  if (local.code != kErrorAttributeNotForDevice) return merge(status, local);
  _getFromDriver(attribute, qualifier, value, status);
}

void tOSKAttributes::_getFromDriver(tAttributeID attribute, const std::u16string& qualifier,
                                    nQWAVL100::iValue& value, tStatus2& status) {
  // A client of the older driver interface has nobody to ask: the attribute is not the device's.
  if (!_driver)
    return raise(status, kErrorAttributeNotForDevice,
                 {{kUsageDevice, _device}, {kUsageAttribute, attribute}});
  tStatus2 driver = status;
  if (iDeviceAttributes* attributes = askDriver<iDeviceAttributes>(_driver, driver))
    attributes->getAttribute(attribute, qualifier, value, driver);
  if (driver.code != kErrorAttributeNotForDevice && driver.code != kErrorWrongClass)
    return merge(status, driver);
  tStatus2 firmware = status;
  bool assigned =
      driver.code == kErrorAttributeNotForDevice && _getFirmwareAttribute(attribute, value, firmware);
  if (!assigned)
    raise(firmware, kErrorAttributeNotForDevice, {{kUsageDevice, _device}, {kUsageAttribute, attribute}});
  merge(status, firmware);
}

bool tOSKAttributes::_getFirmwareAttribute(tAttributeID attribute, nQWAVL100::iValue& value,
                                           tStatus2& status) {
  // A missing interface or a failed read leaves no value; the caller then refuses the attribute.
  tStatus2 reading;
  if (attribute == kAttrFirmwareVersionText) {
    auto* provider = askDriver<iDeviceFirmwareVersionProvider>(_driver, reading);
    std::u16string text;
    if (provider) provider->getFirmwareVersion(text, reading);
    if (!provider || reading.isFatal()) return false;
    nQWAVL100::tValue<tCaseInsensitiveWString> found(tCaseInsensitiveWString(text.c_str()));
    value.assignFrom(found, status);
    return status.isNotFatal();
  }
  if (attribute != kAttrFirmwareState12225 && attribute != kAttrFirmwareVersionList) return false;
  auto* manager = askDriver<iDeviceFirmwareManager>(_driver, reading);
  if (!manager) return false;
  if (attribute == kAttrFirmwareState12225) {
    std::uint32_t state = manager->getFirmwareState(reading);
    if (reading.isFatal()) return false;
    nQWAVL100::tValue<std::uint32_t> found(state);
    value.assignFrom(found, status);
    return status.isNotFatal();
  }
  std::vector<tCaseInsensitiveWString> versions;
  std::u16string detail;
  manager->getFirmwareVersions(versions, detail, reading);
  if (reading.isFatal()) return false;
  nQWAVL100::tValue<std::vector<tCaseInsensitiveWString>> found(versions);
  value.assignFrom(found, status);
  return status.isNotFatal();
}

}  // namespace nQWDCL100
