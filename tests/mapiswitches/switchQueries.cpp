// The switch items that user-interface controls are offered, as the loaded switch service names them for
// a simulated switch of the catalogue.

#include <gtest/gtest.h>

#include "qwavl/tValue.h"
#include "qwmsai/names/ioControlInfo.h"
#include "qwmsai/names/queryLists.h"
#include "qwmsai/utilities/clearCaches.h"
#include "switchFixture.h"

namespace {

using namespace nTest;
using namespace nQWMSAI100;

// Each test's switches go with its home folder: the broker's hold on the store and the switch service's
// state are let go at the end.
class SwitchQueries : public testing::Test {
 protected:
  // Runs even when a test body stopped at an ASSERT. The caches are emptied first, so the count
  // read afterwards shows only sessions that are still held; a getSession without its
  // releaseSession would leave it above zero.
  void TearDown() override {
    EXPECT_EQ(clearCaches(), 0);
    tStatus2 status;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
};

TEST_F(SwitchQueries, RelaysAndChannelsOfASwitchAreNamedAfterItAndComeInNameOrder) {
  tStatus2 status;
  const tString name = saveSimulatedSwitch(2, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const std::u16string prefix = u"/" + name.str() + u"/";
  tControlObjectQueryList list;
  // Starts at 0 so that the 1 expected below can only have been written by the call.
  std::uint32_t complete = 0;
  nQWMS100::tLocalZYSGlobalSystemStorageURL local(status);
  // The mask 0x7 joins the bits 1, 2 and 4, so relays (2), topologies (4) and channels come back
  // in one list; the 0 leaves topologies unmerged.
  buildSwitchTopologyQueryList(local, 0, 0x7, list, complete, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(complete, 1u);
  // Stops the test before front() and back() are used on an empty list.
  ASSERT_GT(list.entries().size(), 3u);
  EXPECT_EQ(list.entries().front().name, u"Configured Topology");
  std::vector<std::u16string> relays, channels, topologies;
  for (const tControlObjectInfo& entry : list.entries()) {
    // The fixed item belongs to no device, so the owner and prefix checks below would not hold for
    // it.
    if (entry.isFixedItem) continue;
    EXPECT_EQ(entry.owner, name);
    // Topology names carry no "/device/" prefix, so they are set apart before the prefix is
    // checked and cut off.
    if (entry.kindBits == 4) {
      topologies.push_back(entry.name.str());
      continue;
    }
    EXPECT_TRUE(entry.name.view().starts_with(prefix))
        << std::string(entry.name.str().begin(), entry.name.str().end());
    (entry.kindBits == 2 ? relays : channels).push_back(entry.name.str().substr(prefix.size()));
  }
  // Guards the index 10 below. Name order here counts numbers by value: plain text order would put
  // k10 straight after k1, at index 2, where k2 is expected.
  ASSERT_GE(relays.size(), 11u);
  EXPECT_EQ(relays[0], u"k0");
  EXPECT_EQ(relays[2], u"k2");
  EXPECT_EQ(relays[10], u"k10");
  EXPECT_NE(std::find(channels.begin(), channels.end(), u"com0"), channels.end());
  // The last channel of the second card: two cards of 16 channels give ch0 to ch31.
  EXPECT_NE(std::find(channels.begin(), channels.end(), u"ch31"), channels.end());
  // The topologies that the switch's product offers follow its items, in name order.
  EXPECT_EQ(topologies, (std::vector<std::u16string>{u"1-Wire 16x1", u"2-Wire 8x1"}));
  EXPECT_EQ(list.entries().back().name, u"2-Wire 8x1");
}

TEST_F(SwitchQueries, MergedTopologiesAreListedOnceWithEveryDeviceThatOffersThem) {
  tStatus2 status;
  const tString first = saveSimulatedSwitch(1, status);
  const tString second = saveSimulatedSwitch(1, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // Both switches are saved in the same way, so the store has to tell their names apart; the owner
  // checks below rely on that.
  ASSERT_NE(first, second);
  nQWMS100::tLocalZYSGlobalSystemStorageURL local(status);
  // Lists topologies only, as pairs of name and owner, for either merge setting. Errors gather in
  // the test's status, which is checked after the calls.
  const auto topologies = [&](std::uint32_t merge) {
    tControlObjectQueryList list;
    std::uint32_t complete = 0;
    buildSwitchTopologyQueryList(local, merge, 0x4, list, complete, status);
    EXPECT_EQ(complete, 1u);
    std::vector<std::pair<std::u16string, std::u16string>> found;
    for (const tControlObjectInfo& entry : list.entries()) {
      EXPECT_EQ(entry.kindBits, 4);
      found.emplace_back(entry.name.str(), entry.owner.str());
    }
    return found;
  };
  // Unmerged, each device in name order lists both of its topologies.
  const auto apart = topologies(0);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // One fixed item plus two devices with two topologies each makes 5, which also makes the indexes
  // 1 and 3 below valid.
  ASSERT_EQ(apart.size(), 5u);
  EXPECT_EQ(apart[0].first, u"Configured Topology");
  // Which switch sorts first is not assumed: the owners are read from the first entry of each
  // device's pair, then checked to be the two saved names in either order.
  const std::u16string& before = apart[1].second;
  const std::u16string& after = apart[3].second;
  EXPECT_TRUE((before == first.str() && after == second.str()) ||
              (before == second.str() && after == first.str()));
  const decltype(apart) eachDevice{{u"Configured Topology", u""},
                                   {u"1-Wire 16x1", before},
                                   {u"2-Wire 8x1", before},
                                   {u"1-Wire 16x1", after},
                                   {u"2-Wire 8x1", after}};
  EXPECT_EQ(apart, eachDevice);
  // Merged, each topology comes once, owned by both devices in that order.
  const std::u16string both = before + u", " + after;
  const decltype(apart) merged{{u"Configured Topology", u""}, {u"1-Wire 16x1", both}, {u"2-Wire 8x1", both}};
  EXPECT_EQ(topologies(1), merged);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

// Two switches are saved so that the chosen one has to be found within an owner text that names
// both.
TEST_F(SwitchQueries, ASwitchControlShowsTheTopologiesThatTheChosenDeviceOffers) {
  tStatus2 status;
  saveSimulatedSwitch(1, status);
  const tString chosen = saveSimulatedSwitch(1, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const auto shown = [&](const tString& device) {
    // The same bit 4 that marks topologies in the query list. The properties hold pointers to this
    // value and to the owner, so both must live until getIONames returns.
    nQWAVL100::tValue<std::uint32_t> topologiesOnly(4);
    nQWAVL100::tValue<tString> owner(device);
    const tIOControlProperties properties{{tString(u"displayFilter"), &topologiesOnly},
                                          {tString(u"device"), &owner}};
    tIONames names;
    std::vector<tIONameInfo> infos;
    tIOControlInfoManager::instance()->getIONames(tString(), u"MovraSwitch", properties, names, infos,
                                                  status);
    std::vector<std::u16string> items;
    for (const tIONameInfo& info : infos)
      if (info.kind == 0) items.push_back(info.name.str());
    return items;
  };
  // The merged entries name both switches; a device that offers none shows only the fixed item.
  EXPECT_EQ(shown(chosen),
            (std::vector<std::u16string>{u"Configured Topology", u"1-Wire 16x1", u"2-Wire 8x1"}));
  // An unknown device is not an error: the status checked next is still 0.
  EXPECT_EQ(shown(tString(u"NoSuchSwitch")), (std::vector<std::u16string>{u"Configured Topology"}));
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

}  // namespace
