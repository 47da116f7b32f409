#pragma once

/// Modular-chassis synchronisation through the configuration client interface: sessions over the chassis
/// of a store, automatic configuration and the search for chassis without their connections, aborting
/// such a run from another thread, and the stored connections. The work is the measurement interface's,
/// which plugs it in; until it does, every function but the abort of handle 0 gives -50256. Every function
/// returns at once while the status holds an error; the empty URL text is this machine's store.

#include <cstdint>
#include <string>

#include "qwdpai/configurationSessions.h"

namespace nQWDPAI100 {

/// What the measurement interface offers for chassis synchronisation. Handles are its own.
class iChassisSynchronization {
 public:
  virtual ~iChassisSynchronization() = default;
  /// A session over the named chassis of the store (all of them for an empty list).
  virtual void openSession(const std::u16string& url, const std::u16string& chassis, std::uint32_t& handle,
                           tStatus2& status) = 0;
  virtual void closeSession(const std::uint32_t& handle, tStatus2& status) = 0;
  /// Both run under a time-out and give the resulting connection list as text.
  virtual void autoConfigure(std::uint32_t handle, double timeoutSeconds, std::u16string& connections,
                             tStatus2& status) = 0;
  virtual void findDisconnected(std::uint32_t handle, double timeoutSeconds, std::u16string& chassis,
                                tStatus2& status) = 0;
  /// Asks the session's running operation to end early; -50020 for an unknown handle.
  virtual void abortOperation(std::uint32_t handle, tStatus2& status) = 0;
  virtual void getConnections(const std::u16string& url, std::u16string& connections, tStatus2& status) = 0;
  virtual void addConnections(const std::u16string& url, const std::u16string& connections,
                              tStatus2& status) = 0;
  virtual void removeConnections(const std::u16string& url, const std::u16string& connections,
                                 tStatus2& status) = 0;
};
/// Stays owned by the caller; null withdraws it.
void setChassisSynchronization(iChassisSynchronization* synchronization);

/// Every modular chassis of the store.
void openZMODSyncSession(const char16_t* url, std::uint32_t& handle, tStatus2& status);
void openZMODSyncSession(std::uint32_t& handle, tStatus2& status);
void closeZMODSyncSession(const std::uint32_t& handle, tStatus2& status);
/// The connection list goes to the adder also when the run failed.
void doZMODSyncAutoConfig(std::uint32_t handle, double timeoutSeconds, tWideTextAdder& adder,
                          tStatus2& status);
void doZMODSyncFindDisconnected(std::uint32_t handle, double timeoutSeconds, tWideTextAdder& adder,
                                tStatus2& status);
/// Handle 0 does nothing.
void abortZMODSyncSessionOperation(std::uint32_t handle, tStatus2& status);
void getZMODSyncConnections(const char16_t* url, tWideTextAdder& adder, tStatus2& status);
void getZMODSyncConnections(tWideTextAdder& adder, tStatus2& status);
/// A null list does nothing.
void addZMODSyncConnections(const char16_t* url, const char16_t* connections, tStatus2& status);
void addZMODSyncConnections(const char16_t* connections, tStatus2& status);
void removeZMODSyncConnections(const char16_t* url, const char16_t* connections, tStatus2& status);
void removeZMODSyncConnections(const char16_t* connections, tStatus2& status);

}  // namespace nQWDPAI100
