#pragma once

/// Runtimes that span hosts. A runtime created for another host keeps here every primitive whose
/// environment names this machine and sends every other one to the runtime server of its host, which
/// hosts them in a runtime of its own: adds, changes and removals, each reserve and unreserve phase
/// (so that one phase runs over the primitives of every host before the next), control requests, abort and
/// the software actions that the far primitives post.
///
/// The server listens under kRuntimeListenerName while the host offers its runtime (offerRuntimes). A
/// connection that opens the listener without connect data gets a far runtime of its own; the second
/// connection of that runtime joins it with a one-time token that the first asked the server for, and
/// the server refuses any other connect data. The
/// wire form is this library's own: one remote call per operation, its values big-endian, settings as the
/// object broker's object streams write them; a far failure comes back as its status code, with its report
/// in the call's status buffer when the far side described it. The status that a far primitive posts with
/// an action comes whole, where it was raised and with its report, when the answer has room for it (as a
/// call's status buffer, at most 3068 bytes), and as its code alone otherwise.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"
#include "qwobku/rpcServer.h"

namespace nQWHXT110 {

inline constexpr const char* kRuntimeListenerName = "nQWHXT::tRuntimeSocketListener";

/// The phases of reserve (link, attach, connect) and of unreserve (complete, disconnect, detach, unlink).
enum tRuntimePhase : std::uint32_t {
  kPhaseLink = 0,
  kPhaseAttach = 1,
  kPhaseConnect = 2,
  kPhaseComplete = 3,
  kPhaseDisconnect = 4,
  kPhaseDetach = 5,
  kPhaseUnlink = 6,
};

/// The part of a runtime on one other host. Calls are serialised; the software actions come over a
/// connection of their own, so that waiting for them holds up nothing else.
class tRemoteRuntimeConnection {
 public:
  /// Connects to the runtime server of the host; the failure goes to the status.
  tRemoteRuntimeConnection(const std::string& host, tStatus2& status);
  ~tRemoteRuntimeConnection();
  tRemoteRuntimeConnection(const tRemoteRuntimeConnection&) = delete;
  tRemoteRuntimeConnection& operator=(const tRemoteRuntimeConnection&) = delete;

  void add(const nQWHXT100::iRuntimeSpecificationChangeList::tChange& change, tStatus2& status);
  void change(const nQWHXT100::iRuntimeSpecificationChangeList::tChange& change, tStatus2& status);
  void remove(std::uint32_t primitiveID, tStatus2& status);
  void runPhase(tRuntimePhase phase, tStatus2& status);
  /// Either block may be null; the output block gets at most its own size back.
  void control(std::uint32_t primitiveID, std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status);
  void abort(tStatus2& status);
  void prepareStart(tStatus2& status);
  void fallBack(tStatus2& status);
  /// Moves the far runtime's queued actions into `actions`, waiting up to `milliseconds` for the first.
  void pullActions(iSoftwareActionStreamWritable& actions, std::uint32_t milliseconds, tStatus2& status);

 private:
  struct tLink;
  std::unique_ptr<tLink> _calls;
  std::unique_ptr<tLink> _actions;
};

/// Makes this machine's runtime reachable from other hosts, and withdraws it (which ends every far
/// runtime that clients still hold). Not thread-safe; called at the library's initialisation and clean-up.
std::int32_t offerRuntimes();
void withdrawRuntimes();

}  // namespace nQWHXT110
