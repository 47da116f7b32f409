#pragma once

// Statuses of the kinds that travel, for the targets' seeds.

#include <vector>

#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2.h"

namespace nFuzz {

/// A warning without items, an error with a text and a number, and one with a list.
inline std::vector<nQWSDX100::tStatus2> sampleStatuses() {
  std::vector<nQWSDX100::tStatus2> statuses(3);
  nQWKVRF100::raise(statuses[0], 88800);
  nQWKVRF100::raise(
      statuses[1], -200077,
      {{kUsageChannelName, std::u16string(u"Dev1/ai0")}, {kUsageDevice, std::u16string(u"Gerät")}});
  nQWKVRF100::raise(statuses[2], -200279, {{kUsageChannelName, std::u16string(u"a, b")}});
  return statuses;
}

}  // namespace nFuzz
