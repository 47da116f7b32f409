#pragma once

/// The class readers of stored hardware. Each hardware class is a descriptor (its attributes and the
/// attributes it may carry) and the rules that are its own; the base answers from the descriptor what all
/// of them share: the class of an object or a bag resolved from its stored class or its product, its
/// name and simulated flag, whether the operating system finds it, whether it can be simulated in a
/// destination and whether new properties fit it.

#include <span>

#include "qwms/classReaders/tStorageSessionClassReaderBase.h"

namespace nQWMS100 {

/// What a hardware reader needs to know of its class.
struct tHardwareClass {
  tStorageClass storageClass;
  tAttributeID nameAttribute;
  tAttributeID productTypeAttribute;
  tAttributeID productNumberAttribute;
  /// 0 for a class without a simulated flag.
  tAttributeID simulationAttribute;
  /// 0 for a class without a slot.
  tAttributeID slotAttribute;
  /// The attributes that an object may carry into a destination.
  std::span<const tAttributeID> permitted;
  /// The usage under which findings name the object.
  tUsage reportKey;
};

class tStorageSessionClassReaderHardware : public tStorageSessionClassReaderBase {
 public:
  virtual const tHardwareClass& hardwareClass() const = 0;

  /// The stored class (10688) when there is one; else the product resolved against the destination.
  void resolveClassID(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                      const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                      tStatus2& status) const;
  void resolveClassIDFromProperties(const tPropertyBag& properties,
                                    const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                                    tStatus2& status) const;
  /// The class of the object's product (type and number) in the destination, with the reason on the
  /// description when it has none.
  void checkProductInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                                 tStatus2& description, tStatus2& status) const;
  /// Every class of the destination that the object's product maps to.
  void getClassIDsForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            const tStorageSessionReaderWithLock& destination, tGUIDList& classIDs,
                            tStatus2& status) const;

  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                tGUIDList& classIDs, tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override;
  /// The simulated flag; false when it cannot be read.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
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
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock&, tStorageClass, const tGUIDSet&,
                                      tGUIDSet&, tStatus2&) const override {}

 protected:
  /// The not-present flag reads non-zero.
  bool isNotPresent(const tStorageSessionReaderWithLock& view, const tSSGUID& object) const;
  /// -88705 for an object of the system store that is not present although its bus is one whose devices
  /// the system finds; otherwise the codes of the object's class and of the object (checkClassCompatibility).
  std::uint32_t checkPresenceAndClassCompatibility(const tStorageSessionReaderWithLock& view,
                                                   const tSSGUID& object, tStatus2& description,
                                                   tStatus2& status) const;
  /// The number of accessory connectors of the object's class; 0 when it cannot be read.
  std::uint32_t readConnectorCount(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                   tStatus2& status) const;
  /// The accessories that the connector of the object's class takes, by product name; none for a
  /// connector that the class does not list.
  void readConnectorProducts(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                             std::uint32_t connector, tNameList& productNames, tStatus2& status) const;
};

/// Hardware that the operating system never finds, on no discoverable bus, that digitizes nothing and
/// takes no accessories.
using tStorageSessionClassReaderUndiscoveredHardware =
    tStorageSessionClassReaderUndiscovered<tStorageSessionClassReaderHardware>;

/// Plug-in, modular-instrument, networked and simulated devices.
class tStorageSessionClassReaderDevice final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The devices that 10744 names, for a class with a dependency scheme.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// The accessories, then the physical channels, whose parent is the device.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// The destination check over the device's own store; records the resolved class in a writer's view.
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  /// A not-present device on a discoverable bus of the system store, else the class compatibility.
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  /// The device digitizes its own signals.
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID& object, tSSGUID& digitizer,
                    tStatus2&) const override {
    digitizer = object;
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tStatus2& status) const override;
  void getSupportedClassIDs(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            std::uint32_t connector, tNameList& productNames,
                            tStatus2& status) const override;

  /// The bus type of the device's class; 12588 when it cannot be read.
  std::int32_t getBusType(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                          tStatus2& status) const;
  std::uint32_t getLMBRCommunicationSupport(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStatus2& status) const;
  std::uint32_t getLMBRDigitizationSupport(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                           std::uint32_t connector, tStatus2& status) const;
  std::uint32_t getKDMDigitizationSupport(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                          std::uint32_t connector, tStatus2& status) const;
  std::uint32_t getTedsCommunicationSupport(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            std::uint32_t connector, tStatus2& status) const;
  std::int32_t getQLNKCableSupport(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                   tStatus2& status) const;

  /// The resolved class in the destination, with the reason on the description when it has none.
  void checkClassInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                               const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                               tStatus2& description, tStatus2& status) const;
  void checkDependencyConfiguration(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                                    const tSSGUID& object, const tStorageSessionReaderWithLock& destination,
                                    tStatus2& description, tStatus2& status) const;
  void checkUniqueIdentifierInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                                          const tSSGUID& object,
                                          const tStorageSessionReaderWithLock& destination,
                                          tStatus2& description, tStatus2& status) const;

  /// The destination's devices of a class that the device's product maps to, whose discoverable children
  /// match; a simulated network device matches simulated ones only. -50256 for an IVI-simulated device.
  void appendMatchingDevices(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                             const tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                             tStatus2& status) const;
  std::uint32_t haveMatchingChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                     const tStorageSessionReaderWithLock& destination,
                                     const tSSGUID& candidate, tStatus2& status) const;
  /// Contexts 0 and 1 narrow by position, location and serial number; 2 and 3 choose by name, then by
  /// network identity; other contexts choose none.
  void selectDefaultMatch(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                          std::int32_t context, const tStorageSessionReaderWithLock& destination,
                          const tGUIDList& matches, tSSGUID& defaultMatch, tStatus2& status) const;

 private:
  std::uint32_t _connectorEntry(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                tAttributeID capability, std::uint32_t connector, tStatus2& status) const;
};

}  // namespace nQWMS100
