#pragma once

/// Gives a status that already holds its code a description of the items given.

#include <initializer_list>

#include "qwmarlet/reportValue.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities {

/// The description is built on a status of its own; when that fails, `status` keeps its code alone.
void describeStatus(nQWSDX100::tStatus2& status, std::initializer_list<tReportItem> items);

}  // namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities
