#include "qwkvra/attributes/all.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/experts/tSensorMap.h"
#include "qwmas/task/tStateAccessor.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/experts.h"
#include "qwtvcu/tTVCConfiguration.h"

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
    guid = nQWOBK100::tGUID(
        configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(identifier, lookup));
    if (lookup.isNotFatal()) return guid;
  }
  tStatus2 own;
  if (tTestExpertConfigurationStorage::getInstanceRef(own).getDeviceGUID(identifier, guid, own) &&
      own.isNotFatal())
    return guid;
  nQWKVRF100::merge(status, lookup);
  return guid;
}

void tChannelTaskExpertData::_buildExpertConfigurations(const tChannelInstanceData& record, tExpertPath& path,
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
    // storage; when it knows the channel, the hardware configuration's failure is forgotten.
    tStatus2 own;
    tTestExpertConfigurationStorage& storage = tTestExpertConfigurationStorage::getInstanceRef(own);
    if (storage.retrieveExpertConfigurationList(record.endpointDeviceIdentifier, channels, path, own) &&
        own.isNotFatal()) {
      status.clear();
      for (const tExpertConfiguration& entry : path)
        components.push_back(entry.getPhysicalChannelConfigurationRef(own).getComponentGUIDRef(own));
    } else {
      path.clear();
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
    productNumbers.push_back(configuration->getDeviceConfiguration().getProductNumber(component.guid, status));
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

void tChannelTaskExpertData::_createChannelExpert(tChannelInstanceData& record, const tExpertPath& path,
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
  _mirrorListedFlag(record, status);
  _markNotVerified(status);
}

void tChannelTaskExpertData::addChannel(std::unique_ptr<tChannelInstanceData>& record, tStatus2& status) {
  if (status.isFatal() || !record) return;
  if (_stateAccessor && _stateAccessor->getTaskState(status) == kTaskRunning)
    return raise(status, kErrorTaskRunning);
  if (_find(record->name)) return raise(status, kErrorChannelNameInTask, {{kUsageChannelName, record->name}});
  tExpertPath path;
  std::vector<std::uint32_t> productNumbers;
  tGUIDVector components;
  _buildExpertConfigurations(*record, path, productNumbers, components, status);
  // A channel that yields no expert has no device expert to create its channel expert.
  if (status.isNotFatal() && path.empty()) {
    const nQWMEL200::tNameVector& names = record->physicalChannel.getPhysicalChannelNameVtrRef(status);
    return raise(status, kErrorPhysicalChannelWithoutDevice,
                 {{kUsageChannelName, names.empty() ? record->name : names.front()}});
  }
  if (status.isFatal()) return;
  try {
    _channels.push_back(record.get());
    _channelMap.emplace(record->name, record.get());
  } catch (const std::bad_alloc&) {
    if (!_channels.empty() && _channels.back() == record.get()) _channels.pop_back();
    return raise(status, kErrorOutOfMemory);
  }
  tChannelInstanceData* added = record.release();
  added->productNumbers = productNumbers;
  for (const nQWOBK100::tGUID& component : components) addRemoteDevice(component, status);
  std::uint32_t known = 0;
  std::uint32_t state = 0;
  checkPhantomDeviceState(components, known, state, status);
  const tExpertConfiguration& root = path.front();
  added->deviceExpertKey.expertClassName = root.getExpertNameRef(status);
  added->deviceExpertKey.deviceGUID =
      root.getPhysicalChannelConfigurationRef(status).getComponentGUIDRef(status);
  if (status.isNotFatal()) added->deviceExpert = getDeviceExpertTree().addExpertPath(path, *this, status);
  _createChannelExpert(*added, path, status);
  if (known && status.isNotFatal()) recordPhantomState(state);
  if (status.isFatal()) {
    tStatus2 own;
    _eraseChannelRecord(added->name, own);
    return;
  }
  _markNotVerified(status);
}

}  // namespace nQWMAS100
