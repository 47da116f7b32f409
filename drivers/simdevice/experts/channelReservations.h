#pragma once

/// The physical channels of simulated devices that tasks of this process hold between their reserve and
/// the step that gives their resources back. Tasks of other processes are not seen. Thread-safe.

#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSIMDEV100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Holds each of `channels` of `device` on `host` (empty: this one) for `holder`, whose task is named
/// `task`, in place of what the holder held before; a channel that the holder already holds stays its
/// own. -229640 naming the first channel that another holder has, and that holder's task, and then
/// nothing changes.
void reservePhysicalChannels(const void* holder, std::u16string_view host, const tSSGUID& device,
                             const std::vector<tCaseInsensitiveWString>& channels, std::u16string_view task,
                             tStatus2& status);
/// Gives back everything that `holder` holds; nothing for a holder that holds nothing.
void releasePhysicalChannels(const void* holder);

}  // namespace nQWSIMDEV100
