// Scanning tasks made from scan lists through the loaded scanning service.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "qwmsai/events/eventRegistration.h"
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

// A stop that never came back would leave the whole test program waiting: the stop runs on a thread of its
// own, and a stop still under way after a few seconds ends the program as a failure.
std::int32_t stopWithinSeconds(tTask* task) {
  auto stopped = std::make_shared<std::promise<std::int32_t>>();
  std::future<std::int32_t> code = stopped->get_future();
  std::thread([task, stopped] {
    tStatus2 status;
    MAPIControl(task, kControlStop, status);
    stopped->set_value(status.code);
  }).detach();
  if (code.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the stop of a running scan task did not return";
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
  }
  return code.get();
}

/// Counts the ends of runs that reach a done observer.
class tCountedDone final : public iDoneEventAction {
 public:
  explicit tCountedDone(std::atomic<int>& ends) : _ends(ends) {}
  void taskDone() override { ++_ends; }
  void taskFailed(tStatus2&) override { _ends += 100; }

 private:
  std::atomic<int>& _ends;
};

// Its runs hold nothing that would say they are done: the stop ends the run and returns, whether the run is
// read on demand or, for a done observer, on a thread of its own.
TEST_F(ScanLists, AStartedScanTaskStopsAndStartsAgain) {
  for (const bool observed : {false, true}) {
    SCOPED_TRACE(observed ? "with a done observer" : "read on demand");
    tStatus2 status;
    tTask* task = nullptr;
    tString taskName(u"Scan");
    MAPICreateSwitchScanlist(&task, taskName, tString(item(u"ch0:1") + u"->" + item(u"com0")), nullptr,
                             status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    ASSERT_TRUE(task);
    std::atomic<int> ends = 0;
    if (observed) registerDoneStatusEvent(*task, new tCountedDone(ends), 0, status);
    for (const std::uint32_t step : {kControlVerify, kControlReserve, kControlCommit})
      MAPIControl(task, step, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    for (int run = 0; run < 2; ++run) {
      MAPIControl(task, kControlStart, status);
      ASSERT_EQ(status.code, 0) << "run " << run << ": " << status.getFile() << ":" << status.getLine();
      EXPECT_EQ(stopWithinSeconds(task), 0) << "run " << run;
      std::uint32_t done = 0;
      MAPIIsTaskDone(task, 0, done, status);
      EXPECT_EQ(status.code, 0) << "run " << run;
      EXPECT_EQ(done, 1u) << "run " << run;
      EXPECT_EQ(ends.load(), observed ? run + 1 : 0) << "run " << run;
    }
    MAPIDestroyTask(task, nullptr, status);
    EXPECT_EQ(status.code, 0);
  }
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
