#pragma once

// The simulated multifunction device "Dev1" of the benchmarks that run tasks, and the settings they use.

#include "qwkvra/rows.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nBench {

inline constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
inline constexpr std::uint32_t kSimulated = 1;
inline constexpr std::int32_t kVolts = 10348, kRisingEdge = 0, kFiniteSamples = 10178;
inline constexpr std::int32_t kDefaultTerminalConfiguration = -1;
inline constexpr std::int32_t kReadFromFirstSample = 10424;
inline constexpr nQWKVRA100::tAttributeID kReadRelativeTo = 6410;

/// Adds "Dev1" to the store of this program's home, once; false when that failed.
inline bool storeSimulatedDevice() {
  static const bool stored = [] {
    nQWSDX100::tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    if (!configuration) return false;
    configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, kSimulated,
                                                                    status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    return status.isNotFatal();
  }();
  return stored;
}

}  // namespace nBench
