// Class capabilities and network devices through the configuration client interface.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "adders.h"
#include "os/paths.h"
#include "os/registry.h"
#include "qwdpai/devices/deviceQueries.h"
#include "qwdpai/sessions/configUISessions.h"
#include "support/englishReport.h"

namespace {

using namespace nTest;
using tStorageClass = nQWKVRA100::tStorageClass;

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tSSGUID kDeviceBase{0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};
constexpr tSSGUID kUnknownClass{0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};

TEST(DeviceClasses, CapabilitiesOfTheCatalogueThroughTheClient) {
  tStatus2 status;
  tTexts product;
  api::getSDCClassAttributeString(u"", kPCIProduct, 10690, product, status);
  EXPECT_EQ(product.items, std::vector<std::u16string>{u"PCI-7732"});
  EXPECT_EQ(api::getSDCClassAttributeU32(u"", kPCIProduct, 8989, status), 30043u);
  EXPECT_EQ(api::getDeviceClassSupportsSimulation(u"", kPCIProduct, status), 1u);
  EXPECT_EQ(api::getSDCClassIsType(kPCIProduct, kDeviceBase, status), 1u);
  tStorageClass storageClass = tStorageClass::None;
  api::getStorageClassFromClass(kPCIProduct, storageClass, status);
  EXPECT_EQ(storageClass, tStorageClass::Device);
  tSSGUID byNumber{};
  EXPECT_EQ(api::getClassIDFromProductNumber(u"", 30043, byNumber, status), 1u);
  EXPECT_EQ(byNumber, kPCIProduct);
  tGUIDs classes;
  tTexts names;
  api::getSupportedProductTypes(u"", kDeviceBase, classes, names, status);
  ASSERT_EQ(classes.items.size(), names.items.size());
  EXPECT_TRUE(std::is_sorted(names.items.begin(), names.items.end()));
  const auto at = std::find(classes.items.begin(), classes.items.end(), kPCIProduct);
  ASSERT_NE(at, classes.items.end());
  EXPECT_EQ(names.items[at - classes.items.begin()], u"PCI-7732");
  EXPECT_EQ(status.code, 0);

  // A failed text query still delivers one text.
  tStatus2 failed;
  tTexts none;
  api::getSDCClassAttributeString(u"", kUnknownClass, 10690, none, failed);
  EXPECT_TRUE(failed.isFatal());
  EXPECT_EQ(none.items, std::vector<std::u16string>{u""});
}

TEST(DeviceClasses, ACapabilityOfAClassThatTheCatalogueLacksIsRefusedNamingTheClass) {
  // One of the table, one computed from another, and one that nothing answers: each names the class.
  const struct {
    tAttributeID attribute;
    const char* what;
  } cases[] = {{10690, "product type"}, {12634, "model number"}, {99999, "no capability at all"}};
  for (const auto& [attribute, what] : cases) {
    tStatus2 refused;
    EXPECT_EQ(api::getSDCClassAttributeU32(u"", kUnknownClass, attribute, refused), 0u) << what;
    EXPECT_EQ(refused.code, -223835) << what;
    const std::string report = englishReport(refused);
    EXPECT_NE(report.find("{12345678-0001-0002-0102-030405060708}"), std::string::npos) << what << "\n"
                                                                                        << report;
  }
}

TEST(DeviceClasses, NetworkDevicesAreAddedByAddressAndARefusedURLIsNotReserved) {
  // The registry describes one device at 10.0.0.5.
  std::ifstream installed(nOS::registryFile());
  std::string text((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
  std::ofstream(nOS::homeFolder() / "registry")
      << text
      << "\n[Software\\Quorwell\\Pravex\\Hosts\\10.0.0.5]\n8989 = string: 755D\n1586 = string: 1A2B\n"
         "10891 = string: labEnet\n10892 = string: 10.0.0.5\n12200 = string: 00:80:2F:11:22:33\n"
         "12201 = string: labEnet._qwsvc\n12231 = string: movra device\n";
  const std::u16string store = inMemoryStore();
  tClientSession held(store);
  tStatus2 status;
  tTexts added;
  api::addNetworkDevice(store.c_str(), u"10.0.0.5", 0, u"", 1000, added, status);
  EXPECT_EQ(added.items, std::vector<std::u16string>{u"labEnet"});
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tStatus2 absent;
  tTexts nothing;
  api::addNetworkDevice(store.c_str(), u"10.0.0.77", 0, u"", 1000, nothing, absent);
  EXPECT_TRUE(absent.isFatal());
  EXPECT_EQ(nothing.items, std::vector<std::u16string>{u""});

  const char16_t* refused = u"127.0.0.1:INISTRINGSTORAGE=00007F0012345678";
  const struct {
    std::function<std::int32_t(tStatus2&)> ask;
    std::int32_t answer;
  } cases[] = {
      {[&](tStatus2& each) {
         return static_cast<std::int32_t>(
             api::getNetworkDeviceReservationStatus(refused, kPCIProduct, 100, each));
       },
       7001},
      {[&](tStatus2& each) {
         return static_cast<std::int32_t>(
             api::isNetworkDeviceReservedByHost(refused, kPCIProduct, 100, each));
       },
       0},
      {[&](tStatus2& each) {
         return static_cast<std::int32_t>(
             api::isNetworkDeviceReservedByAnotherHost(refused, kPCIProduct, 100, each));
       },
       0},
  };
  for (const auto& [ask, answer] : cases) {
    tStatus2 each;
    EXPECT_EQ(ask(each), answer);
    EXPECT_EQ(each.code, -229750);
  }
}

}  // namespace

namespace {

using namespace nTest;

TEST(DeviceClasses, TheTextOfADescribedStatusComesOnlyWhenFound) {
  tStatus2 described, status;
  described.code = -50004;
  tTexts english, french;
  api::getStatusString(described, 0, english, status);
  api::getStatusString(described, 1, french, status);
  EXPECT_EQ(english.items, std::vector<std::u16string>{u"An object that the operation needs is missing."});
  ASSERT_EQ(french.items.size(), 1u);
  EXPECT_NE(french.items[0], english.items[0]);
  EXPECT_EQ(status.code, 0);
  described.code = -123456;
  tTexts unknown;
  tStatus2 missing;
  api::getStatusString(described, 0, unknown, missing);
  EXPECT_TRUE(missing.isFatal());
  EXPECT_TRUE(unknown.items.empty());
}

TEST(DeviceClasses, DefaultNamesAreGivenBackThroughASessionHolder) {
  constexpr tSSGUID kPXIProduct{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
  tStatus2 status;
  const std::uint32_t token = api::getConfigUISession(u"", 1, status);
  tSSGUID first{}, second{}, saved{};
  api::createNewObjectForInMemoryStorageSession(token, kPXIProduct, {}, tStorageClass::None, 1, 0, first,
                                                status);
  api::createNewObjectForInMemoryStorageSession(token, kPXIProduct, {}, tStorageClass::None, 1, 0, second,
                                                status);
  api::saveObjectInSourceStorage(token, first, saved, status);
  api::releaseConfigUISession(token, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tClientSession store(u"");
  {
    tWriting writer(store.session);
    tGUIDs devices;
    api::getAllObjectIDsForClass(writer, tStorageClass::Device, devices, status);
    ASSERT_EQ(devices.items.size(), 2u);
    api::setObjectName(writer, devices.items[0], u"Left", 1, status);
    api::setObjectName(writer, devices.items[1], u"Right", 1, status);
    api::save(writer, status);
  }
  api::nStorageSessionHelpers::tStorageSession holder{store.session};
  api::nStorageSessionHelpers::reassignDeviceNames(holder, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tReading reader(store.session);
  tTexts names;
  api::getAllObjectNamesForClass(reader, tStorageClass::Device, names, status);
  EXPECT_EQ(names.items, (std::vector<std::u16string>{u"PXI2Slot2", u"PXI2Slot3"}));
  api::nStorageSessionHelpers::tStorageSession none{nullptr};
  tStatus2 missing;
  api::nStorageSessionHelpers::reassignDeviceNames(none, missing);
  EXPECT_EQ(missing.code, -50004);
}

}  // namespace
