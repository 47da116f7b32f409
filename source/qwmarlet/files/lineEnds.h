#pragma once

/// The line-end rewriters for callers that carry a tStatus2: the status goes into a record of the
/// rewriter's kind and comes back by the merge rule. A status that holds an error leaves the output as it
/// was; a warning lets the rewriting run and stays.

#include <string>
#include <string_view>

#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0::nString {

/// Appends the input with every LF written as CR LF.
void toCrLfWithStatus(std::string_view input, std::string& output, nQWSDX100::tStatus2& status);
/// Appends the input with every CR LF written as LF.
void toLfWithStatus(std::string_view input, std::string& output, nQWSDX100::tStatus2& status);

}  // namespace nQWKVRF100::nQWMARLET_1_0::nString
