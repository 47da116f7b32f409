#pragma once

/// Thermocouple lead-offset nulling of the channels of an existing task. The class that nulls a channel
/// is named by the device class of its physical channel (string capability 12222); the channels are
/// grouped by that class, and each class object is created by name and handed the task and its channels
/// in list order. Runs on the caller's thread; the only lock taken is the storage session's read lock
/// while the classes are looked up.

#include <cstdint>
#include <map>

#include "qwcal/taskBased/taskCalibrations.h"

namespace nQWMSAI100 {

/// Class name (ordered without regard to case) to the channels that it nulls, in list order.
using tLeadOffsetNullingClassMap = std::map<tCaseInsensitiveWString, tCalibrationChannelList>;

/// -201375 naming the first channel that is no thermocouple channel supporting the nulling, or whose
/// device class names no nulling class, unless `skipUnsupportedChannels` is non-zero: such channels are
/// then left out. A channel with other than one physical-channel configuration has no one device class and
/// counts as unsupported.
void performThermocoupleLeadOffsetNullingCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                                     std::uint32_t skipUnsupportedChannels, tStatus2& status);

/// Keeps the thermocouple channels whose nulling setting (12146) is non-zero; see above for the others.
void selectThermocoupleChannels(nQWMAS100::iChannelManager& manager, tCalibrationChannelList& channels,
                                std::uint32_t skipUnsupportedChannels, tStatus2& status);

void groupChannelsByLeadOffsetNullingClass(tTask& task, nQWMAS100::iChannelManager& manager,
                                           const tCalibrationChannelList& channels,
                                           std::uint32_t skipUnsupportedChannels,
                                           tLeadOffsetNullingClassMap& classes, tStatus2& status);

}  // namespace nQWMSAI100
