#pragma once

/// One storage session of the session broker, held for the length of one measurement-interface call on
/// the caller's stack. Before it takes the session it waits, once per process, for the driver's devices
/// to be known. The session goes back to the broker when the holder ends; a failed release is not
/// reported. Two holders of one URL hold two references to one shared session. Used by one thread.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/iStorageSession.h"
#include "qwms/session/tURL.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tSmartStorageSessionWithDelay {
 public:
  /// The session of the store named by `url` (the empty text is this machine's configuration store),
  /// paired with the configuration store behind it when it has one. With `useChosenURL` set, the session
  /// of `url` itself when `hostNamed` is set, else of this machine's configuration store.
  tSmartStorageSessionWithDelay(const tCaseInsensitiveWString& url, std::uint32_t useChosenURL,
                                std::uint32_t hostNamed, tStatus2& status);
  /// The session of `url`, paired with the configuration store behind it when it has one.
  tSmartStorageSessionWithDelay(const nQWMS100::tURL& url, tStatus2& status);
  virtual ~tSmartStorageSessionWithDelay();
  tSmartStorageSessionWithDelay(const tSmartStorageSessionWithDelay&) = delete;
  tSmartStorageSessionWithDelay& operator=(const tSmartStorageSessionWithDelay&) = delete;

  /// Null when the holder could not take a session, or was made with an error in the status.
  nQWMS100::iStorageSession* get() const { return _session; }

 private:
  void _takePairedSession(const nQWMS100::tURL& url, tStatus2& status);

  nQWMS100::iStorageSession* _session = nullptr;
};

}  // namespace nQWMSAI100
