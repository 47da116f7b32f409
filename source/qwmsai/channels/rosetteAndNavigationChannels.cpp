/*
 * Creates strain rosettes and navigation channels in a task. A rosette call runs in stages: the
 * physical channels are grouped into one record per rosette, each record gets its channel names,
 * either from the caller or from numbered defaults, and createRosette then makes the gage channels
 * followed by the derived rosette channels. The stages share the vector of records and one status,
 * and a fatal status turns each later stage into a no-op, so the creation functions do not test it
 * between stages. The strain-gage variant adds settings to the gages and rolls the whole call back
 * on failure. Navigation channels take a separate path that handles one physical channel at a
 * time.
 */
#include "qwmsai/channels/rosetteAndNavigationChannels.h"

#include <algorithm>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/scalers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/status/channelCreation.h"
#include "qwkvra/status/classAccessors.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/usages/all.h"
#include "qwkvra/usages/channelCreation.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/utilities/storageUtilities.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/channelKinds.h"
#include "qwmsai/channels/physicalChannels.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/processRegistries.h"

namespace nQWMSAI100 {

using namespace nChannelKinds;
using nQWKVRF100::raise;

namespace {

/// A rosette channel's type is kept where the stored channel keeps its expert kind.
constexpr tAttributeID kAttrRosetteType = kAttrExpertChannelKind;
// Same attribute ID as kAttrChannelDependencies, so on a rosette channel the list of gage names
// and the list of dependencies are one stored value; writing either replaces the other.
constexpr tAttributeID kAttrRosetteGageNames = kAttrChannelDependencies;
constexpr std::u16string_view kBlanks = u" \t\r\n";
const tCaseInsensitiveWString kNoScale;

/// The strain-gage settings of a rosette's gages; argument 16 is the constant initial bridge voltage.
constexpr tSetting kRosetteGageSettings[] = {
    {kAttrRangeMaximum, 5},
    {kAttrRangeMinimum, 4},
    {kAttrStrainUnits, kStrainUnitsStrain, kConstant},
    {kAttrInitialBridgeVoltage, 16},
    {kAttrExcitationSource, 11},
    {kAttrExcitationValue, 12},
    {kAttrGageFactor, 10},
    {kAttrStrainLeadResistance, 15},
    {kAttrPoissonRatio, 13},
    {kAttrStrainGageBridgeType, 9},
    {kAttrNominalBridgeResistance, 14},
};
// Handed to writeSettings together with the argument values; the numbers in the table above select
// from those values, so table and call must be changed together.
constexpr tChannelKind kRosetteGage{kMeasurementStrainGage, kChannelTypeAnalogInput, kRosetteGageSettings};

std::size_t gagesPerRosette(tStrainGageRosetteType type) {
  if (type == static_cast<tStrainGageRosetteType>(kRosetteTee)) return 2;
  if (type == static_cast<tStrainGageRosetteType>(kRosetteRectangular) ||
      type == static_cast<tStrainGageRosetteType>(kRosetteDelta))
    return 3;
  // Zero marks a type that is none of the three. buildRosetteRecords tests for it before using the
  // count as a divisor, since a remainder by zero is undefined.
  return 0;
}

tCaseInsensitiveWString trimmed(const tCaseInsensitiveWString& text) {
  const std::u16string_view view = text.view();
  const std::size_t first = view.find_first_not_of(kBlanks);
  if (first == std::u16string_view::npos) return {};
  // The last search cannot fail, because a non-blank character was already found. For " ab\t" the
  // first is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2.
  return tCaseInsensitiveWString(view.substr(first, view.find_last_not_of(kBlanks) - first + 1));
}

// The parts are views and own nothing, so the strings behind them must outlive the call. An
// allocation failure is not caught here; callers run it inside their own try block.
tCaseInsensitiveWString concatenated(std::initializer_list<std::u16string_view> parts) {
  std::u16string text;
  for (std::u16string_view part : parts) text += part;
  return tCaseInsensitiveWString(std::move(text));
}

// Works whatever the status already holds. createRosette relies on this to record a channel whose
// attributes could not all be written.
void appendNames(tNameList& from, tNameList& to, tStatus2& status) {
  try {
    to.insert(to.end(), from.begin(), from.end());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

/// Makes one channel of the rosette on its physical channel, and hands back its names in `made`.
void createRosetteMember(tTask* task, const tCaseInsensitiveWString& name,
                         const tCaseInsensitiveWString& physical, std::int32_t measurementType,
                         tNameList& made, tStatus2& status) {
  MAPICreateChannel(task, name, physical, measurementType, kChannelTypeAnalogInput, kLineGroupingOnePerLine,
                    kNoScale, 0, made, status);
}

// The two name lists grow as channels are made, so after a failure they show the caller what is in
// the task. The gages come first, so they exist by the time the rosette channels store their
// names.
void createRosette(tTask* task, const tRosetteRecord& record, tStrainGageRosetteType rosetteType,
                   double gageOrientation, tNameList& gageNames, tNameList& rosetteNames, tStatus2& status) {
  const std::size_t gages = std::min(record.gagePhysicalChannels.size(), record.gageNames.size());
  for (std::size_t k = 0; k < gages && status.isNotFatal(); ++k) {
    tNameList made;
    createRosetteMember(task, record.gageNames[k], record.gagePhysicalChannels[k], kMeasurementStrainGage,
                        made, status);
    // A fatal error here does not skip the next line: the channel exists by now, and a rollback
    // only finds it through gageNames.
    setChannelAttributeU32(*task, made, kAttrRosetteGage, 1, status);
    appendNames(made, gageNames, status);
  }
  // Entry k of the three lists describes one rosette channel: its physical channel, its name and
  // its measurement. The shortest list bounds the index.
  const std::size_t members = std::min(
      {record.rosettePhysicalChannels.size(), record.rosetteNames.size(), record.measurementTypes.size()});
  for (std::size_t k = 0; k < members && status.isNotFatal(); ++k) {
    tNameList made;
    createRosetteMember(task, record.rosetteNames[k], record.rosettePhysicalChannels[k],
                        kMeasurementRosetteStrainGage, made, status);
    setChannelAttributeF64(*task, made, kAttrRosetteGageOrientation, gageOrientation, status);
    setChannelAttributeI32(*task, made, kAttrRosetteType, rosetteType, status);
    setChannelAttributeI32(*task, made, kAttrRosetteMeasurementType, record.measurementTypes[k], status);
    // Each rosette channel of the record gets the full gage list, not just the gage whose physical
    // channel it sits on.
    setChannelAttributeStringVector(*task, made, kAttrRosetteGageNames, record.gageNames, status);
    appendNames(made, rosetteNames, status);
  }
}

}  // namespace

// Cuts the flat channel list into consecutive groups, one per rosette, and appends a record for
// each. Six channels with a three-gage type give two records, holding channels 0 to 2 and 3 to 5.
// The name lists stay empty until one of the naming functions fills them.
void buildRosetteRecords(const tCaseInsensitiveWString& physicalChannels, tStrainGageRosetteType rosetteType,
                         const std::vector<tStrainGageRosetteMeasurementType>& measurementTypes,
                         std::vector<tRosetteRecord>& records, tStatus2& status) {
  if (status.isFatal()) return;
  tNameList physical;
  parseColonSyntaxStringToListW(physicalChannels, physical, status);
  if (status.isFatal()) return;
  if (physical.empty())
    return raise(status, kErrorNoPhysicalChannels, {{kUsagePhysicalChannel, physicalChannels}});
  const std::size_t gages = gagesPerRosette(rosetteType);
  // A gage count of zero would never walk through the channels.
  if (gages == 0)
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrRosetteType}}});
  // The inner loop below advances the iterator without testing for the end, so an incomplete last
  // group must be refused here. Five channels of a two-gage type leave a remainder of 1 and raise
  // the error.
  if (physical.size() % gages != 0)
    return raise(status, gages == 2 ? kErrorTwoDependenciesExpected : kErrorThreeDependenciesExpected,
                 {{kUsagePhysicalChannel, physicalChannels}});
  if (measurementTypes.empty()) return raise(status, kErrorNoRosetteMeasurementType);
  try {
    for (auto channel = physical.begin(); channel != physical.end();) {
      tRosetteRecord& record = records.emplace_back();
      for (std::size_t k = 0; k < gages; ++k) record.gagePhysicalChannels.push_back(*channel++);
      // With three measurement types this stores the first gage's channel three times, which keeps
      // the list as long as measurementTypes so that both can be read with one index.
      record.rosettePhysicalChannels.assign(measurementTypes.size(), record.gagePhysicalChannels.front());
      record.measurementTypes = measurementTypes;
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void assignRosetteChannelNames(const tCaseInsensitiveWString& names, std::vector<tRosetteRecord>& records,
                               tStatus2& status) {
  if (status.isFatal()) return;
  tNameList given;
  parseColonSyntaxStringToListW(names, given, status);
  if (status.isFatal()) return;
  std::size_t total = 0;
  // Every gage and every requested measurement needs a name: two rosettes with three gages and two
  // measurements each make 2 * (3 + 2) = 10.
  for (const tRosetteRecord& record : records)
    total += record.gagePhysicalChannels.size() + record.rosettePhysicalChannels.size();
  // Given names in order; past the last one, numbering from it, as one channel per line is named.
  std::vector<tCaseInsensitiveWString> sequence;
  try {
    auto cursor = given.begin();
    tCaseInsensitiveWString base;
    std::uint32_t counter = 0, width = 0;
    for (std::size_t i = 0; i < total && status.isNotFatal(); ++i) {
      tCaseInsensitiveWString name;
      if (cursor == given.end()) {
        // The given names are used up; base, counter and width were set when the last of them was
        // split.
        name = makeNumberedChannelName(base, counter++, width);
      } else if (std::next(cursor) == given.end() && i + 1 < total) {
        // The last given name, with channels still to be named, becomes the start of a numbered
        // series. If the names are "x, g5" and the total is 4, the result is x, g5, g6, g7. When
        // the last name falls on the last channel, it is taken as it stands in the branch below.
        std::uint32_t number = 0;
        splitNameIntoBaseAndNumber(trimmed(*cursor), base, number, width, status);
        name = makeNumberedChannelName(base, number, width);
        // Moving to the end sends all later rounds into the numbering branch.
        cursor = given.end();
        counter = number + 1;
      } else {
        name = trimmed(*cursor++);
      }
      nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(name.view(), 0, status);
      sequence.push_back(std::move(name));
    }
    // After an error the sequence may be shorter than the total, and the iterator arithmetic below
    // would run past its end.
    if (status.isFatal()) return;
    auto next = sequence.begin();
    // Names are dealt out record by record, gages before measurements. With two gages and one
    // measurement, the first record takes names 0 to 2 and the second 3 to 5.
    for (tRosetteRecord& record : records) {
      record.gageNames.assign(next, next + record.gagePhysicalChannels.size());
      next += record.gagePhysicalChannels.size();
      record.rosetteNames.assign(next, next + record.rosettePhysicalChannels.size());
      next += record.rosettePhysicalChannels.size();
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

bool isDefaultRosetteName(const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& baseName) {
  const std::u16string_view text = name.view();
  const std::size_t underscore = text.find(u'_');
  // An underscore directly after the base name means there are no digits. It has to be refused
  // here, because all_of below returns true for an empty range.
  if (underscore == std::u16string_view::npos || underscore <= baseName.size()) return false;
  // Compared as tCaseInsensitiveWString, because comparing the views themselves would respect
  // case.
  if (!(tCaseInsensitiveWString(text.substr(0, baseName.size())) == baseName)) return false;
  // For "rosette12_x" and the base "rosette" the underscore is at 9, so the digits are the 2
  // characters from position 7, "12".
  const std::u16string_view digits = text.substr(baseName.size(), underscore - baseName.size());
  return std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

tCaseInsensitiveWString getNextRosetteNumber(const tNameList& names, const tCaseInsensitiveWString& baseName,
                                             tStatus2& status) {
  if (status.isFatal()) return {};
  // The highest number by value: in name order "rosette10_" sorts before "rosette9_", and continuing after
  // the last name would give a name that is already taken.
  const auto byValue = [](std::u16string_view a, std::u16string_view b) {
    // Leading zeros do not count towards the value. Text made only of zeros gives npos, which min
    // turns into the full length, leaving an empty view that ranks lowest.
    a.remove_prefix(std::min(a.find_first_not_of(u'0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of(u'0'), b.size()));
    // Without leading zeros the longer number is the larger, and at equal length character order
    // is numeric order. "9" therefore ranks below "10", and no number is too long, since nothing
    // is converted to an integer.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  };
  try {
    tCaseInsensitiveWString highest;
    bool found = false;
    for (const tCaseInsensitiveWString& name : names) {
      if (!isDefaultRosetteName(name, baseName)) continue;
      const std::u16string_view text = name.view();
      // The underscore is known to exist, because isDefaultRosetteName accepted the name.
      tCaseInsensitiveWString prefix(text.substr(0, text.find(u'_'))), base, digits;
      nQWMS100::splitTrailingNumber(prefix, base, digits, status);
      // The first match must be taken without comparing: "0" strips to nothing and would not rank
      // above the still empty highest.
      if (!found || byValue(highest.view(), digits.view())) highest = digits;
      found = true;
    }
    if (!found) return tCaseInsensitiveWString(u"0");
    nQWMS100::incrementTrailingNumber(highest, status);
    return highest;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return {};
}

// All channels of one rosette share a number, and each further record takes the next one. If the
// highest existing default is rosette10, two new records become rosette11 and rosette12.
void assignDefaultRosetteChannelNames(tTask& task, iLocalizedStringResourceCallback* callback,
                                      std::vector<tRosetteRecord>& records, tStatus2& status) {
  if (status.isFatal()) return;
  tDefaultRosetteChannelNamesCache& cache = tDefaultRosetteChannelNamesCache::getInstance();
  // Set before any name is requested from the cache, since the cache is a shared instance that may
  // still hold the callback of an earlier call.
  cache.setLocalizedStringCallback(callback);
  tNameList existing;
  if (auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(task, status))
    manager->getChannelNames(existing, status);
  tCaseInsensitiveWString baseName;
  cache.getRosetteName(baseName, status);
  // Comes back empty if the status is fatal by now; the check at the top of the loop keeps such a
  // number out of any name.
  tCaseInsensitiveWString number = getNextRosetteNumber(existing, baseName, status);
  try {
    for (tRosetteRecord& record : records) {
      if (status.isFatal()) return;
      const tCaseInsensitiveWString prefix = concatenated({baseName.view(), number.view(), u"_"});
      for (std::size_t k = 0; k < record.gagePhysicalChannels.size(); ++k) {
        tCaseInsensitiveWString gage;
        cache.getStrainGageChannelName(static_cast<std::uint32_t>(k), gage, status);
        record.gageNames.push_back(concatenated({prefix.view(), gage.view()}));
      }
      for (tStrainGageRosetteMeasurementType type : record.measurementTypes) {
        tCaseInsensitiveWString measurement;
        cache.getRosetteMeasurementChannelName(static_cast<std::uint32_t>(type), measurement, status);
        tCaseInsensitiveWString name = concatenated({prefix.view(), measurement.view()});
        // A measurement type requested twice would produce the same name twice, so the name is
        // checked against those already in this record.
        nQWMS100::makeNameUnique(record.rosetteNames, name, status);
        record.rosetteNames.push_back(std::move(name));
      }
      nQWMS100::incrementTrailingNumber(number, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void MAPICreateStrainRosetteChannels(tTask* task, const tCaseInsensitiveWString& names,
                                     const tCaseInsensitiveWString& physicalChannels,
                                     tStrainGageRosetteType rosetteType, double gageOrientation,
                                     const std::vector<tStrainGageRosetteMeasurementType>& measurementTypes,
                                     iLocalizedStringResourceCallback* callback, tNameList& gageNames,
                                     tNameList& rosetteNames, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use || status.isFatal()) return;
  if (!task) return raise(status, kErrorInvalidArgument);
  std::vector<tRosetteRecord> records;
  buildRosetteRecords(physicalChannels, rosetteType, measurementTypes, records, status);
  // A names string of nothing but blanks counts as not given and leads to the default names.
  const tCaseInsensitiveWString given = trimmed(names);
  if (given.empty())
    assignDefaultRosetteChannelNames(*task, callback, records, status);
  else
    assignRosetteChannelNames(given, records, status);
  for (const tRosetteRecord& record : records) {
    // Also catches a failure in grouping or naming, which may leave records that are only partly
    // filled.
    if (status.isFatal()) break;
    createRosette(task, record, rosetteType, gageOrientation, gageNames, rosetteNames, status);
  }
}

// Creates the channels through MAPICreateStrainRosetteChannels, then writes the bridge, excitation
// and range settings to the gages only. The task use taken here is still held when that function
// takes its own, so tTaskUse has to allow nesting.
void MAPICreateAIRosetteStrainGageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                       const tCaseInsensitiveWString& names, double minimum, double maximum,
                                       tStrainGageRosetteType rosetteType, double gageOrientation,
                                       const std::vector<tStrainGageRosetteMeasurementType>& measurementTypes,
                                       tStrainGageBridgeType bridgeType, double gageFactor,
                                       tExcitationSource excitationSource, double excitationValue,
                                       double poissonRatio, double nominalGageResistance,
                                       double leadResistance, iLocalizedStringResourceCallback* callback,
                                       tNameList& gageNames, tNameList& rosetteNames, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use || status.isFatal()) return;
  // Local lists hold just the channels of this call. The rollback therefore leaves alone whatever
  // the caller's lists already contained, and those lists stay unchanged when the creation or the
  // settings fail.
  tNameList gages, rosettes;
  MAPICreateStrainRosetteChannels(task, names, physicalChannels, rosetteType, gageOrientation,
                                  measurementTypes, callback, gages, rosettes, status);
  constexpr double kInitialBridgeVoltage = 0.0;
  // The settings table picks values by argument number, and the list below starts at 4: minimum is
  // 4, maximum 5, bridgeType 9, the initial bridge voltage 16. The three zeros occupy 6 to 8,
  // which the table does not read, and removing one would shift every later value to the wrong
  // attribute.
  if (status.isNotFatal())
    writeSettings(*task, gages, kRosetteGage,
                  {minimum, maximum, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, bridgeType,
                   gageFactor, excitationSource, excitationValue, poissonRatio, nominalGageResistance,
                   leadResistance, kInitialBridgeVoltage},
                  0, status);
  if (status.isFatal()) {
    // The channels go again, and their names with them.
    tStatus2 rollback;
    // Each removal gets a fresh status, so the error that caused the rollback stays in status for
    // the caller, and trouble with the gages is not carried into the removal of the rosettes.
    addChannelsRollback(task, gages, rollback);
    tStatus2 rosetteRollback;
    addChannelsRollback(task, rosettes, rosetteRollback);
    return;
  }
  appendNames(gages, gageNames, status);
  appendNames(rosettes, rosetteNames, status);
}

// Names are matched to physical channels by position. Surplus names are ignored, and a channel
// without one is built with an empty name list.
void MAPICreateNavigationChannels(tTask* task, const tCaseInsensitiveWString& names,
                                  const tCaseInsensitiveWString& physicalChannels, tNameList& created,
                                  tStatus2& status) {
  tTaskUse use(task, status);
  if (!use || status.isFatal()) return;
  if (!task) return raise(status, kErrorInvalidArgument);
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status, kErrorTaskInterfaceMissing);
  if (!manager) return;
  checkChannelTypeCompatibility(*task, *manager, physicalChannels, kChannelTypePulseInput, status);
  tNameVector physical, given;
  parseColonSyntaxStringToVectorW(physicalChannels, physical, status);
  // The status is tested first so that a parsing error is reported as itself and not replaced by
  // the complaint about an empty list.
  if (status.isNotFatal() && physical.empty())
    return raise(status, kErrorNoPhysicalChannels, {{kUsagePhysicalChannel, physicalChannels}});
  parseColonSyntaxStringToVectorW(names, given, status);
  for (std::size_t i = 0; i < physical.size() && status.isNotFatal(); ++i) {
    tNameList physicalList, nameList;
    try {
      physicalList.push_back(physical[i]);
      if (i < given.size()) nameList.push_back(given[i]);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
    std::vector<std::int32_t> types;
    getPhysicalChannelUsageTypes(physical[i], types, status);
    // Turns the reported usage types into navigation measurement types; reserved ones are then
    // dropped, so that only usable candidates are counted below.
    rebaseEnumValueList(types, kUsageOffsetNavigation, status);
    removeReservedMeasurementTypes(types);
    if (status.isFatal()) return;
    // The caller passes no measurement type, so the physical channel must leave exactly one. None
    // or several is an error, which also names the requested channel if a name was given for this
    // position.
    if (types.size() != 1) {
      if (i < given.size())
        return raise(
            status, kErrorChannelTypeNotSet,
            {{kUsagePhysicalChannel, physical[i]},
             {kUsageFirstChannelOfTask, given[i]},
             {kUsageChannelKind, nQWKVRF100::tEnumProperty(kAttrChannelType, kChannelTypePulseInput)}});
      return raise(
          status, kErrorChannelTypeNotSet,
          {{kUsagePhysicalChannel, physical[i]},
           {kUsageChannelKind, nQWKVRF100::tEnumProperty(kAttrChannelType, kChannelTypePulseInput)}});
    }
    nQWMEL200::tLocalChannelSpecification specification(status);
    buildChannelForAllLines(nameList, physicalList, specification, status);
    // types.front() is valid because the size was checked to be 1. The names of the new channels
    // collect in created across the rounds, so those made before a later failure remain listed.
    addLocalChannel(*task, *manager, types.front(), kChannelTypePulseInput, specification, kNoScale, 0,
                    created, status);
  }
}

}  // namespace nQWMSAI100
