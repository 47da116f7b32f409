#pragma once

/// What is fixed per storage class and needs no store: class GUIDs, type words, default names, the
/// attributes that hold names, serial numbers, slots and flags, name spaces and attribute lists. Stateless.

#include <cstdint>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100::nStorageClassStaticQueries {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// 0 when the class has no such attribute.
tAttributeID getStorageClassNameAttributeID(tStorageClass storageClass, tStatus2& status);
tAttributeID getStorageClassSerialNumberAttributeID(tStorageClass storageClass, tStatus2& status);
tAttributeID getStorageClassSlotAttributeID(tStorageClass storageClass, tStatus2& status);
/// 1 when the class has the attribute, which `attribute` then holds; else 0 and 0.
std::uint32_t getStorageClassSimulationAttributeID(tStorageClass storageClass, tAttributeID& attribute,
                                                   tStatus2& status);
std::uint32_t getStorageClassIVISimulationAttributeID(tStorageClass storageClass, tAttributeID& attribute,
                                                      tStatus2& status);
std::uint32_t getStorageClassNotPresentAttributeID(tStorageClass storageClass, tAttributeID& attribute,
                                                   tStatus2& status);
std::uint32_t storageClassHasParent(tStorageClass storageClass, tStatus2& status);
void getClassFromStorageClass(tStorageClass storageClass, tSSGUID& classID, tStatus2& status);
/// Leaves `typeName` as it was for an unknown class.
void getStorageClassTypeName(tStorageClass storageClass, tCaseInsensitiveWString& typeName, tStatus2& status);
/// The class's type name for a report: its digits for a class without one.
tCaseInsensitiveWString storageClassWordForReport(tStorageClass storageClass);
void getStorageClassesInNameNamespace(tStorageClass storageClass, std::vector<tStorageClass>& classes,
                                      tStatus2& status);
void appendHardwareStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status);
void appendSoftwareStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status);
void appendStorageClassInternalAttributeIDs(tStorageClass storageClass, std::vector<tAttributeID>& attributes,
                                            tStatus2& status);
void appendStorageClassHiddenAttributeIDs(tStorageClass storageClass, std::vector<tAttributeID>& attributes,
                                          tStatus2& status);
void appendStorageClassDiscoveredDeviceAttributeIDs(tStorageClass storageClass,
                                                    std::vector<tAttributeID>& attributes, tStatus2& status);
void appendAttributeGroupsForStorageClass(tStorageClass storageClass, std::vector<std::uint32_t>& groups,
                                          tStatus2& status);
void getDefaultNameForStorageClass(tStorageClass storageClass, tCaseInsensitiveWString& name,
                                   tStatus2& status);
/// 1 and "Mod" or "Dev" for the classes whose children take such names; else 0 and the empty text.
std::uint32_t getDefaultNamePrefixForChildModule(tStorageClass storageClass, tCaseInsensitiveWString& prefix,
                                                 tStatus2& status);

}  // namespace nQWMS100::nStorageClassStaticQueries
