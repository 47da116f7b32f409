#pragma once

/// The brokered classes of the experts that the library holds itself: the assistant task expert and the
/// simulated expert.

#include <span>

#include "qwobku/tObject.h"

namespace nQWMAS100 {

std::span<const nQWOBK100::tRegistration> assistantClasses();

}  // namespace nQWMAS100
