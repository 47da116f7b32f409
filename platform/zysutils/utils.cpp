// Number and GUID texts for the configuration store's clients. Texts handed out are task memory.

#include <cstdlib>
#include <cstring>
#include <string>

#include "zys/interfaces.h"
#include "zyscatalogue/tCatalogue.h"

namespace {

nZYS::tResult handOut(const std::string& text, char16_t** out) {
  if (!out) return nZYS::kNullPointer;
  std::u16string wide = nZYSCatalogue::widen(text);
  auto memory = static_cast<char16_t*>(std::malloc((wide.size() + 1) * sizeof(char16_t)));
  if (!memory) return nZYS::kFail;
  std::memcpy(memory, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  *out = memory;
  return nZYS::kOK;
}

}  // namespace

extern "C" {

nZYS::tResult zysU32ToString(std::uint32_t value, char16_t** text) {
  return handOut(std::to_string(value), text);
}

nZYS::tResult zysGuidFromString(const char16_t* text, tSSGUID* guid) {
  if (!text || !guid) return nZYS::kNullPointer;
  return nZYSCatalogue::guidFromText(nZYSCatalogue::narrow(text), *guid) ? nZYS::kOK : nZYS::kFail;
}

nZYS::tResult zysGuidToString(const tSSGUID& guid, char16_t** text) {
  return handOut(nZYSCatalogue::guidToText(guid), text);
}

void zysFree(void* memory) { nZYS::zysTaskMemFree(memory); }
}
