#pragma once

/// Report items that the storage layer attaches to an error it raised. Each adds one item to the
/// status's tStatus2Description, creating one when the status has none; a description of another class
/// is replaced by a new tStatus2Description that keeps the code, component, file and line.

#include <cstdint>
#include <string_view>
#include <vector>

#include "qwkvra/rows.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

/// The attribute under usage 43; only when the status holds an error.
void reportAttributeID(tAttributeID attribute, tStatus2& status);
/// The attribute with the enumeration value 14828 under usage 19; the caller calls it only after
/// raising an error.
void reportEnumProperty(tAttributeID attribute, tStatus2& status);
/// The list under usage 413; only when the status holds an error.
void reportU32Property413(std::vector<std::uint32_t> values, tStatus2& status);

/// One wide string, a list of unsigned numbers or a list of doubles under the caller's usage; each only
/// when the status holds an error.
void reportWideString(std::u16string_view text, tUsage usage, tStatus2& status);
void reportU32(const std::vector<std::uint32_t>& values, tUsage usage, tStatus2& status);
void reportF64(const std::vector<double>& values, tUsage usage, tStatus2& status);

}  // namespace nQWMS100
