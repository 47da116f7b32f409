// Sensor channels and custom scales on the simulated device: each reads its own range, the signal
// spanning most of it, clocked and on demand.

#include <algorithm>
#include <functional>

#include "fixture.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/tasks/taskControl.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

/// Values that these channels pass through to the device. The device takes any units value of its span:
/// the scaling does not depend on it.
constexpr std::int32_t kDegreesCelsius = 10143;
constexpr std::int32_t kG = 10186, kMillivoltsPerG = 12509, kStrain = 10299, kPt3851 = 12599, kOhms = 10384;
constexpr std::int32_t kNewtons = 15875, kMillivoltsPerVolt = 15897;
constexpr std::int32_t kThermocoupleK = 10073;
constexpr std::int32_t kThermocoupleJ = 10072;
// This has the same value as kExcitationSource but goes to a different argument: the thermocouple
// rows pass it, while the bridge, RTD, thermistor, accelerometer and resistance rows pass the
// other.
constexpr std::int32_t kColdJunctionSource = 10200;
constexpr std::int32_t kExcitationSource = 10200;
constexpr std::int32_t kFourWire = 4;
constexpr std::int32_t kQuarterBridgeI = 10271;
constexpr std::int32_t kFullBridgeI = 10182;
constexpr std::int32_t kAmps = 10342;

// Only the extremes of a run are kept, because the checks compare nothing but the limits and the
// width between them.
struct tRead {
  double low = 0, high = 0;
};

/// Reads `count` samples of the task's one channel, clocked or on demand.
tRead readAll(tMeasurementRoad& road, tTask* task, bool clocked, tStatus2& status) {
  constexpr std::uint64_t kSamples = 2000;
  // The seeds lie beyond any reading, so the first sample replaces both. If nothing is read, they
  // stay as they are and high - low is -2e300, so the spanning check in expectInsideAndSpanning
  // fails even though both limit checks would pass.
  tRead got{1e300, -1e300};
  auto take = [&](const tSamples& samples) {
    for (double value : samples.values) {
      got.low = std::min(got.low, value);
      got.high = std::max(got.high, value);
    }
  };
  // The clocked branch has no start or stop of its own: the read starts the task. At 100 kHz the
  // 2000 samples take 20 ms and, at 1000 samples a period, cover two whole periods, so both peaks
  // are met.
  if (clocked) {
    tMeasurementRoad::clock(task, 100000.0, kSamples, status);
    take(road.read(task, kSamples, status));
  } else {
    // On demand each read is one sample, and the signal's phase goes on from read to read.
    MAPIControl(task, kControlStart, status);
    // There are 200 passes of ten samples, the same total as in the clocked branch. Any non-zero
    // code ends the loop, a warning as well as an error, and the caller then reports it.
    for (std::uint64_t sample = 0; sample < kSamples && status.code == 0; sample += 10)
      take(road.read(task, 10, status));
    MAPIControl(task, kControlStop, status);
  }
  return got;
}

using tCreate = std::function<void(tTask*, tNameList&, tStatus2&)>;

// Runs one channel through both ways of reading and checks the extremes against the limits, which
// are in the channel's own scaled units. A failed ASSERT leaves only this function, so the
// caller's loop still goes on to its next row.
void expectInsideAndSpanning(tMeasurementRoad& road, const char* what, const tCreate& create, double minimum,
                             double maximum) {
  for (const bool clocked : {true, false}) {
    // Each pass builds its own task, since the clocked pass sets a sample clock on it and the
    // on-demand pass needs a task without one.
    tTask* task = road.createTask(u"Sensor");
    tNameList created;
    tStatus2 status;
    create(task, created, status);
    ASSERT_EQ(status.code, 0) << what << " " << where(status);
    const tRead got = readAll(road, task, clocked, status);
    const char* how = clocked ? " clocked" : " on demand";
    EXPECT_EQ(status.code, 0) << what << how << " " << where(status);
    // The limits are compared without tolerance. On a linear channel the sine reaches 97 % of the
    // half range and the noise adds at most 1.5 %, so a range of -5 to 5 peaks near 4.925.
    EXPECT_GE(got.low, minimum) << what << how;
    EXPECT_LE(got.high, maximum) << what << how;
    // Catches a signal that is stuck or wrongly scaled yet still inside the limits. For 1 to 5 V
    // the width is 4 V, so at least 3.2 V must be covered, and the sine covers about 3.88 V. The
    // slack leaves room for sensors whose scaling is not linear.
    EXPECT_GE(got.high - got.low, 0.8 * (maximum - minimum)) << what << how;
    tMeasurementRoad::destroy(task);
  }
}

TEST_F(MeasurementRoad, SensorChannelsReadInsideTheirRangeAndSpanIt) {
  const tCaseInsensitiveWString none;
  // The minimum and maximum here must repeat the limits inside the row's create call: the device
  // gets those, while the checks use these.
  const struct {
    const char* sensor;
    double minimum, maximum;
    tCreate create;
  } sensors[] = {
      // A voltage range above 0 V reads in codes of its own, as one around 0 V does.
      {"voltage of 1 to 5 V", 1.0, 5.0,
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIVoltageChan(t, u"Dev1/ai10", u"", -1, 1.0, 5.0, kVolts, none, c, s);
       }},
      {"thermocouple K", 0.0, 400.0,
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIThrmcplChan(t, u"Dev1/ai0", u"", 0.0, 400.0, kDegreesCelsius, kThermocoupleK,
                                 kColdJunctionSource, 25.0, u"", c, s);
       }},
      {"thermocouple J below freezing", -100.0, 50.0,
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIThrmcplChan(t, u"Dev1/ai1", u"", -100.0, 50.0, kDegreesCelsius, kThermocoupleJ,
                                 kColdJunctionSource, 30.0, u"", c, s);
       }},
      {"accelerometer", -5.0, 5.0,
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIAccelChan(t, u"Dev1/ai2", u"", -1, -5.0, 5.0, kG, 100.0, kMillivoltsPerG,
                               kExcitationSource, 0.004, none, c, s);
       }},
      {"strain gage", -0.001, 0.001,
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIStrainGageChan(t, u"Dev1/ai3", u"", -0.001, 0.001, kStrain, kQuarterBridgeI, 2.0, 0.0,
                                    kExcitationSource, 2.5, 0.3, 350.0, 0.0, none, c, s);
       }},
      {"RTD", -50.0, 200.0,
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIRTDChan(t, u"Dev1/ai4", u"", -50.0, 200.0, kDegreesCelsius, kPt3851, kFourWire,
                             kExcitationSource, 0.001, 100.0, c, s);
       }},
      {"thermistor", 0.0, 80.0,
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIThrmstrChanIex(t, u"Dev1/ai5", u"", 0.0, 80.0, kDegreesCelsius, kFourWire,
                                    kExcitationSource, 0.0001, 1.295361e-3, 2.343159e-4, 1.018703e-7, c, s);
       }},
      {"current", 0.004, 0.02,
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAICurrentChan(t, u"Dev1/ai6", u"", -1, 0.004, 0.02, kAmps, -1, 249.0, none, c, s);
       }},
      {"resistance", 0.0, 2000.0,
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIResistanceChan(t, u"Dev1/ai7", u"", 0.0, 2000.0, kOhms, kFourWire, kExcitationSource,
                                    0.001, none, c, s);
       }},
      {"force bridge", 0.0, 500.0,
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // Two points fix the line: 0 mV/V is 0 N and 2 mV/V is 1000 N. The 0 to 500 N asked for
         // therefore uses its lower half, up to 1 mV/V.
         MAPICreateAIForceBridgeTwoPointLinChan(t, u"Dev1/ai8", u"", 0.0, 500.0, kNewtons, kFullBridgeI,
                                                kExcitationSource, 2.5, 350.0, 0.0, 2.0, kMillivoltsPerVolt,
                                                0.0, 1000.0, kNewtons, none, c, s);
       }},
  };
  for (const auto& [sensor, minimum, maximum, create] : sensors)
    expectInsideAndSpanning(*this, sensor, create, minimum, maximum);
}

TEST_F(MeasurementRoad, EachKindOfCustomScaleReadsInsideItsScaledRange) {
  tCaseInsensitiveWString made;
  tStatus2 making;
  // Each maps 0 to 5 V onto 0 to 100, some way.
  MAPICreateLinScale(u"Line", 20.0, 0.0, kVolts, u"%", made, making);
  // The scaled limits come first and the volts after them, so 5 V reads as 100.
  MAPICreateMapScale(u"Map", 0.0, 100.0, 0.0, 5.0, kVolts, u"%", made, making);
  // Forward coefficients come first, lowest power first, then those of the way back. At 5 V the
  // forward ones give 16 * 5 + 0.8 * 25 = 100, and at 100 the others give about 5.002 V, a fit and
  // not an exact inverse.
  MAPICreatePolynomialScale(u"Square", {0.0, 16.0, 0.8}, {3.19477e-3, 61.7815e-3, -157.041e-6, 391.418e-9},
                            kVolts, u"%", made, making);
  MAPICreateTableScale(u"Table", {0.0, 1.0, 5.0}, {0.0, 50.0, 100.0}, kVolts, u"%", made, making);
  ASSERT_EQ(making.code, 0) << where(making);
  for (const char16_t* scale : {u"Line", u"Map", u"Square", u"Table"}) {
    const std::string name(scale, scale + std::char_traits<char16_t>::length(scale));
    expectInsideAndSpanning(
        *this, name.c_str(),
        [&](tTask* t, tNameList& c, tStatus2& s) {
          // The limits are in scaled units, so 0 to 100 stands for about 0 to 5 V at the input,
          // although the units argument is still volts.
          MAPICreateAIVoltageChan(t, u"Dev1/ai9", u"", -1, 0.0, 100.0, kVolts, scale, c, s);
        },
        0.0, 100.0);
  }
}

TEST_F(MeasurementRoad, EachKindOfCustomScaleReadsTheDevicesVoltsThroughIt) {
  // The range goes down through the scale to the volts that the device measures over, and each sample's
  // volts come up through the scale.
  const std::vector<double> square{0.0, 16.0, 0.8}, back{3.19477e-3, 61.7815e-3, -157.041e-6, 391.418e-9};
  const std::vector<double> raw{0.0, 1.0, 5.0}, scaled{0.0, 50.0, 100.0};
  const auto polynomial = [](const std::vector<double>& c, double x) {
    double value = 0;
    // Horner's rule, from the highest power down. For the square at 5 V: 0.8, then 0.8 * 5 + 16 =
    // 20, then 20 * 5 + 0 = 100.
    for (auto at = c.rbegin(); at != c.rend(); ++at) value = value * x + *at;
    return value;
  };
  // Interpolates within one of the two segments, so it fits only a table of three points. At 3 V
  // the second is chosen: 50 + (3 - 1) * 50 / 4 = 75. Volts outside the table continue the nearest
  // segment's line.
  const auto table = [&](double volts) {
    const std::size_t at = volts < raw[1] ? 1 : 2;
    return scaled[at - 1] + (volts - raw[at - 1]) * (scaled[at] - scaled[at - 1]) / (raw[at] - raw[at - 1]);
  };
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Line", 20.0, 0.0, kVolts, u"%", made, status);
  MAPICreateMapScale(u"Map", 0.0, 100.0, 0.0, 5.0, kVolts, u"%", made, status);
  MAPICreatePolynomialScale(u"Square", square, back, kVolts, u"%", made, status);
  MAPICreateTableScale(u"Table", raw, scaled, kVolts, u"%", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    const char16_t* scale;
    // The volts that 0 to 100 becomes on the way down through the scale. The square takes them
    // from its back polynomial: with plain 0 and 5 the expected samples would be off by up to
    // about 0.06, far beyond the 1e-6 allowed.
    double low, high;
    std::function<double(double)> scaling;
  } cases[] = {
      {u"Line", 0.0, 5.0, [](double volts) { return 20.0 * volts; }},
      {u"Map", 0.0, 5.0, [](double volts) { return 20.0 * volts; }},
      {u"Square", polynomial(back, 0.0), polynomial(back, 100.0),
       [&](double volts) { return polynomial(square, volts); }},
      {u"Table", 0.0, 5.0, table},
  };
  for (const auto& [scale, low, high, scaling] : cases) {
    SCOPED_TRACE(std::string(scale, scale + std::char_traits<char16_t>::length(scale)));
    tTask* task = createTask(u"Scaled");
    tNameList created;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, 0.0, 100.0, kVolts, scale, created, status);
    clock(task, 1000.0, 100, status);
    const tSamples samples = read(task, 100, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // The loop below runs to samples.count, so without this check a short or empty read would pass
    // with little or nothing compared.
    ASSERT_EQ(samples.count, 100u);
    for (std::uint64_t sample = 0; sample < samples.count; ++sample)
      ASSERT_NEAR(samples.at(0, sample), scaling(testsupport::producedVolts(sample, 0, 1, low, high)), 1e-6)
          << sample;
    destroy(task);
  }
}

// The range is checked in volts after scaling back, and only at verification: creating the channel
// with too wide a range still succeeds.
TEST_F(MeasurementRoad, AScaledRangeThatTheDeviceCannotMeasureIsRefusedAtVerification) {
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Milli", 1000.0, 0.0, kVolts, u"mV", made, status);
  tTask* task = createTask(u"Scaled");
  tNameList created;
  // 5000 mV is inside the device's range, 20000 mV is not.
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -5000.0, 5000.0, kVolts, u"Milli", created, status);
  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  tTask* beyond = createTask(u"Beyond");
  // At 1000 mV per volt this asks for -20 to 20 V, where the task before asked for -5 to 5 V.
  MAPICreateAIVoltageChan(beyond, u"Dev1/ai0", u"", -1, -20000.0, 20000.0, kVolts, u"Milli", created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The expected refusal gets a status of its own, so the fixture's status stays free of it for
  // the calls that must succeed.
  tStatus2 refused;
  MAPIControl(beyond, kControlVerify, refused);
  EXPECT_EQ(refused.code, -200077);
  destroy(task);
  destroy(beyond);
}

}  // namespace
}  // namespace mapiroads
