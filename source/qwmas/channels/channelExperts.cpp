#include "qwkvra/attributes/all.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/channelCreation.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/experts/tSensorMap.h"
#include "qwmas/task/tStateAccessor.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/experts.h"
#include "qwms/specifications/tChannelSpecification.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"

namespace nQWMAS100 {

namespace {

const std::string kAssistantTaskExpertName = "nQWMAS100::tAssistantTaskExpert";

}  // namespace

using nQWKVRF100::raise;

tChannelInstanceData* tChannelTaskExpertData::_find(const tCaseInsensitiveWString& name) const {
  auto found = _channelMap.find(name);
  return found == _channelMap.end() ? nullptr : found->second;
}

tChannelInstanceData* tChannelTaskExpertData::_require(const tCaseInsensitiveWString& name,
                                                       tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  tChannelInstanceData* record = _find(name);
  if (!record) raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, name}});
  return record;
}

nQWOBK100::tGUID tChannelTaskExpertData::getEndpointDeviceGUID(const tCaseInsensitiveWString& identifier,
                                                               tStatus2& status) {
  if (status.isFatal() || tTaskExpertData::isAssistantTask()) return nQWOBK100::tGUID();
  nQWOBK100::tGUID guid;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(status);
  tStatus2 lookup;
  if (configuration) {
    nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
    guid = nQWOBK100::tGUID(devices.getDeviceGuidByDeviceIdentifier(identifier, lookup));
    if (lookup.isNotFatal()) {
      _requirePresentDevice(devices, guid.value, identifier, status);
      _requireModuleInChassis(*configuration, guid.value, identifier, status);
      return guid;
    }
  }
  tStatus2 own;
  if (tTestExpertConfigurationStorage::getInstanceRef(own).getDeviceGUID(identifier, guid, own) &&
      own.isNotFatal())
    return guid;
  nQWKVRF100::merge(status, lookup);
  return guid;
}

void tChannelTaskExpertData::_requirePresentDevice(nQWTVC100::tDeviceConfiguration& devices,
                                                   const tSSGUID& device,
                                                   const tCaseInsensitiveWString& identifier,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  std::uint32_t present = 1;
  tStatus2 own;
  devices.getDevicePresentState(device, present, own);
  if (own.isFatal() || present != 0) return;
  // Configured devices of the same product, which the user may have meant instead.
  std::vector<tSSGUID> configured;
  std::vector<std::u16string> alike;
  devices.getConfiguredDevices(configured, status);
  const std::uint32_t product = devices.getProductNumber(device, status);
  try {
    for (const tSSGUID& other : configured) {
      if (status.isFatal()) break;
      if (other == device || devices.getProductNumber(other, status) != product) continue;
      tCaseInsensitiveWString name;
      devices.getDeviceIdentifier(other, name, status);
      if (status.isNotFatal()) alike.emplace_back(name.data(), name.size());
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) return;
  if (alike.empty()) return raise(status, kErrorDeviceNotPresent, {{kUsageNameLookedUp, identifier}});
  raise(status, kErrorDeviceNotPresent, {{kUsageNameLookedUp, identifier}, {kUsageReferenceDevice, alike}});
}

void tChannelTaskExpertData::_requireModuleInChassis(nQWTVC100::tTVCConfiguration& configuration,
                                                     const tSSGUID& device,
                                                     const tCaseInsensitiveWString& identifier,
                                                     tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t busType = kBusTypeUnknown;
  tStatus2 own;
  configuration.getDeviceConfiguration().getBusType(device, busType, own);
  if (own.isFatal() || busType != kBusTypeModularChassis) return;
  // A module carries signals only from a slot of a stored chassis; one kept without it is not there.
  const tSSGUID chassis = configuration.getZMODConfiguration().getZMODChassisGUIDFromZMODModule(device, own);
  tCaseInsensitiveWString chassisName;
  if (own.isNotFatal() && !chassis.isNull())
    configuration.getDeviceConfiguration().getDeviceIdentifier(chassis, chassisName, own);
  if (own.isFatal() || chassis.isNull() || chassisName.empty())
    raise(status, kErrorReferencedObjectsMissing, {{kUsageDevice, identifier}});
}

void tChannelTaskExpertData::buildExpertConfigurations(const tChannelInstanceData& record, tExpertPath& path,
                                                       std::vector<std::uint32_t>& productNumbers,
                                                       tGUIDVector& components, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    if (tTaskExpertData::isAssistantTask()) {
      tExpertConfiguration& entry = path.emplace_back();
      entry.setExpertName(kAssistantTaskExpertName, status);
      entry.setPhysicalChannelConfiguration(record.physicalChannel, status);
    } else {
      _addDeviceComponents(record, path, productNumbers, components, status);
      // Sensor experts alone cannot make the channel's expert: a device must start the path. The physical
      // channel is named with its device, as the name that was looked up.
      if (path.empty() && status.isNotFatal()) {
        const nQWMEL200::tNameVector& names = record.physicalChannel.getPhysicalChannelNameVtrRef(status);
        if (names.empty())
          return raise(status, kErrorPhysicalChannelNotOnDevice, {{kUsageChannelName, record.name}});
        const tCaseInsensitiveWString& device = record.endpointDeviceIdentifier;
        raise(status, kErrorPhysicalChannelNotOnDevice,
              {{kUsagePhysicalChannel,
                device.empty() ? names.front().str() : device.str() + u"/" + names.front().str()},
               {kUsageChannelName, record.name}});
      }
    }
    // One sensor expert per scale name closes the path.
    for (const tCaseInsensitiveWString& scale : record.scaleNames) {
      if (status.isFatal()) break;
      const std::string& expertName = tTaskExpertData::isAssistantTask()
                                          ? kAssistantTaskExpertName
                                          : tSensorMap::getSensorExpertClassName(scale, status);
      if (status.isFatal()) break;
      tExpertConfiguration& entry = path.emplace_back();
      entry.setExpertName(expertName, status);
      entry.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
      nQWMEL200::tPhysicalChannelConfiguration& physical = entry.getPhysicalChannelConfigurationRef(status);
      physical.setEndpointDeviceIdentifier(record.endpointDeviceIdentifier, status);
      physical.setComponentGUID(nQWOBK100::tGUID::createNew(), status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) path.clear();
}

void tChannelTaskExpertData::_addDeviceComponents(const tChannelInstanceData& record, tExpertPath& path,
                                                  std::vector<std::uint32_t>& productNumbers,
                                                  tGUIDVector& components, tStatus2& status) {
  const nQWMEL200::tNameVector& channels = record.physicalChannel.getPhysicalChannelNameVtrRef(status);
  const nQWOBK100::tGUID& device = record.physicalChannel.getComponentGUIDRef(status);
  std::vector<nQWTVC100::tComponent> found;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(status);
  if (configuration)
    configuration->getComponentList(device.value, {channels.begin(), channels.end()}, found, status);
  if (found.empty() || status.isFatal()) {
    // Devices that the hardware configuration cannot tell the experts of may be known to the test
    // storage; when it knows the channel, the hardware configuration's failure is forgotten. Its list is
    // used only then.
    tStatus2 own;
    tTestExpertConfigurationStorage& storage = tTestExpertConfigurationStorage::getInstanceRef(own);
    tExpertPath stored;
    if (storage.retrieveExpertConfigurationList(record.endpointDeviceIdentifier, channels, stored, own) &&
        own.isNotFatal()) {
      status.clear();
      path = std::move(stored);
      for (const tExpertConfiguration& entry : path)
        components.push_back(entry.getPhysicalChannelConfigurationRef(own).getComponentGUIDRef(own));
    }
    return;
  }
  productNumbers.reserve(found.size());
  components.reserve(found.size());
  for (const nQWTVC100::tComponent& component : found) {
    const nQWOBK100::tGUID guid(component.guid);
    tExpertConfiguration& entry = path.emplace_back();
    entry.setExpertCapabilitiesGUID(guid, status);
    entry.setExpertName(component.expertClassName, status);
    nQWMEL200::tPhysicalChannelConfiguration& physical = entry.getPhysicalChannelConfigurationRef(status);
    physical.setComponentGUID(guid, status);
    physical.getPhysicalChannelNameVtrRef(status).assign(component.physicalChannels.begin(),
                                                         component.physicalChannels.end());
    physical.setEndpointDeviceIdentifier(record.endpointDeviceIdentifier, status);
    physical.setIsEndpoint(component.guid == device.value ? 1 : 0, status);
    components.push_back(guid);
    productNumbers.push_back(
        configuration->getDeviceConfiguration().getProductNumber(component.guid, status));
  }
}

void tChannelTaskExpertData::_mirrorListedFlag(tChannelInstanceData& record, tStatus2& status) {
  if (status.isFatal() || !record.channelExpert) return;
  auto* listed = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint32_t>>(
      record.channelExpert->getAttribute(kAttrChannelSetting8586, status));
  if (!listed) return;
  if (listed->getValueState() == nQWMEL200::kValueStateSetByDriver &&
      listed->getCoercedValue() == record.isListed && !listed->getCommittalStrategy())
    return;
  listed->setUserDesiredValue(nQWMEL200::kValueStateSetByDriver, record.isListed, status);
}

void tChannelTaskExpertData::_mirrorPhysicalChannels(tChannelInstanceData& record, tStatus2& status) {
  if (status.isFatal() || !record.channelExpert) return;
  // Only an expert that keeps the names as a list mirrors them; one that keeps a text has its own.
  auto* physical = nQWOBK100::classCast<nQWMEL200::tAttribute<nQWMEL200::tNameVector>>(
      record.channelExpert->getAttribute(kAttrPhysicalChannels, status));
  if (!physical) return;
  const nQWMEL200::tNameVector& names = record.physicalChannel.getPhysicalChannelNameVtrRef(status);
  if (physical->getValueState() == nQWMEL200::kValueStateSetByDriver &&
      physical->getCoercedValue() == names && !physical->getCommittalStrategy())
    return;
  physical->setUserDesiredValue(nQWMEL200::kValueStateSetByDriver, names, status);
}

void tChannelTaskExpertData::createChannelExpert(tChannelInstanceData& record, const tExpertPath& path,
                                                 tStatus2& status) {
  if (status.isFatal() || !record.deviceExpert) return;
  nQWMEL200::tPhysicalChannelConfigurationList configurations;
  try {
    for (const tExpertConfiguration& entry : path)
      configurations.push_back(entry.getPhysicalChannelConfigurationRef(status));
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  record.channelExpert = record.deviceExpert->createChannelExpert(record.name, configurations, status);
  if (status.isFatal()) return;
  _mirrorPhysicalChannels(record, status);
  _mirrorListedFlag(record, status);
  _markNotVerified(status);
}

void tChannelTaskExpertData::registerChannel(tChannelInstanceData* record, tStatus2& status) {
  if (status.isFatal() || !record) return;
  try {
    _channels.push_back(record);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  try {
    _channelMap.reserve(_channelMap.size() + 1);
    _channelMap.emplace(record->name, record);
  } catch (const std::bad_alloc&) {
    _channels.pop_back();
    raise(status, kErrorOutOfMemory);
  }
}

void tChannelTaskExpertData::addChannel(std::unique_ptr<tChannelInstanceData>& record, tStatus2& status) {
  if (status.isFatal() || !record) return;
  if (_stateAccessor && _stateAccessor->getTaskState(status) == kTaskRunning)
    return raise(status, kErrorTaskRunning);
  if (_find(record->name)) return raise(status, kErrorChannelNameInTask, {{kUsageChannelName, record->name}});
  tExpertPath path;
  std::vector<std::uint32_t> productNumbers;
  tGUIDVector components;
  buildExpertConfigurations(*record, path, productNumbers, components, status);
  registerChannel(record.get(), status);
  if (status.isFatal()) return;
  tChannelInstanceData* added = record.release();
  added->productNumbers = std::move(productNumbers);
  for (const nQWOBK100::tGUID& component : components) addRemoteDevice(component, status);
  std::uint32_t known = 0;
  std::uint32_t state = 0;
  checkPhantomDeviceState(components, known, state, status);
  const tExpertConfiguration& root = path.front();
  added->deviceExpertKey.expertClassName = root.getExpertNameRef(status);
  added->deviceExpertKey.deviceGUID =
      root.getPhysicalChannelConfigurationRef(status).getComponentGUIDRef(status);
  if (status.isNotFatal()) added->deviceExpert = getDeviceExpertTree().addExpertPath(path, *this, status);
  createChannelExpert(*added, path, status);
  if (known && status.isNotFatal()) recordPhantomState(state);
  if (status.isFatal()) {
    tStatus2 own;
    _eraseChannelRecord(added->name, own);
    return;
  }
  _markNotVerified(status);
}

void tChannelTaskExpertData::loadChannelFromSpecification(
    iChannelSpecificationLoader& loader, const nQWMS100::tChannelSpecification& specification,
    std::uint32_t isExplicit, std::uint32_t isListed, std::uint32_t isExpertLoaded, tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& endpoint = specification.getEndpointDeviceIdentifierRef(status);
  const nQWOBK100::tGUID component = getEndpointDeviceGUID(endpoint, status);
  if (status.isFatal()) return;
  std::unique_ptr<tChannelInstanceData> record;
  try {
    const nQWMS100::tNameList& physical = specification.getPhysicalChannelNameVtrRef(status);
    const nQWMS100::tNameList& scales = specification.getScaleNameListRef(status);
    record = std::make_unique<tChannelInstanceData>(
        specification.getNameRef(status), component, nQWMEL200::tNameVector(physical.begin(), physical.end()),
        endpoint, tNameList(scales.begin(), scales.end()), isExplicit, specification.isGlobal(status) ? 1 : 0,
        isListed, isExpertLoaded, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) return;
  addChannel(record, status);
  if (status.isFatal()) return;
  // The channels it depends on come with it, or it goes again.
  const tCaseInsensitiveWString& name = specification.getNameRef(status);
  const tCaseInsensitiveWString& parentTask = specification.getParentTaskName(status);
  std::vector<tChannelLoadRequest> requests;
  try {
    for (const tCaseInsensitiveWString& dependency : specification.getChannelDependencyListRef(status))
      requests.push_back({dependency, parentTask, 0, 0, 0});
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  loadChannels(loader, requests, status);
  if (status.isNotFatal()) return;
  tStatus2 own;
  removeChannelRecord(name, own);
  nQWKVRF100::merge(status, own);
}

}  // namespace nQWMAS100
