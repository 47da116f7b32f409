/*
 * Enrolls the calibration data map's class with the broker before it starts the task calibrations,
 * and on shutdown undoes both steps in the reverse order.
 */
#include "qwcal/classes.h"

#include "qwcal/tCalibrationContext.h"
#include "qwcal/taskBased/taskCalibrationClasses.h"

namespace nQWCAL100 {
namespace {

constexpr nQWOBK100::tRegistration kClasses[] = {
    nQWOBK100::registration<nQWCAL110::tCalibrationDataMap>("nQWCAL110::tCalibrationDataMap"),
};

}  // namespace

[[gnu::section(".text.startup")]] void startUp() {
  nQWOBK100::enroll(kClasses);
  startTaskCalibrations();
}

void shutDown() {
  stopTaskCalibrations();
  nQWOBK100::withdraw(kClasses);
}

}  // namespace nQWCAL100
