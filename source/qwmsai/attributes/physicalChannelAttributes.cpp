#include "qwmsai/attributes/physicalChannelAttributes.h"

#include <new>

#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/deviceFactValues.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwmsai/attributes/deviceAttributes.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/physicalChannels.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

/// The channel's data sheet, once the name passed as one channel that can carry one.
bool readTeds(const tCaseInsensitiveWString& qualified, std::vector<std::uint8_t>& bitstream,
              std::uint32_t& alternateLayout, tStatus2& status) {
  if (status.isFatal()) return false;
  tCaseInsensitiveWString host, channel;
  parseHostQualifiedDeviceName(qualified, host, channel, status);
  if (status.isFatal()) return false;
  if (nQWMS100::isHostLocal(host.view(), status)) waitForDeviceSystemInitialization();
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(host.view(), status);
  validateSinglePhysicalChannel(configuration, channel, status);
  verifyPhysicalChannelSupportsTEDS(configuration, channel, status);
  if (status.isFatal()) return false;
  // The lock covers the look-up of the host's cache and the copy of the bit-stream only.
  {
    nQWMS100::tPhysicalChannelTedsInfoManager& manager =
        nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef();
    const auto held = manager.lock();
    std::uint32_t isVirtual = 0;
    if (nQWMS100::tPhysicalChannelTedsInfoCache* cache = manager.getCacheForHost(host.view(), status))
      cache->getTedsBitstream(channel, bitstream, alternateLayout, isVirtual, status);
  }
  return status.isNotFatal();
}

template <class F>
void withBasicTeds(const tCaseInsensitiveWString& channel, tStatus2& status, F&& store) {
  std::vector<std::uint8_t> bitstream;
  std::uint32_t alternate = 0;
  if (!readTeds(channel, bitstream, alternate, status)) return;
  std::int32_t code = 0;
  const nQWMS100::tBasicTeds basic = nQWMS100::decodeBasicTeds(bitstream, alternate != 0, code);
  if (code < 0) return raise(status, code, {{kUsagePhysicalChannel, channel}});
  store(basic);
}

}  // namespace

void get21DA(const tCaseInsensitiveWString& c, std::uint32_t& v, tStatus2& s) {
  withBasicTeds(c, s, [&](const nQWMS100::tBasicTeds& basic) { v = basic.manufacturerID; });
}
void get21DB(const tCaseInsensitiveWString& c, std::uint32_t& v, tStatus2& s) {
  withBasicTeds(c, s, [&](const nQWMS100::tBasicTeds& basic) { v = basic.modelNumber; });
}
void get21DC(const tCaseInsensitiveWString& c, std::uint32_t& v, tStatus2& s) {
  withBasicTeds(c, s, [&](const nQWMS100::tBasicTeds& basic) { v = basic.serialNumber; });
}
void get21DD(const tCaseInsensitiveWString& c, std::uint32_t& v, tStatus2& s) {
  withBasicTeds(c, s, [&](const nQWMS100::tBasicTeds& basic) { v = basic.versionNumber; });
}
void get21DE(const tCaseInsensitiveWString& c, tCaseInsensitiveWString& v, tStatus2& s) {
  withBasicTeds(c, s, [&](const nQWMS100::tBasicTeds& basic) {
    v = tCaseInsensitiveWString(
        std::u16string(1, static_cast<char16_t>(static_cast<unsigned char>(basic.versionLetter))));
  });
}

void get21DF(const tCaseInsensitiveWString& channel, std::vector<std::uint8_t>& bitstream, tStatus2& status) {
  std::uint32_t alternate = 0;
  std::vector<std::uint8_t> read;
  if (readTeds(channel, read, alternate, status)) bitstream = std::move(read);
}

void get228F(const tCaseInsensitiveWString& channel, std::vector<std::uint32_t>& templates,
             tStatus2& status) {
  if (status.isFatal()) return;
  templates.clear();
  std::vector<std::uint8_t> bitstream;
  std::uint32_t alternate = 0;
  if (!readTeds(channel, bitstream, alternate, status)) return;
  std::vector<nQWMS100::tTedsTemplateLocation> found;
  std::int32_t code = 0;
  nQWMS100::findTedsTemplates(bitstream, found, code);
  if (code < 0) return raise(status, code, {{kUsagePhysicalChannel, channel}});
  try {
    for (const nQWMS100::tTedsTemplateLocation& each : found) templates.push_back(each.templateID);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void get2FD7(const tCaseInsensitiveWString& c, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getPhysicalChannelUsageTypes, c, kUsageOffsetAnalogInput, t, s);
  addRosetteGageMeasurement(t, s);
}
void get2FD9(const tCaseInsensitiveWString& c, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getPhysicalChannelUsageTypes, c, kUsageOffsetAnalogOutput, t, s);
}
void get2FDA(const tCaseInsensitiveWString& c, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getPhysicalChannelUsageTypes, c, kUsageOffsetCounterInput, t, s);
}
void get2FDB(const tCaseInsensitiveWString& c, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getPhysicalChannelUsageTypes, c, kUsageOffsetCounterOutput, t, s);
}
void get3037(const tCaseInsensitiveWString& c, std::vector<std::int32_t>& t, tStatus2& s) {
  getUsageTypesOfKind(getPhysicalChannelUsageTypes, c, kUsageOffsetNavigation, t, s);
}

}  // namespace nQWMSAI100
