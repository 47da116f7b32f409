/*
 * Exercises the operating system layer: memory, aligned blocks, GUIDs, fixed-point time, library
 * loading and thread calls. Most calls report through a status that the caller sets to 0
 * beforehand, and each test keeps its own state. The block and GUID tests look for leftovers, of
 * freed memory in a new block and of a parent's draws in a forked child.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "qwosku/library.h"
#include "qwosku/memBlock.h"
#include "qwosku/memory.h"
#include "qwosku/sync.h"
#include "qwosku/types.h"

namespace {

using namespace nQWOSK100;

TEST(Memory, AllocatesAndCopiesSourceFirst) {
  std::int32_t status = 0;
  auto* bytes = static_cast<char*>(pimmAllocateMemory(8, &status));
  ASSERT_NE(bytes, nullptr);
  pimmCopyMemory("abcdefg", bytes, 8);
  // Bytes 0 to 2 move to positions 1 to 3. A plain forward copy would read bytes it had just
  // overwritten and give "aaaaefg".
  pimmCopyMemory(bytes, bytes + 1, 3);  // overlapping
  EXPECT_STREQ(bytes, "aabcefg");
  pimmFreeMemory(bytes);
  status = -1;
  EXPECT_EQ(pimmAllocateMemory(8, &status), nullptr);
}

TEST(MemBlocks, AreAlignedAndZeroedAlsoWhereFreedMemoryIsReused) {
  const struct {
    std::size_t size, alignment;
  } cases[] = {{1, 0}, {100, 16}, {4096, 512}, {3 << 20, 4096}, {(16 << 20) + 8, 512}};
  for (int round = 0; round < 2; ++round)
    for (const auto& [size, alignment] : cases) {
      tMemBlockReferenceBase block;
      std::int32_t status = 0;
      block.allocate(size, alignment, &status);
      ASSERT_EQ(status, 0) << size;
      auto* bytes = static_cast<unsigned char*>(block.getPagedPointer());
      ASSERT_NE(bytes, nullptr);
      if (alignment) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignment, 0u) << size;
      }
      EXPECT_EQ(block.getBlockSize(), size);
      std::size_t nonZero = 0;
      for (std::size_t i = 0; i < size; ++i) nonZero += bytes[i] != 0;
      EXPECT_EQ(nonZero, 0u) << size << " bytes, round " << round;
      // Dirty the memory, so that the next round gets it back from the allocator.
      std::fill(bytes, bytes + size, 0xA5);
    }
}

TEST(Guids, AreUniqueRandomVersionFour) {
  std::set<tSSGUID> seen;
  for (int i = 0; i < 1000; ++i) {
    tSSGUID guid = tSSGUID::generateGUID();
    // The top four bits of data3 hold the version, and the top two bits of data4[0] are 10 in
    // binary, so that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(guid.data3 >> 12, 4);
    EXPECT_EQ(guid.data4[0] >> 6, 2);
    EXPECT_TRUE(seen.insert(guid).second);
  }
}

// A process and its child made by fork draw different GUIDs: nothing of the parent's draws carries over.
TEST(Guids, DifferInAChildMadeByFork) {
  const tSSGUID before = tSSGUID::generateGUID();
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const tSSGUID drawn = tSSGUID::generateGUID();
    // _exit ends the child without running exit handlers or flushing output buffers copied from
    // the test process.
    _exit(::write(pipe[1], &drawn, sizeof drawn) == sizeof drawn ? 0 : 1);
  }
  ::close(pipe[1]);
  tSSGUID childs;
  // The parent has closed its write end, so a child that dies without writing makes this read
  // return 0 instead of blocking.
  EXPECT_EQ(::read(pipe[0], &childs, sizeof childs), static_cast<ssize_t>(sizeof childs));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Drawn after the fork: a generator state copied into the child would make this equal to the
  // child's draw.
  const tSSGUID parents = tSSGUID::generateGUID();
  EXPECT_NE(childs, parents);
  EXPECT_NE(childs, before);
}

TEST(Time, FixedPointArithmeticCarries) {
  const struct {
    // The first member counts fractions of 2^-64 second, the second whole seconds. Thus 1.5 + 2.5
    // overflows the fraction to 0 and carries into the seconds, giving 4.
    tSSTimeAbsolute a, b, sum;
  } cases[] = {
      {{1ull << 63, 1}, {1ull << 63, 2}, {0, 4}},
      {{5, -1}, {7, 0}, {12, -1}},
      {{UINT64_MAX, 0}, {1, 0}, {0, 1}},
  };
  for (const auto& [a, b, sum] : cases) {
    EXPECT_EQ(a + b, sum);
    EXPECT_EQ(sum - b, a);
  }
  EXPECT_EQ(tSSTimeAbsolute::fromNanosecondsSince1970(1'500'000'000),
            (tSSTimeAbsolute{1ull << 63, 2'082'844'801}));
  // The fraction is never negative, so the seconds round down: half a second before 1970 is
  // 2,082,844,799 plus one half, and -0.75 is -1 plus one quarter.
  EXPECT_EQ(tSSTimeAbsolute::fromNanosecondsSince1970(-500'000'000),
            (tSSTimeAbsolute{1ull << 63, 2'082'844'799}));
  EXPECT_EQ(tSSTimeAbsolute::fromSeconds(-0.75), (tSSTimeAbsolute{1ull << 62, -1}));
  EXPECT_DOUBLE_EQ((tSSTimeAbsolute{1ull << 62, 3}).toSeconds(), 3.25);
  EXPECT_GT(tSSTimeAbsolute::now().seconds, std::int64_t{2'082'844'800} + 1'600'000'000);
}

TEST(Libraries, LoadByNameAndFailCleanly) {
  std::int32_t status = 0;
  EXPECT_EQ(libLoad("noSuchModule.dll", &status), nullptr);
  EXPECT_EQ(status, -50251);
  status = 0;
  tLibraryHandle library = libLoad("os.dll", &status);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(libGetSymbol(library, "_ZN3nOS15isKnownCodePageEt", &status), nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(libGetSymbol(library, "noSuchSymbol", &status), nullptr);
  // A missing symbol gives the same code as a missing library, and the status is cleared before
  // the unload.
  EXPECT_EQ(status, -50251);
  status = 0;
  libUnload(library, &status);
  EXPECT_EQ(status, 0);
}

TEST(Threads, SleepAndYieldReturn) {
  std::int32_t status = 0;
  tThreadUtility::yield();
  tThreadUtility::sleep(1, &status);
  EXPECT_EQ(status, 0);
}

}  // namespace
