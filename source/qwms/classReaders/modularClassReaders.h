#pragma once

/// The class readers of modular chassis and of the modules in their slots. A module names its chassis
/// (10679) and its slot (10680), so the chassis stores no list of its modules; modules with ports are
/// linked to each other through their port links (12296).

#include <map>
#include <span>

#include "qwms/classReaders/hardwareClassReaders.h"

namespace nQWMS100 {

namespace nModularReaders {

/// The class that the object's product type names in its own session, with findings on the description:
/// -201039 without a product type, the destination check's own, -201057 for a stored class that differs.
void resolveClassForDestinationCheck(const tStorageSessionClassReaderHardware& reader,
                                     const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                     tSSGUID& classID, tStatus2& description, tStatus2& status);

/// Whether a chassis or device named by 9553 may be saved to the destination, with findings on the
/// description: only its `own` attributes and those its bus checks, a legal name that no other object of
/// its session bears (usage 1), a class that the destination's platform supports, and bus settings that
/// pass the bus check. `classID` is the class that the destination check resolved.
std::uint32_t checkDeviceForDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                        const tSSGUID& classID, std::span<const tAttributeID> own,
                                        tStorageSessionReaderWithLock& destination, tStatus2& description,
                                        tStatus2& status);

}  // namespace nModularReaders

class tStorageSessionClassReaderZMODChassis final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The modules whose chassis is this one.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// Not present on a bus that the system searches, in the system's own store; else the class check.
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override {
    return checkPresenceAndClassCompatibility(view, object, description, status);
  }
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// Only its own attributes, a legal name that no other object has, and a class of the destination.
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;

  /// The destination's chassis of the same product type that are simulated or hold modules of the same
  /// product types in the same slots; the default by bus identity and serial number (contexts 0 and 1) or
  /// by name (2 and 3).
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  /// A chassis digitizes nothing.
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& digitizer,
                    tStatus2& status) const override {
    if (status.isNotFatal()) digitizer = {};
  }
  /// A chassis takes no accessories.
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                    tStatus2&) const override {
    return 0;
  }
  void getSupportedClassIDs(const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t,
                            tNameList& productNames, tStatus2& status) const override {
    if (status.isNotFatal()) productNames.clear();
  }

  /// The class of the product type, checked against the stored class; findings on the description.
  void resolveClassIDForDestinationCheck(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                         tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  /// The destination's chassis of the same product type that are simulated or whose module slot maps
  /// equal this chassis's.
  void appendMatchingChassis(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis,
                             const tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                             tStatus2& status) const;
  /// Contexts 0 and 1: the single match, else the one left by bus identity (8999, 9000) and serial number;
  /// 2 and 3: the match of the same name; none for other contexts.
  void selectDefaultMatch(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis,
                          std::int32_t context, const tStorageSessionReaderWithLock& destination,
                          const tGUIDList& matches, tSSGUID& defaultMatch, tStatus2& status) const;
  /// Slot number to product type of the chassis's modules, those not present on a discoverable bus left
  /// out; a slot keeps its first module.
  using tModuleSlotMap = std::map<std::uint32_t, tCaseInsensitiveWString>;
  void getModuleSlotMap(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis,
                        tModuleSlotMap& slots, tStatus2& status) const;

  /// The number of module slots of the chassis's class.
  std::uint32_t getNumberOfSlots(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis,
                                 tStatus2& status) const;
};

class tStorageSessionClassReaderKSeriesModule final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The chassis that 10679 names; the all-zero GUID when none does.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// The modules that the port links name, in port order.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// The accessories, then the physical channels, whose parent is the module.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// The chassis's flag; a module without a chassis has its own.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  /// The destination check over the module's own session, then the simulation and family of its chassis.
  /// Not present on a bus that the system searches, in the system's own store; else the class check.
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override {
    return checkPresenceAndClassCompatibility(view, object, description, status);
  }
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  /// New properties fit a module of the same chassis and of a class that they name.
  std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock& view,
                                           const tPropertyBag& properties, const tSSGUID& object,
                                           tStatus2& status) const override;
  /// The module digitizes its own signals.
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID& object, tSSGUID& digitizer,
                    tStatus2&) const override {
    digitizer = object;
  }
  /// The destination's module in the same slot of the chassis of the same name, as the only match and
  /// the default.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  /// The destination's module in the same slot of the destination parent.
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStorageSessionReaderWithLock& destination,
                                            const tSSGUID& destinationParent, tSSGUID& match,
                                            tStatus2& status) const override;
  /// The class's number of accessory connectors; 0 when it cannot be read.
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tStatus2& status) const override;
  /// The accessories that the connector takes, by product name.
  void getSupportedClassIDs(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            std::uint32_t connector, tNameList& productNames,
                            tStatus2& status) const override;
  /// The modules of a changed chassis, and the modules linked to a changed module.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

  /// The class of the product type, checked against the stored class; findings on the description.
  void resolveClassIDForDestinationCheck(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                         tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  /// -201033 on the description when another module of the session sits in the slot of that chassis.
  bool checkSlotOccupied(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                         const tCaseInsensitiveWString& chassisName, std::uint32_t slot,
                         tStatus2& description, tStatus2& status) const;
  /// The chassis exists in the session or the destination (-201235), the slot is one of its (-201159),
  /// and a chassis that the system finds in the destination holds a module of the product there
  /// (-201244).
  void checkChassisSlot(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                        const tCaseInsensitiveWString& productType,
                        const tCaseInsensitiveWString& chassisName, std::uint32_t slot,
                        const tStorageSessionReaderWithLock& destination, tStatus2& description,
                        tStatus2& status) const;
  /// The number of ports of the module's class; 0 when it cannot be read.
  std::uint32_t getNumberOfPorts(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& status) const;
};

}  // namespace nQWMS100
