#pragma once

/// The configuration store of another host, read and written on that host. A location whose host part (up
/// to its first ':') is neither empty nor this machine names a far host's store: its configuration here is
/// a client of the store listener (kFarStoreListenerName) of that host's remote-call server, and the store
/// there is the host's own configuration store (or its offline store, where the location names one). What
/// a storage here writes, the host's own storages read once it is saved, and the other way round.
///
/// Each configuration opened here for a far host holds one connection and one socket there, which hold one
/// storage (one transaction) of the host's store: what is pending goes when the connection does. A call
/// that finds the connection lost returns -88902 (the code of the remote-call transport), and so does every
/// later call while this storage has changes that it has not saved or reverted, a write section or a read
/// section open; otherwise a later call connects anew and returns -88900 when no server answers. Nothing
/// of a far store is written on this machine.

#include <string_view>

#include "zys/interfaces.h"

namespace nZYS {

inline constexpr const char* kFarStoreListenerName = "nZYS::tFarStoreListener";

/// Whether a location's host part names this machine (empty, "127.0.0.1" or "localhost").
bool isThisMachine(std::u16string_view host);

/// Opens the store that a location names, on this machine or on a far host.
tResult openConfiguration(std::u16string_view location, IzysConfiguration** configuration);

/// The configuration of the far host's store that `location` names: the host must have an entry in the
/// registry (kNoHost otherwise, before anything is sent) and serve its store; a failure of the remote-call
/// transport comes back as its code (-88900 when no server answers).
tResult openFarConfiguration(std::u16string_view host, std::u16string_view location,
                             IzysConfiguration** configuration);

/// Makes this machine's stores reachable by far hosts through the remote-call server, and withdraws them
/// (which closes every far client's storage, dropping what it had not saved). Not thread-safe; called at
/// the initialisation and clean-up of the library that loads the store.
tResult offerStores();
void withdrawStores();

}  // namespace nZYS
