/*
 * Checks the shared configuration instance of this machine: the ways to name the local host lead
 * to one object, clean-up empties the slot, and a counted reference keeps the old object alive.
 */
#include <gtest/gtest.h>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nQWMSAI100;

TEST(HardwareConfigurationInstance, ThisMachineHasOneInstanceUntilCleanUp) {
  tStatus2 status;
  tTVCConfiguration* local = getTVCConfigInstanceNoDelay(u"", status);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(getTVCConfigInstance(0u, status), local);
  EXPECT_EQ(getTVCConfigInstance(u"127.0.0.1", status), local);
  EXPECT_EQ(getTVCConfigInstance(u"localhost", status), local);
  EXPECT_EQ(status.code, 0);

  tStatus2 failed;
  // A status that already carries an error yields null and keeps its code.
  nQWKVRF100::raise(failed, kErrorInvalidArgument);
  EXPECT_EQ(getTVCConfigInstance(failed), nullptr);
  EXPECT_EQ(failed.code, -50150);

  cleanupTVCConfigInstance(status);
  tTVCConfiguration* again = getTVCConfigInstance(status);
  EXPECT_NE(again, nullptr);
  cleanupTVCConfigInstance(status);
  EXPECT_EQ(status.code, 0);
}

TEST(HardwareConfigurationInstance, AHeldInstanceOutlivesItsSlot) {
  tStatus2 status;
  tTVCConfigReference held = getTVCConfigReference(u"", status);
  ASSERT_TRUE(held);
  cleanupTVCConfigInstance(status);
  // Clean-up gives up the slot's hold, leaving the one here.
  EXPECT_EQ(held.use_count(), 1);
  // Still usable: it is finalized when this hold goes.
  EXPECT_NE(held->getPrimaryStorage(status), nullptr);
  // The old object still lives, so a new one cannot have the same address.
  EXPECT_NE(getTVCConfigInstance(status), held.get());
  cleanupTVCConfigInstance(status);
  EXPECT_EQ(status.code, 0);
}

TEST(HardwareConfigurationInstance, FormatsAnAddressMostSignificantByteFirst) {
  tStatus2 status;
  std::u16string text;
  // The bytes 0A, 00, 01 and 02 are written from the highest down, giving 10.0.1.2.
  formatIPv4AddressW(0x0A000102, text, status);
  EXPECT_EQ(text, u"10.0.1.2");
  EXPECT_TRUE(nQWMS100::isHostLocal(u"", status));
  EXPECT_FALSE(nQWMS100::isHostLocal(u"LOCALHOST", status));
  EXPECT_FALSE(nQWMS100::isHostLocal(u"10.0.1.2", status));
}

}  // namespace
