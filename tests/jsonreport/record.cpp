#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "qwkvra/status/ranges.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmerc/json/rawStatusRecord.h"
#include "qwmerc/xlator/translator.h"
#include "qwsdxu/tJSONStatusDescription.h"
#include "qwsdxu/tStatus2Description.h"
#include "support.h"

namespace {

using namespace nJsonReport;
using nQWJLT100::tOwnedErrorTextRecord;
using nQWSDX100::tStatus2;
namespace xl = nQWKVRF100::qwxlator;

TEST(RawStatusRecord, CarriesAWholeStatusAndKeepsWhatItHolds) {
  tStatus2 status;
  nQWKVRF100::raise(status, kErrorValueOutOfRange, {{kUsageDevice, std::u16string(u"Dev1")}});
  tOwnedErrorTextRecord record;
  ASSERT_TRUE(nQWMERC100::createStatusJSON(status, record));
  tStatus2 back;
  ASSERT_TRUE(nQWMERC100::readStatusJSON(record, back));
  EXPECT_EQ(back.code, -200077);
  EXPECT_EQ(back.getLine(), status.getLine());
  EXPECT_STREQ(back.getFile(), status.getFile());
  const auto* items = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(
      static_cast<const nQWOBK100::tObject*>(back.getDescription()));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->getNumberOfReportItems(), 1u);

  const std::string first = textOf(record);
  tStatus2 second;
  nQWKVRF100::raise(second, -1);
  EXPECT_TRUE(nQWMERC100::createStatusJSON(second, record));
  EXPECT_EQ(record.code, -200077);
  EXPECT_EQ(textOf(record), first);
  EXPECT_TRUE(nQWMERC100::createStatusJSON(tStatus2(), record));

  // A warning is replaced by a later error.
  tOwnedErrorTextRecord warned;
  tStatus2 warning;
  nQWKVRF100::raise(warning, 88800);
  nQWMERC100::createStatusJSON(warning, warned);
  nQWMERC100::createStatusJSON(status, warned);
  EXPECT_EQ(warned.code, -200077);
  EXPECT_EQ(nlohmann::json::parse(textOf(warned)).at("line"), status.getLine());
}

TEST(RawStatusRecord, ATruncatedStatusIsNoStatus) {
  tStatus2 status;
  nQWKVRF100::raise(status, kErrorValueOutOfRange, {{kUsageDevice, std::u16string(u"Dev1")}});
  std::string base64;
  ASSERT_TRUE(nQWMERC100::encodeStatusBase64(status, base64));
  EXPECT_EQ(base64.find('\n'), std::string::npos);
  tStatus2 target;
  nQWKVRF100::raise(target, -5);
  EXPECT_FALSE(nQWMERC100::decodeStatusBase64(base64.c_str(), base64.size() / 2, target));
  EXPECT_EQ(target.code, -5) << "left as it was";
  EXPECT_TRUE(nQWMERC100::decodeStatusBase64(base64.c_str(), base64.size(), target));
  EXPECT_EQ(target.code, -200077);
}

TEST(RawStatusRecord, ACarriedStatusOfAnotherCodeIsRefused) {
  // A record of an error whose carried status is a success, or a warning, must not read back as either.
  for (std::int32_t carried : {0, 88800, -200279}) {
    tStatus2 inside;
    if (carried) nQWKVRF100::raise(inside, carried);
    std::string base64;
    ASSERT_TRUE(nQWMERC100::encodeStatusBase64(inside, base64));
    const std::string text =
        R"({"file":"f.c","line":3,"translator":"sdx","translator_info":{"tStatus2_base64":")" + base64 +
        R"("}})";
    tOwnedErrorTextRecord record;
    nQWJLT100::jsonSetErrorCode(record, -200077);
    nQWJLT100::jsonSetText(record, text.c_str());
    tStatus2 status;
    EXPECT_FALSE(nQWMERC100::readStatusJSON(record, status)) << carried;
    EXPECT_EQ(status.code, -200077) << carried;
    EXPECT_EQ(status.getLine(), 3u) << carried;
  }
}

TEST(RawStatusRecord, RecordsOfOthersBecomeJSONDescriptions) {
  const struct {
    const char* text;
    std::string component;
    std::string file;
    std::uint32_t line;
  } cases[] = {
      // Escapes are resolved before the component is cut to its last 23 characters.
      {R"({"component":"abcdefghij\u00e9klmnopqrstuvwxyz","file":"f.c","line":12})", "fghijéklmnopqrstuvwxyz",
       "f.c", 12},
      {R"({"component":"0123456789abcdefghijklm\"1234","line":"x"})", "56789abcdefghijklm\"1234", "", 0},
      {nullptr, "qwkvrfu", "json empty sdxStatus_errStatus", 0},
  };
  for (const auto& [text, component, file, line] : cases) {
    tOwnedErrorTextRecord record;
    nQWJLT100::jsonSetErrorCode(record, -200000);
    if (text) nQWJLT100::jsonSetText(record, text);
    tStatus2 status;
    EXPECT_TRUE(nQWMERC100::readStatusJSON(record, status));
    EXPECT_EQ(status.code, -200000);
    EXPECT_EQ(status.getComponent(), component);
    EXPECT_EQ(status.getFile(), file);
    EXPECT_EQ(status.getLine(), line);
    const auto* json = nQWOBK100::classCast<nQWSDX100::tJSONStatusDescription>(
        static_cast<const nQWOBK100::tObject*>(status.getDescription()));
    ASSERT_NE(json, nullptr);
    EXPECT_STREQ(json->getJSON(), text ? text : "{}");
  }

  tOwnedErrorTextRecord sdxWithoutInfo;
  nQWJLT100::jsonSetErrorCode(sdxWithoutInfo, -1);
  nQWJLT100::jsonSetText(sdxWithoutInfo, R"({"translator":"sdx","line":3})");
  tStatus2 status;
  EXPECT_FALSE(nQWMERC100::readStatusJSON(sdxWithoutInfo, status));
  EXPECT_EQ(status.code, -1);
  EXPECT_EQ(status.getLine(), 3u);
}

std::string render(const xl::DynamicItemFormatRow* table, const char* items, std::int32_t& code,
                   std::string& error) {
  tOwnedErrorTextRecord record;
  xl::TextBuffer output;
  xl::assignText(output, "before:", 7, record);
  xl::formatDynamicReportItems(table, items, output, record);
  code = record.code;
  error = textOf(record);
  return output.c_str();
}

TEST(DynamicItems, RenderThroughTheFormatOfTheirType) {
  xl::DynamicItemFormat x{"<i>", "</i>", "<k>", "</k>", "<v>", "</v>", "'", "'", "|"};
  xl::DynamicItemFormat other{};
  other.itemSuffix = ";";
  const xl::DynamicItemFormatRow table[] = {{"x", x}, {nullptr, other}};
  const struct {
    const char* items;
    std::string expected;
    std::int32_t code;
    std::string debug;
  } cases[] = {
      {R"([{"type":"x","key":"k","value":["a","b"]}])", "before:<i><k>k</k><v>'a'|'b'</v></i>", 0, ""},
      {R"( [ {"type":"y","value":"v\n"} , {"value":"w"} ] )", "before:v\n;w;", 0, ""},
      {R"([{"type":"x","key":"","value":"a\u00e9"}])", "before:<i><v>'aé'</v></i>", 0, ""},
      {"[]", "before:", 0, ""},
      {R"({"type":"x"})", "before:", 0, ""},
      {R"([{"type":"x","value":3}])", "before:", -52005, R"("value type":3)"},
      {R"([{"type":"x","value":"a"},2])", "before:", -52005, "each array item must be an object"},
      {R"([{"type":"x","value":[1 2]}])", "before:", -52005, "each array item must be an object"},
  };
  for (const auto& [items, expected, code, debug] : cases) {
    std::int32_t got = 0;
    std::string error;
    EXPECT_EQ(render(table, items, got, error), expected) << items;
    EXPECT_EQ(got, code) << items;
    EXPECT_NE(error.find(debug), std::string::npos) << error;
  }
}

TEST(TranslatorSessions, CacheEachTranslatorOnceAndRememberAMissingOne) {
  tOwnedErrorTextRecord record;
  xl::Session* session = xl::createSession(record);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->cacheCapacity, 4u);
  xl::Xlator* first = xl::getXlator(*session, "qwxlator_default", record);
  EXPECT_EQ(xl::getXlator(*session, "qwxlator_default", record), first);
  EXPECT_EQ(session->cacheCount, 1u);

  xl::Xlator* missing = xl::getXlator(*session, "nosuch", record);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(record.code, -52006);
  EXPECT_NE(textOf(record).find("unknown translator"), std::string::npos);

  tOwnedErrorTextRecord json;
  EXPECT_EQ(xl::getDynamicDesc(*session, "{\"a\":1}", 0, "json1", xl::reallocText, nullptr, json), nullptr);
  EXPECT_EQ(json.code, -52006);
  EXPECT_EQ(nlohmann::json::parse(textOf(json)).at("qwxlator_debug").at("json"), "{\"a\":1}");
  xl::destroySession(session);
}

}  // namespace
