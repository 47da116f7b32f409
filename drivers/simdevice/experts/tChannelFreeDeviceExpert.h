#pragma once

/// The part that the simulated device experts of tasks without channels share (a watchdog timer, a switch
/// scan, power-up states): such a task takes no channel (-50256), links to no other expert, and has nothing
/// to verify; a named attribute is the attribute of that ID. A derived expert says what it holds.

#include "qwmel/interfaces/experts.h"
#include "simdevice/experts/simulatedAttributes.h"

namespace nQWSIMDEV100 {

class tChannelFreeDeviceExpert : public virtual nQWMEL200::iDeviceExpert {
  QW_CLASS(tChannelFreeDeviceExpert, nQWMEL200::iDeviceExpert)
 public:
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& deviceNames,
                                           tStatus2& status) override;
  void linkToParent(nQWMEL200::iDeviceExpert* parent, tStatus2& status) override;
  void linkChild(nQWMEL200::iDeviceExpert* child, tStatus2& status) override;
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override;
  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override;
  void beginVerification(tStatus2& status) override;
  void verify(tStatus2& status) override;
  void endVerification(tStatus2& status) override;
};

}  // namespace nQWSIMDEV100
