#pragma once

/// Report text grows piece by piece; a piece that does not fit in memory cuts the report short.

#include <source_location>
#include <string>
#include <string_view>

#include "qwsdxu/tStatus2.h"

namespace nQWMERC100 {

/// Appends `piece` to `output`; -50352 in a good status when the text cannot grow.
void appendText(std::u16string& output, std::u16string_view piece, nQWSDX100::tStatus2& status,
                std::source_location where = std::source_location::current());
/// -50352 in a good status.
void noteOutOfMemory(nQWSDX100::tStatus2& status,
                     std::source_location where = std::source_location::current());

}  // namespace nQWMERC100
