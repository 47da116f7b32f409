// The topologies that the store's switch devices can be set to, as their products list them.

#include "qwkvra/status/store.h"
#include "qwkvra/switchNumbers.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

/// The catalogue's base of switch devices; their cards and carriers are no switches of their own.
constexpr tSSGUID kSwitchDeviceClass{
    0xC1B74069, 0x2108, 0x3D9C, {0x6D, 0xBD, 0xF1, 0x06, 0xBC, 0x02, 0xCA, 0x2E}};

}  // namespace

void tSwitchConfiguration::getAllTopologies(const tSSGUID& device,
                                            std::vector<tCaseInsensitiveWString>& topologies,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  const tSSGUID classID = _owner.getObjectClass(device, status);
  if (!table || status.isFatal() || !table->catalogue().isType(classID, kSwitchDeviceClass)) return;
  std::vector<tCaseInsensitiveWString> offered;
  tStatus2 reading;
  table->getClassStringVtrAttribute(classID, kAttrTrellixTopologies, offered, reading);
  // A product that lists no topologies has none to offer.
  if (reading.isFatal() && reading.code != kErrorNoSuchCapability) return merge(status, reading);
  topologies = std::move(offered);
}

}  // namespace nQWTVC100
