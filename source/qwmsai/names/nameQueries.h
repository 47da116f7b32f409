#pragma once

/// The names of the saved tasks and global channels of a store that user-interface controls offer, with
/// the items that configuration tools keep for objects not yet saved. Every function takes the status last
/// and does nothing when it already holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The saved tasks of the store of `storageURL` (empty: this machine's configuration store) that were
/// verified (`verified`), were not (`notVerified`, which also adds the tools' task items that no saved
/// task matches), or were saved through the programming interface (`savedFromInterface`), in name order.
void GetTaskNames(const tCaseInsensitiveWString& storageURL, std::uint32_t verified,
                  std::uint32_t notVerified, std::uint32_t savedFromInterface,
                  std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
/// The same for the saved global channels.
void GetGlobalChannelNames(const tCaseInsensitiveWString& storageURL, std::uint32_t verified,
                           std::uint32_t notVerified, std::uint32_t savedFromInterface,
                           std::vector<tCaseInsensitiveWString>& names, tStatus2& status);

}  // namespace nQWMSAI100
