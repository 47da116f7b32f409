#pragma once

/// The brokered classes of the expert data of device tasks.

#include <span>

#include "qwobku/tObject.h"

namespace nQWMAS100 {

std::span<const nQWOBK100::tRegistration> expertClasses();

}  // namespace nQWMAS100
