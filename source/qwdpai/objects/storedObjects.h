#pragma once

/// The configuration client interface over stored objects: finding, naming and navigating them, creating,
/// renaming, copying and deleting them through a writer, their properties as text, and the export of a
/// reader's objects into an INI file.
///
/// The conventions of the session functions hold: a null reader or writer is -50004 with a neutral result;
/// texts are copied first; a single text goes to the adder exactly once, also after a failure; a list goes
/// element by element and stops at the first error. A writer handle is accepted wherever a reader is. A call
/// on an object that the store lacks is -201233, naming the object's GUID (and the attribute asked for).

#include <cstdint>

#include "qwdpai/configurationSessions.h"

namespace nQWDPAI100 {

using tReader = nQWMS100::tStorageSessionReaderWithLock;
using tWriter = nQWMS100::tStorageSessionWriterWithLock;
using tGUIDAdder = iItemAdder<tSSRawGUID>;
using nQWKVRA100::tAttributeID;
using nQWKVRA100::tStorageClass;
using tAttributeNameLanguage = std::uint32_t;
using tAttributeNameFlavor = std::uint32_t;

/// An attribute and its value as text; both valid only during the adder's call.
struct tAttributeIDValueStringPair {
  tAttributeID attribute;
  const char16_t* value;
};
struct tAttributeStringValueStringPair {
  const char16_t* attribute;
  const char16_t* value;
};

/// 14794 on failure.
tStorageClass getStorageClassForObject(tReader* reader, const tSSRawGUID& object, tStatus2& status);
void getClassIDForObject(tReader* reader, const tSSRawGUID& object, tSSRawGUID& classID, tStatus2& status);
/// In the order of the objects' names.
void getAllObjectIDsForClass(tReader* reader, tStorageClass storageClass, tGUIDAdder& adder,
                             tStatus2& status);
void getAllObjectNamesForClass(tReader* reader, tStorageClass storageClass, tWideTextAdder& adder,
                               tStatus2& status);
void getObjectParent(tReader* reader, const tSSRawGUID& object, tSSRawGUID& parent, tStatus2& status);
void getDependencies(tReader* reader, const tSSRawGUID& object, tGUIDAdder& adder, tStatus2& status);
void getObjectChildren(tReader* reader, const tSSRawGUID& object, tGUIDAdder& adder, tStatus2& status);
/// The objects of the class that depend on the object.
void appendDependentObjects(tReader* reader, const tSSRawGUID& object, tStorageClass storageClass,
                            tGUIDAdder& adder, tStatus2& status);
void getObjectName(tReader* reader, const tSSRawGUID& object, tWideTextAdder& adder, tStatus2& status);
/// -201233 with the name when no object of the class bears it.
void getObjectIDForName(tReader* reader, tStorageClass storageClass, const char16_t* name, tSSRawGUID& object,
                        tStatus2& status);
/// Searches every class of the class's name space; a name that none holds is no error and leaves `object`
/// as it was.
void getObjectGUIDFromNameAndNamespace(tReader* reader, tStorageClass storageClass, const char16_t* name,
                                       tSSRawGUID& object, tStatus2& status);
/// The proposal when it is free in the class's name space, else with its trailing number raised.
void getUniqueName(tReader* reader, tStorageClass storageClass, const char16_t* proposed,
                   tWideTextAdder& adder, tStatus2& status);
/// `holder` receives the object that bears the name, the null GUID when none does.
std::uint32_t isNameInUse(tReader* reader, tStorageClass storageClass, const char16_t* name,
                          tSSRawGUID& holder, tStatus2& status);
std::uint32_t isObjectSimulated(tReader* reader, const tSSRawGUID& object, tStatus2& status);
std::uint32_t isObjectOSDiscovered(tReader* reader, const tSSRawGUID& object, tStatus2& status);
/// Why the object is invalid goes to `reason`; failures of the question to `status`.
std::uint32_t isObjectInInvalidState(tReader* reader, const tSSRawGUID& object, tStatus2& reason,
                                     tStatus2& status);

/// A new object of the class from attribute names and value texts. A name that the attribute string table
/// does not know as an attribute name is skipped; the same attribute twice is -201055 and nothing is made.
void createObject(tWriter* writer, tStorageClass storageClass, std::uint32_t count,
                  const char16_t* const* names, const char16_t* const* values, tSSRawGUID& object,
                  tStatus2& status);
/// A non-zero `withChildren` deletes the children first; -223802 for an object that may not be deleted.
void deleteObject(tWriter* writer, const tSSRawGUID& object, std::uint32_t withChildren, tStatus2& status);
/// `everyReference` 1 updates the references of every class, channels and tasks included.
void setObjectName(tWriter* writer, const tSSRawGUID& object, const char16_t* name,
                   std::uint32_t everyReference, tStatus2& status);
/// Copies the object, and a task's local channels after it, into the destination writer under a name free
/// in both; `copy` receives the new object. Neither writer is saved.
void copyObject(tWriter* source, const tSSRawGUID& object, tWriter* destination, tSSRawGUID& copy,
                tStatus2& status);

/// The attribute IDs of the object's bag, ascending.
void getObjectProperties(tReader* reader, const tSSRawGUID& object, iItemAdder<tAttributeID>& adder,
                         tStatus2& status);
/// Each attribute with its value as text. The first two texts are the decimal and list separators; the
/// third is not used.
void getObjectProperties(tReader* reader, const tSSRawGUID& object, tAttributeNameLanguage language,
                         tAttributeNameFlavor flavor, const char16_t* decimalSeparator,
                         const char16_t* listSeparator, const char16_t* unused,
                         iItemAdder<tAttributeIDValueStringPair>& adder, tStatus2& status);
/// Attribute names and value texts as the configuration files write them; flavor and the third text are
/// not used.
void getObjectProperties(tReader* reader, const tSSRawGUID& object, tAttributeNameLanguage language,
                         tAttributeNameFlavor flavor, const char16_t* decimalSeparator,
                         const char16_t* listSeparator, const char16_t* unused,
                         iItemAdder<tAttributeStringValueStringPair>& adder, tStatus2& status);
/// One value as text, delivered only when it was read (-201266 for an attribute the object lacks).
void getObjectProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                       tAttributeNameLanguage language, tAttributeNameFlavor flavor,
                       const char16_t* decimalSeparator, const char16_t* listSeparator, tWideTextAdder& adder,
                       tStatus2& status);
/// Parses the text for the attribute and the object's class and stores it.
void setObjectProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                       const char16_t* value, tStatus2& status);
/// The attribute's name in the language (1 to 5, any other as 0); needs no handle.
void getAttributeNameForID(tAttributeID attribute, tAttributeNameLanguage language,
                           tAttributeNameFlavor flavor, tStorageClass storageClass, tWideTextAdder& adder,
                           tStatus2& status);
/// Whether the attribute string table knows the text as an attribute name; 0 when it cannot be loaded.
std::uint32_t isDaqAttributeName(const char16_t* name, tStatus2& status);

/// Writes the reader's objects of every class that its session supports into an INI file, replacing what
/// the file held.
void saveCfgToIniFile(tReader* reader, const char16_t* path, tStatus2& status);
/// The same for the listed classes, in that order; -50004 for a count above 0 without classes.
void saveCfgToIniFile(tReader* reader, std::uint32_t count, const tStorageClass* classes,
                      const char16_t* path, tStatus2& status);

}  // namespace nQWDPAI100
