#include <gtest/gtest.h>

#include "qwmsai/tasks/taskControl.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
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
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  ASSERT_TRUE(reader) << where(status);
  std::vector<double> values(2 * kSamples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, kSamples, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, status);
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
