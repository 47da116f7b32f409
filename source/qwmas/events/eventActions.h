#pragma once

/// The client side of task events: what a client of the measurement interface hands over when it
/// registers a done, every-N-samples or signal event. The event-action adapter that carries the event
/// owns the action and deletes it with its last reference. Called on the thread that reads the task's
/// software actions (options 0) or on the task's event-callback thread.

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;

class iDoneEventAction {
 public:
  virtual ~iDoneEventAction() = default;
  /// The run ended without an error.
  virtual void taskDone() = 0;
  /// The run ended with `status`, a copy the client may keep or change.
  virtual void taskFailed(tStatus2& status) = 0;
};

class iEveryNSamplesEventAction {
 public:
  virtual ~iEveryNSamplesEventAction() = default;
  /// `data`: the event's leading data word; `sampleCount`: the samples per event of the registration.
  virtual void samplesReached(const std::uint64_t* data, const std::uint64_t* sampleCount) = 0;
};

class iSignalEventAction {
 public:
  virtual ~iSignalEventAction() = default;
  /// `count`: the number of signals reported (always 1).
  virtual void signalled(const std::uint64_t* count, tStatus2& status) = 0;
};

}  // namespace nQWMSAI100
