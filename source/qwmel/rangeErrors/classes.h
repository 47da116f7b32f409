#pragma once

/// The brokered range-error descriptions, enrolled by the component's start-up and withdrawn by its
/// shut-down.

#include <span>

#include "qwobku/tObject.h"

namespace nQWMEL200 {

/// The registrations in start-up order.
std::span<const nQWOBK100::tRegistration> rangeErrorClasses();

void startUpRangeErrorClasses();
void shutDownRangeErrorClasses();

}  // namespace nQWMEL200
