#include "qwmas/passThrough/classes.h"

#include "qwmas/passThrough/passThroughSupervisors.h"

namespace nQWMAS100 {

namespace {

using nQWOBK100::registration;

const nQWOBK100::tRegistration kPassThroughClasses[] = {
    registration<tPassThroughPrimitiveSettings>("nQWMAS100::tPassThroughPrimitiveSettings"),
    registration<tInputPassThroughPrimitiveSupervisor>("nQWMAS100::tInputPassThroughPrimitiveSupervisor"),
    registration<tBufferInputPassThroughPrimitiveSupervisor>(
        "nQWMAS100::tBufferInputPassThroughPrimitiveSupervisor"),
    registration<tOutputPassThroughPrimitiveSupervisor>("nQWMAS100::tOutputPassThroughPrimitiveSupervisor"),
    registration<tBufferOutputPassThroughPrimitiveSupervisor>(
        "nQWMAS100::tBufferOutputPassThroughPrimitiveSupervisor"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> passThroughClasses() {
  return kPassThroughClasses;
}

}  // namespace nQWMAS100
