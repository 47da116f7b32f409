// The network neighbourhood of this machine, as the registry describes it.

#include "qwtvcu/networkDevices.h"

#include "os/registry.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/general.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

constexpr std::string_view kHostsKey = "Software\\Quorwell\\Pravex\\Hosts\\";
constexpr std::string_view kServicesKey = "Software\\Quorwell\\Pravex\\Services";

/// What a device reports about itself.
constexpr tAttributeID kReportedAttributes[] = {
    kAttrProductNumber,       kAttrSerialNumber,          kAttrNetworkName10891,
    kAttrNetworkAddress10892, kAttrNetworkAttribute12200, kAttrNetworkIdentifier12201,
    kAttrNetworkAddress10893, kAttrNetworkAttribute12258, kAttrDeviceKindText,
};

bool isLocal(std::u16string_view host) {
  return host.empty() || host == u"localhost" || host == u"127.0.0.1";
}

/// The report of the device at the address; empty when nothing answers there.
tResolvedConnection askAddress(std::u16string_view address) {
  tResolvedConnection report;
  if (address.empty()) return report;
  const std::string key = std::string(kHostsKey) + nZYSCatalogue::narrow(address);
  for (tAttributeID attribute : kReportedAttributes) {
    nOS::tRegistryValue value;
    if (nOS::readRegistryValue(key, std::to_string(attribute), value) == nOS::tRegistryRead::found &&
        value.type == nOS::tRegistryType::string)
      report.emplace(attribute, value.text);
  }
  return report;
}

std::u16string addressOfService(std::u16string_view service) {
  nOS::tRegistryValue value;
  if (nOS::readRegistryValue(kServicesKey, nZYSCatalogue::narrow(service), value) ==
          nOS::tRegistryRead::found &&
      value.type == nOS::tRegistryType::string)
    return value.text;
  return {};
}

}  // namespace

std::unique_ptr<tResolvedConnection> iNetworkDeviceMatcher::resolveConnection(
    std::u16string_view address, const std::vector<tConnectionInfo>& connections,
    const iNetworkDeviceMatcher& matcher, std::uint32_t timeoutMilliseconds, tStatus2& status) {
  (void)timeoutMilliseconds;
  if (status.isFatal()) return nullptr;
  for (const tConnectionInfo& connection : connections) {
    tResolvedConnection report;
    if (connection.kind == kConnectionByAddress) report = askAddress(connection.text);
    if (connection.kind == kConnectionByServiceInstance)
      report = askAddress(addressOfService(connection.text));
    if (report.empty()) continue;
    if (matcher.matches(report, status)) return std::make_unique<tResolvedConnection>(std::move(report));
    if (status.isFatal()) return nullptr;
  }
  // No store is asked here: what the registry does not describe answers nowhere, an empty address too.
  raiseNaming(status, kErrorNoNetworkDeviceAtAddress, kUsageRemoteHost, tCaseInsensitiveWString(address));
  return nullptr;
}

std::uint32_t tAddressResolver::resolve(std::uint32_t timeoutMilliseconds, tStatus2& status) {
  (void)timeoutMilliseconds;
  if (status.isFatal()) return 0;
  if (!_configuration) return raise(status, kErrorMissingObject), 0;
  tNetworkConfiguration& network = _configuration->getNetworkConfiguration();
  tCaseInsensitiveWString address;
  network.getHostname(_device, address, status);
  if (address.empty()) network.getEthernetIP(_device, address, status);
  if (status.isFatal()) return 0;
  return askAddress(std::u16string_view(address.c_str())).empty() ? 0 : 1;
}

std::uint32_t getMovraVersionCode(std::u16string_view host, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (isLocal(host))
    return (getMovraMajorVersion() << 24) | (getMovraMinorVersion() << 20) | (getMovraUpdateVersion() << 16) |
           0xC001;
  nOS::tRegistryValue value;
  if (nOS::readRegistryValue(std::string(kHostsKey) + nZYSCatalogue::narrow(host), "VersionCode", value) !=
          nOS::tRegistryRead::found ||
      value.type != nOS::tRegistryType::dword)
    return raise(status, kErrorRemoteStoreUnreachable), 0;
  return value.dword;
}

}  // namespace nQWTVC100
