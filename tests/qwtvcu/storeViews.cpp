// The scale, user-interface, network and accessory parts of the hardware configuration, each a view over
// objects of the store.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "qwtvcu/tTVCConfiguration.h"
#include "support/home.h"
#include "zys/interfaces.h"

namespace {

using namespace nQWTVC100;

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tSSGUID kNetworkProduct{
    0x65A74FAA, 0x60AA, 0x5151, {0xAE, 0xC3, 0x39, 0xD5, 0x2D, 0x65, 0x9A, 0xA8}};
constexpr tSSGUID kTerminalBlock{
    0x5E0C2A71, 0x93B4, 0x5D16, {0x8F, 0x2A, 0x6C, 0x1D, 0x40, 0xB7, 0xE9, 0x55}};
constexpr tSSGUID kCoefficientScale{
    0x21D1E663, 0x560A, 0x3C9B, {0xBA, 0x68, 0xB3, 0x3D, 0x24, 0x53, 0x17, 0x45}};
constexpr tSSGUID kValueScale{0x25D990C9, 0x4082, 0x3F71, {0x29, 0x22, 0xB7, 0xDC, 0x89, 0xBF, 0x01, 0xCC}};
constexpr tSSGUID kTaskUIItem{0x0A806145, 0x1BF3, 0x3A50, {0x0B, 0x5E, 0xF9, 0x69, 0xF5, 0x6C, 0x8E, 0x2A}};
constexpr tSSGUID kChannelUIItem{
    0xB5F05770, 0x7C71, 0x3A03, {0xC9, 0xFB, 0xF7, 0x3F, 0x35, 0x62, 0x9F, 0xC1}};
constexpr tSSGUID kTaskClass{0xFAD58BD6, 0x7C81, 0x3FA5, {0x89, 0x2D, 0xF5, 0x7D, 0x8D, 0x08, 0xE7, 0x6C}};

constexpr std::int32_t kUnknownObject = static_cast<std::int32_t>(nZYS::kUnknownObject);

/// An instance over this machine's store, finalised at the end of the scope.
struct tInstance {
  tStatus2 status;
  tTVCConfiguration* configuration = tTVCConfiguration::initialize4(nullptr, 0, status);
  ~tInstance() { tTVCConfiguration::finalize(configuration, status); }
  tDeviceConfiguration& devices() { return configuration->getDeviceConfiguration(); }
  nZYS::IzysStorage& store() { return *configuration->getPrimaryStorage(status); }

  /// A store object of the class with a text under `tag`, as the store back end writes it.
  tSSGUID make(const tSSGUID& classID, nZYS::tTag tag, const char16_t* name) {
    nZYS::IzysObject* object = nullptr;
    tSSGUID id;
    EXPECT_EQ(store().createObject(classID, 1, &object), nZYS::kOK);
    if (!object) return id;
    object->setText(tag, name);
    object->getID(&id);
    object->release();
    return id;
  }
  bool exists(const tSSGUID& id) {
    nZYS::IzysObject* object = nullptr;
    nZYS::tResult result = store().getObject(id, &object);
    if (object) object->release();
    return result == nZYS::kOK;
  }
};

template <class Body>
int inChild(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScaleConfiguration, ListsTheStoresScalesOfBothKindsWithTheirNames) {
  tInstance instance;
  tSSGUID linear = instance.make(kCoefficientScale, 0xB8C00019, u"Volts to bar");
  instance.make(kTaskClass, 0xB8C0001E, u"not a scale");
  tSSGUID table = instance.make(kValueScale, 0xB8C00019, u"Thermistor");
  tScaleConfiguration& scales = instance.configuration->getScaleConfiguration();
  std::vector<tSSGUID> found{tSSGUID{9}};
  scales.getAllScales(found, instance.status);
  EXPECT_EQ(found, (std::vector<tSSGUID>{linear, table}));
  tCaseInsensitiveWString name;
  scales.getScaleName(table, name, instance.status);
  EXPECT_EQ(name.str(), u"Thermistor");
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;

  instance.configuration->revertConfiguration(instance.status);
  scales.getAllScales(found, instance.status);
  EXPECT_TRUE(found.empty()) << "the list is the store's, pending changes included";

  const struct {
    tSSGUID object;
    std::int32_t code;
  } refused[] = {
      {instance.devices().createInstanceOfProduct(kPCIProduct, 1, instance.status), -50150},
      {tSSGUID{7}, kUnknownObject},
  };
  for (const auto& [object, code] : refused) {
    tStatus2 status;
    name = u"kept";
    scales.getScaleName(object, name, status);
    EXPECT_EQ(status.code, code);
    EXPECT_EQ(name, u"kept");
  }
}

TEST(ChannelTaskUIConfiguration, KeepsTaskAndChannelItemsApartAndFindsThemByName) {
  tInstance instance;
  tSSGUID task = instance.make(kTaskUIItem, 0xB8C00013, u"Strain Task");
  tSSGUID channel = instance.make(kChannelUIItem, 0xB8C00013, u"Pressure");
  tSSGUID other = instance.make(kTaskUIItem, 0xB8C00013, u"Vibration");
  tChannelTaskUIConfiguration& items = instance.configuration->getChannelTaskUIConfiguration();
  std::vector<tSSGUID> tasks, channels;
  items.getAllTaskUIItems(tasks, instance.status);
  items.getAllChannelUIItems(channels, instance.status);
  EXPECT_EQ(tasks, (std::vector<tSSGUID>{task, other}));
  EXPECT_EQ(channels, std::vector<tSSGUID>{channel});
  tCaseInsensitiveWString name;
  items.getUIItemName(channel, name, instance.status);
  EXPECT_EQ(name.str(), u"Pressure");
  EXPECT_EQ(items.getTaskUIItemFromName(u"strain task", instance.status), task);
  EXPECT_EQ(items.getChannelUIItemFromName(u"PRESSURE", instance.status), channel);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;

  // A name is found only among items of its own kind.
  const struct {
    bool asTask;
    std::u16string_view name;
  } missing[] = {{false, u"Strain Task"}, {true, u"Pressure"}, {true, u""}};
  for (const auto& [asTask, text] : missing) {
    tStatus2 status;
    tCaseInsensitiveWString name(text);
    tSSGUID found =
        asTask ? items.getTaskUIItemFromName(name, status) : items.getChannelUIItemFromName(name, status);
    EXPECT_TRUE(found.isNull());
    EXPECT_EQ(status.code, -201233);
  }
  tStatus2 status;
  items.getUIItemName(instance.make(kValueScale, 0xB8C00019, u"scale"), name, status);
  EXPECT_EQ(status.code, -50150);
}

/// What another process reads of the network device Dev5: 0 when it holds the settings that were made.
int networkSeenElsewhere() {
  tInstance other;
  tSSGUID device = other.devices().getDeviceGuidByDeviceIdentifier(u"Dev5", other.status);
  tNetworkConfiguration& network = other.configuration->getNetworkConfiguration();
  tCaseInsensitiveWString host, wireless, ethernet;
  std::uint32_t sleeve = 0;
  network.getHostname(device, host, other.status);
  network.getWirelessIP(device, wireless, other.status);
  network.getEthernetIP(device, ethernet, other.status);
  network.getSleeveSerial(device, sleeve, other.status);
  if (other.status.isFatal()) return 1;
  if (host.str() != u"rig-7.lab" || wireless.str() != u"10.0.0.9" || ethernet.str() != u"192.168.4.20" ||
      sleeve != 0x1D2E)
    return 2;
  return other.configuration->getObjectClass(device, other.status) == kNetworkProduct ? 0 : 3;
}

TEST(NetworkConfiguration, CreatesANetworkedDeviceWithItsSettings) {
  tInstance instance;
  tNetworkConfiguration& network = instance.configuration->getNetworkConfiguration();
  tSSGUID device = network.createNetworkedDevice(30045, u"rig-7.lab", u"10.0.0.9", u"192.168.4.20", u"Dev5",
                                                 0x1D2E, 4711, instance.status);
  ASSERT_FALSE(device.isNull()) << instance.status.code;
  std::uint32_t phantom = 9;
  instance.devices().getPhantomDeviceState(device, phantom, instance.status);
  EXPECT_EQ(phantom, 0u);
  // The serial number is on the device's hardware object, where the store back end reads it.
  nZYS::IzysObject* object = instance.configuration->openObject(device, instance.status);
  nZYS::IzysObject* hardware = nullptr;
  std::uint32_t serial = 0;
  if (object) object->getReference(0x20C00012, &hardware), object->release();
  if (hardware) hardware->getU32(0x58C0000B, &serial), hardware->release();
  EXPECT_EQ(serial, 4711u);
  EXPECT_EQ(inChild(networkSeenElsewhere), 1) << "unsaved, nobody else sees it";
  instance.configuration->saveConfiguration(instance.status);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  EXPECT_EQ(inChild(networkSeenElsewhere), 0);

  tSSGUID unnamed = network.createNetworkedDevice(30045, u"", u"", u"", u"", 0, 0, instance.status);
  tCaseInsensitiveWString name = u"x";
  instance.devices().getDeviceIdentifier(unnamed, name, instance.status);
  EXPECT_EQ(name.str(), u"Dev1");
  network.getHostname(unnamed, name, instance.status);
  EXPECT_TRUE(name.empty());
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
}

TEST(NetworkConfiguration, RefusesProductsOffTheNetworkAndKeepsThePreferenceAsWritten) {
  tInstance instance;
  tNetworkConfiguration& network = instance.configuration->getNetworkConfiguration();
  for (std::uint32_t product : {30043u, 12345u}) {
    tStatus2 status;
    EXPECT_TRUE(network.createNetworkedDevice(product, u"h", u"", u"", u"Dev3", 0, 0, status).isNull());
    EXPECT_EQ(status.code, -50150) << product;
  }
  std::vector<tSSGUID> devices;
  instance.devices().getConfiguredDevices(devices, instance.status);
  EXPECT_TRUE(devices.empty()) << "a refused creation leaves nothing behind";

  tSSGUID device = network.createNetworkedDevice(30045, u"h", u"", u"", u"", 0, 0, instance.status);
  tNetworkConfiguration::tIPPreference preference = tNetworkConfiguration::kPreferWireless;
  network.getIPPreference(device, preference, instance.status);
  EXPECT_EQ(preference, tNetworkConfiguration::kPreferEthernet) << "unwritten reads as 0";
  network.setIPPreference(device, static_cast<tNetworkConfiguration::tIPPreference>(2), instance.status);
  network.getIPPreference(device, preference, instance.status);
  EXPECT_EQ(preference, 2u);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  std::uint32_t sleeve = 77;
  network.getSleeveSerial(tSSGUID{3}, sleeve, instance.status);
  EXPECT_EQ(instance.status.code, kUnknownObject);
  EXPECT_EQ(sleeve, 77u);
}

TEST(Accessories, ConnectToAConnectorThatTakesThemAndGoWithTheirDevice) {
  tInstance instance;
  tDeviceConfiguration& devices = instance.devices();
  tSSGUID device = devices.createInstanceOfProduct(kPCIProduct, 1, instance.status);
  tSSGUID type = devices.getAccessoryCLSIDFromProductDisplayName(u"qw cb-68 TERMINAL block", instance.status);
  EXPECT_EQ(type, kTerminalBlock);
  tSSGUID accessory, configuration;
  devices.connectAccessoryToDevice(device, type, accessory, configuration, instance.status);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;
  std::vector<tSSGUID> configurations;
  devices.getAllAccessoryConfigurations(configurations, instance.status);
  EXPECT_EQ(configurations, std::vector<tSSGUID>{configuration});
  EXPECT_EQ(devices.getAccessoryConfigurationAccessory(configuration, instance.status), accessory);
  EXPECT_EQ(devices.getAccessoryConfigurationConnectedDevice(configuration, instance.status), device);
  EXPECT_EQ(devices.getAccessoryConfigurationConnector(configuration, instance.status), 0u);
  EXPECT_EQ(instance.configuration->getObjectClass(accessory, instance.status), kTerminalBlock);
  std::uint32_t present = 0;
  devices.getDevicePresentState(accessory, present, instance.status);
  EXPECT_EQ(present, 1u) << "as present as the simulated device it hangs on";
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;

  devices.destroyProductInstance(device, instance.status);
  EXPECT_FALSE(instance.exists(configuration));
  EXPECT_FALSE(instance.exists(accessory));
  devices.getAllAccessoryConfigurations(configurations, instance.status);
  EXPECT_TRUE(configurations.empty());
  EXPECT_TRUE(instance.status.isNotFatal()) << instance.status.code;
}

TEST(Accessories, RefuseConnectorsThatAreTakenMissingOrWrongAndUnknownNames) {
  tInstance instance;
  tDeviceConfiguration& devices = instance.devices();
  tSSGUID device = devices.createInstanceOfProduct(kPCIProduct, 1, instance.status);
  tSSGUID accessory, configuration;
  devices.connectAccessoryToDeviceConnector(device, 0, kTerminalBlock, accessory, configuration,
                                            instance.status);
  ASSERT_TRUE(instance.status.isNotFatal()) << instance.status.code;

  const struct {
    const char* why;
    tSSGUID device;
    std::uint32_t connector;
    tSSGUID type;
    std::int32_t code;
  } refused[] = {
      {"taken", device, 0, kTerminalBlock, -50150},
      {"the device has one connector", device, 1, kTerminalBlock, -50150},
      {"not an accessory", device, 0, kPCIProduct, -50150},
      {"not a device", accessory, 0, kTerminalBlock, -50150},
      {"no such device", tSSGUID{5}, 0, kTerminalBlock, kUnknownObject},
  };
  for (const auto& [why, host, connector, type, code] : refused) {
    tStatus2 status;
    tSSGUID made{1}, record{1};
    devices.connectAccessoryToDeviceConnector(host, connector, type, made, record, status);
    EXPECT_EQ(status.code, code) << why;
    EXPECT_TRUE(made.isNull() && record.isNull()) << why;
  }
  std::vector<tSSGUID> configurations;
  devices.getAllAccessoryConfigurations(configurations, instance.status);
  EXPECT_EQ(configurations.size(), 1u) << "refusals connect nothing";

  tSSGUID none{1};
  EXPECT_TRUE(devices.getAccessoryCLSIDFromProductDisplayName(u"", instance.status).isNull());
  devices.connectAccessoryToDevice(device, tSSGUID{}, none, none, instance.status);
  EXPECT_TRUE(none.isNull());
  ASSERT_TRUE(instance.status.isNotFatal()) << "no accessory named, none connected";
  devices.getAccessoryCLSIDFromProductDisplayName(u"QW Nonesuch Block", instance.status);
  EXPECT_EQ(instance.status.code, -50150);
  instance.status.clear();

  devices.disconnectAccessoryFromDevice(device, accessory, instance.status);
  EXPECT_FALSE(instance.exists(accessory));
  EXPECT_FALSE(instance.exists(configuration));
  devices.disconnectAccessoryFromDevice(device, accessory, instance.status);
  EXPECT_EQ(instance.status.code, -50150) << "no longer connected";
}

TEST(SecondaryStorageRetriever, YieldsTheInstancesOwnStore) {
  tInstance instance;
  iZYSStorageRetriever* retriever = instance.configuration->getSecondaryStorageRetriever(instance.status);
  ASSERT_NE(retriever, nullptr);
  nZYS::IzysStorage* storage = retriever->getStorage(instance.status);
  EXPECT_EQ(storage, instance.configuration->getPrimaryStorage(instance.status));
  if (storage) storage->release();
  tStatus2 failed;
  failed.setCodeByRule(-50150, "test", __FILE__, __LINE__, nullptr);
  EXPECT_EQ(retriever->getStorage(failed), nullptr);
  EXPECT_EQ(instance.configuration->getSecondaryStorageRetriever(failed), nullptr);
}

}  // namespace
