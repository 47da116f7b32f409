/*
 * Adds single report items, such as names, attributes and numbers, to status descriptions. One
 * group writes straight into a builder or a given description and leaves failures in the status
 * that goes with it. The other group works on a finished status: it looks for an item that already
 * names the thing, adds one only if there is none, and drops its own failures in a local status so
 * that the reported error stays as it was. That group handles two description classes, the generic
 * one and the plain one, and leaves a description of another class alone.
 */
#include "qwmarlet/reportItems.h"

#include <algorithm>
#include <span>

#include "qwkvra/usages.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsts/tGenericStatusDescription.h"

namespace nQWKVRF100 {

// Adds without looking for an earlier item of the same usage; a failure stays in the builder's
// build status.
void addAttributeIDReportItem(nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage,
                              tAttributeID attributeID) {
  nQWSDX100::tStatus2& status = builder.buildStatus();
  builder.addReportItem(usage, nQWSDX100::tPropertyIDReportable(attributeID, status), status);
}

void addI32ReportItem(nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage, std::int32_t value) {
  nQWSDX100::tStatus2& status = builder.buildStatus();
  builder.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::int32_t>(value, status), status);
}

void addChannelNameReportItem(nQWSDX100::iStatus2Description* description,
                              const std::u16string& channelName) {
  // Takes a description rather than a status, so with none present there is nowhere to put the
  // name and it is dropped.
  if (!description) return;
  auto* object = static_cast<nQWOBK100::tObject*>(description);
  if (auto* generic = nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescription>(object)) {
    // A device item counts as naming the channel too, so a description that holds either usage is
    // left as it is.
    const bool named = std::ranges::any_of(generic->getUsageAndDataTypeVector(), [](const auto& entry) {
      return entry.usage == kUsageChannelName || entry.usage == kUsageDevice;
    });
    if (!named) generic->set(kUsageChannelName, channelName);
    return;
  }
  auto* plain = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(object);
  if (!plain) return;
  // Receives failures of the lookups and the add; it is discarded, so the caller does not learn of
  // them.
  nQWSDX100::tStatus2 local;
  std::uint32_t found = 0;
  if (plain->findMatchingUsageType(kUsageDevice, found, local) ||
      plain->findMatchingUsageType(kUsageChannelName, found, local))
    return;
  plain->addReportItem(kUsageChannelName,
                       nQWSDX100::tIntrinsicTypeReportable<std::u16string>(channelName, local), local);
}

namespace {

/// Puts `name` under `usage` into the status's description unless that already holds an item of one of
/// the `naming` usages; a status without a description gets one. Any failure is dropped.
void addNameReportItem(nQWSDX100::tStatus2& status, tUsage usage, const std::u16string& name,
                       std::span<const tUsage> naming) {
  // With an empty `naming` this is false for every usage, so the name is added whatever usages are
  // held.
  auto isNaming = [&](tUsage held) { return std::ranges::find(naming, held) != naming.end(); };
  nQWSDX100::tStatus2 local;
  nQWSDX100::iStatus2Description* description = status.editDescription();
  if (!description) {
    nQWSDX100::tStatus2Description named;
    named.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(name, local), local);
    // The new description is attached only if its item was built; otherwise the status stays
    // without one instead of getting an empty one.
    if (local.isNotFatal()) status.setDescription(&named);
    return;
  }
  auto* object = static_cast<nQWOBK100::tObject*>(description);
  if (auto* generic = nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescription>(object)) {
    // The generic class lists its usages in one vector, while the plain class is searched item by
    // item further down; the rule is the same for both.
    if (std::ranges::none_of(generic->getUsageAndDataTypeVector(),
                             [&](const auto& entry) { return isNaming(entry.usage); }))
      generic->set(usage, name);
    return;
  }
  auto* plain = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(object);
  // A description of neither class is left unchanged.
  if (!plain) return;
  for (std::uint32_t index = 0; index < plain->getNumberOfReportItems(); ++index)
    if (isNaming(plain->getUsageTypeAtIndex(index))) return;
  plain->addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(name, local), local);
}

}  // namespace

// Follows the same steps as addNameReportItem, but with an attribute ID as the value and the
// attribute usage as the single one that blocks a second item.
void addAttributeReportItem(nQWSDX100::tStatus2& status, tAttributeID attributeID) {
  nQWSDX100::tStatus2 local;
  nQWSDX100::iStatus2Description* description = status.editDescription();
  if (!description) {
    nQWSDX100::tStatus2Description named;
    named.addReportItem(kUsageAttribute, nQWSDX100::tPropertyIDReportable(attributeID, local), local);
    // As with names, a failed build leaves the status without a description.
    if (local.isNotFatal()) status.setDescription(&named);
    return;
  }
  auto* object = static_cast<nQWOBK100::tObject*>(description);
  if (auto* generic = nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescription>(object)) {
    if (std::ranges::none_of(generic->getUsageAndDataTypeVector(),
                             [](const auto& entry) { return entry.usage == kUsageAttribute; }))
      generic->setWithAttributeID(kUsageAttribute, attributeID);
    return;
  }
  auto* plain = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(object);
  if (!plain) return;
  std::uint32_t found = 0;
  // An attribute reported earlier is kept, even if it is a different one.
  if (plain->findMatchingUsageType(kUsageAttribute, found, local)) return;
  plain->addReportItem(kUsageAttribute, nQWSDX100::tPropertyIDReportable(attributeID, local), local);
}

// The list is wide because the object may already be named under a more specific usage: an error
// that holds a channel or task name gets no second name here.
void addObjectNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& objectName) {
  constexpr tUsage kNaming[] = {kUsageObjectName, kUsageChannelName, kUsageDevice,       kUsageTaskName,
                                kUsageScaleName,  kUsageNameChecked, kUsageOffendingName};
  addNameReportItem(status, kUsageObjectName, objectName, kNaming);
}

// Decides by the text held, not by its usage: if "Dev1/ai0" is refused and the description holds
// "dev1/AI0" under some usage, nothing is added, while a different name held there does not stop
// it.
void addRefusedObjectNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& objectName) {
  const nQWKVRS100::tCaseInsensitiveWString name(objectName);
  const auto isTheName = [&](const std::u16string& text) {
    return nQWKVRS100::tCaseInsensitiveWString(text) == name;
  };
  if (auto* description = status.editDescription()) {
    auto* object = static_cast<nQWOBK100::tObject*>(description);
    if (auto* generic = nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescription>(object)) {
      // The generic class keeps its wide strings together, so they can be searched without regard
      // to usage.
      if (std::ranges::any_of(generic->getWideStringVector(), isTheName)) return;
    } else if (auto* plain = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(object)) {
      using tText = nQWSDX100::tIntrinsicTypeReportable<std::u16string>;
      // Items that are not wide strings give no pointer and are skipped; a text item may hold
      // several values, and one match is enough.
      for (std::uint32_t index = 0; index < plain->getNumberOfReportItems(); ++index)
        if (const auto* text = plain->getReportableAtIndex<tText>(index))
          if (std::ranges::any_of(text->values, isTheName)) return;
    }
  }
  // No naming usages are passed, because the search by text above has already settled whether the
  // name is needed.
  addNameReportItem(status, kUsageObjectName, objectName, {});
}

// A channel name or a looked-up name already held also blocks the device name.
void addDeviceNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& deviceName) {
  constexpr tUsage kNaming[] = {kUsageDevice, kUsageChannelName, kUsageNameLookedUp};
  addNameReportItem(status, kUsageDevice, deviceName, kNaming);
}

// Only another task name blocks this one, so it can stand beside a channel or device name.
void addTaskNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& taskName) {
  constexpr tUsage kNaming[] = {kUsageTaskName};
  addNameReportItem(status, kUsageTaskName, taskName, kNaming);
}

void addScaleNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& scaleName) {
  constexpr tUsage kNaming[] = {kUsageScaleName};
  addNameReportItem(status, kUsageScaleName, scaleName, kNaming);
}

// Picks the usage by storage class; classes without a case of their own are reported as plain
// objects.
void addObjectOfClassNameReportItem(nQWSDX100::tStatus2& status, tStorageClass storageClass,
                                    const std::u16string& name) {
  switch (storageClass) {
    case tStorageClass::Task:
      return addTaskNameReportItem(status, name);
    case tStorageClass::Channel:
      // Unlike the other branches, this one adds only to an existing description; a status without
      // one stays without the name.
      return addChannelNameReportItem(status.editDescription(), name);
    case tStorageClass::Scale:
      return addScaleNameReportItem(status, name);
    default:
      return addObjectNameReportItem(status, name);
  }
}

void addConfigurationFileReportItem(nQWSDX100::tStatus2& status, const std::u16string& path) {
  constexpr tUsage kNaming[] = {kUsageConfigurationFile};
  addNameReportItem(status, kUsageConfigurationFile, path, kNaming);
}

}  // namespace nQWKVRF100

namespace nQWMSRL100 {

// Here the caller's own status receives a failure to build or add the item, so the caller can see
// it.
void addDoubleReportItem(nQWSDX100::tStatus2Description& description, tUsage usage, double value,
                         nQWSDX100::tStatus2& status) {
  description.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<double>(value, status), status);
}

}  // namespace nQWMSRL100

namespace nQWMEL200 {

// The attribute ID has no effect on the item; `text` is taken by value so that it can be moved
// into the reportable.
void addWideStringReportItem(tUsage usage, tAttributeID, std::u16string text,
                             nQWSDX100::tStatus2Description& description, nQWSDX100::tStatus2& status) {
  description.addReportItem(
      usage, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(std::move(text), status), status);
}

}  // namespace nQWMEL200

namespace nQWMSAI100 {

// The unsigned type is kept in the reportable, so values above 2147483647 do not turn negative as
// they would through the signed form.
void addU32ReportItem(nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage,
                      std::uint32_t value) {
  nQWSDX100::tStatus2& status = builder.buildStatus();
  builder.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(value, status), status);
}

}  // namespace nQWMSAI100
