#pragma once

/// The class readers of signal-conditioning chassis and their modules. A chassis reaches the computer
/// through one communicating object (a device, else one of the modules) and holds modules in numbered
/// slots; each module may be cabled to a device and is digitized by a device or by the digitizing module
/// model. Stateless; they read only through the caller's locked reader.

#include "qwms/classReaders/hardwareClassReaders.h"

namespace nQWMS100 {

class tStorageSessionClassReaderLMBRChassis final : public tStorageSessionClassReaderUndiscoveredHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The communicating object, when it is found.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// The modules whose parent the chassis is.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// Simulated when the communicating object is, else by its own flag. A chassis met again while the
  /// question walks through its communicating module answers from its own flag.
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
  /// The destination's chassis of the same name, else the first with equal mode, communicating name and
  /// address.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  /// Chassis whose communicating object is among changed devices or modules.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;
  /// When the class names a driver to wait for and the chassis and its communicating object are present.
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;

  /// The device that 9529 names, else the module of that name, else the all-zero GUID.
  void getCommunicatingDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis,
                              tSSGUID& device, tStatus2& status) const;
  /// The slot count of the chassis's class; 0 when it cannot be read.
  std::uint32_t getNumberOfSlots(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis,
                                 tStatus2& status) const;
  /// The class of the stored product in the session, with the reason on the description when it has none.
  void checkProductIdentity(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis,
                            tSSGUID& classID, tStatus2& description, tStatus2& status) const;
};

class tStorageSessionClassReaderLMBRModule final : public tStorageSessionClassReaderHardware {
 public:
  const tHardwareClass& hardwareClass() const override;

  /// The chassis that 9508 names.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// The cabled device, then the digitizer, each once and never the module itself.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// The accessories, then the physical channels, whose parent the module is.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// The digitizing model never is; a module in a chassis follows the chassis, one without its own flag.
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
  /// The destination's module in the chassis of the same name and the same slot.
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
  /// The digitizer that 9511 names; the digitizing model without one digitizes itself.
  void getDigitizer(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& digitizer,
                    tStatus2& status) const override;
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tStatus2& status) const override;
  void getSupportedClassIDs(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            std::uint32_t connector, tNameList& productNames,
                            tStatus2& status) const override;
  /// Modules of a changed chassis, and modules cabled to or digitized by changed devices or modules.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;
  /// As the module's chassis answers.
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;

  void getCabledDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& module, tSSGUID& device,
                       tStatus2& status) const;
  /// The device that 9511 names, else the module; -201233 when neither has the name.
  void getDigitizingDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& module, tSSGUID& device,
                           tStatus2& status) const;
  /// The resolved class in the destination, with the reason on the description when it has none.
  void checkClassInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                               const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                               tStatus2& description, tStatus2& status) const;
  /// The module of the destination in that chassis and slot.
  bool findModuleInChassisSlot(const tStorageSessionReaderWithLock& view,
                               const tCaseInsensitiveWString& chassis, std::uint32_t slot, tSSGUID& module,
                               tStatus2& status) const;
  /// The class is the digitizing module model.
  bool isDigitizingModuleClass(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                               tStatus2& status) const;
  /// A digitizing module that is not simulated, in the system store.
  bool isOSDiscoveredClass(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                           std::uint32_t simulated, tStatus2& status) const;

  // The configuration rules. Each stops at its first finding, which goes on the description.
  bool checkConfiguration(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                          const tStorageSessionReaderWithLock& destination, tStatus2& description,
                          tStatus2& status) const;
  void checkSlotIsFree(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                       tStatus2& description, tStatus2& status) const;
  void checkChassisAndSlot(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                           const tSSGUID& classID, const tStorageSessionReaderWithLock& destination,
                           tStatus2& description, tStatus2& status) const;
  void checkDigitization(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                         const tSSGUID& classID, const tStorageSessionReaderWithLock& destination,
                         tStatus2& description, tStatus2& status) const;
  /// The communicating name and slot of the module's chassis; 65535 as the slot when it is not found.
  void getChassisCommunication(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                               const tStorageSessionReaderWithLock& destination,
                               tCaseInsensitiveWString& communicator, std::uint32_t& slot,
                               tStatus2& status) const;
  void checkJumperSettings(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                           const tSSGUID& classID, tStatus2& description, tStatus2& status) const;
  static void checkJumperSettingPermitted(std::uint32_t productNumber, tAttributeID attribute,
                                          tStatus2& description, const tStatus2& status);
  void checkDigitizerNameResolves(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                                  const tStorageSessionReaderWithLock& destination, tStatus2& description,
                                  tStatus2& status) const;
  void checkCabledDeviceNameResolves(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                                     const tStorageSessionReaderWithLock& destination, tStatus2& description,
                                     tStatus2& status) const;
  void checkSystemStorageTarget(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                                const tSSGUID& classID, const tStorageSessionReaderWithLock& destination,
                                tStatus2& description, tStatus2& status) const;

 private:
  /// The class's product number at the view's host; 0 when it cannot be read.
  std::uint32_t classProductNumber(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                                   tStatus2& status) const;
};

}  // namespace nQWMS100
