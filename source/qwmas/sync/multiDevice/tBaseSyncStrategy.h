#pragma once

/// The common base of the synchronisation strategies of a task with two or more root devices. It keeps
/// the task-level copies of the shared timing settings, the three master devices that a derived
/// strategy's verification chooses (clock, start trigger, reference trigger, as positions in the facade's
/// root order), and turns them into the order of commits, starts, stops and uncommits: the clock master
/// commits last and stops first, the start-trigger master starts last. It gives the derived strategies
/// the sharing of start and reference triggers, the tests of the devices' buses and settings, and the
/// writing of one value into every device. Created by name and owned by the task's strategy broker; used
/// by the task's one caller thread.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/sync/multiDevice/tShadowedTimingAttributes.h"

namespace nQWLZB220 {
class iTerminalUtilities;
}

namespace nQWMEL200 {
class iAttributeProvider;
}

namespace nQWMAS100 {

class iChannelManager;
class iRemoteTargetAccessor;

/// A device's attribute values of one ID over the root devices, in root order, with whether they are all
/// equal and whether every value that the driver did not set is one of the allowed values.
template <class T>
struct tCollectedValues {
  bool allAllowed = true;
  bool allEqual = true;
  std::vector<T> values;
};

class tBaseSyncStrategy : public virtual iSynchronizationStrategy {
  QW_CLASS(tBaseSyncStrategy, iSynchronizationStrategy)
 public:
  /// Which device exports a trigger (or provides a clock), and the terminal or channel it was found from.
  struct tSharedTrigger {
    bool hasMaster = false;
    nQWOBK100::tGUID deviceGUID;
    std::uint32_t deviceIndex = 0;
    tCaseInsensitiveWString terminal;
  };

  tBaseSyncStrategy();
  ~tBaseSyncStrategy() override;

  /// Keeps the facade and makes the task-level copies; -200477 without root device, -50256 with one.
  void initialize(iSyncStrategyTaskFacade* facade, tStatus2& status) override;
  /// Drops the copies; the saved state then holds them alone until the next verification.
  void reset(tStatus2& status) override;
  void beginVerify(tStatus2& status) override;
  void endVerify(tStatus2&) override {}
  void getControlOperations(tControlOperationPtrAdder& commit, tControlOperationPtrAdder& start,
                            tControlOperationPtrAdder& stop, tControlOperationPtrAdder& uncommit,
                            tStatus2& status) override;
  /// The first stream's or terminal's primitive ID of the clock master; -50150 before any verification
  /// chose one.
  std::uint32_t getPrimitiveID(tStatus2& status) override;
  /// The copies the user set, then the settings of the master devices' timing experts (each once).
  void saveState(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  /// The four accessors answer with the task-level copies; -50256 for any other class.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  /// -200863 for the wait for the next sample clock with several root devices; null otherwise.
  nQWOBK100::tObject* queryDeviceInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  std::uint32_t getClockMasterIndex() const { return _masterIndices[0]; }
  std::uint32_t getStartTriggerMasterIndex() const { return _masterIndices[1]; }
  std::uint32_t getReferenceTriggerMasterIndex() const { return _masterIndices[2]; }

 protected:
  enum tMaster : std::size_t { kClockMaster = 0, kStartTriggerMaster = 1, kReferenceTriggerMaster = 2 };

  iSyncStrategyTaskFacade* getFacade() const { return _facade; }
  tShadowedTimingAttributes& getShadowedTimingAttributes() { return _shadowedTimingAttributes; }
  iChannelManager* getChannelManager() const { return _channelManager; }
  nQWMS100::iStorageSession* getStorageSession() const { return _storageSession; }
  void setMasterIndices(std::uint32_t clock, std::uint32_t startTrigger, std::uint32_t referenceTrigger);

  const tGUIDVector& rootGUIDs() const;
  tTimingExpertVector rootTimingExperts(tStatus2& status) const;
  std::vector<nQWMEL200::iDeviceExpertAccessor*> rootDevices(tStatus2& status) const;
  /// The device's stored name; -50004 without a storage session.
  tCaseInsensitiveWString deviceName(const nQWOBK100::tGUID& device, tStatus2& status) const;

  /// The terminal utilities of the task's host; the caller gives them back with `destroyTerminalUtilities`.
  nQWLZB220::iTerminalUtilities* createTerminalUtilities(tStatus2& status) const;
  static void destroyTerminalUtilities(nQWLZB220::iTerminalUtilities* utilities, tStatus2& status);

  // Trigger sharing.
  void shareStartTrigger(const tSharedTrigger& source, nQWLZB220::iTerminalUtilities& utilities,
                         const tGUIDVector& guids, const tTimingExpertVector& experts, tSharedTrigger& result,
                         tStatus2& status);
  void shareReferenceTrigger(const tSharedTrigger& source, nQWLZB220::iTerminalUtilities& utilities,
                             const tGUIDVector& guids, const tTimingExpertVector& experts, bool& configured,
                             tSharedTrigger& result, tStatus2& status);
  void shareStartAndReferenceTriggers(const tSharedTrigger& source, nQWLZB220::iTerminalUtilities& utilities,
                                      const tGUIDVector& guids, const tTimingExpertVector& experts,
                                      bool& startConfigured, tSharedTrigger& start, bool& referenceConfigured,
                                      tSharedTrigger& reference, tStatus2& status);
  void findTriggerSource(const tSharedTrigger& source, tAttributeID typeAttribute, std::int32_t triggerType,
                         const tCaseInsensitiveWString& previousTerminal, const tGUIDVector& guids,
                         const tTimingExpertVector& experts, nQWLZB220::iTerminalUtilities& utilities,
                         tSharedTrigger& result, tStatus2& status);
  static tAttributeID getTriggerSourceAttributeID(tAttributeID typeAttribute, std::int32_t triggerType);
  void findTerminalOwner(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                         const tCaseInsensitiveWString& terminal, tSharedTrigger& record, tStatus2& status);
  void findTerminalOwnerFromDevice(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                                   const tCaseInsensitiveWString& terminal, const nQWOBK100::tGUID& device,
                                   tSharedTrigger& record, tStatus2& status);
  std::uint32_t findChannelOwner(const tGUIDVector& guids, const tCaseInsensitiveWString& channel,
                                 tStatus2& status);
  void applyStartTriggerToFollowers(const tSharedTrigger& record, const tGUIDVector& guids,
                                    const tTimingExpertVector& experts, tStatus2& status);
  void applyReferenceTriggerToFollowers(const tSharedTrigger& record, const tGUIDVector& guids,
                                        const tTimingExpertVector& experts, tStatus2& status);
  /// One follower takes the master's exported terminal as a digital-edge trigger.
  void configureFollowerTrigger(nQWMEL200::iTimingExpert& expert, tAttributeID typeAttribute, bool userSet,
                                tAttributeID sourceAttribute, const tCaseInsensitiveWString& terminal,
                                tAttributeID edgeAttribute, tStatus2& status);
  /// One device exports both triggers and every other device follows it; the task-level copies 12062 and
  /// 12063 name the terminals in use. -201349 naming both devices when the triggers come from two devices.
  void shareTriggersFromStartMaster(bool startConfigured, const tSharedTrigger& start,
                                    bool referenceConfigured, const tSharedTrigger& reference,
                                    const tGUIDVector& guids, const tTimingExpertVector& experts,
                                    nQWMEL200::iAttributeProvider& provider, tStatus2& status);
  /// Hands each terminal of a task-level terminal list to the device that owns it (the default device for
  /// a bus line or a terminal outside the task).
  void distributeTerminalList(tAttributeID id, nQWMEL200::iAttributeProvider& provider,
                              nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                              const tTimingExpertVector& experts, std::uint32_t defaultIndex,
                              tStatus2& status);

  // Device checks.
  bool isAnyDeviceOnPXIBus(const tGUIDVector& guids, tStatus2& status) const;
  bool isAnyDeviceOnBus14706(const tGUIDVector& guids, tStatus2& status) const;
  /// All PCI-family or all PXI-family; -50150 and false when the first device is on neither.
  bool areAllDevicesOnOneBusFamily(const tGUIDVector& guids, tStatus2& status) const;
  /// -200862 naming every PXI device without its stored chassis number.
  void checkPXIDeviceAttribute9001(const tGUIDVector& guids, tStatus2& status) const;
  /// -201444 when a device is timed on demand.
  void checkAttribute4935(const tTimingExpertVector& experts, tStatus2& status) const;
  template <class T, class S>
  tCollectedValues<T> collectValues(const tTimingExpertVector& experts, tAttributeID id,
                                    const std::vector<T>& allowed, tStatus2& status) const;
  tCollectedValues<std::int32_t> collectI32AttributeValues(const tTimingExpertVector& experts,
                                                           tAttributeID id,
                                                           const std::vector<std::int32_t>& allowed,
                                                           tStatus2& status) const;
  tCollectedValues<tCaseInsensitiveWString> collectChannelNameAttributeValues(
      const tTimingExpertVector& experts, tAttributeID id,
      const std::vector<tCaseInsensitiveWString>& allowed, tStatus2& status) const;
  tCollectedValues<tCaseInsensitiveWString> collectStringAttributeValues(
      const tTimingExpertVector& experts, tAttributeID id,
      const std::vector<tCaseInsensitiveWString>& allowed, tStatus2& status) const;

  // Best-effort writes: what fails inside stays inside.
  static void setDeviceU32Attribute(nQWMEL200::iTimingExpert* expert, tAttributeID id, std::uint32_t value);
  static void setDeviceI32Attribute(nQWMEL200::iTimingExpert* expert, tAttributeID id, std::int32_t value,
                                    std::uint32_t state);
  static void setDeviceDoubleAttribute(nQWMEL200::iTimingExpert* expert, double value, std::uint32_t state);
  static void setU32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                          std::uint32_t value);
  static void setI32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                          std::int32_t value, std::uint32_t state);
  static void setDoubleAttributeOnAllDevices(const tTimingExpertVector& experts, double value,
                                             std::uint32_t state);
  static void revertU32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                             tStatus2& status);
  static void revertI32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                             tStatus2& status);
  /// The task-level pretrigger samples to every device.
  void propagateAttribute5189(nQWMEL200::iAttributeProvider& provider, const tTimingExpertVector& experts,
                              tStatus2& status);
  /// The task-level copy of `id` (when there is one) to every device as a driver value, after each
  /// device's own went back to its default; the copy is then verified.
  template <class T>
  void writeCopyToAllDevices(tAttributeID id, const tTimingExpertVector& experts, tStatus2& status);

 protected:
  /// The device that a task-level export list goes to when no device of the task owns a terminal.
  enum class tListDevice { kStartTrigger, kReferenceTrigger, kClock, kTimebase };
  struct tExportedList {
    tAttributeID id;
    tListDevice device;
  };
  /// Where the strategies' verifications differ.
  struct tClockSharing {
    /// Devices timed on demand are refused before anything else.
    bool checkTimingType = true;
    /// The PXI devices' chassis are checked before the clock is chosen, not only while choosing it.
    bool checkChassisFirst = false;
    /// A clock source that no task device owns must come from the device of the greatest timebase rank.
    bool checkClockRank = true;
    /// The followers take the reference trigger before the pretrigger samples are copied.
    bool referenceTriggerFirst = false;
    /// With a reference trigger, the channels follow the devices' converter modes.
    bool alignConverterModes = false;
    /// The terminal utilities are given back with a status of their own, merged into the task's.
    bool ownStatusForUtilities = false;
    std::span<const tExportedList> exportedLists;
  };

  /// Whether every channel is an analog input and the devices are all on PCI or all on PXI: when the
  /// clock-sharing strategies apply.
  bool areAnalogInputsOnOneBusFamily(tStatus2& status);
  /// Checks the devices, chooses the clock (`chooseClock`), shares the triggers, routes the clock
  /// (`routeClock`), hands out the export lists and the values written to every device, and keeps the
  /// master indices when all of it succeeded.
  void verifySharingOneClock(const tClockSharing& steps, tStatus2& status);
  virtual void chooseClock(nQWLZB220::iTerminalUtilities&, const tGUIDVector&, const tTimingExpertVector&,
                           tSharedTrigger&, tSharedTrigger&, tStatus2&) {}
  virtual void routeClock(const tSharedTrigger&, const tGUIDVector&, const tTimingExpertVector&, tStatus2&) {}
  virtual void alignChannelsToConverters(tStatus2&) {}
  // Hooks around the choice of the clock; the base does nothing in them.
  virtual void beginClockChoice(const tGUIDVector&, tStatus2&) {}
  virtual void checkBeforeClockChoice(const tClockSharing&, const tGUIDVector&, const tTimingExpertVector&,
                                      tStatus2&) {}
  virtual void checkClockDevice(const tClockSharing&, const tSharedTrigger&, const tTimingExpertVector&,
                                tStatus2&) {}
  virtual void checkAfterTriggers(const tTimingExpertVector&, tStatus2&) {}
  /// The start trigger from the clock's device unless configured, the reference trigger from the start
  /// trigger's; then the followers take them.
  virtual void shareTriggers(const tSharedTrigger& clock, nQWLZB220::iTerminalUtilities& utilities,
                             const tGUIDVector& guids, const tTimingExpertVector& experts,
                             bool& startConfigured, tSharedTrigger& start, bool& referenceConfigured,
                             tSharedTrigger& reference, tStatus2& status);
  virtual void applyTriggersToFollowers(const tClockSharing& steps, bool startConfigured,
                                        const tSharedTrigger& start, bool referenceConfigured,
                                        const tSharedTrigger& reference, const tGUIDVector& guids,
                                        const tTimingExpertVector& experts, tStatus2& status);
  /// After the master indices are kept.
  virtual void finishClockSharing(tStatus2&) {}

 private:
  void _addDeviceControlOperation(nQWMEL200::iDeviceExpertAccessor& device, std::uint32_t step,
                                  tControlOperationPtrAdder& adder, tStatus2& status);
  /// -50150 when a master index names no root device.
  bool _checkMasterIndex(std::size_t which, std::size_t count, tStatus2& status) const;
  void _shareOneTrigger(bool reference, const tSharedTrigger& source,
                        nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                        const tTimingExpertVector& experts, bool& configured, tSharedTrigger& result,
                        tStatus2& status);
  void _applyTriggerToFollowers(bool reference, const tSharedTrigger& record, const tGUIDVector& guids,
                                const tTimingExpertVector& experts, tStatus2& status);
  std::int32_t _busType(const nQWOBK100::tGUID& device, tStatus2& status) const;
  /// -89129 for a terminal of the export list `id` that no device of the task has, naming the list, the
  /// terminal and, for one written without its device, the same terminal on each device that has it.
  void _refuseExportTerminal(tAttributeID id, const tCaseInsensitiveWString& terminal,
                             nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                             tStatus2& status) const;

  iSyncStrategyTaskFacade* _facade = nullptr;
  /// Clock, start-trigger and reference-trigger master, in this order; kNoIndex until chosen.
  tMasterIndices _masterIndices{kNoIndex, kNoIndex, kNoIndex};
  tShadowedTimingAttributes _shadowedTimingAttributes;
  nQWMS100::iStorageSession* _storageSession = nullptr;
  iRemoteTargetAccessor* _remoteTargetAccessor = nullptr;
  iChannelManager* _channelManager = nullptr;
  tSharedTrigger _startTrigger;
  tSharedTrigger _referenceTrigger;
  bool _resetPending = false;
};

}  // namespace nQWMAS100
