#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/reportTexts.h"
#include "qwkvra/usages.h"
#include "qwmerc/json/tJSONTranslator.h"
#include "support.h"

namespace {

using namespace nJsonReport;
using nQWMERC100::tJSONTranslator;
using nQWSDX100::tStatus2;

std::string term(const nQWMERC100::iStringResource& resource, tAuxiliaryTerm number) {
  std::u16string text;
  tStatus2 status;
  resource.getString(kTableTerms, number, status, text);
  return utf8(text);
}

nlohmann::json entriesOf(const tJSONTranslator& translator, bool& written) {
  nQWJLT100::tOwnedErrorTextRecord buffer;
  nQWJLT100::jsonSetText(buffer, "[]");
  nQWMERC100::tJson1EntryCursor cursor{nQWJLT100::jsonFindEnd(buffer.text),
                                       nQWJLT100::jsonGrowContext(buffer)};
  tStatus2 status;
  written = translator.writeJSONItems(cursor, status);
  EXPECT_EQ(status.code, 0);
  return nlohmann::json::parse(textOf(buffer));
}

TEST(JSONTranslator, RecordsEveryFormOfItem) {
  tPack resource = pack("nQWGESR100::tWZEnglishNoTagsStringPack");
  ASSERT_TRUE(resource);
  const tJSONTranslator translator(resource.get(), 6, tJSONTranslator::kWithoutInternalDetails);
  tStatus2 s;
  translator.translateU32(5, s);  // before any usage
  translator.translateUsage(kUsageAllowedValues, s);
  for (std::int32_t value : {1, 2, 3}) {
    if (value > 1) translator.translateListSeparator(s);
    translator.translateI32(value, s);
  }
  translator.translateUsage(kUsageMinimum, s);
  translator.translateF64(1, s);
  translator.translateRangeSeparator(s);
  translator.translateF64(9, s);
  translator.translateUsage(kUsageInternalDetail, s);
  translator.translateString(u"hidden", s);
  translator.translateUsage(kUsageChannelName, s);
  translator.translateEmptyContainer(s);
  translator.translateUsage(kUsageFloatingPointDigits, s);
  translator.translateU32(3, s);
  translator.translateUsage(kUsageRequestedValue, s);
  translator.translateF64(1.23456, s);
  ASSERT_EQ(s.code, 0);

  bool written = false;
  const nlohmann::json entries = entriesOf(translator, written);
  EXPECT_TRUE(written);
  ASSERT_EQ(entries.size(), 6u) << entries.dump();
  EXPECT_EQ(entries[0], (nlohmann::json{{"type", "elaboration"}, {"value", "5 "}}));
  EXPECT_EQ(entries[1].at("type"), "usage");
  EXPECT_EQ(entries[1].at("value"), (nlohmann::json{"1", "2", "3"}));
  EXPECT_EQ(entries[2].at("value"), " 1.0" + term(*resource, kTermRangeSeparator) + " 9.0");
  EXPECT_EQ(entries[3].at("value"), term(*resource, kTermEmptyList));
  EXPECT_EQ(entries[4], (nlohmann::json{{"type", "elaboration"}, {"value", " "}})) << "the digits item";
  EXPECT_EQ(entries[5].at("value"), " 1.235 ");
  EXPECT_EQ(entries.dump().find("hidden"), std::string::npos);

  const tJSONTranslator debug(resource.get(), 6, tJSONTranslator::kInternalDetailsOnly);
  debug.translateUsage(kUsageDevice, s);
  debug.translateString(u"Dev1", s);
  debug.translateUsage(kUsageInternalDetail, s);
  debug.translateString(u"shown", s);
  const nlohmann::json details = entriesOf(debug, written);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].at("value"), "shown ");

  const tJSONTranslator empty(resource.get(), 6, tJSONTranslator::kWithoutInternalDetails);
  EXPECT_EQ(entriesOf(empty, written), nlohmann::json::array());
  EXPECT_FALSE(written);
}

}  // namespace
