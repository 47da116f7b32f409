#include "qwms/files/tHumanReadableConfiguration.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "qwavl/tValue.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmarlet/reportValue.h"
#include "qwmarlet/zya/nString.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/files/attributeConverters.h"
#include "qwms/files/humanReadableFileStrategies.h"
#include "qwms/resources/tResourceStorageInMemory.h"
#include "qwms/utilities/storageNames.h"
#include "qwms/utilities/storageUtilities.h"
#include "qwms/zys/tChannelCreationOrderAndClassifications.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

const tHumanReadableFileStrategyIni kIniStrategy;
const tHumanReadableFileStrategyTab kTabStrategy;
const tHumanReadableFileStrategyJSON kJSONStrategy;
const tHumanReadableFileStrategyNull kNullStrategy;

struct tFormatRow {
  tURL::tFileFormat format;
  const iHumanReadableFileStrategy* strategy;
};
const tFormatRow kFormats[] = {
    {tURL::kIni, &kIniStrategy}, {tURL::kTabDelimited, &kTabStrategy}, {tURL::kJson, &kJSONStrategy}};

const tCaseInsensitiveWString kSectionWord(u"Movra");
/// The separators of a header that names none, and those that save writes.
const tCaseInsensitiveWString kDefaultDecimalSeparator(u".");
const tCaseInsensitiveWString kDefaultListSeparator(u",");
const tCaseInsensitiveWString kSavedListSeparator(u", ");
constexpr std::uint32_t kEncodingUtf8WithMark = 1;
constexpr std::uint32_t kVersionNotSeen = 0xFFFFFFFF;

/// The order in which loaded objects are added: every class before the classes that refer to it.
std::vector<tStorageClass> addOrder(tStatus2& status) {
  std::vector<tStorageClass> classes;
  nStorageClassStaticQueries::appendHardwareStorageClasses(classes, status);
  classes.insert(classes.end(), {tStorageClass::Scale, tStorageClass::Task, tStorageClass::Channel});
  return classes;
}

/// The three tables of the class list, named as the converter names the classes' name attributes.
void buildTables(iAttributeConverter& converter, tTypeWordTable* typeWords, tClassTypeWordTable* classWords,
                 tNameKeyTable& nameKeys, tStatus2& status) {
  for (tStorageClass storageClass : addOrder(status)) {
    tCaseInsensitiveWString word;
    nStorageClassStaticQueries::getStorageClassTypeName(storageClass, word, status);
    const tAttributeID nameAttribute =
        nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, status);
    tCaseInsensitiveWString key;
    converter.getAttributeNameForID(storageClass, nameAttribute, key, status);
    if (status.isFatal()) return;
    if (typeWords) (*typeWords)[word] = storageClass;
    if (classWords) (*classWords)[storageClass] = word;
    nameKeys[storageClass] = key;
  }
}

bool isMachineReadable(const tURL& url, tStatus2& status) { return url.getFileFormat(status) == tURL::kJson; }

/// Reads the version and the separators of the header; the separators change in place.
void parseHeader(iAttributeConverter& converter, const tParsedEntries& header,
                 tCaseInsensitiveWString& decimal, tCaseInsensitiveWString& list,
                 tCaseInsensitiveWString& group, tStatus2& status) {
  decimal = kDefaultDecimalSeparator;
  list = kDefaultListSeparator;
  group.clear();
  std::uint32_t major = kVersionNotSeen, minor = kVersionNotSeen;
  std::unique_ptr<tStatus2Description> place = std::make_unique<tStatus2Description>();
  for (const tParsedAttributeNameValue& entry : header) {
    if (status.isFatal()) return;
    place = copyLocation(entry.location.get(), status);
    tStatus2 local;
    tAttributeID attribute = 0;
    converter.getAttributeIDForName(tStorageClass::FileHeader, entry.name, attribute, local);
    if (local.isFatal()) {
      tStatus2 asSeparator;
      nQWAVL100::tValuePtr value;
      lookupAttributeValueForString(converter, tStorageClass::FileHeader, kAttrNumberFormatSeparator,
                                    entry.name, value, asSeparator);
      if (asSeparator.isFatal() || !value) {
        tStatus2 building;
        nQWKVRF100::tReportValue(entry.name).addTo(*place, kUsageRangeAttribute, building);
        return raise(status, kErrorAttributeNotPermitted, *place);
      }
      std::int32_t code = 0;
      auto* which = nQWAVL100::castToValue<std::int32_t>(value.get(), code);
      if (!which) return raise(status, kErrorWrongClass);
      if (which->getValue() == kSeparatorDecimal) decimal = entry.value;
      if (which->getValue() == kSeparatorList) list = entry.value;
      if (which->getValue() == kSeparatorGroup) group = entry.value;
      continue;
    }
    if (attribute != kAttrMajorVersion && attribute != kAttrMinorVersion) {
      tStatus2 building;
      nQWKVRF100::tReportValue(entry.name).addTo(*place, kUsageRangeAttribute, building);
      return raise(status, kErrorAttributeNotPermitted, *place);
    }
    nQWAVL100::tValuePtr value;
    tStatus2 reading;
    lookupAttributeValueForString(converter, tStorageClass::FileHeader, attribute, entry.value, value,
                                  reading);
    if (reading.isFatal()) {
      // A version that is no number is named with its text and its line, as any other entry.
      tStatus2 building;
      nQWKVRF100::tReportValue(entry.name).addTo(*place, kUsageRangeAttribute, building);
      nQWKVRF100::tReportValue(entry.value).addTo(*place, kUsageValueText, building);
      return raise(status, reading.code, *place);
    }
    std::int32_t code = 0;
    auto* number = nQWAVL100::castToValue<std::uint32_t>(value.get(), code);
    if (!number) return raise(status, kErrorWrongClass);
    (attribute == kAttrMajorVersion ? major : minor) = number->getValue();
  }
  if (status.isNotFatal() && (major == kVersionNotSeen || minor == kVersionNotSeen))
    raise(status, kErrorConfigurationVersionMissing, *place);
}

void buildHeader(iAttributeConverter& converter, tParsedEntries& header, tStatus2& status) {
  header.clear();
  auto versionEntry = [&](tAttributeID attribute, std::uint32_t version) {
    tParsedAttributeNameValue entry;
    converter.getAttributeNameForID(tStorageClass::FileHeader, attribute, entry.name, status);
    lookupAttributeStringForValue(converter, tStorageClass::FileHeader, attribute,
                                  nQWAVL100::tValue<std::uint32_t>(version), entry.value, status);
    return entry;
  };
  tParsedAttributeNameValue major = versionEntry(kAttrMajorVersion, nQWTVC100::getMovraMajorVersion());
  tParsedAttributeNameValue minor = versionEntry(kAttrMinorVersion, nQWTVC100::getMovraMinorVersion());
  if (status.isFatal()) return;
  header.push_back(std::move(major));
  header.push_back(std::move(minor));
  const bool defaults =
      converter.getDecimalSeparator() == kDefaultDecimalSeparator &&
      converter.getListSeparator() == kSavedListSeparator &&
      (converter.getGroupSeparator().empty() || converter.getGroupSeparator() == kDefaultListSeparator);
  if (defaults) return;
  const tCaseInsensitiveWString* separators[] = {
      &converter.getDecimalSeparator(), &converter.getListSeparator(), &converter.getGroupSeparator()};
  for (std::int32_t which : {kSeparatorDecimal, kSeparatorList, kSeparatorGroup}) {
    tParsedAttributeNameValue entry;
    lookupAttributeStringForValue(converter, tStorageClass::FileHeader, kAttrNumberFormatSeparator,
                                  nQWAVL100::tValue<std::int32_t>(which), entry.name, status);
    entry.value = *separators[which];
    if (status.isFatal()) return;
    header.push_back(std::move(entry));
  }
}

using tNameSet = std::unordered_set<tCaseInsensitiveWString, tStoredNameHash>;

/// A channel list that names a channel with the list separator of a saved text in its name (a character
/// that no channel name may hold) would be saved as a list of other channels: -200552.
void checkListedNames(const tCaseInsensitiveWString& task, tAttributeID list,
                      const std::vector<tCaseInsensitiveWString>& channels, tStatus2& status) {
  for (const tCaseInsensitiveWString& channel : channels) {
    if (status.isFatal() || channel.view().find(kDefaultListSeparator.view()) == std::u16string_view::npos)
      continue;
    raise(status, kErrorNameInvalidCharacter,
          {{kUsageOffendingName, channel},
           {kUsageTaskName, task},
           {kUsageAttribute, nQWKVRF100::tPropertyID{list}}});
  }
}

/// A task whose list names a channel twice, a channel whose name holds the list separator, or a channel
/// of its own ('/' in the name) that the text does not hold, could be read but never saved again, or not
/// read back as it was: such a text is refused as the save or the next read would refuse it.
void checkTaskChannels(const tPropertyBag& task, const tNameSet& channels, tStatus2& status) {
  std::vector<tCaseInsensitiveWString> listed, second;
  if (status.isFatal() || !task.getTaskChannelList(listed, status)) return;
  tCaseInsensitiveWString name;
  task.findTypedAttribute(kAttrTaskName, name, status);
  checkListedNames(name, kAttrTaskChannels, listed, status);
  if (task.findTypedAttribute(kAttrTaskSecondChannelList, second, status))
    checkListedNames(name, kAttrTaskSecondChannelList, second, status);
  tChannelCreationOrderAndClassifications::checkListedOnce(name, listed, status);
  for (const tCaseInsensitiveWString& channel : listed) {
    if (status.isFatal()) return;
    if (channel.find(u'/') != tCaseInsensitiveWString::npos && !channels.count(channel))
      raise(status, kErrorTaskChannelMissing,
            {{kUsageChannelName, channel},
             {kUsageTaskName, name},
             {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTaskChannels}}});
  }
}

/// What a save writes: the objects by class, each once, whichever way it was reached.
struct tCollection {
  std::map<tStorageClass, std::vector<tPropertyBag>> lists;
  std::unordered_set<tSSGUID, tSSGUIDHash> seen;
};

/// The object and the channels of its own list. A channel that two tasks list is written once: twice,
/// the saved text would name it twice and could not be opened again.
void collect(iResourceStorage& storage, const tSSGUID& object, tCollection& collection, tStatus2& status) {
  const tStorageClass storageClass = storage.getStorageClassForObject(object, status);
  const auto list = collection.lists.find(storageClass);
  if (status.isFatal() || list == collection.lists.end() || !collection.seen.insert(object).second) return;
  tPropertyBag properties;
  std::vector<tSSGUID> dependents;
  storage.getPropertiesAndDependentObjects(object, properties, dependents, status);
  if (status.isFatal()) return;
  list->second.push_back(std::move(properties));
  for (const tSSGUID& dependent : dependents) {
    collect(storage, dependent, collection, status);
    if (status.isFatal()) return;
  }
}

/// Names the file of a store held in one in a refusal: a refusal to open, read or write it, or a line
/// number, says nothing of where to look.
void nameFile(const tURL& url, tStatus2& status) {
  if (status.isNotFatal()) return;
  tStatus2 local;
  if (url.getBackingStoreType(local) != tURL::kFile) return;
  std::u16string path;
  url.getFileNamePortion(path, local);
  if (local.isNotFatal()) nQWKVRF100::addConfigurationFileReportItem(status, path);
}

/// Names the file in a refusal that names a line of it or a character in it.
void nameFileOfPlace(const tURL& url, tStatus2& status) {
  if (status.isNotFatal()) return;
  const auto* description = dynamic_cast<const tStatus2Description*>(status.getDescription());
  std::uint32_t index = 0;
  tStatus2 finding;
  if (description && (description->findMatchingUsageType(kUsageLineNumber, index, finding) ||
                      description->findMatchingUsageType(kUsageCharacterPosition, index, finding)))
    nameFile(url, status);
}

/// A file without a byte-order mark, or with that of UTF-8, must hold UTF-8: one written in another code
/// page would otherwise read with its letters replaced, and its names and values would be stored changed.
/// The refusal names the line of the first byte that is no UTF-8. A file that cannot be read is left to
/// the strategy, which reports that.
void refuseTextThatIsNoUTF8(const tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 local;
  if (url.getBackingStoreType(local) != tURL::kFile || local.isFatal()) return;
  std::u16string path;
  url.getFileNamePortion(path, local);
  const std::string narrow = fileSystemPath(path, local);
  if (local.isFatal()) return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(narrow, error)) return;
  std::ifstream file(narrow, std::ios::binary);
  if (!file) return;
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return;
  }
  const std::string_view text(bytes);
  // The wide encodings are told by their marks, which no UTF-8 text begins with.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
      text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
    return;
  const std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  nQWKVRF100::nQWMARLET_1_0::nString::tUnits32 decoded;
  nQWKVRF100::nQWAOSK000::tStatusRecord decoding;
  nQWKVRF100::nQWMARLET_1_0::nString::utf8ToUtf32(body, decoded, decoding);
  if (!decoding.isFatal()) return;
  const auto line = static_cast<std::uint32_t>(1 + std::count(decoded.begin(), decoded.end(), U'\n'));
  raise(status, kErrorTextEncodingNotSupported, {{kUsageLineNumber, line}});
}

/// A text read into the strategies' model, with the converter of its format and the separators that it
/// converts with: the defaults until the header is parsed.
struct tReadText {
  tReadText(const tURL& url, tStatus2& status)
      : human(0, 0, decimal, list, group),
        machine(decimal, list, group),
        converter(isMachineReadable(url, status) ? static_cast<iAttributeConverter&>(machine)
                                                 : static_cast<iAttributeConverter&>(human)) {
    const iHumanReadableFileStrategy& strategy = tHumanReadableConfiguration::strategyFor(url, status);
    buildTables(converter, &typeWords, nullptr, nameKeys, status);
    refuseTextThatIsNoUTF8(url, status);
    strategy.read(url, typeWords, nameKeys, kSectionWord, objects, header, encoding, status);
  }

  tCaseInsensitiveWString decimal = kDefaultDecimalSeparator, list = kDefaultListSeparator, group;
  tAttributeConverterHumanReadable human;
  tAttributeConverterMachineReadable machine;
  iAttributeConverter& converter;
  tTypeWordTable typeWords;
  tNameKeyTable nameKeys;
  tParsedObjectsMap objects;
  tParsedEntries header;
  std::uint32_t encoding = kEncodingUtf8WithMark;
};

/// The usages under which a refusal names the object that it concerns, with the classes that they name
/// (none: any copied class).
struct tObjectNaming {
  tUsage usage;
  std::optional<tStorageClass> storageClass;
};
constexpr tObjectNaming kObjectNamings[] = {{kUsageTaskName, tStorageClass::Task},
                                            {kUsageChannelName, tStorageClass::Channel},
                                            {kUsageScaleName, tStorageClass::Scale},
                                            {kUsageObjectName, std::nullopt},
                                            {kUsageNameChecked, std::nullopt}};
constexpr tStorageClass kTextObjectClasses[] = {tStorageClass::Task, tStorageClass::Channel,
                                                tStorageClass::Scale};

/// The first item of the description that names an object: its text and its class (none: unknown).
bool findNamedObject(const tStatus2Description& description, tCaseInsensitiveWString& name,
                     std::optional<tStorageClass>& storageClass) {
  using tText = nQWSDX100::tIntrinsicTypeReportable<std::u16string>;
  for (std::uint32_t index = 0; index < description.getNumberOfReportItems(); ++index) {
    const tUsage usage = description.getUsageTypeAtIndex(index);
    for (const tObjectNaming& naming : kObjectNamings) {
      if (naming.usage != usage) continue;
      const auto* text = description.getReportableAtIndex<tText>(index);
      if (!text || text->values.empty()) continue;
      name = tCaseInsensitiveWString(text->values.front());
      storageClass = naming.storageClass;
      return true;
    }
  }
  return false;
}

}  // namespace

void tHumanReadableConfiguration::placeRefusal(const tURL& url, tStatus2& status) {
  if (status.isNotFatal()) return;
  auto* description = dynamic_cast<tStatus2Description*>(status.editDescription());
  tStatus2 local;
  std::uint32_t index = 0;
  tCaseInsensitiveWString name;
  std::optional<tStorageClass> named;
  if (description && !description->findMatchingUsageType(kUsageLineNumber, index, local) &&
      !description->findMatchingUsageType(kUsageCharacterPosition, index, local) &&
      findNamedObject(*description, name, named)) {
    tReadText text(url, local);
    iAttributeConverter& converter = text.converter;
    for (tStorageClass storageClass : kTextObjectClasses) {
      if (local.isFatal() || (named && *named != storageClass)) continue;
      const tCaseInsensitiveWString& nameKey = text.nameKeys[storageClass];
      for (const tParsedObject& object : text.objects[storageClass]) {
        const auto nameEntry = std::find_if(object.begin(), object.end(), [&](const auto& entry) {
          return entry.name == nameKey && entry.value == name;
        });
        if (nameEntry == object.end()) continue;
        // The place of the attribute that the refusal names, or else that of the object's name.
        tLocationDescriptionBag locations;
        for (const tParsedAttributeNameValue& entry : object) {
          tStatus2 looking;
          tAttributeID attribute = 0;
          converter.getAttributeIDForName(storageClass, entry.name, attribute, looking);
          if (looking.isNotFatal() && entry.location)
            locations.addLocation(attribute, *entry.location, looking);
        }
        const std::uint32_t items = description->getNumberOfReportItems();
        locations.attachLocationToStatus(status);
        if (description->getNumberOfReportItems() == items && nameEntry->location)
          for (std::uint32_t i = 0; i < nameEntry->location->getNumberOfReportItems(); ++i)
            description->addReportItem(nameEntry->location->getUsageTypeAtIndex(i),
                                       *nameEntry->location->getReportablePtrAtIndex(i), local);
        nameFile(url, status);
        return;
      }
    }
  }
  nameFile(url, status);
}

const iHumanReadableFileStrategy& tHumanReadableConfiguration::strategyFor(const tURL& url,
                                                                           tStatus2& status) {
  const tURL::tFileFormat format = url.getFileFormat(status);
  for (const tFormatRow& row : kFormats)
    if (row.format == format) return *row.strategy;
  return kNullStrategy;
}

void tHumanReadableConfiguration::load(const tURL& url, iResourceStorage& storage, tStatus2& status) {
  if (status.isFatal()) return;
  // Every refusal of the text itself names the file; once the objects go into the store, only one that
  // points into the text does.
  struct tNamesFile {
    const tURL& url;
    tStatus2& status;
    bool readingText = true;
    ~tNamesFile() { readingText ? nameFile(url, status) : nameFileOfPlace(url, status); }
  } namesFile{url, status};
  if (!url.hasRecord()) return raise(status, kErrorInvalidArgument);
  tReadText text(url, status);
  iAttributeConverter& converter = text.converter;
  tParsedObjectsMap& objects = text.objects;
  parseHeader(converter, text.header, text.decimal, text.list, text.group, status);
  if (status.isFatal()) return;

  struct tLoaded {
    tPropertyBag properties;
    tLocationDescriptionBag locations;
  };
  std::map<tStorageClass, std::vector<tLoaded>> loaded;
  for (auto& [storageClass, list] : objects) {
    std::vector<tLoaded>& target = loaded[storageClass];
    target.reserve(list.size());
    for (const tParsedObject& object : list) {
      target.emplace_back();
      tPropertyBagAndStringObjectConverter::convertStringsToPropertyBag(
          storageClass, converter, object, target.back().properties, target.back().locations, status);
      if (status.isFatal()) return;
    }
    // The texts are no longer needed; a large store then holds one form of its objects at a time.
    std::vector<tParsedObject>().swap(list);
  }
  // Two objects of one class and name would make the store ambiguous: refuse the text before adding any.
  for (const auto& [storageClass, list] : loaded) {
    const tAttributeID nameAttribute =
        nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, status);
    std::unordered_set<tCaseInsensitiveWString, tStoredNameHash> seen;
    seen.reserve(list.size());
    for (const tLoaded& object : list) {
      tCaseInsensitiveWString name;
      if (!object.properties.findTypedAttribute(nameAttribute, name, status)) continue;
      if (!seen.insert(name).second) {
        tStatus2 duplicate;
        raise(duplicate, kErrorAttributeNamedTwice,
              {{kUsageAttribute, nQWKVRF100::tPropertyID{nameAttribute}}, {kUsageObjectName, name}});
        object.locations.attachLocationToStatus(duplicate);
        return nQWKVRF100::merge(status, duplicate);
      }
    }
  }
  tNameSet channels;
  for (const tLoaded& channel : loaded[tStorageClass::Channel]) {
    tCaseInsensitiveWString name;
    if (channel.properties.getChannelName(name, status)) channels.insert(name);
  }
  for (const tLoaded& task : loaded[tStorageClass::Task]) {
    checkTaskChannels(task.properties, channels, status);
    task.locations.attachLocationToStatus(status);
    if (status.isFatal()) return;
  }
  namesFile.readingText = false;
  for (tStorageClass storageClass : addOrder(status)) {
    for (tLoaded& object : loaded[storageClass]) {
      storage.addObject(storageClass, std::move(object.properties), status);
      object.locations.attachLocationToStatus(status);
      if (status.isFatal()) return;
    }
  }
}

void tHumanReadableConfiguration::save(iResourceStorage& storage, const tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  if (!url.hasRecord()) return raise(status, kErrorInvalidArgument);
  const iHumanReadableFileStrategy& strategy = strategyFor(url, status);
  tCaseInsensitiveWString decimal, list, group;
  getInvariantNumberFormat(decimal, list, group, status);
  list += u" ";
  tAttributeConverterHumanReadable human(0, 0, decimal, list, group);
  tAttributeConverterMachineReadable machine(decimal, list, group);
  iAttributeConverter& converter = isMachineReadable(url, status) ? static_cast<iAttributeConverter&>(machine)
                                                                  : static_cast<iAttributeConverter&>(human);
  std::vector<tStorageClass> classes;
  storage.getSupportedStorageClasses(classes, status);
  tCollection collection;
  std::vector<tSSGUID> sequence;
  const tGlobalChannelFilter globalChannels;
  for (tStorageClass storageClass : classes) {
    collection.lists[storageClass];
    if (storageClass == tStorageClass::Channel)
      storage.appendObjectsMatchingSortedByName(globalChannels, sequence, status);
    else
      storage.appendObjectsForStorageClassSortedByName(storageClass, sequence, status);
  }
  for (const tSSGUID& object : sequence) {
    if (status.isFatal()) break;
    collect(storage, object, collection, status);
    if (status.code == kWarningObjectUnreadableWhileCollected) {
      const tStatus2 warning = status;
      status.clear();
      nQWKVRF100::setStatusCode(status, kErrorObjectUnreadableWhileCollected, warning.getDescription(),
                                warning.getComponent(), warning.getFile(), warning.getLine());
    }
  }
  tParsedObjectsMap objects;
  if (status.isNotFatal())
    for (tStorageClass storageClass : addOrder(status)) {
      const auto found = collection.lists.find(storageClass);
      if (found == collection.lists.end()) continue;
      std::vector<tParsedObject>& target = objects[storageClass];
      target.reserve(found->second.size());
      for (const tPropertyBag& properties : found->second) {
        target.emplace_back();
        tPropertyBagAndStringObjectConverter::convertPropertyBagToStrings(storageClass, converter, properties,
                                                                          target.back(), status);
        if (status.isFatal()) break;
      }
      if (status.isFatal()) break;
      std::vector<tPropertyBag>().swap(found->second);
    }
  tParsedEntries header;
  if (status.isNotFatal()) buildHeader(converter, header, status);
  tClassTypeWordTable typeWords;
  tNameKeyTable nameKeys;
  if (status.isNotFatal()) buildTables(converter, nullptr, &typeWords, nameKeys, status);
  strategy.write(url, typeWords, nameKeys, kSectionWord, objects, header, kEncodingUtf8WithMark, status);
  nameFile(url, status);
}

}  // namespace nQWMS100
