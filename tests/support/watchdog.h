#pragma once

// Runs a sequence that could wait for ever on itself on a thread of its own, with a limit.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace nTest {

/// Runs the whole sequence on one thread of its own. A sequence that has not ended after some seconds
/// waits on itself; that thread cannot be taken back, so the program ends there as failed.
inline void runWithWatchdog(const std::string& what, const std::function<void()>& sequence) {
  // A trace is the thread's own: the runner sets it.
  std::packaged_task<void()> task([&] {
    SCOPED_TRACE(what);
    sequence();
  });
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    std::fprintf(stderr, "%s: the calling thread waits on a lock that it holds itself\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  runner.join();
  done.get();
}

}  // namespace nTest
