#include "qwmarlet/zyp/tOskDeviceTreeLockHelper.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

void tOskDeviceTreeLockHelper::deviceRemoved(nQWOSK100::iDevice*, std::int32_t*) {
  std::lock_guard wait(_section);
}

}  // namespace nQWKVRF100::nQWMARLET_1_0
