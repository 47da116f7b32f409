// Chassis synchronisation through the client functions, and the ones whose work another layer plugs in.

#include "adders.h"
#include "qwdpai/devices/deviceQueries.h"
#include "qwdpai/sessions/chassisSynchronization.h"

namespace {

using namespace nTest;

TEST(PluggedServices, SynchronisationRunsDeliverTheirTextEvenWhenTheyFail) {
  // The store has no modular chassis to open a session over, and handle 7 names none.
  tStatus2 opened;
  std::uint32_t handle = 0;
  api::openZMODSyncSession(handle, opened);
  EXPECT_EQ(opened.code, -201460);
  tStatus2 status;
  tTexts texts;
  api::doZMODSyncAutoConfig(7, 1.0, texts, status);
  EXPECT_EQ(status.code, -50020);
  EXPECT_EQ(texts.items, std::vector<std::u16string>{u""});
  tStatus2 untouched;
  api::abortZMODSyncSessionOperation(0, untouched);
  api::addZMODSyncConnections(nullptr, untouched);
  api::removeZMODSyncConnections(u"", nullptr, untouched);
  EXPECT_EQ(untouched.code, 0);
  tTexts connections;
  api::getZMODSyncConnections(connections, untouched);
  EXPECT_EQ(connections.items, std::vector<std::u16string>{u""});
  EXPECT_EQ(untouched.code, 0);
}

}  // namespace

namespace {

using namespace nTest;

TEST(PluggedServices, ControlClassNamesComeInNameOrder) {
  tStatus2 status;
  tTexts names;
  api::getMovraIOClassNames(names, status);
  EXPECT_EQ(names.items,
            (std::vector<std::u16string>{u"MovraChannel", u"MovraDevice", u"MovraPhysChan", u"MovraScale",
                                         u"MovraSwitch", u"MovraTask", u"MovraTerminal"}));
  EXPECT_EQ(status.code, 0);
}

}  // namespace
