/*
 * Writes devices into the stored configuration and loads the library that drives the simulated
 * one. Both steps share one status, so a fatal failure while storing prevents the load.
 */
#include "support/simulatedDevice.h"

#include "qwtvcu/tTVCConfiguration.h"

namespace nTest {

void storeDevices(std::initializer_list<tStoredDevice> devices, nQWSDX100::tStatus2& status) {
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return;
  for (const tStoredDevice& device : devices)
    configuration->getDeviceConfiguration().createInstanceOfProduct(device.product, device.simulated, status);
  // Saving comes before finalize, while the configuration is still held.
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
}

nQWOSK100::tLibraryHandle loadSimulatedDeviceLibrary(nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::int32_t code = 0;
  nQWOSK100::tLibraryHandle library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  // The loader reports through a plain code, which is carried into the status here.
  if (!library) status.setCodeByRule(code, "test", __FILE__, __LINE__, nullptr);
  return library;
}

nQWOSK100::tLibraryHandle addSimulatedDevice(nQWSDX100::tStatus2& status) {
  storeDevices({{kMultifunctionProduct, 1}}, status);
  return loadSimulatedDeviceLibrary(status);
}

}  // namespace nTest
