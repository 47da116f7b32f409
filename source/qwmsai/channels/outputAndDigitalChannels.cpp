/*
 * Turns each typed call for an analog-output or digital channel into one call of the shared
 * createChannels. A constant tChannelKind for each function holds the measurement type, the
 * channel type, the rows that tie attributes to arguments and, for ports, the grouping. A function
 * first builds a tTaskUse, returns if that tests false, and otherwise passes its kind and its
 * argument values on. Rows and values follow the same order, so a table and the call that uses it
 * have to change together.
 */
#include "qwmsai/channels/outputAndDigitalChannels.h"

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

// Passed by the functions that have no custom scale argument of their own.
const tCaseInsensitiveWString kNoScale;

// clang-format off
constexpr tSetting kAOVoltageChanSettings[] = {
    {kAttrOutputTerminalConfiguration, 4, kUnlessMinusOne},
    {kAttrOutputMinimum, 5},
    {kAttrOutputMaximum, 6},
    {kAttrOutputVoltageUnits, 7},
};
// The number in a row is the argument's place in the creating function, counted from 1 with the
// task: 4 is terminalConfiguration, 7 is units. Less 4, it is the index in the braced value list
// of the call, so units is value 3.
constexpr tChannelKind kAOVoltageChan{kMeasurementVoltage, kChannelTypeAnalogOutput, kAOVoltageChanSettings};

// Without a terminal configuration the range moves up one place: minimum is argument 4 here, but 5
// for voltage.
constexpr tSetting kAOCurrentChanSettings[] = {
    {kAttrOutputMinimum, 4},
    {kAttrOutputMaximum, 5},
    {kAttrOutputCurrentUnits, 6},
};
constexpr tChannelKind kAOCurrentChan{kMeasurementCurrent, kChannelTypeAnalogOutput, kAOCurrentChanSettings};

constexpr tSetting kAOFuncGenChanSettings[] = {
    {kAttrFunctionType, 4},
    {kAttrFunctionFrequency, 5},
    {kAttrFunctionAmplitude, 6},
    {kAttrFunctionOffset, 7},
};
constexpr tChannelKind kAOFuncGenChan{kOutputFunctionGeneration, kChannelTypeAnalogOutput, kAOFuncGenChanSettings};

constexpr tChannelKind kDILineChan{kMeasurementDigitalInput, kChannelTypeDigitalInput, {}};

// Differs from the line kind only in its grouping: all the physical channels of a call go into one
// channel, so "Dev1/port0:1" gives one channel that holds both ports.
constexpr tChannelKind kDIPortChan{kMeasurementDigitalInput, kChannelTypeDigitalInput, {}, kLineGroupingAllLines};

constexpr tChannelKind kDOLineChan{kOutputDigital, kChannelTypeDigitalOutput, {}};

constexpr tChannelKind kDOPortChan{kOutputDigital, kChannelTypeDigitalOutput, {}, kLineGroupingAllLines};

// clang-format on

}  // namespace

void MAPICreateAOVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names,
                             tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                             tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status) {
  // A named object, so that it lasts until createChannels has returned; a temporary would end with
  // its own statement.
  tTaskUse use(task, status);
  if (!use) return;
  // Physical channels come before names here, while MAPICreateChannel takes names first. Both have
  // the same type, so a swap would compile unnoticed.
  createChannels(task, physicalChannels, names, kAOVoltageChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}}, customScale, 0,
                 created, status);
}

void MAPICreateAOCurrentChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tCurrentUnits units, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // The braces around units refuse a narrowing conversion and make the value a 32-bit integer
  // beside the two doubles.
  createChannels(task, physicalChannels, names, kAOCurrentChan, {minimum, maximum, std::int32_t{units}},
                 customScale, 0, created, status);
}

void MAPICreateAOFuncGenChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, tFuncGenType type, double frequency,
                             double amplitude, double offset, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAOFuncGenChan,
                 {std::int32_t{type}, frequency, amplitude, offset}, kNoScale, 0, created, status);
}

void MAPICreateDILineChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kDILineChan, {}, kNoScale, 0, created, status);
}

void MAPICreateDIPortChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kDIPortChan, {}, kNoScale, 0, created, status);
}

void MAPICreateDOLineChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kDOLineChan, {}, kNoScale, 0, created, status);
}

void MAPICreateDOPortChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                          const tCaseInsensitiveWString& names, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kDOPortChan, {}, kNoScale, 0, created, status);
}

}  // namespace nQWMSAI100
