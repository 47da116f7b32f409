#include "simdevice/experts/simulatedAttributes.h"
#include "qwkvra/assistantChecks.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <variant>

#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/eventAttributes.h"
#include "qwkvra/scalers.h"
#include "qwkvra/simulatedData.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/ranges/tContinuousRange.h"
#include "qwmel/ranges/tDiscreteRange.h"

namespace nQWSIMDEV100 {

using nQWMEL200::iAttribute;
using nQWMEL200::tAttributeObservable;
using nQWMEL200::tContinuousRangeFlyweight;

namespace {

constexpr double kTimebaseHertz = 20'000'000.0;
/// The longest time that a counter's 32-bit count of its timebase's ticks holds: of a pulse's phase or
/// delay, or of a measurement's gate.
constexpr double kLongestCountedTime = 4294967295.0 / kTimebaseHertz;
/// The frequencies of a pulse whose two phases each last 2 to 2³² − 1 ticks of the timebase.
constexpr double kLowestPulseFrequency = kTimebaseHertz / (2 * 4294967295.0);
constexpr double kHighestPulseFrequency = kTimebaseHertz / (2 * 2.0);

/// A number attribute whose value the device may replace by what it really runs with.
template <class T>
class tDeviceAttribute final : public tAttributeObservable<T> {
 public:
  using tAttributeObservable<T>::tAttributeObservable;
  /// The device runs a started task at the settings that it was started with, so a running task takes no
  /// new value; writing back the value that it holds changes nothing. A double is first put to the
  /// store's check, and a refusal by its span is completed by the store's expert.
  std::uint32_t setUserDesiredValue(std::uint32_t state, const T& value, tStatus2& status) override {
    if (status.isNotFatal() && this->_isOwnerRunning()) {
      if (value == this->getUserDesiredValue()) return 0;
      nQWMEL200::nAttributeValues::refuseWhileRunning(this->getID(), value, status);
      return 0;
    }
    if constexpr (std::is_same_v<T, double>) {
      if (status.isFatal() || !_store)
        return tAttributeObservable<T>::setUserDesiredValue(state, value, status);
      _store->checkValue(this->getID(), value, status);
      if (status.isFatal()) return 0;
      const std::uint32_t result = tAttributeObservable<T>::setUserDesiredValue(state, value, status);
      if (status.code == kErrorValueOutOfRange) _store->completeRefusal(this->getID(), status);
      return result;
    } else {
      return tAttributeObservable<T>::setUserDesiredValue(state, value, status);
    }
  }
  void takeDeviceValue(const T& value) { this->_coerced = value; }
  void takeDefault(const T& value) { this->_default = value; }
  void setStore(const tAttributeStore* store) { _store = store; }

 private:
  const tAttributeStore* _store = nullptr;
};

/// A clock source that takes an empty source and "OnboardClock" as the device's own clock, which it names.
class tClockSourceAttribute final : public tAttributeObservable<tCaseInsensitiveWString> {
 public:
  tClockSourceAttribute(tAttributeID id, tStatus2& status) : tAttributeObservable(id, status) {}
  std::uint32_t setUserDesiredValue(std::uint32_t state, const tCaseInsensitiveWString& value,
                                    tStatus2& status) override {
    const bool onboard = value.empty() || value == tCaseInsensitiveWString(u"OnboardClock");
    return tAttributeObservable::setUserDesiredValue(state, onboard ? this->getDefaultValue() : value,
                                                     status);
  }
};

}  // namespace

namespace {

// clang-format off
/// Enumerated settings whose values belong to the device take any value of the device's span of
/// enumeration values.
constexpr double kFirstEnumValue = 0;
constexpr double kLastEnumValue = 20000;

/// How an analog input's terminals can be wired.
constexpr std::int32_t kTerminalConfigurations[] = {kTerminalConfiguration10083};
/// The waveforms that an analog output generates as a function generator.
constexpr std::int32_t kFunctionGeneratorWaveforms[] = {kFunctionGeneratorSine};
/// The level that a counter output's line rests at between pulses.
constexpr std::int32_t kPulseIdleStates[] = {kPulseIdleLow, kPulseIdleHigh};
/// The edges of a signal that a counter input counts or measures from.
constexpr std::int32_t kCounterEdges[] = {kCounterEdgeFalling, kCounterEdgeRising};
/// How a counter input measures a frequency or a period, which way it counts, how it decodes an encoder
/// and where an encoder's Z index lies: the device knows these and no others.
constexpr std::int32_t kCounterMethods[] = {kCounterMethodLargeRange, kCounterMethodLowFrequency,
                                            kCounterMethodHighFrequency};
constexpr std::int32_t kCountDirections[] = {kCountDirectionExternallyControlled, kCountDirectionUp};
constexpr std::int32_t kEncoderDecodings[] = {kEncoderDecodingTwoPulse, kEncoderDecodingX4};
constexpr std::int32_t kZIndexPhases[] = {kZIndexPhaseAHighBHigh};
constexpr std::int32_t kAngularVelocityUnits[] = {kUnitsRevolutionsPerMinute};
constexpr std::int32_t kGPSSignals[] = {kGPSSignalIRIGB};
/// The device excites its sensors itself, and its bridges are full or quarter bridges.
constexpr std::int32_t kExcitationSources[] = {kExcitationSourceInternal};
constexpr std::int32_t kBridgeConfigurations[] = {kBridgeConfigurationFull, kBridgeConfigurationQuarter};
/// It excites with a current or a voltage, alternating for the sensors that need it, wired over two, three
/// or four wires.
constexpr std::int32_t kExcitationKinds[] = {kExcitationKindCurrent, kExcitationKindVoltage};
constexpr std::int32_t kExcitationWaveforms[] = {kExcitationAlternating};
constexpr std::int32_t kWireModes[] = {kResistanceTwoWire, kResistanceThreeWire, kResistanceFourWire};

/// What an analog input measures: a voltage as it is, an RMS voltage, a frequency through its converter, and
/// every measurement whose sensor expert the device has (the sensor map's names of the measurement types).
/// A number that is no such measurement would read volts under another name.
constexpr std::int32_t kAnalogInputMeasurementTypes[] = {
    kMeasurementVoltage, kMeasurementVoltageRMS, kMeasurementFrequencyToVoltage, kMeasurementCurrent,
    kMeasurementCurrent10351, kMeasurementResistance, kMeasurementStrainGage, kMeasurementRTD,
    kMeasurementThermistor, kMeasurementThermocouple, kMeasurementBuiltInTemperature, kMeasurementCustomVoltage,
    kMeasurementLVDT, kMeasurementRVDT, kMeasurementMicrophone, kMeasurementAccelerometer,
    kMeasurementAccelerometer10356, kMeasurementEddyCurrentProxProbe, kMeasurementIEPEForceSensor,
    kMeasurementBridge15899, kMeasurementBridge15902, kMeasurementBridge15905, kMeasurementBridge15908,
    kMeasurementVelocityIEPESensor, kMeasurementRosetteStrainGage, kMeasurementAccelerometer16104,
    kMeasurementCharge, kMeasurementAccelerometer16106};

/// An analog-input channel: its hardware. The settings of a sensor live in the sensor's expert.
constexpr tAttributeRow kAnalogInputRows[] = {
    {kAttrChannelType,             tValueKind::kI32, kChannelTypeAnalogInput, kChannelTypeAnalogInput, kChannelTypeAnalogInput},
    {kAttrMeasurementType1685,     tValueKind::kI32, kMeasurementVoltage, 0, 0, nullptr, false, kAnalogInputMeasurementTypes},
    {kAttrVoltageUnits,            tValueKind::kI32, kUnitsVolts, 0, 0, nullptr, false, kVoltageUnits},
    {kAttrTerminalConfiguration,   tValueKind::kI32, kTerminalConfiguration10083, 0, 0, nullptr, false, kTerminalConfigurations},
    {kAttrRMSVoltageUnits,         tValueKind::kI32, kUnitsVolts, 0, 0, nullptr, false, kVoltageUnits},
    {kAttrRawSampleJustification,  tValueKind::kI32, kRawSampleRightJustified, kRawSampleRightJustified, kRawSampleRightJustified},
    {kAttrRangeMaximum,            tValueKind::kF64, 10, -10, 10},
    {kAttrRangeMinimum,            tValueKind::kF64, -10, -10, 10},
    {kAttrResolution,              tValueKind::kF64, 16, 16, 16},
    {kAttrRawSampleSize,           tValueKind::kU32, 16, 16, 16},
    {kAttrUseOnlyOnboardMemory,    tValueKind::kU32, 0, 0, 1},
    {kAttrChannelSetting8586,      tValueKind::kU32, 0, 0, 1},
    // An analog input holds its physical channel as one text, named with its device, which readers of it
    // take as the channel's own; every other channel holds the list of names that the task mirrors.
    {kAttrPhysicalChannels,        tValueKind::kText},
    {kAttrUnitDescription,         tValueKind::kText, 0, 0, 0, u"Volts"},
    {kAttrExcitationSource,        tValueKind::kI32, 0, 0, 0, nullptr, false, kExcitationSources},
    {kAttrExcitationValue,         tValueKind::kF64, 2.5, 0, 10},
    {kAttrExcitationKind,          tValueKind::kI32, kExcitationKindVoltage, 0, 0, nullptr, false, kExcitationKinds},
    {kAttrExcitationWaveform,      tValueKind::kI32, 0, 0, 0, nullptr, false, kExcitationWaveforms},
    {kAttrExcitationUsedForScaling, tValueKind::kU32, 0, 0, 1},
    {kAttrExcitationFrequency,     tValueKind::kF64, 2500, 0, 50000},
    {kAttrACExcitationWireMode,    tValueKind::kI32, 0, 0, 0, nullptr, false, kWireModes},
    {kAttrResistanceConfiguration, tValueKind::kI32, kFourWire, kTwoWire, kFourWire},
    {kAttrBridgeConfiguration,     tValueKind::kI32, 0, 0, 0, nullptr, false, kBridgeConfigurations},
    {kAttrFrequencyToVoltageUnits, tValueKind::kI32, kUnitsHertz, 0, 0, nullptr, false, kFrequencyUnits},
    {kAttrAnalogInputAssistantCheck8987, tValueKind::kU32, 0, 0, 1},
    {kAttrAnalogInputScalingKind8860, tValueKind::kI32, kBridgeScalingNone, kFirstEnumValue, kLastEnumValue},
    {kAttrFrequencyToVoltageThreshold, tValueKind::kF64, 0, -10, 10},
    {kAttrFrequencyToVoltageHysteresis, tValueKind::kF64, 0, 0, 10},
};

/// An analog-output channel.
constexpr tAttributeRow kAnalogOutputRows[] = {
    {kAttrChannelType,                 tValueKind::kI32, kChannelTypeAnalogOutput, kChannelTypeAnalogOutput, kChannelTypeAnalogOutput},
    {kAttrOutputType4360,              tValueKind::kI32, kMeasurementVoltage, 10000, 17000},
    {kAttrOutputTerminalConfiguration, tValueKind::kI32, 0, 0, 0, nullptr, false, kTerminalConfigurations},
    {kAttrOutputMaximum,               tValueKind::kF64, 10, -10, 10},
    {kAttrOutputMinimum,               tValueKind::kF64, -10, -10, 10},
    {kAttrOutputVoltageUnits,          tValueKind::kI32, kUnitsVolts, 0, 0, nullptr, false, kVoltageUnits},
    {kAttrOutputCurrentUnits,          tValueKind::kI32, kUnitsAmperes, 0, 0, nullptr, false, kCurrentUnits},
    {kAttrFunctionType,                tValueKind::kI32, kFunctionGeneratorSine, 0, 0, nullptr, false, kFunctionGeneratorWaveforms},
    {kAttrFunctionFrequency,           tValueKind::kF64, 1000, 0.01, 1e6},
    {kAttrFunctionAmplitude,           tValueKind::kF64, 1, 0, 10},
    {kAttrFunctionOffset,              tValueKind::kF64, 0, -10, 10},
    {kAttrPhysicalChannels,            tValueKind::kTextVector},
};

/// A counter or digital channel is made before its direction is known: its channel type takes either.
constexpr std::int32_t kCounterChannelTypes[] = {kChannelTypeCounterInput, kChannelTypeCounterOutput};
constexpr std::int32_t kDigitalChannelTypes[] = {kChannelTypeDigitalInput, kChannelTypeDigitalOutput};

/// A counter-input channel; minimum and maximum are in the units of the measurement.
constexpr tAttributeRow kCounterInputRows[] = {
    {kAttrChannelType,          tValueKind::kI32, kChannelTypeCounterInput, 0, 0, nullptr, false, kCounterChannelTypes},
    {kAttrMeasurementType6304,  tValueKind::kI32, kMeasurementFrequency, 10000, 17000},
    {kAttrCounterMinimum,       tValueKind::kF64, kCounterInputDefaultMinimum, -1e12, 1e12},
    {kAttrCounterMaximum,       tValueKind::kF64, kCounterInputDefaultMaximum, -1e12, 1e12},
    {kAttrFrequencyUnits,       tValueKind::kI32, kUnitsHertz, 0, 0, nullptr, false, kFrequencyUnits},
    {kAttrFrequencyEdge,        tValueKind::kI32, 0, 0, 0, nullptr, false, kCounterEdges},
    {kAttrFrequencyMethod,      tValueKind::kI32, kCounterMethodLowFrequency, 0, 0, nullptr, false, kCounterMethods},
    {kAttrFrequencyMeasurementTime, tValueKind::kF64, 0.001, 1e-6, kLongestCountedTime},
    {kAttrFrequencyDivisor,     tValueKind::kU32, 4, 1, 4294967295.0},
    {kAttrPeriodUnits,          tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kTimeUnits},
    {kAttrPeriodEdge,           tValueKind::kI32, 0, 0, 0, nullptr, false, kCounterEdges},
    {kAttrPeriodMethod,         tValueKind::kI32, kCounterMethodLowFrequency, 0, 0, nullptr, false, kCounterMethods},
    {kAttrPeriodMeasurementTime, tValueKind::kF64, 0.001, 1e-6, kLongestCountedTime},
    {kAttrPeriodDivisor,        tValueKind::kU32, 4, 1, 4294967295.0},
    {kAttrCountEdge,            tValueKind::kI32, 0, 0, 0, nullptr, false, kCounterEdges},
    {kAttrInitialCount,         tValueKind::kU32, 0, 0, 4294967295.0},
    {kAttrCountDirection,       tValueKind::kI32, kCountDirectionUp, 0, 0, nullptr, false, kCountDirections},
    {kAttrDutyCycleEdge,        tValueKind::kI32, 0, 0, 0, nullptr, false, kCounterEdges},
    {kAttrPulseWidthUnits,      tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kTimeUnits},
    {kAttrPulseWidthEdge,       tValueKind::kI32, 0, 0, 0, nullptr, false, kCounterEdges},
    {kAttrSemiPeriodUnits,      tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kTimeUnits},
    {kAttrTwoEdgeSeparationUnits, tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kTimeUnits},
    {kAttrTwoEdgeFirstEdge,     tValueKind::kI32, 0, 0, 0, nullptr, false, kCounterEdges},
    {kAttrTwoEdgeSecondEdge,    tValueKind::kI32, 0, 0, 0, nullptr, false, kCounterEdges},
    {kAttrEncoderDecoding,      tValueKind::kI32, kEncoderDecodingX4, 0, 0, nullptr, false, kEncoderDecodings},
    {kAttrEncoderZIndexEnabled, tValueKind::kU32, 0, 0, 1},
    {kAttrEncoderZIndexValue,   tValueKind::kF64, 0, -1e12, 1e12},
    {kAttrEncoderZIndexPhase,   tValueKind::kI32, kZIndexPhaseAHighBHigh, 0, 0, nullptr, false, kZIndexPhases},
    {kAttrLinearEncoderUnits,   tValueKind::kI32, kUnitsMeters, 0, 0, nullptr, false, kLengthUnits},
    {kAttrLinearEncoderDistancePerPulse, tValueKind::kF64, 0.001, 1e-12, 1e6},
    {kAttrLinearEncoderInitialPosition, tValueKind::kF64, 0, -1e12, 1e12},
    {kAttrAngularEncoderUnits,  tValueKind::kI32, kUnitsDegrees, 0, 0, nullptr, false, kAngleUnits},
    {kAttrAngularEncoderPulsesPerRevolution, tValueKind::kU32, 24, 1, 4294967295.0},
    {kAttrAngularEncoderInitialAngle, tValueKind::kF64, 0, -1e12, 1e12},
    {kAttrVelocityEncoderDecoding, tValueKind::kI32, kEncoderDecodingX4, 0, 0, nullptr, false, kEncoderDecodings},
    {kAttrLinearVelocityUnits,  tValueKind::kI32, kUnitsMetersPerSecond, 0, 0, nullptr, false, kVelocityUnits},
    {kAttrLinearVelocityDistancePerPulse, tValueKind::kF64, 0.001, 1e-12, 1e6},
    {kAttrAngularVelocityUnits, tValueKind::kI32, kUnitsRevolutionsPerMinute, 0, 0, nullptr, false, kAngularVelocityUnits},
    {kAttrAngularVelocityPulsesPerRevolution, tValueKind::kU32, 24, 1, 4294967295.0},
    {kAttrGPSTimestampUnits,    tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kTimeUnits},
    {kAttrGPSSignalType,        tValueKind::kI32, kGPSSignalIRIGB, 0, 0, nullptr, false, kGPSSignals},
    {kAttrPulseInputFrequencyUnits, tValueKind::kI32, kUnitsHertz, 0, 0, nullptr, false, kFrequencyUnits},
    {kAttrPulseInputTimeUnits,  tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kTimeUnits},
    {kAttrCounterTicksSource,   tValueKind::kText, 0, 0, 0, u"OnboardClock"},
    {kAttrPhysicalChannels,     tValueKind::kTextVector},
};

/// A counter-output channel: times in seconds, frequency in hertz, duty cycle as a fraction.
constexpr tAttributeRow kCounterOutputRows[] = {
    {kAttrChannelType,           tValueKind::kI32, kChannelTypeCounterOutput, 0, 0, nullptr, false, kCounterChannelTypes},
    {kAttrOutputType6325,        tValueKind::kI32, kOutputPulseFrequency, 10000, 17000},
    {kAttrPulseFrequency,        tValueKind::kF64, 1000, kLowestPulseFrequency, kHighestPulseFrequency},
    {kAttrPulseDutyCycle,        tValueKind::kF64, 0.5, 0, 1},
    {kAttrPulseIdleState,        tValueKind::kI32, kPulseIdleLow, 0, 0, nullptr, false, kPulseIdleStates},
    {kAttrPulseFrequencyUnits,   tValueKind::kI32, kUnitsHertz, 0, 0, nullptr, false, kFrequencyUnits},
    {kAttrPulseInitialDelay,     tValueKind::kF64, 0, 0, kLongestCountedTime},
    {kAttrPulseHighTime,         tValueKind::kF64, 0.0005, 1e-7, kLongestCountedTime},
    {kAttrPulseLowTime,          tValueKind::kF64, 0.0005, 1e-7, kLongestCountedTime},
    {kAttrPulseTimeUnits,        tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kTimeUnits},
    {kAttrPulseInitialDelayTime, tValueKind::kF64, 0, 0, kLongestCountedTime},
    {kAttrPulseHighTicks,        tValueKind::kU32, 100, 2, 4294967295.0},
    {kAttrPulseLowTicks,         tValueKind::kU32, 100, 2, 4294967295.0},
    {kAttrPulseInitialDelayTicks, tValueKind::kU32, 0, 0, 4294967295.0},
    {kAttrPulseTicksSource,      tValueKind::kText, 0, 0, 0, u"OnboardClock"},
    {kAttrPhysicalChannels,      tValueKind::kTextVector},
};

/// A digital line or port channel, input or output: no settings of its own beyond its type.
/// The line count is the channel's own: the device gives it its number of lines, and an input the names
/// of its lines, which its log names them by.
constexpr tAttributeRow kDigitalInputRows[] = {
    {kAttrChannelType,      tValueKind::kI32, kChannelTypeDigitalInput, 0, 0, nullptr, false, kDigitalChannelTypes},
    {kAttrPhysicalChannels, tValueKind::kTextVector},
    {kAttrDigitalInputLineCount, tValueKind::kU32, 0, 0, 32},
    {kAttrLineNames,        tValueKind::kTextVector},
};
constexpr tAttributeRow kDigitalOutputRows[] = {
    {kAttrChannelType,      tValueKind::kI32, kChannelTypeDigitalOutput, 0, 0, nullptr, false, kDigitalChannelTypes},
    {kAttrPhysicalChannels, tValueKind::kTextVector},
    {kAttrDigitalOutputLineCount, tValueKind::kU32, 0, 0, 32},
};
/// A navigation channel: its measurement comes from what its physical channel reports. It has no custom
/// scale expert in its path, so it holds the name of its scale itself.
constexpr tAttributeRow kNavigationRows[] = {
    {kAttrChannelType,          tValueKind::kI32, kChannelTypePulseInput, kChannelTypePulseInput, kChannelTypePulseInput},
    {kAttrMeasurementType12349, tValueKind::kI32, kMeasurementNavigation15997, 10000, 17000},
    {kAttrPhysicalChannels,     tValueKind::kTextVector},
    {kAttrCustomScaleName12348, tValueKind::kScaleName},
};
// clang-format on

}  // namespace

std::span<const std::int32_t> analogInputMeasurementTypes() { return kAnalogInputMeasurementTypes; }

std::span<const tAttributeRow> channelAttributeRows(std::int32_t channelType) {
  switch (channelType) {
    case kChannelTypeAnalogInput:
      return kAnalogInputRows;
    case kChannelTypeAnalogOutput:
      return kAnalogOutputRows;
    case kChannelTypeCounterInput:
      return kCounterInputRows;
    case kChannelTypeCounterOutput:
      return kCounterOutputRows;
    case kChannelTypeDigitalInput:
      return kDigitalInputRows;
    case kChannelTypeDigitalOutput:
      return kDigitalOutputRows;
    case kChannelTypePulseInput:
      return kNavigationRows;
    default:
      return {};
  }
}

double actualSampleRate(double requested) {
  if (!(requested > 0)) return requested;
  const double divisor = std::max(1.0, std::round(kTimebaseHertz / requested));
  return kTimebaseHertz / divisor;
}

struct tAttributeStore::tEntry {
  const tAttributeRow* row = nullptr;
  std::unique_ptr<iAttribute> attribute;
  std::variant<std::monostate, tContinuousRangeFlyweight<std::int32_t>,
               tContinuousRangeFlyweight<std::uint32_t>, tContinuousRangeFlyweight<std::uint64_t>,
               tContinuousRangeFlyweight<double>, nQWMEL200::tDiscreteRangeFlyweight<std::int32_t>>
      range;
  /// The values of a choice row whose default is none of its choices: the choices and the default.
  std::vector<std::int32_t> choices;
};

namespace {

template <class T>
iAttribute* makeNumber(tAttributeStore& store, const tAttributeRow& row, tContinuousRangeFlyweight<T>& range,
                       nQWMEL200::iTaskFacade* owner, tStatus2& status) {
  range.minimum = static_cast<T>(row.minimum);
  range.maximum = static_cast<T>(row.maximum);
  auto* attribute = nQWMEL200::createAttribute<tDeviceAttribute<T>>(row.id, owner,
                                                                    static_cast<T>(row.defaultValue), status);
  if (!attribute) return nullptr;
  tStatus2 unused;
  attribute->setRange(nQWMEL200::tContinuousRange<T>::getInstancePtr(unused), &range);
  attribute->setObserver(&store);
  attribute->setStore(&store);
  if (row.live) {
    attribute->setCommittalStrategy(&store);
    attribute->setRetrievalStrategy(&store);
  }
  return attribute;
}

/// A signed 32-bit attribute that takes one of the row's choices, or the default that it reads until it is
/// set: a client that writes back what it read, and a stored task that holds it, are never refused.
iAttribute* makeChoice(tAttributeStore& store, const tAttributeRow& row,
                       nQWMEL200::tDiscreteRangeFlyweight<std::int32_t>& range,
                       std::vector<std::int32_t>& choices, nQWMEL200::iTaskFacade* owner, tStatus2& status) {
  const auto initial = static_cast<std::int32_t>(row.defaultValue);
  if (std::ranges::find(row.choices, initial) != row.choices.end()) {
    range.values = row.choices.data();
    range.count = static_cast<std::uint32_t>(row.choices.size());
  } else {
    choices.assign(row.choices.begin(), row.choices.end());
    choices.insert(std::ranges::lower_bound(choices, initial), initial);
    range.values = choices.data();
    range.count = static_cast<std::uint32_t>(choices.size());
  }
  auto* attribute =
      nQWMEL200::createAttribute<tDeviceAttribute<std::int32_t>>(row.id, owner, initial, status);
  if (!attribute) return nullptr;
  tStatus2 unused;
  attribute->setRange(nQWMEL200::tDiscreteRange<std::int32_t>::getInstancePtr(unused), &range);
  attribute->setObserver(&store);
  return attribute;
}

/// A text or list attribute: observable, without a span.
template <class T, class S = nQWMEL200::tAttributeSerializationStrategy>
iAttribute* makeObservable(tAttributeStore& store, const tAttributeRow& row, const T& initial,
                           nQWMEL200::iTaskFacade* owner, tStatus2& status) {
  auto* attribute = nQWMEL200::createAttribute<tAttributeObservable<T, S>>(row.id, owner, initial, status);
  if (attribute) attribute->setObserver(&store);
  return attribute;
}

constexpr double kU32Maximum = 4294967295.0;

/// The trigger kinds that the device acts on, ascending; a time or multi-edge trigger it cannot give.
constexpr std::int32_t kTriggerKinds[] = {kTriggerAnalogEdge, kTriggerAnalogWindow, kTriggerDigitalEdge,
                                          kTriggerNone, kTriggerDigitalPattern};
/// The hardware signals that the device reports as events, ascending: its sample clock, once per sample, its
/// reference and start triggers, once per run, its counter outputs, once per pulse, and change detection,
/// once per change.
constexpr std::int32_t kEventSignals[] = {kSignalSampleClock, kSignalReferenceTrigger, kSignalStartTrigger,
                                          kSignalCounterOutputEvent, kSignalChangeDetectionEvent};
/// The environment of the stream runtime in which the device's sample producer runs.
constexpr double kProducerEnvironment = 2;
constexpr double kNoObserver = kU32Maximum;

// clang-format off
/// The device's triggers: none, analog edge, analog window and digital edge (the kinds from 10099 to
/// 10230); edges, slopes, conditions and polarities are 0 or 1; analog levels lie in the input range.
constexpr tAttributeRow kTimingAndTriggerRows[] = {
    {kAttrChangeDetectRisingLines,           tValueKind::kTextVector},
    {kAttrChangeDetectFallingLines,          tValueKind::kTextVector},
    {kAttrBurstHandshakingSetting4966,       tValueKind::kI32, kBurstHandshakingSetting10152, kBurstHandshakingSetting10152, kBurstHandshakingSetting10152},
    {kAttrBurstHandshakingLevel,             tValueKind::kI32, 0, 0, 1},
    {kAttrSampleClockExportTerminals,        tValueKind::kTextVector},
    {kAttrSampleClockExportPolarity,         tValueKind::kI32, 0, 0, 1},
    {kAttrBurstHandshakingPolarity,          tValueKind::kI32, 0, 0, 1},

    {kAttrStartTriggerKind,                  tValueKind::kI32, kTriggerNone, 0, 0, nullptr, false, kTriggerKinds},
    {kAttrDigitalEdgeStartTriggerSource,     tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalEdgeStartTriggerEdge,       tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeStartTriggerSource,      tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogEdgeStartTriggerSlope,       tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeStartTriggerLevel,       tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogMultiEdgeStartTriggerSources, tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogMultiEdgeStartTriggerSlopes, tValueKind::kI32Vector},
    {kAttrAnalogMultiEdgeStartTriggerLevels, tValueKind::kF64Vector},
    {kAttrAnalogWindowStartTriggerSource,    tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogWindowStartTriggerFirstLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowStartTriggerSecondLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowStartTriggerCondition, tValueKind::kI32, 0, 0, 1},
    {kAttrTimeStartTriggerTime,              tValueKind::kTime},
    {kAttrTimeStartTriggerTimescale,         tValueKind::kI32, 0, 0, 1},
    {kAttrDigitalPatternStartTriggerLines,   tValueKind::kTextVector},
    {kAttrDigitalPatternStartTriggerPattern, tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalPatternStartTriggerCondition, tValueKind::kI32, kPatternConditionMatches, kPatternConditionMatches, kPatternConditionDiffers},

    {kAttrReferenceTriggerKind,              tValueKind::kI32, kTriggerNone, 0, 0, nullptr, false, kTriggerKinds},
    {kAttrPretriggerSamples,                 tValueKind::kU32, 2, 2, kU32Maximum},
    {kAttrDigitalEdgeReferenceTriggerSource, tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalEdgeReferenceTriggerEdge,   tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeReferenceTriggerSource,  tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogEdgeReferenceTriggerSlope,   tValueKind::kI32, 0, 0, 1},
    {kAttrAnalogEdgeReferenceTriggerLevel,   tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogMultiEdgeReferenceTriggerSources, tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogMultiEdgeReferenceTriggerSlopes, tValueKind::kI32Vector},
    {kAttrAnalogMultiEdgeReferenceTriggerLevels, tValueKind::kF64Vector},
    {kAttrAnalogWindowReferenceTriggerSource, tValueKind::kChannelName, 0, 0, 0, u""},
    {kAttrAnalogWindowReferenceTriggerFirstLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowReferenceTriggerSecondLevel, tValueKind::kF64, 0, -10, 10},
    {kAttrAnalogWindowReferenceTriggerCondition, tValueKind::kI32, 0, 0, 1},
    {kAttrDigitalPatternReferenceTriggerLines, tValueKind::kTextVector},
    {kAttrDigitalPatternReferenceTriggerPattern, tValueKind::kText, 0, 0, 0, u""},
    {kAttrDigitalPatternReferenceTriggerCondition, tValueKind::kI32, kPatternConditionMatches, kPatternConditionMatches, kPatternConditionDiffers},

    // The signal event: which signal, the observer that hears it (none), and where it is generated.
    {kAttrSignalEventSignal,                 tValueKind::kI32, kSignalSampleClock, 0, 0, nullptr, false, kEventSignals},
    {kAttrSignalEventObserver,               tValueKind::kU32, kNoObserver, 0, kU32Maximum},
    {kAttrSignalEventEnvironment,            tValueKind::kU32, kProducerEnvironment, kProducerEnvironment, kProducerEnvironment},
    // The software triggers that the device answers; each code is the task's software event for it.
    // The software start and reference triggers, which fire those triggers while they wait.
    {kAttrSoftwareStartTriggerCode,          tValueKind::kU32, 0, 0, kU32Maximum},
    {kAttrSoftwareReferenceTriggerCode,      tValueKind::kU32, 0, 0, kU32Maximum},
    // The signals that the device exports, beside its sample clock.
    {kAttrExportTerminals5767,               tValueKind::kTextVector},
    {kAttrExportTerminals5719,               tValueKind::kTextVector},
    {kAttrExportTerminals5701,               tValueKind::kTextVector},
    {kAttrExportTerminals5653,               tValueKind::kTextVector},
    {kAttrReferenceTriggerExportTerminals,               tValueKind::kTextVector},
    {kAttrStartTriggerExportTerminals,               tValueKind::kTextVector},
    {kAttrBufferSetting8970,                 tValueKind::kU64, 0, 0, kU32Maximum},
    {kAttrBufferSetting8971,                 tValueKind::kU64, 0, 0, kU32Maximum},
    // One read and one write condition, which the device never reports.
    {kAttrReadCondition8564,                 tValueKind::kU32, 0, 0, kU32Maximum},
    {kAttrReadConditionNames8565,            tValueKind::kTextVector},
    {kAttrWriteCondition10728,               tValueKind::kU32, 0, 0, kU32Maximum},
    {kAttrWriteConditionNames10729,          tValueKind::kTextVector},
};
// clang-format on

}  // namespace

std::span<const tAttributeRow> timingAndTriggerRows() { return kTimingAndTriggerRows; }

tAttributeStore::tAttributeStore(std::function<void(tAttributeID)> changed) : _changed(std::move(changed)) {}

tAttributeStore::~tAttributeStore() = default;

void tAttributeStore::setValueChecks(tCheck check, tRefusal refusal) {
  _check = std::move(check);
  _refusal = std::move(refusal);
}

void tAttributeStore::checkValue(tAttributeID id, double value, tStatus2& status) const {
  if (_check && status.isNotFatal()) _check(id, value, status);
}

void tAttributeStore::completeRefusal(tAttributeID id, tStatus2& status) const {
  if (_refusal) _refusal(id, status);
}

void tAttributeStore::create(std::span<const tAttributeRow> rows, nQWMEL200::iTaskFacade* owner,
                             tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _entries.reserve(_entries.size() + rows.size());
    for (const tAttributeRow& row : rows) {
      if (find(row.id)) continue;
      auto entry = std::make_unique<tEntry>();
      entry->row = &row;
      iAttribute* made = nullptr;
      switch (row.kind) {
        case tValueKind::kI32:
          made = row.choices.empty()
                     ? makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<std::int32_t>>(),
                                  owner, status)
                     : makeChoice(*this, row,
                                  entry->range.emplace<nQWMEL200::tDiscreteRangeFlyweight<std::int32_t>>(),
                                  entry->choices, owner, status);
          break;
        case tValueKind::kU32:
          made = makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<std::uint32_t>>(),
                            owner, status);
          break;
        case tValueKind::kU64:
          made = makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<std::uint64_t>>(),
                            owner, status);
          break;
        case tValueKind::kF64:
          made = makeNumber(*this, row, entry->range.emplace<tContinuousRangeFlyweight<double>>(), owner,
                            status);
          break;
        case tValueKind::kText:
          made =
              makeObservable(*this, row, tCaseInsensitiveWString(row.text ? row.text : u""), owner, status);
          break;
        case tValueKind::kClockSource:
          if (auto* clock = nQWMEL200::createAttribute<tClockSourceAttribute>(
                  row.id, owner, tCaseInsensitiveWString(row.text ? row.text : u""), status)) {
            clock->setObserver(this);
            made = clock;
          }
          break;
        case tValueKind::kChannelName:
          made =
              makeObservable<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy>(
                  *this, row, tCaseInsensitiveWString(row.text ? row.text : u""), owner, status);
          break;
        case tValueKind::kScaleName:
          made = makeObservable<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>(
              *this, row, tCaseInsensitiveWString(row.text ? row.text : u""), owner, status);
          break;
        case tValueKind::kI32Vector:
          made = makeObservable(*this, row, std::vector<std::int32_t>(), owner, status);
          break;
        case tValueKind::kF64Vector:
          made = makeObservable(*this, row, std::vector<double>(), owner, status);
          break;
        case tValueKind::kTextVector:
          made = makeObservable(*this, row, std::vector<tCaseInsensitiveWString>(), owner, status);
          break;
        case tValueKind::kTime:
          made = nQWMEL200::createAttribute<nQWMEL200::tAttribute<tSSTimeAbsolute>>(row.id, owner, status);
          break;
      }
      if (!made) return;
      entry->attribute.reset(made);
      _entries.push_back(std::move(entry));
    }
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

iAttribute* tAttributeStore::find(tAttributeID id) const {
  for (const auto& entry : _entries)
    if (entry->row->id == id) return entry->attribute.get();
  return nullptr;
}

void tAttributeStore::setDeviceDefault(tAttributeID id, std::uint64_t value, tStatus2& status) {
  auto* size = dynamic_cast<tDeviceAttribute<std::uint64_t>*>(find(id));
  if (!size || status.isFatal() || size->getDefaultValue() == value) return;
  if (size->getValueState() == nQWMEL200::kValueStateDefault)
    size->setDefaultValue(value, status);
  else
    size->takeDefault(value);
}

void tAttributeStore::setSpan(tAttributeID id, double minimum, double maximum) {
  for (const auto& entry : _entries) {
    if (entry->row->id != id) continue;
    if (auto* range = std::get_if<tContinuousRangeFlyweight<double>>(&entry->range)) {
      range->minimum = minimum;
      range->maximum = maximum;
    }
  }
}

bool tAttributeStore::isUserSet(tAttributeID id) const {
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttributeBase>(find(id));
  return attribute && attribute->getValueState() == nQWMEL200::kValueStateUserDesired;
}

void tAttributeStore::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) const {
  for (const auto& entry : _entries) entry->attribute->exportUserDesiredValue(writer, status);
}

namespace {

/// An analog input measures the physical channel that it was made on, which its text names with the
/// device as its default: the device cannot move the channel to another one, so only that name (with or
/// without the device) is taken.
void refuseAnotherPhysicalChannel(iAttribute& attribute, tStatus2& status) {
  auto* text = dynamic_cast<tAttributeObservable<tCaseInsensitiveWString>*>(&attribute);
  if (!text || status.isFatal()) return;
  const std::u16string_view own = text->getDefaultValue().view();
  const std::u16string_view asked = text->getUserDesiredValue().view();
  const tCaseInsensitiveWString bare(own.substr(own.find(u'/') + 1));
  if (text->getUserDesiredValue() == text->getDefaultValue() || text->getUserDesiredValue() == bare) return;
  nQWKVRF100::raise(status, kErrorValueOutOfRange,
                    {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrPhysicalChannels}},
                     {kUsageRequestedValue, asked},
                     {kUsageAllowedValues, own}});
}

}  // namespace

void tAttributeStore::notify(const iAttribute& previous, iAttribute& attribute, tStatus2& status) {
  if (attribute.getID(status) == kAttrPhysicalChannels) refuseAnotherPhysicalChannel(attribute, status);
  if (status.isFatal()) return;
  // A new value that the device has not run with is the device's to tell again.
  auto* before = dynamic_cast<const tAttributeObservable<double>*>(&previous);
  auto* rate = dynamic_cast<tDeviceAttribute<double>*>(&attribute);
  if (before && rate && rate->getCommittalStrategy() &&
      before->getUserDesiredValue() != rate->getUserDesiredValue())
    rate->setRetrievalStrategy(this);
  if (_changed) _changed(attribute.getID(status));
}

void tAttributeStore::keepDeviceValues() {
  for (const auto& entry : _entries) {
    if (!entry->row->live) continue;
    if (auto* rate = dynamic_cast<tDeviceAttribute<double>*>(entry->attribute.get())) {
      rate->takeDeviceValue(actualSampleRate(rate->getUserDesiredValue()));
      rate->setRetrievalStrategy(nullptr);
    }
  }
}

std::uint32_t tAttributeStore::commit(iAttribute&, tStatus2& status) {
  // The device takes a task's settings when the task is verified, so a task that holds its resources
  // must be verified again before its next run: its start then runs at the new value.
  return status.isNotFatal() ? 1 : 0;
}

void tAttributeStore::retrieve(iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return;
  if (auto* rate = dynamic_cast<tDeviceAttribute<double>*>(&attribute))
    rate->takeDeviceValue(actualSampleRate(rate->getUserDesiredValue()));
}

}  // namespace nQWSIMDEV100
