// Pending data sheets that follow their devices through renames, and those kept for a store until they
// are persisted.

#include <gtest/gtest.h>

#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/childProcess.h"
#include "support/simulatedDevice.h"
#include "tedsStreams.h"

namespace {

using namespace nQWMSAI100;
using nTest::tStream;

// Data sheets that are configured but not yet persisted are followed here through device renames,
// through persisting to a store, and through the end of a process that leaves them behind. The
// sheets differ only in serial number, so a lookup shows which device a sheet belongs to. Bytes 5
// to 7, which hold the serial, are zeroed first because put only sets bits: writing 1 over 0xABCD
// would leave 0xABCD. The fixture saves two devices before each of its tests, and the last test
// hands its work to a child process.
tStream sensorWithSerial(std::uint32_t serial) {
  tStream stream = nTest::temperatureSensor();
  for (int i = 5; i < 8; ++i) stream[i] = 0;
  nTest::put(stream, 40, 24, serial);
  return stream;
}

// Asks the shared manager for the channel's data sheet. The error goes to code instead of failing
// the test here, so callers must check it along with the returned stream.
tStream pending(const char16_t* channel, std::int32_t& code) {
  tStream bitstream;
  std::uint32_t alternateLayout = 0, isVirtual = 0;
  tStatus2 status;
  nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef().getTedsBitstream(
      u"", tCaseInsensitiveWString(channel), bitstream, alternateLayout, isVirtual, status);
  code = status.code;
  return bitstream;
}

struct tPendingChanges : testing::Test {
  void SetUp() override {
    tStatus2 status;
    configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    // The tests rely on the order of creation: first answers to Dev1 and second to Dev2.
    first = configuration->getDeviceConfiguration().createInstanceOfProduct(nTest::kMultifunctionProduct, 1,
                                                                            status);
    second = configuration->getDeviceConfiguration().createInstanceOfProduct(nTest::kMultifunctionProduct, 1,
                                                                             status);
    configuration->saveConfiguration(status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 ending;
    nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
    // The manager that pending reads is a shared instance outside this fixture, so the caches are
    // cleared after each test.
    clearCaches();
  }
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  tSSGUID first{}, second{};
};

TEST_F(tPendingChanges, DevicesThatSwapNamesKeepTheirPendingDataSheets) {
  tStatus2 status;
  MAPIConfigureTeds(u"Dev1/ai0", nTest::writeVirtualTedsFile(sensorWithSerial(1), "one.ted"), status);
  MAPIConfigureTeds(u"Dev2/ai0", nTest::writeVirtualTedsFile(sensorWithSerial(2), "two.ted"), status);
  ASSERT_EQ(status.code, 0);
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  // Dev1 is still taken while the swap is under way, so the first device steps aside to a spare
  // name. It goes from Dev1 to Swap to Dev2, and the second from Dev2 to Dev1.
  devices.setDeviceIdentifier(first, u"Swap", status);
  devices.setDeviceIdentifier(second, u"Dev1", status);
  devices.setDeviceIdentifier(first, u"Dev2", status);
  configuration->saveConfiguration(status);
  ASSERT_EQ(status.code, 0);
  std::int32_t code = 0;
  // The sheets follow the devices and not the names: serial 2 was configured under Dev2, whose
  // device is now called Dev1.
  EXPECT_EQ(pending(u"Dev1/ai0", code), sensorWithSerial(2));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(pending(u"Dev2/ai0", code), sensorWithSerial(1));
  EXPECT_EQ(code, 0);
}

TEST_F(tPendingChanges, WhatIsSetForAStoreLastsUntilItIsPersisted) {
  tStatus2 status;
  MAPIConfigureTeds(configuration, u"Dev1/ai3", nTest::writeVirtualTedsFile(sensorWithSerial(3), "three.ted"),
                    1, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  MAPIPersistTeds(configuration, u"Dev1/ai3", status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  std::uint32_t found = 0, alternateLayout = 0;
  tStream stored;
  // Reading back from the configuration itself shows that the sheet reached the store, bit for bit
  // and still marked as virtual.
  configuration->getTEDSConfiguration().getTEDSSensorBitstream(u"Dev1/ai3", found, stored, alternateLayout,
                                                               status);
  EXPECT_EQ(found, 1u);
  EXPECT_EQ(stored, sensorWithSerial(3));
  EXPECT_EQ(configuration->getTEDSConfiguration().getIsVirtualTEDS(u"Dev1/ai3", status), 1u);

  // Persisted once, it is no longer pending for the store.
  tStatus2 again;
  // A new status is used for each call from here on, because this one is expected to fail and its
  // error must not reach the next.
  MAPIPersistTeds(configuration, u"Dev1/ai3", again);
  EXPECT_EQ(again.code, -200709);
  tStatus2 all;
  MAPIPersistTeds(configuration, u"", all);
  EXPECT_EQ(all.code, 0);
  tStatus2 none;
  // Without a configuration the same channel gives no error, unlike the repeated call above.
  MAPIPersistTeds(nullptr, u"Dev1/ai3", none);
  EXPECT_EQ(none.code, 0);
}

// Pending data sheets of a host and of a store, left in place when the process ends.
QW_CHILD_ROLE(leavePendingDataSheets) {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  // Returning before anything is sent makes both of the parent's checks fail, as it expects a
  // message and exit code 0.
  if (!configuration) return 2;
  configuration->getDeviceConfiguration().createInstanceOfProduct(nTest::kMultifunctionProduct, 1, status);
  configuration->saveConfiguration(status);
  MAPIConfigureTeds(u"Dev1/ai0", nTest::writeVirtualTedsFile(sensorWithSerial(4), "four.ted"), status);
  MAPIConfigureTeds(configuration, u"Dev1/ai1", nTest::writeVirtualTedsFile(sensorWithSerial(5), "five.ted"),
                    1, status);
  std::int32_t code = 0;
  // Only the code matters here; it confirms that the host's sheet is pending before the
  // configuration is finalized.
  pending(u"Dev1/ai0", code);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  // Both codes must be 0. If only the lookup failed, the message reads "failed 0", since the
  // number comes from status alone.
  channel.send(status.code == 0 && code == 0 ? "pending" : "failed " + std::to_string(status.code));
  return 0;
}

TEST(PendingDataSheets, AProcessThatNeverClearsTheCachesEndsCleanly) {
  // The message shows that the sheets were in place, and the exit code, taken afterwards, covers
  // the shutdown with the caches still filled. Neither check would be enough alone.
  nTest::tChild child("leavePendingDataSheets");
  EXPECT_EQ(child.receive(), "pending");
  EXPECT_EQ(child.wait(), 0);
}

}  // namespace
