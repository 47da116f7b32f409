#include "qwmsai/teds/tedsConfiguration.h"

#include <algorithm>
#include <list>
#include <vector>

#include "qwkvra/status/all.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/session/tURL.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwms/teds/virtualTedsFiles.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/attributes/physicalChannelAttributes.h"
#include "qwmsai/channels/physicalChannels.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/teds/tTEDS.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using nQWMS100::tPhysicalChannelTedsInfoManager;
using nQWMS100::tTedsBitstream;

constexpr std::uint32_t kFromFile = 1, kFromSensor = 0;
/// Templates with lower IDs follow the alternate layout of the basic TEDS.
constexpr std::uint32_t kFirstStandardLayoutTemplate = 25;

tPhysicalChannelTedsInfoManager& manager() { return tPhysicalChannelTedsInfoManager::getInstanceRef(); }

/// Runs a decoder on a code of its own and raises what it stored.
template <class Decode>
auto decoding(tStatus2& status, Decode decode) {
  std::int32_t code = status.isFatal() ? -1 : 0;
  auto result = decode(code);
  if (status.isNotFatal() && code < 0) raise(status, code);
  return result;
}

/// The configuration of the host, after the one wait for device initialisation when the host is this
/// machine.
tTVCConfiguration* hostConfiguration(const tCaseInsensitiveWString& host, tStatus2& status) {
  if (nQWMS100::isHostLocal(host, status)) waitForDeviceSystemInitialization();
  tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(host, status);
  return status.isFatal() ? nullptr : configuration;
}

/// The channels of the list, validated against the configuration.
std::list<tCaseInsensitiveWString> validChannels(tTVCConfiguration* configuration,
                                                 const tCaseInsensitiveWString& channels, tStatus2& status) {
  std::list<tCaseInsensitiveWString> names;
  parseColonSyntaxStringToListW(channels, names, status);
  validatePhysicalChannelsWithConfiguration(configuration, names, status);
  return names;
}

/// The sensor's data sheet with the layout flag that its first template implies; -200753 for a blank
/// memory.
tTedsBitstream readSensor(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                          std::uint32_t& alternateLayout, tStatus2& status) {
  verifyPhysicalChannelSupportsTEDS(configuration, channel, status);
  verifyTedsDeviceNotPhantom(configuration, channel, status);
  tTedsBitstream bitstream;
  tTEDSReader::readTeds(channel, configuration, bitstream, alternateLayout, status);
  if (status.isFatal()) return bitstream;
  if (std::all_of(bitstream.begin(), bitstream.end(), [](std::uint8_t byte) { return byte == 0; })) {
    nQWMS100::raiseTedsRefusal(status, kErrorTedsMalformed, channel);
    return bitstream;
  }
  std::int32_t walking = 0;
  std::vector<nQWMS100::tTedsTemplateLocation> templates;
  nQWMS100::findTedsTemplates(bitstream, templates, walking);
  if (!templates.empty())
    alternateLayout = templates.front().templateID < kFirstStandardLayoutTemplate ? 1 : 0;
  return bitstream;
}

/// Raises -200742 naming the channel when its sensor, read back, does not hold what was written into it;
/// a write that keeps the sensor's basic TEDS is compared after it.
void verifySensorHolds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                       const tTedsBitstream& written, nQWKVRA100::tWriteBasicTEDSOptions option,
                       tStatus2& status) {
  if (status.isFatal()) return;
  constexpr std::size_t kBasicTedsBytes = 8;
  const bool keepsBasicTeds = option != kWriteBasicTEDSIntoMemory && option != kWriteBasicTEDSIntoRegister;
  tTedsBitstream held;
  std::uint32_t registerFlag = 0;
  tTEDSReader::readTeds(channel, configuration, held, registerFlag, status);
  if (status.isFatal()) return;
  const std::size_t from = keepsBasicTeds ? std::min(kBasicTedsBytes, written.size()) : 0;
  if (held.size() >= written.size() && std::equal(written.begin() + from, written.end(), held.begin() + from))
    return;
  raise(status, kErrorTedsMemoryCorrupt, {{kUsagePhysicalChannel, channel}});
}

/// The unit of the data sheet of the channel's sensor, pending or saved.
void readSensorUnits(const std::u16string& host, const tCaseInsensitiveWString& channel,
                     tCaseInsensitiveWString& units, tStatus2& status) {
  tTedsBitstream bitstream;
  std::uint32_t alternateLayout = 0, isVirtual = 0;
  manager().getTedsBitstream(host, channel, bitstream, alternateLayout, isVirtual, status);
  std::u16string text;
  decoding(status,
           [&](std::int32_t& code) { return nQWMS100::getTedsPhysicalUnits(bitstream, text, code), 0; });
  if (status.isNotFatal()) units = tCaseInsensitiveWString(text);
}

}  // namespace

[[gnu::section(".text.startup")]] void startUpTeds() { setSensorUnitsReader(&readSensorUnits); }

void shutDownTeds() { setSensorUnitsReader(nullptr); }

void verifyTedsDeviceNotPhantom(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                                tStatus2& status) {
  if (status.isFatal()) return;
  if (!configuration) return raise(status, kErrorNullPointer);
  tCaseInsensitiveWString device, part;
  parseNameToComponentsW(channel, device, part, status);
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tSSGUID guid = devices.getDeviceGuidByDeviceIdentifier(device, status);
  std::uint32_t phantom = 0;
  devices.getPhantomDeviceState(guid, phantom, status);
  if (status.isNotFatal() && phantom != 0)
    raise(status, kErrorChannelHasNoDataSheet, {{kUsagePhysicalChannel, channel}});
}

void MAPIConfigureTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                       const std::string& file, std::uint32_t useStore, tStatus2& status) {
  if (status.isFatal()) return;
  if (!configuration) return raise(status, kErrorNullPointer);
  const std::list<tCaseInsensitiveWString> names = validChannels(configuration, channels, status);
  const bool fromFile = !file.empty();
  // A data sheet whose templates cannot be walked scales nothing: it is refused as a stored virtual TEDS
  // file is.
  const tTedsBitstream fileStream =
      fromFile ? nQWMS100::readVirtualTedsFileFor(file, channels, kErrorVirtualTedsTemplatesInvalid, status)
               : tTedsBitstream();
  // Every channel is checked, and every sensor read, before any is configured: a refusal of one channel
  // leaves the others as they were.
  struct tConfigured {
    tCaseInsensitiveWString channel;
    tTedsBitstream sensorStream;
    std::uint32_t alternateLayout = 0;
  };
  std::vector<tConfigured> configured;
  for (const tCaseInsensitiveWString& channel : names) {
    if (status.isFatal()) return;
    tConfigured next{.channel = channel};
    if (fromFile)
      verifyPhysicalChannelSupportsTEDS(configuration, channel, status);
    else
      next.sensorStream = readSensor(configuration, channel, next.alternateLayout, status);
    configured.push_back(std::move(next));
  }
  if (status.isFatal()) return;
  std::u16string host;
  configuration->getHostname(host);
  const std::uint32_t isVirtual = fromFile ? kFromFile : kFromSensor;
  for (const tConfigured& each : configured) {
    if (status.isFatal()) return;
    const tTedsBitstream& bitstream = fromFile ? fileStream : each.sensorStream;
    if (useStore == 0) {
      manager().setTedsBitstream(host, each.channel, bitstream, each.alternateLayout, isVirtual, status);
      continue;
    }
    nZYS::IzysStorage* store = configuration->getStorage(status);
    manager().setTedsBitstreamForStore(store, each.channel, bitstream, each.alternateLayout, isVirtual,
                                       status);
    if (store) store->release();
  }
}

void MAPIConfigureTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                       const std::string& file, tStatus2& status) {
  MAPIConfigureTeds(configuration, channels, file, 0, status);
}

void MAPIConfigureTeds(const tCaseInsensitiveWString& channels, const std::string& file, tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = hostConfiguration(tCaseInsensitiveWString(), status);
  if (configuration) MAPIConfigureTeds(configuration, channels, file, 0, status);
}

void MAPIConfigureTeds(const std::string&, const tCaseInsensitiveWString&, const std::string&, tTedsBytes&,
                       std::uint32_t&, tStatus2&) {}

void MAPIScanForHardwareTeds(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& channel,
                             tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = hostConfiguration(host, status);
  if (!configuration) return;
  std::uint32_t alternateLayout = 0;
  const tTedsBitstream bitstream = readSensor(configuration, channel, alternateLayout, status);
  manager().setTedsBitstream(host, channel, bitstream, alternateLayout, kFromSensor, status);
}

void MAPIWriteToTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                     const std::string& file, const tTedsBytes& bitstream,
                     nQWKVRA100::tWriteBasicTEDSOptions option, tStatus2& status) {
  if (status.isFatal()) return;
  if (!configuration) return raise(status, kErrorNullPointer);
  const std::list<tCaseInsensitiveWString> names = validChannels(configuration, channels, status);
  const bool fromFile = !file.empty();
  tTedsBitstream data =
      fromFile ? nQWMS100::readVirtualTedsFileFor(file, channels, kErrorTedsFileDataInvalid, status)
               : bitstream;
  if (status.isFatal()) return;
  if (!fromFile) {
    std::int32_t walking = 0;
    std::vector<nQWMS100::tTedsTemplateLocation> templates;
    nQWMS100::findTedsTemplates(data, templates, walking);
    if (walking < 0) return nQWMS100::raiseTedsRefusal(status, kErrorTedsDataInvalid, channels);
  }
  // A list with a channel that cannot take a data sheet writes no sensor.
  for (const tCaseInsensitiveWString& channel : names) {
    verifyPhysicalChannelSupportsTEDS(configuration, channel, status);
    verifyTedsDeviceNotPhantom(configuration, channel, status);
  }
  for (const tCaseInsensitiveWString& channel : names) {
    tTEDSWriter::writeTeds(configuration, channel, data, option, status);
    // A sensor that took the write but does not give it back holds another data sheet than the one that
    // would be saved as its own.
    verifySensorHolds(configuration, channel, data, option, status);
    if (status.isFatal()) return;
  }
  // What the sensors now hold is read back and saved, as a configuration from the sensors would be.
  std::u16string host;
  configuration->getHostname(host);
  for (const tCaseInsensitiveWString& channel : names) {
    MAPIConfigureTeds(configuration, channel, std::string(), 0, status);
    MAPISaveTeds(tCaseInsensitiveWString(host), channel, status);
  }
}

void MAPIWriteToTeds(const tCaseInsensitiveWString& channels, const std::string& file,
                     const tTedsBytes& bitstream, nQWKVRA100::tWriteBasicTEDSOptions option,
                     tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = hostConfiguration(tCaseInsensitiveWString(), status);
  if (configuration) MAPIWriteToTeds(configuration, channels, file, bitstream, option, status);
}

void MAPIClearTeds(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& channels,
                   tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = hostConfiguration(host, status);
  if (!configuration) return;
  for (const tCaseInsensitiveWString& channel : validChannels(configuration, channels, status)) {
    if (status.isFatal()) return;
    manager().clearTeds(host, channel, status);
  }
}

void MAPIClearTeds(const tCaseInsensitiveWString& channels, tStatus2& status) {
  MAPIClearTeds(tCaseInsensitiveWString(), channels, status);
}

void MAPISaveTeds(nQWMS100::tStorageSessionWriterWithLock&, const tCaseInsensitiveWString& host,
                  const tCaseInsensitiveWString& channels, tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = hostConfiguration(host, status);
  if (!configuration) return;
  if (channels.empty()) {
    manager().saveTeds(host, tCaseInsensitiveWString(), status);
  } else {
    for (const tCaseInsensitiveWString& channel : validChannels(configuration, channels, status)) {
      verifyPhysicalChannelSupportsTEDS(configuration, channel, status);
      manager().saveTeds(host, channel, status);
      if (status.isFatal()) break;
    }
  }
  if (status.isNotFatal()) return configuration->saveConfiguration(status);
  tStatus2 reverting;
  configuration->revertConfiguration(reverting);
}

void MAPISaveTeds(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& channels,
                  tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tURL url(host.view(), status);
  nQWMS100::tStorageSessionPtr session(url, status);
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionWriterWithLock writer(session.get(), status);
  MAPISaveTeds(writer, host, channels, status);
}

void MAPIPersistTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channels,
                     tStatus2& status) {
  if (status.isFatal() || !configuration) return;
  auto persist = [&](const tCaseInsensitiveWString& channel) {
    nZYS::IzysStorage* store = configuration->getStorage(status);
    manager().persistTeds(store, channel, status);
    if (store) store->release();
  };
  if (channels.empty()) return persist(tCaseInsensitiveWString());
  for (const tCaseInsensitiveWString& channel : validChannels(configuration, channels, status)) {
    verifyPhysicalChannelSupportsTEDS(configuration, channel, status);
    if (status.isFatal()) return;
    persist(channel);
  }
}

std::uint32_t MAPIIsTedsConfigured(const tCaseInsensitiveWString& host,
                                   const tCaseInsensitiveWString& channel, std::uint32_t& templateID,
                                   tStatus2& status) {
  return manager().isTedsConfigured(host, channel, templateID, status);
}

void MAPIRevertTedsChanges(const tCaseInsensitiveWString& host, tStatus2& status) {
  manager().revertTedsChanges(host, status);
}

}  // namespace nQWMSAI100
