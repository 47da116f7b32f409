#pragma once

// How a switch device of this machine's store is laid out, as both switch services see it: its cards share
// one topology, "<wires>-Wire <rows>x<columns>", and every card has `rows` channels and `columns` commons,
// numbered on across the cards in slot order (ch0, ch1, ... and com0, com1, ...). A relay joins a channel
// and a common of the same card.

#include <cstdint>
#include <optional>
#include <string>

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/switchNumbers.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"

namespace nQWKZDU100 {

struct tTopology {
  std::uint32_t wires = 0, rows = 0, columns = 0;
};

inline std::optional<tTopology> parseTopology(const std::u16string& text) {
  tTopology topology;
  std::size_t at = 0;
  const auto number = [&](std::uint32_t& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') value = value * 10 + (text[at++] - u'0');
    return at > start && value > 0;
  };
  const auto word = [&](std::u16string_view expected) {
    if (text.compare(at, expected.size(), expected) != 0) return false;
    at += expected.size();
    return true;
  };
  if (!number(topology.wires) || !word(u"-Wire ") || !number(topology.rows) || !word(u"x") ||
      !number(topology.columns) || at != text.size())
    return std::nullopt;
  return topology;
}

/// The number after the prefix, when that is all the item is: 3 for "ch3" after "ch".
inline std::optional<std::uint32_t> numbered(const std::u16string& item, std::u16string_view prefix) {
  using tText = nQWKVRS100::tCaseInsensitiveWString;
  if (item.size() <= prefix.size() || tText(item.substr(0, prefix.size())) != tText(std::u16string(prefix)))
    return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t at = prefix.size(); at < item.size(); ++at) {
    if (item[at] < u'0' || item[at] > u'9') return std::nullopt;
    value = value * 10 + (item[at] - u'0');
  }
  return value;
}

/// What the store says of one switch device: its topology's name, and how many cards it has.
struct tSwitchLayout {
  nQWKVRS100::tCaseInsensitiveWString topologyName;
  tTopology topology;
  std::uint32_t cards = 0;

  std::uint32_t channels() const { return topology.rows * cards; }
  std::uint32_t commons() const { return topology.columns * cards; }
};

/// Whether the item is one of the switch's channels ("ch<n>") or commons ("com<n>").
inline bool isChannelOf(const tSwitchLayout& layout, const nQWKVRS100::tCaseInsensitiveWString& item) {
  const std::optional<std::uint32_t> row = numbered(item.str(), u"ch"), column = numbered(item.str(), u"com");
  return (row && *row < layout.channels()) || (column && *column < layout.commons());
}

/// The index of the relay that joins a channel and a common of one card, given in either order; none for
/// two items that no relay joins or that the switch does not have.
inline std::optional<std::uint32_t> relayJoining(const tSwitchLayout& layout,
                                                 const nQWKVRS100::tCaseInsensitiveWString& first,
                                                 const nQWKVRS100::tCaseInsensitiveWString& second) {
  if (!isChannelOf(layout, first) || !isChannelOf(layout, second)) return std::nullopt;
  // The side whose item is "ch<n>" is the channel.
  const bool reversed = !numbered(first.str(), u"ch");
  const std::optional<std::uint32_t> channel = numbered((reversed ? second : first).str(), u"ch");
  const std::optional<std::uint32_t> common = numbered((reversed ? first : second).str(), u"com");
  const std::uint32_t rows = layout.topology.rows, columns = layout.topology.columns;
  if (!channel || !common || rows == 0 || *channel / rows != *common / columns) return std::nullopt;
  return *channel * columns + *common % columns;
}

/// The layout of the stored switch device `device`, named `name`.
inline tSwitchLayout readSwitchLayout(nQWMS100::tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                      const nQWKVRS100::tCaseInsensitiveWString& name,
                                      nQWSDX100::tStatus2& status) {
  tSwitchLayout layout;
  reader.getAttributeString(device, kAttrSwitchTopology, layout.topologyName, status);
  std::vector<tSSGUID> cards;
  reader.appendObjectsForStorageClass(nQWKVRA100::tStorageClass::TrellixCard, cards, status);
  for (const tSSGUID& card : cards) {
    nQWSDX100::tStatus2 own;
    nQWKVRS100::tCaseInsensitiveWString owner;
    reader.getAttributeString(card, kAttrTrellixCardDevice, owner, own);
    if (own.isNotFatal() && owner == name) ++layout.cards;
  }
  layout.topology = parseTopology(layout.topologyName.str()).value_or(tTopology{1, 0, 0});
  return layout;
}

}  // namespace nQWKZDU100
