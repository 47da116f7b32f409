#pragma once

/// Adding stored global channels to a task, checking names against a task's channels and timing
/// contexts, the channel types of a task's channels, and the reset and self test of a device outside any
/// task. The task functions take no task lock: the caller does not use the task from another thread
/// meanwhile. Every function takes the status last and does nothing when it already holds an error.

#include <vector>

#include "qwkvra/specificationTypes.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmuck/parseUtilities.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMUCK100::tNameList;
using nQWSDX100::tStatus2;

class tTask;

/// The stored global channels that the list names (ranges allowed).
void MAPIAddChannelsToTask(tTask* task, const tCaseInsensitiveWString& channels, tStatus2& status);
/// -200486, naming the names left over, unless every listed name is a channel of the task; a name listed
/// twice needs two channels of that name.
void MAPIVerifyChannelsInTask(tTask* task, const tCaseInsensitiveWString& channels, tStatus2& status);
/// -200486 for the first listed name that the task cannot resolve to channels of its own, by channel or
/// by physical channel.
void MAPIVerifyVirtualOrPhysicalChannelsInTask(tTask* task, const tCaseInsensitiveWString& channels,
                                               tStatus2& status);
/// -200482, naming it, for the first name that is not one of the task's timing contexts (its devices).
void MAPIValidateTimingContextString(tTask* task, const tNameList& names, tStatus2& status);
/// The channel type of each named channel, or of every channel for an empty list, in channel order.
void MAPIGetChannelTypes(tTask* task, const tNameList& channels, std::vector<nQWKVRA100::tChannelType>& types,
                         tStatus2& status);
/// Resets the device, or runs its self test, through its driver client; -229823 naming the device when
/// its driver offers none, so that no success is reported for what did not happen.
void MAPIDeviceReset(const tCaseInsensitiveWString& device, tStatus2& status);
void MAPIDeviceSelfTest(const tCaseInsensitiveWString& device, tStatus2& status);
void MAPIDeviceSelfTest(const tCaseInsensitiveWString& device, const tCaseInsensitiveWString& storageURL,
                        tStatus2& status);

}  // namespace nQWMSAI100
