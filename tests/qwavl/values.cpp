#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qwavl/tValue.h"
#include "support/allocations.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWAVL100;
using nQWSDX100::tStatus2;
using tName = nQWKVRS100::tCaseInsensitiveWString;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();

// A value of each type that differs from the default in every part.
template <class T>
T sample() {
  if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(-3);
}
template <>
tSSTimeAbsolute sample() {
  return {0xFEDCBA9876543210u, -7};
}
template <>
tSSGUID sample() {
  return {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 0xF0}};
}
template <>
tName sample() {
  return tName(u"Dev\u00e91");
}
template <>
std::vector<std::int8_t> sample() {
  return {-1, 2};
}
template <>
std::vector<std::uint8_t> sample() {
  return {255, 2};
}
template <>
std::vector<std::int16_t> sample() {
  return {-300, 2};
}
template <>
std::vector<std::uint16_t> sample() {
  return {60000};
}
template <>
std::vector<std::int32_t> sample() {
  return {-70000, 0, 5};
}
template <>
std::vector<std::int64_t> sample() {
  return {-(std::int64_t{1} << 40)};
}
template <>
std::vector<std::uint32_t> sample() {
  return {0xFFFFFFFF, 1};
}
template <>
std::vector<float> sample() {
  return {1.5f, -0.0f};
}
template <>
std::vector<std::uint64_t> sample() {
  return {~0ull};
}
template <>
std::vector<double> sample() {
  return {2.25, -1e300};
}
template <>
std::vector<tName> sample() {
  return {tName(u"a"), tName(u""), tName(u"Bc")};
}
template <>
std::vector<tSSGUID> sample() {
  return {sample<tSSGUID>(), tSSGUID{}};
}

struct tEveryType {
  std::vector<tValuePtr> defaults, samples;
  std::vector<int> ranks;
  tEveryType() {
#define QW_ADD(rank, ...)                                                          \
  defaults.push_back(std::make_unique<tValue<__VA_ARGS__>>());                     \
  samples.push_back(std::make_unique<tValue<__VA_ARGS__>>(sample<__VA_ARGS__>())); \
  ranks.push_back(rank);
    QW_VALUE_TYPES(QW_ADD)
#undef QW_ADD
  }
};

std::vector<std::uint8_t> written(const iValue& value) {
  tStatus2 status;
  auto bytes = nTest::bytesOf([&](nQWOBK100::iDataWriter& writer) { value.writeExternal(writer, status); });
  EXPECT_EQ(status.code, 0);
  return bytes;
}

TEST(Values, OrderByTheRankOfTheirTypeAndRefuseEachOther) {
  tEveryType all;
  ASSERT_EQ(all.samples.size(), 25u);
  for (std::size_t i = 0; i < all.samples.size(); ++i) {
    EXPECT_EQ(all.samples[i]->rank(), all.ranks[i]);
    for (std::size_t j = 0; j < all.samples.size(); ++j) {
      if (i == j) continue;
      EXPECT_EQ(*all.samples[i] < *all.defaults[j], i < j) << i << " " << j;
      EXPECT_FALSE(all.samples[i]->isEqual(*all.defaults[j])) << i << " " << j;
      tStatus2 status;
      all.defaults[j]->assignFrom(*all.samples[i], status);
      EXPECT_EQ(status.code, -89000) << i << " " << j;
    }
  }
}

TEST(Values, CloneAndRoundTripEveryType) {
  tEveryType all;
  for (std::size_t i = 0; i < all.samples.size(); ++i) {
    const iValue& value = *all.samples[i];
    tStatus2 status;
    tValuePtr copy(value.clone(status));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEqual(value)) << i;
    EXPECT_FALSE(all.defaults[i]->isEqual(value)) << i;

    nTest::tBytesReader bytes(written(value));
    all.defaults[i]->readExternal(bytes.reader, status);
    EXPECT_EQ(status.code, 0) << i;
    EXPECT_EQ(bytes.reader.remaining(), 0u) << i;
    EXPECT_TRUE(all.defaults[i]->isEqual(value)) << i;
  }
}

TEST(Values, RefuseAnotherType) {
  tValue<std::int32_t> five(5);
  tValue<std::uint32_t> one(1u);
  EXPECT_TRUE(five < one);
  EXPECT_FALSE(one < five);
  EXPECT_FALSE(five.isEqual(one));
  EXPECT_FALSE(one.isEqual(five));

  tStatus2 status;
  five.assignFrom(one, status);
  EXPECT_EQ(status.code, -89000);
  EXPECT_EQ(five.getValue(), 5);

  status.code = 5;
  tValue<std::uint32_t> fromOther(five, status);
  EXPECT_EQ(status.code, -89000);
  EXPECT_EQ(fromOther.getValue(), 0u);

  status.code = -1;
  tValue<std::int32_t> fromSame(static_cast<const iValue&>(five), status);
  EXPECT_EQ(status.code, -1);
  EXPECT_EQ(fromSame.getValue(), 0);

  std::int32_t code = 0;
  EXPECT_EQ(castToULongVectorValue(&five, code), nullptr);
  EXPECT_EQ(code, -89000);
  code = 0;
  EXPECT_EQ(castToULongVectorValue(nullptr, code), nullptr);
  EXPECT_EQ(code, -89000);
  tValue<std::vector<std::uint32_t>> list;
  code = 0;
  EXPECT_EQ(castToULongVectorValue(&list, code), &list);
  EXPECT_EQ(code, 0);
  code = -7;
  EXPECT_EQ(castToULongVectorValue(&list, code), nullptr);
  EXPECT_EQ(code, -7);
}

template <class T>
void expectOrder(const T& a, const T& b, bool less, bool greater, bool equal, const char* what) {
  tValue<T> x(a), y(b);
  EXPECT_EQ(x < y, less) << what;
  EXPECT_EQ(y < x, greater) << what;
  EXPECT_EQ(x.isEqual(y), equal) << what;
}

TEST(Values, OrderWithinAType) {
  using tF32s = std::vector<float>;
  using tI32s = std::vector<std::int32_t>;
  expectOrder<std::int8_t>(-1, 0, true, false, false, "signed byte");
  expectOrder<std::uint8_t>(255, 0, false, true, false, "unsigned byte");
  expectOrder<std::vector<std::int8_t>>({-128}, {0}, true, false, false, "signed bytes");
  expectOrder<std::vector<std::uint8_t>>({0x80}, {0}, false, true, false, "unsigned bytes");
  expectOrder<double>(kNaN, kNaN, false, false, false, "NaN");
  expectOrder<double>(kNaN, 1.0, false, false, false, "NaN and one");
  expectOrder<double>(-0.0, 0.0, false, false, true, "signed zeros");
  expectOrder<tF32s>({kNaNf, 1}, {kNaNf, 2}, true, false, false, "NaN pair passed over");
  expectOrder<tF32s>({kNaNf}, {kNaNf}, false, false, false, "NaN vectors");
  expectOrder<tI32s>({}, {0}, true, false, false, "empty vector");
  expectOrder<tI32s>({1, 2}, {1, 2, 0}, true, false, false, "prefix");
  expectOrder<tI32s>({2}, {1, 9, 9}, false, true, false, "first element decides");
  expectOrder<tName>(tName(u"Abc"), tName(u"aBC"), false, false, true, "letter case");
  expectOrder<tSSGUID>({255, 9, 9, {9}}, {256, 0, 0, {}}, true, false, false, "Data1 as a number");
  expectOrder<tSSGUID>({1, 1, 1, {0, 0x80}}, {1, 1, 1, {0, 0x7F}}, false, true, false, "Data4 unsigned");
  expectOrder<tSSTimeAbsolute>({~0ull, -1}, {0, 0}, true, false, false, "high word signed");
  expectOrder<tSSTimeAbsolute>({~0ull, 3}, {1, 3}, false, true, false, "low word unsigned");

  tValue<std::vector<std::int64_t>> signed64s;
  tValue<std::vector<std::uint32_t>> unsigned32s;
  tValue<std::int64_t> signed64;
  tValue<std::uint32_t> unsigned32;
  EXPECT_TRUE(signed64s < unsigned32s);
  EXPECT_TRUE(unsigned32 < signed64);
}

TEST(Values, WriteTimeAsFourHalvesHighWordFirst) {
  tValue<tSSTimeAbsolute> time(tSSTimeAbsolute{0x0000000300000004u, 0x0000000100000002});
  const std::vector<std::uint8_t> expected = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4};
  EXPECT_EQ(written(time), expected);
  EXPECT_EQ(written(tValue<std::vector<double>>()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(Values, AssignInPlace) {
  tStatus2 failed;
  failed.code = -1;
  tValue<tName> name;
  name.assign(tName(u"Dev1"), failed);
  EXPECT_EQ(name.getValue().str(), u"Dev1");
  tValue<std::vector<std::uint32_t>> counts;
  counts.assign({1, 2}, failed);
  EXPECT_EQ(counts.getValue(), (std::vector<std::uint32_t>{1, 2}));
  tValue<std::vector<tName>> names(std::vector<tName>{tName(u"a")});
  names.assign({tName(u"b"), tName(u"c")}, failed);
  ASSERT_EQ(names.getValue().size(), 1u);
  EXPECT_EQ(names.getValue()[0].str(), u"a");
  tStatus2 clear;
  names.assign({tName(u"b"), tName(u"c")}, clear);
  EXPECT_EQ(names.getValue().size(), 2u);
  EXPECT_EQ(failed.code, -1);
  EXPECT_EQ(clear.code, 0);
}

TEST(ValuePointers, AssignCloneOrBoxAndKeepTheOldValueAfterAnError) {
  tStatus2 status;
  tValuePtr source = std::make_unique<tValue<std::int32_t>>(5);
  tValuePtr target;
  assignValue(target, source, status);
  ASSERT_TRUE(target);
  EXPECT_NE(target.get(), source.get());
  EXPECT_TRUE(target->isEqual(*source));
  assignValue(target, target, status);
  EXPECT_TRUE(target && target->isEqual(*source));
  assignValue(target, tValuePtr(), status);
  EXPECT_FALSE(target);

  assignString(target, tName(u"Dev1"), status);
  EXPECT_TRUE(target->isEqual(tValue<tName>(tName(u"Dev1"))));
  assignStringVector(target, {tName(u"a"), tName(u"b")}, status);
  EXPECT_TRUE(target->isEqual(tValue<std::vector<tName>>({tName(u"a"), tName(u"b")})));
  EXPECT_EQ(status.code, 0);

  tStatus2 failed;
  failed.code = -1;
  assignU32(target, 7, failed);
  assignValue(target, source, failed);
  EXPECT_TRUE(target->isEqual(tValue<std::vector<tName>>({tName(u"a"), tName(u"b")})));
  assignU32(target, 7, status);
  EXPECT_TRUE(target->isEqual(tValue<std::uint32_t>(7)));
}

TEST(Values, ReadNothingWhenTheStatusHoldsAnError) {
  tValue<std::vector<std::int32_t>> list(std::vector<std::int32_t>{4});
  nTest::tBytesReader bytes({0, 0, 0, 1, 0, 0, 0, 9});
  tStatus2 status;
  status.code = -1;
  list.readExternal(bytes.reader, status);
  EXPECT_EQ(list.getValue(), std::vector<std::int32_t>{4});
  EXPECT_EQ(bytes.reader.remaining(), 8u);
}

TEST(Values, ShortStreamEndsAtOnceWithoutLargeAllocation) {
  // A count of 0xFFFFFFFF, then one element and a half.
  const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 7, 0, 0};
  for (std::int32_t before : {0, 5}) {
    tValue<std::vector<std::uint32_t>> list(std::vector<std::uint32_t>{1, 2, 3});
    nTest::tBytesReader stream(bytes);
    tStatus2 status;
    status.code = before;
    nTest::tAllocationWatch watch;
    list.readExternal(stream.reader, status);
    EXPECT_LT(watch.largest, 256u);
    EXPECT_EQ(status.code, before ? before : 88800);
    EXPECT_EQ(list.getValue(), std::vector<std::uint32_t>{7}) << "only the whole element is kept";
  }
  tValue<std::vector<tName>> names;
  nTest::tBytesReader stream({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0x41, 0xFF, 0xFF, 0xFF, 0xFF, 0});
  tStatus2 status;
  nTest::tAllocationWatch watch;
  names.readExternal(stream.reader, status);
  EXPECT_LT(watch.largest, 256u);
  EXPECT_EQ(status.code, 88800);
  ASSERT_EQ(names.getValue().size(), 1u);
  EXPECT_EQ(names.getValue()[0].str(), u"A");
}

TEST(Values, CompareWithoutAllocating) {
  tValue<std::vector<tName>> a(std::vector<tName>{tName(u"Dev1"), tName(u"ai0")});
  tValue<std::vector<tName>> b(std::vector<tName>{tName(u"DEV1"), tName(u"AI1")});
  nTest::tAllocationWatch watch;
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(a.isEqual(b));
  EXPECT_EQ(watch.count, 0u);
}

}  // namespace
