#include <gtest/gtest.h>

#include "support/simulatedSignal.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

class SharedClock : public tSyncTask {};

TEST_F(SharedClock, TwoDevicesReadTheSignalAtTheSameInstants) {
  constexpr std::uint64_t kSamples = 200;
  addDevices({kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0", 1000, kSamples);
  tStatus2 status;
  std::uint64_t read = 0;
  const std::vector<double> values = acquireVolts(2, kSamples, read, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(read, kSamples);
  const std::vector<double> first(values.begin(), values.begin() + kSamples);
  const std::vector<double> second(values.begin() + kSamples, values.end());
  // Each device's one channel is the first of its terminal, so both follow the produced signal from the
  // same first sample on.
  EXPECT_EQ(testsupport::firstDeparture(first, 0, 0, 1), kSamples);
  EXPECT_EQ(testsupport::firstDeparture(second, 0, 0, 1), kSamples);
  EXPECT_EQ(first, second);
}

}  // namespace

}  // namespace tasksync
