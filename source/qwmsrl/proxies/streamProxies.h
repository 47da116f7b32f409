#pragma once

/// Unbuffered streams that live in the kernel component, reached from user mode. The runtime holds two
/// primitives per stream: in the kernel component a dispatcher that serves the real stream, and in user
/// mode a proxy supervisor whose stream object forwards every read, write and query to that dispatcher
/// as one kernel call. Both are configured by tUserKernelProxyPrimitiveSettings.
///
/// The stream objects and supervisors take no lock: a stream is called by the one transfer controller
/// that owns it, inside the runtime's use bracket.

#include <cstdint>
#include <memory>
#include <string>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/core/settingsBase.h"
#include "qwmsrl/core/supervisors.h"
#include "qwosku/kernelLink.h"
#include "qwzyslu/tStatus2KernelProxyWrapper.h"

namespace nQWMSRL100 {

/// The dispatcher name (proxy and dispatcher side) and the stream primitive that the dispatcher serves.
/// No change flags; on the wire: primitive ID, linked stream primitive ID, dispatcher name.
class tUserKernelProxyPrimitiveSettings final
    : public tCloneableSettings<tUserKernelProxyPrimitiveSettings, nQWHXT100::iPrimitiveSettings>,
      public iStreamDispatcherSettings {
  QW_CLASS(tUserKernelProxyPrimitiveSettings, nQWHXT100::iPrimitiveSettings, iStreamDispatcherSettings)
 public:
  tUserKernelProxyPrimitiveSettings() = default;
  /// -50352 on `status` when the name cannot be stored.
  tUserKernelProxyPrimitiveSettings(std::uint32_t primitiveID, std::uint32_t linkedStreamPrimitiveID,
                                    const std::string& dispatcherName, tStatus2& status);
  /// Copies the IDs and the name; the copy starts with a clear status.
  tUserKernelProxyPrimitiveSettings(const tUserKernelProxyPrimitiveSettings& other);
  tUserKernelProxyPrimitiveSettings& operator=(const tUserKernelProxyPrimitiveSettings& other);

  void setRuntimePrimitiveID(std::uint32_t primitiveID, tLongStatus& status) override {
    if (status >= 0) _primitiveID = primitiveID;
  }
  std::uint32_t getRuntimePrimitiveID(tLongStatus&) const override { return _primitiveID; }
  void setDispatcherName(const std::string& name, tStatus2& status);
  const std::string& getDispatcherName(tStatus2&) const { return _dispatcherName; }
  const std::string& getDispatcherName() const override { return _dispatcherName; }
  void setRuntimeLinkedStreamPrimitiveID(std::uint32_t primitiveID, tStatus2& status) {
    if (!status.isFatal()) _linkedStreamPrimitiveID = primitiveID;
  }
  std::uint32_t getRuntimeLinkedStreamPrimitiveID(tStatus2&) const { return _linkedStreamPrimitiveID; }
  std::uint32_t getLinkedStreamPrimitiveID() const override { return _linkedStreamPrimitiveID; }
  /// What went wrong while constructing; clear otherwise.
  const tStatus2& getConstructionStatus() const { return _status; }

  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  /// The supervisor class names of both sides of both directions.
  static const std::string& getInputStreamProxyPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getInputStreamDispatcherPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getOutputStreamProxyPrimitiveSupervisorClassName(tStatus2& status);
  static const std::string& getOutputStreamDispatcherPrimitiveSupervisorClassName(tStatus2& status);

 private:
  std::string _dispatcherName;
  std::uint32_t _primitiveID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _linkedStreamPrimitiveID = nQWHXT100::kNoPrimitiveID;
  tStatus2 _status;
};

/// What both stream objects share: the kernel link, the dispatcher's proxy object and the call wrapper.
template <class tInterface>
class tKernelStreamProxy : public tInterface {
 public:
  tKernelStreamProxy() = default;
  tKernelStreamProxy(const tKernelStreamProxy&) = delete;
  tKernelStreamProxy& operator=(const tKernelStreamProxy&) = delete;
  ~tKernelStreamProxy() override;

  /// Connects to the dispatcher offered under `dispatcherName` on `link` (not owned).
  void open(nQWOSK100::iLib& link, const std::string& dispatcherName, tStatus2& status);
  /// Gives the dispatcher's object back; -50503 when the kernel component withdrew it meanwhile.
  void close(tStatus2& status);
  bool isOpen() const { return _kernelProxy != nullptr; }

 protected:
  /// One call with zeroed reply; the caller has zeroed and filled the request.
  void _call(const void* request, void* reply, std::uint32_t replySize, std::uint32_t operation,
             tStatus2& status);

 private:
  nQWOSK100::iLib* _link = nullptr;
  nQWOSK100::iKernelProxy* _kernelProxy = nullptr;
  std::string _dispatcherName;
  nQWZYSL100::tStatus2KernelProxyWrapper _wrapper;
};

class tInputStreamProxy final : public tKernelStreamProxy<iInputStream> {
  QW_CLASS(tInputStreamProxy, iInputStream)
 public:
  std::uint32_t read(std::uint32_t samples, std::uint32_t timeoutMilliseconds, void* destination,
                     const void* mask, iStreamAttributes* attributes, tStatus2& status) override;
  std::uint32_t getAvailableSamples(tStatus2& status) override;
  /// The width of the kernel side's stream, which its dispatcher asks it for.
  std::uint32_t getSampleWidth(tStatus2& status) override;
};

class tOutputStreamProxy final : public tKernelStreamProxy<iOutputStream> {
  QW_CLASS(tOutputStreamProxy, iOutputStream)
 public:
  std::uint32_t write(std::uint32_t samples, std::uint32_t timeoutMilliseconds, const void* source,
                      const void* mask, tStatus2& status) override;
  std::uint32_t getAvailableSamples(tStatus2& status) override;
  /// The width of the kernel side's stream, which its dispatcher asks it for.
  std::uint32_t getSampleWidth(tStatus2& status) override;
};

/// What both proxy supervisors share. `initialize` loads the kernel link and makes the stream object,
/// `link` connects it to its dispatcher, `unlink` disconnects it; a new `applySettings` replaces it by a
/// fresh, unconnected one. The destructor deletes the stream object and unloads the link.
template <class tSupervisorInterface, class tStream>
class tStreamProxyPrimitiveSupervisor : public nQWHXT100::tPrimitiveSupervisorBase,
                                        public tSupervisorInterface {
 public:
  tStreamProxyPrimitiveSupervisor() = default;
  tStreamProxyPrimitiveSupervisor(const tStreamProxyPrimitiveSupervisor&) = delete;
  tStreamProxyPrimitiveSupervisor& operator=(const tStreamProxyPrimitiveSupervisor&) = delete;
  ~tStreamProxyPrimitiveSupervisor() override;

  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void unlink(tStatus2& status) override;
  std::uint32_t getRuntimePrimitiveID() const {
    tLongStatus ignored = 0;
    return _settings.getRuntimePrimitiveID(ignored);
  }

 protected:
  tStream* _getStream() const { return _stream.get(); }

 private:
  tUserKernelProxyPrimitiveSettings _settings;
  std::unique_ptr<tStream> _stream;
  nQWOSK100::iLib* _kernelLink = nullptr;
};

class tInputStreamProxyPrimitiveSupervisor final
    : public tStreamProxyPrimitiveSupervisor<iInputStreamPrimitiveSupervisor, tInputStreamProxy> {
  QW_CLASS(tInputStreamProxyPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase,
           iInputStreamPrimitiveSupervisor)
 public:
  iInputStream* getInputStream(tStatus2&) override { return _getStream(); }
};

class tOutputStreamProxyPrimitiveSupervisor final
    : public tStreamProxyPrimitiveSupervisor<iOutputStreamPrimitiveSupervisor, tOutputStreamProxy> {
  QW_CLASS(tOutputStreamProxyPrimitiveSupervisor, nQWHXT100::tPrimitiveSupervisorBase,
           iOutputStreamPrimitiveSupervisor)
 public:
  iOutputStream* getOutputStream(tStatus2&) override { return _getStream(); }
};

extern template class tKernelStreamProxy<iInputStream>;
extern template class tKernelStreamProxy<iOutputStream>;
extern template class tStreamProxyPrimitiveSupervisor<iInputStreamPrimitiveSupervisor, tInputStreamProxy>;
extern template class tStreamProxyPrimitiveSupervisor<iOutputStreamPrimitiveSupervisor, tOutputStreamProxy>;

}  // namespace nQWMSRL100
