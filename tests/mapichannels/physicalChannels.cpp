// Physical-channel names checked against the hardware configuration of a store with one device.

#include <gtest/gtest.h>

#include <list>

#include "qwmsai/channels/physicalChannels.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nQWMSAI100;

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

/// A store holding one simulated device, and the first two of its channels as "Dev/ch" names.
struct PhysicalChannels : testing::Test {
  // A fatal failure in here skips the test body but still runs TearDown. One status runs through
  // all the calls and is compared once, after the channels have been read.
  void SetUp() override {
    configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    const tSSGUID device =
        configuration->getDeviceConfiguration().createInstanceOfProduct(kPCIProduct, 1, status);
    configuration->getDeviceConfiguration().getDeviceIdentifier(device, deviceName, status);
    std::vector<nQWTVC100::tPhysicalChannelInfo> channels;
    configuration->getCapabilityAccess().getDevicePhysicalChannels(device, channels, status);
    ASSERT_EQ(status.code, 0);
    // The loop below takes channels[0] and channels[1], so a device with fewer channels has to
    // stop the test here.
    ASSERT_GE(channels.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
      names.push_back(tCaseInsensitiveWString(std::u16string(deviceName.view()) + u"/" +
                                              std::u16string(channels[i].getName().view())));
  }
  void TearDown() override {
    // finalize gets a status of its own, so whatever a test left in the shared one does not reach
    // it.
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  }
  // Shifts ASCII a to z and leaves other units alone, so the slash and the digits stay: Dev1/ai0
  // becomes DEV1/AI0.
  tCaseInsensitiveWString upper(const tCaseInsensitiveWString& name) {
    std::u16string text(name.view());
    for (char16_t& unit : text)
      if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    return tCaseInsensitiveWString(text);
  }

  tStatus2 status;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  tCaseInsensitiveWString deviceName;
  std::vector<tCaseInsensitiveWString> names;
};

TEST_F(PhysicalChannels, ExistingChannelsPassInAnyCaseAndTheFirstMissingOneIsNamed) {
  // Both unknown names carry the real device name, so it is the channel part that fails.
  const tCaseInsensitiveWString missing(std::u16string(deviceName.view()) + u"/nothing7");
  const tCaseInsensitiveWString alsoMissing(std::u16string(deviceName.view()) + u"/nothing8");
  // An upper-case spelling passes like the stored one. Two missing names still give a single code,
  // and an empty list is an error of its own, not a pass.
  const struct {
    std::list<tCaseInsensitiveWString> channels;
    std::int32_t code;
  } cases[] = {
      {{names[0], upper(names[1])}, 0},
      {{names[0], missing, alsoMissing}, -200170},
      {{}, -200099},
  };
  for (const auto& [channels, code] : cases) {
    tStatus2 checking;
    validatePhysicalChannelsWithConfiguration(configuration, channels, checking);
    EXPECT_EQ(checking.code, code);
  }
  // A null configuration is reported through the status, even though the channel asked for exists.
  tStatus2 none;
  validatePhysicalChannelsWithConfiguration(nullptr, {names[0]}, none);
  EXPECT_EQ(none.code, -200604);
}

TEST_F(PhysicalChannels, ASingleChannelStringNamesExactlyOneChannel) {
  const tCaseInsensitiveWString both(std::u16string(names[0].view()) + u", " +
                                     std::u16string(names[1].view()));
  // The last string also holds two names, yet it gives -200170 and not -200752: a missing channel
  // outweighs the count.
  const struct {
    tCaseInsensitiveWString text;
    std::int32_t code;
  } cases[] = {
      {names[0], 0},
      {both, -200752},
      {tCaseInsensitiveWString(std::u16string(names[0].view()) + u", " + std::u16string(deviceName.view()) +
                               u"/nothing9"),
       -200170},
  };
  for (const auto& [text, code] : cases) {
    tStatus2 checking;
    validateSinglePhysicalChannel(configuration, text, checking);
    EXPECT_EQ(checking.code, code);
  }
  // The whole name must be among the channels that can carry a data sheet.
  std::vector<tCaseInsensitiveWString> capable;
  configuration->getTEDSConfiguration().getDeviceAIPhysicalChannels(
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(deviceName, status), capable,
      status);
  // front() of an empty vector is undefined, so the table below needs this check first.
  ASSERT_FALSE(capable.empty());
  // The last row adds one letter to a capable name, so matching just the start of a name would not
  // be enough.
  const struct {
    tCaseInsensitiveWString channel;
    std::int32_t code;
  } teds[] = {{capable.front(), 0},
              {tCaseInsensitiveWString(std::u16string(deviceName.view()) + u"/nothing9"), -200969},
              {tCaseInsensitiveWString(std::u16string(capable.front().view()) + u"x"), -200969}};
  for (const auto& [channel, code] : teds) {
    tStatus2 checking;
    verifyPhysicalChannelSupportsTEDS(configuration, channel, checking);
    EXPECT_EQ(checking.code, code);
  }
}

TEST(PhysicalChannelNames, StayOnOneDeviceAndLoseTheirSlashes) {
  tStatus2 status;
  // The range ai0:3 is dropped together with the slash, which leaves the device part.
  EXPECT_EQ(parsePhysicalChannelsOnOneDevice({tCaseInsensitiveWString(u"Dev1/ai0:3")}, status),
            tCaseInsensitiveWString(u"Dev1"));
  EXPECT_EQ(status.code, 0);
  // No channels at all give an empty name. A list holding an empty string is a different case,
  // refused below with -200626.
  EXPECT_EQ(parsePhysicalChannelsOnOneDevice({}, status), tCaseInsensitiveWString());
  tStatus2 two;
  EXPECT_EQ(parsePhysicalChannelsOnOneDevice(
                {tCaseInsensitiveWString(u"Dev1/ai0"), tCaseInsensitiveWString(u"Dev2/ai0")}, two),
            tCaseInsensitiveWString());
  EXPECT_EQ(two.code, -201471);
  tStatus2 empty;
  parsePhysicalChannelsOnOneDevice({tCaseInsensitiveWString(u"")}, empty);
  EXPECT_EQ(empty.code, -200626);
  // Two slashes, so that replacing the first alone would not do. The name is changed in place.
  tCaseInsensitiveWString name(u"Dev1/ai0/x");
  replaceSlashWithUnderScoreW(name, status);
  EXPECT_EQ(name, tCaseInsensitiveWString(u"Dev1_ai0_x"));
}

}  // namespace
