// The switches of this machine's configuration store as a switch service sees them (qwkzdu/switchLayout.h),
// with one relay for each pair of a channel and a common of a card: "k<row>" when a card has one common,
// else "k<row>c<column>". Each relay keeps its position and how often it has closed, and a relay that moves
// settles in its switch's settling time. What a device is set to lasts as long as the service is loaded and
// the store keeps the device as it was.

#include "qwmsai/switches/switchService.h"
#include "qwkzdu/switchLayout.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/status/channelCreation.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/switchServices.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/switchNumbers.h"
#include "qwkvra/switchServiceNumbers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/listFunctions.h"

namespace nQWKZDU100 {

namespace {

using nQWKVRA100::tStorageClass;
using nQWKVRF100::raise;
using tClock = std::chrono::steady_clock;

struct tRelay {
  bool closed = false;
  std::uint32_t count = 0;
};

struct tSwitch : tSwitchLayout {
  /// The stored device that the switch was made from, its layout as the store gave it, and the store's
  /// change number when that was last compared with the store.
  tSSGUID guid{};
  tSwitchLayout stored;
  std::uint64_t checkedAt = 0;
  /// What the switch's product can be set to.
  std::vector<tText> offeredTopologies;
  std::vector<tRelay> relays;
  /// How often the relay at each place of each card has closed, kept across topologies: a topology with
  /// fewer relays a card leaves the counts of the others for one that has them again.
  std::vector<std::vector<std::uint32_t>> cardClosings;
  std::map<tText, std::int32_t> channelUsage;
  double settlingTime = 0.001;
  /// When the relays that moved last have settled.
  tClock::time_point settlesAt{};
  /// Switch features that are on or off: 1 or 0, whatever other number turned them on.
  std::uint32_t autoConnectAB = 0, powerDownLatch = 0, busSharing = 0;
};

/// The read-only properties of the simulated cards, by selector: the most voltage, current and power that
/// a relay switches and carries, its bandwidth, and its times.
constexpr double kCardProperties[] = {150.0, 150.0, 1.0, 1.0, 2.0, 2.0, 60.0, 30.0, 1e7, 0.0005, 0.0005, 1e8};

std::mutex lock;

std::u16string decimal(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}
std::map<tText, tSwitch>* switches = nullptr;

void reset(tSwitch& device) {
  device.relays.assign(device.channels() * device.topology.columns, tRelay{});
  device.channelUsage.clear();
}

std::uint32_t relaysPerCard(const tSwitch& device) { return device.topology.rows * device.topology.columns; }

/// Keeps the closing counts of the relays by their place on their card.
void keepClosings(tSwitch& device) {
  const std::uint32_t perCard = relaysPerCard(device);
  if (perCard == 0) return;
  device.cardClosings.resize(device.cards);
  for (std::uint32_t index = 0; index < device.relays.size(); ++index) {
    std::vector<std::uint32_t>& card = device.cardClosings[index / perCard];
    card.resize(std::max<std::size_t>(card.size(), perCard));
    card[index % perCard] = device.relays[index].count;
  }
}

/// Gives the relays of the switch's topology the counts kept for their places.
void restoreClosings(tSwitch& device) {
  const std::uint32_t perCard = relaysPerCard(device);
  for (std::uint32_t index = 0; perCard && index < device.relays.size(); ++index) {
    const std::uint32_t card = index / perCard, place = index % perCard;
    if (card < device.cardClosings.size() && place < device.cardClosings[card].size())
      device.relays[index].count = device.cardClosings[card][place];
  }
}

std::uint32_t onOrOff(std::uint32_t value) { return value != 0 ? 1 : 0; }

/// The change number of the session's stores, read from their back ends without a read lock: a number
/// read while a save is under way is that of the store before it, and the next call sees the new one.
std::uint64_t changeNumberOf(nQWMS100::iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return 0;
  auto* stores = dynamic_cast<nQWMS100::tStorageSession*>(session);
  if (!stores) return nQWMS100::tStorageSessionReaderWithLock(session, status).getLastChangeNumber(status);
  const std::uint64_t primary = stores->getPrimaryAccessor(status)->getLastChangeNumber(status);
  return primary + stores->getSecondaryAccessor(status)->getLastChangeNumber(status);
}

bool sameLayout(const tSwitchLayout& first, const tSwitchLayout& second) {
  return first.topologyName == second.topologyName && first.cards == second.cards;
}

/// The switch of that name as the store describes it, made on first use; null with -200193 for a name
/// that is no stored switch device. A switch follows the store: while the store's change number stays,
/// the switch is taken as it is; once it moves, a switch whose device was deleted, replaced or laid out
/// anew is made again from the store, and one that the change left alone keeps its relays and settings.
tSwitch* findSwitch(const tText& name, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!switches) switches = new std::map<tText, tSwitch>;
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  if (status.isFatal()) return nullptr;
  const std::uint64_t changeNumber = changeNumberOf(session.get(), status);
  if (status.isFatal()) return nullptr;
  const auto cached = switches->find(name);
  if (cached != switches->end() && cached->second.checkedAt == changeNumber) return &cached->second;
  nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
  if (status.isFatal()) return nullptr;
  tStatus2 lookUp;
  tSSGUID guid{};
  reader.getObjectGUIDFromName(tStorageClass::TrellixDevice, name, guid, lookUp);
  if (lookUp.isFatal() || guid.isNull()) {
    if (cached != switches->end()) switches->erase(cached);
    raise(status, kErrorNotASwitch, {{kUsageDevice, name}});
    return nullptr;
  }
  const tSwitchLayout stored = readSwitchLayout(reader, guid, name, status);
  if (status.isFatal()) return nullptr;
  if (cached != switches->end() && cached->second.guid == guid && sameLayout(cached->second.stored, stored)) {
    cached->second.checkedAt = changeNumber;
    return &cached->second;
  }
  // A rename leaves the switch as it was: its relays stay where they are, and go under the new name.
  if (cached == switches->end()) {
    const auto renamed = std::find_if(switches->begin(), switches->end(), [&](const auto& entry) {
      return entry.second.guid == guid && sameLayout(entry.second.stored, stored);
    });
    if (renamed != switches->end()) {
      auto node = switches->extract(renamed);
      node.key() = name;
      node.mapped().checkedAt = changeNumber;
      return &switches->insert(std::move(node)).position->second;
    }
  }
  tSwitch device;
  static_cast<tSwitchLayout&>(device) = stored;
  device.guid = guid;
  device.stored = stored;
  device.checkedAt = changeNumber;
  tSSGUID product{};
  reader.getClassIDForObject(guid, product, status);
  tStatus2 offering;
  nQWMS100::tCapabilitiesAccessor::getClassStringVtrAttribute(
      nQWMS100::tURL(), product, kAttrTrellixTopologies, device.offeredTopologies, offering);
  if (status.isFatal()) return nullptr;
  reset(device);
  if (cached != switches->end()) {
    cached->second = std::move(device);
    return &cached->second;
  }
  return &switches->emplace(name, std::move(device)).first->second;
}

/// Splits "[/]device/item".
bool splitName(const tText& text, tText& device, tText& item) {
  std::u16string_view whole = text.str();
  if (!whole.empty() && whole.front() == u'/') whole.remove_prefix(1);
  const std::size_t slash = whole.find(u'/');
  if (slash == std::u16string_view::npos || slash == 0 || slash + 1 == whole.size()) return false;
  device = tText(std::u16string(whole.substr(0, slash)));
  item = tText(std::u16string(whole.substr(slash + 1)));
  return true;
}

std::u16string relayName(const tSwitch& device, std::uint32_t index) {
  const std::uint32_t columns = device.topology.columns;
  const std::u16string row = u"k" + decimal(index / columns);
  return columns == 1 ? row : row + u"c" + decimal(index % columns);
}

/// The relay of "device/relay"; -200180 naming the text for an item that the switch does not have.
tRelay* findRelay(const tText& text, tSwitch** owner, tStatus2& status) {
  tText deviceName, item;
  if (!splitName(text, deviceName, item)) {
    raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, text}});
    return nullptr;
  }
  tSwitch* device = findSwitch(deviceName, status);
  if (!device) return nullptr;
  if (owner) *owner = device;
  for (std::uint32_t index = 0; index < device->relays.size(); ++index)
    if (item == tText(relayName(*device, index))) return &device->relays[index];
  raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, text}});
  return nullptr;
}

/// The relay that joins a channel and a common of one switch, given in either order.
tRelay* relayBetween(const tText& first, const tText& second, tSwitch** owner, tStatus2& status) {
  tText firstDevice, firstItem, secondDevice, secondItem;
  if (!splitName(first, firstDevice, firstItem) || !splitName(second, secondDevice, secondItem)) {
    raise(status, kErrorSwitchItemUnknown,
          {{kUsageDevice, splitName(first, firstDevice, firstItem) ? second : first}});
    return nullptr;
  }
  tSwitch* device = findSwitch(firstDevice, status);
  if (!device) return nullptr;
  if (owner) *owner = device;
  // A name that the switch does not have is refused as unknown, as a relay's is; two channels that it has
  // but that no relay joins are no path.
  for (const auto& [whole, item] : {std::pair{&first, &firstItem}, {&second, &secondItem}}) {
    if (isChannelOf(*device, *item)) continue;
    raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, *whole}});
    return nullptr;
  }
  const std::optional<std::uint32_t> relay = relayJoining(*device, firstItem, secondItem);
  if (firstDevice != secondDevice || !relay) {
    raise(status, kErrorSwitchPathUnavailable, {{kUsageDevice, first}, {kUsageDevice, second}});
    return nullptr;
  }
  return &device->relays[*relay];
}

/// A relay that moves now has settled once the switch's settling time has passed; a time longer than the
/// clock counts is never over.
void startSettling(tSwitch& device) {
  const tClock::time_point now = tClock::now();
  const tClock::time_point settled =
      device.settlingTime >= std::chrono::duration<double>(tClock::time_point::max() - now).count() / 2
          ? tClock::time_point::max()
          : now + std::chrono::duration_cast<tClock::duration>(
                      std::chrono::duration<double>(device.settlingTime));
  device.settlesAt = std::max(device.settlesAt, settled);
}

void move(tSwitch& device, tRelay& relay, bool closed) {
  if (relay.closed == closed) return;
  if (closed) ++relay.count;
  relay.closed = closed;
  startSettling(device);
}

/// Waits, outside the service's lock, until relays that settle by then have settled, when the caller asked
/// for it and the call succeeded.
void settleIfAsked(std::uint32_t waitForSettling, tClock::time_point settlesAt, const tStatus2& status) {
  if (waitForSettling && status.isNotFatal() && settlesAt > tClock::now())
    std::this_thread::sleep_until(settlesAt);
}

/// The names of a list, expanded.
std::vector<tText> namesOf(const tText& list, tStatus2& status) {
  std::vector<tText> names;
  nQWMSAI100::parseColonSyntaxStringToVectorW(list, names, status);
  return names;
}

/// Runs `body` on every "a->b" connection of the list.
template <class Body>
void forEachConnection(const tText& list, tStatus2& status, Body body) {
  std::vector<tText> connections;
  nQWMSAI100::cpStringWcToVector(list, connections, status);
  if (status.isNotFatal() && connections.empty())
    return raise(status, kErrorChannelStringEmpty, {{kUsageDevice, list}});
  for (const tText& connection : connections) {
    if (status.isFatal()) return;
    const std::size_t arrow = connection.str().find(u"->");
    if (arrow == std::u16string::npos)
      return raise(status, kErrorSwitchPathUnavailable,
                   {{kUsageDevice, connection},
                    {kUsageText, list},
                    {kUsageExpectedValue, tText(u"device/channel->device/channel")}});
    body(tText(connection.str().substr(0, arrow)), tText(connection.str().substr(arrow + 2)));
  }
}

/// The relays of every connection of the list, none when one of them is refused: a refused list moves no
/// relay.
std::vector<std::pair<tSwitch*, tRelay*>> relaysOfConnections(const tText& list, tStatus2& status) {
  std::vector<std::pair<tSwitch*, tRelay*>> relays;
  forEachConnection(list, status, [&](const tText& a, const tText& b) {
    tSwitch* device = nullptr;
    if (tRelay* relay = relayBetween(a, b, &device, status)) relays.emplace_back(device, relay);
  });
  if (status.isFatal()) relays.clear();
  return relays;
}

template <class Body>
void withSwitch(const tText& name, tStatus2& status, Body body) {
  if (status.isFatal()) return;
  std::lock_guard hold(lock);
  if (tSwitch* device = findSwitch(name, status)) body(*device);
}

/// A colon-range list of numbered names: "k0:15".
tText rangeOf(std::u16string_view prefix, std::uint32_t count) {
  if (count == 0) return tText();
  std::u16string text(prefix);
  text += decimal(0);
  if (count > 1) text += u":" + decimal(count - 1);
  return tText(text);
}

tText relayNamesOf(const tSwitch& device) {
  if (device.topology.columns == 1) return rangeOf(u"k", device.channels());
  std::u16string text;
  for (std::uint32_t index = 0; index < device.relays.size(); ++index)
    text += (index ? u", " : u"") + relayName(device, index);
  return tText(text);
}

tText channelNamesOf(const tSwitch& device) {
  return tText(rangeOf(u"ch", device.channels()).str() + u", " + rangeOf(u"com", device.commons()).str());
}

}  // namespace

}  // namespace nQWKZDU100

using namespace nQWKZDU100;

#define QW_SWITCH_ENTRY extern "C" __attribute__((visibility("default")))

QW_SWITCH_ENTRY void setSwitchChannelUsage(const tText& name, std::int32_t value, tStatus2& status) {
  tText device, channel;
  if (status.isFatal()) return;
  if (!splitName(name, device, channel))
    return raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, name}});
  withSwitch(device, status, [&](tSwitch& found) {
    if (!isChannelOf(found, channel)) return raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, name}});
    found.channelUsage[channel] = value;
  });
}

QW_SWITCH_ENTRY void getSwitchChannelUsage(const tText& name, std::int32_t* value, tStatus2& status) {
  tText device, channel;
  if (status.isFatal()) return;
  if (!splitName(name, device, channel))
    return raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, name}});
  withSwitch(device, status, [&](tSwitch& found) {
    if (!isChannelOf(found, channel)) return raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, name}});
    if (auto usage = found.channelUsage.find(channel); usage != found.channelUsage.end())
      *value = usage->second;
  });
}

QW_SWITCH_ENTRY void getZYSReadOnlyProperty(const tText& name, std::uint32_t selector, double* value,
                                            tStatus2& status) {
  withSwitch(name, status, [&](tSwitch&) {
    if (selector < std::size(kCardProperties)) *value = kCardProperties[selector];
  });
}

QW_SWITCH_ENTRY void getWireMode(const tText& name, std::uint32_t* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.topology.wires; });
}
QW_SWITCH_ENTRY void getNumberOfRows(const tText& name, std::uint32_t* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.channels(); });
}
QW_SWITCH_ENTRY void getNumberOfColumns(const tText& name, std::uint32_t* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.commons(); });
}
QW_SWITCH_ENTRY void getSettlingTime(const tText& name, double* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.settlingTime; });
}
QW_SWITCH_ENTRY void setSettlingTime(const tText& name, double value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) {
    // A wait shorter than none, one without end, or no number at all, is no time that a relay could
    // settle in.
    constexpr double kLongest = std::numeric_limits<double>::max();
    if (!(value >= 0.0 && value <= kLongest))
      return raise(status, kErrorValueOutOfRange,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrSwitchSettlingTime}},
                    {kUsageRequestedValue, value},
                    {kUsageMinimum, 0.0},
                    {kUsageMaximum, kLongest},
                    {kUsageDevice, name}});
    found.settlingTime = value;
  });
}
QW_SWITCH_ENTRY void hasSwitchSettled(const tText& name, std::uint32_t* value, tStatus2& status) {
  // A relay settles in the switch's settling time after it moved.
  withSwitch(name, status, [&](tSwitch& found) { *value = tClock::now() >= found.settlesAt ? 1 : 0; });
}
QW_SWITCH_ENTRY void setAutoConnectABWhenScanning(const tText& name, std::uint32_t value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { found.autoConnectAB = onOrOff(value); });
}
QW_SWITCH_ENTRY void getAutoConnectABWhenScanning(const tText& name, std::uint32_t* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.autoConnectAB; });
}
QW_SWITCH_ENTRY void setPwrDownLatchRelaysAfterSettling(const tText& name, std::uint32_t value,
                                                        tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { found.powerDownLatch = onOrOff(value); });
}
QW_SWITCH_ENTRY void getPwrDownLatchRelaysAfterSettling(const tText& name, std::uint32_t* value,
                                                        tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.powerDownLatch; });
}
QW_SWITCH_ENTRY void getRelayNames(const tText& name, tText* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = relayNamesOf(found); });
}
QW_SWITCH_ENTRY void getRelayNames2(const char*, const tText& device, tText* value, tStatus2& status) {
  withSwitch(device, status, [&](tSwitch& found) { *value = relayNamesOf(found); });
}
QW_SWITCH_ENTRY void getNumberOfRelays(const tText& name, std::uint32_t* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = static_cast<std::uint32_t>(found.relays.size()); });
}
QW_SWITCH_ENTRY void getSwitchChannelNames(const tText& name, tText* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = channelNamesOf(found); });
}
QW_SWITCH_ENTRY void getSwitchChannelNames2(const char*, const tText& device, tText* value,
                                            tStatus2& status) {
  withSwitch(device, status, [&](tSwitch& found) { *value = channelNamesOf(found); });
}
QW_SWITCH_ENTRY void getNumberOfSwitchChannels(const tText& name, std::uint32_t* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.channels() + found.commons(); });
}

QW_SWITCH_ENTRY void setTopologyAndReset(const tText& device, const tText& topology, tStatus2& status) {
  withSwitch(device, status, [&](tSwitch& found) {
    // Names are case-insensitive: the topology takes the spelling that the product gives it.
    const auto& offered = found.offeredTopologies;
    const auto offer = std::find(offered.begin(), offered.end(), topology);
    const std::optional<tTopology> parsed =
        offer == offered.end() ? std::nullopt : parseTopology(offer->str());
    if (!parsed) {
      std::vector<std::u16string> allowed;
      for (const tText& offer : offered) allowed.push_back(offer.str());
      return raise(
          status, kErrorSwitchTopologyInvalid,
          {{kUsageDevice, device}, {kUsageSwitchTopology, topology}, {kUsageAllowedValues, allowed}});
    }
    // The cards' relays keep their wear: the counts stay with each relay's place on its card.
    keepClosings(found);
    found.topologyName = *offer;
    found.topology = *parsed;
    // The relays that were closed open now, and settle as any other that moves.
    if (std::any_of(found.relays.begin(), found.relays.end(),
                    [](const tRelay& relay) { return relay.closed; }))
      startSettling(found);
    reset(found);
    restoreClosings(found);
  });
}

namespace {

/// Moves the relay that joins the two channels, and waits for it to settle when asked to.
void moveBetween(const tText& first, const tText& second, bool closed, std::uint32_t waitForSettling,
                 tStatus2& status) {
  if (status.isFatal()) return;
  tClock::time_point settlesAt{};
  {
    std::lock_guard hold(lock);
    tSwitch* device = nullptr;
    if (tRelay* relay = relayBetween(first, second, &device, status)) {
      move(*device, *relay, closed);
      settlesAt = device->settlesAt;
    }
  }
  settleIfAsked(waitForSettling, settlesAt, status);
}

/// Moves the relays of every connection of the list, or none, and waits for them to settle when asked to.
void moveConnections(const tText& list, bool closed, std::uint32_t waitForSettling, tStatus2& status) {
  if (status.isFatal()) return;
  tClock::time_point settlesAt{};
  {
    std::lock_guard hold(lock);
    for (const auto& [device, relay] : relaysOfConnections(list, status)) {
      move(*device, *relay, closed);
      settlesAt = std::max(settlesAt, device->settlesAt);
    }
  }
  settleIfAsked(waitForSettling, settlesAt, status);
}

}  // namespace

QW_SWITCH_ENTRY void connectSingle(const tText& first, const tText& second, std::uint32_t waitForSettling,
                                   tStatus2& status) {
  moveBetween(first, second, true, waitForSettling, status);
}

QW_SWITCH_ENTRY void disconnectSingle(const tText& first, const tText& second, std::uint32_t waitForSettling,
                                      tStatus2& status) {
  moveBetween(first, second, false, waitForSettling, status);
}

QW_SWITCH_ENTRY void findPath(const tText& first, const tText& second, tText* path, std::int32_t* pathStatus,
                              tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(lock);
  tStatus2 finding;
  tSwitch* device = nullptr;
  tRelay* relay = relayBetween(first, second, &device, finding);
  if (!relay) {
    // A switch that does not exist is an error; two channels that no relay joins are an answer.
    if (finding.code != kErrorSwitchPathUnavailable) return nQWKVRF100::merge(status, finding);
    *pathStatus = kSwitchPathUnsupported;
    *path = tText();
    return;
  }
  *pathStatus = relay->closed ? kSwitchPathExists : kSwitchPathAvailable;
  *path = tText(u"[" + first.str() + u"->" + second.str() + u"]");
}

QW_SWITCH_ENTRY void connectMultiple(const tText& list, std::uint32_t waitForSettling, tStatus2& status) {
  moveConnections(list, true, waitForSettling, status);
}

QW_SWITCH_ENTRY void disconnectMultiple(const tText& list, std::uint32_t waitForSettling, tStatus2& status) {
  moveConnections(list, false, waitForSettling, status);
}

/// Returns once the relays that moved before the call have settled; at once when none is settling.
QW_SWITCH_ENTRY void waitForSettling(const tText& device, tStatus2& status) {
  tClock::time_point settlesAt{};
  withSwitch(device, status, [&](tSwitch& found) { settlesAt = found.settlesAt; });
  settleIfAsked(1, settlesAt, status);
}

namespace {

template <class Body>
void forEachRelay(const tText& list, tStatus2& status, Body body) {
  if (status.isFatal()) return;
  std::lock_guard hold(lock);
  const std::vector<tText> names = namesOf(list, status);
  // A list that names no relay would be done without doing anything.
  if (status.isNotFatal() && names.empty())
    return raise(status, kErrorChannelStringEmpty, {{kUsageDevice, list}});
  // Every name is found before any relay moves, so that a refused list changes nothing.
  std::vector<std::pair<tSwitch*, tRelay*>> relays;
  for (const tText& name : names) {
    tSwitch* device = nullptr;
    tRelay* relay = findRelay(name, &device, status);
    if (!relay) return;
    relays.emplace_back(device, relay);
  }
  for (const auto& [device, relay] : relays) body(*device, *relay);
}

/// Moves every relay of the list, or none, and waits for them to settle when asked to.
void moveRelays(const tText& list, bool closed, std::uint32_t waitForSettling, tStatus2& status) {
  tClock::time_point settlesAt{};
  forEachRelay(list, status, [&](tSwitch& device, tRelay& relay) {
    move(device, relay, closed);
    settlesAt = std::max(settlesAt, device.settlesAt);
  });
  settleIfAsked(waitForSettling, settlesAt, status);
}

/// Runs `body` on the one relay that `name` names. A list or range of several relays is no relay's name:
/// answering for one of them would pass its value off as that of the others.
template <class Body>
void forOneRelay(const tText& name, tStatus2& status, Body body) {
  if (status.isFatal()) return;
  std::lock_guard hold(lock);
  const std::vector<tText> names = namesOf(name, status);
  if (status.isFatal()) return;
  if (names.empty()) return raise(status, kErrorChannelStringEmpty, {{kUsageDevice, name}});
  if (names.size() > 1) return raise(status, kErrorSwitchItemUnknown, {{kUsageDevice, name}});
  if (tRelay* relay = findRelay(names.front(), nullptr, status)) body(*relay);
}

}  // namespace

QW_SWITCH_ENTRY void openRelays(const tText& list, std::uint32_t waitForSettling, tStatus2& status) {
  moveRelays(list, false, waitForSettling, status);
}
QW_SWITCH_ENTRY void closeRelays(const tText& list, std::uint32_t waitForSettling, tStatus2& status) {
  moveRelays(list, true, waitForSettling, status);
}
QW_SWITCH_ENTRY void getSingleRelayPosition(const tText& name, std::int32_t* value, tStatus2& status) {
  forOneRelay(name, status,
              [&](tRelay& relay) { *value = relay.closed ? kRelayPositionClosed : kRelayPositionOpen; });
}
QW_SWITCH_ENTRY void getSingleRelayCount(const tText& name, std::uint32_t* value, tStatus2& status) {
  forOneRelay(name, status, [&](tRelay& relay) { *value = relay.count; });
}
QW_SWITCH_ENTRY void getMultipleRelayPositions(const tText& list, std::vector<std::int32_t>* values,
                                               tStatus2& status) {
  std::vector<std::int32_t> positions;
  forEachRelay(list, status, [&](tSwitch&, tRelay& relay) {
    positions.push_back(relay.closed ? kRelayPositionClosed : kRelayPositionOpen);
  });
  if (status.isNotFatal()) *values = std::move(positions);
}
QW_SWITCH_ENTRY void getMultipleRelayCounts(const tText& list, std::vector<std::uint32_t>* values,
                                            tStatus2& status) {
  std::vector<std::uint32_t> counts;
  forEachRelay(list, status, [&](tSwitch&, tRelay& relay) { counts.push_back(relay.count); });
  if (status.isNotFatal()) *values = std::move(counts);
}
QW_SWITCH_ENTRY void disconnectAll(const tText& device, std::uint32_t waitForSettling, tStatus2& status) {
  tClock::time_point settlesAt{};
  withSwitch(device, status, [&](tSwitch& found) {
    for (tRelay& relay : found.relays) move(found, relay, false);
    settlesAt = found.settlesAt;
  });
  settleIfAsked(waitForSettling, settlesAt, status);
}
QW_SWITCH_ENTRY void getCurrentTopology(const tText& name, tText* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.topologyName; });
}
QW_SWITCH_ENTRY void getOnBoardTemperatureInDegreesCelsius(const tText& name, double* value,
                                                           tStatus2& status) {
  withSwitch(name, status, [&](tSwitch&) { *value = 25.0; });
}
QW_SWITCH_ENTRY void setAnlgBusSharingEnable(const tText& name, std::uint32_t value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { found.busSharing = onOrOff(value); });
}
QW_SWITCH_ENTRY void getAnlgBusSharingEnable(const tText& name, std::uint32_t* value, tStatus2& status) {
  withSwitch(name, status, [&](tSwitch& found) { *value = found.busSharing; });
}

// Each entry has the type that the library binds it as.
#define QW_CHECK_ENTRY(name, type) static_assert(std::is_same_v<decltype(&::name), nQWKZDU100::type>);
QW_IMMEDIATE_SWITCH_ENTRIES(QW_CHECK_ENTRY)
#undef QW_CHECK_ENTRY

/// The switches' state goes when the service is unloaded.
__attribute__((destructor)) static void forgetSwitches() {
  delete switches;
  switches = nullptr;
}
