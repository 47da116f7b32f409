#pragma once

/// Look-ups between device names and stored devices, the usage bits of a physical channel, and the names
/// that the measurement API gives the items it generates. Every function takes the status last and does
/// nothing when it already holds an error.

#include <cstdint>
#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/tURL.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {
class tPhysicalChannelInfo;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The GUID of the device of that name in the store of `url` (cleared first); -200220 naming the device
/// when there is none.
void queryDeviceGUIDByDeviceName(const nQWMS100::tURL& url, const tCaseInsensitiveWString& device,
                                 tSSGUID& guid, tStatus2& status);

/// Whether the channel matches the query: its terminal kind when the query asks for terminal kinds
/// (0xE000), and its usage types when the query asks for usage bits (0x2FF). The bits found are OR-ed
/// into `mask`, which is never cleared.
bool getPhysicalChannelUsageMask(std::uint32_t query, const nQWTVC100::tPhysicalChannelInfo& channel,
                                 std::uint32_t& mask, tStatus2& status);

/// Appends the number in upper-case hexadecimal, as default task names and generated item names count.
void appendItemNumber(std::u16string& text, std::uint64_t number);
/// Appends the task registry's next number so.
void appendNextItemNumber(std::u16string& text, tStatus2& status);

/// "MovraGeneratedItemName" and the task registry's next number.
void makeGeneratedItemName(tCaseInsensitiveWString& name, tStatus2& status);

}  // namespace nQWMSAI100
