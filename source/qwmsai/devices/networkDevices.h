#pragma once

/// Network devices in this machine's configuration: adding one found at an address, deleting it, and
/// reserving it for this host or releasing it. Reserve and release wait for the device as long as the
/// registry's "NetworkConfigTimeout" says (3000 ms without it). Every function takes the status last, does
/// nothing when it already holds an error and runs on the caller's thread.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Adds the device that answers at the address and gives out the name it was stored under; a device
/// stored already keeps its name (warning 200057). `reserve` non-zero marks it for reservation. The
/// time-out is in seconds.
void MAPIAddNetworkDevice(const tCaseInsensitiveWString& address, std::uint32_t reserve,
                          const tCaseInsensitiveWString& requestedName, double timeoutSeconds,
                          tCaseInsensitiveWString& name, tStatus2& status);
/// Releases the device and removes it from the configuration. -200220 for an unknown name.
void MAPIDeleteNetworkDevice(const tCaseInsensitiveWString& device, tStatus2& status);
/// -201380 for a device that is no network device.
void MAPIReserveNetworkDevice(const tCaseInsensitiveWString& device, std::uint32_t override,
                              tStatus2& status);
void MAPIUnreserveNetworkDevice(const tCaseInsensitiveWString& device, tStatus2& status);

/// The seconds in milliseconds, truncated toward zero and held to the signed 32-bit range; NaN is 0.
std::int32_t networkTimeoutMilliseconds(double seconds);

}  // namespace nQWMSAI100
