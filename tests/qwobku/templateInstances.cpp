#include <gtest/gtest.h>

#include "qwmel/rangeErrors/tRangeErrorDescription.h"
#include "qwmsts/tVariantAttributeData.h"
#include "qwobku/tObject.h"
#include "qwsmcu/core/tAnalogRawBufferScaler.h"

namespace {

using nQWOBK100::tClass;

// One instance of every class template that the library registers, under the names that clients ask for.
constexpr const char* kTemplateInstances[] = {
    "nQWSDX100::tIntrinsicTypeReportable<i32>",
    "nQWMSTS100::tVariantAttributeData<f64>",
    "nQWMEL200::tRangeErrorDescription<i64>",
    "nQWMEL200::tContinuousRangeErrorDescription<f64>",
    "nQWMEL200::tDiscreteRangeErrorDescription<f64>",
    "nQWMSRL100::tCompressedTransferStrategy<u16>",
    "nQWKVRF100::nQWSMCU100::tAnalogRawBufferScaler<i16>",
    "nQWKVRF100::nQWSMCU100::tInputFormatChangingScaler<u8>",
    "nQWKVRF100::nQWSMCU100::tInputFormatChangingLinearScaler<i16>",
    "nQWKVRF100::nQWSMCU100::tInputCounterAddingScaler<u32>",
    "nQWKVRF100::nQWSMCU100::tInputDividingScaler<i32,u32>",
    "nQWKVRF100::nQWSMCU100::tOutputFormatChangingScaler<f64>",
    "nQWKVRF100::nQWSMCU100::tOutputLimitVerifyingFormatChangingLinearScaler<f64>",
};

// Start-up enrolled these records while the library loaded; a record that a later initialiser built again
// would have lost its name, and the class could no longer be found or would report another class.
TEST(TemplateInstances, StayEnrolledAfterStartUpAndAreCreatedByName) {
  for (const char* name : kTemplateInstances) {
    std::int32_t status = 0;
    const tClass type = tClass::forName(name, status);
    ASSERT_FALSE(type.isEmpty()) << name;
    EXPECT_TRUE(type.record()->isEnrolled()) << name;
    EXPECT_EQ(type.getName(status), name);
    nQWOBK100::tObject* object = type.newInstance(status);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->getClass(status), type) << name;
    type.deleteInstance(object, status);
    EXPECT_EQ(status, 0) << name;
  }
}

// A program that names an instance sees the library's one record and identity, not a copy of its own.
TEST(TemplateInstances, HaveOneRecordAcrossLibraryAndProgram) {
  const struct {
    const char* name;
    const nQWOBK100::tClassImplementation* record;
    nQWOBK100::tClassID classID;
  } cases[] = {
      {"nQWMSTS100::tVariantAttributeData<f64>",
       &nQWMSTS100::tVariantAttributeData<double>::___myClassImplementation,
       &nQWMSTS100::tVariantAttributeData<double>::___classID},
      {"nQWMEL200::tRangeErrorDescription<i64>",
       &nQWMEL200::tRangeErrorDescription<std::int64_t>::___myClassImplementation,
       &nQWMEL200::tRangeErrorDescription<std::int64_t>::___classID},
      {"nQWKVRF100::nQWSMCU100::tAnalogRawBufferScaler<i16>",
       &nQWKVRF100::nQWSMCU100::tAnalogRawBufferScaler<std::int16_t>::___myClassImplementation,
       &nQWKVRF100::nQWSMCU100::tAnalogRawBufferScaler<std::int16_t>::___classID},
  };
  for (const auto& [name, record, classID] : cases) {
    std::int32_t status = 0;
    const tClass type = tClass::forName(name, status);
    EXPECT_EQ(type.record(), record) << name;
    EXPECT_EQ(record->classID(), classID) << name;
    EXPECT_EQ(record->name(), name);
  }
}

}  // namespace
