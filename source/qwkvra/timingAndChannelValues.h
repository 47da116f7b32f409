#pragma once

/// Values of the timing and channel attributes that device libraries set, beside those that the class
/// readers compare (classReaderNumbers.h).

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/readWriteNumbers.h"  // the on-demand timing
#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kRawSampleLeftJustified, 10209)
QW_NUMBER(std::int32_t, kRawSampleRightJustified, 10279)
QW_NUMBER(std::int32_t, kWaitModeInterrupt, 12523)
QW_NUMBER(std::int32_t, kWaitModePoll, 12524)
QW_NUMBER(std::int32_t, kWaitModeYield, 12525)
QW_NUMBER(std::int32_t, kWaitModeSleep, 12547)
QW_NUMBER(std::int32_t, kTerminalConfiguration10083, 10083)
// How a read waits for samples and how long it sleeps between looks (a double, in seconds); the legacy IDs
// are the ones that experts without the current wait mode hold.
QW_NUMBER(tAttributeID, kAttrReadWaitMode, 8754)
QW_NUMBER(tAttributeID, kAttrReadSleepTime, 8880)
QW_NUMBER(tAttributeID, kAttrReadWaitModeLegacy, 8881)
QW_NUMBER(tAttributeID, kAttrReadSleepTimeLegacy, 8882)
// The values of the buffer reuse attributes that let a run overwrite or regenerate its main buffer.
QW_NUMBER(std::int32_t, kBufferOveraccessAllowed, 10252)
QW_NUMBER(std::int32_t, kBufferOveraccessAllowedLegacy, 10097)
// clang-format on
