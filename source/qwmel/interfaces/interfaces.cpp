/*
 * Holds the QW_DEFINE_CLASS definitions that go with the QW_CLASS declarations of the interface
 * headers, adds a described task's name to a status's report, and instantiates the reflection
 * adapter for `iTaskFacade`.
 */
#include "qwmarlet/reportItems.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/iChannelTaskFacade.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmel/interfaces/tOBKReflectionAdapter.h"

namespace nQWMEL200 {

QW_DEFINE_CLASS(iTaskFacade);
QW_DEFINE_CLASS(iAttributeChangeReapplier);
QW_DEFINE_CLASS(iChannelTaskFacade);
QW_DEFINE_CLASS(iPrimitiveSettingsManager);
QW_DEFINE_CLASS(iDescriptivePrimitiveSettingsManager);
QW_DEFINE_CLASS(iStorageSessionAccessor);
QW_DEFINE_CLASS(iTimingExpert);
QW_DEFINE_CLASS(iChannelExpert);
QW_DEFINE_CLASS(iDeviceExpertAccessor);
QW_DEFINE_CLASS(iDeviceExpert);
QW_DEFINE_CLASS(iDeviceExpertMultiAttributeAccessor);
QW_DEFINE_CLASS(iChannelExpertMultiAttributeAccessor);
QW_DEFINE_CLASS(iResourceController);
QW_DEFINE_CLASS(iControlProviderExpert);
QW_DEFINE_CLASS(iSupportedSyncStrategies);
QW_DEFINE_CLASS(iWaitForNextSampleClockExpert);
QW_DEFINE_CLASS(iWaitForValidTimestamp);
QW_DEFINE_CLASS(iWatchdogExpert);
QW_DEFINE_CLASS(iBufferExpert);
QW_DEFINE_CLASS(iChannelExpertScaler);
QW_DEFINE_CLASS(iDigitalPowerupStatesAccessor);
QW_DEFINE_CLASS(iResourceSettingsAndReservationManager);

void nameDescribedTask(nQWOBK100::tObject* facade, tStatus2& status) {
  // The cast crosses libraries, where it compares type names: callers spend it only on a failure.
  auto* manager = dynamic_cast<iDescriptivePrimitiveSettingsManager*>(facade);
  // A null facade ends here too, since a dynamic_cast of null gives null.
  if (!manager) return;
  // `getName` gets a status of its own, so that a failure to find the name never reaches the
  // caller's status; the name is then just left out.
  tStatus2 naming;
  std::u16string name;
  manager->getName(name, naming);
  if (naming.isNotFatal()) nQWKVRF100::addTaskNameReportItem(status, name);
}

}  // namespace nQWMEL200

namespace nQWMUCK100 {

// The header declares this instantiation extern, so code that includes it relies on the members
// emitted here.
template class tOBKReflectionAdapter<nQWMEL200::iTaskFacade>;

}  // namespace nQWMUCK100
