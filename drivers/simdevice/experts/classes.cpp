/*
 * Keeps the library's own expert classes in one table that is both enrolled with and withdrawn
 * from nQWOBK100, and passes the sync and sensor classes on to their own functions.
 */
#include "simdevice/experts/classes.h"

#include "simdevice/bridge/tSimulatedBridgeModule.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"
#include "simdevice/experts/tSimulatedWatchdogExpert.h"
#include "simdevice/sensors/sensorExperts.h"
#include "simdevice/sync/tSynchronisedDeviceExpert.h"

namespace nQWSIMDEV100 {

namespace {

// Enrolment and withdrawal both read this one table, so a class added here is covered by both.
constexpr nQWOBK100::tRegistration kExpertClasses[] = {
    nQWOBK100::registration<tSimulatedDeviceExpert>(kDeviceExpertClassName),
    nQWOBK100::registration<tSimulatedWatchdogExpert>(kWatchdogExpertClassName),
    nQWOBK100::registration<tSimulatedBridgeModuleExpert>("nQWSIMDEV100::tSimulatedBridgeModuleExpert"),
    nQWOBK100::registration<tSimulatedLeadOffsetNulling>("nQWSIMDEV100::tSimulatedLeadOffsetNulling"),
};

}  // namespace

void enrollExpertClasses() {
  nQWOBK100::enroll(kExpertClasses);
  enrollSyncExpertClasses();
  nQWSNSE100::enrollSensorExpertClasses();
}

// Runs the three steps of enrollExpertClasses in reverse, so the table enrolled first is withdrawn
// last. A group added to one function needs its counterpart here.
void withdrawExpertClasses() {
  nQWSNSE100::withdrawSensorExpertClasses();
  withdrawSyncExpertClasses();
  nQWOBK100::withdraw(kExpertClasses);
}

}  // namespace nQWSIMDEV100
