#pragma once

/// Hands out one shared session per store or pair of stores, and one shared back end per URL. Thread-safe:
/// one re-entrant lock serialises building, sharing and releasing.
///
/// Sessions are keyed by their URLs: a pair (primary, secondary) is another session than (secondary,
/// primary) or than the primary alone. File paths compare exactly; every other URL text compares without
/// case. Back ends are keyed by the exact URL. The broker keeps a few sessions alive on its own (the local
/// configuration store, and the latest file, in-memory and offline pair with it), so that stores that are
/// reopened often are not rebuilt; clearCacheAndGetReferenceCount lets them go.
///
/// Every operation first merges the status of the broker's construction into the caller's status and then
/// runs only when that holds no error; it returns none otherwise.

#include <cstdint>

#include "qwms/session/iStorageSession.h"
#include "qwms/session/tURL.h"

namespace nZYS {
class IzysStorage;
class IzypcRepository;
}  // namespace nZYS

namespace nQWMS100 {

class tStorageSessionBuilderAndBroker {
 public:
  /// Built at start-up, undone at unload. At unload the sessions that only the broker kept alive go;
  /// sessions that callers still hold then are not destroyed.
  static void startUp();
  static void shutDown();

  /// The shared session of the store. The caller gives it back with releaseSession(). A remote host must
  /// pass the driver version check first.
  static iStorageSession* getSession(const tURL& url, tStatus2& status);
  /// The shared session whose primary store is `primary` and whose secondary store is `secondary`.
  static iStorageSession* getSession(const tURL& primary, const tURL& secondary, tStatus2& status);
  /// Another reference to the session that the same URLs give now (a new session when none is cached).
  static iStorageSession* cloneSession(const iStorageSession* session, tStatus2& status);
  /// Another reference to exactly this session, given back with releaseSession(); false, with nothing
  /// taken, for a session that the broker does not share (one built for a single caller, or none).
  static bool retainSession(const iStorageSession* session, tStatus2& status);
  /// Gives back one reference of exactly this session; at none the session goes, and so do the back ends
  /// that no other session uses. A session that the broker does not hold is left alone. Like every
  /// operation it does nothing when the status holds an error: holders release with a status of their own.
  static void releaseSession(iStorageSession* session, tStatus2& status);
  /// A new session of its own over a configuration store that the caller opened in this process (-50004 for
  /// none): never shared, never cached, and given back only with the next operation.
  static iStorageSession* getZYSInProcessLocalHostStorageForVANTSession(nZYS::IzysStorage* store,
                                                                        tStatus2& status);
  /// Deletes such a session and its back end; the caller's store stays open. Nothing for null.
  static void releaseZYSInProcessLocalHostStorageForVANTSession(iStorageSession* session, tStatus2& status);
  /// A new session of its own over the item of a configuration repository that the caller holds (-50004
  /// for none): never shared or cached; its back end goes with it. Given back only with the next operation.
  static iStorageSession* getZYSRepositorySession(nZYS::IzypcRepository* repository, tStatus2& status);
  /// Deletes such a session and its back end; the repository stays the caller's. Nothing for null.
  static void releaseZYSRepositorySession(iStorageSession* session, tStatus2& status);
  /// Lets go of the sessions that the broker keeps alive on its own; returns the references that callers
  /// still hold.
  static std::uint32_t clearCacheAndGetReferenceCount(tStatus2& status);

  /// For tests: as getSession without the version check, over the network proxy when no back end of the
  /// URL exists yet. `isRemote` is set to 1.
  static iStorageSession* testing_getRemoteSession(const tURL& url, std::uint32_t& isRemote,
                                                   tStatus2& status);
  /// For tests: the references of the cached session of those URLs; 0 when there is none.
  static std::uint32_t testing_getReferenceCount(const tURL& url, tStatus2& status);
  static std::uint32_t testing_getReferenceCount(const tURL& primary, const tURL& secondary,
                                                 tStatus2& status);
};

}  // namespace nQWMS100
