#pragma once

/// Text helpers of the serialisable descriptions.

#include <span>
#include <string>
#include <vector>

#include "qwobku/streams.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSTS100 {

/// Narrow text decoded in the active code page; ASCII stays as it is.
std::u16string widenString(const std::string& text, nQWSDX100::tStatus2& status);
std::vector<std::u16string> widenStringVector(std::span<const std::string> texts,
                                              nQWSDX100::tStatus2& status);

/// A counted list of wide strings, as long as the data really holds; stops at an error or the end of the
/// data.
void readWideStringVector(nQWOBK100::iObjectReader& reader, std::vector<std::u16string>& strings,
                          nQWOBK100::tLongStatus& status);

/// A copy of the text with each TAB and LINE FEED turned into a SPACE, so that a report keeps its lines.
std::u16string cleanText(std::u16string text);

}  // namespace nQWMSTS100
