#pragma once

/// The physical-channel configuration of a list of full channel names ("Dev1/ai0") that all lie on one
/// device. It lives beside the configuration, which the utilities below it cannot see.

#include <vector>

#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMUCK100 {

/// Empties `configurations`; for a non-empty `names` it then holds one configuration with the channel part
/// of each name, in list order. An empty `devices` receives the device of the first name; every name must
/// lie on `devices`' first entry (without regard to case), so a caller may fill it to require a device.
/// A name without a device gives -200170, one on another device -200086, each naming the channel; the
/// names before it stay in the configuration. Nothing happens when the status holds an error.
void expandPhysicalChannels(const tNameList& names, tNameList& devices,
                            std::vector<nQWMEL200::tPhysicalChannelConfiguration>& configurations,
                            tStatus2& status);

}  // namespace nQWMUCK100
