#pragma once

/// The messages of status codes in six languages, read from the error-text files on first use and kept
/// until the library is unloaded: one table per language for the driver's own codes, and one per
/// component and language for the codes of other components, whose files lie in a folder named by the
/// component. Texts handed out stay valid until unload. Any thread may call.

#include <cstdint>
#include <string>

#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;

enum tStatusStringLanguage : std::uint32_t {
  kStatusStringEnglish = 0,
  kStatusStringFrench = 1,
  kStatusStringGerman = 2,
  kStatusStringJapanese = 3,
  kStatusStringKorean = 4,
  kStatusStringSimplifiedChinese = 5,
};

class tStatusStringTable {
 public:
  /// The message, or null when the status holds an error on entry. A code that the language lacks comes in
  /// English with the status cleared; a code that no table has gives the default text and -200235 (or
  /// -50204 without files); a language outside 0 to 5 gives the default text and leaves the status alone.
  /// Code 0 gives the text of success in every language.
  static const char16_t* getStatusString(tStatusStringLanguage language, std::int32_t code, tStatus2& status);
  /// The same over the files of the component: its name, then the language folder's, is their folder.
  static const char16_t* getComponentStatusString(const char16_t* component, tStatusStringLanguage language,
                                                  std::int32_t code, tStatus2& status);

  static void initialize();
  static void destroy();
};

const char16_t* MAPIGetStatusString(std::int32_t code, tStatusStringLanguage language, tStatus2& status);
const char16_t* MAPIGetStatusStringUTF16(std::int32_t code, tStatusStringLanguage language, tStatus2& status);
const char16_t* MAPIGetStatusString(const char16_t* component, std::int32_t code,
                                    tStatusStringLanguage language, tStatus2& status);
const char16_t* MAPIGetStatusStringUTF16(const char16_t* component, std::int32_t code,
                                         tStatusStringLanguage language, tStatus2& status);

}  // namespace nQWMSAI100
