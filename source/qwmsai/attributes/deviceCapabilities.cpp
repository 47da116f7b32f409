// Capability attributes of a device, or of one of its physical channels, outside any task: read, written
// and reset through the device's driver client.

#include "qwdcl/deviceClientInterfaces.h"
#include "qwdcl/tDriverClientWrapper.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/usages/general.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/channels/physicalChannels.h"
#include "qwmsai/utilities/storageNames.h"

#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

/// The device, its channel part and its host, from a name that may carry a host or a storage URL.
struct tCapabilityTarget {
  tCaseInsensitiveWString plainName;
  tCaseInsensitiveWString device;
  std::u16string channel;
  std::string host;
};

bool resolveTarget(const tCaseInsensitiveWString& name, tCapabilityTarget& target, tStatus2& status) {
  tCaseInsensitiveWString hostOrURL;
  parseCompositeDeviceName(name, hostOrURL, target.plainName, status);
  nQWMS100::tURL url(hostOrURL.view(), status);
  if (status.isFatal()) return false;
  if (!url.hasRecord()) {
    raise(status, kErrorInvalidArgument);
    return false;
  }
  url.getIPv4NetworkAddressPortion(target.host, status);
  const std::size_t slash = target.plainName.find(u"/");
  if (slash == tCaseInsensitiveWString::npos) {
    target.device = target.plainName;
  } else {
    target.device = target.plainName.substr(0, slash);
    target.channel = std::u16string(target.plainName.view().substr(slash + 1));
  }
  return status.isNotFatal();
}

/// A named physical channel must be one channel that its device has.
void validateChannel(const tCapabilityTarget& target, tStatus2& status) {
  if (status.isFatal() || target.channel.empty()) return;
  const std::u16string host(target.host.begin(), target.host.end());
  if (nQWMS100::isHostLocal(host, status) || host == u"127.0.0.1") waitForDeviceSystemInitialization();
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(host, status);
  validateSinglePhysicalChannel(configuration, target.plainName, status);
}

void raiseNotForDevice(const tCapabilityTarget& target, tAttributeID id, tStatus2& status) {
  raise(status, kErrorAttributeNotForDevice,
        {{kUsageDevice, target.device}, {kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
}

/// Hands the device's client and the channel part to `use`, which answers false when the client cannot do
/// it: that, and a device without a client, is -200197.
template <class F>
void throughClient(const tCaseInsensitiveWString& name, tAttributeID id, tStatus2& status, F&& use) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCapabilityTarget target;
    if (!resolveTarget(name, target, status)) return;
    nQWDCL100::tDriverClientWrapper wrapper(target.device, target.host, status);
    validateChannel(target, status);
    if (status.isFatal()) return;
    tStatus2 asking;
    nQWDCL100::iDeviceClient* client = wrapper.getDeviceClient(asking);
    if (!client || asking.isFatal() || !use(*client, target.channel)) raiseNotForDevice(target, id, status);
  });
}

template <class T>
T* interfaceOf(nQWDCL100::iDeviceClient& client) {
  tStatus2 asking;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<T>(client.getInterface(T::staticGetClass(ignored), asking));
}

}  // namespace

void getDeviceCapabilitiesAttribute(const tCaseInsensitiveWString& name, tAttributeID& id,
                                    nQWAVL100::iValue& value, tStatus2& status) {
  throughClient(name, id, status, [&](nQWDCL100::iDeviceClient& client, const std::u16string& channel) {
    if (auto* readable = interfaceOf<nQWDCL100::iReadableDeviceAttributes>(client)) {
      readable->getAttribute(id, channel, value, status);
      return true;
    }
    // A client without readable attributes may still answer through its plain ones.
    auto* plain = interfaceOf<nQWDCL100::iDeviceAttributes>(client);
    if (!plain) return false;
    tStatus2 own;
    plain->getAttribute(id, channel, value, own);
    return own.isNotFatal();
  });
}

void setDeviceCapabilitiesAttribute(const tCaseInsensitiveWString& name, tAttributeID& id,
                                    const nQWAVL100::iValue& value, tStatus2& status) {
  throughClient(name, id, status, [&](nQWDCL100::iDeviceClient& client, const std::u16string& channel) {
    auto* writeable = interfaceOf<nQWDCL100::iWriteableDeviceAttributes>(client);
    if (writeable) writeable->setAttribute(id, channel, value, status);
    return writeable != nullptr;
  });
}

void resetDeviceCapabilitiesAttribute(const tCaseInsensitiveWString& name, tAttributeID& id,
                                      tStatus2& status) {
  throughClient(name, id, status, [&](nQWDCL100::iDeviceClient& client, const std::u16string& channel) {
    auto* writeable = interfaceOf<nQWDCL100::iWriteableDeviceAttributes>(client);
    if (writeable) writeable->resetAttribute(id, channel, status);
    return writeable != nullptr;
  });
}

}  // namespace nQWMSAI100
