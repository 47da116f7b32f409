/*
 * These tests write channel, task and scale specifications to bytes and read them back, checking
 * the stored form, equality, renaming, derived coefficients and cloning. The helpers at the top
 * build filled objects and turn them into bytes and back, and the tests share them. A record holds
 * big-endian numbers, and its strings and lists start with a four-byte count. Several tests cut or
 * change these bytes to show that a bad record ends the read with a status and without a large
 * allocation. A task record ends with two blocks that its own readExternal leaves unread.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/specifications/tScaleSpecification.h"
#include "support/allocations.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMS100;
using nTest::tBytesIn;
using nTest::tBytesOut;
using tBytes = std::vector<std::uint8_t>;

// The status belongs to the caller, so this form also serves for records whose writing is meant to
// fail.
template <class T>
tBytes stored(const T& specification, nQWOBK100::tLongStatus& status) {
  tBytesOut out;
  specification.writeExternal(out.stream(), status);
  return out.bytes();
}

template <class T>
tBytes stored(const T& specification) {
  nQWOBK100::tLongStatus status = 0;
  tBytes bytes = stored(specification, status);
  EXPECT_EQ(status, 0);
  return bytes;
}

// Reads into an object that may already hold values, so fields the read does not reach keep them.
// Bytes left over after the record are dropped with the stream.
template <class T>
nQWOBK100::tLongStatus readInto(T& specification, const tBytes& bytes) {
  tBytesIn in(bytes);
  nQWOBK100::tLongStatus status = 0;
  specification.readExternal(in.stream(), status);
  return status;
}

// Fills most fields, and gives the two dependency lists different contents, so that reading one in
// place of the other would make the objects unequal.
tChannelSpecification fullChannel() {
  tStatus2 status;
  tChannelSpecification channel;
  channel.setName(u"T/Volts", status);
  channel.getScaleNameListRef(status) = {u"Gain", u"Offset"};
  channel.setCustomScaleName(u"Gain", status);
  channel.setEndpointDeviceIdentifier(u"Dev1", status);
  channel.getPhysicalChannelNameVtrRef(status) = {u"Dev1/ai0", u"Dev1/ai1"};
  channel.getProductIDVtrRef(status) = {0x7331, 0x1234};
  channel.setParentTaskName(u"T", status);
  channel.setChannelType(10322, status);
  channel.getChannelAttributeDataBlockRef(status) = {0,    0,    0, 0, 0, 8, 0,    0,
                                                     0x12, 0x34, 0, 0, 0, 5, 0xFF, 0xFF};
  channel.getBufferAttributeDataBlockRef(status) = {0xFF, 0xFF};
  channel.getChannelDependencyListRef(status) = {u"Amps"};
  channel.getExpertLoadedChannelDependencyListRef(status) = {u"Amps", u"Ohms"};
  channel.getChannelNameTableRef(status) = {u"Amps"};
  EXPECT_EQ(status.code, 0);
  return channel;
}

// The read and write blocks take 4 + 1 and 4 + 2 bytes at the end of the record; the tests on cut
// records count on these sizes.
tChannelTaskSpecification fullTask() {
  tStatus2 status;
  tChannelTaskSpecification task;
  task.setName(u"T", status);
  task.getChannelDataListRef(status) = {{u"T/Volts", 1}, {u"Global", 0}};
  task.getChannelNameTableRef(status) = {u"T/Volts"};
  task.getScaleNameTableRef(status) = {u"Gain"};
  task.getDeviceAttributeDataBlockRef(status) = {1, 2, 0xFF, 0xFF};
  task.getTimingAttributeDataBlockRef(status) = {3, 0xFF, 0xFF};
  task.getReadAttributeDataBlockRef(status) = {4};
  task.getWriteAttributeDataBlockRef(status) = {5, 6};
  EXPECT_EQ(status.code, 0);
  return task;
}

tScaleSpecification scale(tScaleType type) {
  tStatus2 status;
  tScaleSpecification scale;
  scale.setName(u"Gain", status);
  scale.setScaleType(type, status);
  scale.setDesc(u"A gain", status);
  scale.setEngineeringUnits(u"V", status);
  scale.setRawUnits(-1, status);
  // Slope and intercept come before the coefficients because setting either rewrites them: a slope
  // set afterwards would shorten {1, 2, 3} to two values.
  scale.setLinearScaleSlope(2, status);
  scale.setLinearScaleIntercept(1, status);
  // A linear record stores none of these arrays, so a linear scale is left without them.
  if (type != kScaleTypeLinear) {
    scale.setPolyScaleForwardCoeffs({1, 2, 3}, status);
    scale.setPolyScaleReverseCoeffs({4, 5}, status);
    scale.setTableScaleRawValues({0, 1, 2, 3}, status);
    scale.setTableScaleScaledValues({0, 10, 20, 30}, status);
  }
  if (type == kScaleTypeMapRanges) {
    scale.setMapRangesScaleRawMin(-10, status);
    scale.setMapRangesScaleRawMax(10, status);
    scale.setMapRangesScaleScaledMin(0, status);
    scale.setMapRangesScaleScaledMax(100, status);
  }
  EXPECT_EQ(status.code, 0);
  return scale;
}

TEST(SpecificationRecords, ReadBackEqualToWhatWasWritten) {
  tChannelSpecification channel = fullChannel(), channelRead;
  EXPECT_EQ(readInto(channelRead, stored(channel)), 0);
  EXPECT_TRUE(channelRead == channel);

  tChannelTaskSpecification task = fullTask();
  tBytes bytes = stored(task);
  tChannelTaskSpecification taskRead;
  // The stream is kept in a variable here because reading has to go on after readExternal returns,
  // which readInto would not allow.
  tBytesIn in(bytes);
  nQWOBK100::tLongStatus code = 0;
  taskRead.readExternal(in.stream(), code);
  EXPECT_EQ(code, 0);
  // The read and write blocks are read by the store, after the record.
  tStatus2 status;
  EXPECT_TRUE(taskRead.getReadAttributeDataBlockRef(status).empty());
  EXPECT_FALSE(taskRead == task);
  // The helper carries on where readExternal stopped. The two blocks have no marker of their own,
  // so they must be read in the order written, read block first.
  tReaderHelper helper(in.stream());
  helper.readByteVector(taskRead.getReadAttributeDataBlockRef(status), status);
  helper.readByteVector(taskRead.getWriteAttributeDataBlockRef(status), status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(taskRead == task);

  for (tScaleType type : {kScaleTypeLinear, kScaleTypeMapRanges, kScaleTypePolynomial, kScaleTypeTable}) {
    tScaleSpecification written = scale(type), read;
    EXPECT_EQ(readInto(read, stored(written)), 0) << type;
    EXPECT_TRUE(read == written) << type;
  }
}

TEST(SpecificationRecords, DefaultsHaveTheirStoredForm) {
  // Spells out a number with its highest byte first: 10100 is 0x2774 and becomes 00 00 27 74.
  const auto u32 = [](std::uint32_t v) {
    return tBytes{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
  };
  const auto join = [](std::initializer_list<tBytes> parts) {
    tBytes all;
    for (const tBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // An empty string, an empty list and a cleared flag all take the same four zero bytes, so one
  // constant stands for each of them.
  const tBytes zero = u32(0), zeroDouble(8, 0);
  // Name, scale names, two strings, physical channels, product IDs, two flags, parent, three lists, type,
  // two blocks.
  EXPECT_EQ(stored(tChannelSpecification()), join({zero, zero, zero, zero, zero, zero, zero, zero, zero, zero,
                                                   zero, zero, u32(10100), zero, zero}));
  // Name, type, slope and intercept, two strings, prefix and units, author, three flags.
  EXPECT_EQ(stored(tScaleSpecification()),
            join({zero, u32(10447), zeroDouble, zeroDouble, zero, zero, zero, zero, zero, zero, zero, zero}));
  // Nine empty fields make 36 bytes, of which the last 8 are the counts of the read and write
  // blocks.
  EXPECT_EQ(stored(tChannelTaskSpecification()),
            join({zero, zero, zero, zero, zero, zero, zero, zero, zero}));
}

/// No allocation of a read is larger than this: nothing is sized by a stored count.
constexpr std::size_t kLargestReadAllocation = 4096;

/// Reads the bytes into a fresh object and checks that no allocation went beyond the bound.
template <class T>
nQWOBK100::tLongStatus readWithoutLargeAllocation(const tBytes& bytes) {
  T read;
  tBytesIn in(bytes);
  nQWOBK100::tLongStatus status = 0;
  // The watch is made after the object and the stream, so that it covers the read and not their
  // construction.
  nTest::tAllocationWatch watch;
  read.readExternal(in.stream(), status);
  EXPECT_LE(watch.largest, kLargestReadAllocation);
  return status;
}

/// Every prefix of a stored record, and the record with each of its counts made 0xFFFFFFFF, reads at once
/// to 88800 or an error without a large allocation. `unread` trailing bytes are not read by readExternal.
template <class T>
void expectCutAndFalseCountsRefused(const T& written, std::initializer_list<std::size_t> countOffsets,
                                    std::size_t unread = 0) {
  const tBytes bytes = stored(written);
  // The loop stops one byte short of what readExternal needs, since a record cut only within the
  // unread tail would be read without error.
  for (std::size_t length = 0; length < bytes.size() - unread; ++length) {
    const nQWOBK100::tLongStatus status =
        readWithoutLargeAllocation<T>(tBytes(bytes.begin(), bytes.begin() + length));
    // Where the cut falls decides how the read fails, so either 88800 or a negative code is
    // accepted.
    EXPECT_TRUE(status == 88800 || status < 0) << "cut at " << length << " of " << bytes.size();
  }
  for (std::size_t offset : countOffsets) {
    tBytes falseCount = bytes;
    // All four bytes of the count are overwritten, claiming 4294967295 elements in a record that
    // holds only a few.
    for (std::size_t at = 0; at < 4; ++at) falseCount[offset + at] = 0xFF;
    EXPECT_EQ(readWithoutLargeAllocation<T>(falseCount), 88800) << "count at " << offset;
  }
}

TEST(SpecificationRecords, CutRecordsAndFalseCountsEndTheRead) {
  // T/Volts has 7 characters of 2 bytes after a 4-byte count, so the scale name list's count is at
  // 18 and its first string's count at 22. In the task, T ends at 6 and four more bytes follow,
  // which puts the channel count at 10 and the first channel name's count at 14.
  tChannelSpecification channel = fullChannel();
  // The name's count, the scale name list's count and its first string's count.
  expectCutAndFalseCountsRefused(channel, {0, 4 + 2 * 7, 4 + 2 * 7 + 4});
  // The name's count, the channel count and the first channel name's count; the read and write blocks
  // are not read.
  expectCutAndFalseCountsRefused(fullTask(), {0, 4 + 2 + 4, 4 + 2 + 4 + 4}, 5 + 6);
  for (tScaleType type : {kScaleTypeLinear, kScaleTypeMapRanges})
    expectCutAndFalseCountsRefused(scale(type), {0});
  // Gain ends at 4 + 8 = 12 and the type takes 4 bytes, so the first array's count is at 16.
  // Linear and map-ranges records are tested above with the name's count alone.
  expectCutAndFalseCountsRefused(scale(kScaleTypeTable), {0, 4 + 2 * 4 + 4});
  expectCutAndFalseCountsRefused(scale(kScaleTypePolynomial), {4 + 2 * 4 + 4});
}

TEST(SpecificationRecords, AScaleOfAnUnknownTypeIsNeitherWrittenNorRead) {
  // The setter accepts any type number; the unknown type is refused only when the scale is written
  // or read.
  tScaleSpecification unknown = scale(10451);
  nQWOBK100::tLongStatus status = 0;
  stored(unknown, status);
  EXPECT_EQ(status, -50150);
  // Equality depends on the type to know which fields matter, so a scale of an unknown type does
  // not even equal itself.
  EXPECT_FALSE(unknown == unknown);

  // The name's count and four characters take 12 bytes, so the type is in bytes 12 to 15, highest
  // byte first.
  tBytes bytes = stored(scale(kScaleTypeLinear));
  bytes[4 + 8 + 3] = 0xD3;  // the type's low byte: 10447 becomes 10451
  tScaleSpecification read;
  EXPECT_EQ(readInto(read, bytes), -50150);
  tStatus2 own;
  // A failed read is not undone: the name and the refused type stay in the object, so the status
  // must be checked before it is used.
  EXPECT_EQ(read.getScaleType(own), 10451);
  EXPECT_EQ(read.getNameRef(own).str(), u"Gain");
}

// The forward coefficients are {intercept, slope}. The reverse ones solve y = intercept + slope *
// x for x, giving {-intercept / slope, 1 / slope}: intercept 3 and slope 4 yield {-0.75, 0.25}.
TEST(SpecificationRecords, LinearScalesDeriveTheirReverseCoefficients) {
  tStatus2 status;
  tScaleSpecification scale;
  scale.setLinearScaleIntercept(3, status);
  EXPECT_EQ(scale.getPolyScaleForwardCoeffsRef(status), (tNumbers{3, 0}));
  // The slope is still 0 and has no inverse, so both reverse coefficients are 0 and nothing is
  // divided by zero.
  EXPECT_EQ(scale.getPolyScaleReverseCoeffsRef(status), (tNumbers{0, 0}));
  scale.setLinearScaleSlope(4, status);
  EXPECT_EQ(scale.getPolyScaleForwardCoeffsRef(status), (tNumbers{3, 4}));
  EXPECT_EQ(scale.getPolyScaleReverseCoeffsRef(status), (tNumbers{-0.75, 0.25}));
  scale.setPolyScaleForwardCoeffs({1, 2, 3}, status);
  // Setting the slope keeps the constant term 1, replaces the second coefficient and drops the
  // third, so {1, 2, 3} becomes {1, 2} and the reverse follows as {-1/2, 1/2}.
  scale.setLinearScaleSlope(2, status);
  EXPECT_EQ(scale.getPolyScaleForwardCoeffsRef(status), (tNumbers{1, 2}));
  EXPECT_EQ(scale.getPolyScaleReverseCoeffsRef(status), (tNumbers{-0.5, 0.5}));
  scale.setLinearScaleSlope(0, status);
  EXPECT_EQ(scale.getPolyScaleReverseCoeffsRef(status), (tNumbers{0, 0}));

  // Only slope and intercept are stored; reading computes the reverse coefficients again.
  scale.setLinearScaleSlope(2, status);
  // These values do not follow from slope 2 and intercept 1. They are not part of a linear record,
  // so the object read back has {-0.5, 0.5} again.
  scale.setPolyScaleReverseCoeffs({9, 9}, status);
  tScaleSpecification read;
  EXPECT_EQ(readInto(read, stored(scale)), 0);
  EXPECT_EQ(read.getPolyScaleReverseCoeffsRef(status), (tNumbers{-0.5, 0.5}));
  EXPECT_EQ(status.code, 0);
}

TEST(SpecificationRecords, EqualityLeavesOutWhatEachKindIgnores) {
  tStatus2 status;
  tChannelSpecification a = fullChannel(), b = fullChannel();
  // The verified flag takes no part in comparing channels or tasks, while the author and the task
  // description do.
  b.setVerified(1, status);
  EXPECT_TRUE(a == b);
  b.setAuthor(u"someone", status);
  EXPECT_TRUE(a != b);

  tChannelTaskSpecification t = fullTask(), u = fullTask();
  u.setVerified(1, status);
  EXPECT_TRUE(t == u);
  u.setTaskDescription(u"described", status);
  EXPECT_FALSE(t == u);

  tScaleSpecification linear = scale(kScaleTypeLinear), otherRaw = scale(kScaleTypeLinear);
  // A linear scale is compared without its table values, just as a table scale below is compared
  // without its polynomial coefficients. The saved-from-API flag is ignored as well.
  otherRaw.setTableScaleRawValues({7}, status);
  otherRaw.setSavedFromAPI(1, status);
  EXPECT_TRUE(linear == otherRaw);
  tScaleSpecification table = scale(kScaleTypeTable), otherCoefficients = scale(kScaleTypeTable);
  otherCoefficients.setPolyScaleForwardCoeffs({8}, status);
  EXPECT_TRUE(table == otherCoefficients);
  tScaleSpecification withNaN = scale(kScaleTypeTable);
  // NaN is unequal to itself, so a scale whose compared values contain one is unequal even to
  // itself.
  withNaN.setTableScaleRawValues({std::nan("")}, status);
  EXPECT_FALSE(withNaN == withNaN);
}

TEST(SpecificationRecords, FlagsAndChannelFlagsKeepOnlyWhatIsStored) {
  tStatus2 status;
  tChannelSpecification channel;
  // In memory the flag keeps the number it was given; the record only says set or not set, so 7
  // comes back as 1.
  channel.setGlobal(7, status);
  EXPECT_EQ(channel.isGlobal(status), 7u);
  tChannelSpecification read;
  EXPECT_EQ(readInto(read, stored(channel)), 0);
  EXPECT_EQ(read.isGlobal(status), 1u);

  tChannelTaskSpecification task;
  // Only the low byte of a channel's flag is stored: 0x1FF comes back as 0xFF, and the task read
  // is therefore unequal to the one written.
  task.getChannelDataListRef(status) = {{u"a", 0x1FF}};
  tChannelTaskSpecification taskRead;
  EXPECT_EQ(readInto(taskRead, stored(task)), 0);
  EXPECT_EQ(taskRead.getChannelDataListRef(status).at(0).flag, 0xFFu);
  EXPECT_FALSE(taskRead == task);

  // A read that ends after the timing block leaves the read and write blocks as they were.
  tChannelTaskSpecification holder = fullTask();
  tBytes bytes = stored(tChannelTaskSpecification());
  // Drops the 8 bytes of the two empty block counts, leaving 28 of 36. The read still succeeds
  // because readExternal ends before them, and the holder's old blocks stay in place.
  bytes.resize(bytes.size() - 8);
  EXPECT_EQ(readInto(holder, bytes), 0);
  EXPECT_EQ(holder.getReadAttributeDataBlockRef(status), (tByteBlock{4}));
  EXPECT_EQ(holder.getWriteAttributeDataBlockRef(status), (tByteBlock{5, 6}));
  EXPECT_EQ(status.code, 0);
}

TEST(SpecificationRecords, RenamesTouchOnlyTheirFields) {
  tStatus2 status;
  tChannelSpecification channel = fullChannel();
  // Old and new name differ only in case from each other and from the stored Amps, and the result
  // 0 means that nothing was replaced.
  EXPECT_EQ(channel.replaceChannelName(u"AMPS", u"amps", status), 0u);
  EXPECT_EQ(channel.replaceChannelName(u"Amps", u"Current", status), 1u);
  EXPECT_EQ(channel.getChannelDependencyListRef(status), (tNameList{u"Current"}));
  EXPECT_EQ(channel.getExpertLoadedChannelDependencyList(status), (tNameList{u"Current", u"Ohms"}));
  EXPECT_EQ(channel.getChannelNameTable(status), (tNameList{u"Current"}));
  // The old name matches without regard to case. Only the custom scale changes; the scale name
  // list keeps its Gain.
  EXPECT_EQ(channel.replaceCustomScaleName(u"gain", u"Gain2", status), 1u);
  EXPECT_EQ(channel.getCustomScaleName(status).str(), u"Gain2");
  EXPECT_EQ(channel.getScaleNameListRef(status), (tNameList{u"Gain", u"Offset"}));
  // Changing the parent does not change the channel's own name, which still begins with T/. A
  // caller that renames a task has to rename its channels separately.
  EXPECT_EQ(channel.replaceParentTaskName(u"t", u"U", status), 1u);
  EXPECT_EQ(channel.getNameRef(status).str(), u"T/Volts");

  tChannelTaskSpecification task = fullTask();
  // The entry is renamed in place, so its flag and its position in the list stay as they were.
  EXPECT_EQ(task.replaceChannelName(u"t/volts", u"T/Amps", status), 1u);
  EXPECT_EQ(task.getChannelDataListRef(status).at(0).channelName.str(), u"T/Amps");
  EXPECT_EQ(task.getChannelDataListRef(status).at(0).flag, 1u);
  EXPECT_EQ(task.getNameRef(status).str(), u"T");
  EXPECT_EQ(task.replaceCustomScaleName(u"Gain", u"G", status), 1u);
  EXPECT_EQ(task.getScaleNameTableRef(status), (tNameList{u"G"}));
  EXPECT_EQ(status.code, 0);
}

TEST(SpecificationRecords, CopiesShareNothingAndClonesAreEqual) {
  tChannelSpecification channel = fullChannel();
  nQWOBK100::tLongStatus code = 0;
  // The caller owns the clone. The typed pointer below refers to the same object and must not be
  // used once the unique_ptr is gone.
  std::unique_ptr<nQWOBK100::iCloneable> clone(channel.clone(code));
  ASSERT_EQ(code, 0);
  auto* copy = nQWOBK100::classCast<tChannelSpecification>(static_cast<nQWOBK100::tObject*>(clone.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(*copy == channel);
  tStatus2 status;
  // The list is emptied in the clone only; the original still has its two physical channels.
  copy->getPhysicalChannelNameVtrRef(status).clear();
  EXPECT_EQ(channel.getPhysicalChannelNameVtrRef(status).size(), 2u);

  tStatus2 failed;
  // The status passed to clearStatus already holds an error, yet the task's own status is 0
  // afterwards.
  nQWKVRF100::raise(failed, -50352);
  tChannelTaskSpecification task = fullTask();
  task.clearStatus(failed);
  EXPECT_EQ(task.getStatus().code, 0);
}

}  // namespace
