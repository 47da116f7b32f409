#include <gtest/gtest.h>

#include "qwms/zys/tChannelCreationOrderAndClassifications.h"

namespace {

using nQWMS100::tChannelCreationOrderAndClassifications;
using tNames = tChannelCreationOrderAndClassifications::tNames;
using tOrder = tChannelCreationOrderAndClassifications::tOrder;
using nQWKVRS100::tCaseInsensitiveWString;

TEST(ChannelCreationOrder, ConstructionChecksBothListsAndClassifiesWithoutCase) {
  const struct {
    tNames channels, second;
    std::int32_t code;
    std::vector<std::uint32_t> flags;
  } cases[] = {
      {{u"a", u"B", u"c"}, {u"b"}, 0, {1, 0, 1}},
      {{u"a", u"b", u"c"}, {u"B", u"c"}, 0, {1, 0, 0}},
      {{u"a", u"A"}, {}, -201081, {}},
      {{u"a", u"b", u"c"}, {u"b", u"B"}, -201082, {}},
      {{}, {u"x"}, -201083, {}},
      {{u"a", u"b"}, {u"a", u"b"}, -201084, {}},
      {{u"a", u"b"}, {u"x"}, -201084, {}},
  };
  for (const auto& c : cases) {
    nQWSDX100::tStatus2 status;
    tOrder order;
    tChannelCreationOrderAndClassifications rules(tCaseInsensitiveWString(u"Task"), c.channels, c.second,
                                                  order, status);
    EXPECT_EQ(status.code, c.code) << c.channels.size() << " " << c.second.size();
    std::vector<std::uint32_t> flags;
    for (const auto& entry : order) flags.push_back(entry.second);
    EXPECT_EQ(flags, c.flags);
    for (std::size_t i = 0; c.code == 0 && i < order.size(); ++i)
      EXPECT_EQ(order[i].first.str(), c.channels[i].str());
  }
}

}  // namespace
