#pragma once

/// The class readers of accessories, boot loaders, stored physical channels and TEDS interfaces. None of
/// these objects holds its parent's GUID: an accessory and a TEDS interface name their device, a physical
/// channel carries its device in its name, and a boot loader has none. Stateless.

#include "qwms/classReaders/tStorageSessionClassReaderBase.h"
#include "qwms/session/tURL.h"

namespace nQWMS100 {

class tPropertyBag;

/// The readers of this family: the reader base, with the answers of objects that the system never finds
/// where a class has no rule of its own.
class tStorageSessionClassReaderAccessoryFamily : public tStorageSessionClassReaderBase,
                                                  public tStorageSessionClassReaderWithoutHardware {};

/// Accessories plugged into a connector of a device, a signal-conditioning module or a modular-chassis
/// module, which they name.
class tStorageSessionClassReaderAccessory final : public tStorageSessionClassReaderAccessoryFamily {
 public:
  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                tGUIDList& classIDs, tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override;
  /// The device that 9539 names; the all-zero GUID when none does.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// As simulated as its device.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  /// The destination check over the accessory's own storage; records the resolved class in a writer.
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&,
                                 tStatus2&) const override {
    return 0;
  }
  /// The destination's accessory on the same device name and connector; the default match is all-zero
  /// whenever it is no match.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStorageSessionReaderWithLock& destination,
                                            const tSSGUID& destinationParent, tSSGUID& match,
                                            tStatus2& status) const override;
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                           tStorageSessionReaderWithLock&, tStatus2&) const override {
    return 1;
  }
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view,
                                     const tPropertyBag& properties, tStatus2& status) const override;
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                     tStatus2& status) const override;
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                    tStatus2& status) const override;
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;
  std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock& view,
                                           const tPropertyBag& properties, const tSSGUID& object,
                                           tStatus2& status) const override;
  /// The accessories whose device is among the changed devices or modules.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

  /// The stored class, else the class that the product type names for the device's connector. Findings go
  /// on the description.
  void resolveClassID(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                      const tStorageSessionReaderWithLock& second, const tCaseInsensitiveWString& productType,
                      const tCaseInsensitiveWString& deviceName, std::uint32_t connector, tSSGUID& classID,
                      tStatus2& description, tStatus2& status) const;
  void getClassIDOfObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                          const tStorageSessionReaderWithLock& second, tSSGUID& classID,
                          tStatus2& description, tStatus2& status) const;
  void getClassIDFromProperties(const tPropertyBag& properties, const tStorageSessionReaderWithLock& view,
                                tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  /// The first device, signal-conditioning module or modular-chassis module of the name; never reports.
  static void findConnectedDevice(const tStorageSessionReaderWithLock& view,
                                  const tCaseInsensitiveWString& deviceName, tSSGUID& device);
  static bool isProductSupportedOnConnector(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                                            std::uint32_t connector, const tCaseInsensitiveWString& product,
                                            tStatus2& status);
  /// The first accessory but `excluded` on the device name and connector, in index order.
  static bool findAccessoryOnConnector(const tStorageSessionReaderWithLock& view, const tSSGUID& excluded,
                                       const tCaseInsensitiveWString& deviceName, std::uint32_t connector,
                                       tSSGUID& found, tStatus2& status);
  static bool checkProductNumber(const tStorageSessionReaderWithLock& view, const tURL& host,
                                 const tSSGUID& object, const tSSGUID& classID, tStatus2& description,
                                 tStatus2& status);
};

/// Boot loaders: products in their start-up mode, identified by a text or a number that is unique among
/// the boot loaders of a storage.
class tStorageSessionClassReaderBootLoader final : public tStorageSessionClassReaderAccessoryFamily {
 public:
  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                tGUIDList& classIDs, tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override;
  void getParent(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& parent,
                 tStatus2&) const override {
    parent = {};
  }
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override {
    return checkClassCompatibility(view, object, description, status);
  }
  /// A boot loader never matches.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                       tDefaultMatchSelectionContext, tStorageSessionReaderWithLock&,
                                       tGUIDList& matches, tSSGUID& defaultMatch,
                                       tStatus2& status) const override {
    if (status.isFatal()) return;
    matches.clear();
    defaultMatch = {};
  }
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                           tStorageSessionReaderWithLock& destination,
                                           tStatus2& status) const override;
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view,
                                     const tPropertyBag& properties, tStatus2& status) const override;
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                     tStatus2& status) const override;
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                    tStatus2& status) const override;
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;
  std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock& view,
                                           const tPropertyBag& properties, const tSSGUID& object,
                                           tStatus2& status) const override;
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                    tStatus2&) const override {
    return 0;
  }

  /// The stored class, else the product resolved below the boot-loader class in `second`.
  void resolveClassID(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                      const tStorageSessionReaderWithLock& second, tSSGUID& classID, tStatus2& status) const;
  void getClassIDFromProperties(const tPropertyBag& properties, const tStorageSessionReaderWithLock& view,
                                tSSGUID& classID, tStatus2& status) const;
  void checkProductIdentity(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                            tStatus2& description, tStatus2& status) const;
  static std::uint32_t getIdentificationNumber(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object, tStatus2& status);
};

/// Physical channels that carry a virtual TEDS, named device part '/' channel part.
class tStorageSessionClassReaderPhysicalChannel final : public tStorageSessionClassReaderAccessoryFamily {
 public:
  /// The one class of stored physical channels.
  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                tGUIDList& classIDs, tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override;
  /// The bank, module or device that the device part names.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// The first TEDS interface that lists the channel.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&,
                                 tStatus2&) const override {
    return 0;
  }
  /// The destination's channel of the same name; the default unless it came from a sensor's memory and
  /// holds another bit-stream.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStorageSessionReaderWithLock& destination,
                                            const tSSGUID& destinationParent, tSSGUID& match,
                                            tStatus2& status) const override;
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                           tStorageSessionReaderWithLock&, tStatus2&) const override {
    return 1;
  }
  /// The channels of changed devices, banks and modules, and those whose device part names nothing.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

  static void findDeviceByName(const tStorageSessionReaderWithLock& view,
                               const tCaseInsensitiveWString& deviceName, tSSGUID& device);
  static void checkVirtualTedsDevice(const tStorageSessionReaderWithLock& view,
                                     const tCaseInsensitiveWString& channel,
                                     const tStorageSessionReaderWithLock& second, tStatus2& description,
                                     tStatus2& status);
};

/// TEDS interfaces, which read the sensor data sheets of the channels they list on behalf of the device
/// they name.
class tStorageSessionClassReaderTEDSInterface final : public tStorageSessionClassReaderAccessoryFamily {
 public:
  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                tGUIDList& classIDs, tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override;
  /// The connected device, then the objects of the listed channels.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// As simulated as its device; without one, its own flag.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                           tStorageSessionReaderWithLock& destination,
                                           tStatus2& status) const override;
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;

  /// The device that 9548 names; the all-zero GUID when none does.
  static void getConnectedDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tSSGUID& device);
  void resolveClassID(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                      tStatus2& status) const;
};

}  // namespace nQWMS100
