#pragma once

/// The simulated driver: a driver client with state for every simulated device of this machine's store.
/// Each device keeps its self-test and reset counts, its firmware version and whether its calibration
/// manager is lent out; the state lives as long as the library is started. Thread-safe.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/deviceClientInterfaces.h"
#include "qwkpwu/driverBroker.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

/// What a simulated device has been through.
struct tSimulatedDeviceState {
  /// The routes made through the device's client: source and destination, fully qualified.
  std::vector<std::pair<std::u16string, std::u16string>> routes;
  std::uint32_t selfTests = 0;
  std::uint32_t resets = 0;
  std::uint32_t managersLent = 0;
  std::u16string firmwareVersion = u"1.4.0";
};

/// A copy of the device's state; the null state for a device that has none yet.
tSimulatedDeviceState getSimulatedDeviceState(const tSSGUID& device);

class tSimulatedCalibrationManager final : public nQWCAL100::iCalibrationManager {
  QW_CLASS(tSimulatedCalibrationManager, nQWCAL100::iCalibrationManager)
};

/// The driver client of interface version 1.2: device attributes, firmware version, calibration manager,
/// calibration information and the routes between the device's own terminals.
class tSimulatedDriverClient final : public nQWHXT120::iDriverClient,
                                     public nQWDCL100::iDeviceAttributes,
                                     public nQWDCL100::iDeviceFirmwareVersionProvider,
                                     public nQWCAL100::iCalibrationManagerBroker,
                                     public nQWCAL110::iCalibrationInfoProvider,
                                     public nQWDCL100::iImmediateRouting {
  QW_CLASS(tSimulatedDriverClient, nQWHXT120::iDriverClient, nQWDCL100::iDeviceAttributes,
           nQWDCL100::iDeviceFirmwareVersionProvider, nQWCAL100::iCalibrationManagerBroker,
           nQWCAL110::iCalibrationInfoProvider, nQWDCL100::iImmediateRouting)
 public:
  /// Learns its device from the GUID that the driver broker hands over.
  void attachObject(nQWOBK100::tObject* object, tStatus2& status) override;
  void selfTest(tStatus2& status) override;
  void reset(tStatus2& status) override;
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  /// Answers the product number of the device; every other attribute is refused with -200197.
  void getAttribute(tAttributeID& attribute, const std::u16string& qualifier, nQWAVL100::iValue& value,
                    tStatus2& status) override;
  void getFirmwareVersion(std::u16string& version, tStatus2& status) override;
  nQWCAL100::iCalibrationManager* acquireCalibrationManager(tStatus2& status) override;
  void releaseCalibrationManager(tStatus2& status) override;

  /// Both terminals must be the device's own ("/Dev2/PFI0"): -89129 otherwise. Disconnecting a route that
  /// was not made gives -89131; a tristated terminal drives no route any more.
  void connectTerminals(const std::u16string& source, const std::u16string& destination,
                        std::uint32_t modifier, tStatus2& status) override;
  void disconnectTerminals(const std::u16string& source, const std::u16string& destination,
                           tStatus2& status) override;
  void tristateOutputTerminal(const std::u16string& terminal, tStatus2& status) override;

 private:
  /// -89129 unless the terminal is one of the device's own.
  void _checkOwnTerminal(const std::u16string& terminal, tStatus2& status);

  tSSGUID _device{};
  tSimulatedCalibrationManager _manager;
};

/// The driver client of interface version 1.0: self test and reset only.
class tSimulatedLegacyDriverClient final : public nQWHXT100::iDriverClient {
  QW_CLASS(tSimulatedLegacyDriverClient, nQWHXT100::iDriverClient)
 public:
  void attachObject(nQWOBK100::tObject* object, tStatus2& status) override;
  void selfTest(tStatus2& status) override;
  void reset(tStatus2& status) override;

 private:
  tSSGUID _device{};
};

}  // namespace nQWSIMDEV100
