#pragma once

/// The storage lock of a configuration-store URL: the lock files of this machine for a store reached
/// locally, the lock listener of the host for a remote one.

#include "qwms/accessors/iStorageAccessor.h"

namespace nQWMS100 {

/// Makes the locks that forward to a remote host's lock listener; the network back end plugs one in.
class iRemoteStorageLockMaker {
 public:
  virtual ~iRemoteStorageLockMaker() = default;
  /// A new lock owned by the caller, or null with the reason in the status.
  virtual iStorageLock* createRemoteLock(const tURL& url, tStatus2& status) = 0;
};

/// The maker stays owned by its caller; null withdraws it.
void setRemoteStorageLockMaker(iRemoteStorageLockMaker* maker);

/// A new lock owned by the caller, or null with the reason in the status: a file-backed lock named by the
/// URL's GUID text for a URL that is not remote (-50150 without a record), a network lock for a remote
/// one (-50256 while no network back end is plugged in).
iStorageLock* createStorageLockForURL(const tURL& url, tStatus2& status);

}  // namespace nQWMS100
