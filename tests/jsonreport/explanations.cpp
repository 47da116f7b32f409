#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "os/paths.h"
#include "qwkvra/status/ranges.h"
#include "qwmarlet/raise.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/xlator/translator.h"
#include "qwmsai/tStatusStringTable.h"
#include "support.h"
#include "support/home.h"

namespace {

using namespace nJsonReport;
using nQWJLT100::tOwnedErrorTextRecord;
using nQWSDX100::tStatus2;
namespace xl = nQWKVRF100::qwxlator;

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"x\"?>\r\n<qwdocument>\r\n";

void write(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

/// A shared folder of the test's own, named in the registry, with an "errors" folder.
std::filesystem::path errors() {
  const std::filesystem::path shared = nTest::home() / "shared";
  std::filesystem::create_directories(shared / "errors" / "English");
  writeRegistry(shared.string() + "\\\\");
  return shared / "errors";
}

struct tAnswer {
  std::int32_t code;
  std::string text;
  std::string error;
};

tAnswer explain(std::int32_t code, xl::tLanguageWord language) {
  tOwnedErrorTextRecord record;
  xl::Session* session = xl::createSession(record);
  char* text =
      xl::getStaticDesc(*session, code, "qwxlator_default", language, xl::reallocText, nullptr, record);
  tAnswer answer{record.code, text ? text : "<none>", textOf(record)};
  xl::reallocText(text, 0, nullptr, nullptr);
  xl::destroySession(session);
  return answer;
}

TEST(ExplanationFiles, LanguagesCodePagesAndTheFallbackToEnglish) {
  const std::filesystem::path folder = errors();
  write(folder / "English" / "a.txt",
        std::string(kHead) +
            "<qwerror code=\"-7\">\r\nseven\r\n</qwerror>\r\n"
            "<QWERROR CODE=\"0x10\">\r\nfirst line\r\nsecond line\r\n\r\n</qwerror>\r\n"
            "<qwcomment>one line</qwcomment>\r\n<qwerror code=\"9\">\r\nhidden\r\n"
            "</qwerror>\r\n</qwcomment>\r\n<qwerror code=\"010\">\r\neight\r\n</qwerror>\r\n");
  write(folder / "English" / "b.txt",
        "\xEF\xBB\xBF" + std::string(kHead) + "<qwerror code=\"-7\">\nbom\n</qwerror>\n");
  write(folder / "Japanese" / "j.err",
        std::string(kHead) +
            "<qwerror code=\"-7\">\r\n\x95\x5c\x8e\xa6\x83\x47\x83\x89\x81\x5b\r\n</qwerror>\r\n"
            "<qwerror code=\"-8\">\r\n\x81\r\n</qwerror>\r\n");
  write(folder / "Japanese" / "j.txt.old",
        std::string(kHead) + "<qwerror code=\"-9\">\nnot read\n</qwerror>\n");
  write(folder / "common.txt", std::string(kHead) + "<qwerror code=\"-9\">\ncommon\n</qwerror>\n");

  const struct {
    std::int32_t code;
    xl::tLanguageWord language;
    tAnswer expected;
  } cases[] = {
      {-7, 3, {0, "表示エラー", ""}},
      {-7, 0x103, {0, "表示エラー", ""}},
      {-7, 2, {0, "seven", ""}},  // no German folder
      {-7, 9, {0, "seven", ""}},  // no such language
      {16, 0, {0, "first line\nsecond line", ""}},
      {8, 0, {0, "eight", ""}},
      {-9, 3, {0, "common", ""}},
      {-8, 3, {-52027, "<none>", ""}},
  };
  for (const auto& [code, language, expected] : cases) {
    const tAnswer answer = explain(code, language);
    EXPECT_EQ(answer.code, expected.code) << code << " " << language << " " << answer.error;
    EXPECT_EQ(answer.text, expected.text) << code << " " << language;
  }

  const tAnswer unknown = explain(9, 0x204);
  EXPECT_EQ(unknown.code, -52006);
  const nlohmann::json debug = nlohmann::json::parse(unknown.error).at("qwxlator_debug");
  EXPECT_EQ(debug.at("qwxlator_defaultTranslator"), "couldn't find description for code");
  EXPECT_EQ(debug.at("code"), 9);
  EXPECT_EQ(debug.at("lang"), 0);
  EXPECT_EQ(debug.at("ade"), 2);
}

TEST(ExplanationFiles, DamagedFilesStopTheSearch) {
  const struct {
    std::string body;
    std::string debug;
  } cases[] = {
      {"<qwerror code=\"x\">\ntext\n</qwerror>\n", "Could not successfully read the status data!"},
      {"<qwerror code=\"-7\">\ncut", "Could not find the end of the status code definition"},
      {std::string("\0line\n", 6), "Unidentified section heading"},
  };
  for (const auto& [body, debug] : cases) {
    write(errors() / "English" / "a.txt", std::string(kHead) + body);
    const tAnswer answer = explain(-7, 1);
    EXPECT_EQ(answer.code, -52006);
    EXPECT_NE(answer.error.find(debug), std::string::npos) << answer.error;
  }
}

TEST(ExplanationFiles, InstalledTextsInEveryCodePage) {
  const struct {
    xl::tLanguageWord language;
    std::string start;
  } cases[] = {
      {0, "The requested value is outside"},
      {1, "La valeur demandée"},
      {2, "Der angeforderte Wert liegt außerhalb"},
      {3, "要求された値"},
      {4, "요청한 값이"},
      {5, "请求的值"},
  };
  for (const auto& [language, start] : cases) {
    const tAnswer answer = explain(-200077, language);
    EXPECT_EQ(answer.code, 0) << answer.error;
    EXPECT_EQ(answer.text.substr(0, start.size()), start) << language;
  }
  EXPECT_EQ(explain(-200235, 3).text, "このステータスコードに対応するエラーテキストがありません。");
}

TEST(StatusStrings, LanguagesFallBackToEnglishAndUnknownCodesToTheDefault) {
  using nQWMSAI100::MAPIGetStatusString;
  const std::u16string defaultText =
      u"Error code could not be found. Reinstalling the driver might fix the issue. Otherwise, contact "
      u"Quorwell "
      u"technical support.";
  const struct {
    std::int32_t code;
    std::uint32_t language;
    std::u16string text;
    std::int32_t status;
  } cases[] = {
      {-200077, 1, u"La valeur demandée est hors de la plage que l'attribut accepte.", 0},
      {-200235, 2, u"Für diesen Statuscode ist kein Fehlertext bekannt.", 0},
      {-123456, 3, defaultText, -200235},
      {-200077, 6, defaultText, 0},
  };
  for (const auto& [code, language, text, expected] : cases) {
    tStatus2 status;
    const char16_t* found =
        MAPIGetStatusString(code, static_cast<nQWMSAI100::tStatusStringLanguage>(language), status);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::u16string(found), text) << code;
    EXPECT_EQ(status.code, expected) << code;
  }
  tStatus2 held;
  held.code = -1;
  EXPECT_EQ(MAPIGetStatusString(-200077, nQWMSAI100::kStatusStringEnglish, held), nullptr);

  // A component's own folder: its name followed by the language folder's.
  const std::string component = (nTest::home() / "pump").string();
  write(component + "English/p.txt", std::string(kHead) + "<qwerror code=\"-3\">\npump text\n</qwerror>\n");
  tStatus2 status;
  const std::u16string name(component.begin(), component.end());
  EXPECT_EQ(std::u16string(MAPIGetStatusString(name.c_str(), -3, nQWMSAI100::kStatusStringKorean, status)),
            u"pump text");
  EXPECT_EQ(status.code, 0);
}

TEST(StatusStrings, Status2ToStringGivesCodeMessageAndReport) {
  tStatus2 status;
  nQWKVRF100::raise(status, kErrorValueOutOfRange);
  const std::string french = "La valeur demandée est hors de la plage que l'attribut accepte.";
  const std::string english = "The requested value is outside the range that the attribute allows.";
  const std::string unknown =
      "Error code could not be found. Reinstalling the driver might fix the issue. Otherwise, contact "
      "Quorwell "
      "technical support.";
  const struct {
    std::uint32_t language;
    std::string text;
  } cases[] = {
      {1, "-200077\n" + french + "\n<err>" + french + "\n"},
      {0, "-200077\n" + english + "\n<err>" + english + "\n"},
      // The table knows no language 7, the packs answer in English.
      {7, "-200077\n" + unknown + "\n<err>" + english + "\n"},
  };
  for (const auto& [language, expected] : cases) {
    struct tCollect : nQWDPAI100::iItemAdder<const char16_t*> {
      void add(const char16_t* const& item, tStatus2&) override {
        text += item;
        ++calls;
      }
      std::u16string text;
      int calls = 0;
    } collect;
    nQWMERC100::status2ToString(status, language, collect);
    EXPECT_EQ(collect.calls, 1);
    EXPECT_EQ(utf8(collect.text), expected) << language;
  }
}

TEST(StatusStrings, ASuccessHasTheTextOfSuccessInItsLanguage) {
  const struct {
    std::uint32_t language;
    std::string success;
  } cases[] = {
      {0, "The operation completed without an error."},
      {2, "Der Vorgang wurde ohne Fehler abgeschlossen."},
      {4, "작업이 오류 없이 완료되었습니다."},
      {7, "The operation completed without an error."},  // a language that has no table
  };
  for (const auto& [language, success] : cases) {
    struct tCollect : nQWDPAI100::iItemAdder<const char16_t*> {
      void add(const char16_t* const& item, tStatus2&) override { text += item; }
      std::u16string text;
    } collect;
    nQWMERC100::status2ToString(tStatus2(), language, collect);
    EXPECT_EQ(utf8(collect.text).substr(0, 2 + success.size()), "0\n" + success) << language;
    tStatus2 status;
    const char16_t* text =
        nQWMSAI100::MAPIGetStatusString(0, static_cast<nQWMSAI100::tStatusStringLanguage>(language), status);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(utf8(text), success);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(StatusTranslator, StaticDescriptionsFromTheStatusStringTable) {
  tOwnedErrorTextRecord creating;
  xl::Xlator* table = qwxlator_exported_create("sdx", "{}", &creating);
  ASSERT_NE(table, nullptr);
  const struct {
    xl::tLanguageWord language;
    std::int32_t held;
    std::string text;
  } cases[] = {
      {0x101, 0, "La valeur demandée est hors de la plage que l'attribut accepte."},
      {9, 0, "The requested value is outside the range that the attribute allows."},
      {2, 88800, "Der angeforderte Wert liegt außerhalb des Bereichs, den das Attribut zulässt."},
  };
  for (const auto& [language, held, expected] : cases) {
    tOwnedErrorTextRecord record;
    if (held) nQWJLT100::jsonSetErrorCode(record, held);
    char* text =
        table->getStaticDesc(table, kErrorValueOutOfRange, language, xl::reallocText, nullptr, &record);
    ASSERT_NE(text, nullptr) << language;
    EXPECT_EQ(std::string(text), expected) << language;
    EXPECT_EQ(record.code, held) << "a warning held stays";
    xl::reallocText(text, 0, nullptr, nullptr);
  }
  table->destroy(table);
}

}  // namespace
