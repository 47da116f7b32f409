#pragma once

/// What an expert sees of its task. The task model implements it in one facade object per task and
/// forwards each operation to the task's runtime controller, expert data, software event generator or
/// state-observer registrar. Attributes keep the facade as their owner. Not thread-safe: a task is used
/// by one thread at a time.

#include <cstdint>
#include <string>

#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {
class tEnvironmentID;
class iPrimitiveSettings;
class iControlParameterBlock;
}  // namespace nQWHXT100

namespace nQWMEL200 {

using nQWSDX100::tStatus2;

/// The two words that a software event hands to the stream runtime when it fires.
struct tSoftwareEventDescriptor {
  std::int32_t firstRuntimeWord = -1;
  std::uint32_t secondRuntimeWord = 0;
};

class iTaskFacade : public virtual nQWOBK100::tObject {
  QW_CLASS(iTaskFacade, nQWOBK100::tObject)
 public:
  /// A runtime primitive ID not yet in use in the task's runtime specification, from the task's runtime.
  virtual std::uint32_t allocatePrimitiveID(tStatus2& status) = 0;
  /// Gives a primitive ID back to the task's runtime specification.
  virtual void releasePrimitiveID(std::uint32_t primitiveID, tStatus2& status) = 0;
  /// Puts a primitive into the task's runtime-specification change list and marks the specification as
  /// changed, so that the runtime controller applies the list again.
  virtual void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                    const std::string& supervisorClassName,
                                    const nQWHXT100::tEnvironmentID& environment, tStatus2& status) = 0;
  virtual void removePrimitiveSettings(std::uint32_t& primitiveID,
                                       const nQWHXT100::tEnvironmentID& environment, tStatus2& status) = 0;
  /// Hands changed settings of an existing primitive to the change list; `requiresModifiedLinks` is passed
  /// on to the task's runtime.
  virtual void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                       const nQWHXT100::tEnvironmentID& environment,
                                       std::uint32_t requiresModifiedLinks, tStatus2& status) = 0;
  /// Runs one control request (a control record {primitive ID, control code}, or a software event
  /// descriptor) on the task's runtime through its runtime controller. Either block may be null; the reply
  /// lands in `output`.
  virtual void executeControl(const void* request, nQWHXT100::iControlParameterBlock* input,
                              nQWHXT100::iControlParameterBlock* output, tStatus2& status) = 0;

  /// The runtime is reserved, committed or running.
  virtual bool isRuntimeReserved() = 0;
  /// The runtime is committed or running.
  virtual bool isRuntimeCommitted() = 0;
  virtual bool isRuntimeRunning() = 0;
  /// The task's expert data is in the middle of a verification.
  virtual bool isVerifying() = 0;

  /// A new software event; its token, 0 on failure.
  virtual std::uint32_t createSoftwareEvent(tStatus2& status) = 0;
  virtual void destroySoftwareEvent(std::uint32_t token, tStatus2& status) = 0;
  /// The event's descriptor, marked in use; null for an unknown token.
  virtual tSoftwareEventDescriptor* enableSoftwareEvent(std::uint32_t token, tStatus2& status) = 0;
  /// The event's descriptor, marked not in use.
  virtual tSoftwareEventDescriptor* disableSoftwareEvent(std::uint32_t token, tStatus2& status) = 0;

  /// Keeps `step` in the task's list of calibration steps; not owned.
  virtual void addCalibrationStep(nQWOBK100::tObject* step, tStatus2& status) = 0;
  /// Removes every entry equal to `step`.
  virtual void removeCalibrationStep(nQWOBK100::tObject* step, tStatus2& status) = 0;

  /// Marks the runtime specification as changed, so that the next transition applies it again.
  virtual void markRuntimeSpecificationChanged(tStatus2& status) = 0;
  /// True between a successful start of the runtime and its stop, abort or fall-back.
  virtual bool isRuntimeStarted(tStatus2& status) = 0;
};

/// Offered by a task facade that can re-apply its task's current state after an attribute change: a
/// reserved task is reserved again and a committed one committed again, without a new verification.
/// Attributes ask their owner for it before they commit or refresh a value.
class iAttributeChangeReapplier : public virtual nQWOBK100::tObject {
  QW_CLASS(iAttributeChangeReapplier, nQWOBK100::tObject)
 public:
  virtual void reapplyAttributeChanges(tStatus2& status) = 0;
};

}  // namespace nQWMEL200
