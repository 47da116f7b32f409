#pragma once

/// The one place where the descriptions decode narrow text.

#include <string>

#include "qwsdxu/tStatus2.h"

namespace nQWMSTS100 {

std::u16string toWideInActiveCodePage(const std::string& text, nQWSDX100::tStatus2& status);

}  // namespace nQWMSTS100
