// A module of a simulated chassis read by a task, as a client reads Dev1.

#include "fixture.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwtvcu/deviceLibraries.h"
#include "support/simulatedSignal.h"

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;

constexpr std::int32_t kDefaultTerminalConfiguration = -1;
constexpr std::int32_t kVolts = 10348;
constexpr std::int32_t kRisingEdge = 0;
constexpr std::int32_t kFiniteSamples = 10178;

TEST_F(tModularFixture, AModuleOfASimulatedChassisReadsTheSimulatedSignal) {
  tStatus2 status;
  const auto names = saveChassis(kChassis4, {kOutputModule, kInputModule}, status);
  ASSERT_EQ(status.code, 0);
  const tString& module = names[2];

  constexpr std::uint64_t kSamples = 200;
  nQWMSAI100::tTask* task = nullptr;
  tString unnamed;
  nQWMSAI100::MAPICreateTask(&task, unnamed, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, tString(module.str() + u"/ai0:1"), u"",
                                      kDefaultTerminalConfiguration, -10.0, 10.0, kVolts, u"", created,
                                      status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kFiniteSamples, kSamples, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  ASSERT_TRUE(reader);
  std::vector<double> samples(2 * kSamples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(samples.data());
  std::uint64_t read = 0;
  reader->read(0, kSamples, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_EQ(read, kSamples);
  for (std::uint32_t channel = 0; channel < 2; ++channel) {
    const std::vector<double> one(samples.begin() + channel * kSamples,
                                  samples.begin() + (channel + 1) * kSamples);
    EXPECT_EQ(testsupport::firstDeparture(one, 0, channel, 2), one.size()) << channel;
  }
  nQWTVC100::unloadDeviceLibraries();
}

}  // namespace
