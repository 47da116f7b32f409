#pragma once

/// Devices that this machine reaches over the network. The network as this layer sees it is described in
/// the registry: the key "Software\Quorwell\Pravex\Hosts\<address>" stands for a host or device that
/// answers at that address, and its string values, named by attribute ID ("8989", "1586", "10891" ...),
/// are what the device reports about itself; the key "Software\Quorwell\Pravex\Services" maps service
/// instance names to addresses. A host's driver version code is its DWORD value "VersionCode".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qwkvra/deviceAttributes.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {

using nQWSDX100::tStatus2;

class tTVCConfiguration;

/// How a device is asked for: by the address the caller gave (kConnectionByAddress), or by its service
/// instance name (kConnectionByServiceInstance).
struct tConnectionInfo {
  std::uint32_t kind = 0;
  std::u16string text;
};

/// What a device that answered reports, by attribute ID.
using tResolvedConnection = std::map<tAttributeID, std::u16string>;

/// Decides whether a device that answered is the one wanted.
class iNetworkDeviceMatcher {
 public:
  virtual ~iNetworkDeviceMatcher() = default;
  virtual bool matches(const tResolvedConnection& resolved, tStatus2& status) const = 0;

  /// Tries the connections in order and gives out what the first device that answers and matches
  /// reports; null with -201192 when none does. `address` names the device in that report. Answers at
  /// once: a device that is there answers well within any time-out.
  static std::unique_ptr<tResolvedConnection> resolveConnection(
      std::u16string_view address, const std::vector<tConnectionInfo>& connections,
      const iNetworkDeviceMatcher& matcher, std::uint32_t timeoutMilliseconds, tStatus2& status);
};

/// Whether a stored network device answers at its stored address (its network name, else its address).
class tAddressResolver {
 public:
  tAddressResolver(tTVCConfiguration* configuration, const tSSGUID& device)
      : _configuration(configuration), _device(device) {}
  /// Non-zero when the device answers; -50004 without a configuration.
  std::uint32_t resolve(std::uint32_t timeoutMilliseconds, tStatus2& status);

 private:
  tTVCConfiguration* _configuration;
  tSSGUID _device;
};

/// The version code of the driver on the host: this library's own for this machine ("", "localhost" or
/// "127.0.0.1"); -201192 for a host that does not tell it.
std::uint32_t getMovraVersionCode(std::u16string_view host, tStatus2& status);

}  // namespace nQWTVC100
