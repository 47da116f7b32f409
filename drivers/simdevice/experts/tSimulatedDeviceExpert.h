#pragma once

/// The device expert of a simulated multifunction device: it holds the task's timing, trigger and buffer
/// attributes and its software triggers, takes part in the life cycle, makes the channel experts
/// (channelExperts.h) and offers one terminal per direction that its channels use, whose frames hold one
/// sample of each of those channels in creation order. A device library for real hardware follows the same
/// pattern. Created by class name; used by the task's one caller thread.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tTerminal.h"
#include "simdevice/experts/channelExperts.h"
#include "simdevice/experts/simulatedAttributes.h"

namespace nQWSIMDEV100 {

/// The task-level settings that the device holds itself: its timing and its buffers.
std::span<const tAttributeRow> deviceAttributeRows();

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

class tSimulatedDeviceExpert : public virtual nQWMEL200::iDeviceExpert,
                               public virtual nQWMEL200::iTimingExpert,
                               public virtual nQWMEL200::iBufferExpert,
                               public virtual nQWMEL200::iResourceController,
                               public virtual nQWMSEL200::iTerminalProviderExpert,
                               public virtual nQWMSEL200::iSimulatedTriggeringExpert {
  QW_CLASS(tSimulatedDeviceExpert, nQWMEL200::iDeviceExpert, nQWMEL200::iTimingExpert,
           nQWMEL200::iBufferExpert, nQWMEL200::iResourceController, nQWMSEL200::iTerminalProviderExpert,
           nQWMSEL200::iSimulatedTriggeringExpert)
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
  /// The channel expert of the physical channel; -50256 for one that the device does not have.
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override;
  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override;
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  void beginVerification(tStatus2& status) override;
  /// Checks the channels' ranges, sizes the input buffer (its default: a size that the user or the task's
  /// logging set stays), and sets up the terminal of each direction: buffered when clocked, and for output
  /// only once the output buffer has a size.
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

  /// The terminal of each direction that has channels, once a verification has set it up.
  std::uint32_t getTerminals(nQWMSEL200::tTerminalAdder& terminals, std::uint32_t& changed,
                             tStatus2& status) override;

  /// The start and reference triggers in the raw codes of their source channels, and the observer of the
  /// signal event with what it hears.
  nQWMSRL100::tPacedTriggering getSimulatedTriggering(tStatus2& status) const override;
  std::u16string getSimulatedDeviceName() const override { return std::u16string(_deviceName.view()); }
  std::u16string getTriggerMaster(bool reference) const override;
  /// Points the software start and reference triggers at the producer, so that sending them reaches it.
  void setSampleProducer(std::uint32_t primitiveID, tStatus2& status) override;

  /// Where the channel's sample lies in the frames of its terminal: after those of the channels of its
  /// direction that were created before it.
  std::uint32_t getChannelOffset(const tSimulatedChannelExpert& channel) const;
  /// The channel expert of the task's channel of that name; null for none.
  tSimulatedChannelExpert* findChannel(const tCaseInsensitiveWString& name) const;
  /// The channel expert of the task's channel that `source` names, by its name or by its physical channel
  /// with or without the device's name (see tSimulatedChannelExpert::isNamed); null for none.
  tSimulatedChannelExpert* findNamedChannel(const tCaseInsensitiveWString& source) const;
  std::uint32_t getTerminalPrimitiveID(
      nQWMSEL200::tStreamDirection direction = nQWMSEL200::kStreamInput) const {
    return _terminals[direction].terminal.getPrimitiveID();
  }
  /// Whether the task's timing is implicit, so that its pulse trains come from their channels' settings.
  bool makesPulsesFromSettings() const;
  /// The most recent steps that the device took, oldest first: every step while there are at most
  /// kKeptDeviceSteps of them, else the last of them.
  std::vector<tDeviceStep> getSteps() const { return {_steps.begin(), _steps.end()}; }
  static constexpr std::size_t kKeptDeviceSteps = 256;
  nQWMEL200::iTaskFacade* getFacade() const { return _facade; }
  /// The device that the channels lie on, as the task names it for its channels, and its name; null and
  /// empty before the first channel.
  const tSSGUID& getDeviceGUID() const { return _deviceGUID; }
  const tCaseInsensitiveWString& getDeviceName() const { return _deviceName; }
  /// "Dev1/portP/lineL", with the device's name when it has one.
  std::u16string lineName(std::uint32_t port, std::uint32_t line) const;
  /// Something the terminal depends on changed: the next `getTerminals` tells the task.
  void markChanged() { _changed = 1; }

 protected:
  /// The attributes of the device; a family of its own makes its rows here before `initialize`, so that
  /// they take the place of the common rows of the same IDs.
  tAttributeStore& attributeStore() { return _attributes; }
  /// -200220 for a terminal of a device that is not configured, -89129 for one that the device lacks,
  /// each naming the attribute that holds it, and the channel unless it is empty.
  void _verifyTerminal(tAttributeID attribute, const tCaseInsensitiveWString& terminal, tStatus2& status,
                       const tCaseInsensitiveWString& channel = {}) const;

 private:
  /// -200170 naming the first physical channel of the configuration that the device does not have: one
  /// that its product does not list, or, when the product lists none, one that its families lack. True
  /// when the product lists the device's physical channels, whose analog channels then stand as listed;
  /// `portLines` then receives the lines that the product lists of a port that the configuration names.
  bool _checkPhysicalChannels(const nQWMEL200::tPhysicalChannelConfiguration& configuration,
                              nQWMEL200::tNameVector& portLines, tStatus2& status);
  /// The stream of one direction: its terminal, the flavor it points at, and whether it has an ID yet.
  struct tDirectionTerminal {
    nQWMSEL200::tTerminal terminal;
    nQWMSEL200::iStreamFlavor* flavor = nullptr;
    bool ready = false;
  };

  void _record(tDeviceStep step, tStatus2& status);
  /// -200220 naming the device and the task when the device that the task's channels were made on is no
  /// longer configured on this host.
  /// The device's name in this machine's configuration now.
  enum : std::uint32_t { kNameUnknown, kNameFound, kDeviceGone };
  std::uint32_t _lookUpName(tCaseInsensitiveWString& name) const;
  void _refuseWhenDeviceGone(tStatus2& status);
  void _takeNewName(tStatus2& status);
  /// Holds the physical channels of the task's analog channels and counters for this task until its
  /// resources go back; -229640 naming the channel and the task when another task of the process holds one.
  void _reserveChannels(tStatus2& status);
  /// Holds the terminals that the device exports signals to for this task until its resources go back;
  /// -229640 naming the terminal, the export and the task when another task of the process holds it.
  void _reserveExportTerminals(tStatus2& status);
  /// Gives back the channels and terminals that the task holds.
  void _releaseResources();
  void _createSoftwareTriggers(tStatus2& status);
  /// Enables the software triggers whose trigger the task has, and disables the others.
  void _switchSoftwareTriggers(tStatus2& status);
  void _sizeInputBuffer(bool onDemand, tStatus2& status);
  bool _hasChannels(nQWMSEL200::tStreamDirection direction) const;
  void _verifyEveryNSamplesEvents(tStatus2& status) const;
  /// -200077 for an every-N-samples event whose stream has no buffer, or whose interval the buffer cannot
  /// hold, and for a signal event that the task's timing and channels never make.
  void _verifyEventsCanOccur(bool onDemand, tStatus2& status) const;
  /// Hardware-timed single points: each sample is read or written as the device takes it, unbuffered.
  bool _isSinglePoint() const;
  void _setUpTerminal(nQWMSEL200::tStreamDirection direction, bool onDemand, tStatus2& status);
  /// -200077 naming the timing type when a channel of the task cannot be timed so, the reference trigger
  /// when the run is not finite, and the pretrigger samples when they leave no sample after the trigger.
  void _verifyTimingType(tStatus2& status) const;
  /// -200077 naming the implicit timing, a counter output whose pulses differ in period or delay from the
  /// first one's, and that first channel.
  void _verifyOnePulsePace(tStatus2& status) const;
  /// -200077 naming the physical channel of a counter that an earlier channel of the task already uses,
  /// the channel and that earlier one; or naming the method of a two-counter measurement (and the one-counter
  /// method allowed), the other counter of its pair that another channel uses, the measurement's channel
  /// and that other one.
  void _verifyOneChannelPerCounter(tStatus2& status) const;
  /// -200077 naming a digital line that an earlier output channel of the task (or the channel itself)
  /// already drives, the channel and that earlier one.
  void _verifyOneOutputPerLine(tStatus2& status) const;
  /// -200077 naming the export of a sample clock or reference trigger that the task does not have, its
  /// first terminal, and the timing type or reference trigger kind with its value.
  void _verifyExportedSignalsExist(tStatus2& status) const;
  /// -200077 for a terminal that two signals are exported to, naming the later export's attribute with the
  /// terminal and the earlier one's.
  void _verifyOneSignalPerExportTerminal(tStatus2& status) const;
  /// An export terminal as the device's own ("PFI0" for "/Dev1/PFI0"), or another device's without its
  /// leading "/".
  std::u16string _terminalKey(std::u16string_view terminal) const;
  /// The terminal on this device of the signal that `exports` exports ("/Dev1/ai/StartTrigger"), which
  /// drives the terminals that it is exported to.
  std::u16string _exportedSignal(tAttributeID exports) const;
  /// -200077 naming a change-detection list: the rising one when neither names a line, else the first
  /// entry that names no lines of the task's digital inputs on this device.
  void _verifyChangeDetectionLines(tStatus2& status) const;
  /// The sample clock's terminal, unless the device's own clock times the task (and not a signal of the
  /// task's timing, nor one that such a signal is exported to: -200077 naming the source, the export and
  /// the terminal), each terminal that a signal is exported to (none of the task's timing signals), and
  /// the timebase of a pulse train in ticks unless it is the device's own, as _verifyTerminal (and not a
  /// trigger of the task, nor a terminal that one is exported to); a timebase's refusal also names its
  /// channel.
  void _verifyTerminals(tStatus2& status) const;
  /// An analog window trigger needs two levels that differ (-200077 naming its source channel and both
  /// levels); a digital edge trigger a source (-200077 for an empty one) on a device that is configured
  /// (-200220 naming it) and that has the terminal (-89129 naming the source and the device), and that is
  /// not one of the task's own sample clock, start trigger and reference trigger (-200077 naming the
  /// source), nor a terminal that the task exports one of them to (-200077 naming the source, the export
  /// and the terminal).
  void _verifyTrigger(tAttributeID kind, tAttributeID edgeSource, tAttributeID windowSource,
                      tAttributeID firstLevel, tAttributeID secondLevel, tStatus2& status) const;
  /// -200077 where `attribute` takes `source` from the task's own `signal` (naming the attribute and the
  /// source) or from a terminal that the task exports that signal to with `exports` (naming it as well);
  /// the refusal names `channel` unless it is empty.
  void _refuseOwnSignal(tAttributeID attribute, const tCaseInsensitiveWString& source,
                        std::u16string_view signal, tAttributeID exports, tStatus2& status,
                        const tCaseInsensitiveWString& channel = {}) const;
  /// Whether the terminal, however it is spelt, is one of those that the export attribute names.
  bool _isExportedTo(tAttributeID exports, const tCaseInsensitiveWString& terminal) const;
  /// Whether `terminal` ("ai/StartTrigger", with or without this device's name) is the task's own
  /// `signal` ("StartTrigger"): of the analog input timing for a task with inputs, else of the output one.
  bool _isOwnSignal(const tCaseInsensitiveWString& terminal, std::u16string_view signal) const;
  /// One trigger as the producer watches it; -200077 naming its source when no input channel of the task
  /// is that source (an analog input for an analog trigger, the digital input of the pattern's lines, all
  /// named with no device or this one), or naming the pattern and its lines when it does not give one of
  /// 0, 1 or X per line.
  struct tTriggerRow;
  nQWMSRL100::tPacedTriggering::tTrigger _trigger(const tTriggerRow& row, tStatus2& status) const;
  nQWMSRL100::tPacedTriggering::tTrigger _analogTrigger(const tTriggerRow& row, std::int32_t kind,
                                                        tStatus2& status) const;
  nQWMSRL100::tPacedTriggering::tTrigger _patternTrigger(const tTriggerRow& row, tStatus2& status) const;
  /// True when the name of a line or terminal names no device, or this one.
  bool _namesOwnDevice(std::u16string_view name) const;
  /// -200077 naming the attribute.
  void _refuse(tAttributeID id, tStatus2& status) const;
  /// What the signal event hears of the task's streams.
  nQWMSRL100::tPacedTriggering::tHeard _heardSignal() const;

  nQWMEL200::iTaskFacade* _facade = nullptr;
  tSSGUID _deviceGUID{};
  tCaseInsensitiveWString _deviceName;
  tAttributeStore _attributes;
  std::vector<std::unique_ptr<tSimulatedChannelExpert>> _channels;
  tDirectionTerminal _terminals[2];
  std::uint32_t _changed = 0;
  /// The task's software event behind each software trigger of the device (token 0 for none), and what it
  /// hands the stream runtime when it fires.
  struct tSoftwareTrigger {
    std::uint32_t token = 0;
    nQWMEL200::tSoftwareEventDescriptor* descriptor = nullptr;
  };
  std::vector<tSoftwareTrigger> _softwareTriggers;
  std::deque<tDeviceStep> _steps;
  /// Whether the last reserve went through and nothing released it since.
  bool _holdsResources = false;
};

}  // namespace nQWSIMDEV100
