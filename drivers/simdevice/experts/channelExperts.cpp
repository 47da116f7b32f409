#include "simdevice/experts/channelExperts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <string>

#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/simulatedData.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/scalerStages.h"
#include "qwkvra/timeUnits.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwms/zys/classAccessors/builtInScaleNames.h"
#include "qwmsrl/simulated/nSampleGenerator.h"
#include "simdevice/experts/refusals.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedChannelExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;
using nQWMSEL200::kStreamInput;
using nQWMSEL200::kStreamOutput;

namespace {

constexpr std::uint32_t kBitsPerByte = 8;
constexpr double kCodesOfSixteenBits = 65536.0;
/// The direction in which the raw ranges ask for the code of a range's maximum.
constexpr std::uint32_t kRawLimitOfMaximum = 2;
/// The largest code of a signed 16-bit output, which the ends of an output range map to (±).
constexpr double kLargestOutputCode = 32767.0;
constexpr double kCounterTimebaseHertz = 20'000'000.0;
constexpr std::uint32_t kCounterMinimumTicks = 2;
constexpr std::uint32_t kCounterMaximumTicks = 0xFFFFFFFF;

// clang-format off
/// A type of 0 takes any measurement type: an analog input's sensor expert scales what is not a voltage.
constexpr tChannelKind kKinds[] = {
    // The frequency-to-voltage converter measures frequencies up to its limit, in hertz.
    {tChannelFamily::kAnalogInput,  kChannelTypeAnalogInput,   kAttrMeasurementType1685, kMeasurementFrequencyToVoltage, kStreamInput,  tSampleCoding::kAnalog16,   kAttrRangeMinimum,  kAttrRangeMaximum,  0, kFrequencyToVoltageMaximum, u"Hz", kAttrFrequencyToVoltageUnits, kUnitsHertz},
    {tChannelFamily::kAnalogInput,  kChannelTypeAnalogInput,   kAttrMeasurementType1685, 0,                     kStreamInput,  tSampleCoding::kAnalog16,   kAttrRangeMinimum,  kAttrRangeMaximum,  -10, 10, u"Volts", kAttrVoltageUnits, kUnitsVolts},
    {tChannelFamily::kAnalogOutput, kChannelTypeAnalogOutput,  kAttrOutputType4360,      kMeasurementVoltage,   kStreamOutput, tSampleCoding::kAnalog16,   kAttrOutputMinimum, kAttrOutputMaximum, -10, 10, u"Volts", kAttrOutputVoltageUnits, kUnitsVolts},
    {tChannelFamily::kAnalogOutput, kChannelTypeAnalogOutput,  kAttrOutputType4360,      kMeasurementCurrent,   kStreamOutput, tSampleCoding::kAnalog16,   kAttrOutputMinimum, kAttrOutputMaximum, 0, 0.02, u"Amps", kAttrOutputCurrentUnits, kUnitsAmperes},
    // The function generator runs from its settings; its place in the output frames, which paces the run,
    // holds what is written there and does not change the waveform.
    {tChannelFamily::kAnalogOutput, kChannelTypeAnalogOutput,  kAttrOutputType4360,      kOutputFunctionGeneration, kStreamOutput, tSampleCoding::kAnalog16,   kAttrOutputMinimum, kAttrOutputMaximum, -10, 10, u"Volts", kAttrOutputVoltageUnits, kUnitsVolts},
    {tChannelFamily::kDigital,      kChannelTypeDigitalInput,  0,                        0,                     kStreamInput,  tSampleCoding::kPort32},
    {tChannelFamily::kDigital,      kChannelTypeDigitalOutput, 0,                        0,                     kStreamOutput, tSampleCoding::kPort32},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementEdgeCount, kStreamInput,  tSampleCoding::kCount32},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementFrequency, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrFrequencyUnits, kUnitsHertz},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementPeriod,    kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrPeriodUnits, kDurationSeconds},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementDutyCycle, kStreamInput,  tSampleCoding::kCount32},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementPulseWidth, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrPulseWidthUnits, kDurationSeconds},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementSemiPeriod, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrSemiPeriodUnits, kDurationSeconds},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementTwoEdgeSeparation, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrTwoEdgeSeparationUnits, kDurationSeconds},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementLinearPosition, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrLinearEncoderUnits, kUnitsMeters},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementAngularPosition, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrAngularEncoderUnits, kUnitsDegrees},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementLinearVelocity, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrLinearVelocityUnits, kUnitsMetersPerSecond},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementAngularVelocity, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrAngularVelocityUnits, kUnitsRevolutionsPerMinute},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementGPSTimestamp, kStreamInput,  tSampleCoding::kCount32},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementPulseFrequency, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrPulseInputFrequencyUnits, kUnitsHertz},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementPulseTime, kStreamInput,  tSampleCoding::kCount32, 0, 0, 0, 0, u"", kAttrPulseInputTimeUnits, kDurationSeconds},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementPulseTicks, kStreamInput,  tSampleCoding::kCount32},
    // A counter input of navigation records reads their time, or counts them.
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementNavigation15986, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kCounter,      kChannelTypeCounterInput,  kAttrMeasurementType6304, kMeasurementNavigation16011, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kCounter,      kChannelTypeCounterOutput, kAttrOutputType6325,      kOutputPulseFrequency, kStreamOutput, tSampleCoding::kPulseTicks},
    {tChannelFamily::kCounter,      kChannelTypeCounterOutput, kAttrOutputType6325,      kOutputPulseTime,      kStreamOutput, tSampleCoding::kPulseTicks},
    {tChannelFamily::kCounter,      kChannelTypeCounterOutput, kAttrOutputType6325,      kOutputPulseTicks,     kStreamOutput, tSampleCoding::kPulseTicks},
    // A navigation channel reads the field of the record that its measurement names.
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation15997, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation15998, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation15999, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation16000, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation16001, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation16003, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation15986, kStreamInput, tSampleCoding::kNavigation},
    {tChannelFamily::kNavigation,   kChannelTypePulseInput,    kAttrMeasurementType12349, kMeasurementNavigation16004, kStreamInput, tSampleCoding::kNavigation},
};
// clang-format on

/// A physical channel's family by the prefix of its name, and the channel types whose settings (the
/// device's table of channel settings) its channels hold: a counter or a digital channel can be either.
/// `count` channels are numbered from 0; the digital family has its ports instead.
struct tFamilyRow {
  tChannelFamily family;
  std::u16string_view prefix;
  std::int32_t channelTypes[2];
  std::uint32_t count = 0;
};

constexpr tFamilyRow kFamilies[] = {
    {tChannelFamily::kAnalogInput, u"ai", {kChannelTypeAnalogInput, 0}, 32},
    {tChannelFamily::kAnalogOutput, u"ao", {kChannelTypeAnalogOutput, 0}, 2},
    {tChannelFamily::kDigital, u"port", {kChannelTypeDigitalInput, kChannelTypeDigitalOutput}},
    {tChannelFamily::kCounter, u"ctr", {kChannelTypeCounterInput, kChannelTypeCounterOutput}, 4},
    {tChannelFamily::kNavigation, u"nav", {kChannelTypePulseInput, 0}, 8},
};

/// The device's digital ports: port 0 has 32 lines, the others 8; every port is one 32-bit word.
constexpr std::uint32_t kPortLines[] = {32, 8, 8};

const tFamilyRow& familyRow(tChannelFamily family) {
  return *std::find_if(std::begin(kFamilies), std::end(kFamilies),
                       [&](const tFamilyRow& row) { return row.family == family; });
}

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

/// `text` is `prefix` (in any case) followed by a decimal number, which `number` receives.
bool readNumbered(std::u16string_view text, std::u16string_view prefix, std::uint32_t& number) {
  if (text.size() <= prefix.size() || text.size() > prefix.size() + 9) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != prefix[i]) return false;
  number = 0;
  for (char16_t c : text.substr(prefix.size())) {
    if (c < u'0' || c > u'9') return false;
    number = number * 10 + (c - u'0');
  }
  return true;
}

/// The physical channel without the device's name: "ai0", "port1/line3".
std::u16string_view channelPart(std::u16string_view name) {
  const std::size_t slash = name.find(u'/');
  if (slash == std::u16string_view::npos) return name;
  // A line names its port first ("port0/line1"); any other first part is the device.
  std::uint32_t port = 0;
  return readNumbered(name.substr(0, slash), u"port", port) ? name : name.substr(slash + 1);
}

struct tParsedChannel {
  tChannelFamily family = tChannelFamily::kAnalogInput;
  std::vector<std::uint32_t> lines;
  std::uint32_t port = 0;
  std::uint32_t portBytes = 0;
};

/// A port "portP" (all its lines) or a line "portP/lineL" of one of the device's ports.
bool readDigital(std::u16string_view part, std::uint32_t& port, std::vector<std::uint32_t>& lines) {
  const std::size_t slash = part.find(u'/');
  if (!readNumbered(part.substr(0, slash), u"port", port) || port >= std::size(kPortLines)) return false;
  if (slash == std::u16string_view::npos) {
    for (std::uint32_t line = 0; line < kPortLines[port]; ++line) lines.push_back(line);
    return true;
  }
  std::uint32_t line = 0;
  if (!readNumbered(part.substr(slash + 1), u"line", line) || line >= kPortLines[port]) return false;
  lines.push_back(line);
  return true;
}

/// False, with the name that the device cannot make one channel of in `refused`, when the names are no
/// channel of the device. `listedByProduct`: the product lists the device's analog channels, which were
/// checked against the list.
bool parse(const nQWMEL200::tNameVector& names, bool listedByProduct, tParsedChannel& parsed,
           const tCaseInsensitiveWString*& refused) {
  if (names.empty()) return false;
  refused = &names.front();
  const std::u16string_view first = channelPart(names.front().view());
  std::uint32_t number = 0;
  for (const tFamilyRow& row : kFamilies) {
    if (row.family == tChannelFamily::kDigital || !readNumbered(first, row.prefix, number)) continue;
    parsed.family = row.family;
    if (names.size() > 1) refused = &names[1];
    const bool analog =
        row.family == tChannelFamily::kAnalogInput || row.family == tChannelFamily::kAnalogOutput;
    return names.size() == 1 && (number < row.count || (listedByProduct && analog));
  }
  // Several names are lines of one port, taken in their order.
  parsed.family = tChannelFamily::kDigital;
  std::uint32_t firstPort = 0;
  for (const tCaseInsensitiveWString& name : names) {
    refused = &name;
    std::uint32_t port = 0;
    if (!readDigital(channelPart(name.view()), port, parsed.lines)) return false;
    if (&name == &names.front()) firstPort = port;
    if (port != firstPort) return false;
  }
  parsed.port = firstPort;
  parsed.portBytes = kPortLines[firstPort] / kBitsPerByte;
  return true;
}

/// Delegates everything to the pulse train's scaler but the scaling of written pulses, which it refuses.
class tPulsesFromSettingsScaler final : public nQWMSRL100::tReferenceCountingScaler {
  QW_CLASS(tPulsesFromSettingsScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  tPulsesFromSettingsScaler(nQWMSRL100::iScaler* pulses, tStatus2& status) : _pulses(pulses, status) {}

  bool isScaledDataFormatSupported(nQWMSRL100::tScaledDataFormat format, tStatus2& status) override {
    return _pulses->isScaledDataFormatSupported(format, status);
  }
  std::uint32_t getScaledDataWidth(nQWMSRL100::tScaledDataFormat format, tStatus2& status) const override {
    return _pulses->getScaledDataWidth(format, status);
  }
  void scale(void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*, std::uint64_t, std::uint64_t,
             nQWMSRL100::tScaledDataFormat, tStatus2& status) override {
    raise(status, kErrorPulseTrainMadeFromSettings,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTimingType}},
           {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrTimingType, kTimingImplicit}}});
  }
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override {
    return _pulses->setMask(streamIndex, mask, status);
  }

 private:
  nQWMSRL100::tScaler _pulses;
};

QW_DEFINE_CLASS(tPulsesFromSettingsScaler);

/// The settings of a frequency or a period that a counter measures: the method, and the measurement time
/// and the divisor that the two-counter methods take.
struct tCounterMethodSettings {
  std::int32_t measurement;
  tAttributeID method, time, divisor;
};
constexpr tCounterMethodSettings kCounterMethodSettings[] = {
    {kMeasurementFrequency, kAttrFrequencyMethod, kAttrFrequencyMeasurementTime, kAttrFrequencyDivisor},
    {kMeasurementPeriod, kAttrPeriodMethod, kAttrPeriodMeasurementTime, kAttrPeriodDivisor},
};

/// The method settings of `measurement`, or null for one that takes no method.
const tCounterMethodSettings* counterMethodSettings(std::int32_t measurement) {
  for (const tCounterMethodSettings& row : kCounterMethodSettings)
    if (row.measurement == measurement) return &row;
  return nullptr;
}

/// The values of `measurement` that the counter can measure, in its units; false for one that it does not
/// time. It times an interval between two edges (a period, one phase of a pulse, the time from one edge to
/// another) in whole ticks of its timebase, from its shortest phase to what 32 bits hold; a frequency is
/// one such interval, a pulse's frequency two. Ticks count whatever timebase the channel names.
bool counterMeasurableSpan(std::int32_t measurement, tAllowedSpan& span) {
  constexpr double kShortest = kCounterMinimumTicks, kLongest = kCounterMaximumTicks;
  switch (measurement) {
    case kMeasurementFrequency:
      span = {kCounterTimebaseHertz / kLongest, kCounterTimebaseHertz / kShortest};
      return true;
    case kMeasurementPulseFrequency:
      span = {kCounterTimebaseHertz / (2 * kLongest), kCounterTimebaseHertz / (2 * kShortest)};
      return true;
    case kMeasurementPeriod:
    case kMeasurementPulseWidth:
    case kMeasurementSemiPeriod:
    case kMeasurementTwoEdgeSeparation:
    case kMeasurementPulseTime:
      span = {kShortest / kCounterTimebaseHertz, kLongest / kCounterTimebaseHertz};
      return true;
    case kMeasurementPulseTicks:
      span = {kShortest, kLongest};
      return true;
    default:
      return false;
  }
}

}  // namespace

nQWMSRL100::iScaler* tPulsesFromSettingsExpression::createScaler(
    const nQWMSEL200::tRawScalerCreationData& creation, tStatus2& status) const {
  nQWMSRL100::iScaler* pulses = _pulses->createScaler(creation, status);
  if (status.isFatal() || !pulses) return pulses;
  try {
    return new tPulsesFromSettingsScaler(pulses, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return pulses;
  }
}

bool findChannelFamily(std::u16string_view named, tChannelFamily& family) {
  const std::u16string_view name = channelPart(named);
  std::uint32_t number = 0;
  for (const tFamilyRow& row : kFamilies)
    if (row.family != tChannelFamily::kDigital && readNumbered(name, row.prefix, number)) {
      family = row.family;
      return number < row.count;
    }
  std::uint32_t port = 0;
  std::vector<std::uint32_t> lines;
  family = tChannelFamily::kDigital;
  return readDigital(name, port, lines);
}

bool spellPhysicalChannels(std::u16string_view named, std::vector<std::u16string>& channels) {
  const auto number = [](std::u16string_view prefix, std::uint32_t value) {
    std::u16string spelt(prefix);
    for (char c : std::to_string(value)) spelt.push_back(static_cast<char16_t>(c));
    return spelt;
  };
  const std::u16string_view name = channelPart(named);
  std::uint32_t value = 0;
  for (const tFamilyRow& row : kFamilies)
    if (row.family != tChannelFamily::kDigital && readNumbered(name, row.prefix, value)) {
      if (value >= row.count) return false;
      channels.push_back(number(row.prefix, value));
      return true;
    }
  std::uint32_t port = 0;
  std::vector<std::uint32_t> lines;
  if (!readDigital(name, port, lines)) return false;
  for (const std::uint32_t line : lines) channels.push_back(number(u"port", port) + number(u"/line", line));
  return true;
}

bool analogOutputSpan(std::int32_t outputType, double& minimum, double& maximum) {
  for (const tChannelKind& kind : kKinds)
    if (kind.family == tChannelFamily::kAnalogOutput && kind.type == outputType) {
      minimum = kind.minimum;
      maximum = kind.maximum;
      return true;
    }
  return false;
}

bool isAnalogChannelName(std::u16string_view name) {
  std::uint32_t number = 0;
  return readNumbered(name, u"ai", number) || readNumbered(name, u"ao", number);
}

std::u16string_view devicePart(std::u16string_view name) {
  const std::u16string_view channel = channelPart(name);
  return channel.size() < name.size() ? name.substr(0, name.size() - channel.size() - 1)
                                      : std::u16string_view();
}

bool isPhysicalChannelOfDevice(std::u16string_view named) {
  const std::u16string_view name = channelPart(named);
  std::uint32_t number = 0;
  for (const tFamilyRow& row : kFamilies)
    if (row.family != tChannelFamily::kDigital && readNumbered(name, row.prefix, number))
      return number < row.count;
  std::uint32_t port = 0;
  std::vector<std::uint32_t> lines;
  return readDigital(name, port, lines);
}

std::unique_ptr<tSimulatedChannelExpert> tSimulatedChannelExpert::create(
    tSimulatedDeviceExpert& device, const tCaseInsensitiveWString& name,
    const nQWMEL200::tNameVector& physicalChannels, bool listedByProduct,
    const nQWMEL200::tNameVector& portLines, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tParsedChannel parsed;
  try {
    const tCaseInsensitiveWString* refused = nullptr;
    const bool known = parse(physicalChannels, listedByProduct, parsed, refused);
    if (known && parsed.family == tChannelFamily::kDigital && !portLines.empty()) {
      parsed.lines.clear();
      std::uint32_t port = 0;
      for (const tCaseInsensitiveWString& line : portLines)
        readDigital(channelPart(line.view()), port, parsed.lines);
    }
    if (!known) {
      if (!refused) {
        raise(status, kErrorUnsupported);
        return nullptr;
      }
      // The report names the physical channel with its device, as the client wrote it.
      const bool withDevice = !devicePart(refused->view()).empty() || device.getDeviceName().empty();
      const std::u16string named =
          withDevice ? refused->str() : device.getDeviceName().str() + u"/" + refused->str();
      raise(status, kErrorUnsupported, {{kUsagePhysicalChannel, std::u16string_view(named)}});
      return nullptr;
    }
    std::unique_ptr<tSimulatedChannelExpert> channel(new tSimulatedChannelExpert(
        device, name, parsed.family, std::move(parsed.lines), parsed.port, parsed.portBytes));
    for (std::int32_t channelType : familyRow(parsed.family).channelTypes)
      if (channelType)
        channel->_attributes.create(channelAttributeRows(channelType), device.getFacade(), status);
    // The channel knows its physical channel in full, with its device, as readers of it expect. A text
    // attribute tells that name; into a list attribute the task mirrors the channel's names.
    const tCaseInsensitiveWString& given = physicalChannels.front();
    const bool named = given.view().find(u'/') != std::u16string_view::npos || device.getDeviceName().empty();
    channel->_physicalChannel =
        named ? given : tCaseInsensitiveWString(device.getDeviceName().str() + u"/" + given.str());
    if (auto* text = channel->_attributes.typed<tCaseInsensitiveWString>(kAttrPhysicalChannels))
      text->setDefaultValue(channel->_physicalChannel, status);
    else if (auto* list = channel->_attributes.typed<nQWMEL200::tNameVector>(kAttrPhysicalChannels))
      list->setDefaultValue(physicalChannels, status);
    for (tAttributeID count : {kAttrDigitalInputLineCount, kAttrDigitalOutputLineCount})
      channel->_attributes.setDefaultUnlessUserSet(count, static_cast<std::uint32_t>(channel->_lines.size()),
                                                   status);
    if (auto* lines = channel->_attributes.typed<nQWMEL200::tNameVector>(kAttrLineNames))
      lines->setDefaultValue(channel->_lineNames(), status);
    channel->_selectKind(status);
    if (status.isFatal()) return nullptr;
    return channel;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

tSimulatedChannelExpert::tSimulatedChannelExpert(tSimulatedDeviceExpert& device,
                                                 const tCaseInsensitiveWString& name, tChannelFamily family,
                                                 std::vector<std::uint32_t> lines, std::uint32_t port,
                                                 std::uint32_t portBytes)
    : _device(device),
      _name(name),
      _family(family),
      _lines(std::move(lines)),
      _port(port),
      _portBytes(portBytes),
      _attributes([this](tAttributeID id) { _attributeChanged(id); }) {}

nQWMEL200::tNameVector tSimulatedChannelExpert::_lineNames() const {
  nQWMEL200::tNameVector names;
  for (std::uint32_t line : _lines) names.emplace_back(_device.lineName(_port, line));
  return names;
}

bool tSimulatedChannelExpert::readsSensor(std::u16string_view sensorName) const {
  const tCaseInsensitiveWString wanted(sensorName);
  return std::any_of(_sensorNames.begin(), _sensorNames.end(),
                     [&](const auto& name) { return name == wanted; });
}

void tSimulatedChannelExpert::addSensorName(std::u16string_view sensorName) {
  try {
    _sensorNames.emplace_back(sensorName);
  } catch (const std::bad_alloc&) {
    // Without the name the channel reads as if it had no such sensor, which verification then refuses.
  }
}

void tSimulatedChannelExpert::_refuseUnstreamedType(tStatus2& status) const {
  const tAttributeID type = _kind->typeAttribute ? _kind->typeAttribute : kAttrChannelType;
  const std::int32_t value = _attributes.value<std::int32_t>(type, 0);
  std::vector<std::int32_t> streamed;
  try {
    for (const tChannelKind& kind : kKinds)
      if (_kind->typeAttribute && kind.family == _family && kind.channelType == _kind->channelType &&
          kind.typeAttribute == type && kind.type)
        streamed.push_back(kind.type);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (streamed.empty()) return refuseSetting(status, _name, type, value, {}, kErrorUnsupported);
  raise(status, kErrorUnsupported,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{type}},
         {kUsageRequestedValue, value},
         {kUsageAllowedValues, nQWKVRF100::tEnumProperty{type, streamed}},
         {kUsageChannelName, _name.view()}});
}

void tSimulatedChannelExpert::_verifyMeasurementSensor(tStatus2& status) const {
  // The sensor that reads a measurement type, of those that a path may hold; a data sheet reads the
  // measurement of its sensor, whichever it is.
  const auto sensorOf = [](std::int32_t type) {
    tStatus2 own;
    return nQWMS100::getTEDSScaleNameForMeasurementType(type, own);
  };
  const auto measures = [&](const tCaseInsensitiveWString& name) {
    const auto types = analogInputMeasurementTypes();
    return std::any_of(types.begin(), types.end(), [&](std::int32_t type) { return sensorOf(type) == name; });
  };
  if (std::any_of(_sensorNames.begin(), _sensorNames.end(),
                  [](const auto& name) { return name == tCaseInsensitiveWString(u"_TEDS"); }))
    return;
  tCaseInsensitiveWString sensor;
  for (const tCaseInsensitiveWString& name : _sensorNames)
    if (measures(name)) sensor = name;
  const std::int32_t type = _attributes.value<std::int32_t>(kAttrMeasurementType1685, kMeasurementVoltage);
  if (sensorOf(type) == sensor) return;
  std::vector<std::int32_t> read;
  try {
    for (std::int32_t each : analogInputMeasurementTypes())
      if (sensorOf(each) == sensor) read.push_back(each);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  raise(status, kErrorValueOutOfRange,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrMeasurementType1685}},
         {kUsageRequestedValue, nQWKVRF100::tEnumProperty{kAttrMeasurementType1685, type}},
         {kUsageAllowedValues, nQWKVRF100::tEnumProperty{kAttrMeasurementType1685, read}},
         {kUsageChannelName, _name.view()}});
}

bool tSimulatedChannelExpert::isNamed(const tCaseInsensitiveWString& source) const {
  if (source.view().empty()) return false;
  if (source == _name) return true;
  return source == _physicalChannel || tCaseInsensitiveWString(channelPart(source.view())) ==
                                           tCaseInsensitiveWString(channelPart(_physicalChannel.view()));
}

bool tSimulatedChannelExpert::lineBit(std::u16string_view line, std::uint32_t& bit) const {
  if (_family != tChannelFamily::kDigital) return false;
  std::uint32_t port = 0;
  std::vector<std::uint32_t> lines;
  if (!readDigital(channelPart(line), port, lines) || port != _port || lines.size() != 1) return false;
  bit = lines.front();
  return true;
}

bool tSimulatedChannelExpert::holdsLines(std::u16string_view named) const {
  if (_family != tChannelFamily::kDigital) return false;
  std::uint32_t port = 0;
  std::vector<std::uint32_t> lines;
  if (!readDigital(channelPart(named), port, lines) || port != _port) return false;
  return std::all_of(lines.begin(), lines.end(), [&](std::uint32_t line) {
    return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
  });
}

std::int32_t tSimulatedChannelExpert::rawCode(double value) const {
  return static_cast<std::int32_t>(std::clamp(std::round(toCode(value)), kLowestCode, kHighestCode));
}

std::uint32_t tSimulatedChannelExpert::getSampleWidth() const {
  switch (_kind->coding) {
    case tSampleCoding::kAnalog16:
      return 2;
    case tSampleCoding::kPort32:
    case tSampleCoding::kCount32:
      return 4;
    case tSampleCoding::kPulseTicks:
      return 8;
    case tSampleCoding::kNavigation:
      return nQWMSRL100::nSampleGenerator::kNavigationRecordBytes;
  }
  return 0;
}

std::unique_ptr<nQWMSEL200::iInputExpression> tSimulatedChannelExpert::makeReadingLeaf(
    tStatus2& status) const {
  if (status.isFatal() || _kind->coding != tSampleCoding::kAnalog16 || _kind->direction != kStreamInput)
    return nullptr;
  double minimum = 0, maximum = 0;
  _measuredRange(minimum, maximum);
  return std::make_unique<nQWMSEL200::tInputLinearScalingDataSpecification>(
      (maximum - minimum) / kCodesOfSixteenBits, (maximum + minimum) / 2, _device.getTerminalPrimitiveID(),
      _device.getChannelOffset(*this), nQWMSEL200::kSpecificationI16, getSampleWidth() * kBitsPerByte,
      status);
}

void tSimulatedChannelExpert::_attributeChanged(tAttributeID id) {
  // Attributes also report what they are given while the channel is made, before it has a kind.
  if (!_kind) return;
  if (id == kAttrChannelType ||
      std::any_of(std::begin(kKinds), std::end(kKinds), [&](const tChannelKind& kind) {
        return kind.family == _family && kind.typeAttribute == id;
      })) {
    // The set that told of the change has succeeded; what the new kind brings is the device's own.
    tStatus2 selecting;
    _selectKind(selecting);
  }
  _device.markChanged();
}

void tSimulatedChannelExpert::_selectKind(tStatus2& status) {
  const std::int32_t channelType = _attributes.value<std::int32_t>(kAttrChannelType, 0);
  const tChannelKind* chosen = nullptr;
  bool supported = false;
  for (const tChannelKind& kind : kKinds) {
    if (kind.family != _family) continue;
    if (!chosen || (chosen->channelType != channelType && kind.channelType == channelType)) chosen = &kind;
    if (kind.channelType != channelType) continue;
    if (kind.type == 0 || _attributes.value<std::int32_t>(kind.typeAttribute, 0) == kind.type) {
      chosen = &kind;
      supported = true;
      break;
    }
  }
  _supported = supported;
  if (chosen == _kind) return;
  // An analog input's range is set in the units of its measurement, within what that measurement spans.
  if (chosen->family == tChannelFamily::kAnalogInput) {
    _attributes.setSpan(chosen->rangeMinimum, chosen->minimum, chosen->maximum);
    _attributes.setSpan(chosen->rangeMaximum, chosen->minimum, chosen->maximum);
  }
  _kind = chosen;
  // A duty cycle is a fraction of the period: its range is one of fractions unless the user set one.
  if (_kind->coding == tSampleCoding::kCount32) {
    const bool dutyCycle = _kind->type == kMeasurementDutyCycle;
    _attributes.setDefaultUnlessUserSet(kAttrCounterMaximum, dutyCycle ? 1.0 : kCounterInputDefaultMaximum,
                                        status);
    _attributes.setDefaultUnlessUserSet(kAttrCounterMinimum, dutyCycle ? 0.0 : kCounterInputDefaultMinimum,
                                        status);
  }
  // A new output type brings its own range and unit, unless the user has set them.
  if (_kind->coding == tSampleCoding::kAnalog16) {
    _attributes.setDefaultUnlessUserSet(_kind->rangeMaximum, _kind->maximum, status);
    _attributes.setDefaultUnlessUserSet(_kind->rangeMinimum, _kind->minimum, status);
    _attributes.setDefaultUnlessUserSet(kAttrUnitDescription, tCaseInsensitiveWString(_kind->unit), status);
  }
}

void tSimulatedChannelExpert::verify(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_supported) return _refuseUnstreamedType(status);
  if (_family == tChannelFamily::kCounter) _verifyTickSource(status);
  if (_kind->coding == tSampleCoding::kCount32) _verifyEncoderIndex(status);
  if (status.isFatal()) return;
  if (_kind->coding == tSampleCoding::kCount32) return _verifyCounterRange(status);
  if (_kind->coding == tSampleCoding::kPulseTicks) return _verifyPulsePhases(status);
  if (_family == tChannelFamily::kAnalogInput) _verifyMeasurementSensor(status);
  if (status.isFatal()) return;
  if (_kind->coding != tSampleCoding::kAnalog16) return;
  if (_kind->type == kOutputFunctionGeneration) _verifyWaveform(status);
  if (status.isFatal()) return;
  auto* maximum = _attributes.typed<double>(_kind->rangeMaximum);
  auto* minimum = _attributes.typed<double>(_kind->rangeMinimum);
  if (!maximum || !minimum) return;
  // A range must span something, within what the kind can measure or generate: the maximum is named
  // unless the minimum alone is out of bounds.
  const double low = minimum->getCoercedValue(), high = maximum->getCoercedValue();
  if (!(high > low))
    return refuseSetting(status, _name, _kind->rangeMaximum, high,
                         {.minimum = low, .maximum = _kind->maximum, .aboveMinimum = true});
  if (high > _kind->maximum)
    return refuseSetting(status, _name, _kind->rangeMaximum, high, {_kind->minimum, _kind->maximum});
  if (low < _kind->minimum)
    refuseSetting(status, _name, _kind->rangeMinimum, low, {_kind->minimum, _kind->maximum});
}

void tSimulatedChannelExpert::_countScaling(double& weight, double& start) const {
  // X4 decoding counts every edge of both phases, four counts a pulse; two-pulse counting one a pulse.
  const auto countsPerPulse = [&] {
    return _attributes.value<std::int32_t>(kAttrEncoderDecoding, kEncoderDecodingX4) == kEncoderDecodingX4
               ? 4.0
               : 1.0;
  };
  switch (_kind->type) {
    case kMeasurementEdgeCount:
      weight = 1;
      start = _attributes.value<std::uint32_t>(kAttrInitialCount, 0);
      return;
    case kMeasurementLinearPosition:
      weight = _attributes.value<double>(kAttrLinearEncoderDistancePerPulse, 0) / countsPerPulse();
      start = _attributes.value<double>(kAttrLinearEncoderInitialPosition, 0);
      return;
    case kMeasurementAngularPosition: {
      constexpr double kDegreesPerRevolution = 360;
      const double pulses = _attributes.value<std::uint32_t>(kAttrAngularEncoderPulsesPerRevolution, 1);
      weight = kDegreesPerRevolution / (pulses * countsPerPulse());
      start = _attributes.value<double>(kAttrAngularEncoderInitialAngle, 0);
      return;
    }
    default:
      weight = 1;
      start = 0;
  }
}

void tSimulatedChannelExpert::_verifyCounterRange(tStatus2& status) const {
  // A counter input's range, in the units of its measurement, bounds what it measures: it must span
  // something. Edge counts and positions have none.
  const std::int32_t measurement = _attributes.value<std::int32_t>(kAttrMeasurementType6304, 0);
  if (measurement == kMeasurementEdgeCount || measurement == kMeasurementLinearPosition ||
      measurement == kMeasurementAngularPosition || measurement == kMeasurementGPSTimestamp)
    return;
  auto* maximum = _attributes.typed<double>(kAttrCounterMaximum);
  auto* minimum = _attributes.typed<double>(kAttrCounterMinimum);
  if (!maximum || !minimum) return;
  const double low = minimum->getCoercedValue(), high = maximum->getCoercedValue();
  if (!(high > low))
    return refuseSetting(status, _name, kAttrCounterMaximum, high, {.minimum = low, .aboveMinimum = true});
  // A duty cycle lies between none of the period and all of it.
  if (measurement == kMeasurementDutyCycle) {
    if (high > 1.0) return refuseSetting(status, _name, kAttrCounterMaximum, high, {0.0, 1.0});
    if (low < 0.0) refuseSetting(status, _name, kAttrCounterMinimum, low, {0.0, 1.0});
    return;
  }
  // A frequency, a period and the time from one edge to another are never negative.
  constexpr std::int32_t kNeverNegative[] = {kMeasurementFrequency,         kMeasurementPeriod,
                                             kMeasurementPulseWidth,        kMeasurementSemiPeriod,
                                             kMeasurementTwoEdgeSeparation, kMeasurementPulseFrequency,
                                             kMeasurementPulseTime,         kMeasurementPulseTicks};
  if (std::ranges::find(kNeverNegative, measurement) != std::end(kNeverNegative) && !(low >= 0.0))
    return refuseSetting(status, _name, kAttrCounterMinimum, low, {.minimum = 0.0});
  // The counter could not time a value beyond what it can measure, nor any of a range below that.
  tAllowedSpan measurable;
  if (!counterMeasurableSpan(measurement, measurable)) return;
  if (!(high >= *measurable.minimum && high <= *measurable.maximum))
    return refuseSetting(status, _name, kAttrCounterMaximum, high, measurable);
  // Nor one that the range reaches down to (a frequency's longest period, a period's shortest); a minimum
  // of 0 leaves the range open below.
  if (low > 0 && low < *measurable.minimum)
    return refuseSetting(status, _name, kAttrCounterMinimum, low, measurable);
  _verifyDividedPeriods(measurement, low, high, status);
  _verifyGateTime(measurement, low, high, status);
}

void tSimulatedChannelExpert::_verifyEncoderIndex(tStatus2& status) const {
  // Two-pulse counting takes its counts up and down on two lines of their own: there are no phases A and B
  // whose states could mark an index pulse, so only X4 decoding indexes a position.
  if (_kind->type != kMeasurementLinearPosition && _kind->type != kMeasurementAngularPosition) return;
  const std::uint32_t indexed = _attributes.value<std::uint32_t>(kAttrEncoderZIndexEnabled, 0);
  const std::int32_t decoding = _attributes.value<std::int32_t>(kAttrEncoderDecoding, kEncoderDecodingX4);
  if (indexed == 0 || decoding != kEncoderDecodingTwoPulse) return;
  refuseBesideSetting(status, _name, kAttrEncoderZIndexEnabled, indexed,
                      {{kUsageMaximum, nQWKVRF100::tReportValue(0u)}}, kAttrEncoderDecoding,
                      nQWKVRF100::tEnumProperty{kAttrEncoderDecoding, decoding});
}

void tSimulatedChannelExpert::_verifyTickSource(tStatus2& status) const {
  // Only a pulse train given in ticks counts them on a timebase that it names; every other counter times
  // on the device's own timebase, so a channel that names another would not measure or make what it says.
  const bool input = _kind->direction == kStreamInput;
  if (_kind->type == (input ? kMeasurementPulseTicks : kOutputPulseTicks)) return;
  const tAttributeID source = input ? kAttrCounterTicksSource : kAttrPulseTicksSource;
  const auto* ticks = _attributes.typed<tCaseInsensitiveWString>(source);
  if (!ticks) return;
  const tCaseInsensitiveWString& named = ticks->getCoercedValue();
  const std::u16string own[] = {u"OnboardClock", u"20MHzTimebase"};
  // The device's own timebase may be named with the device ("/Dev1/20MHzTimebase").
  std::u16string_view timebase = named.view();
  if (timebase.starts_with(u'/')) {
    const std::size_t slash = timebase.find(u'/', 1);
    if (slash != std::u16string_view::npos &&
        tCaseInsensitiveWString(timebase.substr(1, slash - 1)) == _device.getDeviceName())
      timebase.remove_prefix(slash + 1);
  }
  if (named.empty() || named == ticks->getDefaultValue() ||
      std::any_of(std::begin(own), std::end(own),
                  [&](const std::u16string& each) { return tCaseInsensitiveWString(timebase) == each; }))
    return;
  refuseBesideSetting(status, _name, source, named.view(),
                      {{kUsageAllowedValues, nQWKVRF100::tReportValue(std::span<const std::u16string>(own))}},
                      _kind->typeAttribute, nQWKVRF100::tEnumProperty{_kind->typeAttribute, _kind->type});
}

void tSimulatedChannelExpert::_verifyDividedPeriods(std::int32_t measurement, double low, double high,
                                                    tStatus2& status) const {
  // The large-range method times as many periods of the signal as its divisor says in one count of the
  // timebase, so the longest periods of the range, that many times over, must fit in the counter's 32
  // bits. A range whose single longest period does not fit is left to the range's own check.
  const tCounterMethodSettings* settings = counterMethodSettings(measurement);
  if (!settings) return;
  // A frequency's longest period is one over its minimum, a period's its maximum.
  const double longestPeriod = measurement == kMeasurementFrequency ? (low > 0 ? 1 / low : 0) : high;
  if (_attributes.value<std::int32_t>(settings->method, 0) != kCounterMethodLargeRange ||
      !(longestPeriod > 0))
    return;
  const tAttributeID divisor = settings->divisor;
  const double periods = _attributes.value<std::uint32_t>(divisor, 1);
  const double most = std::floor(kCounterMaximumTicks / (longestPeriod * kCounterTimebaseHertz));
  if (most >= 1 && periods > most)
    refuseSetting(status, _name, divisor, static_cast<std::uint32_t>(periods),
                  {.minimum = 1.0, .maximum = most});
}

void tSimulatedChannelExpert::_verifyGateTime(std::int32_t measurement, double low, double high,
                                              tStatus2& status) const {
  if (status.isFatal()) return;
  // The high-frequency method counts the signal's edges while the companion counter holds a gate open for
  // the measurement time: a gate shorter than one period of the fastest signal of the range counts nothing
  // at any frequency that the channel expects. A period's range open below (0) leaves it to the counter.
  const tCounterMethodSettings* settings = counterMethodSettings(measurement);
  if (!settings || _attributes.value<std::int32_t>(settings->method, 0) != kCounterMethodHighFrequency)
    return;
  // A frequency's shortest period is one over its maximum, a period's its minimum.
  const bool frequency = measurement == kMeasurementFrequency;
  const double shortestPeriod = frequency ? (high > 0 ? 1 / high : 0) : low;
  if (!(shortestPeriod > 0)) return;
  const tAttributeID time = settings->time, bound = frequency ? kAttrCounterMaximum : kAttrCounterMinimum;
  const double gate = _attributes.value<double>(time, 0);
  if (gate >= shortestPeriod) return;
  refuseBesideSetting(status, _name, time, gate, {{kUsageMinimum, nQWKVRF100::tReportValue(shortestPeriod)}},
                      bound, frequency ? high : low);
}

tSimulatedChannelExpert::tCompanionCounter tSimulatedChannelExpert::companionCounter() const {
  if (_family != tChannelFamily::kCounter || _kind->direction != kStreamInput) return {};
  const tCounterMethodSettings* settings = counterMethodSettings(_kind->type);
  if (!settings) return {};
  const tAttributeID method = settings->method;
  const std::int32_t chosen = _attributes.value<std::int32_t>(method, kCounterMethodLowFrequency);
  if (chosen != kCounterMethodLargeRange && chosen != kCounterMethodHighFrequency) return {};
  const std::u16string_view whole = _physicalChannel.view();
  const std::size_t slash = whole.rfind(u'/');
  std::uint32_t counter = 0;
  if (!readNumbered(whole.substr(slash == std::u16string_view::npos ? 0 : slash + 1), u"ctr", counter))
    return {};
  // The pair differs in the lowest bit of the number, and so in its last digit alone.
  std::u16string companion(whole);
  companion.back() = static_cast<char16_t>(u'0' + ((companion.back() - u'0') ^ 1));
  return {tCaseInsensitiveWString(companion), method, chosen};
}

void tSimulatedChannelExpert::_verifyPulsePhases(tStatus2& status) const {
  // Each phase of a pulse lasts from the counter's shortest phase to the longest that it counts. Times and
  // ticks hold that in their spans; a frequency and a duty cycle hold it only together: at most half the
  // timebase over the shortest phase, and a duty cycle that leaves neither phase shorter or longer.
  if (_kind->type != kOutputPulseFrequency) return;
  const double frequency = _attributes.value<double>(kAttrPulseFrequency, 0);
  const double dutyCycle = _attributes.value<double>(kAttrPulseDutyCycle, 0);
  const double highest = kCounterTimebaseHertz / (2.0 * kCounterMinimumTicks);
  if (!(frequency <= highest))
    return refuseSetting(status, _name, kAttrPulseFrequency, frequency, {.maximum = highest});
  const double shortest = kCounterMinimumTicks * frequency / kCounterTimebaseHertz;
  const double longest = kCounterMaximumTicks * frequency / kCounterTimebaseHertz;
  const double lowest = std::fmax(shortest, 1.0 - longest), most = std::fmin(1.0 - shortest, longest);
  // The frequency sets the span, so the refusal names it as the setting that rules the duty cycle out.
  if (!(dutyCycle >= lowest && dutyCycle <= most))
    refuseBesideSetting(
        status, _name, kAttrPulseDutyCycle, dutyCycle,
        {{kUsageMaximum, nQWKVRF100::tReportValue(most)}, {kUsageMinimum, nQWKVRF100::tReportValue(lowest)}},
        kAttrPulseFrequency, frequency);
}

void tSimulatedChannelExpert::_verifyWaveform(tStatus2& status) const {
  // The waveform swings its amplitude either way about its offset, which leaves that much room below
  // the output's span.
  const double amplitude = _attributes.value<double>(kAttrFunctionAmplitude, 0);
  const double offset = _attributes.value<double>(kAttrFunctionOffset, 0);
  const double room = std::fmin(_kind->maximum - offset, offset - _kind->minimum);
  if (!(amplitude <= room))
    refuseSetting(status, _name, kAttrFunctionAmplitude, amplitude, {.minimum = 0.0, .maximum = room});
}

void tSimulatedChannelExpert::fetchScale(tStatus2& status) {
  if (status.isFatal() || _family != tChannelFamily::kNavigation) return;
  auto* name =
      _attributes.typed<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>(
          kAttrCustomScaleName12348);
  _scale = name && !name->getCoercedValue().empty()
               ? nQWSNSE100::fetchCustomScale(name->getCoercedValue(), _name, status)
               : nQWSNSE100::tCustomScale{};
}

void tSimulatedChannelExpert::configureChannel(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tSimulatedChannelExpert::releaseChannel(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

iAttribute* tSimulatedChannelExpert::getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                                       tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // One physical channel: a name is either that one or none of this channel's.
  if (!names.empty() && names.front() != _physicalChannel) return nullptr;
  return _attributes.find(id);
}

iAttribute* tSimulatedChannelExpert::getAttribute(tAttributeID id, tStatus2& status) {
  return status.isFatal() ? nullptr : _attributes.find(id);
}

nQWOBK100::tObject* tSimulatedChannelExpert::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  // Both providers are always there: the one of the other direction gives no tree, so that a channel
  // whose kind changed leaves that side of the stream.
  if (type == nQWMSEL200::iInputProviderExpert::staticGetClass(ignored))
    return static_cast<nQWMSEL200::iInputProviderExpert*>(this);
  if (type == nQWMSEL200::iOutputProviderExpert::staticGetClass(ignored))
    return static_cast<nQWMSEL200::iOutputProviderExpert*>(this);
  if (type == nQWMEL200::iChannelExpertScaler::staticGetClass(ignored) &&
      _kind->coding == tSampleCoding::kAnalog16 && _kind->direction == kStreamInput)
    return static_cast<nQWMEL200::iChannelExpertScaler*>(this);
  return nullptr;
}

void tSimulatedChannelExpert::_measuredRange(double& minimum, double& maximum) const {
  if (_rangeTaken) {
    minimum = _takenMinimum;
    maximum = _takenMaximum;
    return;
  }
  maximum = _attributes.value<double>(_kind->rangeMaximum, _kind->maximum);
  minimum = _attributes.value<double>(_kind->rangeMinimum, _kind->minimum);
}

void tSimulatedChannelExpert::takeRange(double minimum, double maximum, tStatus2& status) {
  if (status.isFatal() || _kind->coding != tSampleCoding::kAnalog16) return;
  // The device measures over the whole range asked for, or refuses it, as it does its own. The report gives
  // the range as the device sees it, in its own units; the scaling above turns it into the client's.
  const tAllowedSpan span{_kind->minimum, _kind->maximum};
  if (!(maximum > minimum))
    return refuseSetting(status, _name, _kind->rangeMaximum, maximum,
                         {.minimum = minimum, .maximum = _kind->maximum, .aboveMinimum = true});
  if (maximum > _kind->maximum) return refuseSetting(status, _name, _kind->rangeMaximum, maximum, span);
  if (minimum < _kind->minimum) return refuseSetting(status, _name, _kind->rangeMinimum, minimum, span);
  _rangeTaken = true;
  _takenMinimum = minimum;
  _takenMaximum = maximum;
}

bool tSimulatedChannelExpert::widestRange(double& minimum, double& maximum) const {
  if (_kind->coding != tSampleCoding::kAnalog16) return false;
  minimum = _kind->minimum;
  maximum = _kind->maximum;
  return true;
}

double tSimulatedChannelExpert::toCode(double value) const {
  if (_kind->coding != tSampleCoding::kAnalog16) return 0;
  double minimum = 0, maximum = 0;
  _measuredRange(minimum, maximum);
  const double span = maximum - minimum;
  return span > 0 ? (value - (maximum + minimum) / 2) * kCodesOfSixteenBits / span : 0;
}

double tSimulatedChannelExpert::convertValue(double value, std::uint32_t direction, std::uint32_t,
                                             std::uint32_t, std::uint32_t* flags, tStatus2& status) {
  if (status.isFatal()) return 0;
  double minimum = 0, maximum = 0;
  _measuredRange(minimum, maximum);
  return rawLimit(*this, value, direction, minimum, maximum, flags);
}

double rawLimit(const iSimulatedScaling& scaling, double value, std::uint32_t direction, double minimum,
                double maximum, std::uint32_t* flags) {
  // Every code between the two limits reads inside the range; the signal keeps clear of the ends.
  const bool falling = scaling.toCode(maximum) < scaling.toCode(minimum);
  if (flags) *flags = falling ? 1 : 0;
  const double code = scaling.toCode(value);
  const bool upper = (direction == kRawLimitOfMaximum) != falling;
  const double limit = upper ? std::floor(code) : std::ceil(code);
  return std::isfinite(limit) ? std::clamp(limit, kLowestCode, kHighestCode) : 0.0;
}

void tSimulatedChannelExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _attributes.exportUserDesiredValues(writer, status);
}

const nQWMSEL200::iInputExpression* tSimulatedChannelExpert::getInputExpression(std::uint32_t& changed,
                                                                                tStatus2& status) {
  return dynamic_cast<const nQWMSEL200::iInputExpression*>(_tree(kStreamInput, changed, status));
}

const nQWMSEL200::iOutputExpression* tSimulatedChannelExpert::getOutputExpression(std::uint32_t& changed,
                                                                                  tStatus2& status) {
  return dynamic_cast<const nQWMSEL200::iOutputExpression*>(_tree(kStreamOutput, changed, status));
}

const nQWMSEL200::iExpression* tSimulatedChannelExpert::_tree(nQWMSEL200::tStreamDirection direction,
                                                              std::uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const nQWMSEL200::iExpression*& given = _givenTree[direction];
  if (_kind->direction != direction) {
    if (given) changed = 1;
    given = nullptr;
    return nullptr;
  }
  tTreeSource source{_kind, _device.getTerminalPrimitiveID(direction), _device.getChannelOffset(*this)};
  if (_kind->coding == tSampleCoding::kAnalog16) _measuredRange(source.minimum, source.maximum);
  if (_kind->coding == tSampleCoding::kNavigation) source.scale = _scale;
  if (_kind->coding == tSampleCoding::kCount32) _countScaling(source.countWeight, source.countStart);
  if (_kind->coding == tSampleCoding::kPulseTicks)
    source.pulsesFromSettings = _device.makesPulsesFromSettings();
  if (given && source == _given) return given;
  _build(source, status);
  if (status.isFatal()) return nullptr;
  _given = source;
  changed = 1;
  switch (_kind->coding) {
    case tSampleCoding::kAnalog16:
      given = direction == kStreamInput ? static_cast<const nQWMSEL200::iExpression*>(&_trees.analogIn)
                                        : &_trees.analogOutLimits;
      break;
    case tSampleCoding::kPort32:
      given = direction == kStreamInput ? static_cast<const nQWMSEL200::iExpression*>(&_trees.linesIn)
                                        : &_trees.linesOut;
      break;
    case tSampleCoding::kCount32:
      given = &_trees.countIn;
      break;
    case tSampleCoding::kPulseTicks:
      given = source.pulsesFromSettings
                  ? static_cast<const nQWMSEL200::iExpression*>(&_trees.pulsesFromSettings)
                  : &_trees.pulsesOut;
      break;
    case tSampleCoding::kNavigation:
      given = _kind->type == kMeasurementNavigation15986
                  ? static_cast<const nQWMSEL200::iExpression*>(&_trees.navigationTime)
                  : _trees.navigationScaled;
      break;
  }
  return given;
}

bool tSimulatedChannelExpert::pulseTiming(double& period, double& initialDelay) const {
  if (_kind->coding != tSampleCoding::kPulseTicks) return false;
  switch (_kind->type) {
    case kOutputPulseFrequency:
      period = 1.0 / _attributes.value<double>(kAttrPulseFrequency, 1000);
      initialDelay = _attributes.value<double>(kAttrPulseInitialDelay, 0);
      return true;
    case kOutputPulseTime:
      period =
          _attributes.value<double>(kAttrPulseHighTime, 0) + _attributes.value<double>(kAttrPulseLowTime, 0);
      initialDelay = _attributes.value<double>(kAttrPulseInitialDelayTime, 0);
      return true;
    default:
      period = (double(_attributes.value<std::uint32_t>(kAttrPulseHighTicks, 0)) +
                double(_attributes.value<std::uint32_t>(kAttrPulseLowTicks, 0))) /
               kCounterTimebaseHertz;
      initialDelay = _attributes.value<std::uint32_t>(kAttrPulseInitialDelayTicks, 0) / kCounterTimebaseHertz;
      return true;
  }
}

void tSimulatedChannelExpert::_build(const tTreeSource& source, tStatus2& status) {
  const std::uint32_t bits = getSampleWidth() * kBitsPerByte;
  const bool input = source.kind->direction == kStreamInput;
  switch (source.kind->coding) {
    case tSampleCoding::kAnalog16: {
      const double span = source.maximum - source.minimum;
      const double middle = (source.maximum + source.minimum) / 2;
      if (input) {
        // Code c reads as c·m + b over the 65536 codes of the range.
        _trees.analogIn = nQWMSEL200::tInputLinearScalingDataSpecification(
            span / kCodesOfSixteenBits, middle, source.streamID, source.offset, nQWMSEL200::kSpecificationI16,
            bits, status);
        return;
      }
      // The ends of the range become ±32767; values beyond them are refused before any is written.
      const double m = span > 0 ? kLargestOutputCode / (span / 2) : 0;
      _trees.analogOut = nQWMSEL200::tOutputDataSpecification(source.streamID, source.offset,
                                                              nQWMSEL200::kSpecificationI16, bits, status);
      _trees.analogOutCode = nQWMSEL200::tOutputLinearScaleExpression(m, -middle * m, &_trees.analogOut);
      _trees.analogOutLimits = nQWMSEL200::tOutputLimitVerifyingExpression(
          source.minimum, source.maximum, source.minimum, source.maximum, &_trees.analogOutCode);
      return;
    }
    case tSampleCoding::kPort32: {
      std::vector<std::uint32_t> ports(_portBytes);
      for (std::uint32_t byte = 0; byte < _portBytes; ++byte) ports[byte] = byte;
      if (input)
        _trees.linesIn = nQWMSEL200::tInputDigitalDataSpecification(source.streamID, source.offset, _lines,
                                                                    ports, 0, status);
      else
        _trees.linesOut = nQWMSEL200::tOutputDigitalDataSpecification(source.streamID, source.offset, _lines,
                                                                      ports, 0, status);
      return;
    }
    case tSampleCoding::kCount32:
      _trees.countIn = nQWMSEL200::tInputLinearScalingDataSpecification(
          source.countWeight, source.countStart, source.streamID, source.offset,
          nQWMSEL200::kSpecificationU32, bits, status);
      return;
    case tSampleCoding::kPulseTicks:
      _trees.pulsesOut = nQWMSEL200::tCounterPulseTrainUpdateOutputDataSpecification(
          source.streamID, source.offset, nQWMSEL200::kCounterDataTypeU32, kCounterMinimumTicks,
          kCounterMaximumTicks, kCounterTimebaseHertz, status);
      return;
    case tSampleCoding::kNavigation: {
      // A measurement without a field of its own (a counter's count of records) reads the record counter.
      nQWMSRL100::nSampleGenerator::tNavigationField field;
      if (!nQWMSRL100::nSampleGenerator::navigationField(source.kind->type, field))
        nQWMSRL100::nSampleGenerator::navigationField(kMeasurementNavigation16004, field);
      if (source.kind->type == kMeasurementNavigation15986) {
        _trees.navigationTime = nQWMSEL200::tInputTimestampDataSpecification(
            source.streamID, source.offset + field.offset, kEpoch1970, kTimeUnitNanosecond, status);
        return;
      }
      _trees.navigationWord = nQWMSEL200::tInputDataSpecification(
          source.streamID, source.offset + field.offset, nQWMSEL200::kSpecificationU32,
          field.bytes * kBitsPerByte, status);
      _trees.navigationScale.clear();
      _trees.navigationScaled =
          nQWSNSE100::scaleInput(source.scale, &_trees.navigationWord, _trees.navigationScale, status);
      return;
    }
  }
}

}  // namespace nQWSIMDEV100
