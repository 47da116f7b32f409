/*
 * Exercises class lookup by name, casts between interfaces and the query of a device name by its
 * GUID. The class tests go from a name to a tClass, from there to an instance and then to casts,
 * passing a status along that each step can leave a code in. The device test saves a device of its
 * own and finalizes the configuration before it queries. The device expert defined here supports
 * the cast test, and its class definition macro stands at the end, outside the unnamed namespace.
 */
#include <gtest/gtest.h>

#include <string>

#include "attributes/fakeTask.h"
#include "qwmel/devices/deviceNames.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/tOBKReflectionAdapter.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nQWMEL200;

TEST(ExpertInterfaces, AreRegisteredButNeverCreated) {
  const char* names[] = {
      "nQWMEL200::iAttributeTransaction",
      "nQWMEL200::iAttributeRangeInitializer",
      "nQWMEL200::iBufferExpert",
      "nQWMEL200::iChannelExpertMultiAttributeAccessor",
      "nQWMEL200::iChannelExpertScaler",
      "nQWMEL200::iControlProviderExpert",
      "nQWMEL200::iDeviceExpert",
      "nQWMEL200::iDeviceExpertAccessor",
      "nQWMEL200::iDeviceExpertMultiAttributeAccessor",
      "nQWMEL200::iDigitalPowerupStatesAccessor",
      "nQWMEL200::iResourceController",
      "nQWMEL200::iSupportedSyncStrategies",
      "nQWMEL200::iTimingExpert",
      "nQWMEL200::iWaitForNextSampleClockExpert",
      "nQWMEL200::iWaitForValidTimestamp",
      "nQWMEL200::iWatchdogExpert",
  };
  for (const char* name : names) {
    // A new status for each name, because the refused creation below leaves -88306 in it and the
    // next lookup is expected to end with 0.
    std::int32_t status = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, status);
    EXPECT_EQ(status, 0) << name;
    // The lookup succeeds and only the creation fails, with a code of its own: -88306 here,
    // against -88302 for a name that the lookup does not find.
    EXPECT_EQ(type.newInstance(status), nullptr);
    EXPECT_EQ(status, -88306) << name;
  }
  std::int32_t status = 0;
  // The interface exists as a C++ type, but the lookup goes by registered names, and this one is
  // not among them.
  nQWOBK100::tClass::forName("nQWMEL200::iTaskFacade", status);
  EXPECT_EQ(status, -88302);
}

/// A device expert that serves one attribute and no capability.
class tDeviceExpert : public virtual iDeviceExpert {
  QW_CLASS(tDeviceExpert, iDeviceExpert)
 public:
  // The stubs answer null and leave the status at what it was, so a null from them comes without
  // an error.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  iAttribute* getNamedAttribute(tAttributeID, const tNameList&, tStatus2&) override { return nullptr; }
  iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  iChannelExpert* createChannelExpert(const tCaseInsensitiveWString&,
                                      const tPhysicalChannelConfigurationList&, tStatus2&) override {
    return nullptr;
  }
  void destroyChannelExpert(const tCaseInsensitiveWString&, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}
};

TEST(ExpertInterfaces, DeviceExpertIsAlwaysAnAccessor) {
  tDeviceExpert expert;
  // The casts start from the root type, so they have to find the interfaces from the object itself
  // and not from the static type of the expert.
  nQWOBK100::tObject* object = &expert;
  // QW_CLASS names only iDeviceExpert as base, so the accessor interface has to come along with
  // that one.
  EXPECT_EQ(nQWOBK100::classCast<iDeviceExpertAccessor>(object), &expert);
  EXPECT_EQ(nQWOBK100::classCast<iDeviceExpert>(object), &expert);
  // An interface that the object lacks gives a null pointer; the cast has no status to report
  // through.
  EXPECT_EQ(nQWOBK100::classCast<iResourceController>(object), nullptr);
}

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

TEST(DeviceNames, ComeFromTheHardwareConfiguration) {
  tStatus2 setup;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, setup);
  ASSERT_TRUE(configuration);
  auto& devices = configuration->getDeviceConfiguration();
  tSSGUID device = devices.createInstanceOfProduct(kPCIProduct, 1, setup);
  devices.setDeviceIdentifier(device, u"Dev7", setup);
  // The query below gets no configuration, just a GUID, so the device must be saved before the
  // configuration is finalized.
  configuration->saveConfiguration(setup);
  nQWTVC100::tTVCConfiguration::finalize(configuration, setup);
  ASSERT_EQ(setup.code, 0);

  struct {
    tSSGUID guid;
    std::int32_t code;
    std::u16string name;
  } cases[] = {
      {device, 0, u"Dev7"}, {tSSGUID{0x1234}, -88720, u"unchanged"}, {tSSGUID{}, -88720, u"unchanged"}};
  for (const auto& c : cases) {
    tStatus2 status;
    // Starting with a text of its own shows that a failed query leaves the caller's name alone.
    tCaseInsensitiveWString name(u"unchanged");
    nQWMSAI100::queryDeviceNameByDeviceGUID(c.guid, name, status);
    EXPECT_EQ(status.code, c.code) << c.guid.data1;
    EXPECT_EQ(name.str(), c.name);
  }
}

TEST(TaskFacadeAdapter, CreatedByNameWithNothingAdapted) {
  using tAdapter = nQWMUCK100::tOBKReflectionAdapter<iTaskFacade>;
  // The lookup goes by this exact string, which says nQWMEL where the C++ namespace is nQWMEL200;
  // getName must give the same spelling back.
  const char* name = "nQWMUCK100::tOBKReflectionAdapter<nQWMEL::iTaskFacade>";
  std::int32_t status = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, status);
  nQWOBK100::tObject* object = type.newInstance(status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(object);
  EXPECT_EQ(nQWOBK100::classCast<nQWOBK100::tObject>(object), object);
  EXPECT_EQ(object->getClass(status).getName(status), name);
  auto* adapter = nQWOBK100::classCast<tAdapter>(object);
  ASSERT_TRUE(adapter);
  EXPECT_EQ(adapter->getAdaptedObject(), nullptr);
  // The adapter is no task facade itself, so code that needs one has to go through
  // getAdaptedInterface.
  EXPECT_EQ(nQWOBK100::classCast<iTaskFacade>(object), nullptr);

  // The adapted object is handed out only as a task facade.
  std::int32_t warned = 50;
  // The status enters with the positive code 50, a warning, and a missing adapted object must
  // still replace it with the error -89000.
  EXPECT_EQ(adapter->getAdaptedInterface(warned), nullptr);
  EXPECT_EQ(warned, -89000);
  nTest::tFakeTask task;
  adapter->setAdaptedObject(&task);
  std::int32_t clean = 0;
  EXPECT_EQ(adapter->getAdaptedInterface(clean), static_cast<iTaskFacade*>(&task));
  EXPECT_EQ(clean, 0);
  tAdapter other;
  // Another adapter is an object but not a task facade, so it can be set and is then refused when
  // the interface is asked for.
  adapter->setAdaptedObject(&other);
  EXPECT_EQ(adapter->getAdaptedInterface(clean), nullptr);
  EXPECT_EQ(clean, -89000);

  // A held error gives no object.
  std::int32_t failed = -200452;
  // With an error already in the status nothing is created, and the code stays as it was instead
  // of being replaced.
  EXPECT_EQ(type.newInstance(failed), nullptr);
  EXPECT_EQ(failed, -200452);
  // The instance came from newInstance, so it goes back through the same class and not through
  // delete.
  type.deleteInstance(object, status);
  EXPECT_EQ(status, 0);
}

}  // namespace

QW_DEFINE_CLASS(tDeviceExpert);
