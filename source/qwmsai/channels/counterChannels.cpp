/*
 * Turns each typed counter function into one createChannels call with a constant row of
 * measurement type, channel type and settings. A row refers to arguments by their position in the
 * function's parameter list, so the list a function builds must keep the order of its parameters
 * from the fourth on. Control runs from the task guard into createChannels, which creates the
 * channels, writes the row from top to bottom and removes the new channels again on an error. The
 * rows are constants that calls share; results go to the task, the status and the caller's name
 * list.
 */
#include "qwmsai/channels/counterChannels.h"

#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwmsai/channels/channelKinds.h"
#include "qwmsai/tasks/tTaskSyncManager.h"

namespace nQWMSAI100 {

using namespace nChannelKinds;

namespace {

// Stands in the scale argument for the functions without a customScale parameter. createChannels
// takes the scale by reference, so one constant serves those calls.
const tCaseInsensitiveWString kNoScale;

// clang-format off
/// The range that most counter inputs begin with.
constexpr tSetting kCounterRange[] = {
    {kAttrCounterMinimum, 4},
    {kAttrCounterMaximum, 5},
};

/// The decoding and the Z index that both position encoders begin with.
constexpr tSetting kEncoderIndex[] = {
    {kAttrEncoderDecoding, 4},
    {kAttrEncoderZIndexEnabled, 5},
    {kAttrEncoderZIndexValue, 6},
    {kAttrEncoderZIndexPhase, 7},
};

// joinSettings puts the two range settings before these five, which gives seven in write order. A
// position becomes a list index by subtracting kFirstArgument: the method at position 8 is read
// from index 8 - 4 = 4. The last two settings name position 8 as `other` and are skipped unless
// the method is kCounterMethodLargeRange or kCounterMethodHighFrequency. With another method only
// five settings are written, and measurementTime and divisor have no effect.
constexpr auto kCIFreqChanSettings = joinSettings(kCounterRange, {
    {kAttrFrequencyUnits, 6},
    {kAttrFrequencyEdge, 7},
    {kAttrFrequencyMethod, 8},
    {kAttrFrequencyMeasurementTime, 9, kOnlyWithMeasurementTime, 8},
    {kAttrFrequencyDivisor, 10, kOnlyWithMeasurementTime, 8},
});
// The kind holds a span over the settings and no copy of them. The array therefore has to be a
// named constant; a span over the temporary returned by joinSettings would dangle.
constexpr tChannelKind kCIFreqChan{kMeasurementFrequency, kChannelTypeCounterInput, kCIFreqChanSettings};

// Uses the positions of the frequency row with the period's own attribute IDs. A new parameter in
// front of the method would shift positions and also both `other` values of 8, which nothing
// checks at compile time.
constexpr auto kCIPeriodChanSettings = joinSettings(kCounterRange, {
    {kAttrPeriodUnits, 6},
    {kAttrPeriodEdge, 7},
    {kAttrPeriodMethod, 8},
    {kAttrPeriodMeasurementTime, 9, kOnlyWithMeasurementTime, 8},
    {kAttrPeriodDivisor, 10, kOnlyWithMeasurementTime, 8},
});
constexpr tChannelKind kCIPeriodChan{kMeasurementPeriod, kChannelTypeCounterInput, kCIPeriodChanSettings};

// Written in the reverse of the argument order: direction from position 6, initial count from 5,
// edge from 4. kCounterRange cannot be put in front, since its positions 4 and 5 would read the
// edge and the initial count as minimum and maximum.
constexpr tSetting kCICountEdgesChanSettings[] = {
    {kAttrCountDirection, 6},
    {kAttrInitialCount, 5},
    {kAttrCountEdge, 4},
};
constexpr tChannelKind kCICountEdgesChan{kMeasurementEdgeCount, kChannelTypeCounterInput, kCICountEdgesChanSettings};

// There is no units argument in this kind, so the edge follows the range directly at position 6,
// where the pulse-width row has its units.
constexpr auto kCIDutyCycleChanSettings = joinSettings(kCounterRange, {
    {kAttrDutyCycleEdge, 6},
});
constexpr tChannelKind kCIDutyCycleChan{kMeasurementDutyCycle, kChannelTypeCounterInput, kCIDutyCycleChanSettings};

constexpr auto kCIPulseWidthChanSettings = joinSettings(kCounterRange, {
    {kAttrPulseWidthUnits, 6},
    {kAttrPulseWidthEdge, 7},
});
constexpr tChannelKind kCIPulseWidthChan{kMeasurementPulseWidth, kChannelTypeCounterInput, kCIPulseWidthChanSettings};

constexpr auto kCISemiPeriodChanSettings = joinSettings(kCounterRange, {
    {kAttrSemiPeriodUnits, 6},
});
constexpr tChannelKind kCISemiPeriodChan{kMeasurementSemiPeriod, kChannelTypeCounterInput, kCISemiPeriodChanSettings};

// Both edges are plain 32-bit values, so only positions 7 and 8 keep the first apart from the
// second; exchanging them would still compile and raise no type error.
constexpr auto kCITwoEdgeSepChanSettings = joinSettings(kCounterRange, {
    {kAttrTwoEdgeSeparationUnits, 6},
    {kAttrTwoEdgeFirstEdge, 7},
    {kAttrTwoEdgeSecondEdge, 8},
});
constexpr tChannelKind kCITwoEdgeSepChan{kMeasurementTwoEdgeSeparation, kChannelTypeCounterInput, kCITwoEdgeSepChanSettings};

// kEncoderIndex covers positions 4 to 7, so the encoder's own settings start at 8 and seven are
// written in all. No range is set for this kind.
constexpr auto kCILinEncoderChanSettings = joinSettings(kEncoderIndex, {
    {kAttrLinearEncoderUnits, 8},
    {kAttrLinearEncoderDistancePerPulse, 9},
    {kAttrLinearEncoderInitialPosition, 10},
});
constexpr tChannelKind kCILinEncoderChan{kMeasurementLinearPosition, kChannelTypeCounterInput, kCILinEncoderChanSettings};

// Position 9 holds an unsigned pulse count here and a double distance in the linear row. The
// setter follows the type of the argument and not the row, so this one is written by
// setChannelAttributeU32 and the linear one by setChannelAttributeF64.
constexpr auto kCIAngEncoderChanSettings = joinSettings(kEncoderIndex, {
    {kAttrAngularEncoderUnits, 8},
    {kAttrAngularEncoderPulsesPerRevolution, 9},
    {kAttrAngularEncoderInitialAngle, 10},
});
constexpr tChannelKind kCIAngEncoderChan{kMeasurementAngularPosition, kChannelTypeCounterInput, kCIAngEncoderChanSettings};

// The decoding comes after the range, at position 6, and has a different attribute ID from that of
// the position encoders. kEncoderIndex fits neither the position nor the ID.
constexpr auto kCILinVelocityChanSettings = joinSettings(kCounterRange, {
    {kAttrVelocityEncoderDecoding, 6},
    {kAttrLinearVelocityUnits, 7},
    {kAttrLinearVelocityDistancePerPulse, 8},
});
constexpr tChannelKind kCILinVelocityChan{kMeasurementLinearVelocity, kChannelTypeCounterInput, kCILinVelocityChanSettings};

constexpr auto kCIAngVelocityChanSettings = joinSettings(kCounterRange, {
    {kAttrVelocityEncoderDecoding, 6},
    {kAttrAngularVelocityUnits, 7},
    {kAttrAngularVelocityPulsesPerRevolution, 8},
});
constexpr tChannelKind kCIAngVelocityChan{kMeasurementAngularVelocity, kChannelTypeCounterInput, kCIAngVelocityChanSettings};

// Without a range the units take position 4 and the signal type position 5, so a successful call
// writes just these two settings.
constexpr tSetting kCIGPSTimestampChanSettings[] = {
    {kAttrGPSTimestampUnits, 4},
    {kAttrGPSSignalType, 5},
};
constexpr tChannelKind kCIGPSTimestampChan{kMeasurementGPSTimestamp, kChannelTypeCounterInput, kCIGPSTimestampChanSettings};

// Differs from the time row below only in the units attribute; the measurement type in the kind
// separates the two further.
constexpr auto kCIPulseChanFreqSettings = joinSettings(kCounterRange, {
    {kAttrPulseInputFrequencyUnits, 6},
});
constexpr tChannelKind kCIPulseChanFreq{kMeasurementPulseFrequency, kChannelTypeCounterInput, kCIPulseChanFreqSettings};

constexpr auto kCIPulseChanTimeSettings = joinSettings(kCounterRange, {
    {kAttrPulseInputTimeUnits, 6},
});
constexpr tChannelKind kCIPulseChanTime{kMeasurementPulseTime, kChannelTypeCounterInput, kCIPulseChanTimeSettings};

// The source terminal is the first argument and pushes the range to positions 5 and 6. With
// kCounterRange the terminal's text would be taken for the minimum. The terminal is still written
// last, after the range.
constexpr tSetting kCIPulseChanTicksSettings[] = {
    {kAttrCounterMinimum, 5},
    {kAttrCounterMaximum, 6},
    {kAttrCounterTicksSource, 4},
};
constexpr tChannelKind kCIPulseChanTicks{kMeasurementPulseTicks, kChannelTypeCounterInput, kCIPulseChanTicksSettings};

// The order of the rows is the order of the writes, not that of the arguments: frequency and duty
// cycle from positions 7 and 8 go first, the units from position 4 come fourth. If one write
// fails, those after it are not tried.
constexpr tSetting kCOPulseChanFreqSettings[] = {
    {kAttrPulseFrequency, 7},
    {kAttrPulseDutyCycle, 8},
    {kAttrPulseIdleState, 5},
    {kAttrPulseFrequencyUnits, 4},
    {kAttrPulseInitialDelay, 6},
};
constexpr tChannelKind kCOPulseChanFreq{kOutputPulseFrequency, kChannelTypeCounterOutput, kCOPulseChanFreqSettings};

// The high time is written first although it is the last argument. With lowTime 0.002 and highTime
// 0.006, position 8 reads index 4 and gives 0.006, then position 7 reads index 3 and gives 0.002.
constexpr tSetting kCOPulseChanTimeSettings[] = {
    {kAttrPulseHighTime, 8},
    {kAttrPulseLowTime, 7},
    {kAttrPulseIdleState, 5},
    {kAttrPulseTimeUnits, 4},
    {kAttrPulseInitialDelayTime, 6},
};
constexpr tChannelKind kCOPulseChanTime{kOutputPulseTime, kChannelTypeCounterOutput, kCOPulseChanTimeSettings};

// Delay, low and high are unsigned tick counts, so positions 6 to 8 use the U32 setter, where the
// time row uses the F64 setter. The initial delay has a separate attribute ID in each of the three
// output rows.
constexpr tSetting kCOPulseChanTicksSettings[] = {
    {kAttrPulseHighTicks, 8},
    {kAttrPulseLowTicks, 7},
    {kAttrPulseIdleState, 5},
    {kAttrPulseInitialDelayTicks, 6},
    {kAttrPulseTicksSource, 4},
};
constexpr tChannelKind kCOPulseChanTicks{kOutputPulseTicks, kChannelTypeCounterOutput, kCOPulseChanTicksSettings};

// clang-format on

}  // namespace

// The list starts with minimum, so list index plus 4 gives the position used in
// kCIFreqChanSettings. customScale stays out of the list because it goes to the channel creation
// itself and not to a setting.
void MAPICreateCIFreqChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, double minimum, double maximum,
                          tFrequencyUnits units, tEdge edge, tCounterFrequencyMethod method,
                          double measurementTime, std::uint32_t divisor,
                          const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  // The guard has to be a named object: it then lives until the function returns and spans
  // creation, settings and a possible rollback, while an unnamed temporary would end with this
  // statement.
  tTaskUse use(task, status);
  // Leaving here creates nothing and keeps `created` as it was. The test comes before
  // createChannels, which dereferences the task once the channels are made.
  if (!use) return;
  // The type of each element picks the tArgument alternative and with it the setter, and the inner
  // braces reject a narrowing conversion should a parameter type change. The 0 is the data-sheet
  // flag, so no setting is skipped as supplied by a data sheet.
  createChannels(task, physicalChannels, names, kCIFreqChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{edge}, std::int32_t{method},
                  measurementTime, std::uint32_t{divisor}},
                 customScale, 0, created, status);
}

// measurementTime and divisor are passed whatever the method is, because positions are fixed; the
// row decides whether they are written.
void MAPICreateCIPeriodChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& names, double minimum, double maximum,
                            tTimeUnits units, tEdge edge, tCounterFrequencyMethod method,
                            double measurementTime, std::uint32_t divisor,
                            const tCaseInsensitiveWString& customScale, tNameList& created,
                            tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCIPeriodChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{edge}, std::int32_t{method},
                  measurementTime, std::uint32_t{divisor}},
                 customScale, 0, created, status);
}

void MAPICreateCICountEdgesChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, tEdge edge, std::uint32_t initialCount,
                                tCountDirection direction, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // The initial count stays unsigned so that it takes the U32 setter; a value such as 3000000000
  // would not fit the signed alternative.
  createChannels(task, physicalChannels, names, kCICountEdgesChan,
                 {std::int32_t{edge}, std::uint32_t{initialCount}, std::int32_t{direction}}, kNoScale, 0,
                 created, status);
}

void MAPICreateCIDutyCycleChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, double minimum, double maximum,
                               tEdge edge, const tCaseInsensitiveWString& customScale, tNameList& created,
                               tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // Three arguments fill positions 4 to 6. An element left out would make its position run past
  // the list, which writeSettings reports as kErrorInvalidArgument before the new channels are
  // removed.
  createChannels(task, physicalChannels, names, kCIDutyCycleChan, {minimum, maximum, std::int32_t{edge}},
                 customScale, 0, created, status);
}

void MAPICreateCIPulseWidthChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTimeUnits units, tEdge edge, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCIPulseWidthChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{edge}}, customScale, 0, created,
                 status);
}

void MAPICreateCISemiPeriodChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTimeUnits units, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCISemiPeriodChan, {minimum, maximum, std::int32_t{units}},
                 customScale, 0, created, status);
}

void MAPICreateCITwoEdgeSepChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTimeUnits units, tEdge firstEdge, tEdge secondEdge,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCITwoEdgeSepChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{firstEdge}, std::int32_t{secondEdge}},
                 customScale, 0, created, status);
}

// The Z index value and phase are written even when zIndexEnabled is 0, since their settings carry
// no condition. The caller must pass values that the channels accept in either case.
void MAPICreateCILinEncoderChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, tEncoderType decoding,
                                std::uint32_t zIndexEnabled, double zIndexValue,
                                tEncoderZIndexPhase zIndexPhase, tLengthUnits units, double distancePerPulse,
                                double initialPosition, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCILinEncoderChan,
                 {std::int32_t{decoding}, std::uint32_t{zIndexEnabled}, zIndexValue,
                  std::int32_t{zIndexPhase}, std::int32_t{units}, distancePerPulse, initialPosition},
                 customScale, 0, created, status);
}

void MAPICreateCIAngEncoderChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, tEncoderType decoding,
                                std::uint32_t zIndexEnabled, double zIndexValue,
                                tEncoderZIndexPhase zIndexPhase, tAngleUnits units,
                                std::uint32_t pulsesPerRevolution, double initialAngle,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // The pulse count must stay a std::uint32_t here: written as a double it would silently select
  // the F64 setter for the same attribute ID.
  createChannels(
      task, physicalChannels, names, kCIAngEncoderChan,
      {std::int32_t{decoding}, std::uint32_t{zIndexEnabled}, zIndexValue, std::int32_t{zIndexPhase},
       std::int32_t{units}, std::uint32_t{pulsesPerRevolution}, initialAngle},
      customScale, 0, created, status);
}

void MAPICreateCILinVelocityChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tEncoderType decoding, tVelocityUnits units, double distancePerPulse,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCILinVelocityChan,
                 {minimum, maximum, std::int32_t{decoding}, std::int32_t{units}, distancePerPulse},
                 customScale, 0, created, status);
}

// Takes its decoding after the range, unlike MAPICreateCIAngEncoderChan, which has it as the first
// argument after the names.
void MAPICreateCIAngVelocityChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tEncoderType decoding, tAngularVelocityUnits units,
                                 std::uint32_t pulsesPerRevolution,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kCIAngVelocityChan,
      {minimum, maximum, std::int32_t{decoding}, std::int32_t{units}, std::uint32_t{pulsesPerRevolution}},
      customScale, 0, created, status);
}

void MAPICreateCIGPSTimestampChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                  const tCaseInsensitiveWString& names, tTimeUnits units,
                                  tGpsSignalType signal, const tCaseInsensitiveWString& customScale,
                                  tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCIGPSTimestampChan,
                 {std::int32_t{units}, std::int32_t{signal}}, customScale, 0, created, status);
}

void MAPICreateCIPulseChanFreq(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, double minimum, double maximum,
                               tFrequencyUnits units, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // This function has no customScale parameter, so kNoScale fills the place, unlike in
  // MAPICreateCIFreqChan, which passes on the caller's scale.
  createChannels(task, physicalChannels, names, kCIPulseChanFreq, {minimum, maximum, std::int32_t{units}},
                 kNoScale, 0, created, status);
}

void MAPICreateCIPulseChanTime(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, double minimum, double maximum,
                               tTimeUnits units, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCIPulseChanTime, {minimum, maximum, std::int32_t{units}},
                 kNoScale, 0, created, status);
}

void MAPICreateCIPulseChanTicks(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                const tCaseInsensitiveWString& sourceTerminal, double minimum, double maximum,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // The terminal is passed by address because tArgument borrows strings. The pointer is read only
  // while the settings are written inside createChannels, so the caller's string has to last no
  // longer than this call.
  createChannels(task, physicalChannels, names, kCIPulseChanTicks, {&sourceTerminal, minimum, maximum},
                 kNoScale, 0, created, status);
}

void MAPICreateCOPulseChanFreq(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, tFrequencyUnits units, tLevel idleState,
                               double initialDelay, double frequency, double dutyCycle, tNameList& created,
                               tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCOPulseChanFreq,
                 {std::int32_t{units}, std::int32_t{idleState}, initialDelay, frequency, dutyCycle}, kNoScale,
                 0, created, status);
}

// lowTime comes before highTime in the parameters and in the list below; the row reverses them
// when it writes. Changing the order in only one of these places would exchange the two times, as
// both are doubles.
void MAPICreateCOPulseChanTime(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, tTimeUnits units, tLevel idleState,
                               double initialDelay, double lowTime, double highTime, tNameList& created,
                               tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kCOPulseChanTime,
                 {std::int32_t{units}, std::int32_t{idleState}, initialDelay, lowTime, highTime}, kNoScale, 0,
                 created, status);
}

void MAPICreateCOPulseChanTicks(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                const tCaseInsensitiveWString& sourceTerminal, tLevel idleState,
                                std::uint32_t initialDelay, std::uint32_t lowTicks, std::uint32_t highTicks,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // Mixes three alternatives: the borrowed terminal text, the signed idle state and three unsigned
  // counts. The text lands at position 4, which kCOPulseChanTicksSettings writes last, so a
  // refused terminal is found after the tick settings were written, and the rollback then removes
  // the channels.
  createChannels(task, physicalChannels, names, kCOPulseChanTicks,
                 {&sourceTerminal, std::int32_t{idleState}, std::uint32_t{initialDelay},
                  std::uint32_t{lowTicks}, std::uint32_t{highTicks}},
                 kNoScale, 0, created, status);
}

}  // namespace nQWMSAI100
