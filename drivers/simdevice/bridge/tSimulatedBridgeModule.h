#pragma once

/// The simulated bridge module: a device whose analog inputs read the output of a bridge. The module's
/// device expert keeps a simulated multifunction device expert inside for timing, terminals and the life
/// cycle, and wraps each of its channel experts in a bridge channel, which holds the bridge's settings
/// and the classes that calibrate it and gives the device the code that the bridge puts out. A bridge
/// reads a fixed offset, plus, while its shunt is switched on (148), the step that the shunt makes times
/// the module's gain error. Created by class name; used by the task's one caller thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "qwcal/taskBased/taskCalibrationInterfaces.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "simdevice/experts/channelExperts.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/experts/simulatedScaling.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"

namespace nQWSIMDEV100 {

/// The bridge of each channel: its offset grows with the channel's number, and the module reads a shunt's
/// step 2 % too large.
struct tBridgeModel {
  static constexpr double kOffset = 0.0012;
  static constexpr double kOffsetPerChannel = 0.0001;
  static constexpr double kGainError = 0.02;

  /// The bridge output in volts of channel `number`; `shunt` across the arm that lowers the output.
  static double output(std::uint32_t number, bool shunt, double shuntResistance, double bridgeResistance,
                       double excitation);
};

class tBridgeChannelExpert final : public virtual nQWMEL200::iChannelExpert,
                                   public virtual nQWMEL200::iChannelExpertScaler,
                                   public iSimulatedScaling {
  QW_CLASS(tBridgeChannelExpert, nQWMEL200::iChannelExpert, nQWMEL200::iChannelExpertScaler)
 public:
  tBridgeChannelExpert(const tCaseInsensitiveWString& name, std::uint32_t number,
                       tSimulatedChannelExpert& device, nQWMEL200::iTaskFacade* facade, tStatus2& status);

  const tCaseInsensitiveWString& getName() const { return _name; }
  /// The device's channel that reads the bridge.
  tSimulatedChannelExpert& getDeviceChannel() const { return _device; }
  /// The bridge's output now, in volts.
  double output() const;
  /// Tells the device that what it streams may have changed: the code of the output depends on the
  /// bridge's settings and on the range that the channel measures over, which the sensors above it set.
  /// A task that has run then hands the device its new codes when it is verified again.
  void markStreamChanged();

  void configureChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  /// The bridge's settings first, then the device channel's; the device scaling follows the range.
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                           tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  /// The device channel's values, then the bridge's, so that a copy of the task holds both.
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

  /// Both ends of the raw range are the bridge's code: the device reads it steadily.
  double convertValue(double value, std::uint32_t direction, std::uint32_t firstSelector,
                      std::uint32_t secondSelector, std::uint32_t* flags, tStatus2& status) override;
  void takeRange(double minimum, double maximum, tStatus2& status) override;
  void dropRange() override;
  bool widestRange(double& minimum, double& maximum) const override {
    return _device.widestRange(minimum, maximum);
  }
  /// The code of the bridge's output, whatever the value: what the device reads.
  double toCode(double value) const override;

 private:
  /// The device scaling coefficients (6448) of the device channel's range: volts of a code.
  void _updateScaling();

  tCaseInsensitiveWString _name;
  std::uint32_t _number;
  tSimulatedChannelExpert& _device;
  tAttributeStore _attributes;
};

class tSimulatedBridgeModuleExpert final : public tSimulatedDeviceExpert {
  QW_CLASS(tSimulatedBridgeModuleExpert, tSimulatedDeviceExpert)
 public:
  tSimulatedBridgeModuleExpert();
  ~tSimulatedBridgeModuleExpert() override;

  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;
  /// The device's channel expert wrapped in a bridge; -50256 for a channel that is no analog input.
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override;
  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override;

 private:
  nQWMEL200::iTaskFacade* _facade = nullptr;
  std::vector<std::unique_ptr<tBridgeChannelExpert>> _channels;
};

/// The module's lead-offset nulling, which its device class names (12222). Its thermocouple leads have no
/// offset of their own, so nulling a channel only marks it nulled: 12146 becomes 2 for the first channel
/// of the call, 3 for the second, and so on, in the order in which the channels were handed over.
class tSimulatedLeadOffsetNulling final : public virtual nQWCAL110::iThermocoupleLeadOffsetNullingCalibration,
                                          public virtual nQWOBK100::tObject {
  QW_CLASS(tSimulatedLeadOffsetNulling, nQWCAL110::iThermocoupleLeadOffsetNullingCalibration,
           nQWOBK100::tObject)
 public:
  void performLeadOffsetNullingCalibration(nQWMSAI100::tTask* task,
                                           const nQWCAL100::tChannelNameVector& channels,
                                           tStatus2& status) override;
};

}  // namespace nQWSIMDEV100
