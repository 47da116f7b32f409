// The hardware configuration's modular chassis: slots, placement and removal.

#include <gtest/gtest.h>

#include "fixture.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"
#include "support/englishReport.h"

namespace {

using namespace nTest;

struct tConfiguration {
  tConfiguration() { configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status); }
  ~tConfiguration() {
    tStatus2 ending;
    nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
  }
  nQWTVC100::tZMODConfiguration zmod() { return configuration->getZMODConfiguration(); }
  tStatus2 status;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
};

TEST(ModularConfiguration, ModulesTakeFreeSlotsOfTheirChassisAndGoWithIt) {
  tConfiguration hardware;
  ASSERT_TRUE(hardware.configuration);
  tStatus2& status = hardware.status;
  nQWTVC100::tZMODConfiguration zmod = hardware.zmod();
  const tSSGUID chassis = zmod.createZMODChassis(kChassis4, 1, status);
  EXPECT_EQ(zmod.getZMODChassisSlotCount(chassis, status), 4u);
  EXPECT_EQ(zmod.isOfflineZMODChassis(chassis, status), 1u);
  const tSSGUID last = zmod.addZMODModule(chassis, kInputModule, 3, status);
  const tSSGUID first = zmod.addZMODModule(chassis, kOutputModule, 0, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(zmod.getZMODChassisGUIDFromZMODModule(last, status), chassis);
  EXPECT_EQ(zmod.getZMODModuleSlot(chassis, last, status), 3u);
  std::vector<tSSGUID> modules;
  zmod.getZMODModules(chassis, modules, status);
  EXPECT_EQ(modules, (std::vector<tSSGUID>{first, last}));
  std::uint32_t phantom = 0;
  hardware.configuration->getDeviceConfiguration().getPhantomDeviceState(last, phantom, status);
  EXPECT_EQ(phantom, 1u);

  const struct {
    tSSGUID chassis, moduleClass;
    std::uint32_t slot;
    std::int32_t code;
  } refused[] = {
      {chassis, kInputModule, 4, -50150},     // past the last slot
      {chassis, kInputModule, 3, -50150},     // taken
      {chassis, kChassis8, 1, -50150},        // not a module class
      {tSSGUID{}, kInputModule, 1, -200220},  // no chassis
      {first, kInputModule, 1, -200220},      // a module is no chassis
  };
  for (const auto& [where, moduleClass, slot, code] : refused) {
    tStatus2 failing;
    EXPECT_TRUE(zmod.addZMODModule(where, moduleClass, slot, failing).isNull());
    EXPECT_EQ(failing.code, code) << slot;
  }
  EXPECT_EQ(zmod.getZMODModuleCLSIDFromProductDisplayName(u"zm-9201", status), kInputModule);
  tStatus2 unknown;
  zmod.getZMODModuleCLSIDFromProductDisplayName(u"zMOD-9174", unknown);
  EXPECT_EQ(unknown.code, -50150);

  zmod.removeZMODModuleObject(chassis, 0, status);
  zmod.getZMODModules(chassis, modules, status);
  EXPECT_EQ(modules, std::vector<tSSGUID>{last});
  zmod.removeZMODChassisObject(chassis, status);
  ASSERT_EQ(status.code, 0);
  std::vector<tSSGUID> devices;
  hardware.configuration->getDeviceConfiguration().getConfiguredDevices(devices, status);
  EXPECT_TRUE(devices.empty());
}

}  // namespace

namespace {

using namespace nTest;
using nTest::englishReport;

// A module saved alone cannot be read without its chassis: deleting it through a store writer refuses it for
// that reason, naming it and its class, and changes nothing; destroying its product instance removes it.
TEST_F(tModularFixture, AModuleSavedWithoutItsChassisIsRefusedToAWriterAndDestroyedThroughItsProduct) {
  tCaseInsensitiveWString name;
  tSSGUID made;
  {
    tConfiguration hardware;
    ASSERT_TRUE(hardware.configuration);
    nQWTVC100::tDeviceConfiguration& devices = hardware.configuration->getDeviceConfiguration();
    made = devices.createInstanceOfProduct(kInputModule, 1, hardware.status);
    devices.getDeviceIdentifier(made, name, hardware.status);
    hardware.configuration->saveConfiguration(hardware.status);
    ASSERT_EQ(hardware.status.code, 0);
  }
  const tSSGUID module = find(tStorageClass::ZMODModule, name);
  ASSERT_EQ(module, made) << narrowed(name.view());
  for (const std::uint32_t withChildren : {1u, 0u}) {
    tStatus2 refused;
    {
      tStorageSessionWriterWithLock writer(session, refused);
      writer.deleteObject(module, withChildren, refused);
      tStatus2 saving;
      writer.save(saving);
      EXPECT_EQ(saving.code, 0) << englishReport(saving);
    }
    EXPECT_EQ(refused.code, -50150);
    const std::string report = englishReport(refused);
    for (const std::string& line :
         {"Object: " + narrowed(name.view()), std::string("Class: MovraZMODModule")})
      EXPECT_NE(report.find(line + "\n"), std::string::npos) << line << " in\n" << report;
    tStatus2 clearing;
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing);
    EXPECT_EQ(find(tStorageClass::ZMODModule, name), module);
  }
  tConfiguration hardware;
  hardware.configuration->getDeviceConfiguration().destroyProductInstance(module, hardware.status);
  hardware.configuration->saveConfiguration(hardware.status);
  EXPECT_EQ(hardware.status.code, 0) << englishReport(hardware.status);
  tStatus2 clearing;
  tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing);
  EXPECT_TRUE(find(tStorageClass::ZMODModule, name).isNull());
}

}  // namespace
