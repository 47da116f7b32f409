/*
 * Checks the stream layer's class registry and its helper objects without deploying any primitive.
 * The first tests look classes up by name, so they need the fixture's start-up calls. The others
 * build a transfer controller, a timing record or a composite memory block directly and check the
 * arithmetic at its limits: rounding, growth, carries and chunk sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qwkpwu/classes.h"
#include "qwmsl/buffers/tCompositeMemBlockReference.h"
#include "qwmsrl/classes.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/core/transferController.h"

namespace {

using nQWSDX100::tStatus2;

// The classes looked up by name are registered by these start-up calls; shutdown runs in the
// opposite order.
class StreamInterfaces : public testing::Test {
 protected:
  void SetUp() override {
    nQWHXT100::startUp();
    nQWMSRL100::startUp();
  }
  void TearDown() override {
    nQWMSRL100::shutDown();
    nQWHXT100::shutDown();
  }
};

TEST_F(StreamInterfaces, DeclaredInterfacesRefuseToBeCreated) {
  const char* names[] = {"nQWMSRL100::iInputStream",
                         "nQWMSRL100::iBufferPositionPrimitiveSupervisor",
                         "nQWMSRL100::iDMABufferSupervisor",
                         "nQWMSRL100::iBufferReadablePrimitiveSupervisor<u8>",
                         "nQWMSRL100::iWriteablePrimitiveSupervisor<f64>",
                         "nQWMSRL100::iBufferWriteablePrimitiveSupervisor<i16>"};
  for (const char* name : names) {
    nQWOBK100::tLongStatus status = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, status);
    // The lookup itself succeeds. Only creating an object fails, which sets -88306 apart from the
    // -88302 of an unknown name.
    ASSERT_EQ(status, 0) << name;
    EXPECT_EQ(type.newInstance(status), nullptr) << name;
    EXPECT_EQ(status, -88306) << name;
    // A status that already holds an error keeps it: newInstance returns null and does not replace
    // -50150 with -88306.
    nQWOBK100::tLongStatus failed = -50150;
    EXPECT_EQ(type.newInstance(failed), nullptr);
    EXPECT_EQ(failed, -50150);
  }
}

TEST_F(StreamInterfaces, TemplatedInterfacesExistForEightElementTypesOnly) {
  for (std::string family : {"iBufferReadablePrimitiveSupervisor", "iBufferWriteablePrimitiveSupervisor",
                             "iReadablePrimitiveSupervisor", "iWriteablePrimitiveSupervisor"}) {
    for (const char* word : {"u8", "i8", "u16", "i16", "u32", "i32", "f32", "f64"}) {
      nQWOBK100::tLongStatus status = 0;
      nQWOBK100::tClass::forName("nQWMSRL100::" + family + "<" + word + ">", status);
      EXPECT_EQ(status, 0) << family << word;
    }
    // The 64-bit integers are not among the element types, so their names are simply unknown.
    for (const char* word : {"u64", "i64"}) {
      nQWOBK100::tLongStatus status = 0;
      nQWOBK100::tClass::forName("nQWMSRL100::" + family + "<" + word + ">", status);
      EXPECT_EQ(status, -88302) << family << word;
    }
  }
  // Compares addresses, not values: each instantiation must have an ID object of its own, even for
  // types of equal size.
  EXPECT_NE(&nQWMSRL100::iReadablePrimitiveSupervisor<std::uint8_t>::___classID,
            &nQWMSRL100::iReadablePrimitiveSupervisor<std::int8_t>::___classID);
}

// Fractions of a millisecond round up, so 0.0001 s gives 1 and not an immediate time-out. The
// largest 32-bit value stands for infinity, so 4294967.295 s, which would come to exactly
// 4294967295 ms, is held one below it.
TEST(TransferController, TimeOutsBecomeMillisecondsForTheStreams) {
  const struct {
    double seconds;
    std::uint32_t milliseconds;
  } cases[] = {
      {std::numeric_limits<double>::infinity(), 4294967295u},
      {0.0001, 1},
      {4294967.295, 4294967294u},
      {0.0, 0},
      {10.0, 10000},
  };
  for (const auto& [seconds, milliseconds] : cases) {
    nQWMSRL100::tTransferController controller;
    tStatus2 status;
    controller.setTimeout(seconds, status);
    EXPECT_EQ(controller.getTimeoutMilliseconds(), milliseconds) << seconds;
    // The seconds are kept as given, so the rounding does not show here.
    EXPECT_EQ(controller.getTimeout(), seconds);
  }
}

TEST(TransferController, ScratchHoldsOneMoreSamplePerStreamInStreamOrder) {
  nQWMSRL100::tTransferController controller;
  tStatus2 status;
  // Widths are bytes per sample, one entry per stream. With room for 100 samples, stream 0 takes
  // 200 bytes and stream 1 takes 600, the 800 checked below.
  controller.setSampleWidths({2, 6}, status);
  controller.reserveScratch(99, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(controller.getScratchCapacity(), 100u);
  EXPECT_EQ(controller.getScratch(1) - controller.getScratch(0), 200);
  for (int i = 0; i < 800; ++i) ASSERT_EQ(controller.getScratch(0)[i], 0) << i;
  std::uint8_t* area = controller.getScratch(0);
  // 50 samples need room for 51, which the present 100 covers, so the area neither moves nor
  // shrinks.
  controller.reserveScratch(50, status);
  EXPECT_EQ(controller.getScratch(0), area);
  // Asking for 100 needs 101 because of the extra sample, so the area grows and stream 1 now
  // starts at 2 * 101 = 202.
  controller.reserveScratch(100, status);
  EXPECT_EQ(controller.getScratchCapacity(), 101u);
  EXPECT_EQ(controller.getScratch(1) - controller.getScratch(0), 202);
}

TEST(TransferController, TimingKeepsTheFirstT0AndMovesItBySamples) {
  nQWMSRL100::tTimingInformation timing;
  tStatus2 status;
  timing.setT0({0, 100}, status);
  // Has no effect, as the first T0 wins. An interval, in contrast, is replaced by each setDT.
  timing.setT0({0, 200}, status);
  timing.setDT({0x8000000000000000ull, 0}, status);  // half a second
  EXPECT_EQ(timing.getT0().seconds, 100);
  // Five half seconds make 2.5, so T0 goes from 100 to 102.5: 102 seconds and a fraction of one
  // half.
  timing.advanceT0(5);
  EXPECT_EQ(timing.getT0().seconds, 102);
  EXPECT_EQ(timing.getT0().fraction, 0x8000000000000000ull);
  // A negative interval moves T0 back: 102.5 - 3 = 99.5, which leaves 99 whole seconds.
  timing.setDT({0, -1}, status);
  timing.advanceT0(3);
  EXPECT_EQ(timing.getT0().seconds, 99);
}

TEST(CompositeMemBlock, LocksInChunksOfTheMaximum) {
  tStatus2 status;
  nQWMSL100::tCompositeMemBlockReference composite(status);
  // The chunks only refer to the block's memory, so a block that is never touched serves.
  static char anchor;
  std::int32_t code = 0;
  // The block claims 200,000,000 bytes at the address of a single char, so nothing here may read
  // or write through it.
  composite.getBlock().assignExternalPointerNonShared(200'000'000, &anchor, 0, &code);
  composite._pageLock(status);
  ASSERT_EQ(status.code, 0);
  std::vector<std::size_t> sizes;
  for (const auto& chunk : composite.getPageLockedBlocks()) {
    sizes.push_back(chunk->getBlockSize());
    EXPECT_TRUE(chunk->isLocked());
  }
  // Three full chunks cover 198,180,864 bytes and the last one takes the remaining 1,819,136.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{66'060'288, 66'060'288, 66'060'288, 1'819'136}));
  composite._pageUnlock(status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(composite.getPageLockedBlocks().empty());

  composite.setMaximumPageLockSize(1000, status);
  tStatus2 tooLarge;
  // One byte over the limit is refused, and the 1000 set before stays in force.
  composite.setMaximumPageLockSize(66'060'289, tooLarge);
  EXPECT_EQ(tooLarge.code, -50000);
  EXPECT_EQ(composite.getMaximumPageLockSize(), 1000u);
  // Zero selects the default, which is also the largest size allowed.
  composite.setMaximumPageLockSize(0, status);
  EXPECT_EQ(composite.getMaximumPageLockSize(), 66'060'288u);
}

}  // namespace
