#include "qwms/files/attributeConverters.h"

#include <algorithm>
#include <array>

#include "qwavl/tValue.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tKVRAStringTablePackAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/files/nConvert.h"
#include "qwmuck/containerCopy.h"
#include "qwwpgu/stringTable.h"

namespace nQWMS100 {

using nQWAVL100::castToValue;
using nQWAVL100::iValue;
using nQWAVL100::tValue;
using nQWAVL100::tValuePtr;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::nQWMARLET_1_0::tKVRAStringTablePackAccessor;

namespace {

using tNames = std::vector<tCaseInsensitiveWString>;

/// Unsigned identifiers that the human-readable form writes in hexadecimal.
constexpr std::array<tAttributeID, 11> kHexadecimalAttributes = {kAttrSerialNumber,
                                                                 kAttrTedsSerialNumber,
                                                                 kAttrProductNumber,
                                                                 kAttrBusAttribute8999,
                                                                 kAttrBusAttribute9000,
                                                                 kAttrLMBRChassisProductNumber,
                                                                 kAttrKDMCarrierProductNumber,
                                                                 kAttrAccessoryAttribute9538,
                                                                 kAttrTEDSInterfaceProductNumber,
                                                                 kAttrNetworkNumber10890,
                                                                 kAttrTrellixCardSerialNumber};
const tCaseInsensitiveWString kInvalidText(u"<INVALID>");

template <class F>
F stringTableFunction(const char* name, tStatus2& status) {
  return reinterpret_cast<F>(tKVRAStringTablePackAccessor::getFunction(name, status));
}

bool ensureStringTable(tStatus2& status) {
  if (status.isFatal()) return false;
  if (tKVRAStringTablePackAccessor::isLoaded()) return true;
  return tKVRAStringTablePackAccessor::getFunction("getAttributeStringTable", status) != nullptr;
}

/// The value as a T; -89000 (which makes the caller retry as a list) when it is of another type.
template <class T>
const T* typed(const iValue& value, tStatus2& status) {
  std::int32_t code = 0;
  const tValue<T>* cast = castToValue<T>(const_cast<iValue*>(&value), code);
  if (!cast) {
    raise(status, kErrorWrongClass);
    return nullptr;
  }
  return &cast->getValue();
}

/// The rendering rules of one converter for one attribute.
struct tRendering {
  const tAttributeNameLanguage* language;  ///< null: machine-readable
  tAttributeGroup group;
  tAttributeID attribute;
  const tCaseInsensitiveWString& decimalSeparator;
  const tCaseInsensitiveWString& listSeparator;
  const tCaseInsensitiveWString& groupSeparator;

  bool isEnumeration(tStatus2& status) const {
    return language && tKVRAStringTablePackAccessor::isAttributeEnum(kAttributeStringTable, attribute,
                                                                     *language, group, status) != 0;
  }
};

/// -201054, naming the values that the attribute's enumeration takes.
void refuseEnumerationText(const tRendering& rendering, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<std::int32_t> values;
  tStatus2 listing;
  tKVRAStringTablePackAccessor::getEnumValues(rendering.attribute, values, listing);
  if (values.empty()) return raise(status, kErrorTextDoesNotFitType);
  raise(status, kErrorTextDoesNotFitType,
        {{kUsageAllowedValues, nQWKVRF100::tEnumProperty{rendering.attribute, values}}});
}

/// A number of the machine-readable form for an enumerated attribute must name one of its values (any
/// number does for an open enumeration, whose values a device may extend): the setting would refuse
/// another, and the human-readable form could never write it back. -201054 otherwise.
bool namesEnumerationValue(const tRendering& rendering, std::int32_t value, tStatus2& status) {
  constexpr tAttributeNameLanguage kAnyLanguage = 0;
  if (rendering.language || status.isFatal()) return true;
  tStatus2 asking;
  if (!tKVRAStringTablePackAccessor::isAttributeEnum(kAttributeStringTable, rendering.attribute, kAnyLanguage,
                                                     rendering.group, asking))
    return true;
  std::u16string text;
  if (tKVRAStringTablePackAccessor::getEnumStringForValue(rendering.attribute, kAnyLanguage, value, text,
                                                          asking))
    return true;
  refuseEnumerationText(rendering, status);
  return false;
}

/// An enumeration text, the flags as 0 and 1; "<INVALID>" and -229781 for a value without text.
void enumerationText(const tRendering& rendering, std::int32_t value, bool flags,
                     tCaseInsensitiveWString& text, tStatus2& status) {
  std::u16string found;
  tStatus2 local;
  if (!tKVRAStringTablePackAccessor::getEnumStringForValue(rendering.attribute, *rendering.language, value,
                                                           found, local)) {
    text = kInvalidText;
    return raise(status, kErrorEnumerationValueWithoutText);
  }
  tCaseInsensitiveWString word(found);
  if (flags && word == tCaseInsensitiveWString(u"False")) word = tCaseInsensitiveWString(u"0");
  if (flags && word == tCaseInsensitiveWString(u"True")) word = tCaseInsensitiveWString(u"1");
  text = std::move(word);
}

/// -201054 when the text names no value; unsigned flags are also read from 0 and 1.
bool enumerationValue(const tRendering& rendering, const tCaseInsensitiveWString& text, bool flags,
                      std::int32_t& value, tStatus2& status) {
  tStatus2 local;
  const std::u16string word(text.begin(), text.end());
  if (tKVRAStringTablePackAccessor::getEnumValueForString(rendering.attribute, *rendering.language, word,
                                                          value, local))
    return true;
  if (flags && (word == u"0" || word == u"1")) {
    tStatus2 retry;
    if (tKVRAStringTablePackAccessor::getEnumValueForString(rendering.attribute, *rendering.language,
                                                            word == u"0" ? u"False" : u"True", value, retry))
      return true;
  }
  refuseEnumerationText(rendering, status);
  return false;
}

void signedText(const tRendering& rendering, bool enumeration, std::int32_t value,
                tCaseInsensitiveWString& text, tStatus2& status) {
  if (enumeration) return enumerationText(rendering, value, false, text, status);
  nConvert::toString(value, text, status);
}

void unsignedText(const tRendering& rendering, bool enumeration, bool hexadecimal, std::uint32_t value,
                  tCaseInsensitiveWString& text, tStatus2& status) {
  if (enumeration) return enumerationText(rendering, static_cast<std::int32_t>(value), true, text, status);
  if (hexadecimal) return nConvert::toHexString(value, text, status);
  nConvert::toString(value, text, status);
}

/// Elements rendered one by one and joined; one without text makes the whole text "<INVALID>".
template <class T, class Render>
void joinedText(const std::vector<T>& values, const tRendering& rendering, tCaseInsensitiveWString& text,
                tStatus2& status, Render&& render) {
  tCaseInsensitiveWString joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    tCaseInsensitiveWString element;
    render(values[i], element, status);
    if (status.code == kErrorEnumerationValueWithoutText) return void(text = kInvalidText);
    if (status.isFatal()) return;
    if (i != 0) joined += rendering.listSeparator;
    joined += element;
  }
  text = std::move(joined);
}

void valueToText(const tRendering& rendering, tAttributeType type, const iValue& value,
                 tCaseInsensitiveWString& text, tStatus2& status) {
  const tCaseInsensitiveWString& decimal = rendering.decimalSeparator;
  const tCaseInsensitiveWString& list = rendering.listSeparator;
  const bool hexadecimal =
      rendering.language && std::find(kHexadecimalAttributes.begin(), kHexadecimalAttributes.end(),
                                      rendering.attribute) != kHexadecimalAttributes.end();
  switch (type) {
    case kAttributeTypeI32:
      if (auto* v = typed<std::int32_t>(value, status))
        signedText(rendering, rendering.isEnumeration(status), *v, text, status);
      return;
    case kAttributeTypeU32:
      if (auto* v = typed<std::uint32_t>(value, status))
        unsignedText(rendering, rendering.isEnumeration(status), hexadecimal, *v, text, status);
      return;
    case kAttributeTypeI64:
      if (auto* v = typed<std::int64_t>(value, status)) nConvert::toString(*v, text, status);
      return;
    case kAttributeTypeU64:
      if (auto* v = typed<std::uint64_t>(value, status)) nConvert::toString(*v, text, status);
      return;
    case kAttributeTypeF64:
      if (auto* v = typed<double>(value, status)) nConvert::toString(*v, decimal, text, status);
      return;
    case kAttributeTypeString:
    case kAttributeTypeName12:
    case kAttributeTypeName13:
      if (auto* v = typed<tCaseInsensitiveWString>(value, status)) text = *v;
      return;
    case kAttributeTypeI32List:
      if (auto* v = typed<std::vector<std::int32_t>>(value, status)) {
        const bool enumeration = rendering.isEnumeration(status);
        joinedText(*v, rendering, text, status, [&](std::int32_t e, tCaseInsensitiveWString& t, tStatus2& s) {
          signedText(rendering, enumeration, e, t, s);
        });
      }
      return;
    case kAttributeTypeU32List:
      if (auto* v = typed<std::vector<std::uint32_t>>(value, status)) {
        const bool enumeration = rendering.isEnumeration(status);
        joinedText(*v, rendering, text, status,
                   [&](std::uint32_t e, tCaseInsensitiveWString& t, tStatus2& s) {
                     unsignedText(rendering, enumeration, false, e, t, s);
                   });
      }
      return;
    case kAttributeTypeI64List:
      if (auto* v = typed<std::vector<std::int64_t>>(value, status))
        nConvert::toString(*v, decimal, list, text, status);
      return;
    case kAttributeTypeU64List:
      if (auto* v = typed<std::vector<std::uint64_t>>(value, status))
        nConvert::toString(*v, decimal, list, text, status);
      return;
    case kAttributeTypeF64List:
      if (auto* v = typed<std::vector<double>>(value, status))
        nConvert::toString(*v, decimal, list, text, status);
      return;
    case kAttributeTypeStringList:
    case kAttributeTypeNameList14:
    case kAttributeTypeNameList15:
      if (auto* v = typed<tNames>(value, status)) nQWMUCK100::cpVectorToStringWc(*v, list, text, status);
      return;
    case kAttributeTypeTime:
      if (auto* v = typed<tSSTimeAbsolute>(value, status)) nConvert::toString(*v, text, status);
      return;
    default:
      return raise(status, kErrorAttributeTypeNotConvertible);
  }
}

template <class T>
void readNumber(const tRendering& rendering, const tCaseInsensitiveWString& text, tValuePtr& value,
                tStatus2& status) {
  T parsed{};
  nConvert::fromString(text, rendering.decimalSeparator, rendering.groupSeparator, parsed, status);
  nConvert::assignValue(value, parsed, status);
}

template <class T>
void readNumberList(const tRendering& rendering, const tCaseInsensitiveWString& text, tValuePtr& value,
                    tStatus2& status) {
  std::vector<T> parsed;
  nConvert::fromString(text, rendering.decimalSeparator, rendering.listSeparator, rendering.groupSeparator,
                       parsed, status);
  nConvert::assignValue(value, parsed, status);
}

template <class T>
bool readFlagOrNumber(const tRendering& rendering, bool enumeration, const tCaseInsensitiveWString& text,
                      T& parsed, tStatus2& status) {
  if (!enumeration) {
    nConvert::fromString(text, rendering.decimalSeparator, rendering.groupSeparator, parsed, status);
    return status.isNotFatal() && namesEnumerationValue(rendering, static_cast<std::int32_t>(parsed), status);
  }
  std::int32_t number = 0;
  if (!enumerationValue(rendering, text, std::is_unsigned_v<T>, number, status)) return false;
  parsed = static_cast<T>(number);
  return true;
}

template <class T>
void readEnumeratedList(const tRendering& rendering, const tCaseInsensitiveWString& text, tValuePtr& value,
                        tStatus2& status) {
  const bool enumeration = rendering.isEnumeration(status);
  nQWMUCK100::tNameVector tokens;
  nQWMUCK100::cpStringWcToVector(text, rendering.listSeparator, tokens, status);
  std::vector<T> parsed(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (!readFlagOrNumber(rendering, enumeration, tokens[i], parsed[i], status)) return;
  nConvert::assignValue(value, parsed, status);
}

void textToValue(const tRendering& rendering, tAttributeType type, const tCaseInsensitiveWString& text,
                 tValuePtr& value, tStatus2& status) {
  switch (type) {
    case kAttributeTypeI32: {
      std::int32_t parsed = 0;
      if (readFlagOrNumber(rendering, rendering.isEnumeration(status), text, parsed, status))
        nConvert::assignValue(value, parsed, status);
      return;
    }
    case kAttributeTypeU32: {
      std::uint32_t parsed = 0;
      if (readFlagOrNumber(rendering, rendering.isEnumeration(status), text, parsed, status))
        nConvert::assignValue(value, parsed, status);
      return;
    }
    case kAttributeTypeI64:
      return readNumber<std::int64_t>(rendering, text, value, status);
    case kAttributeTypeU64:
      return readNumber<std::uint64_t>(rendering, text, value, status);
    case kAttributeTypeF64:
      return readNumber<double>(rendering, text, value, status);
    case kAttributeTypeString:
    case kAttributeTypeName12:
    case kAttributeTypeName13:
      return nConvert::assignValue(value, text, status);
    case kAttributeTypeI32List:
      return readEnumeratedList<std::int32_t>(rendering, text, value, status);
    case kAttributeTypeU32List:
      return readEnumeratedList<std::uint32_t>(rendering, text, value, status);
    case kAttributeTypeI64List:
      return readNumberList<std::int64_t>(rendering, text, value, status);
    case kAttributeTypeU64List:
      return readNumberList<std::uint64_t>(rendering, text, value, status);
    case kAttributeTypeF64List:
      return readNumberList<double>(rendering, text, value, status);
    case kAttributeTypeStringList:
    case kAttributeTypeNameList14:
    case kAttributeTypeNameList15: {
      nQWMUCK100::tNameVector names;
      nQWMUCK100::parseColonSyntaxStringToVectorW(text, rendering.listSeparator, names, status);
      return nConvert::assignValue(value, tNames(names.begin(), names.end()), status);
    }
    case kAttributeTypeTime: {
      tSSTimeAbsolute parsed;
      nConvert::fromString(text, parsed, status);
      return nConvert::assignValue(value, parsed, status);
    }
    default:
      return raise(status, kErrorAttributeTypeNotConvertible);
  }
}

}  // namespace

void tAttributeConverterBase::getAttributeStringForValue(tAttributeGroup group, tAttributeID attribute,
                                                         tAttributeType type, const iValue& value,
                                                         tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  const tRendering rendering{_language(),       group,          attribute,
                             _decimalSeparator, _listSeparator, _groupSeparator};
  valueToText(rendering, type, value, text, status);
}

void tAttributeConverterBase::getAttributeValueForString(tAttributeGroup group, tAttributeID attribute,
                                                         tAttributeType type,
                                                         const tCaseInsensitiveWString& text,
                                                         tValuePtr& value, tStatus2& status) {
  if (status.isFatal()) return;
  const tRendering rendering{_language(),       group,          attribute,
                             _decimalSeparator, _listSeparator, _groupSeparator};
  tValuePtr converted;
  textToValue(rendering, type, text, converted, status);
  if (status.isNotFatal() && converted) value = std::move(converted);
}

void tAttributeConverterHumanReadable::getAttributeIDForName(tStorageClass storageClass,
                                                             const tCaseInsensitiveWString& name,
                                                             tAttributeID& attribute, tStatus2& status) {
  if (!ensureStringTable(status)) return;
  auto lookUp = stringTableFunction<nQWWPGU100::tGetAttributeIDForName>("getAttributeIDForName", status);
  if (!lookUp) return;
  std::vector<std::uint32_t> groups;
  nStorageClassStaticQueries::appendAttributeGroupsForStorageClass(storageClass, groups, status);
  const std::u16string text(name.begin(), name.end());
  std::int32_t last = 0;
  for (std::uint32_t group : groups) {
    std::int32_t code = 0;
    std::int32_t found = 0;
    lookUp(text, group, kAttributeStringTable,
           toStringTableNameLanguage(static_cast<std::int32_t>(_languageCode)), _flavor, found, &code);
    if (code >= 0) {
      attribute = found;
      return;
    }
    last = code;
  }
  if (last < 0) raise(status, last);
}

void tAttributeConverterHumanReadable::getAttributeNameForID(tStorageClass, tAttributeID attribute,
                                                             tCaseInsensitiveWString& name,
                                                             tStatus2& status) {
  if (!ensureStringTable(status)) return;
  std::u16string text;
  tKVRAStringTablePackAccessor::getAttributeNameForID(
      attribute, kAttributeStringTable, toStringTableNameLanguage(static_cast<std::int32_t>(_languageCode)),
      _flavor, text, status);
  if (status.isNotFatal()) name = tCaseInsensitiveWString(text);
}

void tAttributeConverterMachineReadable::getAttributeIDForName(tStorageClass,
                                                               const tCaseInsensitiveWString& name,
                                                               tAttributeID& attribute, tStatus2& status) {
  std::int32_t parsed = 0;
  nConvert::fromString(name, getDecimalSeparator(), getGroupSeparator(), parsed, status);
  if (status.isNotFatal()) attribute = parsed;
}

void tAttributeConverterMachineReadable::getAttributeNameForID(tStorageClass, tAttributeID attribute,
                                                               tCaseInsensitiveWString& name,
                                                               tStatus2& status) {
  nConvert::toString(static_cast<std::int32_t>(attribute), name, status);
}

namespace {
const tCaseInsensitiveWString kPoint(u".");
const tCaseInsensitiveWString kComma(u",");
const tCaseInsensitiveWString kNothing;
}  // namespace

tAttributeType tAttributeDatabase::getAttributeTypeForID(tAttributeID attribute, tStorageClass storageClass,
                                                         tStatus2& status) {
  tAttributeGroup group = 0;
  tAttributeType type = kAttributeTypeNone;
  lookupAttributeTypeForID(attribute, storageClass, group, type, status);
  return type <= kAttributeTypeLast ? type : kAttributeTypeNone;
}

void tAttributeDatabase::getAttributeIDForName(const tCaseInsensitiveWString& name,
                                               tStorageClass storageClass, tAttributeID& attribute,
                                               tStatus2& status) {
  tAttributeConverterHumanReadable converter(0, 0, kPoint, kComma, kNothing);
  converter.getAttributeIDForName(storageClass, name, attribute, status);
}

void tAttributeDatabase::getAttributeNameForID(tAttributeID attribute, tAttributeNameLanguage language,
                                               tAttributeNameFlavor, tStorageClass storageClass,
                                               tCaseInsensitiveWString& name, tStatus2& status) {
  tAttributeConverterHumanReadable converter(language, 0, kPoint, kComma, kNothing);
  converter.getAttributeNameForID(storageClass, attribute, name, status);
}

void tAttributeDatabase::getAttributeStringForValue(tAttributeID attribute, const iValue& value,
                                                    tStorageClass storageClass, tCaseInsensitiveWString& text,
                                                    tStatus2& status) {
  getAttributeStringForValue(attribute, value, 0, 0, kPoint, kComma, storageClass, text, status);
}

void tAttributeDatabase::getAttributeStringForValue(tAttributeID attribute, const iValue& value,
                                                    tAttributeNameLanguage language, tAttributeNameFlavor,
                                                    const tCaseInsensitiveWString& decimalSeparator,
                                                    const tCaseInsensitiveWString& listSeparator,
                                                    tStorageClass storageClass, tCaseInsensitiveWString& text,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString spacedList = listSeparator + tCaseInsensitiveWString(u" ");
  tAttributeConverterHumanReadable converter(language, 0, decimalSeparator, spacedList, kNothing);
  lookupAttributeStringForValue(converter, storageClass, attribute, value, text, status);
}

void tAttributeDatabase::getAttributeValueForString(tAttributeID attribute,
                                                    const tCaseInsensitiveWString& text,
                                                    tStorageClass storageClass, tValuePtr& value,
                                                    tStatus2& status) {
  getAttributeValueForString(attribute, text, storageClass, kPoint, kComma, kNothing, value, status);
}

void tAttributeDatabase::getAttributeValueForString(
    tAttributeID attribute, const tCaseInsensitiveWString& text, tStorageClass storageClass,
    const tCaseInsensitiveWString& decimalSeparator, const tCaseInsensitiveWString& listSeparator,
    const tCaseInsensitiveWString& groupSeparator, tValuePtr& value, tStatus2& status) {
  tAttributeConverterHumanReadable converter(0, 0, decimalSeparator, listSeparator, groupSeparator);
  lookupAttributeValueForString(converter, storageClass, attribute, text, value, status);
}

std::uint32_t tAttributeDatabase::isAttributePossiblyAMultiAttribute(tAttributeID attribute,
                                                                     tStorageClass storageClass,
                                                                     tStatus2& status) {
  if (!ensureStringTable(status)) return 0;
  std::vector<std::uint32_t> groups;
  nStorageClassStaticQueries::appendAttributeGroupsForStorageClass(storageClass, groups, status);
  tStatus2 last;
  for (std::uint32_t group : groups) {
    tStatus2 attempt;
    const std::uint32_t answer =
        tKVRAStringTablePackAccessor::isAttributePossiblyAMultiAttribute(attribute, group, attempt);
    if (attempt.isNotFatal()) return answer;
    last = attempt;
  }
  merge(status, last);
  return 0;
}

std::uint32_t tAttributeDatabase::isDaqAttributeName(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (!ensureStringTable(status)) return 0;
  auto ask = stringTableFunction<nQWWPGU100::tIsDaqAttributeName>("isDaqAttributeName", status);
  if (!ask) return 0;
  std::int32_t code = 0;
  const std::uint32_t answer =
      ask(kAttributeStringTable, std::u16string(name.begin(), name.end()), 0, 0, &code);
  if (code != 0) raise(status, code);
  return answer;
}

std::uint32_t tAttributeDatabase::doesStringTableDllExist(tStatus2& status) {
  tStatus2 local = status;
  return ensureStringTable(local) ? 1 : 0;
}

}  // namespace nQWMS100
