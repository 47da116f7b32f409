/*
 * Turns a scan list into its entries and one device path for each distinct switch device. Entries
 * are split at semicolons and expanded into connections, and each connection must name the same
 * device on both sides of its arrow. Results gather in locals and reach the caller only at the
 * end, so a failure leaves both output lists as they were.
 */
#include "qwkzeu/scanningService.h"

#include <algorithm>
#include <type_traits>

#include "qwkvra/status/switchServices.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmsai/listFunctions.h"

namespace {

using nQWKVRF100::raise;
using tText = nQWKVRS100::tCaseInsensitiveWString;

// Inner blanks survive: " a b " becomes "a b". Text of blanks alone gives an empty string.
std::u16string trimmed(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u" \t\r\n");
  if (first == std::u16string_view::npos) return {};
  return std::u16string(text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1));
}

/// The device of "[/]device/channel"; empty when the text has no device part.
tText deviceOf(std::u16string_view channel) {
  channel = trimmed(channel);
  if (!channel.empty() && channel.front() == u'/') channel.remove_prefix(1);
  const std::size_t slash = channel.find(u'/');
  return slash == std::u16string_view::npos || slash == 0 ? tText()
                                                          : tText(std::u16string(channel.substr(0, slash)));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void getStandaloneScanningTreeConstructionData(
    const tText& scanList, nQWKZEU100::tScanEntries& entries, nQWKZEU100::tScanDevices& devices,
    nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tText> switches;
  nQWKZEU100::tScanEntries found;
  std::u16string_view rest = scanList.str();
  while (!rest.empty()) {
    // With "a;b" the first pass takes "a" and removes two characters. The second finds no
    // semicolon, so `end` becomes the size, 1, and the removal is capped at 1, since removing more
    // than is left would be undefined.
    const std::size_t end = std::min(rest.find(u';'), rest.size());
    const std::u16string entry = trimmed(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Blank entries are skipped, so a trailing or doubled semicolon is accepted.
    if (entry.empty()) continue;
    std::vector<tText> connections;
    nQWMSAI100::cpStringWcToVector(tText(entry), connections, status);
    if (status.isFatal()) return;
    for (const tText& connection : connections) {
      const std::size_t arrow = connection.str().find(u"->");
      const tText from =
          arrow == std::u16string::npos ? tText() : deviceOf(connection.view().substr(0, arrow));
      const tText to =
          arrow == std::u16string::npos ? tText() : deviceOf(connection.view().substr(arrow + 2));
      // A connection without an arrow has an empty `from` and is refused here as well.
      if (from.empty() || from != to)
        return raise(status, kErrorScanListInvalid, {{kUsageDevice, connection}});
      if (std::find(switches.begin(), switches.end(), from) == switches.end()) switches.push_back(from);
    }
    // The entry is kept as its trimmed text, not as the connections it expands to, and repeated
    // entries stay.
    found.push_back(entry);
  }
  if (found.empty()) return raise(status, kErrorScanListInvalid, {{kUsageDevice, scanList}});
  nQWKZEU100::tScanDevices paths;
  for (const tText& device : switches) {
    nQWMAS100::tDevicePathSpecification& path = paths.emplace_back();
    path.setName(device, status);
    path.getExpertConfigurationListRef(status).emplace_back().setExpertName(nQWKZEU100::kScanExpertClass,
                                                                            status);
  }
  // Building the paths can fail too, so this check must precede the moves.
  if (status.isFatal()) return;
  entries = std::move(found);
  devices = std::move(paths);
}

// C linkage leaves the parameter types out of the symbol, so this is what ties the signature to
// the pointer type declared for callers.
static_assert(std::is_same_v<decltype(&getStandaloneScanningTreeConstructionData),
                             nQWKZEU100::tGetScanningTreeConstructionData>);
