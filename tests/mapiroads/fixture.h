#pragma once

// Measurement tasks made and driven only through the measurement interface, over "Dev1", a simulated
// multifunction device of the local store whose driver library the device loader has started.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwosku/deviceLoader.h"
#include "support/simulatedSignal.h"

namespace mapiroads {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMSAI100::tTask;
using nQWSDX100::tStatus2;

/// Samples of every read channel, one block per channel.
struct tSamples {
  std::uint64_t count = 0;
  std::vector<double> values;
  double at(std::uint32_t channel, std::uint64_t sample) const { return values[channel * count + sample]; }
};

/// The start time and sample interval that a read tells of its first channel.
class tReadTiming final : public nQWMSEL200::iMultiChannelStreamAttributes2 {
  QW_CLASS(tReadTiming, nQWMSEL200::iMultiChannelStreamAttributes2)
 public:
  void setT0(std::uint32_t position, const tSSTimeAbsolute& t0, tStatus2&) override {
    if (position == 0) start = t0;
  }
  void setDT(std::uint32_t position, const tSSTimeAbsolute& dT, tStatus2&) override {
    if (position == 0) interval = dT;
  }
  void setStringProperty(std::uint32_t, const std::string&, const std::string&, tStatus2&) override {}
  void setDoubleProperty(std::uint32_t, const std::string&, const double&, tStatus2&) override {}
  void setU32Property(std::uint32_t, const std::string&, std::uint32_t, tStatus2&) override {}
  void setI32Property(std::uint32_t, const std::string&, std::int32_t, tStatus2&) override {}

  tSSTimeAbsolute start{}, interval{};
};

struct tMeasurementRoad : testing::Test {
  void SetUp() override;
  void TearDown() override;

  /// A new task of that name (empty: the default name); fails the test on an error.
  tTask* createTask(std::u16string_view name = u"");
  /// Voltage channels of Dev1 from -10 V to 10 V (or scaled by `scale`), given the physical channels.
  void addVoltageChannels(tTask* task, const char16_t* physical, tStatus2& into, const char16_t* scale = u"");
  /// Clocked by the sample clock at `rate`, finite (`samples` per channel) or continuous (0).
  static void clock(tTask* task, double rate, std::uint64_t samples, tStatus2& into);
  static nQWMAS100::tTaskStateID state(tTask* task);
  /// Reads `count` samples per channel of every channel through the handle's reader expert.
  static tSamples read(tTask* task, std::uint64_t count, tStatus2& into, tReadTiming* timing = nullptr);
  /// How many samples per channel the device has acquired so far.
  static std::uint64_t acquired(tTask* task, tStatus2& into);
  /// Sets how long a read waits for its samples.
  static void setReadTimeout(tTask* task, double seconds, tStatus2& into);
  static void destroy(tTask* task);
  /// The bytes that the simulated device has taken from the task's output stream so far, as many as it keeps.
  static std::vector<std::uint8_t> consumedBytes(tTask* task);

  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
};

/// Counts the callbacks of a signal event; the test waits on the count.
struct tSignalCount {
  std::mutex lock;
  std::condition_variable changed;
  std::uint64_t calls = 0;
  bool waitFor(std::uint64_t count) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] { return calls >= count; });
  }
};

class tCountingAction final : public nQWMSAI100::iSignalEventAction {
 public:
  explicit tCountingAction(tSignalCount& count) : _count(count) {}
  void signalled(const std::uint64_t*, tStatus2&) override {
    {
      std::lock_guard guard(_count.lock);
      ++_count.calls;
    }
    _count.changed.notify_all();
  }

 private:
  tSignalCount& _count;
};

/// "file:line" of the status, for failure messages.
std::string where(const tStatus2& status);

/// Sets a read setting of the task (where reads begin, or the offset from there).
template <class T>
void setReadSetting(tTask* task, nQWKVRA100::tAttributeID id, T value, tStatus2& status) {
  auto* attribute =
      nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(nQWMSAI100::getReadAttributePtr(*task, id, status));
  ASSERT_TRUE(attribute) << where(status);
  attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
}

/// Values that the measurement interface passes through to the device.
inline constexpr std::int32_t kVolts = 10348;
inline constexpr std::int32_t kRisingEdge = 0;
inline constexpr std::int32_t kFiniteSamples = 10178;
inline constexpr std::int32_t kContinuousSamples = 10123;

/// The device's signal: sample k of `channel` of a run on a terminal of `channels` voltage channels.
inline double signalAt(std::uint64_t sample, std::uint32_t channel = 0, std::uint32_t channels = 1) {
  return testsupport::producedVolts(sample, channel, channels);
}

}  // namespace mapiroads
