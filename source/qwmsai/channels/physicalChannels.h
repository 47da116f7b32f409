#pragma once

/// Checks of physical-channel names ("Dev1/ai0") against the hardware configuration of a host: that each
/// exists on its device, that a string names exactly one, that a channel can carry a sensor data sheet,
/// and that a set of channel strings stays on one device. Names compare without regard to case. Every
/// function does nothing when the status already holds an error. No state; any thread may call.

#include <list>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using nQWTVC100::tTVCConfiguration;

/// Every "/" of the name becomes "_".
void replaceSlashWithUnderScoreW(tCaseInsensitiveWString& name, tStatus2& status);
/// Validates the channels against the configuration of `host` (empty: this machine).
void validatePhysicalChannels(const std::u16string& host, const std::list<tCaseInsensitiveWString>& channels,
                              tStatus2& status);
/// -200099 for an empty list; -200170 naming the first channel that its device lacks.
void validatePhysicalChannelsWithConfiguration(tTVCConfiguration* configuration,
                                               const std::list<tCaseInsensitiveWString>& channels,
                                               tStatus2& status);
/// As above for the channels of one channel string, then -200752 when it names more than one.
void validateSinglePhysicalChannel(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                                   tStatus2& status);
/// The usage types that the hardware configuration gives the one physical channel of the name, which may
/// name its host ("Dev1/ctr0::||::hostname=lab7").
void getPhysicalChannelUsageTypes(const tCaseInsensitiveWString& channel, std::vector<std::int32_t>& types,
                                  tStatus2& status);
/// -200969 when the channel is not among the device's channels that can carry a data sheet.
void verifyPhysicalChannelSupportsTEDS(tTVCConfiguration* configuration,
                                       const tCaseInsensitiveWString& channel, tStatus2& status);
/// The device of every channel of the strings; -200626 for a string that expands to nothing, -201471 for
/// channels on another device than the first one's. Empty on any error.
tCaseInsensitiveWString parsePhysicalChannelsOnOneDevice(const std::vector<tCaseInsensitiveWString>& strings,
                                                         tStatus2& status);
/// "Device/channel" for every physical channel of the devices; -200604 without a configuration.
void listDevicePhysicalChannelNames(tTVCConfiguration* configuration,
                                    const std::vector<tCaseInsensitiveWString>& devices,
                                    std::list<tCaseInsensitiveWString>& names, tStatus2& status);
/// -200600 naming `name` and the largest number a name may end in.
void raiseTrailingNumberTooLarge(const tCaseInsensitiveWString& name, tStatus2& status);

}  // namespace nQWMSAI100
