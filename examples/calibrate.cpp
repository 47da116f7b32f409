// Self-calibrates the simulated multifunction device, then runs an external calibration session on it,
// and prints the dates and temperatures of both calibrations before and after.
//
//   calibrate [--value VOLTS] [--password TEXT] [--help]
//
// The session sets up channel ai0, asks the device for its adjustment points, adjusts at the value given
// (default 5; the simulated device takes -10 to 10), records the calibration temperature and closes with
// the action that keeps the adjustment. The device keeps its calibration for the next run.
// Any failure prints the error report and ends with exit code 1.

#include <ctime>

#include "exampleSupport.h"
#include "os/registry.h"
#include "qwmsai/calibration/calibrationInformation.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/calibration/familyCalibration.h"

using namespace example;

namespace {

constexpr const char* kUsage =
    "usage: calibrate [--value VOLTS] [--password TEXT]\n"
    "Self-calibrates the simulated device, runs an external calibration of its channel ai0 at the value\n"
    "(default 5; the device takes -10 to 10) with the password (default the installation's), and prints\n"
    "the calibration dates and temperatures before and after. The device keeps them for the next run.";

// The procedure of a single-channel adjustment, as the simulated device keeps it, and the end action
// that keeps a session's adjustments.

/// The password that the installation gives every simulated device until a client changes it.
std::u16string installedPassword() {
  nOS::tRegistryValue value;
  nOS::readRegistryValue("SOFTWARE\\Quorwell\\Simulated Devices\\Calibration", "ExternalCalibrationPassword",
                         value);
  return value.text;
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
  std::string password = narrow(installedPassword());
  if (!parseOptions(argc, argv,
                    {{.name = "--value", .number = &value}, {.name = "--password", .text = &password}},
                    kUsage))
    return 2;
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
