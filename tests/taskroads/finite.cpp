// Finite, clocked acquisitions of two voltage channels, read without an explicit start.

#include <cmath>
#include <set>

#include "fixture.h"

namespace taskroads {
namespace {

using FiniteRead = tTaskRoad;

TEST_F(FiniteRead, ReadsInThreePartsRunUntilTheLastSample) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  setSampleClock(10178, 1000, 10000.0);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    std::uint64_t count;
    std::uint32_t stateAfter;
  } reads[] = {{400, 4}, {400, 4}, {200, 1}};
  std::set<double> seen[2];
  for (const auto& [count, stateAfter] : reads) {
    const tSamples samples = read(count, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.channels, 2u);
    ASSERT_EQ(samples.count, count);
    for (std::uint32_t channel = 0; channel < 2; ++channel)
      for (std::uint64_t i = 0; i < count; ++i) {
        ASSERT_GE(samples.at(channel, i), -10.0);
        ASSERT_LE(samples.at(channel, i), 10.0);
        seen[channel].insert(samples.at(channel, i));
      }
    EXPECT_EQ(state(), stateAfter);
  }
  EXPECT_GT(seen[0].size(), 100u);
  EXPECT_GT(seen[1].size(), 100u);
}

TEST_F(FiniteRead, ALinearCustomScaleMapsEachValue) {
  storeLinearScale(u"Doubled", 2.0, 3.0);
  addChannel(u"Scaled", u"Dev1/ai0", status, u"Doubled");
  setSampleClock(10178, 100, 10000.0);
  const tSamples samples = read(100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, 100u);
  std::set<double> seen;
  // Undone, the scale gives back a 16-bit code of the channel's range of -10 to 10.
  for (double value : samples.values) {
    const double code = ((value - 3.0) / 2.0 + 10.0) * 65536.0 / 20.0;
    ASSERT_NEAR(code, std::round(code), 1e-6) << value;
    ASSERT_GE(code, 0.0);
    ASSERT_LT(code, 65536.0);
    seen.insert(value);
  }
  EXPECT_GT(seen.size(), 10u);
  EXPECT_EQ(state(), 1u);
}

}  // namespace
}  // namespace taskroads
