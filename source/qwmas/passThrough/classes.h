#pragma once

#include <span>

#include "qwobku/tObject.h"

namespace nQWMAS100 {

/// The pass-through settings and their four supervisors.
std::span<const nQWOBK100::tRegistration> passThroughClasses();

}  // namespace nQWMAS100
