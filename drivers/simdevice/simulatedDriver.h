#pragma once

/// The simulated driver: a driver client with state for every simulated device of this machine's store.
/// Each device keeps its self-test and reset counts, its firmware version and whether its calibration
/// manager is lent out; the state lives as long as the library is started. Thread-safe. A device whose
/// product the catalogue marks as calibratable (class capability 6240) lends a calibration manager and
/// offers the calibration interfaces (simdevice/calibration/simulatedCalibration.h); any other lends none.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/deviceClientInterfaces.h"
#include "qwkpwu/driverBroker.h"
#include "qwmel/interfaces/capabilities.h"
#include "simdevice/calibration/simulatedCalibration.h"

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
  /// A network device: whether this host holds its reservation, and the time-out of the last reserve or
  /// release.
  bool reserved = false;
  std::uint32_t reservationTimeoutMilliseconds = 0;
};

/// A copy of the device's state; the null state for a device that has none yet.
tSimulatedDeviceState getSimulatedDeviceState(const tSSGUID& device);
/// Changes the device's state under the library's lock.
void changeSimulatedDeviceState(const tSSGUID& device, void (*change)(tSimulatedDeviceState&, std::uint32_t),
                                std::uint32_t argument);
/// Has the driver broker create clients of the class for the device from now on, until the library
/// stops. The library registers its simulated devices when it starts; devices of its products that are
/// present, or were added later, are registered when their client is first asked for.
void driveDevice(const tSSGUID& device, const std::string& driverClientClass, tStatus2& status);

/// True when the catalogue marks the device's product as calibratable.
bool isCalibratable(const tSSGUID& device);

/// The driver client of interface version 1.2: device attributes, firmware version, calibration manager
/// and, for a calibratable device, the calibration interfaces, the routes between the device's own
/// terminals, and the memories of the sensors on the device's TEDS channels
/// (simdevice/teds/simulatedSensors.h).
class tSimulatedDriverClient : public nQWHXT120::iDriverClient,
                               public nQWDCL100::iDeviceAttributes,
                               public nQWDCL100::iDeviceFirmwareVersionProvider,
                               public nQWCAL100::iCalibrationManagerBroker,
                               public nQWDCL100::iImmediateRouting,
                               public nQWDCL100::iTEDSCommunicator,
                               public nQWMEL200::iDigitalPowerupStatesAccessor {
  QW_CLASS(tSimulatedDriverClient, nQWHXT120::iDriverClient, nQWDCL100::iDeviceAttributes,
           nQWDCL100::iDeviceFirmwareVersionProvider, nQWCAL100::iCalibrationManagerBroker,
           nQWDCL100::iImmediateRouting, nQWDCL100::iTEDSCommunicator,
           nQWMEL200::iDigitalPowerupStatesAccessor)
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

  /// Both terminals must be the device's own ("/Dev2/PFI0"): -89129 naming the one that is not. A route
  /// from a terminal to itself, or to a destination that a route from another source drives (the device's
  /// own, or one of the resource library's facade from another device), gives -200077 naming both
  /// terminals and that other source; the same route again changes nothing. Disconnecting a route that was
  /// not made gives -89131 naming both terminals; a tristated terminal is driven by no route any more, the
  /// facade's included.
  void connectTerminals(const std::u16string& source, const std::u16string& destination,
                        std::uint32_t modifier, tStatus2& status) override;
  void disconnectTerminals(const std::u16string& source, const std::u16string& destination,
                           tStatus2& status) override;
  void tristateOutputTerminal(const std::u16string& terminal, tStatus2& status) override;

  void readMemory(std::uint32_t channel, std::uint32_t byteCount, std::uint32_t memorySize,
                  std::uint8_t* buffer, tStatus2& status) override;
  void writeMemory(std::uint32_t channel, std::uint32_t byteCount, std::uint32_t memorySize,
                   const std::uint8_t* buffer, tStatus2& status) override;
  void readRomID(std::uint32_t channel, std::uint8_t* romID, tStatus2& status) override;
  void readRegister(std::uint32_t channel, std::uint8_t* bytes, tStatus2& status) override;
  void writeRegister(std::uint32_t channel, const std::uint8_t* bytes, tStatus2& status) override;
  std::uint32_t isRegisterLocked(std::uint32_t channel, tStatus2& status) override;
  /// Every simulated device keeps its power-up states in the library's power-up expert.
  void getPowerupStatesExpertClassName(std::string& className, tStatus2& status) override;

 protected:
  tSSGUID _device{};

 private:
  /// -89129 unless the terminal is one of the device's own.
  void _checkOwnTerminal(const std::u16string& terminal, tStatus2& status);
  /// -89129 unless both terminals of a route are the device's own, naming the one that is not, the route's
  /// terminals and the device that it names.
  void _checkRouteTerminals(const std::u16string& source, const std::u16string& destination,
                            tStatus2& status);

  bool _calibratable();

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
