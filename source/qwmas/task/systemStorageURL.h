#pragma once

/// Which system store a task's storage needs beside it: a store that holds no devices of its own (a file,
/// a text held in memory, an in-memory store) is paired with the configuration store of this machine.

#include <cstdint>

#include "qwms/session/tURL.h"

namespace nQWMSAI100 {

/// 1 when `storage` needs the system store `system` as its secondary store, 0 when `storage` is one
/// itself (`system` then stays as it was); -50150 for a URL without a record.
std::uint32_t resolveSystemStorageURL(const nQWMS100::tURL& storage, nQWMS100::tURL& system,
                                      nQWSDX100::tStatus2& status);

}  // namespace nQWMSAI100
