#include "qwmas/assistant/dummyRegistration.h"

#include <mutex>
#include <new>
#include <string>
#include <vector>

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

/// Adds the global channel of the number to the writer; its expert path goes into `paths`, to be stored
/// once the writer saved the channel.
void addChannel(std::uint32_t number, const nQWOBK100::tGUID& device,
                nQWMS100::tStorageSessionSpecWriterWithLock& writer, std::vector<tExpertPath>& paths,
                tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString name = channelName(number);
  nQWMS100::tChannelSpecification channel;
  channel.setName(name, status);
  channel.setEndpointDeviceIdentifier(tCaseInsensitiveWString(kDeviceName), status);
  channel.getPhysicalChannelNameVtrRef(status).push_back(name);
  channel.setGlobal(1, status);
  tExpertPath& path = paths.emplace_back(1);
  tExpertConfiguration& expert = path.front();
  expert.setExpertName(kExpertClassName, status);
  expert.setPhysicalChannelConfiguration(nQWMEL200::tPhysicalChannelConfiguration(device, {name}, status),
                                         status);
  writer.addChannel(channel, status);
}

}  // namespace

}  // namespace nQWMAS100

using nQWMAS100::gRegisteredChannels;
using nQWMAS100::gRegistrationLock;

// The count and the expert paths change only with a saved store, so that they always tell what it holds.

extern "C" std::int32_t registerDummyExpertWithMAS(std::uint8_t wanted) {
  std::lock_guard guard(gRegistrationLock);
  if (wanted <= gRegisteredChannels) return 0;
  nQWSDX100::tStatus2 status;
  try {
    nQWMAS100::tLocalStore store(status);
    nQWMS100::tStorageSessionSpecWriterWithLock writer(store.get(), status);
    // Every channel of one call is on the same simulated device.
    const nQWOBK100::tGUID device = nQWOBK100::tGUID::createNew();
    std::vector<nQWMAS100::tExpertPath> paths;
    for (std::uint32_t number = gRegisteredChannels + 1u; number <= wanted && status.isNotFatal(); ++number)
      nQWMAS100::addChannel(number, device, writer, paths, status);
    writer.save(status);
    if (status.isFatal()) return status.code;
    auto& storage = nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status);
    const nQWKVRS100::tCaseInsensitiveWString deviceName(nQWMAS100::kDeviceName);
    for (const nQWMAS100::tExpertPath& path : paths) {
      ++gRegisteredChannels;
      storage.storeExpertConfigurationList(deviceName, nQWMAS100::channelName(gRegisteredChannels), path,
                                           status);
    }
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
    for (std::uint32_t number = gRegisteredChannels; number > 0 && status.isNotFatal(); --number)
      writer.deleteChannel(nQWMAS100::channelName(number), status);
    writer.save(status);
    if (status.isFatal()) return status.code;
    auto& storage = nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status);
    const nQWKVRS100::tCaseInsensitiveWString device(nQWMAS100::kDeviceName);
    for (; gRegisteredChannels > 0; --gRegisteredChannels)
      storage.removeExpertConfigurationList(device, nQWMAS100::channelName(gRegisteredChannels), status);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
  return status.code;
}
