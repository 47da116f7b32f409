#pragma once

// Tasks made only through the measurement interface over "Dev1", the catalogue's simulated multifunction
// device in the local store, whose driver library the device loader has started; each setting is checked
// by verifying the task, and each refusal by the report that a client reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "qwmsai/tasks/tTask.h"
#include "qwosku/deviceLoader.h"

namespace mapiverify {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMSAI100::tTask;
using nQWSDX100::tStatus2;

struct tVerifyingRoad : testing::Test {
  void SetUp() override;
  void TearDown() override;

  /// A new unnamed task; fails the test on an error.
  tTask* createTask();
  static void destroy(tTask* task);
  /// Verifies the task and returns the outcome.
  static tStatus2 verify(tTask* task);
  /// The report that a console client reads, in English.
  static std::string reportOf(const tStatus2& status);
  /// The names of the channels that the task holds.
  static std::vector<std::u16string> channelsOf(tTask* task);
  /// Reads `count` samples per channel, one block per channel; only the samples read come back.
  static std::vector<double> read(tTask* task, std::uint64_t count, tStatus2& status);

  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
};

/// "code at file:line", for failure messages.
std::string where(const tStatus2& status);

/// Expects `status` to hold `code`, with a report that holds each of the lines.
void expectRefused(const tStatus2& status, std::int32_t code, std::initializer_list<const char*> lines);

}  // namespace mapiverify
