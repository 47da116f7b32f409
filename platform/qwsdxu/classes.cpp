/*
 * Keeps one constant table that pairs the status library's classes with the names the broker knows
 * them by. startUp hands the table over and shutDown takes the same table back, so the two cannot
 * drift apart.
 */
#include "qwsdxu/classes.h"

#include "qwsdxu/iReportableTranslator.h"
#include "qwsdxu/tJSONStatusDescription.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWSDX100 {
namespace {

using nQWOBK100::registration;

// The names are written out by hand and do not always follow the C++ spelling: the number types
// use short forms such as i32 and f64, and the u16string instance goes by _STL::wstring. Changing
// a string here changes the name a class is found by, even though the code still compiles. A class
// added to the library needs its own line to be known by name.
constexpr nQWOBK100::tRegistration kClasses[] = {
    registration<iStatus2Description>("nQWSDX100::iStatus2Description"),
    registration<tStatus2Description>("nQWSDX100::tStatus2Description"),
    registration<tJSONStatusDescription>("nQWSDX100::tJSONStatusDescription"),
    registration<iVariantReportable>("nQWSDX100::iVariantReportable"),
    registration<tPropertyIDReportable>("nQWSDX100::tPropertyIDReportable"),
    registration<tEnumPropertyReportable>("nQWSDX100::tEnumPropertyReportable"),
    registration<tGUIDReportable>("nQWSDX100::tGUIDReportable"),
    registration<tNewlineReportable>("nQWSDX100::tNewlineReportable"),
    registration<tIntrinsicTypeReportable<std::int32_t>>("nQWSDX100::tIntrinsicTypeReportable<i32>"),
    registration<tIntrinsicTypeReportable<std::uint32_t>>("nQWSDX100::tIntrinsicTypeReportable<u32>"),
    registration<tIntrinsicTypeReportable<std::int64_t>>("nQWSDX100::tIntrinsicTypeReportable<i64>"),
    registration<tIntrinsicTypeReportable<std::uint64_t>>("nQWSDX100::tIntrinsicTypeReportable<u64>"),
    registration<tIntrinsicTypeReportable<double>>("nQWSDX100::tIntrinsicTypeReportable<f64>"),
    registration<tIntrinsicTypeReportable<std::u16string>>(
        "nQWSDX100::tIntrinsicTypeReportable<_STL::wstring>"),
    registration<tIntrinsicTypeReportable<tSSTimeAbsolute>>(
        "nQWSDX100::tIntrinsicTypeReportable<tSSTimeAbsolute>"),
    registration<iReportableTranslatorForEmptyContainers>(
        "nQWSDX100::iReportableTranslatorForEmptyContainers"),
    registration<iReportableTranslatorForI64>("nQWSDX100::iReportableTranslatorForI64"),
    registration<iReportableTranslatorTimeAbsolute>("nQWSDX100::iReportableTranslatorTimeAbsolute"),
};

}  // namespace

void startUp() { nQWOBK100::enroll(kClasses); }
void shutDown() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWSDX100
