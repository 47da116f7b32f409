#pragma once

/// The brokered classes of channel tasks' expert data.

#include <span>

#include "qwobku/tObject.h"

namespace nQWMAS100 {

std::span<const nQWOBK100::tRegistration> channelClasses();

}  // namespace nQWMAS100
