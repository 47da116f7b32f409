#pragma once

/// The control operations that synchronisation puts into a task's commit, start, stop and uncommit
/// sequences: a batch of runtime control requests that a control provider filled, executed in one call,
/// and the four calls of a device's resource controller. A sequence that accepted an operation owns it.
/// Used by the task's one caller thread.

#include <vector>

#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/interfaces/capabilities.h"

namespace nQWMAS100 {

class tHXTControlOperation : public virtual iControlOperation,
                             public virtual nQWMEL200::tControlOperationAdder {
 public:
  explicit tHXTControlOperation(tStatus2& status);

  void add(const nQWHXT100::tControlOperation& operation, tStatus2& status) override;
  /// Hands every request, in the order added, to the runtime in one call (also an empty list).
  void execute(nQWHXT110::iRuntime* runtime, tStatus2& status) override;

  const std::vector<nQWHXT100::tControlOperation>& getOperations() const { return _operations; }

 private:
  std::vector<nQWHXT100::tControlOperation> _operations;
  bool _failed = false;
};

/// Which call of the resource controller an operation makes.
enum class tResourceControllerStep { kCommit, kStart, kStop, kUncommit };

/// Calls one operation of a device's resource controller (not owned; the device outlives the sequences).
template <tResourceControllerStep Step>
class tResourceControllerOperation : public virtual iControlOperation {
 public:
  explicit tResourceControllerOperation(nQWMEL200::iResourceController* controller)
      : _controller(controller) {}

  void execute(nQWHXT110::iRuntime*, tStatus2& status) override {
    if (status.isFatal()) return;
    if constexpr (Step == tResourceControllerStep::kCommit) _controller->commit(status);
    if constexpr (Step == tResourceControllerStep::kStart) _controller->start(status);
    if constexpr (Step == tResourceControllerStep::kStop) _controller->stop(status);
    if constexpr (Step == tResourceControllerStep::kUncommit) _controller->uncommit(status);
  }

 private:
  nQWMEL200::iResourceController* _controller;
};

using tResourceControllerCommitOperation = tResourceControllerOperation<tResourceControllerStep::kCommit>;
using tResourceControllerStartOperation = tResourceControllerOperation<tResourceControllerStep::kStart>;
using tResourceControllerStopOperation = tResourceControllerOperation<tResourceControllerStep::kStop>;
using tResourceControllerUncommitOperation = tResourceControllerOperation<tResourceControllerStep::kUncommit>;

/// The four sequences, as adders, in the order commit, start, stop, uncommit.
struct tControlOperationAdders {
  tControlOperationPtrAdder& commit;
  tControlOperationPtrAdder& start;
  tControlOperationPtrAdder& stop;
  tControlOperationPtrAdder& uncommit;
};

/// A device's part of one sequence: its resource controller's operation for the step, or else the runtime
/// requests of its control provider for it; nothing when it has neither. The sequence owns what it took.
void addDeviceControlOperation(nQWMEL200::iDeviceExpertAccessor& device, tResourceControllerStep step,
                               tControlOperationPtrAdder& adder, tStatus2& status);

/// A device's part of the four sequences: its resource controller's four operations, or else the runtime
/// requests of its control provider; nothing when it has neither.
void addDeviceControlOperations(nQWMEL200::iDeviceExpertAccessor& device,
                                const tControlOperationAdders& adders, tStatus2& status);

/// The order in which a control provider is asked for its four batches.
enum class tProviderOrder { kCommitStartStopUncommit, kCommitUncommitStartStop };

/// Fills four batches from a control provider and hands them to the sequences; what was not handed over
/// is deleted.
void addProviderControlOperations(nQWMEL200::iControlProviderExpert& provider,
                                  const tControlOperationAdders& adders, tProviderOrder order,
                                  tStatus2& status);

/// The primitive ID of the device's first stream, else of its first terminal; -229666 when the one it
/// offers lists none, and kNoIndex without error when it offers neither.
std::uint32_t getDevicePrimitiveID(nQWMEL200::iDeviceExpertAccessor& device, tStatus2& status);

/// The device's buffer attribute of the ID (through its buffer expert when it has one; a qualifier needs
/// one); -200452 naming the ID, and the qualifier when there is one, when it has none.
nQWMEL200::iAttribute* findBufferAttribute(nQWMEL200::iDeviceExpertAccessor& device, tAttributeID id,
                                           const tCaseInsensitiveWString& qualifier, tStatus2& status);

/// The device's resource controller or control provider, as its interface query answers; null when it has
/// none.
nQWMEL200::iResourceController* findResourceController(nQWMEL200::iDeviceExpertAccessor& device,
                                                       tStatus2& status);
nQWMEL200::iControlProviderExpert* findControlProvider(nQWMEL200::iDeviceExpertAccessor& device,
                                                       tStatus2& status);

}  // namespace nQWMAS100
