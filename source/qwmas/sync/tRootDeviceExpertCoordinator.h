#pragma once

/// Chooses the task's synchronisation strategy from the strategies its root devices support, verifies the
/// root devices between the strategy's begin and end steps, builds the commit, start, stop and uncommit
/// sequences (first control provider, then the strategy's per-device operations, then the second
/// provider), registers pass-through streams with the task's runtime, and writes and reads the device and
/// timing blocks of a saved task. Embedded in the task's expert data; strategies belong to the broker.
/// Used by the task's one caller thread.

#include <cstdint>
#include <vector>

#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/streams/tStreamRecord.h"
#include "qwmsel/experts/iStreamExpert.h"

namespace nQWMEL200 {
class iControlProviderExpert;
class iDeviceExpert;
class iPrimitiveSettingsManager;
}  // namespace nQWMEL200

namespace nQWMAS100 {

class tControlOperationSequence;
class tDeviceExpertTree;
class tSyncStrategyBroker;

/// Modes of strategy selection.
enum tStrategySelection : std::uint32_t {
  kKeepCurrentStrategy = 989007,
  kChooseStrategyAgain = 989008,
};

class tRootDeviceExpertCoordinator : public virtual nQWOBK100::tObject, public iStrategyInterfaceProvider {
  QW_CLASS(tRootDeviceExpertCoordinator, nQWOBK100::tObject)
 public:
  tRootDeviceExpertCoordinator() = default;
  explicit tRootDeviceExpertCoordinator(tStatus2&) {}
  /// Removes the registered pass-through primitives.
  ~tRootDeviceExpertCoordinator() override;

  void setStrategyBroker(tSyncStrategyBroker* broker) { _broker = broker; }
  void setDeviceExpertTree(tDeviceExpertTree* tree) { _tree = tree; }
  void setPrimitiveSettingsManager(nQWMEL200::iPrimitiveSettingsManager* manager) { _primitives = manager; }

  /// The current strategy's multi-device accessor for `type`, choosing a strategy first when there is
  /// none; null otherwise.
  nQWOBK100::tObject* queryStrategyInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  virtual nQWOBK100::tObject* queryStrategyDeviceInterface(const nQWOBK100::tClass& type, tStatus2& status);

  /// Chooses anew, or keeps the current strategy while the root devices are those it was chosen for. A new
  /// strategy takes over the timing settings that the one it replaces saves.
  void selectStrategy(tStrategySelection mode, tStatus2& status);
  iSynchronizationStrategy* getCurrentStrategy() const { return _strategy; }
  void verifyDevices(tStatus2& status);
  /// Fills the four sequences; `gate` is the phantom-device state of the task's devices.
  void buildControlOperations(std::uint32_t gate, tControlOperationSequence& commit,
                              tControlOperationSequence& start, tControlOperationSequence& stop,
                              tControlOperationSequence& uncommit,
                              nQWMEL200::iControlProviderExpert* firstProvider,
                              nQWMEL200::iControlProviderExpert* secondProvider, tStatus2& status);
  /// Whether the last build put the devices' own operations into the sequences: not when the devices'
  /// control gate keeps them out, nor when no device contributes any.
  bool areDevicesInControlOperations() const { return _devicesInControlOperations; }
  /// kNoIndex and -50004 without a strategy.
  std::uint32_t getStrategyPrimitiveID(tStatus2& status);
  /// Registers a pass-through primitive for every record made from a device stream, and takes over what
  /// those records own.
  void addPassThroughPrimitives(const std::vector<tStreamRecord>& records, tStatus2& status);
  /// Removes the registered primitives and frees what their records own.
  void removePassThroughPrimitives();

  /// The device and timing blocks of a saved task, in the saved expert-state format. The timing block is
  /// replaced only when the strategy wrote something.
  void saveDeviceExpertState(nQWMSEL200::tByteVector& block, tStatus2& status);
  void saveSyncStrategyState(nQWMSEL200::tByteVector& block, tStatus2& status);
  /// Unknown records and attributes that no device holds are skipped with 200024; a cut block ends with
  /// 88800.
  void restoreDeviceExpertState(const nQWMSEL200::tByteVector& block, tStatus2& status);
  void restoreSyncStrategyState(const nQWMSEL200::tByteVector& block, tStatus2& status);
  /// -200494 naming the root devices that have no timing expert.
  void checkTimingExperts(tStatus2& status);

 private:
  /// The single-root strategy for fewer than two root devices, else the first applicable strategy that
  /// every root device supports; null with the error otherwise.
  iSynchronizationStrategy* chooseStrategy(const std::vector<nQWMEL200::iDeviceExpert*>& devices,
                                           tStatus2& status);
  iSynchronizationStrategy* _strategy = nullptr;
  bool _devicesInControlOperations = false;
  tSyncStrategyBroker* _broker = nullptr;
  tDeviceExpertTree* _tree = nullptr;
  nQWMEL200::iPrimitiveSettingsManager* _primitives = nullptr;
  std::vector<tStreamRecord> _passThroughRecords;
  /// The root devices for which the current strategy was chosen.
  tGUIDVector _chosenFor;
};

}  // namespace nQWMAS100
