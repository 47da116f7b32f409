// Self-calibrates the simulated multifunction device, then runs an external calibration session on it,
// and prints the dates and temperatures of both calibrations before and after.
//
//   calibrate [--value VOLTS] [--help]
//
// The password of the session comes from the environment variable QWKVRF_CALIBRATION_PASSWORD, or, when
// that is not set, from the installation's setting for the simulated devices. It is never taken on the
// command line, where every user of the machine could read it in the list of processes.
//
// The session sets up channel ai0, asks the device for its adjustment points, adjusts at the value given
// (default 5; the simulated device takes -10 to 10, and another value ends the program with exit code 2
// before anything runs), records the calibration temperature and closes with the action that keeps the
// adjustment. The device keeps its calibration for the next run.
// Any failure prints the error report and ends with exit code 1.

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "exampleSupport.h"
#include "os/registry.h"
#include "qwmsai/calibration/calibrationInformation.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/calibration/familyCalibration.h"

using namespace example;

namespace {

// The span of the simulated device's adjustment points (docs/simulated-device.md): a value outside it is
// refused before anything runs, so that a run that cannot end well calibrates nothing.
constexpr double kLeastVolts = -10.0;
constexpr double kMostVolts = 10.0;

constexpr const char* kUsage =
    "usage: calibrate [--value VOLTS]\n"
    "Self-calibrates the simulated device, runs an external calibration of its channel ai0 at the value\n"
    "(default 5; the device takes -10 to 10), and prints the calibration dates and temperatures before\n"
    "and after. The device keeps them for the next run.\n"
    "The calibration password is read from the environment variable QWKVRF_CALIBRATION_PASSWORD (default\n"
    "the installation's); it is not taken on the command line, where other users could see it.";

constexpr const char* kPasswordVariable = "QWKVRF_CALIBRATION_PASSWORD";

/// The password that the installation gives every simulated device until a client changes it.
std::string installedPassword() {
  nOS::tRegistryValue value;
  nOS::readRegistryValue("SOFTWARE\\Quorwell\\Simulated Devices\\Calibration", "ExternalCalibrationPassword",
                         value);
  return narrow(value.text);
}

/// The password from the environment, or the installation's when the variable is not set.
std::string sessionPassword() {
  const char* given = std::getenv(kPasswordVariable);
  return given ? std::string(given) : installedPassword();
}

std::string dateOf(const tSSTimeAbsolute& time) {
  if (time.seconds == 0) return "never";
  const std::time_t seconds =
      static_cast<std::time_t>(time.seconds - tSSTimeAbsolute::kSecondsFrom1904To1970);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&seconds));
  return text;
}

void printCalibrations(const char* when, const tCaseInsensitiveWString& device) {
  tStatus2 status;
  tSSTimeAbsolute external{}, self{};
  double externalTemperature = 0.0, selfTemperature = 0.0;
  nQWMSAI100::get1862(device, &external, status);
  nQWMSAI100::get1864(device, externalTemperature, status);
  nQWMSAI100::get1865(device, &self, status);
  nQWMSAI100::get1867(device, selfTemperature, status);
  exitOnError(status);
  std::printf("%s:\n  external calibration %s at %.2f degC\n  self calibration     %s at %.2f degC\n", when,
              dateOf(external).c_str(), externalTemperature, dateOf(self).c_str(), selfTemperature);
}

}  // namespace

int main(int argc, char** argv) {
  double value = 5.0;
  for (int each = 1; each < argc; ++each)
    if (std::string_view(argv[each]).starts_with("--password")) {
      refuseArgument("--password", std::string("is not taken: set the password in ") + kPasswordVariable);
      return 2;
    }
  if (!parseOptions(argc, argv,
                    {{.name = "--value", .number = &value, .least = kLeastVolts, .most = kMostVolts}},
                    kUsage))
    return 2;
  const std::string password = sessionPassword();
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);
  exitOnError(status);
  printCalibrations("before", device);

  nQWMSAI100::MAPISelfCalibrate(device, status);
  exitOnError(status);

  std::uint32_t handle = 0;
  nQWMSAI100::MAPIInitExtCal(device, widen(password), &handle, status);
  exitOnError(status);
  const tCaseInsensitiveWString channel = device + tCaseInsensitiveWString(u"/ai0");
  std::vector<double> points;
  double temperature = 0.0;
  nQWMSAI100::MAPIKSeriesCalSetupF64(handle, kCalProcedureChannelAdjustment, channel, value, status);
  nQWMSAI100::MAPIKSeriesGetAdjustmentPointsF64(handle, kCalProcedureChannelAdjustment, points, status);
  nQWMSAI100::MAPIKSeriesAdjustPhysicalChannels(handle, kCalProcedureChannelAdjustment, channel, value,
                                                status);
  nQWMSAI100::get223B(device, temperature, status);
  nQWMSAI100::MAPIKSeriesSetCalTemp(handle, temperature, status);
  // A failed step leaves the session to be closed without keeping anything.
  tStatus2 closing;
  nQWMSAI100::MAPICloseExtCal1620(handle, kEndCalActionKeep, status.code, closing);
  exitOnError(status);
  exitOnError(closing);
  std::printf("adjusted %s at %g V; the device offered %zu adjustment points\n",
              narrow(channel.view()).c_str(), value, points.size());
  printCalibrations("after", device);
  return 0;
}
