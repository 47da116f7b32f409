// What the simulated device reads on its analog inputs, clocked and on demand: a sine per channel of
// 97 % of the half range, 1000 samples a period, 5 degrees later on each next channel, with noise of at
// most 1.5 % of the half range.

#include <cmath>
#include <numbers>

#include "fixture.h"
#include "qwmsai/tasks/taskControl.h"
#include "support/simulatedSignal.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

/// The sine without its noise, in volts of a channel of -10 V to 10 V.
double sineAt(std::uint64_t sample, std::uint32_t channel) {
  return 9.7 * std::sin(channel * 5.0 * std::numbers::pi / 180.0 + 2.0 * std::numbers::pi * sample / 1000.0);
}

/// Noise of 1.5 % of the half range each way, the step of the conversion to a code and the middle of
/// the codes, which lies half a code below 0 V.
constexpr double kNoise = 0.15 + 2 * 20.0 / 65536.0;

TEST_F(MeasurementRoad, TheFirstSamplesOfNeighbouringChannelsFollowTheSineFiveDegreesApart) {
  for (const bool clocked : {true, false}) {
    tTask* task = createTask(u"Sine");
    addVoltageChannels(task, u"Dev1/ai0:1", status);
    if (clocked) clock(task, 10000.0, 1000, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const tSamples samples = read(task, clocked ? 1000 : 1, status);
    ASSERT_EQ(status.code, 0) << where(status);
    for (std::uint32_t channel = 0; channel < 2; ++channel)
      for (std::uint64_t sample = 0; sample < samples.count; ++sample)
        ASSERT_NEAR(samples.at(channel, sample), sineAt(sample, channel), kNoise)
            << (clocked ? "clocked " : "on demand ") << channel << " at " << sample;
    // 5 degrees of 9.7 V: ai1 starts 0.85 V above ai0, more than the noise of both apart.
    EXPECT_NEAR(samples.at(1, 0) - samples.at(0, 0), 9.7 * std::sin(5.0 * std::numbers::pi / 180.0),
                2 * kNoise);
    if (clocked) {
      double low = 0, high = 0, squares = 0;
      for (std::uint64_t sample = 0; sample < samples.count; ++sample) {
        low = std::min(low, samples.at(0, sample));
        high = std::max(high, samples.at(0, sample));
        squares += samples.at(0, sample) * samples.at(0, sample);
      }
      EXPECT_NEAR(low, -9.7, kNoise);
      EXPECT_NEAR(high, 9.7, kNoise);
      EXPECT_NEAR(std::sqrt(squares / samples.count), 9.7 / std::numbers::sqrt2, 0.02);
    }
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

TEST_F(MeasurementRoad, SamplesDroppedFromARunShowWhereTheyWereLost) {
  tTask* task = createTask(u"Gaps");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 10000.0, 3000, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const tSamples samples = read(task, 3000, status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::vector<double> values(samples.count);
  for (std::uint64_t sample = 0; sample < samples.count; ++sample) values[sample] = samples.at(0, sample);
  ASSERT_EQ(testsupport::firstDeparture(values, 0, 0, 1, 1e-6), 3000u);
  // A whole period lost keeps the sine's phase but not the noise of the producer's blocks.
  constexpr std::size_t kLostAt = 517;
  for (const std::size_t lost : {1u, 999u, 1000u}) {
    std::vector<double> gapped = values;
    gapped.erase(gapped.begin() + kLostAt, gapped.begin() + kLostAt + lost);
    EXPECT_EQ(testsupport::firstDeparture(gapped, 0, 0, 1, 1e-6), kLostAt) << lost << " lost";
  }
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
