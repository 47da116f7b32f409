#pragma once

/// Errors about one physical channel.

#include <source_location>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMUCK100 {

/// Raises `code` by the merge rule with a description that names the channel (usage 30).
void addChannelErrorDescription(tStatusCode code, const nQWKVRS100::tCaseInsensitiveWString& name,
                                nQWSDX100::tStatus2& status,
                                std::source_location where = std::source_location::current());

}  // namespace nQWMUCK100
