// The switch items that user-interface controls are offered, as the loaded switch service names them for
// a simulated switch of the catalogue.

#include <gtest/gtest.h>

#include "qwmsai/names/queryLists.h"
#include "switchFixture.h"

namespace {

using namespace nTest;
using namespace nQWMSAI100;

TEST(SwitchQueries, RelaysAndChannelsOfASwitchAreNamedAfterItAndComeInNameOrder) {
  tStatus2 status;
  const tString name = saveSimulatedSwitch(2, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const std::u16string prefix = u"/" + name.str() + u"/";
  tControlObjectQueryList list;
  std::uint32_t complete = 0;
  nQWMS100::tLocalZYSGlobalSystemStorageURL local(status);
  buildSwitchTopologyQueryList(local, 0, 0x7, list, complete, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(complete, 1u);
  ASSERT_GT(list.entries().size(), 3u);
  EXPECT_EQ(list.entries().front().name, u"Configured Topology");
  std::vector<std::u16string> relays, channels;
  for (const tControlObjectInfo& entry : list.entries()) {
    if (entry.isFixedItem) continue;
    EXPECT_EQ(entry.owner, name);
    EXPECT_TRUE(entry.name.view().starts_with(prefix))
        << std::string(entry.name.str().begin(), entry.name.str().end());
    (entry.kindBits == 2 ? relays : channels).push_back(entry.name.str().substr(prefix.size()));
  }
  ASSERT_GE(relays.size(), 11u);
  EXPECT_EQ(relays[0], u"k0");
  EXPECT_EQ(relays[2], u"k2");
  EXPECT_EQ(relays[10], u"k10");
  EXPECT_NE(std::find(channels.begin(), channels.end(), u"com0"), channels.end());
  EXPECT_NE(std::find(channels.begin(), channels.end(), u"ch31"), channels.end());
}

}  // namespace
