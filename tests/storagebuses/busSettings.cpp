// The bus settings of a PXI device, a networked device, a networked modular chassis and a networked
// distributed device, made of the catalogue's simulated products, across reopening a store; and the codes
// of stores that cannot be opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "os/paths.h"
#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nTest {
namespace {

using namespace nQWMS100;
using tString = tCaseInsensitiveWString;

constexpr tSSGUID kPXIDevice{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
constexpr tSSGUID kNetworkDevice{
    0x65A74FAA, 0x60AA, 0x5151, {0xAE, 0xC3, 0x39, 0xD5, 0x2D, 0x65, 0x9A, 0xA8}};
constexpr tSSGUID kNetworkChassis{
    0x3C6F0E21, 0x9A41, 0x5B7D, {0x8E, 0x2C, 0x41, 0xA7, 0xD3, 0xF0, 0x9B, 0x15}};
constexpr tSSGUID kDistributedDevice{
    0xC2A8F3D1, 0x6E47, 0x5B09, {0x8D, 0x15, 0xB4, 0xE0, 0x7A, 0x93, 0xC6, 0x2F}};

constexpr std::u16string_view kOfflineStore =
    u"127.0.0.1:ZYSOFFLINESTORAGE={6A2F0C93-5D1B-4E87-9C34-B0E15A7D2F68}";

std::string narrowed(std::u16string_view text) { return std::string(text.begin(), text.end()); }

/// One bus setting: its value, and whether only the configuration store of a machine keeps it.
struct tSetting {
  tAttributeID id;
  std::variant<std::uint32_t, std::int32_t, const char16_t*> value;
  bool liveOnly = false;
};

struct tProduct {
  const char* name;
  tSSGUID classID;
  std::vector<tSetting> settings;
};

// The settings of both network-interface kinds, which the catalogue's networked chassis and distributed
// device both support; the address-mode flag reads back as 12228 too.
std::vector<tSetting> storeObjectNetworkSettings(const char16_t* host) {
  return {{10891, host},
          {10892, u"192.0.2.20"},
          {12200, u"ethernet-second"},
          {12201, u"ethernet-third"},
          {10893, u"192.0.2.21"},
          {12258, u"wireless-second"},
          {12238, std::int32_t{15948}, true},
          {12233, std::uint32_t{1}, true},
          {12234, std::int32_t{15956}, true}};
}

const std::vector<tProduct>& products() {
  static const std::vector<tProduct> all{
      {"PXI device", kPXIDevice, {{9001, std::uint32_t{2}}, {9002, std::uint32_t{5}}}},
      {"networked device",
       kNetworkDevice,
       {{10891, u"bench-7"},
        {10892, u"192.0.2.10"},
        {10893, u"192.0.2.11"},
        {10890, std::uint32_t{41}},
        {12238, std::int32_t{15948}, true}}},
      {"networked modular chassis", kNetworkChassis, storeObjectNetworkSettings(u"chassis-3")},
      {"networked distributed device", kDistributedDevice, storeObjectNetworkSettings(u"field-9")},
  };
  return all;
}

void write(tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tSetting& setting,
           tStatus2& status) {
  if (const auto* u32 = std::get_if<std::uint32_t>(&setting.value))
    writer.setAttributeU32(object, setting.id, *u32, status);
  else if (const auto* i32 = std::get_if<std::int32_t>(&setting.value))
    writer.setAttributeI32(object, setting.id, *i32, status);
  else
    writer.setAttributeString(object, setting.id, tString(std::get<const char16_t*>(setting.value)), status);
}

/// Whether the bag holds the setting's value, as a failure message when it does not.
testing::AssertionResult holds(const tPropertyBag& bag, const tSetting& setting) {
  tStatus2 status;
  if (const auto* u32 = std::get_if<std::uint32_t>(&setting.value)) {
    std::uint32_t value = 0;
    if (!bag.findTypedAttribute(setting.id, value, status)) return testing::AssertionFailure() << "absent";
    if (value != *u32) return testing::AssertionFailure() << value;
  } else if (const auto* i32 = std::get_if<std::int32_t>(&setting.value)) {
    std::int32_t value = 0;
    if (!bag.findTypedAttribute(setting.id, value, status)) return testing::AssertionFailure() << "absent";
    if (value != *i32) return testing::AssertionFailure() << value;
  } else {
    tString value;
    if (!bag.findTypedAttribute(setting.id, value, status)) return testing::AssertionFailure() << "absent";
    if (value != tString(std::get<const char16_t*>(setting.value)))
      return testing::AssertionFailure() << narrowed(value.str());
  }
  return testing::AssertionSuccess();
}

class BusSettings : public testing::TestWithParam<std::u16string_view> {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { close(); }
  void open() {
    tStatus2 status;
    tURL url(std::u16string(GetParam()), status);
    session = tStorageSessionBuilderAndBroker::getSession(url, status);
    ASSERT_EQ(status.code, 0);
  }
  void close() {
    tStatus2 status;
    if (session) tStorageSessionBuilderAndBroker::releaseSession(session, status);
    session = nullptr;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
  bool live() const { return GetParam().empty(); }

  iStorageSession* session = nullptr;
};

TEST_P(BusSettings, AreKeptAcrossReopeningAndTheMachineOnesOnlyByTheLiveStore) {
  std::vector<tString> names;
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    for (const tProduct& product : products()) {
      const tSSGUID object = nStorageSessionMultiClass::createProduct(writer, product.classID, 1, status);
      for (const tSetting& setting : product.settings) write(writer, object, setting, status);
      writer.getName(object, names.emplace_back(), status);
      ASSERT_EQ(status.code, 0) << product.name << " at " << status.getFile() << ":" << status.getLine();
    }
    writer.save(status);
    ASSERT_EQ(status.code, 0) << "save at " << status.getFile() << ":" << status.getLine();
  }
  close();
  open();

  tStatus2 status;
  tStorageSessionReaderWithLock reader(session, status);
  for (std::size_t at = 0; at < products().size(); ++at) {
    const tProduct& product = products()[at];
    tSSGUID object{};
    const tStorageClass storageClass = product.classID == kNetworkChassis      ? tStorageClass::ZMODChassis
                                       : product.classID == kDistributedDevice ? tStorageClass::TerravoxDevice
                                                                               : tStorageClass::Device;
    reader.getObjectGUIDFromName(storageClass, names[at], object, status);
    tPropertyBag bag;
    reader.getProperties(object, bag, status);
    ASSERT_EQ(status.code, 0) << product.name;
    for (const tSetting& setting : product.settings) {
      if (setting.liveOnly && !live()) {
        EXPECT_FALSE(bag.contains(setting.id)) << product.name << " " << setting.id;
      } else {
        EXPECT_TRUE(holds(bag, setting)) << product.name << " " << setting.id;
      }
    }
    // The flag written as 12233 is what 12228 reports, on either store.
    if (storageClass != tStorageClass::Device) {
      EXPECT_TRUE(holds(bag, {12228, std::uint32_t{1}})) << product.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, BusSettings, testing::Values(u"", kOfflineStore),
                         [](const testing::TestParamInfo<std::u16string_view>& info) {
                           return info.param.empty() ? "Live" : "Offline";
                         });

TEST(StoreOpening, NamesTheStoreThatCannotBeOpened) {
  const std::filesystem::path offlineFile =
      nOS::homeFolder() / "zys" / "offline" / "{0E4D7B21-93C6-4A58-B1F0-7C2A5E9D3B46}.zys";
  std::filesystem::create_directories(offlineFile.parent_path());
  std::ofstream(offlineFile, std::ios::binary) << std::string(4096, '\x5A');
  const struct {
    std::u16string_view url;
    std::int32_t code;
  } cases[] = {{u"127.0.0.1:ZYSOFFLINESTORAGE={0E4D7B21-93C6-4A58-B1F0-7C2A5E9D3B46}", -229770},
               {u"198.51.100.7", -201192}};
  for (const auto& [text, code] : cases) {
    tStatus2 status;
    tURL url(std::u16string(text), status);
    iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
    EXPECT_EQ(session, nullptr) << narrowed(text);
    EXPECT_EQ(status.code, code) << narrowed(text);
    if (session) tStorageSessionBuilderAndBroker::releaseSession(session, status);
  }
  std::filesystem::remove(offlineFile);
}

}  // namespace
}  // namespace nTest
