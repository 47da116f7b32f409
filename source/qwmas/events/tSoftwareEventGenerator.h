#pragma once

/// The task's software events: experts create them through the task facade (a 32-bit token each, unique
/// in the process) and the measurement interface fires them; a fired event goes to the runtime as a
/// control request with the event's descriptor. Tokens are released with their events, and with the
/// generator. Used by the task's one caller thread.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/interfaces/iTaskFacade.h"

namespace nQWMAS100 {

class tTaskRuntimeData;

class tSoftwareEventGenerator : public virtual iSoftwareEventGenerator {
  QW_CLASS(tSoftwareEventGenerator, iSoftwareEventGenerator)
 public:
  tSoftwareEventGenerator() = default;
  /// Deletes the descriptors and their tokens.
  ~tSoftwareEventGenerator() override;

  void setRuntimeController(tTaskRuntimeData* runtime) { _runtime = runtime; }

  virtual std::uint32_t createSoftwareEvent(tStatus2& status);
  virtual void destroySoftwareEvent(std::uint32_t token, tStatus2& status);
  virtual nQWMEL200::tSoftwareEventDescriptor* enableSoftwareEvent(std::uint32_t token, tStatus2& status);
  virtual nQWMEL200::tSoftwareEventDescriptor* disableSoftwareEvent(std::uint32_t token, tStatus2& status);

  void generateSoftwareEvent(std::uint32_t token, tStatus2& status) override;
  void generateSoftwareEventWithValue(std::uint32_t token, std::int32_t value, tStatus2& status) override;

 private:
  struct tEvent {
    std::unique_ptr<nQWMEL200::tSoftwareEventDescriptor> descriptor;
    std::uint32_t enabled = 0;
  };
  tEvent* find(std::uint32_t token, tStatus2& status);
  nQWMEL200::tSoftwareEventDescriptor* switchEvent(std::uint32_t token, std::uint32_t enabled,
                                                   tStatus2& status);
  /// Fires an enabled event of a running task, with the value block when given.
  void fire(std::uint32_t token, nQWHXT100::iControlParameterBlock* value, tStatus2& status);

  tTaskRuntimeData* _runtime = nullptr;
  /// The descriptors of the task's events by token; the generator owns them.
  std::unordered_map<std::uint32_t, tEvent> _table;
};

}  // namespace nQWMAS100
