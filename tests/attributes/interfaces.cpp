#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qwkpwu/deviceIdentifiers.h"
#include "qwmel/devices/deviceNames.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"

namespace {

using namespace nQWMEL200;

TEST(ExpertInterfaces, AreRegisteredButNeverCreated) {
  const char* names[] = {
      "nQWMEL200::iAttributeTransaction",        "nQWMEL200::iAttributeRangeInitializer",
      "nQWMEL200::iBufferExpert",                "nQWMEL200::iChannelExpertMultiAttributeAccessor",
      "nQWMEL200::iChannelExpertScaler",         "nQWMEL200::iControlProviderExpert",
      "nQWMEL200::iDeviceExpert",                "nQWMEL200::iDeviceExpertAccessor",
      "nQWMEL200::iDeviceExpertMultiAttributeAccessor", "nQWMEL200::iDigitalPowerupStatesAccessor",
      "nQWMEL200::iResourceController",          "nQWMEL200::iSupportedSyncStrategies",
      "nQWMEL200::iTimingExpert",                "nQWMEL200::iWaitForNextSampleClockExpert",
      "nQWMEL200::iWaitForValidTimestamp",       "nQWMEL200::iWatchdogExpert",
  };
  for (const char* name : names) {
    std::int32_t status = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, status);
    EXPECT_EQ(status, 0) << name;
    EXPECT_EQ(type.newInstance(status), nullptr);
    EXPECT_EQ(status, -88306) << name;
  }
  std::int32_t status = 0;
  nQWOBK100::tClass::forName("nQWMEL200::iTaskFacade", status);
  EXPECT_EQ(status, -88302);
}

/// A device expert that serves one attribute and no capability.
class tDeviceExpert : public virtual iDeviceExpert {
  QW_CLASS(tDeviceExpert, iDeviceExpert)
 public:
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  iAttribute* getNamedAttribute(tAttributeID, const tNameList&, tStatus2&) override { return nullptr; }
  iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  iChannelExpert* createChannelExpert(const tCaseInsensitiveWString&, const tPhysicalChannelConfigurationList&,
                                      tStatus2&) override {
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
  nQWOBK100::tObject* object = &expert;
  EXPECT_EQ(nQWOBK100::classCast<iDeviceExpertAccessor>(object), &expert);
  EXPECT_EQ(nQWOBK100::classCast<iDeviceExpert>(object), &expert);
  EXPECT_EQ(nQWOBK100::classCast<iResourceController>(object), nullptr);
}

/// A configuration that knows two devices.
class tDirectory : public nQWHXT100::iDeviceDirectory {
 public:
  bool findDeviceName(const tSSGUID& guid, std::u16string& name) const override {
    auto found = _names.find(guid.data1);
    if (found == _names.end()) return false;
    name = found->second;
    return true;
  }

 private:
  std::map<std::uint32_t, std::u16string> _names = {{1, u"Dev1"}, {2, u"PXI1Slot2"}};
};

TEST(DeviceNames, ComeFromTheRegisteredDirectories) {
  tDirectory directory;
  auto& manager = nQWHXT100::tDeviceIdentifierManager::getInstance();
  std::int32_t code = 0;
  manager.registerDirectory(&directory, &code);
  manager.registerDirectory(&directory, &code);
  ASSERT_EQ(code, 0);

  struct {
    std::uint32_t data1;
    std::int32_t code;
    std::u16string name;
  } cases[] = {{1, 0, u"Dev1"}, {2, 0, u"PXI1Slot2"}, {3, -88720, u"unchanged"}};
  for (const auto& c : cases) {
    tStatus2 status;
    tCaseInsensitiveWString name(u"unchanged");
    nQWMSAI100::queryDeviceNameByDeviceGUID(tSSGUID{c.data1}, name, status);
    EXPECT_EQ(status.code, c.code) << c.data1;
    EXPECT_EQ(name.str(), c.name);
  }

  manager.unregisterDirectory(&directory, &code);
  EXPECT_EQ(code, 0);
  manager.unregisterDirectory(&directory, &code);
  EXPECT_EQ(code, -50004);
  tStatus2 status;
  tCaseInsensitiveWString name;
  nQWMSAI100::queryDeviceNameByDeviceGUID(tSSGUID{1}, name, status);
  EXPECT_EQ(status.code, -88720);
}

}  // namespace

QW_DEFINE_CLASS(tDeviceExpert);
