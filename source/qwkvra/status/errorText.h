#pragma once

/// Status codes of the procedural code that reports through error-text records; each goes with the
/// error constant that its JSON text names.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorMemoryFull, -52000, "The memory for a text or a record ran out.")
QW_STATUS(kErrorInvalidParameter, -52005, "A parameter passed to a support function is not valid.")
QW_STATUS(kErrorResourceNotFound, -52006, "A folder, file, registry value or entry point that the operation needs was not found.")
QW_STATUS(kErrorUnsupportedFormat, -52029, "The text is not in a format that the conversion supports.")
