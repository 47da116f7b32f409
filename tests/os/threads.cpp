#include <gtest/gtest.h>

#include <atomic>

#include "os/loader.h"
#include "os/threads.h"

namespace {

TEST(Threads, CriticalSectionIsReentrantAndExcludesOthers) {
  nOS::tCriticalSection lock;
  lock.lock();
  lock.lock();
  struct tProbe {
    nOS::tCriticalSection* lock;
    bool took = true;
  } probe{&lock};
  nOS::tThread other;
  auto tryIt = [](void* argument) {
    auto* probe = static_cast<tProbe*>(argument);
    probe->took = probe->lock->tryLock();
    if (probe->took) probe->lock->unlock();
  };
  ASSERT_TRUE(other.start(tryIt, &probe, "probe"));
  ASSERT_TRUE(other.join());
  EXPECT_FALSE(probe.took);
  lock.unlock();
  lock.unlock();
  ASSERT_TRUE(other.start(tryIt, &probe, "probe"));
  ASSERT_TRUE(other.join());
  EXPECT_TRUE(probe.took);
}

TEST(Threads, StartJoinAndTellTheirIds) {
  std::atomic<std::uint32_t> seen{0};
  nOS::tThread thread;
  ASSERT_TRUE(thread.start(
      [](void* argument) { *static_cast<std::atomic<std::uint32_t>*>(argument) = nOS::currentThreadId(); },
      &seen, "qwkvrfu"));
  EXPECT_FALSE(thread.start([](void*) {}, nullptr, nullptr));
  EXPECT_TRUE(thread.join());
  EXPECT_FALSE(thread.join());
  EXPECT_EQ(seen.load(), thread.id());
  EXPECT_NE(thread.id(), nOS::currentThreadId());
}

TEST(Clocks, MonotonicCounterNeverGoesBack) {
  std::uint64_t before = nOS::monotonicNanoseconds();
  nOS::yieldThread();
  EXPECT_GE(nOS::monotonicNanoseconds(), before);
  EXPECT_GT(nOS::monotonicResolutionNanoseconds(), 0u);
  EXPECT_GT(nOS::systemTimeNanoseconds(), std::int64_t{1'600'000'000} * 1'000'000'000);
}

TEST(Loader, ReportsAMissingLibraryAndSymbol) {
  std::string error;
  EXPECT_EQ(nOS::loadLibrary("noSuchLibrary.dll", error), nullptr);
  EXPECT_NE(error.find("libnoSuchLibrary.so"), std::string::npos) << error;
  nOS::tLibrary library = nOS::loadLibrary("libos.so", error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_NE(nOS::findSymbol(library, "_ZN3nOS15isKnownCodePageEt", error), nullptr);
  EXPECT_EQ(nOS::findSymbol(library, "noSuchSymbol", error), nullptr);
  EXPECT_NE(error.find("noSuchSymbol"), std::string::npos) << error;
  EXPECT_TRUE(nOS::unloadLibrary(library));
  EXPECT_FALSE(nOS::errorText(2).empty());
}

}  // namespace
