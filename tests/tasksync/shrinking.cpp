#include <gtest/gtest.h>

#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/simulatedSignal.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

using tNames = std::vector<std::u16string>;

constexpr nQWKVRA100::tAttributeID kReadTimeout = 4644;

class Shrinking : public tSyncTask {};

// Once verification has started, a device whose last channel leaves stays in the task: it is committed
// and stopped with the others, but its samples are neither waited for nor read, whichever device leaves,
// and whether or not the task ran with it before (the stream that ran then is not waited for either).
TEST_F(Shrinking, ADeviceWhoseLastChannelLeavesAVerifiedTaskIsNeitherWaitedForNorRead) {
  constexpr std::uint64_t kSamples = 50;
  for (const bool ranBefore : {false, true})
    for (const std::size_t leaving : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << "leaving " << leaving << (ranBefore ? ", after a run" : ""));
      addDevices({kPCI7760, kPCI7760});
      const std::u16string devices[] = {names[names.size() - 2], names.back()};
      createTask((devices[0] + u"/ai0, " + devices[1] + u"/ai0").c_str(), 1000, kSamples);
      tStatus2 status;
      nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
      ASSERT_EQ(status.code, 0) << where(status);
      if (ranBefore) {
        std::uint64_t read = 0;
        acquireVolts(2, kSamples, read, status);
        ASSERT_EQ(status.code, 0) << where(status);
        ASSERT_EQ(read, kSamples);
      }
      removeChannel((devices[leaving] + u"/ai0").c_str());
      // A bounded wait: a read that waits for the leaving device's samples ends in a time-out, not a hang.
      nQWOBK100::tLongStatus cast = 0;
      auto* timeout =
          nQWMSAI100::castToF64Attribute(nQWMSAI100::getReadAttributePtr(*task, kReadTimeout, status), &cast);
      ASSERT_TRUE(timeout) << where(status);
      timeout->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10.0, status);
      ASSERT_EQ(status.code, 0) << where(status);

      nQWSIMDEV100::clearControlEvents();
      nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
      ASSERT_EQ(status.code, 0) << where(status);
      EXPECT_EQ(devicesAt(nQWSIMDEV100::tDeviceStep::kCommit).size(), 2u);
      nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
      ASSERT_TRUE(reader) << where(status);
      nQWMSEL200::tChannelNames channels;
      reader->getChannelNames(0, channels, status);
      ASSERT_EQ(channels.size(), 1u);
      EXPECT_EQ(channels[0], tCaseInsensitiveWString(devices[1 - leaving] + u"/ai0"));
      std::vector<double> values(kSamples);
      nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
      volts.setDestination(values.data());
      std::uint64_t read = 0;
      reader->read(0, kSamples, volts, read,
                   static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
      EXPECT_EQ(status.code, 0) << where(status);
      EXPECT_EQ(read, kSamples);
      EXPECT_EQ(testsupport::firstDeparture(values, 0, 0, 1), kSamples);
      nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, status);
      EXPECT_EQ(status.code, 0) << where(status);
      EXPECT_EQ(devicesAt(nQWSIMDEV100::tDeviceStep::kStop).size(), 2u);
      nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
      task = nullptr;
    }
}

}  // namespace

}  // namespace tasksync
