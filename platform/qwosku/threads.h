#pragma once

/// Worker threads of the platform library: a body, and the controller that runs it on a thread of its
/// own. A controller is used by the thread that made it. Destroying a controller whose thread was not
/// joined leaves that thread running by itself, so its body must outlive it.

#include <cstdint>

namespace nQWOSK100 {

/// What a worker thread runs.
class iThread {
 public:
  virtual ~iThread() = default;
  virtual void run() = 0;
};

class iThreadController {
 public:
  virtual ~iThreadController() = default;
  /// Waits without a time limit until the thread has ended; at once for a thread made unjoinable.
  virtual void join() = 0;
};

class tThreadControllerFactory {
 public:
  struct tParam {
    std::uint32_t version = 1;
    iThread* body = nullptr;
    /// Only 0, the normal priority, is served.
    std::uint32_t priority = 0;
    /// 1: join waits for the thread; 0: the thread runs detached from the start.
    std::uint32_t joinable = 0;
    std::uint32_t reserved = 0;
  };

  /// Starts the body on a new thread and returns its controller; null with -50150 for a request that
  /// cannot be served, or -52008 when the system makes no thread.
  static iThreadController* create(const tParam& param, std::int32_t* status);
  /// Destroys the controller, not its thread.
  static void destroy(iThreadController* controller);
};

}  // namespace nQWOSK100
