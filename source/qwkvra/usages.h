#pragma once

/// The usages of report items, each with the label that introduces the item's value in a report.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageChannelName, 0, "Channel")
QW_USAGE(kUsageDevice, 1, "Device")
QW_USAGE(kUsageAllowedValues, 19, "Allowed values")
QW_USAGE(kUsageNumber, 24, "Number")
QW_USAGE(kUsageRequestedValue, 36, "Requested value")
QW_USAGE(kUsageAttribute, 43, "Attribute")
QW_USAGE(kUsageAttributeValue, 83, "Value of the attribute")
QW_USAGE(kUsageOffendingValue, 195, "Value")
QW_USAGE(kUsagePermittedValues, 197, "Permitted values")
QW_USAGE(kUsageNewline, 223, "")
