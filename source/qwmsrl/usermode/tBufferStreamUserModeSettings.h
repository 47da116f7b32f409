#pragma once

/// The settings of a user-mode buffered stream, as the stream experts fill them and the runtime hands them
/// to the stream's supervisor: what input and output share, and what each direction adds. Every field
/// carries a change flag (1 = changed); a new object has every flag set, and a setter marks a field only
/// when its value really changes. The direction-specific extension record is owned and may be missing
/// after a failed allocation: its fields then read as 0 and its setters do nothing.
///
/// Every accessor takes the status last; setters and makeChanged do nothing when it holds an error.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "qwmsrl/core/settingsBase.h"

namespace nQWMSRL100 {

/// Deployments of the buffer accessor: 2 and 3 reach the buffer updater through a dispatcher, 1 and 3
/// are reported to the kernel component as a flag.
enum tBufferInputStreamAccessorDeployment : std::uint32_t {};
enum tBufferOutputStreamAccessorDeployment : std::uint32_t {};

/// The largest buffer that a stream's attach request to the kernel component can describe: the main
/// buffer size times the sample size must not exceed it.
inline constexpr std::uint64_t kLargestBufferInBytes = 4294967295ull;

}  // namespace nQWMSRL100

namespace nQWMSL100 {
/// How a stream waits for its peer: 2 yields between polls, 3 sleeps the sleep time.
enum tBehavior : std::uint32_t {};
}  // namespace nQWMSL100

/// Getter, setter and change-flag operations of one flagged field `_name` of type `type`.
#define QW_FLAGGED_FIELD(Name, type, member)                                  \
  type get##Name(tStatus2&) const { return member.value; }                    \
  void set##Name(const type& value, tStatus2& status) {                       \
    if (status.isNotFatal()) member.set(value);                               \
  }                                                                           \
  std::uint32_t is##Name##Changed(tStatus2&) const { return member.changed; } \
  void make##Name##Changed(tStatus2& status) {                                \
    if (status.isNotFatal()) member.makeChanged();                            \
  }

/// The same for a field of the extension record `_extension`.
#define QW_EXTENSION_FIELD(Name, type, member)                                                             \
  type get##Name(tStatus2&) const { return _extension ? _extension->member.value : type{}; }               \
  void set##Name(const type& value, tStatus2& status) {                                                    \
    if (status.isNotFatal() && _extension) _extension->member.set(value);                                  \
  }                                                                                                        \
  std::uint32_t is##Name##Changed(tStatus2&) const { return _extension ? _extension->member.changed : 0; } \
  void make##Name##Changed(tStatus2& status) {                                                             \
    if (status.isNotFatal() && _extension) _extension->member.makeChanged();                               \
  }

namespace nQWMSRL100 {

using nQWHXT100::kNoPrimitiveID;

class tBufferStreamUserModeSettings : public nQWHXT100::tPrimitiveSettings {
  QW_CLASS(tBufferStreamUserModeSettings, nQWHXT100::tPrimitiveSettings)

 public:
  QW_FLAGGED_FIELD(KernelPrimitiveID, std::uint32_t, _kernelPrimitiveID)
  QW_FLAGGED_FIELD(MainBufferSizeInSampleAggregates, std::uint32_t, _mainBufferSize)
  QW_FLAGGED_FIELD(SampleAggregateSizeInBytes, std::uint32_t, _sampleSize)
  QW_FLAGGED_FIELD(IsDAQEventMessagingEnabled, std::uint32_t, _eventMessaging)
  QW_FLAGGED_FIELD(PostDoneMessagesEnabled, std::uint32_t, _postDone)
  QW_FLAGGED_FIELD(PostErrorMessagesEnabled, std::uint32_t, _postError)

  const std::string& getBufferUpdaterDispatcherName(tStatus2&) const { return _dispatcherName.value; }
  /// A name that cannot be copied leaves the old one and raises -50352.
  void setBufferUpdaterDispatcherName(const std::string& name, tStatus2& status);
  std::uint32_t isBufferUpdaterDispatcherNameChanged(tStatus2&) const { return _dispatcherName.changed; }
  void makeBufferUpdaterDispatcherNameChanged(tStatus2& status) {
    if (status.isNotFatal()) _dispatcherName.makeChanged();
  }

 protected:
  tBufferStreamUserModeSettings() = default;
  tBufferStreamUserModeSettings(const tBufferStreamUserModeSettings&) = default;
  tBufferStreamUserModeSettings& operator=(const tBufferStreamUserModeSettings&) = default;

  static constexpr auto fields() {
    return std::tuple{
        &tBufferStreamUserModeSettings::_kernelPrimitiveID, &tBufferStreamUserModeSettings::_mainBufferSize,
        &tBufferStreamUserModeSettings::_sampleSize,        &tBufferStreamUserModeSettings::_dispatcherName,
        &tBufferStreamUserModeSettings::_eventMessaging,    &tBufferStreamUserModeSettings::_postDone,
        &tBufferStreamUserModeSettings::_postError};
  }

  void _assignChanged(const tBufferStreamUserModeSettings& other) {
    nFlaggedFields::assignChanged(*this, other, fields());
  }
  void _accept() { nFlaggedFields::accept(*this, fields()); }
  bool _anyChanged() const { return nFlaggedFields::anyChanged(*this, fields()); }
  void _write(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const;
  void _read(nQWOBK100::iObjectReader& reader, tLongStatus& status);

 private:
  tFlagged<std::uint32_t> _kernelPrimitiveID{kNoPrimitiveID};
  tFlagged<std::uint32_t> _mainBufferSize{0};
  tFlagged<std::uint32_t> _sampleSize{0};
  tFlagged<std::string> _dispatcherName;
  tFlagged<std::uint32_t> _eventMessaging{1};
  tFlagged<std::uint32_t> _postDone{1};
  tFlagged<std::uint32_t> _postError{1};
};

/// What both directions add to the shared part: the owned extension record, copy and assignment, the
/// change operations and the wire form over the field lists of `tSelf` (its own `fields()` and
/// `kExtensionFields`, after the shared part's).
template <class tSelf, class tExtension>
class tBufferStreamDirectionSettings : public tCloneableSettings<tSelf, tBufferStreamUserModeSettings> {
 public:
  tBufferStreamDirectionSettings() : _extension(_makeExtension(nullptr)) {}
  tBufferStreamDirectionSettings(const tBufferStreamDirectionSettings& other)
      : nQWOBK100::tObject(other),
        tCloneableSettings<tSelf, tBufferStreamUserModeSettings>(other),
        _extension(_makeExtension(other._extension.get())) {}
  /// The shared part and, when both sides have one, the extension record's contents.
  tBufferStreamDirectionSettings& operator=(const tBufferStreamDirectionSettings& other) {
    if (this == &other) return *this;
    tBufferStreamUserModeSettings::operator=(other);
    if (_extension && other._extension) *_extension = *other._extension;
    return *this;
  }

  void assignChanged(const tSelf& other, tStatus2& status);
  /// -89000 when `other` is of another class.
  void easyAssignChanged(const nQWHXT100::iPrimitiveSettings& other, tStatus2& status);
  void acceptChanges(tStatus2& status);

  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  bool hasExtension() const { return _extension != nullptr; }

 protected:
  static std::unique_ptr<tExtension> _makeExtension(const tExtension* from);

  std::unique_ptr<tExtension> _extension;
};

struct tBufferInputStreamExtension {
  tFlagged<nQWMSL100::tBehavior> behavior{nQWMSL100::tBehavior{2}};
  tFlagged<std::uint32_t> sleepTime{1};
  tFlagged<std::uint32_t> snapshotGetAvailable{0};
};

struct tBufferOutputStreamExtension {
  tFlagged<nQWMSL100::tBehavior> behavior{nQWMSL100::tBehavior{2}};
  tFlagged<std::uint32_t> sleepTime{1};
  tFlagged<std::uint32_t> effectiveHardwareBufferSize{0};
  tFlagged<std::uint32_t> dataTransferUnitSize{1};
  tFlagged<std::uint32_t> isContinuous{0};
  tFlagged<std::uint32_t> totalToGenerate{0};
};

class tBufferInputStreamUserModeSettings final
    : public tBufferStreamDirectionSettings<tBufferInputStreamUserModeSettings, tBufferInputStreamExtension> {
  QW_CLASS(tBufferInputStreamUserModeSettings, tBufferStreamUserModeSettings)

 public:
  using tExtension = tBufferInputStreamExtension;

  virtual const char* getSupervisorClassName(tStatus2& status) const;

  QW_FLAGGED_FIELD(MirrorBufferSizeInSampleAggregates, std::uint32_t, _mirrorBufferSize)
  QW_FLAGGED_FIELD(IsContinuous, std::uint32_t, _isContinuous)
  QW_FLAGGED_FIELD(IsOverwritingInMainBufferAllowed, std::uint32_t, _overwritingAllowed)
  QW_FLAGGED_FIELD(AccessorDeployment, tBufferInputStreamAccessorDeployment, _deployment)
  QW_FLAGGED_FIELD(SampleAggregatesPerSecond, double, _rate)
  QW_FLAGGED_FIELD(TotalSampleAggregatesToAcquire, std::uint64_t, _total)
  QW_FLAGGED_FIELD(PreReferenceTriggerSampleAggregates, std::uint32_t, _pretrigger)
  QW_EXTENSION_FIELD(Behavior, nQWMSL100::tBehavior, behavior)
  QW_EXTENSION_FIELD(SleepTime, std::uint32_t, sleepTime)
  QW_EXTENSION_FIELD(SnapshotGetAvailable, std::uint32_t, snapshotGetAvailable)

  /// True when a change needs a new kernel link (not the values taken on every applySettings).
  bool requiresModifiedLinks(tStatus2& status) const;

 private:
  friend class tBufferStreamDirectionSettings<tBufferInputStreamUserModeSettings,
                                              tBufferInputStreamExtension>;

  /// The fields after the shared part's, in wire order.
  static constexpr auto fields() {
    return std::tuple{&tBufferInputStreamUserModeSettings::_mirrorBufferSize,
                      &tBufferInputStreamUserModeSettings::_isContinuous,
                      &tBufferInputStreamUserModeSettings::_overwritingAllowed,
                      &tBufferInputStreamUserModeSettings::_deployment,
                      &tBufferInputStreamUserModeSettings::_rate,
                      &tBufferInputStreamUserModeSettings::_total,
                      &tBufferInputStreamUserModeSettings::_pretrigger};
  }
  static constexpr auto kExtensionFields =
      std::tuple{&tExtension::behavior, &tExtension::sleepTime, &tExtension::snapshotGetAvailable};

  tFlagged<std::uint32_t> _mirrorBufferSize{0};
  tFlagged<std::uint32_t> _isContinuous{0};
  tFlagged<std::uint32_t> _overwritingAllowed{0};
  tFlagged<tBufferInputStreamAccessorDeployment> _deployment{tBufferInputStreamAccessorDeployment{0}};
  tFlagged<double> _rate{0.0};
  tFlagged<std::uint64_t> _total{0};
  tFlagged<std::uint32_t> _pretrigger{0};
};

class tBufferOutputStreamUserModeSettings final
    : public tBufferStreamDirectionSettings<tBufferOutputStreamUserModeSettings,
                                            tBufferOutputStreamExtension> {
  QW_CLASS(tBufferOutputStreamUserModeSettings, tBufferStreamUserModeSettings)

 public:
  using tExtension = tBufferOutputStreamExtension;

  virtual const char* getSupervisorClassName(tStatus2& status) const;

  QW_FLAGGED_FIELD(IsRegenerationFromMainBufferAllowed, std::uint32_t, _regenerationAllowed)
  QW_FLAGGED_FIELD(UseOnlyOnboardMemory, std::uint32_t, _onboardOnly)
  QW_FLAGGED_FIELD(AccessorDeployment, tBufferOutputStreamAccessorDeployment, _deployment)
  QW_FLAGGED_FIELD(SampleAggregatesProducedPrimitiveID, std::uint32_t, _producedPrimitiveID)
  QW_FLAGGED_FIELD(SampleAggregatesProducedControlCode, std::uint32_t, _producedControlCode)
  QW_FLAGGED_FIELD(DeviceFIFOTransferRequestConditionInBytes, std::uint32_t, _fifoCondition)
  QW_EXTENSION_FIELD(Behavior, nQWMSL100::tBehavior, behavior)
  QW_EXTENSION_FIELD(SleepTime, std::uint32_t, sleepTime)
  QW_EXTENSION_FIELD(EffectiveHardwareBufferSizeInBytes, std::uint32_t, effectiveHardwareBufferSize)
  QW_EXTENSION_FIELD(DataTransferUnitSizeInBytes, std::uint32_t, dataTransferUnitSize)
  QW_EXTENSION_FIELD(IsContinuous, std::uint32_t, isContinuous)
  QW_EXTENSION_FIELD(TotalSampleAggregatesToGenerate, std::uint32_t, totalToGenerate)

  bool requiresModifiedLinks(tStatus2& status) const;

 private:
  friend class tBufferStreamDirectionSettings<tBufferOutputStreamUserModeSettings,
                                              tBufferOutputStreamExtension>;

  static constexpr auto fields() {
    return std::tuple{&tBufferOutputStreamUserModeSettings::_regenerationAllowed,
                      &tBufferOutputStreamUserModeSettings::_onboardOnly,
                      &tBufferOutputStreamUserModeSettings::_deployment,
                      &tBufferOutputStreamUserModeSettings::_producedPrimitiveID,
                      &tBufferOutputStreamUserModeSettings::_producedControlCode,
                      &tBufferOutputStreamUserModeSettings::_fifoCondition};
  }
  static constexpr auto kExtensionFields = std::tuple{&tExtension::behavior,
                                                      &tExtension::sleepTime,
                                                      &tExtension::effectiveHardwareBufferSize,
                                                      &tExtension::dataTransferUnitSize,
                                                      &tExtension::isContinuous,
                                                      &tExtension::totalToGenerate};

  tFlagged<std::uint32_t> _regenerationAllowed{0};
  tFlagged<std::uint32_t> _onboardOnly{0};
  tFlagged<tBufferOutputStreamAccessorDeployment> _deployment{tBufferOutputStreamAccessorDeployment{0}};
  tFlagged<std::uint32_t> _producedPrimitiveID{kNoPrimitiveID};
  tFlagged<std::uint32_t> _producedControlCode{0};
  tFlagged<std::uint32_t> _fifoCondition{1};
};

extern template class tBufferStreamDirectionSettings<tBufferInputStreamUserModeSettings,
                                                     tBufferInputStreamExtension>;
extern template class tBufferStreamDirectionSettings<tBufferOutputStreamUserModeSettings,
                                                     tBufferOutputStreamExtension>;

}  // namespace nQWMSRL100
