#include "qwmas/experts/classes.h"

#include "qwmas/experts/tDeviceTaskExpertData.h"
#include "qwmas/experts/tTaskExpertData.h"

namespace nQWMAS100 {

namespace {

const nQWOBK100::tRegistration kExpertClasses[] = {
    nQWOBK100::registration<tDeviceTaskExpertData>("nQWMAS100::tDeviceTaskExpertData"),
    // The shared base of the task's expert data: only the kinds derived from it are made.
    nQWOBK100::abstractRegistration<tTaskExpertData>("nQWMAS100::tTaskExpertData"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> expertClasses() {
  return kExpertClasses;
}

}  // namespace nQWMAS100
