#pragma once

/// The action interface of the graphical programming environment, through which a stream event reaches
/// the client. Only the operation that the streams call is declared here.

#include <cstdint>

namespace nQWWZTL100 {

class iSchedulerAction {
 public:
  virtual ~iSchedulerAction() = default;
  /// Runs the action; `count` points at the number of events that it stands for. `reserved` is 0.
  virtual void execute(std::uint64_t* count, std::uint64_t reserved) = 0;
};

}  // namespace nQWWZTL100
