/*
 * Fixes the byte format in which an attribute writes its user desired value and reads it back. A
 * record is a 16-bit type tag, a 32-bit length, the 32-bit attribute ID and the value, all big
 * endian. Export writes the whole record, but import begins at the value, so a reader has to take
 * tag, length and ID off the stream first. Channel and scale names are written as indexes into
 * tables of the owning task, which is why those attributes need an owner while plain ones work
 * without.
 */
#include <gtest/gtest.h>

#include <memory>

#include "attributes/fakeTask.h"
#include "qwmel/attributes/createAttribute.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMEL200;
using nTest::tBytesIn;
using nTest::tBytesOut;
using nTest::tFakeTask;
using tBytes = std::vector<std::uint8_t>;
using tNames = std::vector<tCaseInsensitiveWString>;
using tChannelName = tAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy>;
using tScaleNames = tAttribute<tNames, tScaleNameAttributeSerializationStrategy>;

// Four different bytes, so the records below show the byte order of the ID as 1, 2, 3, 4.
constexpr tAttributeID kID = 0x01020304;

template <class A>
std::unique_ptr<A> fresh(iTaskFacade* owner) {
  tStatus2 status;
  auto attribute = std::make_unique<A>(kID, status);
  attribute->setOwner(owner);
  // The default is the zero or empty value of the type. It leaves the value state at 0, and an
  // attribute in that state exports nothing.
  attribute->setDefaultValue(typename A::tValueType{}, status);
  return attribute;
}

// Answers the bytes of one export; they are empty when the attribute has no user desired value or
// the export fails.
template <class A>
tBytes exported(const A& attribute, tStatus2& status) {
  tBytesOut out;
  attribute.exportUserDesiredValue(out.stream(), status);
  return out.bytes();
}

/// Writes the value as user desired, checks the head of the record and reads it into a fresh attribute.
template <class A>
void roundTrip(const typename A::tValueType& value, std::uint16_t tag) {
  // The checks are shared by all instantiations, so the tag tells which type failed.
  SCOPED_TRACE(tag);
  tFakeTask task;
  auto source = fresh<A>(&task);
  tStatus2 status;
  source->setUserDesiredValue(1, value, status);
  tBytes bytes = exported(*source, status);
  ASSERT_EQ(status.code, 0);
  // The head takes 2 + 4 + 4 = 10 bytes; a shorter record ends the test here, before the head is
  // read.
  ASSERT_GE(bytes.size(), 10u);

  tBytesIn in(bytes);
  std::int32_t streamStatus = 0;
  EXPECT_EQ(in.stream().readU16(streamStatus), tag);
  // The length counts what follows it, the ID and the value: a 32-bit integer gives 14 bytes in
  // all and a length of 8.
  EXPECT_EQ(in.stream().readU32(streamStatus), bytes.size() - 6);
  EXPECT_EQ(in.stream().readI32(streamStatus), kID);
  // The target has the same task as the source, because an index for a name means something only
  // with the table that it was written from.
  auto target = fresh<A>(&task);
  target->importUserDesiredValue(in.stream(), status);
  EXPECT_EQ(status.code, 0);
  // Import must use up exactly its value; bytes left over or taken too many would shift whatever
  // is read next.
  EXPECT_EQ(in.stream().remaining(), 0u);
  EXPECT_EQ(target->getValueState(), 1u);
  EXPECT_TRUE(target->getUserDesiredValue() == value);
}

TEST(AttributeRecord, EveryTypeRoundTripsThroughTheByteArray) {
  roundTrip<tAttribute<std::int32_t>>(-5, 0);
  roundTrip<tAttribute<std::uint32_t>>(0xFFFFFFF0u, 1);
  // The 64-bit values here and in the lists below include ones that do not fit in 32 bits, so a
  // value cut to half its width would not compare equal.
  roundTrip<tAttribute<std::int64_t>>(-(std::int64_t{1} << 40), 2);
  roundTrip<tAttribute<std::uint64_t>>(std::uint64_t{1} << 63, 3);
  roundTrip<tAttribute<double>>(-2.5e-7, 4);
  roundTrip<tAttribute<tCaseInsensitiveWString>>(u"Dev1/ai0", 5);
  roundTrip<tAttribute<std::vector<std::int32_t>>>({-1, 2}, 6);
  roundTrip<tAttribute<std::vector<std::uint32_t>>>({1, 2, 3}, 7);
  roundTrip<tAttribute<std::vector<std::int64_t>>>({-(std::int64_t{1} << 50)}, 8);
  roundTrip<tAttribute<std::vector<std::uint64_t>>>({1, std::uint64_t{1} << 60}, 9);
  roundTrip<tAttribute<std::vector<double>>>({0.5, -1e300}, 10);
  // The empty text in the middle and the letters outside ASCII check that the length of each text
  // is kept and that whole 16-bit units are written.
  roundTrip<tAttribute<tNames>>({u"ab", u"", u"\u00e9t\u00e9"}, 11);
  roundTrip<tChannelName>(u"voltage", 12);
  roundTrip<tAttribute<tCaseInsensitiveWString, tScaleNameAttributeSerializationStrategy>>(u"scale", 13);
  // The repeated name must come back in both places, so the indexes keep order and duplicates.
  roundTrip<tAttribute<tNames, tChannelNameAttributeSerializationStrategy>>({u"a", u"b", u"a"}, 14);
  roundTrip<tScaleNames>({u"s1", u"s2"}, 15);
  roundTrip<tAttribute<tSSTimeAbsolute>>({0x0123456789ABCDEFull, -2}, 17);
  // The observable form writes the same tag 4 as the plain double, so the two share one record
  // format.
  roundTrip<tAttributeObservable<double>>(7.25, 4);
}

TEST(AttributeRecord, BytesAreBigEndianWithTheirLength) {
  tStatus2 status;
  auto text = fresh<tAttribute<tCaseInsensitiveWString>>(nullptr);
  text->setValue(1, u"", status);
  text->setVerified(0);
  // An empty text is set with another state, so it counts as a change.
  EXPECT_EQ(exported(*text, status), (tBytes{0, 5, 0, 0, 0, 8, 1, 2, 3, 4, 0, 0, 0, 0}));
  text->setValue(1, u"abc", status);
  // Length 14 is 4 for the ID, 4 for the count and 3 × 2 for the text; the count is in 16-bit
  // units, not in bytes.
  EXPECT_EQ(exported(*text, status),
            (tBytes{0, 5, 0, 0, 0, 14, 1, 2, 3, 4, 0, 0, 0, 3, 0, 'a', 0, 'b', 0, 'c'}));

  auto doubles = fresh<tAttribute<std::vector<double>>>(nullptr);
  doubles->setValue(1, {1.0, -2.0}, status);
  // Length 24 is 4 for the ID, 4 for the count and 2 × 8 for the doubles, whose sign and exponent
  // bytes come first: 3F F0 for 1.0 and C0 00 for -2.0.
  EXPECT_EQ(exported(*doubles, status), (tBytes{0,    10, 0, 0, 0, 24, 1, 2,    3, 4, 0, 0, 0, 2, 0x3F,
                                                0xF0, 0,  0, 0, 0, 0,  0, 0xC0, 0, 0, 0, 0, 0, 0, 0}));

  auto names = fresh<tAttribute<tNames>>(nullptr);
  names->setValue(1, {u"ab", u""}, status);
  // Each text carries its own count after the count of the list: 4 + 4 + (4 + 4) + 4 = 20, where
  // the last 4 is the zero count of the empty text.
  EXPECT_EQ(exported(*names, status),
            (tBytes{0, 11, 0, 0, 0, 20, 1, 2, 3, 4, 0, 0, 0, 2, 0, 0, 0, 2, 0, 'a', 0, 'b', 0, 0, 0, 0}));
  EXPECT_EQ(status.code, 0);
}

TEST(AttributeRecord, OnlyUserDesiredValuesAreWritten) {
  tStatus2 status;
  auto attribute = fresh<tAttribute<std::int32_t>>(nullptr);
  EXPECT_TRUE(exported(*attribute, status).empty());
  // Having a value is not enough: 9 set with state 2 writes nothing, and the same 9 set with state
  // 1 gives the 14 bytes.
  attribute->setValue(2, 9, status);
  EXPECT_TRUE(exported(*attribute, status).empty());
  attribute->setValue(1, 9, status);
  EXPECT_EQ(exported(*attribute, status).size(), 14u);
  EXPECT_EQ(status.code, 0);
}

/// Imports `value` into an attribute that has the default and checks that nothing changed.
template <class A>
void refused(const tBytes& value, std::int32_t code) {
  tFakeTask task;
  // One entry makes 0 the only valid index of this table, so index 1 in a value lies just past its
  // end.
  task.tables[0] = {u"x"};
  auto attribute = fresh<A>(&task);
  tBytesIn in(value);
  tStatus2 status;
  attribute->importUserDesiredValue(in.stream(), status);
  EXPECT_EQ(status.code, code) << value.size();
  EXPECT_EQ(attribute->getValueState(), 0u);
  EXPECT_TRUE(attribute->getUserDesiredValue() == typename A::tValueType{});
}

TEST(AttributeRecord, ValueCutShortChangesNothing) {
  // A count of 4294967295 with four bytes behind it. It must be found too large for the stream,
  // also where count times element size no longer fits in 32 bits, as with 8-byte doubles.
  const tBytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
  // The code for a cut value is positive, so it is a warning; the unchanged attribute is what
  // shows that nothing was read.
  refused<tAttribute<std::int32_t>>({0, 0, 1}, 88800);
  refused<tAttribute<std::uint64_t>>({0, 0, 0, 0, 0, 0, 1}, 88800);
  refused<tAttribute<double>>({}, 88800);
  refused<tAttribute<tSSTimeAbsolute>>({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 88800);
  refused<tAttribute<tCaseInsensitiveWString>>({0, 0, 0, 2, 0, 'a'}, 88800);
  refused<tAttribute<tCaseInsensitiveWString>>(huge, 88800);
  // The first of the two doubles is complete, yet it must not be kept: a list is taken whole or
  // not at all.
  refused<tAttribute<std::vector<double>>>({0, 0, 0, 2, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, 88800);
  refused<tAttribute<std::vector<double>>>(huge, 88800);
  refused<tAttribute<std::vector<std::int32_t>>>(huge, 88800);
  // The cut lies in the second text, which announces three units and has one; the empty first text
  // is read without trouble.
  refused<tAttribute<tNames>>({0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 'a'}, 88800);
  refused<tAttribute<tNames>>(huge, 88800);
  refused<tChannelName>({0, 0}, 88800);
  refused<tScaleNames>(huge, 88800);
  // Index 0 is valid in the table, so the only thing wrong is that the second index is absent.
  refused<tAttribute<tNames, tChannelNameAttributeSerializationStrategy>>({0, 0, 0, 2, 0, 0, 0, 0}, 88800);
  // An index past the end of the task's table.
  refused<tChannelName>({0, 0, 0, 1}, -50150);
}

TEST(AttributeRecord, WarningAlreadyHeldDoesNotHideACutValue) {
  auto attribute = fresh<tAttribute<std::uint32_t>>(nullptr);
  tBytesIn in({0, 1});
  tStatus2 status;
  status.code = 200;
  attribute->importUserDesiredValue(in.stream(), status);
  // The warning that came first stays, so the caller cannot tell the cut from the status; the
  // value state of 0 is the only sign.
  EXPECT_EQ(status.code, 200);
  EXPECT_EQ(attribute->getValueState(), 0u);
}

TEST(AttributeRecord, NamesGoThroughTheTasksTables) {
  tFakeTask task;
  task.tables[0] = {u"first"};
  auto attribute = fresh<tChannelName>(&task);
  tStatus2 status;
  attribute->setValue(1, u"second", status);
  const tBytes record = {0, 12, 0, 0, 0, 8, 1, 2, 3, 4, 0, 0, 0, 1};
  // The table starts with one name, so the new name gets index 1, the last four bytes of the
  // record.
  EXPECT_EQ(exported(*attribute, status), record);
  // A second export must find the name again instead of adding it once more, which the table of
  // two entries confirms.
  EXPECT_EQ(exported(*attribute, status), record);
  EXPECT_EQ(task.tables[0], (tNames{u"first", u"second"}));

  attribute->setOwner(nullptr);
  // Without an owner there is no table to take an index from, so the export writes no part of the
  // record, not even its head, and reports -89000.
  EXPECT_TRUE(exported(*attribute, status).empty());
  EXPECT_EQ(status.code, -89000);
}

TEST(AttributeRecord, ImportSetsAsAClientWould) {
  tFakeTask task;
  auto attribute = fresh<tAttribute<tCaseInsensitiveWString>>(&task);
  tStatus2 status;
  attribute->setValue(1, u"abc", status);
  // In this state the task refuses changes to the attribute, which the two imports below tell
  // apart from setting the same value again.
  task.runtimeState = 3;
  const tBytes sameInCapitals = {0, 0, 0, 3, 0, 'A', 0, 'B', 0, 'C'};
  {
    tBytesIn in(sameInCapitals);
    // The comparison ignores case, so capitals are no change: the import passes even now, and the
    // old spelling stays.
    attribute->importUserDesiredValue(in.stream(), status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(attribute->getCoercedValue().str(), u"abc");
  }
  {
    tBytesIn in({0, 0, 0, 1, 0, 'z'});
    attribute->importUserDesiredValue(in.stream(), status);
    // A different text is a real change, so the import fails as a client's set would and the old
    // value remains.
    EXPECT_EQ(status.code, -200557);
    EXPECT_EQ(attribute->getCoercedValue().str(), u"abc");
  }
}

TEST(AttributeRecord, ObservableImportAlwaysReachesTheObserver) {
  struct tCounter : iAttributeObserver {
    int calls = 0;
    void notify(const iAttribute&, iAttribute&, tStatus2&) override { ++calls; }
  } observer;
  auto attribute = fresh<tAttributeObservable<std::int32_t>>(nullptr);
  attribute->setObserver(&observer);
  tStatus2 status;
  // The second round brings the value that the attribute already has, and it must still be
  // notified, giving two calls.
  for (int i = 0; i < 2; ++i) {
    tBytesIn in({0, 0, 0, 7});
    attribute->importUserDesiredValue(in.stream(), status);
  }
  EXPECT_EQ(observer.calls, 2);
  EXPECT_EQ(attribute->getCoercedValue(), 7);
}

TEST(AttributeRecord, ListsWriteAndReadNothing) {
  tStatus2 status;
  tAttribute<std::list<double>> list(kID, status);
  EXPECT_TRUE(exported(list, status).empty());
  tBytesIn in({1, 2, 3, 4});
  list.importUserDesiredValue(in.stream(), status);
  // The import leaves all four bytes in the stream and raises no warning, unlike a value that is
  // cut short.
  EXPECT_EQ(in.stream().remaining(), 4u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
