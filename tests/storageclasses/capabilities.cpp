// Class capabilities: the table, the computed rules, the store-backed ones, and the facts of the storage
// layer that come from them.

#include <gtest/gtest.h>

#include "qwavl/tValue.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMS100;

// Serves only as the type asked about in the isType check; the attribute reads use the product
// classes below.
constexpr tSSGUID kDeviceClass{0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};
constexpr tSSGUID kPXIProduct{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
constexpr tSSGUID kNetworkProduct{
    0x65A74FAA, 0x60AA, 0x5151, {0xAE, 0xC3, 0x39, 0xD5, 0x2D, 0x65, 0x9A, 0xA8}};
constexpr tSSGUID kChassisProduct{
    0x3C6F0E21, 0x9A41, 0x5B7D, {0x8E, 0x2C, 0x41, 0xA7, 0xD3, 0xF0, 0x9B, 0x15}};
// Stands for a class the table does not hold: doesClassExist answers 0 for it, and rules that need
// a storage class fail with -224509.
constexpr tSSGUID kUnknownClass{0x01234567, 0x89AB, 0x5CDE, {0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}};

using tNames = std::vector<tCaseInsensitiveWString>;

// Lists the usage types of a status's report items in index order, so a whole report can be
// compared with one vector. A status whose description is missing or of another type gives an
// empty list, because the dynamic_cast then yields null.
std::vector<std::int32_t> usagesOf(const tStatus2& status) {
  std::vector<std::int32_t> usages;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return usages;
  for (std::uint32_t i = 0; i < description->getNumberOfReportItems(); ++i)
    usages.push_back(description->getUsageTypeAtIndex(i));
  return usages;
}

TEST(ClassCapabilities, OneClassAnswersFromTheTableByComputationAndFromTheStore) {
  const tURL local;
  tStatus2 status;
  tCaseInsensitiveWString type;
  // The first three reads share one status, so the single check for code 0 after them covers all
  // three.
  tCapabilitiesAccessor::getClassStringAttribute(local, kChassisProduct, 10690, type, status);
  EXPECT_EQ(type.str(), u"zMOD-9184");
  std::uint32_t model = 0;
  tCapabilitiesAccessor::getClassU32Attribute(local, kChassisProduct, 12634, model, status);
  EXPECT_EQ(model, 9184u);
  std::uint32_t stored = 0;
  tCapabilitiesAccessor::getClassU32Attribute(local, kChassisProduct, 10847, stored, status);
  EXPECT_EQ(stored, 4u);
  EXPECT_EQ(status.code, 0);

  // The preset 77 shows that a failed read leaves the caller's variable alone: neither the
  // attribute that is not found nor the one refused below writes to it.
  std::uint32_t untouched = 77;
  tCapabilitiesAccessor::getClassU32Attribute(local, kChassisProduct, 99999, untouched, status);
  EXPECT_EQ(status.code, -223835);
  EXPECT_EQ(untouched, 77u);
  EXPECT_EQ(usagesOf(status), (std::vector<std::int32_t>{43, 291}));

  // The status still holds -223835 from the read above. Clearing it makes sure that -224507 can
  // come only from the next call.
  status.clear();
  tCapabilitiesAccessor::getClassU32Attribute(local, kChassisProduct, 10853, untouched, status);
  EXPECT_EQ(status.code, -224507);
  EXPECT_EQ(untouched, 77u);
}

TEST(ClassCapabilities, ComputedRulesFromOtherCapabilitiesAndFacts) {
  const tURL local;
  // Each row names a class, an attribute and the value its rule has to produce. Attribute 10865
  // appears for two classes, which shows that the answer depends on the class: 14810 for the
  // chassis, 14798 for the PXI product.
  const struct {
    tSSGUID classID;
    tAttributeID attribute;
    std::int32_t expected;
  } cases[] = {
      {kChassisProduct, 10865, 14810},  // its storage class
      {kChassisProduct, 12631, 14637},  // the bus of a modular chassis
      {kPXIProduct, 10865, 14798},
      {kPXIProduct, 12376, 14},  // the category, from the class's store category
  };
  for (const auto& [classID, attribute, expected] : cases) {
    // A fresh status per row keeps one row's failure from showing up in the next. The value starts
    // at -1, which no row expects, so an output that was never written fails the comparison.
    tStatus2 status;
    std::int32_t value = -1;
    tCapabilitiesAccessor::getClassI32Attribute(local, classID, attribute, value, status);
    EXPECT_EQ(status.code, 0) << attribute;
    EXPECT_EQ(value, expected) << attribute;
  }
  tStatus2 status;
  std::uint32_t number = 0;
  tCapabilitiesAccessor::getClassU32Attribute(local, kPXIProduct, 12632, number, status);
  EXPECT_EQ(number, 30044u);
  // Starts at 7 because the expected answer is 0: the call has to write the zero itself, and an
  // untouched variable would fail.
  std::uint32_t nowhere = 7;
  tCapabilitiesAccessor::getClassU32Attribute(local, kPXIProduct, 10811, nowhere, status);
  EXPECT_EQ(nowhere, 0u);
  // A rule that answers another type than asked leaves the preset value without an error.
  std::uint32_t preset = 5;
  // This is the attribute that answered 14637 as a signed number in the table above; here it is
  // asked for as a Boolean.
  tCapabilitiesAccessor::getClassBoolAttribute(local, kChassisProduct, 12631, preset, status);
  EXPECT_EQ(preset, 5u);
  EXPECT_EQ(status.code, 0);
  // An unknown class is of no storage class, and that failure is the answer.
  std::int32_t bus = 0;
  // Comes last because the failure stays in the shared status. The code was 0 just before, so
  // -224509 belongs to this read.
  tCapabilitiesAccessor::getClassI32Attribute(local, kUnknownClass, 12631, bus, status);
  EXPECT_EQ(status.code, -224509);
  EXPECT_EQ(bus, 0);
}

TEST(ClassCapabilities, SimulationOnThisMachineNeedsTheStoreCategory) {
  const tURL local;
  tStatus2 status;
  std::uint32_t simulatable = 0;
  // A Boolean attribute is delivered as a 32-bit number, with 1 for true. The variable starts at
  // 0, so the 1 must come from the call.
  tCapabilitiesAccessor::getClassBoolAttribute(local, kPXIProduct, 10801, simulatable, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(simulatable, 1u);
}

TEST(ClassCapabilities, TableForwards) {
  const tURL local;
  tStatus2 status;
  EXPECT_EQ(tCapabilitiesAccessor::doesClassExist(local, kPXIProduct, status), 1u);
  // Asking whether an unknown class exists is a plain "no", not an error, so the status stays 0.
  // Reading an attribute the class lacks, as below, does fail.
  EXPECT_EQ(tCapabilitiesAccessor::doesClassExist(local, kUnknownClass, status), 0u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(tCapabilitiesAccessor::isType(kChassisProduct, kDeviceClass, status), 1u);
  // The list starts with one entry so that a failed read can be seen neither to clear it nor to
  // append to it.
  std::vector<tSSGUID> guids{kUnknownClass};
  tCapabilitiesAccessor::getClassGUIDVtrAttribute(local, kPXIProduct, 99998, guids, status);
  EXPECT_EQ(guids, std::vector<tSSGUID>{kUnknownClass});
  EXPECT_EQ(status.code, -223835);
}

TEST(ClassFacts, StorageClassAndDefaultNamesOfConcreteClasses) {
  const struct {
    tSSGUID classID;
    tStorageClass storageClass;
    std::u16string_view name;
  } cases[] = {
      {kPXIProduct, tStorageClass::Device, u"Dev1"},
      {kChassisProduct, tStorageClass::ZMODChassis, u"zMOD1"},
  };
  for (const auto& [classID, storageClass, name] : cases) {
    tStatus2 status;
    // Starts as Scale, which no row expects, so the storage class found must have been written by
    // the call.
    tStorageClass found = tStorageClass::Scale;
    nStorageClassStaticQueries::getStorageClassFromClass(classID, found, status);
    EXPECT_EQ(found, storageClass);
    tCaseInsensitiveWString defaultName;
    nStorageClassStaticQueries::getDefaultNameForClass(classID, defaultName, status);
    EXPECT_EQ(defaultName.str(), name);
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 status;
  tStorageClass found = tStorageClass::Scale;
  // This failure does write its output: Scale is replaced by None, while the failed U32 reads
  // above keep the caller's value. Code that looks only at the result can therefore still tell
  // that no storage class was found.
  nStorageClassStaticQueries::getStorageClassFromClass(kUnknownClass, found, status);
  EXPECT_EQ(found, tStorageClass::None);
  EXPECT_EQ(status.code, -224509);

  // Both flags start at 0, so each 1 has to be set by the call.
  std::uint32_t first = 0, second = 0;
  getClassCapabilityValueFlags(tURL(), kNetworkProduct, first, second);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 1u);
}

}  // namespace
