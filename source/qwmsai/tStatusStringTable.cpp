#include "qwmsai/tStatusStringTable.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "qwkvra/reportTerms.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/translations.h"
#include "qwmarlet/errortexts/nWZError.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/strings/stringPacks.h"

namespace nQWMSAI100 {

namespace {

namespace nWZError = nQWKVRF100::nQWMARLET_1_0::nWZError;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

constexpr std::uint32_t kLanguageCount = 6;
constexpr char16_t kDefaultText[] =
    u"Error code could not be found. Reinstalling the driver might fix the issue. Otherwise, contact "
    u"Quorwell "
    u"technical support.";

/// Orders by name, unit by unit (a prefix first, case counting), then by language.
using tComponentKey = std::pair<std::u16string, std::uint32_t>;

struct tStatics {
  std::unique_ptr<nWZError::tErrorTextTable> languages[kLanguageCount];
  std::recursive_mutex tableLock;
  std::recursive_mutex componentLock;
  std::u16string defaultText = kDefaultText;
  /// Code 0 is no error: no text file holds it, and it is never "not found". Its text in each language,
  /// converted when it is first asked for, so that start-up converts no text.
  std::u16string successTexts[kLanguageCount];
  std::once_flag successConverted;
  std::map<tComponentKey, std::unique_ptr<nWZError::tFolderErrorTextTable>> components;
  bool componentsFailed = false;
};

tStatics* statics = nullptr;

/// Asks the table, carrying the status through the facility's plain record.
const char16_t* lookUp(nWZError::tErrorTextTableBase& table, std::int32_t code, tStatus2& status) {
  tStatusRecord record;
  nQWKVRF100::convertStatus2ToStatusRecord(status, record);
  const char16_t* text = table.getErrorText(code, record);
  if (record.code != 0) nQWKVRF100::convertStatusRecordToStatus2(record, status);
  return text;
}

bool fallsBackToEnglish(const tStatus2& status) {
  return status.code == kErrorFileOrValueUnavailable || status.code == kErrorNoErrorText;
}

template <class TableOf>
const char16_t* lookUpWithFallback(tStatusStringLanguage language, std::int32_t code, tStatus2& status,
                                   TableOf tableOf) {
  nWZError::tErrorTextTableBase* table = tableOf(language, status);
  if (!table) return statics->defaultText.c_str();
  const char16_t* text = lookUp(*table, code, status);
  if (fallsBackToEnglish(status) && language != kStatusStringEnglish) {
    nQWKVRF100::clearStatus(status);
    return lookUpWithFallback(kStatusStringEnglish, code, status, tableOf);
  }
  if (text && status.isNotFatal()) return text;
  return statics->defaultText.c_str();
}

nWZError::tErrorTextTableBase* getTableForLanguage(tStatusStringLanguage language, tStatus2& status) {
  if (status.isFatal() || language >= kLanguageCount) return nullptr;
  return statics->languages[language].get();
}

nWZError::tErrorTextTableBase* getComponentTable(const std::u16string& component,
                                                 tStatusStringLanguage language, tStatus2& status) {
  if (statics->componentsFailed) nQWKVRF100::raise(status, kErrorOutOfMemory);
  if (status.isFatal() || language >= kLanguageCount) return nullptr;
  try {
    auto found = statics->components.find({component, language});
    if (found != statics->components.end()) return found->second.get();
    auto table = std::make_unique<nWZError::tFolderErrorTextTable>(
        component, static_cast<nWZError::tLanguage>(language));
    return statics->components.emplace(tComponentKey{component, language}, std::move(table))
        .first->second.get();
  } catch (const std::bad_alloc&) {
    statics->componentsFailed = true;
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

const char16_t* statusMessageLookUp(std::uint32_t language, std::int32_t code, tStatus2& status) {
  return tStatusStringTable::getStatusString(static_cast<tStatusStringLanguage>(language), code, status);
}

/// The success text of each language, from the translations where they have one.
void convertSuccessTexts() {
  for (std::uint32_t language = 0; language < kLanguageCount; ++language) {
    std::string_view text = englishText(kTextTerm, kTermOperationSucceeded);
    for (const tTranslationRow& row : translationRows(language))
      if (row.kind == kTextTerm && row.number == kTermOperationSucceeded && isCurrent(row)) text = row.text;
    tStatus2 converting;
    nQWMERC100::convertUTF8ToWideString(text, statics->successTexts[language], converting);
  }
}

}  // namespace

const char16_t* tStatusStringTable::getStatusString(tStatusStringLanguage language, std::int32_t code,
                                                    tStatus2& status) {
  if (status.isFatal() || !statics) return nullptr;
  if (code == 0) {
    std::call_once(statics->successConverted, convertSuccessTexts);
    return statics->successTexts[language < kLanguageCount ? language : kStatusStringEnglish].c_str();
  }
  std::lock_guard lock(statics->tableLock);
  return lookUpWithFallback(language, code, status, getTableForLanguage);
}

const char16_t* tStatusStringTable::getComponentStatusString(const char16_t* component,
                                                             tStatusStringLanguage language,
                                                             std::int32_t code, tStatus2& status) {
  if (status.isFatal() || !statics) return nullptr;
  std::lock_guard lock(statics->componentLock);
  std::u16string name;
  try {
    name = component ? component : u"";
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    return statics->defaultText.c_str();
  }
  return lookUpWithFallback(language, code, status, [&](tStatusStringLanguage each, tStatus2& looking) {
    return getComponentTable(name, each, looking);
  });
}

[[gnu::section(".text.startup")]] void tStatusStringTable::initialize() {
  if (statics) return;
  statics = new tStatics;
  for (std::uint32_t language = 0; language < kLanguageCount; ++language)
    statics->languages[language] =
        std::make_unique<nWZError::tErrorTextTable>(static_cast<nWZError::tLanguage>(language));
  nQWMERC100::setStatusMessageLookUp(statusMessageLookUp);
}

void tStatusStringTable::destroy() {
  nQWMERC100::setStatusMessageLookUp(nullptr);
  delete statics;
  statics = nullptr;
}

const char16_t* MAPIGetStatusString(std::int32_t code, tStatusStringLanguage language, tStatus2& status) {
  return tStatusStringTable::getStatusString(language, code, status);
}

const char16_t* MAPIGetStatusStringUTF16(std::int32_t code, tStatusStringLanguage language,
                                         tStatus2& status) {
  return tStatusStringTable::getStatusString(language, code, status);
}

const char16_t* MAPIGetStatusString(const char16_t* component, std::int32_t code,
                                    tStatusStringLanguage language, tStatus2& status) {
  return tStatusStringTable::getComponentStatusString(component, language, code, status);
}

const char16_t* MAPIGetStatusStringUTF16(const char16_t* component, std::int32_t code,
                                         tStatusStringLanguage language, tStatus2& status) {
  return tStatusStringTable::getComponentStatusString(component, language, code, status);
}

}  // namespace nQWMSAI100
