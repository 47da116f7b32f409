#pragma once

/// The simulated driver: a driver client with state for every simulated device of this machine's store.
/// Each device keeps its self-test and reset counts, its firmware version and whether its calibration
/// manager is lent out; the state lives as long as the library is started. Thread-safe.

#include <cstdint>
#include <string>

#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/deviceClientInterfaces.h"
#include "qwkpwu/driverBroker.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

/// What a simulated device has been through.
struct tSimulatedDeviceState {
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

/// The driver client of interface version 1.2: device attributes, firmware version, calibration manager
/// and calibration information.
class tSimulatedDriverClient final : public nQWHXT120::iDriverClient,
                                     public nQWDCL100::iDeviceAttributes,
                                     public nQWDCL100::iDeviceFirmwareVersionProvider,
                                     public nQWCAL100::iCalibrationManagerBroker,
                                     public nQWCAL110::iCalibrationInfoProvider {
  QW_CLASS(tSimulatedDriverClient, nQWHXT120::iDriverClient, nQWDCL100::iDeviceAttributes,
           nQWDCL100::iDeviceFirmwareVersionProvider, nQWCAL100::iCalibrationManagerBroker,
           nQWCAL110::iCalibrationInfoProvider)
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

 private:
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
