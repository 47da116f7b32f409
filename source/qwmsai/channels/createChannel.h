#pragma once

/// The body that every channel-creation function of the measurement interface runs: it turns channel
/// names and physical channels into local channel specifications, adds them to the task's channels, and
/// writes the settings every new channel needs (its channel type, its measurement type, its custom
/// scale and, for channels with a sensor data sheet, two marks). The names of the channels made are
/// appended to the caller's list, which the typed functions then write their settings on and, when
/// anything fails, remove again. Every function does nothing when the status already holds an error; no
/// lock is taken, so one task is used by one thread at a time.

#include <cstdint>

#include "qwkvra/specificationTypes.h"
#include "qwmel/interfaces/experts.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {
class iChannelManager;
}

namespace nQWMEL200 {
class tLocalChannelSpecification;
}

namespace nQWMSAI100 {

using nQWKVRA100::tChannelType;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWMEL200::tNameList;
using nQWSDX100::tStatus2;

class tTask;

/// 0: one channel per physical channel; 1: one channel that holds them all.
using tLineGrouping = std::int32_t;

/// Adds the channels and writes their base settings. Channels added before a failure stay; their names
/// are in `created`.
void MAPICreateChannel(tTask* task, const tCaseInsensitiveWString& names,
                       const tCaseInsensitiveWString& physicalChannels, std::int32_t measurementType,
                       tChannelType channelType, tLineGrouping grouping,
                       const tCaseInsensitiveWString& customScale, std::uint32_t teds, tNameList& created,
                       tStatus2& status);
void MAPICreateChannel(tTask* task, const tCaseInsensitiveWString& names,
                       const tCaseInsensitiveWString& physicalChannels, std::int32_t measurementType,
                       tChannelType channelType, tLineGrouping grouping,
                       const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
/// Removes the channels that the channel string names, for a caller of MAPICreateChannel whose later
/// step failed.
void MAPIRollbackFailedChannelCreations(tTask* task, const tCaseInsensitiveWString& channels,
                                        tStatus2& status);

/// Removes the listed channels, newest first; a channel that is not there is no error. The task forgets
/// the channel type it learnt.
void addChannelsRollback(tTask* task, const tNameList& created, tStatus2& status);
/// -200559 when the task's channels are of another channel type than `channelType`.
void checkChannelTypeCompatibility(tTask& task, nQWMAS100::iChannelManager& manager,
                                   const tCaseInsensitiveWString& physicalChannels, tChannelType channelType,
                                   tStatus2& status);
void addChannelsOnePerLine(tTask& task, nQWMAS100::iChannelManager& manager, const tNameList& names,
                           const tNameList& physicalChannels, std::int32_t measurementType,
                           tChannelType channelType, const tCaseInsensitiveWString& customScale,
                           std::uint32_t teds, tNameList& created, tStatus2& status);
void buildChannelForAllLines(const tNameList& names, const tNameList& physicalChannels,
                             nQWMEL200::tLocalChannelSpecification& specification, tStatus2& status);
void addLocalChannel(tTask& task, nQWMAS100::iChannelManager& manager, std::int32_t measurementType,
                     tChannelType channelType, nQWMEL200::tLocalChannelSpecification& specification,
                     const tCaseInsensitiveWString& customScale, std::uint32_t teds, tNameList& created,
                     tStatus2& status);

/// "temp007" is base "temp", number 7, width 3; "x" is base "x", number 0 and `width` unchanged. -200600
/// for a number above 4000000000.
void splitNameIntoBaseAndNumber(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& base,
                                std::uint32_t& number, std::uint32_t& width, tStatus2& status);
/// The base followed by the number, zero-padded to `width` digits.
tCaseInsensitiveWString makeNumberedChannelName(const tCaseInsensitiveWString& base, std::uint32_t number,
                                                std::uint32_t width);
/// Device, "/", the first physical channel, and "..." when the specification holds more than one.
void makeDefaultChannelName(nQWMEL200::tLocalChannelSpecification& specification, tStatus2& status);

void setChannelTypeAttribute(tTask& task, nQWMAS100::iChannelManager& manager,
                             nQWMEL200::tLocalChannelSpecification& specification, tChannelType channelType,
                             tStatus2& status);
void setMeasurementTypeAttribute(nQWMAS100::iChannelManager& manager, const tNameList& channel,
                                 tChannelType channelType, std::int32_t measurementType, tStatus2& status);
/// -50256 when a qualifier ("task/channel/scale") names another task or channel.
void setCustomScaleNameAttribute(tTask& task, const tNameList& channel, tChannelType channelType,
                                 const tCaseInsensitiveWString& customScale, tStatus2& status);

}  // namespace nQWMSAI100
