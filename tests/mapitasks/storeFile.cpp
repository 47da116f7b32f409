// What a client process leaves in the store's folder when it ends: the store file alone holds what it
// saved, so that a copy of that file is a whole store.

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "device.h"
#include "package/startUp.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/attributes/readWriteSystemAttributes.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/childProcess.h"
#include "support/englishReport.h"
#include "support/home.h"
#include "support/simulatedDevice.h"

namespace {

using namespace nQWMSAI100;

/// Saves the task "Kept" to the store of this machine and ends: through the library's stop and then at
/// once ("stop"), or by returning from main and leaving the library to the process's exit ("exit").
QW_CHILD_ROLE(saveTaskAndEnd) {
  nQWSDX100::tStatus2 status;
  nQWOSK100::tLibraryHandle library = nTest::addSimulatedDevice(status);
  tTask* task = nullptr;
  tCaseInsensitiveWString name(u"Kept");
  MAPICreateTask(&task, name, u"", u"", nullptr, status);
  nTest::tDeviceTasks::addChannel(task, u"voltage", u"ai0", status);
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  std::int32_t unloading = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &unloading);
  channel.send(std::to_string(status.code));
  if (channel.arguments().at(0) == "stop") {
    nQWKVRF100::stopComponents();
    _exit(0);
  }
  return 0;
}

TEST(StoreFile, AClientThatSavedATaskAndEndedLeavesItInTheStoreFileAlone) {
  // Started here, as another test of this program may have stopped the library.
  nQWKVRF100::startComponents();
  const std::filesystem::path home = nTest::home();
  for (const char* how : {"stop", "exit"}) {
    std::filesystem::remove_all(home / "zys");
    {
      nTest::tChild child("saveTaskAndEnd", {how});
      ASSERT_EQ(child.receive(), "0") << how;
      ASSERT_EQ(child.wait(), 0) << how;
    }
    EXPECT_FALSE(std::filesystem::exists(home / "zys" / "local.zys-wal")) << how;
    // A store made of a copy of the file alone holds the task.
    const std::filesystem::path copy = home / (std::string("copy-") + how);
    std::filesystem::create_directories(copy / "zys");
    std::filesystem::copy_file(home / "zys" / "local.zys", copy / "zys" / "local.zys");
    setenv("QWKVRF_HOME", copy.c_str(), 1);
    nQWSDX100::tStatus2 status;
    {
      nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
      nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
      tSSGUID task;
      reader.getObjectGUIDFromName(tStorageClass::Task, u"Kept", task, status);
      EXPECT_EQ(status.code, 0) << how;
      EXPECT_FALSE(task.isNull()) << how;
    }
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    setenv("QWKVRF_HOME", home.c_str(), 1);
  }
  nQWKVRF100::stopComponents();
}

}  // namespace

namespace {

using StoreAfterRestart = nTest::tDeviceTasks;

// The library's stop closes the store's connections; what it used before, the process-wide hardware
// configuration among them, is made anew after the next start.
TEST_F(StoreAfterRestart, TheLibraryStartedAgainReadsAndSavesTheStore) {
  tTask* task = create(u"Kept");
  addChannel(task, u"voltage", u"ai0", status);
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << nTest::where(status);
  // Listing the saved tasks reaches the hardware configuration of this machine.
  nQWSDX100::tStatus2 missing;
  MAPIDeleteTaskConfig(u"Missing", missing);
  EXPECT_EQ(missing.code, -200088);
  ASSERT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  nQWKVRF100::stopComponents();
  nQWKVRF100::startComponents();
  MAPIDeleteTaskConfig(u"Kept", status);
  EXPECT_EQ(status.code, 0) << nTest::where(status);
}

}  // namespace

namespace {

using StoreFileReports = nTest::tDeviceTasks;

// A store file that cannot be opened or written is reported with what is wrong with it, and a save that it
// refuses leaves the store as it was.
TEST_F(StoreFileReports, AStoreFileThatIsDamagedOrCannotBeWrittenSaysSo) {
  tTask* task = create(u"Refused");
  addChannel(task, u"voltage", u"ai0", status);
  ASSERT_EQ(status.code, 0) << nTest::where(status);
  // The lock file of a save cannot be made where a folder takes its name.
  const std::filesystem::path store = nTest::home() / "zys" / "local.zys";
  std::filesystem::remove(store.string() + ".lock");
  std::filesystem::create_directory(store.string() + ".lock");
  tStatus2 saving;
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, saving);
  EXPECT_EQ(saving.code, -2147220718) << nTest::where(saving);
  const std::string unwritable = nTest::englishReport(saving);
  EXPECT_NE(unwritable.find("\nThe configuration-store file cannot be written"), std::string::npos)
      << unwritable;
  std::filesystem::remove(store.string() + ".lock");
  nQWMSAI100::tNameVector tasks;
  get1267(tasks, status);
  EXPECT_EQ(tasks, nQWMSAI100::tNameVector{});
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);

  // A store file damaged while no session had it open.
  nQWKVRF100::stopComponents();
  std::filesystem::remove(store.string() + "-wal");
  std::filesystem::remove(store.string() + "-shm");
  std::ofstream(store, std::ios::trunc) << std::string(4096, 'x');
  nQWKVRF100::startComponents();
  tTask* loaded = nullptr;
  tStatus2 loading;
  MAPILoadTask(&loaded, tCaseInsensitiveWString(u"Refused"), loading);
  EXPECT_EQ(loading.code, -229771);
  EXPECT_FALSE(loaded);
  const std::string damaged = nTest::englishReport(loading);
  EXPECT_NE(damaged.find("\nThe configuration-store file is damaged"), std::string::npos) << damaged;
}

}  // namespace

namespace {

using StoreFileNames = nTest::tDeviceTasks;

/// A task of two channels.
tTask* twoChannelTask(tStatus2& status) {
  tTask* task = nullptr;
  tCaseInsensitiveWString unnamed;
  MAPICreateTask(&task, unnamed, u"", u"", nullptr, status);
  if (!task) return nullptr;
  nTest::tDeviceTasks::addChannel(task, u"first", u"ai0", status);
  nTest::tDeviceTasks::addChannel(task, u"second", u"ai1", status);
  return task;
}

/// Saves the task under `name`, destroys it and gives the save's status.
tStatus2 saveAndDestroy(tTask* task, const char16_t* name) {
  tStatus2 status;
  MAPISaveTask(task, name, u"tester", 1, 1, 1, 0, status);
  tStatus2 destroying;
  MAPIDestroyTask(task, nullptr, destroying);
  return status;
}

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Saves a task while the process may write files no longer than the store file is now and a little more:
/// the save cannot be written whole.
QW_CHILD_ROLE(saveBeyondTheFileSizeLimit) {
  nQWSDX100::tStatus2 status;
  nQWOSK100::tLibraryHandle library = nTest::addSimulatedDevice(status);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit {};
  limit.rlim_cur = limit.rlim_max = std::filesystem::file_size(nTest::home() / "zys" / "local.zys") + 1000;
  setrlimit(RLIMIT_FSIZE, &limit);
  tStatus2 saving;
  tTask* task = nullptr;
  tCaseInsensitiveWString unnamed;
  MAPICreateTask(&task, unnamed, u"", u"", nullptr, saving);
  for (int index = 0; index < 60; ++index)
    nTest::tDeviceTasks::addChannel(task,
                                    (u"channel" + std::u16string(1, char16_t(u'A' + index % 26)) +
                                     std::u16string(1, char16_t(u'A' + index / 26)))
                                        .c_str(),
                                    u"ai0", saving);
  MAPISaveTask(task, u"Big", u"tester", 1, 1, 1, 0, saving);
  MAPIDestroyTask(task, nullptr, status);
  std::string report = nTest::englishReport(saving);
  std::replace(report.begin(), report.end(), '\n', '|');
  channel.send(std::to_string(saving.code) + " " + report);
  std::int32_t unloading = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &unloading);
  return 0;
}

// A store file that cannot be opened, or a save that cannot be written, is reported with the path of the
// store file, and the file keeps what it held.
TEST_F(StoreFileNames, AStoreFileThatIsRefusedOrCannotBeWrittenIsNamedByItsPath) {
  const std::filesystem::path store = nTest::home() / "zys" / "local.zys";
  const std::string named = "\nConfiguration file: " + store.string() + "\n";
  ASSERT_EQ(saveAndDestroy(twoChannelTask(status), u"Kept").code, 0);

  // A save that runs into the file size limit.
  {
    nTest::tChild child("saveBeyondTheFileSizeLimit");
    const std::string answer = child.receive();
    EXPECT_EQ(answer.substr(0, answer.find(' ')), "-2147220718") << answer;
    std::string expected = named;
    std::replace(expected.begin(), expected.end(), '\n', '|');
    EXPECT_NE(answer.find(expected), std::string::npos) << answer;
  }
  nQWMSAI100::tNameVector tasks;
  get1267(tasks, status);
  EXPECT_EQ(tasks, nQWMSAI100::tNameVector{u"Kept"});

  ASSERT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  std::int32_t unloading = 0;
  nQWOSK100::unloadDeviceLibrary(library, &unloading);
  library = nullptr;
  nQWKVRF100::stopComponents();
  const std::string whole = contentOf(store);
  ASSERT_GT(whole.size(), 3 * 4096u);

  // The store's folder gone between two calls.
  nQWKVRF100::startComponents();
  library = nTest::addSimulatedDevice(status);
  tTask* unsaved = twoChannelTask(status);
  ASSERT_EQ(status.code, 0) << nTest::where(status);
  std::filesystem::remove_all(store.parent_path());
  tStatus2 vanished = saveAndDestroy(unsaved, u"Lost");
  EXPECT_EQ(vanished.code, -2147220718);
  EXPECT_NE(nTest::englishReport(vanished).find(named), std::string::npos) << nTest::englishReport(vanished);
  nQWOSK100::unloadDeviceLibrary(library, &unloading);
  library = nullptr;
  nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  nQWKVRF100::stopComponents();
  std::filesystem::remove_all(store.parent_path());
  std::filesystem::create_directories(store.parent_path());

  // Files cut short, zeroed part way or of another format, put in place while no process had the store open.
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"cut in its header", whole.substr(0, 50)},
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"zeroed after its first page",
       whole.substr(0, 4096) + std::string(whole.size() - 8192, '\0') + whole.substr(whole.size() - 4096)},
      {"a configuration text", "[Movra]\nMajorVersion = 18\nMinorVersion = 6\n"},
  };
  for (const auto& [what, content] : cases) {
    std::ofstream(store, std::ios::binary | std::ios::trunc) << content;
    nQWKVRF100::startComponents();
    tTask* loaded = nullptr;
    tStatus2 loading;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(u"Kept"), loading);
    EXPECT_EQ(loading.code, -229771) << what;
    EXPECT_FALSE(loaded) << what;
    const std::string report = nTest::englishReport(loading);
    EXPECT_NE(report.find(named), std::string::npos) << what << "\n" << report;
    // The hardware configuration opens the same file.
    tStatus2 opening;
    EXPECT_EQ(nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, opening), nullptr) << what;
    EXPECT_EQ(opening.code, -229771) << what;
    EXPECT_NE(nTest::englishReport(opening).find(named), std::string::npos) << what;
    EXPECT_EQ(contentOf(store), content) << what;
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    nQWKVRF100::stopComponents();
  }
  std::ofstream(store, std::ios::binary | std::ios::trunc) << whole;
  nQWKVRF100::startComponents();
  library = nTest::addSimulatedDevice(status);
  tTask* loaded = nullptr;
  MAPILoadTask(&loaded, tCaseInsensitiveWString(u"Kept"), status);
  EXPECT_EQ(status.code, 0) << nTest::where(status);
  if (loaded) MAPIDestroyTask(loaded, nullptr, status);
}

}  // namespace

namespace {

using StoreFileInPlace = nTest::tDeviceTasks;

// A store file deleted with its folder, or replaced by another file, while the hardware configuration has
// it open: a save would go into the file that is no longer there and be lost when the process ends, so it
// is refused naming the file, and the file in its place keeps what it held.
TEST_F(StoreFileInPlace, ASaveIntoAStoreFileThatWasDeletedOrReplacedIsRefused) {
  const std::filesystem::path store = nTest::home() / "zys" / "local.zys";
  const std::string named = "\nConfiguration file: " + store.string() + "\n";
  const struct {
    const char* what;
    void (*change)(const std::filesystem::path& store);
  } cases[] = {
      {"folder removed",
       [](const std::filesystem::path& file) { std::filesystem::remove_all(file.parent_path()); }},
      {"file replaced",
       [](const std::filesystem::path& file) {
         const std::filesystem::path copy = file.string() + ".copy";
         std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
         std::filesystem::rename(copy, file);
       }},
  };
  const auto restart = [&] {
    ASSERT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    std::int32_t unloading = 0;
    nQWOSK100::unloadDeviceLibrary(library, &unloading);
    library = nullptr;
    nQWKVRF100::stopComponents();
    nQWKVRF100::startComponents();
    library = nTest::addSimulatedDevice(status);
    ASSERT_TRUE(library) << nTest::where(status);
  };
  for (const auto& [what, change] : cases) {
    restart();
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration) << nTest::where(status);
    change(store);
    const tSSGUID refused = configuration->getDeviceConfiguration().createInstanceOfProduct(
        nTest::kMultifunctionProduct, 1, status);
    tStatus2 saving;
    configuration->saveConfiguration(saving);
    EXPECT_EQ(saving.code, -2147220718) << what;
    EXPECT_NE(nTest::englishReport(saving).find(named), std::string::npos) << what << "\n"
                                                                           << nTest::englishReport(saving);
    tStatus2 ending;
    nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
    if (!std::filesystem::exists(store)) continue;
    // The file now in place did not take the refused device, also once opened anew.
    restart();
    auto* reopened = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(reopened) << nTest::where(status);
    std::vector<tSSGUID> devices;
    reopened->getDeviceConfiguration().getConfiguredDevices(devices, status);
    EXPECT_FALSE(devices.empty()) << what;
    EXPECT_EQ(std::count(devices.begin(), devices.end(), refused), 0) << what;
    nQWTVC100::tTVCConfiguration::finalize(reopened, status);
    EXPECT_EQ(status.code, 0) << nTest::where(status);
  }
}

}  // namespace
