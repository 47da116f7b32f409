#pragma once

/// The device expert of a scanning task of a simulated switch: it holds the task's scan list (8578), the
/// scan list's entries as the scanning service gave them (8579) and the expanded scan list (8580): the
/// entries joined with "; ", made anew each time it is asked for. A scan has no channels. Created by class
/// name; used by the task's one caller thread.

#include "qwmel/interfaces/experts.h"
#include "simdevice/experts/simulatedAttributes.h"

namespace nQWSIMDEV100 {

class tSimulatedSwitchScanExpert final : public virtual nQWMEL200::iDeviceExpert {
  QW_CLASS(tSimulatedSwitchScanExpert, nQWMEL200::iDeviceExpert)
 public:
  tSimulatedSwitchScanExpert();

  /// Nothing beyond the device expert itself.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& deviceNames,
                                           tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;

  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;
  void linkToParent(nQWMEL200::iDeviceExpert* parent, tStatus2& status) override;
  void linkChild(nQWMEL200::iDeviceExpert* child, tStatus2& status) override;
  /// -50256: a scan has no channels.
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override;
  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override;
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  void beginVerification(tStatus2& status) override;
  void verify(tStatus2& status) override;
  void endVerification(tStatus2& status) override;

 private:
  /// Makes the expanded list from the entries.
  void _refreshExpandedList();

  tAttributeStore _attributes;
};

void enrollScanExpertClasses();
void withdrawScanExpertClasses();

}  // namespace nQWSIMDEV100
