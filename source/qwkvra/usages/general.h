#pragma once

/// The usages of report items that any component attaches, each with the label that introduces the item's
/// value in a report.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageChannelName, 0, "Channel")
QW_USAGE(kUsageDevice, 1, "Device")
QW_USAGE(kUsageAllowedValues, 19, "Allowed values")
QW_USAGE(kUsageNumber, 24, "Number")
QW_USAGE(kUsagePhysicalChannel, 30, "Physical channel")
QW_USAGE(kUsageRequestedValue, 36, "Requested value")
QW_USAGE(kUsageAttribute, 43, "Attribute")
QW_USAGE(kUsageAttributeValue, 83, "Value of the attribute")
QW_USAGE(kUsageMaximum, 115, "Maximum value")
QW_USAGE(kUsageMinimum, 116, "Minimum value")
QW_USAGE(kUsageScaleName, 145, "Scale")
QW_USAGE(kUsageNewline, 223, "")
QW_USAGE(kUsageRemoteHost, 438, "Host")
QW_USAGE(kUsageRemotePort, 439, "Port")
QW_USAGE(kUsageTaskName, 267, "Task")
QW_USAGE(kUsageHeader, 388, "")
QW_USAGE(kUsageInternalDetail, 417, "Internal detail")
QW_USAGE(kUsageFloatingPointDigits, 418, "")
QW_USAGE(kUsageStep, 427, "Step")
