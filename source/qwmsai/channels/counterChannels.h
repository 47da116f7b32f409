/*
 * Only free functions stand here, and the one state they share is the task, list and status passed
 * in. The physical channels come before the names, the reverse of MAPICreateChannel in
 * createChannel.cpp; both have the same string type, so swapping them still compiles. What lies
 * between the names and the list varies with the measurement: a range, units, edges, decoding or
 * scaling. Where a custom scale is taken it is the last setting, and the list and the status close
 * each argument list.
 */
#pragma once

/// The measurement interface's functions that add counter-input channels (frequency, period, edges,
/// pulses, encoders, velocities, time stamps) and counter-output channels (pulse generation). Each takes the
/// task, the physical channels (a channel string with colon ranges), the names to give (empty: the device and
/// channel, as "Dev1/ctr0"), the settings of its type in the order of the type's arguments, a custom scale
/// name where the type takes one, the list that the names of the new channels are appended to, and the
/// status. When anything fails, the channels of the call are removed again and the first error is returned.
/// Nothing is done when the status already holds an error; one task is used by one thread at a time.

#include <cstdint>

#include "qwmsai/channels/channelEnumerations.h"
#include "qwmsai/channels/createChannel.h"

namespace nQWMSAI100 {

// measurementTime is a double and divisor an unsigned integer, so swapped arguments convert
// silently instead of failing to compile.
void MAPICreateCIFreqChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, double minimum, double maximum,
                          tFrequencyUnits units, tEdge edge, tCounterFrequencyMethod method,
                          double measurementTime, std::uint32_t divisor,
                          const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// Mirrors the frequency function with time units. Limits swap places when converted: 100 to 1000
// Hz is a period range of 0.001 to 0.01 s.
void MAPICreateCIPeriodChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& names, double minimum, double maximum,
                            tTimeUnits units, tEdge edge, tCounterFrequencyMethod method,
                            double measurementTime, std::uint32_t divisor,
                            const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// Takes no range, units or custom scale, as the result is a plain count. From an initial count of
// 10, three edges counted down give 7.
void MAPICreateCICountEdgesChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, tEdge edge, std::uint32_t initialCount,
                                tCountDirection direction, tNameList& created, tStatus2& status);
// Has no units argument because a duty cycle is a ratio: 2 ms high in a period of 8 ms is 0.25.
void MAPICreateCIDutyCycleChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, double minimum, double maximum,
                               tEdge edge, const tCaseInsensitiveWString& customScale, tNameList& created,
                               tStatus2& status);
// One edge is enough to describe the pulse, as it ends at the opposite edge.
void MAPICreateCIPulseWidthChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTimeUnits units, tEdge edge, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status);
// Takes no edge, since high and low intervals are both measured. For a signal 2 ms high and 3 ms
// low the range must cover both values.
void MAPICreateCISemiPeriodChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTimeUnits units, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status);
// The two edges are of one type and their order matters. If the second follows the first by 3 ms
// in a 10 ms cycle, swapping them measures 7 ms.
void MAPICreateCITwoEdgeSepChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTimeUnits units, tEdge firstEdge, tEdge secondEdge,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status);
// zIndexEnabled is an integer used as a flag. Distance per pulse scales the movement and the
// initial position offsets it: 200 pulses of 0.5 from 10 end at 110.
void MAPICreateCILinEncoderChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, tEncoderType decoding,
                                std::uint32_t zIndexEnabled, double zIndexValue,
                                tEncoderZIndexPhase zIndexPhase, tLengthUnits units, double distancePerPulse,
                                double initialPosition, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status);
// Same order as the linear encoder, but scaled by a whole number of pulses per revolution: 500
// pulses make 0.72 degrees each. A fractional argument would be truncated.
void MAPICreateCIAngEncoderChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, tEncoderType decoding,
                                std::uint32_t zIndexEnabled, double zIndexValue,
                                tEncoderZIndexPhase zIndexPhase, tAngleUnits units,
                                std::uint32_t pulsesPerRevolution, double initialAngle,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status);
// Unlike the encoder functions, the range precedes the decoding, and there is neither a Z index
// nor a start value, as a velocity is a rate. 300 pulses per second of 0.01 m are 3 m/s.
void MAPICreateCILinVelocityChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tEncoderType decoding, tVelocityUnits units, double distancePerPulse,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status);
// At 1000 pulses per revolution, 5000 pulses per second are 5 revolutions per second, or 300 per
// minute.
void MAPICreateCIAngVelocityChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tEncoderType decoding, tAngularVelocityUnits units,
                                 std::uint32_t pulsesPerRevolution,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status);
// Takes no minimum and maximum, unlike the other time measurements here.
void MAPICreateCIGPSTimestampChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                  const tCaseInsensitiveWString& names, tTimeUnits units,
                                  tGpsSignalType signal, const tCaseInsensitiveWString& customScale,
                                  tNameList& created, tStatus2& status);
// This and the two pulse inputs below take neither an edge nor a custom scale.
void MAPICreateCIPulseChanFreq(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, double minimum, double maximum,
                               tFrequencyUnits units, tNameList& created, tStatus2& status);
// A pulse 1 ms high and 3 ms low is described here by its times, and in the frequency form as 250
// Hz at 25 percent.
void MAPICreateCIPulseChanTime(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, double minimum, double maximum,
                               tTimeUnits units, tNameList& created, tStatus2& status);
// Three strings of one type stand in a row, the source terminal last. The range is in ticks, so
// there is no units argument, yet it is passed as doubles.
void MAPICreateCIPulseChanTicks(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                const tCaseInsensitiveWString& sourceTerminal, double minimum, double maximum,
                                tNameList& created, tStatus2& status);
// Delay, frequency and duty cycle are three doubles in a row, so check their order at each call.
// 1000 Hz at 0.25 is 0.25 ms high and 0.75 ms low.
void MAPICreateCOPulseChanFreq(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, tFrequencyUnits units, tLevel idleState,
                               double initialDelay, double frequency, double dutyCycle, tNameList& created,
                               tStatus2& status);
// Low time comes before high time. Low 1 and high 3 give a duty cycle of 75 percent; swapped, they
// give 25.
void MAPICreateCOPulseChanTime(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names, tTimeUnits units, tLevel idleState,
                               double initialDelay, double lowTime, double highTime, tNameList& created,
                               tStatus2& status);
// Times are whole ticks of the source terminal, whose rate fixes the real duration: at 1 MHz, 4
// low and 6 high ticks make a 10 microsecond period.
void MAPICreateCOPulseChanTicks(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                const tCaseInsensitiveWString& sourceTerminal, tLevel idleState,
                                std::uint32_t initialDelay, std::uint32_t lowTicks, std::uint32_t highTicks,
                                tNameList& created, tStatus2& status);

}  // namespace nQWMSAI100
