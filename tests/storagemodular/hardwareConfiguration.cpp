// The hardware configuration's modular chassis: slots, placement and removal.

#include <gtest/gtest.h>

#include "fixture.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"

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
