#pragma once

/// Synchronisation sessions: the synchronisation ports of a group of modular chassis and modules, sorted by
/// the state of their modules, with the device library's object that detects how they are cabled. A
/// session is registered under a 32-bit handle from opening to closing; the detections of
/// zMODSyncDetection.h work on it by that handle. The registry is process-wide and thread-safe; a session
/// itself is used by one thread at a time, except that another thread may abort its detection.
///
/// Every function takes the status last and does nothing when it already holds an error.

#include <cstdint>
#include <memory>
#include <mutex>

#include "qwms/tokens/tTokenRegistry.h"
#include "qwmsai/chassisSync/zMODSyncConnections.h"
#include "qwobku/tObject.h"

namespace nQWMSAI100 {

class tZMODSyncSession {
 public:
  /// The ports as they were sorted at opening, for the store of `url`.
  struct tPorts {
    tSyncPortSet all, present, simulated, notPresent;
    /// The session was opened with an empty list, meaning every module of the store.
    bool listWasEmpty = false;
  };

  /// Creates the detection object of the class; a failure leaves the session without one, and the status
  /// says why.
  tZMODSyncSession(const nQWMS100::tURL& url, const tCaseInsensitiveWString& className, tPorts ports,
                   tStatus2& status);
  /// Deletes the detection object through its class.
  ~tZMODSyncSession();
  tZMODSyncSession(const tZMODSyncSession&) = delete;
  tZMODSyncSession& operator=(const tZMODSyncSession&) = delete;

  const nQWMS100::tURL& url() const { return _url; }
  const tPorts& ports() const { return _ports; }
  /// Null when none could be created.
  nQWDCL100::iSyncConnectionsConfigurationStrategy* strategy() const { return _strategy; }

 private:
  nQWMS100::tURL _url;
  tPorts _ports;
  nQWDCL100::iSyncConnectionsConfigurationStrategy* _strategy = nullptr;
};

/// The handles of open sessions: 0xC0000000 to 0xCFFFFFFE; 0xCFFFFFFF is no handle. Null before start-up.
class tZMODSyncSessionRegistry {
 public:
  static constexpr std::uint32_t kFirstHandle = 0xC0000000;
  static constexpr std::uint32_t kNoHandle = 0xCFFFFFFF;

  static tZMODSyncSessionRegistry* getInstance();

  /// kNoHandle with -50150 when no handle is free.
  std::uint32_t addObject(tZMODSyncSession* session, tStatus2& status);
  /// Null with -50020 for a handle that names no open session.
  tZMODSyncSession* getObject(std::uint32_t handle, tStatus2& status);
  /// Takes the session out; the caller owns it. Null with -50020 for a handle that names no open session.
  tZMODSyncSession* deleteToken(std::uint32_t handle, tStatus2& status);

 private:
  friend void initializeChassisSyncSessionRegistry();
  friend void shutDownChassisSync();
  tZMODSyncSessionRegistry();

  std::mutex _lock;
  nQWMS100::tTokenRegistry<tZMODSyncSession> _handles;
};

/// Opens a session over the list of chassis, module and port names (colon ranges allowed); an empty list
/// takes every module of the store. `handle` becomes 0 first, or 0xCFFFFFFF when no handle was free.
void openZMODSyncSession(const nQWMS100::tURL& url, const tCaseInsensitiveWString& names,
                         std::uint32_t& handle, tStatus2& status);
void openZMODSyncSession(const tCaseInsensitiveWString& names, std::uint32_t& handle, tStatus2& status);
/// -50020 for a handle that names no open session, 0 included.
void closeZMODSyncSession(const std::uint32_t& handle, tStatus2& status);

/// Sorts the ports that the names give into the sets of present, simulated and not-present modules.
void classifyZMODSyncPorts(const tStorageSessionReaderWithLock& reader, const tPortNames& names,
                           tZMODSyncSession::tPorts& ports, tStatus2& status);
/// The class that the modules of the ports name for detecting their cabling (12315); empty when none does.
void getZMODSyncStrategyClassName(const tStorageSessionReaderWithLock& reader, const tSyncPortSet& ports,
                                  tCaseInsensitiveWString& className, tStatus2& status);

/// Builds and empties the session registry. Sessions still open at shut-down are left to the process's end.
void initializeChassisSyncSessionRegistry();
void shutDownChassisSync();

}  // namespace nQWMSAI100
