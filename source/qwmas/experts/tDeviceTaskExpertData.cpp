#include "qwmas/experts/tDeviceTaskExpertData.h"

#include <new>

#include "qwkvra/status/deviceTasks.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tDeviceTaskExpertData);

using nQWKVRF100::raise;

tDeviceTaskExpertData::tDeviceTaskExpertData(nQWMS100::iStorageSession*& session, tStatus2& status)
    : tTaskExpertData(session, status) {
  _reserveDevicePaths();
}

tDeviceTaskExpertData::tDeviceTaskExpertData() : tTaskExpertData(discardedStatus()) { _reserveDevicePaths(); }

void tDeviceTaskExpertData::_reserveDevicePaths() {
  // A failed reservation leaves the table to grow on demand.
  try {
    _devicePathsByName.reserve(100);
  } catch (const std::bad_alloc&) {
  }
}

tDeviceTaskExpertData::~tDeviceTaskExpertData() {
  tStatus2 throwaway;
  clear(throwaway);
}

void tDeviceTaskExpertData::initialize(nQWMEL200::iTaskFacade* facade, tObserverManager* observers,
                                       tTaskStateObserverRegistrarImplementation* registrar,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  tTaskExpertData::initialize(facade, observers, registrar, status);
  if (status.isFatal()) return;
  getStrategyTaskFacade().initialize(facade, this, nullptr, getStorageSession(), &getDeviceExpertTree());
  getStrategyBroker().setTaskFacade(&getStrategyTaskFacade(), status);
}

nQWOBK100::tObject* tDeviceTaskExpertData::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  // The task manager is asked for as well; the answer is no task manager, and its cast finds none.
  if (type == iDevicePathManager::staticGetClass(ignored) || type == iTaskManager::staticGetClass(ignored))
    return &___OBKGetTObject();
  return tTaskExpertData::queryInterface(type, status);
}

void tDeviceTaskExpertData::verify(tStatus2& status) {
  if (status.isFatal() || _verificationState != kNotVerified) return;
  if (_devicePaths.empty()) return raise(status, kErrorTaskHasNoDevice);
  _verificationState = kBeingVerified;
  _verifyDevices(status);
  _completeVerification(status);
}

void tDeviceTaskExpertData::_forget(tDevicePathInstanceData* device) {
  tStatus2 ignored;
  if (auto entry = _devicePathsByName.find(device->specification.getNameRef(ignored));
      entry != _devicePathsByName.end() && entry->second == device)
    _devicePathsByName.erase(entry);
  _devicePaths.remove_if([device](const auto& kept) { return kept.get() == device; });
}

void tDeviceTaskExpertData::addDevicePath(const tDevicePathSpecification& path, tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& name = path.getNameRef(status);
  if (_devicePathsByName.count(name)) return raise(status, kErrorDeviceAlreadyInTask);
  std::unique_ptr<tDevicePathInstanceData> made;
  try {
    made = std::make_unique<tDevicePathInstanceData>();
    made->specification = path;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  nQWKVRF100::merge(status, made->specification.getStatus());
  if (status.isFatal()) return;
  tDevicePathInstanceData* device = made.get();
  try {
    _devicePathsByName.emplace(name, device);
    _devicePaths.push_back(std::move(made));
  } catch (const std::bad_alloc&) {
    if (auto entry = _devicePathsByName.find(name);
        entry != _devicePathsByName.end() && entry->second == device)
      _devicePathsByName.erase(entry);
    return raise(status, kErrorOutOfMemory);
  }

  tGUIDVector devices;
  const tExpertPath& experts = device->specification.getExpertConfigurationListRef(status);
  try {
    for (const tExpertConfiguration& expert : experts) {
      addRemoteDevice(expert.getExpertCapabilitiesGUID(), status);
      devices.push_back(expert.getExpertCapabilitiesGUID());
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  std::uint32_t known = 0;
  std::uint32_t state = 0;
  checkPhantomDeviceState(devices, known, state, status);
  if (status.isNotFatal()) device->deviceExpert = getDeviceExpertTree().addExpertPath(experts, *this, status);
  if (status.isFatal()) return _forget(device);
  if (known) recordPhantomState(state);
  _markNotVerified(status);
}

void tDeviceTaskExpertData::_appendAttribute(const tDevicePathInstanceData& device, tAttributeID id,
                                             tAttributeList& attributes, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMEL200::iAttribute* attribute =
      device.deviceExpert ? device.deviceExpert->getAttribute(id, status) : nullptr;
  if (status.isFatal()) return;
  if (!attribute)
    return raise(status, kErrorAttributeNotSupported, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
  try {
    attributes.push_back(attribute);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tDeviceTaskExpertData::getDeviceAttributes(tAttributeID id, tAttributeList& attributes,
                                                tStatus2& status) {
  for (const auto& device : _devicePaths) {
    if (status.isFatal()) return;
    _appendAttribute(*device, id, attributes, status);
  }
}

void tDeviceTaskExpertData::getDeviceAttributes(const tNameList& deviceNames, tAttributeID id,
                                                tAttributeList& attributes, tStatus2& status) {
  for (const tCaseInsensitiveWString& name : deviceNames) {
    if (status.isFatal()) return;
    auto device = _devicePathsByName.find(name);
    if (device == _devicePathsByName.end()) return raise(status, kErrorDeviceNotInTask);
    _appendAttribute(*device->second, id, attributes, status);
  }
}

void tDeviceTaskExpertData::getDeviceNames(tNameList& names, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    for (const auto& device : _devicePaths) names.push_back(device->specification.getNameRef(status));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tDeviceTaskExpertData::clear(tStatus2& status) {
  _devicePathsByName.clear();
  _devicePaths.clear();
  tTaskExpertData::clear(status);
}

}  // namespace nQWMAS100
