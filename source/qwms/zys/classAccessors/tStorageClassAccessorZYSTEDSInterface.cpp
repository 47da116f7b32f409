/*
 * Translates TEDS carrier configurations to and from property bags. The operations on interfaces
 * take a device view and a TEDS view of the hardware configuration and stop without one. The
 * interface's id leads to its carrier, and the carrier's store object gives the class that decides
 * how many channels are listed and which product type a bag may name. Writing reads the whole bag
 * first, then updates both the interface's store object and the configuration. Adding creates an
 * empty configuration and hands it, with a step that deletes it, to the shared routine for new
 * objects.
 */
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTEDSInterface.h"

#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

namespace {

constexpr nZYS::tTag kNameTag = 0xB8C00020;
constexpr nZYS::tTag kDisplayTextTag = 0xB8C0000B;
constexpr nZYS::tTag kNumberTag = 0x58C0001F;
constexpr tSSGUID kCarrierConfigurationClass{
    0x984A8180, 0x3AB4, 0x3DC1, {0xD6, 0x24, 0xAB, 0xCE, 0x49, 0xD9, 0xA7, 0xDB}};
// Stands for a channel without a sensor, both when listing and when writing, so that a channel's
// position in the list stays its index.
constexpr std::u16string_view kFreeChannel = u"None";

// Both pointers are set together or both are null, so testing one of them is enough. They point
// into the configuration and own nothing.
struct tViews {
  nQWTVC100::tDeviceConfiguration* devices = nullptr;
  nQWTVC100::tTEDSConfiguration* teds = nullptr;
};

tViews viewsOf(nQWTVC100::tTVCConfiguration* configuration) {
  if (!configuration) return {};
  return {&configuration->getDeviceConfiguration(), &configuration->getTEDSConfiguration()};
}

/// The carrier of the interface, its store object and its class.
struct tCarrier : tStorageClassAccessorZYSHardware::tStoredObject {
  tSSGUID id{};
};

// The steps build on one another: the id opens the object, and the object gives the class. Nothing
// is checked in between, so a caller must look at the status before it relies on the class.
tCarrier carrierOf(const tZYSAccessorContext& context, nQWTVC100::tTEDSConfiguration& teds,
                   const tSSGUID& interface, tStatus2& status) {
  tCarrier carrier;
  carrier.id = teds.getTEDSCarrierFromCarrierConfiguration(interface, status);
  carrier.object = openZYSObject(context.storage, carrier.id, status);
  carrier.classID = getZYSObjectClassID(carrier.object.get(), status);
  return carrier;
}

// Serves both for a bag without a product type and for one that names another class; the attribute
// goes along so that the caller learns which entry was refused.
void raiseRefused(tStatus2& status) {
  raise(status, kErrorStoreOperationUnsupported,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTEDSInterfaceProductType}}});
}

}  // namespace

void tStorageClassAccessorZYSTEDSInterface::appendObjects(const tZYSAccessorContext& context,
                                                          tObjectIDNamePairAdder& adder,
                                                          tStatus2& status) const {
  const tViews views = viewsOf(configurationOf(context, status));
  if (!views.teds) return;
  std::vector<tSSGUID> interfaces;
  views.teds->getSavedTEDSCarriers(interfaces, status);
  for (const tSSGUID& each : interfaces) {
    if (status.isFatal()) return;
    tObjectIDNamePair item{each, {}};
    // The communicator and the number are fetched because the call returns them together with the
    // name; the list uses just the name.
    tSSGUID communicator{};
    std::uint32_t number = 0;
    views.teds->getTEDSCarrierParameters(each, communicator, item.name, number, status);
    adder.add(item, status);
  }
}

std::uint32_t tStorageClassAccessorZYSTEDSInterface::isType(const tZYSAccessorContext&,
                                                            const tSSGUID& classID, tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, kCarrierConfigurationClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSTEDSInterface::getProperties(const tZYSAccessorContext& context,
                                                          const tSSGUID& object, tPropertyBag& bag,
                                                          tStatus2& status) const {
  const tViews views = viewsOf(configurationOf(context, status));
  if (!views.teds) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  // The question about the store gets a fresh status, so an earlier failure does not reach it; its
  // outcome is merged in afterwards.
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus);
  nQWKVRF100::merge(status, urlStatus);
  bag.clear();
  const tCarrier carrier = carrierOf(context, *views.teds, object, status);
  tSSGUID communicator{};
  tString name, productName, identifier;
  std::uint32_t number = 0, phantom = 0;
  views.teds->getTEDSCarrierParameters(object, communicator, name, number, status);
  const std::uint32_t connector = views.teds->getTEDSCarrierDigitizerConnectorNumber(object, status);
  views.devices->getDeviceProductNameForAPI(carrier.id, productName, status);
  // An interface without a communicator keeps an empty identifier, which further down leaves out
  // the device attribute and the presence attributes.
  if (!communicator.isNull()) views.devices->getDeviceIdentifier(communicator, identifier, status);
  views.devices->getPhantomDeviceState(carrier.id, phantom, status);
  // Nothing has been put into the bag yet, so a failed lookup leaves it empty and not half filled.
  if (status.isFatal()) return;
  bag.setAttribute<kAttrClassGUID>(carrier.classID, status);
  bag.setAttribute<kAttrSecondaryObjectName>(name, status);
  bag.setAttribute<kAttrTEDSInterfaceProductType>(productName, status);
  bag.setAttribute<kAttrTEDSInterfaceAddress>(number, status);
  if (!identifier.empty()) bag.setAttribute<kAttrTEDSInterfaceDevice>(identifier, status);
  bag.setAttribute<kAttrTEDSInterfaceConnector>(connector, status);
  // Without a URL the count stays 0, and the channel attribute is then set to an empty list.
  std::uint32_t count = 0;
  if (context.url)
    tCapabilitiesAccessor::getClassU32Attribute(*context.url, carrier.classID,
                                                kAttrTEDSInterfaceProperty10852, count, status);
  tStrings channels;
  for (std::uint32_t index = 0; index < count && status.isNotFatal(); ++index) {
    tString channel;
    views.teds->getConnectedPhysicalChannel(object, index, channel, status);
    // With a count of 2 and a sensor on index 1 alone, the list is "None" followed by that
    // sensor's channel; dropping the free entry would move the sensor to index 0.
    channels.push_back(channel.empty() ? tString(kFreeChannel) : channel);
  }
  bag.setAttribute<kAttrTEDSInterfaceChannels>(channels, status);
  if (phantom != 0) bag.setAttribute<kAttrTEDSInterfaceSimulated>(phantom, status);
  // Presence is reported just for an interface with a known device in a live store; the bag is
  // complete without it.
  if (!live || identifier.empty() || status.isFatal()) return;
  readPresenceAttributes(carrier, 1, bag, status);
}

tStorageClass tStorageClassAccessorZYSTEDSInterface::getStorageClass(tStatus2&) const {
  return tStorageClass::TEDSInterface;
}

tSSGUID tStorageClassAccessorZYSTEDSInterface::setProperties(const tZYSAccessorContext& context,
                                                             const tSSGUID& object, const tPropertyBag& bag,
                                                             tStatus2& status) const {
  const tViews views = viewsOf(configurationOf(context, status));
  if (!views.teds) return {};
  if (!context.storage) {
    raise(status, kErrorMissingObject);
    return {};
  }
  // The interface's own store object, which takes the name, the display text and the number; the
  // carrier's object is opened separately from the carrier's id.
  IzysObjectEZPtr record = openZYSObject(context.storage, object, status);
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus);
  nQWKVRF100::merge(status, urlStatus);
  const tCarrier carrier = carrierOf(context, *views.teds, object, status);
  if (status.isFatal()) return {};
  tString productType;
  if (!bag.find<kAttrTEDSInterfaceProductType>(productType, status)) {
    // A missing product type is refused like a wrong one, but a failure while reading it keeps its
    // own error.
    if (status.isNotFatal()) raiseRefused(status);
    return {};
  }
  const tSSGUID named = views.teds->getTEDSInterfaceClassGUIDFromDisplayName(productType, status);
  // The class of an existing interface cannot be changed by a bag: the display name is resolved to
  // a class, which must equal that of the carrier.
  if (status.isNotFatal() && named != carrier.classID) {
    raiseRefused(status);
    return {};
  }
  // Every value is read before anything is written, so that a refused bag leaves the interface as it was.
  tString name, deviceName;
  // These starting values stand in for attributes that the bag lacks, so a bag without a connector
  // writes connector 0, and one without a name writes an empty name.
  std::uint32_t phantom = 0, value12360 = 0, number = 0, connector = 0;
  std::int32_t value12361 = 0;
  tStrings channels;
  bag.find<kAttrSecondaryObjectName>(name, status);
  bag.find<kAttrTEDSInterfaceSimulated>(phantom, status);
  // This value and the next are not used below; reading them here lets a failure stop the call
  // before the first write, since writePresenceTags gets the bag itself.
  bag.find<kAttrDeviceAttribute12360>(value12360, status);
  bag.find<kAttrDeviceAttribute12361>(value12361, status);
  const bool hasDevice = bag.find<kAttrTEDSInterfaceDevice>(deviceName, status);
  bag.find<kAttrTEDSInterfaceConnector>(connector, status);
  bag.find<kAttrTEDSInterfaceAddress>(number, status);
  bag.find<kAttrTEDSInterfaceChannels>(channels, status);
  if (status.isFatal()) return {};

  setZYSStringProperty(record.get(), kNameTag, name.str(), status);
  tString display;
  views.devices->getDeviceProductDisplayName(carrier.id, display, status);
  // A product shown as Box and an interface named Left give the text Box: "Left".
  setZYSStringProperty(record.get(), kDisplayTextTag, display.str() + u": \"" + name.str() + u"\"", status);
  views.devices->setPhantomDeviceState(carrier.id, phantom, status);
  // The temporary state is set to 0 whatever the bag says, next to the state that the bag chose.
  views.devices->setTemporaryPhantomDeviceState(carrier.id, 0, status);
  if (live) writePresenceTags(carrier, bag, status);
  // A name that names no device leaves the interface without a communicator.
  tSSGUID communicator{};
  if (hasDevice && status.isNotFatal()) {
    // The search works on a copy of the status, so that a fatal outcome ends in a null
    // communicator and not in a failed call.
    tStatus2 looking = status;
    tSSGUID deviceClass{};
    nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::Device, deviceClass, looking);
    tDeviceIDForNameQuery query(communicator);
    sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, deviceClass, 1, deviceName, query, looking);
    if (looking.isFatal()) communicator = {};
  }
  views.teds->setTEDSCarrierCommunicator(object, communicator, status);
  views.teds->setTEDSCarrierDigitizerConnectorNumber(object, connector, status);
  setZYSU32Property(record.get(), kNumberTag, number, status);
  // The position in the bag's list is the channel index. Channels beyond the end of the list are
  // not touched, so freeing one takes an explicit "None" entry.
  for (std::uint32_t index = 0; index < channels.size(); ++index) {
    const tString& entry = channels[index];
    // A fresh status for the old sensor: failing to read or erase it does not stop the new entry
    // from being written.
    tStatus2 current;
    tString connected;
    views.teds->getConnectedPhysicalChannel(object, index, connected, current);
    // The old record goes when the entry names something else, "None" included; a channel that
    // already has the wanted connection keeps its record.
    if (current.isNotFatal() && !connected.empty() && connected != entry)
      views.teds->eraseTEDSSensorInfo(connected, current);
    // Must come after the erasure above, which is what actually frees the channel.
    if (entry == tString(kFreeChannel)) continue;
    tSSGUID sensor{};
    views.teds->addTEDSSensorInfo(object, entry, index, sensor, status);
    // The first sensor that cannot be added ends the call with a null id; the channels after it
    // are left as they were.
    if (status.isFatal()) return {};
  }
  return status.isFatal() ? tSSGUID{} : object;
}

tSSGUID tStorageClassAccessorZYSTEDSInterface::addObject(const tZYSAccessorContext& context,
                                                         const tPropertyBag& bag, tStatus2& status) const {
  const tViews views = viewsOf(configurationOf(context, status));
  if (!views.teds) return {};
  tString productType;
  if (!bag.find<kAttrTEDSInterfaceProductType>(productType, status)) {
    if (status.isNotFatal()) raiseRefused(status);
    return {};
  }
  const tSSGUID classID = views.teds->getTEDSInterfaceClassGUIDFromDisplayName(productType, status);
  const tSSGUID created = views.teds->createTEDSCarrierConfiguration(classID, status);
  // The configuration has to exist before the bag can be written to it, hence the undo step. It
  // reports into the status that it is handed, not into the one of this call.
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID& interface, tStatus2& undoing) {
        views.teds->deleteTEDSCarrierConfiguration(interface, undoing);
      },
      status);
}

void tStorageClassAccessorZYSTEDSInterface::deleteObject(const tZYSAccessorContext& context,
                                                         const tSSGUID& object, tStatus2& status) const {
  const tViews views = viewsOf(configurationOf(context, status));
  if (views.teds) views.teds->deleteTEDSCarrierConfiguration(object, status);
}

}  // namespace nQWMS100
