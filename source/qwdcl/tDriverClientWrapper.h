#pragma once

/// Turns a device name and a host (or storage URL) text into a ready device client, and hands out the
/// device's calibration interfaces, which belong to the client and must not outlive the wrapper. No locks
/// of its own: one request, or one external-calibration session under its handle's lock, uses it.

#include <source_location>
#include <string>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwkvrs/tCaseInsensitiveWString.h"

namespace nQWCAL100 {
class iCalibrationManagerBroker;
class iCalibrationManager;
}  // namespace nQWCAL100
namespace nQWCAL110 {
class iCalibrationInfoProvider;
class iCalibrationStorage;
}  // namespace nQWCAL110

namespace nQWDCL100 {

class tDriverClientWrapper {
 public:
  /// -200220 when no device has the name. A device whose driver offers no client leaves the wrapper
  /// without one and the status as it was.
  tDriverClientWrapper(const tCaseInsensitiveWString& identifier, const std::string& host, tStatus2& status);
  ~tDriverClientWrapper();
  tDriverClientWrapper(const tDriverClientWrapper&) = delete;
  tDriverClientWrapper& operator=(const tDriverClientWrapper&) = delete;

  /// The name of the device, as the wrapper was made for it.
  const tCaseInsensitiveWString& getIdentifier() const { return _identifier; }
  /// -200445 naming this wrapper's device: it offers no calibration interface of the kind asked for.
  void raiseNoCalibration(tStatus2& status,
                          std::source_location where = std::source_location::current()) const;
  /// -50150 when there is none.
  iDeviceClient* getDeviceClient(tStatus2& status);
  /// Each is looked up once and then kept; -200445 when the device offers none.
  nQWCAL100::iCalibrationManager* getCalibrationManager(tStatus2& status);
  nQWCAL110::iCalibrationInfoProvider* getCalibrationInfoProvider(tStatus2& status);
  nQWCAL110::iCalibrationStorage* getCalibrationStorage(tStatus2& status);

 private:
  void _initialize(nQWMS100::iStorageSession* session, tStatus2& status);

  nQWCAL100::iCalibrationManagerBroker* _broker = nullptr;
  nQWCAL100::iCalibrationManager* _manager = nullptr;
  nQWCAL110::iCalibrationInfoProvider* _infoProvider = nullptr;
  nQWCAL110::iCalibrationStorage* _storage = nullptr;
  tCaseInsensitiveWString _identifier;
  std::string _host;
  iDeviceClient* _client = nullptr;
};

}  // namespace nQWDCL100
