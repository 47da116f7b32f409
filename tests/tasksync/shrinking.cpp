#include <gtest/gtest.h>

#include "qwmsai/tasks/taskControl.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/simulatedSignal.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

using tNames = std::vector<std::u16string>;

class Shrinking : public tSyncTask {};

// Once verified over two devices, a task that loses every channel of one runs on the other alone: the
// device that left is neither committed nor waited for, and the reads are the other device's signal.
TEST_F(Shrinking, ADeviceWhoseLastChannelLeavesAVerifiedTaskTakesNoPartInItsRuns) {
  constexpr std::uint64_t kSamples = 50;
  for (const std::size_t leaving : {0u, 1u}) {
    SCOPED_TRACE(leaving);
    addDevices({kPCI7760, kPCI7760});
    const std::u16string devices[] = {names[names.size() - 2], names.back()};
    const std::u16string& staying = devices[1 - leaving];
    createTask((devices[0] + u"/ai0, " + devices[1] + u"/ai0").c_str(), 1000, kSamples);
    tStatus2 status;
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
    ASSERT_EQ(status.code, 0) << where(status);
    removeChannel((devices[leaving] + u"/ai0").c_str());

    nQWSIMDEV100::clearControlEvents();
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(devicesAt(nQWSIMDEV100::tDeviceStep::kCommit), tNames{staying});
    nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
    ASSERT_TRUE(reader) << where(status);
    std::vector<double> values(kSamples);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
    volts.setDestination(values.data());
    std::uint64_t read = 0;
    reader->read(0, kSamples, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(read, kSamples);
    EXPECT_EQ(testsupport::firstDeparture(values, 0, 0, 1), kSamples);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

}  // namespace

}  // namespace tasksync
