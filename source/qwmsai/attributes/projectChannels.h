#pragma once

/// What a global channel saved in a project storage is: its channel type, and the data type in which a
/// project stores its values. Both take the status last and do nothing when it already holds an error.

#include <cstdint>

#include "qwkvra/specificationTypes.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The channel type of the saved channel; -200087 when the project holds no channel of that name.
void getProjectChannelType(const tCaseInsensitiveWString& projectStorageURL,
                           const tCaseInsensitiveWString& channelName, nQWKVRA100::tChannelType& type,
                           tStatus2& status);
/// The data type (0, 1, 3, 4, 5 or 6) of the saved channel. Analog channels and measurements without a
/// rule leave `dataType` as the caller passed it; counter and navigation channels whose measurement has no
/// data type give -224512. Counter, digital and navigation channels are read through a task made for the
/// purpose and destroyed again.
void getProjectChannelDataType(const tCaseInsensitiveWString& projectStorageURL,
                               const tCaseInsensitiveWString& channelName, std::uint32_t& dataType,
                               tStatus2& status);
/// The rules of getProjectChannelDataType for a channel of a known type.
void computeProjectChannelDataType(const tCaseInsensitiveWString& channelName,
                                   const tCaseInsensitiveWString& projectStorageURL,
                                   nQWKVRA100::tChannelType type, std::uint32_t& dataType, tStatus2& status);

}  // namespace nQWMSAI100
