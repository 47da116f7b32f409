#pragma once

/// Signal routes outside a task. A route that lies on one device whose class routes terminals itself
/// (class attribute 12397) goes to the device's client (`nQWDCL100::iImmediateRouting`); every other one
/// goes to the resource library's routing facade with the caller's texts unchanged. Whatever goes wrong
/// while the device-client road is prepared only sends the call to the facade; the answer of the road
/// taken is the caller's. Terminals are fully qualified: "/Dev1/PFI0".
///
/// Every function takes the status last and does nothing when it already holds an error.

#include <cstdint>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

void MAPIDAQConnectTerminals(const tCaseInsensitiveWString& source,
                             const tCaseInsensitiveWString& destination, std::uint32_t signalModifiers,
                             tStatus2& status);
void MAPIDAQDisconnectTerminals(const tCaseInsensitiveWString& source,
                                const tCaseInsensitiveWString& destination, tStatus2& status);
/// A terminal without the leading "/" gives -89129 naming it, and goes nowhere.
void MAPIDAQTristateOutputTerminal(const tCaseInsensitiveWString& terminal, tStatus2& status);

/// Replaces whatever the status holds by -89129 naming the text under the usage.
void reportInvalidRouteTerminal(const tCaseInsensitiveWString& text, std::uint32_t usage, tStatus2& status);
/// The device of two terminals on one device; -89129 for a terminal that is not "/device/terminal",
/// -89136 for terminals of two devices.
void getRouteDeviceName(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& destination,
                        tCaseInsensitiveWString& device, tStatus2& status);
/// The stored device of that name on this machine; -88717 naming it when there is none.
void findRouteDeviceGUID(const tCaseInsensitiveWString& device, tSSGUID& guid, tStatus2& status);
/// The client's immediate-routing interface; null with the query's error, or with -89000 when the client
/// has none.
nQWDCL100::iImmediateRouting* getImmediateRoutingInterface(nQWDCL100::iDeviceClient& client,
                                                           tStatus2& status);

}  // namespace nQWMSAI100
