#pragma once

/// The brokered classes of the task object and its parts.

#include <span>

#include "qwobku/tObject.h"

namespace nQWMAS100 {

std::span<const nQWOBK100::tRegistration> taskClasses();

}  // namespace nQWMAS100
