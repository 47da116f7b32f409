#include "qwdpai/devices/calibration.h"

#include <string>

#include "qwdpai/handles.h"
#include "qwmsai/calibration/calibrationInformation.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWDPAI100 {

namespace {

using nQWKVRS100::tCaseInsensitiveWString;

/// Runs `call` on copies of the caller's texts; a null text is the empty one.
template <class tCall>
void onDevice(const char* url, const char16_t* device, tStatus2& status, tCall call) {
  if (status.isFatal()) return;
  nQWMSAI100::guardClientCall(status, [&] {
    const std::string store = url ? std::string(url) : std::string();
    call(store, nHandles::copyName(device));
  });
}

}  // namespace

void isCalibrationSupported(const char* url, const char16_t* device, std::uint32_t& supported,
                            tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::MAPIGetCalSupported(store, name, supported, status);
  });
}

void selfCalibrate(const char* url, const char16_t* device, tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::MAPISelfCalibrate(store, name, status);
  });
}

void get1861(const char* url, const char16_t* device, tWideTextAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString text;
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::get1861(store, name, text, status);
  });
  adder.add(text.c_str(), status);
}

void get1862(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::get1862(store, name, &value, status);
  });
}

void get1864(const char* url, const char16_t* device, double& value, tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::get1864(store, name, value, status);
  });
}

void get1865(const char* url, const char16_t* device, tSSTimeAbsolute& value, tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::get1865(store, name, &value, status);
  });
}

void get1867(const char* url, const char16_t* device, double& value, tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::get1867(store, name, value, status);
  });
}

void get1868(const char* url, const char16_t* device, std::uint32_t& value, tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::get1868(store, name, value, status);
  });
}

void get223B(const char* url, const char16_t* device, double& value, tStatus2& status) {
  onDevice(url, device, status, [&](const std::string& store, const tCaseInsensitiveWString& name) {
    nQWMSAI100::get223B(store, name, value, status);
  });
}

}  // namespace nQWDPAI100
