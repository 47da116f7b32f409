#pragma once

/// The device expert of a scanning task of a simulated switch: it holds the task's scan list (8578), the
/// scan list's entries as the scanning service gave them (8579) and the expanded scan list (8580): the
/// entries joined with "; ", made anew each time it is asked for. A scan has no channels. Created by class
/// name; used by the task's one caller thread.

#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/experts/tChannelFreeDeviceExpert.h"

namespace nQWSIMDEV100 {

class tSimulatedSwitchScanExpert final : public tChannelFreeDeviceExpert {
  QW_CLASS(tSimulatedSwitchScanExpert, tChannelFreeDeviceExpert)
 public:
  tSimulatedSwitchScanExpert();

  /// Nothing beyond the device expert itself.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;

  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;

  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

 private:
  /// Makes the expanded list from the entries.
  void _refreshExpandedList();

  tAttributeStore _attributes;
};

void enrollScanExpertClasses();
void withdrawScanExpertClasses();

}  // namespace nQWSIMDEV100
