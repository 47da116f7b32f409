#pragma once

/// Usages of the reports of the stream experts.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageRequestedChannelType, 182, "Channel type asked for")
QW_USAGE(kUsagePresentChannelTypes, 203, "Channel types of the task")
QW_USAGE(kUsageGivenValue, 48, "Value given")
QW_USAGE(kUsageText, 86, "Text")
QW_USAGE(kUsageNextAllowedValue, 277, "Next allowed value")
// clang-format on
