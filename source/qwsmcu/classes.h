#pragma once

/// The brokered classes of the scalers, known by name between start-up and shut-down.

#include <span>

#include "qwobku/tObject.h"

namespace nQWKVRF100::nQWSMCU100 {

void startUp();
void shutDown();

/// Each family's rows, enrolled by startUp in this order.
std::span<const nQWOBK100::tRegistration> coreClasses();
std::span<const nQWOBK100::tRegistration> inputClasses();
std::span<const nQWOBK100::tRegistration> sensorClasses();
std::span<const nQWOBK100::tRegistration> outputClasses();
std::span<const nQWOBK100::tRegistration> digitalAndCounterClasses();

}  // namespace nQWKVRF100::nQWSMCU100
