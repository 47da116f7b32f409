/*
 * Lays a named scale over a parent expert's analog-input channel by wrapping that channel's
 * expert. Setting the scale name drops the scale held so far; beginVerification() then reads the
 * named scale from the store into the wrapper, and verify() hands the scaled range down to the
 * parent. getInputExpression() afterwards builds the parent's expression tree and puts the scale
 * on top of it. A changed flag links setScale() to the next tree that is built. The store's URL is
 * the state shared by all tasks, so a mutex guards it.
 */
#include "simdevice/sensors/tAIcustomScaleExpert.h"

#include <mutex>
#include <new>

#include "qwkvra/attributes/all.h"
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

/// The range of a scaled channel, in scaled units: the device checks it once converted to volts.
constexpr double kWidestScaledValue = 1e300;
/// The scale's name comes last in the saved form, so that a range saved with it is loaded before it.
constexpr nQWSIMDEV100::tAttributeRow kCustomScaleRows[] = {
    {kAttrRangeMaximum, nQWSIMDEV100::tValueKind::kF64, 10, -kWidestScaledValue, kWidestScaledValue},
    {kAttrRangeMinimum, nQWSIMDEV100::tValueKind::kF64, -10, -kWidestScaledValue, kWidestScaledValue},
    {kAttrCustomScaleName6112, nQWSIMDEV100::tValueKind::kScaleName},
};

// The lock guards url; both functions that touch url take it first.
struct tScaleSource {
  std::mutex lock;
  nQWMS100::tURL url;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
tScaleSource& scaleSource() {
  static tScaleSource source;
  return source;
}

// Returns a copy made under the lock, so the lock is not held while a session is opened on the
// URL.
nQWMS100::tURL scaleStorageURL() {
  std::lock_guard guard(scaleSource().lock);
  return scaleSource().url;
}

}  // namespace

// Affects the next beginVerification(); one that has already copied the URL goes on with the old
// one. A status that is fatal on entry leaves the URL as it was.
void setScaleStorageURL(const nQWMS100::tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(scaleSource().lock);
  scaleSource().url = url;
}

// ---- the wrapped channel

tAIcustomScaleChannelExpert::tAIcustomScaleChannelExpert(const tCaseInsensitiveWString& name,
                                                         nQWMEL200::iChannelExpert& parent,
                                                         nQWMEL200::iTaskFacade* facade, tStatus2& status)
    : tScalingLink(parent), _name(name), _parent(parent), _attributes([this](tAttributeID id) {
        if (id == kAttrCustomScaleName6112) _nameChanged();
      }) {
  // Runs in the constructor body, when members declared after _attributes, such as _scale, exist
  // too; _nameChanged() writes to them.
  _attributes.create(kCustomScaleRows, facade, status);
}

const tCaseInsensitiveWString& tAIcustomScaleChannelExpert::getScaleName() const {
  // Static, because the function returns a reference that must outlive the call.
  static const tCaseInsensitiveWString kNone;
  auto* name = nQWOBK100::classCast<
      nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>>(
      _attributes.find(kAttrCustomScaleName6112));
  return name ? name->getCoercedValue() : kNone;
}

void tAIcustomScaleChannelExpert::setScale(const tCustomScale& scale) {
  // An equal scale leaves the flag alone, so verifying again with an unchanged scale does not make
  // the expression count as changed.
  if (scale == _scale) return;
  _scale = scale;
  _scaleChanged = 1;
}

void tAIcustomScaleChannelExpert::_nameChanged() {
  // The scale held so far belongs to the previous name; the new one arrives with the next
  // beginVerification().
  clearScale();
  if (getScaleName().empty()) return;
  // A range given before the scale was named is the parent's; the scaled channel starts from it.
  for (tAttributeID id : {kAttrRangeMaximum, kAttrRangeMinimum}) {
    // A local status keeps a parent that lacks a range attribute from failing the naming; that
    // limit then keeps its present value.
    tStatus2 own;
    auto* range = nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(_parent.getAttribute(id, own));
    if (range) _attributes.setDefaultUnlessUserSet(id, range->getCoercedValue(), own);
  }
}

iAttribute* tAIcustomScaleChannelExpert::_own(tAttributeID id) const {
  // Null sends the caller on to the parent, so without a scale name reads and writes of the range
  // reach the parent's attribute.
  if ((id == kAttrRangeMaximum || id == kAttrRangeMinimum) && getScaleName().empty()) return nullptr;
  return _attributes.find(id);
}

bool tAIcustomScaleChannelExpert::_ownRange(double& minimum, double& maximum) const {
  if (getScaleName().empty()) return false;
  minimum = _attributes.value<double>(kAttrRangeMinimum, 0);
  maximum = _attributes.value<double>(kAttrRangeMaximum, 0);
  return true;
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
  // Own attributes are found by ID alone; the name list matters only to the parent.
  if (iAttribute* own = _own(id)) return own;
  return _parent.getNamedAttribute(id, names, status);
}

iAttribute* tAIcustomScaleChannelExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (iAttribute* own = _own(id)) return own;
  return _parent.getAttribute(id, status);
}

nQWOBK100::tObject* tAIcustomScaleChannelExpert::queryInterface(const nQWOBK100::tClass& type,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  // Answered here and not by the parent, whose expression would lack the scale.
  if (type == nQWMSEL200::iInputProviderExpert::staticGetClass(ignored)) return this;
  // Offered only if the parent offers it too and reachesCodes() holds; otherwise the answer is
  // null, without raising an error here.
  if (type == nQWMEL200::iChannelExpertScaler::staticGetClass(ignored))
    return _parent.queryInterface(type, status) && reachesCodes()
               ? static_cast<nQWMEL200::iChannelExpertScaler*>(this)
               : nullptr;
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
  // Comes before the parent is asked for its tree, so that the parent already has the range when
  // it builds it.
  passRangeDown(status);
  std::uint32_t parentChanged = 0;
  const nQWMSEL200::iInputExpression* parentTree = provider->getInputExpression(parentChanged, status);
  if (status.isFatal() || !parentTree) {
    // Returning here leaves _scaleChanged set, so the first later call that gets a tree still
    // reports the new scale.
    changed |= parentChanged;
    return parentTree;
  }
  const std::uint32_t scaleChanged = _scaleChanged;
  _scaleChanged = 0;
  changed |= parentChanged | scaleChanged;
  switch (_scale.kind) {
    case tCustomScale::tKind::kNone:
      return parentTree;
    case tCustomScale::tKind::kPolynomial:
      // The node is a member and the caller gets a pointer to it: it lives as long as this expert,
      // and a later call may overwrite it.
      _polynomial = nQWMSEL200::tInputPolynomialScaleExpression(_scale.forward, parentTree);
      return &_polynomial;
    case tCustomScale::tKind::kTable:
      _table = nQWMSEL200::tInputTableScaleExpression(_scale.prescaled, _scale.scaled, parentTree);
      return &_table;
    case tCustomScale::tKind::kLinear:
      break;
  }
  // The parent's linear leaf followed by the scale is one linear leaf; a sensor's tree gets a linear
  // node over it.
  const auto* leaf = dynamic_cast<const nQWMSEL200::tInputLinearScalingDataSpecification*>(parentTree);
  if (!leaf) {
    _node = nQWMSEL200::tInputLinearScaleExpression(_scale.m, _scale.b, parentTree);
    return &_node;
  }
  // Folds again only after a change; otherwise the leaf from the earlier call still holds. With a
  // leaf of m = 2, b = 1 and a scale of m = 3, b = 4, the result is m = 3 * 2 = 6 and b = 3 * 1 +
  // 4 = 7, since 3(2x + 1) + 4 = 6x + 7.
  if (parentChanged || scaleChanged) {
    tStatus2 own;
    _expression = nQWMSEL200::tInputLinearScalingDataSpecification(
        _scale.m * leaf->getM(own), _scale.m * leaf->getB(own) + _scale.b, leaf->getStreamID(own),
        leaf->getOffset(own), leaf->getDataType(own), leaf->getSampleFormatBitmap(own), status);
    changed = 1;
  }
  return &_expression;
}

// ---- the sensor expert

tAIcustomScaleExpert::~tAIcustomScaleExpert() = default;

// The wrapper keeps a reference to parentChannel, so the parent's expert must outlive it.
std::unique_ptr<tAIcustomScaleChannelExpert> tAIcustomScaleExpert::_wrapChannel(
    const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert& parentChannel,
    nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  return std::make_unique<tAIcustomScaleChannelExpert>(name, parentChannel, facade, status);
}

void tAIcustomScaleExpert::beginVerification(tStatus2& status) {
  if (status.isFatal()) return;
  bool anyScale = false;
  for (const auto& channel : _getChannels()) anyScale |= !channel->getScaleName().empty();
  // Without a named scale the store is never opened, so such a task verifies even if the store
  // cannot be reached.
  if (!anyScale) {
    for (const auto& channel : _getChannels()) channel->clearScale();
    return;
  }
  nQWMS100::tStorageSessionPtr session(scaleStorageURL(), status);
  nQWMS100::tScaleManagerForSNSE scales(session.get(), status);
  for (const auto& channel : _getChannels()) {
    // Also catches a failure to open the session or the manager, before the first channel is
    // handled.
    if (status.isFatal()) return;
    if (channel->getScaleName().empty()) {
      channel->clearScale();
      continue;
    }
    nQWMS100::tScaleSpecification scale;
    // Any count but 1 is a failure. An error that the manager has already put in the status is
    // kept; kErrorScaleNotFound is raised only when there is none.
    if (scales.retrieveScale(channel->getScaleName(), scale, status) != 1 || status.isFatal()) {
      if (status.isNotFatal()) raise(status, kErrorScaleNotFound);
      return;
    }
    channel->setScale(readCustomScale(scale, status));
  }
}

void tAIcustomScaleExpert::verify(tStatus2& status) {
  // Relies on the scales set by beginVerification(), since the range is converted through them.
  for (const auto& channel : _getChannels()) channel->passRangeDown(status);
}

}  // namespace nQWSNSE100
