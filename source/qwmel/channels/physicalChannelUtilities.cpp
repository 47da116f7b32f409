/*
 * Splits full channel names into device and channel parts and gathers the channel parts into a
 * single configuration, provided that every name lies on the same device.
 */
#include "qwmel/channels/physicalChannelUtilities.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwmarlet/raise.h"
#include "qwmuck/physicalChannelUtilities.h"

namespace nQWMUCK100 {

void expandPhysicalChannels(const tNameList& names, tNameList& devices,
                            std::vector<nQWMEL200::tPhysicalChannelConfiguration>& configurations,
                            tStatus2& status) {
  if (status.isFatal()) return;
  configurations.clear();
  if (names.empty()) return;
  try {
    // The reference stays valid through the loop because no second configuration is added to the
    // vector.
    auto& channels = configurations.emplace_back().getPhysicalChannelNameVtrRef(status);
    for (const tCaseInsensitiveWString& name : names) {
      tCaseInsensitiveWString device;
      tCaseInsensitiveWString channel;
      parseNameToComponentsW(name, device, channel, status);
      if (status.isFatal()) return;
      if (device.empty()) return addChannelErrorDescription(kErrorPhysicalChannelNotOnDevice, name, status);
      // With "Dev1/ai0", "Dev2/ai1" and an empty `devices`, the first name puts Dev1 in the list
      // and the second ends the call with -200086.
      if (devices.empty()) {
        devices.push_back(device);
      } else if (device != devices.front()) {
        return addChannelErrorDescription(kErrorPhysicalChannelsOnSeveralDevices, name, status);
      }
      channels.push_back(std::move(channel));
    }
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMUCK100
