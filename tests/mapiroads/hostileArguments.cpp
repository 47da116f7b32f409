// Every channel-creation function, given hostile arguments through the measurement interface: no
// setting that cannot work survives verification, no call counts a channel that it did not make, and
// no refusal names an attribute without the channel and the value that it refuses.

#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "channelCreations.h"
#include "fixture.h"
#include "mapiteds/tedsStreams.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const tCaseInsensitiveWString kNoScale;

struct tOutcome {
  tStatus2 status;
  tNameList created;
  std::vector<std::u16string> held;
  bool createdAtAll = false;
};

/// Creates the channel in a new task (or none, for a null handle) and verifies the task.
tOutcome run(tMeasurementRoad& road, const tCreation& creation, bool withTask,
             const tCaseInsensitiveWString& physical, double lo, double hi) {
  tOutcome outcome;
  tTask* task = withTask ? road.createTask() : nullptr;
  creation.create(task, physical, lo, hi, outcome.created, outcome.status);
  outcome.createdAtAll = outcome.status.code >= 0;
  if (task) {
    outcome.held = channelsOf(task);
    if (outcome.status.code >= 0) outcome.status = verify(task);
    tMeasurementRoad::destroy(task);
  }
  return outcome;
}

bool holds(const std::string& report, const char* label) {
  return report.find(std::string("\n") + label) != std::string::npos;
}

TEST_F(MeasurementRoad, EveryCreationFunctionRefusesHostileArgumentsAndNamesWhatItRefuses) {
  configureDataSheets(status);
  ASSERT_EQ(status.code, 0) << where(status);
  struct tVariant {
    const char* what;
    bool withTask;
    const char16_t* physical;                                                   // null: the function's own
    std::function<std::pair<double, double>(std::pair<double, double>)> range;  // null: the function's own
  };
  const tVariant variants[] = {
      {"a NaN minimum", true, nullptr,
       [](auto r) {
         return std::pair{kNaN, r.second};
       }},
      {"an infinite maximum", true, nullptr,
       [](auto r) {
         return std::pair{r.first, kInfinity};
       }},
      {"a minus-infinite minimum", true, nullptr,
       [](auto r) {
         return std::pair{-kInfinity, r.second};
       }},
      {"a reversed range", true, nullptr,
       [](auto r) {
         return std::pair{r.second, r.first};
       }},
      {"an empty list of physical channels", true, u"", nullptr},
      {"a device that is not configured", true, u"Dev9/ai0", nullptr},
      {"a channel that the device lacks", true, u"Dev1/nosuch7", nullptr},
      {"a null task handle", false, nullptr, nullptr},
  };
  for (const tCreation& creation : creations()) {
    SCOPED_TRACE(creation.function);
    const tCaseInsensitiveWString own(creation.physical);
    const auto [lo, hi] = creation.range.value_or(std::pair{0.0, 0.0});
    // The arguments of the table work: the call counts exactly the channels that the task then holds.
    const tOutcome working = run(*this, creation, true, own, lo, hi);
    ASSERT_EQ(working.status.code, 0) << where(working.status) << "\n" << reportOf(working.status);
    std::vector<std::u16string> created;
    for (const auto& name : working.created) created.emplace_back(name.view());
    EXPECT_EQ(created, working.held);
    EXPECT_FALSE(working.held.empty());

    for (const tVariant& variant : variants) {
      if (variant.range && !creation.range) continue;
      SCOPED_TRACE(variant.what);
      const auto [low, high] = variant.range ? variant.range(*creation.range) : std::pair{lo, hi};
      const tOutcome refused =
          run(*this, creation, variant.withTask,
              variant.physical ? tCaseInsensitiveWString(variant.physical) : own, low, high);
      EXPECT_LT(refused.status.code, 0) << "survived verification";
      // A refused creation leaves the task without the channel; one refused at verification keeps what it
      // made.
      if (!refused.createdAtAll) {
        EXPECT_TRUE(refused.held.empty());
        EXPECT_TRUE(refused.created.empty()) << "a refused creation counts no channel";
      }
      const std::string report = reportOf(refused.status);
      if (holds(report, "Attribute: ") && variant.withTask) {
        EXPECT_TRUE(holds(report, "Channel: ")) << report;
        EXPECT_TRUE(holds(report, "Requested value: ") || holds(report, "Value of the attribute: "))
            << report;
      }
      if (variant.physical && *variant.physical) {
        EXPECT_TRUE(holds(report, "Name looked up: ") || holds(report, "Physical channel: ")) << report;
      }
    }
  }
}

TEST_F(MeasurementRoad, ADataSheetChannelOfAnotherKindThanItsSensorIsRefusedNamingBoth) {
  // The pressure sensor puts out a voltage: its volts read as a temperature, a sound pressure or a current
  // would be made up, also by the two functions that take no range of their own.
  MAPIConfigureTeds(u"Dev1/ai2", nTest::writeVirtualTedsFile(nTest::pressureSensor(), "pressure.ted"),
                    status);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    const char* kind;
    std::function<void(tTask*, tNameList&, tStatus2&)> create;
  } cases[] = {
      {"BuiltInTemperatureSensor",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateTEDSAITempBuiltInSensorChan(t, u"Dev1/ai2", u"sheet", 10143, c, s);
       }},
      {"Microphone",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateTEDSAIMicrophoneChan(t, u"Dev1/ai2", u"sheet", -1, 10081, 120.0, 10200, 0.004, kNoScale, c,
                                        s);
       }},
      {"Thermocouple",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateTEDSAIThrmcplChan(t, u"Dev1/ai2", u"sheet", 200.0, 800.0, 10143, 10116, 25.0, kNoScale, c,
                                     s);
       }},
      {"Current",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateTEDSAICurrentChan(t, u"Dev1/ai2", u"sheet", -1, 200.0, 800.0, 10342, -1, 249.0, kNoScale,
                                     c, s);
       }},
  };
  for (const auto& [kind, create] : cases) {
    SCOPED_TRACE(kind);
    tTask* task = createTask();
    tNameList created;
    tStatus2 creating;
    create(task, created, creating);
    EXPECT_EQ(creating.code, 0) << where(creating);
    const std::string requested = std::string("Requested value: ") + kind;
    expectRefused(verify(task), -200077,
                  {"Channel: sheet", "Physical channel: Dev1/ai2", "Attribute: AIMeasurementType",
                   requested.c_str(), "Allowed values: Voltage, VoltageWithExcitation"});
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads
