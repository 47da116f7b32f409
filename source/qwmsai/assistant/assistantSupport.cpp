/*
 * Decides whether a task, or some of its channels, can be handed to the assistant. Cheap rule
 * checks on channel attributes run first. If they pass and the task offers the manager interface,
 * a trial follows: a copy is saved under a generated name, an assistant task is built from it, and
 * both are removed again. The answer is 1 or 0, and the reason for a 0 is in the caller's status
 * when a check or the trial failed. Rules and trial share that status, so the first fatal error
 * ends the checking, while the trial and its cleanup work on statuses of their own.
 */
#include "qwmsai/assistant/assistantSupport.h"

#include <new>

#include "qwkvra/assistantChecks.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/classReaders.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/utilities/deviceLookups.h"
#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

/// What the save operations are told: the author of the copy, locked, kept, saved through the programming
/// interface, overwritten and with verification errors reported.
constexpr std::u16string_view kTrialAuthor = u"movra";
constexpr std::uint32_t kYes = 1;
/// A copy saved through the programming interface goes to this machine's configuration store, so that is
/// where the trial builds its assistant task and deletes the copy again.
const tCaseInsensitiveWString kTrialStore;

// The result means something only while the status is not fatal, so callers test both.
std::int32_t channelType(tTask& task, const tNameList& channel, tStatus2& status) {
  std::int32_t type = 0;
  getChannelAttributeI32(task, channel, kAttrChannelType, type, status);
  return type;
}

/// The assistant's warning that a saved setting did not come back: the copy is not one it can edit.
void reportRefusal(tStatus2& trial, tStatusCode code, std::initializer_list<nQWKVRF100::tReportItem> items,
                   tStatus2& status) {
  // This one code is replaced by the caller's error, which turns a warning into a refusal. Every
  // other nonzero code is merged as it stands, so an ordinary warning reaches the caller without
  // becoming a refusal.
  if (trial.code == kWarningSavedSettingSkipped) return raise(status, code, items);
  if (trial.code != 0) nQWKVRF100::merge(status, trial);
}

}  // namespace

// Applies to digital input and output channels; other types pass. The first physical channel
// configuration may name at most one entry: a name vector of size 2 is refused, sizes 0 and 1 go
// on to the attribute test.
void checkAssistantRule0(tTask& task, const tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return;
  const tNameList named{channel};
  const std::int32_t type = channelType(task, named, status);
  if (status.isFatal() || (type != kChannelTypeDigitalInput && type != kChannelTypeDigitalOutput)) return;
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(task, status);
  if (!manager) return;
  nQWMEL200::tPhysicalChannelConfigurationList configurations;
  manager->getPhysicalChannelConfigurations(named, configurations, status);
  if (status.isFatal()) return;
  if (!configurations.empty() && configurations.front().getPhysicalChannelNameVtrRef(status).size() > 1)
    return raise(status, kErrorAssistantSeveralLines, {{kUsageChannelName, channel}});
  // The probe has its own status because a failure here may be acceptable. Only the outcome of the
  // read matters; the value is dropped.
  tStatus2 reading;
  std::uint32_t value = 0;
  getChannelAttributeU32(task, named,
                         type == kChannelTypeDigitalInput ? kAttrDigitalInputAssistantCheck1939
                                                          : kAttrDigitalOutputAssistantCheck6387,
                         value, reading);
  // An attribute that the channel does not have counts as readable; any other failure is the reason.
  if (reading.isFatal() && reading.code != kErrorAttributeNotSupported)
    raise(status, kErrorAssistantDigitalSetting, {{kUsageChannelName, channel}});
}

// Refuses an analog input only when both conditions hold: the check attribute reads exactly 1 and
// the scaling kind is polynomial. The scaling kind is not read otherwise, so a channel without it
// is not failed for that.
void checkAssistantRule1(tTask& task, const tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return;
  const tNameList named{channel};
  if (channelType(task, named, status) != kChannelTypeAnalogInput || status.isFatal()) return;
  std::uint32_t scaled = 0;
  getChannelAttributeU32(task, named, kAttrAnalogInputAssistantCheck8987, scaled, status);
  if (status.isFatal() || scaled != 1) return;
  std::int32_t scaling = 0;
  getChannelAttributeI32(task, named, kAttrAnalogInputScalingKind8860, scaling, status);
  if (status.isNotFatal() && scaling == kBridgeScalingPolynomial)
    raise(status, kErrorAssistantPolynomialBridge, {{kUsageChannelName, channel}});
}

// Refuses analog inputs that measure with a rosette strain gage. The report names the attribute as
// well as the channel.
void checkAssistantRule2(tTask& task, const tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return;
  const tNameList named{channel};
  if (channelType(task, named, status) != kChannelTypeAnalogInput || status.isFatal()) return;
  std::int32_t measurement = 0;
  getChannelAttributeI32(task, named, kAttrMeasurementType1685, measurement, status);
  if (status.isNotFatal() && measurement == kMeasurementRosetteStrainGage)
    raise(status, kErrorAssistantUnsupportedTask,
          {{kUsageAttribute, tPropertyID{kAttrExpertChannelKind}}, {kUsageChannelName, channel}});
}

// Runs one rule over a list of channels and stops at the first that fails, so the status names
// that channel and later ones stay unchecked.
void checkAssistantRuleOnChannels(tTask& task, const tCaseInsensitiveWString& channels, std::uint32_t rule,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  // The position in this table is the rule number that callers pass, so reordering it changes
  // which checks they run. Numbers 0 to 2 are valid; 3 gives the invalid argument error.
  constexpr void (*kRules[])(tTask&, const tCaseInsensitiveWString&, tStatus2&) = {
      checkAssistantRule0, checkAssistantRule1, checkAssistantRule2};
  if (rule >= std::size(kRules)) return raise(status, kErrorInvalidArgument);
  tNameList names;
  try {
    parseColonSyntaxStringToListW(channels, names, status);
    // An empty list stands for the names that get1273 supplies for the task. This is how the task
    // check, which passes an empty text, reaches its channels.
    if (status.isNotFatal() && names.empty()) get1273(&task, names, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (const tCaseInsensitiveWString& channel : names) {
    if (status.isFatal()) return;
    kRules[rule](task, channel, status);
  }
}

// Does nothing when the status is already fatal, so cleanup callers must pass a fresh one.
void deleteSavedTaskAndLocalChannels(const tCaseInsensitiveWString& taskName,
                                     const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  if (status.isFatal()) return;
  tSmartStorageSessionWithDelay holder(storageURL, 1, 1, status);
  if (!holder.get() || status.isFatal()) return;
  nQWMS100::tStorageSessionSpecWriterWithLock writer(holder.get(), status);
  std::vector<tCaseInsensitiveWString> channels;
  // The local channels are looked up through the task's name, so this comes before the task is
  // deleted.
  writer.appendLocalChannelNames(taskName, channels, status);
  for (const tCaseInsensitiveWString& channel : channels) writer.deleteChannel(channel, status);
  writer.deleteTask(taskName, status);
  // Saving comes last so that it covers the channel deletions and the task deletion together.
  writer.save(status);
}

std::uint32_t MAPIIsAssistantSupportedTask(tTask* task, const tCaseInsensitiveWString& taskName,
                                           tStatus2& status) {
  // The use is tested before the task pointer is dereferenced below.
  tTaskUse use(task, status);
  if (!use) return 0;
  // The order decides which error is reported when several rules fail: after a fatal error the
  // remaining calls return at once, so rule 2 wins over 0 and 1.
  for (std::uint32_t rule : {2u, 0u, 1u})
    checkAssistantRuleOnChannels(*task, tCaseInsensitiveWString(), rule, status);
  if (status.isFatal()) return 0;
  auto* manager = queryTaskInterface<nQWMAS100::iTaskManager>(*task, status);
  if (status.isFatal()) return 0;
  // Without the interface and without an error there is no trial, and the rules alone decide.
  if (!manager) return 1;
  tCaseInsensitiveWString copy;
  makeGeneratedItemName(copy, status);
  manager->saveTask(copy, tCaseInsensitiveWString(kTrialAuthor), kYes, kYes, kYes, status, kYes, kYes);
  if (status.isFatal()) return 0;
  // The trial needs a clean status, because reportRefusal compares its code with a single warning.
  tStatus2 trial;
  tTask* assistant = nullptr;
  tCaseInsensitiveWString unnamed;
  MAPICreateAssistantTask(&assistant, unnamed, copy, nullptr, kTrialStore, trial);
  reportRefusal(trial, kErrorAssistantUnsupportedTask, {{kUsageMissingTask, taskName}}, status);
  // Separate statuses keep a failed cleanup from changing the answer, and let the copy be deleted
  // even after a refusal has made the main status fatal.
  tStatus2 destroying, deleting;
  if (assistant) MAPIDestroyTask(assistant, nullptr, destroying);
  deleteSavedTaskAndLocalChannels(copy, kTrialStore, deleting);
  return status.isFatal() ? 0 : 1;
}

// Unlike the task check, this one leaves out rule 2, and its trial starts from an assistant task
// without a saved task name, to which the copied channel is then added.
std::uint32_t MAPIIsAssistantSupportedChannel(tTask* task, const tCaseInsensitiveWString& channels,
                                              tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return 0;
  for (std::uint32_t rule : {0u, 1u}) checkAssistantRuleOnChannels(*task, channels, rule, status);
  if (status.isFatal()) return 0;
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status);
  if (status.isFatal()) return 0;
  if (!manager) return 1;
  tCaseInsensitiveWString copy;
  makeGeneratedItemName(copy, status);
  manager->saveChannel(channels, copy, tCaseInsensitiveWString(kTrialAuthor), kYes, kYes, kYes, status, kYes,
                       kYes);
  if (status.isFatal()) return 0;
  tStatus2 trial;
  tTask* assistant = nullptr;
  tCaseInsensitiveWString unnamed;
  MAPICreateAssistantTask(&assistant, unnamed, tCaseInsensitiveWString(), nullptr, kTrialStore, trial);
  MAPIAddChannelsToTask(assistant, copy, trial);
  reportRefusal(trial, kErrorAssistantUnsupportedChannel, {{kUsageChannelName, channels}}, status);
  tStatus2 destroying, deleting;
  // The pointer stays null when no assistant task was created; the saved copy is still deleted
  // below.
  if (assistant) MAPIDestroyTask(assistant, nullptr, destroying);
  MAPIDeleteChannelConfig(tCaseInsensitiveWString(), copy, kTrialStore, deleting);
  return status.isFatal() ? 0 : 1;
}

}  // namespace nQWMSAI100
