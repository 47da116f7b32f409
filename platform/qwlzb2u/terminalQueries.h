#pragma once

/// The terminals that a device offers for routing, by the kind of query, and whether the hardware
/// configuration changed since a caller last looked. Terminal names are full ("/Dev1/PFI0"). Thread-safe:
/// each call opens the configuration of its host and lets it go.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWLZB220 {

using nQWSDX100::tStatus2;

/// What a terminal query lists.
enum tTerminalQueryKind : std::uint32_t {
  kDeviceTerminals = 0,  ///< the device's own terminals
  kBusTerminals = 1,     ///< the lines of the bus that the device sits on
  kAllTerminals = 2,     ///< both, own terminals first
};

/// Appends the terminals of the device (`deviceGUID` in the hardware configuration of `host`, empty for
/// this machine), named with `device`. A device whose product has no terminals of its own adds nothing;
/// a kind other than the three is -50150. The two selectors after the kind name what the caller asks of
/// each terminal; every terminal of the simulated products is both visible and routable, so they select
/// nothing here.
void QueryTerminals2(const std::string& host, const nQWKVRS100::tCaseInsensitiveWString& device,
                     const tSSGUID& deviceGUID, std::uint32_t kind, std::uint32_t visibility,
                     std::uint32_t routing, std::vector<nQWKVRS100::tCaseInsensitiveWString>& terminals,
                     tStatus2& status);

/// Non-zero when this machine's hardware configuration changed since `stamp`, which is brought up to date.
std::uint32_t haveTerminalsChanged(std::uint32_t& stamp, tStatus2& status);

}  // namespace nQWLZB220
