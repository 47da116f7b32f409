/*
 * Lists a device's terminals for routing by looking up its product in the hardware configuration,
 * finding the product's family in the terminal catalogue and writing out the family's groups as
 * full names. Each call holds a configuration of its own through a scope object, so no state is
 * shared between calls. The change check opens this machine's configuration in the same way and
 * passes the caller's stamp to it.
 */
#include "qwlzb2u/terminalQueries.h"

#include <memory>
#include <new>
#include <source_location>

#include "qwkvra/status/general.h"
#include "qwlzb2u/terminalCatalogue.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWLZB220 {

namespace {

// `where` is a default argument, so it is evaluated at the call and the status records the line
// that raised the error, not this helper.
void raise(tStatus2& status, std::int32_t code,
           std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwlzb2u", where.file_name(), where.line(), nullptr);
}

/// The configuration of the host for the length of a scope.
struct tConfiguration {
  tConfiguration(const std::string& host, tStatus2& status) {
    const std::u16string wide(host.begin(), host.end());
    const bool local = host.empty() || host == "127.0.0.1" || host == "localhost";
    configuration = nQWTVC100::tTVCConfiguration::initialize4(local ? nullptr : wide.c_str(), 0, status);
  }
  // Closes on every return path. The status is a separate one, so a failure to close doesn't reach
  // the caller's result.
  ~tConfiguration() {
    tStatus2 closing;
    if (configuration) nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  }
  // A copy would finalize the same configuration a second time.
  tConfiguration(const tConfiguration&) = delete;
  tConfiguration& operator=(const tConfiguration&) = delete;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
};

// With device "Dev1", a group "PFI" of 16 gives "/Dev1/PFI0" to "/Dev1/PFI15", and "SyncPulse"
// with count 0 gives "/Dev1/SyncPulse".
void appendGroups(std::span<const tTerminalGroup> groups, const nQWKVRS100::tCaseInsensitiveWString& device,
                  std::vector<nQWKVRS100::tCaseInsensitiveWString>& terminals) {
  const std::u16string prefix = u"/" + device.str() + u"/";
  for (const tTerminalGroup& group : groups) {
    if (group.count == 0) {
      terminals.emplace_back(prefix + std::u16string(group.name));
      continue;
    }
    for (std::uint32_t line = 0; line < group.count; ++line) {
      const std::string number = std::to_string(line);
      terminals.emplace_back(prefix + std::u16string(group.name) +
                             std::u16string(number.begin(), number.end()));
    }
  }
}

}  // namespace

void QueryTerminals2(const std::string& host, const nQWKVRS100::tCaseInsensitiveWString& device,
                     const tSSGUID& deviceGUID, std::uint32_t kind, std::uint32_t, std::uint32_t,
                     std::vector<nQWKVRS100::tCaseInsensitiveWString>& terminals, tStatus2& status) {
  if (status.isFatal()) return;
  if (kind > kAllTerminals) return raise(status, kErrorInvalidArgument);
  tConfiguration hardware(host, status);
  if (!hardware.configuration || status.isFatal()) return;
  const std::uint32_t product =
      hardware.configuration->getDeviceConfiguration().getProductNumber(deviceGUID, status);
  if (status.isFatal()) return;
  const tTerminalFamily* family = findTerminalFamily(product);
  if (!family) return;
  try {
    // kAllTerminals passes both tests, which puts the device's own terminals ahead of the bus
    // lines.
    if (kind != kBusTerminals) appendGroups(family->terminals, device, terminals);
    if (kind != kDeviceTerminals) appendGroups(family->busTerminals, device, terminals);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

std::uint32_t haveTerminalsChanged(std::uint32_t& stamp, tStatus2& status) {
  if (status.isFatal()) return 0;
  tConfiguration hardware(std::string(), status);
  if (!hardware.configuration) return 0;
  return hardware.configuration->isZYSConfigurationChanged(stamp, status);
}

}  // namespace nQWLZB220
