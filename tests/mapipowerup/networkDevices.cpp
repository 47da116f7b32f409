// Network devices added to this machine's store, reserved, tested and deleted through the measurement
// API, over the network that the registry describes and the simulated device library's driver.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "os/paths.h"
#include "os/registry.h"
#include "qwdcl/nDeviceAccessor.h"
#include "qwdcl/tDriverClientWrapper.h"
#include "qwmsai/devices/networkDevices.h"
#include "qwmsai/devices/tFilterPreferences.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwmsai/utilities/deviceLookups.h"
#include "qwosku/deviceLoader.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/simulatedDriver.h"
#include "support/reportItems.h"
#include "support/simulatedDevice.h"

namespace {

using namespace nQWMSAI100;

/// A device of the simulated network product 30181 (0x75E5) answering at 10.0.0.5.
constexpr const char* kNetwork = R"(
[Software\Quorwell\Pravex\Hosts\10.0.0.5]
8989 = string: 75E5
1586 = string: 1A2B
10891 = string: labEnet
10892 = string: 10.0.0.5
12200 = string: 00:80:2F:11:22:33
12201 = string: labEnet._qwsvc
12231 = string: movra device
)";

struct tNetworkDevices : testing::Test {
  void SetUp() override {
    writeRegistry("");
    tStatus2 status;
    library = nTest::addSimulatedDevice(status);
    ASSERT_TRUE(library) << status.code;
  }
  void TearDown() override {
    clearCaches();
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    std::filesystem::remove(nOS::homeFolder() / "registry");
  }
  /// The installed registry with the network and `more` added.
  void writeRegistry(const std::string& more) {
    std::filesystem::remove(nOS::homeFolder() / "registry");
    std::ifstream installed(nOS::registryFile());
    std::string text((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    std::ofstream(nOS::homeFolder() / "registry") << text << kNetwork << more;
  }
  tSSGUID find(const tCaseInsensitiveWString& name, std::int32_t expected = 0) {
    tStatus2 status;
    tSSGUID guid{};
    queryDeviceGUIDByDeviceName(nQWMS100::tURL(), name, guid, status);
    EXPECT_EQ(status.code, expected);
    return guid;
  }

  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(tNetworkDevices, ADeviceIsAddedReservedTestedAskedForItsSerialNumberAndDeleted) {
  tStatus2 status;
  tCaseInsensitiveWString name;
  MAPIAddNetworkDevice(u"10.0.0.5", 0, u"", 2.5, name, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(name, u"labEnet");
  const tSSGUID device = find(name);
  std::vector<tCaseInsensitiveWString> shown;
  tFilterPreferences::getInstance(status)->getConfDevices(shown, status);
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](const tCaseInsensitiveWString& each) {
                            return each.view().find(u"labEnet") != std::u16string_view::npos;
                          }),
            1);

  MAPIReserveNetworkDevice(name, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_TRUE(nQWSIMDEV100::getSimulatedDeviceState(device).reserved);
  EXPECT_EQ(nQWSIMDEV100::getSimulatedDeviceState(device).reservationTimeoutMilliseconds, 3000u);
  EXPECT_EQ(
      nQWDCL100::nDeviceAccessor::getNetworkDeviceReservationStatus(nQWMS100::tURL(), device, 1000, status),
      nQWDCL100::tReservationStatus::reservedByThisHost);

  {
    nQWDCL100::tDriverClientWrapper wrapper(name, "", status);
    if (auto* client = wrapper.getDeviceClient(status)) client->selfTest(status);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(nQWSIMDEV100::getSimulatedDeviceState(device).selfTests, 1u);
  std::uint32_t serial = 0;
  nQWDCL100::nDeviceAccessor::getDeviceU32Attribute(nQWMS100::tURL(), device, 1586, serial, status);
  EXPECT_EQ(serial, 0x1A2Bu);

  // A second add finds the device stored and writes nothing.
  tCaseInsensitiveWString again;
  tStatus2 adding;
  MAPIAddNetworkDevice(u"10.0.0.5", 0, u"Other", 1, again, adding);
  EXPECT_EQ(adding.code, 200057);
  EXPECT_EQ(again, name);

  MAPIDeleteNetworkDevice(name, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_FALSE(nQWSIMDEV100::getSimulatedDeviceState(device).reserved);
  find(name, -200220);
}

TEST_F(tNetworkDevices, UnknownNamesAndOrdinaryDevicesAreRefused) {
  const struct {
    void (*call)(const tCaseInsensitiveWString&, tStatus2&);
    const char16_t* device;
    std::int32_t code;
  } cases[] = {
      {[](const tCaseInsensitiveWString& d, tStatus2& s) { MAPIReserveNetworkDevice(d, 0, s); }, u"nowhere",
       -200220},
      {[](const tCaseInsensitiveWString& d, tStatus2& s) { MAPIUnreserveNetworkDevice(d, s); }, u"nowhere",
       -200220},
      {[](const tCaseInsensitiveWString& d, tStatus2& s) { MAPIDeleteNetworkDevice(d, s); }, u"nowhere",
       -200220},
      {[](const tCaseInsensitiveWString& d, tStatus2& s) { MAPIReserveNetworkDevice(d, 0, s); }, u"Dev1",
       -201380},
      {[](const tCaseInsensitiveWString& d, tStatus2& s) { MAPIDeleteNetworkDevice(d, s); }, u"Dev1",
       -201380},
  };
  for (const auto& [call, device, code] : cases) {
    tStatus2 status;
    call(tCaseInsensitiveWString(device), status);
    EXPECT_EQ(status.code, code) << std::string(device, device + std::char_traits<char16_t>::length(device));
    // An ordinary device is refused by its name.
    if (code == -201380) {
      EXPECT_EQ(nTest::reportedText(status, 409), u"Dev1");
    }
  }
  find(u"Dev1");  // still stored
}

// An address at which no device answers is refused naming it, and the store gains no device.
TEST_F(tNetworkDevices, AnAddressWhereNoDeviceAnswersIsRefusedNamingItAndAddsNothing) {
  tStatus2 status;
  std::vector<tCaseInsensitiveWString> before;
  tFilterPreferences::getInstance(status)->getConfDevices(before, status);
  ASSERT_EQ(status.code, 0);
  for (const char16_t* address : {u"10.0.0.9", u""}) {
    tStatus2 refused;
    tCaseInsensitiveWString name;
    MAPIAddNetworkDevice(address, 0, u"Bench", 1, name, refused);
    EXPECT_EQ(refused.code, -201194);
    EXPECT_EQ(nTest::reportedText(refused, 438), address);
    EXPECT_TRUE(name.empty());
    find(u"Bench", -200220);
  }
  std::vector<tCaseInsensitiveWString> after;
  tFilterPreferences::getInstance(status)->getConfDevices(after, status);
  EXPECT_EQ(after, before);
}

TEST_F(tNetworkDevices, TheRegistryTimeOutIsUsedWhenItIsADword) {
  tStatus2 status;
  tCaseInsensitiveWString name;
  MAPIAddNetworkDevice(u"10.0.0.5", 0, u"Bench", 1, name, status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID device = find(name);
  const struct {
    std::string value;
    std::uint32_t timeout;
  } cases[] = {{"dword: 750", 750}, {"string: 750", 3000}};
  for (const auto& [value, timeout] : cases) {
    writeRegistry("[Software\\Quorwell\\QW-Movra\\CurrentVersion]\nNetworkConfigTimeout = " + value + "\n");
    MAPIUnreserveNetworkDevice(name, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(nQWSIMDEV100::getSimulatedDeviceState(device).reservationTimeoutMilliseconds, timeout) << value;
  }
}

TEST(NetworkTimeOut, SecondsBecomeMillisecondsHeldToTheSigned32BitRange) {
  const struct {
    double seconds;
    std::int32_t milliseconds;
  } cases[] = {{2.5, 2500},        {0.0004, 0},          {-1.5, -1500},
               {1e12, 2147483647}, {-1e12, -2147483648}, {std::nan(""), 0}};
  for (const auto& [seconds, milliseconds] : cases)
    EXPECT_EQ(networkTimeoutMilliseconds(seconds), milliseconds) << seconds;
}

}  // namespace
