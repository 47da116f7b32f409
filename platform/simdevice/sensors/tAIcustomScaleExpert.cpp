#include "simdevice/sensors/tAIcustomScaleExpert.h"

#include <mutex>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/specificationTypes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwms/scales/tScaleManager.h"
#include "qwms/session/tStorageSessionPtr.h"

namespace nQWSNSE100 {

QW_DEFINE_CLASS(tAIcustomScaleChannelExpert);
QW_DEFINE_CLASS(tAIcustomScaleExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;

namespace {

constexpr nQWSIMDEV100::tAttributeRow kCustomScaleRows[] = {
    {kAttrCustomScaleName6112, nQWSIMDEV100::tValueKind::kScaleName},
};

struct tScaleSource {
  std::mutex lock;
  nQWMS100::tURL url;
};

tScaleSource& scaleSource() {
  static tScaleSource source;
  return source;
}

nQWMS100::tURL scaleStorageURL() {
  std::lock_guard guard(scaleSource().lock);
  return scaleSource().url;
}

}  // namespace

void setScaleStorageURL(const nQWMS100::tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(scaleSource().lock);
  scaleSource().url = url;
}

// ---- the wrapped channel

tAIcustomScaleChannelExpert::tAIcustomScaleChannelExpert(const tCaseInsensitiveWString& name,
                                                         nQWMEL200::iChannelExpert& parent,
                                                         nQWMEL200::iTaskFacade* facade, tStatus2& status)
    : _name(name), _parent(parent), _attributes([this](tAttributeID) { clearScale(); }) {
  _attributes.create(kCustomScaleRows, facade, status);
}

const tCaseInsensitiveWString& tAIcustomScaleChannelExpert::getScaleName() const {
  static const tCaseInsensitiveWString kNone;
  auto* name = nQWOBK100::classCast<
      nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>>(
      _attributes.find(kAttrCustomScaleName6112));
  return name ? name->getCoercedValue() : kNone;
}

void tAIcustomScaleChannelExpert::setScale(double m, double b) {
  if (_scaled && m == _m && b == _b) return;
  _scaled = true;
  _m = m;
  _b = b;
  _scaleChanged = 1;
}

void tAIcustomScaleChannelExpert::configureChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _parent.configureChannel(argument, status);
}

void tAIcustomScaleChannelExpert::releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _parent.releaseChannel(argument, status);
}

iAttribute* tAIcustomScaleChannelExpert::getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                                           tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (iAttribute* own = _attributes.find(id)) return own;
  return _parent.getNamedAttribute(id, names, status);
}

iAttribute* tAIcustomScaleChannelExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (iAttribute* own = _attributes.find(id)) return own;
  return _parent.getAttribute(id, status);
}

nQWOBK100::tObject* tAIcustomScaleChannelExpert::queryInterface(const nQWOBK100::tClass& type,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMSEL200::iInputProviderExpert::staticGetClass(ignored)) return this;
  return _parent.queryInterface(type, status);
}

void tAIcustomScaleChannelExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer,
                                                          tStatus2& status) {
  _parent.exportUserDesiredValues(writer, status);
  _attributes.exportUserDesiredValues(writer, status);
}

const nQWMSEL200::iInputExpression* tAIcustomScaleChannelExpert::getInputExpression(std::uint32_t& changed,
                                                                                    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  auto* provider = nQWOBK100::classCast<nQWMSEL200::iInputProviderExpert>(
      _parent.queryInterface(nQWMSEL200::iInputProviderExpert::staticGetClass(ignored), status));
  if (!provider) {
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return nullptr;
  }
  std::uint32_t parentChanged = 0;
  const nQWMSEL200::iInputExpression* parentTree = provider->getInputExpression(parentChanged, status);
  if (status.isFatal() || !parentTree) {
    changed |= parentChanged;
    return parentTree;
  }
  const std::uint32_t scaleChanged = _scaleChanged;
  _scaleChanged = 0;
  if (!_scaled) {
    changed |= parentChanged | scaleChanged;
    return parentTree;
  }
  // The parent's linear leaf followed by the scale is one linear leaf; a sensor's tree gets a linear
  // node over it.
  const auto* leaf = dynamic_cast<const nQWMSEL200::tInputLinearScalingDataSpecification*>(parentTree);
  if (!leaf) {
    _node = nQWMSEL200::tInputLinearScaleExpression(_m, _b, parentTree);
    changed |= parentChanged | scaleChanged;
    return &_node;
  }
  if (parentChanged || scaleChanged) {
    tStatus2 own;
    _expression = nQWMSEL200::tInputLinearScalingDataSpecification(
        _m * leaf->getM(own), _m * leaf->getB(own) + _b, leaf->getStreamID(own), leaf->getOffset(own),
        leaf->getDataType(own), leaf->getSampleFormatBitmap(own), status);
    changed = 1;
  }
  return &_expression;
}

// ---- the sensor expert

tAIcustomScaleExpert::~tAIcustomScaleExpert() = default;

std::unique_ptr<tAIcustomScaleChannelExpert> tAIcustomScaleExpert::_wrapChannel(
    const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert& parentChannel,
    nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  return std::make_unique<tAIcustomScaleChannelExpert>(name, parentChannel, facade, status);
}

void tAIcustomScaleExpert::beginVerification(tStatus2& status) {
  if (status.isFatal()) return;
  bool anyScale = false;
  for (const auto& channel : _getChannels()) anyScale |= !channel->getScaleName().empty();
  if (!anyScale) {
    for (const auto& channel : _getChannels()) channel->clearScale();
    return;
  }
  nQWMS100::tStorageSessionPtr session(scaleStorageURL(), status);
  nQWMS100::tScaleManagerForSNSE scales(session.get(), status);
  for (const auto& channel : _getChannels()) {
    if (status.isFatal()) return;
    if (channel->getScaleName().empty()) {
      channel->clearScale();
      continue;
    }
    nQWMS100::tScaleSpecification scale;
    if (scales.retrieveScale(channel->getScaleName(), scale, status) != 1 || status.isFatal()) {
      if (status.isNotFatal()) raise(status, kErrorScaleNotFound);
      return;
    }
    if (scale.getScaleType(status) != kScaleTypeLinear) return raise(status, kErrorUnsupported);
    channel->setScale(scale.getLinearScaleSlope(status), scale.getLinearScaleIntercept(status));
  }
}

}  // namespace nQWSNSE100
