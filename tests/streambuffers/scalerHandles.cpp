#include <gtest/gtest.h>

#include "qwobku/objectStreams.h"
#include "qwsmcu/core/tScaler.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwzysl/byteStreams.h"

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

  nQWZYSL100::tByteArray bytes;
  nQWZYSL100::tByteArrayDataWriter data(bytes);
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tObjectWriter writer(data, code);
  first.writeExternal(writer, code);
  ASSERT_EQ(code, 0);
  nQWZYSL100::tArrayReader<unsigned char> source(bytes.bytes().data(),
                                                 static_cast<std::uint32_t>(bytes.bytes().size()));
  nQWZYSL100::tByteArrayDataReader input(source);
  nQWOBK100::tLongStatus failed = -1;
  nQWOBK100::tObjectReader refused(input, failed);
  second.readExternal(refused, failed);
  EXPECT_EQ(second.get(), scaler);  // an error in the status leaves the handle as it was
  EXPECT_EQ(references(first), 2);

  nQWOBK100::tLongStatus clear = 0;
  nQWOBK100::tObjectReader reader(input, clear);
  tScaler read;
  read.readExternal(reader, clear);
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
