// Network devices added to, reserved in and deleted from a store, over the network that the registry
// describes, and the device accessor's other questions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "os/paths.h"
#include "os/registry.h"
#include "qwdcl/nDeviceAccessor.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/session/tURL.h"

namespace {

using namespace nQWDCL100;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWMS100::tURL;
using nQWSDX100::tStatus2;

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

/// One device of product 30045 (0x755D) answering at 10.0.0.5 and through its service instance name, and
/// one answering at 10.0.0.9 with a product number that no class has.
constexpr const char* kNetwork = R"(
[Software\Quorwell\Pravex\Hosts\10.0.0.5]
8989 = string: 755D
1586 = string: 1A2B
10891 = string: labEnet
10892 = string: 10.0.0.5
12200 = string: 00:80:2F:11:22:33
12201 = string: labEnet._qwsvc
12231 = string: movra device
[Software\Quorwell\Pravex\Hosts\10.0.0.9]
8989 = string: FFFF
1586 = string: 77
12231 = string: Movra Device
[Software\Quorwell\Pravex\Services]
labEnet._qwsvc = string: 10.0.0.5
)";

struct tNetworkDevices : testing::Test {
  void SetUp() override {
    // The registry file under the home replaces the installed one whole, so it starts as a copy of it.
    std::ifstream installed(nOS::registryFile());
    std::string text((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    std::ofstream(nOS::homeFolder() / "registry") << text << kNetwork;
    tStatus2 status;
    url = tURL(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-0000000000B1}", status);
    // An in-memory store lives as long as a session holds it.
    held = std::make_unique<nQWMS100::tStorageSessionPtr>(url, status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    held.reset();
    std::filesystem::remove(nOS::homeFolder() / "registry");
  }

  std::size_t deviceCount() {
    tStatus2 status;
    nQWMS100::tStorageSessionPtr session(url, status);
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
    std::vector<tSSGUID> devices;
    reader.appendObjectsForStorageClass(nQWKVRA100::tStorageClass::Device, devices, status);
    EXPECT_EQ(status.code, 0);
    return devices.size();
  }

  tSSGUID find(const tCaseInsensitiveWString& name) {
    tStatus2 status;
    nQWMS100::tStorageSessionPtr session(url, status);
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
    tSSGUID object{};
    reader.getObjectGUIDFromName(nQWKVRA100::tStorageClass::Device, name, object, status);
    return object;
  }

  tURL url;
  std::unique_ptr<nQWMS100::tStorageSessionPtr> held;
};

TEST_F(tNetworkDevices, AddedDeviceIsNamedAfterItsNetworkNameAndStoresWhatItReports) {
  tStatus2 status;
  tCaseInsensitiveWString name;
  nDeviceAccessor::addNetworkDevice(url, u"10.0.0.5", 1, u"", 1000, name, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(name, u"labEnet");
  const tSSGUID device = find(name);
  nQWMS100::tStorageSessionPtr session(url, status);
  nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
  tCaseInsensitiveWString text;
  reader.getAttributeString(device, 10892, text, status);
  EXPECT_EQ(text, u"10.0.0.5");
  reader.getAttributeString(device, 12201, text, status);
  EXPECT_EQ(text, u"labEnet._qwsvc");
  EXPECT_EQ(reader.getAttributeU32(device, 1586, status), 0x1A2Bu);
  EXPECT_EQ(reader.getAttributeU32(device, 12228, status), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(tNetworkDevices, SecondAddOfTheSameSerialNumberReturnsTheStoredNameAndWritesNothing) {
  tStatus2 status;
  tCaseInsensitiveWString first, second;
  nDeviceAccessor::addNetworkDevice(url, u"10.0.0.5", 0, u"Bench", 1000, first, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(first, u"Bench");
  nDeviceAccessor::addSubnetNetworkDevice(url, u"labEnet._qwsvc", 0, u"Other", 1000, second, status);
  EXPECT_EQ(status.code, 200057);
  EXPECT_EQ(second, u"Bench");
  EXPECT_EQ(deviceCount(), 1u);
}

TEST_F(tNetworkDevices, AddRefusesDevicesThatDoNotAnswerOrHaveNoClass) {
  const struct {
    std::u16string address;
    bool byService;
    std::int32_t code;
  } cases[] = {
      {u"10.0.0.77", false, -201194},    // nothing answers there
      {u"", false, -201194},             // nor at no address
      {u"other._qwsvc", true, -201194},  // no such service instance
      {u"10.0.0.9", false, -201247},     // no class has its product number
  };
  for (const auto& [address, byService, code] : cases) {
    tStatus2 status;
    tCaseInsensitiveWString name(u"untouched");
    if (byService)
      nDeviceAccessor::addSubnetNetworkDevice(url, address, 0, u"", 1000, name, status);
    else
      nDeviceAccessor::addNetworkDevice(url, address, 0, u"", 1000, name, status);
    EXPECT_EQ(status.code, code);
    EXPECT_EQ(name, u"untouched");
  }
  EXPECT_EQ(deviceCount(), 0u);
}

TEST_F(tNetworkDevices, DeleteTakesOnlyNetworkDevices) {
  tStatus2 status;
  tCaseInsensitiveWString name;
  nDeviceAccessor::addNetworkDevice(url, u"10.0.0.5", 0, u"", 1000, name, status);
  tSSGUID other{};
  {
    nQWMS100::tStorageSessionPtr session(url, status);
    nQWMS100::tStorageSessionWriterWithLock writer(session.get(), status);
    other = nQWMS100::nStorageSessionMultiClass::createProduct(writer, kPCIProduct, 1, status);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(deviceCount(), 2u);

  tStatus2 refusing;
  nDeviceAccessor::deleteNetworkDevice(url, other, refusing);
  EXPECT_EQ(refusing.code, -201380);
  EXPECT_EQ(deviceCount(), 2u);
  // Its reservation cannot be released (the device offers no controller here), which does not stop it.
  nDeviceAccessor::deleteNetworkDevice(url, find(name), status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(deviceCount(), 1u);
}

TEST_F(tNetworkDevices, DeviceWithoutControllerIsNeitherReservedNorReachable) {
  tStatus2 status;
  tCaseInsensitiveWString name;
  nDeviceAccessor::addNetworkDevice(url, u"10.0.0.5", 0, u"", 1000, name, status);
  const tSSGUID device = find(name);
  for (auto operation :
       {+[](const tURL&u, const tSSGUID&d, tStatus2&s) {
          nDeviceAccessor::reserveNetworkDevice(u, d, 0, 1000, s);
        },
        +[](const tURL&u, const tSSGUID&d, tStatus2&s) { nDeviceAccessor::refreshNetworkDevice(u, d, s); }}) {
    tStatus2 asking;
    operation(url, device, asking);
    EXPECT_NE(asking.code, 0);
  }
  tStatus2 reading;
  EXPECT_EQ(nDeviceAccessor::getNetworkDeviceReservationStatus(url, device, 1000, reading),
            tReservationStatus::notReserved);
  EXPECT_NE(reading.code, 0);
}

TEST(DeviceAccessor, WideToNarrowKeepsTheLowByte) {
  tStatus2 status;
  std::string narrow;
  wideToNarrowString(u"A\u0142z", narrow, status);
  EXPECT_EQ(narrow, std::string("A\x42z"));
}

TEST(DeviceAccessor, LoaderWaitReturnsOnceDevicesAreKnown) {
  tStatus2 status;
  nDeviceAccessor::waitForSystemInitializationComplete(status, 1000);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
