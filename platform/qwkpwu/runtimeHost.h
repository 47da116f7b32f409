#pragma once

/// What the runtime server drives of a runtime that it hosts for a client on another host: single
/// changes, single phases and the actions that its primitives post.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qwkpwu/remoteRuntime.h"
#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"

namespace nQWHXT110 {

class iHostedRuntime {
 public:
  virtual ~iHostedRuntime() = default;
  virtual iRuntime& runtime() = 0;
  /// One change that a request of `bytes` asked for; those bytes count toward what the peers of this
  /// host may make it hold (-88907 beyond that, and nothing changes).
  virtual void applyOne(const nQWHXT100::iRuntimeSpecificationChangeList::tChange& change, std::size_t bytes,
                        tStatus2& status) = 0;
  /// The primitives that it holds, here and on other hosts.
  virtual std::uint32_t primitiveCount() = 0;
  /// Reserve phases stop at the first error; unreserve phases run over every primitive.
  virtual void runPhase(tRuntimePhase phase, tStatus2& status) = 0;
  /// At most `most` of the queued actions, oldest first, after waiting up to `milliseconds` for the first;
  /// the others stay queued for the next take.
  virtual void takeActions(std::vector<tSoftwareAction>& actions, std::size_t most,
                           std::uint32_t milliseconds, tStatus2& status) = 0;
};

/// A runtime for a far client, whose queue of software actions holds at most `queuedActions`.
std::unique_ptr<iHostedRuntime> createHostedRuntime(std::size_t queuedActions, tStatus2& status);

}  // namespace nQWHXT110
