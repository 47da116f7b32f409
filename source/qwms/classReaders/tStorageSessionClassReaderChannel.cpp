/*
 * Answers questions about stored channels by reading their attributes and turning the names found
 * there into object GUIDs. One reference walk serves both the dependency query and the
 * invalid-state check: objects it finds go to a list, names it cannot find go to a description,
 * and each of the two callers returns the half it needs. Failures of the store itself travel
 * separately on the status. The owning task is encoded in the channel name as the part before the
 * first slash, so the parent, listed channels and the counterpart in a destination are worked out
 * by splitting and joining names.
 */
#include <algorithm>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmel/channels/physicalChannelUtilities.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/softwareClassReaders.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindChannel;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindTask;

namespace {

/// Adds a missing name to the one -201235 of the description, or starts it.
void reportMissing(tStatus2& description, tUsage usage, const tCaseInsensitiveWString& name) {
  // The first missing name starts the finding; later ones see its code and only add their usage
  // and name, so one description can list several missing objects.
  if (description.code == kErrorReferencedObjectsMissing)
    return reportWideString(name.view(), usage, description);
  putFinding(description, kErrorReferencedObjectsMissing, {{usage, name}});
}

/// The object of the class with the name: appended when found, reported missing under `usage` otherwise.
void resolve(const tStorageSessionClassReaderChannel::iGetObjectGUIDFromName& lookUp,
             tStorageClass storageClass, const tCaseInsensitiveWString& name, tUsage usage, tGUIDList& found,
             tStatus2& description, tStatus2& status, const tCaseInsensitiveWString* reported = nullptr) {
  // A fatal status turns the call into a no-op, so an earlier failure cannot be followed by
  // further look-ups.
  if (status.isFatal()) return;
  // The look-up has a status of its own so that a missing object, which is a finding about the
  // channel, can be told from a store failure, which is merged into the caller's status.
  tStatus2 own;
  tSSGUID object;
  lookUp.getObjectGUIDFromName(storageClass, name, object, own);
  if (own.isNotFatal()) return found.push_back(object);
  // The name reported may differ from the one looked up: listed channels are searched with their
  // task in front but reported as written in the list.
  if (own.code == kErrorStoreObjectMissing)
    return reportMissing(description, usage, reported ? *reported : name);
  merge(status, own);
}

// A measurement type that is absent or unreadable counts as not a rosette, so the callers then go
// on to demand physical channels.
bool isRosette(const tStorageSessionReaderWithLock& view, const tSSGUID& channel) {
  tStatus2 own;
  const std::int32_t measurement = view.getAttributeI32(channel, kAttrMeasurementType1685, own);
  return own.isNotFatal() && measurement == kMeasurementRosetteStrainGage;
}

/// The physical-channel text 6389; -50150 when absent.
bool readPhysicalChannels(const tStorageSessionReaderWithLock& view, const tSSGUID& channel,
                          tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return false;
  tStatus2 own;
  view.getAttributeString(channel, kAttrPhysicalChannels, text, own);
  // Callers come here only once they have decided that the channel needs the text, so absence is
  // an error; other read failures pass through with their own code.
  if (isMissing(own)) {
    raise(status, kErrorInvalidArgument);
    return false;
  }
  merge(status, own);
  return status.isNotFatal();
}

/// The storage classes whose objects a channel's physical channels may name as their device.
constexpr tStorageClass kDeviceLikeClasses[] = {tStorageClass::Device, tStorageClass::LMBRModule,
                                                tStorageClass::KDMModule, tStorageClass::ZMODModule,
                                                tStorageClass::TerravoxBank};

// Finds the one device behind the physical-channel text. The text is parsed into names, the names
// are expanded into devices, and the device name is tried against the device-like classes in their
// array order. The first class that knows the name wins, so the order matters if two classes share
// a name.
void resolveDevice(const tStorageSessionReaderWithLock& view,
                   const tStorageSessionClassReaderChannel::iGetObjectGUIDFromName& lookUp,
                   const tSSGUID& channel, tGUIDList& found, tStatus2& description, tStatus2& status) {
  tCaseInsensitiveWString text;
  if (!readPhysicalChannels(view, channel, text, status)) return;
  nQWMUCK100::tNameList names, devices;
  nQWMUCK100::parseColonSyntaxStringToListW(text, names, status);
  std::vector<nQWMEL200::tPhysicalChannelConfiguration> configurations;
  nQWMUCK100::expandPhysicalChannels(names, devices, configurations, status);
  if (status.isFatal()) return;
  // The expansion has to yield exactly one device entry. None, or two, is an invalid argument and
  // not a missing object.
  if (devices.size() != 1) return raise(status, kErrorInvalidArgument);
  const tCaseInsensitiveWString& device = devices.front();
  for (tStorageClass storageClass : kDeviceLikeClasses) {
    tStatus2 own;
    tSSGUID object;
    lookUp.getObjectGUIDFromName(storageClass, device, object, own);
    // A miss in one class is expected and the next is tried; the report after the loop is reached
    // only when all of them missed. Any other failure ends the search, because the name has not
    // been ruled out.
    if (own.code == kErrorStoreObjectMissing) continue;
    if (own.isFatal()) return merge(status, own);
    if (storageClass == tStorageClass::TerravoxBank) {
      // A bank's channels depend on the bank's device; a bank without its device names nothing.
      tStatus2 parentStatus;
      tSSGUID parent;
      getClassReaderForStorageClass(storageClass, parentStatus)
          ->getParent(view, object, parent, parentStatus);
      // The name reported is the bank's, since that is the one the channel's text contains.
      if (parentStatus.isFatal() || parent == tSSGUID{})
        return reportMissing(description, kUsageDevice, device);
      object = parent;
    }
    return found.push_back(object);
  }
  reportMissing(description, kUsageDevice, device);
}

// Two attributes can switch this on: 8808 by being readable, whatever its value, and 10627 by
// being readable and nonzero.
bool usesPhysicalChannelObject(const tStorageSessionReaderWithLock& view, const tSSGUID& channel) {
  tStatus2 own;
  tValuePtr value;
  view.getAttributeValue(channel, kAttrPhysicalChannelObject8808, value, own);
  if (own.isNotFatal()) return true;
  tStatus2 flagStatus;
  // The operands run left to right, so the status tested second already holds the outcome of the
  // read.
  return view.getAttributeU32(channel, kAttrPhysicalChannelObject10627, flagStatus) != 0 &&
         flagStatus.isNotFatal();
}

}  // namespace

// Answers the walk's look-up interface from a single reader. The methods here create it as a
// temporary for one call, so the reader behind `_view` outlives it.
void tGetObjectGUIDFromNameSingleReader::getObjectGUIDFromName(tStorageClass storageClass,
                                                               const tCaseInsensitiveWString& name,
                                                               tSSGUID& object, tStatus2& status) const {
  _view->getObjectGUIDFromName(storageClass, name, object, status);
}

// The parent comes from the name alone: "T/C" yields the task part "T", which is looked up among
// the tasks. An empty task part means that the channel has no parent.
void tStorageSessionClassReaderChannel::getParent(const tStorageSessionReaderWithLock& view,
                                                  const tSSGUID& object, tSSGUID& parent,
                                                  tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name, task, rest;
  view.getName(object, name, status);
  if (status.isFatal()) return;
  splitAtFirstSlash(name, task, rest, status);
  parent = {};
  if (task.empty()) return;
  tStatus2 own;
  view.getObjectGUIDFromName(tStorageClass::Task, task, parent, own);
  // A task that cannot be looked up gives an empty parent and no error; isInIllegalState is where
  // a missing task gets reported.
  if (own.isFatal()) parent = {};
}

// Follows the channel's references in a fixed order: CJC channel, custom scale, device,
// physical-channel object, listed channels. A missing object is noted on the description and the
// walk goes on; a fatal status stops it. Nothing removes duplicates, so an object reached twice
// appears twice in `found`.
void tStorageSessionClassReaderChannel::_walkReferences(const tStorageSessionReaderWithLock& view,
                                                        const iGetObjectGUIDFromName& lookUp,
                                                        const tSSGUID& channel, tGUIDList& found,
                                                        tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  {
    // A channel without a CJC source, or with one of another kind, has no reference of this sort,
    // so these reads use a local status.
    tStatus2 own;
    const std::int32_t kind = view.getAttributeI32(channel, kAttrCJCSource, own);
    tCaseInsensitiveWString loaded;
    if (own.isNotFatal() && kind == kCJCSourceChannel) {
      view.getAttributeString(channel, kAttrCJCChannel, loaded, own);
      if (own.isNotFatal())
        resolve(lookUp, tStorageClass::Channel, loaded, kUsageMissingLoadedChannel, found, description,
                status);
    }
  }
  if (status.isNotFatal()) {
    tCaseInsensitiveWString scale;
    getCustomScaleName(view, channel, scale, status);
    if (status.isNotFatal() && !scale.empty())
      resolve(lookUp, tStorageClass::Scale, scale, kUsageScaleLookedUp, found, description, status);
  }
  // Rosettes skip the device step; isInIllegalState likewise does not require the physical-channel
  // text of them.
  if (status.isNotFatal() && !isRosette(view, channel))
    resolveDevice(view, lookUp, channel, found, description, status);
  if (status.isNotFatal() && usesPhysicalChannelObject(view, channel)) {
    tCaseInsensitiveWString text;
    if (readPhysicalChannels(view, channel, text, status)) {
      // The whole text serves as one object name, so range and list syntax is refused: "Dev1/ai0"
      // is looked up, while "Dev1/ai0:3" and "Dev1/ai0,Dev1/ai1" are invalid arguments.
      if (text.find(u':') != tCaseInsensitiveWString::npos ||
          text.find(u',') != tCaseInsensitiveWString::npos)
        raise(status, kErrorInvalidArgument);
      else
        resolve(lookUp, tStorageClass::PhysicalChannel, text, kUsageMissingPhysicalChannel, found,
                description, status);
    }
  }
  if (status.isNotFatal()) {
    tStatus2 own;
    std::vector<tCaseInsensitiveWString> listed;
    view.getAttributeStringVtr(channel, kAttrChannelDependencies, listed, own);
    // The list is optional: a failed read ends the walk without an error.
    if (own.isFatal()) return;
    tCaseInsensitiveWString name, task, rest;
    // Listed names are relative to the channel's own task. For channel "T/a" the entry "b" is
    // looked up as "T/b", and if it is missing the report shows "b".
    view.getName(channel, name, status);
    splitAtFirstSlash(name, task, rest, status);
    for (const tCaseInsensitiveWString& entry : listed) {
      if (status.isFatal()) return;
      tCaseInsensitiveWString full;
      joinPrefixWithSlash(task, entry, full, status);
      resolve(lookUp, tStorageClass::Channel, full, kUsageMissingListedChannel, found, description, status,
              &entry);
    }
  }
}

// Findings about missing names are dropped with the local description; the caller gets the objects
// that exist, appended to whatever `objects` already held.
void tStorageSessionClassReaderChannel::getDependencies(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tGUIDList& objects,
                                                        tStatus2& status) const {
  tStatus2 description;
  _walkReferences(view, tGetObjectGUIDFromNameSingleReader(view), object, objects, description, status);
}

// Runs the same walk as getDependencies but discards the objects and keeps the findings.
std::uint32_t tStorageSessionClassReaderChannel::isInInvalidState(const tStorageSessionReaderWithLock& view,
                                                                  const tSSGUID& object,
                                                                  tStatus2& description,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return 0;
  tGUIDList found;
  _walkReferences(view, tGetObjectGUIDFromNameSingleReader(view), object, found, description, status);
  // A store failure with no finding also returns 0, so the result has meaning only while the
  // status is not fatal. An error already on the description at entry counts as a finding.
  return description.isFatal() ? 1 : 0;
}

void tStorageSessionClassReaderChannel::getChildren(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tGUIDList& objects,
                                                    tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString scale;
  getCustomScaleName(view, object, scale, status);
  // Only a scale with a slash in its name is a child of the channel. One without is still a
  // dependency, found by the walk, but not owned.
  if (status.isFatal() || scale.find(u'/') == tCaseInsensitiveWString::npos) return;
  // The status fills both roles here, so a child scale that does not exist becomes an error of the
  // query itself.
  resolve(tGetObjectGUIDFromNameSingleReader(view), tStorageClass::Scale, scale, kUsageScaleLookedUp, objects,
          status, status);
}

// Checks required attributes, the name, the owning task's lists, the custom scale's owner and the
// set of known attributes. Findings gather on the description while the checks go on, except that
// an illegal name returns at once.
std::uint32_t tStorageSessionClassReaderChannel::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                                  const tSSGUID& object,
                                                                  tStatus2& description,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (!isRosette(view, object)) {
    tCaseInsensitiveWString text;
    readRequired(description, kAttrPhysicalChannels, status,
                 [&](tStatus2& own) { view.getAttributeString(object, kAttrPhysicalChannels, text, own); });
  }
  std::int32_t type = 0;
  if (readRequired(description, kAttrChannelType, status,
                   [&](tStatus2& own) { type = readChannelType(view, object, own); })) {
    // The channel type decides which measurement attribute is required, so the type must have been
    // read first. An ID of 0 means there is none to demand.
    const tAttributeID measurement = nUtilities::getMeasurementTypeAttributeID(type, status);
    if (measurement != 0)
      readRequired(description, measurement, status,
                   [&](tStatus2& own) { view.getAttributeI32(object, measurement, own); });
  }
  tCaseInsensitiveWString name, task, rest;
  view.getName(object, name, status);
  if (status.isFatal()) return description.isFatal() ? 1 : 0;
  splitAtFirstSlash(name, task, rest, status);
  {
    // Starts as a copy so that the outcome can be sorted before it reaches the caller: a broken
    // naming rule goes to the description, anything else to the status.
    tStatus2 check = status;
    if (task.empty())
      checkObjectName(kAttrChannelName, name, kNameKindChannel, check);
    else
      checkObjectName(kAttrChannelName, task, kNameKindTask, check);
    // Relies on the naming errors forming one contiguous numeric range between these two codes.
    if (check.code >= kErrorNameStartsWithUnderscore && check.code <= kErrorNameInvalidCharacter) {
      merge(description, check);
      return 1;
    }
    merge(status, check);
  }
  if (!task.empty() && status.isNotFatal()) {
    tStatus2 own;
    tSSGUID owner;
    view.getObjectGUIDFromName(tStorageClass::Task, task, owner, own);
    if (own.code == kErrorStoreObjectMissing) {
      putFinding(description, kErrorChannelTaskMissing,
                 {{kUsageChannelName, name}, {kUsageMissingTask, task}});
    } else if (own.isFatal()) {
      merge(status, own);
    } else {
      // A task may keep its channels in two lists, and being in either is enough. The first must
      // be readable; the second may be absent, so only its other errors count.
      std::vector<tCaseInsensitiveWString> listed, second;
      view.getAttributeStringVtr(owner, kAttrTaskChannels, listed, status);
      tStatus2 secondStatus;
      view.getAttributeStringVtr(owner, kAttrTaskSecondChannelList, second, secondStatus);
      if (secondStatus.isFatal() && !isMissing(secondStatus)) merge(status, secondStatus);
      listed.insert(listed.end(), second.begin(), second.end());
      // The lists are searched for the full name, task part included.
      if (status.isNotFatal() && std::find(listed.begin(), listed.end(), name) == listed.end())
        putFinding(description, kErrorChannelNotListedByTask, {{kUsageChannelName, name}});
    }
  }
  if (status.isNotFatal()) {
    tCaseInsensitiveWString scale;
    getCustomScaleName(view, object, scale, status);
    // The part before the last slash is the scale's owner: "T/C/s" belongs to "T/C" and is
    // accepted only on that channel. A scale without an owner part passes.
    tCaseInsensitiveWString owner, own;
    splitAtLastSlash(scale, owner, own, status);
    if (status.isNotFatal() && !owner.empty() && owner != name) putFinding(description, kErrorUnsupported);
  }
  checkKnownAttributes(view, object, tStorageClass::Channel, description, status);
  return description.isFatal() ? 1 : 0;
}

// Finds the counterpart by swapping the task: "T1/C" with the destination parent "T2" is looked up
// as "T2/C". Without a destination parent, or for a channel outside any task, the match stays
// empty and no error is raised.
void tStorageSessionClassReaderChannel::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent == tSSGUID{}) return;
  tCaseInsensitiveWString parentName, name, task, channelPart, wanted;
  destination.getName(destinationParent, parentName, status);
  view.getName(object, name, status);
  if (status.isFatal()) return;
  splitAtFirstSlash(name, task, channelPart, status);
  if (task.empty()) return;
  joinWithSlash(parentName, channelPart, wanted, status);
  tStatus2 own;
  tSSGUID found;
  destination.getObjectGUIDFromName(tStorageClass::Channel, wanted, found, own);
  // Having no counterpart is a normal answer; only other look-up failures reach the status.
  if (own.isNotFatal())
    match = found;
  else if (own.code != kErrorStoreObjectMissing)
    merge(status, own);
}

void tStorageSessionClassReaderChannel::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  // A channel is affected here only through its parent, which is a task, so changes to other
  // classes are ignored.
  if (status.isFatal() || changedClass != tStorageClass::Task) return;
  appendAffectedByRelatives(
      view, tStorageClass::Channel, changed, affected,
      [&](const tSSGUID& channel, tGUIDList& relatives, tStatus2& own) {
        tSSGUID parent;
        getParent(view, channel, parent, own);
        // A channel without a parent supplies no relative; an empty GUID must not enter the
        // comparison.
        if (parent != tSSGUID{}) relatives.push_back(parent);
      },
      status);
}

}  // namespace nQWMS100
