// The configuration rules of a stored signal-conditioning module: the attributes it may carry, its name,
// chassis and slot, how it is digitized, and which jumpered settings its model allows.

#include <algorithm>
#include <array>
#include <span>

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/conditioningNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/conditioning.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/conditioningClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;
using enum tStorageClass;

namespace {

/// Which model may carry a jumpered setting, and the values it takes.
struct tJumperRule {
  // An attribute appears in one row of kJumperRules. checkJumperSettings relies on this: a second
  // row for the same attribute with another model would have its values tested against both rows.
  tAttributeID attribute;
  std::uint32_t productNumber;
  // The span refers to one of the arrays below without copying it, so a new row needs an array
  // with static storage, as these have.
  std::span<const double> values;
};

// Shared by the rules of the 770, 772 and 774 models; a change here alters what all three accept.
constexpr double kFilters[] = {4, 10000};
constexpr double kBypass[] = {0, 1};
constexpr double kGains[] = {1, 2, 5, 10, 20, 50, 100, 200, 250, 500, 1000, 2000};
// The enumeration constants are held as doubles so that the one comparison loop in
// checkJumperSettings serves this setting too. A 32-bit integer converts to double exactly, so
// nothing is lost.
constexpr double kExcitationTypes[] = {kLMBRExcitationVoltage, kLMBRExcitationCurrent};
// Values are compared with exact equality. 0.00015 has no exact binary form, so a stored value
// matches only when it is the same double as this literal; a value that went through single
// precision would not.
constexpr double kExcitations[] = {0.00015, 0.00045, 3.33, 10};
// This list differs from kGains in more than its fractions: 2.5 is legal here and 2 is not, while
// kGains has 2 and not 2.5.
constexpr double kGains836[] = {0.5, 1, 2.5, 5, 10, 25, 50, 100, 250, 500, 1000};
constexpr double kFilters836[] = {4500, 22500};
constexpr double kGains776[] = {1, 10, 100, 200, 300, 500, 600, 700, 800};

/// In the order in which they are checked.
constexpr tJumperRule kJumperRules[] = {
    {kAttrLMBRJumperedFilter774, kLMBRModuleProduct774, kFilters},
    {kAttrLMBRJumperedFilterOn774, kLMBRModuleProduct774, kBypass},
    {kAttrLMBRJumperedGains770, kLMBRModuleProduct770, kGains},
    {kAttrLMBRJumperedExcitationTypes770, kLMBRModuleProduct770, kExcitationTypes},
    {kAttrLMBRJumperedExcitations770, kLMBRModuleProduct770, kExcitations},
    {kAttrLMBRJumperedFilters770, kLMBRModuleProduct770, kFilters},
    {kAttrLMBRJumperedGains772, kLMBRModuleProduct772, kGains},
    {kAttrLMBRJumperedFilters772, kLMBRModuleProduct772, kFilters},
    {kAttrLMBRJumperedGains836, kLMBRModuleProduct836, kGains836},
    {kAttrLMBRJumperedFilters836, kLMBRModuleProduct836, kFilters836},
    {kAttrLMBRJumperedGains776, kLMBRModuleProduct776, kGains776},
};

/// Device product types that take a module of the second list multiplexed without asking the device's
/// class, and those modules.
constexpr std::u16string_view kMultiplexingDevices[] = {u"PCI-7732", u"PXI-7732", u"PCI-7736", u"ENET-7732",
                                                        u"PXI-7736"};
// A pair that misses either list is not refused for that. checkDigitization then puts the question
// to the device's class instead.
constexpr std::u16string_view kMultiplexedModules[] = {
    u"LMC-770", u"LMC-772", u"LMC-774", u"LMC-776", u"LMC-836", u"LMC-30", u"LMC-31", u"LMC-32", u"LMC-33",
    u"LMC-34",  u"LMC-35",  u"LMC-36",  u"LMC-37",  u"LMC-38",  u"LMC-39", u"LMC-40", u"LMC-41"};

// Taking the array by reference lets the compiler deduce its length, so entries can be added to
// either list without touching a count.
template <std::size_t N>
bool isListed(const std::u16string_view (&list)[N], const tCaseInsensitiveWString& productType) {
  return std::any_of(std::begin(list), std::end(list), [&](std::u16string_view entry) {
    // The entry is converted first so that the comparison follows the case-insensitive type rather
    // than comparing plain characters.
    return productType == tCaseInsensitiveWString(entry);
  });
}

/// The offset index of a cabled channel offset setting; -1 for a value that is none.
int offsetIndexOf(std::int32_t setting) {
  // The result, not the stored setting, is what the device's class is asked about and what is
  // compared with offset zero. The caller must test for -1 before it converts the index to
  // unsigned.
  switch (setting) {
    case kLMBROffsetIndex0:
      return 0;
    case kLMBROffsetIndex1:
      return 1;
    case kLMBROffsetIndex2:
      return 2;
    case kLMBROffsetIndex3:
      return 3;
    default:
      return -1;
  }
}

/// Whether the object carries the attribute (any value).
bool carries(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tAttributeID attribute) {
  // The read gets a status of its own, so an absent attribute leaves the caller's status
  // untouched. Any fatal read, whatever its cause, counts as not carried.
  tStatus2 own;
  tValuePtr value;
  view.getAttributeValue(object, attribute, value, own);
  return own.isNotFatal();
}

void putAttributeFinding(tStatus2& description, tStatusCode code, tAttributeID attribute) {
  putFinding(description, code, {{kUsageAttribute, tPropertyID{attribute}}});
}

/// The name found in the session, else in the destination: devices first, then modules of the session.
tSSGUID lookUpDeviceOrModule(const tStorageSessionReaderWithLock& view,
                             const tStorageSessionReaderWithLock& destination,
                             const tCaseInsensitiveWString& name) {
  // A name found in the session wins over the same name in the destination. A module that exists
  // only in the destination is not found, which matches the search in checkDigitization.
  tSSGUID found = findNamedObject(view, Device, name);
  if (found.isNull()) found = findNamedObject(view, LMBRModule, name);
  if (found.isNull()) found = findNamedObject(destination, Device, name);
  return found;
}

const tStorageSessionClassReaderDevice kDeviceQuestions;
const tStorageSessionClassReaderLMBRChassis kChassisQuestions;

}  // namespace

// Two channels carry the outcome: description takes what is wrong with the module, status takes
// failures of the checking itself. The result is true when a finding was made, and the first
// finding ends the check. False alone does not mean that the module passed, because the check may
// have stopped on a fatal status; callers have to look at both.
bool tStorageSessionClassReaderLMBRModule::checkConfiguration(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return false;
  {
    tPropertyBag properties;
    view.getProperties(module, properties, status);
    if (status.isFatal()) return false;
    // The permitted set comes from the hardware class. This runs first, so the later steps deal
    // with a module that carries no foreign attributes.
    checkOnlyAllowedAttributes(
        properties, {hardwareClass().permitted.begin(), hardwareClass().permitted.end()}, description);
    if (description.isFatal()) return true;
  }
  tCaseInsensitiveWString name, chassis;
  view.getAttributeString(module, kAttrDeviceName, name, description);
  // A missing attribute is turned into the required-attribute finding; any other fatal read error
  // stays in description as it is. Either way the next line ends the check. Chassis and slot below
  // follow the same pattern.
  if (isMissing(description)) putRequiredMissing(description, kAttrDeviceName);
  if (description.isFatal()) return true;
  view.getAttributeString(module, kAttrLMBRModuleChassis, chassis, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrLMBRModuleChassis);
  if (description.isFatal()) return true;
  view.getAttributeU32(module, kAttrLMBRModuleSlot, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrLMBRModuleSlot);
  if (description.isFatal()) return true;
  tSSGUID classID;
  // The class resolved here is handed to the platform, chassis, digitization and jumper checks, so
  // this has to come before them.
  checkClassInDestination(view, module, destination, classID, description, status);
  if (description.isFatal()) return true;
  // A fatal status from the class check or the platform query is also answered with this finding,
  // so the function returns true here even when the question itself could not be answered.
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status)) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageModuleName, name}});
    return true;
  }
  // The marker is tolerated on the digitizing module alone. Its presence is what counts, not its
  // value.
  if (carries(view, module, kAttrNotPresent) &&
      classProductNumber(view, classID, status) != kLMBRDigitizingModuleProduct) {
    putAttributeFinding(description, kErrorAttributeNotPermitted, kAttrNotPresent);
    return true;
  }
  // Digitization mode and cabled offset describe the link to a digitizer, so without a digitizer
  // name neither may be present.
  if (!carries(view, module, kAttrLMBRModuleFurtherName)) {
    for (tAttributeID attribute : {kAttrLMBRModuleDigitizationMode, kAttrLMBRModuleCabledOffset})
      if (carries(view, module, attribute)) {
        putAttributeFinding(description, kErrorAttributeNotPermitted, attribute);
        return true;
      }
  } else {
    const std::int32_t mode = view.getAttributeI32(module, kAttrLMBRModuleDigitizationMode, description);
    if (isMissing(description)) putRequiredMissing(description, kAttrLMBRModuleFurtherName);
    if (description.isFatal()) return true;
    // An offset has a meaning in parallel mode only. The opposite case, parallel mode without an
    // offset, is not caught here; it surfaces in checkDigitization as a fatal status when the
    // offset is read.
    if (mode != kLMBRDigitizeParallel && carries(view, module, kAttrLMBRModuleCabledOffset)) {
      putAttributeFinding(description, kErrorLMBRChannelOffsetWithoutParallelMode,
                          kAttrLMBRModuleCabledOffset);
      return true;
    }
  }
  // The two kinds of simulation exclude each other. A module simulated in this first way also
  // skips the spelling check of its name, but not the uniqueness check that follows.
  if (isIVISimulated(view, module)) {
    if (isSimulated(view, module, status)) {
      putFinding(description, kErrorBothSimulations, {{kUsageDevice, name}});
      return true;
    }
  } else {
    checkName(name.view(), kNameKindHardware, description);
    if (description.isFatal()) {
      // checkName has already put its error on description; this adds the offending name to it.
      reportWideString(name.view(), kUsageDevice, description);
      return true;
    }
  }
  tSSGUID other;
  if (view.findOtherObjectWithSameName(module, other, status)) {
    putFinding(description, kErrorNameInUse, {{kUsageModuleName, name}});
    return true;
  }
  // The index is optional: a separate status keeps its absence from becoming an error. The limit
  // itself is already out of range, so the highest accepted index is one below it.
  tStatus2 chainStatus;
  const std::uint32_t chain = view.getAttributeU32(module, kAttrLMBRModuleDaisyChainIndex, chainStatus);
  if (chainStatus.isNotFatal() && chain >= kLMBRDaisyChainLimit) {
    putFinding(description, kErrorValueOutOfRange,
               {{kUsageAttribute, tPropertyID{kAttrLMBRModuleDaisyChainIndex}}, {kUsageValueText, chain}});
    return true;
  }
  // These four steps run from the cheapest relation to the most detailed: slot against other
  // modules, slot against the chassis, then the digitizer, then the jumpers. A fatal status makes
  // the remaining steps do nothing, and the result is then false unless a finding was made.
  checkSlotIsFree(view, module, description, status);
  if (description.isFatal()) return true;
  checkChassisAndSlot(view, module, classID, destination, description, status);
  if (description.isFatal()) return true;
  if (status.isNotFatal()) checkDigitization(view, module, classID, destination, description, status);
  if (description.isFatal()) return true;
  if (status.isNotFatal()) checkJumperSettings(view, module, classID, description, status);
  return description.isFatal();
}

void tStorageSessionClassReaderLMBRModule::checkSlotIsFree(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& module, tStatus2& description,
                                                           tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString chassis;
  // Chassis and slot are read with status rather than description because checkConfiguration has
  // already reported them when missing; a failure here is one of reading, not of the module.
  view.getAttributeString(module, kAttrLMBRModuleChassis, chassis, status);
  const std::uint32_t slot = view.getAttributeU32(module, kAttrLMBRModuleSlot, status);
  tGUIDList modules;
  view.appendObjectsForStorageClass(LMBRModule, modules, status);
  if (status.isFatal()) return;
  for (const tSSGUID& other : modules) {
    // Without this the module would collide with itself, since the list comes from the session
    // that holds it.
    if (other == module) continue;
    tStatus2 own;
    tCaseInsensitiveWString otherChassis;
    view.getAttributeString(other, kAttrLMBRModuleChassis, otherChassis, own);
    // A module whose chassis cannot be read occupies no known slot and is passed over, so one
    // incomplete module does not block the others.
    if (own.isFatal() || otherChassis != chassis) continue;
    // The order of the operands matters: the read fills own before it is tested, so a number
    // returned by a failed read cannot count as a match. With this module in slot 3, another in
    // slot 3 of the same chassis gives the finding, one in slot 4 does not.
    if (view.getAttributeU32(other, kAttrLMBRModuleSlot, own) == slot && own.isNotFatal())
      return putAttributeFinding(description, kErrorLMBRSlotTaken, kAttrLMBRModuleSlot);
  }
}

void tStorageSessionClassReaderLMBRModule::checkChassisAndSlot(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module, const tSSGUID& classID,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  const std::uint32_t productNumber = classProductNumber(view, classID, status);
  tCaseInsensitiveWString chassisName;
  view.getAttributeString(module, kAttrLMBRModuleChassis, chassisName, status);
  const std::uint32_t slot = view.getAttributeU32(module, kAttrLMBRModuleSlot, status);
  if (status.isFatal()) return;
  // home is the reader in which the chassis was found. The GUID has to be read through that same
  // reader, so the two are changed together.
  const tStorageSessionReaderWithLock* home = &view;
  tSSGUID chassis = findNamedObject(view, LMBRChassis, chassisName);
  if (chassis.isNull()) {
    home = &destination;
    chassis = findNamedObject(destination, LMBRChassis, chassisName);
  }
  const bool digitizing = productNumber == kLMBRDigitizingModuleProduct;
  if (chassis.isNull()) {
    // A digitizing module may name a chassis that neither store knows, and then its slot goes
    // unchecked; for other modules the missing chassis is a finding.
    if (!digitizing)
      putFinding(description, kErrorReferencedObjectsMissing,
                 {{kUsageAttribute, tPropertyID{kAttrLMBRModuleChassis}}, {kUsageChassisName, chassisName}});
    return;
  }
  if (digitizing) {
    tStatus2 own;
    const std::int32_t mode = home->getAttributeI32(chassis, kAttrLMBRChassisCommMode, own);
    // A chassis whose communication mode cannot be read is let through; a readable mode other than
    // this one is refused.
    if (own.isNotFatal() && mode != kLMBRCommThroughModule)
      return putAttributeFinding(description, kErrorLMBRCommModeUnsupported, kAttrLMBRChassisCommMode);
  }
  tStatus2 own;
  const std::uint32_t slots = kChassisQuestions.getNumberOfSlots(*home, chassis, own);
  // Slots count from 1, so 0 is refused even when the slot count is unknown. The upper bound
  // applies when the count was read and is not zero: with 12 slots, slot 12 passes and 13 fails,
  // but with a count of 0 slot 13 passes.
  if (slot == 0 || (own.isNotFatal() && slots != 0 && slot > slots))
    putFinding(description, kErrorLMBRSlotOutOfRange,
               {{kUsageAttribute, tPropertyID{kAttrLMBRModuleSlot}}, {kUsageSlotNumber, slot}});
}

void tStorageSessionClassReaderLMBRModule::getChassisCommunication(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module,
    const tStorageSessionReaderWithLock& destination, tCaseInsensitiveWString& communicator,
    std::uint32_t& slot, tStatus2& status) const {
  // Both outputs are reset before the first exit, so a caller that reuses its variables does not
  // see old values after a failure.
  communicator.clear();
  slot = kLMBRUnreadableNumber;
  if (status.isFatal()) return;
  tCaseInsensitiveWString chassisName;
  view.getAttributeString(module, kAttrLMBRModuleChassis, chassisName, status);
  if (status.isFatal()) return;
  const tStorageSessionReaderWithLock* home = &view;
  tSSGUID chassis = findNamedObject(view, LMBRChassis, chassisName);
  if (chassis.isNull()) {
    home = &destination;
    // Unlike the session search above, this lookup reports through status, because there is no
    // further place to look.
    destination.getObjectGUIDFromName(LMBRChassis, chassisName, chassis, status);
  }
  if (status.isFatal()) return;
  slot = home->getAttributeU32(chassis, kAttrLMBRChassisCommSlot, status);
  home->getAttributeString(chassis, kAttrLMBRChassisCommunicator, communicator, status);
}

void tStorageSessionClassReaderLMBRModule::checkDigitization(const tStorageSessionReaderWithLock& view,
                                                             const tSSGUID& module, const tSSGUID& classID,
                                                             const tStorageSessionReaderWithLock& destination,
                                                             tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  const std::uint32_t slot = view.getAttributeU32(module, kAttrLMBRModuleSlot, status);
  tStatus2 nameStatus;
  tCaseInsensitiveWString digitizerName;
  view.getAttributeString(module, kAttrLMBRModuleFurtherName, digitizerName, nameStatus);
  // No digitizer name, or an empty one, means that there is nothing to check, so this is not an
  // error.
  if (status.isFatal() || nameStatus.isFatal() || digitizerName.empty()) return;
  const tStorageSessionReaderWithLock* home = &view;
  bool isModule = false;
  // Session devices come first, then session modules, then destination devices. isModule is
  // therefore set only for a module of the session, and home still points to the session in that
  // case.
  tSSGUID digitizer = findNamedObject(view, Device, digitizerName);
  if (digitizer.isNull()) {
    digitizer = findNamedObject(view, LMBRModule, digitizerName);
    isModule = !digitizer.isNull();
  }
  if (digitizer.isNull()) {
    home = &destination;
    digitizer = findNamedObject(destination, Device, digitizerName);
  }
  // An unknown digitizer is passed over here; checkDigitizerNameResolves is the check that turns
  // it into a finding.
  if (digitizer.isNull()) return;
  if (isModule) {
    tSSGUID digitizerClass;
    // status is passed in both roles, so trouble with the digitizer's own class is not described
    // as a fault of the module being checked.
    checkClassInDestination(*home, digitizer, *home, digitizerClass, status, status);
    if (classProductNumber(*home, digitizerClass, status) != kLMBRDigitizingModuleProduct)
      return putFinding(
          description, kErrorLMBRDigitizationUnsupported,
          {{kUsageAttribute, tPropertyID{kAttrLMBRModuleFurtherName}}, {kUsageModuleName, digitizerName}});
  }
  const std::int32_t mode = view.getAttributeI32(module, kAttrLMBRModuleDigitizationMode, status);
  if (status.isFatal()) return;
  std::vector<std::int32_t> modes;
  tStatus2 modesStatus;
  readCapability(view, classID, kAttrLMBRModuleKinds, modes, modesStatus);
  // The module's class must list the mode. If the list stays empty because it could not be read,
  // no mode matches and the result is this finding.
  if (std::find(modes.begin(), modes.end(), mode) == modes.end())
    return putAttributeFinding(description, kErrorLMBRDigitizationUnsupported,
                               kAttrLMBRModuleDigitizationMode);
  if (mode == kLMBRDigitizeParallel) {
    const std::int32_t setting = view.getAttributeI32(module, kAttrLMBRModuleCabledOffset, status);
    if (status.isFatal()) return;
    const int index = offsetIndexOf(setting);
    if (index < 0)
      return nQWKVRF100::raise(status, kErrorTextDoesNotFitType,
                               {{kUsageAttribute, tPropertyID{kAttrLMBRModuleCabledOffset}}});
    // The array behind a named initializer_list lives as long as the list, so both findings below
    // can use it.
    const std::initializer_list<tReportItem> items = {
        {kUsageAttribute, tPropertyID{kAttrLMBRModuleFurtherName}},
        {kUsageAttribute, tPropertyID{kAttrLMBRModuleCabledOffset}}};
    if (!isModule) {
      // The query works on a copy of status. A failure to answer becomes a finding about the
      // offset instead of a fatal status for the whole check.
      tStatus2 support = status;
      if (!kDeviceQuestions.getLMBRDigitizationSupport(*home, digitizer, static_cast<std::uint32_t>(index),
                                                       support) ||
          support.isFatal())
        return putFinding(description, kErrorLMBRDigitizerCannotDigitizeOffset, items);
    }
    tStatus2 own;
    tCaseInsensitiveWString communicator;
    std::uint32_t communicationSlot = 0;
    getChassisCommunication(view, module, destination, communicator, communicationSlot, own);
    // The module in the chassis's communication slot, cabled to the very device that communicates
    // with the chassis, must use offset 0. With communication slot 4, a module in slot 4 on that
    // device fails at index 2 and passes at index 0. If the communication settings cannot be read,
    // the rule is not applied.
    if (own.isNotFatal() && communicationSlot == slot && communicator == digitizerName && index != 0)
      putFinding(description, kErrorLMBRCommunicationSlotNeedsOffsetZero, items);
    return;
  }
  if (mode == kLMBRDigitizeMultiplexed) {
    // A digitizing module was already verified by its product number above and needs no capability
    // query.
    if (isModule) return;
    tCaseInsensitiveWString deviceType, moduleType;
    home->getAttributeString(digitizer, kAttrProductName, deviceType, status);
    view.getAttributeString(module, kAttrProductName, moduleType, status);
    if (status.isNotFatal() && isListed(kMultiplexingDevices, deviceType) &&
        isListed(kMultiplexedModules, moduleType))
      return;
    tStatus2 support = status;
    const std::uint32_t first = kDeviceQuestions.getLMBRDigitizationSupport(*home, digitizer, 0, support);
    // The answer for offset 0 is more than yes or no: 0 and 2 both rule out multiplexing, while 1,
    // for instance, allows it. In parallel mode any nonzero answer is enough, so the two tests
    // cannot be merged.
    if (first == 0 || first == 2 || support.isFatal() || status.isFatal())
      putAttributeFinding(description, kErrorLMBRDigitizerCannotMultiplex, kAttrLMBRModuleFurtherName);
    return;
  }
  // Reached when the class lists a mode that is neither parallel nor multiplexed, so a new mode in
  // a class needs its own branch here.
  putAttributeFinding(description, kErrorTextDoesNotFitType, kAttrLMBRModuleDigitizationMode);
}

void tStorageSessionClassReaderLMBRModule::checkJumperSettingPermitted(std::uint32_t productNumber,
                                                                       tAttributeID attribute,
                                                                       tStatus2& description,
                                                                       const tStatus2& status) {
  if (status.isFatal()) return;
  // Attribute and model must match in the same row. Gains of the 770 on a 772 are refused,
  // although both models have a gain setting with the same values.
  const bool permitted =
      std::any_of(std::begin(kJumperRules), std::end(kJumperRules), [&](const tJumperRule& rule) {
        return rule.attribute == attribute && rule.productNumber == productNumber;
      });
  if (!permitted) putAttributeFinding(description, kErrorAttributeNotPermitted, attribute);
}

void tStorageSessionClassReaderLMBRModule::checkJumperSettings(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& module, const tSSGUID& classID,
                                                               tStatus2& description,
                                                               tStatus2& status) const {
  if (status.isFatal()) return;
  const std::uint32_t productNumber = classProductNumber(view, classID, status);
  if (status.isFatal()) return;
  for (const tJumperRule& rule : kJumperRules) {
    tStatus2 own;
    std::vector<double> values;
    // The branches follow the type in which each setting is stored: a single double, a single
    // unsigned number, a list of integers, or a list of doubles. All end up in values. A new rule
    // falls into the last branch unless it gets one of its own.
    if (rule.attribute == kAttrLMBRJumperedFilter774) {
      values.push_back(view.getAttributeF64(module, rule.attribute, own));
    } else if (rule.attribute == kAttrLMBRJumperedFilterOn774) {
      values.push_back(view.getAttributeU32(module, rule.attribute, own));
    } else if (rule.attribute == kAttrLMBRJumperedExcitationTypes770) {
      std::vector<std::int32_t> types;
      view.getAttributeI32Vtr(module, rule.attribute, types, own);
      values.assign(types.begin(), types.end());
    } else {
      view.getAttributeF64Vtr(module, rule.attribute, values, own);
    }
    // A setting that is absent or cannot be read is skipped before the model is considered, so a
    // module need not carry the settings of its model.
    if (own.isFatal()) continue;
    checkJumperSettingPermitted(productNumber, rule.attribute, description, status);
    if (description.isFatal()) return;
    // The row's values can be used without comparing its model again, because the permission check
    // just passed and the attribute has no other row. An empty list passes. For the 836, gains of
    // 1 and 2.5 pass, while 1 and 2 end in a finding that names 2.
    for (double value : values) {
      if (std::find(rule.values.begin(), rule.values.end(), value) != rule.values.end()) continue;
      if (rule.attribute == kAttrLMBRJumperedExcitationTypes770)
        return putAttributeFinding(description, kErrorTextDoesNotFitType, rule.attribute);
      return putFinding(description, kErrorTextDoesNotFitType,
                        {{kUsageAttribute, tPropertyID{rule.attribute}}, {kUsageNumber, value}});
    }
  }
}

namespace {

/// The name of the attribute must name a device or a module, in the session or the destination.
void checkNameResolves(const tStorageSessionReaderWithLock& view, const tSSGUID& module,
                       const tStorageSessionReaderWithLock& destination, tAttributeID attribute,
                       tStatus2& description, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 own;
  tCaseInsensitiveWString name;
  view.getAttributeString(module, attribute, name, own);
  // An absent or empty name refers to nothing and passes; whether the name is required is not
  // decided here.
  if (own.isFatal() || name.empty()) return;
  if (lookUpDeviceOrModule(view, destination, name).isNull())
    putFinding(description, kErrorReferencedObjectsMissing,
               {{kUsageAttribute, tPropertyID{attribute}}, {kUsageDevice, name}});
}

}  // namespace

void tStorageSessionClassReaderLMBRModule::checkDigitizerNameResolves(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  // The same lookup serves the cabled device below; the two differ in the attribute whose name is
  // resolved.
  checkNameResolves(view, module, destination, kAttrLMBRModuleFurtherName, description, status);
}

void tStorageSessionClassReaderLMBRModule::checkCabledDeviceNameResolves(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  checkNameResolves(view, module, destination, kAttrLMBRModuleCabledDevice, description, status);
}

void tStorageSessionClassReaderLMBRModule::checkSystemStorageTarget(
    const tStorageSessionReaderWithLock& view, const tSSGUID&, const tSSGUID& classID,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  // The storage is queried for digitizing modules alone, since the first operand decides for the
  // others.
  if (classProductNumber(view, classID, status) == kLMBRDigitizingModuleProduct &&
      destination.isZYSGlobalSystemStorage(status))
    putFinding(description, kErrorLMBRSystemStorageRefusesDigitizingModule);
}

}  // namespace nQWMS100
