// Tasks saved to the store and to configuration text, loaded and imported again, and stored tasks and
// global channels deleted and copied.

#include "device.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmuck/newInstanceOf.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/products.h"
#include "support/englishReport.h"

extern "C" std::int32_t clearCaches();

namespace {

using namespace nQWMSAI100;
using nTest::where;

struct TaskPersistence : nTest::tDeviceTasks {
  /// A task with two channels out of physical order, one channel and the timing set away from their
  /// defaults.
  tTask* createConfigured(std::u16string_view name) {
    tTask* task = create(name);
    addChannel(task, u"second", u"ai1", status);
    addChannel(task, u"first", u"ai0", status);
    channelAttribute<double>(task, u"second", 6109)->setUserDesiredValue(1, 5.0, status);
    timingAttribute<double>(task, 4932)->setUserDesiredValue(1, 2000.0, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return task;
  }
  /// The configuration of `createConfigured`, on the task given.
  void expectConfigured(tTask* task) {
    ASSERT_TRUE(task);
    EXPECT_EQ(channelNames(task), (std::vector<std::u16string>{u"second", u"first"}));
    auto* range = channelAttribute<double>(task, u"second", 6109);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->getUserDesiredValue(), 5.0);
    EXPECT_EQ(channelAttribute<double>(task, u"first", 6109)->getUserDesiredValue(), 10.0);
    auto* rate = timingAttribute<double>(task, 4932);
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->getUserDesiredValue(), 2000.0);
    tStatus2 verifying;
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, 0) << where(verifying);
  }
  /// The refusal to load the stored task, which leaves no handle.
  static tStatus2 refusedLoad(std::u16string_view name) {
    tTask* loaded = nullptr;
    tStatus2 loading;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(name), loading);
    EXPECT_FALSE(loaded);
    return loading;
  }
  void saveGlobalChannel(const char16_t* name, const char16_t* physical) {
    tTask* task = create();
    addChannel(task, name, physical, status);
    MAPISaveChannel(task, name, u"", u"tester", 0, 1, 1, 0, status);
    MAPIDestroyTask(task, nullptr, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
};

TEST_F(TaskPersistence, AStoredTaskLoadsWithItsChannelsOrderAndSettings) {
  tTask* task = createConfigured(u"Original");
  MAPISaveTask(task, u"Saved", u"tester", 0, 1, 1, 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Without overwrite a stored name stays as it was; an empty save-as name is the task's own.
  tStatus2 again;
  MAPISaveTask(task, u"Saved", u"tester", 0, 1, 1, 0, again);
  EXPECT_EQ(again.code, -200484);
  EXPECT_NE(nTest::englishReport(again).find("A task of that name is already stored.\nTask: Saved\n"),
            std::string::npos)
      << nTest::englishReport(again);
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);

  for (std::u16string_view name : {u"Saved", u"ORIGINAL"}) {
    tTask* loaded = nullptr;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(name), status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectConfigured(loaded);
    MAPIDestroyTask(loaded, nullptr, status);
  }

  // A new task may copy a stored one, but not take its name.
  tCaseInsensitiveWString copyName(u"Copy");
  tTask* copy = nullptr;
  MAPICreateTask(&copy, copyName, u"Saved", u"", nullptr, status);
  expectConfigured(copy);
  MAPIDestroyTask(copy, nullptr, status);
  tCaseInsensitiveWString stored(u"saved");
  tTask* refused = nullptr;
  tStatus2 creating;
  MAPICreateTask(&refused, stored, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, -200089);
  EXPECT_EQ(refused, nullptr);
}

TEST_F(TaskPersistence, UnknownStoredTasksAreReported) {
  const struct {
    std::u16string_view name;
    std::int32_t code;
  } loads[] = {{u"", -200088}, {u"Nowhere", -200088}};
  for (const auto& [name, code] : loads) {
    tTask* loaded = reinterpret_cast<tTask*>(1);
    tStatus2 loading;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(name), loading);
    EXPECT_EQ(loading.code, code);
    EXPECT_EQ(loaded, nullptr);
    // The report names the task that was looked for.
    EXPECT_EQ(nTest::reportedText(loading, 178), name);
  }
  tCaseInsensitiveWString name(u"Fresh");
  tTask* task = nullptr;
  tStatus2 copying;
  MAPICreateTask(&task, name, u"Nowhere", u"", nullptr, copying);
  EXPECT_EQ(copying.code, -200485);
  EXPECT_EQ(task, nullptr);
  // Nothing of the failed task stays behind: its name is free.
  MAPIDestroyTask(create(u"Fresh"), nullptr, status);
}

TEST_F(TaskPersistence, ATaskPassedThroughTextLoadsTheSame) {
  const struct {
    nQWMS100::tURL::tFileFormat format;
    std::u16string_view importAs;
    std::u16string_view expectedName;
  } roads[] = {{nQWMS100::tURL::kIni, u"", u"Texted"},
               {nQWMS100::tURL::kJson, u"", u"Texted"},
               {nQWMS100::tURL::kIni, u"Renamed", u"Renamed"}};
  for (const auto& [format, importAs, expectedName] : roads) {
    tTask* task = createConfigured(u"Texted");
    std::u16string text;
    MAPISaveTaskToString(nQWMS100::tURL(), task, u"", format, text, status);
    ASSERT_EQ(status.code, 0) << where(status);
    MAPIDestroyTask(task, nullptr, status);

    tTask* imported = nullptr;
    MAPICreateTaskFromString(&imported, tCaseInsensitiveWString(importAs), format, text, nullptr, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->getName().str(), expectedName);
    // The store the task was imported into stays with the task while caches are cleared.
    EXPECT_EQ(clearCaches(), 0);
    expectConfigured(imported);
    MAPIDestroyTask(imported, nullptr, status);
  }
}

// The text's objects are made in a store of their own: a task saved in this machine's store under the
// text's task name does not stand in the way, and stays as it was.
TEST_F(TaskPersistence, ATextWhoseTaskIsAlsoSavedMakesATaskOfItsOwn) {
  tTask* task = createConfigured(u"Texted");
  std::u16string text;
  MAPISaveTaskToString(nQWMS100::tURL(), task, u"", nQWMS100::tURL::kIni, text, status);
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const std::u16string_view importAs : {u"", u"Renamed"}) {
    tTask* imported = nullptr;
    MAPICreateTaskFromString(&imported, tCaseInsensitiveWString(importAs), nQWMS100::tURL::kIni, text,
                             nullptr, status);
    ASSERT_EQ(status.code, 0) << where(status) << "\n" << nTest::englishReport(status);
    expectConfigured(imported);
    MAPIDestroyTask(imported, nullptr, status);
  }
  tTask* loaded = nullptr;
  MAPILoadTask(&loaded, tCaseInsensitiveWString(u"Texted"), status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectConfigured(loaded);
  MAPIDestroyTask(loaded, nullptr, status);
}

TEST_F(TaskPersistence, ImportedTextsHoldOneTaskWithItsOwnChannels) {
  tTask* task = createConfigured(u"Pump");
  std::u16string text;
  MAPISaveTaskToString(nQWMS100::tURL(), task, u"", nQWMS100::tURL::kIni, text, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);

  auto replaced = [&](std::u16string_view from, std::u16string_view to) {
    std::u16string changed = text;
    for (std::size_t at = changed.find(from); at != std::u16string::npos;
         at = changed.find(from, at + to.size()))
      changed.replace(at, from.size(), to);
    return changed;
  };
  const std::u16string secondTask = text + u"\n[MovraTask Spare]\nTaskChannels = \n";
  const std::u16string foreignChannel = text + u"\n[MovraChannel Other/third]\nChannelType = 10100\n";
  const std::u16string unnamed = replaced(u"Pump", u"<unnamedTask>");
  const std::u16string unnamedForeignChannel =
      unnamed + u"\n[MovraChannel Other/third]\nChannelType = 10100\n";
  const std::u16string lonelyScale =
      text + u"\n[MovraScale Lone]\nScaleType = Linear\nScaleLinearSlope = 2\n";
  // The header alone, and a channel of no task.
  const std::u16string channelsOnly =
      text.substr(0, text.find(u"\n[Movra") + 1) + u"[MovraChannel Other/third]\nChannelType = 10100\n";
  // The name of an INI text's task is checked before its channels.
  const struct {
    const std::u16string* text;
    bool fromINI;
    std::int32_t code;
  } checks[] = {{&secondTask, false, -224514},
                {&foreignChannel, false, -201073},
                {&text, true, -224515},
                {&foreignChannel, true, -224515},
                {&unnamedForeignChannel, true, -201073},
                {&unnamed, true, 0},
                {&lonelyScale, false, -50256},
                {&lonelyScale, true, -224513},
                {&channelsOnly, false, -224514}};
  for (const auto& [checked, fromINI, code] : checks) {
    tTask* imported = nullptr;
    tStatus2 importing;
    if (fromINI)
      MAPICreateTaskFromINI(&imported, u"Pump", nullptr, *checked, importing);
    else
      MAPICreateTaskFromString(&imported, u"", nQWMS100::tURL::kIni, *checked, nullptr, importing);
    EXPECT_EQ(importing.code, code) << where(importing);
    // An object that the text may not hold is named, with its line.
    const std::string report = nTest::englishReport(importing);
    if (code == -201073) {
      EXPECT_EQ(nTest::reportedText(importing, 0), u"Other/third") << report;
    }
    if (code == -50256) {
      EXPECT_EQ(nTest::reportedText(importing, 145), u"Lone") << report;
    }
    // A text of the wrong make-up says what it holds: the kinds that it may not hold, with the first
    // object of them, or the number of tasks in it, with the first task beyond one.
    if (code == -224513) {
      EXPECT_EQ(nTest::reportedText(importing, 435), u"MovraScale") << report;
      EXPECT_EQ(nTest::reportedText(importing, 145), u"Lone") << report;
    }
    if (code == -224514) {
      const std::string count = checked == &secondTask ? "2" : "0";
      EXPECT_NE(report.find("\nTasks in the text: " + count + "\n"), std::string::npos) << report;
      if (checked == &secondTask) {
        EXPECT_EQ(nTest::reportedText(importing, 267), u"Spare") << report;
      }
    }
    if (code == -201073 || code == -50256 || code == -224513 || (checked == &secondTask)) {
      EXPECT_NE(report.find("\nLine: "), std::string::npos) << report;
    }
    if (!code) {
      ASSERT_TRUE(imported);
      const std::u16string name = imported->getName().str();
      EXPECT_EQ(name.substr(0, 4), u"Pump");
      EXPECT_GT(name.size(), 4u);
      EXPECT_EQ(name.find_first_not_of(u"0123456789", 4), std::u16string::npos)
          << std::string(name.begin(), name.end());
      expectConfigured(imported);
    }
    // An INI import that fails after its checks still gives a handle, which destruction removes.
    if (imported) MAPIDestroyTask(imported, nullptr, status);
    EXPECT_EQ(imported != nullptr, fromINI);
  }
  tTask* none = nullptr;
  tStatus2 unnamedImport;
  MAPICreateTaskFromINI(&none, u"", nullptr, unnamed, unnamedImport);
  EXPECT_EQ(unnamedImport.code, -200467);
}

TEST_F(TaskPersistence, AutoCreationSharesLiveTasksAndKeepsItsFailures) {
  saveGlobalChannel(u"Pressure", u"ai2");
  tCaseInsensitiveWString name(u"Pressure");
  tTask* first = nullptr;
  tTask* second = nullptr;
  MAPIAutoCreateTask(&first, name, 0, tStatus2(), nullptr, u"", status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(channelNames(first), (std::vector<std::u16string>{u"Pressure"}));
  MAPIAutoCreateTask(&second, name, 0, tStatus2(), nullptr, u"", status);
  EXPECT_EQ(second, first);

  // Another storage: refused, but a failed handle comes back all the same.
  tStatus2 elsewhere;
  tTask* other = nullptr;
  MAPIAutoCreateTask(&other, name, 0, tStatus2(), nullptr,
                     u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}", elsewhere);
  EXPECT_EQ(elsewhere.code, -209850);
  ASSERT_TRUE(other);
  EXPECT_NE(other, first);

  tStatus2 prior;
  prior.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  tCaseInsensitiveWString later(u"Later");
  tTask* failed = nullptr;
  tStatus2 creating;
  MAPIAutoCreateTask(&failed, later, 0, prior, nullptr, u"", creating);
  EXPECT_EQ(creating.code, -200220);
  ASSERT_TRUE(failed);
  for (tTask* refused : {other, failed}) {
    std::uint32_t done = 0;
    tStatus2 asking;
    MAPIIsTaskDone(refused, 0, done, asking);
    EXPECT_NE(asking.code, 0);
    EXPECT_NE(asking.code, -200088) << "the failure of the creation is reported again";
  }
  // A failed handle is known by the name it was asked for.
  const struct {
    tTask* handle;
    std::u16string_view name;
  } names[] = {{other, u"Pressure"}, {failed, u"Later"}};
  for (const auto& [handle, expected] : names) {
    tCaseInsensitiveWString known;
    tStatus2 naming;
    tTaskSyncManager::getInstance()->getTaskName(handle, known, naming);
    EXPECT_EQ(naming.code, 0);
    EXPECT_EQ(known.str(), expected);
  }

  const struct {
    std::u16string_view name;
    std::uint32_t allowEmpty;
    std::int32_t code;
  } refusals[] = {{u"Nothing", 0, -200428}, {u"", 0, -200429}};
  for (const auto& [refusedName, allowEmpty, code] : refusals) {
    tCaseInsensitiveWString given(refusedName);
    tTask* task = nullptr;
    tStatus2 asking;
    MAPIAutoCreateTask(&task, given, allowEmpty, tStatus2(), nullptr, u"", asking);
    EXPECT_EQ(asking.code, code);
    if (task) MAPIDestroyTask(task, nullptr, status);
  }
  for (tTask* task : {first, other, failed}) MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(TaskPersistence, DeletingStoredTasksIsAllOrNothing) {
  for (const char16_t* name : {u"Alpha", u"Beta"}) {
    tTask* task = createConfigured(name);
    MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
    MAPIDestroyTask(task, nullptr, status);
  }
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 deleting;
  MAPIDeleteTaskConfig(u"Alpha, Gamma", deleting);
  EXPECT_EQ(deleting.code, -200088);
  EXPECT_EQ(nTest::reportedText(deleting, 178), u"Gamma");
  MAPIDeleteTaskConfig(u"alpha", status);
  ASSERT_EQ(status.code, 0) << where(status);

  const struct {
    std::u16string_view name;
    std::int32_t code;
  } loads[] = {{u"Alpha", -200088}, {u"Beta", 0}};
  for (const auto& [name, code] : loads) {
    tTask* loaded = nullptr;
    tStatus2 loading;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(name), loading);
    EXPECT_EQ(loading.code, code);
    if (loaded) MAPIDestroyTask(loaded, nullptr, status);
  }
  // The deleted task's own channels went with it: a new task of that name saves again.
  tTask* task = createConfigured(u"Alpha");
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskPersistence, GlobalChannelsAreDeletedAndCopied) {
  saveGlobalChannel(u"Source", u"ai0");
  // Three names and two physical channels make two copies.
  MAPICloneGlobalChannel(u"Source", u"CopyA, CopyB, CopyC", u"Dev1/ai1, Dev1/ai2", u"", status);
  ASSERT_EQ(status.code, 0) << where(status);
  tTask* task = create(u"Copies");
  MAPIAddChannelsToTask(task, u"CopyA, CopyB", status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(channelNames(task), (std::vector<std::u16string>{u"CopyA", u"CopyB"}));
  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  tStatus2 third;
  MAPIAddChannelsToTask(task, u"CopyC", third);
  EXPECT_NE(third.code, 0);
  EXPECT_EQ(nTest::reportedText(third, 267), u"Copies") << nTest::englishReport(third);
  MAPIDestroyTask(task, nullptr, status);

  const struct {
    std::u16string_view source, names, physical;
    std::int32_t code;
    std::u16string_view named;
  } refusedCopies[] = {{u"Missing", u"CopyD", u"Dev1/ai3, Dev1/ai4", -200882, u"Missing"},
                       {u"Source", u"SOURCE", u"Dev1/ai3, Dev1/ai4", -200882, u"SOURCE"},
                       // A copy does not replace a stored channel, nor an earlier copy of the same call.
                       {u"Source", u"CopyD, copya", u"Dev1/ai3, Dev1/ai4", -201028, u"copya"},
                       {u"Source", u"CopyD, copyd", u"Dev1/ai3, Dev1/ai4", -201028, u"copyd"},
                       // Nor is a copy stored on a device that the store lacks, even after a good one.
                       {u"Source", u"CopyD, CopyE", u"Dev1/ai3, Nowhere7/ai4", -200220, u"CopyE"},
                       // Nor on a channel that its device does not have.
                       {u"Source", u"CopyD, CopyE", u"Dev1/ai3, Dev1/ai99", -200170, u"CopyE"}};
  for (const auto& [source, names, physical, code, named] : refusedCopies) {
    tStatus2 cloning;
    MAPICloneGlobalChannel(tCaseInsensitiveWString(source), tCaseInsensitiveWString(names),
                           tCaseInsensitiveWString(physical), u"", cloning);
    EXPECT_EQ(cloning.code, code);
    EXPECT_EQ(nTest::reportedText(cloning, 0), named);
    if (code == -200220) {
      EXPECT_EQ(nTest::reportedText(cloning, 30), u"Nowhere7/ai4");
      EXPECT_EQ(nTest::reportedText(cloning, 53), u"Nowhere7");
    }
    if (code == -200170) {
      EXPECT_EQ(nTest::reportedText(cloning, 30), u"Dev1/ai99");
      EXPECT_EQ(nTest::reportedText(cloning, 1), u"Dev1");
    }
  }
  {
    nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session.get(), status);
    nQWMS100::tChannelSpecification kept(status);
    EXPECT_EQ(reader.getChannelSpecification(u"CopyA", kept, status), 1u);
    EXPECT_EQ(kept.getPhysicalChannelNameVtrRef(status), nQWMS100::tNameList{u"ai1"});
    ASSERT_EQ(status.code, 0) << where(status);
  }
  // A refused copy stores nothing.
  tTask* probe = create(u"Probe");
  tStatus2 probing;
  MAPIAddChannelsToTask(probe, u"CopyD", probing);
  EXPECT_EQ(probing.code, -200488);
  MAPIDestroyTask(probe, nullptr, status);
  tStatus2 deletingMissing;
  deletingMissing.setCodeByRule(200024, "qwkvrfu", __FILE__, __LINE__, nullptr);
  MAPIDeleteChannelConfig(u"", u"CopyA, CopyD", deletingMissing);
  EXPECT_EQ(deletingMissing.code, -200882);
  EXPECT_EQ(nTest::reportedText(deletingMissing, 0), u"CopyD");
  MAPIDeleteChannelConfig(u"", u"CopyA, CopyB", status);
  EXPECT_EQ(status.code, 0) << where(status);
  tTask* empty = create(u"AfterDeletion");
  tStatus2 adding;
  MAPIAddChannelsToTask(empty, u"CopyA", adding);
  EXPECT_NE(adding.code, 0);
  MAPIDestroyTask(empty, nullptr, status);
}

TEST_F(TaskPersistence, ATasksOwnChannelIsNoGlobalChannelToDelete) {
  tTask* task = createConfigured(u"Owner");
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  saveGlobalChannel(u"Shared", u"ai2");
  ASSERT_EQ(status.code, 0) << where(status);
  // Named with its task, the channel is refused like any name that no global channel bears, and the
  // global channel listed before it stays too.
  tStatus2 deleting;
  MAPIDeleteChannelConfig(u"", u"Shared, Owner/second", deleting);
  EXPECT_EQ(deleting.code, -200882);
  EXPECT_EQ(nTest::reportedText(deleting, 0), u"Owner/second");
  tTask* loaded = nullptr;
  MAPILoadTask(&loaded, u"Owner", status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectConfigured(loaded);
  MAPIAddChannelsToTask(loaded, u"Shared", status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(loaded, nullptr, status);
}

// Tasks and global channels share one name space: a refused save names both the refused object and the
// one of the other kind that holds the name, as it is stored.
TEST_F(TaskPersistence, ANameHeldByTheOtherKindIsRefusedNamingItsHolder) {
  tTask* task = createConfigured(u"Owner");
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  saveGlobalChannel(u"Shared", u"ai2");
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 asTask;
  MAPISaveTask(task, u"SHARED", u"tester", 0, 1, 1, 0, asTask);
  EXPECT_EQ(asTask.code, -201028);
  EXPECT_EQ(nTest::reportedText(asTask, 267), u"SHARED");
  EXPECT_EQ(nTest::reportedText(asTask, 0), u"Shared");
  tStatus2 asChannel;
  MAPISaveChannel(task, u"first", u"OWNER", u"tester", 0, 1, 1, 0, asChannel);
  EXPECT_EQ(asChannel.code, -201028);
  EXPECT_EQ(nTest::reportedText(asChannel, 0), u"OWNER");
  EXPECT_EQ(nTest::reportedText(asChannel, 267), u"Owner");
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// A device removed from the store is reported as unknown when channels are made on it or a task naming it
// is loaded, since the hardware configuration reads the store first. Only a removal between the two
// look-ups leaves the task to bind an expert to a device object that is gone: the store's code for it
// becomes the task layer's own.
TEST_F(TaskPersistence, AnExpertOfADeviceObjectThatIsGoneIsReportedAsAMissingStoreObject) {
  nQWMSAI100::tTask* task = create(u"Bound");
  addChannel(task, u"Voltage", u"ai0", status);
  ASSERT_EQ(status.code, 0) << where(status);
  auto* channels = nQWMSAI100::queryTaskInterface<nQWMAS100::iChannelManager>(*task, status);
  nQWMEL200::tPhysicalChannelConfigurationList found;
  if (channels)
    channels->getPhysicalChannelConfigurations({tCaseInsensitiveWString(u"Voltage")}, found, status);
  ASSERT_EQ(found.size(), 1u) << where(status);
  const nQWOBK100::tGUID device = found.front().getComponentGUIDRef(status);
  nQWMSAI100::MAPISaveTask(task, tCaseInsensitiveWString(u"Saved"), u"tester", 1, 1, 1, 0, status);
  saveGlobalChannel(u"Shared", u"ai2");
  ASSERT_EQ(status.code, 0) << where(status);

  // The task's channel part binds the experts of the devices that its channels are made on.
  auto* initializer = dynamic_cast<nQWMAS100::iDeviceExpertInitializer*>(channels);
  ASSERT_TRUE(initializer);
  const auto bind = [&](const nQWOBK100::tGUID& capabilities) {
    nQWOBK100::tLongStatus code = 0;
    const nQWOBK100::tClass type = nQWOBK100::tClass::forName("nQWSIMDEV100::tSimulatedDeviceExpert", code);
    nQWOBK100::tObject* expert = code < 0 ? nullptr : type.newInstance(code);
    tStatus2 binding;
    initializer->initializeDeviceExpert(capabilities, nQWOBK100::classCast<nQWMEL200::iDeviceExpert>(expert),
                                        binding);
    tStatus2 throwaway;
    nQWMAS100::deleteObjectThroughClass(expert, throwaway);
    return binding;
  };
  EXPECT_EQ(bind(device).code, 0);
  tStatus2 missing = bind(nQWOBK100::tGUID::createNew());
  EXPECT_EQ(missing.code, -50401) << where(missing);

  // The device removed: the task's own look-ups tell that it is unknown, and so does a task that names it.
  tStatus2 removing;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, removing);
  ASSERT_TRUE(configuration);
  configuration->getDeviceConfiguration().destroyProductInstance(device.value, removing);
  configuration->saveConfiguration(removing);
  nQWTVC100::tTVCConfiguration::finalize(configuration, removing);
  ASSERT_EQ(removing.code, 0) << where(removing);
  EXPECT_EQ(bind(device).code, -50401);
  tStatus2 second;
  addChannel(task, u"Second", u"ai1", second);
  EXPECT_EQ(second.code, -200220);
  const tStatus2 loading = refusedLoad(u"Saved");
  EXPECT_EQ(loading.code, -200220);
  // The refusal of a stored channel names the channel, its device and the task.
  EXPECT_EQ(nTest::reportedText(loading, 0), u"Voltage") << nTest::englishReport(loading);
  EXPECT_EQ(nTest::reportedText(loading, 53), u"Dev1");
  EXPECT_EQ(nTest::reportedText(loading, 267), u"Saved");
  tStatus2 adding;
  nQWMSAI100::MAPIAddChannelsToTask(task, u"Shared", adding);
  EXPECT_EQ(adding.code, -200220);
  EXPECT_EQ(nTest::reportedText(adding, 0), u"Shared") << nTest::englishReport(adding);
  EXPECT_EQ(nTest::reportedText(adding, 53), u"Dev1");
  EXPECT_EQ(nTest::reportedText(adding, 267), u"Bound");
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// Another product stored under the device's name: a stored task whose channel the new device does not
// have is refused when it loads, naming the physical channel with its device, the channel and the task.
TEST_F(TaskPersistence, ATaskWhoseDeviceNameNowNamesAProductWithoutItsChannelIsRefusedWhenLoaded) {
  nQWMSAI100::tTask* task = create(u"Saved");
  addChannel(task, u"Voltage", u"ai0", status);
  nQWMSAI100::MAPISaveTask(task, tCaseInsensitiveWString(u"Saved"), u"tester", 1, 1, 1, 0, status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);

  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  ASSERT_TRUE(configuration);
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  devices.destroyProductInstance(devices.getDeviceGuidByDeviceIdentifier(u"Dev1", status), status);
  const tSSGUID carrier =
      devices.createInstanceOfProduct(nQWSIMDEV100::kSwitchCarrier, nQWSIMDEV100::kSimulated, status);
  devices.setDeviceIdentifier(carrier, u"Dev1", status);
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  ASSERT_EQ(status.code, 0) << where(status);

  const tStatus2 loading = refusedLoad(u"Saved");
  EXPECT_EQ(loading.code, -200170);
  EXPECT_EQ(nTest::reportedText(loading, 30), u"Dev1/ai0") << nTest::englishReport(loading);
  EXPECT_EQ(nTest::reportedText(loading, 0), u"Voltage");
  EXPECT_EQ(nTest::reportedText(loading, 267), u"Saved");
}

}  // namespace
