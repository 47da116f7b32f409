#pragma once

/// The experts of a simulated multifunction device: the device expert, which holds the task's timing,
/// trigger and buffer attributes and one software trigger, takes part in the life cycle and offers one input
/// terminal, and the analog-input voltage channel expert, whose scale-expression tree says where its samples
/// lie in that terminal's stream. A device library for real hardware follows the same pattern. Created by
/// class name; used by the task's one caller thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tTerminal.h"
#include "simdevice/experts/simulatedAttributes.h"

namespace nQWSIMDEV100 {

class tSimulatedDeviceExpert;

/// The life-cycle steps that a device sees, in the order it saw them.
enum class tDeviceStep : std::uint32_t {
  kApplySettings,
  kReserve,
  kCommit,
  kStart,
  kStop,
  kUncommit,
  kUnreserve,
  kAbort,
  kFallBack,
};

/// One analog-input voltage channel: a signed 16-bit sample per scan over its range.
class tSimulatedAIVoltageChannelExpert final : public virtual nQWMEL200::iChannelExpert,
                                               public virtual nQWMSEL200::iInputProviderExpert {
  QW_CLASS(tSimulatedAIVoltageChannelExpert, nQWMEL200::iChannelExpert, nQWMSEL200::iInputProviderExpert)
 public:
  tSimulatedAIVoltageChannelExpert(tSimulatedDeviceExpert& device, const tCaseInsensitiveWString& name,
                                   const tCaseInsensitiveWString& physicalChannel, tStatus2& status);

  const tCaseInsensitiveWString& getName() const { return _name; }
  /// Bytes of one sample in the stream.
  std::uint32_t getSampleWidth() const;

  void configureChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                           tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

  /// Raw code c becomes c·m + b, with m and b from the range; offset by the channel's place in the scan.
  const nQWMSEL200::iInputExpression* getInputExpression(std::uint32_t& changed, tStatus2& status) override;

 private:
  tSimulatedDeviceExpert& _device;
  tCaseInsensitiveWString _name;
  tAttributeStore _attributes;
  nQWMSEL200::tInputLinearScalingDataSpecification _expression;
  bool _expressionGiven = false;
};

class tSimulatedDeviceExpert final : public virtual nQWMEL200::iDeviceExpert,
                                     public virtual nQWMEL200::iTimingExpert,
                                     public virtual nQWMEL200::iBufferExpert,
                                     public virtual nQWMEL200::iResourceController,
                                     public virtual nQWMSEL200::iTerminalProviderExpert {
  QW_CLASS(tSimulatedDeviceExpert, nQWMEL200::iDeviceExpert, nQWMEL200::iTimingExpert,
           nQWMEL200::iBufferExpert, nQWMEL200::iResourceController, nQWMSEL200::iTerminalProviderExpert)
 public:
  tSimulatedDeviceExpert();
  ~tSimulatedDeviceExpert() override;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& deviceNames,
                                           tStatus2& status) override;
  /// The device's timing, trigger and buffer attributes; null for other IDs.
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;

  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;
  void linkToParent(nQWMEL200::iDeviceExpert* parent, tStatus2& status) override;
  void linkChild(nQWMEL200::iDeviceExpert* child, tStatus2& status) override;
  /// An analog-input voltage channel for a physical channel named ".../aiN"; -50256 for other kinds.
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override;
  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override;
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  void beginVerification(tStatus2& status) override;
  /// Checks the channels' ranges, sizes the input buffer (its default: a size that the user or the task's
  /// logging set stays) and sets up the terminal.
  void verify(tStatus2& status) override;
  void endVerification(tStatus2& status) override;

  void configureTiming(nQWOBK100::tObject* first, nQWOBK100::tObject* second, tStatus2& status) override;
  void prepareTiming(nQWOBK100::tObject* argument, tStatus2& status) override;
  void releaseTiming(nQWOBK100::tObject* argument, tStatus2& status) override;
  void configureBuffer(nQWOBK100::tObject* argument, tStatus2& status) override;

  void applySettings(tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void commit(tStatus2& status) override;
  void start(tStatus2& status) override;
  void stop(tStatus2& status) override;
  void uncommit(tStatus2& status) override;
  void unreserve(tStatus2& status) override;
  void abort(tStatus2& status) override;
  void fallBack(tStatus2& status) override;

  /// The device's one terminal, once a verification has set it up.
  std::uint32_t getTerminals(nQWMSEL200::tTerminalAdder& terminals, std::uint32_t& changed,
                             tStatus2& status) override;

  /// The place of the channel in the scan, counted from 0 in creation order.
  std::uint32_t getChannelPosition(const tSimulatedAIVoltageChannelExpert& channel) const;
  std::uint32_t getTerminalPrimitiveID() const { return _terminal.getPrimitiveID(); }
  const std::vector<tDeviceStep>& getSteps() const { return _steps; }
  nQWMEL200::iTaskFacade* getFacade() const { return _facade; }
  /// Something the terminal depends on changed: the next `getTerminals` tells the task.
  void markChanged() { _changed = 1; }

 private:
  void _record(tDeviceStep step, tStatus2& status);
  void _createSoftwareTrigger(tStatus2& status);
  void _sizeInputBuffer(bool onDemand, tStatus2& status);
  void _setUpTerminal(bool onDemand, tStatus2& status);

  nQWMEL200::iTaskFacade* _facade = nullptr;
  tAttributeStore _attributes;
  std::vector<std::unique_ptr<tSimulatedAIVoltageChannelExpert>> _channels;
  nQWMSEL200::tTerminal _terminal;
  nQWMSEL200::iStreamFlavor* _flavor = nullptr;
  bool _terminalReady = false;
  std::uint32_t _changed = 0;
  /// The task's software event behind the device's software trigger; 0 for none.
  std::uint32_t _softwareEvent = 0;
  std::vector<tDeviceStep> _steps;
};

}  // namespace nQWSIMDEV100
