#include "qwmsts/classes.h"

#include "qwmsts/tConflictingAttributesStatusDescription.h"
#include "qwmsts/tDeviceGUIDStatusDescription.h"
#include "qwmsts/tGenericStatusDescriptionWithF64.h"

namespace nQWMSTS100 {
namespace {

using nQWOBK100::registration;

const nQWOBK100::tRegistration kClasses[] = {
    registration<tGenericStatusDescription>("nQWMSTS100::tGenericStatusDescription"),
    registration<tGenericStatusDescriptionWithF64>("nQWMSTS100::tGenericStatusDescriptionWithF64"),
    registration<iVariantData>("nQWMSTS100::iVariantData"),
    registration<tVariantAttributeData<std::int32_t>>("nQWMSTS100::tVariantAttributeData<i32>"),
    registration<tVariantAttributeData<std::uint32_t>>("nQWMSTS100::tVariantAttributeData<u32>"),
    registration<tVariantAttributeData<std::uint64_t>>("nQWMSTS100::tVariantAttributeData<u64>"),
    registration<tVariantAttributeData<double>>("nQWMSTS100::tVariantAttributeData<f64>"),
    registration<tVariantAttributeData<std::u16string>>("nQWMSTS100::tVariantAttributeData<_STL::wstring>"),
    registration<tConflictingAttributesStatusDescription>(
        "nQWMSTS100::tConflictingAttributesStatusDescription"),
    registration<tDeviceGUIDStatusDescription>("nQWMSTS100::tDeviceGUIDStatusDescription"),
};

}  // namespace

[[gnu::section(".text.startup")]] void startUp() { nQWOBK100::enroll(kClasses); }
void shutDown() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWMSTS100
