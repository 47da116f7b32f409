/*
 * Simulates a bridge in front of each analog input of a simulated device. The module expert lets
 * its base class create the device channel, wraps it in a bridge channel and keeps ownership of
 * the wrapper. The bridge channel answers for its own settings, passes other requests to the
 * device channel, and turns the computed bridge voltage into the code that the device reads. A
 * change of a setting marks the device's stream as changed. A wrapper refers to its device
 * channel, so it must be destroyed first.
 */
#include "simdevice/bridge/tSimulatedBridgeModule.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/taskCalibration.h"
#include "qwkvra/status/general.h"
#include "qwkvra/taskCalibrationNumbers.h"
#include "qwmarlet/raise.h"
#include "qwmsai/attributes/attributeTemplates.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tBridgeChannelExpert);
QW_DEFINE_CLASS(tSimulatedBridgeModuleExpert);
QW_DEFINE_CLASS(tSimulatedLeadOffsetNulling);

namespace {

using nQWKVRF100::raise;

/// The span that the gain adjustment takes; a measured gain outside it is refused.
constexpr double kLowestGain = 0.5;
constexpr double kHighestGain = 1.5;
/// Nulled channels are numbered from 2 in the order of the call that nulled them, up to this.
constexpr std::uint32_t kLastNullingPlace = 0xFFFF;
/// The shunt resistor that the module switches in unless told another.
constexpr double kDefaultShunt = 100000.0;

// The numeric rows give the default, then the lowest and highest value. The fallbacks in output()
// repeat the defaults for shunt, resistance and excitation, so change both together.
constexpr tAttributeRow kBridgeRows[] = {
    {kAttrShuntCalibrationEnable, tValueKind::kU32, 0, 0, 1},
    {kAttrInitialBridgeVoltage, tValueKind::kF64, 0, -10, 10},
    {kAttrGainAdjustment, tValueKind::kF64, 1, kLowestGain, kHighestGain},
    {kAttrNominalBridgeResistance, tValueKind::kF64, 350, 1, 100000},
    {kAttrExcitationActualValue, tValueKind::kF64, 2.5, 0, 10},
    {kAttrChannelSetting6166, tValueKind::kF64, 0, -1e9, 1e9},
    {kAttrDeviceScalingCoefficients, tValueKind::kF64Vector},
    {kAttrBridgeNullingClass, tValueKind::kText, 0, 0, 0, u"nQWCAL100::tSoftwareBridgeNullCalibration"},
    {kAttrShuntCalibrationClass, tValueKind::kText, 0, 0, 0, u"nQWCAL100::tBasicShuntCalibration"},
    {kAttrShuntResistanceSet12152, tValueKind::kF64, kDefaultShunt, 1, 1e9},
    {kAttrLeadOffsetNullingSetting12146, tValueKind::kU32, kLeadOffsetNullingSupported, 0, kLastNullingPlace},
};

/// The number of an analog input ("Bridge1/ai3" is 3); false for another channel.
bool analogInputNumber(const nQWMEL200::tPhysicalChannelConfigurationList& configurations,
                       std::uint32_t& number) {
  // A status of its own keeps a failed name lookup from reaching the caller, who gets false and
  // chooses the error.
  tStatus2 own;
  if (configurations.empty()) return false;
  const auto& names = configurations.front().getPhysicalChannelNameVtrRef(own);
  if (names.size() != 1) return false;
  const std::u16string& name = names.front().str();
  // Without a slash the whole name is taken as the channel.
  const std::size_t slash = name.rfind(u'/');
  const std::u16string_view channel =
      std::u16string_view(name).substr(slash == std::u16string::npos ? 0 : slash + 1);
  // At least one digit must follow "ai"; "ai" alone is refused. For "ai12" the loop below makes 1,
  // then 1 * 10 + 2 = 12. On false the number may hold a partial value.
  if (channel.size() < 3 || channel.substr(0, 2) != u"ai") return false;
  number = 0;
  for (const char16_t digit : channel.substr(2)) {
    if (digit < u'0' || digit > u'9') return false;
    number = number * 10 + static_cast<std::uint32_t>(digit - u'0');
  }
  return true;
}

}  // namespace

// The shunt lies in parallel with one arm, which lowers that arm's resistance and unbalances the
// divider. With 100000 ohms across 350 at 2.5 V the arm falls to about 348.78 ohms and the step is
// about -0.002184 V, read as -0.002227 V with the gain error. Channel 3 has an offset of 0.0015 V,
// so it gives about -0.000727 V with the shunt on. The resistances must be positive, which the
// attribute ranges provide for.
double tBridgeModel::output(std::uint32_t number, bool shunt, double shuntResistance, double bridgeResistance,
                            double excitation) {
  const double offset = kOffset + kOffsetPerChannel * number;
  if (!shunt) return offset;
  const double parallel = shuntResistance * bridgeResistance / (shuntResistance + bridgeResistance);
  const double step = (0.5 - bridgeResistance / (parallel + bridgeResistance)) * excitation;
  return offset + step * (1.0 + kGainError);
}

// The callback captures this, so the object must stay at its address; the module holds it through
// a unique_ptr for that reason. The callback also needs _device, which is declared, and so bound,
// before _attributes.
tBridgeChannelExpert::tBridgeChannelExpert(const tCaseInsensitiveWString& name, std::uint32_t number,
                                           tSimulatedChannelExpert& device, nQWMEL200::iTaskFacade* facade,
                                           tStatus2& status)
    : _name(name),
      _number(number),
      _device(device),
      // The device reads what the bridge puts out, so a changed setting changes its stream: a task that
      // has run hands the device its new codes when it is verified again.
      _attributes([this](tAttributeID) { markStreamChanged(); }) {
  _attributes.create(kBridgeRows, facade, status);
}

double tBridgeChannelExpert::output() const {
  return tBridgeModel::output(_number, _attributes.value<std::uint32_t>(kAttrShuntCalibrationEnable, 0) != 0,
                              _attributes.value<double>(kAttrShuntResistanceSet12152, kDefaultShunt),
                              _attributes.value<double>(kAttrNominalBridgeResistance, 350),
                              _attributes.value<double>(kAttrExcitationActualValue, 2.5));
}

// Finds the line from code to volts by asking the device for the codes of 0 V and 1 V. With codes
// 100 and 2100 the slope is 2000 codes per volt and the coefficients are {-0.05, 0.0005}: code 100
// gives 0 V and code 2100 gives 1 V.
void tBridgeChannelExpert::_updateScaling() {
  auto* coefficients = _attributes.typed<std::vector<double>>(kAttrDeviceScalingCoefficients);
  if (!coefficients) return;
  const double zero = _device.toCode(0.0);
  const double perVolt = _device.toCode(1.0) - zero;
  // A range that gives both voltages the same code has no inverse; the earlier coefficients stay
  // and a division by zero is avoided.
  if (perVolt == 0.0) return;
  const std::vector<double> scaling{-zero / perVolt, 1.0 / perVolt};
  tStatus2 own;
  // Runs at each lookup of the coefficients, so the attribute is written only when the range has
  // really moved them.
  if (coefficients->getCoercedValue() != scaling) coefficients->setDefaultValue(scaling, own);
}

void tBridgeChannelExpert::configureChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _device.configureChannel(argument, status);
}

void tBridgeChannelExpert::releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _device.releaseChannel(argument, status);
}

nQWMEL200::iAttribute* tBridgeChannelExpert::getNamedAttribute(tAttributeID id,
                                                               const nQWMEL200::tNameList& names,
                                                               tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The coefficients are worked out on demand, because the range can change through takeRange or
  // dropRange without this attribute being told. The refresh must come before the lookup that
  // hands the attribute out.
  if (id == kAttrDeviceScalingCoefficients) _updateScaling();
  if (nQWMEL200::iAttribute* own = _attributes.find(id)) return own;
  return _device.getNamedAttribute(id, names, status);
}

nQWMEL200::iAttribute* tBridgeChannelExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (id == kAttrDeviceScalingCoefficients) _updateScaling();
  if (nQWMEL200::iAttribute* own = _attributes.find(id)) return own;
  return _device.getAttribute(id, status);
}

// Scaling must come from the bridge, or callers would get the device channel's own conversion;
// other interfaces are the device channel's. The cast picks the base that the caller expects, as
// the bases of this class lie at different addresses.
nQWOBK100::tObject* tBridgeChannelExpert::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMEL200::iChannelExpertScaler::staticGetClass(ignored))
    return static_cast<nQWMEL200::iChannelExpertScaler*>(this);
  return _device.queryInterface(type, status);
}

void tBridgeChannelExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _device.exportUserDesiredValues(writer, status);
  _attributes.exportUserDesiredValues(writer, status);
}

// Value, direction and selectors have no influence on the result. The flags are cleared even when
// the status is fatal, and the result is then 0.
double tBridgeChannelExpert::convertValue(double, std::uint32_t, std::uint32_t, std::uint32_t,
                                          std::uint32_t* flags, tStatus2& status) {
  if (flags) *flags = 0;
  return status.isFatal() ? 0.0 : toCode(0.0);
}

void tBridgeChannelExpert::takeRange(double minimum, double maximum, tStatus2& status) {
  _device.takeRange(minimum, maximum, status);
}

void tBridgeChannelExpert::dropRange() { _device.dropRange(); }

void tBridgeChannelExpert::markStreamChanged() { _device.getDevice().markChanged(); }

// Ignores its argument and converts the bridge's present output, rounded to a whole code and
// clamped to the code range. NaN and infinity are caught first and give 0, since clamp would let
// NaN through.
double tBridgeChannelExpert::toCode(double) const {
  const double code = std::round(_device.toCode(output()));
  return std::isfinite(code) ? std::clamp(code, kLowestCode, kHighestCode) : 0.0;
}

tSimulatedBridgeModuleExpert::tSimulatedBridgeModuleExpert() = default;
tSimulatedBridgeModuleExpert::~tSimulatedBridgeModuleExpert() = default;

void tSimulatedBridgeModuleExpert::initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject,
                                              tStatus2& status) {
  // Kept for the channels created later, whose attributes are made with it.
  if (status.isNotFatal()) _facade = facade;
  tSimulatedDeviceExpert::initialize(facade, deviceObject, status);
}

// The returned pointer belongs to the module and stays valid when the vector grows, because only
// the unique_ptrs move. It ends with destroyChannelExpert or with the module.
nQWMEL200::iChannelExpert* tSimulatedBridgeModuleExpert::createChannelExpert(
    const tCaseInsensitiveWString& channelName,
    const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::uint32_t number = 0;
  // Checked before the base class creates anything, so a refused channel leaves nothing to undo.
  if (!analogInputNumber(configurations, number)) {
    raise(status, kErrorUnsupported);
    return nullptr;
  }
  auto* device = dynamic_cast<tSimulatedChannelExpert*>(
      tSimulatedDeviceExpert::createChannelExpert(channelName, configurations, status));
  if (!device || status.isFatal()) return nullptr;
  try {
    _channels.push_back(
        std::make_unique<tBridgeChannelExpert>(channelName, number, *device, _facade, status));
    // The constructor reports failure through the status, not by throwing, so a bridge that could
    // not create its attributes is taken out again here.
    if (status.isNotFatal()) return _channels.back().get();
    _channels.pop_back();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  // Reached when the device channel exists but its bridge does not. The separate status keeps the
  // error that the caller has to see from being mixed with that of the clean-up.
  tStatus2 undo;
  tSimulatedDeviceExpert::destroyChannelExpert(channelName, undo);
  return nullptr;
}

void tSimulatedBridgeModuleExpert::destroyChannelExpert(const tCaseInsensitiveWString& channelName,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  // The bridge goes before the device channel, to which it holds a reference. A name without a
  // bridge erases nothing and is still passed to the base class.
  std::erase_if(_channels, [&](const auto& channel) { return channel->getName() == channelName; });
  tSimulatedDeviceExpert::destroyChannelExpert(channelName, status);
}

void tSimulatedLeadOffsetNulling::performLeadOffsetNullingCalibration(
    nQWMSAI100::tTask* task, const nQWCAL100::tChannelNameVector& channels, tStatus2& status) {
  if (!nQWMSAI100::isUsableTask(task, status)) return;
  // Each channel records its place in the list it was handed: 2 for the first, 3 for the next.
  std::uint32_t place = kLeadOffsetNulled;
  for (const tCaseInsensitiveWString& channel : channels) {
    // Stops at the first failure, or when the next place would exceed the attribute's upper limit
    // of 0xFFFF. Channels marked before that keep their places, and the rest stay as they were.
    if (status.isFatal() || place > kLastNullingPlace) return;
    nQWMSAI100::setChannelAttributeU32(*task, {channel}, kAttrLeadOffsetNullingSetting12146, place++, status);
  }
}

}  // namespace nQWSIMDEV100
