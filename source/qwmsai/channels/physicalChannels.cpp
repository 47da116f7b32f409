/*
 * Checks physical-channel names by building the full list of names that the devices concerned have
 * and looking each given name up in it. A channel string is first expanded to single channels, the
 * devices are taken from these, and the configuration is asked for the channels of each device.
 * The entry points that take a host name fetch the configuration themselves; the others are given
 * it by the caller. Errors travel in the status, so several steps may run in a row before one
 * check, and that check has to stand before the configuration is used directly. Running out of
 * memory while the lists are built is reported through the status too.
 */
#include "qwmsai/channels/physicalChannels.h"

#include <algorithm>
#include <new>

#include "qwkvra/status/all.h"
#include "qwkvra/status/channelCreation.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/usages/all.h"
#include "qwkvra/usages/channelCreation.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/listFunctions.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

// Fits an unsigned 32-bit integer, whose largest value is 4294967295, but not a signed one, hence
// the suffix.
constexpr std::uint32_t kLargestTrailingNumber = 4000000000u;

// The part after the device is parsed and dropped. The result means something only while the
// status holds no error, so callers check it before they rely on the name.
tCaseInsensitiveWString deviceOf(const tCaseInsensitiveWString& channel, tStatus2& status) {
  tCaseInsensitiveWString device, rest;
  parseNameToComponentsW(channel, device, rest, status);
  return device;
}

}  // namespace

// Works on a copy of the text and then assigns a new name: "Dev1/port0/line3" becomes
// "Dev1_port0_line3".
void replaceSlashWithUnderScoreW(tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string text(name.view());
  std::replace(text.begin(), text.end(), u'/', u'_');
  name = tCaseInsensitiveWString(text);
}

void validatePhysicalChannels(const std::u16string& host, const std::list<tCaseInsensitiveWString>& channels,
                              tStatus2& status) {
  if (status.isFatal()) return;
  // Only the local host is waited for, and before its configuration is fetched, so that the fetch
  // does not run ahead of device initialization.
  if (nQWMS100::isHostLocal(host, status))
    nQWMAS100::tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
  tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(host, status);
  validatePhysicalChannelsWithConfiguration(configuration, channels, status);
}

void validatePhysicalChannelsWithConfiguration(tTVCConfiguration* configuration,
                                               const std::list<tCaseInsensitiveWString>& channels,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  // An empty list is an error of its own; without this line the loops below would find nothing to
  // reject and the call would succeed.
  if (channels.empty()) return raise(status, kErrorNoPhysicalChannels);
  std::vector<tCaseInsensitiveWString> devices;
  std::list<tCaseInsensitiveWString> known;
  try {
    devices.reserve(channels.size());
    for (const tCaseInsensitiveWString& channel : channels) devices.push_back(deviceOf(channel, status));
    std::sort(devices.begin(), devices.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first. "Dev1/ai0",
    // "Dev1/ai1" and "Dev2/ai0" leave Dev1 and Dev2, and each device is queried once.
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  listDevicePhysicalChannelNames(configuration, devices, known, status);
  // Also catches an error that deviceOf left in the loop above, because the listing does nothing
  // once the status is fatal.
  if (status.isFatal()) return;
  // Sorted once, so that each channel is found by a binary search rather than a walk of every name.
  std::vector<tCaseInsensitiveWString> sorted;
  try {
    sorted.assign(known.begin(), known.end());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  std::sort(sorted.begin(), sorted.end());
  // Walks the caller's list in its own order, not the sorted one, so the error names the first
  // missing channel as the caller wrote them.
  for (const tCaseInsensitiveWString& channel : channels) {
    if (!std::binary_search(sorted.begin(), sorted.end(), channel))
      return raise(status, kErrorPhysicalChannelNotOnDevice, {{kUsagePhysicalChannel, channel}});
  }
}

void listDevicePhysicalChannelNames(tTVCConfiguration* configuration,
                                    const std::vector<tCaseInsensitiveWString>& devices,
                                    std::list<tCaseInsensitiveWString>& names, tStatus2& status) {
  if (status.isFatal()) return;
  if (!configuration) return raise(status, kErrorNullPointer);
  // Names are appended and the list is not cleared; when a later device fails, the names of the
  // earlier ones stay in it.
  for (const tCaseInsensitiveWString& device : devices) {
    const tSSGUID guid =
        configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, status);
    std::vector<nQWTVC100::tPhysicalChannelInfo> channels;
    configuration->getCapabilityAccess().getDevicePhysicalChannels(guid, channels, status);
    if (status.isFatal()) return;
    try {
      for (const nQWTVC100::tPhysicalChannelInfo& channel : channels) {
        // Rebuilds the form that callers use: device "Dev1" and channel "ai0" give "Dev1/ai0". The
        // device part is spelt as the caller gave it.
        std::u16string name(device.view());
        name += u'/';
        name += channel.getName().view();
        names.emplace_back(name);
      }
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
  }
}

void getPhysicalChannelUsageTypes(const tCaseInsensitiveWString& channel, std::vector<std::int32_t>& types,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString host, plain;
  // Splits off the host, since the checks below work on names without one.
  parseHostQualifiedDeviceName(channel, host, plain, status);
  if (status.isFatal()) return;
  const std::u16string hostText(host.view());
  if (nQWMS100::isHostLocal(hostText, status))
    nQWMAS100::tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
  tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(hostText, status);
  validateSinglePhysicalChannel(configuration, plain, status);
  tCaseInsensitiveWString device, name;
  parseNameToComponentsW(plain, device, name, status);
  // This check guards the use of the pointer below: with a null configuration the validation above
  // has already set an error.
  if (status.isFatal()) return;
  const tSSGUID guid =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, status);
  std::vector<nQWTVC100::tPhysicalChannelInfo> channels;
  configuration->getCapabilityAccess().getDevicePhysicalChannels(guid, channels, status);
  if (status.isFatal()) return;
  try {
    // Compares the part after the device, not the full name. A match replaces the contents of
    // `types`; without one they stay as they were.
    for (const nQWTVC100::tPhysicalChannelInfo& info : channels)
      if (info.getName() == name) types.assign(info.getUsageTypes().begin(), info.getUsageTypes().end());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void validateSinglePhysicalChannel(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                                   tStatus2& status) {
  if (status.isFatal()) return;
  std::list<tCaseInsensitiveWString> channels;
  parseColonSyntaxStringToListW(channel, channels, status);
  // Existence is checked before the count, so a string with two channels, one of them missing,
  // reports the missing one. "Dev1/ai0:1" with both present goes on to the error below.
  validatePhysicalChannelsWithConfiguration(configuration, channels, status);
  if (status.isNotFatal() && channels.size() > 1)
    raise(status, kErrorMoreThanOnePhysicalChannel, {{kUsagePhysicalChannel, channel}});
}

void verifyPhysicalChannelSupportsTEDS(tTVCConfiguration* configuration,
                                       const tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return;
  if (!configuration) return raise(status, kErrorNullPointer);
  const tCaseInsensitiveWString device = deviceOf(channel, status);
  const tSSGUID guid =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, status);
  std::vector<tCaseInsensitiveWString> capable;
  configuration->getTEDSConfiguration().getDeviceAIPhysicalChannels(guid, capable, status);
  if (status.isFatal()) return;
  // The whole name is looked up, device included, unlike in getPhysicalChannelUsageTypes, which
  // compares only the part after the device.
  if (std::find(capable.begin(), capable.end(), channel) == capable.end())
    raise(status, kErrorPhysicalChannelWithoutTEDS, {{kUsagePhysicalChannel, channel}});
}

tCaseInsensitiveWString parsePhysicalChannelsOnOneDevice(const std::vector<tCaseInsensitiveWString>& strings,
                                                         tStatus2& status) {
  // No strings at all gives an empty name without an error, so an empty result alone does not tell
  // a caller that the call failed.
  if (status.isFatal() || strings.empty()) return {};
  tCaseInsensitiveWString reference;
  bool first = true;
  for (const tCaseInsensitiveWString& text : strings) {
    std::vector<tCaseInsensitiveWString> channels;
    parseColonSyntaxStringToVectorW(text, channels, status);
    if (status.isFatal()) return {};
    if (channels.empty()) {
      raise(status, kErrorChannelStringEmpty);
      return {};
    }
    for (const tCaseInsensitiveWString& channel : channels) {
      const tCaseInsensitiveWString device = deviceOf(channel, status);
      if (status.isFatal()) return {};
      // The first channel of the first string sets the reference for all the strings: "Dev1/ai0:1"
      // followed by "Dev2/ai0" fails at "Dev2/ai0", with Dev1 as the reference device.
      if (first) {
        reference = device;
        first = false;
      } else if (device != reference) {
        raise(status, kErrorChannelsOnSeveralDevices,
              {{kUsageOffendingName, channel},
               {kUsageNameLookedUp, device},
               {kUsageReferenceDevice, reference}});
        return {};
      }
    }
  }
  return reference;
}

// Tests nothing itself: the caller has already found the number too large, and this adds the name
// and the limit to the error.
void raiseTrailingNumberTooLarge(const tCaseInsensitiveWString& name, tStatus2& status) {
  raise(status, kErrorTrailingNumberTooLarge,
        {{kUsageNameWithNumber, name}, {kUsageLargestNumber, kLargestTrailingNumber}});
}

}  // namespace nQWMSAI100
