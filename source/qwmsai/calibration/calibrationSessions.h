#pragma once

/// External-calibration sessions on a device, named by the calibration handle that the device's
/// calibration manager picks, and the device-level calibration operations that need no session. Every
/// function takes the status last and does nothing when it already holds an error. Any thread may call
/// any of them: calls on one handle are serialised, calls on different handles run side by side.

#include <cstdint>
#include <string>

#include "qwdcl/calibrationInterfaces.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWDCL100 {
class tDriverClientWrapper;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tCalFunction = std::int32_t;

class tMutexWrapper;

/// Holds a calibration handle for the scope: its use count raised and its lock taken, so that a close
/// waits for the holder. An unknown handle is -200112 and holds nothing.
class tCalHandleGuard {
 public:
  tCalHandleGuard(std::uint32_t handle, tStatus2& status);
  ~tCalHandleGuard() { leave(); }
  tCalHandleGuard(const tCalHandleGuard&) = delete;
  tCalHandleGuard& operator=(const tCalHandleGuard&) = delete;

  /// The session's wrapper; null when the handle is not held.
  nQWDCL100::tDriverClientWrapper* wrapper() const { return _wrapper; }
  /// Lets the handle go before the end of the scope.
  void leave();

 private:
  tMutexWrapper* _lock = nullptr;
  nQWDCL100::tDriverClientWrapper* _wrapper = nullptr;
};

/// Writes the handle only when the session is open and registered.
void MAPIInitExtCal(const tCaseInsensitiveWString& device, const std::u16string& password,
                    std::uint32_t* handle, tStatus2& status);
/// Forgets the handle at once, waits until no call holds it, then ends the session on its device.
void MAPICloseExtCal(std::uint32_t handle, nQWCAL100::tEndCalAction action, tStatus2& status);
/// As MAPICloseExtCal; a negative code ends the session with action 1, which drops what it adjusted.
void MAPICloseExtCal1620(std::uint32_t handle, nQWCAL100::tEndCalAction action, std::int32_t code,
                         tStatus2& status);

/// -200445 when the device cannot calibrate itself.
void MAPISelfCalibrate(const std::string& url, const tCaseInsensitiveWString& device, tStatus2& status);
void MAPISelfCalibrate(const tCaseInsensitiveWString& device, tStatus2& status);
void MAPIRestoreLastExternCalConst(const tCaseInsensitiveWString& device, tStatus2& status);
void MAPIChangeExtCalPassword(const tCaseInsensitiveWString& device, const std::u16string& password,
                              const std::u16string& newPassword, tStatus2& status);
/// 1 or 0; 0 without an error for a device without calibration manager. Writes 0 also when the status
/// holds an error on entry.
void MAPIGetCalSupported(const std::string& url, const tCaseInsensitiveWString& device,
                         std::uint32_t& supported, tStatus2& status);
void MAPIGetCalSupported(const tCaseInsensitiveWString& device, std::uint32_t& supported, tStatus2& status);

/// False, with -200170 naming the channel (usage 30) and the session's device (usage 1), when a physical
/// channel of the list names another device than the session's, so that a step never reaches the
/// session's device with a channel of another; true otherwise, also when the status holds an error.
bool namesOnlySessionChannels(const tCalHandleGuard& guard, const tCaseInsensitiveWString& channels,
                              tStatus2& status);

/// One gain adjustment of an analog-input channel through the session device's calibration adjuster.
void aiChanGainCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                         double second, tCalFunction function, tStatus2& status);

/// The device's second-generation interfaces, owned by its manager; null with -200445 (replacing any
/// earlier error of the look-up) when it offers none.
nQWCAL110::iCalibrationDataCollector* getCalibrationDataCollector(nQWDCL100::tDriverClientWrapper* wrapper,
                                                                  tStatus2& status);
nQWCAL110::iCalibrationDataPointStrategy* getCalibrationDataPointStrategy(
    nQWDCL100::tDriverClientWrapper* wrapper, tStatus2& status);
nQWCAL110::iCalibrationAccessoryManager* getCalibrationAccessoryManager(
    nQWDCL100::tDriverClientWrapper* wrapper, tStatus2& status);
/// The device client's adjuster; null with -200445 (replacing any earlier error) when it offers none.
nQWCAL100::iCalibrationAdjuster* getCalibrationAdjuster(nQWDCL100::tDriverClientWrapper* wrapper,
                                                        tStatus2& status);

}  // namespace nQWMSAI100
