#pragma once

/// The custom-scale sensor expert of analog-input channels: the last expert of a channel's path, below
/// its device. It keeps its parent, lets the parent make and destroy the channel's expert, and wraps that
/// expert: the wrapper adds the custom-scale name and puts the named scale after the parent's expression.
/// A channel that names a scale holds its range in scaled units, which reach the device through the
/// scale's way back; without a scale the range is the parent's.
/// The scale is fetched by name at the beginning of each verification, never while channels are
/// created (which may happen under a load's read lock). Created by class name; used by the task's one
/// caller thread.

#include <memory>
#include <vector>

#include "qwmel/interfaces/experts.h"
#include "qwms/session/tURL.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/inputExpressions.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/sensors/customScale.h"
#include "simdevice/sensors/tScalingLink.h"
#include "simdevice/sensors/tWrappingDeviceExpert.h"

namespace nQWSNSE100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The store from which the sensor experts read scales; the local configuration store unless set.
void setScaleStorageURL(const nQWMS100::tURL& url, tStatus2& status);

/// The parent's channel expert with a custom scale after it.
class tAIcustomScaleChannelExpert final : public virtual nQWMEL200::iChannelExpert,
                                          public virtual nQWMSEL200::iInputProviderExpert,
                                          public tScalingLink {
  QW_CLASS(tAIcustomScaleChannelExpert, nQWMEL200::iChannelExpert, nQWMSEL200::iInputProviderExpert,
           nQWMEL200::iChannelExpertScaler)
 public:
  tAIcustomScaleChannelExpert(const tCaseInsensitiveWString& name, nQWMEL200::iChannelExpert& parent,
                              nQWMEL200::iTaskFacade* facade, tStatus2& status);

  const tCaseInsensitiveWString& getName() const { return _name; }
  /// The name of the custom scale; empty for none.
  const tCaseInsensitiveWString& getScaleName() const;
  /// The scale after the parent's value; fetched at verification.
  void setScale(const tCustomScale& scale);
  void clearScale() { setScale({}); }

  void configureChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                           tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  /// The parent's tree without a scale; with one, the scale's node over it (a linear scale over a linear
  /// leaf folds into the leaf).
  const nQWMSEL200::iInputExpression* getInputExpression(std::uint32_t& changed, tStatus2& status) override;

 private:
  double _toParent(double value) const override { return _scale.toPrescaled(value); }
  bool _ownRange(double& minimum, double& maximum) const override;
  /// A newly named scale takes the parent's range unless its own was set.
  void _nameChanged();
  /// Its own attribute of that ID: the range only while a scale is named.
  nQWMEL200::iAttribute* _own(tAttributeID id) const;

  tCaseInsensitiveWString _name;
  nQWMEL200::iChannelExpert& _parent;
  nQWSIMDEV100::tAttributeStore _attributes;
  tCustomScale _scale;
  std::uint32_t _scaleChanged = 0;
  nQWMSEL200::tInputLinearScalingDataSpecification _expression;
  nQWMSEL200::tInputLinearScaleExpression _node;
  nQWMSEL200::tInputPolynomialScaleExpression _polynomial;
  nQWMSEL200::tInputTableScaleExpression _table;
};

class tAIcustomScaleExpert final : public tWrappingDeviceExpert<tAIcustomScaleChannelExpert> {
  QW_CLASS(tAIcustomScaleExpert, nQWMEL200::iDeviceExpert)
 public:
  tAIcustomScaleExpert() = default;
  ~tAIcustomScaleExpert() override;

  /// Fetches the scale of every channel that names one: -200378 for a scale that does not exist.
  void beginVerification(tStatus2& status) override;
  /// Passes each scaled channel's range down: -200077 for one that the device cannot measure.
  void verify(tStatus2& status) override;

 private:
  std::unique_ptr<tAIcustomScaleChannelExpert> _wrapChannel(const tCaseInsensitiveWString& name,
                                                            nQWMEL200::iChannelExpert& parentChannel,
                                                            nQWMEL200::iTaskFacade* facade,
                                                            tStatus2& status) override;
};

}  // namespace nQWSNSE100
