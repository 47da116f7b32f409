#pragma once

/// An ordered list of control operations that is itself one: executing it executes every member in order
/// with the same runtime and status (each member checks the status). The sequence owns what it is given
/// through its adder face and deletes it on clear and destruction. Used by the task's one caller thread.

#include <memory>
#include <vector>

#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"

namespace nQWMAS100 {

class tControlOperationSequence : public iControlOperation, public tControlOperationPtrAdder {
 public:
  tControlOperationSequence() = default;
  tControlOperationSequence(const tControlOperationSequence&) = delete;
  tControlOperationSequence& operator=(const tControlOperationSequence&) = delete;

  /// Appends and takes ownership; nothing when the status holds an error (the caller keeps it then).
  void add(iControlOperation* const& operation, tStatus2& status) override;
  void execute(nQWHXT110::iRuntime* runtime, tStatus2& status) override;
  /// Deletes every member.
  void clear() { _operations.clear(); }
  bool isEmpty() const { return _operations.empty(); }

 private:
  std::vector<std::unique_ptr<iControlOperation>> _operations;
};

}  // namespace nQWMAS100
