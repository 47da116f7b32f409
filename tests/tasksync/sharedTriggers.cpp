// Analog start and reference triggers of a task over two devices: the device whose channel a trigger
// watches exports it and the other follows, so both begin at the same sample of the signal.

#include <gtest/gtest.h>

#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/triggers/triggers.h"
#include "support/simulatedSignal.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

class SharedTriggers : public tSyncTask {};

constexpr std::int32_t kRising = 0;
constexpr double kStartLevel = 2.0;
constexpr double kReferenceLevel = 5.0;
constexpr std::uint64_t kSamples = 200;
/// Further than any first frame of these runs lies.
constexpr std::uint64_t kSearchedFrames = 2000;

/// A trigger's source channel, its place among the channels of its device and their number; no name for
/// no trigger.
struct tSource {
  const char16_t* name = nullptr;
  std::uint32_t place = 0, onDevice = 0;
};

/// The first frame from `from` on at which the source rises to `level`: the frame before it lies below.
/// `from` itself for no trigger.
std::uint64_t risingFrame(const tSource& source, double level, std::uint64_t from) {
  if (!source.name) return from;
  for (std::uint64_t frame = from + 1; frame < kSearchedFrames; ++frame)
    if (testsupport::producedVolts(frame - 1, source.place, source.onDevice) < level &&
        testsupport::producedVolts(frame, source.place, source.onDevice) >= level)
      return frame;
  return kSearchedFrames;
}

/// The frame of the signal from which `values` follow the channel's samples; kSearchedFrames when none.
std::uint64_t firstFrame(const std::vector<double>& values, std::uint32_t channel, std::uint32_t channels) {
  for (std::uint64_t frame = 0; frame < kSearchedFrames; ++frame)
    if (testsupport::firstDeparture(values, frame, channel, channels) == values.size()) return frame;
  return kSearchedFrames;
}

TEST_F(SharedTriggers, EveryDeviceBeginsAtTheFrameWhereTheExportingDevicesChannelMeetsTheTrigger) {
  struct tChannel {
    std::uint32_t place, onDevice;
  };
  const struct {
    const char16_t* channels;
    tSource start, reference;
    std::uint32_t pretrigger;
    /// Each channel of the task, in order: its place on its device's terminal and the channels there.
    std::vector<tChannel> layout;
  } cases[] = {
      {u"Dev1/ai0, Dev2/ai0", {u"Dev1/ai0", 0, 1}, {}, 0, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0", {u"Dev2/ai0", 0, 1}, {}, 0, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0:1, Dev2/ai0", {u"Dev1/ai1", 1, 2}, {}, 0, {{0, 2}, {1, 2}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0:1", {u"Dev2/ai1", 1, 2}, {}, 0, {{0, 1}, {0, 2}, {1, 2}}},
      {u"Dev1/ai0, Dev2/ai0", {}, {u"Dev1/ai0", 0, 1}, 10, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0", {}, {u"Dev2/ai0", 0, 1}, 10, {{0, 1}, {0, 1}}},
      {u"Dev1/ai0:1, Dev2/ai0", {}, {u"Dev1/ai1", 1, 2}, 100, {{0, 2}, {1, 2}, {0, 1}}},
      {u"Dev1/ai0, Dev2/ai0:1", {}, {u"Dev2/ai1", 1, 2}, 100, {{0, 1}, {0, 2}, {1, 2}}},
      // Each device exports one of the two triggers.
      {u"Dev1/ai0, Dev2/ai0:1", {u"Dev1/ai0", 0, 1}, {u"Dev2/ai1", 1, 2}, 10, {{0, 1}, {0, 2}, {1, 2}}},
      {u"Dev1/ai0:1, Dev2/ai0", {u"Dev2/ai0", 0, 1}, {u"Dev1/ai1", 1, 2}, 10, {{0, 2}, {1, 2}, {0, 1}}},
  };
  addDevices({kPCI7760, kPCI7760});
  std::size_t row = 0;
  for (const auto& [channels, start, reference, pretrigger, layout] : cases) {
    SCOPED_TRACE(testing::Message() << "case " << row++);
    createTask(channels, 1000, kSamples);
    tStatus2 status;
    if (start.name) nQWMSAI100::MAPICfgAnlgEdgeStartTrig(task, start.name, kRising, kStartLevel, status);
    if (reference.name)
      nQWMSAI100::MAPICfgAnlgEdgeRefTrig(task, reference.name, kRising, kReferenceLevel, pretrigger, status);
    std::uint64_t read = 0;
    const std::vector<double> values = acquireVolts(layout.size(), kSamples, read, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(read, kSamples);
    // The run begins where the start trigger's source rises to its level, or the pretrigger samples before
    // the reference trigger's first rise once they have passed since the start.
    const std::uint64_t started = risingFrame(start, kStartLevel, 0);
    const std::uint64_t point = risingFrame(reference, kReferenceLevel, started + pretrigger);
    ASSERT_LT(point, kSearchedFrames);
    for (std::size_t channel = 0; channel < layout.size(); ++channel) {
      SCOPED_TRACE(testing::Message() << "channel " << channel);
      const std::vector<double> samples(values.begin() + channel * kSamples,
                                        values.begin() + (channel + 1) * kSamples);
      EXPECT_EQ(firstFrame(samples, layout[channel].place, layout[channel].onDevice), point - pretrigger);
    }
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

}  // namespace

}  // namespace tasksync
