#pragma once

/// The measurement interface's functions that add analog-output channels (voltage, current, function
/// generation) and digital channels, one channel per line or one channel for all lines or ports given. Each
/// takes the task, the physical channels (a channel string with colon ranges), the names to give (empty: the
/// device and channel, as "Dev1/ctr0"), the settings of its type in the order of the type's arguments, a
/// custom scale name where the type takes one, the list that the names of the new channels are appended to,
/// and the status. When anything fails, the channels of the call are removed again and the first error is
/// returned. Nothing is done when the status already holds an error; one task is used by one thread at a
/// time.

#include <cstdint>

#include "qwmsai/channels/channelEnumerations.h"
#include "qwmsai/channels/createChannel.h"

namespace nQWMSAI100 {

void MAPICreateAOVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names,
                             tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                             tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status);
void MAPICreateAOCurrentChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tCurrentUnits units, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status);
void MAPICreateAOFuncGenChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, tFuncGenType type, double frequency,
                             double amplitude, double offset, tNameList& created, tStatus2& status);
void MAPICreateDILineChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status);
void MAPICreateDIPortChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status);
void MAPICreateDOLineChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status);
void MAPICreateDOPortChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status);

}  // namespace nQWMSAI100
