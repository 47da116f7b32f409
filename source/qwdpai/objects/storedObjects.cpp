#include "qwdpai/objects/storedObjects.h"

#include <algorithm>
#include <vector>

#include "qwdpai/handles.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/humanReadable.h"
#include "qwkvra/usages/interfaceArguments.h"
#include "qwkvra/usages/storage.h"
#include "qwkvra/usages/store.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/files/attributeConverters.h"
#include "qwms/files/parsedEntries.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nQWDPAI100 {

using nHandles::copyName;
using nHandles::deliverEach;
using nHandles::isMissing;
using nHandles::tNamingMissingObject;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMS100::tAttributeDatabase;
using nQWMS100::tPropertyBag;
using tString = nQWKVRS100::tCaseInsensitiveWString;

namespace {

/// The languages of the attribute string table; any other value asks for the first.
tAttributeNameLanguage knownLanguage(tAttributeNameLanguage language) {
  return language >= 1 && language <= 5 ? language : 0;
}

/// The reader's GUIDs of one question, handed on one by one.
template <class Ask>
void deliverObjects(tReader* reader, tGUIDAdder& adder, tStatus2& status, Ask ask) {
  if (isMissing(reader, status)) return;
  std::vector<tSSGUID> objects;
  ask(*reader, objects);
  deliverEach(objects, adder, status);
}

/// The object's bag and storage class (14794 when that cannot be read).
tStorageClass readBagAndClass(tReader& reader, const tSSRawGUID& object, tPropertyBag& bag,
                              tStatus2& status) {
  reader.getProperties(object, bag, status);
  tStatus2 asking;
  return reader.getStorageClassForObject(object, asking);
}

/// Parses the text for the attribute. A text that does not fit it, or an attribute that the object's kind
/// lacks, is refused with the attribute and the text in the report, and with the object when it has a name
/// already.
void parseValueText(tAttributeID attribute, const tString& text, tStorageClass storageClass,
                    const tString& object, nQWAVL100::tValuePtr& value, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 parsing;
  tAttributeDatabase::getAttributeValueForString(attribute, text, storageClass, value, parsing);
  if (parsing.code != kErrorTextDoesNotFitType && parsing.code != kErrorNumberInTextUnconvertible &&
      parsing.code != kErrorAttributeNotInGroup)
    return nQWKVRF100::merge(status, parsing);
  value.reset();
  if (object.empty())
    return raise(status, parsing.code, {{kUsageAttribute, tPropertyID{attribute}}, {kUsageValueText, text}});
  raise(status, parsing.code,
        {{kUsageObjectName, object}, {kUsageAttribute, tPropertyID{attribute}}, {kUsageValueText, text}});
}

/// Converts one name and value text into the bag; false when the conversion must end.
bool addNamedValue(tStorageClass storageClass, const tString& name, const tString& text, tPropertyBag& bag,
                   tStatus2& status) {
  tAttributeID attribute = 0;
  nQWAVL100::tValuePtr value;
  tAttributeDatabase::getAttributeIDForName(name, storageClass, attribute, status);
  parseValueText(attribute, text, storageClass, tString(), value, status);
  if (status.code == kErrorUnknownAttributeName) {
    // Names that are no attribute names at all are ignored; a known name that this class refuses is not.
    tStatus2 asking;
    if (tAttributeDatabase::isDaqAttributeName(name, asking) != 0) return false;
    status.clear();
    return true;
  }
  if (status.isFatal()) return false;
  if (bag.contains(attribute))
    return raise(status, kErrorAttributeNamedTwice, {{kUsageAttribute, tPropertyID{attribute}}}), false;
  bag.setValue(attribute, std::move(value));
  return true;
}

/// Whether the reader's session has the back end of the session as one of its own.
bool readsTheSameStore(const tReader& reader, nQWMS100::iStorageSession& session) {
  tStatus2 asking;
  const nQWMS100::tStorageSession* own = reader.getSession(asking);
  const auto* other = dynamic_cast<const nQWMS100::tStorageSession*>(&session);
  if (!own || !other) return false;
  const nQWMS100::iStorageAccessor* store = other->getPrimaryAccessor(asking);
  return store == own->getPrimaryAccessor(asking) || store == own->getSecondaryAccessor(asking);
}

/// Opens a writer over the INI file, empties it, copies the reader's objects of the classes into it and
/// saves it.
void writeIniFile(tReader& reader, const std::vector<tStorageClass>& classes, const char16_t* path,
                  tStatus2& status) {
  const nQWMS100::tFileStorageURL url(nHandles::copyText(path), nQWMS100::tURL::kIni, status);
  if (status.isFatal()) return;
  nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession(url, status);
  if (status.isFatal()) return;
  if (readsTheSameStore(reader, *session)) {
    // The reader holds the lock that writing the file waits for: the export would never end.
    raise(status, kErrorInvalidArgument, {{kUsageConfigurationFile, nHandles::copyText(path)}});
  } else {
    nQWMS100::tStorageSessionWriterWithLock file(session, status);
    file.clear(status);
    for (tStorageClass storageClass : classes) {
      std::vector<tSSGUID> objects;
      tStatus2 listing = status;
      reader.appendObjectsForStorageClass(storageClass, objects, listing);
      // The store's refusal of a class it does not hold says which class that was.
      if (status.isNotFatal() && listing.code == kErrorInvalidArgument)
        raise(status, kErrorInvalidArgument, {{kUsageStorageClass, static_cast<std::int32_t>(storageClass)}});
      else
        nQWKVRF100::merge(status, listing);
      for (const tSSGUID& object : objects) {
        tPropertyBag bag;
        reader.getProperties(object, bag, status);
        file.addObject(storageClass, bag, status);
      }
    }
    file.save(status);
  }
  tStatus2 releasing;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}

}  // namespace

tStorageClass getStorageClassForObject(tReader* reader, const tSSRawGUID& object, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(reader, status)) return tStorageClass::None;
  return reader->getStorageClassForObject(object, status);
}

void getClassIDForObject(tReader* reader, const tSSRawGUID& object, tSSRawGUID& classID, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(reader, status)) return;
  classID = {};
  reader->getClassIDForObject(object, classID, status);
}

void getAllObjectIDsForClass(tReader* reader, tStorageClass storageClass, tGUIDAdder& adder,
                             tStatus2& status) {
  deliverObjects(reader, adder, status, [&](tReader& view, std::vector<tSSGUID>& objects) {
    view.appendObjectsForStorageClassSortedByName(storageClass, objects, status);
  });
}

void getAllObjectNamesForClass(tReader* reader, tStorageClass storageClass, tWideTextAdder& adder,
                               tStatus2& status) {
  if (isMissing(reader, status)) return;
  std::vector<tString> names;
  reader->appendObjectNamesForStorageClassSortedByName(storageClass, names, status);
  deliverEach(names, adder, status);
}

void getObjectParent(tReader* reader, const tSSRawGUID& object, tSSRawGUID& parent, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(reader, status)) return;
  parent = {};
  reader->getParent(object, parent, status);
}

void getDependencies(tReader* reader, const tSSRawGUID& object, tGUIDAdder& adder, tStatus2& status) {
  tNamingMissingObject named(object, status);
  deliverObjects(reader, adder, status, [&](tReader& view, std::vector<tSSGUID>& objects) {
    view.getDependencies(object, objects, status);
  });
}

void getObjectChildren(tReader* reader, const tSSRawGUID& object, tGUIDAdder& adder, tStatus2& status) {
  tNamingMissingObject named(object, status);
  deliverObjects(reader, adder, status, [&](tReader& view, std::vector<tSSGUID>& objects) {
    view.getChildren(object, objects, status);
  });
}

void appendDependentObjects(tReader* reader, const tSSRawGUID& object, tStorageClass storageClass,
                            tGUIDAdder& adder, tStatus2& status) {
  tNamingMissingObject named(object, status);
  deliverObjects(reader, adder, status, [&](tReader& view, std::vector<tSSGUID>& objects) {
    nQWMS100::nStorageSessionMultiClass::appendDependentObjects(view, object, storageClass, objects, status);
  });
}

void getObjectName(tReader* reader, const tSSRawGUID& object, tWideTextAdder& adder, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(reader, status)) return;
  tString name;
  reader->getName(object, name, status);
  adder.add(name.c_str(), status);
}

void getObjectIDForName(tReader* reader, tStorageClass storageClass, const char16_t* name, tSSRawGUID& object,
                        tStatus2& status) {
  if (isMissing(reader, status)) return;
  object = {};
  reader->getObjectGUIDFromName(storageClass, copyName(name), object, status);
}

void getObjectGUIDFromNameAndNamespace(tReader* reader, tStorageClass storageClass, const char16_t* name,
                                       tSSRawGUID& object, tStatus2& status) {
  if (isMissing(reader, status) || status.isFatal()) return;
  std::vector<tStorageClass> classes;
  nQWMS100::nStorageClassStaticQueries::getStorageClassesInNameNamespace(storageClass, classes, status);
  const tString wanted = copyName(name);
  tStatus2 local;
  for (tStorageClass each : classes) {
    tSSGUID found;
    reader->getObjectGUIDFromName(each, wanted, found, local);
    if (local.isNotFatal()) {
      object = found;
      break;
    }
    if (local.code != kErrorStoreObjectMissing) break;
    local.clear();
  }
  nQWKVRF100::merge(status, local);
}

void getUniqueName(tReader* reader, tStorageClass storageClass, const char16_t* proposed,
                   tWideTextAdder& adder, tStatus2& status) {
  if (isMissing(reader, status)) return;
  // An empty name names nothing, so no unique name can be made of it.
  if (!proposed || !*proposed) return raise(status, kErrorNameEmpty, {{kUsageArgumentName, u"proposed"}});
  tString unique;
  reader->getUniqueName(storageClass, copyName(proposed), unique, status);
  adder.add(unique.c_str(), status);
}

std::uint32_t isNameInUse(tReader* reader, tStorageClass storageClass, const char16_t* name,
                          tSSRawGUID& holder, tStatus2& status) {
  if (status.isFatal() || isMissing(reader, status)) return 0;
  holder = {};
  return reader->isNameInUse(storageClass, copyName(name), holder, status) ? 1 : 0;
}

std::uint32_t isObjectSimulated(tReader* reader, const tSSRawGUID& object, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (status.isFatal() || isMissing(reader, status)) return 0;
  return reader->isSimulated(object, status);
}

std::uint32_t isObjectOSDiscovered(tReader* reader, const tSSRawGUID& object, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (status.isFatal() || isMissing(reader, status)) return 0;
  return reader->isOSDiscoveredDevice(object, status);
}

std::uint32_t isObjectInInvalidState(tReader* reader, const tSSRawGUID& object, tStatus2& reason,
                                     tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (status.isFatal() || isMissing(reader, status)) return 0;
  return reader->isInInvalidState(object, reason, status);
}

void createObject(tWriter* writer, tStorageClass storageClass, std::uint32_t count,
                  const char16_t* const* names, const char16_t* const* values, tSSRawGUID& object,
                  tStatus2& status) {
  if (isMissing(writer, status) || (count != 0 && (isMissing(names, status) || isMissing(values, status))))
    return;
  tPropertyBag bag;
  for (std::uint32_t index = 0; index < count && status.isNotFatal(); ++index)
    if (!addNamedValue(storageClass, copyName(names[index]), copyName(values[index]), bag, status)) break;
  object = writer->addObject(storageClass, bag, status);
}

void deleteObject(tWriter* writer, const tSSRawGUID& object, std::uint32_t withChildren, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(writer, status)) return;
  writer->deleteObject(object, withChildren, status);
}

void setObjectName(tWriter* writer, const tSSRawGUID& object, const char16_t* name,
                   std::uint32_t everyReference, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(writer, status)) return;
  writer->setName(object, copyName(name), everyReference == 1 ? 1 : 0, status);
}

void copyObject(tWriter* source, const tSSRawGUID& object, tWriter* destination, tSSRawGUID& copy,
                tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(source, status) || isMissing(destination, status)) return;
  tString name;
  source->getName(object, name, status);
  const tStorageClass storageClass = [&] {
    tStatus2 asking;
    return source->getStorageClassForObject(object, asking);
  }();
  tSSGUID holder;
  const bool renamed = source->isNameInUseInDestination(object, *destination, holder, status);
  if (renamed) {
    // The copy takes a name that is free on both sides; the source object keeps its own.
    tString unique;
    source->getUniqueName(storageClass, name, *destination, unique, status);
    source->setName(object, unique, 1, status);
    if (status.isFatal()) return;
  }
  std::vector<tSSGUID> children;
  if (storageClass == tStorageClass::Task) source->getChildren(object, children, status);
  std::vector<std::pair<tSSGUID, tPropertyBag>> copies;
  copies.reserve(1 + children.size());
  copies.emplace_back(object, tPropertyBag());
  for (const tSSGUID& child : children) copies.emplace_back(child, tPropertyBag());
  for (auto& [member, bag] : copies) source->getProperties(member, bag, status);
  if (renamed) {
    tStatus2 restoring;
    source->setName(object, name, 1, restoring);
  }
  for (const auto& [member, bag] : copies) {
    tStatus2 asking;
    const tSSGUID added =
        destination->addObject(source->getStorageClassForObject(member, asking), bag, status);
    if (member == object) copy = added;
  }
}

void getObjectProperties(tReader* reader, const tSSRawGUID& object, iItemAdder<tAttributeID>& adder,
                         tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(reader, status)) return;
  tPropertyBag bag;
  reader->getProperties(object, bag, status);
  for (const auto& entry : bag) {
    if (status.isFatal()) return;
    adder.add(entry.first, status);
  }
}

void getObjectProperties(tReader* reader, const tSSRawGUID& object, tAttributeNameLanguage language,
                         tAttributeNameFlavor flavor, const char16_t* decimalSeparator,
                         const char16_t* listSeparator, const char16_t*,
                         iItemAdder<tAttributeIDValueStringPair>& adder, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(reader, status)) return;
  tPropertyBag bag;
  const tStorageClass storageClass = readBagAndClass(*reader, object, bag, status);
  const tString decimal = copyName(decimalSeparator), list = copyName(listSeparator);
  // The attributes that the store keeps for itself (the stored class, among others) have no text form;
  // they are left out here as they are from the name and value texts and from text files.
  std::vector<tAttributeID> hidden;
  tStatus2 asking;
  nQWMS100::nStorageClassStaticQueries::appendStorageClassHiddenAttributeIDs(storageClass, hidden, asking);
  for (const auto& [attribute, value] : bag) {
    if (status.isFatal() || !value) return;
    if (std::find(hidden.begin(), hidden.end(), attribute) != hidden.end()) continue;
    tString text;
    tAttributeDatabase::getAttributeStringForValue(attribute, *value, language, flavor, decimal, list,
                                                   storageClass, text, status);
    if (status.isFatal()) return;
    adder.add(tAttributeIDValueStringPair{attribute, text.c_str()}, status);
  }
}

void getObjectProperties(tReader* reader, const tSSRawGUID& object, tAttributeNameLanguage language,
                         tAttributeNameFlavor, const char16_t* decimalSeparator,
                         const char16_t* listSeparator, const char16_t*,
                         iItemAdder<tAttributeStringValueStringPair>& adder, tStatus2& status) {
  tNamingMissingObject named(object, status);
  if (isMissing(reader, status)) return;
  tPropertyBag bag;
  const tStorageClass storageClass = readBagAndClass(*reader, object, bag, status);
  const tString decimal = copyName(decimalSeparator), list = copyName(listSeparator), nothing;
  nQWMS100::tAttributeConverterHumanReadable converter(knownLanguage(language), 0, decimal, list, nothing);
  nQWMS100::tParsedEntries entries;
  if (status.isNotFatal())
    nQWMS100::tPropertyBagAndStringObjectConverter::convertPropertyBagToStrings(storageClass, converter, bag,
                                                                                entries, status);
  for (const auto& entry : entries) {
    if (status.isFatal()) return;
    adder.add(tAttributeStringValueStringPair{entry.name.c_str(), entry.value.c_str()}, status);
  }
}

void getObjectProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                       tAttributeNameLanguage language, tAttributeNameFlavor flavor,
                       const char16_t* decimalSeparator, const char16_t* listSeparator, tWideTextAdder& adder,
                       tStatus2& status) {
  tNamingMissingObject named(object, status, attribute);
  if (isMissing(reader, status)) return;
  nQWAVL100::tValuePtr value;
  reader->getAttributeValue(object, attribute, value, status);
  if (status.isFatal() || !value) return;
  tStatus2 asking;
  const tStorageClass storageClass = reader->getStorageClassForObject(object, asking);
  tString text;
  tAttributeDatabase::getAttributeStringForValue(attribute, *value, language, flavor,
                                                 copyName(decimalSeparator), copyName(listSeparator),
                                                 storageClass, text, status);
  adder.add(text.c_str(), status);
}

void setObjectProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                       const char16_t* value, tStatus2& status) {
  tNamingMissingObject named(object, status, attribute);
  if (isMissing(writer, status)) return;
  tStatus2 asking;
  const tStorageClass storageClass = writer->getStorageClassForObject(object, asking);
  tString name;
  if (status.isNotFatal()) writer->getName(object, name, asking);
  nQWAVL100::tValuePtr parsed;
  parseValueText(attribute, copyName(value), storageClass, name, parsed, status);
  if (status.isFatal() || !parsed) return;
  writer->setAttributeValue(object, attribute, *parsed, status);
}

void getAttributeNameForID(tAttributeID attribute, tAttributeNameLanguage language,
                           tAttributeNameFlavor flavor, tStorageClass storageClass, tWideTextAdder& adder,
                           tStatus2& status) {
  tString name;
  if (status.isNotFatal()) {
    // The string table's refusal names nothing: name the attribute asked for.
    tStatus2 asking;
    tAttributeDatabase::getAttributeNameForID(attribute, knownLanguage(language), flavor, storageClass, name,
                                              asking);
    if (asking.isFatal())
      raise(status, asking.code, {{kUsageRequestedValue, static_cast<std::uint32_t>(attribute)}});
    else
      nQWKVRF100::merge(status, asking);
  }
  adder.add(name.c_str(), status);
}

std::uint32_t isDaqAttributeName(const char16_t* name, tStatus2& status) {
  if (status.isFatal()) return 0;
  // A string table that cannot be loaded knows no name.
  tStatus2 asking;
  return tAttributeDatabase::isDaqAttributeName(copyName(name), asking);
}

void saveCfgToIniFile(tReader* reader, const char16_t* path, tStatus2& status) {
  if (isMissing(reader, status)) return;
  std::vector<tStorageClass> classes;
  reader->getSupportedStorageClasses(classes, status);
  writeIniFile(*reader, classes, path, status);
}

void saveCfgToIniFile(tReader* reader, std::uint32_t count, const tStorageClass* classes,
                      const char16_t* path, tStatus2& status) {
  // Classes counted but not given would empty the file in their place.
  if (isMissing(reader, status) || (count != 0 && isMissing(classes, status))) return;
  const std::vector<tStorageClass> listed =
      classes ? std::vector<tStorageClass>(classes, classes + count) : std::vector<tStorageClass>();
  // A class listed twice would add its objects twice, and the second set would clash on every name.
  for (auto each = listed.begin(); each != listed.end(); ++each)
    if (std::find(listed.begin(), each, *each) != each)
      return raise(status, kErrorInvalidArgument,
                   {{kUsageStorageClassListedTwice, static_cast<std::int32_t>(*each)}});
  writeIniFile(*reader, listed, path, status);
}

}  // namespace nQWDPAI100
