#pragma once

/// Devices of the simulated products that are not simulated by the configuration: a multifunction device
/// that is present, and a device on the network, which this host can reserve. Their products name one of
/// the two factories below, which have the driver broker reach the device through the simulated driver.

#include "qwdcl/deviceClientInterfaces.h"
#include "simdevice/simulatedDriver.h"

namespace nQWSIMDEV100 {

/// The driver client of a network device: what every simulated device offers, and the reservation of the
/// device for this host, kept with the device's state (a reservation by another host does not occur here).
class tSimulatedNetworkDriverClient final : public tSimulatedDriverClient,
                                            public nQWDCL100::iNetworkDeviceController2 {
  QW_CLASS(tSimulatedNetworkDriverClient, tSimulatedDriverClient, nQWDCL100::iNetworkDeviceController2)
 public:
  std::uint32_t isReachable(std::uint32_t timeoutMilliseconds, tStatus2& status) override;
  nQWDCL100::tReservationStatus getReservationStatus(std::uint32_t timeoutMilliseconds,
                                                     tStatus2& status) override;
  void reserve(std::uint32_t override, std::uint32_t timeoutMilliseconds, tStatus2& status) override;
  void unreserve(std::uint32_t timeoutMilliseconds, tStatus2& status) override;
  void reserved5(tStatus2& status) override;
  void refresh(tStatus2& status) override;
  void reserved2(tStatus2& status) override;
};

/// Has the device driven by the simulated driver, then makes its client as the framework's own factory
/// does.
class tSimulatedDeviceClientFactory : public nQWDCL100::iDeviceClientFactory {
  QW_CLASS(tSimulatedDeviceClientFactory, nQWDCL100::iDeviceClientFactory)
 public:
  nQWDCL100::iDeviceClient* createDeviceClient(nQWMS100::iStorageSession* session, const tSSGUID& device,
                                               tStatus2& status) override;
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

 protected:
  /// The class of the device's driver client.
  virtual const char* driverClientClass() const { return "nQWSIMDEV100::tSimulatedDriverClient"; }
};

class tSimulatedNetworkDeviceClientFactory final : public tSimulatedDeviceClientFactory {
  QW_CLASS(tSimulatedNetworkDeviceClientFactory, tSimulatedDeviceClientFactory)

 protected:
  const char* driverClientClass() const override { return "nQWSIMDEV100::tSimulatedNetworkDriverClient"; }
};

void enrollNetworkClasses();
void withdrawNetworkClasses();

}  // namespace nQWSIMDEV100
