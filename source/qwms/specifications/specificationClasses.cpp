#include "qwms/specifications/specificationClasses.h"

#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/specifications/tScaleSpecification.h"

namespace nQWMS100 {
namespace {

constexpr nQWOBK100::tRegistration kClasses[] = {
    nQWOBK100::registration<tChannelSpecification>("nQWMS100::tChannelSpecification"),
    nQWOBK100::registration<tChannelTaskSpecification>("nQWMS100::tChannelTaskSpecification"),
    nQWOBK100::registration<tScaleSpecification>("nQWMS100::tScaleSpecification"),
};

}  // namespace

[[gnu::section(".text.startup")]] void enrollSpecificationClasses() { nQWOBK100::enroll(kClasses); }
void withdrawSpecificationClasses() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWMS100
