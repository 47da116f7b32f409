#pragma once

/// The simulated driver: a driver client with state for every simulated device of this machine's store.
/// Each device keeps its self-test and reset counts, its firmware version and whether its calibration
/// manager is lent out; the state lives as long as the library is started. Thread-safe. A device whose
/// product the catalogue marks as calibratable (class capability 6240) lends a calibration manager and
/// offers the calibration interfaces (simdevice/calibration/simulatedCalibration.h); any other lends none.

#include <cstdint>
#include <string>

#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/deviceClientInterfaces.h"
#include "qwkpwu/driverBroker.h"
#include "simdevice/calibration/simulatedCalibration.h"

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

/// True when the catalogue marks the device's product as calibratable.
bool isCalibratable(const tSSGUID& device);

/// The driver client of interface version 1.2: device attributes, firmware version, calibration manager
/// and, for a calibratable device, the calibration interfaces.
class tSimulatedDriverClient final : public nQWHXT120::iDriverClient,
                                     public nQWDCL100::iDeviceAttributes,
                                     public nQWDCL100::iDeviceFirmwareVersionProvider,
                                     public nQWCAL100::iCalibrationManagerBroker {
  QW_CLASS(tSimulatedDriverClient, nQWHXT120::iDriverClient, nQWDCL100::iDeviceAttributes,
           nQWDCL100::iDeviceFirmwareVersionProvider, nQWCAL100::iCalibrationManagerBroker)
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
  /// Null, without an error, for a device that cannot be calibrated.
  nQWCAL100::iCalibrationManager* acquireCalibrationManager(tStatus2& status) override;
  void releaseCalibrationManager(tStatus2& status) override;

 private:
  bool _calibratable();

  tSSGUID _device{};
  int _calibratableState = -1;
  tSimulatedCalibration _calibration;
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
