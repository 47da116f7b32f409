/*
 * Wraps objects of a sandbox storage session as portable items that can be described, named and
 * checked for conflicts with a destination storage. createPortableItem turns an identifier into an
 * object GUID, finds the row for its storage class in kKinds and builds either the plain
 * tPortableItem or a subclass that overrides a few steps. The item then works from that row: its
 * icons, its conflict kind and its switches decide what the shared methods do. Results go out
 * through a sink, a conflict list or output parameters, while a tStatus2 is threaded through the
 * calls and a fatal one makes later steps return early. Questions whose failure must not stop the
 * caller use a separate local status. The functions in tPortableItemMgr stand beside the items:
 * they list the objects of a selection and fill in typed identifiers.
 */
#include <algorithm>
#include <new>

#include "qwdpcx/tConflictChoice.h"
#include "qwdpcx/tConflictInfo.h"
#include "qwdpcx/tConflictMissingDependency.h"
#include "qwdpcx/tPortableItem.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/specificationTypes.h"
#include "qwkvra/status/all.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWDPCX100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using namespace nQWMS100;
using tStorageClass = nQWKVRA100::tStorageClass;

namespace {

// Used in the Device row of kKinds. A conflict kind that is not null also changes the first code
// of the match choices, from 1 to 3, in getNameConflict.
constexpr tSSGUID kDeviceNameConflict{
    0x55A6F3ED, 0x2007, 0x48DF, {0x8F, 0xA0, 0x60, 0x62, 0xAB, 0x17, 0x19, 0xD8}};
constexpr tSSGUID kTrellixCarrierNameConflict{
    0xC94D08E5, 0x15C5, 0x4CFD, {0x8A, 0xDD, 0x1A, 0x90, 0x22, 0x29, 0xB8, 0x17}};

// clang-format off
constexpr tPortableKind kKinds[] = {
    // class                          present sim missing parent name-conflict kind   real sim  simcheck resolves idWithoutCheck
    {tStorageClass::Channel,          12, 12, 12, true,  {},                          12, 12, false, false, true},
    {tStorageClass::Task,             10, 10, 10, false, {},                          10, 10, false, false, true},
    {tStorageClass::Scale,            14, 14, 14, true,  {},                          14, 14, false, false, true},
    {tStorageClass::Device,            0,  1,  0, false, kDeviceNameConflict,          0,  1, true,  true,  true},
    {tStorageClass::QLNKCable,         3,  3,  3, false, {},                           3,  3, false, true,  true},
    {tStorageClass::LMBRChassis,       5,  6,  5, false, {},                           5,  6, true,  true,  false},
    {tStorageClass::LMBRModule,        8,  9,  8, true,  {},                           8,  9, true,  true,  false},
    {tStorageClass::Accessory,         0,  1,  0, true,  {},                           8,  9, false, true,  false},
    {tStorageClass::KDMCarrier,       15, 16, 15, false, {},                          15, 16, true,  true,  false},
    {tStorageClass::KDMModule,        17, 18, 17, true,  {},                          17, 18, true,  true,  false},
    {tStorageClass::TEDSInterface,    24, 25, 24, false, {},                          24, 25, true,  true,  false},
    {tStorageClass::PhysicalChannel,  23, 23, 23, true,  {},                          23, 23, false, false, false},
    {tStorageClass::ZMODChassis,      19, 20, 19, false, {},                          19, 20, true,  true,  false},
    {tStorageClass::ZMODModule,       21, 22, 21, true,  {},                          21, 22, true,  true,  false},
    {tStorageClass::TrellixCarrier,   26, 27, 26, false, kTrellixCarrierNameConflict, 26, 27, true,  true,  false},
    {tStorageClass::TrellixCard,      28, 29,  2, true,  {},                          28, 29, true,  true,  false},
    {tStorageClass::TrellixDevice,    30, 31, 30, true,  {},                          30, 31, true,  true,  false},
    {tStorageClass::TerravoxDevice,   32, 33, 32, false, {},                          32, 33, true,  true,  false},
    {tStorageClass::TerravoxBank,     34, 35, 34, true,  {},                          34, 35, true,  true,  false},
};

// Pairs a storage class with the GUID that makeTypedItemIdentifier writes as providerID.
struct tTypeGUID {
  tStorageClass storageClass;
  tSSGUID type;
};
// Scale has no row here because its GUID depends on the scale's type attribute; getScaleTypeGUID
// chooses it. Another class without a row makes makeTypedItemIdentifier fail with
// kErrorInvalidArgument.
constexpr tTypeGUID kTypeGUIDs[] = {
    {tStorageClass::Channel,         {0x4861B1BE, 0xBFA3, 0x3A27, {0xBB, 0x54, 0xC9, 0xFA, 0xA2, 0xC2, 0x8C, 0x12}}},
    {tStorageClass::Task,            {0xFAD58BD6, 0x7C81, 0x3FA5, {0x89, 0x2D, 0xF5, 0x7D, 0x8D, 0x08, 0xE7, 0x6C}}},
    {tStorageClass::Device,          {0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}}},
    {tStorageClass::QLNKCable,       {0x534F42D1, 0xD94C, 0x394B, {0x22, 0x03, 0xBE, 0x3A, 0x94, 0xD1, 0x2C, 0xC9}}},
    {tStorageClass::LMBRChassis,     {0x642EAEB9, 0xAA16, 0x3A36, {0xA6, 0xE3, 0xF7, 0xAB, 0xEE, 0x2F, 0xD5, 0x0D}}},
    {tStorageClass::LMBRModule,      {0xEF389D48, 0x09E3, 0x3FE8, {0xD3, 0xD6, 0xB5, 0x58, 0x42, 0x7A, 0x53, 0x3C}}},
    {tStorageClass::Accessory,       {0x4AEE07F0, 0x608E, 0x3FD2, {0x7A, 0x26, 0xB8, 0x20, 0x72, 0x14, 0xF2, 0x83}}},
    {tStorageClass::KDMCarrier,      {0x291A27E9, 0xF917, 0x3E4C, {0x7A, 0x86, 0xE0, 0x06, 0xA9, 0xEB, 0x67, 0xC9}}},
    {tStorageClass::KDMModule,       {0x50B1B30A, 0x5A5F, 0x3FC8, {0x1C, 0x7A, 0xF6, 0xCA, 0xD5, 0x48, 0xE3, 0x7F}}},
    {tStorageClass::TEDSInterface,   {0x984A8180, 0x3AB4, 0x3DC1, {0xD6, 0x24, 0xAB, 0xCE, 0x49, 0xD9, 0xA7, 0xDB}}},
    {tStorageClass::PhysicalChannel, {0xDC48BD6A, 0x84B5, 0x3E1E, {0x70, 0x94, 0xE6, 0xBE, 0x17, 0xB7, 0xB2, 0x90}}},
    {tStorageClass::ZMODChassis,     {0xB61D6721, 0x60CE, 0x3A6D, {0xF2, 0x5C, 0xB3, 0x89, 0x3E, 0x7C, 0xC9, 0xC5}}},
    {tStorageClass::ZMODModule,      {0x08E33CD6, 0x13DC, 0x3A39, {0x16, 0xCB, 0xE1, 0x21, 0x5A, 0x71, 0x3F, 0xB9}}},
    {tStorageClass::TrellixCarrier,  {0xB1C4B7E8, 0x3887, 0x3FF6, {0x67, 0x86, 0xEB, 0x45, 0x73, 0xA6, 0xD9, 0xA7}}},
    {tStorageClass::TrellixCard,     {0xBD95268D, 0x8AF7, 0x3AC4, {0x96, 0x97, 0x9F, 0xED, 0x9A, 0x8D, 0xC5, 0x1F}}},
    {tStorageClass::TrellixDevice,   {0xC1B74069, 0x2108, 0x3D9C, {0x6D, 0xBD, 0xF1, 0x06, 0xBC, 0x02, 0xCA, 0x2E}}},
    {tStorageClass::TerravoxDevice,  {0xB4A05A9C, 0x458C, 0x3BA9, {0x34, 0x6D, 0xFE, 0x5F, 0x4D, 0x1C, 0x77, 0x61}}},
    {tStorageClass::TerravoxBank,    {0x1790FA3D, 0x876E, 0x3F98, {0x02, 0x07, 0xD7, 0xDA, 0x34, 0x5C, 0x74, 0x59}}},
};
// Shared by linear and polynomial scales.
constexpr tSSGUID kLinearScaleType{0x21D1E663, 0x560A, 0x3C9B, {0xBA, 0x68, 0xB3, 0x3D, 0x24, 0x53, 0x17, 0x45}};
// Shared by map-ranges and table scales.
constexpr tSSGUID kRangeScaleType{0x25D990C9, 0x4082, 0x3F71, {0x29, 0x22, 0xB7, 0xDC, 0x89, 0xBF, 0x01, 0xCC}};

/// The conflict kinds of illegal states, and where a missing dependency names its object.
struct tMissingName {
  // The usage under which the status's report holds the name of the missing object.
  tUsage usage;
  tStorageClass storageClass;
};
// The order counts: conflictKindForStatus takes the first usage that yields a text that is not
// empty. A status that reports both a device and a channel name is therefore shown as a missing
// Device.
constexpr tMissingName kReferencedObjectNames[] = {
    {kUsageDevice, tStorageClass::Device},          {kUsageMissingLoadedChannel, tStorageClass::Channel},
    {kUsageScaleLookedUp, tStorageClass::Scale},    {kUsageMissingPhysicalChannel, tStorageClass::PhysicalChannel},
    {kUsageChannelName, tStorageClass::Channel},    {kUsageChassisName, tStorageClass::LMBRChassis},
};
struct tKindOfState {
  tStatusCode code;
  std::uint32_t kind;
  // Read only when kind is 2, the missing dependency; the other rows leave it empty.
  tMissingName missing;
};
// Searched by exact code. kErrorReferencedObjectsMissing has no row, since conflictKindForStatus
// handles it before the search: its object's class is found from the report and is not fixed by
// the code.
constexpr tKindOfState kKindsOfStates[] = {
    {kErrorModuleNotInDiscoveredChassis, 10, {}},
    {kErrorLMBRSystemStorageRefusesDigitizingModule, 9, {}},
    {kErrorNoDestinationMatchForUnsimulatableDevice, 8, {}},
    {kErrorClassNotSupportedOnPlatform, 7, {}},
    {kErrorChannelTaskMissing, 2, {kUsageMissingTask, tStorageClass::Task}},
    {kErrorTaskChannelMissing, 2, {kUsageChannelName, tStorageClass::Channel}},
    {kErrorKDMCarrierMissing, 2, {kUsageKDMObjectName, tStorageClass::KDMCarrier}},
    {kErrorAttributeNotPermitted, 4, {}},
    {kErrorRequiredAttributeMissing, 3, {}},
};
// clang-format on

constexpr std::uint32_t kMissingDependencyKind = 2;
// The kind for a fatal code that has no row in kKindsOfStates.
constexpr std::uint32_t kOtherIllegalStateKind = 5;
// The category of the conflicts built from an illegal state; those that offer a choice carry
// kChoiceCategory.
constexpr std::uint32_t kInformationCategory = 2;
constexpr std::uint32_t kChoiceCategory = 1;
constexpr std::uint32_t kChoiceConflictKind = 1;
/// The first codes of the choices: a matching object (with and without a kind), a new object.
constexpr std::uint32_t kMatchWithKindCode = 3, kMatchCode = 1, kNewObjectCode = 0;
/// The second codes, for the expert: a match, a new simulated object, a new real object.
constexpr std::uint32_t kMatchSecondCode = 1, kNewSimulatedSecondCode = 6, kNewRealSecondCode = 11;
// These two bits are read together by matchContext to select how matches are looked for.
constexpr std::int32_t kFlagInternal = iMovraPCExpert::kFlagInternalDestination;
constexpr std::int32_t kFlagClear = iMovraPCExpert::kFlagClearDestination;

/// The first wide text under the usage in the status's report; empty when there is none.
std::u16string reportedString(const tStatus2& status, tUsage usage) {
  // The cast gives null both when the status has no description and when the description is of
  // another type, so one test covers both.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return {};
  tStatus2 local;
  std::uint32_t index = 0;
  if (!description->findMatchingUsageType(usage, index, local)) return {};
  const auto* texts =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(index);
  // A report without values reads like a missing one. When several values are held, the first is
  // used.
  return texts && !texts->values.empty() ? texts->values.front() : std::u16string();
}

/// The conflict kind of an illegal state's code, and for a missing dependency its object.
std::uint32_t conflictKindForStatus(const tStatus2& illegal, std::u16string& name,
                                    tStorageClass& storageClass) {
  // Both outputs are reset first, so a caller that reuses its variables never sees the name or
  // class of an earlier status.
  storageClass = tStorageClass::None;
  name.clear();
  // A status that is a success or a warning has kind 0.
  if (illegal.isNotFatal()) return 0;
  if (illegal.code == kErrorReferencedObjectsMissing) {
    // When no usage yields a text, the loop ends with an empty name and class None, and the result
    // is still a missing dependency.
    for (const auto& [usage, ofClass] : kReferencedObjectNames) {
      name = reportedString(illegal, usage);
      if (name.empty()) continue;
      storageClass = ofClass;
      break;
    }
    return kMissingDependencyKind;
  }
  for (const auto& [code, kind, missing] : kKindsOfStates) {
    if (illegal.code != code) continue;
    // For kErrorTaskChannelMissing, for example, the kind is 2, the name is read under
    // kUsageChannelName and the class is Channel. The name may come out empty, but the class is
    // set regardless.
    if (kind == kMissingDependencyKind) {
      name = reportedString(illegal, missing.usage);
      storageClass = missing.storageClass;
    }
    return kind;
  }
  return kOtherIllegalStateKind;
}

/// Appends one reference of the conflict's outside interface; the creator's reference goes with it.
void appendConflict(IpcConflict* conflict, tConflictList& conflicts, tStatus2& status) {
  // Growing the list may need memory. The exception is turned into a status here, as the callers
  // report failure that way.
  try {
    conflicts.push_back(conflict);
  } catch (const std::bad_alloc&) {
    // The list did not take the pointer, so its reference has to be given back here or the
    // conflict would leak.
    conflict->Release();
    raise(status, kErrorOutOfMemory);
  }
}

// A query that fails counts as "not the system store", and its error is not passed on to the
// caller.
bool isSystemStore(const tStorageSessionReaderWithLock& view) {
  tStatus2 local;
  return view.isZYSGlobalSystemStorage(local) == 1 && local.isNotFatal();
}

// Maps the two flag bits to a context: both set gives 0, clear alone 1, internal alone 2 and
// neither 3.
tDefaultMatchSelectionContext matchContext(std::int32_t flags) {
  const bool internal = flags & kFlagInternal, clear = flags & kFlagClear;
  return static_cast<tDefaultMatchSelectionContext>(internal ? (clear ? 0 : 2) : (clear ? 1 : 3));
}

}  // namespace

// The constructor reports failure through status, so an object can exist with a fatal status;
// createPortableItem deletes such an object and returns null. For an object that is not simulated,
// the body does nothing beyond storing the members.
tPortableItem::tPortableItem(const tPortableKind& kind, tStorageSessionWriterWithLock* sandbox,
                             const tSSGUID& object, iQWIMTranslator* translator, iIconProvider* icons,
                             std::int32_t flags, tStatus2& status)
    : _kind(kind), _sandbox(sandbox), _object(object), _translator(translator), _icons(icons), _flags(flags) {
  if (status.isFatal() || !_sandbox->isSimulated(_object, status)) return;
  // A simulated networked chassis without an address gets an empty one, as the explorer expects.
  tSSGUID classID;
  _sandbox->getClassIDForObject(_object, classID, status);
  tURL host;
  _sandbox->getHostURL(host, status);
  if (status.isFatal()) return;
  std::int32_t busType = kBusTypeUnknown;
  // Kept apart from the caller's status: a class whose bus type cannot be looked up must not make
  // the construction fail.
  tStatus2 local;
  tCapabilitiesAccessor::getClassI32Attribute(host, classID, kAttrBusType, busType, local);
  // Collects the result of the two reads below. A fatal outcome is the sign that the address could
  // not be read, so it is tested and not reported.
  tStatus2 reading;
  const tStorageClass storageClass = _sandbox->getStorageClassForObject(_object, reading);
  tCaseInsensitiveWString address;
  _sandbox->getAttributeString(_object, kAttrNetworkName, address, reading);
  // An address that can be read, even an empty one, is left as it is. Only a ZMODChassis on a
  // TCP/IP bus whose address read failed gets the empty string.
  if (busType == kBusTypeTCPIP && storageClass == tStorageClass::ZMODChassis && reading.isFatal())
    _sandbox->setAttributeString(_object, kAttrNetworkName, tCaseInsensitiveWString(), status);
}

// The list is returned whatever the outcome, so callers tell a failure from an object without
// children by the status.
std::vector<tSSGUID> tPortableItem::children(const tSSGUID& object, tStatus2& status) {
  std::vector<tSSGUID> found;
  _sandbox->getChildren(object, found, status);
  return found;
}

// Rows with identifierWithoutStatusCheck set (Channel, Task, Scale, Device and QLNKCable) ask the
// translator even when the status is already fatal; the others return and leave the identifier
// untouched.
void tPortableItem::getIdentifier(QWIM& identifier, tStatus2& status) {
  if (!_kind.identifierWithoutStatusCheck && status.isFatal()) return;
  _translator->getItemForGUID(*_sandbox, _object, identifier, status);
}

// Builds the text from the product type and the name: type X and name Dev1 give X: "Dev1" with the
// name in quotes. Without a type, a QLNK cable gets a fixed prefix and other classes show the bare
// name without quotes. If the name cannot be read, text is left unchanged.
void tPortableItem::getDisplayName(std::u16string& text, tStatus2& status) {
  tCaseInsensitiveWString name;
  _sandbox->getName(_object, name, status);
  if (status.isFatal()) return;
  // The product type is an extra. A failure in finding it stays in this local status and leads to
  // the shorter forms below.
  tStatus2 local;
  tSSGUID classID;
  getClassReaderForStorageClass(_sandbox->getStorageClassForObject(_object, local), local)
      ->getClassIDForObject(*_sandbox, _object, classID, local);
  tURL host;
  _sandbox->getHostURL(host, local);
  tCaseInsensitiveWString type;
  tCapabilitiesAccessor::getClassStringAttribute(host, classID, kAttrProductType, type, local);
  const std::u16string quoted = u"\"" + name.str() + u"\"";
  if (local.isNotFatal() && !type.empty())
    text = type.str() + u": " + quoted;
  else if (_kind.storageClass == tStorageClass::QLNKCable)
    text = u"QLNK Cable: " + quoted;
  else
    text = name.str();
}

// The flag handed to the sink: 1 for an object that has a parent, in a row that asks for this,
// otherwise 0. An LMBRModule within a chassis gives 1, while an LMBRChassis gives 0 without its
// parent being looked up.
std::uint32_t tPortableItem::descriptionFlag(tStatus2& status) {
  if (!_kind.flagIsParent) return 0;
  tSSGUID parent;
  _sandbox->getParent(_object, parent, status);
  return parent.isNull() ? 0 : 1;
}

// Goes through the virtual describeEx, so overrides such as those for scales and tasks take effect
// here too. Mode 1 gives a task the ordinary listing; its special listing belongs to mode 0.
void tPortableItem::describe(iItemDescriptionSink* sink, tStatus2& status) { describeEx(1, sink, status); }

// The mode has no name because the base treats every mode alike; tPortableMovraTask is the
// override that tells them apart.
void tPortableItem::describeEx(std::uint32_t, iItemDescriptionSink* sink, tStatus2& status) {
  if (status.isFatal()) return;
  describeWithRelatedObjects(_kind.presentIcon, _kind.simulatedIcon, _kind.missingIcon,
                             descriptionFlag(status), sink, status);
}

// Gathers the dependencies first and then the children that are not among them, so that no child
// is listed twice. Dependencies {A, B} and children {B, C} give {A, B, C}.
void tPortableItem::describeWithRelatedObjects(std::uint32_t present, std::uint32_t simulated,
                                               std::uint32_t missing, std::uint32_t flag,
                                               iItemDescriptionSink* sink, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> related;
  _sandbox->getDependencies(_object, related, status);
  for (const tSSGUID& child : children(_object, status))
    if (std::find(related.begin(), related.end(), child) == related.end()) related.push_back(child);
  describeObject(related, present, simulated, missing, flag, sink, status);
}

// Sends the item to the sink, then its parent, then the related objects in the order given. A null
// sink is accepted and ends the call without an error.
void tPortableItem::describeObject(const std::vector<tSSGUID>& related, std::uint32_t present,
                                   std::uint32_t simulated, std::uint32_t missing, std::uint32_t flag,
                                   iItemDescriptionSink* sink, tStatus2& status) {
  if (status.isFatal() || !sink) return;
  std::u16string display;
  getDisplayName(display, status);
  // Missing is the fallback, and simulated is tested before present, so a simulated object gets
  // its simulated icon whether or not it is present. With the TrellixCard row the result is 29
  // when simulated, 28 when present and 2 otherwise.
  std::uint32_t icon = missing;
  if (_sandbox->isSimulated(_object, status))
    icon = simulated;
  else if (nStorageSessionMultiClass::isPresent(*_sandbox, _object, status))
    icon = present;
  // Without an icon provider the handle is 0 and the item is still described.
  const std::uint64_t handle = _icons ? _icons->getIcon(icon, status) : 0;
  tSSGUID parent;
  _sandbox->getParent(_object, parent, status);
  tQWIM parentItem;
  // For an object without a parent this record stays unfilled, and the sink gets a null pointer in
  // its place.
  if (!parent.isNull()) _translator->getItemForGUID(*_sandbox, parent, parentItem.record, status);
  // The item itself is described even after a failed step, so that the explorer can show it.
  mergeInterfaceResult(
      sink->describe(display, handle, parent.isNull() ? nullptr : &parentItem.record, u"", flag), status);
  // The parent is reported a second time as a related item, with the same first argument of 1 as
  // the dependencies and children.
  if (!parent.isNull()) mergeInterfaceResult(sink->addRelatedItem(1, parentItem.record), status);
  for (const tSSGUID& object : related) {
    // The first failure ends the list; related items already passed on stay with the sink.
    if (status.isFatal()) return;
    tQWIM item;
    _translator->getItemForGUID(*_sandbox, object, item.record, status);
    if (status.isNotFatal()) mergeInterfaceResult(sink->addRelatedItem(1, item.record), status);
  }
}

// Runs up to three checks in a fixed order and stops at the first that adds something: illegal
// state, simulation, then name. An item thus gets a name choice only when nothing more basic
// stands in its way.
void tPortableItem::getConflicts(tStorageSessionWriterWithLock* destination,
                                 iQWIMTranslator* callerTranslator, tConflictList& conflicts,
                                 tStatus2& status) {
  if (status.isFatal()) return;
  // The list may already hold entries of other items, so "found one" is judged by growth and not
  // by emptiness. With 3 entries on entry, a size of 4 after the illegal-state check skips the
  // other two.
  const std::size_t before = conflicts.size();
  tStatus2 illegal;
  if (_sandbox->isInIllegalStateForDestination(_object, *destination, illegal, status))
    makeIllegalStateConflict(illegal, conflicts, status);
  // Rows without simulationCheck, such as Channel or QLNKCable, go straight on to the name check.
  if (conflicts.size() == before && status.isNotFatal() && _kind.simulationCheck)
    getSimulationConflict(*destination, conflicts, status);
  if (conflicts.size() == before)
    getNameConflict(*destination, callerTranslator, _kind.nameConflictKind, _kind.realIcon,
                    _kind.simulatedChoiceIcon, conflicts, status);
}

// Turns a status that describes the item's state into a conflict object. The illegal status is
// input and stays separate from status, which carries failures of the conversion itself.
void tPortableItem::makeIllegalStateConflict(const tStatus2& illegal, tConflictList& conflicts,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string name;
  tStorageClass missingClass;
  const std::uint32_t kind = conflictKindForStatus(illegal, name, missingClass);
  tQWIM item;
  getIdentifier(item.record, status);
  if (status.isFatal()) return;
  tConflictFields fields{item.record, kInformationCategory, {}, {}, kind, {}};
  // The original status travels with the conflict unless its code is 0, where there is nothing to
  // keep.
  if (illegal.code != 0) fields.kept = illegal;
  IpcConflict* conflict = nullptr;
  // A missing dependency needs its own class, since it carries the storage class of the missing
  // object besides its name.
  if (kind == kMissingDependencyKind) {
    fields.text = name;
    conflict =
        new (std::nothrow) tConflictMissingDependency(fields, static_cast<std::uint32_t>(missingClass));
  } else {
    conflict = new (std::nothrow) tConflictInfo(fields);
  }
  // The allocation does not throw, so lack of memory shows up as null and is reported through the
  // status.
  if (!conflict) return raise(status, kErrorOutOfMemory);
  void* outside = nullptr;
  // The list takes the interface pointer obtained here. It comes back as void*, so the cast has to
  // name the same interface that was asked for.
  conflict->QueryInterface(kIIDConflict, &outside);
  appendConflict(static_cast<IpcConflict*>(outside), conflicts, status);
}

// Looks for two reasons to object. The first is a simulated object that its own sandbox says
// cannot be simulated. The second arises with the system store as destination: the object cannot
// be simulated there and has no matching object to map onto.
void tPortableItem::getSimulationConflict(tStorageSessionWriterWithLock& destination,
                                          tConflictList& conflicts, tStatus2& status) {
  if (status.isFatal()) return;
  // Holds the finding and not a failure of this method; at the end it is made into a conflict
  // while the caller's status stays usable.
  tStatus2 reason;
  if (_sandbox->isSimulated(_object, status) &&
      !_sandbox->isSimulatableInDestination(_object, *_sandbox, status)) {
    raise(reason, kErrorIVISimulationNotAllowed);
  } else if (isSystemStore(destination) &&
             !_sandbox->isSimulatableInDestination(_object, destination, status)) {
    std::vector<tSSGUID> matches;
    tSSGUID best;
    // A search that fails is treated like one without matches, so its error stays out of the
    // caller's status.
    tStatus2 matching;
    // The context is fixed at 2, the value matchContext gives for the internal flag alone; the
    // item's own flags play no part here.
    _sandbox->getMatchingObjectsInDestination(_object, static_cast<tDefaultMatchSelectionContext>(2),
                                              destination, matches, best, matching);
    if (matching.isFatal() || matches.empty()) raise(reason, kErrorNoDestinationMatchForUnsimulatableDevice);
  }
  if (status.isNotFatal() && reason.isFatal()) makeIllegalStateConflict(reason, conflicts, status);
}

// Decides whether creating a new simulated object is offered beside the matches. Objects that
// cannot be simulated in the destination and classes that have a parent are ruled out first. A
// device the operating system discovers is then always offered; the remaining cases require the
// item itself to be simulated.
bool tPortableItem::_offersNewSimulatedChoice(tStorageSessionWriterWithLock& destination,
                                              const std::vector<tSSGUID>& matches, tStatus2& status) {
  if (!_sandbox->isSimulatableInDestination(_object, destination, status)) return false;
  const tStorageClass storageClass = _kind.storageClass;
  if (nStorageClassStaticQueries::storageClassHasParent(storageClass, status)) return false;
  tPropertyBag properties;
  _sandbox->getProperties(_object, properties, status);
  const bool simulated = _sandbox->isSimulated(_object, status);
  if (status.isFatal()) return false;
  if (destination.isOSDiscoveredDevice(storageClass, properties, status)) return true;
  if (!destination.getSession(status)) return false;
  // On a discoverable bus the choice is an alternative to existing matches, so without matches
  // there is nothing to ask.
  if (getClassReaderForStorageClass(storageClass, status)
          ->isOnDiscoverableBus(destination, properties, status))
    return simulated && !matches.empty();
  // Off a discoverable bus the question is one of names: a simulated Dev1 without a match leads to
  // the offer only if the name is already in use there. Who holds the name does not matter, so the
  // holder is not used further.
  tSSGUID holder;
  return simulated && matches.empty() &&
         _sandbox->isNameInUseInDestination(_object, destination, holder, status);
}

// Decides whether creating a new real object is offered. This needs a real item with at least one
// match, of a class without a parent, that the operating system does not discover by itself.
// Tasks, channels and scales are excluded at once.
bool tPortableItem::_offersNewRealChoice(tStorageSessionWriterWithLock& destination,
                                         const std::vector<tSSGUID>& matches, tStatus2& status) {
  const tStorageClass storageClass = _kind.storageClass;
  if (storageClass == tStorageClass::Task || storageClass == tStorageClass::Channel ||
      storageClass == tStorageClass::Scale)
    return false;
  if (nStorageClassStaticQueries::storageClassHasParent(storageClass, status)) return false;
  if (_sandbox->isSimulated(_object, status) || matches.empty()) return false;
  tPropertyBag properties;
  _sandbox->getProperties(_object, properties, status);
  return status.isNotFatal() && !destination.isOSDiscoveredDevice(storageClass, properties, status);
}

// Builds one conflict whose choices are the matches in the destination, followed by a new
// simulated or a new real object where these are offered. Nothing is added to the list unless the
// whole conflict could be filled.
void tPortableItem::getNameConflict(tStorageSessionWriterWithLock& destination,
                                    iQWIMTranslator* callerTranslator, const tSSGUID& kindGUID,
                                    std::uint32_t realIcon, std::uint32_t simulatedIcon,
                                    tConflictList& conflicts, tStatus2& status) {
  if (status.isFatal()) return;
  tSSGUID parent;
  _sandbox->getParent(_object, parent, status);
  // An object inside a parent gets no choice of its own.
  if (!parent.isNull() || status.isFatal()) return;
  const bool simulated = _sandbox->isSimulated(_object, status);
  std::vector<tSSGUID> matches;
  tSSGUID best;
  _sandbox->getMatchingObjectsInDestination(_object, matchContext(_flags), destination, matches, best,
                                            status);
  // For a real item the two offers exclude each other: a new simulated object requires a device
  // discovered by the operating system, and a new real one requires the opposite. For a simulated
  // item the real offer is ruled out.
  const bool newSimulated = _offersNewSimulatedChoice(destination, matches, status);
  const bool newReal = _offersNewRealChoice(destination, matches, status);
  // With no match and no offer there is nothing to decide, so the item has no conflict.
  if (status.isFatal() || (matches.empty() && !newSimulated && !newReal)) return;

  tQWIM item;
  getIdentifier(item.record, status);
  if (status.isFatal()) return;
  auto* conflict = new (std::nothrow)
      tConflictChoice(tConflictFields{item.record, kChoiceCategory, kindGUID, {}, kChoiceConflictKind, {}});
  if (!conflict) return raise(status, kErrorOutOfMemory);
  // Two interfaces of the same object are used: choices selects an entry and ends up in the list,
  // while entries adds the choices. Each QueryInterface brings a reference that has to be
  // accounted for below.
  void* outside = nullptr;
  conflict->QueryInterface(kIIDConflictChoice, &outside);
  auto* choices = static_cast<IpcConflictChoice*>(outside);
  void* inside = nullptr;
  choices->QueryInterface(kIIDMovraConflict, &inside);
  // The void* is first cast back to iMovraConflict, the interface that was asked for, and then
  // down to the derived one. Going straight to the derived type would skip any pointer adjustment
  // between the two.
  auto* entries = static_cast<iMovraConflictChoice*>(static_cast<iMovraConflict*>(inside));
  const auto icon = [&](std::uint32_t index) { return _icons ? _icons->getIcon(index, status) : 0; };

  tQWIM bestItem;
  // Matches live in the destination, so their identifiers, names and simulated state are read from
  // there, and the caller's translator is used instead of the item's own.
  for (const tSSGUID& match : matches) {
    tQWIM matchItem;
    callerTranslator->getItemForGUID(destination, match, matchItem.record, status);
    tCaseInsensitiveWString name;
    destination.getName(match, name, status);
    const std::uint64_t handle = icon(destination.isSimulated(match, status) ? simulatedIcon : realIcon);
    // Leaves the loop without returning, because both interfaces still have to be released further
    // down.
    if (status.isFatal()) break;
    entries->addChoice(&matchItem.record, name.str(), handle,
                       kindGUID.isNull() ? kMatchCode : kMatchWithKindCode, kMatchSecondCode, {}, status);
    // Keeps the identifier of the preferred match so that it can be selected once the choices have
    // been added.
    if (match == best) bestItem = matchItem;
  }
  if (!best.isNull()) choices->SelectChoice(&bestItem.record, 0);
  // A new object has no identity yet, so a fixed GUID stands in objectID to mark the choice. It is
  // selected only if there is no best match, which keeps the earlier selection in force.
  const auto addNew = [&](const tSSGUID& id, std::uint32_t iconIndex, std::uint32_t secondCode, bool select) {
    tQWIM choice;
    choice.record.objectID = id;
    entries->addChoice(&choice.record, u"", icon(iconIndex), kNewObjectCode, secondCode, {}, status);
    if (select && best.isNull()) choices->SelectChoice(&choice.record, 0);
  };
  // Selected beforehand when the item itself is simulated, or when this is the sole choice. For a
  // real item with matches but no best one, it is offered without being selected.
  if (status.isNotFatal() && newSimulated)
    addNew(kNewSimulatedChoiceGUID, simulatedIcon, kNewSimulatedSecondCode,
           simulated || (matches.empty() && !newReal));
  if (status.isNotFatal() && newReal) addNew(kNewRealChoiceGUID, realIcon, kNewRealSecondCode, true);
  // The entry interface is finished with on both paths; the reference in choices is either
  // released below or passed to the list.
  entries->Release();
  // A partly filled conflict is dropped here, so the list never receives one with missing choices.
  if (status.isFatal()) {
    choices->Release();
    return;
  }
  appendConflict(choices, conflicts, status);
}

// A failure to get the host is reported to the caller and answers false. The class and the bus
// type are read with a local status, and a bus type left at unknown counts as not networked.
bool tPortableItem::isNetworkDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) {
  if (status.isFatal()) return false;
  tURL host;
  view.getHostURL(host, status);
  if (status.isFatal()) return false;
  tStatus2 local;
  tSSGUID classID;
  view.getClassIDForObject(object, classID, local);
  std::int32_t busType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(host, classID, kAttrBusType, busType, local);
  return busType == kBusTypeTCPIP;
}

namespace {

/// Accessors of the two families that are named by their display name.
bool isNamedByDisplayName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                          tStatus2& status) {
  return nStorageSessionAccessory::isAccessoryObjectWithDisplayName1(view, object, status) ||
         nStorageSessionAccessory::isAccessoryObjectWithDisplayName2(view, object, status);
}

class tPortableMovraAccessory final : public tPortableItem {
 public:
  using tPortableItem::tPortableItem;
  // Accessories of the two families are shown as their display attribute followed by the quoted
  // name; the rest use the base form. If either read fails, text is left unchanged.
  void getDisplayName(std::u16string& text, tStatus2& status) override {
    if (status.isFatal()) return;
    if (!isNamedByDisplayName(*_sandbox, _object, status)) return tPortableItem::getDisplayName(text, status);
    tCaseInsensitiveWString display, name;
    _sandbox->getAttributeString(_object, kAttrAccessoryAttribute9537, display, status);
    _sandbox->getName(_object, name, status);
    if (status.isNotFatal()) text = display.str() + u": \"" + name.str() + u"\"";
  }
  void copy(tStorageSessionWriterWithLock* destination, iQWIMTranslator* callerTranslator,
            iResolvedConflictEnumerator* resolved, tSortableCopiedItemBag& copied, std::uint32_t reserved,
            tStatus2& status) override {
    // An accessory of the two families is skipped without an error, so the caller sees a success
    // with nothing copied by this call.
    if (status.isFatal() || isNamedByDisplayName(*_sandbox, _object, status)) return;
    tPortableItem::copy(destination, callerTranslator, resolved, copied, reserved, status);
  }
};

class tPortableMovraDevice final : public tPortableItem {
 public:
  using tPortableItem::tPortableItem;
  /// Accessors named by their display name stay behind when their device is copied.
  std::uint32_t shouldCopyChild(const tSSGUID& child, tStatus2& status) override {
    // After an earlier failure the answer is 1, copy; the fatal status is what the caller has to
    // act on.
    if (status.isFatal()) return 1;
    return isNamedByDisplayName(*_sandbox, child, status) ? 0 : 1;
  }
};

/// Modular chassis and distributed acquisition devices: the modules of a networked one copied into the
/// system store as real are not there until the system finds them.
class tPortableNetworkedParent final : public tPortableItem {
 public:
  using tPortableItem::tPortableItem;
  // The base prepares the object first. The mark is then set on the children in the sandbox, not
  // in the destination, and only when the object is to be real (simulated is 0).
  void prepareAsNewObject(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                          std::uint32_t simulated, tStatus2& status) override {
    tPortableItem::prepareAsNewObject(object, destination, simulated, status);
    if (isSystemStore(destination) && isNetworkDevice(*_sandbox, object, status) && simulated == 0)
      _markChildrenNotPresent(object, status);
  }
  void mergeIntoDestinationObject(const tSSGUID& object, tStorageSessionWriterWithLock& destination,
                                  const tSSGUID& destinationObject, std::uint32_t simulated,
                                  tStatus2& status) override {
    // The base merge runs for every destination; what follows concerns the system store alone.
    tPortableItem::mergeIntoDestinationObject(object, destination, destinationObject, simulated, status);
    if (!isSystemStore(destination)) return;
    tStatus2 local;
    // Read with a local status because a missing attribute is an expected answer: absent and 0
    // both lead to the children being marked, while another value leaves them as they are.
    const std::uint32_t identified =
        destination.getAttributeU32(destinationObject, kAttrNetworkAttribute12228, local);
    if (isNetworkDevice(destination, destinationObject, status) && simulated == 0 &&
        (local.isFatal() || !identified))
      _markChildrenNotPresent(object, status);
  }
  // A networked object takes over the simulated state of the destination object it maps onto. For
  // others the base decides.
  std::uint32_t getSimulationForDestination(tStorageSessionWriterWithLock& destination,
                                            const tSSGUID& destinationObject, tStatus2& status) override {
    if (isNetworkDevice(destination, destinationObject, status))
      return destination.isSimulated(destinationObject, status);
    return tPortableItem::getSimulationForDestination(destination, destinationObject, status);
  }

 private:
  void _markChildrenNotPresent(const tSSGUID& object, tStatus2& status) {
    for (const tSSGUID& child : children(object, status))
      _sandbox->setAttributeBool(child, kAttrNotPresent, 1, status);
  }
};

class tPortableMovraScale final : public tPortableItem {
 public:
  using tPortableItem::tPortableItem;
  void describeEx(std::uint32_t mode, iItemDescriptionSink* sink, tStatus2& status) override {
    if (status.isFatal()) return;
    // A scale that is local to its channel is refused as an item to describe, with
    // kErrorUnsupported and before the sink is called.
    if (nStorageSessionScale::isLocalScale(*_sandbox, _object, status))
      return raise(status, kErrorUnsupported);
    tPortableItem::describeEx(mode, sink, status);
  }
};

class tPortableMovraTask final : public tPortableItem {
 public:
  using tPortableItem::tPortableItem;
  /// Mode 0 lists what the task's channels stand on in place of the task's own local channels.
  void describeEx(std::uint32_t mode, iItemDescriptionSink* sink, tStatus2& status) override {
    if (status.isFatal()) return;
    if (mode != 0) return tPortableItem::describeEx(mode, sink, status);
    std::vector<tSSGUID> dependencies, related;
    _sandbox->getDependencies(_object, dependencies, status);
    const auto append = [&](const tSSGUID& object) {
      // Several channels often share a device, so each object is entered once, at its first
      // appearance.
      if (std::find(related.begin(), related.end(), object) == related.end()) related.push_back(object);
    };
    for (const tSSGUID& dependency : dependencies) {
      if (status.isFatal()) return;
      // A task's dependencies are expected to be channels; another class ends the call before
      // anything is sent to the sink.
      if (_sandbox->getStorageClassForObject(dependency, status) != tStorageClass::Channel)
        return raise(status, kErrorUnsupported);
      // A channel that is not local is listed as itself. A local one is replaced by its own
      // dependencies, minus any local channels among them. A task on local channel L, which uses
      // device D and scale S, and on global channel G gives {D, S, G}.
      if (!nStorageSessionChannel::isLocalChannel(*_sandbox, dependency, status)) {
        append(dependency);
        continue;
      }
      std::vector<tSSGUID> own;
      _sandbox->getDependencies(dependency, own, status);
      for (const tSSGUID& each : own)
        if (!nStorageSessionChannel::isLocalChannel(*_sandbox, each, status)) append(each);
    }
    // Goes directly to describeObject, so the task's children are not added as they are in the
    // ordinary listing. The flag is 0, the same value descriptionFlag gives for the Task row.
    describeObject(related, _kind.presentIcon, _kind.simulatedIcon, _kind.missingIcon, 0, sink, status);
  }
};

// Gives null when memory runs out. A failing constructor still yields an object, with the failure
// in status.
template <class T>
iPortableItem* make(const tPortableKind& kind, tStorageSessionWriterWithLock* sandbox, const tSSGUID& object,
                    iQWIMTranslator* translator, iIconProvider* icons, std::int32_t flags, tStatus2& status) {
  return new (std::nothrow) T(kind, sandbox, object, translator, icons, flags, status);
}

}  // namespace

// Returns an item that the caller owns, or null with a fatal status. The sandbox, identifier and
// translator are required, while the icon provider may be null.
iPortableItem* createPortableItem(tStorageSessionWriterWithLock* sandbox, const QWIM* item,
                                  iQWIMTranslator* translator, iIconProvider* icons, std::int32_t flags,
                                  tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!sandbox || !item || !translator) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  tSSGUID object;
  translator->getGUIDForItem(*sandbox, *item, object, status);
  const tStorageClass storageClass = sandbox->getStorageClassForObject(object, status);
  if (status.isFatal()) return nullptr;
  // The row comes from a constant table that lives as long as the program, so it outlasts the item
  // made from it. A class without a row cannot be carried and is refused below.
  const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const tPortableKind& each) {
    return each.storageClass == storageClass;
  });
  if (kind == std::end(kKinds)) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  iPortableItem* made = nullptr;
  switch (storageClass) {
    case tStorageClass::Accessory:
      made = make<tPortableMovraAccessory>(*kind, sandbox, object, translator, icons, flags, status);
      break;
    case tStorageClass::Device:
      made = make<tPortableMovraDevice>(*kind, sandbox, object, translator, icons, flags, status);
      break;
    // Both classes can be networked parents of modules, so they share the handling of children
    // that are not present yet.
    case tStorageClass::ZMODChassis:
    case tStorageClass::TerravoxDevice:
      made = make<tPortableNetworkedParent>(*kind, sandbox, object, translator, icons, flags, status);
      break;
    case tStorageClass::Scale:
      made = make<tPortableMovraScale>(*kind, sandbox, object, translator, icons, flags, status);
      break;
    case tStorageClass::Task:
      made = make<tPortableMovraTask>(*kind, sandbox, object, translator, icons, flags, status);
      break;
    // Classes with a row but no special behaviour, such as LMBRChassis or KDMModule, need no more
    // than the base item.
    default:
      made = make<tPortableItem>(*kind, sandbox, object, translator, icons, flags, status);
      break;
  }
  if (!made) {
    if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  // The constructor reported a failure, so the object is destroyed here and does not reach the
  // caller.
  if (status.isFatal()) {
    delete made;
    return nullptr;
  }
  return made;
}

namespace tPortableItemMgr {

// Appends the objects of the selection to what the list already holds. The order is fixed by
// class: software items first, then hardware, with chassis, carriers and devices ahead of the
// modules, cards or banks that belong to them.
void appendItemGUIDs(tStorageSessionReaderWithLock& sandbox, iMovraPCExpert::tObjectSelection selection,
                     std::vector<tSSGUID>& objects, tStatus2& status) {
  if (status.isFatal()) return;
  if (!sandbox.getSession(status)) return;
  const auto all = [&](tStorageClass storageClass) {
    sandbox.appendObjectsForStorageClass(storageClass, objects, status);
  };
  // Simulated modular instruments are not carried: they exist only for their instrument drivers.
  const auto real = [&](tStorageClass storageClass) {
    // Listed separately first, so that the filter applies to the objects of this class and not to
    // entries already in the result.
    std::vector<tSSGUID> listed;
    sandbox.appendObjectsForStorageClass(storageClass, listed, status);
    for (const tSSGUID& object : listed) {
      tStatus2 local;
      if (!nStorageSessionModularInstr::isIVISimulated(sandbox, object, local)) objects.push_back(object);
    }
  };
  if (selection == iMovraPCExpert::kAllItems || selection == iMovraPCExpert::kSoftwareItems) {
    all(tStorageClass::Task);
    all(tStorageClass::Scale);
    all(tStorageClass::Channel);
  }
  // A selection of software items ends here, as does any value that is neither kAllItems nor
  // kHardwareItems.
  if (selection != iMovraPCExpert::kAllItems && selection != iMovraPCExpert::kHardwareItems) return;
  real(tStorageClass::Device);
  for (tStorageClass each : {tStorageClass::ZMODChassis, tStorageClass::ZMODModule,
                             tStorageClass::TerravoxDevice, tStorageClass::TerravoxBank})
    all(each);
  real(tStorageClass::LMBRChassis);
  real(tStorageClass::LMBRModule);
  for (tStorageClass each :
       {tStorageClass::KDMCarrier, tStorageClass::KDMModule, tStorageClass::QLNKCable,
        tStorageClass::Accessory, tStorageClass::TEDSInterface, tStorageClass::PhysicalChannel})
    all(each);
  for (tStorageClass each :
       {tStorageClass::TrellixCarrier, tStorageClass::TrellixCard, tStorageClass::TrellixDevice})
    real(each);
}

// A null GUID is an answer as well as a failure: it is returned without a fatal status for scale
// types outside the two groups.
tSSGUID getScaleTypeGUID(tStorageSessionReaderWithLock& reader, const tSSGUID& scale, tStatus2& status) {
  tStatus2 local;
  const std::int32_t type = reader.getAttributeI32(scale, kAttrScaleType, local);
  // A scale that does not exist is an error for the caller. Other failures in reading the type
  // only lead to the null GUID.
  if (local.code == kErrorMissingObject) merge(status, local);
  if (local.isFatal()) return {};
  if (type == kScaleTypeLinear || type == kScaleTypePolynomial) return kLinearScaleType;
  if (type == kScaleTypeMapRanges || type == kScaleTypeTable) return kRangeScaleType;
  return {};
}

// Fills the identifier with the object's GUID and the GUID for its type. Both fields are written
// at the end, so a failure leaves item as it was.
void makeTypedItemIdentifier(tStorageSessionReaderWithLock& reader, const tSSGUID& object, QWIM& item,
                             tStatus2& status) {
  const tStorageClass storageClass = reader.getStorageClassForObject(object, status);
  if (status.isFatal()) return;
  tSSGUID type;
  if (storageClass == tStorageClass::Scale) {
    // The result may be null without an error, and providerID is then set to null.
    type = getScaleTypeGUID(reader, object, status);
  } else {
    const auto found = std::find_if(std::begin(kTypeGUIDs), std::end(kTypeGUIDs),
                                    [&](const tTypeGUID& each) { return each.storageClass == storageClass; });
    if (found == std::end(kTypeGUIDs)) return raise(status, kErrorInvalidArgument);
    type = found->type;
  }
  if (status.isFatal()) return;
  item.objectID = object;
  item.providerID = type;
}

}  // namespace tPortableItemMgr

}  // namespace nQWDPCX100
