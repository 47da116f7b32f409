// Scanning tasks made from scan lists through the loaded scanning service.

#include <gtest/gtest.h>

#include "qwmsai/switches/scanLists.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwosku/deviceLoader.h"
#include "switchFixture.h"

namespace {

using namespace nTest;
using namespace nQWMSAI100;

class ScanLists : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    name = saveSimulatedSwitch(1, status);
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    ASSERT_EQ(code, 0);
  }
  void TearDown() override {
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }
  std::u16string item(std::u16string_view what) const { return name.str() + u"/" + std::u16string(what); }

  tString name;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(ScanLists, AScanListYieldsATaskThatHoldsItsExpandedList) {
  tStatus2 status;
  tTask* task = nullptr;
  tString taskName(u"Scan");
  const tString scanList(item(u"ch0:1") + u"->" + item(u"com0") + u"; " + item(u"ch5") + u"->" +
                         item(u"com0"));
  MAPICreateSwitchScanlist(&task, taskName, scanList, nullptr, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_TRUE(task);
  tString expanded;
  getSwitchExpandedScanlist(*task, expanded, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(expanded.str(), item(u"ch0") + u"->" + item(u"com0") + u", " + item(u"ch1") + u"->" +
                                item(u"com0") + u"; " + item(u"ch5") + u"->" + item(u"com0"));
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ScanLists, ScanListsThatJoinNoSwitchChannelsMakeNoTask) {
  const struct {
    std::u16string list;
    std::int32_t code;
  } cases[] = {{u"", -200183},
               {item(u"ch0") + u", " + item(u"com0"), -200183},
               {item(u"ch0") + u"->Other/com0", -200183},
               {item(u"ch0:2") + u"->" + item(u"com0:1"), -200183},
               {item(u"ch0") + u"->" + item(u"com0") + u"; ,", -200183},
               // Pairs that no relay of the one 16-channel card joins.
               {item(u"ch16") + u"->" + item(u"com0"), -200183},
               {item(u"ch0") + u"->" + item(u"com1"), -200183},
               {item(u"ch0") + u"->" + item(u"ch1"), -200183},
               {item(u"k0") + u"->" + item(u"com0"), -200183},
               {item(u"ch0:16") + u"->" + item(u"com0"), -200183},
               {std::u16string(100000, u','), -200183},
               {u"Nowhere/ch0->Nowhere/com0", -200193}};
  for (const auto& [list, code] : cases) {
    tStatus2 status;
    tTask* task = reinterpret_cast<tTask*>(1);
    tString taskName(u"Refused");
    MAPICreateSwitchScanlist(&task, taskName, list, nullptr, status);
    EXPECT_EQ(status.code, code) << std::string(list.begin(), list.end());
    EXPECT_EQ(task, nullptr);
  }
  tStatus2 status;
  tString taskName(u"Nowhere");
  // The scanning entry unbound: refused naming the service, and no task, as for any failure of the
  // service.
  tScanningSwitchProxy* proxy = tDynamicLibLoader::instance().getScanningSwitchProxy(status);
  ASSERT_TRUE(proxy);
  const auto entry = proxy->getStandaloneScanningTreeConstructionData;
  proxy->getStandaloneScanningTreeConstructionData = nullptr;
  tStatus2 unbound;
  tTask* task = reinterpret_cast<tTask*>(1);
  MAPICreateSwitchScanlist(&task, taskName, tString(item(u"ch0") + u"->" + item(u"com0")), nullptr, unbound);
  proxy->getStandaloneScanningTreeConstructionData = entry;
  EXPECT_EQ(unbound.code, -200091);
  EXPECT_EQ(task, nullptr);
  MAPICreateSwitchScanlist(nullptr, taskName, tString(item(u"ch0") + u"->" + item(u"com0")), nullptr, status);
  EXPECT_EQ(status.code, -200604);
}

}  // namespace
