#pragma once

// A device library of stand-in driver clients that inject calibration faults: a device registered with
// one of them calibrates as a simulated device does, except for the fault chosen for it.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "qwkpwu/driverBroker.h"
#include "simdevice/calibration/simulatedCalibration.h"

namespace nTest {

enum class tCalibrationFault {
  none,
  noManager,            ///< the broker lends no manager
  firstGenerationOnly,  ///< the manager hands out no second-generation interfaces
  fixedHandle,          ///< every session opens under the handle kFixedHandle
  failingAdjustment,    ///< every adjustment fails with kInjectedError
  blockingAdjustment,   ///< an adjustment waits inside until released
  olderManager,         ///< the broker lends a manager of the first generation only
};

inline constexpr std::uint32_t kFixedHandle = 77;
inline constexpr std::int32_t kInjectedError = -209901;

/// Makes the device's next driver clients inject the fault.
void injectCalibrationFault(const tSSGUID& device, tCalibrationFault fault, nQWSDX100::tStatus2& status);

/// Where a blocking adjustment waits: entered() once it is inside, release() lets it go.
class tAdjustmentGate {
 public:
  static tAdjustmentGate& instance();
  void waitUntilEntered();
  void release();
  void enterAndWait();

 private:
  std::mutex _lock;
  std::condition_variable _changed;
  bool _entered = false;
  bool _released = false;
};

/// Enrolls and withdraws the stand-in classes with the broker.
void enrollStandIns();
void withdrawStandIns();

}  // namespace nTest
