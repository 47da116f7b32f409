#include "simdevice/sensors/tCustomScaleExpert.h"

#include "simdevice/experts/refusals.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmel/attributes/tAttribute.h"
#include "simdevice/experts/channelExperts.h"
#include "simdevice/experts/classes.h"
#include "simdevice/experts/refusals.h"

namespace nQWSNSE100 {

QW_DEFINE_CLASS(tCustomScaleChannelExpert);
QW_DEFINE_CLASS(tCustomScaleExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;

namespace {

/// The range of a scaled channel, in scaled units: the device checks it once converted through the scale.
constexpr double kWidestScaledValue = 1e300;
using nQWSIMDEV100::tValueKind;
/// The scale's name comes last but for the units in the saved form, so that a range saved with it is
/// loaded before it.
constexpr nQWSIMDEV100::tAttributeRow kAnalogInputRows[] = {
    {kAttrRangeMaximum, tValueKind::kF64, 10, -kWidestScaledValue, kWidestScaledValue},
    {kAttrRangeMinimum, tValueKind::kF64, -10, -kWidestScaledValue, kWidestScaledValue},
    {kAttrCustomScaleName6112, tValueKind::kScaleName},
    {kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u""},
};
constexpr nQWSIMDEV100::tAttributeRow kAnalogOutputRows[] = {
    {kAttrOutputMaximum, tValueKind::kF64, 10, -kWidestScaledValue, kWidestScaledValue},
    {kAttrOutputMinimum, tValueKind::kF64, -10, -kWidestScaledValue, kWidestScaledValue},
    {kAttrCustomScaleName4488, tValueKind::kScaleName},
    {kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u""},
};
constexpr nQWSIMDEV100::tAttributeRow kCounterInputRows[] = {
    {kAttrCounterMaximum, tValueKind::kF64, 100, -kWidestScaledValue, kWidestScaledValue},
    {kAttrCounterMinimum, tValueKind::kF64, 2, -kWidestScaledValue, kWidestScaledValue},
    {kAttrCustomScaleName6302, tValueKind::kScaleName},
    {kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u""},
};
constexpr nQWSIMDEV100::tAttributeRow kNavigationRows[] = {
    {kAttrCustomScaleName12348, tValueKind::kScaleName},
    {kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u""},
};

/// A reverse polynomial of an input's scale must give back, through the forward one, each of these many
/// steps across the range within this share of its span.
constexpr std::uint32_t kReverseCheckSteps = 16;
constexpr double kReverseTolerance = 0.01;

constexpr tCustomScaleKind kCustomScaleKinds[] = {
    {nQWSIMDEV100::kAICustomScaleExpertClassName, kAttrCustomScaleName6112, kAttrRangeMaximum,
     kAttrRangeMinimum, nQWMSEL200::kStreamInput, kAnalogInputRows},
    {"nQWSNSE100::tAOcustomScaleExpert", kAttrCustomScaleName4488, kAttrOutputMaximum, kAttrOutputMinimum,
     nQWMSEL200::kStreamOutput, kAnalogOutputRows},
    {"nQWSNSE100::tCIcustomScaleExpert", kAttrCustomScaleName6302, kAttrCounterMaximum, kAttrCounterMinimum,
     nQWMSEL200::kStreamInput, kCounterInputRows},
    {"nQWSNSE100::tNavCustomScaleExpert", kAttrCustomScaleName12348, 0, 0, nQWMSEL200::kStreamInput,
     kNavigationRows},
};
static_assert(std::size(kCustomScaleKinds) == kCustomScaleKindCount);

}  // namespace

std::span<const tCustomScaleKind> getCustomScaleKinds() { return kCustomScaleKinds; }

// ---- the wrapped channel

tCustomScaleChannelExpert::tCustomScaleChannelExpert(const tCustomScaleKind& kind,
                                                     const tCaseInsensitiveWString& name,
                                                     nQWMEL200::iChannelExpert& parent,
                                                     nQWMEL200::iTaskFacade* facade, tStatus2& status)
    : tScalingLink(parent), _kind(kind), _name(name), _parent(parent), _attributes([this](tAttributeID id) {
        if (id == _kind.scaleName) _nameChanged();
      }) {
  _attributes.create(kind.rows, facade, status);
  _attributes.setValueChecks(
      [this](tAttributeID id, double value, tStatus2& into) { _checkRangeEnd(id, value, into); },
      [this](tAttributeID id, tStatus2& into) {
        if (id && (id == _kind.rangeMaximum || id == _kind.rangeMinimum)) _nameInRefusedRange(into);
      });
}

void tCustomScaleChannelExpert::_checkRangeEnd(tAttributeID id, double value, tStatus2& status) const {
  if (status.isFatal() || !id || (id != _kind.rangeMaximum && id != _kind.rangeMinimum)) return;
  // The scale is known once the task was verified; before that, verification judges the range. A channel
  // of the device itself measures the same span whatever is set later, which a sensor's does not.
  if (_scale.kind == tCustomScale::tKind::kNone || getScaleName().empty() ||
      !dynamic_cast<const nQWSIMDEV100::tSimulatedChannelExpert*>(&_parent))
    return;
  // A scale changed since is the next verification's to judge.
  tStatus2 fetching;
  if (!(fetchCustomScale(getScaleName(), _name, fetching) == _scale) || fetching.isFatal()) return;
  if (!_isOutOfReach(value) && !_beyondOutputTable(value)) return;
  _refuseOutOfReach(id == _kind.rangeMaximum, value, status);
  _nameInRefusedRange(status);
}

bool tCustomScaleChannelExpert::_outputTableSpan(double& lowest, double& highest) const {
  if (_kind.direction != nQWMSEL200::kStreamOutput || _scale.kind != tCustomScale::tKind::kTable ||
      _scale.scaled.empty())
    return false;
  const auto [low, high] = std::minmax_element(_scale.scaled.begin(), _scale.scaled.end());
  lowest = *low;
  highest = *high;
  return true;
}

bool tCustomScaleChannelExpert::_beyondOutputTable(double value) const {
  double lowest = 0, highest = 0;
  return _outputTableSpan(lowest, highest) && !(value >= lowest && value <= highest);
}

bool tCustomScaleChannelExpert::widestRange(double& minimum, double& maximum) const {
  double lowest = 0, highest = 0;
  if (!_outputTableSpan(lowest, highest)) return tScalingLink::widestRange(minimum, maximum);
  // The device's span reaches no value beyond the table's ends, which it holds there.
  if (double low = 0, high = 0; tScalingLink::widestRange(low, high)) {
    lowest = std::fmax(lowest, low);
    highest = std::fmin(highest, high);
  }
  minimum = lowest;
  maximum = highest;
  return minimum <= maximum;
}

void tCustomScaleChannelExpert::_checkReverseCoefficients(double minimum, double maximum,
                                                          tStatus2& status) const {
  // A range that spans nothing, or that the device cannot reach, is refused as such.
  if (status.isFatal() || _kind.direction != nQWMSEL200::kStreamInput ||
      _scale.kind != tCustomScale::tKind::kPolynomial || !(maximum > minimum) || _isOutOfReach(minimum) ||
      _isOutOfReach(maximum))
    return;
  // The range goes down through the reverse coefficients and the readings come up through the forward
  // ones: where the two disagree, the device measures another span than the channel's range and the
  // readings miss part of the range or leave it.
  const double span = maximum - minimum;
  for (std::uint32_t step = 0; step <= kReverseCheckSteps; ++step) {
    const double expected = step == kReverseCheckSteps ? maximum : minimum + span * step / kReverseCheckSteps;
    const double back = evaluatePolynomial(_scale.forward, evaluatePolynomial(_scale.reverse, expected));
    if (std::fabs(back - expected) <= kReverseTolerance * span) continue;
    nQWSIMDEV100::refuseScaleSetting(status, getScaleName(), _name, kAttrScaleReverseCoefficients,
                                     _scale.reverse,
                                     {{kUsageExpectedValue, expected}, {kUsageMeasuredValue, back}});
    return;
  }
}

void tCustomScaleChannelExpert::_checkSettings(tStatus2& status) const {
  double minimum = 0, maximum = 0;
  if (status.isFatal() || !_ownRange(minimum, maximum)) return;
  _checkReverseCoefficients(minimum, maximum, status);
  if (status.isFatal()) return;
  // Beyond its points a table holds its ends: an output would generate the end's value for every value
  // past it.
  const bool maximumBeyond = _beyondOutputTable(maximum);
  if (!maximumBeyond && !_beyondOutputTable(minimum)) return;
  _refuseOutOfReach(maximumBeyond, maximumBeyond ? maximum : minimum, status);
  _nameInRefusedRange(status);
}

const tCaseInsensitiveWString& tCustomScaleChannelExpert::getScaleName() const {
  static const tCaseInsensitiveWString kNone;
  auto* name = nQWOBK100::classCast<
      nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>>(
      _attributes.find(_kind.scaleName));
  return name ? name->getCoercedValue() : kNone;
}

void tCustomScaleChannelExpert::setScale(const tCustomScale& scale) {
  if (scale == _scale) return;
  _scale = scale;
  _scaleChanged = 1;
  _outputScaleChanged = 1;
  tStatus2 own;
  _attributes.setDefaultUnlessUserSet(kAttrUnitDescription, tCaseInsensitiveWString(scale.units), own);
}

void tCustomScaleChannelExpert::_nameChanged() {
  clearScale();
  if (getScaleName().empty()) return;
  // A range given before the scale was named is the parent's; the scaled channel starts from it.
  for (tAttributeID id : {_kind.rangeMaximum, _kind.rangeMinimum}) {
    if (!id) continue;
    tStatus2 own;
    auto* range = nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(_parent.getAttribute(id, own));
    if (range) _attributes.setDefaultUnlessUserSet(id, range->getCoercedValue(), own);
  }
}

iAttribute* tCustomScaleChannelExpert::_own(tAttributeID id) const {
  const bool whileScaled =
      id == kAttrUnitDescription || (id && (id == _kind.rangeMaximum || id == _kind.rangeMinimum));
  if (whileScaled && getScaleName().empty()) return nullptr;
  return _attributes.find(id);
}

bool tCustomScaleChannelExpert::_ownRange(double& minimum, double& maximum) const {
  if (getScaleName().empty() || !_kind.rangeMaximum) return false;
  minimum = _attributes.value<double>(_kind.rangeMinimum, 0);
  maximum = _attributes.value<double>(_kind.rangeMaximum, 0);
  return true;
}

void tCustomScaleChannelExpert::_refuseRangeEnd(bool maximum, double value,
                                                const nQWSIMDEV100::tAllowedSpan& allowed,
                                                tStatus2& status) const {
  nQWSIMDEV100::refuseSetting(status, _name, maximum ? _kind.rangeMaximum : _kind.rangeMinimum, value,
                              allowed);
}

void tCustomScaleChannelExpert::_refuseOwnRange(double minimum, double maximum, tStatus2& status) const {
  nQWSIMDEV100::refuseSetting(status, _name, _kind.rangeMaximum, maximum,
                              {.minimum = minimum, .aboveMinimum = true});
}

void tCustomScaleChannelExpert::configureChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _parent.configureChannel(argument, status);
}

void tCustomScaleChannelExpert::releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _parent.releaseChannel(argument, status);
}

iAttribute* tCustomScaleChannelExpert::getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                                         tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (iAttribute* own = _own(id)) return own;
  return _parent.getNamedAttribute(id, names, status);
}

iAttribute* tCustomScaleChannelExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (iAttribute* own = _own(id)) return own;
  return _parent.getAttribute(id, status);
}

nQWOBK100::tObject* tCustomScaleChannelExpert::queryInterface(const nQWOBK100::tClass& type,
                                                              tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  // The providers of the parent are extended; the scaler only where the experts below reach codes.
  if (type == nQWMSEL200::iInputProviderExpert::staticGetClass(ignored) ||
      type == nQWMSEL200::iOutputProviderExpert::staticGetClass(ignored))
    return _parent.queryInterface(type, status) ? &___OBKGetTObject() : nullptr;
  if (type == nQWMEL200::iChannelExpertScaler::staticGetClass(ignored))
    return _parent.queryInterface(type, status) && reachesCodes()
               ? static_cast<nQWMEL200::iChannelExpertScaler*>(this)
               : nullptr;
  return _parent.queryInterface(type, status);
}

void tCustomScaleChannelExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _parent.exportUserDesiredValues(writer, status);
  _attributes.exportUserDesiredValues(writer, status);
}

template <class tProvider>
tProvider* tCustomScaleChannelExpert::_parentProvider(tStatus2& status) {
  nQWOBK100::tLongStatus ignored = 0;
  auto* provider =
      nQWOBK100::classCast<tProvider>(_parent.queryInterface(tProvider::staticGetClass(ignored), status));
  if (!provider && status.isNotFatal()) raise(status, kErrorMissingObject);
  return provider;
}

void tCustomScaleChannelExpert::checkPrescaledUnits(tStatus2& status) const {
  if (status.isFatal() || _scale.prescaledUnits == 0) return;
  // Only a channel of the device itself says what it measures; a sensor's expert below gives the
  // sensor's units, which the scale may name as it will.
  const auto* channel = dynamic_cast<const nQWSIMDEV100::tSimulatedChannelExpert*>(&_parent);
  if (!channel || channel->getKind().units == 0 || channel->getKind().units == _scale.prescaledUnits) return;
  const tAttributeID units = channel->getKind().unitsAttribute;
  raise(status, kErrorValueOutOfRange,
        {{kUsageScaleName, getScaleName().view()},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrScaleRawUnits}},
         {kUsageRequestedValue, nQWKVRF100::tEnumProperty{units, _scale.prescaledUnits}},
         {kUsageAllowedValues, nQWKVRF100::tEnumProperty{units, channel->getKind().units}},
         {kUsageChannelName, _name.view()}});
}

void tCustomScaleChannelExpert::_nameInRefusedRange(tStatus2& status) const {
  // The device refuses a range in its own units, which the scale made of the channel's: the report
  // names the scale, or its numbers would not be the ones that the client gave.
  if (!getScaleName().empty()) nQWKVRF100::addScaleNameReportItem(status, getScaleName().str());
}

const nQWMSEL200::iInputExpression* tCustomScaleChannelExpert::getInputExpression(std::uint32_t& changed,
                                                                                  tStatus2& status) {
  if (status.isFatal()) return nullptr;
  auto* provider = _parentProvider<nQWMSEL200::iInputProviderExpert>(status);
  if (!provider) return nullptr;
  passRangeDown(status);
  std::uint32_t parentChanged = 0;
  const nQWMSEL200::iInputExpression* parentTree = provider->getInputExpression(parentChanged, status);
  if (status.isFatal() || !parentTree) {
    changed |= parentChanged;
    return parentTree;
  }
  const std::uint32_t scaleChanged = _scaleChanged;
  _scaleChanged = 0;
  changed |= parentChanged | scaleChanged;
  // The parent's linear leaf followed by a linear scale is one linear leaf; another tree gets the scale's
  // node over it.
  if (_scale.kind == tCustomScale::tKind::kNone) return parentTree;
  const auto* leaf = dynamic_cast<const nQWMSEL200::tInputLinearScalingDataSpecification*>(parentTree);
  if (_scale.kind != tCustomScale::tKind::kLinear || !leaf) {
    if (parentChanged || scaleChanged || !_inputTop || parentTree != _inputBelow) {
      _inputNodes.clear();
      _inputTop = scaleInput(_scale, parentTree, _inputNodes, status);
      _inputBelow = parentTree;
      changed = 1;
    }
    return _inputTop;
  }
  if (parentChanged || scaleChanged) {
    tStatus2 own;
    _expression = nQWMSEL200::tInputLinearScalingDataSpecification(
        _scale.m * leaf->getM(own), _scale.m * leaf->getB(own) + _scale.b, leaf->getStreamID(own),
        leaf->getOffset(own), leaf->getDataType(own), leaf->getSampleFormatBitmap(own), status);
    changed = 1;
  }
  return &_expression;
}

const nQWMSEL200::iOutputExpression* tCustomScaleChannelExpert::getOutputExpression(std::uint32_t& changed,
                                                                                    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  auto* provider = _parentProvider<nQWMSEL200::iOutputProviderExpert>(status);
  if (!provider) return nullptr;
  passRangeDown(status);
  std::uint32_t parentChanged = 0;
  const nQWMSEL200::iOutputExpression* parentTree = provider->getOutputExpression(parentChanged, status);
  const std::uint32_t scaleChanged = _outputScaleChanged;
  _outputScaleChanged = 0;
  changed |= parentChanged | scaleChanged;
  if (status.isFatal() || !parentTree || _scale.kind == tCustomScale::tKind::kNone) return parentTree;
  double minimum = 0, maximum = 0;
  if (!_ownRange(minimum, maximum)) {
    minimum = -kWidestScaledValue;
    maximum = kWidestScaledValue;
  }
  if (!parentChanged && !scaleChanged && parentTree == _outputBelow && minimum == _outputMinimum &&
      maximum == _outputMaximum)
    return &_outputLimits;
  // Scaled values are checked against the scaled range, then go back through the scale to the parent's.
  const nQWMSEL200::iOutputExpression* back = parentTree;
  switch (_scale.kind) {
    case tCustomScale::tKind::kLinear:
      _outputLine = _scale.m != 0 ? nQWMSEL200::tOutputLinearScaleExpression(1 / _scale.m,
                                                                             -_scale.b / _scale.m, parentTree)
                                  : nQWMSEL200::tOutputLinearScaleExpression(1, 0, parentTree);
      back = &_outputLine;
      break;
    case tCustomScale::tKind::kPolynomial:
      _outputPolynomial = nQWMSEL200::tOutputPolynomialScaleExpression(_scale.reverse, parentTree);
      back = &_outputPolynomial;
      break;
    case tCustomScale::tKind::kTable:
      _outputTable = nQWMSEL200::tOutputTableScaleExpression(_scale.scaled, _scale.prescaled, parentTree);
      back = &_outputTable;
      break;
    case tCustomScale::tKind::kNone:
      break;
  }
  _outputLimits = nQWMSEL200::tOutputLimitVerifyingExpression(minimum, maximum, minimum, maximum, back);
  _outputBelow = parentTree;
  _outputMinimum = minimum;
  _outputMaximum = maximum;
  changed = 1;
  return &_outputLimits;
}

// ---- the sensor expert

tCustomScaleExpert::~tCustomScaleExpert() = default;

std::unique_ptr<tCustomScaleChannelExpert> tCustomScaleExpert::_wrapChannel(
    const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert& parentChannel,
    nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  return std::make_unique<tCustomScaleChannelExpert>(_kind, name, parentChannel, facade, status);
}

void tCustomScaleExpert::beginVerification(tStatus2& status) {
  for (const auto& channel : _getChannels()) {
    if (status.isFatal()) return;
    channel->getScaleName().empty()
        ? channel->clearScale()
        : channel->setScale(fetchCustomScale(channel->getScaleName(), channel->getName(), status));
    channel->checkPrescaledUnits(status);
  }
}

void tCustomScaleExpert::verify(tStatus2& status) {
  for (const auto& channel : _getChannels()) channel->passRangeDown(status);
}

}  // namespace nQWSNSE100
