/*
 * Links language codes to the string pack classes and manages the life of a pack through the
 * object broker. A class is found by name, loading the pack library if the first search fails,
 * then instantiated and checked, and finally deleted through its own class. The remaining
 * functions serve the reports: term and device name look-ups, the registry switches and
 * conversions between UTF-8 and wide text. Look-ups that may fail without harm to a report use a
 * status of their own.
 */
#include "qwmerc/strings/stringPacks.h"

#include <array>
#include <mutex>
#include <new>

#include "os/loader.h"
#include "os/registry.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/nString.h"
#include "qwmel/devices/deviceNames.h"
#include "qwmerc/strings/appendText.h"
#include "qwosku/types.h"

namespace nQWMERC100 {
namespace {

struct tPack {
  tLanguageCode code;
  const char* className;
};

// In the order in which class names are matched.
constexpr std::array<tPack, 8> kPacks = {{
    {kFlavourGraphical | kLanguageCodeEnglish, "nQWGESR100::tWZEnglishNoTagsStringPack"},
    {kFlavourGraphical | kLanguageCodeFrench, "nQWGESR100::tWZFrenchNoTagsStringPack"},
    {kFlavourGraphical | kLanguageCodeGerman, "nQWGESR100::tWZGermanNoTagsStringPack"},
    {kFlavourGraphical | kLanguageCodeJapanese, "nQWGESR100::tWZJapaneseNoTagsStringPack"},
    {kFlavourGraphical | kLanguageCodeKorean, "nQWGESR100::tWZKoreanNoTagsStringPack"},
    {kFlavourGraphical | kLanguageCodeSimplifiedChinese, "nQWGESR100::tWZChinese_sNoTagsStringPack"},
    {kFlavourC | kLanguageCodeEnglish, "nQWCESR100::tCEnglishStringPack"},
    {kFlavourNET | kLanguageCodeEnglish, "nQWNESR100::tNETEnglishStringPack"},
}};

/// The library that registers the packs with the object broker.
constexpr const char* kStringPackLibrary = "qwstringpacks.dll";

// Positions in `kPacks`. The graphical packs must stay together in the order of their language
// codes, because getStringPackClassName adds the code to the first position. An entry inserted
// before the C or .NET pack moves the two positions below.
constexpr std::size_t kGraphicalEnglish = 0;
constexpr std::size_t kCEnglish = 6;
constexpr std::size_t kNETEnglish = 7;
/// Registry data beyond this counts as absent.
constexpr std::size_t kRegistryValueCapacity = 1023;

/// Runs a conversion of the utility library, which reports into a plain status record.
template <class Convert>
void convertThroughRecord(Convert convert, tStatus2& status) {
  // The status goes in as well as out, so the conversion starts from any error already held. If
  // the conversion throws, the way back is skipped and the status keeps its earlier value.
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  nQWKVRF100::convertStatus2ToStatusRecord(status, record);
  convert(record);
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
}

}  // namespace

// The C and .NET flavours exist in English only, so their language bits are ignored: `kFlavourC |
// kLanguageCodeFrench` gives the English C pack. An unknown flavour or a language past simplified
// Chinese gives the graphical English pack.
std::string getStringPackClassName(tLanguageCode code) {
  const tLanguageCode flavour = code & kFlavourMask;
  if (flavour == kFlavourC) return kPacks[kCEnglish].className;
  if (flavour == kFlavourNET) return kPacks[kNETEnglish].className;
  const tLanguageCode language = code & kLanguageMask;
  if (flavour <= kFlavourGraphical && language <= kLanguageCodeSimplifiedChinese)
    return kPacks[kGraphicalEnglish + language].className;
  return kPacks[kGraphicalEnglish].className;
}

// The match is exact, including case and namespace.
tLanguageCode getLanguageCodeForStringPack(std::string_view className) {
  for (const tPack& pack : kPacks)
    if (className == pack.className) return pack.code;
  return kLanguageCodeUnknown;
}

nQWOBK100::tClass findStringPackClass(std::string_view className, nQWOBK100::tLongStatus& status) {
  if (status < 0) return {};
  // The first search has its own status, because failing before the library is loaded is expected
  // and must not reach the caller.
  nQWOBK100::tLongStatus lookUp = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName(className, lookUp);
  if (lookUp >= 0 && !type.isEmpty()) return type;
  // The load is tried once and its result is dropped: the search that follows shows whether the
  // class is now registered, and its code is what the caller sees.
  static std::once_flag loadOnce;
  std::call_once(loadOnce, [] {
    std::string ignored;
    nOS::loadLibrary(kStringPackLibrary, ignored);
  });
  return nQWOBK100::tClass::forName(className, status);
}

// On success the caller owns the pack and must hand it to deleteStringResource. A null object with
// a good status is reported as a wrong class too.
iStringResource* createStringResource(const nQWOBK100::tClass& type, nQWOBK100::tLongStatus& status) {
  nQWOBK100::tObject* object = type.newInstance(status);
  if (status >= 0 && object) {
    if (auto* resource = nQWOBK100::classCast<iStringResource>(object)) return resource;
  }
  if (status >= 0) status = kErrorWrongClass;
  // An object that is no string resource, or that came with an error, is still an instance of the
  // broker and has to be given back before null is returned.
  if (object) {
    nQWOBK100::tLongStatus deleting = 0;
    nQWOBK100::tClass own = object->getClass(deleting);
    own.deleteInstance(object, deleting);
    nQWOSK100::mergeCode(status, deleting);
  }
  return nullptr;
}

void deleteStringResource(iStringResource* resource) {
  if (!resource) return;
  nQWOBK100::tLongStatus ignored = 0;
  // The broker works on the tObject base, so the pointer is converted before the class is asked
  // for. Errors are dropped, as the caller has no use for them during destruction.
  nQWOBK100::tObject* object = &resource->___OBKGetTObject();
  nQWOBK100::tClass own = object->getClass(ignored);
  own.deleteInstance(object, ignored);
}

void getAuxiliaryTermStringFromStringResource(const iStringResource* resource, tAuxiliaryTerm term,
                                              nQWDPAI100::iItemAdder<const char16_t*>& adder,
                                              tStatus2& status) {
  if (status.isFatal() || !resource) return;
  std::u16string text;
  resource->getString(kTableTerms, term, status, text);
  // Whether or not the term was found, the adder gets one item, an empty string if there is no
  // text. The pointer is valid only during the call.
  const char16_t* item = text.c_str();
  adder.add(item, status);
}

// Joins successive items without a separator and skips null ones.
void tTextCollector::add(const char16_t* const& item, tStatus2& status) {
  if (item) appendText(text, item, status);
}

std::uint32_t isRegistryValuePresent(const char* key, const char* name, const tStatus2&) {
  if (!key || !name) return 0;
  nOS::tRegistryValue value;
  if (nOS::readRegistryValue(key, name, value) != nOS::tRegistryRead::found) return 0;
  // Only the size of the data is checked, not its content: an empty value or 1023 bytes count as
  // present, 1024 bytes as absent.
  return value.bytes.size() <= kRegistryValueCapacity ? 1 : 0;
}

void appendDeviceNameForGUID(const nQWOBK100::tGUID& guid, const iStringResource* resource, tStatus2& status,
                             std::u16string& output) {
  if (status.isFatal() || !resource) return;
  // Collects the errors of the name search, so that an unknown device leads to the substitute term
  // below and leaves the caller's status good.
  tStatus2 lookUp;
  if (guid.value.isNull()) nQWKVRF100::raise(lookUp, kErrorDeviceNotFound);
  nQWKVRS100::tCaseInsensitiveWString name;
  try {
    nQWMSAI100::queryDeviceNameByDeviceGUID(guid.value, name, lookUp);
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(lookUp);
  }
  // Both conditions are needed, since a name may have been filled in before the search failed.
  if (!name.empty() && lookUp.isNotFatal())
    appendText(output, name, status);
  else
    resource->getString(kTableTerms, kTermUnknownDevice, status, output);
}

void convertWideStringToUTF8(std::u16string_view input, std::string& output, tStatus2& status) {
  convertThroughRecord(
      [&](auto& record) { nQWKVRF100::nQWMARLET_1_0::nString::wideToUtf8(input, output, record); }, status);
}

void convertUTF8ToWideString(std::string_view input, std::u16string& output, tStatus2& status) {
  convertThroughRecord(
      [&](auto& record) { nQWKVRF100::nQWMARLET_1_0::nString::utf8ToWide(input, output, record); }, status);
}

}  // namespace nQWMERC100
