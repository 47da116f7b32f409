#pragma once

/// Switch operations outside a task, each forwarded unchanged to the immediate switch service (see
/// tDynamicLibLoader.h), and the switch attributes of a switch device, topology, relay or switch channel
/// by attribute ID. An entry that the service does not offer does nothing. Every function takes the
/// status last and does nothing when it already holds an error; the service reports into it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// A switch that a running scan holds keeps its layout: -229640 naming the switch and the task, and
/// nothing changes.
void MAPISwitchSetTopologyAndReset(const tCaseInsensitiveWString& device,
                                   const tCaseInsensitiveWString& topology, tStatus2& status);
void MAPISwitchConnect(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                       std::uint32_t waitForSettling, tStatus2& status);
void MAPISwitchDisconnect(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                          std::uint32_t waitForSettling, tStatus2& status);
void MAPISwitchFindPath(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                        tCaseInsensitiveWString& path, std::int32_t& pathStatus, tStatus2& status);
void MAPISwitchConnectMultiple(const tCaseInsensitiveWString& connections, std::uint32_t waitForSettling,
                               tStatus2& status);
void MAPISwitchDisconnectMultiple(const tCaseInsensitiveWString& connections, std::uint32_t waitForSettling,
                                  tStatus2& status);
void MAPISwitchWaitForSettling(const tCaseInsensitiveWString& device, tStatus2& status);
void MAPISwitchOpenRelays(const tCaseInsensitiveWString& relays, std::uint32_t waitForSettling,
                          tStatus2& status);
void MAPISwitchCloseRelays(const tCaseInsensitiveWString& relays, std::uint32_t waitForSettling,
                           tStatus2& status);
void MAPISwitchGetSingleRelayPosition(const tCaseInsensitiveWString& relay, std::int32_t& position,
                                      tStatus2& status);
void MAPISwitchGetSingleRelayCount(const tCaseInsensitiveWString& relay, std::uint32_t& count,
                                   tStatus2& status);
void MAPISwitchGetMultipleRelayPositions(const tCaseInsensitiveWString& relays,
                                         std::vector<std::int32_t>& positions, tStatus2& status);
void MAPISwitchGetMultipleRelayCounts(const tCaseInsensitiveWString& relays,
                                      std::vector<std::uint32_t>& counts, tStatus2& status);
void MAPISwitchDisconnectAll(const tCaseInsensitiveWString& device, std::uint32_t waitForSettling,
                             tStatus2& status);

// Switch attributes, named by attribute ID. A name may carry a host suffix ("::||::hostname=..."), which
// is cut off: switch attributes always go to this machine's switch service.
void get17DC(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& value, tStatus2& status);
void get17DA(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void set17DA(const tCaseInsensitiveWString& name, std::uint32_t value, tStatus2& status);
void get22DB(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void set22DB(const tCaseInsensitiveWString& name, std::uint32_t value, tStatus2& status);
void get1243(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void get1244(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void set1244(const tCaseInsensitiveWString& name, const double& value, tStatus2& status);
void get18E6(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void get18E7(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& value, tStatus2& status);
void get18E8(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void get18E9(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void get18EA(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void get193D(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& value, tStatus2& status);
void get301A(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get640(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get641(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get642(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get643(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get644(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get645(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get646(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get647(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get648(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get649(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get650(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get651(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get18E4(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status);
void set18E4(const tCaseInsensitiveWString& name, const std::int32_t& value, tStatus2& status);
void get18E5(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void get2F9E(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void set2F9E(const tCaseInsensitiveWString& name, const std::uint32_t& value, tStatus2& status);

/// The switches that a started scan closes relays on, held for its task until releaseSwitchesOfScan, so
/// that no one lays them out anew beneath it. `scan` only tells the holders apart. Thread-safe; -50352
/// when the hold cannot be recorded.
void holdSwitchesForScan(const void* scan, const std::vector<tCaseInsensitiveWString>& devices,
                         std::u16string_view task, tStatus2& status);
void releaseSwitchesOfScan(const void* scan);
/// -229640 naming the switch and the task of a running scan that holds it, whose closed relays a reset or
/// a new layout would open beneath it; nothing for a switch that no scan holds.
void refuseSwitchHeldByScan(const tCaseInsensitiveWString& device, tStatus2& status);

}  // namespace nQWMSAI100
