#include <algorithm>

#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/attributes/sensors.h"
#include "qwkvra/attributes/storedFiles.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/accessories.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/accessoryClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/storageReports.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::tPropertyID;
using enum tStorageClass;
using tString = tCaseInsensitiveWString;

namespace {

/// Where the device part of a channel name is looked for, in this order.
constexpr tStorageClass kDeviceClasses[] = {TerravoxBank, ZMODModule, LMBRModule, KDMModule, Device};
/// The classes whose changes can move a channel's parent.
constexpr tStorageClass kParentClasses[] = {Device, LMBRModule, KDMModule, ZMODModule, TerravoxBank};

const std::vector<tAttributeID> kPermitted{kAttrPhysicalChannelName, kAttrTedsBitstream, kAttrTedsIsVirtual};

void readName(const tStorageSessionReaderWithLock& view, const tSSGUID& channel, tString& name,
              tStatus2& status) {
  view.getAttributeString(channel, kAttrPhysicalChannelName, name, status);
}

}  // namespace

void tStorageSessionClassReaderPhysicalChannel::findDeviceByName(const tStorageSessionReaderWithLock& view,
                                                                 const tString& deviceName, tSSGUID& device) {
  device = {};
  for (tStorageClass storageClass : kDeviceClasses)
    if (device = findNamedObject(view, storageClass, deviceName); !device.isNull()) return;
}

void tStorageSessionClassReaderPhysicalChannel::getClassIDForObject(const tStorageSessionReaderWithLock&,
                                                                    const tSSGUID&, tSSGUID& classID,
                                                                    tStatus2& status) const {
  if (status.isNotFatal())
    nStorageClassStaticQueries::getClassFromStorageClass(PhysicalChannel, classID, status);
}

void tStorageSessionClassReaderPhysicalChannel::getClassIDsForProperties(const tStorageSessionReaderWithLock&,
                                                                         const tPropertyBag&,
                                                                         tGUIDList& classIDs,
                                                                         tStatus2& status) const {
  if (status.isFatal()) return;
  classIDs.clear();
  tSSGUID classID{};
  nStorageClassStaticQueries::getClassFromStorageClass(PhysicalChannel, classID, status);
  if (status.isNotFatal()) classIDs.push_back(classID);
}

void tStorageSessionClassReaderPhysicalChannel::getName(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tString& name,
                                                        tStatus2& status) const {
  if (status.isNotFatal()) readName(view, object, name, status);
}

void tStorageSessionClassReaderPhysicalChannel::getParent(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object, tSSGUID& parent,
                                                          tStatus2& status) const {
  if (status.isFatal()) return;
  parent = {};
  tString name, devicePart, channelPart;
  readName(view, object, name, status);
  if (status.isNotFatal()) splitAtSlashStrict(name, devicePart, channelPart, status);
  if (status.isNotFatal()) findDeviceByName(view, devicePart, parent);
}

void tStorageSessionClassReaderPhysicalChannel::getDependencies(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object, tGUIDList& objects,
                                                                tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  tString name;
  readName(view, object, name, status);
  tGUIDList interfaces;
  view.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
  for (const tSSGUID& interface : interfaces) {
    std::vector<tString> channels;
    view.getAttributeStringVtr(interface, kAttrTEDSInterfaceChannels, channels, status);
    if (status.isFatal()) return;
    if (std::find(channels.begin(), channels.end(), name) != channels.end()) {
      objects.push_back(interface);
      return;
    }
  }
}

std::uint32_t tStorageSessionClassReaderPhysicalChannel::isSimulated(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID parent;
  getParent(view, object, parent, status);
  if (status.isFatal() || parent.isNull()) return 0;
  return view.isSimulated(parent, status);
}

std::uint32_t tStorageSessionClassReaderPhysicalChannel::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  return isInIllegalStateForDestination(view, object, const_cast<tStorageSessionReaderWithLock&>(view),
                                        description, status);
}

std::uint32_t tStorageSessionClassReaderPhysicalChannel::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (holdsAttributeNotPermitted(view, object, kPermitted, description, status)) return 1;
  if (status.isFatal()) return 0;
  tString name;
  readName(view, object, name, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrPhysicalChannelName);
  if (description.isFatal()) return 1;
  std::vector<std::uint32_t> stream;
  view.getAttributeU32Vtr(object, kAttrTedsBitstream, stream, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrTedsBitstream);
  if (description.isFatal()) return 1;
  std::vector<std::uint8_t> bytes;
  nStorageSessionPhysicalChannel::convertBitstreamToBytes(stream, bytes, description);
  if (description.isFatal()) {
    reportWideString(name.view(), kUsagePhysicalChannel, description);
    return 1;
  }
  std::vector<tTedsTemplateLocation> templates;
  std::int32_t walking = 0;
  findTedsTemplates(bytes, templates, walking);
  if (walking < 0) {
    putFinding(description, walking);
    return 1;
  }
  tSSGUID other;
  if (view.findOtherObjectWithSameName(object, other, status)) {
    putFinding(description, kErrorNameInUse, {{kUsagePhysicalChannel, name}});
    return 1;
  }
  checkVirtualTedsDevice(view, name, destination, description, status);
  return description.isFatal() ? 1 : 0;
}

void tStorageSessionClassReaderPhysicalChannel::checkVirtualTedsDevice(
    const tStorageSessionReaderWithLock& view, const tString& channel,
    const tStorageSessionReaderWithLock& second, tStatus2& description, tStatus2& status) {
  if (status.isFatal()) return;
  tString devicePart, channelPart;
  splitAtSlashStrict(channel, devicePart, channelPart, description);
  if (description.isFatal()) {
    reportAttributeID(kAttrPhysicalChannelName, description);
    reportWideString(channel.view(), kUsagePhysicalChannel, description);
    return;
  }
  const tStorageSessionReaderWithLock* home = &view;
  tSSGUID device;
  findDeviceByName(view, devicePart, device);
  if (device.isNull()) {
    home = &second;
    findDeviceByName(second, devicePart, device);
  }
  if (device.isNull())
    return putFinding(description, kErrorReferencedObjectsMissing,
                      {{kUsageAttribute, tPropertyID{kAttrPhysicalChannelName}}, {kUsageDevice, devicePart}});
  tSSGUID classID;
  home->getClassIDForObject(device, classID, status);
  if (status.isFatal()) return;
  std::vector<std::uint32_t> support;
  tStatus2 reading;
  readBoolVectorCapability(*home, classID, kAttrPhysicalChannelTEDS, support, reading);
  const bool supported = reading.isNotFatal() &&
                         std::any_of(support.begin(), support.end(), [](std::uint32_t v) { return v != 0; });
  if (!supported)
    putFinding(description, kErrorVirtualTedsNotSupported,
               {{kUsageAttribute, tPropertyID{kAttrPhysicalChannelName}}, {kUsageDevice, devicePart}});
}

void tStorageSessionClassReaderPhysicalChannel::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tString name;
  readName(view, object, name, status);
  if (status.isFatal()) return;
  tStatus2 finding;
  tSSGUID match;
  destination.getObjectGUIDFromName(PhysicalChannel, name, match, finding);
  if (finding.isFatal() || match.isNull()) return;
  matches.push_back(match);
  tStatus2 flag;
  const std::uint32_t isVirtual = destination.getAttributeU32(match, kAttrTedsIsVirtual, flag);
  if (flag.isFatal() || isVirtual != 0) {
    defaultMatch = match;
    return;
  }
  std::vector<std::uint32_t> ours, theirs;
  view.getAttributeU32Vtr(object, kAttrTedsBitstream, ours, status);
  destination.getAttributeU32Vtr(match, kAttrTedsBitstream, theirs, status);
  if (status.isNotFatal() && ours == theirs) defaultMatch = match;
}

void tStorageSessionClassReaderPhysicalChannel::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent.isNull()) return;
  tString parentName, name, devicePart, channelPart, joined;
  destination.getName(destinationParent, parentName, status);
  readName(view, object, name, status);
  if (status.isNotFatal()) splitAtSlashStrict(name, devicePart, channelPart, status);
  if (status.isFatal()) return;
  joinWithSlash(parentName, channelPart, joined, status);
  if (status.isFatal()) return;
  tStatus2 finding;
  tSSGUID found;
  destination.getObjectGUIDFromName(PhysicalChannel, joined, found, finding);
  if (finding.isNotFatal()) match = found;
}

void tStorageSessionClassReaderPhysicalChannel::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal() || std::find(std::begin(kParentClasses), std::end(kParentClasses), changedClass) ==
                              std::end(kParentClasses))
    return;
  tGUIDList channels;
  view.appendObjectsForStorageClass(PhysicalChannel, channels, status);
  for (const tSSGUID& channel : channels) {
    if (status.isFatal()) return;
    tStatus2 own;
    tSSGUID parent;
    getParent(view, channel, parent, own);
    if (parent.isNull() || changed.count(parent)) affected.insert(channel);
  }
}

}  // namespace nQWMS100
