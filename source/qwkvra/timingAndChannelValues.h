#pragma once

/// Values of the timing and channel attributes that device libraries set, beside those that the class
/// readers compare (classReaderNumbers.h).

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/readWriteNumbers.h"  // the on-demand timing
#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kRawSampleRightJustified, 10279)
QW_NUMBER(std::int32_t, kWaitModeInterrupt, 12523)
QW_NUMBER(std::int32_t, kWaitModePoll, 12524)
QW_NUMBER(std::int32_t, kWaitModeYield, 12525)
QW_NUMBER(std::int32_t, kWaitModeSleep, 12547)
QW_NUMBER(std::int32_t, kTerminalConfiguration10083, 10083)
// clang-format on
