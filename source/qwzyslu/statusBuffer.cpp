#include "qwzyslu/statusBuffer.h"

#include "qwmarlet/raise.h"

namespace nQWZYSL100 {

bool mergeStatusFromBuffer(std::span<const std::uint8_t> buffer, tStatus2& status) {
  tStatus2 remote;
  if (!readStatusFromBuffer(buffer, remote)) return false;
  nQWKVRF100::merge(status, remote);
  return true;
}

}  // namespace nQWZYSL100
