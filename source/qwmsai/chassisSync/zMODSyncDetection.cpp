/*
 * Runs the hardware detection of a session's cabling, then compares the result with the store or
 * writes it there. Both operations find the session by its handle, refuse simulated modules mixed
 * with others, run the strategy under an optional time-out and only then open the store. With a
 * time-out, a worker polls the clock and a flag shared with the detecting thread, and aborts the
 * strategy if time runs out first. Connections travel as flat name lists in which two consecutive
 * names form a pair.
 */
#include "qwmsai/chassisSync/zMODSyncDetection.h"

#include <cmath>
#include <limits>
#include <map>

#include "os/threads.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/modularChassisSync.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionPtr.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using namespace nQWKVRF100::nQWAOSK000;
using tString = tCaseInsensitiveWString;

// Compared exactly: 0, -2 and NaN are not "no limit" but end in kErrorSyncTimeoutInvalid.
constexpr double kNoTimeout = -1.0;
constexpr std::uint32_t kPollMilliseconds = 20;

/// a × b, or the largest value when that does not fit.
std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b) {
  // Formed in 128 bits because a wrapped 64-bit product could pass for a short elapsed time and
  // put off the abort.
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return product > std::numeric_limits<std::uint64_t>::max() ? std::numeric_limits<std::uint64_t>::max()
                                                             : static_cast<std::uint64_t>(product);
}

/// The session of the handle: -50020 for one that names no open session.
tZMODSyncSession* findSession(std::uint32_t handle, tStatus2& status) {
  tZMODSyncSessionRegistry* sessions = tZMODSyncSessionRegistry::getInstance();
  if (!sessions) {
    raise(status, kErrorTokenUnknown);
    return nullptr;
  }
  return sessions->getObject(handle, status);
}

/// Normal form, joined with ", ".
void finishConnectionList(tPortNames& names, tString& connections, tStatus2& status) {
  if (names.empty() || status.isFatal()) return;
  normalizeZMODSyncConnectionPairs(names, status);
  joinZMODSyncConnections(names, connections, status);
}

/// Replaces the stored connections of the present ports by the detected ones, saving when anything changed.
void storeDetectedConnections(const tZMODSyncSession& session, const tPortNames& detected, tStatus2& status) {
  nQWMS100::tStorageSessionPtr store(session.url(), status);
  if (status.isFatal()) return;
  tPortNames stored;
  {
    // The block destroys the reader before the writer on the same session is constructed.
    tStorageSessionReaderWithLock reader(store.get(), status);
    getStoredZMODSyncConnections(reader, session.ports().present, stored, status);
  }
  if (status.isFatal()) return;
  tStorageSessionWriterWithLock writer(store.get(), status);
  bool changed = removeZMODSyncConnectionPairs(writer, stored, status);
  // The call stands left of || so that the pairs are added even when the removal has already
  // changed something.
  if (status.isNotFatal()) changed = addZMODSyncConnectionPairs(writer, detected, status) || changed;
  if (changed) writer.save(status);
}

/// Which kinds of ports a session holds.
struct tPortKinds {
  bool present = false, simulated = false, notPresent = false;
};

/// Empties the output and finds the session. Null, with nothing to detect, for a session of simulated
/// modules alone or none; null with `mixed` for simulated modules together with others.
tZMODSyncSession* startDetection(std::uint32_t handle, tString& connections, tStatusCode mixed,
                                 tPortKinds& kinds, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  connections.clear();
  tZMODSyncSession* session = findSession(handle, status);
  if (!session) return nullptr;
  const tZMODSyncSession::tPorts& ports = session->ports();
  kinds = {!ports.present.empty(), !ports.simulated.empty(), !ports.notPresent.empty()};
  // Simulated ports alone pass this test and give a null result without an error, so the caller
  // returns an empty list.
  if (kinds.simulated && (kinds.present || kinds.notPresent)) {
    raise(status, mixed);
    return nullptr;
  }
  return kinds.present || kinds.notPresent ? session : nullptr;
}

}  // namespace

std::uint64_t tAbortOnTimeoutThread::deadlineInPicoseconds(double timeoutSeconds) {
  constexpr double kPicosecondsPerSecond = 1e12;
  const double picoseconds = timeoutSeconds * kPicosecondsPerSecond;
  // The negated test also catches NaN, whose conversion to an integer below would be undefined. A
  // time-out of 0.5 gives 5e11.
  if (!(picoseconds > 0)) return 0;
  // 2^64 is the first double that no 64-bit count holds.
  if (picoseconds >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(picoseconds);
}

void tAbortOnTimeoutThread::run() {
  calibrateTimebase();
  const std::uint64_t tick = timebase().counterPeriod.load();
  std::uint64_t deadline = deadlineInPicoseconds(_timeout);
  // The counter may step right after the start is read, so a difference of n ticks proves only n -
  // 1 whole ones. The extra tick keeps the abort from coming early: with a tick of 400, a deadline
  // of 1000 becomes 1400 and is reached at 1600.
  if (deadline <= std::numeric_limits<std::uint64_t>::max() - tick) deadline += tick;
  const std::uint64_t start = readPerformanceCounter();
  for (;;) {
    const std::uint64_t elapsed = saturatingProduct(readPerformanceCounter() - start, tick);
    if (deadline <= elapsed || _done.load() != 0) break;
    nOS::sleepMilliseconds(kPollMilliseconds);
  }
  // The loop can end with both conditions true; a detection that has finished is not aborted.
  if (_done.load() != 0) return;
  tStatus2 discarded;
  _strategy.abortDetection(discarded);
  _timedOut.store(1);
}

void runZMODSyncOperationWithTimeout(tZMODSyncSession& session, double timeoutSeconds, tPortNames& detected,
                                     tStatus2& status) {
  if (status.isFatal()) return;
  nQWDCL100::iSyncConnectionsConfigurationStrategy* strategy = session.strategy();
  if (timeoutSeconds == kNoTimeout) {
    if (strategy) strategy->detectConnections(session.ports().present, detected, status);
  } else if (timeoutSeconds > 0) {
    if (!strategy) return;
    // The worker refers to this flag and to the strategy, so it has to end before the block is
    // left, hence the join.
    std::atomic<std::uint32_t> done{0};
    tAbortOnTimeoutThread watch(timeoutSeconds, done, *strategy);
    tThreadController controller;
    tStatusRecord starting;
    // Without a thread the detection runs without a time-out.
    controller.start(watch, starting);
    strategy->detectConnections(session.ports().present, detected, status);
    // Set after a failed detection too, or the join would wait until the time-out expires.
    done.store(1);
    if (controller.isRunning()) controller.join();
    // A detection that succeeds just as time runs out keeps its result, and a failure before the
    // time-out keeps its own error.
    if (status.isFatal() && watch.timedOut()) {
      nQWKVRF100::clearStatus(status);
      raise(status, kErrorSyncDetectionTimedOut);
    }
  } else {
    return raise(status, kErrorSyncTimeoutInvalid);
  }
  if (detected.size() % 2 != 0 && status.isNotFatal()) raise(status, kErrorSyncDetectionOddResult);
}

void findDisconnectedZMODSyncConnections(const tSyncPortSet& ports, const tPortNames& stored,
                                         const tPortNames& detected, tPortNames& disconnected,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  try {
    // Maps first port to second; emplace keeps the earliest pair when a first port repeats.
    std::map<tString, tString> seen;
    for (std::size_t first = 0; first + 1 < detected.size(); first += 2)
      seen.emplace(detected[first], detected[first + 1]);
    const auto sends = [&](const tString& from, const tString& to) {
      auto found = seen.find(from);
      return found != seen.end() && found->second == to;
    };
    for (std::size_t first = 0; first + 1 < stored.size(); first += 2) {
      const tString& p = stored[first];
      const tString& q = stored[first + 1];
      // If A/port1, B/port0 was detected, the stored pair B/port0, A/port1 is matched by the
      // reversed lookup, while a stored A/port1, C/port0 is reported.
      if (!ports.contains(p) || !ports.contains(q) || sends(p, q) || sends(q, p)) continue;
      disconnected.push_back(p);
      disconnected.push_back(q);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void doZMODSyncAutoConfig(const std::uint32_t& handle, double timeoutSeconds, tString& connections,
                          tStatus2& status) {
  tPortKinds kinds;
  tZMODSyncSession* session =
      startDetection(handle, connections, kErrorSyncAutoConfigMixesSimulated, kinds, status);
  if (!session) return;
  // Absent modules are tolerated beside present ones only when the session was opened with an
  // empty list; otherwise a single one refuses the operation.
  if (!kinds.present || (kinds.notPresent && !session->ports().listWasEmpty))
    return raise(status, kErrorSyncModulesNotPresent);
  tPortNames detected;
  runZMODSyncOperationWithTimeout(*session, timeoutSeconds, detected, status);
  if (status.isFatal()) return;
  // An empty detection is stored too, which removes the stored connections of the present ports.
  // If storing fails, the output stays empty.
  storeDetectedConnections(*session, detected, status);
  finishConnectionList(detected, connections, status);
}

void doZMODSyncFindDisconnected(const std::uint32_t& handle, double timeoutSeconds, tString& connections,
                                tStatus2& status) {
  tPortKinds kinds;
  tZMODSyncSession* session =
      startDetection(handle, connections, kErrorSyncFindMixesSimulated, kinds, status);
  if (!session) return;
  const tZMODSyncSession::tPorts& ports = session->ports();
  tPortNames detected;
  // Only the present ports are detected, but all ports are compared below, so a stored connection
  // to an absent module of the session is reported unless the detection names it.
  runZMODSyncOperationWithTimeout(*session, timeoutSeconds, detected, status);
  if (status.isFatal()) return;
  tPortNames stored, disconnected;
  {
    // Opened after the detection, so no reader is held here while the hardware works.
    nQWMS100::tStorageSessionPtr store(session->url(), status);
    if (status.isFatal()) return;
    tStorageSessionReaderWithLock reader(store.get(), status);
    getStoredZMODSyncConnections(reader, ports.all, stored, status);
  }
  findDisconnectedZMODSyncConnections(ports.all, stored, detected, disconnected, status);
  finishConnectionList(disconnected, connections, status);
}

void abortZMODSyncSessionOperation(std::uint32_t handle, tStatus2& status) {
  if (status.isFatal() || handle == 0) return;
  tZMODSyncSession* session = findSession(handle, status);
  // Does not wait for the detecting thread to return.
  if (session && session->strategy()) session->strategy()->abortDetection(status);
}

}  // namespace nQWMSAI100
