#include "qwms/utilities/storageNames.h"

#include <clocale>
#include <cstdio>
#include <unordered_set>

#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/storageReports.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

constexpr char16_t kSlash = u'/';
constexpr std::uint32_t kNoNumber = 65535;
constexpr auto npos = tCaseInsensitiveWString::npos;

tCaseInsensitiveWString widen(const char* ascii) {
  tCaseInsensitiveWString wide;
  for (; *ascii; ++ascii) wide.push_back(static_cast<char16_t>(*ascii));
  return wide;
}

void splitAt(const tCaseInsensitiveWString& text, std::size_t slash, tCaseInsensitiveWString& first,
             tCaseInsensitiveWString& second) {
  if (slash == npos) {
    first.clear();
    second = text;
    return;
  }
  first = text.substr(0, slash);
  second = text.substr(slash + 1);
}

/// The slot attributes of the classes whose objects sit in numbered slots.
tAttributeID slotAttributeOf(tStorageClass storageClass) {
  switch (storageClass) {
    case tStorageClass::LMBRModule: return kAttrLMBRModuleSlot;
    case tStorageClass::KDMModule: return kAttrKDMModuleSlot;
    case tStorageClass::ZMODModule: return kAttrZMODModuleSlot;
    case tStorageClass::TrellixCard: return kAttrTrellixCardSlot;
    case tStorageClass::TerravoxBank: return kAttrTerravoxBankSlot;
    default: return 0;
  }
}

}  // namespace

void splitAtSlashStrict(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                        tCaseInsensitiveWString& second, tStatus2& status) {
  const std::size_t slash = text.find(kSlash);
  if (slash == npos) {
    first.clear();
    second.clear();
    return raise(status, kErrorNameWithoutSlash);
  }
  splitAt(text, slash, first, second);
}

void splitAtFirstSlash(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                       tCaseInsensitiveWString& second, tStatus2&) {
  splitAt(text, text.find(kSlash), first, second);
}

void splitAtLastSlash(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                      tCaseInsensitiveWString& second, tStatus2&) {
  splitAt(text, text.rfind(kSlash), first, second);
}

void joinWithSlash(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                   tCaseInsensitiveWString& joined, tStatus2&) {
  tCaseInsensitiveWString result = first;
  result += kSlash;
  result += second.view();
  joined = std::move(result);
}

void joinPrefixWithSlash(const tCaseInsensitiveWString& prefix, const tCaseInsensitiveWString& name,
                         tCaseInsensitiveWString& joined, tStatus2& status) {
  if (prefix.empty()) {
    joined = name;
    return;
  }
  joinWithSlash(prefix, name, joined, status);
}

void splitNamesAndNumberAtSlashes(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                                  tCaseInsensitiveWString& second, std::uint32_t& number) {
  first.clear();
  second.clear();
  number = kNoNumber;
  const std::size_t slash = text.find(kSlash);
  first = text.substr(0, slash);
  if (slash == npos) return;
  const std::size_t next = text.find(kSlash, slash + 1);
  second = text.substr(slash + 1, next == npos ? npos : next - slash - 1);
  if (next == npos) return;
  number = 0;
  for (std::size_t at = next + 1; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (unit < u'0' || unit > u'9') {
      number = kNoNumber;
      return;
    }
    number = number * 10 + static_cast<std::uint32_t>(unit - u'0');
  }
}

void joinNamesAndNumberWithSlashes(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                                   std::uint32_t number, tCaseInsensitiveWString& joined) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(number));
  joined = first + u"/" + second.view() + u"/" + widen(digits).view();
}

void makeBankName(const tCaseInsensitiveWString& device, std::uint32_t bank, tCaseInsensitiveWString& name,
                  tStatus2&) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(bank));
  name = device + u"-Bank" + widen(digits).view();
}

void formatGUIDText(const tSSGUID& id, tCaseInsensitiveWString& text, tStatus2&) {
  char formatted[40];
  std::snprintf(formatted, sizeof formatted, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.data1,
                id.data2, id.data3, id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5],
                id.data4[6], id.data4[7]);
  text = widen(formatted);
}

void formatDisplayName(tStorageClass storageClass, const tCaseInsensitiveWString& classDisplayName,
                       const tPropertyBag& properties, tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString result;
  if (const tAttributeID slotAttribute = slotAttributeOf(storageClass)) {
    std::uint32_t slot = 0;
    if (!properties.getTypedAttribute(slotAttribute, slot, status)) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%u:  ", slot);
    result = widen(digits);
  }
  if (classDisplayName.size() < 2 || classDisplayName.substr(0, 2) != tCaseInsensitiveWString(u"QW"))
    result += u"QW ";
  result += classDisplayName.view();
  const tAttributeID nameAttribute =
      nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, status);
  tCaseInsensitiveWString name;
  if (!properties.getTypedAttribute(nameAttribute, name, status)) return;
  result += u": \"";
  result += name.view();
  result += u"\"";
  if (status.isNotFatal()) text = std::move(result);
}

void getInvariantNumberFormat(tCaseInsensitiveWString& decimalSeparator, tCaseInsensitiveWString& listSeparator,
                              tCaseInsensitiveWString& groupSeparator, tStatus2& status) {
  if (status.isFatal()) return;
  decimalSeparator = u".";
  listSeparator = u",";
  groupSeparator.clear();
}

void getLocaleDecimalPoint(tCaseInsensitiveWString& decimalPoint, tStatus2& status) {
  if (status.isFatal()) return;
  const std::lconv* conventions = std::localeconv();
  std::u16string wide;
  nQWDCL100::narrowToWideString(conventions && conventions->decimal_point ? conventions->decimal_point : ".",
                                wide, status);
  if (status.isNotFatal()) decimalPoint = wide;
}

void checkObjectName(tAttributeID nameAttribute, const tCaseInsensitiveWString& name, std::int32_t kind,
                     tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 local = status;
  nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(name.view(), kind, local);
  switch (local.code) {
    case kErrorNameInvalidCharacter:
    case kErrorNameStartsWithSpace:
    case kErrorNameEndsWithSpace:
    case kErrorNameStartsWithUnderscore:
      return raise(status, local.code,
                   {{kUsageOffendingName, name.view()}, {kUsageAttribute, nQWKVRF100::tPropertyID{nameAttribute}}});
    default:
      nQWKVRF100::merge(status, local);
  }
}

void checkOnlyAllowedAttributes(const tPropertyBag& properties, const std::vector<tAttributeID>& allowed,
                                tStatus2& status) {
  const std::unordered_set<tAttributeID> permitted(allowed.begin(), allowed.end());
  for (const auto& [attribute, value] : properties) {
    if (permitted.count(attribute)) continue;
    raise(status, kErrorAttributeNotPermitted);
    reportAttributeID(attribute, status);
    return;
  }
}

}  // namespace nQWMS100
