// Settings that the device cannot work with are refused when they are set or when the task is verified,
// and the report names the channel, the setting, its value and what is allowed.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

#include "fixture.h"
#include "mapiteds/tedsStreams.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"
#include "qwmsai/utilities/numberConversions.h"
#include "refusals.h"
#include "support/home.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;
using tCreate = std::function<void(tTask*, tNameList&, tStatus2&)>;

// A NaN compares false with every number, so a plain check against a lower or an upper limit does
// not catch it by itself. The tests pass it as a measurement time, a polynomial coefficient, a
// scale's slope and a read time-out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Fills the scale argument of the create calls for channels that read without a custom scale; rows
// that go through a scale pass its name instead.
const tCaseInsensitiveWString kNoScale;

/// Values that the measurement interface passes through to the device.
constexpr std::int32_t kHertz = 10373;
constexpr std::int32_t kSeconds = 10364;
constexpr std::int32_t kCountRisingEdges = 10280;
// Uses a single counter and writes neither the measurement time nor the divisor of the create
// call. The two methods below it also occupy the other counter of the pair and bring rules of
// their own for time and divisor, so rows that test something else pass this one.
constexpr std::int32_t kLowFrequencyOneCounter = 10164;
constexpr std::int32_t kLargeRangeTwoCounters = 10157;
constexpr std::int32_t kHighFrequencyTwoCounters = 10205;
constexpr std::int32_t kTwoPulseEncoder = 10089;
constexpr std::int32_t kMetresPerSecond = 15959;
constexpr std::int32_t kNewtons = 15876;
constexpr std::int32_t kFullBridge = 10182;
// The same number also serves as the internal place of a current's shunt, where a test below names
// it kInternalShunt.
constexpr std::int32_t kInternalExcitation = 10200;
constexpr std::int32_t kMillivoltsPerVolt = 15897;
constexpr std::int32_t kDegreesCelsius = 10143;
constexpr std::int32_t kFourWire = 4;
constexpr std::int32_t kStrain = 10299;
constexpr std::int32_t kQuarterBridge = 10271;
constexpr std::int32_t kThermocoupleB = 10047;
constexpr std::int32_t kThermocoupleT = 10086;
constexpr std::int32_t kConstantJunction = 10116;
constexpr std::int32_t kJunctionFromChannel = 10113;
// The same number as kHertz. This name fills the units argument of pulse outputs, the other that
// of counter inputs.
constexpr std::int32_t kPulsesInHertz = 10373;
constexpr std::int32_t kIdleLow = 10214;
constexpr std::int32_t kOhms = 10384;
constexpr std::int32_t kPt3851 = 12599;
constexpr std::int32_t kSine = 14751;
// Conditions of an analog window trigger: 0 fires when the signal comes into the window from
// outside, 1 when it goes out again after having been inside. Neither fires merely because the run
// begins on the wanted side.
constexpr std::int32_t kEnteringWindow = 0;
constexpr std::int32_t kLeavingWindow = 1;

/// Creates the channel in a new task, which it verifies; gives back the first failure.
tStatus2 createAndVerify(tMeasurementRoad& road, const tCreate& create) {
  tTask* task = road.createTask();
  tNameList created;
  tStatus2 status;
  create(task, created, status);
  // Verification runs only after a creation without error, so a refusal at creation is what comes
  // back and no later one replaces it. The caller cannot tell from the result at which of the two
  // steps the refusal came; tests for which that matters create the task themselves and look at
  // both.
  if (status.code == 0) status = verify(task);
  // Reached on both paths, so no task outlives the call, whatever came of it. The returned status
  // is a value of its own and stays readable after the task is gone.
  tMeasurementRoad::destroy(task);
  return status;
}

// Each row breaks one of two rules for a range on Dev1/ctr0. With 1000.0 to 2.0 the maximum lies
// below the minimum, and the report names the maximum with the minimum as its lower limit. With a
// minimum of -1.0 the report names the minimum, with 0.0 as its lower limit. Both kinds carry the
// code -200077.
TEST_F(MeasurementRoad, ACounterInputRangeThatSpansNothingOrFallsBelowZeroIsRefusedNamingChannelAndValue) {
  const std::initializer_list<const char*> kSpansNothing = {"Attribute: CounterInputMaximum",
                                                            "Requested value:  2.0", "Minimum value:  1.0e3",
                                                            "Channel: Dev1/ctr0"};
  // A frequency, a period or the time between edges is never negative: a minimum below zero is refused,
  // naming the minimum.
  const std::initializer_list<const char*> kNegative = {
      "Attribute: CounterInputMinimum", "Requested value: -1.0", "Minimum value:  0.0", "Channel: Dev1/ctr0"};
  const struct {
    const char* what;
    tCreate create;
    // Report lines, matched character by character up to their end. A floating-point value keeps a
    // column for its sign, so 2.0 stands two spaces after the colon and -1.0 one; integers have no
    // such column. Large and small values take an exponent that is a multiple of three, as in
    // 1.0e3 for 1000.
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"frequency",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // After the channel's name come minimum, maximum, units, starting edge, method,
         // measurement time and divisor. The 0.01 and 4 at the end have no effect here, because
         // the one-counter method leaves both unwritten.
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 1000.0, 2.0, kHertz, kCountRisingEdges,
                              kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
       },
       kSpansNothing},
      {"period",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 1000.0, 2.0, kSeconds, kCountRisingEdges,
                                kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
       },
       kSpansNothing},
      {"pulse width",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseWidthChan(t, u"Dev1/ctr0", u"", 1000.0, 2.0, kSeconds, kCountRisingEdges, kNoScale,
                                    c, s);
       },
       kSpansNothing},
      {"linear velocity",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCILinVelocityChan(t, u"Dev1/ctr0", u"", 1000.0, 2.0, kTwoPulseEncoder, kMetresPerSecond,
                                     0.001, kNoScale, c, s);
       },
       kSpansNothing},
      {"pulse frequency",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The pulse inputs have create calls without a starting edge or a scale, yet their limits
         // land in the same two attributes, so they are expected to give the same report lines as
         // the other measurements.
         MAPICreateCIPulseChanFreq(t, u"Dev1/ctr0", u"", 1000.0, 2.0, kHertz, c, s);
       },
       kSpansNothing},
      {"negative frequency",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", -1.0, 1000.0, kHertz, kCountRisingEdges,
                              kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
       },
       kNegative},
      {"negative period",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", -1.0, 1000.0, kSeconds, kCountRisingEdges,
                                kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
       },
       kNegative},
      {"negative pulse width",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The maximum of 0.1 lies above the minimum of -1.0, so the order of the range is in
         // order and the sign of the minimum is all that is left to refuse.
         MAPICreateCIPulseWidthChan(t, u"Dev1/ctr0", u"", -1.0, 0.1, kSeconds, kCountRisingEdges, kNoScale, c,
                                    s);
       },
       kNegative},
      {"negative semi-period",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCISemiPeriodChan(t, u"Dev1/ctr0", u"", -1.0, 0.1, kSeconds, kNoScale, c, s);
       },
       kNegative},
      {"negative separation of two edges",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCITwoEdgeSepChan(t, u"Dev1/ctr0", u"", -1.0, 1.0, kSeconds, kCountRisingEdges, 10171,
                                    kNoScale, c, s);
       },
       kNegative},
      {"negative pulse time",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseChanTime(t, u"Dev1/ctr0", u"", -1.0, 0.1, kSeconds, c, s);
       },
       kNegative},
      {"negative pulse frequency",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseChanFreq(t, u"Dev1/ctr0", u"", -1.0, 1000.0, kHertz, c, s);
       },
       kNegative},
  };
  for (const auto& [what, create, lines] : cases) {
    SCOPED_TRACE(what);
    // The same three steps for each row: create in a new task, verify, compare. The rows differ in
    // the create call and share two lists of lines, so a measurement whose report names another
    // attribute or another limit fails under its own trace.
    expectRefused(createAndVerify(*this, create), -200077, lines);
  }
  // A range of one value spans nothing either; one that spans something verifies.
  expectRefused(createAndVerify(*this,
                                [](tTask* t, tNameList& c, tStatus2& s) {
                                  // Both ends are 0.5, so the maximum does not lie above the
                                  // minimum: equality counts as an empty range. The report prints
                                  // the value and its limit alike, as 500.0e-3.
                                  MAPICreateCIDutyCycleChan(t, u"Dev1/ctr0", u"", 0.5, 0.5, kCountRisingEdges,
                                                            kNoScale, c, s);
                                }),
                -200077, {"Requested value:  500.0e-3", "Minimum value:  500.0e-3"});
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // Close to the first row with its two ends in the right order, 2.0
                              // to 1000.0: it verifies, which ties that row's refusal to the order
                              // of the numbers and not to either number alone.
                              MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 1000.0, kHertz,
                                                   kCountRisingEdges, kLowFrequencyOneCounter, 0.01, 4u,
                                                   kNoScale, c, s);
                            })
                .code,
            0);
}

// Walks the maximum of each kind of counter range past one end of what 32 bits of 50 ns ticks can
// hold. The minimum stays at 0.0, 0.1 or 2.0, values that do not exceed the limits themselves, so
// the report has to name the maximum. The last loop takes the outermost ranges that still fit.
TEST_F(MeasurementRoad, ACounterInputRangeBeyondWhatItsTimebaseCanTimeIsRefusedNamingTheSpanItCan) {
  // The counter times an interval between two edges in 2 to 2^32 - 1 ticks of its 20 MHz timebase: a
  // period or a phase of 100 ns to 214.74836475 s, a frequency of one period up to 10 MHz, one of a
  // pulse's two phases up to 5 MHz; a range whose maximum lies outside that is refused, naming the span
  // in values that it takes.
  const auto frequency = [](double minimum, double maximum) {
    // Copies the two limits, because the inner function is stored in a table and runs long after
    // the outer call has returned; references to the parameters would dangle by then. The other
    // creators that return a function do the same.
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", minimum, maximum, kHertz, kCountRisingEdges,
                           kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
    };
  };
  // A period is limited directly by the ticks. The longest one that the test expects to verify,
  // 214.7483647 s, is 4294967294 ticks of 50 ns, one tick below the most that the counter holds.
  const auto period = [](double minimum, double maximum) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", minimum, maximum, kSeconds, kCountRisingEdges,
                             kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
    };
  };
  const auto pulseTicks = [](double minimum, double maximum) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      // Limits in ticks need no conversion through the 50 ns of a tick: the span is 2 to
      // 4294967295 as it stands, and 4294967295.0 is exact in a double.
      MAPICreateCIPulseChanTicks(t, u"Dev1/ctr0", u"", u"OnboardClock", minimum, maximum, c, s);
    };
  };
  // 20 MHz divided by 2^32 - 1 ticks gives 0.00465661287 Hz, and divided by 2 ticks it gives 10
  // MHz. The lower limit is printed as 4.656613e-3, rounded up, so that the number shown still
  // lies within the span.
  const std::initializer_list<const char*> kFrequencies = {"Minimum value:  4.656613e-3",
                                                           "Maximum value:  10.0e6"};
  // Two ticks of 50 ns are 100 ns, and 4294967295 ticks are 214.74836475 s. The upper limit is
  // printed rounded down, as 214.748364.
  const std::initializer_list<const char*> kTimes = {"Minimum value:  100.000000e-9",
                                                     "Maximum value:  214.748364"};
  const struct {
    const char* what;
    tCreate create;
    // The value asked for, as the report prints it. It differs from row to row, while the span
    // depends only on whether the measurement takes frequencies, times or ticks.
    const char* requested;
    std::initializer_list<const char*> span;
  } cases[] = {
      {"frequency of a terahertz", frequency(2.0, 1e12), "Requested value:  1.0e12", kFrequencies},
      {"frequency below one period of the longest", frequency(0.0, 1e-3), "Requested value:  1.0e-3",
       kFrequencies},
      {"period of a thousand seconds", period(2.0, 1e3), "Requested value:  1.0e3", kTimes},
      {"period shorter than two ticks", period(0.0, 5e-8), "Requested value:  50.000000e-9", kTimes},
      {"pulse width",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // A width of 500 s would take 1e10 ticks of 50 ns, more than twice the 4294967295 that
         // fit in the counter. The three rows after this one ask for the same 500 s through other
         // measurements of time.
         MAPICreateCIPulseWidthChan(t, u"Dev1/ctr0", u"", 0.1, 500.0, kSeconds, kCountRisingEdges, kNoScale,
                                    c, s);
       },
       "Requested value:  500.0", kTimes},
      {"semi-period",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCISemiPeriodChan(t, u"Dev1/ctr0", u"", 0.1, 500.0, kSeconds, kNoScale, c, s);
       },
       "Requested value:  500.0", kTimes},
      {"separation of two edges",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCITwoEdgeSepChan(t, u"Dev1/ctr0", u"", 0.1, 500.0, kSeconds, kCountRisingEdges, 10171,
                                    kNoScale, c, s);
       },
       "Requested value:  500.0", kTimes},
      {"pulse time",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseChanTime(t, u"Dev1/ctr0", u"", 0.1, 500.0, kSeconds, c, s);
       },
       "Requested value:  500.0", kTimes},
      {"pulse frequency",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // A pulse has two phases, and each needs its own two ticks: four ticks of 50 ns make 200
         // ns, hence 5 MHz. At the slow end both phases may last 2^32 - 1 ticks, which gives 20
         // MHz / (2 * 4294967295), about 2.3283064e-3 Hz, printed rounded up as 2.328307e-3.
         MAPICreateCIPulseChanFreq(t, u"Dev1/ctr0", u"", 2.0, 6e6, kHertz, c, s);
       },
       "Requested value:  6.0e6",
       {"Minimum value:  2.328307e-3", "Maximum value:  5.0e6"}},
      {"pulse ticks",
       pulseTicks(2.0, 5e9),
       "Requested value:  5.0e9",
       {"Minimum value:  2.0", "Maximum value:  4.294967e9"}},
  };
  for (const auto& [what, create, requested, span] : cases) {
    SCOPED_TRACE(what);
    const tStatus2 refused = createAndVerify(*this, create);
    // One refusal is checked in two calls: first the lines that each row shares but for the value
    // asked for, then the span. Both look at the same status, so the channel is created and
    // verified once per row.
    expectRefused(refused, -200077, {"Attribute: CounterInputMaximum", requested, "Channel: Dev1/ctr0"});
    expectRefused(refused, -200077, span);
  }
  // The ends of what it times verify.
  for (const tCreate& create : {tCreate(frequency(0.0, 1e7)), tCreate(period(0.0, 214.7483647)),
                                tCreate(pulseTicks(2.0, 4294967295.0))})
    EXPECT_EQ(createAndVerify(*this, create).code, 0);
}

// The mirror of the test before it: here the maximum fits the timebase and the minimum does not,
// so the report names CounterInputMinimum. For a frequency the low end is the long period: 1e-3 Hz
// is 1000 s or 2e10 ticks, far more than 2^32 - 1.
TEST_F(MeasurementRoad, ACounterInputRangeReachingBelowWhatItsTimebaseCanTimeIsRefusedNamingItsMinimum) {
  // A frequency's minimum gives the longest period that the counter must time, a period's minimum the
  // shortest: either beyond 2 to 2^32 - 1 ticks of the 20 MHz timebase cannot be measured. A minimum of 0
  // leaves the range open below.
  const auto frequency = [](double minimum, std::int32_t method) {
    // Takes the method as well, since the rule must hold for the large-range method too. Dividing
    // the periods there does not widen the span: the longest single period still has to fit in the
    // count.
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", minimum, 100.0, kHertz, kCountRisingEdges, method, 0.01, 4u,
                           kNoScale, c, s);
    };
  };
  // 1e-8 s is a fifth of a tick, so it is refused; 1e-7 s is exactly two ticks and verifies; 0.0
  // sets no lower bound and verifies as well.
  const auto period = [](double minimum) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", minimum, 1.0, kSeconds, kCountRisingEdges,
                             kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
    };
  };
  // At 0.0025 Hz a pulse lasts 400 s, which two phases of at most 214.748 s each can cover, so it
  // verifies. At 1e-3 Hz it lasts 1000 s, which they cannot.
  const auto pulseFrequency = [](double minimum) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPulseChanFreq(t, u"Dev1/ctr0", u"", minimum, 100.0, kHertz, c, s);
    };
  };
  // The smallest pulse phase is two ticks, so a minimum of 1.0 is refused and 2.0 is taken.
  const auto pulseTicks = [](double minimum) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPulseChanTicks(t, u"Dev1/ctr0", u"", u"OnboardClock", minimum, 100.0, c, s);
    };
  };
  const struct {
    const char* what;
    tCreate create;
    // Only what differs between the rows: the value asked for and the limits. Some rows leave the
    // upper limit out, as expectRefused checks just the lines that it is given.
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"frequency of a thousand seconds' period",
       frequency(1e-3, kLowFrequencyOneCounter),
       {"Requested value:  1.0e-3", "Minimum value:  4.656613e-3", "Maximum value:  10.0e6"}},
      {"the same, its periods divided",
       frequency(1e-3, kLargeRangeTwoCounters),
       {"Requested value:  1.0e-3", "Minimum value:  4.656613e-3"}},
      {"period shorter than two ticks",
       period(1e-8),
       {"Requested value:  10.0e-9", "Minimum value:  100.000000e-9", "Maximum value:  214.748364"}},
      {"pulse frequency", pulseFrequency(1e-3), {"Requested value:  1.0e-3", "Minimum value:  2.328307e-3"}},
      {"pulse of one tick", pulseTicks(1.0), {"Requested value:  1.0", "Minimum value:  2.0"}},
  };
  for (const auto& [what, create, lines] : cases) {
    SCOPED_TRACE(what);
    const tStatus2 refused = createAndVerify(*this, create);
    expectRefused(refused, -200077, {"Attribute: CounterInputMinimum", "Channel: Dev1/ctr0"});
    expectRefused(refused, -200077, lines);
  }
  // Each of these minimums is either 0, which leaves the range open, or fits the ticks: 0.005 Hz
  // is a period of 200 s, or 4e9 ticks, just under the 4294967295 that the counter holds.
  for (const tCreate& create :
       {tCreate(frequency(0.0, kLowFrequencyOneCounter)), tCreate(frequency(0.005, kLowFrequencyOneCounter)),
        tCreate(period(0.0)), tCreate(period(1e-7)), tCreate(pulseFrequency(0.0025)),
        tCreate(pulseTicks(2.0))})
    EXPECT_EQ(createAndVerify(*this, create).code, 0);
}

// These settings are each valid alone and clash only with another setting of the same channel, so
// the report names both: the one refused with its requested value, and the one that rules it out
// with the value that it has. The channel is named in a separate check.
TEST_F(MeasurementRoad, ACounterSettingThatAnotherOfItsSettingsRulesOutIsRefusedAtVerification) {
  constexpr std::int32_t kX4 = 10090, kAHighBHigh = 10040, kMetres = 10219, kDegrees = 10146;
  constexpr tAttributeID kCounterTickSource = 323, kPulseTickSource = 825;
  const auto linear = [](std::int32_t decoding, std::uint32_t indexed) {
    // The indexed argument switches the encoder's Z index on with 1u and off with 0u. Two-pulse
    // counting goes with 0u only, X4 decoding with 1u too.
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCILinEncoderChan(t, u"Dev1/ctr0", u"", decoding, indexed, 0.0, kAHighBHigh, kMetres, 0.001,
                                 0.0, kNoScale, c, s);
    };
  };
  const auto angular = [](std::int32_t decoding, std::uint32_t indexed) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIAngEncoderChan(t, u"Dev1/ctr0", u"", decoding, indexed, 0.0, kAHighBHigh, kDegrees, 24u,
                                 0.0, kNoScale, c, s);
    };
  };
  // A channel that counts no ticks, naming a timebase for them.
  const auto frequencyCounting = [](const char16_t* timebase) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      // The channel has to exist before its attribute can be written, and the create call has no
      // argument for a tick source. That is why the creator makes the channel first and sets the
      // terminal second.
      MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges,
                           kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
      // The empty list of names addresses the one channel that the task holds. The test uses the
      // attribute number directly, since a client may write any attribute whether or not the
      // measurement uses it.
      setChannelAttributeString(*t, {}, kCounterTickSource, tCaseInsensitiveWString(timebase), s);
    };
  };
  const auto pulsesOf = [](const char16_t* timebase) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      // Generates pulses defined by frequency, which count no ticks of a chosen terminal. Like the
      // frequency input above, such a channel takes the device's own timebase as its tick source
      // and refuses a PFI line.
      MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kPulsesInHertz, kIdleLow, 0.0, 1000.0, 0.5, c, s);
      setChannelAttributeString(*t, {}, kPulseTickSource, tCaseInsensitiveWString(timebase), s);
    };
  };
  // Shared by the linear and the angular encoder. The refused attribute is a flag, so its limits
  // print as integers: 1 was asked for and the maximum is 0, meaning that the index must stay off
  // under this decoding.
  const std::initializer_list<const char*> kTwoPulseIndex = {
      "Attribute: EncoderZIndexEnabled", "Requested value: 1", "Maximum value: 0",
      "Attribute: EncoderDecoding", "Value of the attribute: TwoPulseCounting"};
  const struct {
    const char* what;
    tCreate create;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"linear encoder indexed under two-pulse counting", linear(kTwoPulseEncoder, 1u), kTwoPulseIndex},
      {"angular encoder indexed under two-pulse counting", angular(kTwoPulseEncoder, 1u), kTwoPulseIndex},
      {"frequency counting ticks of a terminal",
       frequencyCounting(u"/Dev1/PFI3"),
       {"Attribute: CounterTickSourceTerminal", "Requested value: /Dev1/PFI3",
        "Allowed values: OnboardClock, 20MHzTimebase", "Attribute: CIMeasurementType",
        "Value of the attribute: Frequency"}},
      {"frequency counting ticks of no terminal",
       frequencyCounting(u"PFI99"),
       {"Attribute: CounterTickSourceTerminal", "Requested value: PFI99"}},
      {"pulses by frequency counting ticks of a terminal",
       pulsesOf(u"PFI3"),
       {"Attribute: PulseTickSourceTerminal", "Requested value: PFI3",
        "Allowed values: OnboardClock, 20MHzTimebase", "Attribute: COOutputType",
        "Value of the attribute: PulseFrequencyOutput"}},
  };
  for (const auto& [what, create, lines] : cases) {
    SCOPED_TRACE(what);
    const tStatus2 refused = createAndVerify(*this, create);
    // The row's own lines first, then the channel, which is the same for each row. The second
    // check would also fail if the report named the setting but left a client with several
    // channels guessing.
    expectRefused(refused, -200077, lines);
    expectRefused(refused, -200077, {"Channel: Dev1/ctr0"});
  }
  // X4 decoding indexes, two-pulse counting counts without an index, and a channel that counts no ticks
  // takes the device's own timebase by any of its names, as a client writes back what it read.
  for (const tCreate& create :
       {tCreate(linear(kX4, 1u)), tCreate(angular(kX4, 1u)), tCreate(linear(kTwoPulseEncoder, 0u)),
        tCreate(angular(kTwoPulseEncoder, 0u)), tCreate(frequencyCounting(u"OnboardClock")),
        tCreate(frequencyCounting(u"20MHzTimebase")), tCreate(frequencyCounting(u"/Dev1/20MHzTimebase")),
        tCreate(pulsesOf(u"OnboardClock"))})
    EXPECT_EQ(createAndVerify(*this, create).code, 0);
}

// Puts a value beyond the limit into a range, takes the limit out of the report's text, and uses
// that number as the new maximum. The rounding direction decides the outcome: 214.748364 s is
// 4294967280 ticks and fits, while 214.748365 s would be 4294967300 ticks and would be refused
// again.
TEST_F(MeasurementRoad, ACounterLimitThatAReportShowsIsTakenWhenTypedBack) {
  // The limits lie between the values of the digits that a report shows: each is shown rounded towards
  // the values that it allows, so that a client that types it back gets a range that verifies.
  using tMake = std::function<tCreate(double maximum)>;
  // A maker of makers: given a maximum it returns the function that creates the channel, so that
  // one row can be run twice, with the value beyond the limit and with the number read back. The
  // minimum is 0.0 in each, which leaves the range open below and keeps it out of the result.
  const tMake period = [](double maximum) -> tCreate {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.0, maximum, kSeconds, kCountRisingEdges,
                             kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
    };
  };
  const tMake frequency = [](double maximum) -> tCreate {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 0.0, maximum, kHertz, kCountRisingEdges,
                           kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
    };
  };
  // The lowest pulse frequency is the case where rounding matters most visibly: the limit is about
  // 2.3283064e-3 Hz, and typing back 2.328306e-3 would ask for phases longer than the counter
  // holds. The report's 2.328307e-3 lies on the allowed side.
  const tMake pulseFrequency = [](double maximum) -> tCreate {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPulseChanFreq(t, u"Dev1/ctr0", u"", 0.0, maximum, kHertz, c, s);
    };
  };
  const tMake pulseWidth = [](double maximum) -> tCreate {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPulseWidthChan(t, u"Dev1/ctr0", u"", 0.0, maximum, kSeconds, kCountRisingEdges, kNoScale, c,
                                 s);
    };
  };
  const struct {
    const char* what;
    tMake make;
    double beyond;
    // Which of the two printed limits to take: the maximum when the value lies above the span, the
    // minimum when it lies below. Either number is then used as the range's maximum.
    const char* limit;
  } cases[] = {
      {"longest period", period, 1e3, "Maximum value:"},
      {"shortest period", period, 5e-8, "Minimum value:"},
      {"highest frequency", frequency, 1e12, "Maximum value:"},
      {"lowest frequency", frequency, 1e-3, "Minimum value:"},
      {"highest pulse frequency", pulseFrequency, 6e6, "Maximum value:"},
      {"lowest pulse frequency", pulseFrequency, 1e-3, "Minimum value:"},
      {"longest pulse width", pulseWidth, 500.0, "Maximum value:"},
  };
  for (const auto& [what, make, beyond, limit] : cases) {
    SCOPED_TRACE(what);
    const std::string report = reportOf(createAndVerify(*this, make(beyond)));
    // The search must succeed before the text is cut out, because the position is used in
    // arithmetic right after; hence an assertion that ends the test and not a mere expectation.
    const std::size_t at = report.find(limit);
    ASSERT_NE(at, std::string::npos) << report;
    // Cuts from behind the label to the end of its line. For "Maximum value:  214.748364" this
    // leaves the number with its two leading blanks.
    const std::string shown =
        report.substr(at + std::strlen(limit), report.find('\n', at) - at - std::strlen(limit));
    // strtod skips the leading blanks and understands the exponent form, so "  4.656613e-3"
    // becomes 0.004656613, just as a client's own parser would read it.
    const double typedBack = std::strtod(shown.c_str(), nullptr);
    // Only the code is compared, since success has no limits to report. The failure message
    // carries the text that was typed back and the report that it came from.
    EXPECT_EQ(createAndVerify(*this, make(typedBack)).code, 0) << "typed back:" << shown << "\n" << report;
  }
}

// Shows that the same two arguments, time and divisor, matter or not depending on the method. With
// a two-counter method a NaN time or a divisor of 0 is refused; with the one-counter method both
// are passed at once and the channel is still made.
TEST_F(MeasurementRoad, AMeasurementTimeOrDivisorIsRefusedWhereTheMethodUsesItAndIgnoredWhereNot) {
  // The two-counter methods take the time and the divisor, and refuse a NaN or a divisor of 0 when set.
  expectRefused(
      createAndVerify(*this,
                      [](tTask* t, tNameList& c, tStatus2& s) {
                        // The divisor of 4 is valid, so the NaN time is the only fault in the
                        // call, and the report names the time.
                        MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges,
                                             kLargeRangeTwoCounters, kNaN, 4u, kNoScale, c, s);
                      }),
      -200077, {"Attribute: FrequencyMeasurementTime", "Requested value: NaN", "Channel: Dev1/ctr0"});
  expectRefused(
      createAndVerify(*this,
                      [](tTask* t, tNameList& c, tStatus2& s) {
                        // The other way round: the time of 0.01 s is valid and the divisor is 0,
                        // for which the report gives a minimum of 1. Integers print without the
                        // sign column, hence one space after the colon.
                        MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kSeconds, kCountRisingEdges,
                                               kHighFrequencyTwoCounters, 0.01, 0u, kNoScale, c, s);
                      }),
      -200077, {"Attribute: PeriodDivisor", "Requested value: 0", "Minimum value: 1", "Channel: Dev1/ctr0"});
  // The one-counter method writes neither: the channel keeps the device's own and verifies.
  tTask* task = createTask();
  tNameList created;
  // Passes a NaN and a 0 to a method that uses neither. They must not be stored: a later change to
  // a two-counter method would otherwise start from them.
  MAPICreateCIFreqChan(task, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges,
                       kLowFrequencyOneCounter, kNaN, 0u, kNoScale, created, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(verify(task).code, 0);
  double time = 0;
  std::uint32_t divisor = 0;
  // Reads the two attributes back by number, the time and then the divisor. The variables start at
  // 0, which the checks below do not accept, so a read that leaves them alone is noticed too.
  getChannelAttributeF64(*task, {}, 0x145, time, status);
  getChannelAttributeU32(*task, {}, 0x147, divisor, status);
  EXPECT_EQ(status.code, 0) << where(status);
  // The exact defaults are not pinned, only that they can be used: a finite time above zero, and a
  // divisor above zero.
  EXPECT_TRUE(std::isfinite(time) && time > 0);
  EXPECT_GT(divisor, 0u);
  destroy(task);
}

// The largest divisor follows from the longest period in the range. At a minimum of 2 Hz that
// period is 0.5 s, and 214.748 s / 0.5 s allows 429 whole periods. At a maximum period of 1 s it
// allows 214. The division rounds down, because a part of a period is not timed.
TEST_F(MeasurementRoad, ALargeRangeDivisorWhosePeriodsOverflowTheCounterIsRefusedAndOneThatFitsReads) {
  // The large-range method times as many periods as its divisor in one 32-bit count of the 20 MHz
  // timebase: at 2 Hz, 429 periods (214.5 s) fit and 430 (215 s) would wrap the count.
  const auto frequency = [](std::uint32_t divisor) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges,
                           kLargeRangeTwoCounters, 0.01, divisor, kNoScale, c, s);
    };
  };
  const auto period = [](std::uint32_t divisor) {
    // A period range has its longest period at its maximum, 1.0 s, where a frequency range has it
    // at its minimum. The 0.01 s at the other end has no bearing on the divisor's limit.
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 1.0, kSeconds, kCountRisingEdges,
                             kLargeRangeTwoCounters, 0.01, divisor, kNoScale, c, s);
    };
  };
  const struct {
    const char* what;
    tCreate create;
    std::initializer_list<const char*> lines;
  } refused[] = {
      {"frequency",
       frequency(430),
       {"Attribute: FrequencyDivisor", "Requested value: 430", "Maximum value:  429.0",
        "Channel: Dev1/ctr0"}},
      {"period",
       period(4000000000u),
       {"Attribute: PeriodDivisor", "Requested value: 4000000000", "Maximum value:  214.0",
        "Channel: Dev1/ctr0"}},
  };
  for (const auto& [what, create, lines] : refused) {
    SCOPED_TRACE(what);
    // 430 is one more than fits, and 4000000000 is near the top of a 32-bit unsigned value:
    // multiplying it by a period in 32-bit arithmetic would wrap, so the row also covers a check
    // that computes the product too narrowly.
    expectRefused(createAndVerify(*this, create), -200077, lines);
  }
  EXPECT_EQ(createAndVerify(*this, period(214)).code, 0);

  // The longest divisor that fits runs, and reads what the device's counter gives: a count of nothing.
  tTask* task = createTask();
  tNameList created;
  // Builds the creator for the largest divisor that fits and calls it at once on a task that stays
  // alive, because this part goes on to start the task and read, which createAndVerify does not
  // do.
  frequency(429)(task, created, status);
  MAPIControl(task, kControlStart, status);
  // Four samples are asked for without any sample clock having been set. The divisor is at its
  // limit, so this also shows that a run at the edge is possible and not only its verification.
  const tSamples samples = read(task, 4, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(samples.count, 4u);
  for (double value : samples.values) EXPECT_EQ(value, 0.0);
  destroy(task);
}

// Bridge channels scale through a table or a pair of polynomials given by the caller. Each row
// spoils exactly one list, and the report has to name that list's attribute, so a client knows
// which of its two arrays to correct.
TEST_F(MeasurementRoad, ABridgeScaleThatCannotMapIsRefusedNamingItsSetting) {
  const std::vector<double> electrical{0.0, 1.0, 2.0}, physical{0.0, 500.0, 1000.0};
  const struct {
    const char* what;
    // These members share their names with the vectors above. A row that writes the outer name
    // uses the good list, three points from 0 to 2 mV/V and 0 to 1000 N, and spells out only the
    // bad one.
    std::vector<double> electrical, physical;
    const char* refused;
  } tables[] = {
      {"lists of two lengths", electrical, {0.0, 500.0}, "Attribute: BridgeTablePhysicalValues"},
      {"electrical values that turn back",
       {0.0, 2.0, 1.0},
       physical,
       "Attribute: BridgeTableElectricalValues"},
      {"one point", {1.0}, {500.0}, "Attribute: BridgeTableElectricalValues"},
  };
  // Binds the two lists as e and p, so that the good lists outside the loop keep their names.
  for (const auto& [what, e, p, refused] : tables) {
    SCOPED_TRACE(what);
    expectRefused(createAndVerify(*this,
                                  [&](tTask* t, tNameList& c, tStatus2& s) {
                                    // The range of 0 to 100 newtons lies inside the good table's 0
                                    // to 1000, so the range gives no reason for a refusal and the
                                    // table alone decides.
                                    MAPICreateAIForceBridgeTableChan(
                                        t, u"Dev1/ai3", u"load", 0.0, 100.0, kNewtons, kFullBridge,
                                        kInternalExcitation, 2.5, 350.0, e, kMillivoltsPerVolt, p, kNewtons,
                                        kNoScale, c, s);
                                  }),
                  -200077, {refused, "Channel: load"});
  }
  const struct {
    const char* what;
    // Forward coefficients go from the bridge's output to newtons, the reverse ones back. In the
    // last row the reverse list, 0.002 per newton, fits a forward slope of 500, which leaves the
    // NaN as the only reason to refuse.
    std::vector<double> forward, reverse;
    const char* refused;
  } polynomials[] = {
      {"no coefficients", {}, {}, "Attribute: BridgeForwardCoefficients"},
      {"no reverse coefficients", {0.0, 500.0}, {}, "Attribute: BridgeReverseCoefficients"},
      {"a NaN coefficient", {0.0, kNaN}, {0.0, 0.002}, "Attribute: BridgeForwardCoefficients"},
  };
  for (const auto& [what, forward, reverse, refused] : polynomials) {
    SCOPED_TRACE(what);
    // Run for each row with lambdas that capture by reference. That holds here because
    // createAndVerify calls them before it returns; creators that are stored in a table capture by
    // value instead.
    expectRefused(createAndVerify(*this,
                                  [&](tTask* t, tNameList& c, tStatus2& s) {
                                    MAPICreateAIForceBridgePolynomialChan(
                                        t, u"Dev1/ai3", u"load", 0.0, 100.0, kNewtons, kFullBridge,
                                        kInternalExcitation, 2.5, 350.0, forward, reverse, kMillivoltsPerVolt,
                                        kNewtons, kNoScale, c, s);
                                  }),
                  -200077, {refused, "Channel: load"});
  }
  // A table that maps both ways verifies.
  EXPECT_EQ(createAndVerify(*this,
                            [&](tTask* t, tNameList& c, tStatus2& s) {
                              MAPICreateAIForceBridgeTableChan(t, u"Dev1/ai3", u"load", 0.0, 100.0, kNewtons,
                                                               kFullBridge, kInternalExcitation, 2.5, 350.0,
                                                               electrical, kMillivoltsPerVolt, physical,
                                                               kNewtons, kNoScale, c, s);
                            })
                .code,
            0);
}

/// A thermocouple channel of Dev1/ai0 in degrees Celsius, its cold junction at 25 degrees.
tCreate thermocouple(const char16_t* name, double minimum, double maximum, std::int32_t type,
                     std::int32_t junction, const char16_t* junctionChannel) {
  // Captures the pointers name and junctionChannel, not the characters behind them. The callers
  // pass string literals, which live for the whole program; the text of a temporary string would
  // be gone when the creator runs.
  return [=](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAIThrmcplChan(t, u"Dev1/ai0", name, minimum, maximum, kDegreesCelsius, type, junction, 25.0,
                            junctionChannel, c, s);
  };
}

/// The channels that `create` makes, then a thermocouple "other" of Dev1/ai1.
tCreate besideThermocouple(const tCreate& create) {
  return [=](tTask* t, tNameList& c, tStatus2& s) {
    // The wrapped creator runs first, so a cold junction that names "other" refers to a channel
    // that does not exist yet at that moment. Its name can therefore be judged only at
    // verification, when the whole task is known.
    create(t, c, s);
    MAPICreateAIThrmcplChan(t, u"Dev1/ai1", u"other", 0.0, 400.0, kDegreesCelsius, kThermocoupleT,
                            kConstantJunction, 25.0, u"", c, s);
  };
}

// A long table of analog inputs whose settings make scaling impossible. What matters in each row
// is the attribute named: a thermistor without coefficients must point at a coefficient and a cold
// junction at its channel, and not at a voltage range that the client never set.
TEST_F(MeasurementRoad, ASensorThatCannotScaleIsRefusedNamingTheSettingNotTheDevicesRange) {
  const struct {
    const char* what;
    tCreate create;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a minimum above the maximum",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // 5.0 to -5.0 is the usual range with its ends exchanged. The report gives the minimum
         // both as the lower limit and as a value not allowed, since the maximum has to lie
         // strictly above it.
         MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"probe", -1, 5.0, -5.0, kVolts, kNoScale, c, s);
       },
       {"Attribute: RangeMaximum", "Requested value: -5.0", "Minimum value:  5.0", "Value not allowed:  5.0",
        "Channel: probe"}},
      // The maximum must lie above the minimum: the minimum itself is named as not allowed.
      {"a range that spans nothing",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"probe", -1, 1.0, 1.0, kVolts, kNoScale, c, s);
       },
       {"Attribute: RangeMaximum", "Requested value:  1.0", "Minimum value:  1.0", "Value not allowed:  1.0",
        "Channel: probe"}},
      {"a thermistor without coefficients",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // All three coefficients are 0. Steinhart-Hart, 1/T = A + B ln R + C (ln R)^3, then gives
         // no temperature for any resistance; the report points at B, the coefficient that makes
         // the temperature follow the resistance.
         MAPICreateAIThrmstrChanIex(t, u"Dev1/ai5", u"oven", 0.0, 80.0, kDegreesCelsius, kFourWire,
                                    kInternalExcitation, 0.0001, 0.0, 0.0, 0.0, c, s);
       },
       {"Attribute: ThermistorCoefficientB", "Requested value:  0.0", "Minimum value:  0.0",
        "Channel: oven"}},
      // Steinhart-Hart with a B below 0 gives a resistance that rises as the sensor warms, which no
      // temperature of the range reads; a C far below 0 bends the curve back within the range.
      {"a thermistor whose B falls",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The magnitudes are those of an ordinary thermistor, with only the sign of B turned. The
         // report prints -2.158e-4 as -215.800000e-6 and gives 0.0 as the lower limit.
         MAPICreateAIThrmstrChanIex(t, u"Dev1/ai5", u"oven", 0.0, 100.0, kDegreesCelsius, kFourWire,
                                    kInternalExcitation, 0.0001, 1.295e-3, -2.158e-4, 9.264e-8, c, s);
       },
       {"Attribute: ThermistorCoefficientB", "Requested value: -215.800000e-6", "Minimum value:  0.0",
        "Channel: oven"}},
      {"a thermistor whose C bends it back",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIThrmstrChanIex(t, u"Dev1/ai5", u"oven", 0.0, 100.0, kDegreesCelsius, kFourWire,
                                    kInternalExcitation, 0.0001, 1.295e-3, 2.158e-4, -1e-5, c, s);
       },
       {"Attribute: ThermistorCoefficientC", "Requested value: -10.0e-6", "Minimum value:  0.0",
        "Channel: oven"}},
      {"a resistance without excitation",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // An excitation of 0.0 passes no current through the resistance, so each value of it
         // would give the same 0 volts. Zero is shown both as the minimum and as not allowed: the
         // excitation must lie above it.
         MAPICreateAIResistanceChan(t, u"Dev1/ai7", u"coil", 0.0, 2000.0, kOhms, kFourWire,
                                    kInternalExcitation, 0.0, kNoScale, c, s);
       },
       {"Attribute: ExcitationValue", "Requested value:  0.0", "Minimum value:  0.0",
        "Value not allowed:  0.0", "Channel: coil"}},
      {"an RTD whose range the device cannot measure",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The Pt3851 curve rises with temperature, so once 0 degrees already takes the device's
         // full 10 V there is no room above it. The maximum is given as 0.0 although the channel
         // was asked for -50 to 800 degrees.
         MAPICreateAIRTDChan(t, u"Dev1/ai4", u"rtd", -50.0, 800.0, kDegreesCelsius, kPt3851, kFourWire,
                             kInternalExcitation, 0.1, 100.0, c, s);
       },
       // 0.1 A through 100 ohms gives the device's 10 V at 0 degrees already.
       // An RTD gives no temperature below its curve's, where its resistance would fall to nothing.
       {"Attribute: RangeMaximum", "Requested value:  800.0", "Maximum value:  0.0", "Minimum value: -200.0",
        "Channel: rtd"}},
      // A thermocouple reads only the temperatures that its type's reference functions cover: beyond them
      // the inverse polynomial gives values far from the range.
      {"a type T thermocouple above 400 degrees",
       thermocouple(u"heat", 0.0, 1000.0, kThermocoupleT, kConstantJunction, u""),
       {"Attribute: RangeMaximum", "Requested value:  1.0e3", "Maximum value:  400.0",
        "Minimum value: -200.0", "Channel: heat"}},
      // A quarter bridge of gage factor 2 reads no strain below about -0.47: the gage's resistance would
      // have to fall towards nothing.
      {"a strain gage range that no bridge output reaches",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // A strain times the gage factor is the relative change of the resistance. At -1.0 and a
         // factor of 2 the change would be -200 percent, below nothing at all; at the limit of
         // -0.473684210 it is about -94.7 percent, which leaves some 5 percent of the resistance.
         MAPICreateAIStrainGageChan(t, u"Dev1/ai0", u"gage", -1.0, 0.001, kStrain, kQuarterBridge, 2.0, 0.0,
                                    kInternalExcitation, 2.5, 0.3, 350.0, 0.0, kNoScale, c, s);
       },
       {"Attribute: RangeMinimum", "Requested value: -1.0", "Minimum value: -473.684210e-3",
        "Channel: gage"}},
      // A cold junction read from a channel needs a channel of the task or of the device to read.
      {"a cold junction on a channel that the device lacks",
       thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kJunctionFromChannel, u"Dev1/ai99"),
       {"Attribute: CJCChannel", "Requested value: Dev1/ai99", "Channel: heat"}},
      {"a cold junction on a channel of another device",
       thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kJunctionFromChannel, u"Dev9/ai1"),
       {"Attribute: CJCChannel", "Requested value: Dev9/ai1", "Channel: heat"}},
      // The thermocouple's own channel reads the thermocouple, by either of its names.
      {"a cold junction on the thermocouple's own channel",
       thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kJunctionFromChannel, u"heat"),
       {"Attribute: CJCChannel", "Requested value: heat", "Channel: heat"}},
      {"a cold junction on the thermocouple's own physical channel",
       thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kJunctionFromChannel, u"Dev1/ai0"),
       {"Attribute: CJCChannel", "Requested value: Dev1/ai0", "Channel: heat"}},
      // Another thermocouple reads the voltage of its own junctions, by either of its names.
      {"a cold junction on another thermocouple of the task",
       besideThermocouple(thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kJunctionFromChannel, u"other")),
       {"Attribute: CJCChannel", "Requested value: other", "Channel: heat", "Attribute: AIMeasurementType",
        "Value of the attribute: Thermocouple"}},
      {"a cold junction on the physical channel of another thermocouple",
       besideThermocouple(thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kJunctionFromChannel, u"ai1")),
       {"Attribute: CJCChannel", "Requested value: ai1", "Channel: heat", "Attribute: AIMeasurementType",
        "Value of the attribute: Thermocouple"}},
      {"a type B thermocouple below 250 degrees",
       thermocouple(u"kiln", 100.0, 1000.0, kThermocoupleB, kConstantJunction, u""),
       {"Attribute: RangeMinimum", "Requested value:  100.0", "Minimum value:  250.0",
        "Maximum value:  1.820000e3", "Channel: kiln"}},
  };
  for (const auto& [what, create, lines] : cases) {
    SCOPED_TRACE(what);
    // Each row goes through creation and verification together. Some of these rules look at one
    // setting and some at several channels, and the test leaves open at which of the two steps a
    // row is refused.
    expectRefused(createAndVerify(*this, create), -200077, lines);
  }
  // A B below 0 that a large C outweighs over the range still reads one temperature per resistance.
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // The slope of the curve is B + 3C (ln R)^2, here -1e-4 + 3e-5 (ln
                              // R)^2, which is positive once ln R exceeds about 1.83. Between 0
                              // and 100 degrees ln R runs from about 6.7 down to 5.8, so the curve
                              // does not turn within the range, although B is negative.
                              MAPICreateAIThrmstrChanIex(t, u"Dev1/ai5", u"oven", 0.0, 100.0, kDegreesCelsius,
                                                         kFourWire, kInternalExcitation, 0.0001, 1.295e-3,
                                                         -1e-4, 1e-5, c, s);
                            })
                .code,
            0);
  // A cold junction read from a physical channel of the device, or from a channel of the task, verifies.
  for (const char16_t* junction : {u"Dev1/ai1", u"ai2", u"junction"})
    EXPECT_EQ(createAndVerify(*this,
                              [&](tTask* t, tNameList& c, tStatus2& s) {
                                // Builds the thermocouple creator and calls it in one step. The
                                // junction is given in turn as a full physical name, as one
                                // without the device, and as the name of a channel of the task.
                                thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kJunctionFromChannel,
                                             junction)(t, c, s);
                                // Made after the thermocouple that refers to it, and in each of
                                // the three rounds, although only the last one names it. A voltage
                                // channel can serve as a cold junction where another thermocouple
                                // cannot.
                                MAPICreateAIVoltageChan(t, u"Dev1/ai3", u"junction", -1, -1.0, 1.0, kVolts,
                                                        kNoScale, c, s);
                              })
                  .code,
              0);
  // A measurement that the counter cannot make names the channel and the type it was given.
  expectRefused(createAndVerify(*this,
                                [](tTask* t, tNameList& c, tStatus2& s) {
                                  MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"gate", 2.0, 100.0, kHertz,
                                                       kCountRisingEdges, kLowFrequencyOneCounter, 0.01, 4u,
                                                       kNoScale, c, s);
                                  // Writes the counter's measurement type after the channel was
                                  // made. The number 10322 is the voltage measurement of analog
                                  // inputs, which a test further down calls kVoltage; for a
                                  // counter the report can only show it as a number, under a code
                                  // of its own, -50256.
                                  setChannelAttributeI32(*t, {}, 6304, 10322, s);
                                }),
                -50256, {"Attribute: CIMeasurementType", "Requested value: 10322", "Channel: gate"});
}

// A rosette is a set of virtual channels computed from strain gages, and its settings can come
// apart afterwards. The rules checked are that the gages lie on different physical channels, that
// none is used twice, that their number fits the rosette's type, and that each one is a strain
// gage.
TEST_F(MeasurementRoad, ARosetteWhoseGagesDoNotFormItIsRefusedNamingItsGages) {
  constexpr std::int32_t kTee = 15970, kRectangular = 15968, kCartesianX = 15974;
  constexpr tAttributeID kRosetteType = 12286, kRosetteGages = 12283;
  using tChange = std::function<void(tTask*, const tNameList&, const tNameList&, tStatus2&)>;
  // Returns a change that replaces the list of gages of the rosette's channels. The names are
  // captured by value, so that the change still has them when it runs later in the loop.
  const auto gagesNamed = [](std::vector<std::u16string> gages) {
    return [=](tTask* t, const tNameList&, const tNameList& rosettes, tStatus2& s) {
      setChannelAttributeStringVector(*t, rosettes, kRosetteGages, {gages.begin(), gages.end()}, s);
    };
  };
  const struct {
    const char* what;
    const char16_t* physical;
    std::int32_t type;
    // What is done to a rosette that was created without error; a null function means that the
    // fault is already in the physical channels. The change gets the names of the gages and those
    // of the rosette's channels as the create call returned them.
    tChange change;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"three gages on one physical channel",
       u"Dev1/ai0,Dev1/ai0,Dev1/ai0",
       kRectangular,
       nullptr,
       {"Attribute: ChannelDependencies", "Value not allowed: rosette0_strainGage2",
        "Attribute: PhysicalChannelName", "Value of the attribute: Dev1/ai0"}},
      {"one gage twice",
       u"Dev1/ai0:1",
       kTee,
       gagesNamed({u"rosette0_strainGage1", u"rosette0_strainGage1"}),
       {"Requested value: rosette0_strainGage1, rosette0_strainGage1",
        "Value not allowed: rosette0_strainGage1"}},
      {"three gages of a tee",
       u"Dev1/ai0:2",
       kRectangular,
       [](tTask* t, const tNameList&, const tNameList& rosettes, tStatus2& s) {
         // Three gages form a rectangular rosette, and a tee takes two. The type alone is changed,
         // so the three gages stay and their number, 3 against a minimum and a maximum of 2, is
         // what the report gives.
         setChannelAttributeI32(*t, rosettes, kRosetteType, kTee, s);
       },
       {"Attribute: ChannelDependencies", "Number of values: 3", "Maximum value: 2", "Minimum value: 2",
        "Attribute: ExpertChannelKind", "Value of the attribute: Tee"}},
      {"a thermocouple for a gage",
       u"Dev1/ai0:1",
       kTee,
       [&](tTask* t, const tNameList& gages, const tNameList& rosettes, tStatus2& s) {
         // A list of its own, because the names of the gages and of the rosette are passed in as
         // constants and this channel belongs to neither.
         tNameList made;
         MAPICreateAIThrmcplChan(t, u"Dev1/ai5", u"heat", 0.0, 400.0, kDegreesCelsius, kThermocoupleT,
                                 kConstantJunction, 25.0, u"", made, s);
         // Keeps the first gage and puts the thermocouple "heat" in the place of the second. The
         // number of gages stays right for a tee, so only the kind of the second channel can be
         // refused.
         gagesNamed({gages.front().str(), u"heat"})(t, gages, rosettes, s);
       },
       {"Attribute: ChannelDependencies", "Requested value: rosette0_strainGage1, heat"}},
  };
  for (const auto& [what, physical, type, change, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask();
    tNameList gages, rosettes;
    // The empty base name lets the call make up names, and the report lines rely on the pattern
    // that results: rosette0_strainGage1 for a gage and rosette0_cartesianStrainX for the
    // measurement asked for.
    MAPICreateAIRosetteStrainGageChan(task, physical, u"", -0.001, 0.001, type, 0.0, {kCartesianX},
                                      kQuarterBridge, 2.0, kInternalExcitation, 2.5, 0.3, 350.0, 0.0, nullptr,
                                      gages, rosettes, status);
    // An empty std::function must not be called, which is why it is tested first.
    if (change) change(task, gages, rosettes, status);
    // Creation and change both have to succeed: the settings are acceptable one at a time, and it
    // is the verification that looks at them together.
    ASSERT_EQ(status.code, 0) << where(status);
    const tStatus2 refused = verify(task);
    expectRefused(refused, -200077, lines);
    // The fault is reported on the rosette's own channel, not on the gage that causes it, as the
    // list of gages is a setting of the rosette.
    expectRefused(refused, -200077, {"Channel: rosette0_cartesianStrainX"});
    destroy(task);
  }
}

// In contrast to the tests that go through createAndVerify, the task is never verified here, so
// each refusal has to come from the create call itself. Each report lists the values that the
// setting may take, by name where they have one.
TEST_F(MeasurementRoad, ASensorSettingThatItsScalingDoesNotKnowIsRefusedWhenSetNamingTheValuesAllowed) {
  // Each sensor scales in its own units, by its own curve and bridge: a thermocouple asked for another
  // temperature unit, or an RTD of another curve, would read degrees Celsius of the platinum curve and
  // report them as asked.
  const struct {
    const char* what;
    tCreate create;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a thermocouple in another temperature unit",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The only bad argument is the unit 10325; range, type and junction are those of the rows
         // that verify elsewhere. A value that the report has no name for is printed as its
         // number.
         MAPICreateAIThrmcplChan(t, u"Dev1/ai0", u"heat", 0.0, 400.0, 10325, kThermocoupleT,
                                 kConstantJunction, 25.0, u"", c, s);
       },
       {"Attribute: TemperatureUnits", "Requested value: 10325", "Allowed values: DegreesCelsius",
        "Channel: heat"}},
      {"an RTD of another curve",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIRTDChan(t, u"Dev1/ai4", u"rtd", 0.0, 100.0, kDegreesCelsius, 12600, kFourWire,
                             kInternalExcitation, 0.001, 100.0, c, s);
       },
       {"Attribute: RTDKind", "Requested value: 12600", "Allowed values: Pt3851", "Channel: rtd"}},
      {"a thermocouple of no known type",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The type lies near the known ones, kThermocoupleB being 10047 and kThermocoupleT 10086,
         // so a check that compares with a first and a last number instead of a list would let it
         // through.
         MAPICreateAIThrmcplChan(t, u"Dev1/ai0", u"heat", 0.0, 400.0, kDegreesCelsius, 10050,
                                 kConstantJunction, 25.0, u"", c, s);
       },
       {"Attribute: ThermocoupleKind", "Requested value: 10050", "Allowed values: B, E, J, K, N, R, S, T",
        "Channel: heat"}},
      {"a cold junction from no source",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIThrmcplChan(t, u"Dev1/ai0", u"heat", 0.0, 400.0, kDegreesCelsius, kThermocoupleT, 10999,
                                 25.0, u"", c, s);
       },
       {"Attribute: CJCSource", "Requested value: 10999", "Allowed values: Channel, ConstantValue, BuiltIn",
        "Channel: heat"}},
      {"a strain gage of no known bridge",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIStrainGageChan(t, u"Dev1/ai0", u"gage", -0.001, 0.001, kStrain, 10999, 2.0, 0.0,
                                    kInternalExcitation, 2.5, 0.3, 350.0, 0.0, kNoScale, c, s);
       },
       {"Attribute: StrainGageBridgeType", "Requested value: 10999", "Channel: gage"}},
      {"a current in another unit",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAICurrentChan(t, u"Dev1/ai1", u"loop", -1, 0.004, 0.02, 10999, -1, 249.0, kNoScale, c, s);
       },
       {"Attribute: CurrentUnits", "Requested value: 10999", "Allowed values: Amperes", "Channel: loop"}},
      {"a bridge read in another ratio",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // Asks for the unit 15896, next to kMillivoltsPerVolt at 15897. Taking one for the other
         // would put the readings on a wrong scale without any error.
         MAPICreateAIBridgeChan(t, u"Dev1/ai2", u"cell", -2.0, 2.0, 15896, kFullBridge, kInternalExcitation,
                                2.5, 350.0, kNoScale, c, s);
       },
       {"Attribute: BridgeUnits", "Requested value: 15896", "Allowed values: MillivoltsPerVolt",
        "Channel: cell"}},
      {"an accelerometer's sensitivity in another unit",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The row's bad value is the unit of the sensitivity, not the unit of the readings: the
         // two are separate arguments, 10999 behind the sensitivity of 100.0 and 10186 behind the
         // range.
         MAPICreateAIAccelChan(t, u"Dev1/ai3", u"shake", -1, -5.0, 5.0, 10186, 100.0, 10999,
                               kInternalExcitation, 0.004, kNoScale, c, s);
       },
       {"Attribute: AccelerometerSensitivityUnits", "Requested value: 10999",
        "Allowed values: MillivoltsPerG", "Channel: shake"}},
      {"a frequency read as a voltage in another unit",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIFreqVoltageChan(t, u"Dev1/ai5", u"tach", 1.0, 100.0, 10999, 0.0, 0.0, kNoScale, c, s);
       },
       {"Attribute: FrequencyToVoltageUnits", "Requested value: 10999", "Allowed values: Hertz",
        "Channel: tach"}},
      {"an RMS voltage in another unit",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIVoltageRMSChan(t, u"Dev1/ai6", u"mains", -1, 0.0, 5.0, 10999, kNoScale, c, s);
       },
       {"Attribute: RMSVoltageUnits", "Requested value: 10999", "Allowed values: Volts", "Channel: mains"}},
  };
  for (const auto& [what, create, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask();
    tNameList created;
    tStatus2 refused;
    create(task, created, refused);
    // Checked before the task is looked at, so that a failure shows the report first. The status
    // is one of the loop's own, and a refusal in one row does not carry over to the next.
    expectRefused(refused, -200077, lines);
    // The refusal comes when the setting is written, and the task keeps no channel of the call.
    EXPECT_TRUE(channelsOf(task).empty());
    destroy(task);
  }

  // A channel that holds its unit keeps it when another one is refused, and still verifies.
  constexpr tAttributeID kTemperatureUnits = 4147;
  tTask* task = createTask();
  tNameList created;
  thermocouple(u"heat", 0.0, 400.0, kThermocoupleT, kConstantJunction, u"")(task, created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 setting;
  // Now the same unit is written to a channel that exists. The refusal must leave the old value,
  // degrees Celsius, in place, and the task must still verify, so a failed write may not mark the
  // channel as changed for the worse.
  setChannelAttributeI32(*task, {}, kTemperatureUnits, 10325, setting);
  expectRefused(setting, -200077, {"Attribute: TemperatureUnits", "Requested value: 10325"});
  // Starts at 0, which is not the number of degrees Celsius, so that a read that writes nothing
  // fails the comparison.
  std::int32_t units = 0;
  getChannelAttributeI32(*task, {}, kTemperatureUnits, units, status);
  EXPECT_EQ(units, kDegreesCelsius);
  EXPECT_EQ(verify(task).code, 0);
  destroy(task);
}

// Each row takes two routes to the same refusal: the create call with a bad argument, and a write
// to a channel that was made with a good one. After the second the test compares the setting,
// verifies the task, and for inputs also reads 100 samples.
TEST_F(MeasurementRoad, AnExcitationBridgeShuntOrWiringSettingOutsideItsValuesIsRefusedAndChangesNothing) {
  // None of these changes what the device reads, but a value outside them cannot work on any device: it
  // is refused when the channel is made (where the call takes it) and when the setting is written, and a
  // refused write leaves the setting, the task and its samples as they were.
  constexpr std::int32_t kNoSuchValue = 12345, kAmperes = 10342, kInternalShunt = 10200, kMeters = 10219,
                         kMillivoltsPerVoltPerMil = 12505;
  // Both the bridge configuration and the excitation source are arguments of one call, so this
  // creator serves three rows: one spoils the source, one the bridge, and the excitation's kind is
  // reached by a later write only.
  const auto excited = [](std::int32_t bridge, std::int32_t source) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateAIVoltageChanWithExcit(t, u"Dev1/ai0", u"excited", -1, -10.0, 10.0, kVolts, bridge, source,
                                       2.5, 0u, kNoScale, c, s);
    };
  };
  const auto current = [](std::int32_t location) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateAICurrentChan(t, u"Dev1/ai0", u"loop", -1, -0.01, 0.01, kAmperes, location, 249.0, kNoScale,
                              c, s);
    };
  };
  const auto lvdt = [](std::int32_t wires) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateAIPosLVDTChan(t, u"Dev1/ai0", u"probe", -0.1, 0.1, kMeters, 50.0, kMillivoltsPerVoltPerMil,
                              kInternalExcitation, 1.0, 2500.0, wires, kNoScale, c, s);
    };
  };
  // With -1 for the terminals the output is created normally; the refusal lists 0 and 10083 as the
  // values that the attribute takes.
  const auto output = [](std::int32_t terminals) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"drive", terminals, -10.0, 10.0, kVolts, kNoScale, c, s);
    };
  };
  // Used for both ends of an output's range, which makes them equal; the loop takes equal ends as
  // the sign that there is nothing to read.
  constexpr double kNoRead = 0;
  const struct {
    const char* what;
    // Two creators per row. The second is null where the create call has no argument for the
    // setting, as for the excitation's kind and its waveform, and then only the later write is
    // tested.
    tCreate valid, refused;
    const char16_t* channel;
    tAttributeID id;
    /// The range that the channel reads; an output reads nothing.
    double low, high;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"excitation source",
       excited(kFullBridge, kInternalExcitation),
       excited(kFullBridge, kNoSuchValue),
       u"excited",
       6132,
       -10.0,
       10.0,
       {"Attribute: ExcitationSource", "Requested value: 12345", "Allowed values: 0, Internal",
        "Channel: excited"}},
      {"bridge configuration",
       excited(kFullBridge, kInternalExcitation),
       excited(kNoSuchValue, kInternalExcitation),
       u"excited",
       135,
       -10.0,
       10.0,
       {"Attribute: BridgeConfiguration", "Requested value: 12345",
        "Allowed values: 0, FullBridge, QuarterBridge", "Channel: excited"}},
      {"shunt location",
       current(kInternalShunt),
       current(kNoSuchValue),
       u"loop",
       6130,
       -0.01,
       0.01,
       {"Attribute: ShuntResistorLocation", "Requested value: 12345", "Allowed values: 0, Internal",
        "Channel: loop"}},
      {"excitation kind",
       excited(kFullBridge, kInternalExcitation),
       nullptr,
       u"excited",
       6134,
       -10.0,
       10.0,
       {"Attribute: ExcitationKind", "Requested value: 12345", "Allowed values: Current, Voltage",
        "Channel: excited"}},
      {"excitation waveform",
       lvdt(kFourWire),
       nullptr,
       u"probe",
       6139,
       -0.1,
       0.1,
       {"Attribute: ExcitationWaveform", "Requested value: 12345", "Allowed values: 0, Alternating",
        "Channel: probe"}},
      {"wiring of an alternating excitation",
       lvdt(kFourWire),
       lvdt(kNoSuchValue),
       u"probe",
       6349,
       -0.1,
       0.1,
       {"Attribute: ACExcitationWireMode", "Requested value: 12345",
        "Allowed values: 0, TwoWire, ThreeWire, FourWire", "Channel: probe"}},
      {"output terminal configuration",
       output(-1),
       output(kNoSuchValue),
       u"drive",
       6286,
       kNoRead,
       kNoRead,
       {"Attribute: OutputTerminalConfiguration", "Requested value: 12345", "Allowed values: 0, 10083",
        "Channel: drive"}},
  };
  for (const auto& [what, valid, refused, channel, id, low, high, lines] : cases) {
    SCOPED_TRACE(what);
    tNameList created;
    // The first route: the refusal comes from the create call, and the task must hold no channel
    // afterwards. It has a task and a status of its own, so that the second route below starts
    // afresh.
    if (refused) {
      tTask* made = createTask();
      tStatus2 creating;
      refused(made, created, creating);
      expectRefused(creating, -200077, lines);
      EXPECT_TRUE(channelsOf(made).empty());
      destroy(made);
    }

    tTask* task = createTask();
    valid(task, created, status);
    // True for the input rows, whose upper end lies above the lower, and false for the output,
    // where both are kNoRead. It decides about the sample clock here and the read further down.
    const bool reads = high > low;
    if (reads) clock(task, 1000.0, 100, status);
    // Addresses the channel by name instead of by an empty list, so the write also goes through
    // the lookup of a named channel.
    const tNameList named{tCaseInsensitiveWString(channel)};
    std::int32_t before = 0, after = 0;
    // Keeps whatever value the channel has before the bad write. No particular default is
    // expected; what counts is that the value afterwards is the same.
    getChannelAttributeI32(*task, named, id, before, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 setting;
    setChannelAttributeI32(*task, named, id, kNoSuchValue, setting);
    expectRefused(setting, -200077, lines);
    getChannelAttributeI32(*task, named, id, after, status);
    EXPECT_EQ(after, before);
    EXPECT_EQ(verify(task).code, 0);
    if (reads) {
      // The samples are compared with what the device produces for a channel of this range, within
      // one step of a 16-bit converter: 20 V / 65536 is about 0.3 mV for the range of ten volts
      // either way, and proportionally less for the smaller ranges.
      const tSamples samples = read(task, 100, status);
      ASSERT_EQ(status.code, 0) << where(status);
      ASSERT_EQ(samples.count, 100u);
      for (std::uint64_t sample = 0; sample < samples.count; ++sample)
        ASSERT_NEAR(samples.at(0, sample), testsupport::producedVolts(sample, 0, 1, low, high),
                    (high - low) / 65536.0)
            << sample;
    }
    destroy(task);
  }
}

// A duty cycle divides the ticks of one period between two phases, and each phase must have from 2
// to 2^32 - 1 of them. So the duty cycle's limits depend on the frequency, and the report names
// the frequency beside them wherever it is the duty cycle that is refused.
TEST_F(MeasurementRoad, APulseWhosePhasesTheCounterCannotTimeIsRefusedNamingFrequencyOrDutyCycle) {
  // Each phase of a pulse lasts at least two ticks of the 20 MHz timebase: at most 5 MHz, and at 1 kHz a
  // duty cycle from 1.0e-4 to 0.9999.
  const struct {
    // At 1 MHz a period has 20 ticks, so two of them are a duty cycle of 0.1; at 4 MHz it has 5,
    // which allows 0.4 to 0.6; at 1 kHz it has 20000, which allows 0.0001 to 0.9999. At 10 MHz
    // there are two ticks in all, too few for two phases whatever the duty cycle.
    double frequency, dutyCycle;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {1e7, 0.5, {"Attribute: PulseFrequency", "Requested value:  10.0e6", "Maximum value:  5.0e6"}},
      // A duty cycle is bound by the frequency, which the refusal names as the setting that rules it out.
      {1e3,
       0.0,
       {"Attribute: PulseDutyCycle", "Requested value:  0.0", "Minimum value:  100.0e-6",
        "Attribute: PulseFrequency", "Value of the attribute:  1.0e3"}},
      {1e3,
       1.0,
       {"Attribute: PulseDutyCycle", "Requested value:  1.0", "Maximum value:  999.900000e-3",
        "Attribute: PulseFrequency", "Value of the attribute:  1.0e3"}},
      {1e6,
       0.05,
       {"Attribute: PulseDutyCycle", "Requested value:  50.0e-3", "Minimum value:  100.0e-3",
        "Attribute: PulseFrequency", "Value of the attribute:  1.0e6"}},
      {4e6,
       0.1,
       {"Attribute: PulseDutyCycle", "Requested value:  100.0e-3", "Maximum value:  600.0e-3",
        "Minimum value:  400.0e-3", "Attribute: PulseFrequency", "Value of the attribute:  4.0e6"}},
      // Beyond those the setting itself is refused, naming the same span: two phases of 2 to 2^32 - 1 ticks.
      {2e7,
       0.5,
       {"Attribute: PulseFrequency", "Requested value:  20.0e6", "Maximum value:  5.0e6",
        "Minimum value:  2.328307e-3"}},
      {1e-3,
       0.5,
       {"Attribute: PulseFrequency", "Requested value:  1.0e-3", "Maximum value:  5.0e6",
        "Minimum value:  2.328307e-3"}},
      // At 0.003 Hz neither phase may last longer than 2^32 - 1 ticks: a duty cycle from 0.355755 to
      // 0.644245.
      {0.003,
       0.9,
       {"Attribute: PulseDutyCycle", "Requested value:  900.0e-3", "Maximum value:  644.245094e-3",
        "Minimum value:  355.754906e-3", "Attribute: PulseFrequency", "Value of the attribute:  3.0e-3"}},
  };
  for (const auto& [frequency, dutyCycle, lines] : cases) {
    SCOPED_TRACE(frequency);
    // Two traces, since several rows share a frequency or a duty cycle and one number would not
    // tell which row failed.
    SCOPED_TRACE(dutyCycle);
    const tStatus2 refused = createAndVerify(*this, [&](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"pulses", kPulsesInHertz, kIdleLow, 0.0, frequency,
                                dutyCycle, c, s);
      // Pulses are paced by themselves, so the task takes implicit timing: a finite train of 10
      // pulses.
      MAPICfgImplicitTiming(t, kFiniteSamples, 10, s);
    });
    expectRefused(refused, -200077, lines);
    expectRefused(refused, -200077, {"Channel: pulses"});
  }
  // Phases of two ticks each are the shortest that it makes, and of 2^32 - 1 ticks the longest.
  for (double frequency : {5e6, 20e6 / (2 * 4294967295.0), 0.005})
    EXPECT_EQ(createAndVerify(*this,
                              [&](tTask* t, tNameList& c, tStatus2& s) {
                                // At a duty cycle of one half, 5 MHz gives two ticks to each phase
                                // and 20 MHz / (2 * 4294967295) gives each the full 32 bits. The
                                // third, 0.005 Hz, lies inside the span with 100 s per phase.
                                MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kPulsesInHertz, kIdleLow, 0.0,
                                                          frequency, 0.5, c, s);
                                MAPICfgImplicitTiming(t, kFiniteSamples, 10, s);
                              })
                  .code,
              0)
        << frequency;
}

// 500 s is 1e10 ticks and goes in turn into the low time, the high time and the two kinds of
// initial delay, while the other times of the call stay short. So the attribute that the report
// names shows which argument was checked.
TEST_F(MeasurementRoad, APulsePhaseDelayOrGateLongerThanTheCountersTicksCanTimeIsRefusedWhenSet) {
  // The counter counts its 20 MHz timebase in 32 bits: no phase or delay lasts longer than 2^32 - 1 ticks.
  const struct {
    const char* attribute;
    tCreate create;
  } cases[] = {
      {"Attribute: PulseLowTime",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The three times at the end are initial delay, low time and high time, in that order.
         // The next two rows move the 500.0 to another of these places.
         MAPICreateCOPulseChanTime(t, u"Dev1/ctr0", u"", kSeconds, kIdleLow, 0.0, 500.0, 0.001, c, s);
       }},
      {"Attribute: PulseHighTime",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanTime(t, u"Dev1/ctr0", u"", kSeconds, kIdleLow, 0.0, 0.001, 500.0, c, s);
       }},
      {"Attribute: PulseInitialDelayTime",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanTime(t, u"Dev1/ctr0", u"", kSeconds, kIdleLow, 500.0, 0.001, 0.001, c, s);
       }},
      {"Attribute: PulseInitialDelay",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The initial delay of a pulse defined by frequency is an attribute of its own, apart
         // from the delay of a pulse defined by times, though both are in seconds and have the
         // same limit.
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kPulsesInHertz, kIdleLow, 500.0, 1000.0, 0.5, c, s);
       }},
  };
  for (const auto& [attribute, create] : cases) {
    SCOPED_TRACE(attribute);
    // One limit serves the four rows: 2^32 - 1 ticks of 50 ns, printed as 214.748364 after
    // rounding down.
    expectRefused(createAndVerify(*this, create), -200077,
                  {attribute, "Requested value:  500.0", "Maximum value:  214.748364", "Channel: Dev1/ctr0"});
  }
  // A measurement of two counters gates its count for its measurement time, which the ticks time too.
  expectRefused(createAndVerify(*this,
                                [](tTask* t, tNameList& c, tStatus2& s) {
                                  // With the high-frequency method the time is used, so 500.0 is
                                  // refused here, whereas the one-counter method leaves the
                                  // argument unwritten.
                                  MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz,
                                                       kCountRisingEdges, kHighFrequencyTwoCounters, 500.0,
                                                       4u, kNoScale, c, s);
                                }),
                -200077,
                {"Attribute: FrequencyMeasurementTime", "Requested value:  500.0",
                 "Maximum value:  214.748364", "Channel: Dev1/ctr0"});
  expectRefused(createAndVerify(*this,
                                [](tTask* t, tNameList& c, tStatus2& s) {
                                  // The large-range method refuses the same time for a period,
                                  // although the divisor and not the time decides how long it
                                  // measures; the setting is checked wherever the method writes
                                  // it.
                                  MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 0.5, kSeconds,
                                                         kCountRisingEdges, kLargeRangeTwoCounters, 500.0, 4u,
                                                         kNoScale, c, s);
                                }),
                -200077, {"Attribute: PeriodMeasurementTime", "Requested value:  500.0"});
  // The longest phases that the ticks hold verify.
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // 214 s is 4.28e9 ticks and fits below 4294967295, for the delay and
                              // for each phase at once: the limit holds for every part alone and
                              // not for their sum.
                              MAPICreateCOPulseChanTime(t, u"Dev1/ctr0", u"", kSeconds, kIdleLow, 214.0,
                                                        214.0, 214.0, c, s);
                              MAPICfgImplicitTiming(t, kFiniteSamples, 10, s);
                            })
                .code,
            0);
}

// Two pulse trains in one task must agree in period and in initial delay. The rows change one of
// them at a time: 10 Hz against 1000 Hz with equal delays, then equal frequencies with a delay of
// 0.5 s against none.
TEST_F(MeasurementRoad, AnImplicitTaskWhosePulseTrainsRunAtDifferentPacesIsRefusedNamingBoth) {
  // Implicit timing paces the whole task by its pulses: trains of one period and delay share it.
  const auto twoTrains = [](double frequency, double delay) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      // The first train is the same in each round, so the second one is what differs. The report
      // puts the refusal on the later channel, "slow", and names the earlier one as the channel
      // already in the task.
      MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"fast", kPulsesInHertz, kIdleLow, 0.0, 1000.0, 0.5, c, s);
      // The duty cycle of 0.25 differs from the first train's 0.5 on purpose of the comparison: in
      // the accepted case below it still differs, which shows that the shape of the pulse does not
      // count, only its pace.
      MAPICreateCOPulseChanFreq(t, u"Dev1/ctr1", u"slow", kPulsesInHertz, kIdleLow, delay, frequency, 0.25, c,
                                s);
      MAPICfgImplicitTiming(t, kFiniteSamples, 10, s);
    };
  };
  for (const auto& [frequency, delay] : {std::pair{10.0, 0.0}, std::pair{1000.0, 0.5}}) {
    SCOPED_TRACE(frequency);
    expectRefused(createAndVerify(*this, twoTrains(frequency, delay)), -200077,
                  {"Attribute: SampleTimingType", "Requested value: Implicit", "Channel: slow",
                   "Channel in the task: fast"});
  }
  // Equal frequency and equal delay verify, although the two trains have different duty cycles and
  // lie on different counters.
  EXPECT_EQ(createAndVerify(*this, twoTrains(1000.0, 0.0)).code, 0);
}

// A counter can do one thing at a time within a task. The rule is independent of direction and
// kind: two outputs clash on ctr0, and an edge count clashes with a frequency measurement on ctr1.
TEST_F(MeasurementRoad, ASecondChannelOnOneCounterIsRefusedNamingItsCounterAndTheFirstChannel) {
  const tCreate kPulsesOn[] = {
      [](tTask* t, tNameList& c, tStatus2& s) {
        MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"first", kPulsesInHertz, kIdleLow, 0.0, 1000.0, 0.5, c,
                                  s);
      },
      [](tTask* t, tNameList& c, tStatus2& s) {
        MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"second", kPulsesInHertz, kIdleLow, 0.0, 1000.0, 0.5, c,
                                  s);
      },
  };
  expectRefused(createAndVerify(*this,
                                [&](tTask* t, tNameList& c, tStatus2& s) {
                                  // Adds both channels to one task in the order of the array. The
                                  // order matters for the report, which names "second" as the
                                  // refused channel and "first" as the one that was there before.
                                  for (const tCreate& create : kPulsesOn) create(t, c, s);
                                }),
                -200077, {"Requested value: Dev1/ctr0", "Channel: second", "Channel in the task: first"});
  expectRefused(createAndVerify(*this,
                                [](tTask* t, tNameList& c, tStatus2& s) {
                                  MAPICreateCICountEdgesChan(t, u"Dev1/ctr1", u"edges", kCountRisingEdges, 0u,
                                                             10128, c, s);
                                  // Uses the one-counter method, so the clash comes from the
                                  // shared counter itself and not from the need for a companion,
                                  // which a later test covers.
                                  MAPICreateCIFreqChan(t, u"Dev1/ctr1", u"rate", 2.0, 100.0, kHertz,
                                                       kCountRisingEdges, kLowFrequencyOneCounter, 0.01, 4u,
                                                       kNoScale, c, s);
                                }),
                -200077, {"Requested value: Dev1/ctr1", "Channel: rate", "Channel in the task: edges"});
  // Each counter takes one channel.
  EXPECT_EQ(
      createAndVerify(*this,
                      [](tTask* t, tNameList& c, tStatus2& s) {
                        MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kCountRisingEdges, 0u, 10128, c, s);
                        // The same two counts on ctr0 and ctr1 verify together, so the number of
                        // counter channels in a task is not what is limited.
                        MAPICreateCICountEdgesChan(t, u"Dev1/ctr1", u"", kCountRisingEdges, 0u, 10128, c, s);
                      })
          .code,
      0);
}

// The companion is taken without being named by the client, so the report has to explain the
// clash: it names the method that needs the second counter, the physical channel in question, and
// the other channel that sits on it.
TEST_F(MeasurementRoad, ATwoCounterMethodIsRefusedWhereItsCompanionCounterCarriesAnotherChannel) {
  // A frequency or a period measured with two counters takes the other counter of its pair as well: ctr1
  // beside ctr0, ctr2 beside ctr3.
  const auto frequency = [](const char16_t* counter, const char16_t* name, std::int32_t method) {
    // Counter, name and method vary; the range of 2 to 100 Hz, the time of 10 ms and the divisor
    // of 4 are valid for each of the three methods, so none of them can be the reason for a
    // refusal.
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIFreqChan(t, counter, name, 2.0, 100.0, kHertz, kCountRisingEdges, method, 0.01, 4u,
                           kNoScale, c, s);
    };
  };
  const auto period = [](const char16_t* counter, const char16_t* name, std::int32_t method) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCIPeriodChan(t, counter, name, 0.01, 0.5, kSeconds, kCountRisingEdges, method, 0.01, 4u,
                             kNoScale, c, s);
    };
  };
  const auto edges = [](const char16_t* counter, const char16_t* name) {
    return [=](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateCICountEdgesChan(t, counter, name, kCountRisingEdges, 0u, 10128, c, s);
    };
  };
  const struct {
    const char* what;
    // The channels in the order in which they are created. The first row puts the two-counter
    // method before the count and the second row after it, so the clash must be found in either
    // order.
    std::vector<tCreate> channels;
    std::initializer_list<const char*> lines;
  } refused[] = {
      {"a high-frequency measurement beside a count on its companion",
       {frequency(u"Dev1/ctr0", u"rate", kHighFrequencyTwoCounters), edges(u"Dev1/ctr1", u"edges")},
       {"Attribute: FrequencyMeasurementMethod", "Requested value: HighFrequencyTwoCounters",
        "Allowed values: LowFrequencyOneCounter", "Attribute: PhysicalChannelName",
        "Value of the attribute: Dev1/ctr1", "Channel: rate", "Channel in the task: edges"}},
      {"a large-range period added after a count on its companion",
       {edges(u"Dev1/ctr3", u"edges"), period(u"Dev1/ctr2", u"period", kLargeRangeTwoCounters)},
       {"Attribute: PeriodMeasurementMethod", "Requested value: LargeRangeTwoCounters",
        "Value of the attribute: Dev1/ctr3", "Channel: period", "Channel in the task: edges"}},
      {"two-counter measurements on both counters of a pair",
       {frequency(u"Dev1/ctr0", u"first", kLargeRangeTwoCounters),
        frequency(u"Dev1/ctr1", u"second", kLargeRangeTwoCounters)},
       {"Attribute: FrequencyMeasurementMethod", "Value of the attribute: Dev1/ctr0", "Channel: second",
        "Channel in the task: first"}},
  };
  for (const auto& [what, channels, lines] : refused) {
    SCOPED_TRACE(what);
    expectRefused(createAndVerify(*this,
                                  [&](tTask* t, tNameList& c, tStatus2& s) {
                                    // Creation goes on over all channels of the row; the clash
                                    // lies between channels and therefore shows once they are all
                                    // in the task.
                                    for (const tCreate& create : channels) create(t, c, s);
                                  }),
                  -200077, lines);
  }
  // Counters of other pairs, and a one-counter method beside its pair's other counter, leave each other be.
  EXPECT_EQ(createAndVerify(*this,
                            [&](tTask* t, tNameList& c, tStatus2& s) {
                              // A two-counter method on ctr0 takes ctr1, and one on ctr2 takes
                              // ctr3: all four counters are in use and no two channels share one.
                              frequency(u"Dev1/ctr0", u"", kHighFrequencyTwoCounters)(t, c, s);
                              period(u"Dev1/ctr2", u"", kLargeRangeTwoCounters)(t, c, s);
                            })
                .code,
            0);
  EXPECT_EQ(createAndVerify(*this,
                            [&](tTask* t, tNameList& c, tStatus2& s) {
                              // The one-counter method leaves ctr1 free, so the count there
                              // verifies. Together with the first refused row this shows that the
                              // method decides, not the neighbourhood.
                              frequency(u"Dev1/ctr0", u"", kLowFrequencyOneCounter)(t, c, s);
                              edges(u"Dev1/ctr1", u"")(t, c, s);
                            })
                .code,
            0);
}

// The shortest gate is one period of the fastest signal in the range: 100 Hz gives 10 ms, and so
// does a period range from 0.01 s. Since the limit comes from the range, the report also names the
// attribute at the range's fast end, the maximum for a frequency and the minimum for a period.
TEST_F(MeasurementRoad, AHighFrequencyMeasurementTimeThatHoldsNoPeriodOfTheRangeIsRefused) {
  // The high-frequency method counts the signal's edges while its companion counter holds a gate open for
  // the measurement time: a gate shorter than the range's fastest signal's period counts nothing.
  const struct {
    const char* what;
    tCreate create;
    std::initializer_list<const char*> lines;
  } refused[] = {
      {"a frequency up to 100 Hz in 5 ms",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // A gate of 5 ms holds half a period of a 100 Hz signal, so the count could be 0 for a
         // signal that is inside the range.
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges,
                              kHighFrequencyTwoCounters, 0.005, 4u, kNoScale, c, s);
       },
       {"Attribute: FrequencyMeasurementTime", "Minimum value:  10.0e-3", "Attribute: CounterInputMaximum",
        "Channel: Dev1/ctr0"}},
      {"a period from 10 ms in 1 ms",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // For a period range the fastest signal belongs to the minimum, 0.01 s. A gate of 1 ms
         // covers a tenth of it.
         MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 0.5, kSeconds, kCountRisingEdges,
                                kHighFrequencyTwoCounters, 0.001, 4u, kNoScale, c, s);
       },
       {"Attribute: PeriodMeasurementTime", "Minimum value:  10.0e-3", "Attribute: CounterInputMinimum",
        "Channel: Dev1/ctr0"}},
  };
  for (const auto& [what, create, lines] : refused) {
    SCOPED_TRACE(what);
    expectRefused(createAndVerify(*this, create), -200077, lines);
  }
  // A gate of one period of the fastest signal counts it; the other methods do not use the time.
  const tCreate accepted[] = {
      [](tTask* t, tNameList& c, tStatus2& s) {
        MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges,
                             kHighFrequencyTwoCounters, 0.01, 4u, kNoScale, c, s);
      },
      [](tTask* t, tNameList& c, tStatus2& s) {
        MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 0.5, kSeconds, kCountRisingEdges,
                               kHighFrequencyTwoCounters, 0.01, 4u, kNoScale, c, s);
      },
      [](tTask* t, tNameList& c, tStatus2& s) {
        // The large-range method with the 5 ms that was refused above: it times a number of
        // periods given by the divisor, so the rule about the gate does not apply.
        MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges,
                             kLargeRangeTwoCounters, 0.005, 4u, kNoScale, c, s);
      },
  };
  for (const tCreate& create : accepted) EXPECT_EQ(createAndVerify(*this, create).code, 0);
}

// Reference triggers, and start triggers that depend on the signal itself, need a sample clock to
// act on. The report names the trigger's kind and then the timing type that rules it out, Implicit
// for a pulse train and OnDemand for a task without timing.
TEST_F(MeasurementRoad, ATriggerThatNoClockedInputActsOnIsRefusedAtVerification) {
  const struct {
    const char* what;
    tCreate create;
    const char* timing;
  } cases[] = {
      {"a pulse train",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // A pulse train does have timing, but an implicit one, in which the pulses pace the task
         // and no input samples are taken.
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kPulsesInHertz, kIdleLow, 0.0, 1000.0, 0.5, c, s);
         MAPICfgImplicitTiming(t, kFiniteSamples, 10, s);
       },
       "Value of the attribute: Implicit"},
      {"a counter read on demand",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kCountRisingEdges, 0u, 10128, c, s);
       },
       "Value of the attribute: OnDemand"},
  };
  for (const auto& [what, create, timing] : cases) {
    SCOPED_TRACE(what);
    expectRefused(createAndVerify(*this,
                                  [&](tTask* t, tNameList& c, tStatus2& s) {
                                    create(t, c, s);
                                    // Added after the row's own channel and timing, so the trigger
                                    // is the last setting made. It asks for 5 samples before the
                                    // trigger, which only a running, clocked acquisition can
                                    // supply.
                                    MAPICfgDigEdgeRefTrig(t, u"PFI0", kRisingEdge, 5, s);
                                  }),
                  -200077,
                  {"Attribute: ReferenceTriggerKind", "Requested value: DigitalEdge",
                   "Attribute: SampleTimingType", timing});
  }
  // A start trigger whose condition the device looks for in the signal needs a clocked input too.
  expectRefused(createAndVerify(*this,
                                [](tTask* t, tNameList& c, tStatus2& s) {
                                  MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts,
                                                          kNoScale, c, s);
                                  // The trigger's source is the task's own channel and its level
                                  // of 1.0 lies inside the range, so the missing sample clock is
                                  // the only reason left to refuse it.
                                  MAPICfgAnlgEdgeStartTrig(t, u"Dev1/ai0", kRisingEdge, 1.0, s);
                                }),
                -200077,
                {"Attribute: StartTriggerKind", "Requested value: AnalogEdge", "Attribute: SampleTimingType",
                 "Value of the attribute: OnDemand"});
  // The refusal names the task whose setting it is.
  tTask* named = createTask(u"pulses");
  tNameList created;
  MAPICreateCOPulseChanFreq(named, u"Dev1/ctr0", u"", kPulsesInHertz, kIdleLow, 0.0, 1000.0, 0.5, created,
                            status);
  MAPICfgImplicitTiming(named, kFiniteSamples, 10, status);
  MAPICfgDigEdgeRefTrig(named, u"PFI0", kRisingEdge, 5, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectRefused(verify(named), -200077, {"Attribute: ReferenceTriggerKind", "Task: pulses"});
  destroy(named);
  // A clocked counter input ends its run at the trigger.
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kCountRisingEdges, 0u, 10128,
                                                         c, s);
                              // The same counter that was refused on demand verifies once it has a
                              // sample clock, with 100 samples in all and 5 of them before the
                              // trigger.
                              MAPICfgSampClkTiming(t, u"", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
                              MAPICfgDigEdgeRefTrig(t, u"PFI0", kRisingEdge, 5, s);
                            })
                .code,
            0);
}

// Making a scale succeeds whatever its numbers are; they are judged when a channel uses it. Each
// row therefore makes its scale, expects no error, and then verifies a voltage channel through it.
// The report names the scale's attribute and value as well as the channel.
TEST_F(MeasurementRoad, ACustomScaleThatCannotMapIsRefusedNamingScaleSettingValueAndChannel) {
  // Takes the name that each make function gives back. The rows do not use it: they address the
  // scale by the name that they asked for.
  tCaseInsensitiveWString made;
  const struct {
    const char16_t* scale;
    std::function<void(tStatus2&)> make;
    std::initializer_list<const char*> lines;
  } cases[] = {
      // Each names what the setting may take: the finite numbers, any value but the one that cannot
      // map, as many values as the other list holds, or the values beyond the one before.
      {u"nanSlope",
       [&](tStatus2& s) { MAPICreateLinScale(u"nanSlope", kNaN, 0.0, kVolts, u"x", made, s); },
       {"Scale: nanSlope", "Attribute: ScaleLinearSlope", "Requested value: NaN",
        "Maximum value:  179.769313e306", "Minimum value: -179.769313e306"}},
      {u"flatLine",
       [&](tStatus2& s) { MAPICreateLinScale(u"flatLine", 0.0, 3.0, kVolts, u"x", made, s); },
       {"Attribute: ScaleLinearSlope", "Requested value:  0.0", "Value not allowed:  0.0"}},
      {u"onePoint",
       [&](tStatus2& s) { MAPICreateMapScale(u"onePoint", 0.0, 10.0, 1.0, 1.0, kVolts, u"x", made, s); },
       {"Attribute: ScaleMapRawMaximum", "Requested value:  1.0", "Value not allowed:  1.0"}},
      {u"oneValue",
       [&](tStatus2& s) { MAPICreateMapScale(u"oneValue", 4.0, 4.0, 0.0, 1.0, kVolts, u"x", made, s); },
       {"Attribute: ScaleMapScaledMaximum", "Requested value:  4.0", "Value not allowed:  4.0"}},
      {u"uneven",
       [&](tStatus2& s) {
         // Three values before scaling and two after it. The list of scaled values is named as the
         // wrong one, and its size must be 3, shown as both the minimum and the maximum.
         MAPICreateTableScale(u"uneven", {0.0, 1.0, 2.0}, {0.0, 1.0}, kVolts, u"x", made, s);
       },
       {"Attribute: ScaleTableScaledValues", "Requested value:  0.0,  1.0", "Number of values: 2",
        "Maximum value: 3", "Minimum value: 3"}},
      {u"repeated",
       [&](tStatus2& s) {
         // Two equal values before scaling would give one input two results, 1.0 and 2.0. The
         // report names the repeated value as not allowed.
         MAPICreateTableScale(u"repeated", {0.0, 1.0, 1.0}, {0.0, 1.0, 2.0}, kVolts, u"x", made, s);
       },
       {"Attribute: ScaleTableRawValues", "Requested value:  0.0,  1.0,  1.0", "Value not allowed:  1.0"}},
      {u"turning",
       [&](tStatus2& s) {
         // The values rise from -10 to 10 and then fall to 0. After 10 the next one would have to
         // be larger, and the limit is printed as 10.000001, the next number that the report's
         // digits can show.
         MAPICreateTableScale(u"turning", {-10.0, 10.0, 0.0}, {0.0, 1.0, 2.0}, kVolts, u"x", made, s);
       },
       {"Attribute: ScaleTableRawValues", "Requested value: -10.0,  10.0,  0.0",
        "Minimum value:  10.000001"}},
      // A polynomial of its constant alone, either way, maps every value onto one.
      {u"constant",
       [&](tStatus2& s) {
         // The forward coefficients 5.0 and 0.0 give 5.0 for each input, so the slope of 0.0 is
         // what is not allowed. The reverse list is usable and does not distract.
         MAPICreatePolynomialScale(u"constant", {5.0, 0.0}, {0.0, 1.0}, kVolts, u"x", made, s);
       },
       {"Attribute: ScalePolynomialForwardCoefficients", "Requested value:  5.0,  0.0",
        "Value not allowed:  0.0"}},
      {u"constantBack",
       [&](tStatus2& s) {
         // A reverse list of a single coefficient is refused by its length: at least two are
         // needed, the constant and one that follows the value.
         MAPICreatePolynomialScale(u"constantBack", {0.0, 1.0}, {2.0}, kVolts, u"x", made, s);
       },
       {"Attribute: ScalePolynomialReverseCoefficients", "Requested value:  2.0", "Number of values: 1",
        "Minimum value: 2"}},
      {u"falling",
       [&](tStatus2& s) {
         // Falling values are allowed as such; the first two, 5.0 and 3.0, set the direction. The
         // third, 4.0, turns back, and the limit is the next printable value below 3, hence
         // 2.999999.
         MAPICreateTableScale(u"falling", {0.0, 1.0, 2.0}, {5.0, 3.0, 4.0}, kVolts, u"x", made, s);
       },
       {"Attribute: ScaleTableScaledValues", "Requested value:  5.0,  3.0,  4.0",
        "Maximum value:  2.999999"}},
      // The range goes down through the reverse coefficients and the readings come up through the forward
      // ones: these read twice the range's volts.
      {u"notInverse",
       [&](tStatus2& s) {
         // Forward doubles and reverse does nothing. The range's -10 goes down as -10 V and comes
         // back as -20, which the report shows as the expected and the measured value. The true
         // inverse of a slope of 2 would be 0.5.
         MAPICreatePolynomialScale(u"notInverse", {0.0, 2.0}, {0.0, 1.0}, kVolts, u"x", made, s);
       },
       {"Attribute: ScalePolynomialReverseCoefficients", "Requested value:  0.0,  1.0",
        "Expected value: -10.0", "Measured value: -20.0"}},
  };
  for (const auto& [scale, make, lines] : cases) {
    // Turns the UTF-16 name into a narrow string one character at a time for the trace. That works
    // for these names because they are plain ASCII.
    SCOPED_TRACE(std::string(scale, scale + std::char_traits<char16_t>::length(scale)));
    tStatus2 making;
    make(making);
    // If making the scale failed, the channel would be refused because the scale is unknown, and
    // the row would test something else.
    ASSERT_EQ(making.code, 0) << where(making);
    const tStatus2 refused = createAndVerify(*this, [&](tTask* t, tNameList& c, tStatus2& s) {
      MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"scaled", -1, -10.0, 10.0, kVolts,
                              tCaseInsensitiveWString(scale), c, s);
    });
    expectRefused(refused, -200077, lines);
    expectRefused(refused, -200077, {"Channel: scaled"});
  }
  // A range that the scale maps beyond what the device measures is refused in the scale's units, and
  // names the scale.
  MAPICreateLinScale(u"halved", 0.5, 0.0, kVolts, u"x", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectRefused(createAndVerify(*this,
                                [&](tTask* t, tNameList& c, tStatus2& s) {
                                  MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"scaled", -1, -10.0, 10.0, kVolts,
                                                          tCaseInsensitiveWString(u"halved"), c, s);
                                }),
                -200077,
                {"Attribute: RangeMaximum", "Requested value:  10.0", "Maximum value:  5.0",
                 "Minimum value: -5.0", "Channel: scaled", "Scale: halved"});
  // A scale over a sensor is refused in the scale's units too, where the sensor's bridge cannot reach.
  MAPICreateLinScale(u"microstrain", 1e6, 0.0, kStrain, u"ue", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectRefused(createAndVerify(*this,
                                [&](tTask* t, tNameList& c, tStatus2& s) {
                                  MAPICreateAIStrainGageChan(t, u"Dev1/ai0", u"gage", -1e6, 1000.0, kStrain,
                                                             kQuarterBridge, 2.0, 0.0, kInternalExcitation,
                                                             2.5, 0.3, 350.0, 0.0,
                                                             tCaseInsensitiveWString(u"microstrain"), c, s);
                                }),
                -200077,
                {"Attribute: RangeMinimum", "Requested value: -1.0e6", "Minimum value: -473.684210e3",
                 "Channel: gage", "Scale: microstrain"});
  // A scale takes values in the units of the channel below it: amperes are no voltage, on an input or an
  // output.
  constexpr std::int32_t kAmperes = 10342;
  // This scale is sound by itself, with a slope of 2; what does not fit is the unit of the values
  // that it takes in. The lines checked are the same for the input and the output.
  MAPICreateLinScale(u"amperes", 2.0, 0.0, kAmperes, u"x", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::initializer_list<const char*> kNoVoltage = {"Scale: amperes", "Attribute: ScalePreScaledUnits",
                                                         "Requested value: 10342", "Allowed values: Volts"};
  const tStatus2 input = createAndVerify(*this, [&](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"scaled", -1, -10.0, 10.0, kVolts,
                            tCaseInsensitiveWString(u"amperes"), c, s);
  });
  expectRefused(input, -200077, kNoVoltage);
  expectRefused(input, -200077, {"Channel: scaled"});
  const tStatus2 output = createAndVerify(*this, [&](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"out", -1, -5.0, 5.0, kVolts,
                            tCaseInsensitiveWString(u"amperes"), c, s);
  });
  expectRefused(output, -200077, kNoVoltage);
  expectRefused(output, -200077, {"Channel: out"});
  // A counter's frequency is in hertz, an encoder's position in meters or degrees and its velocity in
  // meters per second or revolutions per minute: no current either.
  const tCaseInsensitiveWString amperes(u"amperes");
  // One row per unit that a counter can measure in. Each channel is valid apart from the scale,
  // which takes amperes, so the line with the allowed unit is the only one that differs between
  // the rows.
  const struct {
    const char* allowed;
    tCreate create;
  } counters[] = {
      {"Allowed values: Hertz",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"gate", 2.0, 100.0, kHertz, kCountRisingEdges,
                              kLowFrequencyOneCounter, 0.01, 4u, amperes, c, s);
       }},
      {"Allowed values: Meters",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCILinEncoderChan(t, u"Dev1/ctr0", u"gate", 10090, 0u, 0.0, 10040, 10219, 0.001, 0.0,
                                    amperes, c, s);
       }},
      {"Allowed values: Degrees",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIAngEncoderChan(t, u"Dev1/ctr0", u"gate", 10090, 0u, 0.0, 10040, 10146, 24u, 0.0, amperes,
                                    c, s);
       }},
      {"Allowed values: MetersPerSecond",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // Velocity counts as a quantity of its own: it is allowed meters per second, where the
         // linear encoder two rows earlier is allowed meters.
         MAPICreateCILinVelocityChan(t, u"Dev1/ctr0", u"gate", 0.0, 1.0, 10090, kMetresPerSecond, 0.001,
                                     amperes, c, s);
       }},
      {"Allowed values: RevolutionsPerMinute",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIAngVelocityChan(t, u"Dev1/ctr0", u"gate", 0.0, 100.0, 10090, 16080, 24u, amperes, c, s);
       }},
  };
  for (const auto& [allowed, create] : counters) {
    SCOPED_TRACE(allowed);
    expectRefused(createAndVerify(*this, create), -200077,
                  {"Scale: amperes", "Attribute: ScalePreScaledUnits", "Requested value: 10342", allowed,
                   "Channel: gate"});
  }
  // A scale in volts, or one that names no units, scales a voltage, and so does a polynomial whose
  // reverse coefficients are fitted to its forward ones over the range.
  MAPICreateScaleLinear(u"unitless", 2.0, 0.0, status);
  const std::vector<double> forward{0.0, 1.0, 0.01};
  // Room for four coefficients: a polynomial of order 3 has a constant and three powers.
  std::vector<double> reverse(4);
  // Fits the reverse to the forward polynomial x + 0.01 x^2 at 100 points over ten volts either
  // way. Its slope, 1 + 0.02 x, lies between 0.8 and 1.2 there, so the curve has one inverse. The
  // fit is not exact, so the check of the two lists against each other has to allow a small
  // difference.
  calculateReversePolyCoeff(forward.data(), 3, 10.0, -10.0, 100, 3, reverse.data(), status);
  MAPICreatePolynomialScale(u"fitted", forward, reverse, kVolts, u"x", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const char16_t* scale : {u"halved", u"unitless", u"fitted"})
    EXPECT_EQ(createAndVerify(*this,
                              [&](tTask* t, tNameList& c, tStatus2& s) {
                                // The range of five volts either way is within what each of the
                                // three scales can give: 5 for the halved one, 20 for the unitless
                                // one, and from -9 to 11 for the fitted one.
                                MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"scaled", -1, -5.0, 5.0, kVolts,
                                                        tCaseInsensitiveWString(scale), c, s);
                              })
                  .code,
              0);
  // A scale that is not stored is named with the channel that reads through it.
  const tStatus2 missing = createAndVerify(*this, [&](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"scaled", -1, -10.0, 10.0, kVolts,
                            tCaseInsensitiveWString(u"neverMade"), c, s);
  });
  // A scale that does not exist has a code of its own, -200378, apart from the one for settings of
  // a scale that cannot map.
  expectRefused(missing, -200378, {"Scale: neverMade", "Channel: scaled"});
}

// Looks at when a range is checked. Once a task is verified or committed its scale has been
// loaded, so a write beyond the scaled limits is refused at once and does not wait for the next
// verification. The state, the old value and the ability to run must survive the refused write.
TEST_F(MeasurementRoad, AScaledRangeBeyondWhatTheDeviceMeasuresIsRefusedWhenSetOnceTheScaleIsKnown) {
  constexpr tAttributeID kRangeMaximum = 6109, kRangeMinimum = 6110, kOutputMaximum = 4486;
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"halved", 0.5, 0.0, kVolts, u"x", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const tCaseInsensitiveWString halved(u"halved");
  // The device measures and generates ten volts either way, which the scale makes five.
  const struct {
    const char* what;
    // Chooses between an input channel with a sample clock and an output channel without one. It
    // also decides whether the task is started and read after the refusal.
    bool input;
    // The state to bring the task to before the write, and the one that it must still have
    // afterwards.
    nQWMAS100::tTaskStateID reached;
    tAttributeID setting;
    // The value written, and the one that must read back after the refusal: 5.0 or -5.0, as the
    // channel was created with five volts either way.
    double asked, held;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"an input's maximum on a verified task",
       true,
       nQWMAS100::kTaskVerified,
       kRangeMaximum,
       10.0,
       5.0,
       {"Attribute: RangeMaximum", "Requested value:  10.0", "Maximum value:  5.0", "Minimum value: -5.0",
        "Channel: scaled", "Scale: halved"}},
      {"an input's minimum on a committed task",
       true,
       nQWMAS100::kTaskCommitted,
       kRangeMinimum,
       -6.0,
       -5.0,
       {"Attribute: RangeMinimum", "Requested value: -6.0", "Maximum value:  5.0", "Minimum value: -5.0",
        "Channel: scaled", "Scale: halved"}},
      {"a value beyond every scaled range",
       true,
       nQWMAS100::kTaskCommitted,
       kRangeMaximum,
       1e301,
       5.0,
       {"Attribute: RangeMaximum", "Maximum value:  5.0", "Channel: scaled", "Scale: halved"}},
      {"an output's maximum on a verified task",
       false,
       nQWMAS100::kTaskVerified,
       kOutputMaximum,
       8.0,
       5.0,
       {"Attribute: OutputMaximum", "Requested value:  8.0", "Maximum value:  5.0", "Minimum value: -5.0",
        "Channel: scaled", "Scale: halved"}},
  };
  for (const auto& [what, input, reached, setting, asked, held, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask();
    tNameList created;
    if (input) {
      MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"scaled", -1, -5.0, 5.0, kVolts, halved, created, status);
      clock(task, 1000.0, 10, status);
    } else {
      MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"scaled", -1, -5.0, 5.0, kVolts, halved, created, status);
    }
    // Maps the state that the row wants to the control that leads to it. The rows use only these
    // two states.
    MAPIControl(task, reached == nQWMAS100::kTaskCommitted ? kControlCommit : kControlVerify, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    // Written into a status of its own, so that the outer status stays at 0 and the calls after it
    // are not skipped or judged by an earlier error.
    setChannelAttributeF64(*task, {}, setting, asked, refused);
    expectRefused(refused, -200077, lines);
    // The refusal changed nothing: the range that the task had reads back and the task runs with it.
    double now = 0;
    getChannelAttributeF64(*task, {}, setting, now, status);
    EXPECT_EQ(now, held);
    // Compared after the read back: neither the refused write nor the reading may take the task
    // back to an earlier state.
    EXPECT_EQ(state(task), reached);
    if (input) {
      // Starting and reading 10 samples shows that the task is usable as it stands, with no need
      // to verify or commit it again.
      MAPIControl(task, kControlStart, status);
      EXPECT_EQ(read(task, 10, status).count, 10u);
    }
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
  // Before the task was verified the scale is not known: a value beyond every scaled range still names it.
  tTask* task = createTask();
  tNameList created;
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"scaled", -1, -5.0, 5.0, kVolts, halved, created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  // 1e301 is too large whatever the scale does, so it can be refused without knowing the slope.
  // The report then names the scale but gives no scaled limits, and the lines checked do not ask
  // for any.
  setChannelAttributeF64(*task, {}, kRangeMaximum, 1e301, refused);
  expectRefused(refused, -200077, {"Attribute: RangeMaximum", "Channel: scaled", "Scale: halved"});
  destroy(task);
}

// The waveform is checked in the create call and the amplitude together with the offset, since
// their sum has to stay within ten volts either way. A channel whose waveform is refused must not
// remain in the task.
TEST_F(MeasurementRoad, AFunctionGeneratorTakesOnlyTheWaveformThatTheDeviceMakes) {
  tTask* task = createTask();
  tNameList created;
  // Uses the fixture's status for the refusal, because nothing after it in this test depends on
  // that status being clean of errors.
  MAPICreateAOFuncGenChan(task, u"Dev1/ao1", u"", 12345, 50.0, 1.0, 0.5, created, status);
  expectRefused(status, -200077,
                {"Attribute: FunctionGeneratorWaveform", "Requested value: 12345", "Allowed values: Sine",
                 "Channel: Dev1/ao1"});
  EXPECT_TRUE(channelsOf(task).empty());
  destroy(task);
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              MAPICreateAOFuncGenChan(t, u"Dev1/ao1", u"", kSine, 50.0, 1.0, 0.5, c, s);
                            })
                .code,
            0);
  // The sine swings its amplitude about its offset, within the output's ten volts either way.
  expectRefused(createAndVerify(*this,
                                [](tTask* t, tNameList& c, tStatus2& s) {
                                  // An amplitude of 8 about an offset of -5 would swing from -13
                                  // to 3 V. The limit is what the offset leaves, 10 - 5 = 5, and
                                  // the report gives it for the amplitude, not for the offset.
                                  MAPICreateAOFuncGenChan(t, u"Dev1/ao1", u"sine", kSine, 50.0, 8.0, -5.0, c,
                                                          s);
                                }),
                -200077,
                {"Attribute: FunctionGeneratorAmplitude", "Requested value:  8.0", "Maximum value:  5.0",
                 "Channel: sine"});
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // An amplitude of 5 about an offset of 5 swings from 0 to 10 V and
                              // so touches the limit exactly, which is allowed. The offset's sign
                              // does not matter for the size of the amplitude.
                              MAPICreateAOFuncGenChan(t, u"Dev1/ao1", u"", kSine, 50.0, 5.0, 5.0, c, s);
                            })
                .code,
            0);
}

// Each row puts 12345 into one argument of an output's create call and leaves the others valid.
// The idle state is tried for pulses by frequency and by ticks, since the two kinds go through
// different calls but end in the same attribute.
TEST_F(MeasurementRoad, AnOutputsUnitsOrIdleStateOutsideWhatTheDeviceTakesIsRefusedWhenSet) {
  constexpr std::int32_t kNoSuchValue = 12345, kIdleHigh = 10192, kAmperes = 10342;
  const struct {
    const char* what;
    tCreate create;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"pulse idle state",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kPulsesInHertz, kNoSuchValue, 0.0, 1000.0, 0.5, c,
                                   s);
       },
       {"Attribute: PulseIdleState", "Requested value: 12345", "Allowed values: Low, High",
        "Channel: Dev1/ctr0"}},
      {"idle state of a pulse in ticks",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The channel has a name of its own here, so the report must use "ticks" and not the
         // physical channel Dev1/ctr1.
         MAPICreateCOPulseChanTicks(t, u"Dev1/ctr1", u"ticks", u"OnboardClock", kNoSuchValue, 0, 100, 100, c,
                                    s);
       },
       {"Attribute: PulseIdleState", "Requested value: 12345", "Channel: ticks"}},
      {"pulse frequency units",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kNoSuchValue, kIdleLow, 0.0, 1000.0, 0.5, c, s);
       },
       {"Attribute: PulseFrequencyUnits", "Requested value: 12345", "Allowed values: Hertz"}},
      {"pulse time units",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanTime(t, u"Dev1/ctr2", u"", kNoSuchValue, kIdleLow, 0.0, 0.001, 0.001, c, s);
       },
       {"Attribute: PulseTimeUnits", "Requested value: 12345", "Allowed values: Seconds"}},
      {"output voltage units",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"", -1, -10.0, 10.0, kNoSuchValue, kNoScale, c, s);
       },
       {"Attribute: OutputVoltageUnits", "Requested value: 12345", "Allowed values: Volts",
        "Channel: Dev1/ao0"}},
      {"output current units",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The range of 0 to 0.02 is one that the accepted case below uses too, in amperes, so the
         // unit is the only thing refused.
         MAPICreateAOCurrentChan(t, u"Dev1/ao1", u"", 0.0, 0.02, kNoSuchValue, kNoScale, c, s);
       },
       {"Attribute: OutputCurrentUnits", "Requested value: 12345", "Allowed values: Amperes"}},
  };
  for (const auto& [what, create, lines] : cases) {
    SCOPED_TRACE(what);
    expectRefused(createAndVerify(*this, create), -200077, lines);
  }
  // What the device takes verifies: pulses that idle high or low, outputs in volts and amperes.
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // Two trains in one task without implicit timing: they have the same
                              // frequency of 1 kHz or nearly so, on two counters, and differ in
                              // how they idle and in how they are defined.
                              MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kPulsesInHertz, kIdleHigh, 0.0,
                                                        1000.0, 0.5, c, s);
                              MAPICreateCOPulseChanTime(t, u"Dev1/ctr1", u"", kSeconds, kIdleLow, 0.0, 0.001,
                                                        0.001, c, s);
                            })
                .code,
            0);
  EXPECT_EQ(
      createAndVerify(*this,
                      [](tTask* t, tNameList& c, tStatus2& s) {
                        MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, kNoScale, c, s);
                        // Volts on ao0 and amperes on ao1 in the same task: the unit is checked
                        // per channel against the kind of output, not across the task.
                        MAPICreateAOCurrentChan(t, u"Dev1/ao1", u"", 0.0, 0.02, kAmperes, kNoScale, c, s);
                      })
          .code,
      0);
}

// An edge is passed by seven arguments in six create calls, and each one has an attribute of its
// own. The rows pair the argument with the attribute's name, so an edge that is stored under
// another measurement's attribute fails here.
TEST_F(MeasurementRoad, ACounterInputEdgeOtherThanRisingOrFallingIsRefusedWhenSet) {
  constexpr std::int32_t kNoSuchEdge = 12345, kFallingEdge = 10171;
  const struct {
    const char* what;
    tCreate create;
    const char* attribute;
  } cases[] = {
      {"edges counted",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The 5 behind the edge is the initial count. It is not part of the check; the row needs
         // a refused edge and nothing else wrong.
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kNoSuchEdge, 5u, 10128, c, s);
       },
       "Attribute: EdgeCountActiveEdge"},
      {"frequency",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kNoSuchEdge, kLowFrequencyOneCounter,
                              0.01, 4u, kNoScale, c, s);
       },
       "Attribute: FrequencyStartingEdge"},
      {"period",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 0.5, kSeconds, kNoSuchEdge,
                                kLargeRangeTwoCounters, 0.01, 4u, kNoScale, c, s);
       },
       "Attribute: PeriodStartingEdge"},
      {"pulse width",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseWidthChan(t, u"Dev1/ctr0", u"", 1e-6, 0.1, kSeconds, kNoSuchEdge, kNoScale, c, s);
       },
       "Attribute: PulseWidthStartingEdge"},
      {"duty cycle",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIDutyCycleChan(t, u"Dev1/ctr0", u"", 0.1, 0.9, kNoSuchEdge, kNoScale, c, s);
       },
       "Attribute: DutyCycleStartingEdge"},
      {"first of two edges",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The two edges of a separation are checked apart: this row spoils the first and keeps a
         // falling second one, and the next row spoils the second and keeps a rising first one.
         MAPICreateCITwoEdgeSepChan(t, u"Dev1/ctr0", u"", 1e-6, 1.0, kSeconds, kNoSuchEdge, kFallingEdge,
                                    kNoScale, c, s);
       },
       "Attribute: TwoEdgeSeparationFirstEdge"},
      {"second of two edges",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCITwoEdgeSepChan(t, u"Dev1/ctr0", u"", 1e-6, 1.0, kSeconds, kCountRisingEdges, kNoSuchEdge,
                                    kNoScale, c, s);
       },
       "Attribute: TwoEdgeSeparationSecondEdge"},
  };
  for (const auto& [what, create, attribute] : cases) {
    SCOPED_TRACE(what);
    expectRefused(
        createAndVerify(*this, create), -200077,
        {attribute, "Requested value: 12345", "Allowed values: 0, Falling, Rising", "Channel: Dev1/ctr0"});
  }
  // Both edges verify.
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // A rising first and a falling second edge: the two may differ, and
                              // each is valid in either place.
                              MAPICreateCITwoEdgeSepChan(t, u"Dev1/ctr0", u"", 1e-6, 1.0, kSeconds,
                                                         kCountRisingEdges, kFallingEdge, kNoScale, c, s);
                            })
                .code,
            0);
}

TEST_F(MeasurementRoad,
       ACounterInputsUnitsMethodDirectionOrDecodingOutsideWhatTheDeviceTakesIsRefusedWhenSet) {
  constexpr std::int32_t kNoSuchValue = 12345, kX4 = 10090, kAHighBHigh = 10040,
                         kExternallyControlled = 10076, kMetres = 10219, kDegrees = 10146,
                         kRevolutionsPerMinute = 16080, kIRIGB = 10380;
  const struct {
    // Only the attribute's name; the loop puts "Attribute: " in front of it and "Allowed values: "
    // in front of the other string, so the rows stay short.
    const char* attribute;
    tCreate create;
    const char* allowed;
  } cases[] = {
      {"FrequencyUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kNoSuchValue, kCountRisingEdges,
                              kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
       },
       "Hertz"},
      {"FrequencyMeasurementMethod",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The method lies between the edge and the measurement time. The allowed values are
         // listed in the report's own order, which the comparison depends on, as the whole line is
         // matched to its end.
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRisingEdges, kNoSuchValue, 0.01,
                              4u, kNoScale, c, s);
       },
       "LargeRangeTwoCounters, LowFrequencyOneCounter, HighFrequencyTwoCounters"},
      {"PeriodUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 0.5, kNoSuchValue, kCountRisingEdges,
                                kLowFrequencyOneCounter, 0.01, 4u, kNoScale, c, s);
       },
       "Seconds"},
      {"PeriodMeasurementMethod",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 0.5, kSeconds, kCountRisingEdges, kNoSuchValue,
                                0.01, 4u, kNoScale, c, s);
       },
       "LargeRangeTwoCounters, LowFrequencyOneCounter, HighFrequencyTwoCounters"},
      {"EdgeCountDirection",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // Here the last argument before the output list is the count's direction, and the edge
         // and the initial count in front of it are valid.
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kCountRisingEdges, 0u, kNoSuchValue, c, s);
       },
       "ExternallyControlled, CountUp"},
      {"PulseWidthUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseWidthChan(t, u"Dev1/ctr0", u"", 1e-6, 0.1, kNoSuchValue, kCountRisingEdges,
                                    kNoScale, c, s);
       },
       "Seconds"},
      {"SemiPeriodUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCISemiPeriodChan(t, u"Dev1/ctr0", u"", 1e-6, 0.1, kNoSuchValue, kNoScale, c, s);
       },
       "Seconds"},
      {"TwoEdgeSeparationUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCITwoEdgeSepChan(t, u"Dev1/ctr0", u"", 1e-6, 1.0, kNoSuchValue, kCountRisingEdges, 10171,
                                    kNoScale, c, s);
       },
       "Seconds"},
      {"EncoderDecoding",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The order of arguments is decoding, index enabled, index value, index phase, unit,
         // distance per pulse and initial position. The four encoder rows move the bad value
         // between decoding, phase and unit.
         MAPICreateCILinEncoderChan(t, u"Dev1/ctr0", u"", kNoSuchValue, 0u, 0.0, kAHighBHigh, kMetres, 0.001,
                                    0.0, kNoScale, c, s);
       },
       "TwoPulseCounting, X4"},
      {"EncoderZIndexPhase",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The only phase listed as allowed is AHighBHigh, so a client that asks for another one
         // learns that there is no choice. The index itself is switched off with 0u, and the phase
         // is checked all the same.
         MAPICreateCIAngEncoderChan(t, u"Dev1/ctr0", u"", kX4, 0u, 0.0, kNoSuchValue, kDegrees, 24u, 0.0,
                                    kNoScale, c, s);
       },
       "AHighBHigh"},
      {"LinearEncoderUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCILinEncoderChan(t, u"Dev1/ctr0", u"", kX4, 0u, 0.0, kAHighBHigh, kNoSuchValue, 0.001, 0.0,
                                    kNoScale, c, s);
       },
       "Meters"},
      {"AngularEncoderUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIAngEncoderChan(t, u"Dev1/ctr0", u"", kX4, 0u, 0.0, kAHighBHigh, kNoSuchValue, 24u, 0.0,
                                    kNoScale, c, s);
       },
       "Degrees"},
      {"VelocityEncoderDecoding",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // Velocity has its own attribute for the decoding, apart from the one of the position
         // encoders, although both allow the same two values.
         MAPICreateCILinVelocityChan(t, u"Dev1/ctr0", u"", 0.0, 1.0, kNoSuchValue, kMetresPerSecond, 0.001,
                                     kNoScale, c, s);
       },
       "TwoPulseCounting, X4"},
      {"LinearVelocityUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // Revolutions per minute measure an angle's speed, not a length's.
         MAPICreateCILinVelocityChan(t, u"Dev1/ctr0", u"", 0.0, 1.0, kX4, kRevolutionsPerMinute, 0.001,
                                     kNoScale, c, s);
       },
       "MetersPerSecond"},
      {"AngularVelocityUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIAngVelocityChan(t, u"Dev1/ctr0", u"", 0.0, 100.0, kX4, kNoSuchValue, 24u, kNoScale, c,
                                     s);
       },
       "RevolutionsPerMinute"},
      {"GPSTimestampUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIGPSTimestampChan(t, u"Dev1/ctr0", u"", kNoSuchValue, kIRIGB, kNoScale, c, s);
       },
       "Seconds"},
      {"GPSTimestampSignal",
       [](tTask* t, tNameList& c, tStatus2& s) {
         // The unit is valid here and the signal is not; the row before it has them the other way
         // round.
         MAPICreateCIGPSTimestampChan(t, u"Dev1/ctr0", u"", kSeconds, kNoSuchValue, kNoScale, c, s);
       },
       "IRIGB"},
      {"PulseInputFrequencyUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseChanFreq(t, u"Dev1/ctr0", u"", 2.0, 100.0, kNoSuchValue, c, s);
       },
       "Hertz"},
      {"PulseInputTimeUnits",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseChanTime(t, u"Dev1/ctr0", u"", 1e-6, 0.1, kNoSuchValue, c, s);
       },
       "Seconds"},
  };
  for (const auto& [attribute, create, allowed] : cases) {
    SCOPED_TRACE(attribute);
    tTask* task = createTask();
    tNameList created;
    // Hides the fixture's status inside the loop, so each row starts without an error and the
    // refusal of one row does not reach the next or the checks after the loop.
    tStatus2 status;
    create(task, created, status);
    // Named strings, because expectRefused gets plain character pointers: the text has to live
    // until that call returns.
    const std::string named = std::string("Attribute: ") + attribute;
    const std::string values = std::string("Allowed values: ") + allowed;
    // One row asks for revolutions per minute, 16080, which is a real unit in the wrong place; the
    // others ask for 12345. The attribute is compared as a std::string, since comparing two
    // character pointers would compare addresses.
    const std::string requested =
        attribute == std::string("LinearVelocityUnits") ? "Requested value: 16080" : "Requested value: 12345";
    expectRefused(status, -200077, {named.c_str(), requested.c_str(), values.c_str(), "Channel: Dev1/ctr0"});
    // A refused setting leaves no channel behind.
    EXPECT_TRUE(channelsOf(task).empty());
    destroy(task);
  }
  // What the device takes verifies: a two-pulse encoder, counting under external control, and every
  // measurement method.
  for (std::int32_t method : {kLowFrequencyOneCounter, kLargeRangeTwoCounters, kHighFrequencyTwoCounters}) {
    EXPECT_EQ(createAndVerify(*this,
                              [=](tTask* t, tNameList& c, tStatus2& s) {
                                // The time of 0.01 s is exactly one period of the range's fastest
                                // signal, 100 Hz, so the high-frequency method accepts it too; a
                                // shorter one would make this loop fail for that method.
                                MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz,
                                                     kCountRisingEdges, method, 0.01, 4u, kNoScale, c, s);
                              })
                  .code,
              0)
        << method;
  }
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // Three channels on three counters, ctr0 to ctr2. None of them uses
                              // a two-counter method, so none claims a neighbour.
                              MAPICreateCILinVelocityChan(t, u"Dev1/ctr0", u"", 0.0, 1.0, kTwoPulseEncoder,
                                                          kMetresPerSecond, 0.001, kNoScale, c, s);
                              MAPICreateCICountEdgesChan(t, u"Dev1/ctr1", u"", kCountRisingEdges, 0u,
                                                         kExternallyControlled, c, s);
                              MAPICreateCIAngEncoderChan(t, u"Dev1/ctr2", u"", kX4, 0u, 0.0, kAHighBHigh,
                                                         kDegrees, 24u, 0.0, kNoScale, c, s);
                            })
                .code,
            0);
}

// A duty cycle is a share of the period, so its range lies between 0 and 1. The rows exceed the
// upper end, fall below the lower end, and exchange the two ends; in the last case the limit shown
// is the range's own minimum, 0.9.
TEST_F(MeasurementRoad, ADutyCycleRangeBeyondNoneToAllOfThePeriodIsRefusedAtVerification) {
  const struct {
    double minimum, maximum;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {0.1,
       1.5,
       {"Attribute: CounterInputMaximum", "Requested value:  1.500000", "Maximum value:  1.0",
        "Minimum value:  0.0", "Channel: duty"}},
      {-0.25,
       0.9,
       {"Attribute: CounterInputMinimum", "Requested value: -250.0e-3", "Minimum value:  0.0",
        "Channel: duty"}},
      {0.9,
       0.1,
       {"Attribute: CounterInputMaximum", "Requested value:  100.0e-3", "Minimum value:  900.0e-3",
        "Channel: duty"}},
  };
  for (const auto& [minimum, maximum, lines] : cases) {
    // The maximum alone is enough to tell the rows apart, as 1.5, 0.9 and 0.1 are all different.
    SCOPED_TRACE(maximum);
    expectRefused(createAndVerify(*this,
                                  [=](tTask* t, tNameList& c, tStatus2& s) {
                                    MAPICreateCIDutyCycleChan(t, u"Dev1/ctr0", u"duty", minimum, maximum,
                                                              kCountRisingEdges, kNoScale, c, s);
                                  }),
                  -200077, lines);
  }
  // The whole period verifies; so does a duty cycle in percent through a scale, whose range is the scale's.
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              MAPICreateCIDutyCycleChan(t, u"Dev1/ctr0", u"", 0.0, 1.0, kCountRisingEdges,
                                                        kNoScale, c, s);
                            })
                .code,
            0);
  tCaseInsensitiveWString made;
  tStatus2 scaling;
  // Multiplies by 100, so a duty cycle of 0 to 1 becomes 0 to 100 and the range below is given in
  // percent.
  MAPICreateLinScale(u"Percent", 100.0, 0.0, 10373, u"%", made, scaling);
  ASSERT_EQ(scaling.code, 0) << where(scaling);
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              // A maximum of 100.0 would be far above 1 without the scale. It
                              // verifies, so the limits have to be applied to the value before
                              // scaling.
                              MAPICreateCIDutyCycleChan(t, u"Dev1/ctr0", u"", 0.0, 100.0, kCountRisingEdges,
                                                        u"Percent", c, s);
                            })
                .code,
            0);
}

// A digital pattern trigger takes one character per line, on lines of one digital input of the task: its
// refusal names the lines and the pattern, so that a client sees which of the two does not fit.
TEST_F(MeasurementRoad, ADigitalPatternTriggerThatCannotWorkIsRefusedNamingItsLinesAndPattern) {
  // Covers the start and the reference trigger with four kinds of misfit: more characters than
  // lines, a character that stands for no level, a line that the task does not read, and lines on
  // two devices.
  const struct {
    const char* what;
    std::function<void(tTask*, tStatus2&)> configure;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a pattern longer than its lines",
       [](tTask* t, tStatus2& s) { MAPICfgDigPatternStartTrig(t, {u"Dev1/port1/line0"}, u"10", 0, s); },
       {"Attribute: DigitalPatternStartTriggerPattern", "Requested value: 10",
        "Attribute: DigitalPatternStartTriggerLines", "Value of the attribute: Dev1/port1/line0"}},
      {"a character that is no level",
       [](tTask* t, tStatus2& s) {
         // Two lines and two characters, so the length fits and the Z is what remains to be
         // refused. The report lists both lines in the order in which they were given, which is
         // how the characters are matched to them.
         MAPICfgDigPatternRefTrig(t, {u"Dev1/port1/line0", u"Dev1/port1/line1"}, u"1Z", 0, 5, s);
       },
       {"Attribute: DigitalPatternReferenceTriggerPattern", "Requested value: 1Z",
        "Attribute: DigitalPatternReferenceTriggerLines",
        "Value of the attribute: Dev1/port1/line0, Dev1/port1/line1"}},
      {"a line of no digital input of the task",
       [](tTask* t, tStatus2& s) { MAPICfgDigPatternStartTrig(t, {u"Dev1/port0/line0"}, u"1", 0, s); },
       {"Attribute: DigitalPatternStartTriggerLines", "Requested value: Dev1/port0/line0"}},
      {"lines of two devices",
       [](tTask* t, tStatus2& s) {
         // One good line and one of Dev9. The whole list is reported as the requested value,
         // because the fault lies in the combination.
         MAPICfgDigPatternRefTrig(t, {u"Dev1/port1/line0", u"Dev9/port1/line1"}, u"10", 0, 5, s);
       },
       {"Attribute: DigitalPatternReferenceTriggerLines",
        "Requested value: Dev1/port1/line0, Dev9/port1/line1"}},
  };
  for (const auto& [what, configure, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask();
    tNameList created;
    tStatus2 refused;
    // The one status runs through creation, clock and trigger, and is asserted to be 0 before the
    // commit writes the refusal into it.
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, refused);
    clock(task, 10000.0, 20, refused);
    configure(task, refused);
    ASSERT_EQ(refused.code, 0) << where(refused);
    // Commits instead of verifying: the refusal is looked for on the way to the committed state,
    // which includes whatever verification does before it.
    MAPIControl(task, kControlCommit, refused);
    expectRefused(refused, -200077, lines);
    destroy(task);
  }
}

/// A voltage channel of Dev1/ai0, clocked for a finite run.
tTask* voltageTask(tMeasurementRoad& road, tStatus2& status) {
  tTask* task = road.createTask();
  road.addVoltageChannels(task, u"Dev1/ai0", status);
  // 100 samples at 20 kHz, a run of 5 ms. Several tests replace this clock by calling the timing
  // function again, which overwrites the source and the rate.
  tMeasurementRoad::clock(task, 20000.0, 100, status);
  return task;
}

/// A voltage output of Dev1/ao0, clocked for a finite run.
tTask* outputTask(tMeasurementRoad& road, tStatus2& status) {
  tTask* task = road.createTask();
  tNameList created;
  // The channel gets no name, so reports call it by its physical name, Dev1/ao0.
  MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, kNoScale, created, status);
  tMeasurementRoad::clock(task, 20000.0, 100, status);
  return task;
}

/// A finite train of pulses of Dev1/ctr0 in ticks of the device's own timebase.
tTask* pulseTrainInTicks(tMeasurementRoad& road, tStatus2& status) {
  tTask* task = road.createTask();
  tNameList created;
  // The three counts are initial delay, low and high ticks. At 50 ns each, 40 and 60 ticks make a
  // pulse of 5 microseconds, or 200 kHz, as long as the source is the device's own timebase.
  MAPICreateCOPulseChanTicks(task, u"Dev1/ctr0", u"", u"OnboardClock", kIdleLow, 3u, 40u, 60u, created,
                             status);
  MAPICfgImplicitTiming(task, kFiniteSamples, 10, status);
  return task;
}

/// Pulses of Dev1/ctr0 measured in ticks of the device's own timebase, clocked for a finite run.
tTask* pulseMeasuredInTicks(tMeasurementRoad& road, tStatus2& status) {
  tTask* task = road.createTask();
  tNameList created;
  // The limits of 10 to 1000 are ticks and lie well inside the counter's span, so that only the
  // tick source, which the tests change afterwards, can be refused.
  MAPICreateCIPulseChanTicks(task, u"Dev1/ctr0", u"", u"OnboardClock", 10.0, 1000.0, created, status);
  tMeasurementRoad::clock(task, 1000.0, 100, status);
  return task;
}

// The code tells what was not found: -200220 when the device is unknown, -89129 when the device
// exists but has no such terminal, and -200077 when no terminal is named. Letter case does not
// matter, and a name without a device means the task's own device.
TEST_F(MeasurementRoad, ADigitalEdgeTriggerNeedsATerminalThatAConfiguredDeviceHas) {
  const struct {
    const char16_t* source;
    // A code of 0 with an empty list marks a row that must verify: expectRefused then checks the
    // code and has no lines to look for.
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {u"/Dev9/PFI0",
       -200220,
       {"Name looked up: Dev9", "Attribute: DigitalEdgeStartTriggerSource", "Requested value: /Dev9/PFI0"}},
      {u"", -200077, {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: \"\""}},
      // Terminals that the device does not have: past its last PFI line, none at all, or without the slash
      // that a device part begins with.
      {u"/Dev1/PFI16",
       -89129,
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: /Dev1/PFI16", "Device: Dev1"}},
      {u"PFI16", -89129, {"Requested value: PFI16", "Device: Dev1"}},
      {u"/Dev1/", -89129, {"Requested value: /Dev1/", "Device: Dev1"}},
      {u"Dev1/PFI0", -89129, {"Requested value: Dev1/PFI0"}},
      // The device has no pause trigger, so no terminal of it carries one.
      {u"/Dev1/ai/PauseTrigger",
       -89129,
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: /Dev1/ai/PauseTrigger",
        "Device: Dev1"}},
      {u"ao/PauseTrigger", -89129, {"Requested value: ao/PauseTrigger", "Device: Dev1"}},
      {u"/Dev1/PFI0", 0, {}},
      {u"/dev1/pfi15", 0, {}},
      {u"PFI0", 0, {}},
      // A signal of the device: the output's start trigger (the input task's own would wait for itself).
      {u"/Dev1/ao/StartTrigger", 0, {}},
  };
  for (const auto& [source, code, lines] : cases) {
    // The source itself is the trace. It is converted one character at a time, which is enough for
    // ASCII names.
    SCOPED_TRACE(std::string(source, source + std::char_traits<char16_t>::length(source)));
    tTask* task = voltageTask(*this, status);
    MAPICfgDigEdgeStartTrig(task, source, kRisingEdge, status);
    // Setting the source succeeds for each row, even for the empty one: whether the terminal
    // exists is asked at verification.
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), code, lines);
    destroy(task);
  }
  tTask* task = voltageTask(*this, status);
  // The reference trigger keeps its source in another attribute, so the same lookup is checked for
  // it once, with the unknown device.
  MAPICfgDigEdgeRefTrig(task, u"/Dev9/PFI1", kRisingEdge, 10, status);
  expectRefused(verify(task), -200220,
                {"Name looked up: Dev9", "Attribute: DigitalEdgeReferenceTriggerSource"});
  destroy(task);
}

// The same lookup as for trigger sources, now for places that a signal is sent to and for the
// sample clock's source. Exports have one more rule: a terminal that exists can still be unfit,
// because it only gives a signal and takes none.
TEST_F(MeasurementRoad, ExportsAndAnOutsideSampleClockNeedTerminalsThatAConfiguredDeviceHas) {
  constexpr std::int32_t kSampleClockSignal = 12487, kStartTriggerSignal = 12491;
  const auto exporting = [](std::int32_t signal, const char16_t* terminals) {
    // The terminals are one string with commas between them. The report names the single entry
    // that does not fit, not the whole list, as the rows with two terminals show.
    return [=](tTask* t, tStatus2& s) { MAPIExportHWSignalMostSignals(t, signal, terminals, s); };
  };
  const auto clockedFrom = [](const char16_t* source) {
    return [=](tTask* t, tStatus2& s) {
      // Replaces the clock that voltageTask set, changing the source and lowering the rate to 1
      // kHz.
      MAPICfgSampClkTiming(t, source, 1000.0, kRisingEdge, kFiniteSamples, 100, s);
    };
  };
  const struct {
    const char* what;
    std::function<void(tTask*, tStatus2&)> configure;
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"an export past the last PFI line",
       exporting(kSampleClockSignal, u"/Dev1/PFI3, /Dev1/PFI99"),
       -89129,
       {"Attribute: SampleClockExportTerminals", "Requested value: /Dev1/PFI99", "Device: Dev1"}},
      {"an export to a device that is not configured",
       exporting(kStartTriggerSignal, u"/Dev9/PFI1"),
       -200220,
       {"Name looked up: Dev9", "Requested value: /Dev9/PFI1"}},
      {"an export to a pause trigger, which the device does not have",
       exporting(kStartTriggerSignal, u"/Dev1/ai/PauseTrigger"),
       -89129,
       {"Attribute: StartTriggerExportTerminals", "Requested value: /Dev1/ai/PauseTrigger", "Device: Dev1"}},
      // The device's oscillators drive terminals but take no signal, as with a route into them.
      {"an export into an oscillator of the device",
       exporting(kSampleClockSignal, u"/Dev1/PFI3, /Dev1/20MHzTimebase"),
       -200077,
       {"Attribute: SampleClockExportTerminals", "Requested value: /Dev1/20MHzTimebase"}},
      {"an export into an oscillator of its own",
       exporting(kStartTriggerSignal, u"100kHzTimebase"),
       -200077,
       {"Attribute: StartTriggerExportTerminals", "Requested value: 100kHzTimebase"}},
      {"exports to terminals of the device", exporting(kSampleClockSignal, u"/Dev1/PFI3, /Dev1/PFI4"), 0, {}},
      {"an export to a terminal of its own", exporting(kStartTriggerSignal, u"PFI5"), 0, {}},
      {"a clock past the last PFI line",
       clockedFrom(u"/Dev1/PFI99"),
       -89129,
       {"Attribute: SampleClockSource", "Requested value: /Dev1/PFI99", "Device: Dev1"}},
      {"a clock of a device that is not configured",
       clockedFrom(u"/Dev9/PFI0"),
       -200220,
       {"Name looked up: Dev9", "Attribute: SampleClockSource"}},
      {"the device's own clock", clockedFrom(u""), 0, {}},
      {"the device's own clock by name", clockedFrom(u"OnboardClock"), 0, {}},
      {"a clock from a terminal of its own", clockedFrom(u"PFI3"), 0, {}},
      {"a clock from a signal of the device", clockedFrom(u"/Dev1/ai/SampleClockTimebase"), 0, {}},
  };
  for (const auto& [what, configure, code, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = voltageTask(*this, status);
    configure(task, status);
    // The configuration must be taken without error, so that the code compared next comes from the
    // verification.
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), code, lines);
    destroy(task);
  }
}

// A task has a fixed order of events: the start trigger fires once, then the sample clock ticks,
// then the reference trigger is looked for. Each row feeds one of these signals from itself or
// from one that comes later or only once, directly or by way of a terminal that the task exports
// to, and must be refused.
TEST_F(MeasurementRoad, AClockOrTriggerFromTheTasksOwnSignalIsRefusedAtVerification) {
  // The numbers by which the export function knows the signals. The start trigger, the sample
  // clock and the reference trigger are each exported in some rows and serve as a source in
  // others.
  constexpr std::int32_t kSampleClockSignal = 12487, kStartTriggerSignal = 12491,
                         kReferenceTriggerSignal = 12490;
  constexpr tAttributeID kCounterTickSource = 323, kPulseTickSource = 825;
  // The task's own sample clock or trigger would wait for itself.
  const struct {
    const char* what;
    std::function<void(tTask*, tStatus2&)> configure;
    std::initializer_list<const char*> lines;
    // The task that the row configures. The default is an input task, so only the rows for outputs
    // and pulse trains name another function at their end.
    tTask* (*make)(tMeasurementRoad&, tStatus2&) = voltageTask;
  } cases[] = {
      {"its own sample clock",
       [](tTask* t, tStatus2& s) {
         // Replaces the task's own clock with the terminal that this very clock drives. No edge
         // could arrive there before the clock has ticked.
         MAPICfgSampClkTiming(t, u"/Dev1/ai/SampleClock", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockSource", "Requested value: /Dev1/ai/SampleClock"}},
      {"its own start trigger",
       [](tTask* t, tStatus2& s) { MAPICfgDigEdgeStartTrig(t, u"ai/StartTrigger", kRisingEdge, s); },
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: ai/StartTrigger"}},
      {"its own reference trigger",
       [](tTask* t, tStatus2& s) {
         // Written in lower case: the comparison with the task's own signals has to ignore case,
         // while the report gives the name back as it was written.
         MAPICfgDigEdgeRefTrig(t, u"/dev1/ai/referencetrigger", kRisingEdge, 10, s);
       },
       {"Attribute: DigitalEdgeReferenceTriggerSource", "Requested value: /dev1/ai/referencetrigger"}},
      // A terminal that the task drives with the same signal gives it back only once it is there.
      {"a terminal that it exports its sample clock to",
       [](tTask* t, tStatus2& s) {
         // The loop here goes through a pin: the clock is taken from PFI1 and also sent there. The
         // two names are spelled differently, so they have to be resolved to the same terminal
         // before they are compared.
         MAPICfgSampClkTiming(t, u"/Dev1/PFI1", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
         // The second terminal of the list is the one that closes the loop. The report spells it
         // as the source did, /Dev1/PFI1, and not as the export did.
         MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"/Dev1/PFI2, pfi1", s);
       },
       {"Attribute: SampleClockSource", "Requested value: /Dev1/PFI1",
        "Attribute: SampleClockExportTerminals", "Value of the attribute: /Dev1/PFI1"}},
      {"a terminal that it exports its start trigger to",
       [](tTask* t, tStatus2& s) {
         MAPICfgDigEdgeStartTrig(t, u"PFI0", kRisingEdge, s);
         MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, u"/dev1/pfi0", s);
       },
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: PFI0",
        "Attribute: StartTriggerExportTerminals", "Value of the attribute: PFI0"}},
      // The sample clock ticks only once the start trigger has fired: a start trigger from it would wait
      // for itself as well.
      {"a start trigger from its own sample clock",
       [](tTask* t, tStatus2& s) { MAPICfgDigEdgeStartTrig(t, u"/Dev1/ai/SampleClock", kRisingEdge, s); },
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: /Dev1/ai/SampleClock"}},
      {"a start trigger from a terminal that it exports its sample clock to",
       [](tTask* t, tStatus2& s) {
         // The export is set before the trigger here and after it in other rows; as the check
         // belongs to the verification, the order of the two calls has no effect.
         MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"/Dev1/PFI2", s);
         MAPICfgDigEdgeStartTrig(t, u"pfi2", kRisingEdge, s);
       },
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: pfi2",
        "Attribute: SampleClockExportTerminals", "Value of the attribute: pfi2"}},
      {"a terminal that it exports its reference trigger to",
       [](tTask* t, tStatus2& s) {
         // The reference trigger needs a number of samples before it, 10 in these rows, well below
         // the 100 of the run, so the count is no reason to refuse.
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI3", kRisingEdge, 10, s);
         MAPIExportHWSignalMostSignals(t, kReferenceTriggerSignal, u"/Dev1/PFI3", s);
       },
       {"Attribute: DigitalEdgeReferenceTriggerSource", "Requested value: /Dev1/PFI3",
        "Attribute: ReferenceTriggerExportTerminals", "Value of the attribute: /Dev1/PFI3"}},
      // The task's timing engine drives the terminals of its own signals: an export there would drive the
      // terminal of a signal with itself, or fire a trigger from the clock that waits for it.
      {"its sample clock exported to its own start trigger",
       [](tTask* t, tStatus2& s) {
         MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"ai/StartTrigger", s);
       },
       {"Attribute: SampleClockExportTerminals", "Requested value: ai/StartTrigger"}},
      {"its sample clock exported onto its own terminal",
       [](tTask* t, tStatus2& s) {
         // One terminal of the list is fine and the other is the clock's own. The report names
         // just the second one.
         MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"/Dev1/PFI2, /dev1/ai/sampleclock", s);
       },
       {"Attribute: SampleClockExportTerminals", "Requested value: /dev1/ai/sampleclock"}},
      {"its sample clock exported to its own reference trigger",
       [](tTask* t, tStatus2& s) {
         // The reference trigger itself is sound, coming from PFI3. The refusal concerns the
         // export, which would drive the trigger's terminal with the clock that is running anyway.
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI3", kRisingEdge, 10, s);
         MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"/Dev1/ai/ReferenceTrigger", s);
       },
       {"Attribute: SampleClockExportTerminals", "Requested value: /Dev1/ai/ReferenceTrigger"}},
      {"its start trigger exported onto its own sample clock",
       [](tTask* t, tStatus2& s) {
         MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, u"ai/SampleClock", s);
       },
       {"Attribute: StartTriggerExportTerminals", "Requested value: ai/SampleClock"}},
      // A start trigger fires once, and a reference trigger only after the clock has made the pretrigger
      // samples: neither can be the clock that makes them, nor can the reference trigger start the run.
      {"a sample clock from its own start trigger",
       [](tTask* t, tStatus2& s) {
         // A clock needs an edge for each sample. The start trigger gives one edge, so at most one
         // of the 100 samples could be taken.
         MAPICfgSampClkTiming(t, u"/Dev1/ai/StartTrigger", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockSource", "Requested value: /Dev1/ai/StartTrigger"}},
      {"a sample clock from a terminal that it exports its start trigger to",
       [](tTask* t, tStatus2& s) {
         MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, u"/Dev1/PFI5", s);
         MAPICfgSampClkTiming(t, u"PFI5", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockSource", "Requested value: PFI5", "Attribute: StartTriggerExportTerminals",
        "Value of the attribute: PFI5"}},
      {"a sample clock from its own reference trigger",
       [](tTask* t, tStatus2& s) {
         // The trigger has to be set up in the rows that use its terminal as a source, otherwise
         // the task would have no such signal and the refusal could be about that instead.
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI3", kRisingEdge, 10, s);
         MAPICfgSampClkTiming(t, u"ai/ReferenceTrigger", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockSource", "Requested value: ai/ReferenceTrigger"}},
      {"a sample clock from a terminal that it exports its reference trigger to",
       [](tTask* t, tStatus2& s) {
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI3", kRisingEdge, 10, s);
         MAPIExportHWSignalMostSignals(t, kReferenceTriggerSignal, u"PFI6", s);
         MAPICfgSampClkTiming(t, u"/Dev1/PFI6", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockSource", "Requested value: /Dev1/PFI6",
        "Attribute: ReferenceTriggerExportTerminals", "Value of the attribute: /Dev1/PFI6"}},
      {"a start trigger from its own reference trigger",
       [](tTask* t, tStatus2& s) {
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI3", kRisingEdge, 10, s);
         MAPICfgDigEdgeStartTrig(t, u"/Dev1/ai/ReferenceTrigger", kRisingEdge, s);
       },
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: /Dev1/ai/ReferenceTrigger"}},
      {"a start trigger from a terminal that it exports its reference trigger to",
       [](tTask* t, tStatus2& s) {
         // Three settings together make the loop: the trigger from PFI3, its export to PFI7, and
         // the start trigger from PFI7. Taken two at a time they do not clash.
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI3", kRisingEdge, 10, s);
         MAPIExportHWSignalMostSignals(t, kReferenceTriggerSignal, u"/Dev1/PFI7", s);
         MAPICfgDigEdgeStartTrig(t, u"pfi7", kRisingEdge, s);
       },
       {"Attribute: DigitalEdgeStartTriggerSource", "Requested value: pfi7",
        "Attribute: ReferenceTriggerExportTerminals", "Value of the attribute: pfi7"}},
      // The reference trigger is looked for only after the start trigger has fired once and the clock has
      // made the pretrigger samples: neither of them can be what the signal does.
      {"a reference trigger from its own start trigger",
       [](tTask* t, tStatus2& s) { MAPICfgDigEdgeRefTrig(t, u"/Dev1/ai/StartTrigger", kRisingEdge, 10, s); },
       {"Attribute: DigitalEdgeReferenceTriggerSource", "Requested value: /Dev1/ai/StartTrigger"}},
      {"a reference trigger from its own sample clock",
       [](tTask* t, tStatus2& s) { MAPICfgDigEdgeRefTrig(t, u"ai/sampleclock", kRisingEdge, 10, s); },
       {"Attribute: DigitalEdgeReferenceTriggerSource", "Requested value: ai/sampleclock"}},
      {"a reference trigger from a terminal that it exports its start trigger to",
       [](tTask* t, tStatus2& s) {
         MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, u"/Dev1/PFI5", s);
         MAPICfgDigEdgeRefTrig(t, u"PFI5", kRisingEdge, 10, s);
       },
       {"Attribute: DigitalEdgeReferenceTriggerSource", "Requested value: PFI5",
        "Attribute: StartTriggerExportTerminals", "Value of the attribute: PFI5"}},
      {"a reference trigger from a terminal that it exports its sample clock to",
       [](tTask* t, tStatus2& s) {
         MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"/Dev1/PFI4", s);
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI4", kRisingEdge, 10, s);
       },
       {"Attribute: DigitalEdgeReferenceTriggerSource", "Requested value: /Dev1/PFI4",
        "Attribute: SampleClockExportTerminals", "Value of the attribute: /Dev1/PFI4"}},
      // An output task's signals are those of the output timing engine.
      {"an output's sample clock exported to its own start trigger",
       [](tTask* t, tStatus2& s) {
         // The same rule on an output task, where the names begin with ao instead of ai. The names
         // with ai would belong to another timing engine and would not be the task's own.
         MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"ao/StartTrigger", s);
       },
       {"Attribute: SampleClockExportTerminals", "Requested value: ao/StartTrigger"},
       outputTask},
      {"an output's sample clock from its own start trigger",
       [](tTask* t, tStatus2& s) {
         MAPICfgSampClkTiming(t, u"/Dev1/ao/StartTrigger", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockSource", "Requested value: /Dev1/ao/StartTrigger"},
       outputTask},
      {"an output's sample clock from a terminal that it exports its start trigger to",
       [](tTask* t, tStatus2& s) {
         MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, u"PFI8", s);
         MAPICfgSampClkTiming(t, u"/Dev1/PFI8", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockSource", "Requested value: /Dev1/PFI8",
        "Attribute: StartTriggerExportTerminals", "Value of the attribute: /Dev1/PFI8"},
       outputTask},
      // A trigger fires once: a pulse train timed in ticks of its terminal has no ticks to count.
      {"a pulse train counting ticks of its own start trigger",
       [](tTask* t, tStatus2& s) {
         // A pulse train's own start trigger is found under ao, so a generated train compares its
         // tick source with the output signals.
         setChannelAttributeString(*t, {}, kPulseTickSource,
                                   tCaseInsensitiveWString(u"/Dev1/ao/StartTrigger"), s);
       },
       {"Attribute: PulseTickSourceTerminal", "Requested value: /Dev1/ao/StartTrigger", "Channel: Dev1/ctr0"},
       pulseTrainInTicks},
      {"a pulse train counting ticks of a terminal that it exports its start trigger to",
       [](tTask* t, tStatus2& s) {
         // The pin in between is PFI3: the start trigger is sent there and the ticks are counted
         // there. Both attributes and the channel appear in the report, since the tick source is a
         // channel's setting and the export is the task's.
         MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, u"/Dev1/PFI3", s);
         setChannelAttributeString(*t, {}, kPulseTickSource, tCaseInsensitiveWString(u"PFI3"), s);
       },
       {"Attribute: PulseTickSourceTerminal", "Requested value: PFI3",
        "Attribute: StartTriggerExportTerminals", "Value of the attribute: PFI3", "Channel: Dev1/ctr0"},
       pulseTrainInTicks},
      {"a pulse measured in ticks of its own start trigger",
       [](tTask* t, tStatus2& s) {
         // A counter that measures belongs with the inputs, so its own start trigger is the one
         // under ai.
         setChannelAttributeString(*t, {}, kCounterTickSource, tCaseInsensitiveWString(u"ai/StartTrigger"),
                                   s);
       },
       {"Attribute: CounterTickSourceTerminal", "Requested value: ai/StartTrigger", "Channel: Dev1/ctr0"},
       pulseMeasuredInTicks},
      {"a pulse measured in ticks of a terminal that it exports its reference trigger to",
       [](tTask* t, tStatus2& s) {
         MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI1", kRisingEdge, 10, s);
         MAPIExportHWSignalMostSignals(t, kReferenceTriggerSignal, u"/Dev1/PFI2", s);
         setChannelAttributeString(*t, {}, kCounterTickSource, tCaseInsensitiveWString(u"/dev1/pfi2"), s);
       },
       {"Attribute: CounterTickSourceTerminal", "Requested value: /dev1/pfi2",
        "Attribute: ReferenceTriggerExportTerminals", "Value of the attribute: /dev1/pfi2",
        "Channel: Dev1/ctr0"},
       pulseMeasuredInTicks},
  };
  for (const auto& [what, configure, lines, make] : cases) {
    SCOPED_TRACE(what);
    // Each row gets a task of its own kind, made by the function that the row names or by the
    // default.
    tTask* task = make(*this, status);
    configure(task, status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), -200077, lines);
    destroy(task);
  }
  // The output's signals drive an input task, and the reference trigger may come from the output's start
  // trigger.
  tTask* task = voltageTask(*this, status);
  MAPICfgSampClkTiming(task, u"/Dev1/ao/SampleClock", 1000.0, kRisingEdge, kFiniteSamples, 100, status);
  MAPICfgDigEdgeStartTrig(task, u"/Dev1/PFI4", kRisingEdge, status);
  MAPICfgDigEdgeRefTrig(task, u"/Dev1/ao/StartTrigger", kRisingEdge, 10, status);
  MAPIExportHWSignalMostSignals(task, kSampleClockSignal, u"/Dev1/PFI5", status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(verify(task).code, 0);
  destroy(task);
  // Triggers from pins, exported to others, run as the device documents: its digital edges fire at once,
  // so the run holds the signal from its first sample.
  tTask* exporting = voltageTask(*this, status);
  MAPICfgDigEdgeStartTrig(exporting, u"PFI0", kRisingEdge, status);
  MAPICfgDigEdgeRefTrig(exporting, u"/Dev1/PFI1", kRisingEdge, 10, status);
  MAPIExportHWSignalMostSignals(exporting, kStartTriggerSignal, u"/Dev1/PFI5", status);
  MAPIExportHWSignalMostSignals(exporting, kReferenceTriggerSignal, u"PFI6", status);
  MAPIExportHWSignalMostSignals(exporting, kSampleClockSignal, u"/Dev1/PFI7", status);
  MAPIControl(exporting, kControlStart, status);
  // Reads the whole run of 100 samples, which the start makes available, before waiting for its
  // end. The comparison begins with sample 0, so neither the triggers nor the three exports may
  // shift or drop a sample.
  const tSamples samples = read(exporting, 100, status);
  MAPIWaitUntilDone(exporting, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, 100u);
  for (std::uint64_t sample = 0; sample < samples.count; ++sample)
    ASSERT_NEAR(samples.at(0, sample), signalAt(sample), 1e-9) << sample;
  destroy(exporting);
  // An output task exports its start trigger to a pin and runs from its own clock.
  tTask* output = outputTask(*this, status);
  MAPIExportHWSignalMostSignals(output, kStartTriggerSignal, u"/Dev1/PFI5", status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(verify(output).code, 0);
  destroy(output);
  // A pulse train counts the ticks of a pin while it exports its start trigger to another.
  tTask* pulses = pulseTrainInTicks(*this, status);
  MAPIExportHWSignalMostSignals(pulses, kStartTriggerSignal, u"/Dev1/PFI4", status);
  // Replaces the timebase by a pin. The train's start trigger goes to PFI4 and its ticks come from
  // PFI3, so there is no loop and the task verifies.
  setChannelAttributeString(*pulses, {}, kPulseTickSource, tCaseInsensitiveWString(u"/Dev1/PFI3"), status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(verify(pulses).code, 0);
  destroy(pulses);
}

// A signal can be exported only if the task has it. The report names the export and then the
// setting that explains why the signal is absent: the timing type for the clock of a pulse train,
// and the trigger's kind, None, for a reference trigger.
TEST_F(MeasurementRoad, AnExportOfASignalThatTheTaskDoesNotHaveIsRefusedAtVerification) {
  constexpr std::int32_t kSampleClockSignal = 12487, kReferenceTriggerSignal = 12490;
  const struct {
    const char* what;
    tCreate create;
    std::int32_t signal;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"the sample clock of a pulse train",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", kPulsesInHertz, kIdleLow, 0.0, 1000.0, 0.5, c, s);
         MAPICfgImplicitTiming(t, kFiniteSamples, 10, s);
       },
       kSampleClockSignal,
       {"Attribute: SampleClockExportTerminals", "Requested value: /Dev1/PFI3", "Attribute: SampleTimingType",
        "Value of the attribute: Implicit"}},
      {"a reference trigger that is not set",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kCountRisingEdges, 0u, 10128, c, s);
         // This task has a clock, so exporting that would be fine; what it lacks is the reference
         // trigger that the row exports.
         MAPICfgSampClkTiming(t, u"", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
       },
       kReferenceTriggerSignal,
       {"Attribute: ReferenceTriggerExportTerminals", "Requested value: /Dev1/PFI3",
        "Attribute: ReferenceTriggerKind", "Value of the attribute: None"}},
  };
  for (const auto& [what, create, signal, lines] : cases) {
    SCOPED_TRACE(what);
    expectRefused(createAndVerify(*this,
                                  [&](tTask* t, tNameList& c, tStatus2& s) {
                                    create(t, c, s);
                                    // The terminal PFI3 exists and is free in both rows, so the
                                    // refusal can only be about the signal.
                                    MAPIExportHWSignalMostSignals(t, signal, u"/Dev1/PFI3", s);
                                  }),
                  -200077, lines);
  }
  // A clocked task exports its clock and the reference trigger that it sets.
  EXPECT_EQ(createAndVerify(*this,
                            [](tTask* t, tNameList& c, tStatus2& s) {
                              MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kCountRisingEdges, 0u, 10128,
                                                         c, s);
                              MAPICfgSampClkTiming(t, u"", 1000.0, kRisingEdge, kFiniteSamples, 100, s);
                              // Sets the trigger that the refused row lacked. With the clock and
                              // the trigger both present, the two exports verify.
                              MAPICfgDigEdgeRefTrig(t, u"PFI0", kRisingEdge, 10, s);
                              MAPIExportHWSignalMostSignals(t, kSampleClockSignal, u"/Dev1/PFI3", s);
                              MAPIExportHWSignalMostSignals(t, kReferenceTriggerSignal, u"/Dev1/PFI4", s);
                            })
                .code,
            0);
}

// The channel measures from -1 to 1 V. A single level has to lie within that, while a window has
// to overlap it: 2.0 to 3.0 does not, and 0.5 to 3.0 does, although its upper level can never be
// reached.
TEST_F(MeasurementRoad, AnAnalogTriggerLevelBeyondItsSourcesRangeIsRefusedWhenTheTaskIsCommitted) {
  // The signal stays within the range that its channel measures over: a level beyond it is never crossed.
  const struct {
    double level;
    // A plain function pointer that gets the task and the level and returns its own status, since
    // the lambdas capture nothing. The loop goes on with that status for the commit.
    tStatus2 (*configure)(tTask*, double);
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {5.0,
       [](tTask* t, double level) {
         tStatus2 s;
         MAPICfgAnlgEdgeStartTrig(t, u"volts", kRisingEdge, level, s);
         return s;
       },
       -200077,
       {"Attribute: AnalogEdgeStartTriggerLevel", "Requested value:  5.0", "Maximum value:  1.0",
        "Minimum value: -1.0", "Channel: volts"}},
      {-1.5,
       [](tTask* t, double level) {
         tStatus2 s;
         MAPICfgAnlgEdgeRefTrig(t, u"volts", kRisingEdge, level, 10, s);
         return s;
       },
       -200077,
       {"Attribute: AnalogEdgeReferenceTriggerLevel", "Requested value: -1.500000", "Channel: volts"}},
      {0.5,
       [](tTask* t, double level) {
         tStatus2 s;
         MAPICfgAnlgEdgeStartTrig(t, u"volts", kRisingEdge, level, s);
         return s;
       },
       0,
       {}},
      // A window wholly beyond the range, and one that reaches into it.
      {2.0,
       [](tTask* t, double level) {
         tStatus2 s;
         // The window's second level is 3.0 in both window rows. The refusal names the first
         // level, 2.0, because it is the one nearer to the range and already beyond it.
         MAPICfgAnlgWindowStartTrig(t, u"volts", kEnteringWindow, level, 3.0, s);
         return s;
       },
       -200077,
       {"Attribute: AnalogWindowStartTriggerFirstLevel", "Requested value:  2.0", "Maximum value:  1.0",
        "Channel: volts"}},
      {0.5,
       [](tTask* t, double level) {
         tStatus2 s;
         MAPICfgAnlgWindowRefTrig(t, u"volts", kLeavingWindow, level, 3.0, 10, s);
         return s;
       },
       0,
       {}},
  };
  for (const auto& [level, configure, code, lines] : cases) {
    SCOPED_TRACE(level);
    tTask* task = createTask();
    tNameList created;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"volts", -1, -1.0, 1.0, kVolts, kNoScale, created, status);
    clock(task, 1000.0, 100, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // The level is accepted when it is set; only the commit compares it with the range of the
    // channel that the trigger looks at.
    tStatus2 committing = configure(task, level);
    ASSERT_EQ(committing.code, 0) << where(committing);
    MAPIControl(task, kControlCommit, committing);
    expectRefused(committing, code, lines);
    destroy(task);
  }
}

// Runs each of the eight sources through both a generated and a measured pulse train, sixteen
// combinations in all. The expected codes are the same for both, and only the name of the
// attribute differs.
TEST_F(MeasurementRoad, APulseTrainInTicksCountsATimebaseThatAConfiguredDeviceHas) {
  const struct {
    const char16_t* source;
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {u"PFI99", -89129, {"Requested value: PFI99", "Device: Dev1", "Channel: ticks"}},
      {u"/Dev9/PFI0", -200220, {"Name looked up: Dev9", "Requested value: /Dev9/PFI0", "Channel: ticks"}},
      {u"timebase", -89129, {"Requested value: timebase", "Channel: ticks"}},
      // The device's own timebase, by default or by name, and a terminal of the device.
      {u"", 0, {}},
      {u"OnboardClock", 0, {}},
      {u"20MHzTimebase", 0, {}},
      {u"/Dev1/20MHzTimebase", 0, {}},
      {u"/Dev1/PFI3", 0, {}},
  };
  // A pulse train that the counter generates, and one that it measures, each in ticks of its timebase.
  const struct {
    const char* what;
    const char* attribute;
    std::function<void(tTask*, const char16_t*, tNameList&, tStatus2&)> create;
  } channels[] = {
      {"generated", "Attribute: PulseTickSourceTerminal",
       [](tTask* t, const char16_t* source, tNameList& c, tStatus2& s) {
         // A phase of 100 ticks is valid whatever the source is, so the source alone decides about
         // the row.
         MAPICreateCOPulseChanTicks(t, u"Dev1/ctr0", u"ticks", source, kIdleLow, 0, 100, 100, c, s);
         MAPICfgImplicitTiming(t, kFiniteSamples, 10, s);
       }},
      {"measured", "Attribute: CounterTickSourceTerminal",
       [](tTask* t, const char16_t* source, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseChanTicks(t, u"Dev1/ctr0", u"ticks", source, 2.0, 100000.0, c, s);
       }},
  };
  for (const auto& [what, attribute, create] : channels)
    for (const auto& [source, code, lines] : cases) {
      // The trace joins the kind of channel and the source, as neither alone identifies the
      // combination.
      SCOPED_TRACE(std::string(what) + " " +
                   std::string(source, source + std::char_traits<char16_t>::length(source)));
      const tStatus2 verified =
          createAndVerify(*this, [&](tTask* t, tNameList& c, tStatus2& s) { create(t, source, c, s); });
      expectRefused(verified, code, lines);
      // The attribute's name depends on the outer loop and so cannot be among the row's lines. It
      // is looked for only after a refusal, because a success has no report that names an
      // attribute.
      if (code != 0) expectRefused(verified, code, {attribute});
    }
}

// A read starts from one of the positions that the buffer knows; another value is refused by the read,
// naming the setting, the value and the positions that a read may start from, and reads nothing.
TEST_F(MeasurementRoad, AReadPositionThatTheBufferDoesNotKnowIsRefusedNamingSettingAndValue) {
  constexpr std::int32_t kNoSuchPosition = 12345;
  tTask* task = voltageTask(*this, status);
  // Goes to the attribute itself instead of a setter of the client's interface. The value is
  // stored without being checked against the known positions, which is why the refusal falls to
  // the read.
  auto* relativeTo =
      nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(getReadAttributePtr(*task, 6410, status));
  ASSERT_TRUE(relativeTo) << where(status);
  relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, kNoSuchPosition, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  EXPECT_EQ(read(task, 10, refused).count, 0u);
  // This refusal has the code -50009, unlike the -200077 of the settings checked at creation or
  // verification. The list of positions is one line of the report, so the two pieces of the
  // literal have to join without a break.
  expectRefused(refused, -50009,
                {"Attribute: ReadRelativeTo", "Requested value: 12345",
                 "Allowed values: FirstSample, CurrentReadPosition, ReferenceTrigger, FirstPretriggerSample, "
                 "MostRecentSample"});
  destroy(task);
}

// A task that only logs reads nothing back, so its read position stays where logging holds it: a new
// position is refused naming the setting, the value asked for and the task, and the setting keeps its
// value.
TEST_F(MeasurementRoad, AReadPositionOfATaskThatOnlyLogsIsRefusedNamingTheValueAndTheTask) {
  constexpr tAttributeID kReadRelativeTo = 6410;
  constexpr std::int32_t kLogOnly = 15844, kCreateOrReplace = 15847, kFirstSample = 10424,
                         kCurrentReadPosition = 10425;
  tTask* task = createTask(u"Logging");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  // Writes the log into the tests' own home directory and replaces an older file of that name, so
  // a repeated run starts from the same state.
  MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "only.h5").u16string()), kLogOnly,
                       tCaseInsensitiveWString(u"Run"), kCreateOrReplace, status);
  // The task must be running with its logging active before the position is written; the refusal
  // depends on that mode.
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  auto* relativeTo = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(
      getReadAttributePtr(*task, kReadRelativeTo, status));
  ASSERT_TRUE(relativeTo) << where(status);

  tStatus2 moved;
  // In contrast to the test before, the write itself is refused here, with the code -201300, even
  // though FirstSample is a position that the buffer knows.
  relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, kFirstSample, moved);
  expectRefused(moved, -201300,
                {"Attribute: ReadRelativeTo", "Requested value: FirstSample", "Task: Logging"});
  // The setting still holds the current read position, so the refused value was not stored for a
  // later run either.
  EXPECT_EQ(relativeTo->getUserDesiredValue(), kCurrentReadPosition);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

// The lines to watch are given in two lists, for rising and for falling edges. At least one line
// is needed in all; each must belong to a digital input of the task, here port1. One empty list is
// fine as long as the other is not.
TEST_F(MeasurementRoad, ChangeDetectionNeedsLinesOfTheTasksDigitalInputs) {
  using tLines = std::vector<tCaseInsensitiveWString>;
  const struct {
    tLines rising, falling;
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {{}, {}, -200077, {"Requested value: \"\""}},
      {{u"Dev1/port2/line0"}, {}, -200077, {"Requested value: Dev1/port2/line0"}},
      {{u"Dev1/port1/line3"}, {u"Dev9/port1/line4"}, -200077, {"Requested value: Dev9/port1/line4"}},
      {{u"Dev1/port1"}, {}, 0, {}},
      {{}, {u"Dev1/port1/line2", u"port1/line7"}, 0, {}},
  };
  for (const auto& [rising, falling, code, lines] : cases) {
    // Packs the sizes of the two lists into one number for the trace: one rising and one falling
    // line give 11, two falling ones give 20.
    SCOPED_TRACE(rising.size() + 10 * falling.size());
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
    // A whole port can stand for its lines, and a line can be given without the device, as the two
    // accepted rows show. The call takes the lists unchecked, and the verification judges them.
    MAPICfgChangeDetectionTiming(task, rising, falling, kFiniteSamples, 10, status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), code, lines);
    destroy(task);
  }
}

// First the rule that the two levels must differ, then the behaviour of windows that do have a
// width. The second half computes from the documented signal at which sample the trigger has to
// fire, and compares the first sample of the run with it.
TEST_F(MeasurementRoad, AnAnalogWindowNeedsWidthAndFiresWhereTheSignalEntersIt) {
  // Two equal levels leave no window: the report names the channel, both levels and the value that the
  // second may not take.
  const struct {
    const char* what;
    std::function<void(tTask*, tStatus2&)> configure;
    // Some entries hold a newline and so span two lines of the report. This ties the value to its
    // attribute: with equal levels the number alone would match in either place.
    std::initializer_list<const char*> lines;
  } equalLevels[] = {
      {"start",
       [](tTask* t, tStatus2& s) {
         MAPICfgAnlgWindowStartTrig(t, u"Dev1/ai0", kEnteringWindow, 1.0, 1.0, s);
       },
       {"Attribute: AnalogWindowStartTriggerSecondLevel\nRequested value:  1.0",
        "Attribute: AnalogWindowStartTriggerFirstLevel\nValue of the attribute:  1.0", "Channel: Dev1/ai0"}},
      {"reference",
       [](tTask* t, tStatus2& s) {
         MAPICfgAnlgWindowRefTrig(t, u"Dev1/ai0", kLeavingWindow, -2.0, -2.0, 10, s);
       },
       {"Attribute: AnalogWindowReferenceTriggerSecondLevel\nRequested value: -2.0",
        "Attribute: AnalogWindowReferenceTriggerFirstLevel\nValue of the attribute: -2.0",
        "Channel: Dev1/ai0"}},
  };
  for (const auto& [what, configure, lines] : equalLevels) {
    SCOPED_TRACE(what);
    tTask* task = voltageTask(*this, status);
    configure(task, status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), -200077, lines);
    destroy(task);
  }

  // The first samples of a run whose start trigger is that window.
  const auto windowedRun = [&](std::int32_t condition, double first, double second) {
    // A new task for each window. The fixture's status collects the errors of the whole run, and
    // the caller checks it before looking at the samples.
    tTask* windowed = voltageTask(*this, status);
    MAPICfgAnlgWindowStartTrig(windowed, u"Dev1/ai0", condition, first, second, status);
    MAPIControl(windowed, kControlStart, status);
    // Reads all 100 samples of the finite run; they begin where the trigger fired, so the first
    // one tells at which point of the signal that was.
    const tSamples samples = read(windowed, 100, status);
    MAPIControl(windowed, kControlStop, status);
    destroy(windowed);
    return samples;
  };
  // One step of a 16-bit converter over the range of ten volts either way, about 0.3 mV. The
  // comparison allows that much difference between the samples and the computed signal.
  constexpr double kCode = 20.0 / 65536.0;

  // A window around where the signal begins, its levels in either order: the run begins at the first
  // sample that enters it from outside, not at once.
  const double start = signalAt(0);
  // The window reaches one volt to each side of the first value, so the signal begins inside it.
  // Being inside is not enough for the trigger: it has to leave and come back first.
  const double low = start - 1.0, high = start + 1.0;
  const auto inside = [&](double volts) { return volts >= low && volts <= high; };
  // Starts at 1, because entering is a step from one sample outside to the next one inside, and
  // sample 0 has no predecessor to compare with.
  std::uint64_t entered = 1;
  while (!(inside(signalAt(entered)) && !inside(signalAt(entered - 1)))) ++entered;
  for (const auto& [first, second] : {std::pair{high, low}, std::pair{low, high}}) {
    // Run once with the higher level first and once with the lower. The result must be the same,
    // as the two levels are not given an order.
    const tSamples samples = windowedRun(kEnteringWindow, first, second);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, 100u);
    EXPECT_NEAR(samples.at(0, 0), signalAt(entered), kCode) << "entered at " << entered;
    // The last sample is compared as well, which shows that the run continues without a gap from
    // the point where it was triggered.
    EXPECT_NEAR(samples.at(0, 99), signalAt(entered + 99), kCode);
  }

  // A run that begins outside a window that leaves it waits for the signal to come into the window and
  // leave it again, rather than starting at once.
  const double later = signalAt(entered + 200);
  // A window half a volt to each side of a value that the signal takes later on. It is thus
  // certain that the signal reaches the window at some time.
  const double bottom = later - 0.5, top = later + 0.5;
  const auto within = [&](double volts) { return volts >= bottom && volts <= top; };
  // The case needs a run that begins outside the window. Should the signal's first value lie
  // inside it, the test would not show what it is meant to.
  ASSERT_FALSE(within(start));
  // Looks for the first step from inside to outside. As the signal begins outside, it must have
  // entered before, so the sample found lies behind both crossings.
  std::uint64_t left = 1;
  while (!(within(signalAt(left - 1)) && !within(signalAt(left)))) ++left;
  const tSamples samples = windowedRun(kLeavingWindow, top, bottom);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, 100u);
  EXPECT_NEAR(samples.at(0, 0), signalAt(left), kCode) << "left at " << left;
}

// A channel that takes its scaling from a sensor's data sheet is refused when its connector has
// none, with the physical channel named beside the virtual one. The second half gives that
// connector a data sheet that cannot be read and checks that it still counts as having none.
TEST_F(MeasurementRoad, ADataSheetChannelNeedsADataSheetAndAVirtualOneMustBeReadable) {
  const struct {
    const char* what;
    tCreate create;
  } cases[] = {
      {"voltage",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateTEDSAIVoltageChan(t, u"Dev1/ai2", u"sheet", -1, -1.0, 1.0, kVolts, kNoScale, c, s);
       }},
      {"thermocouple",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateTEDSAIThrmcplChan(t, u"Dev1/ai2", u"sheet", 0.0, 100.0, kDegreesCelsius,
                                     kInternalExcitation, 25.0, u"", c, s);
       }},
  };
  for (const auto& [what, create] : cases) {
    SCOPED_TRACE(what);
    // No data sheet has been configured for Dev1/ai2 at this point of the test. The unreadable one
    // comes only after the loop.
    expectRefused(createAndVerify(*this, create), -200709, {"Channel: sheet", "Physical channel: Dev1/ai2"});
  }
  // A virtual data sheet whose first template no table knows cannot be walked: it is refused, and the
  // channel keeps having none.
  const std::string path = nTest::writeVirtualTedsFile(nTest::withFirstTemplate(199, 24), "unknown.ted");
  tStatus2 configuring;
  MAPIConfigureTeds(u"Dev1/ai2", path, configuring);
  EXPECT_EQ(configuring.code, -200826) << where(configuring);
  std::uint32_t templateID = 0;
  tStatus2 asking;
  // Asks with a status of its own, since the one above holds the refusal. The result of 0 means
  // that no data sheet is configured.
  EXPECT_EQ(MAPIIsTedsConfigured(u"", u"Dev1/ai2", templateID, asking), 0u);
}

// The time-out is accepted when it is set and judged when the task starts. The task must then not
// be running: a start that fails must not leave a run behind that no read could wait for.
TEST_F(MeasurementRoad, AReadTimeOutThatNoWaitCanKeepIsRefusedAtTheStartNamingSettingAndValue) {
  const struct {
    double seconds;
    // For the NaN only the end of a line is given. As expectRefused adds the newline, "NaN" has to
    // close some line of the report.
    const char* line;
  } kRefused[] = {{-2.0, "Time-out (seconds): -2.0"}, {kNaN, "NaN"}};
  for (const auto& row : kRefused) {
    SCOPED_TRACE(row.line);
    tTask* task = createTask();
    tStatus2 refused;
    addVoltageChannels(task, u"Dev1/ai0", refused);
    clock(task, 1000.0, 100, refused);
    setReadTimeout(task, row.seconds, refused);
    // Covers the channel, the clock and the time-out. The same status then takes the result of the
    // start, so it must be 0 before that.
    ASSERT_EQ(refused.code, 0) << where(refused);
    MAPIControl(task, kControlStart, refused);
    expectRefused(refused, -200453, {"Attribute: ReadWaitSeconds", row.line});
    EXPECT_NE(state(task), nQWMAS100::kTaskRunning);
    destroy(task);
  }
}

// These settings belong to the task and not to a channel, so the report must name the task "Slow"
// for a client to find it. Each row is refused by the configuring call itself; the part after the
// loop covers a setting that is refused only at verification.
TEST_F(MeasurementRoad, ATimingOrTriggerSettingThatTheDeviceRefusesNamesTheTaskBesideTheSetting) {
  // A client of several tasks, each of several channels, learns from the report which task refused.
  using tConfigure = std::function<void(tTask*, tStatus2&)>;
  const struct {
    const char* what;
    tConfigure configure;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"rate",
       [](tTask* t, tStatus2& s) { MAPICfgSampClkTiming(t, u"", 1e9, kRisingEdge, kFiniteSamples, 100, s); },
       {"Attribute: SampleClockRate", "Requested value:  1.0e9"}},
      {"samples per channel",
       [](tTask* t, tStatus2& s) { MAPICfgSampClkTiming(t, u"", 1000.0, kRisingEdge, kFiniteSamples, 1, s); },
       {"Attribute: SamplesPerChannel", "Requested value: 1"}},
      {"active edge",
       [](tTask* t, tStatus2& s) { MAPICfgSampClkTiming(t, u"", 1000.0, 7, kFiniteSamples, 100, s); },
       {"Attribute: SampleClockActiveEdge", "Requested value: 7"}},
      {"pipelined rate",
       [](tTask* t, tStatus2& s) {
         // The pipelined clock has a lower limit on its rate: 0.01 Hz is refused, as 1e9 Hz is on
         // the ordinary clock. Both are reported under the same attribute.
         MAPICfgPipelinedSampClkTiming(t, u"", 0.01, kRisingEdge, kFiniteSamples, 100, s);
       },
       {"Attribute: SampleClockRate", "Requested value:  10.0e-3"}},
      {"handshaking samples",
       [](tTask* t, tStatus2& s) { MAPICfgHandshakingTiming(t, kFiniteSamples, 1, s); },
       {"Attribute: SamplesPerChannel"}},
      {"burst handshaking rate",
       [](tTask* t, tStatus2& s) {
         // This kind of timing has no rate attribute of its own in the report: the rate of its
         // exported clock is named as SampleClockRate too.
         MAPICfgBurstHandshakingTimingExportClock(t, kFiniteSamples, 100, 1e9, {}, 0, 0, 0, s);
       },
       {"Attribute: SampleClockRate"}},
      // Triggers, and timing attributes set by their identifiers, as well.
      {"time start trigger",
       [](tTask* t, tStatus2& s) { MAPICfgTimeStartTrig(t, tSSTimeAbsolute{}, 0, s); },
       {"Attribute: StartTriggerKind", "Requested value: Time"}},
      {"multi-edge start trigger",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgMultiEdgeStartTrig(t, u"Dev1/ai0", {0}, {1.0}, s); },
       {"Attribute: StartTriggerKind"}},
      {"multi-edge reference trigger",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgMultiEdgeRefTrig(t, u"Dev1/ai0", {0}, {1.0}, 10, s); },
       {"Attribute: ReferenceTriggerKind"}},
      {"digital edge start trigger's edge",
       [](tTask* t, tStatus2& s) { MAPICfgDigEdgeStartTrig(t, u"PFI0", 7, s); },
       {"Attribute: DigitalEdgeStartTriggerEdge", "Requested value: 7"}},
      {"rate set by its identifier",
       [](tTask* t, tStatus2& s) { setTimingAttributeF64(*t, 4932, 1e9, s); },
       {"Attribute: SampleClockRate", "Requested value:  1.0e9"}},
      {"sample mode set by its identifier",
       [](tTask* t, tStatus2& s) { setTimingAttributeI32(*t, 4864, 99, s); },
       {"Attribute: SampleMode", "Requested value: 99"}},
  };
  for (const auto& [what, configure, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask(u"Slow");
    // Four channels, so the report could not point to the setting by a channel; the task's name is
    // what identifies it.
    addVoltageChannels(task, u"Dev1/ai0:3", status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    configure(task, refused);
    expectRefused(refused, -200077, lines);
    // Checked apart from the row's lines, since it is the same for each of them and is the point
    // of the test.
    expectRefused(refused, -200077, {"Task: Slow"});
    destroy(task);
  }
  // A clock source that no device has is refused when the task is verified, which names the task too.
  tTask* task = createTask(u"Elsewhere");
  addVoltageChannels(task, u"Dev1/ai0:1", status);
  // The clock source is taken without error here, in contrast to the rows above: whether a
  // terminal exists is looked up at verification, which gives the code -89129.
  MAPICfgSampClkTiming(task, u"PFI99", 1000.0, kRisingEdge, kFiniteSamples, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectRefused(verify(task), -89129, {"Attribute: SampleClockSource", "Task: Elsewhere"});
  destroy(task);
}

// Separates two refusals of the same attribute. A number that is no analog measurement is refused
// on writing; one that is, but does not fit the sensor, is taken and refused at verification.
// Either report names the channel "probe".
TEST_F(MeasurementRoad, AnAnalogInputsMeasurementTypeMustBeOneThatItsSensorsRead) {
  constexpr tAttributeID kMeasurementType = 1685;
  constexpr std::int32_t kVoltage = 10322, kVoltageRMS = 10350, kCurrent = 10134, kCurrentRMS = 10351,
                         kThermocouple = 10303, kEdgeCount = 10125;
  const tCreate voltage = [](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"probe", -1, -5.0, 5.0, kVolts, kNoScale, c, s);
  };
  const tCreate current = [](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAICurrentChan(t, u"Dev1/ai1", u"probe", -1, 0.004, 0.02, 10342, -1, 249.0, kNoScale, c, s);
  };
  const tCreate heat = [](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAIThrmcplChan(t, u"Dev1/ai2", u"probe", 0.0, 400.0, kDegreesCelsius, kThermocoupleT,
                            kConstantJunction, 25.0, u"", c, s);
  };
  // A number that is no measurement of an analog input is refused when it is set; a measurement whose
  // sensor the channel does not have would read the channel's own values under its name, and is refused
  // when the task is verified. A measurement that the channel's sensor reads too is taken.
  const struct {
    const char* what;
    // A reference to one of the creators above, which live as long as the test does. Several rows
    // share the voltage channel.
    const tCreate& create;
    // The type that the channel has after its creation, and the one that is written to it.
    std::int32_t made, type;
    bool refusedWhenSet;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"no measurement at all",
       voltage,
       kVoltage,
       12345,
       true,
       {"Attribute: AIMeasurementType", "Requested value: 12345", "Channel: probe"}},
      {"a counter's measurement",
       voltage,
       kVoltage,
       kEdgeCount,
       true,
       {"Attribute: AIMeasurementType", "Requested value: EdgeCount", "Channel: probe"}},
      {"a thermocouple without one",
       voltage,
       kVoltage,
       kThermocouple,
       false,
       {"Attribute: AIMeasurementType", "Requested value: Thermocouple",
        "Allowed values: Voltage, VoltageRMS, FrequencyToVoltage", "Channel: probe", "Task: Measuring"}},
      {"a voltage of a thermocouple",
       heat,
       kThermocouple,
       kVoltage,
       false,
       {"Requested value: Voltage", "Allowed values: Thermocouple", "Channel: probe"}},
      {"a voltage of a current's shunt",
       current,
       kCurrent,
       kVoltage,
       false,
       {"Requested value: Voltage", "Allowed values: Current, CurrentRMS", "Channel: probe"}},
      {"the RMS of a voltage", voltage, kVoltage, kVoltageRMS, false, {}},
      {"the RMS of a current", current, kCurrent, kCurrentRMS, false, {}},
  };
  for (const auto& [what, create, made, type, refusedWhenSet, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask(u"Measuring");
    tNameList created;
    create(task, created, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 setting;
    setChannelAttributeI32(*task, {}, kMeasurementType, type, setting);
    // In the first case the write fails and leaves the old type in place, so the task still
    // verifies. In the second the write succeeds and the task carries the new type into the
    // verification.
    if (refusedWhenSet) {
      expectRefused(setting, -200077, lines);
      // The channel keeps the measurement that it was made for, and still verifies.
      std::int32_t held = 0;
      getChannelAttributeI32(*task, {}, kMeasurementType, held, status);
      EXPECT_EQ(held, made);
      EXPECT_EQ(verify(task).code, 0);
    } else {
      EXPECT_EQ(setting.code, 0) << where(setting);
      const tStatus2 verified = verify(task);
      // An empty list of lines marks a measurement that the sensor can read as well, such as the
      // RMS of the same voltage. The task must then verify.
      if (lines.size() == 0)
        EXPECT_EQ(verified.code, 0) << reportOf(verified);
      else
        expectRefused(verified, -200077, lines);
    }
    destroy(task);
  }

  // An output's type that the device does not generate is refused when the task is verified, with the
  // types that it does.
  constexpr tAttributeID kOutputType = 4360;
  tTask* task = createTask(u"Generating");
  tNameList created;
  MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"drive", -1, -5.0, 5.0, kVolts, kNoScale, created, status);
  // For an output even a number that is no type at all is taken by the write, and the refusal
  // comes from the verification, with the code -50256 and the types that the device generates.
  setChannelAttributeI32(*task, {}, kOutputType, 12345, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectRefused(verify(task), -50256,
                {"Attribute: AOOutputType", "Requested value: 12345",
                 "Allowed values: Voltage, Current, FunctionGenerator", "Channel: drive"});
  destroy(task);
}

// One task serves both rows and keeps running through them. A range could be changed before the
// start, but the running device already measures with it, so the write is refused with the code
// -200557 and names the task.
TEST_F(MeasurementRoad, AChannelSettingThatARunningTaskCannotTakeNamesTheTaskAndTheValue) {
  constexpr tAttributeID kRangeMaximum = 6109, kRangeMinimum = 6110;
  const struct {
    tAttributeID setting;
    double asked, held;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {kRangeMaximum,
       5.0,
       10.0,
       {"Attribute: RangeMaximum", "Requested value:  5.0", "Channel: probe", "Task: Running"}},
      {kRangeMinimum,
       -2.5,
       -10.0,
       {"Attribute: RangeMinimum", "Requested value: -2.500000", "Channel: probe", "Task: Running"}},
  };
  tTask* task = createTask(u"Running");
  tNameList created;
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"probe", -1, -10.0, 10.0, kVolts, kNoScale, created, status);
  clock(task, 1000.0, 0, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const auto& [setting, asked, held, lines] : cases) {
    tStatus2 refused;
    // Both values are valid for a voltage channel and lie within the present range, so it is the
    // task's state that rules them out and not the numbers.
    setChannelAttributeF64(*task, {}, setting, asked, refused);
    expectRefused(refused, -200557, lines);
    // The task runs on with the range that it had.
    EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
    double now = 0;
    getChannelAttributeF64(*task, {}, setting, now, status);
    // The old limit of ten volts must read back, so that the range a client sees stays the one
    // that the running task scales with.
    EXPECT_EQ(now, held);
  }
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

// A setting of a running task is refused naming the task and the value asked for, an enumerated one by
// the name of its value.
TEST_F(MeasurementRoad, ASettingOfARunningTaskIsRefusedNamingTheTaskAndTheValueAndTheTaskRunsOnAtItsRate) {
  // One attribute of each value type is tried: a floating-point rate, a 64-bit count, an
  // enumerated mode and a string. Logging is added through its own call, which writes several
  // settings at once.
  constexpr tAttributeID kSampleRate = 4932, kSamplesPerChannel = 4880, kSampleMode = 4864,
                         kSampleClockSource = 6226;
  constexpr std::int32_t kLog = 15844, kCreateOrReplace = 15847;
  tTask* task = createTask(u"Running");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    // Captures the task by reference, and the running task is shared by all rows, so a change that
    // got through would be seen by the rows after it.
    std::function<void(tStatus2&)> change;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {[&](tStatus2& into) { setTimingAttributeF64(*task, kSampleRate, 10000.0, into); },
       {"Attribute: SampleClockRate", "Requested value:  10.0e3", "Task: Running"}},
      {[&](tStatus2& into) { setTimingAttributeU64(*task, kSamplesPerChannel, 5000, into); },
       {"Attribute: SamplesPerChannel", "Requested value: 5000", "Task: Running"}},
      {[&](tStatus2& into) { setTimingAttributeI32(*task, kSampleMode, kFiniteSamples, into); },
       {"Attribute: SampleMode", "Requested value: Finite", "Task: Running"}},
      {[&](tStatus2& into) { setTimingAttributeString(*task, kSampleClockSource, u"/Dev1/PFI0", into); },
       {"Attribute: SampleClockSource", "Requested value: /Dev1/PFI0", "Task: Running"}},
      {[&](tStatus2& into) {
         MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "run.h5").u16string()), kLog,
                              tCaseInsensitiveWString(u"Run"), kCreateOrReplace, into);
       },
       {"Attribute: LoggingMode", "Requested value: Log", "Task: Running"}},
  };
  for (const auto& [change, lines] : cases) {
    tStatus2 refused;
    change(refused);
    expectRefused(refused, -200557, lines);
    // Asked after each refusal, since a refused setting must neither stop the task nor take it
    // back to an earlier state.
    EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
  }
  // Writing back the rate that the task runs at changes nothing and is no refusal.
  setTimingAttributeF64(*task, kSampleRate, 1000.0, status);
  EXPECT_EQ(status.code, 0) << where(status);
  // The task runs on at the rate that it had, and says so.
  double rate = 0;
  // Read from the timing that the task runs with, to see that 10000.0 was not stored anywhere that
  // a client would find it.
  getMasterTimingAttributeF64(*task, {}, kSampleRate, rate, status);
  EXPECT_EQ(rate, 1000.0);
  tReadTiming timing;
  const tSamples samples = read(task, 10, status, &timing);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(samples.count, 10u);
  // The time between two samples as the read reports it, 1 ms at 1 kHz. This comes with the data
  // and so tells the rate at which the device really sampled.
  EXPECT_NEAR(timing.interval.toSeconds(), 1.0 / 1000.0, 1e-12);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

constexpr tAttributeID kSampleClockRate = 4932;

/// The rate that the task reads back, which must read without error.
double rateOf(tTask* task, tStatus2& status) {
  double rate = 0;
  // The list of devices or channels is left empty, so the rate asked for is that of the task as a
  // whole.
  getMasterTimingAttributeF64(*task, {}, kSampleClockRate, rate, status);
  EXPECT_EQ(status.code, 0) << where(status);
  return rate;
}

/// Starts the task, reads ten samples of its one channel at `rate` as the device documents them, and
/// stops it.
void expectRunAt(tTask* task, double rate, tStatus2& status) {
  // Starts the task from whatever state the caller left it in: committed in one test, only
  // configured in the other.
  MAPIControl(task, kControlStart, status);
  tReadTiming timing;
  const tSamples samples = MeasurementRoad::read(task, 10, status, &timing);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, 10u);
  // The interval is the reciprocal of the rate: 0.5 ms at 2 kHz. A run that still used the old
  // rate of 1 kHz would be off by far more than the tolerance.
  EXPECT_NEAR(timing.interval.toSeconds(), 1.0 / rate, 1e-12);
  for (std::uint64_t sample = 0; sample < samples.count; ++sample)
    EXPECT_NEAR(samples.at(0, sample), signalAt(sample), 1e-9) << sample;
  // Asked while the task is running. The callers ask again after the stop, where the answer has to
  // come from what the task keeps.
  EXPECT_EQ(rateOf(task, status), rate);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// Committing hands the rate of 1 kHz to the device, so the change to 2 kHz afterwards has to reach
// it again before the run. The test reads the rate before the run, during it and after it, and
// runs twice to show that stopping loses nothing.
TEST_F(MeasurementRoad, ARateSetOnACommittedTaskIsTheRateOfItsNextRunAndReadsBackAfterTheStop) {
  tTask* task = createTask(u"Committed");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  MAPIControl(task, kControlCommit, status);
  ASSERT_EQ(status.code, 0) << where(status);
  setTimingAttributeF64(*task, kSampleClockRate, 2000.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The new rate can be read at once, although the task was committed with the old one and has not
  // run since.
  EXPECT_EQ(rateOf(task, status), 2000.0);
  expectRunAt(task, 2000.0, status);
  // A stopped task still has its rate, which its next run takes.
  EXPECT_EQ(rateOf(task, status), 2000.0);
  // A second run without any new setting: the rate must come from the task itself and not from a
  // value that the first run used up.
  expectRunAt(task, 2000.0, status);
  destroy(task);
}

// Here the task goes from configured to running in one step, and back by the stop. The rate that
// the device ran with stays readable after that. A rate written later is not known to the device
// until the task is committed again, and asking for it in between gives the code -200983.
TEST_F(MeasurementRoad, TheRateOfATaskThatStartedWithoutACommitReadsBackAfterItStops) {
  tTask* task = createTask(u"Stopped");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  expectRunAt(task, 1000.0, status);
  EXPECT_EQ(rateOf(task, status), 1000.0);
  // A new rate that the device has not run with is the device's to tell once the task holds it again.
  setTimingAttributeF64(*task, kSampleClockRate, 2000.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The expected error goes into a status of its own, so that the commit after it starts with a
  // status without an error.
  tStatus2 untold;
  double rate = 0;
  getMasterTimingAttributeF64(*task, {}, kSampleClockRate, rate, untold);
  EXPECT_EQ(untold.code, -200983);
  // The commit hands the new rate to the device, after which the same question is answered with
  // 2000.0.
  MAPIControl(task, kControlCommit, status);
  EXPECT_EQ(rateOf(task, status), 2000.0);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
