#include "support/simulatedDevice.h"

#include "qwtvcu/tTVCConfiguration.h"

namespace nTest {

namespace {

constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr std::uint32_t kSimulated = 1;

}  // namespace

nQWOSK100::tLibraryHandle addSimulatedDevice(nQWSDX100::tStatus2& status) {
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return nullptr;
  configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, kSimulated, status);
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  if (status.isFatal()) return nullptr;
  std::int32_t code = 0;
  nQWOSK100::tLibraryHandle library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  if (!library) status.setCodeByRule(code, "test", __FILE__, __LINE__, nullptr);
  return library;
}

}  // namespace nTest
