#include "qwmuck/physicalChannelUtilities.h"

#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"

namespace nQWMUCK100 {

void addChannelErrorDescription(tStatusCode code, const nQWKVRS100::tCaseInsensitiveWString& name,
                                nQWSDX100::tStatus2& status, std::source_location where) {
  nQWKVRF100::raise(status, code, {{kUsagePhysicalChannel, name}}, where);
}

}  // namespace nQWMUCK100
