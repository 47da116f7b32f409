// Read settings that a task's stream cannot take, and what their refusals name.

#include "fixture.h"
#include "qwsdxu/tStatus2Description.h"

namespace taskroads {
namespace {

using RefusedSettings = tTaskRoad;

// Falls back to one shared empty description when the status has none of this type, so a caller
// can count items without a null check and a missing description fails that count. The reference
// leads into the status, which must stay alive and unchanged while it is used.
const nQWSDX100::tStatus2Description& descriptionOf(const tStatus2& status) {
  static const nQWSDX100::tStatus2Description none;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  return description ? *description : none;
}

TEST_F(RefusedSettings, AnUnbufferedReadKnowsOnlyItsCurrentPosition) {
  addChannel(u"First", u"Dev1/ai0", status);
  task->reserve(status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 relative;
  set(readerAttribute<std::int32_t>(6410), 10426, relative);
  EXPECT_EQ(relative.code, -200077);
  const auto& items = descriptionOf(relative);
  ASSERT_EQ(items.getNumberOfReportItems(), 3u);
  // Items 1 and 2 of the report, hence the i - 1 below: first the refused value 10426, then 10425,
  // the value the attribute still has afterwards.
  const struct { std::int32_t usage, value; } expected[] = {{36, 10426}, {19, 10425}};
  for (std::uint32_t i = 1; i < 3; ++i) {
    EXPECT_EQ(items.getUsageTypeAtIndex(i), expected[i - 1].usage);
    const auto* item = items.getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->attributeID, 6410);
    EXPECT_EQ(item->values, std::vector<std::int32_t>{expected[i - 1].value});
  }
  // The refused value is not kept, and the read goes on from where it was.
  EXPECT_EQ(readerAttribute<std::int32_t>(6410)->getUserDesiredValue(), 10425);
  // An offset is refused with the same code as the position, and the read after both refusals
  // still delivers its sample.
  tStatus2 offset;
  set(readerAttribute<std::int64_t>(6411), 3, offset);
  EXPECT_EQ(offset.code, -200077);
  EXPECT_EQ(read(1, status).count, 1u);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(RefusedSettings, LoggingWithoutAGroupNameFailsTheVerification) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10178, 100, 1000.0);
  set(readerAttribute<std::int32_t>(11973), 15842, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Setting the attribute succeeds; the refusal comes when the settings are checked together. The
  // state then stays at 0.
  tStatus2 verifying;
  task->verify(verifying);
  EXPECT_EQ(verifying.code, -200467) << where(verifying);
  EXPECT_EQ(descriptionOf(verifying).getUsageTypeAtIndex(1), 36);
  EXPECT_EQ(state(), 0u);
}

}  // namespace
}  // namespace taskroads
