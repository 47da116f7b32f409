#include "qwmas/task/systemStorageURL.h"

namespace nQWMSAI100 {

std::uint32_t resolveSystemStorageURL(const nQWMS100::tURL& storage, nQWMS100::tURL& system,
                                      nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  const nQWMS100::tURL::tBackingStoreType type = storage.getBackingStoreType(status);
  if (status.isFatal()) return 0;
  switch (type) {
    case nQWMS100::tURL::kFile:
    case nQWMS100::tURL::kInMemory:
    case nQWMS100::tURL::kStringStorage: {
      nQWMS100::tLocalZYSGlobalSystemStorageURL local(status);
      if (status.isFatal()) return 0;
      system = local;
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace nQWMSAI100
