#include "qwmsai/events/eventTimingAttributes.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/tAttributeObservable.h"
#include "qwmsai/tasks/tTask.h"

namespace nQWMSAI100::nEventAttributes {

namespace {

using nQWKVRF100::raise;

template <class tInterface>
tInterface* query(nQWMAS100::iTask& task, tStatusCode missing, tStatus2& status) {
  return queryTaskInterface<tInterface>(task, status, missing);
}

nQWMAS100::iMultiDeviceTimingExpert* timingOf(nQWMAS100::iTask& task, tStatus2& status) {
  tStatus2 asked;
  auto* timing = query<nQWMAS100::iMultiDeviceTimingExpert>(task, kErrorAttributeNotSupported, asked);
  // The frame answers every kind of absence of the timing devices alike.
  if (asked.isFatal()) raise(status, kErrorAttributeNotSupported);
  return timing;
}

template <class T>
nQWMEL200::tAttribute<T>* typed(nQWMEL200::iAttribute* attribute, tStatus2& status) {
  auto* typed = attribute ? nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute) : nullptr;
  if (!typed && !status.isFatal()) raise(status, kErrorWrongClass);
  return typed;
}

}  // namespace

void setAttributeStateNotVerified(nQWMAS100::iTask& task, tStatus2& status) {
  if (auto* facade = query<nQWMAS100::iAttributeStateFacade>(task, kErrorWrongClass, status))
    facade->setNotVerified(status);
}

void verifyAttributes(nQWMAS100::iTask& task, tStatus2& status) {
  if (auto* facade = query<nQWMAS100::iAttributeStateFacade>(task, kErrorWrongClass, status))
    facade->verifyIfNeeded(status);
}

// The event attributes are all served by the clock master.
template <class T>
void getMasterTimingAttribute(nQWMAS100::iTask& task, tAttributeID id, T& value, tStatus2& status) {
  verifyAttributes(task, status);
  if (status.isFatal()) return;
  nQWMAS100::iMultiDeviceTimingExpert* timing = timingOf(task, status);
  if (!timing) return;
  nQWMEL200::tAttribute<T>* attribute = typed<T>(timing->getClockMasterTimingAttribute(id, status), status);
  if (!attribute) return;
  if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
  if (!status.isFatal()) value = attribute->getCoercedValue();
}

template <class T>
void setTimingAttribute(nQWMAS100::iTask& task, tAttributeID id, const T& value, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::iMultiDeviceTimingExpert* timing = timingOf(task, status);
  if (!timing) return;
  nQWMAS100::tAttributeVector attributes;
  timing->getTimingAttributes(id, attributes, status);
  for (nQWMEL200::iAttribute* each : attributes) {
    if (status.isFatal()) return;
    nQWMEL200::tAttribute<T>* attribute = typed<T>(each, status);
    if (!attribute) return;
    // An observed attribute always hears of the set; a plain one is left alone when nothing would change.
    const bool observed = nQWOBK100::classCast<nQWMEL200::tAttributeObservable<T>>(each) != nullptr;
    if (!observed && attribute->getValueState() == nQWMEL200::kValueStateUserDesired &&
        attribute->getUserDesiredValue() == value && !attribute->getCommittalStrategy())
      continue;
    const std::uint32_t changed =
        attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
    if (changed && !status.isFatal()) setAttributeStateNotVerified(task, status);
  }
}

template void getMasterTimingAttribute(nQWMAS100::iTask&, tAttributeID, std::uint32_t&, tStatus2&);
template void getMasterTimingAttribute(nQWMAS100::iTask&, tAttributeID, std::uint64_t&, tStatus2&);
template void setTimingAttribute(nQWMAS100::iTask&, tAttributeID, const std::int32_t&, tStatus2&);
template void setTimingAttribute(nQWMAS100::iTask&, tAttributeID, const std::uint32_t&, tStatus2&);
template void setTimingAttribute(nQWMAS100::iTask&, tAttributeID, const std::uint64_t&, tStatus2&);

}  // namespace nQWMSAI100::nEventAttributes
