// Strain rosettes and navigation channels on the simulated device "Dev1" of the catalogue: made through
// their creation functions, verified, started and read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "mapiattributes/support.h"
#include "mapiroads/fixture.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/projectChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMSAI100;
using mapiroads::where;

constexpr std::int32_t kTee = 15970, kRectangular = 15968;
constexpr std::int32_t kCartesianX = 15974, kCartesianY = 15975;

using Rosettes = mapiroads::tMeasurementRoad;

/// `count` samples of each of the task's `channels` channels, channel after channel.
std::vector<double> readAll(tTask* task, std::size_t channels, std::uint64_t count, tStatus2& status) {
  std::vector<double> values(count * channels);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  if (!reader) return {};
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, count, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  values.resize(read * channels);
  return values;
}

TEST_F(Rosettes, ARosetteReadsItsGagesStrainsInsideTheirRange) {
  tTask* task = createTask();
  tNameList gages, rosettes;
  MAPICreateAIRosetteStrainGageChan(task, u"Dev1/ai0:1", u"", -0.001, 0.001, kTee, 0.0, {kCartesianX}, 10271,
                                    2.0, 10200, 2.5, 0.3, 350.0, 0.0, nullptr, gages, rosettes, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(gages, (tNameList{u"rosette0_strainGage1", u"rosette0_strainGage2"}));
  ASSERT_EQ(rosettes.size(), 1u);
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStart, status);
  const std::vector<double> values = readAll(task, 3, 1000, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(values.size(), 3000u);
  for (std::size_t gage = 0; gage < 2; ++gage) {
    const auto first = values.begin() + gage * 1000;
    const auto [low, high] = std::minmax_element(first, first + 1000);
    EXPECT_GE(*low, -0.001 - 1e-12) << gage;
    EXPECT_LE(*high, 0.001 + 1e-12) << gage;
    EXPECT_GE(*high - *low, 0.0016) << gage;
  }
  // The derived channel keeps the fixed raw range of a rosette and reads inside the gages' range.
  const auto [low, high] = std::minmax_element(values.begin() + 2000, values.end());
  EXPECT_GE(*low, -0.001);
  EXPECT_LE(*high, 0.001);
  destroy(task);
}

/// What a rosette's measurement is of its gages' strains a, b, c at orientation θ (degrees).
double rosetteValue(std::int32_t type, std::int32_t measurement, double a, double b, double c, double theta) {
  constexpr double kDegrees = 180.0 / 3.141592653589793;
  const double t = 2 * theta / kDegrees;
  const double sr = std::sqrt((a - b) * (a - b) + (b - c) * (b - c));
  const double sd = std::sqrt((a - b) * (a - b) + (b - c) * (b - c) + (c - a) * (c - a));
  const double y = (2 * (b + c) - a) / 3, w = 2 * (b - c) / std::sqrt(3.0);
  const double rectangularAngle = 0.5 * std::atan2(2 * b - a - c, a - c) * kDegrees;
  const double deltaAngle = 0.5 * std::atan2(std::sqrt(3.0) * (b - c), 2 * a - b - c) * kDegrees;
  switch (type * 100 + (measurement - 15970)) {
    case 1596801:
      return (a + c) / 2 + sr / std::sqrt(2.0);
    case 1596802:
      return (a + c) / 2 - sr / std::sqrt(2.0);
    case 1596803:
      return rectangularAngle;
    case 1596804:
      return 0.5 * (std::cos(t) * (a - c) + (a + c) + std::sin(t) * (2 * b - (a + c)));
    case 1596805:
      return 0.5 * ((a + c) - std::cos(t) * (a - c) - std::sin(t) * (2 * b - (a + c)));
    case 1596806:
      return std::cos(t) * (2 * b - (a + c)) + std::sin(t) * (c - a);
    case 1596807:
      return std::sqrt(2.0) * sr;
    case 1596808:
      return rectangularAngle + 45.0;
    case 1596901:
      return (a + b + c + std::sqrt(2.0) * sd) / 3;
    case 1596902:
      return (a + b + c - std::sqrt(2.0) * sd) / 3;
    case 1596903:
      return deltaAngle;
    case 1596904:
      return 0.5 * std::cos(t) * (a - y) + 0.5 * (y + a) + 0.5 * std::sin(t) * w;
    case 1596905:
      return 0.5 * (y + a) - 0.5 * std::cos(t) * (a - y) - 0.5 * std::sin(t) * w;
    case 1596906:
      return std::sin(t) * (y - a) + std::cos(t) * w;
    case 1596907:
      return 2 * std::sqrt(2.0) / 3 * sd;
    case 1596908:
      return deltaAngle + 45.0;
    case 1597001:
      return a;
    case 1597002:
      return b;
    case 1597003:
      return 0.0;
    case 1597004:
      return 0.5 * std::cos(t) * (a - b) + 0.5 * (a + b);
    case 1597005:
      return 0.5 * std::cos(t) * (b - a) + 0.5 * (a + b);
    case 1597006:
      return std::sin(t) * (b - a);
    case 1597007:
      return a - b;
    case 1597008:
      return 45.0;
  }
  return std::nan("");
}

TEST_F(Rosettes, EachDerivedChannelReadsWhatTheRosettesFormulaMakesOfItsGagesStrains) {
  // Full-bridge gages of ±0.001 strain at a gage factor of 2 and 2.5 V of excitation measure over ±5 mV,
  // so each gage's codes span the 16 bits and its strain is -volts / 5.
  constexpr std::int32_t kFullBridgeI = 10183;
  constexpr std::uint64_t kSamples = 300;
  constexpr double kOrientation = 30.0;
  const std::vector<std::int32_t> measurements{15971, 15972, 15973, 15974, 15975, 15976, 15977, 15978};
  for (const auto& [type, gages] : {std::pair{kTee, 2u}, {kRectangular, 3u}, {15969, 3u}}) {
    SCOPED_TRACE(type);
    tTask* task = createTask();
    tNameList gageNames, rosetteNames;
    MAPICreateAIRosetteStrainGageChan(task, gages == 2 ? u"Dev1/ai0:1" : u"Dev1/ai0:2", u"", -0.001, 0.001,
                                      type, kOrientation, measurements, kFullBridgeI, 2.0, 10200, 2.5, 0.3,
                                      350.0, 0.0, nullptr, gageNames, rosetteNames, status);
    ASSERT_EQ(status.code, 0) << where(status);
    clock(task, 10000.0, kSamples, status);
    MAPIControl(task, kControlStart, status);
    const mapiroads::tSamples samples = read(task, kSamples, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, kSamples);
    const std::uint32_t channels = gages + static_cast<std::uint32_t>(measurements.size());
    for (std::uint64_t n = 0; n < kSamples; ++n) {
      double strains[3] = {};
      for (std::uint32_t gage = 0; gage < gages; ++gage) {
        strains[gage] = -testsupport::producedVolts(n, gage, channels, -0.005, 0.005) / 5.0;
        ASSERT_NEAR(samples.at(gage, n), strains[gage], 1e-12) << "gage " << gage << ", sample " << n;
      }
      for (std::size_t m = 0; m < measurements.size(); ++m) {
        const double expected =
            rosetteValue(type, measurements[m], strains[0], strains[1], strains[2], kOrientation);
        ASSERT_NEAR(samples.at(gages + static_cast<std::uint32_t>(m), n), expected, 1e-9)
            << measurements[m] << ", sample " << n;
      }
    }
    destroy(task);
  }
}

TEST_F(Rosettes, NamesContinueAfterTheTasksDefaultRosettesAndRepeatsGetANumber) {
  tTask* task = createTask();
  tNameList gages, rosettes;
  MAPICreateStrainRosetteChannels(task, u"", u"Dev1/ai0:1", kTee, 0.0, {kCartesianX}, nullptr, gages,
                                  rosettes, status);
  MAPICreateStrainRosetteChannels(task, u"", u"Dev1/ai2:4", kRectangular, 45.0, {kCartesianY, kCartesianY},
                                  nullptr, gages, rosettes, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(gages, (tNameList{u"rosette0_strainGage1", u"rosette0_strainGage2", u"rosette1_strainGage1",
                              u"rosette1_strainGage2", u"rosette1_strainGage3"}));
  ASSERT_EQ(rosettes.size(), 3u);
  EXPECT_NE(*std::next(rosettes.begin()), rosettes.back());
  EXPECT_TRUE(rosettes.back().view().starts_with(std::next(rosettes.begin())->view()));
  // Given names run on from the last one, gages first, then the derived channels.
  tNameList named, derived;
  MAPICreateStrainRosetteChannels(task, u" gage7 ", u"Dev1/ai5:6", kTee, 0.0, {kCartesianX}, nullptr, named,
                                  derived, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(named, (tNameList{u"gage7", u"gage8"}));
  EXPECT_EQ(derived, tNameList{u"gage9"});
  destroy(task);
}

TEST_F(Rosettes, TwelveDefaultNamedRosettesAddedOneByOneAreNumberedZeroToEleven) {
  tTask* task = createTask();
  for (int rosette = 0; rosette < 12; ++rosette) {
    const std::string physical =
        "Dev1/ai" + std::to_string(2 * rosette) + ":" + std::to_string(2 * rosette + 1);
    tNameList gages, rosettes;
    MAPICreateStrainRosetteChannels(task, u"",
                                    tCaseInsensitiveWString(std::u16string(physical.begin(), physical.end())),
                                    kTee, 0.0, {kCartesianX}, nullptr, gages, rosettes, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::string prefix = "rosette" + std::to_string(rosette) + "_";
    const std::u16string wide(prefix.begin(), prefix.end());
    EXPECT_EQ(gages, (tNameList{wide + u"strainGage1", wide + u"strainGage2"}));
    ASSERT_EQ(rosettes.size(), 1u);
    EXPECT_TRUE(rosettes.front().view().starts_with(wide)) << prefix;
    // The derived channel lists its own gages.
    tStatus2 own;
    auto* channels = queryTaskInterface<nQWMAS100::iChannelManager>(*task, own);
    ASSERT_TRUE(channels);
    nQWMEL200::tAttributeList attributes;
    channels->getChannelAttributes(rosettes, 12283, attributes, own);
    ASSERT_EQ(attributes.size(), 1u);
    auto* listed = nQWOBK100::classCast<nQWMEL200::tAttribute<tNameVector>>(attributes.front());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->getUserDesiredValue(), tNameVector(gages.begin(), gages.end())) << prefix;
  }
  destroy(task);
}

TEST(RosetteNames, TheNextNumberFollowsTheHighestDefaultRosette) {
  const tCaseInsensitiveWString base(u"rosette");
  const struct {
    tNameList names;
    std::u16string_view next;
  } cases[] = {
      {{}, u"0"},
      {{u"rosette3_strainGage1", u"Rosette10_x", u"rosette9_y", u"other"}, u"11"},
      {{u"rosette_x", u"rosettes1_x", u"rosette2"}, u"0"},
      {{u"rosette9_a"}, u"10"},
  };
  for (const auto& [names, next] : cases) {
    tStatus2 status;
    EXPECT_EQ(getNextRosetteNumber(names, base, status).view(), next);
    EXPECT_EQ(status.code, 0);
  }
}

TEST_F(Rosettes, ARefusedRosetteCreatesNothing) {
  const struct {
    const char16_t* physical;
    std::int32_t type;
    std::vector<std::int32_t> measurements;
    std::int32_t code;
    const char* named = "";
  } cases[] = {
      {u"Dev1/ai0:2", kTee, {kCartesianX}, -201446},
      {u"Dev1/ai0:3", kRectangular, {kCartesianX}, -201447},
      {u"Dev1/ai0:1", kTee, {}, -201448},
      {u"", kTee, {kCartesianX}, -200099},
      {u"Dev1/ai0:1", 12345, {kCartesianX}, -200077},
      // A measurement type that no rosette derives is named with those that one does.
      {u"Dev1/ai0:1",
       kTee,
       {5},
       -50150,
       "Attribute: RosetteMeasurementType\nRequested value: 5\nAllowed values: PrincipalStrain1, "
       "PrincipalStrain2, PrincipalStrainAngle, CartesianStrainX, CartesianStrainY, CartesianShearStrainXY, "
       "MaximumShearStrain, MaximumShearStrainAngle\n"},
  };
  for (const auto& row : cases) {
    tStatus2 refused;
    tTask* task = createTask();
    tNameList gages, rosettes;
    MAPICreateAIRosetteStrainGageChan(task, row.physical, u"", -0.001, 0.001, row.type, 0.0, row.measurements,
                                      10271, 2.0, 10200, 2.5, 0.3, 350.0, 0.0, nullptr, gages, rosettes,
                                      refused);
    EXPECT_EQ(refused.code, row.code);
    EXPECT_NE(nTest::englishReport(refused).find(row.named), std::string::npos)
        << nTest::englishReport(refused);
    EXPECT_TRUE(gages.empty());
    EXPECT_TRUE(rosettes.empty());
    destroy(task);
  }
}

TEST_F(Rosettes, NavigationChannelsOfOneTaskEachReadTheirFieldOfEveryRecord) {
  // Clocked across several of the producer's blocks: record n is the run's sample n in every channel.
  constexpr std::uint64_t kSamples = 300;
  tTask* task = createTask();
  tNameList created;
  MAPICreateNavigationChannels(task, u"North, Count", u"Dev1/nav3, Dev1/nav7", created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(created, (tNameList{u"North", u"Count"}));
  clock(task, 10000.0, kSamples, status);
  MAPIControl(task, kControlStart, status);
  const mapiroads::tSamples samples = read(task, kSamples, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, kSamples);
  for (std::uint64_t n = 0; n < kSamples; ++n) {
    const auto record = nQWMSRL100::nSampleGenerator::navigationRecord(n);
    EXPECT_EQ(samples.at(0, n), record.words[3]) << n;
    EXPECT_EQ(samples.at(1, n), record.counter) << n;
  }
  destroy(task);
}

TEST_F(Rosettes, ANavigationChannelReadsItsWordsThroughTheCustomScaleThatItNames) {
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Doubled", 2.0, 5.0, 10348, u"m", made, status);
  MAPICreateTableScale(u"Steps", {40000.0, 40010.0}, {0.0, 100.0}, 10348, u"%", made, status);
  const struct {
    const char16_t* scale;
    double (*reads)(std::uint64_t n);
  } cases[] = {{u"Doubled", [](std::uint64_t n) { return 2.0 * (40000.0 + n) + 5.0; }},
               {u"Steps", [](std::uint64_t n) { return n < 10 ? 10.0 * n : 100.0; }}};
  for (const auto& [scale, reads] : cases) {
    tTask* task = createTask();
    tNameList created;
    MAPICreateNavigationChannels(task, u"North", u"Dev1/nav3", created, status);
    setChannelAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy,
                        tAttributeClass::kObservableFirst>(*task, {}, 12348, tCaseInsensitiveWString(scale),
                                                           status);
    MAPIControl(task, kControlStart, status);
    const mapiroads::tSamples samples = read(task, 12, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, 12u);
    for (std::uint64_t n = 0; n < samples.count; ++n) EXPECT_DOUBLE_EQ(samples.at(0, n), reads(n)) << n;
    destroy(task);
  }
  // A scale that is not stored is refused when the task is verified.
  tTask* task = createTask();
  tNameList created;
  MAPICreateNavigationChannels(task, u"North", u"Dev1/nav3", created, status);
  setChannelAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy,
                      tAttributeClass::kObservableFirst>(*task, {}, 12348,
                                                         tCaseInsensitiveWString(u"Missing"), status);
  tStatus2 refused;
  MAPIControl(task, kControlVerify, refused);
  EXPECT_EQ(refused.code, -200378);
  destroy(task);
}

TEST_F(Rosettes, SavedNavigationCounterAndDigitalChannelsTellTheDataTypeThatAProjectStoresThemIn) {
  // Channels of Dev1 saved as global channels, then asked about as a project's channels.
  const struct {
    const char16_t* name;
    void (*create)(tTask*, tNameList&, tStatus2&);
    nQWKVRA100::tChannelType type;
    std::uint32_t expected;
    std::int32_t code;
  } cases[] = {
      {u"North",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateNavigationChannels(t, u"North", u"Dev1/nav3", c, s);
       },
       15985, 0, 0},
      // The time of the records is a measurement that a project cannot store.
      {u"Fix",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateNavigationChannels(t, u"Fix", u"Dev1/nav6", c, s);
       },
       15985, 42, -224512},
      {u"Rate",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"Rate", 2.0, 100.0, 10373, 10280, 10164, 0.01, 8u,
                              tCaseInsensitiveWString(), c, s);
       },
       10131, 0, 0},
      {u"Pulses",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr1", u"Pulses", 10373, 10214, 0.0, 500.0, 0.25, c, s);
       },
       10132, 5, 0},
      // Digital channels by their number of lines: one line, or a port.
      {u"Port",
       [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDIPortChan(t, u"Dev1/port1", u"Port", c, s); },
       10151, 3, 0},
      {u"Line",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateDILineChan(t, u"Dev1/port0/line2", u"Line", c, s);
       },
       10151, 1, 0},
      {u"Outputs",
       [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDOPortChan(t, u"Dev1/port2", u"Outputs", c, s); },
       10153, 3, 0},
  };
  for (const auto& row : cases) {
    tTask* task = createTask();
    tNameList created;
    row.create(task, created, status);
    MAPISaveChannel(task, row.name, u"", u"tester", 0, 1, 1, 0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
  for (const auto& [name, create, type, expected, code] : cases) {
    SCOPED_TRACE(type);
    tStatus2 reading;
    nQWKVRA100::tChannelType found = 0;
    getProjectChannelType(u"", name, found, reading);
    EXPECT_EQ(found, type);
    std::uint32_t dataType = 42;
    getProjectChannelDataType(u"", name, dataType, reading);
    EXPECT_EQ(reading.code, code) << where(reading);
    EXPECT_EQ(dataType, expected);
  }
}

TEST_F(Rosettes, ANavigationChannelNeedsOneNavigationMeasurementOfItsPhysicalChannel) {
  // The counters of Dev1 report counter-input usages only, none of a navigation measurement.
  tTask* task = createTask();
  tNameList created;
  MAPICreateNavigationChannels(task, u"Heading", u"Dev1/ctr0", created, status);
  EXPECT_EQ(status.code, -200430);
  EXPECT_EQ(nTest::reportedText(status, 30), u"Dev1/ctr0");
  EXPECT_EQ(nTest::reportedText(status, 69), u"Heading");
  EXPECT_TRUE(created.empty());
  tStatus2 none;
  MAPICreateNavigationChannels(task, u"", u"", created, none);
  EXPECT_EQ(none.code, -200099);
  destroy(task);
}

}  // namespace
