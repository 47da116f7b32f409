#pragma once

/// The class readers of distributed acquisition devices and their banks. A bank names its device (12657)
/// and its number (12656), so the device stores no list of its banks; the bank's name, class and number
/// follow from its device.

#include "qwms/classReaders/hardwareClassReaders.h"

namespace nQWMS100 {

class tStorageSessionClassReaderTerravox final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The banks whose device is this one.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// A bank that the system finds stays when the device sits on a bus whose devices the system finds.
  std::uint32_t isDeletedWithParent(const tStorageSessionReaderWithLock& view, const tSSGUID& parent,
                                    const tSSGUID& child, tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// Only its own and its bus's attributes, a legal name that no other object has, a class of the
  /// destination, and bus settings that no other real device of its class shares.
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  /// A not-present device on a discoverable bus of the system store; else the status codes of its class
  /// (12306, when 12307 says it has one) and of the device itself (12361). A warning stays on the
  /// description without making the device invalid.
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// Every destination device of the same product type; the default as selectDefaultMatch chooses it.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& digitizer,
                    tStatus2& status) const override {
    if (status.isNotFatal()) digitizer = {};
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                    tStatus2&) const override {
    return 0;
  }
  void getSupportedClassIDs(const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t,
                            tNameList& productNames, tStatus2& status) const override {
    if (status.isNotFatal()) productNames.clear();
  }

  /// The class that the device's product type names in its own session, with the findings of the
  /// destination check on the description.
  void resolveClassIDForDestinationCheck(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                                         tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  /// The number of banks of the device's class; 0 when it cannot be read.
  std::uint32_t getNumberOfBanks(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                                 tStatus2& status) const;
  /// The destination's devices of the device's product type, simulated or not.
  void appendMatchingDevices(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                             const tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                             tStatus2& status) const;
  /// Contexts 0 and 1: the single match, else the one match of the same serial number; 2 and 3: the match
  /// of the same name; other contexts: none.
  void selectDefaultMatch(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                          tDefaultMatchSelectionContext context,
                          const tStorageSessionReaderWithLock& destination, const tGUIDList& matches,
                          tSSGUID& defaultMatch, tStatus2& status) const;
};

class tStorageSessionClassReaderTerravoxBank final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The class that the device's class has at the bank's position, unless the bank stores one.
  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                tGUIDList& classIDs, tStatus2& status) const override;
  /// The device that 12657 names; the all-zero GUID when there is none.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// The accessories, then the physical channels, whose parent is the bank.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// The device's flag; a bank without a device has its own.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  /// The destination check over the bank's own session, then its simulation, presence and class against
  /// its device.
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// The destination's bank of the same product type, device name and number, as the only match and the
  /// default.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  /// The destination parent's bank of the same product type and number.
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
  /// A bank goes only with its device.
  std::uint32_t isDeletable(const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                    tStatus2& status) const override;
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;
  /// The same device name, and a class among those the bag describes.
  std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock& view,
                                           const tPropertyBag& properties, const tSSGUID& object,
                                           tStatus2& status) const override;
  /// The bank digitizes its own signals.
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID& object, tSSGUID& digitizer,
                    tStatus2&) const override {
    digitizer = object;
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tStatus2& status) const override;
  void getSupportedClassIDs(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            std::uint32_t connector, tNameList& productNames,
                            tStatus2& status) const override;
  /// The banks of a changed device.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

  /// The class of bank `index` (zero-based) of the device class of the product type.
  static void getBankClassOfDevice(const tStorageSessionReaderWithLock& view,
                                   const tCaseInsensitiveWString& productType, std::uint32_t index,
                                   std::uint32_t simulated, tSSGUID& classID, tStatus2& status);
  /// The class of the bank, derived from its device: the stored 10688 when there is one; -201039 for a
  /// bank without product type.
  void resolveBankClassID(const tStorageSessionReaderWithLock& view, const tSSGUID& bank, tSSGUID& classID,
                          tStatus2& status) const;
  void resolveBankClassIDFromProperties(const tStorageSessionReaderWithLock& view,
                                        const tPropertyBag& properties, tSSGUID& classID,
                                        tStatus2& status) const;
  /// The class that the device dictates; -201057 on the description when the stored class differs.
  void resolveClassIDForDestinationCheck(const tStorageSessionReaderWithLock& view, const tSSGUID& bank,
                                         tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  /// -201033 on the description when another bank of the view has the same device name and number.
  static bool checkDuplicateBank(const tStorageSessionReaderWithLock& view, const tSSGUID& bank,
                                 const tCaseInsensitiveWString& deviceName, std::uint32_t number,
                                 tStatus2& description, tStatus2& status);
  /// The device, in the view or else in the destination, must exist (-201235) and have the bank number
  /// (-209855); a device that only the destination holds and the system found must have a matching bank
  /// there (-209856).
  static void checkBankOfDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& bank,
                                const tCaseInsensitiveWString& productType,
                                const tCaseInsensitiveWString& deviceName, std::uint32_t number,
                                const tStorageSessionReaderWithLock& destination, tStatus2& description,
                                tStatus2& status);
  /// The first bank of the reader, other than `excluded`, of that product type, device name and number.
  static bool findMatchingBank(const tStorageSessionReaderWithLock& reader, const tSSGUID& excluded,
                               const tCaseInsensitiveWString& productType,
                               const tCaseInsensitiveWString& deviceName, std::uint32_t number,
                               tSSGUID& match, tStatus2& status);
};

}  // namespace nQWMS100
