#include "qwmas/assistant/dummyRegistration.h"

#include <mutex>
#include <new>
#include <string>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

namespace nQWMAS100 {

namespace {

using nQWKVRF100::raise;

constexpr char16_t kChannelPrefix[] = u"dummych";
constexpr char16_t kDeviceName[] = u"dummyDevice";
constexpr char kExpertClassName[] = "nQWMSAI100::tDummyExpert";

std::mutex gRegistrationLock;
std::uint8_t gRegisteredChannels = 0;

tCaseInsensitiveWString channelName(std::uint32_t number) {
  std::u16string name(kChannelPrefix);
  for (char digit : std::to_string(number)) name += static_cast<char16_t>(digit);
  return tCaseInsensitiveWString(name);
}

/// The session of this machine's configuration store for one call.
class tLocalStore {
 public:
  explicit tLocalStore(tStatus2& status) : _url(status), _session(_checked(status), status) {}
  nQWMS100::iStorageSession* get() const { return _session.get(); }

 private:
  const nQWMS100::tURL& _checked(tStatus2& status) {
    tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
    if (status.isNotFatal() && !_url.hasRecord()) raise(status, kErrorInvalidArgument);
    return _url;
  }

  nQWMS100::tLocalZYSGlobalSystemStorageURL _url;
  nQWMS100::tStorageSessionPtr _session;
};

void registerChannel(std::uint32_t number, const nQWOBK100::tGUID& device,
                     nQWMS100::tStorageSessionSpecWriterWithLock& writer, tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString name = channelName(number);
  const tCaseInsensitiveWString deviceName(kDeviceName);
  nQWMS100::tChannelSpecification channel;
  channel.setName(name, status);
  channel.setEndpointDeviceIdentifier(deviceName, status);
  channel.getPhysicalChannelNameVtrRef(status).push_back(name);
  channel.setGlobal(1, status);
  tExpertPath path(1);
  tExpertConfiguration& expert = path.front();
  expert.setExpertName(kExpertClassName, status);
  expert.setPhysicalChannelConfiguration(nQWMEL200::tPhysicalChannelConfiguration(device, {name}, status),
                                         status);
  tTestExpertConfigurationStorage::getInstanceRef(status).storeExpertConfigurationList(deviceName, name, path,
                                                                                       status);
  writer.addChannel(channel, status);
}

}  // namespace

}  // namespace nQWMAS100

using nQWMAS100::gRegisteredChannels;
using nQWMAS100::gRegistrationLock;

extern "C" std::int32_t registerDummyExpertWithMAS(std::uint8_t wanted) {
  std::lock_guard guard(gRegistrationLock);
  if (wanted <= gRegisteredChannels) return 0;
  nQWSDX100::tStatus2 status;
  try {
    nQWMAS100::tLocalStore store(status);
    nQWMS100::tStorageSessionSpecWriterWithLock writer(store.get(), status);
    // Every channel of one call is on the same simulated device.
    const nQWOBK100::tGUID device = nQWOBK100::tGUID::createNew();
    while (gRegisteredChannels < wanted && status.isNotFatal()) {
      nQWMAS100::registerChannel(gRegisteredChannels + 1u, device, writer, status);
      if (status.isNotFatal()) ++gRegisteredChannels;
    }
    writer.save(status);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
  return status.code;
}

extern "C" std::int32_t unregisterDummyExpertWithMAS() {
  std::lock_guard guard(gRegistrationLock);
  if (gRegisteredChannels == 0) return 0;
  nQWSDX100::tStatus2 status;
  try {
    nQWMAS100::tLocalStore store(status);
    nQWMS100::tStorageSessionSpecWriterWithLock writer(store.get(), status);
    const nQWKVRS100::tCaseInsensitiveWString device(nQWMAS100::kDeviceName);
    for (; gRegisteredChannels > 0; --gRegisteredChannels) {
      if (status.isFatal()) continue;
      const nQWKVRS100::tCaseInsensitiveWString name = nQWMAS100::channelName(gRegisteredChannels);
      nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status).removeExpertConfigurationList(
          device, name, status);
      writer.deleteChannel(name, status);
    }
    writer.save(status);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
  return status.code;
}
