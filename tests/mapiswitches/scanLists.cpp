// Scanning tasks made from scan lists through the loaded scanning service.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qwkvra/attributes/all.h"
#include "qwkvra/storageClasses.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/switches/scanLists.h"
#include "qwmsai/switches/switchOperations.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwosku/deviceLoader.h"
#include "support/englishReport.h"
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
  // The broker keeps the session of this machine's store for the next caller; it goes with the test's home
  // folder, and no task or scan list may hold on to it. The switch service's relays go too, so that a next
  // test in this process starts as in a process of its own.
  void TearDown() override {
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    library = nullptr;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(clearCaches(), 0);
    tStatus2 status;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    EXPECT_EQ(status.code, 0);
  }
  std::u16string item(std::u16string_view what) const { return name.str() + u"/" + std::u16string(what); }
  /// A scanning task named "Scan" of the list.
  static tTask* createScan(const std::u16string& list, tStatus2& status) {
    tTask* task = nullptr;
    tString taskName(u"Scan");
    MAPICreateSwitchScanlist(&task, taskName, tString(list), nullptr, status);
    return task;
  }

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
    tTask* task = createScan(item(u"ch0:1") + u"->" + item(u"com0"), status);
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

std::vector<std::int32_t> positions(const tString& relays) {
  tStatus2 status;
  std::vector<std::int32_t> values;
  MAPISwitchGetMultipleRelayPositions(relays, values, status);
  EXPECT_EQ(status.code, 0);
  return values;
}

std::vector<std::uint32_t> counts(const tString& relays) {
  tStatus2 status;
  std::vector<std::uint32_t> values;
  MAPISwitchGetMultipleRelayCounts(relays, values, status);
  EXPECT_EQ(status.code, 0);
  return values;
}

/// Waits up to ten seconds for `condition`; whether it came.
template <class tCondition>
bool eventually(tCondition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// The scan closes the relays of one entry at a time, holds them for the switch's settling time, opens them
// and goes on; once through its list (or as often as its samples per channel say) the task is done.
TEST_F(ScanLists, AFiniteScanClosesEachEntryInTurnForItsSettlingTimeAndThenIsDone) {
  const struct {
    std::uint64_t passes;
    bool configured;
  } cases[] = {{1, false}, {2, true}};
  const tString relays(item(u"k0:2"));
  for (const auto& [passes, configured] : cases) {
    SCOPED_TRACE(passes);
    tStatus2 status;
    const double settling = 0.1;
    set1244(name, settling, status);
    tTask* task = createScan(
        item(u"ch0") + u"->" + item(u"com0") + u"; " + item(u"ch1:2") + u"->" + item(u"com0"), status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const std::vector<std::uint32_t> before = counts(relays);
    std::atomic<int> ends = 0;
    registerDoneStatusEvent(*task, new tCountedDone(ends), 0, status);
    if (configured) MAPICfgImplicitTiming(task, kSampleModeFinite, passes, status);
    const auto started = std::chrono::steady_clock::now();
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_TRUE(eventually([&] { return positions(relays) == std::vector<std::int32_t>{1, 0, 0}; }));
    EXPECT_TRUE(eventually([&] { return positions(relays) == std::vector<std::int32_t>{0, 1, 1}; }));
    MAPIWaitUntilDone(task, 10.0, status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Two entries a pass, each held for the settling time.
    EXPECT_GE(elapsed, 2 * settling * static_cast<double>(passes) - 0.01);
    EXPECT_LT(elapsed, 10.0);
    std::uint32_t done = 0;
    MAPIIsTaskDone(task, 0, done, status);
    EXPECT_EQ(done, 1u);
    EXPECT_TRUE(eventually([&] { return ends.load() == 1; }));
    EXPECT_EQ(positions(relays), (std::vector<std::int32_t>{0, 0, 0}));
    std::vector<std::uint32_t> closed = counts(relays);
    for (std::size_t relay = 0; relay < closed.size(); ++relay)
      EXPECT_EQ(closed[relay] - before[relay], passes) << "k" << relay;
    EXPECT_EQ(stopWithinSeconds(task), 0);
    MAPIDestroyTask(task, nullptr, status);
    EXPECT_EQ(status.code, 0);
  }
}

// A continuous scan starts over until the task stops or aborts; it is not done meanwhile, and its end
// leaves every relay open.
TEST_F(ScanLists, AContinuousScanGoesRoundUntilStoppedAndIsNotDoneBefore) {
  for (const bool aborted : {false, true}) {
    SCOPED_TRACE(aborted ? "aborted" : "stopped");
    tStatus2 status;
    set1244(name, 0.001, status);
    const tString relays(item(u"k0:1"));
    tTask* task = createScan(
        item(u"ch0") + u"->" + item(u"com0") + u"; " + item(u"ch1") + u"->" + item(u"com0"), status);
    MAPICfgImplicitTiming(task, kSampleModeContinuous, 1, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const std::uint32_t first = counts(relays)[1];
    EXPECT_TRUE(eventually([&] { return counts(relays)[1] >= first + 3; }));
    tStatus2 waiting;
    MAPIWaitUntilDone(task, 0.05, waiting);
    EXPECT_EQ(waiting.code, -200560);
    std::uint32_t done = 1;
    MAPIIsTaskDone(task, 0, done, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(done, 0u);
    if (aborted) {
      MAPIAbort(task, status);
      EXPECT_EQ(status.code, 0);
    } else {
      EXPECT_EQ(stopWithinSeconds(task), 0);
    }
    EXPECT_EQ(positions(relays), (std::vector<std::int32_t>{0, 0}));
    const std::vector<std::uint32_t> ended = counts(relays);
    // Nothing moves once the run has ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(counts(relays), ended);
    MAPIDestroyTask(task, nullptr, status);
    EXPECT_EQ(status.code, 0);
  }
}

// A connection that the switch no longer has when the scan reaches it ends the run with the service's
// refusal, which the wait reports instead of success.
TEST_F(ScanLists, AConnectionRefusedAtRunTimeFailsTheRun) {
  tStatus2 status;
  tTask* task = createScan(item(u"ch9") + u"->" + item(u"com0"), status);
  ASSERT_EQ(status.code, 0);
  MAPISwitchSetTopologyAndReset(name, tString(u"2-Wire 8x1"), status);
  ASSERT_EQ(status.code, 0);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 waiting;
  MAPIWaitUntilDone(task, 10.0, waiting);
  EXPECT_EQ(waiting.code, -200180);
  tStatus2 stopping;
  MAPIControl(task, kControlStop, stopping);
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
  MAPISwitchSetTopologyAndReset(name, tString(u"1-Wire 16x1"), status);
}

/// Stops the task, which leaves every relay of the list open, and destroys it.
void stopAndDestroy(tTask* task, const tString& relays) {
  EXPECT_EQ(stopWithinSeconds(task), 0);
  const std::vector<std::int32_t> ended = positions(relays);
  EXPECT_EQ(ended, std::vector<std::int32_t>(ended.size(), 0));
  tStatus2 status;
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

// clearCaches, which must not be called while a scan runs, still cannot pull the switch service from under
// it: the scan keeps the service loaded and goes on, and its stop leaves every relay open.
TEST_F(ScanLists, ClearCachesWhileAScanRunsLeavesTheScanRunning) {
  tStatus2 status;
  set1244(name, 0.0, status);
  const tString relays(item(u"k0:1"));
  tTask* task =
      createScan(item(u"ch0") + u"->" + item(u"com0") + u"; " + item(u"ch1") + u"->" + item(u"com0"), status);
  MAPICfgImplicitTiming(task, kSampleModeContinuous, 1, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  std::uint32_t seen = 0;
  ASSERT_TRUE(eventually([&] { return (seen = counts(relays)[1]) >= 20; }));
  for (int clear = 0; clear < 50; ++clear) {
    ASSERT_EQ(clearCaches(), 0) << clear;
    // The service stayed loaded, relays and counts as they were, and the scan goes on.
    const std::uint32_t now = counts(relays)[1];
    ASSERT_GE(now, seen) << clear;
    ASSERT_TRUE(eventually([&] { return (seen = counts(relays)[1]) > now; })) << clear;
  }
  std::uint32_t done = 1;
  MAPIIsTaskDone(task, 0, done, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(done, 0u);
  stopAndDestroy(task, relays);
}

// The longest settling time that a switch takes is longer than any clock counts: the scan holds its first
// entry closed until the stop, which opens it.
TEST_F(ScanLists, ASettlingTimeBeyondTheClockHoldsTheEntryUntilTheStop) {
  tStatus2 status;
  set1244(name, std::numeric_limits<double>::max(), status);
  ASSERT_EQ(status.code, 0);
  const tString relays(item(u"k0:1"));
  tTask* task =
      createScan(item(u"ch0") + u"->" + item(u"com0") + u"; " + item(u"ch1") + u"->" + item(u"com0"), status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_TRUE(eventually([&] { return positions(relays) == std::vector<std::int32_t>{1, 0}; }));
  tStatus2 waiting;
  MAPIWaitUntilDone(task, 0.1, waiting);
  EXPECT_EQ(waiting.code, -200560);
  EXPECT_EQ(positions(relays), (std::vector<std::int32_t>{1, 0}));
  stopAndDestroy(task, relays);
}

// A running scan holds the switch channels that its list connects: another scan over one of them is refused
// at its start, naming the channel and the task that holds it, and runs once the first has stopped.
TEST_F(ScanLists, AScanThatWouldCloseRelaysOnChannelsThatAnotherScanHoldsDoesNotStart) {
  tStatus2 status;
  set1244(name, 0.001, status);
  tTask* first = createScan(item(u"ch0") + u"->" + item(u"com0"), status);
  MAPICfgImplicitTiming(first, kSampleModeContinuous, 1, status);
  MAPIControl(first, kControlStart, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const struct {
    std::u16string list;
    std::u16string taken;
  } overlapping[] = {{item(u"ch0") + u"->" + item(u"com0"), item(u"ch0")},
                     {u"/" + item(u"ch5") + u"->" + item(u"com0"), item(u"com0")}};
  for (const auto& [list, taken] : overlapping) {
    SCOPED_TRACE(std::string(list.begin(), list.end()));
    tTask* second = nullptr;
    tString secondName(u"Second");
    MAPICreateSwitchScanlist(&second, secondName, tString(list), nullptr, status);
    MAPICfgImplicitTiming(second, kSampleModeContinuous, 1, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const std::uint32_t before = counts(tString(item(u"k5")))[0];
    tStatus2 refused;
    MAPIControl(second, kControlStart, refused);
    EXPECT_EQ(refused.code, -229640);
    const std::string report = englishReport(refused);
    for (const std::string& line :
         {"Physical channel: " + std::string(taken.begin(), taken.end()) + "\n", std::string("Task: Scan\n")})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(counts(tString(item(u"k5")))[0], before);
    MAPIDestroyTask(second, nullptr, status);
    EXPECT_EQ(status.code, 0);
  }
  // The first scan's channels go with its stop.
  tTask* after = nullptr;
  tString afterName(u"After");
  MAPICreateSwitchScanlist(&after, afterName, tString(item(u"ch1") + u"->" + item(u"com0")), nullptr, status);
  stopAndDestroy(first, tString(item(u"k0")));
  MAPIControl(after, kControlStart, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  stopAndDestroy(after, tString(item(u"k1")));
}

std::u16string lowered(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

/// The carrier that holds the fixture's switch card.
tString carrierOfTheCard() {
  tStatus2 status;
  tString carrier;
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  {
    tStorageSessionReaderWithLock reader(session, status);
    std::vector<tSSGUID> cards;
    reader.appendObjectsForStorageClass(nQWKVRA100::tStorageClass::TrellixCard, cards, status);
    EXPECT_EQ(cards.size(), 1u);
    if (cards.size() == 1) reader.getAttributeString(cards.front(), kAttrTrellixCardCarrier, carrier, status);
  }
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  return carrier;
}

// A running scan holds its switch's layout and its relays: a new topology, or a reset of the switch or of
// its carrier, is refused, naming the switch and the task, and changes nothing (the scan's relay stays
// closed, the switch keeps its channels); after the stop it is laid out anew.
TEST_F(ScanLists, ANewTopologyOrAResetOfASwitchThatARunningScanHoldsIsRefusedNamingTheTask) {
  tStatus2 status;
  const tString carrier = carrierOfTheCard();
  set1244(name, std::numeric_limits<double>::max(), status);
  tTask* task = createScan(item(u"ch0") + u"->" + item(u"com0"), status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const tString relay(item(u"k0"));
  ASSERT_TRUE(eventually([&] { return positions(relay) == std::vector<std::int32_t>{1}; }));
  std::uint32_t channels = 0;
  get18E8(name, channels, status);
  const auto topology = [](const tString& device, tStatus2& refused) {
    MAPISwitchSetTopologyAndReset(device, tString(u"2-Wire 8x1"), refused);
  };
  const auto reset = [](const tString& device, tStatus2& refused) { MAPIDeviceReset(device, refused); };
  const tString lower(lowered(name.str()));
  // The refusal names the switch that the scan holds, also when the carrier was reset.
  const struct {
    const tString& device;
    const tString& named;
    void (*refuse)(const tString&, tStatus2&);
  } cases[] = {{name, name, topology}, {lower, lower, topology}, {name, name, reset}, {carrier, name, reset}};
  for (const auto& [device, named, refuse] : cases) {
    SCOPED_TRACE(std::string(device.view().begin(), device.view().end()));
    tStatus2 refused;
    refuse(device, refused);
    EXPECT_EQ(refused.code, -229640);
    const std::string report = englishReport(refused);
    for (const std::string& line : {"Device: " + std::string(named.view().begin(), named.view().end()) + "\n",
                                    std::string("Task: Scan\n")})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(positions(relay), std::vector<std::int32_t>{1});
  }
  std::uint32_t after = 0;
  get18E8(name, after, status);
  EXPECT_EQ(after, channels);
  stopAndDestroy(task, relay);
  MAPISwitchSetTopologyAndReset(name, tString(u"2-Wire 8x1"), status);
  get18E8(name, after, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_NE(after, channels);
  MAPISwitchSetTopologyAndReset(name, tString(u"1-Wire 16x1"), status);
}

// A reset of the switch device, or of its carrier, opens every relay of the switch: a success says that it
// happened. The counts of the closings stay. A self-test before it reads the relays and moves none.
TEST_F(ScanLists, AResetOfASwitchOpensEveryRelay) {
  tStatus2 status;
  const tString carrier = carrierOfTheCard();
  const tString relays(item(u"k0:15"));
  for (const tString& device : {name, carrier}) {
    SCOPED_TRACE(std::string(device.view().begin(), device.view().end()));
    MAPISwitchCloseRelays(tString(item(u"k3, ") + item(u"k9")), 1, status);
    const std::vector<std::uint32_t> before = counts(relays);
    const std::vector<std::int32_t> closed = positions(relays);
    MAPIDeviceSelfTest(device, status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_EQ(positions(relays), closed);
    EXPECT_EQ(counts(relays), before);
    MAPIDeviceReset(device, status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_EQ(positions(relays), std::vector<std::int32_t>(16, 0));
    EXPECT_EQ(counts(relays), before);
  }
}

// A timing that a scan cannot take is refused when it is set.
TEST_F(ScanLists, AScanTakesOnlyImplicitTiming) {
  tStatus2 status;
  tTask* task = createScan(item(u"ch0") + u"->" + item(u"com0"), status);
  ASSERT_EQ(status.code, 0);
  tStatus2 refused;
  MAPICfgSampClkTiming(task, tString(u""), 1000.0, kEdgeRising, kSampleModeFinite, 10, refused);
  EXPECT_EQ(refused.code, -200077);
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

// The fixture as a second test of the same program meets it: set up, torn down, and set up again in the
// next test's home.
TEST_F(ScanLists, TheFixtureSetsUpAgainInOneProcess) {
  tStatus2 status;
  tTask* task = createScan(item(u"ch0") + u"->" + item(u"com0"), status);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0);
  TearDown();
  std::string folder = std::filesystem::temp_directory_path() / "qwkvrf-test-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder.data()));
  const std::string previous = std::getenv("QWKVRF_HOME");
  setenv("QWKVRF_HOME", folder.c_str(), 1);
  SetUp();
  EXPECT_FALSE(HasFatalFailure());
  TearDown();
  setenv("QWKVRF_HOME", previous.c_str(), 1);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  SetUp();
}

TEST_F(ScanLists, ScanListsThatJoinNoSwitchChannelsMakeNoTask) {
  const std::u16string pair = item(u"ch0") + u"->" + item(u"com0");
  const struct {
    std::u16string list;
    std::int32_t code;
    std::u16string named = {};
  } cases[] = {{u"", -200183},
               {item(u"ch0") + u", " + item(u"com0"), -200183},
               {item(u"ch0") + u"->Other/com0", -200183},
               {item(u"ch0:2") + u"->" + item(u"com0:1"), -200183},
               {pair + u"; ,", -200183},
               // An empty entry between two others, or before the first.
               {pair + u";;" + item(u"ch1") + u"->" + item(u"com0"), -200183},
               {pair + u"; ;" + pair, -200183},
               {u";" + pair, -200183},
               // Pairs that no relay of the one 16-channel card joins.
               {item(u"ch0") + u"->" + item(u"ch1"), -200183},
               {item(u"k0") + u"->" + item(u"com0"), -200183},
               // A channel or common that the card does not have is named.
               {item(u"ch16") + u"->" + item(u"com0"), -200180, item(u"ch16")},
               {item(u"ch99") + u"->" + item(u"com0"), -200180, item(u"ch99")},
               {item(u"ch0") + u"->" + item(u"com1"), -200180, item(u"com1")},
               {item(u"ch0:16") + u"->" + item(u"com0"), -200180, item(u"ch16")},
               {std::u16string(100000, u','), -200183},
               {u"Nowhere/ch0->Nowhere/com0", -200193}};
  for (const auto& [list, code, named] : cases) {
    tStatus2 status;
    tTask* task = reinterpret_cast<tTask*>(1);
    tString taskName(u"Refused");
    MAPICreateSwitchScanlist(&task, taskName, list, nullptr, status);
    const std::string shown(list.begin(), list.begin() + std::min<std::size_t>(list.size(), 80));
    EXPECT_EQ(status.code, code) << shown;
    EXPECT_EQ(task, nullptr);
    if (!named.empty()) {
      EXPECT_NE(englishReport(status).find("Device: " + std::string(named.begin(), named.end()) + "\n"),
                std::string::npos)
          << englishReport(status);
    }
  }
  // A separator that ends the list closes it.
  tStatus2 closing;
  tString closedName(u"Closed");
  tTask* closed = nullptr;
  MAPICreateSwitchScanlist(&closed, closedName, pair + u"; ", nullptr, closing);
  EXPECT_EQ(closing.code, 0) << englishReport(closing);
  MAPIDestroyTask(closed, nullptr, closing);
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
