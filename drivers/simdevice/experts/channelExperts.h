#pragma once

/// The channel experts of the simulated multifunction device. One body serves every physical channel:
/// analog inputs "aiN", analog outputs "aoN", digital lines and ports "portP/lineL" and "portP", and
/// counters "ctrN". Its family, taken from the physical channel's name, fixes its attributes; its kind
/// within the family (a digital line read or written, a voltage or a current output) follows the channel
/// type and measurement type that the task sets after creating it, and decides its direction and the
/// scale-expression tree that says where its samples lie in the device's terminal of that direction.
/// Created by the device expert; used by the task's one caller thread.

#include <cstdint>
#include <string>
#include <vector>

#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/digitalAndCounterSpecifications.h"
#include "qwmsel/expressions/outputExpressions.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/experts/simulatedScaling.h"
#include "simdevice/sensors/customScale.h"

namespace nQWSIMDEV100 {

class tSimulatedDeviceExpert;

/// The write tree of a pulse train that the device makes from its channel's settings: its scaler refuses
/// every written pulse, so that a write changes nothing and counts nothing.
class tPulsesFromSettingsExpression final : public nQWMSEL200::iOutputExpression {
 public:
  explicit tPulsesFromSettingsExpression(const nQWMSEL200::iOutputExpression* pulses) : _pulses(pulses) {}
  nQWMSRL100::iScaler* createScaler(const nQWMSEL200::tRawScalerCreationData& creation,
                                    tStatus2& status) const override;

 private:
  const nQWMSEL200::iOutputExpression* _pulses;
};

/// Whether the device has the physical channel, named without the device ("ai31", "port1/line7").
bool isPhysicalChannelOfDevice(std::u16string_view name);
/// Whether the name, without the device, is that of an analog input or output ("ai8", "ao3"), whatever its
/// number.
bool isAnalogChannelName(std::u16string_view name);

enum class tChannelFamily : std::uint32_t { kAnalogInput, kAnalogOutput, kDigital, kCounter, kNavigation };

/// The family of one physical channel of the device, named with or without the device ("Dev1/ao0",
/// "port1/line7"); false for a name that is not one of the device's channels.
bool findChannelFamily(std::u16string_view name, tChannelFamily& family);
/// The device's own spelling of the physical channels that `name` (with or without the device) means,
/// without the device: a port's lines one by one ("port1" gives "port1/line0" to "port1/line7"), and a
/// line or another channel without leading zeros or capitals ("PORT1/line07" gives "port1/line7", "AO01"
/// "ao1"); false for a name that is not one of the device's channels.
bool spellPhysicalChannels(std::u16string_view name, std::vector<std::u16string>& channels);
/// The values that an analog output of `outputType` (voltage 10322, current 10134) generates, in volts or
/// amperes; false for a type that no analog output of the device has.
bool analogOutputSpan(std::int32_t outputType, double& minimum, double& maximum);
/// The device that a physical channel's name begins with ("Dev1" of "Dev1/port0/line1"); empty when it
/// names none ("port0/line1", "ao0").
std::u16string_view devicePart(std::u16string_view name);

/// How one channel's samples are coded in its terminal's frames.
enum class tSampleCoding : std::uint32_t {
  kAnalog16,    ///< a signed 16-bit code over the channel's range
  kPort32,      ///< a 32-bit port word; the channel's lines are bits of it
  kCount32,     ///< an unsigned 32-bit count
  kPulseTicks,  ///< two unsigned 32-bit tick counts, high then low, of the 20 MHz timebase
  kNavigation,  ///< a navigation record of 36 bytes, of which the measurement reads one field
};

/// What a channel of a family can be.
struct tChannelKind {
  tChannelFamily family;
  std::int32_t channelType;
  /// The attribute that holds the measurement or output type (0 for digital channels, which have none),
  /// and the type of this kind (0: any).
  tAttributeID typeAttribute;
  std::int32_t type;
  nQWMSEL200::tStreamDirection direction;
  tSampleCoding coding;
  /// An analog channel's range attributes, their span and default.
  tAttributeID rangeMinimum = 0;
  tAttributeID rangeMaximum = 0;
  double minimum = 0;
  double maximum = 0;
  /// The unit of an analog channel's values, and its value in the enumeration of `unitsAttribute`.
  const char16_t* unit = u"";
  tAttributeID unitsAttribute = 0;
  std::int32_t units = 0;
};

class tSimulatedChannelExpert final : public virtual nQWMEL200::iChannelExpert,
                                      public virtual nQWMSEL200::iInputProviderExpert,
                                      public virtual nQWMSEL200::iOutputProviderExpert,
                                      public virtual nQWMEL200::iChannelExpertScaler,
                                      public iSimulatedScaling {
  QW_CLASS(tSimulatedChannelExpert, nQWMEL200::iChannelExpert, nQWMSEL200::iInputProviderExpert,
           nQWMSEL200::iOutputProviderExpert, nQWMEL200::iChannelExpertScaler)
 public:
  /// Null and -50256 for a physical channel that the device does not have (or lines of several ports),
  /// naming the first physical channel that it cannot take; `listedByProduct` takes any analog number,
  /// which the device checked against its product's list. A port takes the lines of `portLines`
  /// ("port0/line3") when it holds any, else every line of the device's port.
  static std::unique_ptr<tSimulatedChannelExpert> create(tSimulatedDeviceExpert& device,
                                                         const tCaseInsensitiveWString& name,
                                                         const nQWMEL200::tNameVector& physicalChannels,
                                                         bool listedByProduct,
                                                         const nQWMEL200::tNameVector& portLines,
                                                         tStatus2& status);

  const tCaseInsensitiveWString& getName() const { return _name; }
  /// The channel's physical channel with its device's name.
  const tCaseInsensitiveWString& getPhysicalChannel() const { return _physicalChannel; }
  tSimulatedDeviceExpert& getDevice() const { return _device; }
  const tChannelKind& getKind() const { return *_kind; }
  nQWMSEL200::tStreamDirection getDirection() const { return _kind->direction; }
  /// The other counter of its pair that a frequency or a period measured with two counters takes beside
  /// its own (ctr1 beside ctr0, ctr2 beside ctr3), written with the device's name as the channel's own is,
  /// the setting that chose the method and that method; an empty counter for a channel that takes none.
  struct tCompanionCounter {
    tCaseInsensitiveWString counter;
    tAttributeID method = 0;
    std::int32_t chosen = 0;
  };
  tCompanionCounter companionCounter() const;
  /// Whether the channel is the trigger source `source`: its name, or its physical channel with or without
  /// the device's name.
  bool isNamed(const tCaseInsensitiveWString& source) const;
  /// The bit of the channel's port word that `line` ("portP/lineL", with or without the device's name) is;
  /// false for a line of another port or a channel that is not digital.
  bool lineBit(std::u16string_view line, std::uint32_t& bit) const;
  /// Whether every line that `lines` names (a port or a line, with or without the device's name) is one of
  /// the channel's.
  bool holdsLines(std::u16string_view lines) const;
  /// A digital channel's port and its lines, in the order that they were named.
  std::uint32_t getPort() const { return _port; }
  const std::vector<std::uint32_t>& getLines() const { return _lines; }
  /// The raw code of an analog input's value in volts at the device's input, clamped to its codes.
  std::int32_t rawCode(double value) const;
  /// The range in volts at the device's input that an analog channel measures over.
  void measuredRange(double& minimum, double& maximum) const { _measuredRange(minimum, maximum); }
  /// Bytes of one sample in the terminal's frames.
  std::uint32_t getSampleWidth() const;
  /// A counter output's pulses as its settings give them: the seconds of one pulse, high and low, and of
  /// the delay before the first; ticks count at the device's 20 MHz timebase. False for another channel.
  bool pulseTiming(double& period, double& initialDelay) const;
  /// A new leaf that reads the channel's sample as its reading in volts: null for a channel that is no
  /// analog input.
  std::unique_ptr<nQWMSEL200::iInputExpression> makeReadingLeaf(tStatus2& status) const;
  /// The sensor expert that scales the channel, which registers itself; a sensor's expert lives as long as
  /// the channel expert it wraps or longer, so the channel forgets it only when it goes itself.
  void setSensor(iSensorValues* sensor) { _sensor = sensor; }
  iSensorValues* getSensor() const { return _sensor; }
  /// Each sensor expert over the channel, wherever it stands in the path, tells its sensor's scale name, so
  /// that verification finds whether the channel's measurement type is one that its sensors read.
  void addSensorName(std::u16string_view sensorName);
  /// Whether a sensor expert of that scale name stands over the channel.
  bool readsSensor(std::u16string_view sensorName) const;
  /// -50256 naming the type attribute when the device has no kind of the channel's types, and -200077
  /// naming the channel, the attribute, its value and the span allowed when an analog range spans nothing
  /// or leaves the kind's span, or a counter input's range spans nothing.
  void verify(tStatus2& status);
  /// A navigation channel fetches the custom scale that it names (-200378 for one that is not stored); its
  /// words read through it, its time does not.
  void fetchScale(tStatus2& status);

  void configureChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                           tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

  /// An analog input measures over the range that an expert above it passes down, instead of its own;
  /// -200077 naming the range attribute for one that the kind cannot measure or that spans nothing.
  void takeRange(double minimum, double maximum, tStatus2& status) override;
  void dropRange() override { _rangeTaken = false; }
  /// The electrical range of an analog input; false for another kind.
  bool widestRange(double& minimum, double& maximum) const override;
  /// The code of a reading of an analog channel; 0 for another.
  double toCode(double value) const override;
  /// A value of an analog input in volts to its raw limit (see rawLimit).
  double convertValue(double value, std::uint32_t direction, std::uint32_t firstSelector,
                      std::uint32_t secondSelector, std::uint32_t* flags, tStatus2& status) override;

  /// The tree of an input kind, null for an output kind; `changed` when it differs from the last one given.
  const nQWMSEL200::iInputExpression* getInputExpression(std::uint32_t& changed, tStatus2& status) override;
  /// The tree of an output kind: the range's limits checked, then the code, for analog outputs.
  const nQWMSEL200::iOutputExpression* getOutputExpression(std::uint32_t& changed, tStatus2& status) override;

 private:
  /// What a tree was built from; a new tree is given when any of it changes.
  struct tTreeSource {
    const tChannelKind* kind = nullptr;
    std::uint32_t streamID = 0;
    std::uint32_t offset = 0;
    double minimum = 0;
    double maximum = 0;
    nQWSNSE100::tCustomScale scale;
    /// What one count of a counter input is worth, and what it reads before it has counted anything.
    double countWeight = 1;
    double countStart = 0;
    /// A pulse train made from the channel's settings takes no written pulses.
    bool pulsesFromSettings = false;
    bool operator==(const tTreeSource&) const = default;
  };
  /// One tree per coding and direction; only the one of the current kind is given out.
  struct tTrees {
    nQWMSEL200::tInputLinearScalingDataSpecification analogIn;
    nQWMSEL200::tOutputDataSpecification analogOut;
    nQWMSEL200::tOutputLinearScaleExpression analogOutCode;
    nQWMSEL200::tOutputLimitVerifyingExpression analogOutLimits;
    nQWMSEL200::tInputDigitalDataSpecification linesIn;
    nQWMSEL200::tOutputDigitalDataSpecification linesOut;
    nQWMSEL200::tInputLinearScalingDataSpecification countIn;
    nQWMSEL200::tCounterPulseTrainUpdateOutputDataSpecification pulsesOut;
    tPulsesFromSettingsExpression pulsesFromSettings{&pulsesOut};
    nQWMSEL200::tInputDataSpecification navigationWord;
    nQWMSEL200::tInputTimestampDataSpecification navigationTime;
    nQWSNSE100::tInputNodes navigationScale;
    const nQWMSEL200::iInputExpression* navigationScaled = nullptr;
  };

  tSimulatedChannelExpert(tSimulatedDeviceExpert& device, const tCaseInsensitiveWString& name,
                          tChannelFamily family, std::vector<std::uint32_t> lines, std::uint32_t port,
                          std::uint32_t portBytes);
  void _attributeChanged(tAttributeID id);
  /// A digital channel's lines with the device's name, in the channel's order ("Dev1/port1/line3").
  nQWMEL200::tNameVector _lineNames() const;
  /// The kind that the channel type and the type attribute name; without one, the family's first of the
  /// channel type, which verification refuses.
  void _selectKind(tStatus2& status);
  /// The tree of the current kind, rebuilt when its source changed; null for the other direction.
  const nQWMSEL200::iExpression* _tree(nQWMSEL200::tStreamDirection direction, std::uint32_t& changed,
                                       tStatus2& status);
  void _build(const tTreeSource& source, tStatus2& status);
  /// The range that an analog channel measures over: the one passed down, else its own.
  void _measuredRange(double& minimum, double& maximum) const;
  /// A counter input's count as its measurement reads it: an edge count goes on from its initial count, an
  /// encoder's position from its initial position or angle by its distance or angle per count.
  void _countScaling(double& weight, double& start) const;
  /// -200077 naming the end of a counter input's range that spans nothing or reaches beyond what the
  /// counter can time.
  void _verifyCounterRange(tStatus2& status) const;
  /// -200077 naming the Z index of an encoder's position that its two-pulse decoding cannot index on.
  void _verifyEncoderIndex(tStatus2& status) const;
  /// -200077 naming a timebase other than the device's own that a counter names where it counts no ticks.
  void _verifyTickSource(tStatus2& status) const;
  /// A large-range frequency or period whose divided periods overflow the counter is refused.
  void _verifyDividedPeriods(std::int32_t measurement, double low, double high, tStatus2& status) const;
  /// -200077 naming the measurement time of a high-frequency measurement that holds no period of the
  /// fastest signal of its range, and the end of the range that rules it out.
  void _verifyGateTime(std::int32_t measurement, double low, double high, tStatus2& status) const;
  /// -200077 naming the frequency or duty cycle of a pulse whose phases the counter cannot time.
  void _verifyPulsePhases(tStatus2& status) const;
  /// -200077 naming the amplitude of a function generator's waveform that leaves the output's span.
  void _verifyWaveform(tStatus2& status) const;
  /// -50256 naming the type attribute, its value, the types of the channel's family and channel type that
  /// the device streams, and the channel.
  void _refuseUnstreamedType(tStatus2& status) const;
  /// -200077 naming an analog input's measurement type that the sensor in its path does not read (a
  /// thermocouple's type on a channel without a thermocouple, a voltage on one with a sensor), with the
  /// types that it reads.
  void _verifyMeasurementSensor(tStatus2& status) const;

  tSimulatedDeviceExpert& _device;
  tCaseInsensitiveWString _name;
  tCaseInsensitiveWString _physicalChannel;
  tChannelFamily _family;
  const tChannelKind* _kind = nullptr;
  bool _supported = false;
  std::vector<std::uint32_t> _lines;
  std::uint32_t _port = 0;
  std::uint32_t _portBytes = 0;
  tAttributeStore _attributes;
  tTrees _trees;
  tTreeSource _given;
  /// The range passed down by an expert above, while there is one.
  bool _rangeTaken = false;
  double _takenMinimum = 0;
  double _takenMaximum = 0;
  const nQWMSEL200::iExpression* _givenTree[2] = {};
  iSensorValues* _sensor = nullptr;
  std::vector<tCaseInsensitiveWString> _sensorNames;
  nQWSNSE100::tCustomScale _scale;
};

}  // namespace nQWSIMDEV100
