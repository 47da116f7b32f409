#include "simdevice/experts/classes.h"

#include "simdevice/experts/tSimulatedDeviceExpert.h"
#include "simdevice/sensors/tAIcustomScaleExpert.h"

namespace nQWSIMDEV100 {

namespace {

constexpr nQWOBK100::tRegistration kExpertClasses[] = {
    nQWOBK100::registration<tSimulatedDeviceExpert>(kDeviceExpertClassName),
    nQWOBK100::registration<nQWSNSE100::tAIcustomScaleExpert>(kAICustomScaleExpertClassName),
};

}  // namespace

void enrollExpertClasses() { nQWOBK100::enroll(kExpertClasses); }

void withdrawExpertClasses() { nQWOBK100::withdraw(kExpertClasses); }

}  // namespace nQWSIMDEV100
