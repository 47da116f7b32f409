#include <gtest/gtest.h>

#include <cmath>

#include "qwavl/tValue.h"
#include "qwmarlet/raise.h"
#include "qwms/files/attributeConverters.h"
#include "qwms/files/nConvert.h"
#include "qwms/files/parsedEntries.h"
#include "qwsdxu/reportables.h"

namespace {

using namespace nQWMS100;
using nQWAVL100::tValue;

const tCaseInsensitiveWString kPoint(u"."), kComma(u","), kCommaBlank(u", "), kNone;

std::string narrow(const tCaseInsensitiveWString& text) { return std::string(text.begin(), text.end()); }

TEST(ValueTexts, ReadNumbersWithTheCallersSeparators) {
  const struct {
    std::u16string text, decimal, group;
    double expected;
    std::int32_t code;
  } cases[] = {
      {u"1,5", u",", u"", 1.5, 0},        {u"1,5", u",", u",", 15, 0},
      {u"1 000", u".", u" ", 1000, 0},    {u"  2.25  ", u".", u"", 2.25, 0},
      {u"-INF", u".", u"", -INFINITY, 0}, {u"1e400", u".", u"", 0, -201056},
      {u"2.5x", u".", u"", 0, -201056},   {u"", u".", u"", 0, -201056},
  };
  for (const auto& [text, decimal, group, expected, code] : cases) {
    tStatus2 status;
    double value = 0;
    nConvert::fromString(text, decimal, group, value, status);
    EXPECT_EQ(status.code, code) << narrow(text);
    if (code == 0) {
      EXPECT_EQ(value, expected) << narrow(text);
    }
  }
  tStatus2 status;
  double nan = 0;
  nConvert::fromString(u"nan", kPoint, kNone, nan, status);
  EXPECT_TRUE(std::isnan(nan));
}

TEST(ValueTexts, RefuseIntegersOutsideTheirType) {
  const struct {
    std::u16string text;
    std::int64_t expected;
    std::int32_t code;
  } unsignedCases[] = {{u"0x1F", 31, 0},
                       {u"31", 31, 0},
                       {u"0x", 0, -201056},
                       {u"4294967295", 4294967295, 0},
                       {u"4294967296", 0, -201056},
                       {u"-1", 0, -201056},
                       {u"12abc", 0, -201056},
                       {u" 12  ", 12, 0}};
  for (const auto& [text, expected, code] : unsignedCases) {
    tStatus2 status;
    std::uint32_t value = 7;
    nConvert::fromString(text, kPoint, kNone, value, status);
    EXPECT_EQ(status.code, code) << narrow(text);
    EXPECT_EQ(value, code == 0 ? expected : 7) << narrow(text);
  }
  const struct {
    std::u16string text;
    std::int64_t expected;
    std::int32_t code;
  } signedCases[] = {{u"-2147483648", -2147483648LL, 0}, {u"2147483648", 0, -201056}, {u"0x10", 0, -201056}};
  for (const auto& [text, expected, code] : signedCases) {
    tStatus2 status;
    std::int32_t value = 0;
    nConvert::fromString(text, kPoint, kNone, value, status);
    EXPECT_EQ(status.code, code) << narrow(text);
    if (code == 0) {
      EXPECT_EQ(value, expected);
    }
  }
  // Signed 64-bit texts keep their octal and hexadecimal prefixes.
  for (const auto& [text, expected] : {std::pair{u"010", 8}, {u"-0x10", -16}, {u"0", 0}}) {
    tStatus2 status;
    std::int64_t value = 1;
    nConvert::fromString(text, kPoint, kNone, value, status);
    EXPECT_EQ(value, expected) << narrow(text);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(ValueTexts, WriteDoublesWithTwentyDigits) {
  const struct {
    double value;
    std::u16string decimal, expected;
  } cases[] = {{0.1, u".", u"0.10000000000000000555"},
               {1e300, u".", u"1.0000000000000000525E+300"},
               {100, u".", u"100"},
               {2.5, u",", u"2,5"},
               {-INFINITY, u".", u"-Inf"}};
  for (const auto& [value, decimal, expected] : cases) {
    tStatus2 status;
    tCaseInsensitiveWString text;
    nConvert::toString(value, decimal, text, status);
    EXPECT_EQ(text.str(), expected);
    double back = 0;
    nConvert::fromString(text, decimal, kNone, back, status);
    EXPECT_EQ(back, value) << narrow(text);
  }
}

TEST(ValueTexts, TimesKeepTheirSecondsAndRefuseBadFields) {
  tStatus2 status;
  tSSTimeAbsolute time;
  nConvert::fromString(u"2018-6-5T9:3:7", time, status);
  ASSERT_EQ(status.code, 0);
  tSSTimeAbsolute withFraction = time;
  withFraction.fraction = 1ULL << 62;
  tCaseInsensitiveWString text;
  nConvert::toString(withFraction, text, status);
  EXPECT_EQ(text.str(), u"2018-6-5T9:3:7Z UTC");
  for (const auto& [bad, code] : {std::pair{u"2018-13-5T9:3:7Z UTC", -201037},
                                  {u"2018-2-29T0:0:0Z UTC", -201037},
                                  {u"2018-6-5T70000:3:7Z UTC", -201037},
                                  {u"2018-6-5", -201036}}) {
    tStatus2 refused;
    nConvert::fromString(bad, time, refused);
    EXPECT_EQ(refused.code, code) << narrow(bad);
  }
}

TEST(ValueTexts, ListsJoinAndSplitAtTheSeparator) {
  tStatus2 status;
  tCaseInsensitiveWString text;
  nConvert::toString(std::vector<std::int32_t>{1, 2, 3}, kPoint, kCommaBlank, text, status);
  EXPECT_EQ(text.str(), u"1, 2, 3");
  for (const std::u16string input : {u"1,2,3", u"1 , 2 ,3"}) {
    std::vector<std::int32_t> values;
    nConvert::fromString(input, kPoint, kComma, kNone, values, status);
    EXPECT_EQ(values, (std::vector<std::int32_t>{1, 2, 3}));
  }
  std::vector<double> doubles{9};
  nConvert::fromString(u"", kPoint, kComma, kNone, doubles, status);
  EXPECT_TRUE(doubles.empty());
  tStatus2 refused;
  std::vector<std::int32_t> kept{4};
  nConvert::fromString(u"1,x,3", kPoint, kComma, kNone, kept, refused);
  EXPECT_EQ(refused.code, -201056);
  EXPECT_EQ(kept, std::vector<std::int32_t>{4});
}

/// The text of a value through a converter, and the value of the text back.
template <class T>
tCaseInsensitiveWString render(iAttributeConverter& converter, tStorageClass storageClass,
                               tAttributeID attribute, const T& value, tStatus2& status) {
  tCaseInsensitiveWString text;
  lookupAttributeStringForValue(converter, storageClass, attribute, tValue<T>(value), text, status);
  return text;
}

TEST(AttributeConverters, NameAndRenderAsTheirFormatSays) {
  tAttributeConverterHumanReadable human(0, 0, kPoint, kCommaBlank, kNone);
  tAttributeConverterMachineReadable machine(kPoint, kCommaBlank, kNone);
  tStatus2 status;
  EXPECT_EQ(render(human, tStorageClass::Device, 1586, std::uint32_t{305419896}, status).str(),
            u"0x12345678");
  EXPECT_EQ(render(machine, tStorageClass::Device, 1586, std::uint32_t{305419896}, status).str(),
            u"305419896");
  EXPECT_EQ(render(human, tStorageClass::FileHeader, 10700, std::int32_t{1}, status).str(), u"ListSeparator");
  EXPECT_EQ(status.code, 0);
  tStatus2 invalid;
  EXPECT_EQ(render(human, tStorageClass::FileHeader, 10700, std::int32_t{9}, invalid).str(), u"<INVALID>");
  EXPECT_EQ(invalid.code, -229781);

  for (iAttributeConverter* converter :
       {static_cast<iAttributeConverter*>(&human), static_cast<iAttributeConverter*>(&machine)})
    for (const std::u16string text : {u"0x12345678", u"305419896"}) {
      nQWAVL100::tValuePtr value;
      lookupAttributeValueForString(*converter, tStorageClass::Device, 1586, text, value, status);
      ASSERT_TRUE(value);
      EXPECT_EQ(static_cast<tValue<std::uint32_t>&>(*value).getValue(), 305419896u);
    }

  tAttributeID id = 0;
  human.getAttributeIDForName(tStorageClass::Scale, u"scalename", id, status);
  EXPECT_EQ(id, 8978);
  machine.getAttributeIDForName(tStorageClass::Scale, u"4722", id, status);
  EXPECT_EQ(id, 4722);
  tStatus2 notANumber;
  machine.getAttributeIDForName(tStorageClass::Scale, u"Voltage", id, notANumber);
  EXPECT_EQ(notANumber.code, -201056);
  tCaseInsensitiveWString name;
  machine.getAttributeNameForID(tStorageClass::Scale, 8978, name, status);
  EXPECT_EQ(name.str(), u"8978");
}

TEST(AttributeConverters, StringListsExpandRangesAndAttributesMayHoldLists) {
  tAttributeConverterHumanReadable human(0, 0, kPoint, kComma, kNone);
  tStatus2 status;
  nQWAVL100::tValuePtr value;
  lookupAttributeValueForString(human, tStorageClass::Task, 4723, u"T1/ai0:2, T1/x", value, status);
  ASSERT_EQ(status.code, 0);
  const auto& names = static_cast<tValue<std::vector<tCaseInsensitiveWString>>&>(*value).getValue();
  EXPECT_EQ(names, (std::vector<tCaseInsensitiveWString>{u"T1/ai0", u"T1/ai1", u"T1/ai2", u"T1/x"}));
  // A scalar attribute that may hold a list takes one when the text holds several values.
  nQWAVL100::tValuePtr list;
  lookupAttributeValueForString(human, tStorageClass::Task, 4723, u"a", list, status);
  EXPECT_TRUE(list);
  EXPECT_EQ(tAttributeDatabase::getAttributeTypeForID(4932, tStorageClass::Task, status), 4u);
}

TEST(AttributeConverters, TriggerSourcesThatWatchAChannelAreDeclaredAsChannelNames) {
  // A file gives these settings the record of a channel's name, the one that the task writes.
  const tAttributeID sources[] = {5016, 5120, 5156, 5158, 12577, 12582};
  for (const tAttributeID source : sources) {
    tStatus2 status;
    EXPECT_EQ(tAttributeDatabase::getAttributeTypeForID(source, tStorageClass::Task, status), 12u) << source;
    EXPECT_EQ(status.code, 0) << source;
  }
}

}  // namespace

namespace {

using namespace nQWMS100;

std::unique_ptr<tStatus2Description> lineLocation(std::uint32_t line) {
  auto location = std::make_unique<tStatus2Description>();
  tStatus2 status;
  location->addReportItem(8, nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(line, status), status);
  return location;
}

TEST(ParsedEntries, AccessoryNamesSetTheirPartsAndTwiceNamedAttributesAreRefused) {
  tAttributeConverterHumanReadable human(0, 0, kPoint, kComma, kNone);
  const struct {
    std::u16string name, first, second;
    std::uint32_t number;
  } names[] = {{u"A/B/7", u"A", u"B", 7},
               {u"A/B", u"A", u"B", 65535},
               {u"A/B/", u"A", u"B", 0},
               {u"A/B/x7", u"A", u"B", 65535}};
  for (const auto& [name, first, second, number] : names) {
    tParsedEntries entries;
    entries.emplace_back(u"SecondaryObjectName", name, lineLocation(3));
    tPropertyBag bag;
    tLocationDescriptionBag locations;
    tStatus2 status;
    tPropertyBagAndStringObjectConverter::convertStringsToPropertyBag(tStorageClass::Accessory, human,
                                                                      entries, bag, locations, status);
    ASSERT_EQ(status.code, 0) << narrow(name);
    tCaseInsensitiveWString part;
    bag.findTypedAttribute(9537, part, status);
    EXPECT_EQ(part.str(), first);
    bag.findTypedAttribute(9539, part, status);
    EXPECT_EQ(part.str(), second);
    std::uint32_t found = 0;
    bag.findTypedAttribute(9540, found, status);
    EXPECT_EQ(found, number) << narrow(name);
    EXPECT_TRUE(bag.contains(9551));

    // An error that the store raises about the name gets the name's place.
    tStatus2 refused;
    nQWKVRF100::raise(refused, -201040, {{43, nQWKVRF100::tPropertyID{9551}}});
    locations.attachLocationToStatus(refused);
    const auto* description = dynamic_cast<const tStatus2Description*>(refused.getDescription());
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->getNumberOfReportItems(), 2u);
    EXPECT_EQ(description->getUsageTypeAtIndex(1), 8);
  }

  tParsedEntries twice;
  twice.emplace_back(u"ScaleType", u"10449", lineLocation(4));
  twice.emplace_back(u"scaletype", u"10449", lineLocation(9));
  tPropertyBag bag;
  tLocationDescriptionBag locations;
  tStatus2 status;
  tPropertyBagAndStringObjectConverter::convertStringsToPropertyBag(tStorageClass::Scale, human, twice, bag,
                                                                    locations, status);
  EXPECT_EQ(status.code, -201055);
  const auto* description = dynamic_cast<const tStatus2Description*>(status.getDescription());
  ASSERT_NE(description, nullptr);
  const auto* line = description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>>(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->values.front(), 9u);
  EXPECT_TRUE(bag.contains(6441));
}

TEST(ParsedEntries, BagsConvertInIDOrderWithoutHiddenAttributesAndMarkValuesWithoutText) {
  tAttributeConverterHumanReadable human(0, 0, kPoint, kCommaBlank, kNone);
  tPropertyBag accessory;
  tStatus2 status;
  accessory.setValue(9537, tValue<tCaseInsensitiveWString>(u"A"), status);
  accessory.setValue(9539, tValue<tCaseInsensitiveWString>(u"B"), status);
  accessory.setValue(9540, tValue<std::uint32_t>(7), status);
  tParsedEntries entries;
  tPropertyBagAndStringObjectConverter::convertPropertyBagToStrings(tStorageClass::Accessory, human,
                                                                    accessory, entries, status);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name.str(), u"SecondaryObjectName");
  EXPECT_EQ(entries[0].value.str(), u"A/B/7");

  tPropertyBag device;
  device.setValue(9553, tValue<tCaseInsensitiveWString>(u"Dev1"), status);
  device.setValue(8906, tValue<std::uint32_t>(5), status);
  device.setValue(1585, tValue<tCaseInsensitiveWString>(u"PCI-7732"), status);
  entries.clear();
  tPropertyBagAndStringObjectConverter::convertPropertyBagToStrings(tStorageClass::Device, human, device,
                                                                    entries, status);
  EXPECT_EQ(status.code, 200044);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name.str(), u"ProductType");
  EXPECT_EQ(entries[1].value.str(), u"<INVALID>");
  EXPECT_EQ(entries[2].value.str(), u"Dev1");
}

}  // namespace
