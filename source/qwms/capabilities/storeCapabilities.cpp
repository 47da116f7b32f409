// Capabilities that a host's configuration store holds: properties of a class's object there, of the
// capability objects attached to it and of its associated objects, and what the host's hardware
// configuration answers. Each read opens the host's configuration and releases everything it took.

#include <atomic>
#include <unordered_map>

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/capabilityRules.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/nZYSLibrary.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

namespace {

using nCapabilityRules::box;
using nCapabilityRules::hostOf;
using nCapabilityRules::tQuestion;
using nCapabilityRules::tRule;
using nQWKVRF100::raise;
using nQWTVC100::tTVCConfiguration;

// Combined with kFlagsOfEveryOpen in openStoreConfiguration, so a capability read opens with 2048
// | 64 = 2112, while the kept configuration is opened with 64 alone.
constexpr std::uint32_t kFlagsOfCapabilityReads = 2048;
constexpr std::uint32_t kFlagsOfEveryOpen = 64;

constexpr nZYS::tTag kTagAssociations = 0xEEC00033;
constexpr nZYS::tTag kTagAssociationTarget = 0x20C00033;
constexpr nZYS::tTag kTagCalibration = 0xE2C06015;

// readAssociations compares the class each associated object refers to with this one or the next,
// chosen by the attribute asked.
constexpr tSSGUID kCarrierAssociationClass{
    0xF217FAF1, 0x4D84, 0x3FD9, {0x39, 0xE8, 0xCF, 0x0A, 0xF3, 0xA0, 0xEE, 0x83}};
constexpr tSSGUID kCalibrationAssociationClass{
    0x9FD97BD8, 0xE50D, 0x3DDC, {0x59, 0x53, 0xFC, 0xB7, 0x5E, 0x57, 0xD0, 0xB7}};
// Two capabilities read this one class through different tags: the kAttrDeviceCategory row below
// uses 0x5AC00016 and getClassCapabilityFromStore uses kTagSDCCategory. Changing the GUID moves
// both.
constexpr tSSGUID kCategoryCapability{
    0xFD801972, 0x8843, 0x3BC0, {0x84, 0x9E, 0xB0, 0xC5, 0x19, 0x72, 0xF4, 0x36}};
constexpr nZYS::tTag kTagSDCCategory = 0x5AC00014;

/// Releases one store reference at the end of its scope.
template <class T>
struct tHeld {
  T* p = nullptr;
  tHeld() = default;
  explicit tHeld(T* object) : p(object) {}
  // Copying is ruled out because two holders of the same pointer would release one reference
  // twice.
  tHeld(const tHeld&) = delete;
  tHeld& operator=(const tHeld&) = delete;
  ~tHeld() {
    if (p) p->release();
  }
  // For calls that hand back a new reference through a pointer argument. Use it on an empty holder
  // only: the call overwrites the pointer, and a reference already held there would never be
  // released.
  T** out() { return &p; }
};

/// Finalises a hardware-configuration instance at the end of its scope.
struct tConfigurationHolder {
  tTVCConfiguration* configuration;
  ~tConfigurationHolder() {
    // Finalising reports into a status of its own, so cleaning up can neither hide nor change the
    // result the caller is about to see.
    tStatus2 own;
    tTVCConfiguration::finalize(configuration, own);
  }
};

/// The class's object in the store of the URL's host, with one reference; null with the reason.
struct tClassObject {
  // Members are destroyed in reverse order, so the object is released before the configuration it
  // was taken from. Keep this order of declaration.
  tHeld<nZYS::IzysConfiguration> configuration;
  tHeld<nZYS::IzysObject> object;

  tClassObject(const tQuestion& q, tStatus2& status) {
    // A failure here needs no check of its own: openStoreConfiguration returns null on a fatal
    // status, and the test after it ends the constructor. Users must look at the status before
    // they rely on object.
    std::u16string host = hostOf(q.url, status);
    configuration.p =
        tCapabilitiesAccessor::openStoreConfiguration(host.c_str(), kFlagsOfCapabilityReads, status);
    if (status.isFatal()) return;
    if (!configuration.p) {
      raise(status, kErrorMissingObject);
      return;
    }
    checkZYSResult(configuration.p->getObject(q.classID, object.out()), status);
  }
};

// Capabilities held by a capability object attached to the class object.
enum class tCapabilityRead { signedValue, unsignedFlag, presence, text };
// What a class without the capability object answers; noCapability is the choice that turns
// absence into an error.
enum class tWhenAbsent { zero, noCapability, emptyText };
struct tCapabilityObjectRead {
  tAttributeID attribute;
  tSSGUID capabilityClass;
  tCapabilityRead read;
  nZYS::tTag tag;
  tWhenAbsent absent;
};
// One row per attribute, found by rowFor and registered by storeRules, so a new row needs no
// further code. The tag is 0 for presence rows because nothing is read from the object there. The
// choice of zero does not suit a text row, since boxAbsent would then box a number.
const tCapabilityObjectRead kCapabilityObjectReads[] = {
    {kAttrDeviceCategory, kCategoryCapability, tCapabilityRead::signedValue, 0x5AC00016, tWhenAbsent::zero},
    {kAttrQLNKProperty10846,
     {0x118D8F27, 0x74DE, 0x3FC7, {0x4E, 0xAB, 0xD8, 0xEE, 0x73, 0x70, 0x2A, 0x78}},
     tCapabilityRead::signedValue,
     0x5AC00014,
     tWhenAbsent::zero},
    {kAttrHasNameList,
     {0x7B929F4D, 0xB188, 0x3D8B, {0x68, 0x94, 0xED, 0x56, 0x57, 0x90, 0x09, 0xC0}},
     tCapabilityRead::presence,
     0,
     tWhenAbsent::zero},
    {kAttrStoreCapability12246,
     {0x9ADBDAF8, 0xC023, 0x3E33, {0xBA, 0x80, 0xB3, 0x9E, 0xC9, 0x4D, 0xA7, 0xA1}},
     tCapabilityRead::unsignedFlag,
     0x58C00014,
     tWhenAbsent::zero},
    {kAttrStoreCapability12263,
     {0xF909532A, 0x5C86, 0x3CAD, {0xBA, 0x55, 0xE4, 0x4F, 0x53, 0x71, 0x33, 0x4A}},
     tCapabilityRead::presence,
     0,
     tWhenAbsent::zero},
    {kAttrStoreCapability12281,
     {0x8DCA85E2, 0x9E39, 0x3F17, {0xFB, 0x18, 0xB8, 0xE1, 0xA3, 0x55, 0x91, 0x9C}},
     tCapabilityRead::text,
     0xB8C00014,
     tWhenAbsent::noCapability},
    {kAttrStoreCapability12302,
     {0xB390E681, 0x4107, 0x3FD3, {0xE9, 0xA9, 0x8E, 0x7D, 0xCB, 0xD4, 0x82, 0x6E}},
     tCapabilityRead::text,
     0xB8C00014,
     tWhenAbsent::emptyText},
    {kAttrStoreCapability12311,
     {0x48704669, 0xD6DB, 0x38A8, {0x5A, 0x9E, 0x87, 0x92, 0x8D, 0xF8, 0xA1, 0xD1}},
     tCapabilityRead::unsignedFlag,
     0x58C00014,
     tWhenAbsent::zero},
};

void boxAbsent(const tCapabilityObjectRead& read, tValuePtr& value, tStatus2& status) {
  switch (read.absent) {
    case tWhenAbsent::noCapability:
      return raise(status, kErrorNoSuchCapability);
    case tWhenAbsent::emptyText:
      value = box(tCaseInsensitiveWString());
      return;
    case tWhenAbsent::zero:
      // The zero has to have the type a successful read would box, otherwise the caller's unboxing
      // would miss it.
      if (read.read == tCapabilityRead::signedValue)
        value = box(std::int32_t{0});
      else
        value = box(std::uint32_t{0});
  }
}

void readCapabilityObject(const tCapabilityObjectRead& read, const tQuestion& q, tValuePtr& value,
                          tStatus2& status) {
  tClassObject holder(q, status);
  if (status.isFatal()) return;
  tHeld<nZYS::IzysObject> capability;
  // False with a status that is not fatal means the class simply lacks the capability, which the
  // row's absent choice answers. False with a fatal status is a real failure and goes to the
  // caller unchanged.
  if (!tTVCConfiguration::getCapabilityByCLSID(holder.object.p, read.capabilityClass, capability.out(),
                                               status)) {
    if (status.isNotFatal()) boxAbsent(read, value, status);
    return;
  }
  if (!capability.p) return raise(status, kErrorMissingObject);
  switch (read.read) {
    case tCapabilityRead::signedValue: {
      std::int32_t number = 0;
      if (checkZYSResult(capability.p->getI32(read.tag, &number), status)) value = box(number);
      return;
    }
    case tCapabilityRead::unsignedFlag: {
      std::uint32_t number = 0;
      // Any nonzero number counts as set: a stored 4 is boxed as 1, a stored 0 as 0.
      if (checkZYSResult(capability.p->getU32(read.tag, &number), status))
        value = box(std::uint32_t{number != 0 ? 1u : 0u});
      return;
    }
    // Finding the object is the whole answer; the absent case has already been boxed as 0 by
    // boxAbsent.
    case tCapabilityRead::presence:
      value = box(std::uint32_t{1});
      return;
    case tCapabilityRead::text: {
      std::u16string text;
      getZYSStringProperty(capability.p, read.tag, text, status);
      if (status.isNotFatal()) value = box(tCaseInsensitiveWString(text));
      return;
    }
  }
}

// Capabilities held by the class object itself, which must be of a storage-class family.
enum class tPropertyRead { signedValue, unsignedValue, kindList };
struct tClassObjectRead {
  tAttributeID attribute;
  tStorageClass family;
  tPropertyRead read;
  // secondTag is read for kindList only; rows of the other kinds leave it 0 and their kinds empty.
  nZYS::tTag tag, secondTag;
  std::int32_t
      kinds[3];  ///< the list: always the first, the second when tag is set, the third when secondTag is
};
// Each row names the family its class must belong to, so an attribute asked of a class from
// another family is an error and not a zero.
const tClassObjectRead kClassObjectReads[] = {
    {kAttrKDMModuleProperty10839, tStorageClass::KDMModule, tPropertyRead::signedValue, 0x5AC00047, 0, {}},
    {kAttrZMODChassisProperty10847,
     tStorageClass::ZMODChassis,
     tPropertyRead::unsignedValue,
     0x58C00046,
     0,
     {}},
    {kAttrTEDSInterfaceProperty10852,
     tStorageClass::TEDSInterface,
     tPropertyRead::unsignedValue,
     0x58C00032,
     0,
     {}},
    {kAttrLMBRChassisProperty10853,
     tStorageClass::LMBRChassis,
     tPropertyRead::unsignedValue,
     0x58C00046,
     0,
     {}},
    {kAttrLMBRChassisKinds,
     tStorageClass::LMBRChassis,
     tPropertyRead::kindList,
     0x58C00047,
     0x58C00048,
     {kLMBRCommThroughModule, kLMBRCommDirect, kLMBRCommThroughSlot}},
    {kAttrLMBRModuleKinds,
     tStorageClass::LMBRModule,
     tPropertyRead::kindList,
     0x58C00047,
     0x58C00048,
     {kLMBRDigitizeMultiplexed, kLMBRDigitizeParallel, kLMBRKind13599}},
};

/// The class object, checked to be of the family: -50004 when there is none, -224507 for another family.
bool isOfFamily(nZYS::IzysObject* object, tStorageClass family, tStatus2& status) {
  // Lets callers pass the result of tClassObject straight in: a failed open ends here with its own
  // error instead of being reported as a missing object.
  if (status.isFatal()) return false;
  if (!object) {
    raise(status, kErrorMissingObject);
    return false;
  }
  tSSGUID id, base;
  nStorageClassStaticQueries::getClassFromStorageClass(family, base, status);
  if (!checkZYSResult(object->getID(&id), status)) return false;
  if (!tCapabilitiesAccessor::isType(id, base, status)) {
    raise(status, kErrorClassOfWrongKind);
    return false;
  }
  return status.isNotFatal();
}

void readClassObject(const tClassObjectRead& read, const tQuestion& q, tValuePtr& value, tStatus2& status) {
  tClassObject holder(q, status);
  // The family is checked before any property is read, so a tag is looked up only on an object of
  // the family its row was written for.
  if (!isOfFamily(holder.object.p, read.family, status)) return;
  nZYS::IzysObject* object = holder.object.p;
  switch (read.read) {
    case tPropertyRead::signedValue: {
      std::int32_t number = 0;
      if (checkZYSResult(object->getI32(read.tag, &number), status)) value = box(number);
      return;
    }
    case tPropertyRead::unsignedValue: {
      std::uint32_t number = 0;
      if (checkZYSResult(object->getU32(read.tag, &number), status)) value = box(number);
      return;
    }
    case tPropertyRead::kindList: {
      // The two properties work as switches and their numbers are not listed. For
      // kAttrLMBRChassisKinds with first = 0 and second = 1 the list is kLMBRCommThroughModule,
      // kLMBRCommThroughSlot. The order is that of the row, and the list has one to three entries.
      std::vector<std::int32_t> kinds{read.kinds[0]};
      std::uint32_t first = 0, second = 0;
      checkZYSResult(object->getU32(read.tag, &first), status);
      checkZYSResult(object->getU32(read.secondTag, &second), status);
      if (first) kinds.push_back(read.kinds[1]);
      if (second) kinds.push_back(read.kinds[2]);
      if (status.isNotFatal()) value = box(kinds);
      return;
    }
  }
}

/// The associated objects of an accessory class and the class each refers to.
void readAssociations(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  tClassObject holder(q, status);
  if (!isOfFamily(holder.object.p, tStorageClass::Accessory, status)) return;
  std::vector<nZYS::IzysObject*> associated;
  // The listing uses a copy of the status because its failure is not passed on as it is: a failed
  // listing and an empty one both become kErrorAccessoryWithoutAssociations.
  tStatus2 copy = status;
  tCapabilitiesAccessor::appendAssociatedObjects(holder.object.p, kTagAssociations, associated, copy);
  // appendAssociatedObjects gives one reference with each object. This guard stands before the
  // first return that follows, so every path out of the function releases them, including those
  // from inside the loop.
  struct tReleaseAll {
    std::vector<nZYS::IzysObject*>& objects;
    ~tReleaseAll() {
      for (nZYS::IzysObject* each : objects) each->release();
    }
  } releaseAll{associated};
  if (copy.isFatal() || associated.empty()) return raise(status, kErrorAccessoryWithoutAssociations);
  const tSSGUID& wanted =
      q.attribute == kAttrAccessoryGoesWithCarrier ? kCarrierAssociationClass : kCalibrationAssociationClass;
  for (nZYS::IzysObject* each : associated) {
    // Each object gets a fresh copy of the status, so one that cannot be resolved is skipped and
    // the next is still tried.
    tStatus2 local = status;
    tHeld<nZYS::IzysObject> target, type;
    tSSGUID classID;
    // The path is from the associated object to its target, from the target to its class object,
    // and from there to the GUID that isType compares with the wanted class.
    if (!checkZYSResult(each->getReference(kTagAssociationTarget, target.out()), local)) continue;
    if (!target.p) continue;
    if (!checkZYSResult(target.p->getClass(type.out()), local) || !type.p ||
        !checkZYSResult(type.p->getID(&classID), local))
      continue;
    if (!tCapabilitiesAccessor::isType(classID, wanted, local)) continue;
    // For the carrier question one match is enough. For the calibration the first match decides as
    // well, but its vector must then be readable.
    if (q.attribute == kAttrAccessoryGoesWithCarrier) return void(value = box(std::uint32_t{1}));
    std::vector<double> calibration;
    // This read uses the caller's status, not the local copy: once the matching object is found, a
    // failure to read its numbers is the answer and no other object is tried.
    getZYSF64VectorProperty(each, kTagCalibration, calibration, status);
    if (status.isNotFatal()) value = box(calibration);
    return;
  }
  // Without a match the carrier question has a plain answer, 0, while the calibration has no value
  // to give and fails.
  if (q.attribute == kAttrAccessoryGoesWithCarrier)
    value = box(std::uint32_t{0});
  else
    raise(status, kErrorNoMatchingAssociation);
}

void busType(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  std::u16string host = hostOf(q.url, status);
  // The holder finalises the configuration on return, so nothing obtained from it may be kept
  // beyond this function.
  tConfigurationHolder holder{tTVCConfiguration::initialize4(host.c_str(), 0, status)};
  if (!holder.configuration) return;
  std::int32_t bus = 0;
  holder.configuration->getDeviceConfiguration().getBusType(q.classID, bus, status);
  if (status.isNotFatal()) value = box(bus);
}

void sdcCategory(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  std::u16string host = hostOf(q.url, status);
  tConfigurationHolder holder{tTVCConfiguration::initialize4(host.c_str(), 0, status)};
  if (status.isFatal()) return;
  // With no configuration and no error the call still goes ahead; getClassCapabilityFromStore
  // answers 0 for a compatible class in that case.
  tCapabilitiesAccessor::getClassCapabilityFromStore(q.url, holder.configuration, q.classID, value, status);
}

// The array's length is deduced, so the tables can grow freely. The first row with the attribute
// wins, so an attribute should appear once per table.
template <class Row, std::size_t N>
const Row& rowFor(const Row (&rows)[N], tAttributeID attribute) {
  for (const Row& row : rows)
    if (row.attribute == attribute) return row;
  return rows[0];  // every caller is reached through its own row's attribute
}

void capabilityObjectRule(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  readCapabilityObject(rowFor(kCapabilityObjectReads, q.attribute), q, value, status);
}

void classObjectRule(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  readClassObject(rowFor(kClassObjectReads, q.attribute), q, value, status);
}

/// The QLNK property comes from the table when the table has a value of its own for it.
void qlnkProperty(const tQuestion& q, tValuePtr& value, tStatus2& status) {
  tStatus2 copy = status;
  // -1 marks "nothing found": the table's answer is used only when it differs, so a table value of
  // -1 also leads on to the store. Table errors stay in the copy and have the same effect.
  std::int32_t own = -1;
  if (const nQWTVC100::tStatDevCapHierarchyTable* table =
          nQWTVC100::getStatDevCapHierarchyTableInstance(copy))
    table->getClassI32Attribute(q.classID, kAttrQLNKProperty10846, own, copy);
  if (copy.isNotFatal() && own != -1) return void(value = box(own));
  capabilityObjectRule(q, value, status);
}

const std::unordered_map<tAttributeID, tRule>& storeRules() {
  // Built on the first call and unchanged afterwards. Initialisation of a function's static is
  // thread-safe, so concurrent first callers need no lock.
  static const std::unordered_map<tAttributeID, tRule> rules = [] {
    std::unordered_map<tAttributeID, tRule> made = {
        {kAttrBusType, busType},
        {kAttrSDCCategory, sdcCategory},
        {kAttrAccessoryGoesWithCarrier, readAssociations},
        {kAttrAccessoryCalibration, readAssociations},
    };
    for (const tCapabilityObjectRead& row : kCapabilityObjectReads)
      made[row.attribute] = capabilityObjectRule;
    for (const tClassObjectRead& row : kClassObjectReads) made[row.attribute] = classObjectRule;
    // Must come after the loops. kCapabilityObjectReads has a row for this attribute too, so the
    // loop has just registered capabilityObjectRule for it; this replaces that entry, and
    // qlnkProperty falls back to the row itself.
    made[kAttrQLNKProperty10846] = qlnkProperty;
    return made;
  }();
  return rules;
}

/// Set before the first extra open of this machine's configuration, which is kept for the process.
std::atomic<bool> localConfigurationKept{false};
/// That configuration's reference, held until the process ends.
std::atomic<nZYS::IzysConfiguration*> keptLocalConfiguration{nullptr};

}  // namespace

// Check the status before using the text: openStoreConfiguration takes an empty name for this
// machine, so a failed lookup must not pass as a host.
std::u16string nCapabilityRules::hostOf(const tURL& url, tStatus2& status) {
  std::u16string host;
  url.getIPv4NetworkAddressPortion(host, status);
  return host;
}

// Null means that the store has no rule for the attribute, which getClassAttribute turns into
// kErrorNoSuchCapability.
tRule nCapabilityRules::findStoreRule(tAttributeID attribute) {
  const auto& rules = storeRules();
  auto found = rules.find(attribute);
  return found == rules.end() ? nullptr : found->second;
}

nZYS::IzysConfiguration* tCapabilitiesAccessor::openStoreConfiguration(const char16_t* host,
                                                                       std::uint32_t flags,
                                                                       tStatus2& status) {
  nZYSLibrary::initialize();
  if (status.isFatal()) return nullptr;
  const std::u16string_view name = host ? host : u"";
  const bool local = name.empty() || name == u"localhost" || name == u"127.0.0.1";
  std::u16string text(name);
  nZYS::tResult result = 0;
  nZYS::IzysConfiguration* configuration =
      nZYSLibrary::getConfiguration(flags | kFlagsOfEveryOpen, local ? nullptr : text.c_str(), &result);
  // exchange lets exactly one caller see false, so the extra open is made once even when several
  // threads arrive together. It happens after the first successful open of any host, not only of
  // this machine.
  if (configuration && !localConfigurationKept.exchange(true)) {
    // This machine's configuration stays open for the life of the process once any has been opened.
    nZYS::tResult keptResult = 0;
    keptLocalConfiguration = nZYSLibrary::getConfiguration(kFlagsOfEveryOpen, nullptr, &keptResult);
    // When the extra open fails, the caller's own configuration is given back too and the failure
    // of the extra open becomes the result.
    if (!keptLocalConfiguration.load()) {
      configuration->release();
      configuration = nullptr;
      result = keptResult;
    }
  }
  if (!configuration) {
    // The library can return null without a failing result. Raising that result would leave the
    // caller with null and no error, so kFail takes its place.
    if (!nZYS::failed(result)) result = nZYS::kFail;
    if (status.isNotFatal()) raise(status, result);
  }
  return configuration;
}

// Answers only for classes the table marks as SDC-compatible; others get kErrorNoSuchCapability
// before the store is touched. The configuration stays the caller's, while the storage and objects
// taken from it are released here.
void tCapabilitiesAccessor::getClassCapabilityFromStore(const tURL& url, tTVCConfiguration* configuration,
                                                        const tSSGUID& classID, tValuePtr& value,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  std::uint32_t compatible = 0;
  getSDCIsCompatibilityFromClass(url, classID, compatible, status);
  if (status.isFatal()) return;
  if (!compatible) return raise(status, kErrorNoSuchCapability);
  if (!configuration) return void(value = nCapabilityRules::box(std::int32_t{0}));
  tHeld<nZYS::IzysStorage> storage(configuration->getStorage(status));
  if (status.isFatal()) return;
  if (!storage.p) return raise(status, kErrorMissingObject);
  tHeld<nZYS::IzysObject> object;
  if (!checkZYSResult(storage.p->getObject(classID, object.out()), status)) return;
  tHeld<nZYS::IzysObject> capability;
  // Stays 0 when the class object has no category capability, so absence is a valid answer and not
  // an error.
  std::int32_t category = 0;
  if (tTVCConfiguration::getCapabilityByCLSID(object.p, kCategoryCapability, capability.out(), status) &&
      capability.p)
    checkZYSResult(capability.p->getI32(kTagSDCCategory, &category), status);
  if (status.isNotFatal()) value = nCapabilityRules::box(category);
}

// Adds to the list without clearing it, and every object added carries a reference the caller must
// release. A relation without entries leaves the list as it was and raises nothing.
void tCapabilitiesAccessor::appendAssociatedObjects(nZYS::IzysObject* object, nZYS::tTag relation,
                                                    std::vector<nZYS::IzysObject*>& objects,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) return raise(status, kErrorMissingObject);
  std::uint32_t count = 0;
  // The first call passes no buffer and only asks for the count; the second fills a buffer of that
  // size.
  if (!checkZYSResult(object->getReferenceList(relation, &count, nullptr), status) || count == 0) return;
  std::vector<nZYS::IzysObject*> taken(count, nullptr);
  if (!checkZYSResult(object->getReferenceList(relation, &count, taken.data()), status)) return;
  // The second call may report another count than the first, so the list is cut to the latest one
  // before it is walked; null entries are skipped.
  taken.resize(count);
  // Each taken reference moves into the caller's list.
  for (nZYS::IzysObject* each : taken)
    if (each) objects.push_back(each);
}

}  // namespace nQWMS100
