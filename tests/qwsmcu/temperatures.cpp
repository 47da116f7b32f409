/*
 * Checks the temperature stages against reference table values, against their own inverses and
 * against the sensor equations. One table of thermocouple types drives the first two tests, and a
 * helper runs a list of values through a single thermocouple stage in either direction, with
 * degrees Celsius on one side and microvolts on the other. The later tests cover range boundaries,
 * refusals and raw formats, then chain a thermistor, two thermocouple stages and an adder into a
 * cold-junction compensation. The last one feeds voltages to resistance detectors and thermistors
 * and compares the temperatures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixture.h"
#include "qwsmcu/input/temperatureInputs.h"

namespace {

using namespace nQWMSRL100;
using nTest::tDoubleStream;

// The stages work in microvolts, so the test multiplies the printed value by 1000: 4.096 becomes
// 4096.
struct tPublished {
  double celsius;
  double millivolts;  // as the reference tables print them, to the microvolt
};

/// Each type's table values, its range of use, and the largest error that the standard states for its
/// inverse functions there.
struct tType {
  const char* name;
  std::uint32_t code;
  // The limits are in degrees Celsius and bound the round-trip test. The error, also in degrees,
  // is the whole tolerance there and part of it in the table test.
  double lowest, highest, inverseError;
  std::vector<tPublished> table;
};

// Rows must lie within the limits of their type, as the error bound holds only there. Some sit
// where one polynomial hands over to the next, such as 760 for type J and 1664.5 for types R and
// S, so a wrong choice of range or coefficient shows up.
const tType kTypes[] = {
    {"B", kThermocoupleB, 250.0, 1820.0, 0.03, {{250, 0.291}, {700, 2.431}, {1000, 4.834}, {1820, 13.820}}},
    {"E",
     kThermocoupleE,
     -200.0,
     1000.0,
     0.03,
     {{-200, -8.825}, {-100, -5.237}, {0, 0.0}, {100, 6.319}, {500, 37.005}, {1000, 76.373}}},
    {"J",
     kThermocoupleJ,
     -210.0,
     1200.0,
     0.05,
     {{-210, -8.095},
      {-200, -7.890},
      {100, 5.269},
      {500, 27.393},
      {760, 42.919},
      {1000, 57.953},
      {1200, 69.553}}},
    {"K",
     kThermocoupleK,
     -200.0,
     1372.0,
     0.06,
     {{-200, -5.891},
      {-100, -3.554},
      {0, 0.0},
      {100, 4.096},
      {400, 16.397},
      {500, 20.644},
      {1000, 41.276},
      {1372, 54.886}}},
    {"N",
     kThermocoupleN,
     -200.0,
     1300.0,
     0.04,
     {{-200, -3.990}, {100, 2.774}, {600, 20.613}, {1000, 36.256}, {1300, 47.513}}},
    {"R",
     kThermocoupleR,
     -50.0,
     1768.1,
     0.02,
     {{-50, -0.226}, {250, 1.923}, {1000, 10.506}, {1200, 13.228}, {1664.5, 19.739}, {1768.1, 21.103}}},
    {"S",
     kThermocoupleS,
     -50.0,
     1768.1,
     0.02,
     {{-50, -0.236}, {250, 1.874}, {1000, 9.587}, {1200, 11.951}, {1664.5, 17.536}, {1768, 18.693}}},
    {"T", kThermocoupleT, -200.0, 400.0, 0.04, {{-200, -5.603}, {-100, -3.379}, {100, 4.279}, {400, 20.872}}},
};

/// The chain of a thermocouple stage over a stream of doubles, in one direction.
std::vector<double> through(std::uint32_t type, tScalingDirection direction, std::vector<double> values,
                            tStatus2& status) {
  // The stream stays in scope until the read is done, because the stage draws its samples from it.
  tDoubleStream stream(std::move(values));
  iScaler* stage = tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(type, direction,
                                                                                     stream.leaf(), status);
  return stream.read(stage, status);
}

TEST(Thermocouples, MatchThePublishedTablesInBothDirections) {
  for (const tType& type : kTypes) {
    std::vector<double> celsius, microvolts;
    for (const tPublished& row : type.table) {
      celsius.push_back(row.celsius);
      microvolts.push_back(row.millivolts * 1000.0);
    }
    tStatus2 status;
    // Both directions start from the table and not from each other's result, so errors in the two
    // cannot cancel out.
    const auto emf = through(type.code, kTemperatureToVoltage, celsius, status);
    const auto back = through(type.code, kVoltageToTemperature, microvolts, status);
    // A table value is rounded to the microvolt, which moves the temperature by half a microvolt over the
    // thermocouple's sensitivity there.
    const auto slope = through(
        type.code, kTemperatureToVoltage,
        [&] {
          // A second evaluation 0.01 degree higher gives the sensitivity at each row. For a row at
          // the top of its range this asks slightly beyond it, for example 1820.01 for type B.
          std::vector<double> above = celsius;
          for (double& t : above) t += 0.01;
          return above;
        }(),
        status);
    ASSERT_EQ(status.code, 0) << type.name;
    for (std::size_t k = 0; k < celsius.size(); ++k) {
      // Half a microvolt is the rounding of the printed value, and 1e-6 leaves room for
      // floating-point error on top.
      EXPECT_NEAR(emf[k], microvolts[k], 0.5 + 1e-6) << type.name << " at " << celsius[k];
      // At 42 microvolts per degree, for example, the rounding is worth 0.5 / 42 = 0.012 degrees.
      // Where the sensitivity is low, the same half microvolt allows a larger deviation.
      const double microvoltsPerDegree = (slope[k] - emf[k]) / 0.01;
      EXPECT_NEAR(back[k], celsius[k], type.inverseError + 0.5 / microvoltsPerDegree)
          << type.name << " at " << microvolts[k] << " uV";
    }
  }
}

// The voltages go back unrounded, so no allowance for table rounding is needed and the inverse
// error alone is the limit. Steps of half a degree also reach the stretches between table rows.
TEST(Thermocouples, InverseFunctionsHoldThroughEveryRange) {
  for (const tType& type : kTypes) {
    std::vector<double> celsius;
    for (double t = type.lowest; t <= type.highest; t += 0.5) celsius.push_back(t);
    // The steps can miss the upper limit: for type R they end at 1768.0, short of 1768.1. Where
    // they do reach it, the value is merely tested twice.
    celsius.push_back(type.highest);
    tStatus2 status;
    // The inner call turns degrees into microvolts and the outer one turns them back, both
    // reporting to the same status.
    const auto back = through(type.code, kVoltageToTemperature,
                              through(type.code, kTemperatureToVoltage, celsius, status), status);
    ASSERT_EQ(status.code, 0);
    for (std::size_t k = 0; k < celsius.size(); ++k)
      ASSERT_NEAR(back[k], celsius[k], type.inverseError) << type.name << " at " << celsius[k];
  }
}

TEST(Thermocouples, BoundariesBelongToTheLowerRangeAndTypeKAddsItsTermAboveZero) {
  tStatus2 status;
  // Zero must come out as exactly 0.0. Above zero, type K adds a constant and an exponential term
  // that cancel at 0 only approximately, so an exact result shows that the boundary was computed
  // by the lower range.
  const auto k = through(kThermocoupleK, kTemperatureToVoltage, {500.0, -10.0, 0.0}, status);
  EXPECT_NEAR(k[0], 20644.0, 0.5);
  EXPECT_NEAR(k[1], -392.0, 0.5);  // the table's -0.392 mV, with no exponential term
  EXPECT_EQ(k[2], 0.0);
  EXPECT_EQ(through(kThermocoupleK, kVoltageToTemperature, {0.0}, status)[0], 0.0);
}

TEST(Thermocouples, RefuseAnUnknownTypeAndPassRawFormatsThrough) {
  tStatus2 status;
  // The returned values are of no interest; the refusal of the unknown type is in the status.
  through(10000, kVoltageToTemperature, {1.0}, status);
  EXPECT_EQ(status.code, -50150);

  tDoubleStream stream({-7.0, 12.0});
  tStatus2 raw;
  // A new status is used because the first one already carries the refusal above.
  iScaler* stage = tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(
      kThermocoupleK, kVoltageToTemperature, stream.leaf(), raw);
  tScaler held(stage, raw);
  std::int32_t codes[2] = {};
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(stream.values.data())};
  const std::uint32_t strides[] = {8};
  // In a raw format the stage does no conversion: the doubles -7.0 and 12.0 arrive as the integers
  // -7 and 12, not as temperatures.
  stage->scale(codes, 4, buffers, strides, 0, 2, kFormatRawI32, raw);
  EXPECT_EQ(raw.code, 0);
  EXPECT_EQ(codes[0], -7);
  EXPECT_EQ(codes[1], 12);
  // An unsupported format has a width of 0 and sets an error. This comes after the check for zero,
  // since it spoils the same status.
  EXPECT_EQ(stage->getScaledDataWidth(kFormatPortU8, raw), 0u);
  EXPECT_EQ(raw.code, -50150);
}

/// A thermocouple's voltage and a thermistor at its cold junction, on one stream of two channels: the
/// junction's temperature, turned into the voltage that it hides and added to the measured one, gives
/// the true temperature through the inverse function.
TEST(Thermocouples, ColdJunctionCompensationGivesTheTrueTemperature) {
  constexpr double kA = 1.295361e-3, kB = 2.343159e-4, kC = 1.018703e-7, kCurrent = 1e-4;
  constexpr double kThermistorOhms = 5000.0;
  const double l = std::log(kThermistorOhms);
  // The thermistor equation 1 / T = A + B * l + C * l^3, with l the logarithm of the resistance,
  // gives kelvins; 273.15 takes them to Celsius. It is worked out here separately, as a reference
  // for the chain.
  const double junction = 1.0 / ((l * kC * l + kB) * l + kA) - 273.15;
  ASSERT_NEAR(junction, 25.0, 0.05);
  // The junction's voltage of type K by the reference function and its exponential term.
  tStatus2 status;
  const double hidden = through(kThermocoupleK, kTemperatureToVoltage, {junction}, status)[0];
  // The hidden part is about 1000 microvolts at 25 degrees, which leaves about 15397 to be
  // measured.
  const double measured = 16397.0 - hidden;  // the table's 16.397 mV at 400 degrees, less the junction's

  std::vector<double> frames;
  // The two channels differ in unit: the first is in microvolts, the second in volts, 5000 ohms *
  // 1e-4 A = 0.5 V.
  for (int k = 0; k < 3; ++k) frames.insert(frames.end(), {measured, kThermistorOhms * kCurrent});
  auto* volts = tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, 0, 0, status);
  auto* thermistorVolts = tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, 8, 0, status);
  auto* thermistor = tScalerFactory::createInputThermistorScaler(0, 0, kCurrent, 0, 0, kA, kB, kC, 273.15,
                                                                 thermistorVolts, status);
  // The thermistor's temperature becomes microvolts here, the unit of the measured channel, so the
  // adder can take both as they are.
  auto* junctionVolts = tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(
      kThermocoupleK, kTemperatureToVoltage, thermistor, status);
  auto* sum = tScalerFactory::createInputAddingScaler(volts, junctionVolts, status);
  // The sum is back at about 16397 microvolts, which the inverse function turns into 400 degrees.
  // Only this outermost stage is put in a holder; the others are reached through it.
  tScaler top(tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(
                  kThermocoupleK, kVoltageToTemperature, sum, status),
              status);
  std::vector<double> out(3);
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(frames.data())};
  const std::uint32_t strides[] = {16};
  top->scale(out.data(), 8, buffers, strides, 0, 3, kFormatF64, status);
  ASSERT_EQ(status.code, 0);
  // The tolerance is the inverse error of type K plus half a microvolt of table rounding at about
  // 42 microvolts per degree, together about 0.072 degrees.
  for (double t : out) EXPECT_NEAR(t, 400.0, 0.06 + 0.5 / 42.0);
}

TEST(ResistiveSensors, FollowTheirEquations) {
  tStatus2 status;
  // Platinum detector of 100 ohms, 1 mA, four wires.
  auto rtd = [&](double v) {
    tDoubleStream stream({v});
    return stream.read(tScalerFactory::createInputRTDScaler(1e-3, 100, 3.9083e-3, -5.775e-7, -4.183e-12, 0, 4,
                                                            stream.leaf(), status),
                       status)[0];
  };
  EXPECT_EQ(rtd(0.1), 0.0);
  // The zero is a negative one. The equality above cannot tell, since -0.0 equals 0.0, so the sign
  // bit is tested separately.
  EXPECT_TRUE(std::signbit(rtd(0.1)));
  EXPECT_NEAR(rtd(0.13851), 100.01, 0.01);
  // 80 ohms lies below the value at 0 degrees, where the equation's third coefficient also takes
  // part.
  EXPECT_NEAR(rtd(0.08), -50.77, 0.01);

  const struct {
    std::int32_t wires;
    double expected;
  } leads[] = {{3, 0.0}, {2, 0.0}, {4, 0.0}};
  for (const auto& each : leads) {
    // A lead of 1 ohm: three wires take it away once, two wires twice.
    const double ohms = 100.0 + (each.wires == 3 ? 1.0 : each.wires == 2 ? 2.0 : 0.0);
    // The readings are 101, 102 and 100 ohms for three, two and four wires, and each must come
    // down to 0 degrees. With four wires the lead resistance is passed as well but must have no
    // effect.
    tDoubleStream stream({ohms * 1e-3});
    const double t =
        stream.read(tScalerFactory::createInputRTDScaler(1e-3, 100, 3.9083e-3, -5.775e-7, -4.183e-12, 1.0,
                                                         each.wires, stream.leaf(), status),
                    status)[0];
    EXPECT_NEAR(t, each.expected, 1e-9) << each.wires;
  }

  auto thermistor = [&](std::uint32_t excitation, double value, double v) {
    tDoubleStream stream({v});
    return stream.read(
        tScalerFactory::createInputThermistorScaler(0, excitation, value, 5000.0, 0, 1.295361e-3, 2.343159e-4,
                                                    1.018703e-7, 273.15, stream.leaf(), status),
        status)[0];
  };
  // With current excitation the resistance is 0.5 / 1e-4 = 5000 ohms.
  const double atFiveThousandOhms = thermistor(0, 1e-4, 0.5);
  EXPECT_NEAR(atFiveThousandOhms, 25.0, 0.05);
  // Here 2.5 V drives the thermistor through the 5000-ohm resistor: 5000 * 1.25 / (2.5 - 1.25) is
  // again 5000 ohms, so the temperature must match to the last bit.
  EXPECT_EQ(thermistor(kExcitationVoltageThroughResistor, 2.5, 1.25), atFiveThousandOhms);
  // All the stages of this test report to one status, so this single check covers them.
  EXPECT_EQ(status.code, 0);
}

}  // namespace
