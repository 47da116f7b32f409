#pragma once

/// Every-N-samples events embedded in the streaming primitives: at link, this supervisor asks the
/// scheduler-action supervisor (the event-fired signaller) for the address of its action and registers
/// it, with the interval N, with the buffered stream supervisor, which then executes the action each time
/// N more samples have passed through its buffer. Nothing runs here per event.

#include <cstdint>
#include <string>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsrl/core/settingsBase.h"

namespace nQWMSRL100 {

inline constexpr const char* kEveryNSamplesEventSupervisorName = "nQWMSRL100::tEveryNSamplesEventSupervisor";

/// Settings that hold their runtime primitive ID themselves. They never leave the process: writing or
/// reading them gives -50254.
class tEveryNSamplesEventSupervisorSettings final
    : public tCloneableSettings<tEveryNSamplesEventSupervisorSettings, nQWHXT100::iPrimitiveSettings> {
  QW_CLASS(tEveryNSamplesEventSupervisorSettings, nQWHXT100::iPrimitiveSettings)
 public:
  tEveryNSamplesEventSupervisorSettings() = default;
  tEveryNSamplesEventSupervisorSettings(std::uint32_t runtimePrimitiveID,
                                        std::uint32_t bufferedStreamSupervisorID,
                                        std::uint64_t eventIntervalInSamples,
                                        std::uint32_t eventFiredSignalerID, const std::string& supervisorName)
      : _runtimePrimitiveID(runtimePrimitiveID),
        _bufferedStreamSupervisorID(bufferedStreamSupervisorID),
        _eventFiredSignalerID(eventFiredSignalerID),
        _eventIntervalInSamples(eventIntervalInSamples),
        _supervisorName(supervisorName) {}
  tEveryNSamplesEventSupervisorSettings(const tEveryNSamplesEventSupervisorSettings&) = default;
  tEveryNSamplesEventSupervisorSettings& operator=(const tEveryNSamplesEventSupervisorSettings&) = default;

  void setBufferedStreamSupervisorID(std::uint32_t id, tStatus2&) { _bufferedStreamSupervisorID = id; }
  void setEventFiredSignalerID(std::uint32_t id, tStatus2&) { _eventFiredSignalerID = id; }
  void setEventIntervalInSamples(std::uint64_t samples, tStatus2&) { _eventIntervalInSamples = samples; }
  void setSupervisorName(const std::string& name, tStatus2&) { _supervisorName = name; }
  std::uint32_t getBufferedStreamSupervisorID(tStatus2&) const { return _bufferedStreamSupervisorID; }
  std::uint32_t getEventFiredSignalerID(tStatus2&) const { return _eventFiredSignalerID; }
  std::uint64_t getEventIntervalInSamples(tStatus2&) const { return _eventIntervalInSamples; }
  std::string getSupervisorName(tStatus2&) const { return _supervisorName; }

  void setRuntimePrimitiveID(std::uint32_t id, tLongStatus&) override { _runtimePrimitiveID = id; }
  std::uint32_t getRuntimePrimitiveID(tLongStatus&) const override { return _runtimePrimitiveID; }

  void writeExternal(nQWOBK100::iObjectWriter&, tLongStatus& status) const override { _refuse(status); }
  void readExternal(nQWOBK100::iObjectReader&, tLongStatus& status) override { _refuse(status); }

 private:
  static void _refuse(tLongStatus& status);

  std::uint32_t _runtimePrimitiveID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _bufferedStreamSupervisorID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _eventFiredSignalerID = nQWHXT100::kNoPrimitiveID;
  std::uint64_t _eventIntervalInSamples = 0;
  std::string _supervisorName = kEveryNSamplesEventSupervisorName;
};

class tEveryNSamplesEventSupervisor final : public nQWHXT100::tPrimitiveSupervisorBase {
  QW_CLASS(tEveryNSamplesEventSupervisor, nQWHXT100::iPrimitiveSupervisor)
 public:
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  /// Settings of another class leave the supervisor's as they were.
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  /// Registers the signaller's action with the buffered stream: -50150 for an interval of 0, -89000
  /// without a signaller, -200848 when the stream is missing or cannot take the registration on this
  /// platform. Nothing is registered on an error.
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  /// Makes the buffered stream drop the registration, whatever the status holds.
  void unlink(tStatus2& status) override;

  const tEveryNSamplesEventSupervisorSettings& getSettings() const { return _settings; }

 private:
  tEveryNSamplesEventSupervisorSettings _settings;
  nQWHXT100::iPrimitiveSupervisor* _bufferedStream = nullptr;
};

}  // namespace nQWMSRL100
