#pragma once

/// The attributes of the simulated device's experts, made from one table of rows: each row gives the ID,
/// the value type, the default and the allowed span, and whether a running task takes a change of it.
/// A store owns the attributes of one expert and their range records; every set reaches its observer,
/// which tells the expert that something changed. Used by the task's one caller thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/rows.h"
#include "qwmel/attributes/tAttributeObservable.h"
#include "qwmel/ranges/rangeFlyweights.h"

namespace nQWSIMDEV100 {

/// The highest frequency, in hertz, that an analog input measuring frequency as a voltage takes.
inline constexpr double kFrequencyToVoltageMaximum = 1e6;
/// The range of a counter input's measurement, in its units, until the user sets one; a duty cycle's is 0
/// to 1 instead.
inline constexpr double kCounterInputDefaultMinimum = 2;
inline constexpr double kCounterInputDefaultMaximum = 100;

/// The units that the device's channels and its sensors take, one list for each quantity: they measure and
/// generate in these and no others.
inline constexpr std::int32_t kVoltageUnits[] = {kUnitsVolts};
inline constexpr std::int32_t kCurrentUnits[] = {kUnitsAmperes};
inline constexpr std::int32_t kLengthUnits[] = {kUnitsMeters};
inline constexpr std::int32_t kAngleUnits[] = {kUnitsDegrees};
inline constexpr std::int32_t kVelocityUnits[] = {kUnitsMetersPerSecond};
inline constexpr std::int32_t kFrequencyUnits[] = {kUnitsHertz};
inline constexpr std::int32_t kTimeUnits[] = {kDurationSeconds};

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// kChannelName and kScaleName are texts that name channels (or terminals) or a scale and are stored as
/// such.
enum class tValueKind : std::uint32_t {
  kI32,
  kU32,
  kU64,
  kF64,
  kText,
  kF64Vector,
  kChannelName,
  kScaleName,
  kI32Vector,
  kTextVector,
  kTime,
  /// A clock source whose device runs from the text of its row when asked for "" or "OnboardClock".
  kClockSource,
};

/// One attribute of an expert. Numbers keep their default and span as doubles, which hold every value the
/// table uses exactly; a text has its default in `text` and no span; lists start empty and a time at zero,
/// without a span. A signed 32-bit attribute with `choices` (ascending) takes only those values instead of a
/// span, and its default, which it reads until it is set.
struct tAttributeRow {
  tAttributeID id;
  tValueKind kind;
  double defaultValue = 0;
  double minimum = 0;
  double maximum = 0;
  const char16_t* text = nullptr;
  /// A task that holds its resources commits a change to the device and reads back what the device runs
  /// with; a running task takes none.
  bool live = false;
  std::span<const std::int32_t> choices = {};
};

/// The settings of one channel of the device by its channel type (10100 analog input and so on), which
/// channel creation writes; the sensor experts of a channel hold the settings of their sensor. Empty for
/// another channel type.
std::span<const tAttributeRow> channelAttributeRows(std::int32_t channelType);

/// The measurement types that an analog input of the device takes.
std::span<const std::int32_t> analogInputMeasurementTypes();

/// The device's task-level timing, trigger, export, buffer and condition attributes beside its sample
/// clock: every attribute that the timing and trigger configuration writes, with the device's defaults and
/// spans.
std::span<const tAttributeRow> timingAndTriggerRows();

/// The sample clock of the device divides a fixed timebase, so the rate that it runs at is the nearest one
/// it can divide down to.
double actualSampleRate(double requested);

/// The attributes of one expert.
class tAttributeStore final : public nQWMEL200::iAttributeObserver,
                              public nQWMEL200::iAttributeCommittalStrategy,
                              public nQWMEL200::iAttributeRetrievalStrategy {
 public:
  /// `changed` hears the ID of every attribute that was set.
  explicit tAttributeStore(std::function<void(tAttributeID)> changed);
  ~tAttributeStore() override;
  tAttributeStore(const tAttributeStore&) = delete;
  tAttributeStore& operator=(const tAttributeStore&) = delete;

  /// Judges a new value of a double attribute before it is taken: an error refuses it and changes nothing.
  using tCheck = std::function<void(tAttributeID, double, tStatus2&)>;
  /// Adds what the expert knows to a refusal of a double attribute by its span.
  using tRefusal = std::function<void(tAttributeID, tStatus2&)>;
  /// The expert's check of new double values and its part of their refusals; none by default.
  void setValueChecks(tCheck check, tRefusal refusal);
  void checkValue(tAttributeID id, double value, tStatus2& status) const;
  void completeRefusal(tAttributeID id, tStatus2& status) const;

  /// Makes one attribute per row, owned by `owner` (may be null), but for IDs that the store already holds;
  /// -50352 when one cannot be made.
  void create(std::span<const tAttributeRow> rows, nQWMEL200::iTaskFacade* owner, tStatus2& status);
  /// The attribute of the ID, or null without an error for an ID that the expert does not hold.
  nQWMEL200::iAttribute* find(tAttributeID id) const;
  template <class T, class S = nQWMEL200::tAttributeSerializationStrategy>
  nQWMEL200::tAttribute<T, S>* typed(tAttributeID id) const {
    return nQWOBK100::classCast<nQWMEL200::tAttribute<T, S>>(find(id));
  }
  /// The names that a channel-name attribute holds, or empty when the expert does not hold it.
  tCaseInsensitiveWString channelNames(tAttributeID id) const {
    auto* attribute =
        typed<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy>(id);
    return attribute ? attribute->getCoercedValue() : tCaseInsensitiveWString();
  }
  /// The current value of a number attribute, or `fallback` when the expert does not hold it.
  template <class T>
  T value(tAttributeID id, T fallback) const {
    auto* attribute = typed<T>(id);
    return attribute ? attribute->getCoercedValue() : fallback;
  }
  /// The device's own value for a size: it becomes the default, and the current value too unless the user
  /// or the task set one.
  void setDeviceDefault(tAttributeID id, std::uint64_t value, tStatus2& status);
  /// Gives a double attribute the span of values that it takes from now on.
  void setSpan(tAttributeID id, double minimum, double maximum);
  /// Whether the user set the attribute.
  bool isUserSet(tAttributeID id) const;
  /// Gives a number attribute that the user has not set a new default, which it then holds.
  template <class T>
  void setDefaultUnlessUserSet(tAttributeID id, const T& value, tStatus2& status) {
    auto* attribute = typed<T>(id);
    if (attribute && !isUserSet(id) && attribute->getDefaultValue() != value)
      attribute->setDefaultValue(value, status);
  }
  /// When the task gives its resources back: each setting that the device reads back keeps what the device
  /// took last, and reads as that without the device until the setting changes.
  void keepDeviceValues();
  /// Writes every user-desired value in table order.
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) const;

  void notify(const nQWMEL200::iAttribute& previous, nQWMEL200::iAttribute& attribute,
              tStatus2& status) override;
  /// Hands the value to the device, which takes it when the task is verified again: 1, a new verification.
  std::uint32_t commit(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  /// Reads back what the device runs with.
  void retrieve(nQWMEL200::iAttribute& attribute, tStatus2& status) override;

 private:
  struct tEntry;
  std::vector<std::unique_ptr<tEntry>> _entries;
  std::function<void(tAttributeID)> _changed;
  tCheck _check;
  tRefusal _refusal;
};

}  // namespace nQWSIMDEV100
