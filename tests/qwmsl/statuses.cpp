/*
 * Tests how a status is held by another status's description and how it crosses a fixed-size
 * block. The helpers build a status with two usages and compare two statuses by code, place and
 * description. In the block tests a writer serializes into its buffer, the buffer is copied by
 * hand to a reader, and the reader deserializes it, so the buffer is all the two have in common.
 * The state goes to 1 after writing, to 2 after reading, and back to 0 when a reader closes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "qwkvra/status/general.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwmsl/tSharedStatus2.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/byteStreams.h"

namespace {

using nQWKVRF100::raise;
using nQWMSL100::tEmbeddedStatusStatusDescription;
using nQWMSL100::tSharedStatus2;
using nQWSDX100::tStatus2;
using nQWSDX100::tStatus2Description;

// Raises into a clear status, so the code given is the one the result holds. The name's length
// sets the size of the written form, which the tests below use to outgrow the buffer.
tStatus2 failed(std::int32_t code, std::u16string name = u"Dev1/ai0") {
  tStatus2 status;
  raise(status, code, {{kUsageChannelName, name}, {kUsageNumber, 24}});
  return status;
}

void expectSame(const tStatus2& actual, const tStatus2& expected) {
  EXPECT_EQ(actual.code, expected.code);
  EXPECT_STREQ(actual.getComponent(), expected.getComponent());
  EXPECT_STREQ(actual.getFile(), expected.getFile());
  EXPECT_EQ(actual.getLine(), expected.getLine());
  const auto* a = dynamic_cast<const tStatus2Description*>(actual.getDescription());
  const auto* b = dynamic_cast<const tStatus2Description*>(expected.getDescription());
  // Both have a description or neither has. A mismatch leaves this function here, before a null b
  // could be dereferenced; the calling test itself runs on.
  ASSERT_EQ(a == nullptr, b == nullptr);
  tStatus2 comparing;
  if (a) {
    EXPECT_TRUE(a->isEqual(*b, comparing));
  }
}

TEST(EmbeddedStatus, AssignsByTheMergeRule) {
  const struct {
    std::int32_t held, assigned, expected;
  } cases[] = {
      {200024, -200452, -200452}, {-200452, 200024, -200452}, {0, 200024, 200024}, {200024, 0, 200024}};
  // An error replaces a held warning (200024, then -200452), a held error outlasts a later
  // warning, and 0 neither hides a warning nor stops one. Zero stands for a clear status, so
  // failed is not called for it.
  for (const auto& [held, assigned, expected] : cases) {
    tStatus2 s;
    tEmbeddedStatusStatusDescription target(held ? failed(held) : tStatus2(), s);
    target = tEmbeddedStatusStatusDescription(assigned ? failed(assigned) : tStatus2(), s);
    EXPECT_EQ(target.getStatus(s).code, expected) << held << " then " << assigned;
  }
}

TEST(EmbeddedStatus, TravelsInsideAnotherStatus) {
  const tStatus2 inner = failed(-200279);
  tStatus2 s;
  tStatus2 outer;
  raise(outer, 223800, tEmbeddedStatusStatusDescription(inner, s));
  nQWOBK100::tLongStatus streams = 0;
  EXPECT_EQ(outer.getDescription()->getClass(streams).getName(streams),
            "nQWMSL100::tEmbeddedStatusStatusDescription");

  nTest::tBytesOut out;
  outer.writeExternal(out.stream(), streams);
  nTest::tBytesIn in(out.bytes());
  tStatus2 read;
  read.readExternal(in.stream(), streams);
  ASSERT_EQ(streams, 0);
  EXPECT_EQ(read.code, 223800);
  const auto* embedded = dynamic_cast<const tEmbeddedStatusStatusDescription*>(read.getDescription());
  ASSERT_NE(embedded, nullptr);
  expectSame(embedded->getStatus(s), inner);
}

TEST(SharedStatus, CarriesAStatusAcrossTheBlock) {
  for (const tStatus2& source : {failed(-200279), tStatus2()}) {
    tStatus2 s;
    tSharedStatus2 writer(s);
    writer._serialize(source, s);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(writer.state, 1u);
    writer.closeEnvironment(s);
    EXPECT_EQ(writer.state, 1u);

    tSharedStatus2 reader(s);
    reader.buffer = writer.buffer;
    reader._deserialize(s);
    ASSERT_EQ(s.code, 0);
    EXPECT_EQ(reader.state, 2u);
    EXPECT_EQ(reader.holdsReadStatus, 1u);
    expectSame(reader.status, source);
    reader.closeEnvironment(s);
    EXPECT_EQ(reader.state, 0u);
    EXPECT_EQ(reader.holdsReadStatus, 0u);
    EXPECT_EQ(reader.status.code, 0);
  }
}

TEST(SharedStatus, TooLongAFormGoesWithoutItsDescription) {
  const tStatus2 source = failed(-200279, std::u16string(600, u'x'));
  tStatus2 s;
  tSharedStatus2 writer(s);
  writer._serialize(source, s);
  // The writer answers with the warning 88800 and still reaches state 1, having stored a shorter
  // form: code, file and line without the description.
  EXPECT_EQ(s.code, 88800);
  EXPECT_EQ(writer.state, 1u);

  tStatus2 r;
  tSharedStatus2 reader(r);
  reader.buffer = writer.buffer;
  reader._deserialize(r);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(reader.status.code, -200279);
  EXPECT_STREQ(reader.status.getFile(), source.getFile());
  EXPECT_EQ(reader.status.getLine(), source.getLine());
  EXPECT_EQ(reader.status.getDescription(), nullptr);
}

TEST(SharedStatus, ACutFormChangesNothing) {
  nTest::tBytesOut out;
  nQWOBK100::tLongStatus streams = 0;
  failed(-200279, std::u16string(600, u'x')).writeExternal(out.stream(), streams);
  const std::vector<std::uint8_t> form = out.bytes();
  ASSERT_GT(form.size(), tSharedStatus2::kBufferSize);

  tStatus2 s;
  tSharedStatus2 reader(s);
  // A value that differs from both the default and the form shows that a failed read replaces
  // nothing.
  reader.status = failed(-50150);
  std::copy_n(form.begin(), tSharedStatus2::kBufferSize, reader.buffer.begin());
  reader._deserialize(s);
  EXPECT_EQ(s.code, 88800);
  EXPECT_EQ(reader.status.code, -50150);
  EXPECT_EQ(reader.state, 0u);
  EXPECT_EQ(reader.holdsReadStatus, 0u);
}

TEST(SharedStatus, AnErrorHeldOnEntryKeepsWhatWasRead) {
  tStatus2 s;
  tSharedStatus2 writer(s);
  writer._serialize(failed(-200279), s);
  ASSERT_EQ(s.code, 0);

  // The buffer holds a complete form, so the error held on entry is the sole reason that nothing
  // is taken over.
  tStatus2 held = failed(-50150);
  tSharedStatus2 reader(s);
  reader.buffer = writer.buffer;
  reader._deserialize(held);
  EXPECT_EQ(held.code, -50150);
  EXPECT_EQ(reader.status.code, 0);
  EXPECT_EQ(reader.state, 0u);
  EXPECT_EQ(reader.holdsReadStatus, 0u);
}

}  // namespace
