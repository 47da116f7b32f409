/*
 * Ties the calibration interfaces and the built-in classes to the names under which the object
 * broker finds them. Starting and stopping use the same table, so an entry added there is both
 * enrolled and withdrawn.
 */
#include "qwcal/taskBased/taskCalibrationClasses.h"

#include "qwcal/taskBased/tBasicShuntCalibration.h"
#include "qwcal/taskBased/tSoftwareBridgeNullCalibration.h"
#include "qwcal/taskBased/taskCalibrationInterfaces.h"

namespace nQWCAL100 {

QW_DEFINE_CLASS(iShuntCalibration);
QW_DEFINE_CLASS(iShuntCalibration2);
QW_DEFINE_CLASS(iBridgeNullCalibration);

}  // namespace nQWCAL100

namespace nQWCAL110 {

QW_DEFINE_CLASS(iThermocoupleLeadOffsetNullingCalibration);

}  // namespace nQWCAL110

namespace nQWCAL100 {
namespace {

using nQWOBK100::registration;

// The strings are lookup keys: runCalibrationClasses passes the class name held by a channel
// attribute to tClass::forName, so renaming an entry breaks channels that still hold the old name.
constexpr nQWOBK100::tRegistration kClasses[] = {
    registration<iShuntCalibration>("nQWCAL100::iShuntCalibration"),
    registration<iShuntCalibration2>("nQWCAL100::iShuntCalibration2"),
    registration<iBridgeNullCalibration>("nQWCAL100::iBridgeNullCalibration"),
    registration<nQWCAL110::iThermocoupleLeadOffsetNullingCalibration>(
        "nQWCAL110::iThermocoupleLeadOffsetNullingCalibration"),
    registration<tSoftwareBridgeNullCalibration>("nQWCAL100::tSoftwareBridgeNullCalibration"),
    registration<tBasicShuntCalibration>("nQWCAL100::tBasicShuntCalibration"),
};

}  // namespace

[[gnu::section(".text.startup")]] void startTaskCalibrations() { nQWOBK100::enroll(kClasses); }
void stopTaskCalibrations() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWCAL100
