#include "qwmas/sync/multiDevice/tBFXBaseSyncStrategy.h"

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/reporting.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/sync/multiDevice/driverValues.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tBFXBaseSyncStrategy);
QW_DEFINE_CLASS(tOstrel2SyncStrategy);

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

void tBFXBaseSyncStrategy::checkAttribute4966(const tTimingExpertVector& experts, tStatus2& status) const {
  const tCollectedValues<std::int32_t> values =
      collectI32AttributeValues(experts, kAttrBurstHandshakingSetting4966, {kTriggerNone}, status);
  if (status.isNotFatal() && !values.allAllowed) raise(status, kErrorHandshakingWithSeveralDevices);
}

void tBFXBaseSyncStrategy::findGreatestAttribute10592(const tTimingExpertVector& experts,
                                                      std::int32_t& greatest, std::uint32_t& index,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  for (std::uint32_t position = 0; position < experts.size(); ++position) {
    auto* rank = findTyped<std::int32_t>(*experts[position], kAttrTimebaseRank, status);
    if (status.isFatal()) return;
    if (!rank) return raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{kAttrTimebaseRank}}});
    if (rank->getUserDesiredValue() > greatest) {
      greatest = rank->getUserDesiredValue();
      index = position;
    }
  }
}

void tBFXBaseSyncStrategy::checkChannelAttribute6177(tStatus2& status) const {
  iChannelManager* channels = getChannelManager();
  if (status.isFatal() || !channels) return;
  tNameList names;
  channels->getChannelNamesWithAttribute(kAttrChannelSetting6177, names, status);
  if (status.isFatal() || names.empty()) return;
  tAttributeList attributes;
  channels->getChannelAttributes(names, kAttrChannelSetting6177, attributes, status);
  if (status.isFatal() || attributes.empty()) return;
  auto* first = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attributes.front());
  if (!first) return;
  for (nQWMEL200::iAttribute* attribute : attributes) {
    auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attribute);
    if (typed && typed->getUserDesiredValue() != first->getUserDesiredValue())
      return raise(status, kErrorChannelsDisagreeOnSetting,
                   {{kUsageRangeAttribute, tPropertyID{kAttrChannelSetting6177}}});
  }
}

bool tOstrel2SyncStrategy::isApplicable(tStatus2& status) {
  return status.isNotFatal() && rootGUIDs().size() > 1;
}

void tOstrel2SyncStrategy::beginVerify(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorDevicesCannotBeSynchronised);
}

}  // namespace nQWMAS100
