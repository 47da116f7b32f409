#pragma once

/// The calibration information of a device, read and written through its calibration manager, its
/// accessory manager or its calibration storage, without a session. Each accessor is named after the
/// attribute it serves, in hexadecimal (get1862 reads 0x1862). The narrow forms take a storage URL text
/// first (empty: this machine's store); the wide forms take the device name alone, drop a
/// "::||::hostname=" or "::||::URL=" suffix and use this machine's device. A device that offers no interface
/// for the attribute is -200197 naming the attribute; the storage accessors also report any failure of
/// their transaction so. Every accessor takes the status last and does nothing when it holds an error;
/// none takes a lock of the library.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWDCL100 {
class tDriverClientWrapper;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

void get1860(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status);
void get1860(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void get1861(const std::string& url, const tCaseInsensitiveWString& device, tCaseInsensitiveWString& value,
             tStatus2& status);
void get1861(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& value, tStatus2& status);
void set1861(const tCaseInsensitiveWString& device, const tCaseInsensitiveWString& value, tStatus2& status);
void get191C(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status);
void get191C(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void get1862(const std::string& url, const tCaseInsensitiveWString& device, tSSTimeAbsolute* value,
             tStatus2& status);
void get1862(const tCaseInsensitiveWString& device, tSSTimeAbsolute* value, tStatus2& status);
void get1864(const std::string& url, const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void get1864(const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void get1865(const std::string& url, const tCaseInsensitiveWString& device, tSSTimeAbsolute* value,
             tStatus2& status);
void get1865(const tCaseInsensitiveWString& device, tSSTimeAbsolute* value, tStatus2& status);
void set1865(const std::string& url, const tCaseInsensitiveWString& device, const tSSTimeAbsolute& value,
             tStatus2& status);
void get1867(const std::string& url, const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void get1867(const tCaseInsensitiveWString& device, double& value, tStatus2& status);
/// Takes the device name as it is given, suffix and all.
void set1867(const tCaseInsensitiveWString& device, double value, tStatus2& status);
void get1868(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status);
void get1868(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
/// The device's present temperature.
void get223B(const std::string& url, const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void get223B(const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void get2FEB(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status);
void get2FEB(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void set2FEB(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t value,
             tStatus2& status);
void set2FEB(const tCaseInsensitiveWString& device, std::uint32_t value, tStatus2& status);
void get2FEC(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status);
void get2FEC(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
/// Reads into the variable only when the whole transaction succeeds.
void get3055(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status);
void set3055(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t value,
             tStatus2& status);
void get3056(const std::string& url, const tCaseInsensitiveWString& device, tSSTimeAbsolute& value,
             tStatus2& status);
void set3056(const std::string& url, const tCaseInsensitiveWString& device, const tSSTimeAbsolute& value,
             tStatus2& status);

/// The object as an attribute of a name: null at once when the status holds an error; null and -89000 for
/// a null object or one of another class.
nQWMEL200::tAttribute<tCaseInsensitiveWString>* castToStringAttribute(nQWMEL200::iAttribute* attribute,
                                                                      tStatus2& status);

/// The temperature through the device client's temperature interface; -200445 when it has none.
void getDeviceCalibrationTemperature(nQWDCL100::tDriverClientWrapper& wrapper, double& temperature,
                                     tStatus2& status);

// ---- the calibration accessory of express modules

/// Routes two channels through the accessory, within the session.
void MAPIDuvaneConnectCalAccChannels(std::uint32_t handle, const tCaseInsensitiveWString& first,
                                     const tCaseInsensitiveWString& second, tStatus2& status);
void MAPIDuvaneDisconnectCalAccChannels(std::uint32_t handle, tStatus2& status);
void MAPIDuvaneSetCalAccBridgeOutput(std::uint32_t handle, double value, tStatus2& status);
/// Needs no session; the device fills the list as it sees fit.
void MAPIDuvaneGetPossibleCalAccConnections(const tCaseInsensitiveWString& device,
                                            const tCaseInsensitiveWString& channel,
                                            std::vector<tCaseInsensitiveWString>& connections,
                                            tStatus2& status);

}  // namespace nQWMSAI100
