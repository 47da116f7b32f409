// Where a paced producer's triggers fire in the samples that it generates.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qwmsrl/core/pacedStream.h"

namespace {

using nQWMSRL100::tPacedTriggering;

/// Channel 0 of the frames: the listed samples, then 0.
std::int64_t listed(void* samples, std::uint32_t, std::uint64_t frame) {
  const auto& values = *static_cast<std::vector<std::int64_t>*>(samples);
  return frame < values.size() ? values[frame] : 0;
}

TEST(PacedTriggering, EachKindFiresAtItsFirstFrame) {
  std::vector<std::int64_t> samples{5, 3, 1, 2, 4, 6, 4, 2, 0, -2};
  const struct {
    tPacedTriggering::tKind kind;
    std::int32_t low, high;
    std::uint64_t from, expected;
  } cases[] = {
      {tPacedTriggering::kImmediate, 0, 0, 3, 3},
      // An edge needs the sample before it below (rising) or above (falling) the level.
      {tPacedTriggering::kRisingEdge, 4, 4, 0, 4},
      {tPacedTriggering::kRisingEdge, 4, 4, 4, UINT64_MAX},
      {tPacedTriggering::kFallingEdge, 3, 3, 0, 1},
      {tPacedTriggering::kFallingEdge, 3, 3, 2, 7},
      {tPacedTriggering::kFallingEdge, 5, 5, 5, 6},
      {tPacedTriggering::kEnteringWindow, 2, 1, 0, 2},
      {tPacedTriggering::kLeavingWindow, 0, 5, 0, 5},
      {tPacedTriggering::kEnteringWindow, 7, 9, 0, UINT64_MAX},
      // A window is crossed: a run that begins inside it waits until the signal leaves and comes back.
      {tPacedTriggering::kEnteringWindow, 0, 6, 0, 10},
      {tPacedTriggering::kLeavingWindow, -3, -1, 0, 10},
      // A pattern looks at the bits of its mask (here low and high): 6 is 0b110, 2 is 0b010.
      {tPacedTriggering::kPatternMatches, 0b110, 0b110, 0, 5},
      {tPacedTriggering::kPatternMatches, 0b110, 0b010, 4, 7},
      {tPacedTriggering::kPatternDiffers, 0b001, 0b001, 0, 3},
  };
  for (const auto& row : cases) {
    const bool pattern =
        row.kind == tPacedTriggering::kPatternMatches || row.kind == tPacedTriggering::kPatternDiffers;
    const tPacedTriggering::tTrigger trigger =
        pattern ? tPacedTriggering::tTrigger{row.kind,
                                             0,
                                             0,
                                             0,
                                             static_cast<std::uint32_t>(row.low),
                                             static_cast<std::uint32_t>(row.high)}
                : tPacedTriggering::tTrigger{row.kind, 0, row.low, row.high};
    EXPECT_EQ(nQWMSRL100::findTriggerFrame(trigger, row.from, 20, &listed, &samples), row.expected)
        << row.kind << " from " << row.from;
  }
}

TEST(PacedTriggering, AReferenceTriggerIsArmedAfterItsPretriggerSamplesAndTheRunBeginsBeforeIt) {
  // Rising through 10 at frames 3 and 8, after the start trigger fires at frame 2.
  std::vector<std::int64_t> samples{0, 20, 0, 11, 0, 0, 0, 0, 12, 0, 0};
  tPacedTriggering triggering;
  triggering.start = {tPacedTriggering::kFallingEdge, 0, 0, 0};
  triggering.reference = {tPacedTriggering::kRisingEdge, 0, 10, 10};
  triggering.pretrigger = 2;
  // Armed at frame 4, the reference fires at 8, and the run starts two frames before it.
  EXPECT_EQ(nQWMSRL100::findRunStart(triggering, 20, &listed, &samples), 6u);
  triggering.pretrigger = 0;
  EXPECT_EQ(nQWMSRL100::findRunStart(triggering, 20, &listed, &samples), 3u);
  triggering.reference.low = triggering.reference.high = 30;
  EXPECT_EQ(nQWMSRL100::findRunStart(triggering, 20, &listed, &samples), UINT64_MAX);
}

}  // namespace
