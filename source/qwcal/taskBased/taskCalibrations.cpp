/*
 * Turns a channel list given as text into calls on calibration objects created by name.
 * resolveCalibrationChannels yields the channel manager and the names, a loop refuses or leaves
 * out channels without support, and runCalibrationClasses groups the rest by the class name in a
 * channel attribute, then creates, calls and deletes one object per class. Channels that also name
 * a second class go through that one first. The caller's status links the steps: a failure keeps
 * later classes from running, but what earlier classes did is not undone.
 */
#include "qwcal/taskBased/taskCalibrations.h"

#include <algorithm>
#include <new>
#include <span>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/taskCalibration.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/taskCalibration.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/taskCalibrationNumbers.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/nString.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTask.h"

namespace nQWMSAI100 {
namespace {

using nQWKVRF100::raise;
using tStringAttribute = nQWMEL200::tAttribute<tCaseInsensitiveWString>;

/// The bridge forms take these measurement types, the strain forms strain gages only.
constexpr std::int32_t kBridgeMeasurementTypes[] = {kMeasurementCustomVoltage, kMeasurementBridge15899,
                                                    kMeasurementBridge15902, kMeasurementBridge15905,
                                                    kMeasurementBridge15908};
// Shares no type with the bridge list, so a strain gage is unsupported in the bridge forms and a
// bridge channel in the strain forms.
constexpr std::int32_t kStrainMeasurementTypes[] = {kMeasurementStrainGage};

bool contains(const tCalibrationChannelList& channels, const tCaseInsensitiveWString& name) {
  return std::find(channels.begin(), channels.end(), name) != channels.end();
}

/// Whether the channel holds the attribute, asked under a status of its own.
bool hasAttribute(nQWMAS100::iChannelManager& manager, const tCaseInsensitiveWString& channel,
                  tAttributeID id, tStatus2& own) {
  // The objects found are not used; the call is made for its status, and a mere warning still
  // counts as holding the attribute.
  nQWMEL200::tAttributeList objects;
  manager.getChannelAttributes({channel}, id, objects, own);
  return own.isNotFatal();
}

/// The channels of the list that hold the second class attribute, in the task's channel order.
tCalibrationChannelList channelsWithSecondClass(nQWMAS100::iChannelManager& manager, tAttributeID id,
                                                const tCalibrationChannelList& channels, tStatus2& status) {
  // Walking the holders rather than the caller's list is what gives the task's order. Channels
  // without a second class drop out silently, which is no error.
  nQWMEL200::tNameList holders;
  manager.getChannelNamesWithAttribute(id, holders, status);
  tCalibrationChannelList listed;
  for (const tCaseInsensitiveWString& name : holders)
    if (contains(channels, name)) listed.push_back(name);
  return listed;
}

/// Creates each class of the channels by name, hands the object to `call` with its channels and deletes it
/// again. Every class starts from a copy of the caller's status, so none is created after one failed.
template <class F>
void runCalibrationClasses(nQWMAS100::iChannelManager& manager, tAttributeID id,
                           const tCalibrationChannelList& channels, tStatus2& status, F&& call) {
  if (status.isFatal()) return;
  tCalibrationClassMap classes;
  groupChannelsByCalibrationClass(manager, id, channels, classes, status);
  for (const auto& [className, names] : classes) {
    // Also covers a grouping that failed half-way: the map may then be partly filled, and none of
    // it is used.
    if (status.isFatal()) break;
    tStatus2 broker = status;
    nQWOBK100::tLongStatus code = 0;
    const nQWOBK100::tClass type = nQWOBK100::tClass::forName(className, code);
    // A negative code from the name lookup means that there is no class to instantiate. The
    // failure travels through broker and joins the caller's status at the end of the round.
    nQWOBK100::tObject* object = code < 0 ? nullptr : type.newInstance(code);
    if (code < 0) raise(broker, code);
    if (object && status.isNotFatal()) call(*object, names, status);
    // Deletion does not depend on how the call went, so a failed calibration still gives its
    // object back, through the object's own class.
    if (object) {
      nQWOBK100::tLongStatus deleted = 0;
      object->getClass(deleted).deleteInstance(object, deleted);
      if (deleted < 0) raise(broker, deleted);
    }
    nQWKVRF100::merge(status, broker);
  }
}

/// The shunt body: the support check, then the second and the first classes.
void shuntCalibrate(tTask* task, const tCaseInsensitiveWString& text,
                    const tShuntCalibrationArguments& arguments, std::span<const std::int32_t> accepted,
                    tStatusCode unsupported, tStatus2& status) {
  if (status.isFatal()) return;
  tCalibrationChannelList channels;
  nQWMAS100::iChannelManager* manager = resolveCalibrationChannels(task, text, channels, status);
  if (!manager) return;
  tCalibrationChannelList skipped;
  for (const tCaseInsensitiveWString& channel : channels) {
    if (status.isFatal()) return;
    // A fresh status per channel keeps a skipped channel's failure out of the caller's status. It
    // also chains the checks: the measurement type is read only after both attributes were found.
    tStatus2 own;
    std::int32_t type = 0;
    if (hasAttribute(*manager, channel, kAttrShuntCalibrationEnable, own) &&
        hasAttribute(*manager, channel, kAttrShuntCalibrationClass, own)) {
      getChannelAttributeI32(*task, {channel}, kAttrMeasurementType1685, type, own);
      // The code merely marks the channel as failed; the caller sees the code passed in as
      // unsupported, with the channel's name.
      if (own.isNotFatal() && std::ranges::find(accepted, type) == accepted.end())
        raise(own, kErrorUnsupported);
    }
    if (own.isNotFatal()) continue;
    // Exactly 1 means skip; 0 and also 2 refuse the whole call at the first unsupported channel.
    // Skipped names are collected and removed later, as the loop is still walking the list.
    if (arguments.skipUnsupportedChannels != 1) return setStatusWithChannelName(channel, unsupported, status);
    skipped.push_back(channel);
  }
  removeSkippedChannels(skipped, channels);
  const tCalibrationChannelList second =
      channelsWithSecondClass(*manager, kAttrShuntCalibrationSecondClass, channels, status);
  // A failure in the second classes leaves the first ones uncalled. If every channel was skipped,
  // both runs find nothing to group and the call ends without calibrating.
  runShuntCalibrationClasses(task, *manager, kAttrShuntCalibrationSecondClass, second, arguments, status);
  runShuntCalibrationClasses(task, *manager, kAttrShuntCalibrationClass, channels, arguments, status);
}

}  // namespace

void setStatusWithChannelName(const tCaseInsensitiveWString& channel, tStatusCode code, tStatus2& status,
                              std::source_location where) {
  raise(status, code, {{kUsageChannelName, channel.str()}}, where);
}

void groupChannelsByCalibrationClass(nQWMAS100::iChannelManager& manager, tAttributeID id,
                                     const tCalibrationChannelList& channels, tCalibrationClassMap& classes,
                                     tStatus2& status) {
  // Channels a and b naming X and c naming Y give X: a, b and Y: c. A channel whose objects name
  // both X and Y is listed under both.
  classes.clear();
  try {
    for (const tCaseInsensitiveWString& channel : channels) {
      if (status.isFatal()) return;
      // One channel may have several objects; each class that they name gets the channel once.
      nQWMEL200::tAttributeList objects;
      manager.getChannelAttributes({channel}, id, objects, status);
      std::vector<std::string> named;
      for (nQWMEL200::iAttribute* object : objects) {
        if (status.isFatal()) return;
        auto* attribute = nQWOBK100::classCast<tStringAttribute>(object);
        if (!attribute) return raise(status, kErrorWrongClass);
        // The strategy has to run before the value is read, so that the class name below is the
        // one it retrieved.
        if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
        std::string className;
        nQWKVRF100::nQWMARLET_1_0::nString::toNarrow(attribute->getCoercedValue().str(), className, status);
        if (status.isFatal()) return;
        if (std::ranges::find(named, className) != named.end()) continue;
        named.push_back(className);
        classes[className].push_back(channel);
      }
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// A returned manager comes with a status that is not fatal and with names the task holds. On null
// the list may be partly filled and must not be used; callers just return, since the status
// already tells why.
nQWMAS100::iChannelManager* resolveCalibrationChannels(tTask* task, const tCaseInsensitiveWString& channels,
                                                       tCalibrationChannelList& resolved, tStatus2& status) {
  if (!isUsableTask(task, status)) return nullptr;
  parseColonSyntaxStringToVectorW(channels, resolved, status);
  verifyAttributes(*task, status);
  if (status.isFatal()) return nullptr;
  // A task that answers with no channel manager has no channels: whatever its answer left is replaced.
  nQWOBK100::tLongStatus lookUp = 0;
  nQWOBK100::tObject* part = task->queryInterface(nQWMAS100::iChannelManager::staticGetClass(lookUp), status);
  if (!part) {
    status.clear();
    raise(status, kErrorTaskHasNoChannels);
    return nullptr;
  }
  if (status.isFatal()) return nullptr;
  auto* manager = nQWOBK100::classCast<nQWMAS100::iChannelManager>(part);
  if (!manager) {
    raise(status, kErrorWrongClass);
    return nullptr;
  }
  try {
    nQWMEL200::tNameList names;
    manager->getChannelNames(names, status);
    if (status.isFatal()) return nullptr;
    // An empty list stands for all channels of the task, so this is decided before the membership
    // check.
    if (resolved.empty()) {
      resolved.assign(names.begin(), names.end());
      return manager;
    }
    // The first name that the task does not hold is reported and ends the call, whatever the
    // caller wants done with unsupported channels.
    for (const tCaseInsensitiveWString& name : resolved) {
      if (std::find(names.begin(), names.end(), name) != names.end()) continue;
      setStatusWithChannelName(name, kErrorSettingNamesForeignChannel, status);
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  return manager;
}

void removeSkippedChannels(const tCalibrationChannelList& skipped, tCalibrationChannelList& channels) {
  // Removes every occurrence of a skipped name and keeps the order of the rest.
  std::erase_if(channels, [&](const tCaseInsensitiveWString& name) { return contains(skipped, name); });
}

void performBridgeOffsetNullingCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                           tStatus2& status) {
  performBridgeOffsetNullingCalibration(task, channels, 0, status);
}

void performBridgeOffsetNullingCalibration(tTask* task, const tCaseInsensitiveWString& text,
                                           std::uint32_t skipUnsupportedChannels, tStatus2& status) {
  if (status.isFatal()) return;
  tCalibrationChannelList channels;
  nQWMAS100::iChannelManager* manager = resolveCalibrationChannels(task, text, channels, status);
  if (!manager) return;
  tCalibrationChannelList skipped;
  for (const tCaseInsensitiveWString& channel : channels) {
    if (status.isFatal()) return;
    tStatus2 own;
    // Holding the nulling class attribute is the whole test here; unlike the shunt forms, the
    // measurement type is not checked.
    if (hasAttribute(*manager, channel, kAttrBridgeNullingClass, own)) continue;
    if (skipUnsupportedChannels != 1)
      return setStatusWithChannelName(channel, kErrorOffsetNullingNotSupported, status);
    skipped.push_back(channel);
  }
  removeSkippedChannels(skipped, channels);
  if (!channels.empty()) {
    // Asks for the remaining channels together, after each passed alone, and uses the status, not
    // the list. If the joint request answers that the attribute is not supported, that code is
    // replaced by the nulling error, without a channel name. Other failures stay in the status and
    // stop the runs below.
    nQWMEL200::tAttributeList all;
    manager->getChannelAttributes(nQWMEL200::tNameList(channels.begin(), channels.end()),
                                  kAttrBridgeNullingClass, all, status);
    if (status.code == kErrorAttributeNotSupported) {
      status.clear();
      return raise(status, kErrorOffsetNullingNotSupported);
    }
  }
  const tCalibrationChannelList second =
      channelsWithSecondClass(*manager, kAttrBridgeNullingSecondClass, channels, status);
  runBridgeNullCalibrationClasses(task, *manager, kAttrBridgeNullingSecondClass, second, status);
  runBridgeNullCalibrationClasses(task, *manager, kAttrBridgeNullingClass, channels, status);
}

void runBridgeNullCalibrationClasses(tTask* task, nQWMAS100::iChannelManager& manager, tAttributeID id,
                                     const tCalibrationChannelList& channels, tStatus2& status) {
  runCalibrationClasses(
      manager, id, channels, status,
      [&](nQWOBK100::tObject& object, const tCalibrationChannelList& names, tStatus2& result) {
        // The class name comes from a channel, so the object may be of an unrelated class; the
        // cast finds that out, and runCalibrationClasses still deletes the object.
        auto* nulling = nQWOBK100::classCast<nQWCAL100::iBridgeNullCalibration>(&object);
        if (!nulling) return raise(result, kErrorWrongClass);
        nulling->performBridgeNullCalibration(task, names, result);
      });
}

void runShuntCalibrationClasses(tTask* task, nQWMAS100::iChannelManager& manager, tAttributeID id,
                                const tCalibrationChannelList& channels, const tShuntCalibrationArguments& a,
                                tStatus2& status) {
  runCalibrationClasses(
      manager, id, channels, status,
      [&](nQWOBK100::tObject& object, const tCalibrationChannelList& names, tStatus2& result) {
        // The later interface has to be tried first: it derives from the older one, so the older
        // cast would match its objects too and lose the select and the source.
        if (auto* later = nQWOBK100::classCast<nQWCAL100::iShuntCalibration2>(&object))
          return later->performShuntCalibrationEx(task, names, a.shuntResistorValue, a.location, a.select,
                                                  a.source, a.bridgeResistance, a.skipUnsupportedChannels,
                                                  result);
        auto* first = nQWOBK100::classCast<nQWCAL100::iShuntCalibration>(&object);
        if (!first) return raise(result, kErrorWrongClass);
        // The older interface cannot carry a select or source. Select 12514 is therefore refused
        // instead of being dropped unnoticed, while 12513 with the configured source means the
        // same in both forms and goes through.
        if (a.select != kShuntSelect12513 || a.source != kShuntSourceConfigured)
          return raise(result, kErrorShuntCalibrationClassTooOld);
        first->performShuntCalibration(task, names, a.shuntResistorValue, a.location, a.bridgeResistance,
                                       a.skipUnsupportedChannels, result);
      });
}

void performBridgeShuntCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                   double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                   double bridgeResistance, std::uint32_t skipUnsupportedChannels,
                                   tStatus2& status) {
  performBridgeShuntCalibrationEx(task, channels, shuntResistorValue, location, kShuntSelect12513,
                                  kShuntSourceConfigured, bridgeResistance, skipUnsupportedChannels, status);
}

void performBridgeShuntCalibrationEx(tTask* task, const tCaseInsensitiveWString& channels,
                                     double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                     nQWCAL100::tShuntCalSelect select,
                                     nQWCAL100::tBridgeShuntCalSource source, double bridgeResistance,
                                     std::uint32_t skipUnsupportedChannels, tStatus2& status) {
  shuntCalibrate(task, channels,
                 {shuntResistorValue, location, select, source, bridgeResistance, skipUnsupportedChannels},
                 kBridgeMeasurementTypes, kErrorBridgeShuntCalibrationNotSupported, status);
}

void performStrainShuntCalibration(tTask* task, const tCaseInsensitiveWString& channels,
                                   double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                   std::uint32_t skipUnsupportedChannels, tStatus2& status) {
  performStrainShuntCalibrationEx(task, channels, shuntResistorValue, location, kShuntSelect12513,
                                  kShuntSourceConfigured, skipUnsupportedChannels, status);
}

void performStrainShuntCalibrationEx(tTask* task, const tCaseInsensitiveWString& channels,
                                     double shuntResistorValue, nQWCAL100::tShuntElementLocation location,
                                     nQWCAL100::tShuntCalSelect select,
                                     nQWCAL100::tBridgeShuntCalSource source,
                                     std::uint32_t skipUnsupportedChannels, tStatus2& status) {
  // The bridge resistance is a placeholder of 0.0: tBasicShuntCalibration reads a strain channel's
  // nominal resistance in its place. Another class that takes strain channels receives the 0.0 as
  // it is.
  shuntCalibrate(task, channels, {shuntResistorValue, location, select, source, 0.0, skipUnsupportedChannels},
                 kStrainMeasurementTypes, kErrorStrainShuntCalibrationNotSupported, status);
}

}  // namespace nQWMSAI100
