#pragma once

/// The terminals of a device, as the resource library lists them. Takes the status last and does nothing
/// when it already holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Replaces `terminals` by the terminals of the device of the store of `storageURL` (empty: this
/// machine's): its own with `own` set, then the lines of its bus with `bus` set. -200220 for a device
/// that the store does not hold.
void getDeviceTerminals(const tCaseInsensitiveWString& storageURL, const tCaseInsensitiveWString& device,
                        std::uint32_t own, std::uint32_t bus, std::vector<tCaseInsensitiveWString>& terminals,
                        tStatus2& status);
/// The resource library's answer for a device whose GUID is known.
void queryResourceLibraryTerminals(const std::string& host, const tCaseInsensitiveWString& device,
                                   const tSSGUID& deviceGUID, std::uint32_t own, std::uint32_t bus,
                                   std::vector<tCaseInsensitiveWString>& terminals, tStatus2& status);

}  // namespace nQWMSAI100
