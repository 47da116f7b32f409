#pragma once

/// The class readers of trigger-bus cables and of switches. A cable names the devices that it joins
/// (9543); a device may be joined by one cable only, and a cable is simulated exactly when its devices
/// are. Switches are carriers with numbered slots, the switch cards in those slots and the
/// switch devices that group the cards of one carrier. A card names its carrier (12121) and its device
/// (12120) by name; neither the carrier nor the device stores its cards. A carrier's children are its
/// devices, a device's children its cards; a device's parent is the carrier of its first card. Stateless.

#include "qwms/classReaders/hardwareClassReaders.h"

namespace nQWMS100 {

class tStorageSessionClassReaderTrellixCarrier final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The switch devices of the cards that sit in the carrier, each once; a card that names no device is
  /// skipped.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  /// A not-present carrier on a discoverable bus of the system store, else the class compatibility.
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// Carriers of the same class: simulated ones, and real ones whose present cards fill the same slots
  /// with the same products.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& digitizer,
                    tStatus2&) const override {
    digitizer = {};
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                    tStatus2&) const override {
    return 0;
  }
  void getSupportedClassIDs(const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t,
                            tNameList& productNames, tStatus2& status) const override;
  /// The carriers of changed cards and of changed switch devices, which the save synchronizes.
  void appendObjectsAffectedByChangesFirstPass(const tStorageSessionReaderWithLock& view,
                                               tStorageClass changedClass, const tGUIDSet& changed,
                                               tGUIDSet& affected, tStatus2& status) const override;

  /// The number of slots of the carrier's class (12112).
  std::uint32_t getNumberOfSlots(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                                 tStatus2& status) const;
  /// The destination's carriers that match this one, in the destination's order; -50256 for a real
  /// candidate simulated through the instrument driver, whose cards cannot be compared.
  void appendMatchingCarriers(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                              const tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                              tStatus2& status) const;
};

class tStorageSessionClassReaderTrellixCard final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The switch device that the card names; the null GUID when none bears the name.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// The carrier that the card names, when there is one.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// The device's simulated flag; the card's own when it names no device.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStorageSessionReaderWithLock& destination,
                                            const tSSGUID& destinationParent, tSSGUID& match,
                                            tStatus2& status) const override;
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& digitizer,
                    tStatus2&) const override {
    digitizer = {};
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                    tStatus2&) const override {
    return 0;
  }
  void getSupportedClassIDs(const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t,
                            tNameList& productNames, tStatus2& status) const override;
  /// The cards of changed carriers and of changed switch devices.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

  /// The carrier that the card names; the null GUID without an error when none bears the name.
  static void getCarrierOfCard(const tStorageSessionReaderWithLock& view, const tSSGUID& card,
                               tSSGUID& carrier, tStatus2& status);
  /// Whether a card other than `excluded` sits in the carrier's slot: the first such card of a switch
  /// device, else the first whose product type is `productType`.
  static bool findCardInSlot(const tStorageSessionReaderWithLock& view, const tSSGUID& excluded,
                             const tCaseInsensitiveWString& productType,
                             const tCaseInsensitiveWString& carrierName, std::uint32_t slot, tSSGUID& card,
                             tStatus2& status);
};

class tStorageSessionClassReaderTrellixDevice final : public tStorageSessionClassReaderUndiscoveredHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The carrier of the device's first card; the null GUID without cards.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// The cards that name the device.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// The carrier's simulated flag; the device's own without cards.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// Besides the shared checks, runs the storage-state check that the device's class names (12186).
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  void getSupportedClassIDs(const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t,
                            tNameList& productNames, tStatus2& status) const override;
  /// The devices of changed carriers and of changed cards.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;
};

class tStorageSessionClassReaderQLNKCable final : public tStorageSessionClassReaderBase,
                                                  public tStorageSessionClassReaderWithoutHardware {
 public:
  /// Every cable has the one cable class.
  void getClassIDForObject(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock&, const tPropertyBag&,
                                tGUIDList& classIDs, tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override;
  /// The stored devices that the cable names, in its order.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// The cable's own flag; false without one.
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
  /// The destination's cable of the same name, unless it is this very cable.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                           tStorageSessionReaderWithLock&, tStatus2&) const override {
    return 1;
  }
  /// The cables that join a changed device.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;
};

}  // namespace nQWMS100
