#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qwmarlet/raise.h"
#include "qwmel/rangeErrors/tRangeErrorDescription.h"
#include "qwmsts/tConflictingAttributesStatusDescription.h"
#include "qwobku/objectStreams.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMEL200;
using nQWMSTS100::tDeleteThroughClass;
using nQWOBK100::tClass;
using tBytes = std::vector<std::uint8_t>;

constexpr std::int32_t kID = 0x1234;

template <class T>
using tOwned = std::unique_ptr<T, tDeleteThroughClass>;

template <class T>
T sample(int which) {
  if constexpr (std::is_same_v<T, tCaseInsensitiveWString>) {
    return tCaseInsensitiveWString(u"Name" + std::u16string(static_cast<std::size_t>(which), u'x'));
  } else if constexpr (std::is_floating_point_v<T>) {
    return 1.25 * which;
  } else if constexpr (std::is_signed_v<T>) {
    return static_cast<T>(-1000 * which);
  } else {
    return static_cast<T>(3000000000u + static_cast<unsigned>(which));
  }
}

/// Gives every field, and the generic part, a value of its own.
template <class D>
void fill(D& description) {
  using T = decltype(description.value);
  tStatus2 status;
  if constexpr (kIsSigned64<T>) {
    description.addReportItem(43, nQWSDX100::tPropertyIDReportable(77, status), status);
  } else {
    description.set(83, 2.5);
    description.set(19, std::uint32_t{7});
  }
  description.value = sample<T>(1);
  description.attributeID = kID;
  if constexpr (requires { description.minimum; }) {
    description.minimum = sample<T>(2);
    description.maximum = sample<T>(3);
    description.digits = 4;
    description.boundaryCoercion = 3;
  }
  if constexpr (requires { description.interval; }) {
    description.interval = sample<T>(4);
    description.coercionMode = 2;
  }
  if constexpr (requires { description.values; }) {
    description.values = {sample<T>(5), sample<T>(6)};
    description.digits = 1;
    description.coercionMode = 3;
    description.boundaryCoercion = -1;
  }
}

tBytes written(const nQWOBK100::iExternalizable* object, std::int32_t& status) {
  return nTest::bytesOf([&](nQWOBK100::iDataWriter& data) {
    nQWOBK100::tObjectWriter writer(data, status);
    writer.writeObject(object, status);
  });
}

tBytes fieldsOf(const nQWOBK100::iExternalizable& object, std::int32_t& status) {
  return nTest::bytesOf([&](nQWOBK100::iDataWriter& data) {
    nQWOBK100::tObjectWriter writer(data, status);
    object.writeExternal(writer, status);
  });
}

/// Fills a description made by name, writes it with its class, reads it back (the broker makes it by
/// name and fills it through readExternal), clones the result and writes the clone.
template <class D>
void roundTrip(const char* name) {
  SCOPED_TRACE(name);
  std::int32_t status = 0;
  tOwned<D> original(nQWOBK100::classCast<D>(tClass::forName(name, status).newInstance(status)));
  ASSERT_TRUE(original) << status;
  fill(*original);
  const tBytes bytes = written(original.get(), status);

  nTest::tBytesIn in(bytes);
  tOwned<D> read(static_cast<nQWOBK100::tObjectReader&>(in.stream()).readObjectOf<D>(status));
  ASSERT_TRUE(read) << status;
  EXPECT_EQ(read->getClass(status).getName(status), name);
  EXPECT_EQ(in.stream().remaining(), 0u);
  EXPECT_EQ(read->value, original->value);
  EXPECT_EQ(read->attributeID, kID);

  tOwned<D> copy(nQWOBK100::classCast<D>(static_cast<nQWOBK100::tObject*>(read->clone(status))));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getClass(status).getName(status), name);
  EXPECT_EQ(written(copy.get(), status), bytes);
  EXPECT_EQ(status, 0);
}

TEST(RangeErrorDescription, EveryConcreteClassIsMadeByNameReadClonedAndWrittenAlike) {
  using tNames = tCaseInsensitiveWString;
  const struct {
    const char* name;
    void (*run)(const char*);
  } classes[] = {
      {"nQWMEL200::tContinuousRangeErrorDescription<i32>",
       roundTrip<tContinuousRangeErrorDescription<std::int32_t>>},
      {"nQWMEL200::tContinuousRangeErrorDescription<u32>",
       roundTrip<tContinuousRangeErrorDescription<std::uint32_t>>},
      {"nQWMEL200::tContinuousRangeErrorDescription<u64>",
       roundTrip<tContinuousRangeErrorDescription<std::uint64_t>>},
      {"nQWMEL200::tContinuousRangeErrorDescription<i64>",
       roundTrip<tContinuousRangeErrorDescription<std::int64_t>>},
      {"nQWMEL200::tContinuousRangeErrorDescription<f64>",
       roundTrip<tContinuousRangeErrorDescription<double>>},
      {"nQWMEL200::tDiscreteRangeErrorDescription<i32>",
       roundTrip<tDiscreteRangeErrorDescription<std::int32_t>>},
      {"nQWMEL200::tDiscreteRangeErrorDescription<u32>",
       roundTrip<tDiscreteRangeErrorDescription<std::uint32_t>>},
      {"nQWMEL200::tDiscreteRangeErrorDescription<u64>",
       roundTrip<tDiscreteRangeErrorDescription<std::uint64_t>>},
      {"nQWMEL200::tDiscreteRangeErrorDescription<i64>",
       roundTrip<tDiscreteRangeErrorDescription<std::int64_t>>},
      {"nQWMEL200::tDiscreteRangeErrorDescription<f64>", roundTrip<tDiscreteRangeErrorDescription<double>>},
      {"nQWMEL200::tDiscreteRangeErrorDescription<nQWKVRS100::tCaseInsensitiveWString>",
       roundTrip<tDiscreteRangeErrorDescription<tNames>>},
      {"nQWMEL200::tEmptyRangeErrorDescription<i32>", roundTrip<tEmptyRangeErrorDescription<std::int32_t>>},
      {"nQWMEL200::tEmptyRangeErrorDescription<u32>", roundTrip<tEmptyRangeErrorDescription<std::uint32_t>>},
      {"nQWMEL200::tEmptyRangeErrorDescription<u64>", roundTrip<tEmptyRangeErrorDescription<std::uint64_t>>},
      {"nQWMEL200::tEmptyRangeErrorDescription<i64>", roundTrip<tEmptyRangeErrorDescription<std::int64_t>>},
      {"nQWMEL200::tEmptyRangeErrorDescription<f64>", roundTrip<tEmptyRangeErrorDescription<double>>},
      {"nQWMEL200::tEmptyRangeErrorDescription<nQWKVRS100::tCaseInsensitiveWString>",
       roundTrip<tEmptyRangeErrorDescription<tNames>>},
      {"nQWMEL200::tIntervalRangeErrorDescription<i32>",
       roundTrip<tIntervalRangeErrorDescription<std::int32_t>>},
      {"nQWMEL200::tIntervalRangeErrorDescription<u32>",
       roundTrip<tIntervalRangeErrorDescription<std::uint32_t>>},
      {"nQWMEL200::tIntervalRangeErrorDescription<u64>",
       roundTrip<tIntervalRangeErrorDescription<std::uint64_t>>},
      {"nQWMEL200::tIntervalRangeErrorDescription<i64>",
       roundTrip<tIntervalRangeErrorDescription<std::int64_t>>},
      {"nQWMEL200::tIntervalRangeErrorDescription<f64>", roundTrip<tIntervalRangeErrorDescription<double>>},
      {"nQWMEL200::tRangeErrorDescription<i64>", roundTrip<tRangeErrorDescription<std::int64_t>>},
  };
  for (const auto& [name, run] : classes) run(name);
}

TEST(RangeErrorDescription, AbstractBasesRefuseCreation) {
  for (const char* name : {"nQWMEL200::tRangeErrorDescription<i32>", "nQWMEL200::tRangeErrorDescription<u32>",
                           "nQWMEL200::tRangeErrorDescription<u64>", "nQWMEL200::tRangeErrorDescription<f64>",
                           "nQWMEL200::tRangeErrorDescription<nQWKVRS100::tCaseInsensitiveWString>",
                           "nQWMEL200::tRangeErrorDescription<tSSTimeAbsolute>",
                           "nQWMEL200::tRangeErrorDescription< _STL::vector<f64> >",
                           "nQWMEL200::tRangeErrorDescription< _STL::vector<i32> >"}) {
    std::int32_t status = 0;
    const tClass type = tClass::forName(name, status);
    EXPECT_FALSE(type.isEmpty()) << name;
    EXPECT_EQ(type.newInstance(status), nullptr) << name;
    EXPECT_EQ(status, -88306) << name;
  }
}

/// The bytes of each field in the order written, big-endian.
tBytes be(std::uint64_t value, int bytes) {
  tBytes out;
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  return out;
}
tBytes joined(std::initializer_list<tBytes> parts) {
  tBytes out;
  for (const tBytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(RangeErrorDescription, WritesTheGenericPartThenItsFields) {
  std::int32_t status = 0;
  const tBytes emptyGeneric = fieldsOf(nQWMSTS100::tGenericStatusDescriptionWithF64(), status);

  tContinuousRangeErrorDescription<std::uint32_t> continuous;
  continuous.value = 7000;
  continuous.attributeID = kID;
  continuous.minimum = 1;
  continuous.maximum = 5000;
  EXPECT_EQ(fieldsOf(continuous, status),
            joined({emptyGeneric, be(7000, 4), be(kID, 4), be(1, 4), be(5000, 4), be(0, 4), be(0, 4)}));

  tRangeErrorDescription<tSSTimeAbsolute> time;
  time.value = tSSTimeAbsolute{0x00000002'00000001, 0x00000004'00000003};
  EXPECT_EQ(fieldsOf(time, status), joined({emptyGeneric, be(4, 4), be(3, 4), be(2, 4), be(1, 4), be(0, 4)}));

  tDiscreteRangeErrorDescription<tCaseInsensitiveWString> names;
  names.values = {tCaseInsensitiveWString(u"A")};
  names.coercionMode = -2;
  EXPECT_EQ(fieldsOf(names, status), joined({emptyGeneric, be(0, 4), be(0, 4), be(1, 4), be(1, 4),
                                             be(u'A', 2), be(0, 4), be(0xFFFFFFFE, 4), be(0, 4)}));

  // The signed 64-bit base is the plain status description, a 64-bit value and the attribute.
  tRangeErrorDescription<std::int64_t> wide;
  wide.value = -2;
  const tBytes plainDescription = fieldsOf(nQWSDX100::tStatus2Description(), status);
  EXPECT_EQ(fieldsOf(wide, status), joined({plainDescription, be(~std::uint64_t{1}, 8), be(0, 4)}));
  EXPECT_EQ(status, 0);
}

TEST(RangeErrorDescription, StartsWithZeroedFields) {
  tIntervalRangeErrorDescription<double> interval;
  EXPECT_EQ(interval.value, 0.0);
  EXPECT_EQ(interval.minimum, 0.0);
  EXPECT_EQ(interval.maximum, 0.0);
  EXPECT_EQ(interval.interval, 0.0);
  EXPECT_EQ(interval.attributeID, 0);
  EXPECT_EQ(interval.objectStatus.code, 0);
}

TEST(RangeErrorDescription, CastsFollowTheFamilyTree) {
  tContinuousRangeErrorDescription<std::uint32_t> generic;
  nQWOBK100::tObject* object = &generic;
  EXPECT_TRUE(nQWOBK100::classCast<tRangeErrorDescription<std::uint32_t>>(object));
  EXPECT_TRUE(nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescriptionWithF64>(object));
  EXPECT_TRUE(nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescription>(object));
  EXPECT_TRUE(nQWOBK100::classCast<nQWSDX100::iStatus2Description>(object));
  EXPECT_FALSE(nQWOBK100::classCast<tIntervalRangeErrorDescription<std::uint32_t>>(object));

  tEmptyRangeErrorDescription<std::int64_t> wide;
  object = &wide;
  EXPECT_TRUE(nQWOBK100::classCast<tRangeErrorDescription<std::int64_t>>(object));
  EXPECT_TRUE(nQWOBK100::classCast<nQWOBK100::iCloneableExternalizable>(object));
  EXPECT_TRUE(nQWOBK100::classCast<nQWOBK100::iExternalizable>(object));
  EXPECT_FALSE(nQWOBK100::classCast<nQWSDX100::iStatus2Description>(object));
  EXPECT_FALSE(nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescription>(object));
}

TEST(RangeErrorDescription, SignedWideCopiesKeepTheirReportItems) {
  tDiscreteRangeErrorDescription<std::int64_t> original;
  fill(original);
  tDiscreteRangeErrorDescription<std::int64_t> assigned;
  assigned = original;
  EXPECT_EQ(assigned.getNumberOfReportItems(), 1u);
  EXPECT_EQ(assigned.values, original.values);

  std::int32_t status = 0;
  tOwned<tDiscreteRangeErrorDescription<std::int64_t>> copy(
      nQWOBK100::classCast<tDiscreteRangeErrorDescription<std::int64_t>>(
          static_cast<nQWOBK100::tObject*>(original.clone(status))));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getNumberOfReportItems(), 1u);
  EXPECT_EQ(fieldsOf(*copy, status), fieldsOf(original, status));
}

TEST(RangeErrorDescription, DiscreteReadStopsAtTheEndOfTheData) {
  std::int32_t status = 0;
  const tBytes head = joined({fieldsOf(nQWMSTS100::tGenericStatusDescriptionWithF64(), status), be(5, 4),
                              be(kID, 4), be(0xFFFFFFFF, 4), be(8, 4), be(9, 4)});
  tDiscreteRangeErrorDescription<std::int32_t> description;
  nTest::tBytesIn in(head);
  description.readExternal(in.stream(), status);
  EXPECT_EQ(status, 88800);
  EXPECT_EQ(description.value, 5);
  EXPECT_EQ(description.values, (std::vector<std::int32_t>{8, 9}));

  // With an error already held, nothing is read or written.
  tDiscreteRangeErrorDescription<std::int32_t> untouched;
  untouched.values = {1};
  std::int32_t failed = -50150;
  nTest::tBytesIn again(head);
  untouched.readExternal(again.stream(), failed);
  EXPECT_EQ(untouched.values, std::vector<std::int32_t>{1});
  EXPECT_EQ(again.stream().remaining(), head.size());
  EXPECT_TRUE(fieldsOf(untouched, failed).empty());
}

TEST(RangeErrorDescription, EmptyingKeepsTheRangeOfContinuousKinds) {
  tContinuousRangeErrorDescription<std::int32_t> continuous;
  fill(continuous);
  tStatus2 status;
  continuous._makeEmpty(status);
  EXPECT_EQ(continuous.value, 0);
  EXPECT_EQ(continuous.attributeID, kID);
  EXPECT_EQ(continuous.minimum, -2000);
  EXPECT_EQ(continuous.maximum, -3000);
  EXPECT_TRUE(continuous.getUsageAndDataTypeVector().empty());
  EXPECT_TRUE(continuous.getF64Vector().empty());

  tDiscreteRangeErrorDescription<double> discrete;
  fill(discrete);
  tStatus2 warned;
  nQWKVRF100::raise(warned, 88800);
  discrete._makeEmpty(warned);
  EXPECT_TRUE(discrete.values.empty());
  EXPECT_EQ(discrete.objectStatus.code, 88800);
}

TEST(RangeErrorDescription, CloningPassesOnTheObjectsOwnFailure) {
  tContinuousRangeErrorDescription<double> description;
  nQWKVRF100::raise(description.objectStatus, -50352);
  std::int32_t status = 0;
  tOwned<nQWOBK100::iCloneable> copy(description.clone(status));
  EXPECT_TRUE(copy);
  EXPECT_EQ(status, -50352);

  std::int32_t held = -50150;
  EXPECT_EQ(description.clone(held), nullptr);
  EXPECT_EQ(held, -50150);
}

}  // namespace
