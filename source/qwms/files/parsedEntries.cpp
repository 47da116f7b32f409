#include "qwms/files/parsedEntries.h"

#include <algorithm>

#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmarlet/reportValue.h"
#include "qwms/classWriters/textExport.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/utilities/storageNames.h"
#include "qwsdxu/reportables.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using nQWKVRF100::tReportValue;

std::unique_ptr<tStatus2Description> copyLocation(const tStatus2Description* source, tStatus2& status) {
  if (!source) return std::make_unique<tStatus2Description>();
  auto copy = std::make_unique<tStatus2Description>();
  for (std::uint32_t i = 0; i < source->getNumberOfReportItems(); ++i)
    copy->addReportItem(source->getUsageTypeAtIndex(i), *source->getReportablePtrAtIndex(i), status);
  return copy;
}

tParsedAttributeNameValue::tParsedAttributeNameValue(const tParsedAttributeNameValue& other)
    : name(other.name), value(other.value) {
  tStatus2 ignored;
  if (other.location) location = copyLocation(other.location.get(), ignored);
}

tParsedAttributeNameValue& tParsedAttributeNameValue::operator=(const tParsedAttributeNameValue& other) {
  if (this != &other) *this = tParsedAttributeNameValue(other);
  return *this;
}

tLocationDescriptionBag::tLocationDescriptionBag(const tLocationDescriptionBag& other) {
  tStatus2 ignored;
  for (const auto& [attribute, location] : other._locations)
    _locations.emplace(attribute, copyLocation(location.get(), ignored));
}

tLocationDescriptionBag& tLocationDescriptionBag::operator=(const tLocationDescriptionBag& other) {
  if (this != &other) *this = tLocationDescriptionBag(other);
  return *this;
}

void tLocationDescriptionBag::addLocation(tAttributeID attribute, const tStatus2Description& location,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  if (_locations.count(attribute)) return raise(status, kErrorAttributeNamedTwice, location);
  _locations.emplace(attribute, copyLocation(&location, status));
}

void tLocationDescriptionBag::addLocation(tAttributeID attribute,
                                          std::unique_ptr<tStatus2Description> location, tStatus2& status) {
  if (status.isFatal()) return;
  if (_locations.count(attribute)) return raise(status, kErrorAttributeNamedTwice, *location);
  _locations.emplace(attribute, std::move(location));
}

void tLocationDescriptionBag::attachLocationToStatus(tStatus2& status) const {
  if (status.isNotFatal()) return;
  auto* description = dynamic_cast<tStatus2Description*>(status.editDescription());
  if (!description) return;
  tStatus2 local;
  std::uint32_t index = 0;
  if (!description->findMatchingUsageType(kUsageAttribute, index, local)) return;
  tAttributeID attribute = 0;
  if (auto* named = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(index))
    attribute = named->attributeID;
  else if (auto* numbers =
               description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::int32_t>>(index);
           numbers && !numbers->values.empty())
    attribute = numbers->values.front();
  else
    return;
  const auto found = _locations.find(attribute);
  if (found == _locations.end() || !found->second) return;
  const tStatus2Description& location = *found->second;
  for (std::uint32_t i = 0; i < location.getNumberOfReportItems(); ++i)
    description->addReportItem(location.getUsageTypeAtIndex(i), *location.getReportablePtrAtIndex(i), local);
}

void nameRefusedObject(tStorageClass storageClass, const tParsedEntries& entries,
                       const tCaseInsensitiveWString& nameKey, tStatus2& status) {
  if (status.isNotFatal() || nameKey.empty()) return;
  const auto named =
      std::find_if(entries.begin(), entries.end(),
                   [&](const tParsedAttributeNameValue& entry) { return entry.name == nameKey; });
  if (named == entries.end() || named->value.empty()) return;
  nQWKVRF100::addObjectOfClassNameReportItem(status, storageClass, named->value.str());
}

namespace {

void splitAccessoryName(tPropertyBag& properties, tStatus2& status) {
  tCaseInsensitiveWString name;
  if (!properties.findTypedAttribute(kAttrSecondaryObjectName, name, status)) return;
  tCaseInsensitiveWString first, second;
  std::uint32_t number = 0;
  splitNamesAndNumberAtSlashes(name, first, second, number);
  properties.setAttribute<kAttrAccessoryAttribute9537>(first, status);
  properties.setAttribute<kAttrAccessoryAttribute9539>(second, status);
  properties.setAttribute<kAttrAccessoryAttribute9540>(number, status);
}

}  // namespace

void tPropertyBagAndStringObjectConverter::convertStringsToPropertyBag(
    tStorageClass storageClass, iAttributeConverter& converter, const tParsedEntries& entries,
    tPropertyBag& properties, tLocationDescriptionBag& locations, tStatus2& status) {
  if (status.isFatal()) return;
  properties.clear();
  // The key of the entry that names the object, looked up only for a refusal.
  auto nameKey = [&] {
    tStatus2 local;
    tCaseInsensitiveWString key;
    const tAttributeID nameAttribute =
        nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, local);
    if (nameAttribute != 0) converter.getAttributeNameForID(storageClass, nameAttribute, key, local);
    if (local.isFatal()) key.clear();
    return key;
  };
  for (const tParsedAttributeNameValue& entry : entries) {
    // The working description, made only where it is kept or reported.
    auto place = [&] { return copyLocation(entry.location.get(), status); };
    tStatus2 local;
    tAttributeID attribute = 0;
    converter.getAttributeIDForName(storageClass, entry.name, attribute, local);
    nQWAVL100::tValuePtr value;
    lookupAttributeValueForString(converter, storageClass, attribute, entry.value, value, local);
    // A refused entry is named with its text and its line.
    auto refuse = [&](tStatusCode code) {
      std::unique_ptr<tStatus2Description> failed = place();
      tStatus2 building;
      tReportValue(entry.name).addTo(*failed, kUsageRangeAttribute, building);
      tReportValue(entry.value).addTo(*failed, kUsageValueText, building);
      // The values that the attribute takes, where the converter named them, follow.
      if (const auto* said = dynamic_cast<const tStatus2Description*>(local.getDescription()))
        for (std::uint32_t i = 0; i < said->getNumberOfReportItems(); ++i)
          if (said->getUsageTypeAtIndex(i) == kUsageAllowedValues)
            failed->addReportItem(kUsageAllowedValues, *said->getReportablePtrAtIndex(i), building);
      raise(status, code, *failed);
      nameRefusedObject(storageClass, entries, nameKey(), status);
    };
    if (local.isFatal()) return refuse(local.code);
    if (local.isWarning() && status.code == 0) nQWKVRF100::merge(status, local);
    if (properties.contains(attribute)) return refuse(kErrorAttributeNamedTwice);
    if (value) properties.setValue(attribute, std::move(value));
    if (entry.location) locations.addLocation(attribute, place(), status);
    if (status.isFatal()) return;
    if (storageClass == tStorageClass::Accessory && attribute == kAttrSecondaryObjectName)
      splitAccessoryName(properties, status);
    if (status.isFatal()) return;
  }
}

void tPropertyBagAndStringObjectConverter::convertPropertyBagToStrings(tStorageClass storageClass,
                                                                       iAttributeConverter& converter,
                                                                       const tPropertyBag& properties,
                                                                       tParsedEntries& entries,
                                                                       tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tAttributeID> hidden;
  nStorageClassStaticQueries::appendStorageClassHiddenAttributeIDs(storageClass, hidden, status);
  tPropertyBag prepared;
  const tPropertyBag* chosen = &properties;
  if (!hidden.empty()) {
    prepared = properties;
    if (storageClass == tStorageClass::Accessory)
      tStorageSessionClassWriterAccessory::prepareBagForTextExport(prepared, status);
    if (storageClass == tStorageClass::TerravoxBank)
      tStorageSessionClassWriterTerravoxBank::prepareBagForTextExport(prepared, status);
    for (tAttributeID attribute : hidden) prepared.removeAttribute(attribute);
    chosen = &prepared;
  }
  for (const auto& [attribute, value] : *chosen) {
    if (status.isFatal()) return;
    if (!value) {
      raise(status, kErrorMissingObject);
      return;
    }
    tParsedAttributeNameValue entry;
    converter.getAttributeNameForID(storageClass, attribute, entry.name, status);
    lookupAttributeStringForValue(converter, storageClass, attribute, *value, entry.value, status);
    if (status.code == kErrorEnumerationValueWithoutText) {
      status.clear();
      raise(status, kWarningEnumerationValueWrittenInvalid);
    }
    if (status.isFatal()) return;
    entries.push_back(std::move(entry));
  }
}

}  // namespace nQWMS100
