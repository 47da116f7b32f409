#include <algorithm>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/softwareClassReaders.h"
#include "qwms/utilities/storageNames.h"
#include "qwms/zys/tChannelCreationOrderAndClassifications.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::clearStatus;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

using tNames = std::vector<tCaseInsensitiveWString>;

/// The settings of a task that may each name one of its channels, in the order they are checked.
constexpr tAttributeID kChannelSettings[] = {
    kAttrAnalogEdgeStartTriggerSource,     kAttrAnalogWindowStartTriggerSource,
    kAttrAnalogEdgeReferenceTriggerSource, kAttrAnalogWindowReferenceTriggerSource,
    kAttrTaskChannelSetting4976,           kAttrTaskChannelSetting4979};

bool contains(const tNames& names, const tCaseInsensitiveWString& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

/// The second list: absent is empty; another failure goes to the status. False on that failure.
bool readSecondList(const tStorageSessionReaderWithLock& view, const tSSGUID& task, tNames& second,
                    tStatus2& status) {
  tStatus2 own;
  view.getAttributeStringVtr(task, kAttrTaskSecondChannelList, second, own);
  if (own.isNotFatal()) return true;
  second.clear();
  if (isMissing(own)) return true;
  merge(status, own);
  return false;
}

tCaseInsensitiveWString taskPart(const tCaseInsensitiveWString& channel, tStatus2& status) {
  tCaseInsensitiveWString task, rest;
  splitAtFirstSlash(channel, task, rest, status);
  return task;
}

}  // namespace

void tStorageSessionClassReaderTask::getParent(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object, tSSGUID& parent,
                                               tStatus2& status) const {
  if (status.isFatal()) return;
  view.getStorageClassForObject(object, status);
  if (status.isNotFatal()) parent = {};
}

void tStorageSessionClassReaderTask::_appendListedChannels(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& task, bool ownOnly,
                                                           tGUIDList& objects, tStatus2& status) const {
  if (status.isFatal()) return;
  tNames channels;
  view.getAttributeStringVtr(task, kAttrTaskChannels, channels, status);
  for (const tCaseInsensitiveWString& name : channels) {
    if (status.isFatal()) return;
    if (ownOnly && name.find(u'/') == tCaseInsensitiveWString::npos) continue;
    tStatus2 own;
    tSSGUID channel;
    view.getObjectGUIDFromName(tStorageClass::Channel, name, channel, own);
    if (own.isNotFatal())
      objects.push_back(channel);
    else if (own.code != kErrorStoreObjectMissing)
      merge(status, own);
  }
}

void tStorageSessionClassReaderTask::getDependencies(const tStorageSessionReaderWithLock& view,
                                                     const tSSGUID& object, tGUIDList& objects,
                                                     tStatus2& status) const {
  _appendListedChannels(view, object, false, objects, status);
}

void tStorageSessionClassReaderTask::getChildren(const tStorageSessionReaderWithLock& view,
                                                 const tSSGUID& object, tGUIDList& objects,
                                                 tStatus2& status) const {
  _appendListedChannels(view, object, true, objects, status);
}

std::uint32_t tStorageSessionClassReaderTask::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& object, tStatus2& description,
                                                               tStatus2& status) const {
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString name;
  view.getName(object, name, status);
  if (status.isFatal()) return 0;
  {
    tStatus2 check = status;
    checkObjectName(kAttrTaskName, name, nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindTask, check);
    if ((check.code >= kErrorNameStartsWithUnderscore && check.code <= kErrorNameInvalidCharacter) ||
        check.code == kErrorNameEmpty)
      merge(description, check);
    else
      merge(status, check);
  }
  tNames channels, second;
  {
    tStatus2 own;
    view.getAttributeStringVtr(object, kAttrTaskChannels, channels, own);
    if (isMissing(own))
      putFinding(description, kErrorTaskChannelListMissing,
                 {{kUsageTaskName, name}, {kUsageAttribute, tPropertyID{kAttrTaskChannels}}});
    else if (own.isFatal())
      merge(status, own);
    else if (channels.empty())
      putFinding(description, kErrorNameEmpty,
                 {{kUsageTaskName, name}, {kUsageAttribute, tPropertyID{kAttrTaskChannels}}});
  }
  if (readSecondList(view, object, second, status)) {
    tStatus2 own;
    tChannelCreationOrderAndClassifications::tOrder order;
    tChannelCreationOrderAndClassifications rules(name, channels, second, order, own);
    if (own.code <= kErrorChannelListedTwice && own.code >= kErrorSecondListNotPartOfChannels)
      putFinding(description, own.code, {{kUsageTaskName, name}});
    else
      merge(status, own);
  }
  tNames combined = channels;
  combined.insert(combined.end(), second.begin(), second.end());
  for (const tCaseInsensitiveWString& channel : combined) {
    if (status.isFatal()) break;
    const tCaseInsensitiveWString owner = taskPart(channel, status);
    if (!owner.empty() && owner != name)
      putFinding(description, kErrorChannelOfAnotherTask,
                 {{kUsageTaskName, name},
                  {kUsageAttribute, tPropertyID{kAttrTaskChannels}},
                  {kUsageChannelName, channel}});
  }
  for (const tCaseInsensitiveWString& channel : combined) {
    if (status.isFatal()) break;
    if (channel.find(u'/') == tCaseInsensitiveWString::npos) continue;
    tStatus2 own;
    tSSGUID found;
    view.getObjectGUIDFromName(tStorageClass::Channel, channel, found, own);
    if (own.code == kErrorStoreObjectMissing)
      putFinding(description, kErrorTaskChannelMissing,
                 {{kUsageTaskName, name},
                  {kUsageAttribute,
                   tPropertyID{contains(second, channel) ? kAttrTaskSecondChannelList : kAttrTaskChannels}},
                  {kUsageChannelName, channel}});
    else
      merge(status, own);
  }
  if (status.isNotFatal()) {
    tStatus2 own;
    const std::int32_t timing = view.getAttributeI32(object, kAttrTimingType, own);
    if (own.isFatal() && !isMissing(own)) merge(status, own);
    if (own.isNotFatal()) {
      tStatus2 relaxedStatus;
      const std::uint32_t relaxed = view.getAttributeU32(object, kAttrTimingChecksRelaxed, relaxedStatus);
      const bool checked = relaxedStatus.isFatal() || relaxed == 0;
      const bool sampleClock = timing == kTimingSampleClock || timing == kTimingPipelinedSampleClock;
      tStatus2 rate;
      view.getAttributeF64(object, kAttrSampleRate, rate);
      if (checked && !sampleClock && !isMissing(rate))
        putFinding(description, kErrorAttributeNotPermitted,
                   {{kUsageTaskName, name}, {kUsageAttribute, tPropertyID{kAttrSampleRate}}});
      if (checked && sampleClock) {
        if (isMissing(rate))
          putFinding(description, kErrorRequiredAttributeMissing,
                     {{kUsageTaskName, name}, {kUsageAttribute, tPropertyID{kAttrSampleRate}}});
        else
          merge(status, rate);
      }
      tStatus2 modeStatus;
      const std::int32_t mode = view.getAttributeI32(object, kAttrSampleMode, modeStatus);
      if (isMissing(modeStatus) &&
          (timing == kTimingBurstHandshaking || timing == kTimingHandshaking || sampleClock))
        putFinding(description, kErrorRequiredAttributeMissing,
                   {{kUsageTaskName, name}, {kUsageAttribute, tPropertyID{kAttrSampleMode}}});
      if (modeStatus.isNotFatal() && mode == kSampleModeFinite) {
        tStatus2 samples;
        view.getAttributeU64(object, kAttrSamplesPerChannel, samples);
        if (checked) {
          if (isMissing(samples))
            putFinding(description, kErrorRequiredAttributeMissing,
                       {{kUsageTaskName, name}, {kUsageAttribute, tPropertyID{kAttrSamplesPerChannel}}});
          else
            merge(status, samples);
        }
      }
    }
  }
  checkKnownAttributes(view, object, tStorageClass::Task, description, status);
  return description.isFatal() ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderTask::isInInvalidState(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& object, tStatus2& description,
                                                               tStatus2& status) const {
  if (status.isFatal()) return 0;
  tNames channels, second;
  view.getAttributeStringVtr(object, kAttrTaskChannels, channels, status);
  readSecondList(view, object, second, status);
  tCaseInsensitiveWString name;
  view.getName(object, name, status);
  if (status.isFatal()) return 0;
  tNames combined = channels;
  combined.insert(combined.end(), second.begin(), second.end());
  for (const tCaseInsensitiveWString& channel : combined) {
    if (status.isFatal()) break;
    if (channel.find(u'/') != tCaseInsensitiveWString::npos) continue;
    tStatus2 own;
    tSSGUID found;
    view.getObjectGUIDFromName(tStorageClass::Channel, channel, found, own);
    if (own.code == kErrorStoreObjectMissing)
      putFinding(description, kErrorReferencedObjectsMissing,
                 {{kUsageTaskName, name},
                  {kUsageAttribute,
                   tPropertyID{contains(second, channel) ? kAttrTaskSecondChannelList : kAttrTaskChannels}},
                  {kUsageChannelName, channel}});
    else
      merge(status, own);
  }
  if (description.isFatal()) return 1;
  const iStorageSessionClassReader* channelReader =
      getClassReaderForStorageClass(tStorageClass::Channel, status);
  for (const tCaseInsensitiveWString& channel : combined) {
    if (status.isFatal()) return 0;
    tSSGUID found;
    view.getObjectGUIDFromName(tStorageClass::Channel, channel, found, status);
    if (status.isFatal()) return 0;
    if (channelReader->isInInvalidState(view, found, description, status)) return 1;
  }
  for (tAttributeID setting : kChannelSettings) {
    if (status.isFatal()) break;
    tStatus2 own;
    tCaseInsensitiveWString value;
    view.getAttributeString(object, setting, value, own);
    if (own.isFatal()) {
      if (!isMissing(own)) merge(status, own);
      continue;
    }
    const tCaseInsensitiveWString owner = taskPart(value, status);
    if (!owner.empty() && owner == name && !contains(combined, value))
      putFinding(description, kErrorSettingNamesForeignChannel,
                 {{kUsageAttribute, tPropertyID{setting}}, {kUsageChannelName, value}});
  }
  return description.isFatal() ? 1 : 0;
}

void tStorageSessionClassReaderTask::appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view,
                                                                    tStorageClass changedClass,
                                                                    const tGUIDSet& changed,
                                                                    tGUIDSet& affected,
                                                                    tStatus2& status) const {
  if (status.isFatal() || changedClass != tStorageClass::Channel) return;
  appendAffectedByRelatives(
      view, tStorageClass::Task, changed, affected,
      [&](const tSSGUID& task, tGUIDList& relatives, tStatus2& own) {
        getChildren(view, task, relatives, own);
      },
      status);
}

}  // namespace nQWMS100
