#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "os/paths.h"
#include "package/hostEntry.h"
#include "qwdpai/configurationSessions.h"
#include "qwdpai/objects/storedObjects.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/nZYSLibrary.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/importExport/exportImport.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwobku/rpcServer.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "remote/remoteHost.h"
#include "simdevice/products.h"
#include "support/englishReport.h"
#include "support/home.h"
#include "support/simulatedDevice.h"
#include "support/simulatedSignal.h"
#include "zys/interfaces.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMS100::iStorageSession;
using nQWMSAI100::tTask;
using nQWSDX100::tStatus2;
using tBroker = nQWMS100::tStorageSessionBuilderAndBroker;

constexpr std::int32_t kVolts = 10348;
constexpr std::int32_t kRisingEdge = 0;
constexpr std::int32_t kFiniteSamples = 10178;
constexpr std::int32_t kContinuousSamples = 10123;
constexpr std::uint64_t kSamples = 200;

std::string where(const tStatus2& status) {
  return std::to_string(status.code) + " at " + (status.getFile() ? status.getFile() : "") + ":" +
         std::to_string(status.getLine());
}

/// A finite voltage task on Dev1/ai0 of this machine's store, saved there under its name.
void saveVoltageTask(const std::u16string& name, tStatus2& status) {
  tTask* task = nullptr;
  tCaseInsensitiveWString given(name);
  nQWMSAI100::MAPICreateTask(&task, given, u"", u"", nullptr, tCaseInsensitiveWString(u""), status);
  if (!task) return;
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kFiniteSamples, kSamples, status);
  nQWMSAI100::MAPISaveTask(task, tCaseInsensitiveWString(name), u"", 1, 1, 1, 1, status);
  tStatus2 ending;
  nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
}

/// Loads the saved task, reads all its volts and destroys it: the volts read, or the failure.
std::vector<double> loadAndRead(const std::u16string& name, tStatus2& status) {
  tTask* task = nullptr;
  nQWMSAI100::MAPILoadTask(&task, tCaseInsensitiveWString(name), status);
  std::vector<double> values;
  if (!task) return values;
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  if (nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status)) {
    values.assign(kSamples, 0.0);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
    volts.setDestination(values.data());
    std::uint64_t read = 0;
    reader->read(0, kSamples, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
    values.resize(read);
  }
  tStatus2 ending;
  nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  return values;
}

std::vector<std::u16string> taskNames(iStorageSession* session, tStatus2& status) {
  nQWMS100::tStorageSessionReaderWithLock reader(session, status);
  std::vector<tCaseInsensitiveWString> found;
  reader.appendObjectNamesForStorageClass(tStorageClass::Task, found, status);
  std::vector<std::u16string> names;
  for (const auto& name : found) names.push_back(name.str());
  return names;
}

/// Exports the tasks and channels of the session's store into an INI file, as a configuration client does.
void exportStore(iStorageSession* session, const std::filesystem::path& path, tStatus2& status) {
  nQWMS100::tStorageSessionReaderWithLock* reader = nQWDPAI100::beginReadOperation(session, status);
  const tStorageClass classes[] = {tStorageClass::Task, tStorageClass::Channel};
  nQWDPAI100::saveCfgToIniFile(reader, 2, classes, path.u16string().c_str(), status);
  nQWDPAI100::endReadOperation(reader, status);
}

/// Imports the task of that name from one store into another, with its channels, and saves the destination.
void importTask(iStorageSession* from, const std::u16string& name, iStorageSession* to, tStatus2& status) {
  nQWMS100::tStorageSessionWriterWithLock* source = nQWDPAI100::beginWriteOperation(from, status);
  nQWMS100::tStorageSessionWriterWithLock* destination = nQWDPAI100::beginWriteOperation(to, status);
  nQWDPAI100::tSSRawGUID task{}, copy{};
  nQWDPAI100::getObjectIDForName(source, tStorageClass::Task, name.c_str(), task, status);
  nQWDPAI100::copyObject(source, task, destination, copy, status);
  nQWDPAI100::save(destination, status);
  nQWDPAI100::endWriteOperation(destination, status);
  nQWDPAI100::endWriteOperation(source, status);
}

std::uint64_t changeNumber(iStorageSession* session, tStatus2& status) {
  nQWMS100::tStorageSessionReaderWithLock reader(session, status);
  return reader.getLastChangeNumber(status);
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Releases a store interface at the end of its scope.
template <class T>
struct tZYSRef {
  T* p = nullptr;
  ~tZYSRef() {
    if (p) p->release();
  }
  T** out() { return &p; }
};

bool hasHostsFolder(const std::filesystem::path& home) {
  return std::filesystem::exists(home / "zys" / "hosts");
}

}  // namespace

// A far host with a home of its own, whose store holds two devices: the simulated device as Dev1 and
// the synchronised device as Dev2. It saves, loads, reads and locks its own configuration store when asked.
QW_CHILD_ROLE(configurationStoreHost) {
  ::setenv("QWKVRF_HOME", channel.arguments().at(0).c_str(), 1);
  // A second argument bounds the objects of each socket.
  if (channel.arguments().size() > 1) ::setenv("QWKVRF_RPC_OBJECTS", channel.arguments()[1].c_str(), 1);
  nTest::listenAsRemoteHost();
  const std::int32_t code = qwkvrfInitialize();
  tStatus2 status;
  nTest::storeDevices({{nTest::kMultifunctionProduct, 1}, {nQWSIMDEV100::kSynchronisedDevice, 1}}, status);
  nQWOSK100::tLibraryHandle library = nTest::loadSimulatedDeviceLibrary(status);
  channel.send(std::to_string(library ? code : status.code) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  iStorageSession* session = tBroker::getSession(nQWMS100::tURL(), status);
  std::unique_ptr<nQWMS100::tStorageSessionWriterWithLock> writer;
  for (std::string line = channel.receive(); !line.empty(); line = channel.receive()) {
    std::istringstream words(line);
    std::string command, name;
    words >> command >> name;
    const std::u16string task(name.begin(), name.end());
    tStatus2 doing;
    if (command == "save") {
      saveVoltageTask(task, doing);
      channel.send(std::to_string(doing.code));
    } else if (command == "read") {
      const std::vector<double> volts = loadAndRead(task, doing);
      const bool asDocumented = testsupport::firstDeparture(volts, 0, 0, 1) == volts.size();
      channel.send(std::to_string(doing.code) + " " + std::to_string(volts.size()) + " " +
                   (asDocumented ? "documented" : "departs"));
    } else if (command == "tasks") {
      std::string names;
      for (const std::u16string& each : taskNames(session, doing))
        names += std::string(each.begin(), each.end()) + ",";
      channel.send(std::to_string(doing.code) + " " + names);
    } else if (command == "change") {
      nQWMS100::tStorageSessionReaderWithLock reader(session, doing);
      const std::uint64_t number = reader.getLastChangeNumber(doing);
      channel.send(std::to_string(doing.code) + " " + std::to_string(number));
    } else if (command == "hold") {
      writer = std::make_unique<nQWMS100::tStorageSessionWriterWithLock>(session, doing);
      channel.send(std::to_string(doing.code));
    } else if (command == "release") {
      writer.reset();
      channel.send("released");
    }
  }
  writer.reset();
  tStatus2 releasing;
  tBroker::releaseSession(session, releasing);
  std::int32_t unloaded = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &unloaded);
  qwkvrfCleanup();
  return 0;
}

namespace {

/// This process is the client, with a store of its own that holds the simulated device too; the far host
/// on 127.0.0.2 has another home and another store.
struct FarConfigurationStore : testing::Test {
  void SetUp() override {
    library = nTest::addSimulatedDevice(status);
    ASSERT_TRUE(library) << where(status);
    farHome = nTest::home() / "far";
    std::filesystem::create_directories(farHome);
    std::vector<std::string> arguments{farHome.string()};
    if (const char* objects = farObjectsPerSocket()) arguments.push_back(objects);
    host = std::make_unique<nTest::tRemoteHost>("configurationStoreHost", arguments);
    ASSERT_EQ(host->initializeCode, 0);
  }
  void TearDown() override {
    tStatus2 releasing;
    for (iStorageSession* session : sessions) tBroker::releaseSession(session, releasing);
    // Every session was given back; the broker's own cache of this machine's store goes with the home.
    tStatus2 clearing;
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(clearing), 0u);
    if (host && host->child().pid() > 0 && farHostRuns) host->send("");
    host.reset();
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    EXPECT_FALSE(hasHostsFolder(nTest::home()));
    EXPECT_FALSE(hasHostsFolder(farHome));
  }
  /// The far host's bound of the objects of one socket, when a test sets one.
  virtual const char* farObjectsPerSocket() const { return nullptr; }
  iStorageSession* open(const std::u16string& text, tStatus2& opening) {
    iStorageSession* session = tBroker::getSession(nQWMS100::tURL(text, opening), opening);
    if (session) sessions.push_back(session);
    return session;
  }
  std::string ask(const std::string& line) {
    host->send(line);
    return host->receive();
  }
  void stopFarHost() {
    host->send("");
    host->child().wait();
    farHostRuns = false;
  }

  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
  std::filesystem::path farHome;
  std::unique_ptr<nTest::tRemoteHost> host;
  std::vector<iStorageSession*> sessions;
  bool farHostRuns = true;
};

TEST_F(FarConfigurationStore, WhatEachSideSavesTheOtherReadsAndRuns) {
  ASSERT_EQ(ask("save FarFirst"), "0");
  tStatus2 opening;
  iStorageSession* far = open(u"127.0.0.2", opening);
  ASSERT_TRUE(far) << where(opening);
  iStorageSession* here = open(u"", opening);
  ASSERT_EQ(opening.code, 0) << where(opening);

  // Exported from the far store into a file here: the far host's own task, saved after the session
  // opened, with its channel.
  ASSERT_EQ(ask("save FarSaved"), "0");
  tStatus2 exporting;
  exportStore(far, nTest::home() / "exported.ini", exporting);
  ASSERT_EQ(exporting.code, 0) << where(exporting);
  const std::string exported = fileText(nTest::home() / "exported.ini");
  EXPECT_NE(exported.find("FarSaved"), std::string::npos) << exported;
  // And so does the export of a store named by its URL.
  const std::filesystem::path byURL = nTest::home() / "byURL.ini";
  nQWMSAI100::exportTasksChannelsScalesToFile(u"127.0.0.2", byURL.u16string(), nQWMS100::tURL::kIni, 0,
                                              exporting);
  ASSERT_EQ(exporting.code, 0) << where(exporting);
  const std::string exportedByURL = fileText(byURL);
  EXPECT_NE(exportedByURL.find("FarSaved"), std::string::npos) << exportedByURL;
  EXPECT_NE(exportedByURL.find("FarFirst"), std::string::npos) << exportedByURL;
  tStatus2 listing;
  EXPECT_EQ(taskNames(here, listing), std::vector<std::u16string>{});

  // A task of this machine imported into the far store is the far host's at once: it loads and runs it.
  saveVoltageTask(u"Imported", status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 importing;
  importTask(here, u"Imported", far, importing);
  ASSERT_EQ(importing.code, 0) << where(importing);
  EXPECT_EQ(ask("tasks"), "0 FarFirst,FarSaved,Imported,");
  EXPECT_EQ(ask("read Imported"), "0 " + std::to_string(kSamples) + " documented");
  // What the far host saves later, this machine's session on its store sees too.
  ASSERT_EQ(ask("save Later"), "0");
  EXPECT_EQ(taskNames(far, listing),
            (std::vector<std::u16string>{u"FarFirst", u"FarSaved", u"Imported", u"Later"}));
  EXPECT_EQ(listing.code, 0) << where(listing);
  // Both sides count the same changes of the far store.
  const auto changeNumberHere = [&] {
    tStatus2 reading;
    nQWMS100::tStorageSessionReaderWithLock reader(far, reading);
    const std::uint64_t number = reader.getLastChangeNumber(reading);
    return std::to_string(reading.code) + " " + std::to_string(number);
  };
  const std::string before = changeNumberHere();
  EXPECT_EQ(ask("change"), before);
  ASSERT_EQ(ask("save Latest"), "0");
  EXPECT_NE(changeNumberHere(), before);
  EXPECT_EQ(ask("change"), changeNumberHere());
  // Nothing of the far store is kept here.
  EXPECT_EQ(taskNames(here, listing), std::vector<std::u16string>{u"Imported"});
}

TEST_F(FarConfigurationStore, ATaskImportedFromAFileIntoTheFarHostIsLoadedAndReadThere) {
  // A task of this machine, exported into a file here and imported from it into the far host's store.
  saveVoltageTask(u"FromFile", status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::u16string file = (nTest::home() / "tasks.ini").u16string();
  nQWMSAI100::exportTasksChannelsScalesToFile(u"", file, nQWMS100::tURL::kIni, 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 counting;
  iStorageSession* here = open(u"", counting);
  const std::uint64_t changesHere = changeNumber(here, counting);
  ASSERT_EQ(counting.code, 0) << where(counting);
  nQWMSAI100::importTasksChannelsScalesFromFile(file, nQWMS100::tURL::kIni, u"127.0.0.2", 0, status);
  ASSERT_EQ(status.code, 0) << where(status);

  EXPECT_EQ(ask("tasks"), "0 FromFile,");
  EXPECT_EQ(ask("read FromFile"), "0 " + std::to_string(kSamples) + " documented");
  EXPECT_EQ(changeNumber(here, counting), changesHere);
  tStatus2 listing;
  EXPECT_EQ(taskNames(here, listing), std::vector<std::u16string>{u"FromFile"});
  EXPECT_EQ(listing.code, 0) << where(listing);
}

TEST_F(FarConfigurationStore, AnOfflineStoreOfTheFarHostIsKeptThere) {
  saveVoltageTask(u"Offline", status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 opening;
  iStorageSession* here = open(u"", opening);
  const std::string guid = "{5C0E7A1B-3D42-4F96-8B1E-2A7C9D4E6F10}";
  const std::u16string url = u"127.0.0.2:ZYSOFFLINESTORAGE=" + std::u16string(guid.begin(), guid.end());
  iStorageSession* offline = open(url, opening);
  ASSERT_TRUE(offline) << where(opening);
  tStatus2 importing;
  importTask(here, u"Offline", offline, importing);
  ASSERT_EQ(importing.code, 0) << where(importing);
  tBroker::releaseSession(offline, opening);
  std::erase(sessions, offline);

  // A new session finds it there; the far host's configuration store and this machine hold none of it.
  iStorageSession* again = open(url, opening);
  ASSERT_TRUE(again) << where(opening);
  tStatus2 listing;
  EXPECT_EQ(taskNames(again, listing), std::vector<std::u16string>{u"Offline"});
  EXPECT_EQ(listing.code, 0) << where(listing);
  EXPECT_TRUE(std::filesystem::exists(farHome / "zys" / "offline" / (guid + ".zys")));
  EXPECT_FALSE(std::filesystem::exists(nTest::home() / "zys" / "offline"));
  EXPECT_EQ(ask("tasks"), "0 ");
}

TEST_F(FarConfigurationStore, TheHardwareConfigurationOfTheFarHostIsItsOwn) {
  const auto devicesOf = [](std::u16string_view host, tStatus2& asking) {
    std::vector<std::u16string> names;
    nQWTVC100::tTVCConfiguration* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(host, asking);
    if (!configuration) return names;
    std::vector<tSSGUID> devices;
    configuration->getDeviceConfiguration().getConfiguredDevices(devices, asking);
    for (const tSSGUID& device : devices) {
      tCaseInsensitiveWString name;
      configuration->getDeviceConfiguration().getDeviceIdentifier(device, name, asking);
      names.push_back(name.str());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  tStatus2 there, here;
  EXPECT_EQ(devicesOf(u"127.0.0.2", there), (std::vector<std::u16string>{u"Dev1", u"Dev2"}));
  EXPECT_EQ(there.code, 0) << where(there);
  EXPECT_EQ(devicesOf(u"", here), std::vector<std::u16string>{u"Dev1"});
  EXPECT_EQ(here.code, 0) << where(here);
}

TEST_F(FarConfigurationStore, ATaskOfTheFarStoreRunsOnTheFarHostsOwnDevice) {
  // Dev2 is a device of the far host alone.
  tTask* task = nullptr;
  tCaseInsensitiveWString name(u"farTask");
  nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, tCaseInsensitiveWString(u"127.0.0.2"), status);
  ASSERT_TRUE(task) << where(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev2/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kContinuousSamples, kSamples, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  std::vector<double> volts(kSamples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaling(nQWMSRL100::kFormatF64);
  scaling.setDestination(volts.data());
  std::uint64_t read = 0;
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  ASSERT_TRUE(reader) << where(status);
  reader->read(0, kSamples, scaling, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(read, kSamples);
  EXPECT_EQ(testsupport::firstDeparture(volts, 0, 0, 1), volts.size());

  // Once the far host is gone, the next read of the running task fails on the lost connection and names
  // the task.
  host->child().kill();
  host->child().wait();
  farHostRuns = false;
  tStatus2 lost;
  read = 0;
  reader->read(0, kSamples, scaling, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               lost);
  EXPECT_EQ(lost.code, -88902) << where(lost);
  EXPECT_EQ(read, 0u);
  const std::string report = nTest::englishReport(lost);
  EXPECT_NE(report.find("Task: farTask"), std::string::npos) << report;
  EXPECT_NE(report.find("Host: 127.0.0.2"), std::string::npos) << report;
  tStatus2 ending;
  nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  EXPECT_FALSE(ending.isFatal()) << where(ending);
}

TEST_F(FarConfigurationStore, ALockHeldOnOneSideBlocksTheOther) {
  tStatus2 opening;
  iStorageSession* far = open(u"127.0.0.2", opening);
  ASSERT_TRUE(far) << where(opening);

  // The far host's writer holds its store: this machine's writer of it waits until that one ends.
  ASSERT_EQ(ask("hold"), "0");
  std::future<std::int32_t> waiting = std::async(std::launch::async, [&] {
    tStatus2 writing;
    nQWMS100::tStorageSessionWriterWithLock writer(far, writing);
    return writing.code;
  });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_EQ(ask("release"), "released");
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(waiting.get(), 0);

  // And the other way round.
  {
    tStatus2 writing;
    nQWMS100::tStorageSessionWriterWithLock writer(far, writing);
    ASSERT_EQ(writing.code, 0) << where(writing);
    host->send("hold");
    EXPECT_FALSE(host->child().hasLineWithin(300));
  }
  EXPECT_EQ(host->receive(), "0");
  EXPECT_EQ(ask("release"), "released");
}

TEST_F(FarConfigurationStore, AStoppedFarHostIsRefusedAndNothingIsWrittenHere) {
  tStatus2 opening;
  iStorageSession* far = open(u"127.0.0.2", opening);
  ASSERT_TRUE(far) << where(opening);
  iStorageSession* here = open(u"", opening);
  saveVoltageTask(u"Kept", opening);
  ASSERT_EQ(opening.code, 0) << where(opening);
  tStatus2 listing;
  taskNames(far, listing);
  ASSERT_EQ(listing.code, 0) << where(listing);
  const std::string storeHere = fileText(nTest::home() / "zys" / "local.zys");
  tStatus2 counting;
  const std::uint64_t changesHere = changeNumber(here, counting);
  ASSERT_EQ(counting.code, 0) << where(counting);
  nZYS::IzysStorage* store = nQWDPAI100::getIzyStoragePtrForSession(far, opening);
  ASSERT_TRUE(store) << where(opening);
  tZYSRef<nZYS::IzysChangeStamp> changes;
  ASSERT_EQ(store->queryInterface(nZYS::kIIDChangeStamp, reinterpret_cast<void**>(changes.out())), 0);
  // A storage of its own, with a change that it has not saved.
  nZYS::tResult opened = 0;
  tZYSRef<nZYS::IzysConfiguration> pending;
  pending.p = nQWMS100::nZYSLibrary::getConfiguration(0, u"127.0.0.2", &opened);
  ASSERT_EQ(opened, 0);
  tZYSRef<nZYS::IzysStorage> changed;
  ASSERT_EQ(pending.p->queryInterface(nZYS::kIIDStorage, reinterpret_cast<void**>(changed.out())), 0);
  changed.p->deleteObject(tSSGUID::generateGUID(), nullptr);

  stopFarHost();
  // The open store's next call finds its connection lost; the one after it, with nothing unsaved to
  // lose, tries a new connection, which no server answers.
  std::uint64_t stamp = 0;
  EXPECT_EQ(changes.p->getChangeStamp(&stamp), -88902);
  EXPECT_EQ(changes.p->getChangeStamp(&stamp), -88900);
  // A storage whose changes went with the connection never connects anew: its save would lose them.
  EXPECT_EQ(changed.p->save(0, nullptr), -88902);
  EXPECT_EQ(changed.p->save(0, nullptr), -88902);
  // A session on it fails at its far lock, and saves nothing here instead.
  tStatus2 afterLoss;
  taskNames(far, afterLoss);
  EXPECT_TRUE(afterLoss.code == -88902 || afterLoss.code == -88900) << where(afterLoss);
  tStatus2 saving;
  importTask(here, u"Kept", far, saving);
  EXPECT_TRUE(saving.isFatal()) << where(saving);
  // Once no session holds it, the store of the stopped host is opened anew.
  tStatus2 releasing;
  tBroker::releaseSession(far, releasing);
  std::erase(sessions, far);

  // A new session on the store of the stopped host is refused, naming the host and the port.
  tStatus2 refused;
  EXPECT_EQ(open(u"127.0.0.2", refused), nullptr);
  EXPECT_EQ(refused.code, -201192) << where(refused);
  const std::string report = nTest::englishReport(refused);
  EXPECT_NE(report.find("Host: 127.0.0.2"), std::string::npos) << report;
  EXPECT_NE(report.find("Port: " + std::to_string(host->port)), std::string::npos) << report;
  EXPECT_EQ(fileText(nTest::home() / "zys" / "local.zys"), storeHere);
  EXPECT_EQ(changeNumber(here, counting), changesHere);
  EXPECT_EQ(taskNames(here, listing), std::vector<std::u16string>{u"Kept"});
  // And so is a task on it, when it is made.
  tTask* task = nullptr;
  tCaseInsensitiveWString name(u"nowhere");
  tStatus2 creating;
  nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, tCaseInsensitiveWString(u"127.0.0.2"), creating);
  EXPECT_EQ(task, nullptr);
  EXPECT_EQ(creating.code, -201192) << where(creating);
}

/// A far host whose sockets may hold two objects each.
struct FarConfigurationStoreOfFewObjects : FarConfigurationStore {
  const char* farObjectsPerSocket() const override { return "2"; }
};

TEST_F(FarConfigurationStoreOfFewObjects, AStorageHoldsNoMoreUnsavedObjectsThanTheFarHostAllows) {
  // The store's root class, of which a storage may make objects.
  constexpr tSSGUID kRootClass{0x8546CB96, 0x0764, 0x389D, {0xF5, 0xFB, 0xF7, 0x7B, 0x9F, 0x8F, 0x8B, 0xC5}};
  nZYS::tResult opened = 0;
  tZYSRef<nZYS::IzysConfiguration> configuration;
  configuration.p = nQWMS100::nZYSLibrary::getConfiguration(0, u"127.0.0.2", &opened);
  ASSERT_EQ(opened, 0);
  tZYSRef<nZYS::IzysStorage> storage;
  ASSERT_EQ(configuration.p->queryInterface(nZYS::kIIDStorage, reinterpret_cast<void**>(storage.out())), 0);
  const auto create = [&] {
    tZYSRef<nZYS::IzysObject> made;
    return storage.p->createObject(kRootClass, 0, made.out());
  };
  EXPECT_EQ(create(), 0);
  EXPECT_EQ(create(), 0);
  EXPECT_EQ(create(), -88907);
  // A revert drops what was held, and the storage may make objects again.
  EXPECT_EQ(storage.p->revert(), 0);
  EXPECT_EQ(create(), 0);
  EXPECT_EQ(storage.p->revert(), 0);
}

TEST_F(FarConfigurationStore, AHostWithoutARegistryEntryIsRefusedBeforeAnythingIsSent) {
  tStatus2 refused;
  EXPECT_EQ(open(u"127.0.0.3", refused), nullptr);
  EXPECT_EQ(refused.code, -201192) << where(refused);
  const std::string report = nTest::englishReport(refused);
  EXPECT_NE(report.find("Host: 127.0.0.3"), std::string::npos) << report;
  EXPECT_NE(report.find("Port: " + std::to_string(host->port)), std::string::npos) << report;
  // So is a task on it, when it is made.
  tTask* task = nullptr;
  tCaseInsensitiveWString name(u"nowhere");
  tStatus2 creating;
  nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, tCaseInsensitiveWString(u"127.0.0.3"), creating);
  EXPECT_EQ(task, nullptr);
  EXPECT_EQ(creating.code, -201192) << where(creating);
  const std::string refusal = nTest::englishReport(creating);
  EXPECT_NE(refusal.find("Host: 127.0.0.3"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("Port: " + std::to_string(host->port)), std::string::npos) << refusal;
}

}  // namespace
