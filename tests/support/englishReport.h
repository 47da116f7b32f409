#pragma once

// The report of a status as a console client reads it.

#include <string>

#include "qwsdxu/tStatus2.h"

namespace nTest {

/// The report in English, from the string packs' library that the test loads for it.
std::string englishReport(const nQWSDX100::tStatus2& status);

}  // namespace nTest
