#pragma once

/// The usages of report items, each with the label that introduces the item's value in a report.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageChannelName, 0, "Channel")
QW_USAGE(kUsageDevice, 1, "Device")
QW_USAGE(kUsageAllowedValues, 19, "Allowed values")
QW_USAGE(kUsageNumber, 24, "Number")
QW_USAGE(kUsageRequestedValue, 36, "Requested value")
QW_USAGE(kUsageLowerLimit, 37, "Lower limit")
QW_USAGE(kUsageUpperLimit, 38, "Upper limit")
QW_USAGE(kUsageAttribute, 43, "Attribute")
QW_USAGE(kUsageAttributeValue, 83, "Value of the attribute")
QW_USAGE(kUsageOffendingValue, 195, "Value")
QW_USAGE(kUsagePermittedValues, 197, "Permitted values")
QW_USAGE(kUsageNewline, 223, "")
QW_USAGE(kUsagePortWidth, 280, "Port width")
QW_USAGE(kUsageDataPortWidth, 281, "Port width of the data")
QW_USAGE(kUsageRequestedScaledFormat, 432, "Requested format")
QW_USAGE(kUsageSupportedScaledFormats, 433, "Supported formats")
