// The attribute calls of a task as a client makes them: a refused get or set names the attribute and the
// channel or task at fault, and leaves every value as it was.

#include <cstring>
#include <functional>

#include "fixture.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/tasks/taskControl.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;
using tCall = std::function<void(tTask*, tStatus2&)>;

constexpr tAttributeID kRangeMaximum = 6109;
constexpr tAttributeID kPhysicalChannelName = 6389;
constexpr tAttributeID kSampleClockRate = 4932;

double rangeMaximum(tTask* task) {
  tStatus2 reading;
  double maximum = 0;
  getChannelAttributeF64(*task, {u"Dev1/ai0"}, kRangeMaximum, maximum, reading);
  EXPECT_EQ(reading.code, 0) << where(reading);
  return maximum;
}

double sampleClockRate(tTask* task) {
  tStatus2 reading;
  double rate = 0;
  getMasterTimingAttributeF64(*task, {}, kSampleClockRate, rate, reading);
  EXPECT_EQ(reading.code, 0) << where(reading);
  return rate;
}

TEST_F(MeasurementRoad, AnAttributeOfAnotherValueTypeIsRefusedNamingTheAttributeAndWhatHoldsIt) {
  tTask* task = createTask(u"typed");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 100, status);
  // Committed, so that the device tells the rate it runs at.
  nQWMSAI100::MAPIControl(task, kControlCommit, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    const char* call;
    tCall make;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a number range set as a whole number",
       [](tTask* t, tStatus2& s) { setChannelAttributeI32(*t, {}, kRangeMaximum, 5, s); },
       {"Attribute: RangeMaximum", "Channel: Dev1/ai0"}},
      {"a number range read as a whole number",
       [](tTask* t, tStatus2& s) {
         std::int32_t value = 0;
         getChannelAttributeI32(*t, {}, kRangeMaximum, value, s);
       },
       {"Attribute: RangeMaximum", "Channel: Dev1/ai0"}},
      {"a text set as an unsigned number",
       [](tTask* t, tStatus2& s) { setChannelAttributeU32(*t, {u"Dev1/ai0"}, kPhysicalChannelName, 3, s); },
       {"Attribute: PhysicalChannelName", "Channel: Dev1/ai0"}},
      {"a text read as an unsigned number",
       [](tTask* t, tStatus2& s) {
         std::uint32_t value = 0;
         getChannelAttributeU32(*t, {u"Dev1/ai0"}, kPhysicalChannelName, value, s);
       },
       {"Attribute: PhysicalChannelName", "Channel: Dev1/ai0"}},
      {"a rate set as a whole number",
       [](tTask* t, tStatus2& s) { setTimingAttributeI32(*t, kSampleClockRate, 5, s); },
       {"Attribute: SampleClockRate", "Task: typed"}},
      {"a rate set as a text",
       [](tTask* t, tStatus2& s) { setTimingAttributeString(*t, kSampleClockRate, u"5", s); },
       {"Attribute: SampleClockRate", "Task: typed"}},
      {"a rate read as an unsigned number",
       [](tTask* t, tStatus2& s) {
         std::uint32_t value = 0;
         getMasterTimingAttributeU32(*t, {}, kSampleClockRate, value, s);
       },
       {"Attribute: SampleClockRate"}},
  };
  for (const auto& [call, make, lines] : cases) {
    SCOPED_TRACE(call);
    tStatus2 refused;
    make(task, refused);
    expectRefused(refused, -89000, lines);
    EXPECT_EQ(rangeMaximum(task), 10.0);
    EXPECT_EQ(sampleClockRate(task), 1000.0);
  }
  destroy(task);
}

TEST_F(MeasurementRoad, AChannelThatTheTaskLacksIsRefusedNamingTheChannelAndTheAttribute) {
  tTask* task = createTask(u"lacking");
  addVoltageChannels(task, u"Dev1/ai0", status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const char16_t* channel : {u"NoSuch", u"Dev1/ai5", u"Dev2/ai0"}) {
    const std::string named =
        "Channel: " + std::string(channel, channel + std::char_traits<char16_t>::length(channel));
    SCOPED_TRACE(named);
    tStatus2 setting;
    setChannelAttributeF64(*task, {u"Dev1/ai0", channel}, kRangeMaximum, 5.0, setting);
    expectRefused(setting, -200486, {"Attribute: RangeMaximum", named.c_str()});
    tStatus2 reading;
    double maximum = 0;
    getChannelAttributeF64(*task, {channel}, kRangeMaximum, maximum, reading);
    expectRefused(reading, -200486, {"Attribute: RangeMaximum", named.c_str()});
    EXPECT_EQ(rangeMaximum(task), 10.0);
  }
  destroy(task);
}

TEST_F(MeasurementRoad, ATimingSettingOfADeviceThatTheTaskLacksIsRefusedNamingTheDevice) {
  tTask* task = createTask(u"timed");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    const char* call;
    tCall make;
  } cases[] = {
      {"set",
       [](tTask* t, tStatus2& s) { setTimingAttributeF64(*t, kSampleClockRate, 2000.0, s, {u"Dev9"}); }},
      {"read",
       [](tTask* t, tStatus2& s) {
         double rate = 0;
         getMasterTimingAttributeF64(*t, {u"Dev9"}, kSampleClockRate, rate, s);
       }},
  };
  for (const auto& [call, make] : cases) {
    SCOPED_TRACE(call);
    tStatus2 refused;
    make(task, refused);
    expectRefused(refused, -200452, {"Attribute: SampleClockRate", "Device: Dev9"});
  }
  nQWMSAI100::MAPIControl(task, kControlCommit, status);
  EXPECT_EQ(sampleClockRate(task), 1000.0);
  destroy(task);
}

TEST_F(MeasurementRoad, ACommittedChannelKeepsThePhysicalChannelThatItMeasures) {
  tTask* task = createTask(u"placed");
  addVoltageChannels(task, u"Dev1/ai0:1", status);
  clock(task, 1000.0, 100, status);
  nQWMSAI100::MAPIControl(task, kControlCommit, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const auto physicalChannel = [&] {
    tStatus2 reading;
    tCaseInsensitiveWString physical;
    get18F5(task, {u"Dev1/ai0"}, physical, reading);
    EXPECT_EQ(reading.code, 0) << where(reading);
    return std::u16string(physical.view());
  };
  for (const char* other : {"Dev1/ai7", "Dev9/ai0", "Dev1/ai99"}) {
    SCOPED_TRACE(other);
    tStatus2 refused;
    set18F5(task, {u"Dev1/ai0"}, tCaseInsensitiveWString(std::u16string(other, other + std::strlen(other))),
            refused);
    const std::string asked = std::string("Requested value: ") + other;
    expectRefused(
        refused, -200077,
        {"Attribute: PhysicalChannelName", asked.c_str(), "Allowed values: Dev1/ai0", "Channel: Dev1/ai0"});
    EXPECT_EQ(physicalChannel(), u"Dev1/ai0");
  }
  // Its own name, with or without the device, is taken back.
  set18F5(task, {u"Dev1/ai0"}, u"Dev1/ai0", status);
  set18F5(task, {u"Dev1/ai0"}, u"ai0", status);
  EXPECT_EQ(status.code, 0) << where(status);
  read(task, 100, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

TEST_F(MeasurementRoad, AnAttributeOfATaskWithoutChannelsIsRefusedNamingTheTask) {
  tTask* task = createTask(u"bare");
  const struct {
    const char* call;
    tCall make;
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a channel setting over all channels",
       [](tTask* t, tStatus2& s) { setChannelAttributeF64(*t, {}, kRangeMaximum, 5.0, s); },
       -200478,
       {"Attribute: RangeMaximum", "Task: bare"}},
      {"a channel setting read",
       [](tTask* t, tStatus2& s) {
         double value = 0;
         getChannelAttributeF64(*t, {}, kRangeMaximum, value, s);
       },
       -200478,
       {"Task: bare"}},
      {"a timing setting read",
       [](tTask* t, tStatus2& s) {
         double value = 0;
         getMasterTimingAttributeF64(*t, {}, kSampleClockRate, value, s);
       },
       -200478,
       {"Task: bare"}},
      {"the input buffer read",
       [](tTask* t, tStatus2& s) {
         std::uint64_t value = 0;
         get186C(t, value, s);
       },
       -200478,
       {"Task: bare"}},
      {"the input buffer set", [](tTask* t, tStatus2& s) { set186C(t, 5000, s); }, -200477, {"Task: bare"}},
      {"the input buffer reset", [](tTask* t, tStatus2& s) { reset186C(t, s); }, -200477, {"Task: bare"}},
  };
  for (const auto& [call, make, code, lines] : cases) {
    SCOPED_TRACE(call);
    tStatus2 refused;
    make(task, refused);
    expectRefused(refused, code, lines);
  }
  destroy(task);
}

TEST_F(MeasurementRoad, AResetOfARunningTasksBufferIsRefusedAndTheTaskRunsOnWithItsOwn) {
  tTask* task = createTask(u"buffered");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  set186C(task, 5000, status);
  nQWMSAI100::MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);

  tStatus2 refused;
  reset186C(task, refused);
  expectRefused(refused, -200557, {"Attribute: BufferInputBufferSize", "Task: buffered"});
  std::uint64_t size = 0;
  tStatus2 reading;
  get186C(task, size, reading);
  EXPECT_EQ(size, 5000u) << where(reading);
  EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
  read(task, 10, reading);
  EXPECT_EQ(reading.code, 0) << where(reading);

  // Stopped, the task takes the default back, and the reset reads back.
  nQWMSAI100::MAPIControl(task, kControlStop, status);
  reset186C(task, status);
  get186C(task, size, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(size, 10000u);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
