#include "qwdpai/devices/calibration.h"

#include "qwdpai/handles.h"
#include "qwkvra/calibrationAttributes.h"

namespace nQWDPAI100 {

namespace {

nHandles::tPlugged<iDeviceCalibration> gCalibration;

iDeviceCalibration* calibration(tStatus2& status) { return gCalibration.get(status); }

std::string narrowCopy(const char* text) { return text ? std::string(text) : std::string(); }

template <class T, auto Get>
void getValue(const char* url, const char16_t* device, nQWKVRA100::tAttributeID attribute, T& value,
              tStatus2& status) {
  if (iDeviceCalibration* found = calibration(status))
    (found->*Get)(narrowCopy(url), nHandles::copyText(device), attribute, value, status);
}

}  // namespace

void setDeviceCalibration(iDeviceCalibration* calibration) { gCalibration.set(calibration); }

void isCalibrationSupported(const char* url, const char16_t* device, std::uint32_t& supported,
                            tStatus2& status) {
  if (iDeviceCalibration* found = calibration(status))
    found->isCalibrationSupported(narrowCopy(url), nHandles::copyText(device), supported, status);
}

void selfCalibrate(const char* url, const char16_t* device, tStatus2& status) {
  if (iDeviceCalibration* found = calibration(status))
    found->selfCalibrate(narrowCopy(url), nHandles::copyText(device), status);
}

void get1861(const char* url, const char16_t* device, tWideTextAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string text;
  getValue<std::u16string, &iDeviceCalibration::getText>(url, device, kAttrCalibrationText6241, text, status);
  adder.add(text.c_str(), status);
}

void get1862(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status) {
  getValue<tSSTimeAbsolute, &iDeviceCalibration::getTime>(url, device, kAttrCalibrationTime6242, value,
                                                          status);
}

void get1864(const char* url, const char16_t* device, double& value, tStatus2& status) {
  getValue<double, &iDeviceCalibration::getF64>(url, device, kAttrCalibrationF64x6244, value, status);
}

void get1865(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status) {
  getValue<tSSTimeAbsolute, &iDeviceCalibration::getTime>(url, device, kAttrCalibrationTime6245, value,
                                                          status);
}

void get1867(const char* url, const char16_t* device, double& value, tStatus2& status) {
  getValue<double, &iDeviceCalibration::getF64>(url, device, kAttrCalibrationF64x6247, value, status);
}

void get1868(const char* url, const char16_t* device, std::uint32_t& value, tStatus2& status) {
  getValue<std::uint32_t, &iDeviceCalibration::getU32>(url, device, kAttrCalibrationU32x6248, value, status);
}

void get223B(const char* url, const char16_t* device, double& value, tStatus2& status) {
  getValue<double, &iDeviceCalibration::getF64>(url, device, kAttrDeviceCalibrationTemperature, value,
                                                status);
}

}  // namespace nQWDPAI100
