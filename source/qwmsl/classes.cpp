/*
 * Enrols and withdraws the same table of class registrations, so a class added to kClasses is
 * covered by both calls.
 */
#include "qwmsl/classes.h"

#include "qwmsl/tEmbeddedStatusStatusDescription.h"

namespace nQWMSL100 {
namespace {

constexpr nQWOBK100::tRegistration kClasses[] = {
    nQWOBK100::registration<tEmbeddedStatusStatusDescription>("nQWMSL100::tEmbeddedStatusStatusDescription"),
};

}  // namespace

[[gnu::section(".text.startup")]] void startUp() { nQWOBK100::enroll(kClasses); }
void shutDown() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWMSL100
