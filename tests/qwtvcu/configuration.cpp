// The hardware configuration over this machine's store, and its capability table.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/home.h"
#include "zys/interfaces.h"

namespace {

using namespace nQWTVC100;

constexpr tSSGUID kDeviceClass{0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};
constexpr tSSGUID kBootLoaderClass{
    0xA37414E2, 0xE1DE, 0x3C02, {0x8B, 0x46, 0xB5, 0xD4, 0xAE, 0x81, 0xCE, 0xF9}};
constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tSSGUID kPXIProduct{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
constexpr tSSGUID kNetworkProduct{
    0x65A74FAA, 0x60AA, 0x5151, {0xAE, 0xC3, 0x39, 0xD5, 0x2D, 0x65, 0x9A, 0xA8}};
constexpr tSSGUID kCategoryCapability{
    0xFD801972, 0x8843, 0x3BC0, {0x84, 0x9E, 0xB0, 0xC5, 0x19, 0x72, 0xF4, 0x36}};

/// An instance over this machine's store, finalised at the end of the scope.
struct tInstance {
  tStatus2 status;
  tTVCConfiguration* configuration = tTVCConfiguration::initialize4(nullptr, 0, status);
  ~tInstance() { tTVCConfiguration::finalize(configuration, status); }
  tDeviceConfiguration& devices() { return configuration->getDeviceConfiguration(); }
};

template <class Body>
int inChild(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// What a second process sees of the device named Dev1, through both layers: 0 when it sees it whole.
int seenElsewhere(const tSSGUID& expected) {
  tInstance other;
  if (!other.configuration) return 10;
  std::vector<tSSGUID> configured;
  other.devices().getConfiguredDevices(configured, other.status);
  if (configured.empty()) return 1;
  tSSGUID found = other.devices().getDeviceGuidByDeviceIdentifier(u"dev1", other.status);
  if (other.status.isFatal() || found != expected || configured != std::vector<tSSGUID>{expected}) return 2;
  if (other.configuration->getObjectClass(found, other.status) != kPCIProduct) return 3;
  nZYS::IzysObject* device = other.configuration->openObject(found, other.status);
  nZYS::IzysObject* capability = nullptr;
  bool has = tTVCConfiguration::getCapabilityByCLSID(device, kCategoryCapability, &capability, other.status);
  std::int32_t category = 0;
  if (capability) capability->getI32(0x5AC00016, &category), capability->release();
  if (device) device->release();
  if (!has || category != 14) return 4;
  std::vector<tPhysicalChannelInfo> channels;
  other.configuration->getCapabilityAccess().getDevicePhysicalChannels(found, channels, other.status);
  if (channels.size() != 32 + 2 + 1 + 8 + 8 + 4 || channels[31].getName() != u"ai31" ||
      !channels[34].isPort())
    return 5;
  // The store itself, through its own interfaces.
  nZYS::IzysStorage* storage = other.configuration->getStorage(other.status);
  nZYS::IzysObject* object = nullptr;
  nZYS::tResult result = storage->getObject(expected, &object);
  char16_t* name = nullptr;
  if (object) object->getText(0xB8C00032, &name), object->release();
  storage->release();
  bool named = name && std::u16string(name) == u"Dev1";
  nZYS::zysTaskMemFree(name);
  return result == nZYS::kOK && named && other.status.isNotFatal() ? 0 : 6;
}

TEST(HardwareConfiguration, SavedDeviceIsSeenByAnotherProcessThroughBothLayers) {
  tInstance instance;
  ASSERT_NE(instance.configuration, nullptr);
  tSSGUID device = instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  std::uint32_t phantom = 0;
  instance.devices().getPhantomDeviceState(device, phantom, instance.status);
  EXPECT_EQ(phantom, 1u);
  EXPECT_EQ(inChild([] { return seenElsewhere({}); }), 1) << "unsaved, nobody else sees it";

  std::uint64_t before = instance.configuration->getChangeNumber(instance.status);
  instance.configuration->saveConfigurationUnsafeWithoutLockProtection(instance.status);
  EXPECT_EQ(inChild([] { return seenElsewhere({}); }), 1) << "the unsafe save publishes nothing";
  instance.configuration->saveConfiguration(instance.status);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  EXPECT_EQ(instance.configuration->getChangeNumber(instance.status), before + 1);
  EXPECT_EQ(inChild([device] { return seenElsewhere(device); }), 0);
}

TEST(HardwareConfiguration, RevertRemovesAnUnsavedDevice) {
  tInstance instance;
  tSSGUID device = instance.devices().createInstanceOfProduct(kPXIProduct, 0, instance.status);
  std::vector<tSSGUID> configured;
  instance.devices().getConfiguredDevices(configured, instance.status);
  EXPECT_EQ(configured, std::vector<tSSGUID>{device});
  instance.configuration->revertConfiguration(instance.status);
  instance.devices().getConfiguredDevices(configured, instance.status);
  EXPECT_TRUE(configured.empty());
  tCaseInsensitiveWString name;
  instance.devices().getDeviceIdentifier(device, name, instance.status);
  EXPECT_EQ(instance.status.code, static_cast<std::int32_t>(nZYS::kUnknownObject));
}

TEST(HardwareConfiguration, DevicesAreNamedAndFoundByNameAndProduct) {
  tInstance instance;
  tSSGUID first = instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
  tSSGUID second = instance.devices().createInstanceOfProduct(kNetworkProduct, 1, instance.status);
  tCaseInsensitiveWString name;
  instance.devices().getDeviceIdentifier(second, name, instance.status);
  EXPECT_EQ(name, u"Dev2");
  instance.devices().getDevicePRXDisplayName(first, name, instance.status);
  EXPECT_EQ(name, u"QW Dev1");
  EXPECT_EQ(instance.devices().getDeviceGuidFromPRXDisplayName(u"qw dev1", instance.status), first);
  std::int32_t bus = 0;
  instance.devices().getBusType(second, bus, instance.status);
  EXPECT_EQ(bus, 14828);
  instance.devices().getBusType(kPXIProduct, bus, instance.status);
  EXPECT_EQ(bus, 12583);
  EXPECT_EQ(instance.devices().getProductNumber(first, instance.status), 30043u);
  instance.devices().getDeviceIdentifier(tSSGUID{}, name, instance.status);
  EXPECT_TRUE(name.empty());
  ASSERT_TRUE(instance.status.isNotFatal());

  std::vector<tCaseInsensitiveWString> teds;
  instance.configuration->getTEDSConfiguration().getDeviceAIPhysicalChannels(first, teds, instance.status);
  ASSERT_EQ(teds.size(), 32u);
  tSSGUID carrier;
  std::uint32_t index = 0;
  instance.configuration->getTEDSConfiguration().getTEDSCarrierAndChannelFromPhysicalChannel(
      u"Dev1/ai5", carrier, index, instance.status);
  EXPECT_EQ(carrier, first);
  EXPECT_EQ(index, 5u);

  instance.devices().getDeviceGuidByDeviceIdentifier(u"Dev9", instance.status);
  EXPECT_EQ(instance.status.code, -200220);
}

TEST(CapabilityTable, AnswersInheritedCapabilitiesAndTellsAbsentFromPresent) {
  tStatus2 status;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(isType(kPCIProduct, kDeviceClass, status));
  EXPECT_TRUE(isType(kPCIProduct, kBootLoaderClass, status));
  EXPECT_FALSE(isType(kDeviceClass, kPCIProduct, status));
  std::uint32_t flag = 7;
  table->getClassBoolAttribute(kPCIProduct, 10800, flag, status);  // inherited from the root
  EXPECT_EQ(flag, 1u);
  tCaseInsensitiveWString type = u"untouched";
  table->getClassStringAttribute(kPCIProduct, 12345, type, status);
  EXPECT_EQ(status.code, -223835);
  EXPECT_EQ(type, u"untouched");
  status.clear();

  std::vector<tSSGUID> found;
  std::uint32_t count = 0;
  table->getClassGUIDsForStringAttribute(kBootLoaderClass, 10690, u"pxi-7732", found, count, status);
  EXPECT_EQ(found, std::vector<tSSGUID>{kPXIProduct});
  table->getClassGUIDsForU32Attribute(tSSGUID{}, 8989, 30045, found, count, status);
  EXPECT_EQ(count, 2u);
  std::vector<tSSGUID> products;
  table->getSubClassGUIDsFromBaseClass(kDeviceClass, products, status);
  EXPECT_NE(std::find(products.begin(), products.end(), kNetworkProduct), products.end());
  table->getSDCIsCompatibilityFromClass(tSSGUID{1}, flag, status);
  EXPECT_EQ(status.code, -50150);
}

TEST(CapabilityTable, CatalogueWithABadEntryNamesIt) {
  const struct {
    const char* entries;
    const char* named;
  } cases[] = {
      {R"({"name": "Root", "guid": "{00000000-0000-0000-0000-000000000001}"},
          {"name": "Broken", "guid": "not a guid"})",
       "Broken"},
      {R"({"name": "Orphan", "guid": "{00000000-0000-0000-0000-000000000002}", "base": "Nowhere"})",
       "Orphan"},
      {R"({"name": "A", "guid": "{00000000-0000-0000-0000-000000000003}", "capabilities": {"8989": {"u32": 5}}},
          {"name": "B", "guid": "{00000000-0000-0000-0000-000000000004}", "capabilities": {"8989": {"u32": 5}}})",
       "B"},
      {R"({"name": "Typo", "guid": "{00000000-0000-0000-0000-000000000005}", "capabilities": {"10690": {"text": "x"}}})",
       "Typo"},
  };
  for (const auto& [entries, named] : cases) {
    std::filesystem::path file = nTest::home() / "products.json";
    std::ofstream(file) << R"({"classes": [)" << entries << "]}";
    tStatus2 status;
    EXPECT_EQ(tStatDevCapHierarchyTable::load(file, status), nullptr);
    EXPECT_EQ(status.code, -229795);
    const nQWSDX100::tStatus2Description* description =
        dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
    ASSERT_NE(description, nullptr);
    auto item = description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(0);
    ASSERT_NE(item, nullptr);
    std::string text(item->values.at(0).begin(), item->values.at(0).end());
    EXPECT_EQ(text, named);
  }
}

TEST(RemoteHosts, PlatformComesFromTheHostsEntryAndUnknownHostsFail) {
  std::ofstream(nTest::home() / "registry")
      << "[Software\\Quorwell\\Pravex\\Hosts\\rig7]\nPlatform = dword: 5\n";
  tStatus2 status;
  EXPECT_EQ(tRemoteTVCProxy("rig7").getPlatform(status), 5);
  EXPECT_TRUE(status.isNotFatal());
  EXPECT_EQ(tRemoteTVCProxy("elsewhere").getPlatform(status), -1);
  EXPECT_EQ(status.code, -201192);
  status.clear();
  tTVCConfiguration* none = tTVCConfiguration::initialize4(u"elsewhere", 0, status);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(status.code, -201192);
}

}  // namespace
