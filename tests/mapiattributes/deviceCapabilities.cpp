// Capability attributes of a stored simulated device and its physical channels, through the device's
// driver client.

#include "support.h"

#include "package/startUp.h"
#include "qwavl/tValue.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwosku/deviceLoader.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/registeredHandle.h"

namespace {

using namespace nQWMSAI100;

constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

/// "Dev1", a simulated device of this machine's store, with its driver started.
class DeviceCapabilities : public testing::Test {
 protected:
  void SetUp() override {
    nQWKVRF100::startComponents();
    tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    auto& devices = configuration->getDeviceConfiguration();
    device = devices.createInstanceOfProduct(kMultifunctionProduct, 1, status);
    productNumber = devices.getProductNumber(device, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0);
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_TRUE(library) << code;
  }
  void TearDown() override {
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    tStatus2 status;
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    nQWKVRF100::stopComponents();
  }

  tSSGUID device{};
  std::uint32_t productNumber = 0;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(DeviceCapabilities, ReadThroughTheDriverAndNameTheDeviceWhenItCannot) {
  const struct {
    const char16_t* name;
    tAttributeID id;
    std::int32_t code;
  } cases[] = {
      {u"Dev1", 8989, 0},
      {u"dev1/ai0", 8989, 0},
      {u"Dev1::||::URL=", 8989, 0},
      {u"Dev1", 4723, -200197},  // the driver knows no such attribute
      {u"Dev1/ai99", 8989, -200170},
      {u"Dev9", 8989, -200220},
  };
  for (const auto& [name, id, code] : cases) {
    tStatus2 status;
    nQWAVL100::tValue<std::uint32_t> value(7u);
    tAttributeID asked = id;
    getDeviceCapabilitiesAttribute(tCaseInsensitiveWString(name), asked, value, status);
    EXPECT_EQ(status.code, code) << nTest::reportedText(status, 1).size();
    EXPECT_EQ(value.getValue(), code == 0 ? productNumber : 7u);
    if (code == -200197) {
      EXPECT_EQ(nTest::reportedText(status, 1), u"Dev1");
      EXPECT_EQ(nTest::reportedAttribute(status), id);
    }
  }
}

TEST_F(DeviceCapabilities, ADriverWithoutWriteableAttributesRefusesSetsAndResets) {
  tStatus2 setting, resetting;
  tAttributeID id = 8989;
  setDeviceCapabilitiesAttribute(u"Dev1", id, nQWAVL100::tValue<std::uint32_t>(1u), setting);
  resetDeviceCapabilitiesAttribute(u"Dev1/ai1", id, resetting);
  EXPECT_EQ(setting.code, -200197);
  EXPECT_EQ(resetting.code, -200197);
  EXPECT_EQ(nTest::reportedText(resetting, 1), u"Dev1");
}

TEST_F(DeviceCapabilities, PhysicalChannelsOfAChannelNameItsDevice) {
  auto owned = std::make_unique<nTest::tLaidOutTask>();
  nTest::tLaidOutTask& laidOut = *owned;
  laidOut.addChannel(u"Lines");
  laidOut.describeLastChannel(10151, nQWOBK100::tGUID(device), {u"port0/line0", u"port0/line1"});
  nTest::tRegisteredHandle handle(std::move(owned));
  tTask* task = handle.get();
  tStatus2 status;
  tCaseInsensitiveWString physical;
  get18F5(task, {}, physical, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(physical.str(), u"Dev1/port0/line0, Dev1/port0/line1");

  // Without a data-sheet reader no channel has units.
  tCaseInsensitiveWString units(u"kept");
  tStatus2 sensing;
  get21E0(task, u"Lines", units, sensing);
  EXPECT_EQ(units.str(), u"kept");
  EXPECT_LT(sensing.code, 0);
}

}  // namespace
