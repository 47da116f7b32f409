#include "qwms/classWriters/classWriters.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/caches/tPropertyBagAccessor.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/utilities/storageNames.h"
#include "qwmuck/containerCopy.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nReaderSupport::isMissing;
using tNames = std::vector<tCaseInsensitiveWString>;

namespace {

/// The class of the renamed or deleted object, and whether it is one of `classes`.
bool isOfClass(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
               std::initializer_list<tStorageClass> classes, tStatus2& status) {
  if (status.isFatal()) return false;
  const tStorageClass storageClass = writer.getStorageClassForObject(object, status);
  return status.isNotFatal() && std::find(classes.begin(), classes.end(), storageClass) != classes.end();
}

/// Replaces the first entry equal to the old name and writes the vector back; a missing attribute is
/// passed over, another failure to read goes to the status.
void replaceFirstEntry(tStorageSessionWriterWithLock& writer, const tSSGUID& object, tAttributeID attribute,
                       const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString* newName,
                       tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 own;
  tNames names;
  writer.getAttributeStringVtr(object, attribute, names, own);
  if (own.isFatal()) {
    if (!isMissing(own)) merge(status, own);
    return;
  }
  auto found = std::find(names.begin(), names.end(), oldName);
  if (found == names.end()) return;
  if (newName)
    *found = *newName;
  else
    names.erase(found);
  writer.setAttributeStringVtr(object, attribute, names, status);
}

}  // namespace

void tStorageSessionClassWriterNameAttribute::setName(tStorageSessionWriterWithLock& writer,
                                                      const tSSGUID& object,
                                                      const tCaseInsensitiveWString& name,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  writer.setAttributeString(object, nameAttribute(), name, status);
}

tAttributeID tStorageSessionClassWriterChannel::nameAttribute() const { return kAttrChannelName; }

void tStorageSessionClassWriterChannel::updateForRenamedObject(tStorageSessionWriterWithLock& writer,
                                                               const tSSGUID& object,
                                                               const tCaseInsensitiveWString& oldName,
                                                               const tCaseInsensitiveWString& newName,
                                                               std::uint32_t, tStatus2& status) const {
  if (status.isFatal() || oldName.empty()) return;
  const tStorageClass renamed = writer.getStorageClassForObject(object, status);
  if (status.isFatal()) return;
  tGUIDList channels;
  writer.appendObjectsForStorageClass(tStorageClass::Channel, channels, status);
  switch (renamed) {
    case tStorageClass::Channel:
      for (const tSSGUID& channel : channels) {
        if (status.isFatal()) return;
        if (channel == object) continue;
        tStatus2 own;
        tCaseInsensitiveWString loaded;
        writer.getAttributeString(channel, kAttrCJCChannel, loaded, own);
        if (own.isNotFatal() && loaded == oldName)
          writer.setAttributeString(channel, kAttrCJCChannel, newName, status);
      }
      return;
    case tStorageClass::Task:
      for (const tSSGUID& channel : channels) {
        if (status.isFatal()) return;
        tStatus2 own;
        tCaseInsensitiveWString name, task, part, renamedName;
        writer.getName(channel, name, own);
        if (own.isFatal()) continue;
        splitAtFirstSlash(name, task, part, own);
        if (task.empty() || task != oldName) continue;
        joinPrefixWithSlash(newName, part, renamedName, status);
        writer.setName(channel, renamedName, 1, status);
      }
      return;
    case tStorageClass::Scale:
      for (const tSSGUID& channel : channels) {
        tStatus2 own;
        const std::int32_t type = nReaderSupport::readChannelType(writer, channel, own);
        const tAttributeID attribute = nUtilities::getCustomScaleNameAttributeID(type, own);
        if (own.isFatal() || attribute == 0) continue;
        tCaseInsensitiveWString scale;
        writer.getAttributeString(channel, attribute, scale, own);
        if (own.isNotFatal() && scale == oldName)
          writer.setAttributeString(channel, attribute, newName, status);
      }
      return;
    case tStorageClass::Device:
    case tStorageClass::LMBRModule:
    case tStorageClass::KDMModule:
    case tStorageClass::ZMODModule:
    case tStorageClass::TerravoxBank:
      for (const tSSGUID& channel : channels) {
        if (status.isFatal()) return;
        tStatus2 own;
        tCaseInsensitiveWString text;
        nQWMUCK100::tNameList names;
        writer.getAttributeString(channel, kAttrPhysicalChannels, text, own);
        nQWMUCK100::parseColonSyntaxStringToListW(text, names, own);
        if (own.isFatal()) continue;
        bool replaced = false, whole = true;
        for (tCaseInsensitiveWString& entry : names) {
          tStatus2 entryStatus;
          tCaseInsensitiveWString device, rest;
          splitAtSlashStrict(entry, device, rest, entryStatus);
          if (entryStatus.isFatal()) {
            whole = false;
            break;
          }
          if (device == oldName) {
            joinWithSlash(newName, rest, entry, status);
            replaced = true;
          }
        }
        if (!whole || !replaced || status.isFatal()) continue;
        tCaseInsensitiveWString joined;
        nQWMUCK100::cpListToStringW(names, joined, status);
        writer.setAttributeString(channel, kAttrPhysicalChannels, joined, status);
      }
      return;
    default:
      return;
  }
}

tAttributeID tStorageSessionClassWriterScale::nameAttribute() const { return kAttrScaleName; }

void tStorageSessionClassWriterScale::updateForRenamedObject(tStorageSessionWriterWithLock& writer,
                                                             const tSSGUID& object,
                                                             const tCaseInsensitiveWString& oldName,
                                                             const tCaseInsensitiveWString& newName,
                                                             std::uint32_t, tStatus2& status) const {
  if (oldName.empty() || !isOfClass(writer, object, {tStorageClass::Channel}, status)) return;
  tGUIDList scales;
  writer.appendObjectsForStorageClass(tStorageClass::Scale, scales, status);
  for (const tSSGUID& scale : scales) {
    if (status.isFatal()) return;
    tStatus2 own;
    tCaseInsensitiveWString name, owner, part, renamed;
    writer.getName(scale, name, own);
    splitAtLastSlash(name, owner, part, own);
    if (own.isFatal() || owner != oldName) continue;
    joinPrefixWithSlash(newName, part, renamed, status);
    writer.setName(scale, renamed, 1, status);
  }
}

void tStorageSessionClassWriterTask::setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                                             const tCaseInsensitiveWString& name, tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString current;
  tNames channels;
  writer.getAttributeString(object, kAttrTaskName, current, status);
  writer.getAttributeStringVtr(object, kAttrTaskChannels, channels, status);
  if (status.isFatal()) return;
  for (tCaseInsensitiveWString& channel : channels) {
    tCaseInsensitiveWString task, part;
    splitAtFirstSlash(channel, task, part, status);
    if (!task.empty() && task == current) joinPrefixWithSlash(name, part, channel, status);
  }
  writer.setAttributeString(object, kAttrTaskName, name, status);
  if (status.isNotFatal()) writer.setAttributeStringVtr(object, kAttrTaskChannels, channels, status);
}

void tStorageSessionClassWriterTask::updateForRenamedObject(tStorageSessionWriterWithLock& writer,
                                                            const tSSGUID& object,
                                                            const tCaseInsensitiveWString& oldName,
                                                            const tCaseInsensitiveWString& newName,
                                                            std::uint32_t, tStatus2& status) const {
  if (oldName.empty() || !isOfClass(writer, object, {tStorageClass::Channel}, status)) return;
  constexpr tAttributeID kSettings[] = {
      kAttrAnalogEdgeStartTriggerSource,     kAttrAnalogWindowStartTriggerSource,
      kAttrAnalogEdgeReferenceTriggerSource, kAttrAnalogWindowReferenceTriggerSource,
      kAttrTaskChannelSetting4976,           kAttrTaskChannelSetting4979};
  tGUIDList tasks;
  writer.appendObjectsForStorageClass(tStorageClass::Task, tasks, status);
  for (const tSSGUID& task : tasks) {
    if (status.isFatal()) return;
    replaceFirstEntry(writer, task, kAttrTaskChannels, oldName, &newName, status);
    replaceFirstEntry(writer, task, kAttrTaskSecondChannelList, oldName, &newName, status);
    for (tAttributeID setting : kSettings) {
      if (status.isFatal()) return;
      tStatus2 own;
      tCaseInsensitiveWString value;
      writer.getAttributeString(task, setting, value, own);
      if (own.isFatal()) {
        if (!isMissing(own)) merge(status, own);
        continue;
      }
      if (value == oldName) writer.setAttributeString(task, setting, newName, status);
    }
  }
}

void tStorageSessionClassWriterTask::updateForDeletedObject(tStorageSessionWriterWithLock& writer,
                                                            const tSSGUID& object, tStatus2& status) const {
  if (!isOfClass(writer, object, {tStorageClass::Channel}, status)) return;
  tCaseInsensitiveWString name, task, part;
  writer.getName(object, name, status);
  splitAtFirstSlash(name, task, part, status);
  if (status.isFatal() || task.empty()) return;
  tStatus2 own;
  tSSGUID owner;
  writer.getObjectGUIDFromName(tStorageClass::Task, task, owner, own);
  if (own.isFatal()) return;
  replaceFirstEntry(writer, owner, kAttrTaskChannels, name, nullptr, status);
  replaceFirstEntry(writer, owner, kAttrTaskSecondChannelList, name, nullptr, status);
}

void tStorageSessionClassWriterHardware::setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                                                 const tCaseInsensitiveWString& name,
                                                 tStatus2& status) const {
  if (status.isFatal() || _rules.nameAttribute == 0) return;
  if (_rules.nameAttribute < 0) return raise(status, _rules.nameAttribute);
  writer.setAttributeString(object, _rules.nameAttribute, name, status);
}

void tStorageSessionClassWriterHardware::updateForRenamedObject(tStorageSessionWriterWithLock& writer,
                                                                const tSSGUID& object,
                                                                const tCaseInsensitiveWString& oldName,
                                                                const tCaseInsensitiveWString& newName,
                                                                std::uint32_t, tStatus2& status) const {
  if (status.isFatal() || oldName.empty() || _rules.references.size() == 0) return;
  const tStorageClass renamed = writer.getStorageClassForObject(object, status);
  for (const tReferenceRule& rule : _rules.references) {
    if (status.isFatal()) return;
    const auto& classes = rule.renamedClasses;
    if (std::find(classes.begin(), classes.end(), renamed) == classes.end()) continue;
    tGUIDList objects;
    writer.appendObjectsForStorageClass(_rules.storageClass, objects, status);
    for (const tSSGUID& referrer : objects)
      for (tAttributeID attribute : rule.attributes) {
        if (status.isFatal()) return;
        tStatus2 own;
        tCaseInsensitiveWString value;
        writer.getAttributeString(referrer, attribute, value, own);
        if (own.isNotFatal() && value == oldName)
          writer.setAttributeString(referrer, attribute, newName, status);
      }
  }
}

void tStorageSessionClassWriterHardware::autoSelectSimulationFlag(tStorageSessionWriterWithLock& writer,
                                                                  const tSSGUID& object,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return;
  tSSGUID leader;
  switch (_rules.simulation) {
    case tSimulationRule::kNone:
      return;
    case tSimulationRule::kSystemStorage:
      if (writer.isSystemStorageForChecks(status))
        writer.setAttributeU32(object, kAttrPhysicalChannelIsVirtual, 1, status);
      return;
    case tSimulationRule::kParent:
      writer.getParent(object, leader, status);
      break;
    case tSimulationRule::kDependency: {
      tGUIDList dependencies;
      writer.getDependencies(object, dependencies, status);
      if (!dependencies.empty()) leader = dependencies.front();
      break;
    }
    case tSimulationRule::kDevice: {
      // An interface without a device name, or naming no stored device, keeps its flag.
      tStatus2 own;
      tCaseInsensitiveWString device;
      writer.getAttributeString(object, kAttrTEDSInterfaceDevice, device, own);
      if (own.isNotFatal()) writer.getObjectGUIDFromName(tStorageClass::Device, device, leader, own);
      if (own.isFatal()) return;
      break;
    }
  }
  if (status.isFatal() || leader == tSSGUID{}) return;
  if (writer.isSimulated(leader, status)) return writer.setSimulation(object, 1, status);
  if (status.isFatal()) return;
  tAttributeID flag = 0;
  tStatus2 own;
  if (!nStorageClassStaticQueries::getStorageClassSimulationAttributeID(_rules.storageClass, flag, own))
    return;
  if (writer.getAttributeU32(object, flag, own) != 0 && own.isNotFatal())
    writer.setSimulation(object, 0, status);
}

}  // namespace nQWMS100
