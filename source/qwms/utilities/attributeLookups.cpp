#include "qwms/utilities/attributeLookups.h"

#include <atomic>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/time.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tKVRAStringTablePackAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwwpgu/stringTable.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::nQWMARLET_1_0::tKVRAStringTablePackAccessor;

namespace {

constexpr std::uint32_t kLastLanguage = 5;
constexpr std::uint64_t kUnitsPerSecond = 10'000'000;
/// The seconds from 1601-01-01 to 1904-01-01.
constexpr std::int64_t kSecondsFrom1601To1904 = 9'561'628'800;

std::atomic<nQWWPGU100::tGetAttributeTypeForID> gTypeForID{nullptr};

/// False, with the status's reason, when the string table cannot be had.
bool ensureStringTable(tStatus2& status) {
  if (tKVRAStringTablePackAccessor::isLoaded()) return true;
  return tKVRAStringTablePackAccessor::getFunction("getAttributeStringTable", status) != nullptr;
}

std::uint32_t attributeType(tAttributeID attribute, tAttributeGroup group, tStatus2& status) {
  if (status.isFatal()) return kAttributeTypeNone;
  nQWWPGU100::tGetAttributeTypeForID function = gTypeForID.load();
  if (!function) {
    function = reinterpret_cast<nQWWPGU100::tGetAttributeTypeForID>(
        tKVRAStringTablePackAccessor::getFunction("getAttributeTypeForID", status));
    if (!function) return kAttributeTypeNone;
    gTypeForID.store(function);
  }
  std::int32_t code = 0;
  const std::uint32_t type = function(attribute, group, &code);
  if (code != 0) raise(status, code);
  return type;
}

/// Converts once, and again as a list when the first attempt says the value is not of the single type.
template <class Convert>
void convertPossiblyAsList(tStorageClass storageClass, tAttributeID attribute, tStatus2& status,
                           std::initializer_list<std::int32_t> retryCodes, Convert&& convert) {
  if (status.isFatal() || !ensureStringTable(status)) return;
  tAttributeGroup group = 0;
  tAttributeType type = kAttributeTypeNone;
  lookupAttributeTypeForID(attribute, storageClass, group, type, status);
  if (status.isNotFatal() &&
      tKVRAStringTablePackAccessor::isAttributePossiblyAMultiAttribute(attribute, group, status)) {
    tStatus2 first;
    convert(group, type, first);
    for (std::int32_t retry : retryCodes)
      if (first.code == retry) {
        tStatus2 second;
        convert(group, toListAttributeType(type), second);
        return merge(status, second);
      }
    if (first.isFatal()) merge(status, first);
    return;
  }
  convert(group, type, status);
}

}  // namespace

tAttributeType toAttributeTypeTag(std::int32_t code) {
  return code >= 0 && code <= static_cast<std::int32_t>(kAttributeTypeLast)
             ? static_cast<tAttributeType>(code)
             : kAttributeTypeNone;
}

std::uint32_t toStringTableNameLanguage(std::int32_t language) {
  return language >= 1 && language <= static_cast<std::int32_t>(kLastLanguage)
             ? static_cast<std::uint32_t>(language)
             : 0;
}

tAttributeType toListAttributeType(tAttributeType type) {
  if (type <= kAttributeTypeString) return type + (kAttributeTypeI32List - kAttributeTypeI32);
  if (type == kAttributeTypeName12) return kAttributeTypeNameList14;
  if (type == kAttributeTypeName13) return kAttributeTypeNameList15;
  return type;
}

void lookupAttributeTypeForID(tAttributeID attribute, tStorageClass storageClass, tAttributeGroup& group,
                              tAttributeType& type, tStatus2& status) {
  if (status.isFatal() || !ensureStringTable(status)) return;
  std::vector<std::uint32_t> groups;
  nStorageClassStaticQueries::appendAttributeGroupsForStorageClass(storageClass, groups, status);
  tStatus2 last;
  for (std::uint32_t candidate : groups) {
    tStatus2 attempt = status;
    const std::uint32_t found = attributeType(attribute, candidate, attempt);
    if (attempt.isNotFatal()) {
      group = candidate;
      type = found;
      return;
    }
    last = attempt;
  }
  merge(status, last);
}

void lookupAttributeStringForValue(iAttributeConverter& converter, tStorageClass storageClass,
                                   tAttributeID attribute, const nQWAVL100::iValue& value,
                                   tCaseInsensitiveWString& text, tStatus2& status) {
  convertPossiblyAsList(storageClass, attribute, status, {kErrorWrongClass},
                        [&](tAttributeGroup group, tAttributeType type, tStatus2& attempt) {
                          converter.getAttributeStringForValue(group, attribute, type, value, text, attempt);
                        });
}

void lookupAttributeValueForString(iAttributeConverter& converter, tStorageClass storageClass,
                                   tAttributeID attribute, const tCaseInsensitiveWString& text,
                                   nQWAVL100::tValuePtr& value, tStatus2& status) {
  convertPossiblyAsList(storageClass, attribute, status,
                        {kErrorTextDoesNotFitType, kErrorNumberInTextUnconvertible},
                        [&](tAttributeGroup group, tAttributeType type, tStatus2& attempt) {
                          converter.getAttributeValueForString(group, attribute, type, text, value, attempt);
                        });
}

tSSTimeAbsolute fileTimeToAbsoluteTime(std::uint64_t count, tStatus2& status) {
  tSSTimeAbsolute time;
  if (status.isFatal()) return time;
  const auto remainder = static_cast<unsigned __int128>(count % kUnitsPerSecond);
  time.fraction = static_cast<std::uint64_t>((remainder << 64) / kUnitsPerSecond);
  const auto seconds = static_cast<std::int64_t>(count / kUnitsPerSecond);
  if (__builtin_sub_overflow(seconds, kSecondsFrom1601To1904, &time.seconds) && status.code >= 0)
    status.code = kErrorTimeOutOfRange;
  return time;
}

}  // namespace nQWMS100
