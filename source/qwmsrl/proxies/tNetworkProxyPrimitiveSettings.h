#pragma once

/// The settings of a network stream relay: both the proxy primitive on the caller's host and the
/// dispatcher primitive on the stream's host take them. The proxy opens its connection to the listener
/// that the dispatcher registers under the dispatcher name on the named host. No change flags; on the
/// wire: primitive ID, linked stream primitive ID, dispatcher name, host name, raw data width.
///
/// The settings name no supervisor class: whoever adds them picks one for each side from the getters.

#include <cstdint>
#include <string>

#include "qwmsrl/core/settingsBase.h"

namespace nQWMSRL100 {

class tNetworkProxyPrimitiveSettings
    : public tCloneableSettings<tNetworkProxyPrimitiveSettings, nQWHXT100::iPrimitiveSettings> {
  QW_CLASS(tNetworkProxyPrimitiveSettings, nQWHXT100::iPrimitiveSettings)
 public:
  tNetworkProxyPrimitiveSettings() = default;
  /// The two IDs are taken only while `status` holds no error; -50352 when a name cannot be stored.
  tNetworkProxyPrimitiveSettings(const std::string& hostName, std::uint32_t primitiveID,
                                 std::uint32_t linkedStreamPrimitiveID, const std::string& dispatcherName,
                                 std::uint32_t rawDataWidth, tStatus2& status);
  /// Copies every field but the status, which starts clear.
  tNetworkProxyPrimitiveSettings(const tNetworkProxyPrimitiveSettings& other);
  tNetworkProxyPrimitiveSettings& operator=(const tNetworkProxyPrimitiveSettings& other);

  void setRuntimePrimitiveID(std::uint32_t primitiveID, tLongStatus& status) override {
    if (status >= 0) _primitiveID = primitiveID;
  }
  std::uint32_t getRuntimePrimitiveID(tLongStatus&) const override { return _primitiveID; }
  /// The setters do nothing under an error; a name that cannot be stored gives -50352.
  virtual void setHostName(const std::string& hostName, tStatus2& status);
  virtual const std::string& getHostName(tStatus2& status) const;
  virtual void setDispatcherName(const std::string& name, tStatus2& status);
  virtual const std::string& getDispatcherName(tStatus2& status) const;
  virtual void setRuntimeLinkedStreamPrimitiveID(std::uint32_t primitiveID, tStatus2& status);
  virtual std::uint32_t getRuntimeLinkedStreamPrimitiveID(tStatus2& status) const;
  /// Both merge the object's own status into the caller's.
  virtual void setRawDataWidth(std::uint32_t bytes, tStatus2& status);
  virtual std::uint32_t getRawDataWidth(tStatus2& status) const;

  const tStatus2& getStatus() const { return _status; }
  /// Clears the object's own status unless the caller's holds an error.
  void clearStatus(tStatus2& status);

  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  /// The supervisor class names of the proxy and the dispatcher side of each stream kind.
  static const std::string& getBufferInputStreamNetworkProxyPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getBufferInputStreamNetworkDispatcherPrimitiveSupervisorClassName(
      tStatus2& status);
  static const std::string& getBufferOutputStreamNetworkProxyPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getBufferOutputStreamNetworkDispatcherPrimitiveSupervisorClassName(
      tStatus2& status);
  static const std::string& getInputStreamNetworkProxyPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getInputStreamNetworkDispatcherPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getOutputStreamNetworkProxyPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getOutputStreamNetworkDispatcherPrimitiveSupervisorClassName(tStatus2& status);

 private:
  std::string _hostName;
  std::string _dispatcherName;
  std::uint32_t _primitiveID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _linkedStreamPrimitiveID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _rawDataWidth = 0;
  tStatus2 _status;
};

}  // namespace nQWMSRL100
