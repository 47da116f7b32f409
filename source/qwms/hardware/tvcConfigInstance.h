#pragma once

/// One hardware configuration per host for the whole library: a process-wide instance for this machine,
/// made on first use, and a cached one for the remote host asked for last, replaced when another remote
/// host is asked for. Callers borrow the instances and never finalize them. The library's own operations
/// hold a reference (getTVCConfigReference) for as long as they use one, so that a replaced remote
/// instance is finalized only when the last of them lets go. Thread-safe.
///
/// Every function takes the status last; the getters return null at once when it holds an error.

#include <cstdint>
#include <memory>
#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMS100 {

/// True for the empty text, "localhost" and "127.0.0.1" (each as a whole, with case); false when the
/// status holds an error.
bool isHostLocal(std::u16string_view host, const nQWSDX100::tStatus2& status);

}  // namespace nQWMS100

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;
using nQWTVC100::tTVCConfiguration;

/// A hold on an instance: it is finalized when the last hold and its slot let go.
using tTVCConfigReference = std::shared_ptr<tTVCConfiguration>;

/// The address, most significant byte first, in dotted decimal.
void formatIPv4AddressW(std::uint32_t address, std::u16string& text, tStatus2& status);

/// This machine's instance, after the one-time wait for device initialisation.
tTVCConfiguration* getTVCConfigInstance(tStatus2& status);
/// 0 is this machine (with the wait); another address names a remote host.
tTVCConfiguration* getTVCConfigInstance(std::uint32_t address, tStatus2& status);
/// A host that names this machine waits once for device initialisation.
tTVCConfiguration* getTVCConfigInstance(std::u16string_view host, tStatus2& status);
/// Never waits.
tTVCConfiguration* getTVCConfigInstanceNoDelay(std::u16string_view host, tStatus2& status);
/// The instance of the host, held until the reference goes; never waits.
tTVCConfigReference getTVCConfigReference(std::u16string_view host, tStatus2& status);
/// Lets go of both instances; each is finalized now, or when its last hold goes.
void cleanupTVCConfigInstance(tStatus2& status);
/// Forgets both instances without finalizing them.
void hideLeaks();
void hideTVCConfigInstanceLeaks();

/// The one-time wait for the device system's initialisation that the waiting getters make for this
/// machine; the task layer plugs it in (null: no wait).
void setDeviceSystemInitializationWait(void (*wait)());
/// Runs that wait, once per process; later calls return at once.
void waitForDeviceSystemInitialization();

}  // namespace nQWMSAI100
