#include "qwmsai/switches/scanningService.h"

#include <algorithm>
#include <map>
#include <optional>
#include <type_traits>

#include "qwkvra/status/switchServices.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/usages.h"
#include "qwkzdu/switchLayout.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/listFunctions.h"

namespace {

using nQWKVRF100::raise;
using tText = nQWKVRS100::tCaseInsensitiveWString;

std::u16string trimmed(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u" \t\r\n");
  if (first == std::u16string_view::npos) return {};
  return std::u16string(text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1));
}

/// The device of "[/]device/channel"; empty when the text has no device part.
tText deviceOf(std::u16string_view written) {
  const std::u16string kept = trimmed(written);
  std::u16string_view channel = kept;
  if (!channel.empty() && channel.front() == u'/') channel.remove_prefix(1);
  const std::size_t slash = channel.find(u'/');
  return slash == std::u16string_view::npos || slash == 0 ? tText()
                                                          : tText(std::u16string(channel.substr(0, slash)));
}

/// The item of "[/]device/item".
tText itemOf(std::u16string_view written) {
  const std::u16string kept = trimmed(written);
  const std::size_t slash = kept.find(u'/', kept.starts_with(u'/') ? 1 : 0);
  return slash == std::u16string::npos ? tText() : tText(kept.substr(slash + 1));
}

/// Whether the item is written as a channel or common ("ch<n>", "com<n>") that the switch does not have.
bool isChannelBeyondSwitch(const nQWKZDU100::tSwitchLayout& layout, const tText& item) {
  const bool written = nQWKZDU100::numbered(item.str(), u"ch") || nQWKZDU100::numbered(item.str(), u"com");
  return written && !nQWKZDU100::isChannelOf(layout, item);
}

/// The layout of the switch device of that name on this machine's store; none when it holds no such
/// device.
std::optional<nQWKZDU100::tSwitchLayout> storedSwitch(const tText& name, nQWSDX100::tStatus2& status) {
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  if (status.isFatal()) return std::nullopt;
  nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
  nQWSDX100::tStatus2 lookUp;
  tSSGUID found{};
  reader.getObjectGUIDFromName(nQWKVRA100::tStorageClass::TrellixDevice, name, found, lookUp);
  if (status.isFatal() || lookUp.isFatal() || found.isNull()) return std::nullopt;
  nQWKZDU100::tSwitchLayout layout = nQWKZDU100::readSwitchLayout(reader, found, name, status);
  if (status.isFatal()) return std::nullopt;
  return layout;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void getStandaloneScanningTreeConstructionData(
    const tText& scanList, nQWKZEU100::tScanEntries& entries, nQWKZEU100::tScanDevices& devices,
    nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tText> switches;
  std::map<tText, nQWKZDU100::tSwitchLayout> layouts;
  nQWKZEU100::tScanEntries found;
  std::u16string_view rest = scanList.str();
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(u';'), rest.size());
    const std::u16string entry = trimmed(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // An empty entry between separators would be scanned as a step that connects nothing; separators at
    // the end close the list.
    if (entry.empty()) {
      if (trimmed(rest).empty()) break;
      return raise(status, kErrorScanListInvalid, {{kUsageDevice, scanList}});
    }
    std::vector<tText> connections;
    nQWMSAI100::cpStringWcToVector(tText(entry), connections, status);
    if (status.isFatal()) return;
    // An entry of separators alone joins nothing.
    if (connections.empty()) return raise(status, kErrorScanListInvalid, {{kUsageDevice, tText(entry)}});
    std::u16string expanded;
    for (const tText& connection : connections) {
      const std::size_t arrow = connection.str().find(u"->");
      std::vector<tText> from, to;
      if (arrow != std::u16string::npos) {
        nQWSDX100::tStatus2 parsing;
        nQWMSAI100::parseColonSyntaxStringToVectorW(tText(connection.str().substr(0, arrow)), from, parsing);
        nQWMSAI100::parseColonSyntaxStringToVectorW(tText(connection.str().substr(arrow + 2)), to, parsing);
        if (parsing.isFatal()) from.clear();
      }
      // Ranges on both sides pair up one by one; a single channel on one side joins every one of the other.
      const std::size_t count = std::max(from.size(), to.size());
      if (from.empty() || to.empty() || (from.size() != to.size() && from.size() != 1 && to.size() != 1))
        return raise(status, kErrorScanListInvalid, {{kUsageDevice, connection}});
      for (std::size_t i = 0; i < count; ++i) {
        const tText& a = from[from.size() == 1 ? 0 : i];
        const tText& b = to[to.size() == 1 ? 0 : i];
        const tText device = deviceOf(a.view());
        if (device.empty() || device != deviceOf(b.view()))
          return raise(status, kErrorScanListInvalid, {{kUsageDevice, connection}});
        if (std::find(switches.begin(), switches.end(), device) == switches.end()) {
          const std::optional<nQWKZDU100::tSwitchLayout> layout = storedSwitch(device, status);
          if (!layout) {
            if (status.isFatal()) return;
            return raise(status, kErrorNotASwitch, {{kUsageDevice, device}});
          }
          switches.push_back(device);
          layouts.emplace(device, *layout);
        }
        // A channel written as one but beyond the switch's cards is named; a pair that no relay of the
        // switch joins would be scanned without connecting anything.
        for (const tText* side : {&a, &b})
          if (isChannelBeyondSwitch(layouts.at(device), itemOf(side->view())))
            return raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, tText(trimmed(side->view()))}});
        if (!nQWKZDU100::relayJoining(layouts.at(device), itemOf(a.view()), itemOf(b.view())))
          return raise(status, kErrorScanListInvalid, {{kUsageDevice, connection}});
        expanded += (expanded.empty() ? u"" : u", ") + a.str() + u"->" + b.str();
      }
    }
    found.push_back(expanded);
  }
  if (found.empty()) return raise(status, kErrorScanListInvalid, {{kUsageDevice, scanList}});
  nQWKZEU100::tScanDevices paths;
  for (const tText& device : switches) {
    nQWMAS100::tDevicePathSpecification& path = paths.emplace_back();
    path.setName(device, status);
    path.getExpertConfigurationListRef(status).emplace_back().setExpertName(nQWKZEU100::kScanExpertClass,
                                                                            status);
  }
  if (status.isFatal()) return;
  entries = std::move(found);
  devices = std::move(paths);
}

static_assert(std::is_same_v<decltype(&getStandaloneScanningTreeConstructionData),
                             nQWKZEU100::tGetScanningTreeConstructionData>);
