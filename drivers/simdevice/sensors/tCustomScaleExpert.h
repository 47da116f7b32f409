#pragma once

/// The custom-scale sensor experts: one body and a row per kind of channel that names its scale in an
/// attribute of its own (analog inputs and outputs, counter inputs, navigation channels). Such an expert
/// is the last of a channel's path, below its device: it keeps its parent, lets the parent make and
/// destroy the channel's expert, and wraps that expert. The wrapper adds the custom-scale name and, while
/// a scale is named, the channel's range in scaled units and the scale's units. An input's values go
/// through the scale after the parent's expression; an output's values go back through it (the line, the
/// reverse polynomial, the table read from its scaled side) to what the parent takes, after the range
/// has been checked in scaled units. The range reaches the device through the scale's way back. The
/// scale is fetched by name at the beginning of each verification, never while channels are created
/// (which may happen under a load's read lock); a range set after a verification is judged at once. Created
/// by class name; used by the task's one caller thread.

#include <memory>
#include <span>
#include <vector>

#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/inputExpressions.h"
#include "qwmsel/expressions/outputExpressions.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/sensors/customScale.h"
#include "simdevice/sensors/tScalingLink.h"
#include "simdevice/sensors/tWrappingDeviceExpert.h"

namespace nQWSNSE100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// What a channel kind names its scale and holds its range in.
struct tCustomScaleKind {
  const char* className;
  tAttributeID scaleName;
  /// The range attributes, in scaled units while a scale is named; 0 for a kind without a range.
  tAttributeID rangeMaximum = 0;
  tAttributeID rangeMinimum = 0;
  nQWMSEL200::tStreamDirection direction = nQWMSEL200::kStreamInput;
  std::span<const nQWSIMDEV100::tAttributeRow> rows = {};
};

/// Every kind of the body, one row per class: analog inputs, analog outputs, counter inputs, navigation.
std::span<const tCustomScaleKind> getCustomScaleKinds();
inline constexpr std::size_t kCustomScaleKindCount = 4;

/// The parent's channel expert with a custom scale after it (input) or before it (output).
class tCustomScaleChannelExpert final : public virtual nQWMEL200::iChannelExpert,
                                        public virtual nQWMSEL200::iInputProviderExpert,
                                        public virtual nQWMSEL200::iOutputProviderExpert,
                                        public tScalingLink {
  QW_CLASS(tCustomScaleChannelExpert, nQWMEL200::iChannelExpert, nQWMSEL200::iInputProviderExpert,
           nQWMSEL200::iOutputProviderExpert, nQWMEL200::iChannelExpertScaler)
 public:
  tCustomScaleChannelExpert(const tCustomScaleKind& kind, const tCaseInsensitiveWString& name,
                            nQWMEL200::iChannelExpert& parent, nQWMEL200::iTaskFacade* facade,
                            tStatus2& status);

  const tCaseInsensitiveWString& getName() const { return _name; }
  /// The name of the custom scale; empty for none.
  const tCaseInsensitiveWString& getScaleName() const;
  /// The scale of the channel's values; fetched at verification.
  void setScale(const tCustomScale& scale);
  void clearScale() { setScale({}); }
  /// -200077 naming the scale, its prescaled units, the units that the device's channel below measures
  /// or takes, and the channel, when the two differ.
  void checkPrescaledUnits(tStatus2& status) const;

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
  /// The parent's tree without a scale; with one, the range checked in scaled units and the scale's way
  /// back over it.
  const nQWMSEL200::iOutputExpression* getOutputExpression(std::uint32_t& changed, tStatus2& status) override;

 private:
  double _toParent(double value) const override { return _scale.toPrescaled(value); }
  bool _ownRange(double& minimum, double& maximum) const override;
  void _refuseOwnRange(double minimum, double maximum, tStatus2& status) const override;
  void _refuseRangeEnd(bool maximum, double value, const nQWSIMDEV100::tAllowedSpan& allowed,
                       tStatus2& status) const override;
  void _nameInRefusedRange(tStatus2& status) const override;
  /// A newly named scale takes the parent's range unless its own was set.
  void _nameChanged();
  /// Refuses an end of the range, as it is set, that the scale maps beyond what the device's channel
  /// measures or generates: -200077 naming the channel, the setting, its value, the span allowed and the
  /// scale. Judged only with the scale of the last verification while the store still holds it.
  void _checkRangeEnd(tAttributeID id, double value, tStatus2& status) const;
  /// The scaled values of an output's table, which its range must lie within; false for another scale.
  bool _outputTableSpan(double& lowest, double& highest) const;
  bool _beyondOutputTable(double value) const;
  /// The widest range of the experts below, in scaled units, within an output's table.
  bool widestRange(double& minimum, double& maximum) const override;
  /// Refuses an output's range beyond its table's scaled values, and an input's polynomial whose reverse
  /// coefficients do not undo its forward ones over its range, naming the scale.
  void _checkSettings(tStatus2& status) const override;
  /// The range of an input goes down through a polynomial's reverse coefficients and its readings come up
  /// through the forward ones: -200077 naming the scale, its reverse coefficients, the scaled value that
  /// they do not come back to and the value that they come back to instead, and the channel, where the two
  /// disagree within the range by more than a hundredth of its span.
  void _checkReverseCoefficients(double minimum, double maximum, tStatus2& status) const;
  /// Its own attribute of that ID: the range and the units only while a scale is named.
  nQWMEL200::iAttribute* _own(tAttributeID id) const;
  /// The provider of the parent of that direction, or null (and -50004 when `required`).
  template <class tProvider>
  tProvider* _parentProvider(tStatus2& status);

  const tCustomScaleKind& _kind;
  tCaseInsensitiveWString _name;
  nQWMEL200::iChannelExpert& _parent;
  nQWSIMDEV100::tAttributeStore _attributes;
  tCustomScale _scale;
  std::uint32_t _scaleChanged = 0;
  std::uint32_t _outputScaleChanged = 0;
  nQWMSEL200::tInputLinearScalingDataSpecification _expression;
  tInputNodes _inputNodes;
  const nQWMSEL200::iInputExpression* _inputTop = nullptr;
  const nQWMSEL200::iInputExpression* _inputBelow = nullptr;
  nQWMSEL200::tOutputLimitVerifyingExpression _outputLimits;
  nQWMSEL200::tOutputLinearScaleExpression _outputLine;
  nQWMSEL200::tOutputPolynomialScaleExpression _outputPolynomial;
  nQWMSEL200::tOutputTableScaleExpression _outputTable;
  tCustomScale _outputBuiltFrom;
  double _outputMinimum = 0, _outputMaximum = 0;
  const nQWMSEL200::iOutputExpression* _outputBelow = nullptr;
};

/// The body of every custom-scale expert of the table.
class tCustomScaleExpert : public tWrappingDeviceExpert<tCustomScaleChannelExpert> {
  QW_CLASS(tCustomScaleExpert, nQWMEL200::iDeviceExpert)
 public:
  explicit tCustomScaleExpert(const tCustomScaleKind& kind) : _kind(kind) {}
  ~tCustomScaleExpert() override;

  /// Fetches the scale of every channel that names one: -200378 for a scale that does not exist, -200077
  /// for one whose prescaled units are not those of the channel below.
  void beginVerification(tStatus2& status) override;
  /// Passes each scaled channel's range down: -200077 for one that the device cannot measure or generate,
  /// naming the scale.
  void verify(tStatus2& status) override;

 private:
  std::unique_ptr<tCustomScaleChannelExpert> _wrapChannel(const tCaseInsensitiveWString& name,
                                                          nQWMEL200::iChannelExpert& parentChannel,
                                                          nQWMEL200::iTaskFacade* facade,
                                                          tStatus2& status) override;

  const tCustomScaleKind& _kind;
};

/// The class of row `kRow`, registered under the row's class name.
template <std::size_t kRow>
class tCustomScaleExpertOf final : public tCustomScaleExpert {
  QW_CLASS(tCustomScaleExpertOf, tCustomScaleExpert)
 public:
  tCustomScaleExpertOf() : tCustomScaleExpert(getCustomScaleKinds()[kRow]) {}
};

QW_DEFINE_CLASS_TEMPLATE(template <std::size_t kRow>, tCustomScaleExpertOf<kRow>);

}  // namespace nQWSNSE100
