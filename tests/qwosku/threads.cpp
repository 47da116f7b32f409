#include <gtest/gtest.h>

#include <atomic>

#include "qwosku/sync.h"
#include "qwosku/threads.h"

namespace {

using namespace nQWOSK100;

/// Waits for its gate, then counts one run.
struct tGatedBody final : iThread {
  void run() override {
    std::int32_t status = 0;
    gate->wait(kWaitForever, &status);
    ++runs;
  }
  iSyncObject* gate = nullptr;
  std::atomic<int> runs{0};
};

TEST(ThreadControllers, AJoinableThreadIsJoinedAfterItsBodyRan) {
  std::int32_t status = 0;
  tGatedBody body;
  body.gate = syncOpen({.version = 1, .kind = kSyncWakeUp}, &status);
  iThreadController* controller = tThreadControllerFactory::create({.body = &body, .joinable = 1}, &status);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(body.runs, 0) << "the body waits for its gate";
  body.gate->release(&status);
  controller->join();
  EXPECT_EQ(body.runs, 1);
  tThreadControllerFactory::destroy(controller);
  syncClose(body.gate);
  EXPECT_EQ(status, 0);
}

TEST(ThreadControllers, RefuseWhatTheyCannotServe) {
  tGatedBody body;
  const tThreadControllerFactory::tParam refused[] = {
      {.body = nullptr}, {.version = 2, .body = &body}, {.body = &body, .priority = 1}};
  for (const auto& param : refused) {
    std::int32_t status = 0;
    EXPECT_EQ(tThreadControllerFactory::create(param, &status), nullptr);
    EXPECT_EQ(status, -50150);
  }
  std::int32_t failed = -50352;
  EXPECT_EQ(tThreadControllerFactory::create({.body = &body}, &failed), nullptr);
  EXPECT_EQ(body.runs, 0);
}

}  // namespace
