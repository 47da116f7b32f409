/*
 * Keeps the set of channels of one task: creates and removes their records, tracks which channels
 * depend on which, and answers queries for names, attributes, transactions and devices. The
 * records sit in _channels, and methods reach them by own name through _find or _require, or by
 * physical channel name through resolveChannels. A record's lifetime hangs on isExplicit and
 * dependencyCount, while isListed decides whether queries over the whole task show it. Removal
 * runs from removeChannel through removeChannelRecord to _eraseChannelRecord, so the experts let
 * go of a channel before its record is deleted. Work stops once the tStatus2 passed along turns
 * fatal.
 */
#include <algorithm>

#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/task/tStateAccessor.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

// Builds the record from the specification and gives it to addChannel. The GUID of the endpoint
// device is looked up first, so a specification whose device cannot be resolved ends here, before
// anything is allocated or added.
void tChannelTaskExpertData::createLocalChannel(const nQWMEL200::tLocalChannelSpecification& specification,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& endpoint = specification.getEndpointDeviceIdentifierRef(status);
  nQWOBK100::tGUID component = getEndpointDeviceGUID(endpoint, status);
  if (status.isFatal()) return;
  std::unique_ptr<tChannelInstanceData> record;
  try {
    // The first and third flags are 1 here and 0 in createLocalSecondaryChannel; otherwise both
    // methods build the record alike.
    record = std::make_unique<tChannelInstanceData>(
        specification.getNameRef(status), component, specification.getPhysicalChannelNameVtrRef(status),
        endpoint, specification.getScaleNameListRef(status), 1, 0, 1, 0, status);
  } catch (const std::bad_alloc&) {
    // Allocation failure becomes a status, as elsewhere in this class, so that callers have one
    // error path to check.
    return raise(status, kErrorOutOfMemory);
  }
  addChannel(record, status);
}

// Replaces the contents of names with the listed channels in _channels order. A channel that
// removeChannel has hidden but kept for its dependents is left out.
void tChannelTaskExpertData::getChannelNames(tNameList& names, tStatus2& status) {
  if (status.isFatal()) return;
  names.clear();
  try {
    for (const tChannelInstanceData* record : _channels)
      if (record->isListed) names.push_back(record->name);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Appends to attributes without clearing it, so a caller can gather several IDs in one list.
// Passing the record's own name as the requested name makes collectChannelAttributes treat the
// request as one for the whole channel.
void tChannelTaskExpertData::getChannelAttributes(tAttributeID id, tAttributeList& attributes,
                                                  tStatus2& status) {
  for (tChannelInstanceData* record : _channels) {
    if (status.isFatal()) return;
    if (record->isListed) collectChannelAttributes(*record, id, record->name, attributes, status);
  }
}

// Each name may be a channel's own name or a physical channel, and one physical channel can match
// several records. Unlisted channels are reached too, because naming a channel does not depend on
// isListed.
void tChannelTaskExpertData::getChannelAttributes(const tNameList& channelNames, tAttributeID id,
                                                  tAttributeList& attributes, tStatus2& status) {
  std::vector<tChannelInstanceData*> matches;
  for (const tCaseInsensitiveWString& name : channelNames) {
    // resolveChannels empties matches first, so on a fatal status the inner loop has nothing to do
    // and the check below it ends the call.
    resolveChannels(name, matches, status);
    for (tChannelInstanceData* record : matches)
      collectChannelAttributes(*record, id, name, attributes, status);
    if (status.isFatal()) return;
  }
}

// Filters the listed channels by whether their expert returns an attribute for the ID. A fatal
// status from one expert ends the search, and names then holds the channels found so far.
void tChannelTaskExpertData::getChannelNamesWithAttribute(tAttributeID id, tNameList& names,
                                                          tStatus2& status) {
  if (status.isFatal()) return;
  names.clear();
  for (tChannelInstanceData* record : _channels) {
    // A channel without an expert is passed over here, whereas collectChannelAttributes reports it
    // as an error.
    if (!record->isListed || !record->channelExpert) continue;
    if (record->channelExpert->getAttribute(id, status)) names.push_back(record->name);
    if (status.isFatal()) return;
  }
}

// Entry i of the result belongs to entry i of channelNames, as the first unknown name ends the
// call instead of leaving a gap. Names go through _require, so physical channel names are not
// expanded here.
void tChannelTaskExpertData::getPhysicalChannelConfigurations(
    const tNameList& channelNames, nQWMEL200::tPhysicalChannelConfigurationList& configurations,
    tStatus2& status) {
  if (status.isFatal()) return;
  configurations.clear();
  for (const tCaseInsensitiveWString& name : channelNames) {
    tChannelInstanceData* record = _require(name, status);
    if (!record) return;
    configurations.push_back(record->physicalChannel);
  }
}

// Works only on a channel that is global now: an unknown name and a channel that is already local
// raise the same error. Once local, the channel can be changed through reclassifyChannelIfLocal.
void tChannelTaskExpertData::makeChannelLocal(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  tChannelInstanceData* record = _find(name);
  if (!record || !record->isGlobal)
    return raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, name}});
  record->isGlobal = 0;
}

// Returns 0 for a local channel and also when no record is found, so the status has to be read
// along with the result.
std::uint32_t tChannelTaskExpertData::isChannelGlobal(const tCaseInsensitiveWString& name, tStatus2& status) {
  tChannelInstanceData* record = _require(name, status);
  return record ? record->isGlobal : 0;
}

namespace {

// Adds the expert's transaction interface if it has one. A missing expert or interface is no
// error, because taking part in attribute transactions is optional for a channel.
void appendTransaction(nQWMEL200::iChannelExpert* expert, tAttributeTransactionList& transactions,
                       tStatus2& status) {
  if (!expert || status.isFatal()) return;
  nQWOBK100::tLongStatus ignored = 0;
  const nQWOBK100::tClass& type = nQWMEL200::iAttributeTransaction::staticGetClass(ignored);
  auto* transaction =
      nQWOBK100::classCast<nQWMEL200::iAttributeTransaction>(expert->queryInterface(type, status));
  if (!transaction || status.isFatal()) return;
  try {
    transactions.push_back(transaction);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

void tChannelTaskExpertData::getChannelAttributesAndTransactions(tAttributeID id, tAttributeList& attributes,
                                                                 tAttributeTransactionList& transactions,
                                                                 tStatus2& status) {
  // Attributes of the listed channels, transactions of all of them.
  for (tChannelInstanceData* record : _channels) {
    if (status.isFatal()) return;
    if (record->isListed) collectChannelAttributes(*record, id, record->name, attributes, status);
    appendTransaction(record->channelExpert, transactions, status);
  }
}

// Pairs the two lists for the named channels only. Nothing drops duplicates: if two names resolve
// to the same record, its transaction is appended twice.
void tChannelTaskExpertData::getChannelAttributesAndTransactions(const tNameList& channelNames,
                                                                 tAttributeID id, tAttributeList& attributes,
                                                                 tAttributeTransactionList& transactions,
                                                                 tStatus2& status) {
  std::vector<tChannelInstanceData*> matches;
  for (const tCaseInsensitiveWString& name : channelNames) {
    resolveChannels(name, matches, status);
    for (tChannelInstanceData* record : matches) {
      collectChannelAttributes(*record, id, name, attributes, status);
      appendTransaction(record->channelExpert, transactions, status);
    }
    if (status.isFatal()) return;
  }
}

// Maps any accepted spelling of a channel to the name stored in its record. For example, if
// "Dev1/ai0" is the physical channel of a record named "Temp", the result is "Temp". With several
// matches the first in _channels order wins, and on failure canonical is set to an empty name.
void tChannelTaskExpertData::getCanonicalChannelName(const tCaseInsensitiveWString& name,
                                                     tCaseInsensitiveWString& canonical, tStatus2& status) {
  std::vector<tChannelInstanceData*> matches;
  resolveChannels(name, matches, status);
  if (matches.empty() || status.isFatal()) {
    canonical = tCaseInsensitiveWString();
    return;
  }
  canonical = matches.front()->name;
}

void tChannelTaskExpertData::expandChannelContext(tAttributeID id, tNameList& contexts, tStatus2& status) {
  for (tChannelInstanceData* record : _channels) {
    if (status.isFatal()) return;
    if (record->isListed) expandChannelContextOfChannel(*record, id, record->name, contexts, status);
  }
}

// Resolves names much as resolveChannels does, own name first and physical channel second, and
// appends the contexts of each match. The name as given is handed on, since
// expandChannelContextOfChannel narrows the contexts to the physical channel asked for.
void tChannelTaskExpertData::expandChannelContext(tAttributeID id, const tNameList& channelNames,
                                                  tNameList& contexts, tStatus2& status) {
  std::vector<tChannelInstanceData*> matches;
  for (const tCaseInsensitiveWString& name : channelNames) {
    if (status.isFatal()) return;
    if (tChannelInstanceData* record = _find(name)) {
      expandChannelContextOfChannel(*record, id, name, contexts, status);
      continue;
    }
    tCaseInsensitiveWString device, channel;
    // A separate status lets a name without a slash be reported as a channel foreign to the task,
    // instead of passing on the splitter's own error code.
    tStatus2 split;
    splitPhysicalChannelName(name, device, channel, split);
    if (split.code == kErrorNoneFound)
      return raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, name}});
    nQWKVRF100::merge(status, split);
    findChannelsOfPhysicalChannel(device, channel, matches, status);
    if (status.isNotFatal() && matches.empty())
      return raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, name}});
    for (tChannelInstanceData* record : matches)
      expandChannelContextOfChannel(*record, id, name, contexts, status);
  }
}

// Turns the device GUIDs of the expert tree into a sorted list of distinct device identifiers.
void tChannelTaskExpertData::getDeviceNames(tNameList& names, tStatus2& status) {
  if (status.isFatal()) return;
  names.clear();
  tGUIDVector guids;
  getDeviceExpertTree().getCapabilityDeviceGUIDs(guids, status);
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(status);
  for (const nQWOBK100::tGUID& guid : guids) {
    if (!configuration) break;
    // Each look-up gets its own status, so a device whose identifier cannot be read is left out
    // and the rest are still returned.
    tStatus2 own;
    tCaseInsensitiveWString name;
    configuration->getDeviceConfiguration().getDeviceIdentifier(guid.value, name, own);
    if (own.isNotFatal()) names.push_back(name);
  }
  // On a fatal status the caller gets an empty list, not a partial one.
  if (status.isFatal()) return names.clear();
  // Sorting has to come first, because unique drops only equal neighbours.
  names.sort();
  names.unique();
}

// Last step of a removal: takes the record out of both containers, deletes it and then drops
// device experts that no remaining channel needs. An unknown name changes nothing. Pointers to the
// record are invalid afterwards.
void tChannelTaskExpertData::_eraseChannelRecord(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  tChannelInstanceData* record = _find(name);
  if (!record) return;
  // Copied by value, because the key is still needed after the record is deleted.
  const tDeviceExpertKey key = record->deviceExpertKey;
  _channelMap.erase(name);
  // The map and the vector refer to the same record, so both entries have to go before the delete
  // or one would dangle.
  _channels.erase(std::remove(_channels.begin(), _channels.end(), record), _channels.end());
  delete record;
  // Once verification has started, the device experts stay as they are: neither the reset nor the
  // subtree removal below is done.
  if (_verificationStarted) return;
  // The assistant mark belongs to the task, not to its channels: an emptied assistant task stays one.
  if (_channels.empty()) return reset(status);
  std::vector<nQWMEL200::iDeviceExpert*> inUse;
  for (const tChannelInstanceData* remaining : _channels) {
    // Another channel uses the same key, so its subtree must stay.
    if (remaining->deviceExpertKey == key) return;
    inUse.push_back(remaining->deviceExpert);
  }
  // Another root's path may share an expert of this subtree; then the subtree stays.
  if (!getDeviceExpertTree().subtreeHoldsAnyOf(key, inUse)) removeDevices(key, status);
}

// Releases the channel from the outside in: stream expert, device expert, then the record. It
// checks neither dependencyCount nor the running state; removeChannel does that before calling it.
void tChannelTaskExpertData::removeChannelRecord(const tCaseInsensitiveWString& name, tStatus2& status) {
  tChannelInstanceData* record = _require(name, status);
  if (!record) return;
  if (_streamExpert) _streamExpert->removeChannel(name, status);
  // The device expert is reached through the record, so this has to come before the record is
  // erased.
  if (record->deviceExpert && status.isNotFatal()) record->deviceExpert->destroyChannelExpert(name, status);
  // If an expert refuses, the record is kept and the verification state is left untouched.
  if (status.isFatal()) return;
  _eraseChannelRecord(name, status);
  _markNotVerified(status);
}

// Removes a channel together with those listed dependencies that nothing else holds. The
// dependencies go first, while the channel's secondaryChannels can still be consulted.
void tChannelTaskExpertData::removeChannelAndDependencies(
    const tCaseInsensitiveWString& name, const std::vector<tCaseInsensitiveWString>& dependencies,
    tStatus2& status) {
  if (status.isFatal()) return;
  for (const tCaseInsensitiveWString& dependency : dependencies) {
    const tChannelInstanceData* channel = _find(name);
    const tChannelInstanceData* record = _find(dependency);
    // A dependency left out of the load (warning 200488) was never added.
    if (!record || record->dependencyCount != 0 || record->isExplicit) continue;
    // Dependencies recorded as secondary channels of this channel are skipped here.
    if (channel && std::find(channel->secondaryChannels.begin(), channel->secondaryChannels.end(),
                             dependency) != channel->secondaryChannels.end())
      continue;
    removeChannelRecord(dependency, status);
  }
  removeChannelRecord(name, status);
}

// Removes the channel at once if nothing depends on it, and otherwise only hides it. With
// dependencyCount 2 the record becomes unlisted and not explicit; two calls of
// releaseSecondaryChannelDependency then take the count to 1 and to 0, and the second one removes
// the record.
void tChannelTaskExpertData::removeChannel(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (_stateAccessor && _stateAccessor->getTaskState(status) == kTaskRunning)
    return raise(status, kErrorTaskRunning);
  tChannelInstanceData* record = _require(name, status);
  if (!record) return;
  if (record->dependencyCount == 0) return removeChannelRecord(name, status);
  record->isListed = 0;
  _mirrorListedFlag(*record, status);
  // Without this the last release would find the channel still explicit and keep it.
  reclassifyChannel(name, 0, status);
}

// Setting the value the record already has returns early, so the task does not lose its verified
// state for nothing.
void tChannelTaskExpertData::reclassifyChannel(const tCaseInsensitiveWString& name, std::uint32_t isExplicit,
                                               tStatus2& status) {
  tChannelInstanceData* record = _require(name, status);
  if (!record || record->isExplicit == isExplicit) return;
  record->isExplicit = isExplicit;
  _markNotVerified(status);
}

void tChannelTaskExpertData::reclassifyChannelIfLocal(const tCaseInsensitiveWString& name,
                                                      std::uint32_t isExplicit, tStatus2& status) {
  tChannelInstanceData* record = _require(name, status);
  if (record && !record->isGlobal) reclassifyChannel(name, isExplicit, status);
}

// The result is null when there is no record and also when the record has no expert yet, so
// callers must test it.
nQWMEL200::iChannelExpert* tChannelTaskExpertData::getChannelExpertPtr(const tCaseInsensitiveWString& name,
                                                                       tStatus2& status) {
  tChannelInstanceData* record = _require(name, status);
  return record ? record->channelExpert : nullptr;
}

// Uses _find and not _require, because an unknown name is an ordinary answer here.
std::uint32_t tChannelTaskExpertData::isChannelInTask(const tCaseInsensitiveWString& name, tStatus2& status) {
  return status.isFatal() ? 0 : (_find(name) ? 1 : 0);
}

// Raises the error itself, so a caller only has to return when this gives true. Without a state
// accessor the task counts as not running.
bool tChannelTaskExpertData::_isRunning(tStatus2& status) {
  if (!_stateAccessor || status.isFatal() || _stateAccessor->getTaskState(status) != kTaskRunning)
    return false;
  raise(status, kErrorTaskRunning);
  return true;
}

// Records the link on both sides: the primary lists the secondary's name, and the secondary counts
// its dependents. Both channels must already be in the task. Adding the same pair twice gives two
// entries and a count of 2, and then takes two releases to undo.
void tChannelTaskExpertData::addSecondaryChannelDependency(const tCaseInsensitiveWString& secondaryName,
                                                           const tCaseInsensitiveWString& primaryName,
                                                           tStatus2& status) {
  if (status.isFatal() || _isRunning(status)) return;
  tChannelInstanceData* secondary = _find(secondaryName);
  tChannelInstanceData* primary = _find(primaryName);
  if (!secondary || !primary)
    return raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, secondaryName}});
  try {
    primary->secondaryChannels.push_back(secondaryName);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // Counted only after the push has succeeded, so the count never runs ahead of the entries in
  // secondaryChannels.
  ++secondary->dependencyCount;
}

void tChannelTaskExpertData::releaseSecondaryChannelDependency(const tCaseInsensitiveWString& secondaryName,
                                                               const tCaseInsensitiveWString& primaryName,
                                                               tStatus2& status) {
  if (status.isFatal() || _isRunning(status)) return;
  tChannelInstanceData* secondary = _find(secondaryName);
  tChannelInstanceData* primary = _find(primaryName);
  // A missing channel, or a pair that was never added, changes nothing.
  if (!secondary || !primary)
    return raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, secondaryName}});
  auto entry = std::find(primary->secondaryChannels.begin(), primary->secondaryChannels.end(), secondaryName);
  if (entry == primary->secondaryChannels.end() || secondary->dependencyCount == 0)
    return raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, secondaryName}});
  // Erases one entry for one decrement, which keeps a pair that was added twice in step with its
  // count.
  primary->secondaryChannels.erase(entry);
  // The last dependent is gone. A channel that is also explicit stays; any other has no reason
  // left to exist.
  if (--secondary->dependencyCount == 0 && !secondary->isExplicit) removeChannelRecord(secondaryName, status);
}

// Adds a channel that exists for the sake of a primary one, which must already be in the task. The
// link made at the end raises dependencyCount, and releasing it lets the channel be removed again.
void tChannelTaskExpertData::createLocalSecondaryChannel(
    const nQWMEL200::tLocalChannelSpecification& specification,
    const tCaseInsensitiveWString& primaryChannelName, tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& endpoint = specification.getEndpointDeviceIdentifierRef(status);
  const nQWOBK100::tGUID component = getEndpointDeviceGUID(endpoint, status);
  if (status.isFatal()) return;
  std::unique_ptr<tChannelInstanceData> record;
  try {
    record = std::make_unique<tChannelInstanceData>(
        specification.getNameRef(status), component, specification.getPhysicalChannelNameVtrRef(status),
        endpoint, specification.getScaleNameListRef(status), 0, 0, 0, 0, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  addChannel(record, status);
  // Taking over the specification's own status here means that a fatal error in it stops the
  // dependency from being recorded.
  nQWKVRF100::merge(status, specification.getStatus());
  addSecondaryChannelDependency(specification.getNameRef(status), primaryChannelName, status);
}

}  // namespace nQWMAS100
