/*
 * Turns a string of physical channels and a string of names into channels of a task.
 * MAPICreateChannel checks the channel type against the task, parses both strings and builds one
 * specification per physical channel or one for all of them. Both ways end in addLocalChannel,
 * which creates the channel, lists its name as created and only then sets its attributes. A
 * failure halfway thus leaves channels behind, and the caller removes them through a rollback. The
 * task caches its channel type, negative while unknown, and the rollback resets it.
 */
#include "qwmsai/channels/createChannel.h"

#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/status/channelCreation.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages/all.h"
#include "qwkvra/usages/channelCreation.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/utilities/storageNames.h"
#include "qwms/zys/classAccessors/builtInScaleNames.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/physicalChannels.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWMEL200::tLocalChannelSpecification;

namespace {

// Goes first into the scale list of a channel on a dummy task, ahead of the sensor and custom
// scales.
constexpr std::u16string_view kDummyDataScale = u"_DummyData";
// Ends a default name that stands for more than one physical channel.
constexpr std::u16string_view kMoreChannels = u"...";
constexpr std::u16string_view kDigits = u"0123456789";
/// The marks of a channel made from a sensor's data sheet.
constexpr tAttributeID kAttrTEDSMeasurementType = kAttrPhysicalChannelObject8808;
// Set to 1 whatever nonzero sensor value the caller passed.
constexpr tAttributeID kAttrTEDSChannel = kAttrPhysicalChannelObject10627;

// Chooses between the input and output error codes when a measurement type can't be set; a type
// not listed here counts as output.
bool isInputChannelType(tChannelType channelType) {
  return channelType == kChannelTypeAnalogInput || channelType == kChannelTypeCounterInput ||
         channelType == kChannelTypeDigitalInput || channelType == kChannelTypePulseInput;
}

/// Trims space, tab, carriage return and line feed at both ends.
tCaseInsensitiveWString trimmed(const tCaseInsensitiveWString& name) {
  constexpr std::u16string_view kBlanks = u" \t\r\n";
  const std::u16string_view text = name.view();
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::u16string_view::npos) return {};
  // At least one character isn't blank here, so the second search succeeds and the length is 1 or
  // more.
  return tCaseInsensitiveWString(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

/// The one 32-bit attribute of `id` on the channel, through the operation without transactions.
nQWMEL200::tAttribute<std::int32_t>* channelI32Attribute(nQWMAS100::iChannelManager& manager,
                                                         const tNameList& channel, tAttributeID id,
                                                         tStatus2& status) {
  // The returned pointer outlives this local list, so it relies on the attribute being owned
  // elsewhere.
  nQWMEL200::tAttributeList attributes;
  manager.getChannelAttributes(channel, id, attributes, status);
  if (status.isFatal()) return nullptr;
  auto* attribute = attributes.empty()
                        ? nullptr
                        : nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attributes.front());
  // An empty result and an attribute of another value type give the same error, so a null return
  // comes with an error in the status.
  if (!attribute) raise(status, kErrorWrongClass);
  return attribute;
}

/// Sets `value` as the user's, unless the attribute already holds it that way and commits nothing.
void setUserValue(nQWMEL200::tAttribute<std::int32_t>& attribute, std::int32_t value, tStatus2& status) {
  // Equal values alone aren't enough to skip the write: a default that happens to match must still
  // be marked as set by the user.
  if (attribute.getValueState() == nQWMEL200::kValueStateUserDesired &&
      attribute.getUserDesiredValue() == value && !attribute.getCommittalStrategy())
    return;
  attribute.setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
}

/// The device and the rest of one physical channel, appended to the specification as one more entry.
void appendPhysicalChannel(tLocalChannelSpecification& specification, const tCaseInsensitiveWString& physical,
                           tCaseInsensitiveWString& device, tStatus2& status) {
  auto& entries = specification.getPhysicalChannelNameVtrRef(status);
  if (status.isFatal()) return;
  try {
    // The entry is added first so that the parser can write the part after the device straight
    // into it. On a parse error the entry stays, and callers give up the specification.
    entries.emplace_back();
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  parseNameToComponentsW(physical, device, entries.back(), status);
}

bool contains(const tCaseInsensitiveWString& text, std::u16string_view part) {
  return text.find(part) != tCaseInsensitiveWString::npos;
}

}  // namespace

// ---- names

void splitNameIntoBaseAndNumber(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& base,
                                std::uint32_t& number, std::uint32_t& width, tStatus2& status) {
  // For "ch08" the last character that isn't a digit is at 1, so the digits start at 2, the base
  // is "ch" and the number 8. The caller must preset number and width, because an empty name sets
  // neither and a name without digits leaves the width alone.
  if (status.isFatal()) return;
  const std::u16string_view text = name.view();
  const std::size_t last = text.find_last_not_of(kDigits);
  std::size_t digits = 0;
  if (last == std::u16string_view::npos) {
    // The name is empty or all digits. Since digits stays 0, a name such as "007" is parsed whole
    // as the number.
    base = tCaseInsensitiveWString();
  } else if (last + 1 == text.size()) {
    base = tCaseInsensitiveWString(text);
    number = 0;
    // Setting the start to the end of the text skips the parsing below, so "Voltage" keeps the
    // number 0.
    digits = text.size();
  } else {
    base = tCaseInsensitiveWString(text.substr(0, last + 1));
    digits = last + 1;
  }
  if (digits < text.size()) {
    std::uint32_t parsedWidth = 0;
    // Fails when the digits don't fit the number; the error then names the full channel name.
    if (!nQWMUCK100::parseTrailingNumber(text, digits, number, parsedWidth))
      return raiseTrailingNumberTooLarge(name, status);
    width = parsedWidth;
  }
  // Blanks are cut after the number is split off, so "ch 5" becomes base "ch" and its first
  // channel "ch5". This set also holds form feed and vertical tab, which trimmed() leaves in
  // place.
  constexpr std::u16string_view kWhiteSpace = u" \t\r\n\f\v";
  const std::u16string_view baseText = base.view();
  const std::size_t first = baseText.find_first_not_of(kWhiteSpace);
  base = first == std::u16string_view::npos ? tCaseInsensitiveWString()
                                            : tCaseInsensitiveWString(baseText.substr(
                                                  first, baseText.find_last_not_of(kWhiteSpace) - first + 1));
}

// Base "ch", number 9 and width 2 give "ch09", which keeps the zero padding of the name the series
// started from.
tCaseInsensitiveWString makeNumberedChannelName(const tCaseInsensitiveWString& base, std::uint32_t number,
                                                std::uint32_t width) {
  std::u16string text(base.view());
  nQWMUCK100::formatZeroPadded(number, width, text);
  return tCaseInsensitiveWString(text);
}

// Needs the device and the entries set beforehand. Device "Dev1" with entries "port0/line0" and
// "port0/line1" gives "Dev1/port0/line0...". Without entries no name is set.
void makeDefaultChannelName(tLocalChannelSpecification& specification, tStatus2& status) {
  const auto& entries = specification.getPhysicalChannelNameVtrRef(status);
  if (status.isFatal() || entries.empty()) return;
  try {
    std::u16string name(specification.getEndpointDeviceIdentifierRef(status).view());
    name += u'/';
    name += entries.front().view();
    if (entries.size() > 1) name += kMoreChannels;
    specification.setName(tCaseInsensitiveWString(name), status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// ---- the body

void MAPICreateChannel(tTask* task, const tCaseInsensitiveWString& names,
                       const tCaseInsensitiveWString& physicalChannels, std::int32_t measurementType,
                       tChannelType channelType, tLineGrouping grouping,
                       const tCaseInsensitiveWString& customScale, std::uint32_t teds, tNameList& created,
                       tStatus2& status) {
  // The task is taken before the checks. Callers here take it as well, so taking it must nest.
  // Channels made before an error aren't removed here but stay in the created list.
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorInvalidArgument);
  // A refused channel is reported with the task it was to join.
  const tNamesTaskOfRefusal namesTask{*task, status};
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status, kErrorTaskInterfaceMissing);
  if (!manager) return;
  // Comes before any channel is built, so a task of another type is refused without leaving
  // anything to roll back.
  checkChannelTypeCompatibility(*task, *manager, physicalChannels, channelType, status);
  tNameList physicalList;
  parseColonSyntaxStringToListW(physicalChannels, physicalList, status);
  // The status is tested first so that a type or parse error isn't covered up by the report of an
  // empty list.
  if (status.isNotFatal() && physicalList.empty())
    return raise(status, kErrorNoPhysicalChannels, {{kUsagePhysicalChannel, physicalChannels}});
  tNameList nameList;
  parseColonSyntaxStringToListW(names, nameList, status);
  if (status.isFatal()) return;
  if (grouping == kLineGroupingAllLines) {
    // All physical channels become one channel. An error while building reaches addLocalChannel
    // through the status, which then does nothing.
    tLocalChannelSpecification specification(status);
    buildChannelForAllLines(nameList, physicalList, specification, status);
    addLocalChannel(*task, *manager, measurementType, channelType, specification, customScale, teds, created,
                    status);
  } else if (grouping == kLineGroupingOnePerLine) {
    addChannelsOnePerLine(*task, *manager, nameList, physicalList, measurementType, channelType, customScale,
                          teds, created, status);
  } else {
    raise(status, kErrorLineGroupingInvalid, {{kUsageNumber, grouping}});
  }
}

// The form for channels without sensor data: it passes 0, so the two sensor marks aren't set.
void MAPICreateChannel(tTask* task, const tCaseInsensitiveWString& names,
                       const tCaseInsensitiveWString& physicalChannels, std::int32_t measurementType,
                       tChannelType channelType, tLineGrouping grouping,
                       const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  MAPICreateChannel(task, names, physicalChannels, measurementType, channelType, grouping, customScale, 0,
                    created, status);
}

// Finds the channels by a channel string rather than by a created list, then removes them in the
// same way.
void MAPIRollbackFailedChannelCreations(tTask* task, const tCaseInsensitiveWString& channels,
                                        tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal() || !task) return;
  const tNameList& list = task->getChannelListCache().getChannelList(channels, status);
  addChannelsRollback(task, list, status);
}

// Needs a status without an error: with one already set, it returns and leaves the channels in
// place. A caller that failed must keep its first error apart and pass a fresh status.
void addChannelsRollback(tTask* task, const tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal() || !task) return;
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status);
  if (!manager) return;
  // Removes the newest first. Each removal gets its own status, which is dropped, so one failure
  // doesn't stop the rest.
  for (auto name = created.rbegin(); name != created.rend(); ++name) {
    tStatus2 discarded;
    manager->removeChannel(*name, discarded);
  }
  // The task may have no channels left, so the next check has to read the type again instead of
  // trusting the cached one.
  task->setCachedChannelType(-1);
}

void checkChannelTypeCompatibility(tTask& task, nQWMAS100::iChannelManager& manager,
                                   const tCaseInsensitiveWString& physicalChannels, tChannelType channelType,
                                   tStatus2& status) {
  if (status.isFatal()) return;
  // A negative value means the type isn't known yet. It is read once from the channels and then
  // answers later calls without any attribute access.
  if (task.getCachedChannelType() < 0) {
    nQWMEL200::tAttributeList attributes;
    manager.getChannelAttributes(kAttrChannelType, attributes, status);
    // A task without channels accepts any type. Nothing is cached then, so the next call looks
    // again.
    if (status.isFatal() || attributes.empty()) return;
    // The first channel can speak for the rest, because this check refuses a channel of a
    // different type.
    auto* first = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attributes.front());
    if (!first) return raise(status, kErrorWrongClass);
    task.setCachedChannelType(first->getUserDesiredValue());
  }
  const tChannelType existing = task.getCachedChannelType();
  if (existing == channelType) return;
  tNameList channels;
  manager.getChannelNames(channels, status);
  if (status.isFatal()) return;
  const tCaseInsensitiveWString firstChannel =
      channels.empty() ? tCaseInsensitiveWString() : channels.front();
  // Names the first channel and its type beside the refused physical channels and theirs; the two
  // type entries share a usage, so their order tells them apart.
  raise(status, kErrorChannelTypeMismatch,
        {{kUsageFirstChannelOfTask, firstChannel},
         {kUsageChannelKind, nQWKVRF100::tEnumProperty(kAttrChannelType, existing)},
         {kUsagePhysicalChannel, physicalChannels},
         {kUsageChannelKind, nQWKVRF100::tEnumProperty(kAttrChannelType, channelType)}});
}

void addChannelsOnePerLine(tTask& task, nQWMAS100::iChannelManager& manager, const tNameList& names,
                           const tNameList& physicalChannels, std::int32_t measurementType,
                           tChannelType channelType, const tCaseInsensitiveWString& customScale,
                           std::uint32_t teds, tNameList& created, tStatus2& status) {
  // Names "a" and "b5" for four physical channels give "a", "b5", "b6" and "b7": the last name
  // starts a numbered series once it has to serve more than one channel. Base, counter and width
  // carry that series from one pass to the next.
  auto cursor = names.begin();
  tCaseInsensitiveWString base;
  std::uint32_t counter = 0;
  std::uint32_t width = 0;
  for (auto physical = physicalChannels.begin(); physical != physicalChannels.end(); ++physical) {
    // Stops at the first failure, whether it arose in the naming or the creation; channels of
    // earlier passes stay in the created list.
    if (status.isFatal()) return;
    tLocalChannelSpecification specification(status);
    tCaseInsensitiveWString device;
    appendPhysicalChannel(specification, *physical, device, status);
    specification.setEndpointDeviceIdentifier(device, status);
    if (status.isFatal()) return;
    const tCaseInsensitiveWString& rest = specification.getPhysicalChannelNameVtrRef(status).back();
    // A whole port can't be one line: "port0" is refused, "port0/line3" passes. The grouping into
    // one channel has no such check.
    if (contains(rest, u"port") && !contains(rest, u"line"))
      return raise(status, kErrorPortWithoutLines, {{kUsagePhysicalChannel, *physical}});
    if (names.empty()) {
      makeDefaultChannelName(specification, status);
    } else if (cursor == names.end()) {
      // The names have run out, so the series goes on from the number after the last one used.
      specification.setName(makeNumberedChannelName(base, counter++, width), status);
    } else if (std::next(cursor) == names.end() && std::next(physical) != physicalChannels.end()) {
      // Reached when the last name is left but more than one physical channel is. A name without
      // digits starts at 0, so "Voltage" for three channels gives "Voltage0" to "Voltage2".
      std::uint32_t number = 0;
      splitNameIntoBaseAndNumber(*cursor, base, number, width, status);
      // Only the base is checked, as the rest is digits. An all-digit name has an empty base,
      // which is allowed, so that one error is dropped and the others are passed on.
      tStatus2 checking;
      nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(base.view(), 0, checking);
      if (checking.code != kErrorNameEmpty) nQWKVRF100::merge(status, checking);
      specification.setName(makeNumberedChannelName(base, number, width), status);
      // Moving the cursor to the end sends the following passes to the numbering branch above.
      cursor = names.end();
      counter = number + 1;
    } else {
      // A name with a physical channel of its own is used as written, with no number added, even
      // if it is the last one.
      const tCaseInsensitiveWString name = trimmed(*cursor);
      nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(name.view(), 0, status);
      specification.setName(name, status);
      ++cursor;
    }
    addLocalChannel(task, manager, measurementType, channelType, specification, customScale, teds, created,
                    status);
  }
}

void buildChannelForAllLines(const tNameList& names, const tNameList& physicalChannels,
                             tLocalChannelSpecification& specification, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    // Reserving up front avoids moving the entries while they are added one by one.
    specification.getPhysicalChannelNameVtrRef(status).reserve(physicalChannels.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  bool first = true;
  for (const tCaseInsensitiveWString& physical : physicalChannels) {
    tCaseInsensitiveWString device;
    appendPhysicalChannel(specification, physical, device, status);
    if (status.isFatal()) return;
    if (first) {
      // The first physical channel fixes the device, so it must name one. A later one without a
      // device then differs from it and is refused below.
      if (device.empty())
        return raise(status, kErrorPhysicalChannelNotOnDevice, {{kUsagePhysicalChannel, physical}});
      specification.setEndpointDeviceIdentifier(device, status);
      first = false;
    } else if (device != specification.getEndpointDeviceIdentifierRef(status)) {
      return raise(status, kErrorPhysicalChannelsOnSeveralDevices, {{kUsagePhysicalChannel, physical}});
    }
  }
  // Runs after the loop, because the default name needs the device and the number of entries.
  if (names.empty()) return makeDefaultChannelName(specification, status);
  // Only the first name is used, since there is just one channel to name.
  const tCaseInsensitiveWString name = trimmed(names.front());
  nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(name.view(), 0, status);
  specification.setName(name, status);
}

void addLocalChannel(tTask& task, nQWMAS100::iChannelManager& manager, std::int32_t measurementType,
                     tChannelType channelType, tLocalChannelSpecification& specification,
                     const tCaseInsensitiveWString& customScale, std::uint32_t teds, tNameList& created,
                     tStatus2& status) {
  // Callers rely on this test: they pass a status that may already hold an error from parsing or
  // naming, and no channel is then created.
  if (status.isFatal()) return;
  tNameList& scales = specification.getScaleNameListRef(status);
  const tCaseInsensitiveWString sensorScale =
      nQWMS100::checkTEDSScaleForMeasurementType(channelType, measurementType, teds, status);
  const tCaseInsensitiveWString customScalePlaceholder =
      nQWMS100::checkCustomScaleForMeasurementType(channelType, measurementType, status);
  if (status.isFatal()) return;
  try {
    // The scales must be in the specification before the channel is created from it. Their order
    // is dummy data, sensor, custom.
    if (task.isDummy()) scales.emplace_back(kDummyDataScale);
    if (!sensorScale.empty()) scales.push_back(sensorScale);
    if (!customScalePlaceholder.empty()) scales.push_back(customScalePlaceholder);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  manager.createLocalChannel(specification, status);
  const tCaseInsensitiveWString& name = specification.getNameRef(status);
  if (status.isFatal()) return;
  tNameList channel;
  try {
    // Listed before any attribute is set, so a channel whose attributes then fail can still be
    // rolled back.
    created.push_back(name);
    channel.push_back(name);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // The sensor marks are written before the channel's own type and measurement type, and only if
  // the caller passed a nonzero value.
  if (teds) {
    setChannelAttributeObservableI32(task, channel, kAttrTEDSMeasurementType, measurementType, status);
    setChannelAttributeU32(task, channel, kAttrTEDSChannel, 1, status);
  }
  setChannelTypeAttribute(task, manager, specification, channelType, status);
  setMeasurementTypeAttribute(manager, channel, channelType, measurementType, status);
  // A rosette takes no custom scale name here; a name passed with it isn't written.
  if (measurementType != kMeasurementRosetteStrainGage)
    setCustomScaleNameAttribute(task, channel, channelType, customScale, status);
  // The new channel changes what the task has to check, so an earlier verification no longer
  // holds.
  if (status.isNotFatal()) setAttributeStateNotVerified(task, status);
}

// ---- base settings

void setChannelTypeAttribute(tTask&, nQWMAS100::iChannelManager& manager,
                             tLocalChannelSpecification& specification, tChannelType channelType,
                             tStatus2& status) {
  if (status.isFatal()) return;
  // Errors are gathered apart, so that the caller gets one that names the physical channel, the
  // channel and the type instead of the inner one.
  tStatus2 own;
  tNameList channel;
  try {
    channel.push_back(specification.getNameRef(own));
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (auto* attribute = channelI32Attribute(manager, channel, kAttrChannelType, own))
    setUserValue(*attribute, channelType, own);
  if (own.isNotFatal()) return;
  const auto& entries = specification.getPhysicalChannelNameVtrRef(status);
  const tCaseInsensitiveWString physical = entries.empty() ? tCaseInsensitiveWString() : entries.front();
  raise(status, kErrorChannelTypeNotSet,
        {{kUsagePhysicalChannel, physical},
         {kUsageFirstChannelOfTask, channel.front()},
         {kUsageChannelKind, nQWKVRF100::tEnumProperty(kAttrChannelType, channelType)}});
}

void setMeasurementTypeAttribute(nQWMAS100::iChannelManager& manager, const tNameList& channel,
                                 tChannelType channelType, std::int32_t measurementType, tStatus2& status) {
  if (status.isFatal()) return;
  // An identifier of 0 means there is no attribute to set for this channel type, which isn't an
  // error.
  const tAttributeID id = nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(channelType, status);
  if (status.isFatal() || id == 0) return;
  tStatus2 own;
  if (auto* attribute = channelI32Attribute(manager, channel, id, own))
    setUserValue(*attribute, measurementType, own);
  if (own.isNotFatal()) return;
  // Without a description there is nothing to carry over, so the error goes on unchanged.
  // Otherwise its description is kept under a code for inputs or outputs.
  if (!own.getDescription()) return nQWKVRF100::merge(status, own);
  const tStatusCode code =
      isInputChannelType(channelType) ? kErrorInputMeasurementTypeNotSet : kErrorOutputTypeNotSet;
  raise(status, code, *own.getDescription());
}

void setCustomScaleNameAttribute(tTask& task, const tNameList& channel, tChannelType channelType,
                                 const tCaseInsensitiveWString& customScale, tStatus2& status) {
  if (status.isFatal() || customScale.empty() || channel.empty()) return;
  tCaseInsensitiveWString qualifier, scale;
  // For "myTask/Dev1/ai0/gain" the last slash splits off the scale "gain". The first slash of the
  // rest then separates "myTask" from "Dev1/ai0", since a channel name can hold slashes itself.
  nQWMS100::splitAtLastSlash(customScale, qualifier, scale, status);
  if (!qualifier.empty()) {
    tCaseInsensitiveWString taskPart, channelPart;
    nQWMS100::splitAtFirstSlash(qualifier, taskPart, channelPart, status);
    // A scale qualified with another channel is refused, and below so is one from another task.
    if (!channelPart.empty() && channelPart != channel.front()) return raise(status, kErrorUnsupported);
    if (!taskPart.empty()) {
      auto* names = queryTaskInterface<nQWMAS100::iTaskNameAccessor>(task, status, kErrorWrongClass);
      if (!names) return;
      tCaseInsensitiveWString taskName;
      // The task name is fetched only if the scale names a task, so an unqualified scale needs no
      // name interface.
      names->getName(taskName, status);
      if (status.isNotFatal() && taskPart != taskName) return raise(status, kErrorUnsupported);
    }
  }
  const tAttributeID id = nQWKVRA100::nUtilities::getCustomScaleNameAttributeID(channelType, status);
  if (status.isFatal() || id == 0) return;
  // The full string is stored with its task and channel part, not just the scale name split off
  // above.
  setChannelAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy,
                      tAttributeClass::kObservableFirst>(task, channel, id, customScale, status);
}

}  // namespace nQWMSAI100
