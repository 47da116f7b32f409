/*
 * Defines the interface classes, gathers the class lists of the task model and brings the layer up
 * and down. startUp enrols the lists with the broker first, then starts the sensor map, plugs the
 * device-system wait into the storage layer, makes the task states and starts the task factory.
 * shutDown undoes these steps in exactly the opposite order, so a step added to one needs its
 * counterpart at the mirrored place in the other.
 */
#include "qwmas/classes.h"

#include <array>

#include "qwmas/assistant/classes.h"
#include "qwmas/channels/classes.h"
#include "qwmas/experts/classes.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/experts/tSensorMap.h"
#include "qwmas/experts/tTaskExpertData.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/passThrough/classes.h"
#include "qwmas/task/classes.h"
#include "qwmas/task/tTask.h"
#include "qwmas/task/tTaskFacadeImplementation.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmas/task/taskStates.h"
#include "qwms/hardware/tvcConfigInstance.h"

namespace nQWMAS100 {

// Each interface defined in this block also has a row in kInterfaceClasses. A new one needs both,
// because startUp enrols only what the rows name.
QW_DEFINE_CLASS(iAttributeStateFacade);
QW_DEFINE_CLASS(iRemoteTargetAccessor);
QW_DEFINE_CLASS(iTaskNameAccessor);
QW_DEFINE_CLASS(iRuntimeController);
QW_DEFINE_CLASS(iStateAccessor);
QW_DEFINE_CLASS(iTaskDoneAccessor);
QW_DEFINE_CLASS(iSoftwareEventGenerator);
QW_DEFINE_CLASS(iPrimitiveSupervisorMapAccessor);
QW_DEFINE_CLASS(iTaskStateObserverRegistrar);
QW_DEFINE_CLASS(iDeviceExpertInitializer);
QW_DEFINE_CLASS(iChannelManager);
QW_DEFINE_CLASS(iTaskManager);
QW_DEFINE_CLASS(iChannelContextExpander);
QW_DEFINE_CLASS(iAssistantTaskAccessor);
QW_DEFINE_CLASS(iDeviceNamesAccessor);
QW_DEFINE_CLASS(iDevicePathManager);
QW_DEFINE_CLASS(iObserverExpert);
QW_DEFINE_CLASS(iObserverManager);
QW_DEFINE_CLASS(iSynchronizationStrategy);
QW_DEFINE_CLASS(iBufferAttributeAccessor);
QW_DEFINE_CLASS(iMultiDeviceBufferAttributeAccessor);
QW_DEFINE_CLASS(iMultiDeviceDeviceAttributeAccessor);
QW_DEFINE_CLASS(iMultiDeviceTimingExpert);

namespace {

using nQWOBK100::registration;
using tClassList = std::span<const nQWOBK100::tRegistration> (*)();

// Holds functions rather than the rows themselves, so the array is a compile-time constant and a
// list is read only when startUp or shutDown calls it. The order matters: enrolment runs from
// front to back and withdrawal from back to front.
constexpr std::array kClassLists = {interfaceClasses,   taskClasses,   syncClasses,     channelClasses,
                                    passThroughClasses, expertClasses, assistantClasses};

// Each row ties a type to its qualified name as text. The compiler does not compare the two, so a
// renamed interface needs its string changed by hand.
const nQWOBK100::tRegistration kInterfaceClasses[] = {
    registration<iAttributeStateFacade>("nQWMAS100::iAttributeStateFacade"),
    registration<iRemoteTargetAccessor>("nQWMAS100::iRemoteTargetAccessor"),
    registration<iTaskNameAccessor>("nQWMAS100::iTaskNameAccessor"),
    registration<iRuntimeController>("nQWMAS100::iRuntimeController"),
    registration<iStateAccessor>("nQWMAS100::iStateAccessor"),
    registration<iTaskDoneAccessor>("nQWMAS100::iTaskDoneAccessor"),
    registration<iSoftwareEventGenerator>("nQWMAS100::iSoftwareEventGenerator"),
    registration<iPrimitiveSupervisorMapAccessor>("nQWMAS100::iPrimitiveSupervisorMapAccessor"),
    registration<iTaskStateObserverRegistrar>("nQWMAS100::iTaskStateObserverRegistrar"),
    registration<iDeviceExpertInitializer>("nQWMAS100::iDeviceExpertInitializer"),
    registration<iChannelManager>("nQWMAS100::iChannelManager"),
    registration<iTaskManager>("nQWMAS100::iTaskManager"),
    registration<iChannelContextExpander>("nQWMAS100::iChannelContextExpander"),
    registration<iAssistantTaskAccessor>("nQWMAS100::iAssistantTaskAccessor"),
    registration<iDeviceNamesAccessor>("nQWMAS100::iDeviceNamesAccessor"),
    registration<iDevicePathManager>("nQWMAS100::iDevicePathManager"),
    registration<iObserverExpert>("nQWMAS100::iObserverExpert"),
    registration<iObserverManager>("nQWMAS100::iObserverManager"),
    registration<iSynchronizationStrategy>("nQWMAS100::iSynchronizationStrategy"),
    registration<iBufferAttributeAccessor>("nQWMAS100::iBufferAttributeAccessor"),
    registration<iMultiDeviceBufferAttributeAccessor>("nQWMAS100::iMultiDeviceBufferAttributeAccessor"),
    registration<iMultiDeviceDeviceAttributeAccessor>("nQWMAS100::iMultiDeviceDeviceAttributeAccessor"),
    registration<iMultiDeviceTimingExpert>("nQWMAS100::iMultiDeviceTimingExpert"),
};

/// The storage layer's one-time wait for the device system, which this layer's manager makes.
void waitForDeviceSystem() {
  // The plugged function takes no status, so the outcome of the wait stays in this local and is
  // not passed on to the storage layer.
  tStatus2 status;
  tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
}

}  // namespace

// The section attribute only decides where the code is placed in the binary, not when it may run:
// shutDown calls this function too.
[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> interfaceClasses() {
  return kInterfaceClasses;
}

[[gnu::section(".text.startup")]] void startUp() {
  // The classes are enrolled before the steps below run, so those steps can already find them by
  // name.
  for (tClassList list : kClassLists) nQWOBK100::enroll(list());
  tSensorMap::startUp();
  nQWMSAI100::setDeviceSystemInitializationWait(waitForDeviceSystem);
  startUpTaskStates();
  tTaskFactory::startUp();
}

void shutDown() {
  tTaskFactory::shutDown();
  shutDownTaskStates();
  // Takes the function pointer back, so the storage layer no longer calls into this layer once it
  // is down.
  nQWMSAI100::setDeviceSystemInitializationWait(nullptr);
  tSensorMap::shutDown();
  // Walks the array backwards: assistantClasses is withdrawn first and interfaceClasses last.
  for (auto list = kClassLists.rbegin(); list != kClassLists.rend(); ++list) nQWOBK100::withdraw((*list)());
}

}  // namespace nQWMAS100
