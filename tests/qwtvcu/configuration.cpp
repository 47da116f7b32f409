// The hardware configuration over this machine's store, and its capability table.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/deviceLibraries.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/home.h"
#include "support/reportItems.h"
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

/// The names of the instance's configured devices, sorted.
std::vector<std::u16string> configuredNames(tInstance& instance) {
  std::vector<tSSGUID> configured;
  instance.devices().getConfiguredDevices(configured, instance.status);
  std::vector<std::u16string> names;
  for (const tSSGUID& device : configured) {
    tCaseInsensitiveWString name;
    instance.devices().getDeviceIdentifier(device, name, instance.status);
    names.push_back(name.str());
  }
  std::sort(names.begin(), names.end());
  return names;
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
  // ai0:31, ao0:1, the ports 0 to 2, port0's 32 lines, the 8 of port1 and of port2, ctr0:3 and nav0:7.
  if (channels.size() != 32 + 2 + 3 + 32 + 8 + 8 + 4 + 8 || channels[31].getName() != u"ai31" ||
      !channels[34].isPort() || !channels[36].isPort() || channels[37].getName() != u"port0/line0")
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
  EXPECT_EQ(instance.devices().getDeviceGuidFromPRXDisplayName(u"3:  QW 6251: \"Dev2\"", instance.status),
            second);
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

TEST(HardwareConfiguration, ARenameToANameThatAnotherDeviceHoldsIsRefusedAndNotSaved) {
  {
    tInstance instance;
    const tSSGUID first = instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
    const tSSGUID second = instance.devices().createInstanceOfProduct(kPXIProduct, 1, instance.status);
    instance.devices().setDeviceIdentifier(first, u"MyPXI", instance.status);
    ASSERT_EQ(instance.status.code, 0);
    const struct {
      std::u16string_view name;
      std::int32_t code;
      std::u16string_view kept;
    } cases[] = {
        {u"MyPXI", -201028, u"Dev2"},
        {u"mypxi", -201028, u"Dev2"},
        {u"Spare", 0, u"Spare"},
        {u"SPARE", 0, u"SPARE"},
    };
    for (const auto& [name, code, kept] : cases) {
      tStatus2 status;
      instance.devices().setDeviceIdentifier(second, tCaseInsensitiveWString(name), status);
      EXPECT_EQ(status.code, code);
      tCaseInsensitiveWString now;
      instance.devices().getDeviceIdentifier(second, now, instance.status);
      EXPECT_EQ(now.str(), kept);
      if (code != 0) {
        EXPECT_EQ(nTest::reportedText(status, 287), name);
      }
    }
    instance.configuration->saveConfiguration(instance.status);
    ASSERT_EQ(instance.status.code, 0);
  }
  // Another process finds one device by that name.
  EXPECT_EQ(inChild([] {
              tInstance other;
              const std::vector<std::u16string> names = configuredNames(other);
              return other.status.isNotFatal() && names.size() == 2 &&
                             std::count(names.begin(), names.end(), u"MyPXI") == 1
                         ? 0
                         : 1;
            }),
            0);
}

TEST(HardwareConfiguration, ADeviceNameThatTheStoredDeviceNameRuleRefusesIsNotSet) {
  constexpr std::uint32_t kNoPosition = 0xFFFFFFFF;
  {
    tInstance instance;
    const tSSGUID device = instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
    ASSERT_EQ(instance.status.code, 0);
    const struct {
      std::u16string name;
      std::int32_t code;
      std::uint32_t position;
    } refused[] = {
        {u"", -200467, kNoPosition},     {u"a/b", -200552, 1},
        {u"has space", -200552, 3},      {u"Dev1:3", -200552, 4},
        {u"_Dev", -200555, kNoPosition}, {std::u16string(255, u'x'), -201337, kNoPosition},
    };
    for (const auto& [name, code, position] : refused) {
      SCOPED_TRACE(std::string(name.begin(), name.begin() + std::min<std::size_t>(name.size(), 12)));
      tStatus2 status;
      instance.devices().setDeviceIdentifier(device, tCaseInsensitiveWString(name), status);
      EXPECT_EQ(status.code, code);
      if (code == -200552 || code == -200555) {
        EXPECT_EQ(nTest::reportedText(status, 177), name);
      }
      const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
      std::uint32_t reported = kNoPosition;
      for (std::uint32_t index = 0; description && index < description->getNumberOfReportItems(); ++index)
        if (description->getUsageTypeAtIndex(index) == 194) {
          using tNumber = nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>;
          if (const auto* item = description->getReportableAtIndex<tNumber>(index))
            reported = item->values.front();
        }
      EXPECT_EQ(reported, position);
      tCaseInsensitiveWString now;
      instance.devices().getDeviceIdentifier(device, now, instance.status);
      EXPECT_EQ(now.str(), u"Dev1");
    }
    instance.devices().setDeviceIdentifier(device, u"Rig-2_a", instance.status);
    EXPECT_EQ(instance.status.code, 0);
    // A name stored before the rule was checked here, written to the store as it stands.
    const tSSGUID older = instance.devices().createInstanceOfProduct(kPXIProduct, 1, instance.status);
    nZYS::IzysObject* stored = instance.configuration->openObject(older, instance.status);
    ASSERT_NE(stored, nullptr);
    EXPECT_GE(stored->setText(0xB8C00032, u"old name"), 0);
    stored->release();
    instance.configuration->saveConfiguration(instance.status);
    ASSERT_EQ(instance.status.code, 0);
  }
  // Another process finds both by their names.
  EXPECT_EQ(inChild([] {
              tInstance other;
              const std::vector<std::u16string> names = configuredNames(other);
              const tSSGUID old = other.devices().getDeviceGuidByDeviceIdentifier(u"old name", other.status);
              return other.status.isNotFatal() && !old.isNull() &&
                             names == std::vector<std::u16string>{u"Rig-2_a", u"old name"}
                         ? 0
                         : 1;
            }),
            0);
}

/// The TEDS that a second process reads for a channel: found flag, bytes, layout and virtual flag.
struct tSeenTEDS {
  std::uint32_t found = 9, layout = 9, isVirtual = 9;
  std::vector<std::uint8_t> bytes;
};
int tedsSeenElsewhere(const tSeenTEDS& expected) {
  tInstance other;
  tSeenTEDS seen;
  tTEDSConfiguration& teds = other.configuration->getTEDSConfiguration();
  teds.getTEDSSensorBitstream(u"DEV1/ai3", seen.found, seen.bytes, seen.layout, other.status);
  if (other.status.isFatal()) return 1;
  if (seen.found != expected.found || seen.bytes != expected.bytes || seen.layout != expected.layout)
    return 2;
  if (!seen.found) return 0;
  if (teds.getIsVirtualTEDS(u"Dev1/ai3", other.status) != expected.isVirtual) return 3;
  // The record is a listed object of the store, named after its channel.
  nZYS::IzysObject* record = other.configuration->openObject(
      teds.getTEDSSensorGUIDFromPhysicalChannel(u"Dev1/ai3", other.status), other.status);
  std::uint32_t listed = 0;
  char16_t* display = nullptr;
  if (record) record->getU32(0x58C00035, &listed), record->getText(0xB8C0000B, &display), record->release();
  bool named = display && std::u16string(display) == u"Dev1/ai3";
  nZYS::zysTaskMemFree(display);
  return listed == 1 && named && other.status.isNotFatal() ? 0 : 4;
}

TEST(HardwareConfiguration, SensorRecordsArePendingUntilSavedAndRevertable) {
  tInstance instance;
  tSSGUID device = instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
  instance.configuration->saveConfiguration(instance.status);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  tTEDSConfiguration& teds = instance.configuration->getTEDSConfiguration();

  // A channel that the device reads TEDS on hangs on the device and gets its record on first write.
  tSeenTEDS seen;
  teds.getTEDSSensorBitstream(u"Dev1/ai3", seen.found, seen.bytes, seen.layout, instance.status);
  EXPECT_EQ(seen.found, 0u);
  EXPECT_TRUE(seen.bytes.empty());
  const std::vector<std::uint8_t> bytes{0x12, 0x00, 0xFF};
  teds.setTEDSSensorBitstream(u"Dev1/ai3", bytes, 1, instance.status);
  teds.setIsVirtualTEDS(u"Dev1/ai3", 1, instance.status);
  teds.setTEDSSensorDisplayName(u"Dev1/ai3", instance.status);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  teds.getTEDSSensorBitstream(u"dev1/AI3", seen.found, seen.bytes, seen.layout, instance.status);
  EXPECT_EQ(seen.found, 1u);
  EXPECT_EQ(seen.bytes, bytes);
  EXPECT_EQ(seen.layout, 1u);
  tSSGUID carrier;
  std::uint32_t index = 0;
  teds.getTEDSCarrierAndChannelFromPhysicalChannel(u"Dev1/ai3", carrier, index, instance.status);
  EXPECT_EQ(carrier, device);
  EXPECT_EQ(index, 3u);

  EXPECT_EQ(inChild([] { return tedsSeenElsewhere({0, 0, 0, {}}); }), 0) << "unsaved, nobody else sees it";
  instance.configuration->saveConfiguration(instance.status);
  EXPECT_EQ(inChild([bytes] { return tedsSeenElsewhere({1, 1, 1, bytes}); }), 0);

  teds.setTEDSSensorBitstream(u"Dev1/ai3", {7}, 0, instance.status);
  instance.configuration->revertConfiguration(instance.status);
  teds.getTEDSSensorBitstream(u"Dev1/ai3", seen.found, seen.bytes, seen.layout, instance.status);
  EXPECT_EQ(seen.bytes, bytes);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
}

TEST(HardwareConfiguration, SensorRecordsOffTheCarrierAreMadeAndErasedExplicitly) {
  tInstance instance;
  instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
  tTEDSConfiguration& teds = instance.configuration->getTEDSConfiguration();
  // Analog outputs read no TEDS: a record must be made first.
  teds.setTEDSSensorBitstream(u"Dev1/ao0", {1}, 0, instance.status);
  EXPECT_EQ(instance.status.code, -201233);
  instance.status.clear();
  EXPECT_EQ(teds.getIsVirtualTEDS(u"Dev1/ao0", instance.status), 0u);
  EXPECT_EQ(instance.status.code, -201233);
  instance.status.clear();

  tSSGUID first, second;
  teds.addTEDSSensorInfo(tSSGUID{}, u"Dev1/ao0", 0, first, instance.status);
  teds.addTEDSSensorInfo(tSSGUID{}, u"DEV1/AO0", 0, second, instance.status);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(second, first) << "adding the same sensor twice is harmless";
  teds.setTEDSSensorBitstream(u"Dev1/ao0", {1, 2}, 0, instance.status);
  EXPECT_EQ(teds.getIsVirtualTEDS(u"Dev1/ao0", instance.status), 0u);
  tSSGUID carrier{1};
  std::uint32_t index = 9;
  teds.getTEDSCarrierAndChannelFromPhysicalChannel(u"Dev1/ao0", carrier, index, instance.status);
  EXPECT_TRUE(carrier.isNull());
  EXPECT_EQ(index, 0u);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;

  teds.eraseTEDSSensorInfo(u"Dev1/ao0", instance.status);
  EXPECT_TRUE(teds.getTEDSSensorGUIDFromPhysicalChannel(u"Dev1/ao0", instance.status).isNull());
  teds.eraseTEDSSensorInfo(u"Dev1/ao0", instance.status);
  EXPECT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  tSSGUID none{2};
  teds.addTEDSSensorInfo(tSSGUID{}, u"", 0, none, instance.status);
  EXPECT_EQ(instance.status.code, -50150);
  EXPECT_TRUE(none.isNull());
}

TEST(HardwareConfiguration, DeviceResourcesByKind) {
  tInstance instance;
  tSSGUID device = instance.devices().createInstanceOfProduct(kPXIProduct, 1, instance.status);
  instance.devices().setDeviceResources(device, 5, {3, 0x80000001}, instance.status);
  std::vector<std::uint32_t> resources{42};
  EXPECT_EQ(instance.devices().getDeviceResources(device, 5, resources, instance.status), 1u);
  EXPECT_EQ(resources, (std::vector<std::uint32_t>{3, 0x80000001}));
  ASSERT_EQ(instance.status.code, 0);
  EXPECT_EQ(instance.devices().getDeviceResources(device, 4, resources, instance.status), 0u);
  EXPECT_TRUE(resources.empty());
  EXPECT_EQ(instance.status.code, 50002) << "a warning: the device has none of that kind";
  instance.status.clear();
  EXPECT_EQ(instance.devices().getDeviceResources(device, -1, resources, instance.status), 0u);
  EXPECT_EQ(instance.status.code, -50150);
  instance.status.clear();
  EXPECT_EQ(instance.devices().getDeviceResources(tSSGUID{7}, 1, resources, instance.status), 0u);
  EXPECT_EQ(instance.status.code, static_cast<std::int32_t>(nZYS::kUnknownObject));
}

/// A new device saved by a configuration of its own: 0 when that worked.
int saveNewDevice() {
  tInstance other;
  other.devices().createInstanceOfProduct(kPCIProduct, 1, other.status);
  other.configuration->saveConfiguration(other.status);
  return other.status.isNotFatal() ? 0 : 1;
}

// The stamp tells a reader without reading the store whether its reads may answer otherwise than before:
// it stays while reads are all that happen, and moves with the configuration's own changes, pending or
// saved or dropped, and with the saves of another configuration, in this process or another.
TEST(HardwareConfiguration, ReadChangeStampMovesWithEveryChangeThatItsReadsCanSee) {
  tInstance local;
  ASSERT_NE(local.configuration, nullptr);
  std::uint64_t stamp = 0, now = 0;
  ASSERT_TRUE(local.configuration->getReadChangeStamp(stamp));
  auto moved = [&] {
    EXPECT_TRUE(local.configuration->getReadChangeStamp(now));
    const bool answer = now != stamp;
    stamp = now;
    return answer;
  };
  std::vector<tSSGUID> devices;
  local.devices().getConfiguredDevices(devices, local.status);
  EXPECT_FALSE(moved()) << "a read";

  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"another process's save", [] { EXPECT_EQ(inChild(saveNewDevice), 0); }},
      {"another configuration's save here", [] { EXPECT_EQ(saveNewDevice(), 0); }},
      {"a pending creation", [&] { local.devices().createInstanceOfProduct(kPCIProduct, 1, local.status); }},
      {"a revert", [&] { local.configuration->revertConfiguration(local.status); }},
      {"a pending rename",
       [&] {
         local.devices().getConfiguredDevices(devices, local.status);
         ASSERT_FALSE(devices.empty());
         local.devices().setDeviceIdentifier(devices.front(), u"Oven", local.status);
       }},
      {"a save", [&] { local.configuration->saveConfiguration(local.status); }},
  };
  for (const auto& [change, make] : changes) {
    make();
    EXPECT_EQ(local.status.code, 0) << change;
    EXPECT_TRUE(moved()) << change;
    EXPECT_FALSE(moved()) << "nothing since " << change;
  }
}

TEST(HardwareConfiguration, PerHostInstanceSeesEverySaveOfTheStore) {
  tStatus2 status;
  tTVCConfiguration* local =
      tTVCConfiguration::initialize(static_cast<nZYS::IzysConfiguration*>(nullptr), status);
  ASSERT_NE(local, nullptr);
  local->enableZYSChangeDetection(status);
  std::uint32_t stamp = 0;
  EXPECT_EQ(local->isZYSConfigurationChanged(stamp, status), 0u) << "a new store has no change number";
  EXPECT_EQ(inChild(saveNewDevice), 0);
  EXPECT_EQ(local->isZYSConfigurationChanged(stamp, status), 1u);
  EXPECT_EQ(stamp, 1u);
  EXPECT_EQ(local->isZYSConfigurationChanged(stamp, status), 0u);
  std::vector<tSSGUID> devices;
  local->getDeviceConfiguration().getConfiguredDevices(devices, status);
  EXPECT_EQ(devices.size(), 1u);
  EXPECT_TRUE(status.isNotFatal()) << status.code;
  tTVCConfiguration::finalize(local, status);

  EXPECT_EQ(tTVCConfiguration::initialize(u"elsewhere", 0, status), nullptr);
  EXPECT_EQ(status.code, -201192);
}

/// A store whose queries cannot be made; everything else goes to a real store.
class tStoreWithoutQueries final : public nZYS::IzysStorage {
 public:
  explicit tStoreWithoutQueries(nZYS::IzysStorage* real) : real(real) {}
  nZYS::tResult queryInterface(const tSSGUID& iid, void** out) override {
    return real->queryInterface(iid, out);
  }
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  nZYS::tResult createQuery(const tSSGUID&, std::uint32_t, std::uint32_t, nZYS::IzysQuery**) override {
    return nZYS::kFail;
  }
  nZYS::tResult save(std::uint32_t r, nZYS::IzysUnknown** o) override { return real->save(r, o); }
  nZYS::tResult revert() override { return real->revert(); }
  nZYS::tResult createObject(const tSSGUID& c, std::uint32_t r, nZYS::IzysObject** o) override {
    return real->createObject(c, r, o);
  }
  nZYS::tResult deleteObject(const tSSGUID& id, nZYS::IzysObject* o) override {
    return real->deleteObject(id, o);
  }
  nZYS::tResult getObject(const tSSGUID& id, nZYS::IzysObject** o) override { return real->getObject(id, o); }
  nZYS::tResult runQuery(nZYS::IzysQuery* q, nZYS::IzysIDEnumerator** e) override {
    return real->runQuery(q, e);
  }

  nZYS::IzysStorage* real;
};

TEST(HardwareConfiguration, SaveThatCannotFindTheChangeNumberKeepsThePendingChanges) {
  tInstance instance;
  tSSGUID device = instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
  nZYS::IzysStorage* real = instance.configuration->getStorage(instance.status);
  tStoreWithoutQueries failing(real);
  tStatus2 status;
  tTVCConfiguration* over = tTVCConfiguration::initialize4(&failing, status);
  ASSERT_NE(over, nullptr);
  over->saveConfiguration(status);
  EXPECT_EQ(status.code, static_cast<std::int32_t>(nZYS::kFail));
  tTVCConfiguration::finalize(over, status);
  real->release();
  tCaseInsensitiveWString name;
  instance.devices().getDeviceIdentifier(device, name, instance.status);
  EXPECT_EQ(name, u"Dev1") << "the device is still pending";
  EXPECT_EQ(inChild([] { return seenElsewhere({}); }), 1) << "and nothing was published";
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
  std::vector<std::uint32_t> flags{5, 0};
  table->getClassBoolVtrAttribute(kPCIProduct, 12345, flags, status);
  EXPECT_EQ(flags, (std::vector<std::uint32_t>{5, 0})) << "a failed read leaves the caller's default";
  status.clear();
  table->getClassBoolVtrAttribute(kPCIProduct, 10928, flags, status);
  EXPECT_EQ(flags, std::vector<std::uint32_t>{1});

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

TEST(HardwareConfiguration, ListsADeviceAsTheComponentOfItsChannelsWhenItsProductNamesAnExpert) {
  tInstance instance;
  const tSSGUID multifunction = instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status);
  const tSSGUID network = instance.devices().createInstanceOfProduct(kNetworkProduct, 1, instance.status);
  const std::vector<tCaseInsensitiveWString> channels{u"Dev1/ai0", u"Dev1/ai3"};
  std::vector<nQWTVC100::tComponent> components;
  instance.configuration->getComponentList(multifunction, channels, components, instance.status);
  ASSERT_EQ(components.size(), 1u);
  EXPECT_EQ(components[0].guid, multifunction);
  EXPECT_EQ(components[0].physicalChannels, channels);
  EXPECT_EQ(components[0].expertClassName, "nQWSIMDEV100::tSimulatedDeviceExpert");

  // A product that no device library drives lists nothing, without an error.
  instance.configuration->getComponentList(network, channels, components, instance.status);
  EXPECT_TRUE(components.empty());
  EXPECT_EQ(instance.status.code, 0);

  instance.configuration->getComponentList(tSSGUID::generateGUID(), channels, components, instance.status);
  EXPECT_EQ(instance.status.code, static_cast<std::int32_t>(nZYS::kUnknownObject));
  EXPECT_TRUE(components.empty());
  // The device library that the first call started goes before the process ends.
  nQWTVC100::unloadDeviceLibraries();
}
