#pragma once

/// The channel-creation functions that make more than one kind of channel in one call: strain rosettes,
/// whose gages become strain-gage channels plus one derived channel per requested rosette measurement,
/// and navigation channels, whose measurement type each physical channel reports. Nothing is done when
/// the status already holds an error; one task is used by one thread at a time. The default rosette names
/// are kept process-wide with one callback, so rosette creations passing different callbacks must not run
/// at the same time.

#include <cstdint>
#include <list>
#include <vector>

#include "qwmsai/channels/channelEnumerations.h"
#include "qwmsai/channels/createChannel.h"

inline namespace nQWKVRA100 {
/// 15970: two gages per rosette; 15968 and 15969: three.
using tStrainGageRosetteType = std::int32_t;
/// 15971 to 15978: one derived quantity of a rosette.
using tStrainGageRosetteMeasurementType = std::int32_t;
}  // namespace nQWKVRA100

namespace nQWMSAI100 {

class iLocalizedStringResourceCallback;

/// One rosette of a creation call: the physical channels of its gages, one physical channel per requested
/// measurement (its first gage's), and the names the naming step gives them.
struct tRosetteRecord {
  std::vector<tCaseInsensitiveWString> gagePhysicalChannels;
  std::vector<tCaseInsensitiveWString> rosettePhysicalChannels;
  std::vector<tCaseInsensitiveWString> gageNames;
  std::vector<tCaseInsensitiveWString> rosetteNames;
  std::vector<tStrainGageRosetteMeasurementType> measurementTypes;
};

/// Creates the gage and rosette channels; the names of the channels made are appended to the two lists.
/// Channels made before a failure stay in the task.
void MAPICreateStrainRosetteChannels(tTask* task, const tCaseInsensitiveWString& names,
                                     const tCaseInsensitiveWString& physicalChannels,
                                     tStrainGageRosetteType rosetteType, double gageOrientation,
                                     const std::vector<tStrainGageRosetteMeasurementType>& measurementTypes,
                                     iLocalizedStringResourceCallback* callback, tNameList& gageNames,
                                     tNameList& rosetteNames, tStatus2& status);
/// As above, then writes the strain-gage settings on the gage channels; on failure every channel of the
/// call is removed again.
void MAPICreateAIRosetteStrainGageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                       const tCaseInsensitiveWString& names, double minimum, double maximum,
                                       tStrainGageRosetteType rosetteType, double gageOrientation,
                                       const std::vector<tStrainGageRosetteMeasurementType>& measurementTypes,
                                       tStrainGageBridgeType bridgeType, double gageFactor,
                                       tExcitationSource excitationSource, double excitationValue,
                                       double poissonRatio, double nominalGageResistance,
                                       double leadResistance, iLocalizedStringResourceCallback* callback,
                                       tNameList& gageNames, tNameList& rosetteNames, tStatus2& status);
/// One navigation channel per physical channel, of the one measurement type the channel reports.
/// Channels made before a failure stay in the task.
void MAPICreateNavigationChannels(tTask* task, const tCaseInsensitiveWString& names,
                                  const tCaseInsensitiveWString& physicalChannels, tNameList& created,
                                  tStatus2& status);

/// -200099 without channels, -201446 or -201447 for a channel count the rosette type cannot divide,
/// -201448 without measurement types, -200077 for an unknown rosette type.
void buildRosetteRecords(const tCaseInsensitiveWString& physicalChannels, tStrainGageRosetteType rosetteType,
                         const std::vector<tStrainGageRosetteMeasurementType>& measurementTypes,
                         std::vector<tRosetteRecord>& records, tStatus2& status);
/// Names every record's channels from the names string, as one channel per physical channel is named.
void assignRosetteChannelNames(const tCaseInsensitiveWString& names, std::vector<tRosetteRecord>& records,
                               tStatus2& status);
/// "rosetteN_strainGageK" and "rosetteN_<measurement>", N continuing after the task's default rosettes.
void assignDefaultRosetteChannelNames(tTask& task, iLocalizedStringResourceCallback* callback,
                                      std::vector<tRosetteRecord>& records, tStatus2& status);
/// The decimal number after the highest default rosette name among the names; "0" when there is none.
tCaseInsensitiveWString getNextRosetteNumber(const tNameList& names, const tCaseInsensitiveWString& baseName,
                                             tStatus2& status);
/// The text before the name's first "_" is the base name (without case) followed by one digit or more.
bool isDefaultRosetteName(const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& baseName);

}  // namespace nQWMSAI100
