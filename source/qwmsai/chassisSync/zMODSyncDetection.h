#pragma once

/// Detection of the cabling of a synchronisation session's ports by the hardware. Automatic configuration
/// replaces the stored connections of the session's present modules with the detected ones and saves
/// them; finding disconnected connections reports the stored connections between the session's ports that
/// the hardware no longer sees and changes nothing. Detection may hang on faulty hardware: a time-out of
/// -1 detects on the caller's thread without a limit, one above 0 seconds lets a worker thread abort the
/// detection when it expires (the caller then sees -200221). Another thread may abort a detection at any
/// time through the session's handle.
///
/// Every function takes the status last and does nothing when it already holds an error.

#include <atomic>
#include <cstdint>

#include "qwaosk/thread.h"
#include "qwmsai/chassisSync/zMODSyncSessions.h"

namespace nQWMSAI100 {

/// Aborts the strategy's detection unless `done` is set before the time-out has passed. The flags are
/// shared with the thread that detects.
class tAbortOnTimeoutThread : public nQWKVRF100::nQWAOSK000::iThread {
 public:
  tAbortOnTimeoutThread(double timeoutSeconds, const std::atomic<std::uint32_t>& done,
                        nQWDCL100::iSyncConnectionsConfigurationStrategy& strategy)
      : _timeout(timeoutSeconds), _done(done), _strategy(strategy) {}
  void run() override;
  bool timedOut() const { return _timedOut.load() != 0; }

  /// The time-out as a whole number of picoseconds, saturating when too large.
  static std::uint64_t deadlineInPicoseconds(double timeoutSeconds);

 private:
  const double _timeout;
  const std::atomic<std::uint32_t>& _done;
  std::atomic<std::uint32_t> _timedOut{0};
  nQWDCL100::iSyncConnectionsConfigurationStrategy& _strategy;
};

void doZMODSyncAutoConfig(const std::uint32_t& handle, double timeoutSeconds,
                          tCaseInsensitiveWString& connections, tStatus2& status);
void doZMODSyncFindDisconnected(const std::uint32_t& handle, double timeoutSeconds,
                                tCaseInsensitiveWString& connections, tStatus2& status);
/// Makes the session's running detection return early; nothing for handle 0.
void abortZMODSyncSessionOperation(std::uint32_t handle, tStatus2& status);

/// Detects the cabling among the session's present ports, under the time-out.
void runZMODSyncOperationWithTimeout(tZMODSyncSession& session, double timeoutSeconds, tPortNames& detected,
                                     tStatus2& status);
/// The stored pairs between ports of the session that the detected pairs do not contain, either way round.
void findDisconnectedZMODSyncConnections(const tSyncPortSet& ports, const tPortNames& stored,
                                         const tPortNames& detected, tPortNames& disconnected,
                                         tStatus2& status);

}  // namespace nQWMSAI100
