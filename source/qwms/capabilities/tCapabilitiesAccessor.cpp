/*
 * Answers questions about a device class from the static capability table, from rules computed
 * here, or from rules that read the host's store, in that order. The typed getters share query,
 * which turns to getClassAttribute only when the table has no such capability. That picks a rule,
 * whose boxed answer is unboxed to the getter's type. Rules ask for other capabilities through the
 * same getters, so a chain of rules must not lead back to its start. A fatal status on entry stops
 * a call, while copies and fresh statuses keep optional lookups from failing the caller.
 */
#include "qwms/capabilities/tCapabilitiesAccessor.h"

#include <algorithm>
#include <unordered_map>

#include "qwavl/tValue.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/capabilityRules.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/session/storageReports.h"
#include "qwms/session/tURL.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/capabilities.h"
#include "zys/interfaces.h"

namespace nQWMS100 {

namespace {

using nCapabilityRules::box;
using nCapabilityRules::tQuestion;
using nCapabilityRules::tRule;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWTVC100::getStatDevCapHierarchyTableInstance;
using nQWTVC100::tStatDevCapHierarchyTable;

// Null for an empty box and for a value of another type; there is no conversion, so a boxed
// std::int32_t is not found as std::uint32_t. The pointer leads into the box and is valid only
// while the box lives.
template <class T>
const T* unbox(const tValuePtr& value) {
  if (!value) return nullptr;
  auto* typed = static_cast<const nQWAVL100::tValue<T>*>(
      value->___CPPKRLDynamicCast(&nQWAVL100::tValue<T>::___classID));
  return typed ? &typed->getValue() : nullptr;
}

// The table's getters differ only in the type of the value, so a member pointer of this form lets
// query serve them all.
template <class T>
using tTableGetter = void (tStatDevCapHierarchyTable::*)(const tSSGUID&, tAttributeID, T&, tStatus2&) const;

/// The one body of the twelve typed queries: the table first, then the computed capability. True when the
/// table answered (whatever it answered).
template <class T>
bool query(const tURL& url, const tSSGUID& classID, tAttributeID attribute, T& out, tStatus2& status,
           tTableGetter<T> getter) {
  if (status.isFatal()) return false;
  // Without the table nothing is computed either, even for attributes that have a rule.
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table || status.isFatal()) return false;
  // The table reports into a status of its own because kErrorNoSuchCapability is no failure here,
  // only the sign to go on to the rules. Any other outcome, good or bad, is final and merged into
  // the caller's status.
  tStatus2 local;
  (table->*getter)(classID, attribute, out, local);
  if (local.code != kErrorNoSuchCapability) {
    merge(status, local);
    return true;
  }
  tValuePtr computed;
  tCapabilitiesAccessor::getClassAttribute(url, classID, attribute, computed, status);
  // When the rule boxed another type, out keeps what it held and no error is raised. Callers
  // therefore set their variable to a sensible value before they ask.
  if (status.isNotFatal())
    if (const T* value = unbox<T>(computed)) out = *value;
  return false;
}

/// A typed read whose failures stay local; `fallback` when it fails.
template <class T>
T readOr(const tURL& url, const tSSGUID& classID, tAttributeID attribute, T fallback, const tStatus2& status,
         void (*read)(const tURL&, const tSSGUID&, tAttributeID, T&, tStatus2&)) {
  tStatus2 copy = status;
  // Starting from the fallback covers the case in which the read succeeds without writing. The
  // final test covers the other one, a read that fails after it has changed the value. A status
  // that is already fatal also gives the fallback.
  T value = fallback;
  read(url, classID, attribute, value, copy);
  return copy.isFatal() ? fallback : value;
}

std::int32_t readI32(const tURL& url, const tSSGUID& classID, tAttributeID attribute, std::int32_t fallback,
                     const tStatus2& status) {
  return readOr<std::int32_t>(url, classID, attribute, fallback, status,
                              tCapabilitiesAccessor::getClassI32Attribute);
}

std::uint32_t readU32(const tURL& url, const tSSGUID& classID, tAttributeID attribute, std::uint32_t fallback,
                      const tStatus2& status) {
  return readOr<std::uint32_t>(url, classID, attribute, fallback, status,
                               tCapabilitiesAccessor::getClassU32Attribute);
}

constexpr tSSGUID kDeviceClass{0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};

// Configuration of the hardware maker's products, set here.
constexpr std::uint32_t kVendorNumberNetworkSide = 0x7157;
// The number for all buses except kBusTypeNetworkSide and kBusTypeTCPIP, and also when the bus
// cannot be read.
constexpr std::uint32_t kVendorNumberBoardSide = 0x7156;
// The rule of kAttrCapability12428 gives these two product numbers fixed answers before it looks
// at the bus.
constexpr std::uint32_t kSpecialProductNumberFirst = 30090;
constexpr std::uint32_t kSpecialProductNumberSecond = 30091;
// Filled in by getClassI32Attribute when a class has category 0 and its bus is that of a
// signal-conditioning chassis.
constexpr std::int32_t kCategoryOfSignalConditioningChassis = 27;
constexpr std::int32_t kCategoriesWithFlag12179[] = {9, 12, 13, 15, 16, 21};
// Compared with the class's accessory template files by the rule of kAttrHasPPSTemplate. None of
// these names is in kAccessoryTemplates, so a match can come only from a list held by the
// capability table.
constexpr std::u16string_view kPPSTemplates[] = {u"TSeriesPPSUI.gqp", u"DevicePPSUI.gqp"};

/// The user-interface templates of the accessory models that have them.
struct tAccessoryTemplates {
  // A row uses either the two numbers or productType, never both. The first number decides which,
  // so it must not be 0 in a row selected by number.
  std::uint32_t productNumbers[2];  ///< 0: selected by product type instead
  std::u16string_view productType;
  std::u16string_view templateFile;
  std::u16string_view viewTemplateFile;  ///< empty: none
};
constexpr tAccessoryTemplates kAccessoryTemplates[] = {
    {{30110, 30111}, u"", u"TB2701.gqp", u"TB2701View.gqp"},
    {{30120, 30121}, u"", u"KDMConnectorBlock.gqp", u"KDMConnectorBlockView.gqp"},
    {{0, 0}, u"TB-2706", u"TB2706.gqp", u"TB2706View.gqp"},
    {{0, 0}, u"TB-2708", u"TB2708.gqp", u""},
};

// Chooses the row by product number first and asks for the product type only when no number fits.
// With view false, 30111 gives TB2701.gqp; with view true it gives TB2701View.gqp. An accessory
// without a row, or TB-2708 with view true, gets an empty list and no error.
void accessoryTemplate(const tQuestion& q, tValuePtr& value, tStatus2& status, bool view) {
  // A failed read gives 0, which no row selected by number contains, so the search goes on by
  // product type.
  const std::uint32_t number = readU32(q.url, q.classID, kAttrProductNumber, 0, status);
  const tAccessoryTemplates* chosen = nullptr;
  for (const tAccessoryTemplates& each : kAccessoryTemplates)
    if (each.productNumbers[0] != 0 && (each.productNumbers[0] == number || each.productNumbers[1] == number))
      chosen = &each;
  if (!chosen) {
    tCaseInsensitiveWString type;
    // Unlike the number, the type is read with the caller's status: if it cannot be read, the rule
    // fails instead of answering with an empty list.
    tCapabilitiesAccessor::getClassStringAttribute(q.url, q.classID, kAttrProductType, type, status);
    for (const tAccessoryTemplates& each : kAccessoryTemplates)
      if (each.productNumbers[0] == 0 && type == tCaseInsensitiveWString(each.productType)) chosen = &each;
  }
  if (status.isFatal()) return;
  tNameVector files;
  std::u16string_view file = !chosen ? u"" : view ? chosen->viewTemplateFile : chosen->templateFile;
  if (!file.empty()) files.emplace_back(file);
  value = box(files);
}

/// True when some element of the class's vector capability holds.
template <class T>
bool anyOf(const tQuestion& q, tAttributeID attribute,
           void (*read)(const tURL&, const tSSGUID&, tAttributeID, std::vector<T>&, tStatus2&),
           bool (*holds)(const T&)) {
  std::vector<T> values;
  // A capability that is missing or cannot be read counts as "no element holds" and leaves no
  // trace in a caller's status.
  tStatus2 fresh;
  read(q.url, q.classID, attribute, values, fresh);
  return fresh.isNotFatal() && std::any_of(values.begin(), values.end(), holds);
}

// Asks up to four capabilities and stops at the first that holds. The template argument is written
// out in each call because a lambda turns into the function pointer anyOf expects only when T is
// already known.
bool hasConnectorCapability(const tQuestion& q) {
  auto set = [](const std::uint32_t& v) { return v != 0; };
  auto text = [](const tCaseInsensitiveWString& v) { return !v.empty(); };
  return anyOf<std::uint32_t>(q, kAttrConnectorCapability10868,
                              tCapabilitiesAccessor::getClassBoolVtrAttribute, set) ||
         anyOf<std::uint32_t>(q, kAttrConnectorCapability10849,
                              tCapabilitiesAccessor::getClassBoolVtrAttribute, set) ||
         anyOf<tCaseInsensitiveWString>(q, kAttrAccessoryConnectors,
                                        tCapabilitiesAccessor::getClassStringVtrAttribute, text) ||
         anyOf<std::uint32_t>(q, kAttrTEDSConnectors, tCapabilitiesAccessor::getClassBoolVtrAttribute, set);
}

void busTypeFromStorageClass(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  using enum tStorageClass;
  // Preset to None, which the switch below refuses, so an answer that never arrives ends in
  // kErrorNoSuchCapability and not in some bus type.
  std::int32_t ownClass = static_cast<std::int32_t>(None);
  tCapabilitiesAccessor::getClassI32Attribute(q.url, q.classID, kAttrStorageClassOfClass, ownClass, status);
  if (status.isFatal()) return;
  const auto storageClass = static_cast<tStorageClass>(ownClass);
  std::int32_t bus = kBusTypeUnknown;
  switch (storageClass) {
    case Device:
    case LMBRModule:
    case ZMODModule:
      // A module without any connector capability still gets an answer, kBusTypeUnknown, in
      // contrast to the storage classes listed further down, which have no such capability at all.
      bus = hasConnectorCapability(q) ? kBusTypeConnectorModule : kBusTypeUnknown;
      break;
    case LMBRChassis:
      bus = kBusTypeSignalConditioningChassis;
      break;
    case KDMCarrier:
      bus = kBusTypeCarrier;
      break;
    case ZMODChassis:
      bus = kBusTypeModularChassis;
      break;
    case TrellixCarrier:
    case TrellixDevice:
      bus = kBusTypeSwitch;
      break;
    case TerravoxDevice:
      bus = kBusTypeDistributed;
      break;
    // These classes are listed by name so that they fail, while default lets a value outside the
    // list pass with kBusTypeUnknown. A new storage class therefore answers "unknown" until it is
    // given a case.
    case None:
    case Channel:
    case Task:
    case Scale:
    case Class14799:
    case Class14800:
    case QLNKCable:
    case Accessory:
    case KDMModule:
    case TEDSInterface:
    case FileHeader:
    case PhysicalChannel:
    case TrellixCard:
    case BootLoader:
    case TerravoxBank:
      return raise(status, kErrorNoSuchCapability);
    default:
      break;
  }
  value = box(bus);
}

// Takes the first run of digits in the product type: "TB-2706" gives 2706, and in a text such as
// "TB-2706 30" the 30 is ignored because the loop ends at the space. A type without digits has no
// model number.
void modelNumber(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  tCaseInsensitiveWString type;
  tCapabilitiesAccessor::getClassStringAttribute(q.url, q.classID, kAttrProductType, type, status);
  if (status.isFatal()) return;
  const std::u16string_view text = type.view();
  const std::size_t first = text.find_first_of(u"1234567890");
  if (first == std::u16string_view::npos) return raise(status, kErrorNoSuchCapability);
  std::uint64_t number = 0;
  // The number is capped at 0xFFFFFFFF after each digit. The capped value times ten plus nine
  // still fits in 64 bits, so a long run of digits cannot wrap and ends at the largest 32-bit
  // number.
  for (std::size_t i = first; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    number = std::min<std::uint64_t>(number * 10 + (text[i] - u'0'), 0xFFFFFFFFull);
  value = box(static_cast<std::uint32_t>(number));
}

// A class whose kAttrCapability10821 is 0 gets an empty text as a valid answer; only a nonzero
// flag leads to the product type.
void shortProductType(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  std::uint32_t flag = 0;
  tCapabilitiesAccessor::getClassU32Attribute(q.url, q.classID, kAttrCapability10821, flag, status);
  if (status.isFatal()) return;
  tCaseInsensitiveWString type;
  if (flag != 0) {
    tCapabilitiesAccessor::getProductTypeFromClassID(q.url, q.classID, type, status);
    // Cuts out the first parenthesised part. In "TB-2706 (x)" open is 8 and close is 10, so three
    // characters go and "TB-2706 " remains with its trailing space. Without a closing parenthesis
    // everything from the opening one is removed.
    if (std::size_t open = type.find(u'('); open != tCaseInsensitiveWString::npos) {
      std::size_t close = type.find(u')', open);
      type.erase(open,
                 close == tCaseInsensitiveWString::npos ? tCaseInsensitiveWString::npos : close - open + 1);
    }
  }
  if (status.isNotFatal()) value = box(type);
}

// Serves four attributes, kAttrCapability12408 to kAttrCapability12411, with the same answer
// derived from kAttrCapability12118.
void capability12408(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return;
  tStatus2 copy = status;
  std::uint32_t flag = 0;
  // Asks the table directly and not the accessor. The rule of kAttrCapability12118 depends on
  // kAttrCapability12411, which this function computes, and since both rules look no further than
  // the table they cannot call each other without end.
  table->getClassBoolAttribute(q.classID, kAttrCapability12118, flag, copy);
  // A table without the flag answers like one in which it is set; every other failure is reported
  // as a missing capability. This test must come before the fatal one, which would otherwise take
  // this case too.
  if (copy.code == kErrorNoSuchCapability) return void(value = box(kCapabilityValue16040));
  if (copy.isFatal()) return raise(status, kErrorNoSuchCapability);
  value = box(flag ? kCapabilityValue16040 : kCapabilityValue16042);
}

// Maps an attribute to the rule that computes it. getClassAttribute looks here before it asks
// findStoreRule, so an entry added here hides a store rule for the same attribute.
const std::unordered_map<tAttributeID, tRule>& computedRules() {
  static const std::unordered_map<tAttributeID, tRule> rules = {
      {kAttrSimulatableNowhere,
       [](const tQuestion& q, tValuePtr& value, tStatus2&) {
         constexpr tAttributeID platforms[] = {kAttrSimulatableOnPlatform0, kAttrSimulatableOnPlatform1,
                                               kAttrSimulatableOnPlatform2, kAttrSimulatable,
                                               kAttrSimulatableOnPlatform4, kAttrSimulatableOnPlatform5,
                                               kAttrSimulatableOnPlatform6, kAttrSimulatableOnPlatform7};
         std::uint32_t nowhere = 1;
         // Each platform is asked with a fresh status, so one that is unknown or fails counts as
         // not simulatable and the others are still tried. The first that can simulate settles the
         // answer as 0. The questions go through getClassBoolAttribute, so its SDC category
         // condition applies to the platforms it covers.
         for (tAttributeID each : platforms) {
           std::uint32_t simulatable = 1;
           tStatus2 fresh;
           tCapabilitiesAccessor::getClassBoolAttribute(q.url, q.classID, each, simulatable, fresh);
           if (fresh.isNotFatal() && simulatable != 0) {
             nowhere = 0;
             break;
           }
         }
         value = box(nowhere);
       }},
      {kAttrAccessoryTemplateFiles, [](const tQuestion& q, tValuePtr& value,
                                       tStatus2& status) { accessoryTemplate(q, value, status, false); }},
      {kAttrAccessoryViewTemplateFiles, [](const tQuestion& q, tValuePtr& value,
                                           tStatus2& status) { accessoryTemplate(q, value, status, true); }},
      {kAttrStorageClassOfClass,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         tStorageClass storageClass = tStorageClass::None;
         nStorageClassStaticQueries::getStorageClassFromClass(q.classID, storageClass, status);
         if (status.isNotFatal()) value = box(static_cast<std::int32_t>(storageClass));
       }},
      {kAttrCapability12118,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
         if (!table) return;
         tStatus2 copy = status;
         std::int32_t kind = 0;
         // Read from the table alone, for the same reason as in capability12408. Any failure
         // becomes kErrorNoSuchCapability, and every kind other than kCapabilityValue16040 gives
         // 0.
         table->getClassI32Attribute(q.classID, kAttrCapability12411, kind, copy);
         if (copy.isFatal()) return raise(status, kErrorNoSuchCapability);
         value = box(std::uint32_t{kind == kCapabilityValue16040 ? 1u : 0u});
       }},
      {kAttrCategoryFlag12179,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         // The fallback 0 is not in the list, so a class whose category cannot be read gets the
         // flag 0 and no error.
         const std::int32_t category = readI32(q.url, q.classID, kAttrDeviceCategory, 0, status);
         const bool listed =
             std::find(std::begin(kCategoriesWithFlag12179), std::end(kCategoriesWithFlag12179), category) !=
             std::end(kCategoriesWithFlag12179);
         value = box(std::uint32_t{listed ? 1u : 0u});
       }},
      {kAttrVendorNumber,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         // A bus that cannot be read does not fail the rule; the class then gets the board-side
         // number.
         tStatus2 copy = status;
         std::int32_t bus = kBusTypeUnknown;
         tCapabilitiesAccessor::getClassI32Attribute(q.url, q.classID, kAttrBusType, bus, copy);
         const bool network = copy.isNotFatal() && (bus == kBusTypeNetworkSide || bus == kBusTypeTCPIP);
         value = box(network ? kVendorNumberNetworkSide : kVendorNumberBoardSide);
       }},
      {kAttrShortProductType, shortProductType},
      {kAttrCapability12300,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         std::uint32_t hasList = 0;
         tCapabilitiesAccessor::getClassBoolAttribute(q.url, q.classID, kAttrHasNameList, hasList, status);
         if (status.isFatal()) return;
         if (!hasList) return raise(status, kErrorNoSuchCapability);
         value = box(kCapabilityValue15981);
       }},
      {kAttrCapability12301,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         // The computed answer for kAttrCapability12300 is either this same value or an error, so
         // only a different value from the table gets past the test below.
         std::int32_t kind = kCapabilityValue15981;
         tCapabilitiesAccessor::getClassI32Attribute(q.url, q.classID, kAttrCapability12300, kind, status);
         if (status.isFatal()) return;
         if (kind == kCapabilityValue15981) return raise(status, kErrorNoSuchCapability);
         value = box(tSSGUID{});
       }},
      {kAttrSimulationCategory,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         std::int32_t category = 0;
         tCapabilitiesAccessor::getClassI32Attribute(q.url, q.classID, kAttrDeviceCategory, category, status);
         if (status.isNotFatal()) value = box(category);
       }},
      {kAttrCapability12408, capability12408},
      {kAttrCapability12409, capability12408},
      {kAttrCapability12410, capability12408},
      {kAttrCapability12411, capability12408},
      {kAttrCapability12428,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         // The checks run in a fixed order and the first that fits decides: a boot loader, then
         // the two special product numbers, then the bus. So 30091 gives kCapabilityValue16054
         // whatever its bus, and a class on kBusTypeNetworkSide with an ordinary number gives
         // kCapabilityValue16053.
         std::int32_t storageClass = static_cast<std::int32_t>(tStorageClass::None);
         tCapabilitiesAccessor::getClassI32Attribute(q.url, q.classID, kAttrStorageClassOfClass, storageClass,
                                                     status);
         if (status.isFatal()) return;
         if (storageClass == static_cast<std::int32_t>(tStorageClass::BootLoader))
           return void(value = box(kCapabilityValue16052));
         std::uint32_t number = 0;
         tCapabilitiesAccessor::getClassU32Attribute(q.url, q.classID, kAttrProductNumber, number, status);
         if (status.isFatal()) return;
         if (number == kSpecialProductNumberFirst) return void(value = box(kCapabilityValue16051));
         if (number == kSpecialProductNumberSecond) return void(value = box(kCapabilityValue16054));
         std::int32_t bus = kBusTypeUnknown;
         tCapabilitiesAccessor::getClassI32Attribute(tURL(), q.classID, kAttrBusType, bus, status);
         if (status.isNotFatal())
           value = box(bus == kBusTypeNetworkSide ? kCapabilityValue16053 : kCapabilityValue16051);
       }},
      {kAttrHasPPSTemplate,
       [](const tQuestion& q, tValuePtr& value, tStatus2&) {
         tNameVector files;
         // A class without template files is no failure here: the list stays empty and the answer
         // is 0.
         tStatus2 fresh;
         tCapabilitiesAccessor::getClassStringVtrAttribute(q.url, q.classID, kAttrAccessoryTemplateFiles,
                                                           files, fresh);
         bool found = false;
         for (const tCaseInsensitiveWString& file : files)
           for (std::u16string_view each : kPPSTemplates)
             found = found || file == tCaseInsensitiveWString(each);
         value = box(std::uint32_t{found ? 1u : 0u});
       }},
      {kAttrChassisKind, busTypeFromStorageClass},
      {kAttrProductNumberForAPI,
       [](const tQuestion& q, tValuePtr& value, tStatus2& status) {
         std::uint32_t number = 0;
         tCapabilitiesAccessor::getClassU32Attribute(q.url, q.classID, kAttrProductNumber, number, status);
         if (status.isNotFatal()) value = box(number);
       }},
      {kAttrModelNumber, modelNumber},
  };
  return rules;
}

/// The status after a failed case: the store's "not installed" for an SDC-compatible class becomes
/// -201474, and the attribute and the class's display text are reported.
void enrichFailure(const tQuestion& q, tStatus2& status) {
  if (status.isNotFatal()) return;
  // The lookups made for the report use a status of their own, so a problem with them cannot
  // replace the failure being reported.
  tStatus2 fresh;
  std::uint32_t compatible = 0;
  if (const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(fresh))
    table->getSDCIsCompatibilityFromClass(q.classID, compatible, fresh);
  if (status.code == nZYS::kClassNotInstalled && fresh.isNotFatal() && compatible) {
    // The store's code is cleared before the new one is raised, so that the replacement is what
    // the caller finds. Classes that are not SDC-compatible keep the store's own code.
    nQWKVRF100::clearStatus(status);
    raise(status, kErrorClassNotInstalledOnHost);
  }
  reportAttributeID(q.attribute, status);
  // A rule that asked another capability of the class has named it already.
  std::uint32_t named = 0;
  tStatus2 looking;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (description && description->findMatchingUsageType(kUsageClassName, named, looking)) return;
  tStatus2 own;
  tCaseInsensitiveWString text;
  // This test ends a recursion. Asking for the text can fail, and that failure comes back here
  // through getClassAttribute; for the two text attributes no further text is looked up and the
  // GUID is used.
  if (q.attribute != kAttrProductType && q.attribute != kAttrProductDisplayType) {
    tCapabilitiesAccessor::getClassStringAttribute(q.url, q.classID, kAttrProductDisplayType, text, own);
    // The product type is tried only when the display type was read but is empty. If reading it
    // failed, own is fatal and the GUID names the class.
    if (own.isNotFatal() && text.empty())
      tCapabilitiesAccessor::getClassStringAttribute(q.url, q.classID, kAttrProductType, text, own);
  }
  // A class without a text of its own, or that the catalogue does not know, is named by its GUID.
  reportWideString(own.isNotFatal() && !text.empty() ? text.str() : formatGUID(q.classID), kUsageClassName,
                   status);
}

}  // namespace

// Runs the rule for an attribute without looking in the capability table for the attribute itself;
// the typed getters do that first through query. On failure the value may be an empty box, so
// check the status before unboxing.
void tCapabilitiesAccessor::getClassAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                              tValuePtr& value, tStatus2& status) {
  if (status.isFatal()) return;
  const tQuestion question{url, classID, attribute};
  const auto& rules = computedRules();
  if (auto found = rules.find(attribute); found != rules.end())
    found->second(question, value, status);
  else if (tRule rule = nCapabilityRules::findStoreRule(attribute))
    rule(question, value, status);
  else
    raise(status, kErrorNoSuchCapability);
  // Runs after success as well, where it returns at once.
  enrichFailure(question, status);
}

void tCapabilitiesAccessor::getClassBoolAttribute(const tURL& url, const tSSGUID& classID,
                                                  tAttributeID attribute, std::uint32_t& value,
                                                  tStatus2& status) {
  // False means that the value was computed or that the call failed, and neither goes through the
  // SDC condition below. Only an answer from the table does.
  if (!query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassBoolAttribute))
    return;
  constexpr tAttributeID gated[] = {kAttrSimulatableOnPlatform0, kAttrSimulatableOnPlatform1,
                                    kAttrSimulatableOnPlatform2, kAttrSimulatable,
                                    kAttrSimulatableOnPlatform4};
  // The condition covers five platform attributes, and only classes of kDeviceClass; platforms 5,
  // 6 and 7 keep the table's answer as it is.
  if (status.isFatal() || std::find(std::begin(gated), std::end(gated), attribute) == std::end(gated) ||
      !isType(classID, kDeviceClass, status))
    return;
  // Simulation on these platforms also needs the class's SDC category.
  std::uint32_t compatible = 0;
  getSDCIsCompatibilityFromClass(url, classID, compatible, status);
  if (status.isFatal()) return;
  std::int32_t category = 0;
  if (compatible) {
    tValuePtr stored;
    // Calls the store rule itself, so for a compatible class the host's stored category counts and
    // not one from the table. The result of findStoreRule is used without a test, which relies on
    // the kAttrSDCCategory entry in storeRules. The call also bypasses enrichFailure, which is why
    // the "not installed" code is replaced here again.
    nCapabilityRules::findStoreRule(kAttrSDCCategory)({url, classID, kAttrSDCCategory}, stored, status);
    if (status.code == nZYS::kClassNotInstalled) {
      nQWKVRF100::clearStatus(status);
      raise(status, kErrorClassNotInstalledOnHost);
    }
    if (const std::int32_t* read = unbox<std::int32_t>(stored)) category = *read;
  } else {
    // The store rule refuses classes that are not SDC-compatible, so a nonzero category can come
    // only from the table here; otherwise the fallback 0 applies.
    category = readI32(url, classID, kAttrSDCCategory, 0, status);
  }
  // Both must be nonzero: a table answer of 1 with category 0 becomes 0. After a failure the value
  // keeps the table's answer, so it is meaningful only with a status that is not fatal.
  if (status.isNotFatal()) value = value != 0 && category != 0 ? 1 : 0;
}

void tCapabilitiesAccessor::getClassBoolVtrAttribute(const tURL& url, const tSSGUID& classID,
                                                     tAttributeID attribute,
                                                     std::vector<std::uint32_t>& value, tStatus2& status) {
  // What query returns is of no interest here or in the other plain getters; only
  // getClassBoolAttribute needs to know who answered.
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassBoolVtrAttribute);
}

void tCapabilitiesAccessor::getClassU32Attribute(const tURL& url, const tSSGUID& classID,
                                                 tAttributeID attribute, std::uint32_t& value,
                                                 tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassU32Attribute);
}

void tCapabilitiesAccessor::getClassU32VtrAttribute(const tURL& url, const tSSGUID& classID,
                                                    tAttributeID attribute, std::vector<std::uint32_t>& value,
                                                    tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassU32VtrAttribute);
}

void tCapabilitiesAccessor::getClassI32Attribute(const tURL& url, const tSSGUID& classID,
                                                 tAttributeID attribute, std::int32_t& value,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassI32Attribute);
  // Only a device category of 0 goes on to the bus; any other category stands.
  if (attribute != kAttrDeviceCategory || status.isFatal() || value != 0) return;
  // A signal-conditioning chassis without a category of its own has one by its bus.
  if (readI32(url, classID, kAttrBusType, kBusTypeUnknown, status) == kBusTypeSignalConditioningChassis)
    value = kCategoryOfSignalConditioningChassis;
}

void tCapabilitiesAccessor::getClassI32VtrAttribute(const tURL& url, const tSSGUID& classID,
                                                    tAttributeID attribute, std::vector<std::int32_t>& value,
                                                    tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassI32VtrAttribute);
}

void tCapabilitiesAccessor::getClassF64Attribute(const tURL& url, const tSSGUID& classID,
                                                 tAttributeID attribute, double& value, tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassF64Attribute);
}

void tCapabilitiesAccessor::getClassF64VtrAttribute(const tURL& url, const tSSGUID& classID,
                                                    tAttributeID attribute, std::vector<double>& value,
                                                    tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassF64VtrAttribute);
}

void tCapabilitiesAccessor::getClassStringAttribute(const tURL& url, const tSSGUID& classID,
                                                    tAttributeID attribute, tCaseInsensitiveWString& value,
                                                    tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassStringAttribute);
}

void tCapabilitiesAccessor::getClassStringVtrAttribute(const tURL& url, const tSSGUID& classID,
                                                       tAttributeID attribute, tNameVector& value,
                                                       tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassStringVtrAttribute);
}

void tCapabilitiesAccessor::getClassGUIDAttribute(const tURL& url, const tSSGUID& classID,
                                                  tAttributeID attribute, tSSGUID& value, tStatus2& status) {
  if (status.isFatal()) return;
  // The answer goes through a zeroed local, so a query that fails or finds nothing leaves a zero
  // GUID in value and not the caller's earlier one. Only a status that is fatal on entry leaves
  // value untouched.
  tSSGUID answer{};
  query(url, classID, attribute, answer, status, &tStatDevCapHierarchyTable::getClassGUIDAttribute);
  value = answer;
}

void tCapabilitiesAccessor::getClassGUIDVtrAttribute(const tURL& url, const tSSGUID& classID,
                                                     tAttributeID attribute, std::vector<tSSGUID>& value,
                                                     tStatus2& status) {
  query(url, classID, attribute, value, status, &tStatDevCapHierarchyTable::getClassGUIDVtrAttribute);
}

// The table alone answers, so the URL is not used and no host is contacted. Without the table the
// flag is not written, and callers set it to 0 beforehand.
void tCapabilitiesAccessor::getSDCIsCompatibilityFromClass(const tURL&, const tSSGUID& classID,
                                                           std::uint32_t& flag, tStatus2& status) {
  if (status.isFatal()) return;
  if (const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status))
    table->getSDCIsCompatibilityFromClass(classID, flag, status);
}

// Like the compatibility query, this depends on the table only and gives the same answer for every
// host.
void tCapabilitiesAccessor::getSubClassGUIDsFromBaseClass(const tURL&, const tSSGUID& baseID,
                                                          std::vector<tSSGUID>& classIDs, tStatus2& status) {
  if (status.isFatal()) return;
  if (const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status))
    table->getSubClassGUIDsFromBaseClass(baseID, classIDs, status);
}

// A class exists when the table can answer the compatibility question for it; the flag itself is
// ignored, so a class that is not SDC-compatible still gives 1. The failure for an unknown class
// stays in the copy and the caller sees only 0.
std::uint32_t tCapabilitiesAccessor::doesClassExist(const tURL& url, const tSSGUID& classID,
                                                    tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 copy = status;
  std::uint32_t flag = 0;
  getSDCIsCompatibilityFromClass(url, classID, flag, copy);
  return copy.isNotFatal() ? 1 : 0;
}

std::uint32_t tCapabilitiesAccessor::isType(const tSSGUID& classID, const tSSGUID& baseID, tStatus2& status) {
  if (status.isFatal()) return 0;
  // The qualified name is needed: a plain isType would find this member function and call itself.
  return nQWTVC100::isType(classID, baseID, status) ? 1 : 0;
}

}  // namespace nQWMS100
