/*
 * Tests the three status descriptions: the generic one, its variant with doubles and the one for
 * conflicting attributes. Setters fill them, and the generic ones keep a control vector of usage,
 * data type and count beside one vector per value type. Two helpers send a description through a
 * byte stream and re-create it by class name; hand-made streams add short, holed and failed input.
 * A description in error behaves differently from type to type, so setting, copying, assigning and
 * comparing are checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qwmarlet/raise.h"
#include "qwmsts/tConflictingAttributesStatusDescription.h"
#include "qwmsts/tGenericStatusDescriptionWithF64.h"
#include "qwmuck/newInstanceOf.h"
#include "qwobku/objectStreams.h"
#include "support/allocations.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMSTS100;
using nQWOBK100::tClass;
using tControl = std::vector<_tUsageAndDataType>;

constexpr std::int32_t kID = 1234;

/// A description whose own status can be put in error.
template <class Base>
struct tProbe : Base {
  // this-> is needed because Base is a template parameter, so its members are not found by a plain
  // name.
  void fail() { nQWKVRF100::raise(this->_ownStatus(), -200100); }
};

template <class T>
std::vector<std::uint8_t> written(const T& description) {
  std::int32_t status = 0;
  auto bytes = nTest::bytesOf([&](nQWOBK100::iDataWriter& data) {
    nQWOBK100::tObjectWriter writer(data, status);
    writer.writeObject(&description, status);
  });
  EXPECT_EQ(status, 0);
  return bytes;
}

/// Reads back an object as the broker re-creates it by its class name.
template <class T>
std::unique_ptr<T, tDeleteThroughClass> readBack(std::vector<std::uint8_t> bytes, std::int32_t& status) {
  nTest::tBytesReader stream(std::move(bytes));
  nQWOBK100::tObjectReader reader(stream.reader, status);
  return std::unique_ptr<T, tDeleteThroughClass>(reader.readObjectOf<T>(status));
}

TEST(GenericDescription, SettersAppendItemsAndValues) {
  tGenericStatusDescriptionWithF64 d;
  d.set(5);
  // No values are given, so the item is {6, 9, 0}, yet kID is still stored: it is the first entry
  // of the I32 vector. With type 9 the count covers the values and leaves out the attribute ID
  // before them.
  d.setWithEnumAttrValue(6, kID, std::span<const std::int32_t>{});
  // One call adds two items: {43, 8, 1} for the attribute ID and one with usage 83 for the value.
  // For an i32 the second is {83, 9, 1}, so the I32 vector gains kID, kID and 7. The u32 and f64
  // calls below add kID once and put the value in the vector of its own type.
  d.setAttributeAndCorrespondingValue(kID, std::int32_t{7});
  d.setAttributeAndCorrespondingValue(kID, std::uint32_t{7});
  d.setAttributeAndCorrespondingValue(kID, 2.5);
  d.set(8, std::uint64_t{1} << 40);
  d.setWithAttributeID(9, std::vector<std::int32_t>{1, 2});
  d.set(10, nQWOBK100::tGUID(tSSGUID{1, 2, 3, {4}}));
  const tControl control = {{5, -1, 0}, {6, 9, 0},  {43, 8, 1}, {83, 9, 1}, {43, 8, 1}, {83, 1, 1},
                            {43, 8, 1}, {83, 2, 1}, {8, 6, 1},  {9, 7, 2},  {10, 3, 1}};
  // The items follow the order of the calls. An item without a value has type -1 and count 0, and
  // a vector argument stays one item, as {9, 7, 2} does for two values.
  EXPECT_EQ(d.getUsageAndDataTypeVector(), control);
  EXPECT_EQ(d.getI32Vector(), (std::vector<std::int32_t>{kID, kID, kID, 7, kID, kID, 1, 2}));
  EXPECT_EQ(d.getU32Vector(), std::vector<std::uint32_t>{7});
  EXPECT_EQ(d.getF64Vector(), std::vector<double>{2.5});
  EXPECT_EQ(d.getU64Vector(), std::vector<std::uint64_t>{std::uint64_t{1} << 40});
  ASSERT_EQ(d.getGUIDVector().size(), 1u);
  EXPECT_EQ(d.getGUIDVector()[0].value.data1, 1u);
  EXPECT_EQ(d.isValid(), 1u);
}

TEST(GenericDescription, CleansAndDecodesText) {
  tGenericStatusDescription d;
  const std::u16string tabbed = u"a\tb\nc\r";
  // Tabs and newlines become one space each while the carriage return stays. The cleaning works on
  // a copy, as the check on tabbed shows.
  d.set(0, tabbed);
  d.set(0, std::string("Dev1"));
  d.set(0, std::string("\xC3\xA9t\xC3\xA9"));  // in the active code page, UTF-8
  d.setAttributeAndCorrespondingValue(kID, std::u16string(u"x\ty"));
  EXPECT_EQ(tabbed, u"a\tb\nc\r");
  EXPECT_EQ(d.getWideStringVector(),
            (std::vector<std::u16string>{u"a b c\r", u"Dev1", u"\u00e9t\u00e9", u"x y"}));
}

TEST(GenericDescription, InErrorTakesNothingAndComparesByValidity) {
  tProbe<tGenericStatusDescription> failed;
  failed.set(1, std::int32_t{3});
  failed.fail();
  // From here on the setters are ignored: neither usage 2 nor usage 3 shows up, while the item set
  // before the error stays.
  failed.set(2, std::int32_t{4});
  failed.set(3);
  EXPECT_EQ(failed.isValid(), 0u);
  EXPECT_EQ(failed.getUsageAndDataTypeVector(), (tControl{{1, 0, 1}}));

  tProbe<tGenericStatusDescription> otherFailed;
  otherFailed.fail();
  tGenericStatusDescription valid;
  // Two descriptions in error count as equal although one holds an item and the other none; one in
  // error and a valid one differ.
  EXPECT_EQ(failed == otherFailed, 1u);
  EXPECT_EQ(failed == valid, 0u);

  tGenericStatusDescription target;
  target.set(7);
  // Assigning from a source in error takes over its status but not its items, so the target keeps
  // {7, -1, 0}.
  target = failed;
  EXPECT_EQ(target.isValid(), 0u);
  EXPECT_EQ(target.getStatus().code, -200100);
  EXPECT_EQ(target.getUsageAndDataTypeVector(), (tControl{{7, -1, 0}}));

  failed.clear();
  EXPECT_EQ(failed.isValid(), 1u);
  EXPECT_TRUE(failed.getUsageAndDataTypeVector().empty());
  EXPECT_TRUE(failed.getI32Vector().empty());
}

TEST(GenericDescription, DoublesCompareAsDoubles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  tGenericStatusDescriptionWithF64 a, b;
  // 0.0 and -0.0 differ in their sign bit but compare equal, and a NaN is unequal even to itself.
  // Comparing the vectors byte by byte would turn both results around.
  a.set(1, 0.0);
  b.set(1, -0.0);
  EXPECT_EQ(a == b, 1u);
  a.set(2, nan);
  b.set(2, nan);
  EXPECT_EQ(a == b, 0u);

  tProbe<tGenericStatusDescriptionWithF64> failed;
  failed.set(4, 1.0);
  failed.fail();
  tProbe<tGenericStatusDescriptionWithF64> otherFailed;
  otherFailed.set(5, 1.0);
  otherFailed.fail();
  EXPECT_EQ(failed == otherFailed, 1u) << "in error, only the doubles count";
  tProbe<tGenericStatusDescriptionWithF64> failedWithOtherDoubles;
  failedWithOtherDoubles.set(4, 2.0);
  failedWithOtherDoubles.fail();
  EXPECT_EQ(failed == failedWithOtherDoubles, 0u);

  // Copy construction from a description in error yields a valid, empty one: neither the error nor
  // the doubles come across.
  const tGenericStatusDescriptionWithF64 copied(failed);
  EXPECT_EQ(copied.isValid(), 1u);
  EXPECT_TRUE(copied.getF64Vector().empty());
  EXPECT_TRUE(copied.getUsageAndDataTypeVector().empty());

  tGenericStatusDescriptionWithF64 target;
  target.set(3, 1.0);
  // Unlike the base class above, this assignment does not take over the error, so the target stays
  // valid with its 1.0.
  target = failed;
  EXPECT_EQ(target.isValid(), 1u) << "a source in error changes nothing";
  EXPECT_EQ(target.getF64Vector(), std::vector<double>{1.0});
}

TEST(GenericDescription, RoundTripsAndIsRecreatedByName) {
  tGenericStatusDescriptionWithF64 d;
  d.setAttributeAndCorrespondingValue(kID, std::vector<double>{1.5, -2});
  d.set(0, std::u16string(u"Dev1/ai0"));
  d.set(1, std::vector<nQWOBK100::tGUID>{nQWOBK100::tGUID(tSSGUID{9, 8, 7, {6}}), nQWOBK100::tGUID()});
  d.set(2, std::vector<std::uint64_t>{3, 4});
  std::int32_t status = 0;
  auto copy = readBack<tGenericStatusDescriptionWithF64>(written(d), status);
  EXPECT_EQ(status, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(*copy == d, 1u);
  EXPECT_NE(nQWOBK100::classCast<tGenericStatusDescription>(copy.get()), nullptr);

  status = 0;
  std::unique_ptr<nQWOBK100::iCloneable, tDeleteThroughClass> clone(d.clone(status));
  auto* typed = nQWOBK100::classCast<tGenericStatusDescriptionWithF64>(clone.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(*typed == d, 1u);
}

TEST(Descriptions, ShortStreamClaimingManyElementsEndsAtOnce) {
  // The first four bytes claim 0xFFFFFFFF elements, but just five bytes follow: the i32 value 9
  // and a lone zero.
  const std::vector<std::uint8_t> claim = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 9, 0};
  auto check = [&](auto& description, const char* what) {
    nTest::tBytesReader stream(claim);
    std::int32_t status = 0;
    nQWOBK100::tObjectReader reader(stream.reader, status);
    // The watch starts after the stream and reader are built, so it measures the reading. Staying
    // under 1024 bytes means that memory grows with the elements read and is not reserved from the
    // claimed count.
    nTest::tAllocationWatch watch;
    description.readExternal(reader, status);
    EXPECT_EQ(status, 88800) << what;
    EXPECT_LT(watch.largest, 1024u) << what;
  };
  tGenericStatusDescription generic;
  check(generic, "generic");
  EXPECT_EQ(generic.getI32Vector(), std::vector<std::int32_t>{9});
  tGenericStatusDescriptionWithF64 withF64;
  check(withF64, "with doubles");
  EXPECT_TRUE(withF64.getF64Vector().empty());
  tConflictingAttributesStatusDescription conflicting;
  check(conflicting, "conflicting");
  // An entry needs an ID and a four-byte flag. The ID 9 can be read, the flag cannot, so no entry
  // is added.
  EXPECT_TRUE(conflicting.getAttributeData().empty());
}

TEST(Broker, CreatesDescriptionsByNameAndRefusesInterfaces) {
  nQWSDX100::tStatus2 status;
  tClass type = tClass::forName("nQWMSTS100::tGenericStatusDescription", status.code);
  auto* d = nQWMUCK100::newInstanceOf<tGenericStatusDescription>(type, status);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(d->getClass(status.code), type);
  type.deleteInstance(d, status.code);
  EXPECT_EQ(status.code, 0);

  tClass variant = tClass::forName("nQWMSTS100::iVariantData", status.code);
  EXPECT_EQ(variant.newInstance(status.code), nullptr);
  EXPECT_EQ(status.code, -88306);

  nQWSDX100::tStatus2 wrong;
  EXPECT_EQ(nQWMUCK100::newInstanceOf<tConflictingAttributesStatusDescription>(type, wrong), nullptr);
  EXPECT_EQ(wrong.code, -89000);

  for (const char* name :
       {"nQWMSTS100::tGenericStatusDescriptionWithF64", "nQWMSTS100::tVariantAttributeData<i32>",
        "nQWMSTS100::tVariantAttributeData<u32>", "nQWMSTS100::tVariantAttributeData<u64>",
        "nQWMSTS100::tVariantAttributeData<f64>", "nQWMSTS100::tVariantAttributeData<_STL::wstring>",
        "nQWMSTS100::tConflictingAttributesStatusDescription"}) {
    std::int32_t code = 0;
    tClass each = tClass::forName(name, code);
    nQWOBK100::tObject* object = each.newInstance(code);
    EXPECT_NE(object, nullptr) << name;
    each.deleteInstance(object, code);
    EXPECT_EQ(code, 0) << name;
  }
}

TEST(ConflictingAttributes, SetsWritesAndReadsEntries) {
  tConflictingAttributesStatusDescription d;
  d.set(100, 1.5);
  d.set(101, std::u16string(u"Dev1"));
  d.set(102, std::uint64_t{1} << 50);
  ASSERT_EQ(d.getAttributeData().size(), 3u);
  EXPECT_EQ(d.getAttributeData()[0].first, 100);
  // Data types here are 3 for f64, 4 for text and 2 for u64. The number is part of the written
  // form, so changing it changes the stream.
  EXPECT_EQ(d.getAttributeData()[0].second->getDataType(), 3);
  EXPECT_EQ(d.getAttributeData()[1].second->getDataType(), 4);
  EXPECT_EQ(d.getAttributeData()[2].second->getDataType(), 2);

  std::int32_t status = 0;
  auto copy = readBack<tConflictingAttributesStatusDescription>(written(d), status);
  EXPECT_EQ(status, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(*copy == d, 1u);

  tConflictingAttributesStatusDescription one;
  one.set(100, 1.5);
  std::vector<std::uint8_t> bytes = written(one);
  const std::string name = "nQWMSTS100::tConflictingAttributesStatusDescription";
  const std::string variant = "nQWMSTS100::tVariantAttributeData<f64>";
  // Integers go high byte first. The form starts with the four-byte length of the class name,
  // whose value fits in the last byte, then the name itself without a terminator.
  std::vector<std::uint8_t> expected = {0, 0, 0, std::uint8_t(name.size())};
  expected.insert(expected.end(), name.begin(), name.end());
  // Entry count 1, attribute ID 100, flag 1 for a value that is present, then the length of the
  // variant's class name.
  expected.insert(expected.end(),
                  {0, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0, 1, 0, 0, 0, std::uint8_t(variant.size())});
  expected.insert(expected.end(), variant.begin(), variant.end());
  // Data type 3, then 1.5 as an IEEE 754 double: 0x3FF8000000000000, high byte first.
  expected.insert(expected.end(), {0, 0, 0, 3, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0});
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + expected.size()), expected);

  tVariantAttributeData<std::int32_t> fresh;
  EXPECT_EQ(fresh.getDataType(), -1);
  // The argument does not choose the type: initialize(4) still gives 0, the type of an i32
  // variant.
  fresh.initialize(4);
  EXPECT_EQ(fresh.getDataType(), 0);
}

TEST(ConflictingAttributes, CopiesEachEntryOnItsOwn) {
  tConflictingAttributesStatusDescription d;
  d.set(1, std::int32_t{-5});
  d.set(2, std::uint32_t{5});
  d.set(3, std::u16string(u"x"));
  // An entry without a value, as a stream with the flag 0 gives it.
  std::vector<std::uint8_t> bytes = written(d);
  const std::size_t nameBytes = 4 + std::string("nQWMSTS100::tConflictingAttributesStatusDescription").size();
  // Behind the name come the entry count, the first ID, its flag and the first object: a four-byte
  // name length, the name, then eight bytes for data type and i32 value. The last 4 skips the
  // second ID, so this is the start of the second flag.
  const std::size_t secondFlag =
      nameBytes + 4 + 4 + 4 + 4 + std::string("nQWMSTS100::tVariantAttributeData<i32>").size() + 8 + 4;
  // The flag is four bytes with its value in the last one; finding 1 there confirms the offsets
  // before the bytes are altered.
  ASSERT_EQ(bytes[secondFlag + 3], 1);
  const std::size_t secondObject = secondFlag + 4;
  const std::size_t secondObjectBytes = 4 + std::string("nQWMSTS100::tVariantAttributeData<u32>").size() + 8;
  // Flag and object have to go together. With the flag at 0 the reader expects the next ID right
  // here, and leftover object bytes would be read as that ID.
  bytes[secondFlag + 3] = 0;
  bytes.erase(bytes.begin() + secondObject, bytes.begin() + secondObject + secondObjectBytes);
  std::int32_t status = 0;
  auto holed = readBack<tConflictingAttributesStatusDescription>(bytes, status);
  ASSERT_NE(holed, nullptr);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(holed->getAttributeData().size(), 3u);
  EXPECT_EQ(holed->getAttributeData()[1].second, nullptr);
  EXPECT_EQ(*holed == d, 0u) << "an entry without a value equals nothing";
  EXPECT_EQ(*holed == *holed, 0u);
  EXPECT_EQ(written(*holed), bytes);

  tConflictingAttributesStatusDescription copy(*holed);
  ASSERT_EQ(copy.getAttributeData().size(), 3u);
  EXPECT_NE(copy.getAttributeData()[0].second, nullptr);
  EXPECT_EQ(copy.getAttributeData()[1].second, nullptr);
  ASSERT_NE(copy.getAttributeData()[2].second, nullptr);
  EXPECT_EQ(copy.getAttributeData()[2].second->getDataType(), 4);

  // A description in error, as a peer may send one: the clear status at the end of the form becomes
  // an error.
  std::vector<std::uint8_t> form = written(tConflictingAttributesStatusDescription());
  const std::vector<std::uint8_t> clearStatus = {0, 0, 0, 0, 0};
  // A clear status takes five bytes at the end of an empty description's form. The check keeps the
  // cut below from removing anything else.
  ASSERT_TRUE(std::equal(clearStatus.begin(), clearStatus.end(), form.end() - 5));
  form.resize(form.size() - 5);
  nQWSDX100::tStatus2 error;
  nQWKVRF100::raise(error, -200100);
  const std::vector<std::uint8_t> errorForm = nTest::bytesOf([&](nQWOBK100::iDataWriter& data) {
    nQWOBK100::tObjectWriter writer(data, status);
    error.writeExternal(writer, status);
  });
  form.insert(form.end(), errorForm.begin(), errorForm.end());
  auto failed = readBack<tConflictingAttributesStatusDescription>(form, status);
  ASSERT_NE(failed, nullptr);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(failed->isValid(), 0u);
  failed->set(1, std::int32_t{-5});
  failed->set(2, std::uint32_t{5});
  failed->set(3, std::u16string(u"x"));
  EXPECT_EQ(failed->getAttributeData().size(), 3u) << "a description in error still takes entries";
  EXPECT_EQ(*failed == d, 1u) << "statuses are not compared";
  const tConflictingAttributesStatusDescription fromFailed(*failed);
  EXPECT_TRUE(fromFailed.getAttributeData().empty()) << "copying from a description in error does nothing";
}

}  // namespace

namespace {

template <class T>
void expectCrossesInAStatus(const T& description) {
  // The description travels as part of a status. The ASSERT lines return from this helper alone,
  // so a failure for one description does not stop the test from trying the next.
  nQWSDX100::tStatus2 raised;
  nQWKVRF100::raise(raised, -200100, description);
  std::int32_t code = 0;
  auto bytes = nTest::bytesOf([&](nQWOBK100::iDataWriter& data) {
    nQWOBK100::tObjectWriter writer(data, code);
    raised.writeExternal(writer, code);
  });
  ASSERT_EQ(code, 0);
  nTest::tBytesReader stream(bytes);
  nQWOBK100::tObjectReader reader(stream.reader, code);
  nQWSDX100::tStatus2 received;
  received.readExternal(reader, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(received.code, -200100);
  const T* copy = nQWOBK100::classCast<T>(received.getDescription());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(*copy == description, 1u);
}

TEST(Descriptions, CrossAByteStreamInsideAStatus) {
  tGenericStatusDescription generic;
  generic.setAttributeAndCorrespondingValue(kID, std::u16string(u"Dev1"));
  generic.set(24, std::vector<std::uint32_t>{1, 2});
  expectCrossesInAStatus(generic);

  tGenericStatusDescriptionWithF64 withF64;
  withF64.setAttributeAndCorrespondingValue(kID, 2.5);
  withF64.set(0, std::string("ai0"));
  expectCrossesInAStatus(withF64);

  // This type writes nested objects with class names of their own, so the trip also re-creates
  // objects inside the description inside the status.
  tConflictingAttributesStatusDescription conflicting;
  conflicting.set(100, 1.5);
  conflicting.set(101, std::uint32_t{3});
  expectCrossesInAStatus(conflicting);
}

}  // namespace
