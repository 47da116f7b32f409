#include "qwmas/readers/tAutoTransitioningExpertBase.h"

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/readWrite.h"
#include "qwkvra/readWriteNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streamExperts.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tTask.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwobku/rpcServer.h"

namespace nQWMAS100 {

namespace {

using nQWKVRF100::raise;
using namespace nQWKVRA100;
using tI32Attribute = nQWMEL200::tAttribute<std::int32_t>;
using tU64Attribute = nQWMEL200::tAttribute<std::uint64_t>;

template <class tAttributeKind>
tAttributeKind* castAttribute(nQWMEL200::iAttribute* attribute, tStatus2& status) {
  auto* typed = attribute ? nQWOBK100::classCast<tAttributeKind>(attribute) : nullptr;
  if (!typed && !status.isFatal()) raise(status, kErrorWrongClass);
  return typed;
}

/// The attribute's value as readers see it: refreshed first when it has a retrieval strategy.
template <class tAttributeKind>
typename tAttributeKind::tValueType retrieve(tAttributeKind& attribute, tStatus2& status) {
  if (attribute.getRetrievalStrategy()) attribute._invokeRetrievalStrategy(status);
  return attribute.getCoercedValue();
}

}  // namespace

tAutoTransitioningExpertBase::tAutoTransitioningExpertBase(nQWKVRA100::tAttributeID autoStartID,
                                                           tStatus2& status)
    : _autoStart(autoStartID, status) {}

template <class tInterface>
tInterface* tAutoTransitioningExpertBase::queryTask(tStatus2& status) {
  if (status.isFatal() || !_task) return nullptr;
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tObject* answer = _task->queryInterface(tInterface::staticGetClass(code), status);
  auto* typed = answer ? nQWOBK100::classCast<tInterface>(answer) : nullptr;
  if (!typed && !status.isFatal()) raise(status, kErrorWrongClass);
  return typed;
}

template iAttributeStateFacade* tAutoTransitioningExpertBase::queryTask<iAttributeStateFacade>(tStatus2&);
template iMultiDeviceTimingExpert* tAutoTransitioningExpertBase::queryTask<iMultiDeviceTimingExpert>(
    tStatus2&);
template iMultiDeviceBufferAttributeAccessor*
tAutoTransitioningExpertBase::queryTask<iMultiDeviceBufferAttributeAccessor>(tStatus2&);

std::uint32_t tAutoTransitioningExpertBase::commit(nQWMEL200::iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return 1;
  return &attribute == static_cast<nQWMEL200::iAttribute*>(&_autoStart) ? 0 : 1;
}

void tAutoTransitioningExpertBase::bind(tTask* task, nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  _task = task;
  _facade = facade;
  _runtime = task ? &task->getRuntimeController() : nullptr;
  if (status.isFatal()) return;
  _autoStart.setOwner(facade);
  _autoStart.setDefaultValue(1, status);
  if (!status.isFatal()) _autoStart.setCommittalStrategy(this);
}

void tAutoTransitioningExpertBase::refuseEnding(tStatus2& status) const {
  if (status.isFatal()) return;
  raise(status, kErrorRuntimeAborted);
  nameTaskOfFailure({kErrorRuntimeAborted}, status);
}

bool tAutoTransitioningExpertBase::isRunning() const {
  return _runtime && _runtime->getRuntimeState() >= kRuntimeRunning;
}
bool tAutoTransitioningExpertBase::isStarted() const { return _runtime && _runtime->isStarted() != 0; }
bool tAutoTransitioningExpertBase::isExplicitlyStarted() const {
  return _task && _task->isExplicitlyStarted() != 0;
}

void tAutoTransitioningExpertBase::verifyIfNotStarted(tStatus2& status) {
  if (!_task || isStarted() || status.isFatal()) return;
  _task->poll(status);
  if (!isRunning()) _task->verifyImplicitly(status);
}

void tAutoTransitioningExpertBase::abortIfAborted(std::int32_t codeBefore, const tStatus2& status) {
  if (codeBefore < 0 || !_runtime) return;
  if (status.code != kErrorRuntimeAborted && status.code != kErrorStreamAborted) return;
  tStatus2 aborted;
  _runtime->abort(aborted);
}

std::int32_t tAutoTransitioningExpertBase::readTimingValue(nQWKVRA100::tAttributeID id, std::int32_t fallback,
                                                           tStatus2& status) {
  if (status.isFatal() || !_task) return fallback;
  _task->verifyImplicitly(status);
  auto* timing = queryTask<iMultiDeviceTimingExpert>(status);
  if (!timing) return fallback;
  auto* attribute = castAttribute<tI32Attribute>(timing->getClockMasterTimingAttribute(id, status), status);
  if (!attribute) return fallback;
  const std::int32_t value = retrieve(*attribute, status);
  return status.isFatal() ? fallback : value;
}

std::uint64_t tAutoTransitioningExpertBase::readSampleCount(tStatus2& status) {
  if (status.isFatal() || !_task) return 0;
  auto* timing = queryTask<iMultiDeviceTimingExpert>(status);
  _task->verifyImplicitly(status);
  if (!timing || status.isFatal()) return 0;
  auto* attribute = castAttribute<tU64Attribute>(
      timing->getClockMasterTimingAttribute(nQWKVRA100::kAttrSamplesPerChannel, status), status);
  if (!attribute) return 0;
  const std::uint64_t value = retrieve(*attribute, status);
  return status.isFatal() ? 0 : value;
}

std::int32_t tAutoTransitioningExpertBase::readReferenceTriggerKind(tStatus2& status) {
  const std::int32_t none = nQWKVRA100::kReferenceTriggerNone;
  if (status.isFatal() || !_task) return none;
  auto* timing = queryTask<iMultiDeviceTimingExpert>(status);
  _task->verifyImplicitly(status);
  if (!timing || status.isFatal()) return none;
  nQWMEL200::iAttribute* found =
      timing->getTriggerMasterTimingAttribute(nQWKVRA100::kAttrReferenceTriggerKind, status);
  if (status.code == kErrorAttributeNotSupported) {
    status.clear();
    return none;
  }
  auto* attribute = castAttribute<tI32Attribute>(found, status);
  if (!attribute) return none;
  const std::int32_t value = retrieve(*attribute, status);
  return status.isFatal() ? none : value;
}

std::uint32_t tAutoTransitioningExpertBase::isZeroOnEveryDevice(nQWKVRA100::tAttributeID id,
                                                                tStatus2& status) {
  if (status.isFatal() || !_task) return 0;
  _task->verifyImplicitly(status);
  auto* buffers = queryTask<iMultiDeviceBufferAttributeAccessor>(status);
  if (!buffers) return 0;
  tAttributeVector attributes;
  buffers->getBufferAttributes(id, tCaseInsensitiveWString(), attributes, status);
  if (status.code == kErrorAttributeNotSupported) {
    status.clear();
    return 0;
  }
  for (nQWMEL200::iAttribute* each : attributes) {
    auto* attribute = castAttribute<tU64Attribute>(each, status);
    if (!attribute) return 0;
    if (retrieve(*attribute, status) != 0) return 0;
  }
  return status.isFatal() ? 0 : 1;
}

void tAutoTransitioningExpertBase::nameTaskOfFailure(std::initializer_list<nQWKVRA100::tStatusCode> codes,
                                                     tStatus2& status) const {
  // The far host of a task's streams that is lost or does not answer fails the task's transfer: the
  // report names the task beside the host, as a stream here that fails names its task.
  bool listed = status.isFatal() && nQWZYRPCServer100::isTransportFailure(status.code);
  for (nQWKVRA100::tStatusCode code : codes) listed = listed || status.code == code;
  if (listed) nQWMEL200::nameDescribedTask(_facade, status);
}

void tAutoTransitioningExpertBase::raiseRefusal(nQWKVRA100::tStatusCode code,
                                                nQWKVRA100::tAttributeID decisive, std::int32_t value,
                                                tStatus2& status) const {
  const nQWKVRA100::tAttributeID autoStart = _autoStart.getID();
  if (decisive == 0)
    return raise(status, code,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{autoStart}},
                  {kUsageAttributeValue, nQWKVRF100::tEnumProperty(autoStart, 0)}});
  raise(status, code,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{decisive}},
         {kUsageAttributeValue, nQWKVRF100::tEnumProperty(decisive, value)},
         {kUsageAttribute, nQWKVRF100::tPropertyID{autoStart}},
         {kUsageAttributeValue, nQWKVRF100::tEnumProperty(autoStart, 0)}});
}

template <class tSide>
nQWMEL200::iAttribute* tAutoTransitioningExpert<tSide>::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (id == _autoStart.getID()) return &_autoStart;
  if (_task) _task->poll(status);
  return _side ? _side->getAttribute(id, status) : nullptr;
}

template <class tSide>
std::uint32_t tAutoTransitioningExpert<tSide>::getRawDataWidth(tStatus2& status) {
  const std::int32_t before = status.code;
  verifyIfNotStarted(status);
  const std::uint32_t width = _side ? _side->getRawDataWidth(status) : 0;
  if (before >= 0) nameTaskOfFailure({kErrorTaskHasNoInput, kErrorTaskHasNoOutput}, status);
  return width;
}

template <class tSide>
std::uint64_t tAutoTransitioningExpert<tSide>::getNumberOfChannels(std::uint32_t type, tStatus2& status) {
  verifyIfNotStarted(status);
  return _side ? _side->getNumberOfChannels(type, status) : 0;
}

template <class tSide>
void tAutoTransitioningExpert<tSide>::getChannelNames(std::uint32_t type, nQWMSEL200::tChannelNames& names,
                                                      tStatus2& status) {
  verifyIfNotStarted(status);
  if (_side) _side->getChannelNames(type, names, status);
}

template <class tSide>
std::uint32_t tAutoTransitioningExpert<tSide>::getScaledDataWidth(const tCaseInsensitiveWString& channelName,
                                                                  nQWMSRL100::tScaledDataFormat format,
                                                                  tStatus2& status) {
  verifyIfNotStarted(status);
  return _side ? _side->getScaledDataWidth(channelName, format, status) : 0;
}

template <class tSide>
std::uint32_t tAutoTransitioningExpert<tSide>::getScaledDataWidth(std::uint32_t type, std::uint32_t position,
                                                                  nQWMSRL100::tScaledDataFormat format,
                                                                  tStatus2& status) {
  verifyIfNotStarted(status);
  return _side ? _side->getScaledDataWidth(type, position, format, status) : 0;
}

template <class tSide>
std::uint32_t tAutoTransitioningExpert<tSide>::getMaxScaledDataWidth(std::uint32_t type,
                                                                     nQWMSRL100::tScaledDataFormat format,
                                                                     tStatus2& status) {
  verifyIfNotStarted(status);
  return _side ? _side->getMaxScaledDataWidth(type, format, status) : 0;
}

template class tAutoTransitioningExpert<nQWMSEL200::iReaderExpert>;
template class tAutoTransitioningExpert<nQWMSEL200::iWriterExpert>;

}  // namespace nQWMAS100
