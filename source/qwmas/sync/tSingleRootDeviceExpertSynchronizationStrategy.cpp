#include "qwmas/sync/tSingleRootDeviceExpertSynchronizationStrategy.h"

#include <list>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/synchronization.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwmas/sync/controlOperations.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tSingleRootDeviceExpertSynchronizationStrategy);

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iAttribute;
using nQWMEL200::iDeviceExpertAccessor;

namespace {

template <class T>
T* queryAs(iDeviceExpertAccessor& device, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<T>(device.queryInterface(T::staticGetClass(ignored), status));
}

iAttribute* missing(tAttributeID id, tStatus2& status) {
  raise(status, kErrorAttributeNotSupported, {{kUsageAttribute, tPropertyID{id}}});
  return nullptr;
}

void appendIfAny(iAttribute* attribute, tAttributeVector& attributes, tStatus2& status) {
  if (!attribute || status.isFatal()) return;
  try {
    attributes.push_back(attribute);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

void tSingleRootDeviceExpertSynchronizationStrategy::initialize(iSyncStrategyTaskFacade* facade,
                                                                tStatus2& status) {
  if (status.isNotFatal()) _facade = facade;
}

iDeviceExpertAccessor* tSingleRootDeviceExpertSynchronizationStrategy::_firstDevice(tStatus2& status) {
  if (status.isFatal() || !_facade) return nullptr;
  std::vector<iDeviceExpertAccessor*> devices;
  _facade->getRootDeviceExpertAccessors(devices, status);
  return devices.empty() ? nullptr : devices.front();
}

void tSingleRootDeviceExpertSynchronizationStrategy::_raiseSeveralDevices(tStatus2& status) {
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
  for (const nQWOBK100::tGUID& guid : _facade->getRootDeviceGUIDs())
    nQWKVRF100::tReportValue(guid.value).addTo(description, kUsageDevice, description.buildStatus());
  raise(status, kErrorTaskHasSeveralDevices, description);
}

iDeviceExpertAccessor* tSingleRootDeviceExpertSynchronizationStrategy::_onlyDevice(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::vector<iDeviceExpertAccessor*> devices;
  if (_facade) _facade->getRootDeviceExpertAccessors(devices, status);
  if (status.isFatal()) return nullptr;
  if (devices.empty()) {
    raise(status, kErrorTaskHasNoDevice);
    return nullptr;
  }
  if (devices.size() > 1) {
    _raiseSeveralDevices(status);
    return nullptr;
  }
  return devices.front();
}

nQWMEL200::iTimingExpert* tSingleRootDeviceExpertSynchronizationStrategy::_onlyTimingExpert(
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::vector<nQWMEL200::iTimingExpert*> experts;
  if (_facade) _facade->getRootTimingExperts(experts, status);
  if (status.isFatal()) return nullptr;
  if (experts.empty()) {
    raise(status, kErrorTaskHasNoDevice);
    return nullptr;
  }
  if (experts.size() > 1) {
    _raiseSeveralDevices(status);
    return nullptr;
  }
  return experts.front();
}

void tSingleRootDeviceExpertSynchronizationStrategy::getControlOperations(tControlOperationPtrAdder& commit,
                                                                          tControlOperationPtrAdder& start,
                                                                          tControlOperationPtrAdder& stop,
                                                                          tControlOperationPtrAdder& uncommit,
                                                                          tStatus2& status) {
  if (iDeviceExpertAccessor* device = _firstDevice(status))
    addDeviceControlOperations(*device, {commit, start, stop, uncommit}, status);
}

std::uint32_t tSingleRootDeviceExpertSynchronizationStrategy::getPrimitiveID(tStatus2& status) {
  iDeviceExpertAccessor* device = _firstDevice(status);
  return device ? getDevicePrimitiveID(*device, status) : kNoIndex;
}

void tSingleRootDeviceExpertSynchronizationStrategy::saveState(nQWOBK100::iObjectWriter& writer,
                                                               tStatus2& status) {
  iDeviceExpertAccessor* device = _firstDevice(status);
  if (!device) return;
  if (auto* timing = queryAs<nQWMEL200::iTimingExpert>(*device, status))
    timing->exportUserDesiredValues(writer, status);
}

nQWOBK100::tObject* tSingleRootDeviceExpertSynchronizationStrategy::queryInterface(
    const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const nQWOBK100::tClassImplementation* record = type.record();
  if (record && (record == &iSynchronizationStrategy::___myClassImplementation ||
                 record == &iBufferAttributeAccessor::___myClassImplementation ||
                 record == &iMultiDeviceBufferAttributeAccessor::___myClassImplementation ||
                 record == &iMultiDeviceDeviceAttributeAccessor::___myClassImplementation ||
                 record == &iMultiDeviceTimingExpert::___myClassImplementation))
    return this;
  raise(status, kErrorUnsupported);
  return nullptr;
}

nQWOBK100::tObject* tSingleRootDeviceExpertSynchronizationStrategy::queryDeviceInterface(
    const nQWOBK100::tClass& type, tStatus2& status) {
  iDeviceExpertAccessor* device = _firstDevice(status);
  return device ? device->queryInterface(type, status) : nullptr;
}

iAttribute* tSingleRootDeviceExpertSynchronizationStrategy::getBufferAttribute(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tStatus2& status) {
  iDeviceExpertAccessor* device = _onlyDevice(status);
  return device ? findBufferAttribute(*device, id, qualifier, status) : nullptr;
}

void tSingleRootDeviceExpertSynchronizationStrategy::getBufferAttributes(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tAttributeVector& attributes,
    tStatus2& status) {
  appendIfAny(getBufferAttribute(id, qualifier, status), attributes, status);
}

iAttribute* tSingleRootDeviceExpertSynchronizationStrategy::getMasterBufferAttribute(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tStatus2& status) {
  return getBufferAttribute(id, qualifier, status);
}

void tSingleRootDeviceExpertSynchronizationStrategy::getNamedDeviceAttributes(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tAttributeVector& attributes,
    tStatus2& status) {
  iDeviceExpertAccessor* device = _onlyDevice(status);
  if (!device) return;
  iAttribute* attribute = device->getNamedAttribute(id, {qualifier}, status);
  if (!attribute && status.isNotFatal()) missing(id, status);
  appendIfAny(attribute, attributes, status);
  if (status.isFatal()) attributes.clear();
}

void tSingleRootDeviceExpertSynchronizationStrategy::getDeviceAttributes(tAttributeID id,
                                                                         tAttributeVector& attributes,
                                                                         tStatus2& status) {
  iDeviceExpertAccessor* device = _onlyDevice(status);
  if (!device) return;
  iAttribute* attribute = device->getAttribute(id, status);
  if (!attribute && status.isNotFatal()) missing(id, status);
  appendIfAny(attribute, attributes, status);
  if (status.isFatal()) attributes.clear();
}

void tSingleRootDeviceExpertSynchronizationStrategy::getAvailableDeviceAttributes(
    tAttributeID id, tAttributeVector& attributes, tStatus2& status) {
  // A device without the attribute takes no part, and is no error: the measurement interface reads
  // conditions that no device has as clear.
  iDeviceExpertAccessor* device = _onlyDevice(status);
  if (device) appendIfAny(device->getAttribute(id, status), attributes, status);
}

iAttribute* tSingleRootDeviceExpertSynchronizationStrategy::getClockMasterTimingAttribute(tAttributeID id,
                                                                                          tStatus2& status) {
  nQWMEL200::iTimingExpert* timing = _onlyTimingExpert(status);
  if (!timing) return nullptr;
  iAttribute* attribute = timing->getAttribute(id, status);
  return attribute || status.isFatal() ? attribute : missing(id, status);
}

iAttribute* tSingleRootDeviceExpertSynchronizationStrategy::getNamedClockMasterTimingAttribute(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tStatus2& status) {
  nQWMEL200::iTimingExpert* timing = _onlyTimingExpert(status);
  if (!timing) return nullptr;
  iAttribute* attribute = timing->getNamedAttribute(id, {qualifier}, status);
  return attribute || status.isFatal() ? attribute : missing(id, status);
}

iAttribute* tSingleRootDeviceExpertSynchronizationStrategy::getTriggerMasterTimingAttribute(
    tAttributeID id, tStatus2& status) {
  return getClockMasterTimingAttribute(id, status);
}

iAttribute* tSingleRootDeviceExpertSynchronizationStrategy::getNamedTriggerMasterTimingAttribute(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tStatus2& status) {
  return getNamedClockMasterTimingAttribute(id, qualifier, status);
}

void tSingleRootDeviceExpertSynchronizationStrategy::getTimingAttributes(tAttributeID id,
                                                                         tAttributeVector& attributes,
                                                                         tStatus2& status) {
  appendIfAny(getClockMasterTimingAttribute(id, status), attributes, status);
  if (status.isFatal()) attributes.clear();
}

void tSingleRootDeviceExpertSynchronizationStrategy::getNamedTimingAttributes(
    tAttributeID id, const tCaseInsensitiveWString& qualifier, tAttributeVector& attributes,
    tStatus2& status) {
  appendIfAny(getNamedClockMasterTimingAttribute(id, qualifier, status), attributes, status);
  if (status.isFatal()) attributes.clear();
}

}  // namespace nQWMAS100
