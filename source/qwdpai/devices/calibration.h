#pragma once

/// Calibration of a device named by a storage-URL text (narrow; empty for this machine) and a device name,
/// through the configuration client interface: whether it is supported, self calibration and the
/// calibration-information values by attribute. The work is the calibration layer's, which plugs it in;
/// until it does, every function gives -50256. Every function returns at once while the status holds an
/// error.

#include <cstdint>
#include <string>

#include "qwdpai/configurationSessions.h"

namespace nQWDPAI100 {

/// What the calibration layer offers a client; the attribute is one of the calibration-information
/// values (0x1861 text; 0x1862 and 0x1865 times; 0x1864, 0x1867 and 0x223B doubles; 0x1868 u32).
class iDeviceCalibration {
 public:
  virtual ~iDeviceCalibration() = default;
  virtual void isCalibrationSupported(const std::string& url, const std::u16string& device,
                                      std::uint32_t& supported, tStatus2& status) = 0;
  virtual void selfCalibrate(const std::string& url, const std::u16string& device, tStatus2& status) = 0;
  virtual void getText(const std::string& url, const std::u16string& device,
                       nQWKVRA100::tAttributeID attribute, std::u16string& value, tStatus2& status) = 0;
  virtual void getTime(const std::string& url, const std::u16string& device,
                       nQWKVRA100::tAttributeID attribute, tSSTimeAbsolute& value, tStatus2& status) = 0;
  virtual void getF64(const std::string& url, const std::u16string& device,
                      nQWKVRA100::tAttributeID attribute, double& value, tStatus2& status) = 0;
  virtual void getU32(const std::string& url, const std::u16string& device,
                      nQWKVRA100::tAttributeID attribute, std::uint32_t& value, tStatus2& status) = 0;
};
/// Stays owned by the caller; null withdraws it.
void setDeviceCalibration(iDeviceCalibration* calibration);

void isCalibrationSupported(const char* url, const char16_t* device, std::uint32_t& supported,
                            tStatus2& status);
void selfCalibrate(const char* url, const char16_t* device, tStatus2& status);
/// The text goes to the adder also when the query failed.
void get1861(const char* url, const char16_t* device, tWideTextAdder& adder, tStatus2& status);
void get1862(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status);
void get1864(const char* url, const char16_t* device, double& value, tStatus2& status);
void get1865(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status);
void get1867(const char* url, const char16_t* device, double& value, tStatus2& status);
void get1868(const char* url, const char16_t* device, std::uint32_t& value, tStatus2& status);
/// The device's calibration temperature.
void get223B(const char* url, const char16_t* device, double& value, tStatus2& status);

}  // namespace nQWDPAI100
