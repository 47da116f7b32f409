#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannel.h"

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmel/channels/physicalChannelUtilities.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/zys/classAccessors/builtInScaleNames.h"
#include "qwms/zys/classAccessors/softwareResources.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannelHelper.h"
#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"
#include "qwtvcu/capabilities.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using tHelper = tStorageClassAccessorZYSChannelHelper;
using tString = tCaseInsensitiveWString;

namespace {

void raiseMissingAttribute(tAttributeID attribute, tStatus2& status) {
  raise(status, kErrorAttributeMissing, {{kUsageAttribute, tPropertyID{attribute}}});
}

bool isRosetteChannel(const tPropertyBag& bag, tStatus2& status) {
  std::int32_t measurement = 0;
  return bag.findTypedAttribute(kAttrMeasurementType1685, measurement, status) &&
         measurement == kMeasurementRosetteStrainGage;
}

void readPhysicalChannels(const tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string text;
  if (!isRosetteChannel(bag, status)) {
    const tString& device = channel.getEndpointDeviceIdentifierRef(status);
    for (const tString& physical : channel.getPhysicalChannelNameVtrRef(status)) {
      if (!text.empty()) text += u", ";
      text.append(device.view()).append(u"/").append(physical.view());
    }
  }
  bag.setAttribute<kAttrPhysicalChannels>(tString(text), status);
}

void writeChannelType(const tPropertyBag& copy, tChannelSpecification& channel, tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t type = kChannelTypeUnset;
  if (!copy.findTypedAttribute(kAttrChannelType, type, status)) {
    if (status.isFatal()) return;
    raiseMissingAttribute(kAttrChannelType, status);
    type = kChannelTypeUnset;
  }
  tStatus2 setting;
  channel.setChannelType(type, setting);
  nQWKVRF100::merge(status, setting);
}

void writeCustomScaleName(const tPropertyBag& copy, tChannelSpecification& channel, tStatus2& status) {
  if (status.isFatal()) return;
  const tAttributeID attribute =
      nUtilities::getCustomScaleNameAttributeID(channel.getChannelType(status), status);
  tString name;
  if (attribute != 0 && copy.findTypedAttribute(attribute, name, status))
    channel.setCustomScaleName(name, status);
}

void writeScaleNameList(const tPropertyBag& copy, tChannelSpecification& channel, tStatus2& status) {
  if (status.isFatal()) return;
  const std::int32_t type = channel.getChannelType(status);
  const tAttributeID attribute = nUtilities::getMeasurementTypeAttributeID(type, status);
  std::int32_t measurement = 0;
  if (attribute != 0 && !copy.findTypedAttribute(attribute, measurement, status)) {
    if (status.isNotFatal()) raiseMissingAttribute(attribute, status);
    return;
  }
  const std::uint32_t channelTEDS = copy.contains(kAttrPhysicalChannelObject10627) ? 1 : 0;
  const tString sensorScale = checkTEDSScaleForMeasurementType(type, measurement, channelTEDS, status);
  const tString customScale = checkCustomScaleForMeasurementType(type, measurement, status);
  if (status.isFatal()) return;
  tNameList& names = channel.getScaleNameListRef(status);
  if (!sensorScale.empty()) names.push_back(sensorScale);
  if (!customScale.empty()) names.push_back(customScale);
}

/// The physical channel string into endpoint and channel names. Every channel must lie on one device
/// (-200086); an empty string stores an empty endpoint and no channels.
void writePhysicalChannels(tPropertyBag& copy, tChannelSpecification& channel, tStatus2& status) {
  if (status.isFatal()) return;
  if (isRosetteChannel(copy, status)) {
    copy.removeAttribute(kAttrPhysicalChannels);
    return;
  }
  tString text;
  if (!copy.findTypedAttribute(kAttrPhysicalChannels, text, status)) {
    if (status.isNotFatal()) raiseMissingAttribute(kAttrPhysicalChannels, status);
    return;
  }
  nQWMUCK100::tNameList names;
  nQWMUCK100::parseColonSyntaxStringToListW(text, names, status);
  nQWMUCK100::tNameList devices;
  std::vector<nQWMEL200::tPhysicalChannelConfiguration> configurations;
  nQWMUCK100::expandPhysicalChannels(names, devices, configurations, status);
  if (status.isFatal()) return;
  if (devices.empty() || configurations.empty()) {
    channel.setEndpointDeviceIdentifier(tString(), status);
    channel.getPhysicalChannelNameVtrRef(status).clear();
  } else {
    channel.setEndpointDeviceIdentifier(devices.front(), status);
    const auto& physical = configurations.front().getPhysicalChannelNameVtrRef(status);
    channel.getPhysicalChannelNameVtrRef(status).assign(physical.begin(), physical.end());
  }
  copy.removeAttribute(kAttrPhysicalChannels);
}

}  // namespace

// ---- conversion

void tStorageClassAccessorZYSChannel::readChannelSpecification(const tChannelSpecification& channel,
                                                               const tChannelTaskSpecification& task,
                                                               const tNameList& taskChannels,
                                                               tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return;
  const tHelper& helper = tHelper::getHelperForSpecification(channel, status);
  tNameList channelNames, scaleNames;
  helper.prepareStringTables(task, channel, channelNames, scaleNames, status);
  if (status.isFatal()) return;
  tAttributeDataBlockPropertyBagConverter::convertBlockToPropertyBag(
      channel.getChannelAttributeDataBlockRef(status), channelNames, scaleNames, bag, status);
  if (status.isFatal()) return;
  // The physical-channel object is not handed out; that the channel used one is.
  if (bag.removeAttribute(kAttrPhysicalChannelObject8808) && !bag.contains(kAttrPhysicalChannelObject10627))
    bag.setAttribute<kAttrPhysicalChannelObject10627>(1, status);
  helper.readName(channel, bag, status);
  if (status.isNotFatal() && !bag.contains(kAttrChannelType))
    bag.setAttribute<kAttrChannelType>(channel.getChannelType(status), status);
  helper.readDependencies(channel, bag, status);
  readPhysicalChannels(channel, bag, status);
  helper.readExplorerAttributes(channel, bag, status);
  helper.qualifyChannelReferences(channel, taskChannels, bag, status);
}

void tStorageClassAccessorZYSChannel::writeChannelSpecification(const tPropertyBag& bag,
                                                                tChannelSpecification& channel,
                                                                tChannelTaskSpecification& task,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  const tHelper& helper = tHelper::getHelperForPropertyBag(bag, status);
  tPropertyBag copy(bag);
  helper.writeName(channel, copy, status);
  encodeChannelAttributes(copy, channel, task, status);
}

void tStorageClassAccessorZYSChannel::encodeChannelAttributes(tPropertyBag& copy,
                                                              tChannelSpecification& channel,
                                                              tChannelTaskSpecification& task,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  const tHelper& helper = tHelper::getHelperForSpecification(channel, status);
  helper.stripChannelReferences(copy, status);
  writeChannelType(copy, channel, status);
  helper.writeDependencies(task, copy, channel, status);
  writeCustomScaleName(copy, channel, status);
  writeScaleNameList(copy, channel, status);
  writePhysicalChannels(copy, channel, status);
  helper.writeExplorerAttributes(copy, channel, status);
  tNameList channelNames, scaleNames;
  helper.prepareStringTables(task, channel, channelNames, scaleNames, status);
  if (status.isFatal()) return;
  tAttributeDataBlockPropertyBagConverter::convertPropertyBagToBlock(
      copy, channel.getChannelAttributeDataBlockRef(status), channelNames, scaleNames, status);
  helper.storeStringTables(task, channelNames, scaleNames, channel, status);
}

void tStorageClassAccessorZYSChannel::writeChannelSpecificationAndParentTask(
    const tZYSAccessorContext& context, const tPropertyBag& bag, tChannelSpecification& channel,
    tStatus2& status) {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return;
  const tHelper& helper = tHelper::getHelperForPropertyBag(bag, status);
  tPropertyBag copy(bag);
  helper.writeName(channel, copy, status);
  if (status.isFatal()) return;
  const bool local = !channel.isGlobal(status);
  tChannelTaskSpecification task;
  tSSGUID taskID{};
  if (local) {
    taskID = resources->findTaskIDForName(channel.getParentTaskName(status), status);
    if (!resources->getTaskSpecification(taskID, task, status) && status.isNotFatal())
      raise(status, kErrorStoreObjectMissing, {{kUsageTaskName, channel.getParentTaskName(status).view()}});
  }
  encodeChannelAttributes(copy, channel, task, status);
  // The task keeps the name tables that now index the channel's strings.
  if (local) resources->setTaskSpecification(taskID, task, status);
}

// ---- class accessor

void tStorageClassAccessorZYSChannel::appendObjects(const tZYSAccessorContext& context,
                                                    tObjectIDNamePairAdder& adder, tStatus2& status) const {
  if (tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status))
    resources->appendChannels(adder, status);
}

std::uint32_t tStorageClassAccessorZYSChannel::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                      tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (nQWTVC100::isType(classID, kZYSChannelGUIBlobClass, status)) return 1;
  return nQWTVC100::isType(classID, kZYSChannelClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSChannel::getProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                                    tPropertyBag& bag, tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return;
  bag.clear();
  tChannelSpecification channel;
  if (!resources->getChannelSpecification(object, channel, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return;
  }
  tChannelTaskSpecification task;
  if (!channel.isGlobal(status)) {
    const tString& parent = channel.getParentTaskName(status);
    const tSSGUID taskID = resources->findTaskIDForName(parent, status);
    if (!resources->getTaskSpecification(taskID, task, status)) {
      if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing, {{kUsageTaskName, parent.view()}});
      return;
    }
  }
  std::vector<tString> names;
  resources->lookUpNameCache(task.getNameRef(status), names, status);
  if (status.isFatal()) {
    resources->clearChannelCache();
    return;
  }
  readChannelSpecification(channel, task, names, bag, status);
}

tStorageClass tStorageClassAccessorZYSChannel::getStorageClass(tStatus2&) const {
  return tStorageClass::Channel;
}

tSSGUID tStorageClassAccessorZYSChannel::setProperties(const tZYSAccessorContext& context,
                                                       const tSSGUID& object, const tPropertyBag& bag,
                                                       tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return {};
  tChannelSpecification channel;
  writeChannelSpecificationAndParentTask(context, bag, channel, status);
  return resources->setChannelSpecification(object, channel, status);
}

tSSGUID tStorageClassAccessorZYSChannel::addObject(const tZYSAccessorContext& context,
                                                   const tPropertyBag& bag, tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return {};
  tChannelSpecification channel;
  writeChannelSpecificationAndParentTask(context, bag, channel, status);
  return resources->addChannel(channel, status);
}

void tStorageClassAccessorZYSChannel::deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                                                   tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (resources && !resources->deleteChannel(object, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing);
}

}  // namespace nQWMS100
