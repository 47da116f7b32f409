#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/task/tStateAccessor.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsel/experts/iStreamExpert.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tChannelTaskExpertData);

tChannelInstanceData::tChannelInstanceData(const tCaseInsensitiveWString& name_,
                                           const nQWOBK100::tGUID& componentGUID,
                                           const nQWMEL200::tNameVector& physicalChannelNames,
                                           const tCaseInsensitiveWString& endpointDeviceIdentifier_,
                                           const tNameList& scaleNames_, std::uint32_t isExplicit_,
                                           std::uint32_t isGlobal_, std::uint32_t isListed_,
                                           std::uint32_t isExpertLoaded_, tStatus2& status)
    : isExplicit(isExplicit_), isGlobal(isGlobal_), isListed(isListed_), isExpertLoaded(isExpertLoaded_) {
  try {
    name = name_;
    physicalChannel = nQWMEL200::tPhysicalChannelConfiguration(componentGUID, physicalChannelNames, status);
    physicalChannel.setEndpointDeviceIdentifier(endpointDeviceIdentifier_, status);
    endpointDeviceIdentifier = endpointDeviceIdentifier_;
    scaleNames = scaleNames_;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

std::uint32_t absoluteValue(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}

std::size_t tChannelTaskExpertData::tNameHash::operator()(const tCaseInsensitiveWString& name) const {
  return name.hash();
}

tChannelTaskExpertData::tChannelTaskExpertData(nQWMS100::iStorageSession*& session, tStatus2& status)
    : tTaskExpertData(session, status) {
  _channelMap.reserve(193);
}

tChannelTaskExpertData::tChannelTaskExpertData() : tTaskExpertData(discardedStatus()) {
  _channelMap.reserve(193);
}

tChannelTaskExpertData::~tChannelTaskExpertData() {
  tStatus2 own;
  for (nQWMS100::iStorageSession** session : {&_taskStorageSession, &_systemStorageSession}) {
    if (*session) nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(*session, own);
    *session = nullptr;
  }
  _streamExpert = nullptr;
  _destroyAllRecords();
  clear(own);
}

void tChannelTaskExpertData::_destroyAllRecords() {
  for (tChannelInstanceData* record : _channels) delete record;
  _channels.clear();
  _channelMap.clear();
}

nQWOBK100::tObject* tChannelTaskExpertData::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  nQWOBK100::tLongStatus ignored = 0;
  if (type == iChannelContextExpander::staticGetClass(ignored) ||
      type == iChannelManager::staticGetClass(ignored) || type == iTaskManager::staticGetClass(ignored) ||
      type == iAssistantTaskAccessor::staticGetClass(ignored) ||
      type == iDeviceNamesAccessor::staticGetClass(ignored))
    return &___OBKGetTObject();
  return tTaskExpertData::queryInterface(type, status);
}

void tChannelTaskExpertData::initialize(nQWMEL200::iChannelTaskFacade* facade, iStateAccessor* stateAccessor,
                                        nQWMSEL200::iStreamExpert* streamExpert, tObserverManager* observers,
                                        tTaskStateObserverRegistrarImplementation* registrar,
                                        tStatus2& status) {
  tTaskExpertData::initialize(facade, observers, registrar, status);
  if (status.isNotFatal()) {
    getStrategyTaskFacade().initialize(facade, this, this, getStorageSession(), &getDeviceExpertTree());
    getStrategyBroker().setTaskFacade(&getStrategyTaskFacade(), status);
  }
  _channelTaskFacade = facade;
  _stateAccessor = stateAccessor;
  _streamExpert = streamExpert;
  if (!streamExpert) return;
  nQWMEL200::iControlProviderExpert* first = streamExpert->getFirstControlProvider(status);
  nQWOBK100::tObject* reader = status.isFatal() || !first ? nullptr : &first->___OBKGetTObject();
  nQWMEL200::iControlProviderExpert* second = streamExpert->getSecondControlProvider(status);
  nQWOBK100::tObject* writer = status.isFatal() || !second ? nullptr : &second->___OBKGetTObject();
  setStreamSides(reader, writer);
}

void tChannelTaskExpertData::setTaskDescription(const tCaseInsensitiveWString& description,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _taskDescription = description;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tChannelTaskExpertData::getTaskDescription(tCaseInsensitiveWString& description, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    description = _taskDescription;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

std::uint32_t tChannelTaskExpertData::isAssistantTask(tStatus2& status) {
  return status.isFatal() ? 0 : tTaskExpertData::isAssistantTask();
}

void tChannelTaskExpertData::getEndpointDeviceIdentifier(const tCaseInsensitiveWString& channelName,
                                                         std::u16string& identifier, tStatus2& status) {
  tChannelInstanceData* record = _require(channelName, status);
  if (!record) return;
  identifier.assign(record->endpointDeviceIdentifier.data(), record->endpointDeviceIdentifier.size());
}

}  // namespace nQWMAS100
