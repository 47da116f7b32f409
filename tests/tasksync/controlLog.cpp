// The control log of the synchronised devices over a process that runs its tasks again and again.

#include <gtest/gtest.h>

#include "simdevice/sync/tControlLog.h"

namespace {

using namespace nQWSIMDEV100;

TEST(ControlLog, KeepsTheLatestEventsAndCountsThemAll) {
  clearControlEvents();
  const std::size_t more = 5;
  for (std::size_t i = 0; i < kKeptControlEvents + more; ++i) {
    tControlEvent event;
    event.device.data1 = static_cast<std::uint32_t>(i);
    event.step = i % 2 ? tDeviceStep::kStop : tDeviceStep::kStart;
    recordControlEvent(event);
  }
  const std::vector<tControlEvent> kept = getControlEvents();
  EXPECT_EQ(getControlEventCount(), kKeptControlEvents + more);
  ASSERT_EQ(kept.size(), kKeptControlEvents);
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i].device.data1, i + more) << i;
  clearControlEvents();
  EXPECT_TRUE(getControlEvents().empty());
  EXPECT_EQ(getControlEventCount(), 0u);
}

}  // namespace
