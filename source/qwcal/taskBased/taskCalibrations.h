#pragma once

/// The calibrations that run on the channels of an existing task: bridge and strain shunt calibration and
/// bridge offset nulling. None measures by itself: each checks that the requested channels support it,
/// asks every channel which registered class calibrates it (a class name held in a channel attribute),
/// groups the channels by that name, creates one object of each class by name and hands it the task and
/// its channels. Channel strings use list syntax; an empty one means every channel of the task. Only the
/// skip flag 1 leaves unsupported channels out; any other value reports the first one. There is no
/// rollback: classes that ran before a failure keep their effect. Everything runs on the caller's thread;
/// every function does nothing when the status already holds an error.

#include <cstdint>
#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "qwcal/taskBased/taskCalibrationInterfaces.h"
#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {
class iChannelManager;
}

namespace nQWMSAI100 {

class tTask;
using nQWKVRA100::tAttributeID;
using nQWKVRA100::tStatusCode;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tCalibrationChannelList = std::vector<tCaseInsensitiveWString>;
/// Class name (narrow, byte-ordered) to the channels that the class calibrates, in the order grouped.
using tCalibrationClassMap = std::map<std::string, tCalibrationChannelList>;

/// Raises `code` naming the channel (usage 0) by the merge rule.
void setStatusWithChannelName(const tCaseInsensitiveWString& channel, tStatusCode code, tStatus2& status,
                              std::source_location where = std::source_location::current());

/// Groups the channels by the class names that their objects of attribute `id` hold: each channel is
/// listed once under each class name that its own objects name, in the order of `channels`. -89000 for an
/// object that is not a wide-string attribute.
void groupChannelsByCalibrationClass(nQWMAS100::iChannelManager& manager, tAttributeID id,
                                     const tCalibrationChannelList& channels, tCalibrationClassMap& classes,
                                     tStatus2& status);

/// The task's channel manager and the requested channels: an empty string gives every channel of the task;
/// -200486 names the first one that is not the task's. -200478 (replacing whatever the query left) when the
/// task has no channel manager. Null on failure.
nQWMAS100::iChannelManager* resolveCalibrationChannels(tTask* task, const tCaseInsensitiveWString& channels,
                                                       tCalibrationChannelList& resolved, tStatus2& status);

/// Removes every occurrence of the skipped names.
void removeSkippedChannels(const tCalibrationChannelList& skipped, tCalibrationChannelList& channels);

void performBridgeOffsetNullingCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                           tStatus2& status);
/// -200696 naming the first channel that has no offset-nulling class, unless `skipUnsupportedChannels`
/// is 1. Channels with a second class (8771) are nulled by it first.
void performBridgeOffsetNullingCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                           std::uint32_t skipUnsupportedChannels, tStatus2& status);
/// Creates each class of the channels' objects of `id` in ascending name order and hands it its
/// channels; no class is created after one ended in an error.
void runBridgeNullCalibrationClasses(tTask* task, nQWMAS100::iChannelManager& manager, tAttributeID id,
                                     const tCalibrationChannelList& channels, tStatus2& status);

/// The shunt calibrations: the plain forms pass select 12513 and source -1, the strain forms bridge
/// resistance 0.0. -201204 (strain: -201203) naming the first channel that lacks the shunt switch or the
/// class attribute, or whose measurement type the form does not take, unless the skip flag is 1.
void performBridgeShuntCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                   double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                   double bridgeResistance, std::uint32_t skipUnsupportedChannels,
                                   tStatus2& status);
void performBridgeShuntCalibrationEx(tTask* task, const tCaseInsensitiveWString& channels,
                                     double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                     nQWCAL100::tShuntCalSelect select,
                                     nQWCAL100::tBridgeShuntCalSource source, double bridgeResistance,
                                     std::uint32_t skipUnsupportedChannels, tStatus2& status);
void performStrainShuntCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                   double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                   std::uint32_t skipUnsupportedChannels, tStatus2& status);
void performStrainShuntCalibrationEx(tTask* task, const tCaseInsensitiveWString& channels,
                                     double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                     nQWCAL100::tShuntCalSelect select,
                                     nQWCAL100::tBridgeShuntCalSource source,
                                     std::uint32_t skipUnsupportedChannels, tStatus2& status);

/// What a shunt calibration hands each class unchanged.
struct tShuntCalibrationArguments {
  double shuntResistorValue;
  nQWCAL100::tShuntElementLocation location;
  nQWCAL100::tShuntCalSelect select;
  nQWCAL100::tBridgeShuntCalSource source;
  double bridgeResistance;
  std::uint32_t skipUnsupportedChannels;
};

/// As runBridgeNullCalibrationClasses, through the shunt-calibration interfaces: the later one when the
/// class offers it, else the first with the default select and source only (-529665 otherwise).
void runShuntCalibrationClasses(tTask* task, nQWMAS100::iChannelManager& manager, tAttributeID id,
                                const tCalibrationChannelList& channels,
                                const tShuntCalibrationArguments& arguments, tStatus2& status);

}  // namespace nQWMSAI100
