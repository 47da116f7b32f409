// A finite buffered acquisition started by its caller and read from the buffer.

#include "fixture.h"

namespace taskroads {
namespace {

using BufferedRead = tTaskRoad;

TEST_F(BufferedRead, ReadsByPositionFromTheBufferOfAStartedTask) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  setSampleClock(10178, 1000, 10000.0);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(reader().getDefaultReadCount(status), 1000u);

  auto* position = readerAttribute<std::uint64_t>(4641);
  ASSERT_TRUE(position);
  const tSamples first = read(300, status);
  ASSERT_EQ(first.count, 300u);
  position->_invokeRetrievalStrategy(status);
  EXPECT_EQ(position->getCoercedValue(), 300u);
  read(200, status);
  position->_invokeRetrievalStrategy(status);
  EXPECT_EQ(position->getCoercedValue(), 500u);
  ASSERT_EQ(status.code, 0) << where(status);

  // From the first sample on, ten samples in: the same values again.
  set(readerAttribute<std::int32_t>(6410), 10424, status);
  set(readerAttribute<std::int64_t>(6411), 10, status);
  const tSamples again = read(100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(again.count, 100u);
  for (std::uint32_t channel = 0; channel < 2; ++channel)
    for (std::uint64_t i = 0; i < 100; ++i)
      ASSERT_EQ(again.at(channel, i), first.at(channel, 10 + i)) << channel << " " << i;
  position->_invokeRetrievalStrategy(status);
  EXPECT_EQ(position->getCoercedValue(), 110u);

  tStatus2 timeOut;
  set(readerAttribute<double>(4644), -2.0, timeOut);
  EXPECT_EQ(timeOut.code, -200453);

  // Past the last sample of the finished acquisition.
  set(readerAttribute<std::int64_t>(6411), 990, status);
  tStatus2 beyond;
  const tSamples tail = read(20, beyond);
  EXPECT_EQ(beyond.code, -200278);
  EXPECT_EQ(tail.count, 10u);
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), 1u);
}

}  // namespace
}  // namespace taskroads
