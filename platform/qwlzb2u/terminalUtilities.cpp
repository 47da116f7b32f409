/*
 * Turns a terminal name as a user writes it into a full name or into the device that owns it. Each
 * object holds one open configuration from its creation by the factory until its destruction. The
 * lookups split the name and let one private method settle the device, so they agree on which
 * names are unknown. Outputs are written only once a lookup has succeeded.
 */
#include "qwlzb2u/terminalUtilities.h"

#include <new>
#include <source_location>

#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/storage.h"
#include "qwlzb2u/terminalCatalogue.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWLZB220 {

namespace {

void raise(tStatus2& status, std::int32_t code, const nQWSDX100::iStatus2Description* description = nullptr,
           std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwlzb2u", where.file_name(), where.line(), description);
}

/// -89129 naming the terminal as the caller wrote it.
void raiseUnknownTerminal(const std::u16string& terminal, tStatus2& status,
                          std::source_location where = std::source_location::current()) {
  // The description is built under its own status. If building it fails, -89129 is still raised,
  // only without the terminal's name.
  nQWSDX100::tStatus2Description description;
  tStatus2 building;
  description.addReportItem(
      kUsageNameLookedUp, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(terminal, building), building);
  raise(status, kErrorTerminalNotFound, building.isFatal() ? nullptr : &description, where);
}

// Replaces each UTF-16 unit outside ASCII with '?', so the result has as many characters as the
// input has units.
std::string ascii(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

class tTerminalUtilities final : public iTerminalUtilities {
 public:
  // Takes ownership of the configuration, which the destructor finalizes.
  explicit tTerminalUtilities(nQWTVC100::tTVCConfiguration* configuration) : _configuration(configuration) {}
  ~tTerminalUtilities() override {
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(_configuration, closing);
  }
  tTerminalUtilities(const tTerminalUtilities&) = delete;
  tTerminalUtilities& operator=(const tTerminalUtilities&) = delete;

  // "PFI0" with `fromDevice` being Dev1 becomes "/Dev1/PFI0". The device part is read back from
  // the configuration, while the terminal part keeps the caller's spelling. With `checkTerminal` 0
  // the device must still be found, but the terminal isn't looked up in the catalogue.
  void resolveTerminalName(const std::u16string& terminal, const tSSGUID& fromDevice,
                           std::u16string& resolved, std::uint32_t checkTerminal, tStatus2& status) override {
    if (status.isFatal()) return;
    const tTerminalParts parts = splitTerminalName(terminal);
    const tSSGUID owner = _owner(terminal, parts, fromDevice, checkTerminal != 0, status);
    if (status.isFatal()) return;
    nQWKVRS100::tCaseInsensitiveWString name;
    _devices().getDeviceIdentifier(owner, name, status);
    if (status.isFatal()) return;
    resolved = u"/" + std::u16string(name.data(), name.size()) + u"/" + parts.terminal;
  }

  void findTerminalOwnerFromDevice(const std::u16string& terminal, const tSSGUID& fromDevice, tSSGUID& owner,
                                   std::string& detail, tStatus2& status) override {
    if (status.isFatal()) return;
    const tTerminalParts parts = splitTerminalName(terminal);
    const tSSGUID found = _owner(terminal, parts, fromDevice, true, status);
    if (status.isFatal()) return;
    owner = found;
    detail = ascii(parts.terminal);
  }

  void findTerminalOwner(const std::u16string& terminal, tSSGUID& owner, std::string& detail,
                         tStatus2& status) override {
    // The null device leaves nothing to fall back on, so a name without a device part, such as
    // "PFI0", ends in -89129.
    findTerminalOwnerFromDevice(terminal, tSSGUID{}, owner, detail, status);
  }

 private:
  nQWTVC100::tDeviceConfiguration& _devices() { return _configuration->getDeviceConfiguration(); }

  /// The device that the name means and that has its terminal; -89129 when there is none.
  tSSGUID _owner(const std::u16string& written, const tTerminalParts& parts, const tSSGUID& fromDevice,
                 bool checkTerminal, tStatus2& status) {
    if (status.isFatal()) return {};
    if (parts.terminal.empty() || (parts.device.empty() && fromDevice.isNull())) {
      raiseUnknownTerminal(written, status);
      return {};
    }
    // A device written in the name wins over `fromDevice`, which serves only names without one.
    tSSGUID device = fromDevice;
    if (!parts.device.empty()) {
      // An unknown device leaves the terminal unknown as named.
      tStatus2 finding;
      device = _devices().getDeviceGuidByDeviceIdentifier(nQWKVRS100::tCaseInsensitiveWString(parts.device),
                                                          finding);
      if (finding.isFatal()) {
        raiseUnknownTerminal(written, status);
        return {};
      }
    }
    if (!checkTerminal) return device;
    // A product number that can't be read, a product without a family and a terminal that the
    // family lacks all end in the same -89129. The separate status keeps the configuration's own
    // error from the caller.
    tStatus2 reading;
    const tTerminalFamily* family = findTerminalFamily(_devices().getProductNumber(device, reading));
    if (reading.isFatal() || !family || !hasTerminal(*family, parts.terminal)) {
      raiseUnknownTerminal(written, status);
      return {};
    }
    return device;
  }

  nQWTVC100::tTVCConfiguration* _configuration;
};

}  // namespace

iTerminalUtilities* tTerminalUtilitiesFactory::createTerminalUtilities(std::uint32_t remote,
                                                                       const std::u16string& host,
                                                                       tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // `host` is used only when `remote` is not 0; otherwise null selects the configuration.
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(remote ? host.c_str() : nullptr, 0, status);
  if (!configuration) return nullptr;
  // Once constructed, the object owns the configuration. If the allocation fails no destructor
  // will run, so the configuration has to be finalized here, and null is returned.
  auto* utilities = new (std::nothrow) tTerminalUtilities(configuration);
  if (!utilities) {
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    raise(status, kErrorOutOfMemory);
  }
  return utilities;
}

void tTerminalUtilitiesFactory::destroyTerminalUtilities(iTerminalUtilities* utilities, tStatus2&) {
  // Deleting through the interface runs the destructor that finalizes the configuration; null is
  // accepted and does nothing.
  delete utilities;
}

// Only a leading slash marks a device part, and only the next slash ends it:
// "/Dev1/ai/StartTrigger" gives "Dev1" and "ai/StartTrigger", while "ai/StartTrigger" is all
// terminal. "/Dev1" gives a device and an empty terminal, which _owner() refuses.
tTerminalParts splitTerminalName(std::u16string_view name) {
  if (name.empty() || name.front() != u'/') return {{}, std::u16string(name)};
  const std::size_t slash = name.find(u'/', 1);
  if (slash == std::u16string_view::npos) return {std::u16string(name.substr(1)), {}};
  return {std::u16string(name.substr(1, slash - 1)), std::u16string(name.substr(slash + 1))};
}

}  // namespace nQWLZB220
