// Device operations on this machine's store, and the project-URL service of an I/O server.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "adders.h"
#include "qwdpai/devices/deviceQueries.h"
#include "qwdpai/devices/projectURLs.h"
#include "qwdpai/sessions/configUISessions.h"
#include "qwkpwu/driverBroker.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwobku/rpcServer.h"
#include "qwosku/deviceLoader.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwzyslu/tStatus2NetworkSocket.h"
#include "simdevice/products.h"
#include "simdevice/simulatedDriver.h"
#include "support/englishReport.h"
#include "support/simulatedDevice.h"
#include "support/simulatedSignal.h"
#include "support/socketListener.h"

namespace nTest {

/// A driver client that fails its resets with the codes it is given, one per call, then succeeds; a slow
/// one takes its time before it answers, as a driver does that waits for its hardware.
class tFailingDriverClient final : public nQWHXT120::iDriverClient {
  QW_CLASS(tFailingDriverClient, nQWHXT120::iDriverClient)
 public:
  static inline std::vector<std::int32_t> failures;
  static inline std::atomic<int> resets{0};
  static inline std::chrono::milliseconds answersAfter{0};

  void attachObject(nQWOBK100::tObject*, tStatus2&) override {}
  void selfTest(tStatus2&) override {}
  void reset(tStatus2& status) override {
    const std::size_t call = static_cast<std::size_t>(resets++);
    std::this_thread::sleep_for(answersAfter);
    if (call < failures.size()) status.code = failures[call];
  }
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
};
QW_DEFINE_CLASS(tFailingDriverClient);

}  // namespace nTest

namespace {

using namespace nTest;
using tStorageClass = nQWKVRA100::tStorageClass;

constexpr nQWOBK100::tRegistration kStandIns[] = {
    nQWOBK100::registration<tFailingDriverClient>("nTest::tFailingDriverClient"),
};

class DeviceOperations : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    library = addSimulatedDevice(status);
    ASSERT_EQ(status.code, 0);
    tClientSession store(u"");
    tReading reader(store.session);
    tGUIDs devices;
    api::getAllObjectIDsForClass(reader, tStorageClass::Device, devices, status);
    ASSERT_EQ(devices.items.size(), 1u);
    device = devices.items.front();
    nQWOBK100::enroll(kStandIns);
  }
  void TearDown() override {
    nQWOBK100::withdraw(kStandIns);
    std::int32_t code = 0;
    nQWOSK100::unloadDeviceLibrary(library, &code);
    tStatus2 status;
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
  /// The device's driver becomes the failing stand-in.
  void failResets(std::vector<std::int32_t> codes) {
    tFailingDriverClient::failures = std::move(codes);
    tFailingDriverClient::resets = 0;
    tFailingDriverClient::answersAfter = std::chrono::milliseconds{0};
    tStatus2 status;
    nQWHXT120::tDriverBroker::registerDriverClient(device, "nTest::tFailingDriverClient", status);
    ASSERT_EQ(status.code, 0);
  }

  nQWOSK100::tLibraryHandle library = nullptr;
  tSSGUID device{};
};

TEST_F(DeviceOperations, ResetAndSelfTestReachTheStoredDevicesDriver) {
  tStatus2 status;
  api::deviceReset(device, status);
  api::deviceSelfTest(device, status);
  api::deviceSelfTest(device, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const nQWSIMDEV100::tSimulatedDeviceState state = nQWSIMDEV100::getSimulatedDeviceState(device);
  EXPECT_EQ(state.resets, 1u);
  EXPECT_EQ(state.selfTests, 2u);
  tTexts version;
  api::getDeviceFirmwareVersion(device, "", version, status);
  EXPECT_EQ(version.items, std::vector<std::u16string>{u"1.4.0"});
  EXPECT_EQ(status.code, 0);
}

/// Stores a four-slot chassis with an analog input module in slot two, after the device library
/// started; gives the module's GUID as the store holds it, and its name.
tSSGUID storeChassisWithModule(std::uint32_t simulated, nQWKVRS100::tCaseInsensitiveWString& moduleName) {
  tStatus2 status;
  tSSGUID chassis{}, module{};
  tClientSession store(u"");
  tWriting writer(store.session);
  chassis = nQWMS100::nStorageSessionMultiClass::createProduct(*writer.handle, nQWSIMDEV100::kFourSlotChassis,
                                                               simulated, status);
  module = nQWMS100::nStorageSessionMultiClass::createModuleProduct(
      *writer.handle, nQWSIMDEV100::kAnalogInputModule, chassis, 2, status);
  writer->getName(module, moduleName, status);
  api::save(writer, status);
  // The save gives the module the store's own GUID.
  api::getObjectGUIDFromNameAndNamespace(writer, tStorageClass::Device, moduleName.c_str(), module, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  return module;
}

TEST_F(DeviceOperations, ASimulatedDeviceStoredLaterReachesItsDriver) {
  nQWKVRS100::tCaseInsensitiveWString moduleName;
  const tSSGUID module = storeChassisWithModule(1, moduleName);
  tStatus2 status;
  api::deviceReset(module, status);
  api::deviceSelfTest(module, status);
  nQWMSAI100::MAPIDeviceSelfTest(moduleName, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const nQWSIMDEV100::tSimulatedDeviceState state = nQWSIMDEV100::getSimulatedDeviceState(module);
  EXPECT_EQ(state.resets, 1u);
  EXPECT_EQ(state.selfTests, 2u);
}

TEST_F(DeviceOperations, ASimulatedMultifunctionDeviceStoredLaterIsResetSelfTestedAndAcquiresItsSignal) {
  tStatus2 status;
  tSSGUID late{};
  {
    tClientSession store(u"");
    tWriting writer(store.session);
    createDevice(writer, u"Late1", status);
    api::save(writer, status);
    api::getObjectGUIDFromNameAndNamespace(writer, tStorageClass::Device, u"Late1", late, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  const nQWKVRS100::tCaseInsensitiveWString name(u"Late1");
  api::deviceReset(late, status);
  api::deviceSelfTest(late, status);
  nQWMSAI100::MAPIDeviceReset(name, status);
  nQWMSAI100::MAPIDeviceSelfTest(name, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const nQWSIMDEV100::tSimulatedDeviceState state = nQWSIMDEV100::getSimulatedDeviceState(late);
  EXPECT_EQ(state.resets, 2u);
  EXPECT_EQ(state.selfTests, 2u);
  EXPECT_EQ(nQWSIMDEV100::getSimulatedDeviceState(device).resets, 0u) << "Dev1 was left alone";

  // A finite run of 100 samples at 1 kHz on its first analog input, from -10 V to 10 V in volts.
  constexpr std::int32_t kVolts = 10348, kRisingEdge = 0, kFiniteSamples = 10178;
  nQWMSAI100::tTask* task = nullptr;
  nQWKVRS100::tCaseInsensitiveWString taskName(u"OnLate1");
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, u"Late1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kFiniteSamples, 100, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  std::vector<double> volts(100, 0.0);
  std::uint64_t read = 0;
  if (nQWMSEL200::iReaderExpert* reader = task ? task->getReaderExpert(status) : nullptr) {
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaling(nQWMSRL100::kFormatF64);
    scaling.setDestination(volts.data());
    reader->read(0, volts.size(), scaling, read,
                 static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  }
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(read, 100u);
  EXPECT_EQ(testsupport::firstDeparture(volts, 0, 0, 1, 1e-6), volts.size());
  tStatus2 ending;
  nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  EXPECT_EQ(ending.code, 0);
}

TEST_F(DeviceOperations, AResetOrSelfTestThatNoDriverRunsIsRefusedNamingTheDevice) {
  // The simulated driver drives simulated devices only: a module that the hardware configuration no
  // longer holds as simulated has no driver client here, and nothing resets it.
  nQWKVRS100::tCaseInsensitiveWString moduleName;
  const tSSGUID module = storeChassisWithModule(1, moduleName);
  {
    tStatus2 editing;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, editing);
    configuration->getDeviceConfiguration().setPhantomDeviceState(module, 0, editing);
    configuration->saveConfiguration(editing);
    nQWTVC100::tTVCConfiguration::finalize(configuration, editing);
    ASSERT_EQ(editing.code, 0);
  }
  const std::string named = "Device: " + std::string(moduleName.str().begin(), moduleName.str().end()) + "\n";
  const std::string object =
      "Object: " + std::string(moduleName.str().begin(), moduleName.str().end()) + "\n";
  // A GUID with letters in every group shows that the text is the upper-case braced form.
  const tSSGUID unknown{0x0A1B2C3D, 0xE4F5, 0x0607, {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}};
  const std::string unknownText = "{0A1B2C3D-E4F5-0607-89AB-CDEF01234567}";
  const struct {
    const char* what;
    std::function<void(tStatus2&)> run;
    std::int32_t code;
    std::string line;
  } cases[] = {
      {"reset by name", [&](tStatus2& s) { nQWMSAI100::MAPIDeviceReset(moduleName, s); }, -229823, named},
      {"self test by name", [&](tStatus2& s) { nQWMSAI100::MAPIDeviceSelfTest(moduleName, s); }, -229823,
       named},
      {"reset", [&](tStatus2& s) { api::deviceReset(module, s); }, -229823, object},
      {"self test", [&](tStatus2& s) { api::deviceSelfTest(module, s); }, -229823, object},
      {"reset of no stored device", [&](tStatus2& s) { api::deviceReset(unknown, s); }, -201233,
       "Message:\nThe object is not in the configuration store.\nDevice identifier: " + unknownText + "\n"},
      {"self test of no stored device", [&](tStatus2& s) { api::deviceSelfTest(unknown, s); }, -201233,
       "Device identifier: " + unknownText + "\n"},
  };
  for (const auto& [what, run, code, line] : cases) {
    tStatus2 refused;
    run(refused);
    EXPECT_EQ(refused.code, code) << what;
    EXPECT_NE(englishReport(refused).find(line), std::string::npos) << what << "\n" << englishReport(refused);
  }
  const nQWSIMDEV100::tSimulatedDeviceState state = nQWSIMDEV100::getSimulatedDeviceState(module);
  EXPECT_EQ(state.resets, 0u);
  EXPECT_EQ(state.selfTests, 0u);
  // The other device calls keep what the driver layer says of a stored device that no driver runs.
  const std::function<void(tStatus2&)> others[] = {
      [&](tStatus2& s) {
        tTexts version;
        api::getDeviceFirmwareVersion(module, "", version, s);
      },
      [&](tStatus2& s) { api::reserveNetworkDevice(u"", module, 0, 10, s); },
      [&](tStatus2& s) { api::refreshNetworkDevice(u"", module, s); },
  };
  for (const auto& run : others) {
    tStatus2 refused;
    run(refused);
    EXPECT_EQ(refused.code, -229823) << englishReport(refused);
  }
}

TEST_F(DeviceOperations, EveryRefusalOfADeviceThatTheStoreLacksNamesItsIdentifier) {
  const tSSGUID unknown{0x0A1B2C3D, 0xE4F5, 0x0607, {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}};
  const std::string line =
      "Message:\nThe object is not in the configuration store.\n"
      "Device identifier: {0A1B2C3D-E4F5-0607-89AB-CDEF01234567}\n";
  const struct {
    const char* what;
    std::function<void(tStatus2&)> run;
  } cases[] = {
      {"wait for loading", [&](tStatus2& s) { api::waitForDeviceToLoad(u"", unknown, 10, s); }},
      {"attribute", [&](tStatus2& s) { api::getDeviceAttributeU32(u"", unknown, 1586, s); }},
      {"firmware version",
       [&](tStatus2& s) {
         tTexts version;
         api::getDeviceFirmwareVersion(unknown, "", version, s);
         EXPECT_TRUE(version.items.empty());
       }},
      {"reserve", [&](tStatus2& s) { api::reserveNetworkDevice(u"", unknown, 0, 10, s); }},
      {"unreserve", [&](tStatus2& s) { api::unreserveNetworkDevice(u"", unknown, 10, s); }},
      {"refresh", [&](tStatus2& s) { api::refreshNetworkDevice(u"", unknown, s); }},
      {"reservation state",
       [&](tStatus2& s) {
         EXPECT_EQ(api::getNetworkDeviceReservationStatus(u"", unknown, 10, s),
                   nQWDCL100::tReservationStatus::notReserved);
       }},
      {"reserved by this host",
       [&](tStatus2& s) { api::isNetworkDeviceReservedByHost(u"", unknown, 10, s); }},
      {"reserved by another host",
       [&](tStatus2& s) { api::isNetworkDeviceReservedByAnotherHost(u"", unknown, 10, s); }},
      {"reset", [&](tStatus2& s) { api::deviceReset(unknown, s); }},
      {"self test", [&](tStatus2& s) { api::deviceSelfTest(unknown, s); }},
  };
  for (const auto& [what, run] : cases) {
    tStatus2 refused;
    run(refused);
    EXPECT_EQ(refused.code, -201233) << what;
    const std::string report = englishReport(refused);
    EXPECT_NE(report.find(line), std::string::npos) << what << "\n" << report;
  }
  // A stored device is named by its name, not its identifier, and keeps the code of what failed.
  tStatus2 stored;
  api::getDeviceAttributeU32(u"", device, 1586, stored);
  EXPECT_NE(stored.code, -201233);
  EXPECT_EQ(englishReport(stored).find("Device identifier"), std::string::npos) << englishReport(stored);
}

TEST_F(DeviceOperations, AQuickBusyFailureIsTriedOnceMore) {
  const struct {
    std::vector<std::int32_t> failures;
    int resets;
    std::int32_t code;
  } cases[] = {
      {{-88900}, 2, 0},      {{-88905}, 2, 0}, {{-88900, -88900}, 2, -88900}, {{-88905, -50150}, 2, -50150},
      {{-50150}, 1, -50150},
  };
  for (const auto& [failures, resets, code] : cases) {
    failResets(failures);
    tStatus2 status;
    api::deviceReset(device, status);
    EXPECT_EQ(tFailingDriverClient::resets.load(), resets) << failures.front();
    EXPECT_EQ(status.code, code) << failures.front();
  }
}

TEST_F(DeviceOperations, ABusyFailureAfterTwoSecondsIsNotRepeated) {
  failResets({-88905});
  tFailingDriverClient::answersAfter = std::chrono::milliseconds{2100};
  tStatus2 status;
  api::deviceReset(device, status);
  EXPECT_EQ(tFailingDriverClient::resets.load(), 1);
  EXPECT_EQ(status.code, -88905);
}

TEST_F(DeviceOperations, ADriverWithoutFirmwareVersionsAndTheResourcesOfAnEditedStore) {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  configuration->getDeviceConfiguration().setDeviceResources(device, 1, {0x1234, 0x5678}, status);
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  const std::uint32_t token = api::getConfigUISession(u"", 0, status);
  tKept<std::uint32_t> resources;
  api::getDeviceResources(token, device, 1, resources, status);
  EXPECT_EQ(resources.items, (std::vector<std::uint32_t>{0x1234, 0x5678}));
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  api::releaseConfigUISession(token, status);
  tStatus2 released;
  api::getDeviceResources(token, device, 1, resources, released);
  EXPECT_EQ(released.code, -50020);

  failResets({});
  tStatus2 noProvider;
  tTexts version;
  api::getDeviceFirmwareVersion(device, "", version, noProvider);
  EXPECT_EQ(noProvider.code, -229821);
  EXPECT_TRUE(version.items.empty());
}

/// The project-URL service as an I/O server offers it: a set of URLs; operation 0 adds, 1 removes.
class tProjectURLSocket;

class tProjectURLListener final
    : public nTest::tListenerOfOwnSockets<tProjectURLListener, tProjectURLSocket> {
 public:
  std::set<std::u16string> urls;
  std::vector<std::uint32_t> requestSizes;
  std::int32_t refuseWith = 0;
};

class tProjectURLSocket final : public nQWZYSL100::tStatus2NetworkSocket {
 public:
  explicit tProjectURLSocket(tProjectURLListener& owner) : _owner(owner) {}

 protected:
  void handleRequest(const void* request, std::uint32_t size, void*, std::uint32_t,
                     std::uint32_t& replyLength, std::uint32_t operation, std::uint32_t,
                     tStatus2& status) override {
    replyLength = 0;
    _owner.requestSizes.push_back(size);
    if (_owner.refuseWith != 0) return void(status.code = _owner.refuseWith);
    std::u16string url(size / 2, u'\0');
    std::memcpy(url.data(), request, url.size() * 2);
    if (operation == 0) _owner.urls.insert(url);
    if (operation == 1) _owner.urls.erase(url);
  }

 private:
  tProjectURLListener& _owner;
};

class ProjectURLService : public testing::Test {
 protected:
  void SetUp() override {
    // This process's server offers the service on a free port, so that runs side by side do not meet.
    nQWOBK100::tLongStatus code = 0;
    nQWZYRPCServer100::tRPCServer::registerSocketListener(&listener, "nQWSRVR100::tProjectURLSocketListener",
                                                          &code);
    ASSERT_EQ(code, 0);
    port = nQWZYRPCServer100::tRPCServer::getListeningPort();
    ASSERT_NE(port, 0);
  }
  void TearDown() override {
    nQWOBK100::tLongStatus code = 0;
    nQWZYRPCServer100::tRPCServer::unregisterSocketListener("nQWSRVR100::tProjectURLSocketListener", &code);
  }
  void send(const std::string& host, const std::u16string& url, std::uint32_t operation, tStatus2& status) {
    api::tProjectURLNetworkProxy(host, status, port).send(url, operation, status);
  }
  tProjectURLListener listener;
  std::uint16_t port = 0;
};

TEST_F(ProjectURLService, TheURLTravelsAsUTF16UnitsAndTheServiceAnswers) {
  const std::u16string url = u"127.0.0.1:INIFILESTORAGE=/Projekte/Mäßig/項目.ini";
  tStatus2 status;
  send("", url, 0, status);
  send("localhost", u"", 0, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(listener.urls, (std::set<std::u16string>{url, u""}));
  EXPECT_EQ(listener.requestSizes,
            (std::vector<std::uint32_t>{static_cast<std::uint32_t>(2 * url.size()), 0}));
  send("", url, 1, status);
  EXPECT_EQ(listener.urls, std::set<std::u16string>{u""});

  listener.refuseWith = -50150;
  tStatus2 refused;
  send("", url, 0, refused);
  EXPECT_EQ(refused.code, -50150);
}

// A service that takes the connection but never answers ends the call at its time limit, naming where
// it was called.
TEST(ProjectURLServiceSilent, ACallThatGetsNoAnswerEndsAtItsTimeLimitNamingHostAndPort) {
  // The system completes connections to a listening socket that nobody accepts, and nothing answers them.
  const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(::listen(listening, 4), 0);
  ASSERT_EQ(::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::uint16_t port = ntohs(address.sin_port);
  tStatus2 status;
  api::tProjectURLNetworkProxy("127.0.0.1", status, port, 200).send(u"anything", 0, status);
  ::close(listening);
  EXPECT_EQ(status.code, -88906);
  const std::string report = nTest::englishReport(status);
  const std::string lines[] = {"Host: 127.0.0.1\n", "Port: " + std::to_string(port) + "\n",
                               "Time-out (seconds):  200.0e-3\n"};
  for (const std::string& line : lines)
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
}

TEST(ProjectURLServiceAbsent, TheTransportsErrorIsReported) {
  // A loopback address on which no server listens.
  tStatus2 status;
  api::sendProjectURLtoIOServer(u"127.0.0.3", u"anything", status);
  EXPECT_EQ(status.code, -88900);
  // The report names the host and the port of the service that was called.
  const std::string report = nTest::englishReport(status);
  for (const std::string& line :
       {std::string("Host: 127.0.0.3\n"), "Port: " + std::to_string(api::kProjectURLServicePort) + "\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
}

}  // namespace
