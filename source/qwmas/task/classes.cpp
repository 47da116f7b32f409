#include "qwmas/task/classes.h"

#include "qwmas/events/tObserverManager.h"
#include "qwmas/events/tSoftwareActionReader.h"
#include "qwmas/events/tSoftwareEventGenerator.h"
#include "qwmas/readers/tAutoTransitioningReaderExpert.h"
#include "qwmas/readers/tAutoTransitioningWriterExpert.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tStateAccessor.h"
#include "qwmas/task/tTaskFacadeImplementation.h"
#include "qwmas/task/taskStates.h"

namespace nQWMAS100 {

namespace {

using nQWOBK100::abstractRegistration;
using nQWOBK100::registration;

const nQWOBK100::tRegistration kTaskClasses[] = {
    registration<tStateAccessor>("nQWMAS100::tStateAccessor"),
    registration<tTaskRuntimeData>("nQWMAS100::tTaskRuntimeData"),
    registration<tSoftwareActionReader>("nQWMAS100::tSoftwareActionReader"),
    registration<tSoftwareEventGenerator>("nQWMAS100::tSoftwareEventGenerator"),
    registration<tObserverManager>("nQWMAS100::tObserverManager"),
    abstractRegistration<tTaskFacadeImplementation>("nQWMAS100::tTaskFacadeImplementation"),
    abstractRegistration<tChannelTaskFacadeImplementation>("nQWMAS100::tChannelTaskFacadeImplementation"),
    abstractRegistration<tTaskStateObserverRegistrarImplementation>(
        "nQWMAS100::tTaskStateObserverRegistrarImplementation"),
    registration<tAutoTransitioningReaderExpert>("nQWMAS100::tAutoTransitioningReaderExpert"),
    registration<tAutoTransitioningWriterExpert>("nQWMAS100::tAutoTransitioningWriterExpert"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> taskClasses() {
  return kTaskClasses;
}

}  // namespace nQWMAS100
