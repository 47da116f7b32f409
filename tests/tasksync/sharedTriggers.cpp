// An analog start or reference trigger of a task over two devices: the device whose channel it watches
// exports it and the other follows, so both begin at the same sample of the signal.

#include <gtest/gtest.h>

#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/triggers/triggers.h"
#include "support/simulatedSignal.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

class SharedTriggers : public tSyncTask {};

constexpr std::int32_t kRising = 0;
constexpr double kLevel = 2.0;
constexpr std::uint64_t kSamples = 200;
/// Further than any first frame of these runs lies.
constexpr std::uint64_t kSearchedFrames = 2000;

/// The first frame of a signal at which `channel` (of `channels` on its device) rises to the level, from
/// frame `from` on; the frame before it lies below.
std::uint64_t risingFrame(std::uint32_t channel, std::uint32_t channels, std::uint64_t from) {
  for (std::uint64_t frame = from + 1; frame < kSearchedFrames; ++frame)
    if (testsupport::producedVolts(frame - 1, channel, channels) < kLevel &&
        testsupport::producedVolts(frame, channel, channels) >= kLevel)
      return frame;
  return kSearchedFrames;
}

/// The frame of the signal from which `values` follow the channel's samples; kSearchedFrames when none.
std::uint64_t firstFrame(const std::vector<double>& values, std::uint32_t channel, std::uint32_t channels) {
  for (std::uint64_t frame = 0; frame < kSearchedFrames; ++frame)
    if (testsupport::firstDeparture(values, frame, channel, channels) == values.size()) return frame;
  return kSearchedFrames;
}

TEST_F(SharedTriggers, EveryDeviceBeginsAtTheFrameWhereTheMastersChannelMeetsTheTrigger) {
  constexpr std::uint32_t kNoReference = 0;
  struct tChannel {
    std::uint32_t place, onDevice;
  };
  const struct {
    const char16_t* channels;
    const char16_t* source;
    /// The source's place among the channels of its device, and their number.
    std::uint32_t sourcePlace, sourceChannels;
    std::uint32_t pretrigger;
    /// Each channel of the task, in order: its place on its device's terminal and the channels there.
    std::vector<tChannel> layout;
  } cases[] = {
      {u"Dev1/ai0, Dev2/ai0", u"Dev1/ai0", 0, 1, kNoReference, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0", u"Dev2/ai0", 0, 1, kNoReference, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0:1, Dev2/ai0", u"Dev1/ai1", 1, 2, kNoReference, {{0, 2}, {1, 2}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0:1", u"Dev2/ai1", 1, 2, kNoReference, {{0, 1}, {0, 2}, {1, 2}}},
      {u"Dev1/ai0, Dev2/ai0", u"Dev1/ai0", 0, 1, 10, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0", u"Dev2/ai0", 0, 1, 10, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0:1, Dev2/ai0", u"Dev1/ai1", 1, 2, 40, {{0, 2}, {1, 2}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0:1", u"Dev2/ai1", 1, 2, 40, {{0, 1}, {0, 2}, {1, 2}}},
  };
  addDevices({kPCI7760, kPCI7760});
  std::size_t row = 0;
  for (const auto& [channels, source, sourcePlace, sourceChannels, pretrigger, layout] : cases) {
    SCOPED_TRACE(testing::Message() << "case " << row++ << ", " << pretrigger << " pretrigger samples");
    createTask(channels, 1000, kSamples);
    tStatus2 status;
    if (pretrigger == kNoReference)
      nQWMSAI100::MAPICfgAnlgEdgeStartTrig(task, source, kRising, kLevel, status);
    else
      nQWMSAI100::MAPICfgAnlgEdgeRefTrig(task, source, kRising, kLevel, pretrigger, status);
    std::uint64_t read = 0;
    const std::vector<double> values = acquireVolts(layout.size(), kSamples, read, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(read, kSamples);
    // The trigger fires where the source rises to the level: the run begins there, or its pretrigger
    // samples before the first rise once they have passed.
    const std::uint64_t point = risingFrame(sourcePlace, sourceChannels, pretrigger);
    ASSERT_LT(point, kSearchedFrames);
    const std::uint64_t expected = point - pretrigger;
    for (std::size_t channel = 0; channel < layout.size(); ++channel) {
      SCOPED_TRACE(testing::Message() << "channel " << channel);
      const std::vector<double> samples(values.begin() + channel * kSamples,
                                        values.begin() + (channel + 1) * kSamples);
      EXPECT_EQ(firstFrame(samples, layout[channel].place, layout[channel].onDevice), expected);
    }
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

}  // namespace

}  // namespace tasksync
