#pragma once

/// The brokered classes of the stream experts' own folder.

#include <span>

#include "qwobku/tObject.h"

namespace nQWMSEL200 {

std::span<const nQWOBK100::tRegistration> expertClasses();

}  // namespace nQWMSEL200
