#include <gtest/gtest.h>

#include "qwsmcu/core/tScaler.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMSRL100;

std::int32_t references(const tScaler& handle) {
  return dynamic_cast<const tReferenceCountingScaler&>(*handle.get()).referenceCount();
}

TEST(ScalerHandles, HoldOneReferenceEachAndAFailedReadKeepsTheScaler) {
  tStatus2 status;
  tScaler first(tScalerFactory::createInputFormatChangingScaler(kDataTypeI16, 0, 0, 0, status), status);
  ASSERT_TRUE(first);
  iScaler* scaler = first.get();
  tScaler second = first;
  EXPECT_EQ(references(first), 2);
  second = first;  // the same scaler: nothing changes
  EXPECT_EQ(references(first), 2);

  nTest::tBytesOut out;
  nQWOBK100::tLongStatus code = 0;
  first.writeExternal(out.stream(), code);
  ASSERT_EQ(code, 0);
  nTest::tBytesIn refused(out.bytes());
  nQWOBK100::tLongStatus failed = -1;
  second.readExternal(refused.stream(), failed);
  EXPECT_EQ(second.get(), scaler);  // an error in the status leaves the handle as it was
  EXPECT_EQ(references(first), 2);

  nTest::tBytesIn in(out.bytes());
  nQWOBK100::tLongStatus clear = 0;
  tScaler read;
  read.readExternal(in.stream(), clear);
  ASSERT_EQ(clear, 0);
  ASSERT_TRUE(read);
  EXPECT_NE(read.get(), scaler);
  EXPECT_EQ(references(read), 1);
  {
    tScaler copy = read;
    EXPECT_EQ(references(read), 2);
  }
  EXPECT_EQ(references(read), 1);
}

}  // namespace
