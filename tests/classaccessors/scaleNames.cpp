#include <gtest/gtest.h>

#include "qwms/zys/classAccessors/builtInScaleNames.h"

namespace {

using namespace nQWMS100;

TEST(BuiltInScaleNames, FollowTheChannelAndMeasurementType) {
  const struct {
    std::int32_t channelType, measurementType;
    std::uint32_t teds;
    std::u16string_view sensor, custom;
  } cases[] = {
      {10100, 10303, 2, u"_Thermocouple", u"_AICustomScale"},
      {10100, 10303, 1, u"_TEDS", u"_AICustomScale"},
      {10100, 10357, 0, u"", u"_AICustomScale"},
      {10100, 15980, 0, u"_Rosette Strain Gage", u""},
      {10100, 10351, 0, u"_Current", u"_AICustomScale"},
      {10100, 16106, 0, u"_Accelerometer", u"_AICustomScale"},
      {10100, 15908, 0, u"_Bridge", u"_AICustomScale"},
      {10102, 0, 1, u"", u"_AOCustomScale"},
      {10131, 15986, 0, u"", u""},
      {10131, 0, 0, u"", u"_CICustomScale"},
      {10153, 0, 0, u"", u""},
      {15985, 0, 0, u"", u""},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    EXPECT_EQ(checkTEDSScaleForMeasurementType(c.channelType, c.measurementType, c.teds, status).view(),
              c.sensor)
        << c.channelType << " " << c.measurementType;
    EXPECT_EQ(checkCustomScaleForMeasurementType(c.channelType, c.measurementType, status).view(), c.custom)
        << c.channelType << " " << c.measurementType;
    EXPECT_EQ(status.code, 0);
  }
}

TEST(BuiltInScaleNames, AnUnknownChannelTypeIsRefusedAndNamesNothing) {
  tStatus2 sensor, custom;
  EXPECT_TRUE(checkTEDSScaleForMeasurementType(10200, 10303, 0, sensor).empty());
  EXPECT_TRUE(checkCustomScaleForMeasurementType(10200, 10303, custom).empty());
  EXPECT_EQ(sensor.code, -200077);
  EXPECT_EQ(custom.code, -200077);
  // A failed status on entry gives nothing and keeps its code.
  EXPECT_TRUE(getTEDSScaleNameForMeasurementType(10303, sensor).empty());
  EXPECT_EQ(sensor.code, -200077);
}

}  // namespace
