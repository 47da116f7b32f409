// The catalogue file as text: what its reader takes (comments, a byte order mark, escapes, every form of
// number) and what it refuses, the same as the JSON library that writes and checks such files.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/home.h"
#include "zyscatalogue/tCatalogue.h"

namespace {

using namespace nZYSCatalogue;

constexpr tSSGUID kFirst{0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0x01}};

/// Loads `text` as the catalogue; `loaded` receives the outcome.
tCatalogue load(const std::string& text, bool& loaded, std::string& error) {
  const std::filesystem::path file = nTest::home() / "products.json";
  std::ofstream(file, std::ios::binary) << text;
  tCatalogue catalogue;
  std::string entry;
  loaded = catalogue.load(file, entry, error);
  return catalogue;
}

/// One entry whose capabilities are `capabilities` and whose channels are `channels`.
std::string entry(const std::string& capabilities, const std::string& channels = "[]") {
  return R"({"classes": [{"name": "First", "guid": "{00000000-0000-0000-0000-000000000001}", "capabilities": )" +
         capabilities + R"(, "channels": )" + channels + "}]}";
}

TEST(CatalogueText, CommentsMarksEscapesAndNumbersReadAsTheirValues) {
  const std::string text = "\xEF\xBB\xBF// a leading comment\r\n/* and a block\n comment */" +
                           entry(R"({"8989": {"u32": 4294967295}, /* between */ "100": {"i32": -2147483648},
                                    "101": {"f64": 2.5e-3}, "102": {"f64": -0}, "103": {"f64": 1E2},
                                    "104": {"string": "caf\u00e9 \ud83d\ude00 \"q\" \\ \/ \t"},
                                    "105": {"string": "ä€"}, "106": {"u32": 1}, "106": {"u32": 2}})",
                                 R"([{"name": "ai0:1", "terminal": 1, "usage": [10322]}])") +
                           " // a trailing comment";
  bool loaded = false;
  std::string error;
  const tCatalogue catalogue = load(text, loaded, error);
  ASSERT_TRUE(loaded) << error;
  const tClass* first = catalogue.find(kFirst);
  ASSERT_NE(first, nullptr);
  auto value = [&](std::int32_t attribute) { return catalogue.capability(kFirst, attribute); };
  EXPECT_EQ(std::get<std::uint32_t>(value(8989)->data), 4294967295u);
  EXPECT_EQ(std::get<std::int32_t>(value(100)->data), -2147483648);
  EXPECT_EQ(std::get<double>(value(101)->data), 2.5e-3);
  EXPECT_EQ(std::get<double>(value(102)->data), 0.0);
  EXPECT_EQ(std::get<double>(value(103)->data), 100.0);
  EXPECT_EQ(std::get<std::u16string>(value(104)->data), u"caf\u00e9 \U0001F600 \"q\" \\ / \t");
  EXPECT_EQ(std::get<std::u16string>(value(105)->data), u"ä€");
  EXPECT_EQ(std::get<std::uint32_t>(value(106)->data), 2u) << "a later key replaces an earlier one";
  ASSERT_EQ(first->channels.size(), 2u);
  EXPECT_EQ(first->channels[1].name, u"ai1");
}

TEST(CatalogueText, TextsThatAreNoJSONAreRefusedAsTheJSONLibraryRefusesThem) {
  const std::string valid = entry(R"({"8989": {"u32": 7}})");
  const std::string cases[] = {
      "",
      "\xEF\xBB" + valid,                                  // half a byte order mark
      valid + ",",                                         // something after the document
      valid + " /* never closed",                          // a block comment without its end
      valid + " / ",                                       // a slash that starts no comment
      entry(R"({"8989": {"u32": 7},})"),                   // a trailing comma
      entry(R"({"8989": {"u32": 07}})"),                   // a leading zero
      entry(R"({"8989": {"u32": .5}})"),                   // no digit before the point
      entry(R"({"8989": {"u32": 1.}})"),                   // no digit after it
      entry(R"({"8989": {"f64": 1e400}})"),                // a number beyond a double
      entry(R"({"8989": {"u32": +1}})"),                   // a plus sign
      entry(R"({"104": {"string": "\udc00"}})"),           // a low surrogate alone
      entry(R"({"104": {"string": "\ud800x"}})"),          // a high surrogate without its low one
      entry(R"({"104": {"string": "\x"}})"),               // an unknown escape
      entry(R"({"104": {"string": "\u12g4"}})"),           // a short \u escape
      entry("{\"104\": {\"string\": \"a\tb\"}}"),          // a control character in a text
      entry("{\"104\": {\"string\": \"\xC3\"}}"),          // a cut UTF-8 character
      entry("{\"104\": {\"string\": \"\xED\xA0\x80\"}}"),  // a surrogate written as UTF-8
      entry("{\"104\": {\"string\": \"\xC0\xAF\"}}"),      // an overlong form
      entry(R"({"8989": {"u32": tru}})"),                  // a cut literal
  };
  for (const std::string& text : cases) {
    ASSERT_TRUE(nlohmann::json::parse(text, nullptr, false, true).is_discarded()) << text;
    bool loaded = true;
    std::string error;
    load(text, loaded, error);
    EXPECT_FALSE(loaded) << text;
    EXPECT_NE(error.find("is not a list of classes"), std::string::npos) << text;
  }
  // A NUL byte where a token would begin ends the text, as it ends the JSON library's.
  bool loaded = false;
  std::string error;
  load(valid + std::string(1, '\0') + "anything", loaded, error);
  EXPECT_TRUE(loaded) << error;
}

}  // namespace

namespace {

TEST(CatalogueText, ARelationMemberOfTheWrongTypeIsRefusedWithItsEntry) {
  const struct {
    const char* relation;
    const char* report;
  } cases[] = {
      {R"({"tag": 536870913, "kind": "single"})", "a relation's tag must be a text"},
      {R"({"tag": "0x20000001", "kind": 5})", "a relation's kind must be \"single\" or \"list\""},
      {R"({"tag": "0x20000001", "kind": "single", "owned": "yes"})", "owned must be true or false"},
  };
  for (const auto& [relation, report] : cases) {
    const std::string text =
        R"({"classes": [{"name": "First", "guid": "{00000000-0000-0000-0000-000000000001}", "relations": [)" +
        std::string(relation) + "]}]}";
    const std::filesystem::path file = nTest::home() / "products.json";
    std::ofstream(file) << text;
    tCatalogue catalogue;
    std::string entry, error;
    EXPECT_FALSE(catalogue.load(file, entry, error)) << relation;
    EXPECT_EQ(entry, "First") << relation;
    EXPECT_EQ(error, report) << relation;
  }
  // The same relation with its members of their types loads.
  std::ofstream(nTest::home() / "products.json")
      << R"({"classes": [{"name": "First", "guid": "{00000000-0000-0000-0000-000000000001}", "relations": [)"
      << R"({"tag": "0x20000001", "kind": "single", "owned": true}]}]})";
  tCatalogue catalogue;
  std::string entry, error;
  ASSERT_TRUE(catalogue.load(nTest::home() / "products.json", entry, error)) << error;
  const tRelation* found = catalogue.relation(kFirst, 0x20000001);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->kind, 5u);
  EXPECT_EQ(found->flag, 0u);
}

}  // namespace
