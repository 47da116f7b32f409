#pragma once

/// The device expert of a scanning task of a simulated switch: it holds the task's scan list (8578), the
/// scan list's entries as the scanning service gave them (8579) and the expanded scan list (8580): the
/// entries joined with "; ", made anew each time it is asked for. A scan has no channels.
///
/// The expert that holds the entries runs them while the task runs, through a scan primitive of its task's
/// runtime (tSimulatedSwitchScan.h), which it sets up at verification and starts and stops with the task.
/// Its timing says how: implicit timing, finite (the default) with the number of passes through the list
/// as samples per channel (1 by default), or continuous. Created by class name; used by the task's one
/// caller thread.

#include "qwmel/interfaces/capabilities.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/experts/tChannelFreeDeviceExpert.h"

namespace nQWSIMDEV100 {

class tSimulatedSwitchScanExpert final : public tChannelFreeDeviceExpert,
                                         public virtual nQWMEL200::iTimingExpert,
                                         public virtual nQWMEL200::iControlProviderExpert {
  QW_CLASS(tSimulatedSwitchScanExpert, tChannelFreeDeviceExpert, nQWMEL200::iTimingExpert,
           nQWMEL200::iControlProviderExpert)
 public:
  tSimulatedSwitchScanExpert();
  ~tSimulatedSwitchScanExpert() override;

  /// Its timing and its control operations.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& deviceNames,
                                           tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;

  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;

  /// Sets up the scan primitive for the entries and the timing as they are now.
  void verify(tStatus2& status) override;

  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

  /// -50256: a scan has no timing to configure beyond its attributes.
  void configureTiming(nQWOBK100::tObject* first, nQWOBK100::tObject* second, tStatus2& status) override;
  void prepareTiming(nQWOBK100::tObject* argument, tStatus2& status) override;
  void releaseTiming(nQWOBK100::tObject* argument, tStatus2& status) override;

  void getCommitControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;
  void getStartControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;
  void getStopControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;
  void getUncommitControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;

 private:
  /// Makes the expanded list from the entries.
  void _refreshExpandedList();

  nQWMEL200::iTaskFacade* _facade = nullptr;
  tAttributeStore _attributes;
  /// The scan primitive's runtime ID once a verification has set it up.
  std::uint32_t _primitiveID;
};

void enrollScanExpertClasses();
void withdrawScanExpertClasses();

}  // namespace nQWSIMDEV100
