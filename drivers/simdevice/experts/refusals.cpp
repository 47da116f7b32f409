/*
 * Turns a rejected setting into an error on the caller's status, together with the values that
 * explain it. The functions that build a report first ask whether the new code supersedes the one
 * already in the status, and return with the status untouched if it does not. Otherwise they fill
 * a local description builder item by item and hand it to raise with the code and the source
 * location. Items are added in a fixed order, and optional ones are skipped when absent or empty.
 */
#include "simdevice/experts/refusals.h"

#include "qwkvra/status/ranges.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tGenericStatusDescription.h"

namespace nQWSIMDEV100 {

using nQWKVRF100::tPropertyID;
using nQWKVRF100::tReportValue;

void refuseSetting(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID attribute,
                   const tReportValue& value, const tAllowedSpan& allowed, tStatusCode code,
                   std::source_location where) {
  // Zero stands for the default code. It has to be replaced before the supersedes test, which
  // would otherwise compare 0 instead of the code that is raised.
  if (code == 0) code = kErrorValueOutOfRange;
  if (!nQWKVRF100::supersedes(code, status.code)) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription builder;
  // The items are added under the builder's own status, not the caller's, which stays unchanged
  // until raise.
  tStatus2& building = builder.buildStatus();
  tReportValue(tPropertyID{attribute}).addTo(builder, kUsageAttribute, building);
  value.addTo(builder, kUsageRequestedValue, building);
  if (allowed.maximum) tReportValue(*allowed.maximum).addTo(builder, kUsageMaximum, building);
  if (allowed.minimum) tReportValue(*allowed.minimum).addTo(builder, kUsageMinimum, building);
  // The minimum is reported a second time as an excluded value. With minimum 0, maximum 10 and
  // aboveMinimum set, the report holds 10, then 0 as the minimum, then 0 as the excluded value.
  // Without a minimum the flag has no effect.
  if (allowed.minimum && allowed.aboveMinimum)
    tReportValue(*allowed.minimum).addTo(builder, kUsageExcludedValue, building);
  if (!channel.empty()) tReportValue(channel.view()).addTo(builder, kUsageChannelName, building);
  nQWKVRF100::raise(status, code, builder, where);
}

void refuseValueCount(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID attribute,
                      const std::vector<double>& values, std::size_t least, std::source_location where) {
  if (!nQWKVRF100::supersedes(kErrorValueOutOfRange, status.code)) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription builder;
  tStatus2& building = builder.buildStatus();
  tReportValue(tPropertyID{attribute}).addTo(builder, kUsageAttribute, building);
  tReportValue(values).addTo(builder, kUsageRequestedValue, building);
  // The count is taken from the list itself, so the two agree. For values {1.5} and least 2 the
  // report holds the list, the count 1 and the minimum 2; an empty list gives the count 0.
  tReportValue(values.size()).addTo(builder, kUsageValueCount, building);
  tReportValue(least).addTo(builder, kUsageMinimum, building);
  if (!channel.empty()) tReportValue(channel.view()).addTo(builder, kUsageChannelName, building);
  nQWKVRF100::raise(status, kErrorValueOutOfRange, builder, where);
}

// Unlike the refusals around it, this one takes no channel, so the report names just the attribute
// and its values.
void refuseChoice(tStatus2& status, tAttributeID attribute, const tReportValue& value,
                  const std::vector<std::u16string>& allowed, std::source_location where) {
  if (!nQWKVRF100::supersedes(kErrorValueOutOfRange, status.code)) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription builder;
  tStatus2& building = builder.buildStatus();
  tReportValue(tPropertyID{attribute}).addTo(builder, kUsageAttribute, building);
  value.addTo(builder, kUsageRequestedValue, building);
  if (!allowed.empty()) tReportValue(allowed).addTo(builder, kUsageAllowedValues, building);
  nQWKVRF100::raise(status, kErrorValueOutOfRange, builder, where);
}

void refuseEqualSettings(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID refused,
                         tAttributeID other, const tReportValue& value, std::source_location where) {
  // The shared value is passed twice, as the refused attribute's and as the other's, with no
  // allowed items between. The location is handed on explicitly; left to its default, it would
  // point at this line instead of at the caller.
  refuseBesideSetting(status, channel, refused, value, {}, other, value, where);
}

void refuseBesideSetting(tStatus2& status, const tCaseInsensitiveWString& channel, tAttributeID refused,
                         const tReportValue& value, std::initializer_list<nQWKVRF100::tReportItem> allowed,
                         tAttributeID other, const tReportValue& otherValue, std::source_location where) {
  if (!nQWKVRF100::supersedes(kErrorValueOutOfRange, status.code)) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription builder;
  tStatus2& building = builder.buildStatus();
  tReportValue(tPropertyID{refused}).addTo(builder, kUsageAttribute, building);
  value.addTo(builder, kUsageRequestedValue, building);
  // The caller chooses each item's usage and the order, and an empty list adds nothing.
  for (const nQWKVRF100::tReportItem& item : allowed) item.value.addTo(builder, item.usage, building);
  // This is the second item under kUsageAttribute, so position tells the two attributes apart: the
  // refused one comes first with its requested value, the other follows with its attribute value.
  tReportValue(tPropertyID{other}).addTo(builder, kUsageAttribute, building);
  otherValue.addTo(builder, kUsageAttributeValue, building);
  if (!channel.empty()) tReportValue(channel.view()).addTo(builder, kUsageChannelName, building);
  nQWKVRF100::raise(status, kErrorValueOutOfRange, builder, where);
}

void refuseTerminal(tStatus2& status, tStatusCode code, tAttributeID attribute,
                    const tCaseInsensitiveWString& terminal, std::u16string_view device,
                    const tCaseInsensitiveWString& channel, std::u16string_view meant,
                    std::source_location where) {
  // The comparison uses the caller's code, since this refusal has no fixed one.
  if (!nQWKVRF100::supersedes(code, status.code)) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription builder;
  tStatus2& building = builder.buildStatus();
  // The code decides where the device goes: ahead of the attribute as the name looked up when it
  // was not found, otherwise after the terminal as the device. It is reported exactly once, even
  // when its text is empty.
  const bool deviceUnknown = code == kErrorDeviceNotFound;
  if (deviceUnknown) tReportValue(device).addTo(builder, kUsageNameLookedUp, building);
  tReportValue(tPropertyID{attribute}).addTo(builder, kUsageAttribute, building);
  tReportValue(terminal.view()).addTo(builder, kUsageRequestedValue, building);
  if (!deviceUnknown) tReportValue(device).addTo(builder, kUsageDevice, building);
  if (!channel.empty()) tReportValue(channel.view()).addTo(builder, kUsageChannelName, building);
  if (!meant.empty()) tReportValue(meant).addTo(builder, kUsageTerminalWithDevice, building);
  nQWKVRF100::raise(status, code, builder, where);
}

void refuseScaleSetting(tStatus2& status, const tCaseInsensitiveWString& scale,
                        const tCaseInsensitiveWString& channel, tAttributeID attribute,
                        const tReportValue& value, std::initializer_list<nQWKVRF100::tReportItem> allowed,
                        std::source_location where) {
  if (!nQWKVRF100::supersedes(kErrorValueOutOfRange, status.code)) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription builder;
  tStatus2& building = builder.buildStatus();
  tReportValue(scale.view()).addTo(builder, kUsageScaleName, building);
  tReportValue(tPropertyID{attribute}).addTo(builder, kUsageAttribute, building);
  value.addTo(builder, kUsageRequestedValue, building);
  for (const nQWKVRF100::tReportItem& item : allowed) item.value.addTo(builder, item.usage, building);
  // The channel is added without a test for empty text, so an empty name would still appear as an
  // item.
  tReportValue(channel.view()).addTo(builder, kUsageChannelName, building);
  nQWKVRF100::raise(status, kErrorValueOutOfRange, builder, where);
}

}  // namespace nQWSIMDEV100
