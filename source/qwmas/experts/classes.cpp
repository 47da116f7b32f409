#include "qwmas/experts/classes.h"

#include "qwmas/experts/tDeviceTaskExpertData.h"

namespace nQWMAS100 {

namespace {

const nQWOBK100::tRegistration kExpertClasses[] = {
    nQWOBK100::registration<tDeviceTaskExpertData>("nQWMAS100::tDeviceTaskExpertData"),
};

}  // namespace

std::span<const nQWOBK100::tRegistration> expertClasses() { return kExpertClasses; }

}  // namespace nQWMAS100
