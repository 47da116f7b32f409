#pragma once

/// The sensor experts of the simulated device: one body and a table with a row per sensor (thermocouple,
/// RTD, bridge and the others that a channel's scale names ask for). A sensor expert is the last expert of
/// a channel's path, below its parent; it lets the parent make the channel's expert and wraps it: the
/// wrapper holds the sensor's settings (answering those first, then the parent's) and puts the sensor's
/// scaling after the parent's expression. Thermocouples (with their cold junction), RTDs, thermistors,
/// current, resistance, bridges and strain gages scale through the library's sensor scalers; the others
/// scale linearly by their sensitivity, or not at all. The custom-scale experts have a body of their own
/// (tCustomScaleExpert.h). Created by class name; used by the task's one caller thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/iExpression.h"
#include "simdevice/experts/channelExperts.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/sensors/tScalingLink.h"
#include "simdevice/sensors/tWrappingDeviceExpert.h"
#include "simdevice/teds/dataSheetScaling.h"

namespace nQWSIMDEV100 {
class tBridgeChannelExpert;
}  // namespace nQWSIMDEV100

namespace nQWSNSE100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// How a sensor turns its parent's value into its own.
enum class tSensorScaling : std::uint32_t {
  /// The parent's value as it is.
  kNone,
  /// Volts over the sensitivity, which is given in millivolts per unit.
  kSensitivity,
  /// Volts over the shunt resistance.
  kCurrent,
  /// Volts over the excitation current.
  kResistance,
  kThermocouple,
  kRTD,
  kThermistor,
  /// Millivolts per volt of excitation, then the bridge's two-point, table or polynomial scaling.
  kBridge,
  kStrain,
  /// One quantity derived from the strains of the rosette's gages, which are other channels of the device.
  kRosette,
  /// The line and unit of the data sheet of the channel's sensor (simdevice/teds/dataSheetScaling.h).
  kDataSheet,
};

struct tSensorKind {
  std::u16string_view sensorName;
  const char* className;
  std::span<const nQWSIMDEV100::tAttributeRow> rows;
  tSensorScaling scaling = tSensorScaling::kNone;
  /// The sensitivity setting of kSensitivity.
  tAttributeID sensitivity = 0;
  /// Whether the device measures over the sensor's range, converted to volts.
  bool passesRange = true;
  /// The unit description of the sensor's values; none for a sensor that reads the device's volts.
  std::span<const nQWSIMDEV100::tAttributeRow> unit = {};
};

/// Every sensor of the body, one row per class.
std::span<const tSensorKind> getSensorKinds();
/// The row of a sensor name, ignoring case; null for a name without one.
const tSensorKind* findSensorKind(std::u16string_view sensorName);

/// The parent's channel expert with a sensor after it.
class tSensorChannelExpert final : public virtual nQWMEL200::iChannelExpert,
                                   public virtual nQWMSEL200::iInputProviderExpert,
                                   public tScalingLink,
                                   public nQWSIMDEV100::iSensorValues {
  QW_CLASS(tSensorChannelExpert, nQWMEL200::iChannelExpert, nQWMSEL200::iInputProviderExpert,
           nQWMEL200::iChannelExpertScaler)
 public:
  tSensorChannelExpert(const tSensorKind& kind, const tCaseInsensitiveWString& name,
                       nQWMEL200::iChannelExpert& parent, nQWMEL200::iTaskFacade* facade, tStatus2& status);
  ~tSensorChannelExpert() override;

  const tCaseInsensitiveWString& getName() const { return _name; }
  /// The device's channel that the path measures with, through whatever experts lie between; null when
  /// the path stands on no channel of the simulated device.
  nQWSIMDEV100::tSimulatedChannelExpert* getMeasuredChannel() const { return _measured; }
  /// The bridge module's channel that the path reads, or null.
  nQWSIMDEV100::tBridgeChannelExpert* getBridge() const { return _bridge; }

  void configureChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                           tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  /// The parent's tree followed by the sensor's scaling; rebuilt when a setting or the parent changed. A
  /// channel derived from a rosette combines the trees of its gages instead, built anew each time.
  const nQWMSEL200::iInputExpression* getInputExpression(std::uint32_t& changed, tStatus2& status) override;
  const nQWMSEL200::iInputExpression* buildSensorTree(
      std::vector<std::unique_ptr<nQWMSEL200::iInputExpression>>& nodes, tStatus2& status) override;

 private:
  /// The reading in volts that gives a value of the sensor's units: the sensor's scaling backwards.
  double _toParent(double value) const override;
  bool _ownRange(double& minimum, double& maximum) const override;
  /// Refuses settings that the sensor's scaling cannot work with, naming the channel, the setting and its
  /// value: -200709 for a channel made from a data sheet that its physical channel lacks, -200077 for an
  /// excitation of 0 where the scaling divides by it, a thermistor without coefficients, and a bridge's
  /// table or polynomial that cannot map.
  void _checkSettings(tStatus2& status) const override;
  /// What the calibrations of a bridge or strain gage found: the output of the unloaded bridge (6125),
  /// which is taken off its readings, and the gain adjustment (6463), which multiplies what they give. The
  /// channel's own settings, else its parent's; 0 and 1 where neither holds them, and for other sensors.
  struct tBridgeCorrection {
    double initial = 0;
    double gain = 1;
    bool operator==(const tBridgeCorrection&) const = default;
  };
  tBridgeCorrection _bridgeCorrection() const;
  /// The strain that a strain gage's bridge reads at an output of `ratio` times its excitation.
  double _strainOf(double ratio) const;
  /// Whether a cold junction can be read from the channel: one of the task's on the device, or a physical
  /// channel of the device, named with or without it, other than the thermocouple's own and other than one
  /// that another thermocouple reads (`thermocouple` is set then).
  bool _isJunctionChannel(const tCaseInsensitiveWString& name, bool& thermocouple) const;
  void _refuseOwnRange(double minimum, double maximum, tStatus2& status) const override;
  /// The widest range of the experts below, within the temperatures or values that the sensor gives (the
  /// span of its range settings): a curve continued past them, as an RTD's past no resistance, gives none.
  bool widestRange(double& minimum, double& maximum) const override;
  void _refuseRangeEnd(bool maximum, double value, const nQWSIMDEV100::tAllowedSpan& allowed,
                       tStatus2& status) const override;
  /// The number of the setting, from this expert or else its parent; `fallback` when neither has it.
  template <class T>
  T _setting(tAttributeID id, T fallback) const;
  using tNodes = std::vector<std::unique_ptr<nQWMSEL200::iInputExpression>>;
  /// The sensor's scaling over `tree`, its nodes appended to `nodes`; null when they cannot be made.
  const nQWMSEL200::iInputExpression* _scalingOver(const nQWMSEL200::iInputExpression* tree, tNodes& nodes,
                                                   tStatus2& status) const;
  /// The rosette's quantity over the sensor trees of its gages; -200077 naming the gages attribute when
  /// they are not the gages of such a rosette on the device.
  const nQWMSEL200::iInputExpression* _rosetteOver(tNodes& nodes, tStatus2& status) const;
  /// A bridge's values are millivolts per volt until a scaling gives them its physical quantity's units;
  /// a rosette's angles are in degrees; a data sheet names its own unit.
  void _updateUnit();
  /// The scaling that the data sheet of the channel's physical channel gives, read when it was last asked.
  const nQWSIMDEV100::tDataSheetScaling& _dataSheet() const;

  const tSensorKind& _kind;
  tCaseInsensitiveWString _name;
  nQWMEL200::iChannelExpert& _parent;
  /// The device's channel below, when the sensor is the first expert over it.
  nQWSIMDEV100::tSimulatedChannelExpert* _deviceChannel;
  nQWSIMDEV100::tSimulatedChannelExpert* _measured;
  /// The bridge module's channel below, through whatever experts lie between; null on other devices.
  nQWSIMDEV100::tBridgeChannelExpert* _bridge;
  nQWSIMDEV100::tAttributeStore _attributes;
  tNodes _nodes;
  const nQWMSEL200::iInputExpression* _built = nullptr;
  bool _settingsChanged = true;
  /// The correction that the built tree applies: a parent's calibration settings change without this
  /// expert hearing of it.
  tBridgeCorrection _builtCorrection;
  mutable nQWSIMDEV100::tDataSheetScaling _sheet;
};

/// The body of every sensor expert of the table.
class tSensorExpert : public tWrappingDeviceExpert<tSensorChannelExpert> {
  QW_CLASS(tSensorExpert, nQWMEL200::iDeviceExpert)
 public:
  explicit tSensorExpert(const tSensorKind& kind) : _kind(kind) {}
  ~tSensorExpert() override;
  /// Passes each channel's range down: -200077 for one that the device cannot measure.
  void verify(tStatus2& status) override;

  const tSensorKind& getKind() const { return _kind; }

 private:
  std::unique_ptr<tSensorChannelExpert> _wrapChannel(const tCaseInsensitiveWString& name,
                                                     nQWMEL200::iChannelExpert& parentChannel,
                                                     nQWMEL200::iTaskFacade* facade,
                                                     tStatus2& status) override;

  const tSensorKind& _kind;
};

/// The class of row `kRow`, registered under the row's class name.
template <std::size_t kRow>
class tSensorExpertOf final : public tSensorExpert {
  QW_CLASS(tSensorExpertOf, tSensorExpert)
 public:
  tSensorExpertOf() : tSensorExpert(getSensorKinds()[kRow]) {}
};

QW_DEFINE_CLASS_TEMPLATE(template <std::size_t kRow>, tSensorExpertOf<kRow>);

/// Registers every sensor expert of the table, and the custom-scale experts, with the object broker;
/// `withdrawSensorExpertClasses` takes them back.
void enrollSensorExpertClasses();
void withdrawSensorExpertClasses();

}  // namespace nQWSNSE100
