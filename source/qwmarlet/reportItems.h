#pragma once

/// Adding one report item to a builder, or to the description that a status already holds.

#include <cstdint>
#include <string>

#include "qwkvra/rows.h"
#include "qwkvra/storageClasses.h"
#include "qwmarlet/tGenericStatusDescription.h"

namespace nQWKVRF100 {

/// The attribute `attributeID` under `usage`.
void addAttributeIDReportItem(nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage,
                              tAttributeID attributeID);
void addI32ReportItem(nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage, std::int32_t value);

/// Names the channel (usage 0) in a description that names neither a channel nor a device yet; both the
/// serialisable descriptions and tStatus2Description take it, others are left alone. Any failure is
/// dropped: the caller's status is never touched.
void addChannelNameReportItem(nQWSDX100::iStatus2Description* description, const std::u16string& channelName);

/// Names the attribute (usage 43) in the status's description when that names none yet; a status without
/// a description gets one. Any failure is dropped.
void addAttributeReportItem(nQWSDX100::tStatus2& status, tAttributeID attributeID);
/// Names a stored object (usage 409) in the status's description when that names no object yet: no
/// object, channel, device, task, scale or checked name. A status without a description gets one. Any
/// failure is dropped.
void addObjectNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& objectName);
/// Names the stored object that a refusal is about (usage 409) unless a text item of the status's
/// description already holds its name, compared without case: a refusal that names only what the object
/// refers to still says which object it is. A status without a description gets one. Any failure is
/// dropped.
void addRefusedObjectNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& objectName);
/// Names the device (usage 1) in the status's description when that names no device, channel or name
/// looked up yet; a status without a description gets one. Any failure is dropped.
void addDeviceNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& deviceName);
/// Names the task (usage 267) in the status's description when that names no task yet; a status without
/// a description gets one. Any failure is dropped.
void addTaskNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& taskName);
/// Names the scale (usage 145) in the status's description when that names no scale yet; a status
/// without a description gets one. Any failure is dropped.
void addScaleNameReportItem(nQWSDX100::tStatus2& status, const std::u16string& scaleName);
/// Names a task, channel or scale as addTaskNameReportItem, addChannelNameReportItem and
/// addScaleNameReportItem do, and an object of another class as addObjectNameReportItem does.
void addObjectOfClassNameReportItem(nQWSDX100::tStatus2& status, tStorageClass storageClass,
                                    const std::u16string& name);
/// Names the configuration file (usage 437) in the status's description when that names none yet; a
/// status without a description gets one. Any failure is dropped.
void addConfigurationFileReportItem(nQWSDX100::tStatus2& status, const std::u16string& path);

}  // namespace nQWKVRF100

namespace nQWMSRL100 {

/// The value under `usage`; a failure goes to `status`.
void addDoubleReportItem(nQWSDX100::tStatus2Description& description, tUsage usage, double value,
                         nQWSDX100::tStatus2& status);

}  // namespace nQWMSRL100

namespace nQWMEL200 {

/// The text under `usage`; the second argument is not used. A failure goes to `status`.
void addWideStringReportItem(tUsage usage, tAttributeID unused, std::u16string text,
                             nQWSDX100::tStatus2Description& description, nQWSDX100::tStatus2& status);

}  // namespace nQWMEL200

namespace nQWMSAI100 {

/// One unsigned value under `usage`; a failure stays in the builder's status.
void addU32ReportItem(nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage,
                      std::uint32_t value);

}  // namespace nQWMSAI100
