#pragma once

/// Modular-chassis synchronisation through the configuration client interface: sessions over the chassis
/// of a store, automatic configuration and the search for chassis without their connections, aborting
/// such a run from another thread, and the stored connections. The measurement interface does the work.
/// Every function returns at once while the status holds an error; the empty URL text is this machine's
/// store.

#include <cstdint>

#include "qwdpai/configurationSessions.h"

namespace nQWDPAI100 {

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
