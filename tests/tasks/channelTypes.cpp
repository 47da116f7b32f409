// The channel-type table and the wide-to-narrow conversion that reports into a full status.

#include <gtest/gtest.h>

#include "qwmarlet/channelTypes.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/nString.h"

namespace {

using nQWSDX100::tStatus2;

TEST(ChannelTypes, EachTypeNamesTheAttributesOfItsMeasurementAndScale) {
  // An attribute of 0 has two meanings, told apart by the code: 10151 is a known type without
  // these attributes and raises nothing, while 10101 is refused with -200077.
  const struct {
    std::uint32_t type;
    std::int32_t measurement, scale, code;
  } cases[] = {
      {10100, 1685, 6112, 0}, {10102, 4360, 4488, 0},   {10131, 6304, 6302, 0},
      {10132, 6325, 0, 0},    {15985, 12349, 12348, 0}, {10151, 0, 0, 0},
      {10153, 0, 0, 0},       {10101, 0, 0, -200077},   {0xFFFFFFFF, 0, 0, -200077},
  };
  for (const auto& [type, measurement, scale, code] : cases) {
    // Two statuses, so that an error of the first lookup can neither hide nor replace that of the
    // second.
    tStatus2 first, second;
    EXPECT_EQ(nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(type, first), measurement) << type;
    EXPECT_EQ(nQWKVRA100::nUtilities::getCustomScaleNameAttributeID(type, second), scale) << type;
    EXPECT_EQ(first.code, code) << type;
    EXPECT_EQ(second.code, code) << type;
  }
  tStatus2 failed;
  nQWKVRF100::setStatusCode(failed, -201000, nullptr, "test", "test", 1);
  // Type 10100 gives 1685 with a clean status, so the 0 shows that the lookup was not made.
  EXPECT_EQ(nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(10100, failed), 0);
  EXPECT_EQ(failed.code, -201000);
}

TEST(NarrowText, ConvertsIntoAFullStatusAndKeepsWhatItHolds) {
  namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;
  // Starts with text in it, so that converting an empty string is seen to replace it.
  std::string narrow = "before";
  tStatus2 status;
  nString::toNarrow(u"", narrow, status);
  EXPECT_EQ(narrow, "");
  nString::toNarrow(u"127.0.0.1", narrow, status);
  EXPECT_EQ(narrow, "127.0.0.1");
  EXPECT_EQ(status.code, 0);

  tStatus2 warned;
  // A positive code is a warning: the conversion is still done, and the warning keeps its code and
  // its line, 7.
  nQWKVRF100::setStatusCode(warned, 200000, nullptr, "test", "test", 7);
  nString::toNarrow(u"host", narrow, warned);
  EXPECT_EQ(narrow, "host");
  EXPECT_EQ(warned.code, 200000);
  EXPECT_EQ(warned.getLine(), 7u);

  tStatus2 failed;
  nQWKVRF100::setStatusCode(failed, -201000, nullptr, "test", "test", 1);
  nString::toNarrow(u"other", narrow, failed);
  // After an error the target is left alone and keeps host from the conversion before.
  EXPECT_EQ(narrow, "host");
  EXPECT_EQ(failed.code, -201000);
}

}  // namespace
