// Several threads of one process saving, loading and deleting tasks and devices in the store, with
// another process saving meanwhile. A deadlock shows as a test that never ends.

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "device.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/childProcess.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

std::u16string numbered(std::u16string_view stem, std::size_t index) {
  const std::string digits = std::to_string(index);
  return std::u16string(stem) + std::u16string(digits.begin(), digits.end());
}

/// Saves a scale over and over, asking after every ten saves whether to go on, until the parent says
/// "stop"; then tells how many saves failed.
QW_CHILD_ROLE(keepSavingScales) {
  constexpr std::int32_t kVolts = 10348;
  int failed = 0;
  tStatus2 creating;
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"FromChild", 2.0, 0.0, kVolts, u"V", made, creating);
  channel.send(creating.code == 0 ? "saving" : std::to_string(creating.code));
  for (int round = 0;; ++round) {
    tStatus2 status;
    tCaseInsensitiveWString saveAs;
    MAPISaveScale(u"FromChild", saveAs, u"child", 1, 1, 1, status);
    if (status.isFatal() && status.code != -201232) ++failed;
    if (round % 10 == 9) {
      channel.send("more");
      if (channel.receive() == "stop") break;
    }
  }
  tStatus2 clearing;
  nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing);
  channel.send(std::to_string(failed));
  return 0;
}

struct ConcurrentStore : nTest::tDeviceTasks {
  /// A task of one channel, ready to be saved.
  tTask* savable(std::u16string_view name) {
    tTask* task = create(name);
    addChannel(task, u"Voltage", u"ai0", status);
    EXPECT_EQ(status.code, 0) << where(status);
    return task;
  }
  /// Keeps a code that a call ended with; the expected ones are ignored.
  void note(const char* what, const tStatus2& call, std::initializer_list<std::int32_t> expected) {
    if (call.code == 0 || std::find(expected.begin(), expected.end(), call.code) != expected.end()) return;
    std::lock_guard hold(_lock);
    _unexpected.insert(what + std::string(" ") + std::to_string(call.code) + " at " + where(call));
  }
  std::set<std::string> unexpected() {
    std::lock_guard hold(_lock);
    return _unexpected;
  }

  /// One round of a saver: save under `name` (replacing what is there), then delete it.
  void saveAndDelete(tTask* task, const tCaseInsensitiveWString& name) {
    tStatus2 saving;
    MAPISaveTask(task, name, u"tester", 1, 1, 1, 0, saving);
    note("saving", saving, {-201232});
    tStatus2 deleting;
    MAPIDeleteTaskConfig(name, deleting);
    // Another thread may have deleted it first, under the same name or just before this one's objects
    // were reached, or another writer may have changed the store meanwhile.
    note("deleting", deleting, {-200088, -200485, -201232, -201233});
  }
  /// One round of a loader: load the task of `name` when it is saved, and destroy what came.
  void loadAndDestroy(const tCaseInsensitiveWString& name) {
    tTask* loaded = nullptr;
    tStatus2 loading;
    MAPILoadTask(&loaded, name, loading);
    // Gone before the look-up, its channels deleted while it was read, or loaded by another thread
    // under the same name just before.
    note("loading", loading, {-200088, -200089, -200485, -200488});
    tStatus2 destroying;
    if (loaded) MAPIDestroyTask(loaded, nullptr, destroying);
    note("destroying", destroying, {});
  }
  /// One round of a device writer: a new simulated device saved, then removed and saved again.
  void addAndRemoveDevice() {
    tStatus2 device;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, device);
    if (!configuration) return note("opening", device, {});
    const tSSGUID made =
        configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, 1, device);
    configuration->saveConfiguration(device);
    note("adding", device, {-201232});
    tStatus2 removing;
    configuration->getDeviceConfiguration().destroyProductInstance(made, removing);
    configuration->saveConfiguration(removing);
    note("removing", removing, {-201232});
    tStatus2 ending;
    nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
    note("ending", ending, {});
  }

  std::mutex _lock;
  std::set<std::string> _unexpected;
};

// Three savers and three loaders, each pair under a name of its own.
TEST_F(ConcurrentStore, LoadsBesideSavesAndDeletesUnderOtherNamesAllReturn) {
  constexpr std::size_t kPairs = 3;
  constexpr int kRounds = 15;
  std::vector<tTask*> tasks;
  std::vector<tCaseInsensitiveWString> names;
  for (std::size_t pair = 0; pair < kPairs; ++pair) {
    names.emplace_back(numbered(u"Stored", pair));
    tasks.push_back(savable(numbered(u"Live", pair)));
  }
  std::vector<std::thread> threads;
  for (std::size_t pair = 0; pair < kPairs; ++pair) {
    threads.emplace_back([&, pair] {
      for (int round = 0; round < kRounds; ++round) saveAndDelete(tasks[pair], names[pair]);
    });
    threads.emplace_back([&, pair] {
      for (int round = 0; round < kRounds; ++round) loadAndDestroy(names[pair]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(unexpected(), std::set<std::string>{});
  for (tTask* task : tasks) MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// Eight threads of tasks and devices while another process keeps saving scales.
TEST_F(ConcurrentStore, EightThreadsAndAnotherProcessSavingAllReturn) {
  nTest::tChild other("keepSavingScales");
  ASSERT_EQ(other.receive(), "saving");
  constexpr int kRounds = 10;
  std::vector<tTask*> tasks;
  for (std::size_t index = 0; index < 3; ++index) tasks.push_back(savable(numbered(u"Live", index)));
  const tCaseInsensitiveWString shared(u"Shared");
  std::vector<std::thread> threads;
  for (std::size_t index = 0; index < 3; ++index)
    threads.emplace_back([&, index] {
      const tCaseInsensitiveWString own(numbered(u"Stored", index));
      for (int round = 0; round < kRounds; ++round) {
        saveAndDelete(tasks[index], own);
        saveAndDelete(tasks[index], shared);
      }
    });
  for (std::size_t index = 0; index < 3; ++index)
    threads.emplace_back([&, index] {
      for (int round = 0; round < kRounds; ++round) {
        loadAndDestroy(tCaseInsensitiveWString(numbered(u"Stored", index)));
        loadAndDestroy(shared);
      }
    });
  for (int index = 0; index < 2; ++index)
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds / 2; ++round) addAndRemoveDevice();
    });
  // The other process saves on for as long as the threads run, and stops at its next question after.
  std::atomic<bool> finished = false;
  std::string last;
  std::thread answering([&] {
    for (last = other.receive(); last == "more"; last = other.receive()) other.send(finished ? "stop" : "go");
  });
  for (std::thread& thread : threads) thread.join();
  finished = true;
  answering.join();
  EXPECT_EQ(last, "0");
  EXPECT_EQ(other.wait(), 0);
  EXPECT_EQ(unexpected(), std::set<std::string>{});
  for (tTask* task : tasks) MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

}  // namespace
