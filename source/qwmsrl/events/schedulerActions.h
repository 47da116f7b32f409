#pragma once

/// The scheduler-action primitive, through which a stream event reaches the client: it owns an action,
/// hands its address to whoever executes it (a buffered stream, directly or through an every-N-samples
/// event supervisor), and turns each execution into a software action of event type 10000 whose observer
/// is this primitive's runtime ID and whose data word is the number of events. A client may pass its own
/// action instead; this supervisor then opens no software-action channel.
///
/// execute runs on the thread of the stream that executes the action, concurrently with the task's
/// software-action reader; between attach and detach nothing that it reads changes.

#include <cstdint>
#include <string>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsl/buffers/iSchedulerAction.h"
#include "qwmsrl/core/settingsBase.h"
#include "qwmsrl/core/supervisors.h"

namespace nQWMSRL100 {

/// Control code that asks a scheduler-action supervisor for the address of its action (one U64).
inline constexpr std::uint32_t kControlGetSchedulerAction = 500;

/// The fields of both settings versions; `tInterval` is the width of the interval.
template <class tSelf, class tInterval>
class tSchedulerActionSettingsBody : public tCloneableSettings<tSelf> {
 public:
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  /// Address of the client's action; 0: none.
  std::uint64_t _schedulerAction = 0;
  std::uint32_t _linkedStreamPrimitiveID = nQWHXT100::kNoPrimitiveID;
  tInterval _intervalInSamples = 0;
  std::string _schedulerActionName;
  std::uint32_t _named = 0;
};

class tSchedulerActionPrimitiveSettings final
    : public tSchedulerActionSettingsBody<tSchedulerActionPrimitiveSettings, std::uint32_t> {
  QW_CLASS(tSchedulerActionPrimitiveSettings, nQWHXT100::tPrimitiveSettings)
 public:
  tSchedulerActionPrimitiveSettings() = default;
  explicit tSchedulerActionPrimitiveSettings(tStatus2&) {}
};

class tSchedulerActionPrimitiveSettings2 final
    : public tSchedulerActionSettingsBody<tSchedulerActionPrimitiveSettings2, std::uint64_t> {
  QW_CLASS(tSchedulerActionPrimitiveSettings2, nQWHXT100::tPrimitiveSettings)
 public:
  tSchedulerActionPrimitiveSettings2() = default;
  explicit tSchedulerActionPrimitiveSettings2(tStatus2&) {}
};

/// A software action of event type 10000 whose data word is the number of events.
class tSchedulerActionSoftwareAction : public nQWHXT110::tSoftwareAction {
 public:
  explicit tSchedulerActionSoftwareAction(tStatus2&)
      : tSoftwareAction(nQWHXT110::kEventSchedulerAction, 0xFFFFFFFF) {}
  tSchedulerActionSoftwareAction(std::uint64_t count, std::uint32_t observerID, tStatus2&)
      : tSoftwareAction(nQWHXT110::kEventSchedulerAction, observerID, count) {}

  void setCount(std::uint64_t count, tStatus2& status) {
    if (!status.isFatal()) setData(count);
  }
  /// 0 when the status holds an error.
  std::uint64_t getCount(tStatus2& status) const { return status.isFatal() ? 0 : getData(); }
};

}  // namespace nQWMSRL100

namespace nQWMAS100 {

/// A scheduler-action primitive's supervisor: the action that it offers.
class iSchedulerActionSupervisor : public virtual nQWHXT100::iPrimitiveSupervisor {
  QW_CLASS(iSchedulerActionSupervisor, nQWHXT100::iPrimitiveSupervisor)
 public:
  virtual nQWWZTL100::iSchedulerAction* getSchedulerAction() = 0;
};

}  // namespace nQWMAS100

namespace nQWMSRL100 {

class tSchedulerActionSupervisor final : public nQWHXT100::tPrimitiveSupervisorBase,
                                         public nQWMAS100::iSchedulerActionSupervisor,
                                         public nQWWZTL100::iSchedulerAction {
  QW_CLASS(tSchedulerActionSupervisor, nQWMAS100::iSchedulerActionSupervisor)
 public:
  ~tSchedulerActionSupervisor() override;

  /// Without a client's action, opens the runtime's software-action channel for event type 10000
  /// (-89000 when the runtime has none).
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  /// Either settings version (-89000 for any other class).
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  /// Finds the linked buffered stream's event-generator linker (-89000 when there is none).
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  /// Registers this supervisor's action with the linked stream; -50150 for an interval of 0, and then
  /// nothing is registered.
  void attach(tStatus2& status) override;
  void detach(tStatus2& status) override;
  void unlink(tStatus2& status) override;
  /// 500 answers the address of this supervisor's own action; other codes are ignored.
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;

  /// The client's action when the settings give one, otherwise this supervisor's own.
  nQWWZTL100::iSchedulerAction* getSchedulerAction() override;
  /// Posts one software action of type 10000 with the count at `count`.
  void execute(std::uint64_t* count, std::uint64_t reserved) override;

 private:
  template <class tSettings>
  void _take(const tSettings& settings);

  nQWWZTL100::iSchedulerAction* _external = nullptr;
  nQWHXT100::iPrimitiveRuntime* _runtime = nullptr;
  std::uint32_t _primitiveID = nQWHXT100::kNoPrimitiveID;
  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
  std::uint32_t _linkedStreamPrimitiveID = nQWHXT100::kNoPrimitiveID;
  std::uint64_t _intervalInSamples = 0;
  iEveryNSamplesEventGeneratorLinker* _linker = nullptr;
};

extern template class tSchedulerActionSettingsBody<tSchedulerActionPrimitiveSettings, std::uint32_t>;
extern template class tSchedulerActionSettingsBody<tSchedulerActionPrimitiveSettings2, std::uint64_t>;

}  // namespace nQWMSRL100
