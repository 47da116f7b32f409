/*
 * Makes a fixed table of interfaces known to the object broker at start-up and withdraws it at
 * shut-down. The range-error classes have their own pair of functions, which are called from here.
 * Shut-down runs in the reverse order of start-up, and both directions use the same table.
 */
#include "qwmel/classes.h"

#include "qwmel/attributes/iAttribute.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/tOBKReflectionAdapter.h"
#include "qwmel/rangeErrors/classes.h"

namespace nQWMEL200 {
namespace {

using nQWOBK100::registration;

// Each entry ties a class to the string it is registered under. The string is independent of the
// C++ type, so renaming a class does not change it. An interface added here is enrolled and
// withdrawn without further changes.
const nQWOBK100::tRegistration kClasses[] = {
    registration<iAttributeTransaction>("nQWMEL200::iAttributeTransaction"),
    registration<iAttributeRangeInitializer>("nQWMEL200::iAttributeRangeInitializer"),
    registration<iBufferExpert>("nQWMEL200::iBufferExpert"),
    registration<iChannelExpertMultiAttributeAccessor>("nQWMEL200::iChannelExpertMultiAttributeAccessor"),
    registration<iChannelExpertScaler>("nQWMEL200::iChannelExpertScaler"),
    registration<iControlProviderExpert>("nQWMEL200::iControlProviderExpert"),
    registration<iDeviceExpert>("nQWMEL200::iDeviceExpert"),
    registration<iDeviceExpertAccessor>("nQWMEL200::iDeviceExpertAccessor"),
    registration<iDeviceExpertMultiAttributeAccessor>("nQWMEL200::iDeviceExpertMultiAttributeAccessor"),
    registration<iDigitalPowerupStatesAccessor>("nQWMEL200::iDigitalPowerupStatesAccessor"),
    registration<iResourceController>("nQWMEL200::iResourceController"),
    registration<iSupportedSyncStrategies>("nQWMEL200::iSupportedSyncStrategies"),
    registration<iTimingExpert>("nQWMEL200::iTimingExpert"),
    registration<iWaitForNextSampleClockExpert>("nQWMEL200::iWaitForNextSampleClockExpert"),
    registration<iWaitForValidTimestamp>("nQWMEL200::iWaitForValidTimestamp"),
    registration<iWatchdogExpert>("nQWMEL200::iWatchdogExpert"),
    registration<nQWMUCK100::tOBKReflectionAdapter<iTaskFacade>>(
        "nQWMUCK100::tOBKReflectionAdapter<nQWMEL::iTaskFacade>"),
};

}  // namespace

// The attribute only places the code in the section for start-up code; it does not make the
// function run by itself.
[[gnu::section(".text.startup")]] void startUp() {
  nQWOBK100::enroll(kClasses);
  startUpRangeErrorClasses();
}

void shutDown() {
  shutDownRangeErrorClasses();
  nQWOBK100::withdraw(kClasses);
}

}  // namespace nQWMEL200
