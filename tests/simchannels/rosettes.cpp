// Strain rosettes and navigation channels on the simulated device "Dev1" of the catalogue: made through
// their creation functions, verified, started and read.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mapiroads/fixture.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

namespace {

using namespace nQWMSAI100;
using mapiroads::where;

constexpr std::int32_t kTee = 15970, kRectangular = 15968;
constexpr std::int32_t kCartesianX = 15974, kCartesianY = 15975;

using Rosettes = mapiroads::tMeasurementRoad;

/// `count` samples of each of the task's `channels` channels, channel after channel.
std::vector<double> readAll(tTask* task, std::size_t channels, std::uint64_t count, tStatus2& status) {
  std::vector<double> values(count * channels);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  if (!reader) return {};
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, count, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  values.resize(read * channels);
  return values;
}

TEST_F(Rosettes, ARosetteReadsItsGagesStrainsInsideTheirRange) {
  tTask* task = createTask();
  tNameList gages, rosettes;
  MAPICreateAIRosetteStrainGageChan(task, u"Dev1/ai0:1", u"", -0.001, 0.001, kTee, 0.0, {kCartesianX},
                                    10271, 2.0, 10200, 2.5, 0.3, 350.0, 0.0, nullptr, gages, rosettes,
                                    status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(gages, (tNameList{u"rosette0_strainGage1", u"rosette0_strainGage2"}));
  ASSERT_EQ(rosettes.size(), 1u);
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStart, status);
  const std::vector<double> values = readAll(task, 3, 1000, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(values.size(), 3000u);
  for (std::size_t gage = 0; gage < 2; ++gage) {
    const auto first = values.begin() + gage * 1000;
    const auto [low, high] = std::minmax_element(first, first + 1000);
    EXPECT_GE(*low, -0.001 - 1e-12) << gage;
    EXPECT_LE(*high, 0.001 + 1e-12) << gage;
    EXPECT_GE(*high - *low, 0.0016) << gage;
  }
  destroy(task);
}

}  // namespace
