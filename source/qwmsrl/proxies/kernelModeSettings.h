#pragma once

/// The settings of the kernel half of a buffered stream: where the buffer's accessor runs and the name of
/// the dispatcher that the kernel-side buffer updater calls. They name the kernel-side supervisor that the
/// runtime creates in the kernel component, and travel there serialised.
///
/// Change flags let the runtime apply only what changed to a running primitive. Here they start clear,
/// and every setter sets its flag, whether or not the value differs.

#include <cstdint>
#include <string>
#include <tuple>

#include "qwmsrl/core/settingsBase.h"

namespace nQWMSRL100 {

/// Where the accessor of a buffer runs (the user-mode settings' enumeration).
using tAccessorDeployment = std::uint32_t;

/// The shared body of both directions; `tSelf` names the class and its supervisor.
template <class tSelf>
class tBufferStreamKernelModeSettings : public tCloneableSettings<tSelf> {
 public:
  tBufferStreamKernelModeSettings() {
    _accessorDeployment.accept();
    _bufferUpdaterDispatcherName.accept();
  }

  /// A new string: the kernel-side supervisor class.
  std::string getSupervisorClassName(tStatus2&) const { return tSelf::kSupervisorClassName; }

  tAccessorDeployment getAccessorDeployment(tStatus2&) const { return _accessorDeployment.value; }
  bool isChangedAccessorDeployment(tStatus2&) const { return _accessorDeployment.isChanged(); }
  void makeChangedAccessorDeployment(tStatus2& status) {
    if (!status.isFatal()) _accessorDeployment.makeChanged();
  }

  void setBufferUpdaterDispatcherName(const std::string& name, tStatus2& status);
  const std::string& getBufferUpdaterDispatcherName(tStatus2&) const {
    return _bufferUpdaterDispatcherName.value;
  }
  bool isChangedBufferUpdaterDispatcherName(tStatus2&) const {
    return _bufferUpdaterDispatcherName.isChanged();
  }
  void makeChangedBufferUpdaterDispatcherName(tStatus2& status) {
    if (!status.isFatal()) _bufferUpdaterDispatcherName.makeChanged();
  }

  /// Takes each value of `other` that is flagged there or differs from this one's, and flags it here.
  void assignChanged(const tSelf& other, tStatus2& status);
  /// assignChanged from settings that must be of this class (-89000 otherwise).
  void easyAssignChanged(const nQWHXT100::iPrimitiveSettings& other, tStatus2& status);
  void acceptChanges(tStatus2& status) {
    if (!status.isFatal()) nFlaggedFields::accept(static_cast<tSelf&>(*this), kFields);
  }

  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

 protected:
  void _setAccessorDeployment(tAccessorDeployment deployment, tStatus2& status) {
    if (status.isFatal()) return;
    _accessorDeployment.value = deployment;
    _accessorDeployment.makeChanged();
  }

 private:
  tFlagged<tAccessorDeployment> _accessorDeployment;
  tFlagged<std::string> _bufferUpdaterDispatcherName;

 public:
  /// The fields in wire order.
  static constexpr auto kFields = std::tuple{&tBufferStreamKernelModeSettings::_accessorDeployment,
                                             &tBufferStreamKernelModeSettings::_bufferUpdaterDispatcherName};
};

class tBufferInputStreamKernelModeSettings final
    : public tBufferStreamKernelModeSettings<tBufferInputStreamKernelModeSettings> {
  QW_CLASS(tBufferInputStreamKernelModeSettings, nQWHXT100::tPrimitiveSettings)
 public:
  static constexpr const char* kSupervisorClassName = "nQWMSRL100::tBufferInputStreamKernelModeSupervisor";
  void setAccessorDeployment(tAccessorDeployment deployment, tStatus2& status) {
    _setAccessorDeployment(deployment, status);
  }
};

class tBufferOutputStreamKernelModeSettings final
    : public tBufferStreamKernelModeSettings<tBufferOutputStreamKernelModeSettings> {
  QW_CLASS(tBufferOutputStreamKernelModeSettings, nQWHXT100::tPrimitiveSettings)
 public:
  static constexpr const char* kSupervisorClassName = "nQWMSRL100::tBufferOutputStreamKernelModeSupervisor";
  void setAccessorDeployment(const tAccessorDeployment& deployment, tStatus2& status) {
    _setAccessorDeployment(deployment, status);
  }
};

extern template class tBufferStreamKernelModeSettings<tBufferInputStreamKernelModeSettings>;
extern template class tBufferStreamKernelModeSettings<tBufferOutputStreamKernelModeSettings>;

}  // namespace nQWMSRL100
