#pragma once

/// Which configuration store stands behind a storage URL: a store that holds no devices of its own (a
/// file, a text held in memory, an in-memory store) is paired with the configuration store of this
/// machine, an offline store file with the store of the host it was made for. The measurement API and the
/// task factory both ask; it lives here, in the lower of the two layers.

#include <cstdint>
#include <string>

#include "qwms/session/tURL.h"

namespace nQWMSAI100 {

/// True when another store stands behind `storage` and `system` now names it; false when `storage` is a
/// configuration store itself (`system` then stays as it was); -50150 for a URL without a record.
bool resolveSystemStorageURL(const nQWMS100::tURL& storage, nQWMS100::tURL& system,
                             nQWSDX100::tStatus2& status);

/// The host an offline store file was made for; false with the reason when it cannot be read.
bool readOfflineStoreHost(const nQWMS100::tURL& url, std::u16string& host, nQWSDX100::tStatus2& status);

}  // namespace nQWMSAI100
