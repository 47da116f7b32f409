#include "qwmsts/utilities.h"

#include <algorithm>

#include "qwavl/readList.h"
#include "qwmarlet/zya/narrowToWideString.h"

namespace nQWMSTS100 {

std::u16string widenString(const std::string& text, nQWSDX100::tStatus2& status) {
  std::u16string wide;
  nQWDCL100::narrowToWideString(text, wide, status);
  return wide;
}

std::vector<std::u16string> widenStringVector(std::span<const std::string> texts,
                                              nQWSDX100::tStatus2& status) {
  std::vector<std::u16string> wide;
  wide.reserve(texts.size());
  for (const std::string& text : texts) wide.push_back(widenString(text, status));
  return wide;
}

void readWideStringVector(nQWOBK100::iObjectReader& reader, std::vector<std::u16string>& strings,
                          nQWOBK100::tLongStatus& status) {
  nQWAVL100::readList(
      reader, strings,
      [](nQWOBK100::iDataReader& from, std::u16string& text, nQWOBK100::tLongStatus& code) {
        text = from.readWString(code);
      },
      status);
}

std::u16string cleanText(std::u16string text) {
  std::ranges::replace_if(
      text, [](char16_t unit) { return unit == u'\t' || unit == u'\n'; }, u' ');
  return text;
}

}  // namespace nQWMSTS100
