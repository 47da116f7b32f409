// Reads that take nothing from the heap: of a running acquisition, of a run that has ended, and a read
// that waits for its samples. A status records its call stack only when it is given an implementation,
// which is an allocation, so a read that allocates nothing walks no stack either.

#include "fixture.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/allocations.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr nQWKVRA100::tAttributeID kReadRelativeTo = 6410;
constexpr std::int32_t kFromFirstSample = 10424;
constexpr std::uint32_t kChannels = 4;

/// A reader of every channel into storage made once.
struct tPreparedRead {
  tPreparedRead(tTask* task, std::uint64_t count, tStatus2& status)
      : count(count), values(kChannels * count), reader(task->getReaderExpert(status)) {
    volts.setDestination(values.data());
  }
  std::uint64_t operator()(tStatus2& into) {
    std::uint64_t read = 0;
    reader->read(0, count, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 into);
    return read;
  }
  std::uint64_t count;
  std::vector<double> values;
  nQWMSEL200::iReaderExpert* reader;
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts{nQWMSRL100::kFormatF64};
};

void expectSignal(const tPreparedRead& read, std::uint64_t first) {
  for (std::uint32_t channel = 0; channel < kChannels; ++channel)
    for (std::uint64_t sample = 0; sample < read.count; ++sample)
      ASSERT_NEAR(read.values[channel * read.count + sample], signalAt(first + sample, channel, kChannels),
                  1e-9)
          << channel << " at " << sample;
}

TEST_F(MeasurementRoad, ReadsOfARunningAcquisitionAllocateNothingWhetherOrNotTheyWait) {
  tTask* task = createTask(u"Running");
  addVoltageChannels(task, u"Dev1/ai0:3", status);
  clock(task, 2000.0, 0, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tPreparedRead read(task, 20, status);
  ASSERT_EQ(read(status), 20u) << where(status);

  // Samples that are there already: wait until the device has acquired them, then read.
  while (acquired(task, status) < 80 && status.isNotFatal()) std::this_thread::yield();
  {
    nTest::tAllocationWatch watch;
    EXPECT_EQ(read(status), 20u);
    EXPECT_EQ(watch.count, 0u);
  }
  // Samples that are not there yet: the read polls for about 200 ms.
  {
    tPreparedRead waiting(task, 400, status);
    const std::uint64_t present = acquired(task, status);
    nTest::tAllocationWatch watch;
    EXPECT_EQ(waiting(status), 400u);
    EXPECT_EQ(watch.count, 0u);
    EXPECT_LT(present, 40u + 400u) << "the samples were there before the read";
    expectSignal(waiting, 40);
  }
  EXPECT_EQ(status.code, 0) << where(status);
  expectSignal(read, 20);
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

TEST_F(MeasurementRoad, SmallReadsOfARunThatHasEndedAllocateNothing) {
  tTask* task = createTask(u"Ended");
  addVoltageChannels(task, u"Dev1/ai0:3", status);
  clock(task, 10000.0, 64, status);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  auto* relativeTo = castToI32Attribute(getReadAttributePtr(*task, kReadRelativeTo, status), nullptr);
  ASSERT_TRUE(relativeTo);
  relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, kFromFirstSample, status);
  tPreparedRead read(task, 16, status);
  ASSERT_EQ(read(status), 16u) << where(status);
  for (int again = 0; again < 3; ++again) {
    nTest::tAllocationWatch watch;
    EXPECT_EQ(read(status), 16u);
    EXPECT_EQ(watch.count, 0u);
  }
  EXPECT_EQ(status.code, 0) << where(status);
  expectSignal(read, 0);
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
