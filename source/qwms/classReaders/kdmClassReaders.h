#pragma once

/// The class readers of signal-conditioning carriers and their modules. A carrier holds modules in
/// numbered slots (counted from 1) and is cabled to one connector of one device; a module names its carrier
/// by the carrier's name and its slot by number. Stateless; they read only through the caller's locked
/// reader. The carrier's helpers answer the slot and power questions that the module reader and the
/// configuration checks ask.

#include "qwms/classReaders/hardwareClassReaders.h"

namespace nQWMS100 {

class tStorageSessionClassReaderKDMCarrier final : public tStorageSessionClassReaderUndiscoveredHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The cabled device, when it is stored.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// The modules whose parent the carrier is.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// The carrier's own 10687, 0 when it has none; it neither looks at the status nor changes it.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  /// The cabled device must be stored; then the class compatibility.
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// The destination's carrier of the same name, unless that is the carrier itself.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  /// Carriers cabled to a changed device.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;
  /// As the base answers, and only for a carrier that is cabled.
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;

  /// The stored device that 9535 names; the all-zero GUID otherwise. Never fails.
  void getCabledDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                       tSSGUID& device) const;
  /// The slot count of the carrier's class; 0 when it cannot be read.
  std::uint32_t getNumberOfCarrierSlots(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                                        tStatus2& status) const;
  /// Whether the slot (from 1) takes a module of the slot type.
  bool isModuleTypeSupportedInSlot(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                                   std::int32_t slotType, std::uint32_t slot, tStatus2& status) const;
  /// The class that the carrier's product gives in the session, with the reason on the description when
  /// there is none or when it differs from the stored class.
  void resolveClassIDForDestinationCheck(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                                         tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  /// The connector (from 0) must be one of the device's, and one that digitizes a carrier. A device found
  /// in neither reader is not checked.
  void checkCabledDeviceConnector(const tCaseInsensitiveWString& deviceName, std::uint32_t connector,
                                  const tStorageSessionReaderWithLock& view,
                                  const tStorageSessionReaderWithLock& destination, tStatus2& description,
                                  tStatus2& status) const;
  /// The cabled device must be stored in the view or in the other reader (-201235).
  void checkCarrierDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                          const tStorageSessionReaderWithLock& other, tStatus2& description,
                          tStatus2& status) const;
  /// The dual-stage rules for every occupied slot of the dual-stage carrier; `slot` receives the slot of
  /// the module whose check failed.
  void checkDualStageSlots(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                           std::uint32_t& slot, tStatus2& status) const;
  /// The dual-stage rules for one second-stage slot (9 to 16) and its first-stage slot; other slots pass.
  void checkDualStageModules(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                             std::int32_t slot, tStatus2& status) const;
  /// The module of the carrier in the slot (from 1).
  bool getModuleForSlot(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier, std::uint32_t slot,
                        tSSGUID& module, tStatus2& status) const;
  /// Whether the other modules draw more than the power module in the slot delivers; -229750 for a slot
  /// that cannot hold the power module.
  bool isPowerModuleOverloaded(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                               std::uint32_t slot, tStatus2& status) const;
  bool isDualStageCarrier(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                          tStatus2& status) const;
};

class tStorageSessionClassReaderKDMModule final : public tStorageSessionClassReaderUndiscoveredHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The carrier that 9524 names; the all-zero GUID when none does.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// The physical channels whose parent the module is.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// As its carrier; by its own 8906 while it has none.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  /// The destination's module in the same slot of the carrier of the same name.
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
  /// The device that the module's carrier is cabled to.
  void getDigitizer(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& digitizer,
                    tStatus2& status) const override;
  /// The modules of a changed carrier.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

  /// Another module than `leaveOut` in the slot of the carrier of that name (compared without case).
  bool findModuleInSlot(const tStorageSessionReaderWithLock& view, const tSSGUID& leaveOut,
                        const tCaseInsensitiveWString& carrier, std::uint32_t slot, tSSGUID& module,
                        tStatus2& status) const;
  void resolveClassIDForDestinationCheck(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                                         tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  /// The carrier (found in the view, else in the destination) must have the slot, and the slot must take
  /// the module's class.
  void checkCarrierSlot(const tCaseInsensitiveWString& carrier, std::uint32_t slot, const tSSGUID& classID,
                        const tStorageSessionReaderWithLock& view,
                        const tStorageSessionReaderWithLock& destination, tStatus2& description,
                        tStatus2& status) const;
};

}  // namespace nQWMS100
