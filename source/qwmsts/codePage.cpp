#include "qwmsts/codePage.h"

namespace nQWMSTS100 {

// Until the platform's code-page conversion is reachable from here, only ASCII is decoded; any other
// byte becomes the replacement character.
std::u16string toWideInActiveCodePage(const std::string& text, nQWSDX100::tStatus2&) {
  std::u16string wide;
  wide.reserve(text.size());
  for (char byte : text) wide.push_back(static_cast<unsigned char>(byte) < 0x80 ? char16_t(byte) : u'\uFFFD');
  return wide;
}

}  // namespace nQWMSTS100
