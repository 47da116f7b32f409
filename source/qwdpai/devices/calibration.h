#pragma once

/// Calibration of a device named by a storage-URL text (narrow; empty for this machine's store) and a
/// device name, through the configuration client interface: whether it is supported, self calibration
/// and the calibration-information values. The device name is used as it is given, a host suffix
/// included. Each function does the work of the measurement interface's function of the same name that
/// takes a URL text, and returns at once while the status holds an error. A device without calibration
/// answers 0 to isCalibrationSupported, -200445 to selfCalibrate and -200197 naming the attribute to the
/// getters.

#include <cstdint>

#include "qwdpai/configurationSessions.h"

namespace nQWDPAI100 {

void isCalibrationSupported(const char* url, const char16_t* device, std::uint32_t& supported,
                            tStatus2& status);
void selfCalibrate(const char* url, const char16_t* device, tStatus2& status);
/// The calibration text; it goes to the adder also when the query failed.
void get1861(const char* url, const char16_t* device, tWideTextAdder& adder, tStatus2& status);
/// Date and temperature of the last external calibration.
void get1862(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status);
void get1864(const char* url, const char16_t* device, double& value, tStatus2& status);
/// Date and temperature of the last self calibration.
void get1865(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status);
void get1867(const char* url, const char16_t* device, double& value, tStatus2& status);
void get1868(const char* url, const char16_t* device, std::uint32_t& value, tStatus2& status);
/// The device's present temperature.
void get223B(const char* url, const char16_t* device, double& value, tStatus2& status);

}  // namespace nQWDPAI100
